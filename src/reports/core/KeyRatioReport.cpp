#include "reports/core/KeyRatioReport.h"

#include <vector>

#include <QSet>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/WordLists.h"
#include "platform/ui/core/Services.h"
#include "reports/core/ExceptionRanges.h"
#include "reports/core/FigureLine.h"
#include "reports/core/ReportPages.h"
#include "reports/core/ReportRunState.h"
#include "reports/core/RowFields.h"

namespace vesk::reports {

namespace {

constexpr int amountWidth = 12;

const QString rangeSummary = QStringLiteral("Range Summary");
const QString periodSummaries = QStringLiteral("Period Summaries");
const QString logRecords = QStringLiteral("Log Records");

// The key ratio's fields and its KR totals, summed per key ratio (or one record's, in a log).
const QString ratioColumns = QStringLiteral(
    "First([Key Ratios].Name) AS FirstOfName, First([Key Ratios].[Report Class]) AS [FirstOfReport Class], "
    "First([Report Classes].Description) AS RCDescription, "
    "Sum([Activity File].[Periodic Qty On Hand]) AS [SumOfPeriodic Qty On Hand], "
    "Sum([Activity File].[Periodic Val On Hand]) AS [SumOfPeriodic Val On Hand], "
    "Sum([Activity File].[Perpetual Qty On Hnd]) AS [SumOfPerpetual Qty On Hnd], "
    "Sum([Activity File].[Perpetual Val On Hnd]) AS [SumOfPerpetual Val On Hnd], "
    "First([Key Ratios].[Num Stk Class Select]) AS [FirstOfNum Stk Class Select], "
    "First([Key Ratios].[Den Stk Class Select]) AS [FirstOfDen Stk Class Select] ");
const QString recordColumns =
    QStringLiteral("[Key Ratios].Name AS FirstOfName, [Key Ratios].[Report Class] AS [FirstOfReport Class], "
                   "[Report Classes].Description AS RCDescription, "
                   "[Activity File].[Periodic Qty On Hand] AS [SumOfPeriodic Qty On Hand], "
                   "[Activity File].[Periodic Val On Hand] AS [SumOfPeriodic Val On Hand], "
                   "[Activity File].[Perpetual Qty On Hnd] AS [SumOfPerpetual Qty On Hnd], "
                   "[Activity File].[Perpetual Val On Hnd] AS [SumOfPerpetual Val On Hnd], "
                   "[Key Ratios].[Num Stk Class Select] AS [FirstOfNum Stk Class Select], "
                   "[Key Ratios].[Den Stk Class Select] AS [FirstOfDen Stk Class Select], "
                   "[Activity File].[Posting Date & Time] ");
// Only KR records: item activity whose record number equals a key ratio's never enters. A period's
// totals are read key ratio by key ratio through the item index (the sign keeps SQLite from reading the
// key ratios by their numbers instead, which would read every record of the history for the few KR
// records).
const QString ratioSources = QStringLiteral(
    "FROM ([Activity File] INNER JOIN [Key Ratios] ON [Activity File].[Item Record Number] = "
    "+[Key Ratios].Number) LEFT JOIN [Report Classes] ON [Key Ratios].[Report Class] = [Report Classes].Name "
    "WHERE [Activity File].Type = 'KR' ");

// The KR records of every key ratio over a range, found in the item index and then read in the order
// they are stored: a key ratio's records lie one in each posting among the records of the items, and
// read ratio by ratio each would be fetched from its own place in the history, its page read again for
// every ratio. `range` bounds the posting time (with its parameters); the sign keeps SQLite from reading
// the history ratio by ratio through the item index again.
QString storedOrderSources(const QString& range)
{
    return QStringLiteral(
               "FROM ([Activity File] INNER JOIN [Key Ratios] ON +[Activity File].[Item Record Number] = "
               "[Key Ratios].Number) LEFT JOIN [Report Classes] ON [Key Ratios].[Report Class] = [Report "
               "Classes].Name WHERE [Activity File].Type = 'KR' AND [Activity File].rowid IN (SELECT "
               "[Activity File].rowid FROM [Activity File] WHERE [Activity File].[Item Record Number] IN "
               "(SELECT [Key Ratios].Number FROM [Key Ratios]) ") +
           range + QStringLiteral(") ");
}

// A condition on the posting time from the first day's start up to, not including, the start of the
// day after the last: a record at 23:59:59 of the last day belongs to the range.
struct TimeCondition {
    QString sql;
    std::vector<Value> parameters;
};
TimeCondition postingBetween(const std::optional<DateTime>& firstDay, const std::optional<DateTime>& lastDay)
{
    TimeCondition condition;
    if (firstDay) {
        condition.sql += QStringLiteral("AND [Activity File].[Posting Date & Time] >= ? ");
        condition.parameters.emplace_back(firstDay->datePart());
    }
    if (lastDay) {
        condition.sql += QStringLiteral("AND [Activity File].[Posting Date & Time] < ? ");
        condition.parameters.emplace_back(*DateTime::fromDayNumber(lastDay->dayNumber() + 1));
    }
    return condition;
}

struct Period {
    DateTime beginning;
    DateTime ending;
    QString type;
};

// The seven values one report keeps from row to row: the rows written so far and the current group's
// ratios and sums.
struct GroupTotals {
    double ratioSum = 0;
    qint32 ratioCount = 0;
    double lastRatio = 0;
    double firstRatio = 0;
    double numeratorSum = 0;
    double denominatorSum = 0;
};

// The number formats of one key ratio's columns, by its two by-quantities flags.
struct RatioFormats {
    QString ratioType;
    bool numeratorByQuantity = false;
    bool denominatorByQuantity = false;
    QString numerator;
    QString denominator;
    QString ratio;
};

enum class LinesEnd { Done, Stopped };

class KeyRatioLines {
public:
    KeyRatioLines(ReportRunState& run, const KeyRatioReportRequest& request, Progress& progress,
                  const QSet<QString>& reportedClasses)
        : m_run(run), m_request(request), m_progress(progress), m_classes(reportedClasses),
          m_limits(exceptionLimitsOf(run.rsReportSetup)), m_percent(run.percentFormat + u'%')
    {
    }

    qint32 itemsPrinted() const { return m_itemsPrinted; }

    // Writes the lines of the open report rows; a period summary's row carries its period.
    LinesEnd print(const Period* period)
    {
        db::Recordset& rows = m_run.rsReportRows;
        for (; !rows.eof(); rows.moveNext()) {
            if (!m_request.allReportClasses &&
                !m_classes.contains(textIn(rows, u"FirstOfReport Class").toCaseFolded()))
                continue;
            if (m_request.rowFormat == rangeSummary && m_progress.stopRequested())
                return LinesEnd::Stopped;
            printRow(rows, period);
        }
        return LinesEnd::Done;
    }

    // The totals line of the last group, when it recorded at least two ratios.
    void writeLastTotals()
    {
        if (m_request.rowFormat == rangeSummary || m_totals.ratioCount <= 1)
            return;
        CheckPageBreak(m_run, 1, 1, m_request.rowFormat);
        WriteReportLine(m_run, totalsLine());
    }

private:
    RatioFormats formatsOf(const db::Recordset& row) const
    {
        RatioFormats formats;
        // A flag left empty counts as not ticked, as the setup window shows it.
        formats.numeratorByQuantity = isTickedIn(row, u"FirstOfNum Stk Class Select");
        formats.denominatorByQuantity = isTickedIn(row, u"FirstOfDen Stk Class Select");
        const auto kind = [](bool byQuantity) {
            return byQuantity ? QStringLiteral("Quantity") : QStringLiteral("Value");
        };
        formats.ratioType = kind(formats.numeratorByQuantity) + u'/' + kind(formats.denominatorByQuantity);
        formats.numerator = formats.numeratorByQuantity ? m_run.quantityFormat : m_run.moneyFormat;
        formats.denominator = formats.denominatorByQuantity ? m_run.quantityFormat : m_run.moneyFormat;
        // Money per unit when a value is divided by a quantity; every other ratio is a share.
        formats.ratio =
            !formats.numeratorByQuantity && formats.denominatorByQuantity ? m_run.moneyFormat : m_percent;
        return formats;
    }

    static void addAmount(FigureLine& line, double number, const QString& format)
    {
        line.addFigure(vb::Format(Value(number), format), amountWidth);
    }
    static QString nameAndNumber(const QString& name, qint32 number)
    {
        return QStringLiteral("   ") + name.left(25).leftJustified(25) +
               QString::number(number).rightJustified(6);
    }

    void writeClassHeading(const QString& description)
    {
        if (m_request.rowFormat == rangeSummary) {
            CheckPageBreak(m_run, 3, 5, m_request.rowFormat);
            WriteReportLine(m_run, QStringLiteral(" "));
            WriteReportLine(m_run, QStringLiteral("Report Class: ") + description);
            WriteReportLine(m_run, QStringLiteral(" "));
            return;
        }
        CheckPageBreak(m_run, 2, 4, m_request.rowFormat);
        WriteReportLine(m_run, QStringLiteral(" "));
        WriteReportLine(m_run, QStringLiteral("Report Class: ") + description);
    }

    // A sum of the history's quantities or values that rounds to nothing is nothing.
    static double kept(double figure, bool byQuantity)
    {
        return (byQuantity ? isNoQuantity(figure) : isNoValue(figure)) ? 0 : figure;
    }
    // The ratio of two figures, or nothing to divide by: a 0 and "!".
    static void addRatio(FigureLine& line, double numerator, double denominator, const QString& format)
    {
        if (denominator == 0) {
            addAmount(line, 0, format);
            line.addText(QStringLiteral("!"));
        } else {
            addAmount(line, numerator / denominator, format);
        }
    }

    QString totalsLine() const
    {
        const RatioFormats& formats = m_groupFormats;
        const double numerator = kept(m_totals.numeratorSum, formats.numeratorByQuantity);
        const double denominator = kept(m_totals.denominatorSum, formats.denominatorByQuantity);
        FigureLine line(QStringLiteral("               Totals:"));
        addAmount(line, numerator, formats.numerator);
        addAmount(line, denominator, formats.denominator);
        addRatio(line, numerator, denominator, formats.ratio);
        if (m_request.rowFormat != periodSummaries)
            return line.text();
        addAmount(line, m_totals.lastRatio - m_totals.firstRatio, formats.ratio);
        addAmount(line, m_totals.ratioSum / m_totals.ratioCount, formats.ratio);
        // "Avg KR" stays whole: where it would cross the line's end, it runs on to the next row.
        const QString average = QStringLiteral(" Avg KR");
        QString text = line.text();
        if (text.size() + average.size() > reportLineWidth)
            text = text.leftJustified(reportLineWidth);
        return text + average;
    }

    bool excluded(double ratio, double change, double changeFraction) const
    {
        if (m_request.exceptionType == u"Key Ratio")
            return TestExceptionRange(m_limits, ratio * 100);
        if (m_request.exceptionType == u"Ratio Change")
            return TestExceptionRange(m_limits, change * 100);
        if (m_request.exceptionType == u"Ratio Change %")
            return TestExceptionRange(m_limits, changeFraction * 100);
        return false;
    }

    void printRow(const db::Recordset& row, const Period* period)
    {
        const RatioFormats formats = formatsOf(row);
        const qint32 number = wholeNumberIn(row, u"Item Record Number");
        const QString name = textIn(row, u"FirstOfName");
        const QString description = textIn(row, u"RCDescription");
        const QString periodType = period ? period->type : QString();
        const QString groupKey = periodType + QString::number(number);
        const bool grouped = m_request.rowFormat != rangeSummary;

        QString start;
        if (!grouped) {
            if (description != m_lastDescription)
                writeClassHeading(description);
            start = nameAndNumber(name, number);
        } else {
            const bool groupStarts = groupKey != m_lastGroupKey;
            if (groupStarts && m_totals.ratioCount > 1) {
                CheckPageBreak(m_run, 1, 1, m_request.rowFormat);
                WriteReportLine(m_run, totalsLine());
            }
            if (description != m_lastDescription)
                writeClassHeading(description);
            if (groupStarts) {
                m_totals = {};
                CheckPageBreak(m_run, 2, 3, m_request.rowFormat);
                WriteReportLine(m_run, QStringLiteral(" "));
                WriteReportLine(m_run, nameAndNumber(name, number) + QStringLiteral(", ") +
                                           periodType.left(10).leftJustified(10) + formats.ratioType);
            }
            start = QStringLiteral("   ");
            if (period)
                start += vb::Format(Value(period->beginning), u"mm/dd/yyyy") + QStringLiteral(" - ") +
                         vb::Format(Value(period->ending), u"mm/dd/yyyy");
            else
                start += vb::Format(row.value(u"Posting Date & Time"), u"mm/dd/yyyy") + QString(9, u' ');
        }

        const double numerator =
            kept(formats.numeratorByQuantity ? numberIn(row, u"SumOfPeriodic Qty On Hand")
                                             : numberIn(row, u"SumOfPeriodic Val On Hand"),
                 formats.numeratorByQuantity);
        const double denominator =
            kept(formats.denominatorByQuantity ? numberIn(row, u"SumOfPerpetual Qty On Hnd")
                                               : numberIn(row, u"SumOfPerpetual Val On Hnd"),
                 formats.denominatorByQuantity);
        FigureLine line(start);
        addAmount(line, numerator, formats.numerator);
        addAmount(line, denominator, formats.denominator);
        m_totals.numeratorSum += numerator;
        m_totals.denominatorSum += denominator;

        bool lineExcluded = false;
        if (denominator != 0) {
            const double ratio = numerator / denominator;
            const double change = ratio - m_totals.lastRatio;
            const double changeFraction = m_totals.lastRatio == 0 ? 0 : change / m_totals.lastRatio;
            m_totals.lastRatio = ratio;
            lineExcluded = excluded(ratio, change, changeFraction);
            if (!lineExcluded) {
                if (m_totals.ratioCount == 0)
                    m_totals.firstRatio = ratio;
                m_totals.ratioSum += ratio;
                ++m_totals.ratioCount;
                addAmount(line, ratio, formats.ratio);
                // The change is in the ratio's own units (money per unit too); its fraction is a share.
                if (period && m_totals.ratioCount > 1) {
                    addAmount(line, change, formats.ratio);
                    if (changeFraction != 0)
                        addAmount(line, changeFraction, m_percent);
                }
            }
        } else {
            // Nothing to divide by: no ratio is recorded, and no exception range applies to the line.
            addRatio(line, numerator, denominator, formats.ratio);
        }

        if (!lineExcluded) {
            CheckPageBreak(m_run, 1, 2, m_request.rowFormat);
            WriteReportLine(m_run, line.text());
        }
        ++m_itemsPrinted;
        m_progress.step();
        m_progress.setLines(QStringLiteral("Processing ") +
                                countOf(m_itemsPrinted, QStringLiteral("Item"), QStringLiteral("Items")) +
                                QStringLiteral(" . . ."),
                            QString());
        m_lastDescription = description;
        m_lastGroupKey = groupKey;
        m_groupFormats = formats;
    }

    ReportRunState& m_run;
    const KeyRatioReportRequest& m_request;
    Progress& m_progress;
    const QSet<QString>& m_classes;
    ExceptionLimits m_limits;
    QString m_percent;
    qint32 m_itemsPrinted = 0;
    GroupTotals m_totals;
    RatioFormats m_groupFormats;
    QString m_lastDescription;
    QString m_lastGroupKey;
};

void tell(const QString& text, const QString& title)
{
    ui::beep();
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Information, title);
}

// The report classes of the setup's set, as codes compared without regard to case.
QSet<QString> reportedClassesOf(db::Database& company, qint32 setupNumber)
{
    QSet<QString> classes;
    db::Recordset rows = company.openRecordset(
        QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ?"), db::RecordsetType::Snapshot,
        {Value(QStringLiteral("ActivityRC ") + QString::number(setupNumber))});
    for (; !rows.eof(); rows.moveNext())
        classes.insert(textIn(rows, u"Selection").toCaseFolded());
    return classes;
}

std::vector<Period> periodsOf(db::Database& company, const KeyRatioReportRequest& request)
{
    QString sql =
        QStringLiteral("SELECT [Type], [Beginning Date], [Ending Date] FROM [Time Periods] WHERE "
                       "[Class] = 'U' AND [Beginning Date] Is Not Null AND [Ending Date] Is Not Null ");
    std::vector<Value> parameters;
    // A period is taken whole when it begins in the range.
    if (request.firstDay) {
        sql += QStringLiteral("AND [Beginning Date] >= ? ");
        parameters.emplace_back(request.firstDay->datePart());
    }
    if (request.lastDay) {
        sql += QStringLiteral("AND [Beginning Date] < ? ");
        parameters.emplace_back(*DateTime::fromDayNumber(request.lastDay->dayNumber() + 1));
    }
    sql += QStringLiteral("ORDER BY [Type], [Beginning Date]");
    std::vector<Period> periods;
    db::Recordset rows = company.openRecordset(sql, db::RecordsetType::Snapshot, parameters);
    for (; !rows.eof(); rows.moveNext())
        periods.push_back({rows.value(u"Beginning Date").toDate().datePart(),
                           rows.value(u"Ending Date").toDate().datePart(), textIn(rows, u"Type")});
    return periods;
}

// The key ratios of a period report, in report order: those whose report class is on file (and in the
// setup's set when the report is limited).
struct PeriodKeyRatio {
    qint32 number = 0;
    QString name;
};

std::vector<PeriodKeyRatio> periodKeyRatiosOf(db::Database& company, const KeyRatioReportRequest& request)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT [Report Classes].Description, [Key Ratios].Name, [Key Ratios].Number FROM ");
    std::vector<Value> parameters;
    if (request.allReportClasses) {
        sql += QStringLiteral("[Key Ratios] INNER JOIN [Report Classes] ON [Key Ratios].[Report Class] = "
                              "[Report Classes].Name ");
    } else {
        sql += QStringLiteral(
            "([Key Ratios] INNER JOIN [Report Classes] ON [Key Ratios].[Report Class] = [Report "
            "Classes].Name) "
            "INNER JOIN [Selections] ON [Key Ratios].[Report Class] = [Selections].Selection WHERE "
            "[Selections].[Group] = ? ");
        parameters.emplace_back(QStringLiteral("ActivityRC ") + QString::number(request.setupNumber));
    }
    sql += QStringLiteral("ORDER BY [Report Classes].Description, [Key Ratios].Name, [Key Ratios].Number");
    std::vector<PeriodKeyRatio> ratios;
    db::Recordset rows = company.openRecordset(sql, db::RecordsetType::Snapshot, parameters);
    for (; !rows.eof(); rows.moveNext())
        ratios.push_back({wholeNumberIn(rows, u"Number"), textIn(rows, u"Name")});
    return ratios;
}

LinesEnd writePeriodSummaries(db::Database& company, ReportRunState& run,
                              const KeyRatioReportRequest& request, KeyRatioLines& lines, Progress& progress)
{
    const std::vector<Period> periods = periodsOf(company, request);
    for (const PeriodKeyRatio& ratio : periodKeyRatiosOf(company, request)) {
        for (const Period& period : periods) {
            if (progress.stopRequested())
                return LinesEnd::Stopped;
            run.rsReportRows = company.openRecordset(
                QStringLiteral("SELECT [Activity File].[Item Record Number], ") + ratioColumns +
                    ratioSources +
                    QStringLiteral(
                        "AND [Activity File].[Posting Date & Time] >= ? AND [Activity File].[Posting "
                        "Date & Time] < ? AND [Activity File].[Item Record Number] = ? GROUP BY "
                        "[Activity File].[Item Record Number]"),
                db::RecordsetType::Snapshot,
                {Value(period.beginning), Value(*DateTime::fromDayNumber(period.ending.dayNumber() + 1)),
                 Value(ratio.number)});
            lines.print(&period);
        }
    }
    return LinesEnd::Done;
}

// Why a range holds no key ratio totals. Posting collects them for the key ratios on file when a list
// is posted, so lists posted before a key ratio was defined hold none for it: a user who defines a
// ratio and reports over older lists is told so, with the ratios named, rather than left to guess.
QString noTotalsText(db::Database& company, const KeyRatioReportRequest& request)
{
    QStringList names;
    for (const PeriodKeyRatio& ratio : periodKeyRatiosOf(company, request))
        names << u'\'' + ratio.name.trimmed() + u'\'';
    if (names.isEmpty())
        return QStringLiteral(
            "No activity records fit the current activity report setup.  No activity report "
            "will be printed.");
    constexpr qsizetype named = 3;
    QString ratios;
    if (names.size() == 1) {
        ratios = names[0] + QStringLiteral(" was");
    } else if (names.size() <= named) {
        ratios = QStringList(names.mid(0, names.size() - 1)).join(QStringLiteral(", ")) +
                 QStringLiteral(" and ") + names.last() + QStringLiteral(" were");
    } else {
        ratios = QStringList(names.mid(0, named)).join(QStringLiteral(", ")) +
                 QStringLiteral(" and %1 more were").arg(names.size() - named);
    }
    return QStringLiteral(
               "No key ratio totals were posted in this report's date range.  Posting collects a key "
               "ratio's totals from the lists posted after the key ratio is defined: lists posted "
               "before ") +
           ratios +
           QStringLiteral(" defined hold none.  Report a range posted since, or unpost those lists and post "
                          "them again.");
}

ActivityReportResult writeReport(db::Database& company, ReportRunState& run,
                                 const KeyRatioReportRequest& request, const ReportFormats& formats,
                                 Progress& progress)
{
    run.rsReportSetup =
        company.openRecordset(QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE [Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(request.setupNumber)});
    if (run.rsReportSetup.eof())
        throw RuntimeError(3021, QStringLiteral("No current record."));
    QSet<QString> classes;
    if (!request.allReportClasses) {
        classes = reportedClassesOf(company, request.setupNumber);
        if (classes.isEmpty()) {
            tell(QStringLiteral("No report classes are selected.  Select at least one report class and try "
                                "again."),
                 QStringLiteral("No Report Classes Selected"));
            return {ActivityReportEnd::NoReport, 0};
        }
    }
    const TimeCondition range = postingBetween(request.firstDay, request.lastDay);
    run.rsReportRows = company.openRecordset(
        QStringLiteral("SELECT [Activity File].[Item Record Number], ") + ratioColumns +
            storedOrderSources(range.sql) +
            QStringLiteral("GROUP BY [Activity File].[Item Record Number] ORDER BY First([Report "
                           "Classes].Description), First([Key Ratios].Name), [Activity File].[Item Record "
                           "Number]"),
        db::RecordsetType::Snapshot, range.parameters);
    if (run.rsReportRows.eof()) {
        tell(noTotalsText(company, request), QStringLiteral("No Report Available"));
        return {ActivityReportEnd::NoReport, 0};
    }

    run.quantityFormat = formats.quantityFormat;
    run.moneyFormat = formats.moneyFormat;
    run.percentFormat = formats.percentFormat;
    BeginReportText(run, company, formats.linesPerPage);
    PrintPageHeading(run, 0, request.rowFormat);
    progress.begin(QStringLiteral("Processing 0 Items . . ."), QString());
    KeyRatioLines lines(run, request, progress, classes);
    LinesEnd end = LinesEnd::Done;
    if (request.rowFormat == rangeSummary) {
        end = lines.print(nullptr);
    } else if (request.rowFormat == periodSummaries) {
        end = writePeriodSummaries(company, run, request, lines, progress);
    } else if (request.rowFormat == logRecords) {
        run.rsReportRows = company.openRecordset(
            QStringLiteral("SELECT [Activity File].[Item Record Number], ") + recordColumns +
                storedOrderSources(range.sql) +
                QStringLiteral("ORDER BY [Report Classes].Description, [Key Ratios].Name, [Key "
                               "Ratios].Number, [Activity File].[Posting Date & Time], [Activity "
                               "File].[Transaction Number]"),
            db::RecordsetType::Snapshot, range.parameters);
        end = lines.print(nullptr);
    }
    progress.end();
    if (end == LinesEnd::Stopped) {
        // What was written stays, marked as cut short.
        PlaceReportLines(run);
        WriteReportLine(run, QString());
        WriteReportLine(run, QStringLiteral("*** Report interrupted: ") +
                                 itemsPrintedText(lines.itemsPrinted()) + QStringLiteral(" ***"));
        ui::reportStop(QStringLiteral("Printing Interrupted"), itemsPrintedText(lines.itemsPrinted()));
        return {ActivityReportEnd::Stopped, lines.itemsPrinted()};
    }
    lines.writeLastTotals();
    return {ActivityReportEnd::Complete, lines.itemsPrinted()};
}

} // namespace

ActivityReportResult RunKeyRatioReport(db::Database& company, const KeyRatioReportRequest& request,
                                       const ReportFormats& formats, Progress& progress,
                                       const DateTime& reportDate)
{
    ReportRunState run;
    run.reportDate = reportDate;
    return RunReportWriter(company, run, progress, QStringLiteral("while processing a key ratio report"),
                           [&] { return writeReport(company, run, request, formats, progress); });
}

} // namespace vesk::reports

/*
 * Runs one activity report from its setup row to the finished text. RunActivityReport makes a
 * fresh run state and hands writeReport to RunReportWriter, which wraps it in a transaction and
 * turns a runtime error into a message. writeReport reads the setup into the run, selects the
 * rows, prints them one by one and closes with the totals. The profit formats hold their lines
 * back until the grand total is known, so their PercentageColumns must listen before the first
 * line is written and fill the lines in after the last.
 */
#include "reports/core/ActivityReportRun.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/core/Services.h"
#include "reports/core/ActivityRecordLines.h"
#include "reports/core/ActivitySelection.h"
#include "reports/core/ColumnFormatCatalogue.h"
#include "reports/core/EngineRowFormats.h"
#include "reports/core/FigureLine.h"
#include "reports/core/ReportPages.h"
#include "reports/core/ReportRunChecks.h"
#include "reports/core/ReportRunState.h"
#include "reports/core/ReportTotals.h"
#include "reports/core/RowFields.h"
#include "reports/core/UnitFactor.h"

namespace vesk::reports {

namespace {

void tell(const QString& text, const QString& title)
{
    ui::beep();
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Information, title);
}

// `share` is already in percent: 25 stands for a quarter, and the sign is appended after
// formatting.
QString percentText(const ReportRunState& run, double share)
{
    return vb::Format(Value(share), run.percentFormat) + u'%';
}

// The percentage columns of the profit formats, which take the place of each line's marker and its
// value: the share of the grand total (format 16), or the share of the line's class and of the grand
// total (17). A line's class is the first "Class Totals:" line at or after it, whose own value is its
// class's base (none after the last one: "--"). The run notes each class's base as its lines are held,
// so that each line is completed when it is placed, in the order written, and the lines need not stay
// in memory until the grand total is known.
class PercentageColumns {
public:
    explicit PercentageColumns(ReportRunState& run) : m_run(run)
    {
        // The callback keeps `this`, so the object must stay where it was built; that is why it
        // cannot be copied. Only marked totals lines of classes are noted, one base for each, in
        // the order written.
        run.noticeHeldLine = [this](const QString& line) {
            const qsizetype marker = line.indexOf(QStringView(percentMarker));
            if (marker >= 0 && line.contains(u"Class Totals:"))
                m_classBases.push_back(markedValueOf(line, marker));
        };
    }
    // The run outlives this object and is still used by RunReportWriter after writeReport returns,
    // so the callback must not stay behind.
    ~PercentageColumns() { m_run.noticeHeldLine = nullptr; }
    PercentageColumns(const PercentageColumns&) = delete;
    PercentageColumns& operator=(const PercentageColumns&) = delete;

    // Places the held lines with their columns, once the grand total is written.
    void place()
    {
        // Read here and not in the constructor, because the grand value is complete only after the
        // last record.
        m_grand = m_run.curGrandValue.toDouble();
        m_nextClass = 0;
        PlaceReportLines(m_run, [this](QString& line) { complete(line); });
    }

private:
    static double markedValueOf(const QString& line, qsizetype marker)
    {
        // The number is read from two characters past the start of the marker; this offset and the
        // text of percentMarker have to agree.
        return vb::Val(QStringView(line).mid(marker + 2));
    }

    // A line without a marker stays as it is. In format 17 a profit of 20 in a class of 80 and a
    // grand total of 200 becomes 25 and 10 percent; format 16 shows only the 10. A base of 0 gives
    // "--" instead of a division by zero.
    void complete(QString& line)
    {
        const qsizetype marker = line.indexOf(QStringView(percentMarker));
        if (marker < 0)
            return;
        const double value = markedValueOf(line, marker);
        FigureLine buffer(line.left(marker));
        const QString none = QStringLiteral("--");
        if (m_run.columnFormat == 16) {
            buffer.addFigure(m_grand == 0 ? none : u' ' + percentText(m_run, value * 100 / m_grand), 10);
        } else {
            const double classBase = m_nextClass < m_classBases.size() ? m_classBases[m_nextClass] : 0;
            // Moves on only after the base was read, so the totals line is measured against its
            // own class and shows 100 percent, and the next line belongs to the next class.
            if (line.contains(u"Class Totals:"))
                ++m_nextClass;
            buffer.addFigure(classBase == 0 ? none : percentText(m_run, value * 100 / classBase), 8);
            buffer.addFigure(m_grand == 0 ? none : percentText(m_run, value * 100 / m_grand), 8);
        }
        line = buffer.text();
    }

    ReportRunState& m_run;
    std::vector<double> m_classBases; // in the order of the classes' totals lines
    // Index into m_classBases of the class whose lines are being completed.
    std::size_t m_nextClass = 0;
    double m_grand = 0;
};

// A stopped report shows what was written without the values kept for the percentage columns, and ends
// with a line that says it was interrupted.
void markInterrupted(ReportRunState& run, qint32 itemsPrinted)
{
    // The shares cannot be worked out without a final grand total, so each marked line is cut at
    // its marker and keeps only its ordinary columns.
    PlaceReportLines(run, [](QString& text) {
        const qsizetype marker = text.indexOf(QStringView(percentMarker));
        if (marker >= 0)
            text.truncate(marker);
    });
    // Written after the held lines are placed, so that the notice stands last; RunReportWriter
    // places these lines if they are held in turn.
    WriteReportLine(run, QString());
    WriteReportLine(run, QStringLiteral("*** Report interrupted: ") + itemsPrintedText(itemsPrinted) +
                             QStringLiteral(" ***"));
}

void writeGrandTotals(ReportRunState& run, const QString& rowFormat)
{
    // The log listings add nothing to the totals, so they end with a rule alone.
    if (isStockOnHandLogFormat(run.columnFormat)) {
        CheckPageBreak(run, 1, 1, rowFormat);
        WriteReportLine(run, QString(reportLineWidth, u'-'));
        return;
    }
    CheckPageBreak(run, 2, 2, rowFormat);
    WriteReportLine(run, QString(reportLineWidth, u'-'));
    // The caption and blanks make 35 characters and the quantity 14, which ends at 49, just as the
    // record lines do with 36 + 13, or with 12 + 12 + 12 + 13 in the profit formats. Dated rows
    // move both by 11.
    FigureLine line(QStringLiteral("Grand Totals:") + QString(22, u' ') +
                    (isDatedRowFormat(rowFormat) ? QString(11, u' ') : QString()));
    line.addFigure(quantityText(run, run.dblGrandQty), 14);
    const QString money = moneyText(run, run.curGrandValue.toDouble());
    // The grand total is its own base, so its 100 percent is written directly. The line carries no
    // marker and PercentageColumns leaves it alone. In format 17 the width of 16 spans both
    // percentage columns, which puts the figure under the share of the grand total.
    if (run.columnFormat == 16)
        line.addFigure(money, 14).addFigure(percentText(run, 100), 11);
    else if (run.columnFormat == 17)
        line.addFigure(money, 14).addFigure(percentText(run, 100), 16);
    else
        line.addText(QString(12, u' ')).addFigure(money, 14);
    WriteReportLine(run, line.text());
}

ActivityReportResult writeReport(db::Database& company, ReportRunState& run,
                                 const ActivityReportRequest& request, const ReportFormats& formats,
                                 Progress& progress)
{
    run.rsReportSetup =
        company.openRecordset(QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE [Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(request.setupNumber)});
    // A missing setup row ends in RunReportWriter's catch, which tells the user and answers
    // Failed.
    if (run.rsReportSetup.eof())
        throw RuntimeError(3021, QStringLiteral("No current record."));
    run.columnFormat = wholeNumberIn(run.rsReportSetup, u"N13");
    // Formats 16 and 17 print shares of a total that is known only after the last record.
    run.holdToEnd = run.columnFormat == 16 || run.columnFormat == 17;
    std::optional<PercentageColumns> percentages;
    if (run.holdToEnd)
        percentages.emplace(run);
    // The setup window offers a spacing of 0, 1 or 2 lines; a damaged row's spacing is held to them.
    run.spacing = std::clamp(wholeNumberIn(run.rsReportSetup, u"N10"), 0, 2);
    run.unitPosition = wholeNumberIn(run.rsReportSetup, u"N16");
    // A unit the report does not know would report every item as 0.
    if (run.unitPosition < 0 || run.unitPosition >= reportUnitCount) {
        tell(QStringLiteral("This setup's Unit setting (%1) names no reporting unit.  Choose a Unit for the "
                            "setup and run the report again.")
                 .arg(run.unitPosition),
             QString::fromUtf16(selectionErrorTitle));
        return {ActivityReportEnd::Refused, 0};
    }
    run.quantityFormat = formats.quantityFormat;
    run.moneyFormat = formats.moneyFormat;
    run.percentFormat = formats.percentFormat;
    BeginReportText(run, company, formats.linesPerPage);
    if (run.holdToEnd) {
        // A text returned here is the reason the file could not be opened; no value means the run
        // can hold its lines.
        if (const std::optional<QString> refusal = OpenHeldBlockFile(run)) {
            tell(*refusal, QStringLiteral("Temporary Folder Not Writable"));
            return {ActivityReportEnd::Failed, 0};
        }
    }

    SelectionRequest selectionRequest;
    selectionRequest.setupNumber = request.setupNumber;
    selectionRequest.dateClause = request.dateClause;
    selectionRequest.rightDateClause = request.rightDateClause;
    selectionRequest.allItems = request.allItems;
    selectionRequest.allReportClasses = request.allReportClasses;
    selectionRequest.rowFormat = request.rowFormat;
    selectionRequest.costMethod = request.costMethod;
    // Opens the rows in run.rsReportRows and answers the sort clauses, whose group fields decide
    // where classes change.
    const ActivitySelection selection = SelectActivityRecords(company, run, selectionRequest);
    // Each outcome but Rows returns from here, before the page heading, with a result whose
    // hasReport() is false.
    switch (selection.outcome) {
    case SelectionOutcome::RowFormatRefused: {
        const ColumnFormat* format = columnFormat(run.columnFormat);
        // The column format is named only when the engine knows the row format, for then it is the
        // pairing of the two that was refused; an unknown row format is refused by itself.
        tell(engineRowFormat(request.rowFormat) && format
                 ? rowFormatRefusalText(request.rowFormat, QString::fromLatin1(format->text))
                 : rowFormatRefusalText(request.rowFormat),
             QString::fromUtf16(rowFormatRefusalTitle));
        return {ActivityReportEnd::Refused, 0};
    }
    case SelectionOutcome::NoQuery:
        tell(QStringLiteral(
                 "The sort method you have selected is not yet available in this version of Vesk.  The "
                 "report will not be printed."),
             QString());
        return {ActivityReportEnd::NotAvailable, 0};
    case SelectionOutcome::NoRows:
        tell(QStringLiteral(
                 "No activity records fit the current activity report setup.  No activity report will "
                 "be printed."),
             QStringLiteral("No Report Available"));
        return {ActivityReportEnd::NoReport, 0};
    case SelectionOutcome::Rows:
        break;
    }

    RecordLineOptions options{request.rowFormat, request.costMethod, request.exceptionType,
                              request.pricingMethod, exceptionLimitsOf(run.rsReportSetup)};
    PrintPageHeading(run, 0, request.rowFormat);
    progress.begin(QStringLiteral("Reporting 0 Items"), QStringLiteral("Working . . ."));
    qint32 count = 0;
    // The step to the next row belongs to the loop header, so the `continue` for a record left out
    // still moves on.
    for (; !run.rsReportRows.eof(); run.rsReportRows.moveNext()) {
        // Asked before each row, so a stop falls between records and never inside one. The class
        // and grand totals are not written then.
        if (progress.stopRequested()) {
            progress.end();
            markInterrupted(run, count);
            ui::reportStop(QStringLiteral("Printing Interrupted"), itemsPrintedText(count));
            return {ActivityReportEnd::Stopped, count};
        }
        if (!PrintActivityRecord(run, options, selection.clauses))
            continue;
        // Counts printed records, not different items: three log records of one item add 3.
        ++count;
        progress.step();
        if (count % 10 == 0)
            progress.setLines(QStringLiteral("Reporting %1 Items").arg(count),
                              QStringLiteral("Working . . ."));
    }
    run.rsReportRows.moveLast();
    run.intClassStarted = true;
    run.lngCurrentItemNumber = 0;
    // A class is otherwise closed only when the next one opens, so the last one is closed here. It
    // must come before the percentages are placed, since its totals line supplies the base for its
    // records.
    PrintClassTotals(run, request.rowFormat, selection.clauses.groupField1);
    writeGrandTotals(run, request.rowFormat);
    // Needs both the last class's totals line and the finished grand value.
    if (percentages)
        percentages->place();
    PlaceReportLines(run);
    progress.end();
    return {ActivityReportEnd::Complete, count};
}

} // namespace

ActivityReportResult RunReportWriter(db::Database& company, ReportRunState& run, Progress& progress,
                                     const QString& where, const std::function<ActivityReportResult()>& write)
{
    ui::Hourglass hourglass;
    // Opened before `write` runs, so that all the lines it writes fall into this one transaction.
    db::Transaction lines(company);
    ActivityReportResult result;
    QString failure;
    try {
        result = write();
        // Inside the try, so that an error while placing the lines is told like one from `write`.
        PlaceReportLines(run);
    } catch (const RuntimeError& error) {
        failure = error.description();
    }
    // Reached with or without an error: the recordsets are closed first, then the lines written so
    // far are committed.
    CloseReportRecordsets(run);
    lines.commit();
    // A null text means that no error was caught, and the result of `write` stands.
    if (failure.isNull())
        return result;
    // An error can leave `write` before it ends the progress display itself.
    progress.end();
    tell(QStringLiteral("An unexpected '") + failure + QStringLiteral("' error occurred ") + where + u'.',
         QStringLiteral("Untrapped Error"));
    return {ActivityReportEnd::Failed, 0};
}

ActivityReportResult RunActivityReport(db::Database& company, const ActivityReportRequest& request,
                                       const ReportFormats& formats, Progress& progress,
                                       const DateTime& reportDate)
{
    ReportRunState run;
    run.reportDate = reportDate;
    // The lambda refers to this function's locals, which is sound because RunReportWriter calls it
    // before returning and does not keep it.
    return RunReportWriter(company, run, progress,
                           QStringLiteral("in line 0 while processing an activity report"),
                           [&] { return writeReport(company, run, request, formats, progress); });
}

} // namespace vesk::reports

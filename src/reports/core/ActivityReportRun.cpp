#include "reports/core/ActivityReportRun.h"

#include <algorithm>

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

QString percentText(const ReportRunState& run, double share)
{
    return vb::Format(Value(share), run.percentFormat) + u'%';
}

// Replaces every marker and its value, from the last line to the first, by the percentage columns: the
// share of the grand total (format 16), or the share of the line's class and of the grand total (17).
// Walking backwards meets each class's totals line before its items. The run holds its lines to its end
// for it, so that a line the columns make too wide is measured, and runs on, when it is placed.
void fillPercentages(ReportRunState& run)
{
    const double grand = run.curGrandValue.toDouble();
    double classBase = 0;
    for (auto block = run.heldBlocks.rbegin(); block != run.heldBlocks.rend(); ++block) {
        for (auto text = block->texts.rbegin(); text != block->texts.rend(); ++text) {
            const QString& line = *text;
            const qsizetype marker = line.indexOf(QStringView(percentMarker));
            if (marker < 0)
                continue;
            const double value = vb::Val(QStringView(line).mid(marker + 2));
            FigureLine buffer(line.left(marker));
            const QString none = QStringLiteral("--");
            if (run.columnFormat == 16) {
                buffer.addFigure(grand == 0 ? none : u' ' + percentText(run, value * 100 / grand), 10);
            } else {
                if (line.contains(u"Class Totals:"))
                    classBase = value;
                buffer.addFigure(classBase == 0 ? none : percentText(run, value * 100 / classBase), 8);
                buffer.addFigure(grand == 0 ? none : percentText(run, value * 100 / grand), 8);
            }
            *text = buffer.text();
        }
    }
}

// A stopped report shows what was written without the values kept for the percentage columns, and ends
// with a line that says it was interrupted.
void markInterrupted(ReportRunState& run, qint32 itemsPrinted)
{
    for (ReportRunState::HeldBlock& block : run.heldBlocks) {
        for (QString& text : block.texts) {
            const qsizetype marker = text.indexOf(QStringView(percentMarker));
            if (marker >= 0)
                text.truncate(marker);
        }
    }
    PlaceReportLines(run);
    WriteReportLine(run, QString());
    WriteReportLine(run, QStringLiteral("*** Report interrupted: ") + itemsPrintedText(itemsPrinted) +
                             QStringLiteral(" ***"));
}

void writeGrandTotals(ReportRunState& run, const QString& rowFormat)
{
    if (isStockOnHandLogFormat(run.columnFormat)) {
        CheckPageBreak(run, 1, 1, rowFormat);
        WriteReportLine(run, QString(reportLineWidth, u'-'));
        return;
    }
    CheckPageBreak(run, 2, 2, rowFormat);
    WriteReportLine(run, QString(reportLineWidth, u'-'));
    FigureLine line(QStringLiteral("Grand Totals:") + QString(22, u' ') +
                    (isDatedRowFormat(rowFormat) ? QString(11, u' ') : QString()));
    line.addFigure(quantityText(run, run.dblGrandQty), 14);
    const QString money = moneyText(run, run.curGrandValue.toDouble());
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
    if (run.rsReportSetup.eof())
        throw RuntimeError(3021, QStringLiteral("No current record."));
    run.columnFormat = wholeNumberIn(run.rsReportSetup, u"N13");
    run.holdToEnd = run.columnFormat == 16 || run.columnFormat == 17;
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

    SelectionRequest selectionRequest;
    selectionRequest.setupNumber = request.setupNumber;
    selectionRequest.dateClause = request.dateClause;
    selectionRequest.rightDateClause = request.rightDateClause;
    selectionRequest.allItems = request.allItems;
    selectionRequest.allReportClasses = request.allReportClasses;
    selectionRequest.rowFormat = request.rowFormat;
    selectionRequest.costMethod = request.costMethod;
    const ActivitySelection selection = SelectActivityRecords(company, run, selectionRequest);
    switch (selection.outcome) {
    case SelectionOutcome::RowFormatRefused: {
        const ColumnFormat* format = columnFormat(run.columnFormat);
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
    for (; !run.rsReportRows.eof(); run.rsReportRows.moveNext()) {
        if (progress.stopRequested()) {
            progress.end();
            markInterrupted(run, count);
            ui::reportStop(QStringLiteral("Printing Interrupted"), itemsPrintedText(count));
            return {ActivityReportEnd::Stopped, count};
        }
        if (!PrintActivityRecord(run, options, selection.clauses))
            continue;
        ++count;
        progress.step();
        if (count % 10 == 0)
            progress.setLines(QStringLiteral("Reporting %1 Items").arg(count),
                              QStringLiteral("Working . . ."));
    }
    run.rsReportRows.moveLast();
    run.intClassStarted = true;
    run.lngCurrentItemNumber = 0;
    PrintClassTotals(run, request.rowFormat, selection.clauses.groupField1);
    writeGrandTotals(run, request.rowFormat);
    if (run.holdToEnd)
        fillPercentages(run);
    PlaceReportLines(run);
    progress.end();
    return {ActivityReportEnd::Complete, count};
}

} // namespace

ActivityReportResult RunReportWriter(db::Database& company, ReportRunState& run, Progress& progress,
                                     const QString& where, const std::function<ActivityReportResult()>& write)
{
    ui::Hourglass hourglass;
    db::Transaction lines(company);
    ActivityReportResult result;
    QString failure;
    try {
        result = write();
        PlaceReportLines(run);
    } catch (const RuntimeError& error) {
        failure = error.description();
    }
    CloseReportRecordsets(run);
    lines.commit();
    if (failure.isNull())
        return result;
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
    return RunReportWriter(company, run, progress,
                           QStringLiteral("in line 0 while processing an activity report"),
                           [&] { return writeReport(company, run, request, formats, progress); });
}

} // namespace vesk::reports

#include "reports/core/ReportPages.h"

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RunOnLine.h"
#include "platform/runtime/WordLists.h"
#include "reports/core/ColumnFormatCatalogue.h"
#include "reports/core/EngineRowFormats.h"
#include "reports/core/ReportRunState.h"
#include "reports/core/RowFields.h"

namespace vesk::reports {

namespace {

constexpr qint32 profitFormat = 16;
constexpr qint32 profitByClassFormat = 17;
constexpr qint32 periodicLogFormat = 37;
constexpr qint32 perpetualLogFormat = 38;

const QString itemTitle = QStringLiteral("-------Item Name----------#--Units-----");

QStringList keyRatioTitles(const QString& rowFormat)
{
    if (rowFormat == u"Range Summary")
        return {QStringLiteral("--------Key Ratio Name-------#-------Numerator--Denominator---Key Ratio--")};
    if (rowFormat == u"Period Summaries")
        return {
            QStringLiteral("-----------Key Ratio Name------#--Period Type---Ratio Type---"),
            QStringLiteral("--------Period Range---------Numerator--Denominator---Key Ratio-----Change-----"
                           "Change%---")};
    if (rowFormat == u"Log Records")
        return {QStringLiteral("-----------Key Ratio Name------#---Ratio Type---"),
                QStringLiteral("------Posting Date-------Numerator--Denominator---Key Ratio---")};
    return {};
}

QStringList activityTitles(qint32 columnFormat, const QString& rowFormat)
{
    const bool dated = isDatedRowFormat(rowFormat);
    switch (columnFormat) {
    case profitFormat:
    case profitByClassFormat:
        return {itemTitle,
                dated
                    ? QStringLiteral(
                          "--Date--Type----Cost--------Price-------Profit-----Quantity----Ext. Profit--"
                          "% of Total-")
                    : QStringLiteral("----Cost--------Price-------Profit-----Quantity----Ext. Profit---% of "
                                     "Total--")};
    case periodicLogFormat:
    case perpetualLogFormat:
        return {itemTitle, QStringLiteral("--Date--Type---Orig Qty----Qty Chng-----SOH Qty-----Cost----Orig "
                                          "Val----Val Chg----SOH Val")};
    default:
        return {itemTitle + (dated ? QStringLiteral("--Date--Type--") : QString()) +
                QStringLiteral("---Quantity, Unit Cost, Value----")};
    }
}

} // namespace

void BeginReportText(ReportRunState& run, db::Database& company, qint32 linesPerPage)
{
    company.execute(QStringLiteral("DELETE * FROM [Report Text]"));
    run.rsReportLines = company.openRecordset(QStringLiteral("Report Text"), db::RecordsetType::Table);
    run.lngPageNumber = 0;
    run.lngPageLine = 0;
    run.intPageLength = linesPerPage;
    run.heldBlocks.clear();
}

namespace {

void storeRow(ReportRunState& run, const QString& row)
{
    run.rsReportLines.addNew();
    run.rsReportLines.setValue(u"Line", Value(row));
    run.rsReportLines.update();
}

// Stores a line's rows; answers how many it took.
qint32 storeLine(ReportRunState& run, const QString& text)
{
    const QStringList rows = runOnRows(text, reportLineWidth);
    for (const QString& row : rows)
        storeRow(run, row);
    return qint32(rows.size());
}

void placeBlock(ReportRunState& run, const ReportRunState::HeldBlock& block)
{
    QStringList rows;
    for (const QString& text : block.texts)
        rows += runOnRows(text, reportLineWidth);
    // The rows of the lines that ran on, besides the lines the block announced.
    const qint32 more = qint32(rows.size() - block.texts.size());
    if (run.intPageLength - run.lngPageLine < block.needed + more) {
        for (; run.lngPageLine < run.intPageLength; ++run.lngPageLine)
            storeRow(run, QStringLiteral(" "));
        PrintPageHeading(run, block.lines + more, block.rowFormat);
    } else {
        run.lngPageLine += block.lines + more;
    }
    for (const QString& row : rows)
        storeRow(run, row);
}

} // namespace

QString itemsPrintedText(qint64 count)
{
    return countOf(count, QStringLiteral("item"), QStringLiteral("items")) + QStringLiteral(" printed.");
}

void WriteReportLine(ReportRunState& run, const QString& strText)
{
    if (run.heldBlocks.empty())
        storeLine(run, strText);
    else
        run.heldBlocks.back().texts << strText;
}

void CheckPageBreak(ReportRunState& run, qint32 intLines, qint32 intLinesNeeded, const QString& strRowFormat)
{
    if (!run.holdToEnd)
        PlaceReportLines(run);
    run.heldBlocks.push_back({intLines, intLinesNeeded, strRowFormat, {}});
}

void PlaceReportLines(ReportRunState& run)
{
    std::vector<ReportRunState::HeldBlock> blocks;
    blocks.swap(run.heldBlocks);
    for (const ReportRunState::HeldBlock& block : blocks)
        placeBlock(run, block);
}

void PrintPageHeading(ReportRunState& run, qint32 intLines, const QString& strRowFormat)
{
    ++run.lngPageNumber;
    const qint32 columnFormat = wholeNumberIn(run.rsReportSetup, u"N13");
    QStringList lines{QString(reportLineWidth, u' '),
                      textIn(run.rsReportSetup, u"Setup") + QStringLiteral(", ") +
                          vb::Format(Value(run.reportDate), u"m/d/yy") + QStringLiteral(", Page ") +
                          QString::number(run.lngPageNumber)};
    lines += columnFormat == keyRatioFormat ? keyRatioTitles(strRowFormat)
                                            : activityTitles(columnFormat, strRowFormat);
    lines << QString(reportLineWidth, u'-');
    qint32 rows = 0;
    for (const QString& line : lines)
        rows += storeLine(run, line);
    run.lngPageLine = rows + intLines;
}

} // namespace vesk::reports

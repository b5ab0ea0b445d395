#include "reports/core/ReportPages.h"

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/runtime/Format.h"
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
}

void WriteReportLine(ReportRunState& run, const QString& strText)
{
    run.rsReportLines.addNew();
    run.rsReportLines.setValue(u"Line", Value(strText.left(reportLineWidth)));
    run.rsReportLines.update();
}

void CheckPageBreak(ReportRunState& run, qint32 intLines, qint32 intLinesNeeded, const QString& strRowFormat)
{
    if (run.intPageLength - run.lngPageLine < intLinesNeeded) {
        for (; run.lngPageLine < run.intPageLength; ++run.lngPageLine)
            WriteReportLine(run, QStringLiteral(" "));
        PrintPageHeading(run, intLines, strRowFormat);
    } else {
        run.lngPageLine += intLines;
    }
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
    for (const QString& line : lines)
        WriteReportLine(run, line);
    run.lngPageLine = qint32(lines.size()) + intLines;
}

} // namespace vesk::reports

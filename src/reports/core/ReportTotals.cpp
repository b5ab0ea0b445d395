/*
 * Prints the totals of an ended item or class and makes the number texts for them. A totals line
 * is built from a label, the quantity and the value, then handed to WriteReportLine, followed by
 * the run's spacing lines. The sums live in the ReportRunState and are cleared once their block is
 * printed, so the totals must be printed before the next item's or class's figures are added.
 */
#include "reports/core/ReportTotals.h"

#include "platform/runtime/Format.h"
#include "platform/runtime/Value.h"
#include "reports/core/ColumnFormatCatalogue.h"
#include "reports/core/EngineRowFormats.h"
#include "reports/core/FigureLine.h"
#include "reports/core/ReportPages.h"
#include "reports/core/ReportRunState.h"

namespace vesk::reports {

namespace {

bool isPercentFormat(qint32 format)
{
    return format == 16 || format == 17;
}

void writeSpacing(ReportRunState& run)
{
    for (qint32 line = 0; line < run.spacing; ++line)
        WriteReportLine(run, QString());
}

QString totalsLine(const ReportRunState& run, const QString& label, double quantity, Currency value)
{
    FigureLine line(label);
    line.addFigure(quantityText(run, quantity), 14);
    // The percentage formats carry the unrounded value behind the marker, because the money text
    // beside it is already formatted; the other formats put 12 blanks between the two figures.
    if (isPercentFormat(run.columnFormat))
        return markedLine(line.addFigure(moneyText(run, value.toDouble()), 14), value.toDouble());
    return line.addText(QString(12, u' ')).addFigure(moneyText(run, value.toDouble()), 14).text();
}

// The patterns a company starts with (two places), for a run handed none: without a pattern a figure
// would come out with every digit it has ("31.0888888888889").
const QString startingQuantityFormat = QStringLiteral("##,##0.00");
const QString startingMoneyFormat = QStringLiteral("$#,##0.00");

const QString& patternOr(const QString& pattern, const QString& starting)
{
    return pattern.isEmpty() ? starting : pattern;
}

} // namespace

QString quantityText(const ReportRunState& run, double quantity)
{
    return vb::Format(Value(quantity), patternOr(run.quantityFormat, startingQuantityFormat));
}

QString moneyText(const ReportRunState& run, double amount)
{
    return vb::Format(Value(amount), patternOr(run.moneyFormat, startingMoneyFormat));
}

QString markedValue(double value)
{
    // Four decimals are always written, so the loop stops at the point at the latest: 12.5 goes
    // from "12.5000" to "12.5", and 100 from "100.0000" through "100." to "100".
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is trimmed to "-0", which loses its
    // sign here.
    return text == u"-0" ? QStringLiteral("0") : text;
}

QString markedLine(const FigureLine& figures, double value)
{
    // The percentage columns take the marker's place when the run ends; a line they make too wide runs
    // on then.
    return figures.text() + QString::fromUtf16(percentMarker) + markedValue(value);
}

void PrintItemTotals(ReportRunState& run)
{
    run.strReportLine = QStringLiteral("Item Totals:") + QString(34, u' ');
    if (isStockOnHandLogFormat(run.columnFormat))
        WriteReportLine(run, QString());
    else
        WriteReportLine(run, totalsLine(run, run.strReportLine, run.dblItemQty, run.curItemValue));
    run.dblItemQty = 0;
    run.curItemValue = Currency();
    writeSpacing(run);
}

void PrintClassTotals(ReportRunState& run, const QString& strRowFormat, const QString& strGroupField1)
{
    if (!run.intClassStarted) {
        run.intClassStarted = true;
        return;
    }
    const bool logRecords = engineRowFormat(strRowFormat) == EngineRowFormat::LogRecords;
    // The report rows already stand on the record that begins the new class. If it has the same
    // record number, the item goes on and its totals wait.
    if (logRecords && run.intItemStarted &&
        run.rsReportRows.value(u"Record Number").toLong() != run.lngCurrentItemNumber) {
        // The reserved lines are the totals line plus the spacing; with a spacing of 2 that makes
        // 3.
        CheckPageBreak(run, run.spacing + 1, run.spacing + 1, strRowFormat);
        PrintItemTotals(run);
        run.intItemStarted = false;
    }
    // One line more than for an item, for the blank line under the totals. The block is announced
    // even when the sort has no classes and nothing is printed below.
    CheckPageBreak(run, run.spacing + 2, run.spacing + 2, strRowFormat);
    if (strGroupField1.isEmpty())
        return;
    // The 11 extra blanks of the dated row formats bring the label to 46 characters, the width of
    // the "Item Totals:" label.
    run.strReportLine = QStringLiteral("Class Totals:") + QString(22, u' ') +
                        (isDatedRowFormat(strRowFormat) ? QString(11, u' ') : QString());
    WriteReportLine(run, totalsLine(run, run.strReportLine, run.dblClassQty, run.curClassValue));
    WriteReportLine(run, QStringLiteral(" "));
    run.dblClassQty = 0;
    run.curClassValue = Currency();
    writeSpacing(run);
}

} // namespace vesk::reports

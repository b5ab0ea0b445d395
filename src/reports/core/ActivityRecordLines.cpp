/*
 * Turns the current row of the run's recordset into report lines and keeps the item, class and
 * grand totals in step with them. PrintActivityRecord converts, prices and tests the row before it
 * touches the run; then it changes class and item where needed and lets `columns` lay out the
 * figures. `columns` also adds the row to the totals, so the totals of the class and item just
 * left have to be printed before it runs. Changes are seen only against the previous row, so rows
 * must arrive sorted by class and item.
 */
#include "reports/core/ActivityRecordLines.h"

#include "platform/runtime/Format.h"
#include "platform/runtime/Value.h"
#include "reports/core/ColumnFormatCatalogue.h"
#include "reports/core/CostBasis.h"
#include "reports/core/EngineRowFormats.h"
#include "reports/core/FigureLine.h"
#include "reports/core/ReportPages.h"
#include "reports/core/ReportRunState.h"
#include "reports/core/ReportTotals.h"
#include "reports/core/RowFields.h"
#include "reports/core/UnitFactor.h"

namespace vesk::reports {

namespace {

// These formats print five or seven figures to a record: the item stands on a line of its own and
// the figure lines start at the left edge.
bool ownsItemTitleLine(qint32 format)
{
    return format == 16 || format == 17 || format == 37 || format == 38;
}

// The stock on hand formats ("1.2", "1.3") and logs ("17.3", "17.4") price the balance a record leaves;
// every other format the record's own quantity.
CostedFigures costedFiguresOf(qint32 format)
{
    return format == 1 || format == 2 || isStockOnHandLogFormat(format) ? CostedFigures::StockOnHand
                                                                        : CostedFigures::Record;
}

// A group field named in brackets names the same column.
QString columnName(const QString& field)
{
    // For example, "[Report Class]" becomes "Report Class", without the brackets that only the
    // query text needs.
    return field.startsWith(u'[') && field.endsWith(u']') ? field.mid(1, field.size() - 2) : field;
}

bool sameValue(const Value& a, const Value& b)
{
    // Two nulls count as equal, so neighbouring rows without a class share one group; a null and
    // an empty text differ.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toText() == b.toText();
}

// Opens a new class when the row's group values differ from the open group's (or none is open yet).
void openGroupWhereChanged(ReportRunState& run, const QString& rowFormat, const SortClauses& clauses)
{
    if (clauses.groupField1.isEmpty())
        return;
    const db::Recordset& row = run.rsReportRows;
    const Value group1 = row.value(columnName(clauses.groupField1));
    const bool twoFields = !clauses.groupField2.isEmpty();
    const Value group2 = twoFields ? row.value(columnName(clauses.groupField2)) : Value::null();
    if (run.groupOpen && sameValue(group1, run.strGroupValue1) &&
        (!twoFields || sameValue(group2, run.strGroupValue2)))
        return;
    // Comes before the new group values are stored and before the row is added, so that the totals
    // are those of the class just left.
    PrintClassTotals(run, rowFormat, clauses.groupField1);
    CheckPageBreak(run, 1, 2, rowFormat);
    WriteReportLine(
        run,
        clauses.groupCaption + (group1.isNull() ? QString() : group1.toText()) +
            (twoFields ? QStringLiteral(", ") + (group2.isNull() ? QString() : group2.toText()) : QString()));
    run.groupOpen = true;
    run.strGroupValue1 = group1;
    run.strGroupValue2 = group2;
}

// Name 21, number 6, a blank and unit 8 make 36 characters, the width of the blanks that replace
// this part on an item's further records. A number of more than six digits is not cut and shifts
// the columns after it.
QString itemPart(const db::Recordset& row, const QString& unitName)
{
    return textIn(row, u"Item Name").left(21).leftJustified(21, u' ') +
           QString::number(row.value(u"Record Number").toLong()).rightJustified(6, u' ') + u' ' +
           unitName.leftJustified(8, u' ', true);
}

// Takes 8 + 1 + 2 = 11 characters, also when the time is null; writeGrandTotals leaves the same 11
// blank for dated row formats.
QString dateAndType(const db::Recordset& row)
{
    const Value time = row.value(u"Posting Date & Time");
    return (time.isNull() ? QString() : vb::Format(time, u"m/d/yy")).rightJustified(8, u' ') + u' ' +
           textIn(row, u"Type").leftJustified(2, u' ', true);
}

void addToTotals(ReportRunState& run, double quantity, double amount)
{
    // Converted once, so the item, class and grand values all take exactly the same amount.
    const Currency value = Currency::fromDouble(amount);
    run.dblItemQty += quantity;
    run.dblClassQty += quantity;
    run.dblGrandQty += quantity;
    run.curItemValue = run.curItemValue + value;
    run.curClassValue = run.curClassValue + value;
    run.curGrandValue = run.curGrandValue + value;
}

// The record's line: `line` (its start) and the columns of the column format; adds to the totals.
QString columns(ReportRunState& run, const RecordLineOptions& options, double f, const CostBasis& cost,
                FigureLine line)
{
    const db::Recordset& row = run.rsReportRows;
    const auto q = [&](double value, int width) { line.addFigure(quantityText(run, value), width); };
    const auto m = [&](double value, int width) { line.addFigure(moneyText(run, value), width); };
    const double quantity = f * numberIn(row, u"Quantity");
    switch (run.columnFormat) {
    case 1:
    case 2: {
        const double onHand =
            f * numberIn(row, run.columnFormat == 1 ? u"Periodic Qty On Hand" : u"Perpetual Qty On Hnd");
        const double value = onHand * cost.unitCost;
        addToTotals(run, onHand, value);
        q(onHand, 13);
        m(cost.unitCost, 12);
        m(value, 14);
        return line.text();
    }
    case 16:
    case 17: {
        // The money total of these formats is profit. A quantity of 10 with cost 3 and price 5
        // prints 3, 5, 2, 10 and 20; the 20 goes into the totals and is marked on the line for the
        // percentage columns.
        const double price = GetPriceBasis(row, options.rowFormat, options.pricingMethod, f).unitPrice;
        const double profit = quantity * (price - cost.unitCost);
        addToTotals(run, quantity, profit);
        m(cost.unitCost, 12);
        m(price, 12);
        m(price - cost.unitCost, 12);
        q(quantity, 13);
        m(profit, 14);
        return markedLine(line, profit);
    }
    case 37:
    case 38: {
        const bool periodic = run.columnFormat == 37;
        // Type US with quantity 5 prints 5 and then -5; a type with sign 0 prints its quantity and
        // then 0. The record's values are money and take no unit factor. Nothing is added to the
        // totals here.
        const int sign = stockOnHandSign(run.columnFormat, textIn(row, u"Type"));
        const double value = numberIn(row, u"Value");
        q(quantity, 12);
        q(sign * quantity, 12);
        q(f * numberIn(row, periodic ? u"Periodic Qty On Hand" : u"Perpetual Qty On Hnd"), 12);
        m(cost.unitCost, 10);
        m(value, 11);
        m(sign * value, 11);
        m(numberIn(row, periodic ? u"Periodic Val On Hand" : u"Perpetual Val On Hnd"), 11);
        return line.text();
    }
    default:
        addToTotals(run, quantity, cost.totalCost);
        q(quantity, 13);
        m(cost.unitCost, 12);
        m(cost.totalCost, 14);
        return line.text();
    }
}

} // namespace

// RE and PR count as +1 in either listing. SS gives 0 for format 37 but -1 for 38, while TR gives
// -1 for 37 and 0 for 38. Any format other than 37 is read by the second list.
int stockOnHandSign(qint32 columnFormat, const QString& type)
{
    if (type == u"RE" || type == u"PR")
        return 1;
    if (columnFormat == 37)
        return type == u"US" || type == u"TR" ? -1 : 0;
    for (const char16_t* out : {u"DE", u"SS", u"TS", u"US", u"WS"})
        if (type == QStringView(out))
            return -1;
    return 0;
}

bool PrintActivityRecord(ReportRunState& run, const RecordLineOptions& options, const SortClauses& clauses)
{
    const db::Recordset& row = run.rsReportRows;
    const UnitBasis unit = GetUnitFactor(run.unitPosition, row);
    // A factor the item's type and unit do not assign counts as 0: the item reports 0.
    const double f = unit.factor.value_or(0);
    const CostBasis cost =
        GetCostBasis(row, options.rowFormat, options.costMethod, f, costedFiguresOf(run.columnFormat));
    const QString& exception = options.exceptionType;
    // Only the test named by the exception type applies, on figures in the report unit; a type
    // that is none of these three texts lets the record through.
    if ((exception == u"Quantity" && TestExceptionRange(options.limits, f * numberIn(row, u"Quantity"))) ||
        (exception == u"Unit Cost" && TestExceptionRange(options.limits, cost.unitCost)) ||
        (exception == u"Total Cost" && TestExceptionRange(options.limits, cost.totalCost)))
        return false;

    // Comes after the exception tests, so a class whose records are all left out gets no heading.
    openGroupWhereChanged(run, options.rowFormat, clauses);

    const qint32 item = row.value(u"Record Number").toLong();
    const bool itemChanges = item != run.lngCurrentItemNumber;
    const bool logRecords = engineRowFormat(options.rowFormat) == EngineRowFormat::LogRecords;
    const bool titleLine = ownsItemTitleLine(run.columnFormat);
    // Counts what is about to be written, so that the page break comes before the whole block and
    // not inside it. With spacing 1, a new item in format 16 that follows another in a log takes 2
    // + 1 + 2 = 5 lines.
    qint32 lines = 1 + run.spacing;
    if (titleLine && itemChanges)
        ++lines;
    if (logRecords && itemChanges && run.intItemStarted)
        lines += 1 + run.spacing;
    CheckPageBreak(run, lines, lines, options.rowFormat);

    if (itemChanges) {
        if (logRecords) {
            // The totals of the previous item go out before this record is added to them; the
            // first item has none before it.
            if (run.intItemStarted)
                PrintItemTotals(run);
            run.intItemStarted = true;
        }
        const QString part = itemPart(row, unit.name.value_or(QString()));
        run.lngCurrentItemNumber = item;
        if (titleLine) {
            WriteReportLine(run, part);
            run.strReportLine.clear();
        } else {
            run.strReportLine = part;
        }
    } else {
        run.strReportLine = titleLine ? QString() : QString(36, u' ');
    }
    if (isDatedRowFormat(options.rowFormat))
        run.strReportLine += dateAndType(row);
    // Formats the figures and adds them to the totals in one step, so it must run once for each
    // record printed.
    run.strReportLine = columns(run, options, f, cost, FigureLine(run.strReportLine));
    WriteReportLine(run, run.strReportLine);
    for (qint32 line = 0; line < run.spacing; ++line)
        WriteReportLine(run, QString());
    return true;
}

} // namespace vesk::reports

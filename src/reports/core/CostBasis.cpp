#include "reports/core/CostBasis.h"

#include <optional>

#include "items/core/ItemTypes.h"
#include "items/core/NetCost.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Value.h"
#include "reports/core/EngineRowFormats.h"
#include "reports/core/RowFields.h"

namespace vesk::reports {

namespace {

// The summed average-cost columns exist only where the cost method asked for them.
double number(const db::Recordset& row, const char16_t* field)
{
    return row.hasField(field) ? numberIn(row, field) : 0;
}

bool isSummaryTotals(const QString& rowFormat)
{
    return engineRowFormat(rowFormat) == EngineRowFormat::SummaryTotals;
}

// A grouped row's value at each record's cost (the selection's `HstCostVal`), or its value where the
// method's selection has no such column.
double valueAtCost(const db::Recordset& row)
{
    return number(row, row.hasField(u"HstCostVal") ? u"HstCostVal" : u"Value");
}

// The unit cost of a summed row, and its total where the method gives one of its own.
struct SummedCost {
    bool found = false;
    double unitCost = 0;
    std::optional<double> total;
};

// A row that totals what its records were worth, whatever their quantity comes to: that value, and
// over the quantity its unit cost, none where the quantity is nothing. A factor that is not positive
// reports the item as 0.
SummedCost worthOf(double value, double quantity, double f)
{
    if (f <= 0)
        return {};
    return {true, isNoQuantity(quantity) ? 0 : value / (quantity * f), value};
}

SummedCost summedCost(const db::Recordset& row, const QString& method, double f)
{
    const double quantity = number(row, u"Quantity");
    const auto historic = [&](double total) -> SummedCost {
        if (isNoQuantity(quantity) || f <= 0)
            return {};
        return {true, total / (quantity * f), total};
    };
    if (method == u"Current Cost")
        return f > 0 ? SummedCost{true,
                                  items::NetCost(number(row, u"Pur Unit Cost"),
                                                 number(row, u"Surcharge Percent"),
                                                 number(row, u"Discount Percent")) /
                                      f,
                                  {}}
                     : SummedCost{};
    if (method == u"Current Periodic WA")
        return f > 0 ? SummedCost{true, number(row, u"Pur Unit Cost Prd") / f, {}} : SummedCost{};
    if (method == u"Current Perpetual WA")
        return f > 0 ? SummedCost{true, number(row, u"Pur Unit Cost Ppt") / f, {}} : SummedCost{};
    if (method == u"Historic Periodic WA")
        return historic(number(row, u"TtlPrdVal"));
    if (method == u"Historic Perpetual WA")
        return historic(number(row, u"TtlPptVal"));
    // Under "Historic Average" an item's records total their values whatever their quantities come
    // to, as their rows in a log add up: usages of 0.25 jar and -0.25 jar worth 7.50 and 7.25 cost
    // 14.75, and a usage of no quantity worth 12.00 costs 12.00.
    if (method == u"Historic Average")
        return worthOf(valueAtCost(row), quantity, f);
    if (method == u"Historic Cost")
        return historic(valueAtCost(row));
    if (method == u"Current Sales Cost")
        return {true, number(row, u"Pur Unit Cost"), {}};
    if (method == u"Historic Sales Cost") {
        // Each record at its own cost, as its record row totals it: the rows' summed cost, not their
        // quantity at the last record's cost.
        const double cost = number(row, u"TtlSlsCost");
        return {true, isNoQuantity(quantity) ? 0 : cost / quantity, cost * f};
    }
    return {};
}

// A record's value over its quantity: what each unit of it cost on average.
double averageOfRecord(const db::Recordset& row, double f)
{
    const double quantity = number(row, u"Quantity");
    return isNoQuantity(quantity) ? 0 : number(row, u"Value") / (quantity * f);
}

// A count writes two records beside its own: the stock adjustment (SA), the count less the book, and
// the usage (US), what the stock before it and what came in since come to less the count. Both carry
// the count's balances, as the count's record does.
QString countRecordType(const db::Recordset& row)
{
    if (!row.hasField(u"Type"))
        return {};
    const QString type = textIn(row, u"Type");
    return type == u"SA" || type == u"US" ? type : QString();
}

// What a unit of the stock is worth after the count: the count's balance value over its quantity, which
// is what the stock cost. None where the count left nothing on hand (a balance below half a millionth).
std::optional<double> worthAtCount(const db::Recordset& row, double f)
{
    const double onHand = number(row, u"Perpetual Qty On Hnd");
    if (isNoQuantity(onHand))
        return std::nullopt;
    return number(row, u"Perpetual Val On Hnd") / onHand / f;
}

// A count's records under "Historic Average". Their values also revalue the stock (the count at today's
// cost, the book and the previous count at the costs they were built from), so neither is a price of
// the stock it leaves: 0.04 case of Lager short, counted at 31.20 against a book that an exchange had
// brought to 19.20, adjusts by +10.75, which over its quantity would make the stock worth -268.80 a
// case.
// - The stock on hand a count's record lists is worth what the count found: the stock's worth after
//   the count, and a stock of nothing no cost at all (never the book's remainder over its quantity).
// - An adjustment's own quantity costs what the stock is worth at the count (0.04 case at 31.20 is
//   $1.25); where the count left nothing, the whole book comes off at what it was worth.
// - A usage's own quantity costs its value, what the stock used cost (the stock before, plus what came
//   in, less what was found): its row totals its value, as the usages summed, the instances and the
//   actual cost key ratios count it. A count that found 0.25 case more than the book at a cost below
//   the book's used -0.25 case worth +7.25: its row prints +$7.25, not -0.25 case at the count's cost.
//   A usage of no quantity still totals its value, with no unit cost (`GetCostBasis`): 3 jars bought
//   for 102.00 and counted at 30.00, none used, used 0 jars worth +12.00.
double countRecordCost(const db::Recordset& row, const QString& type, double f, CostedFigures figures)
{
    const std::optional<double> atCount = worthAtCount(row, f);
    if (figures == CostedFigures::StockOnHand)
        return atCount.value_or(0);
    if (type == u"SA" && atCount)
        return *atCount;
    return averageOfRecord(row, f);
}

// The same rule for the adjustments a grouped row sums or averages, as the selection's column: each
// record's value as its record row costs it under the method. Under "Historic Average" an adjustment is
// its quantity at what the stock was worth at the count; under "Historic Cost" its quantity at its own
// `Cost Or Price 1`, which the count's posting kept. A balance below half a millionth is nothing, as
// everywhere in the reports (isNoQuantity). Every other record adds its value, a usage too: the usages'
// values added up are what the stock used cost over their counts (the stock before, plus what came in,
// less what was found), which the actual cost key ratios count, and a usage report totals them alike.
QString valueAtCostOfRecord(const QString& costMethod)
{
    const QString adjustment = QStringLiteral("[Activity File].[Type] = 'SA'");
    if (costMethod == u"Historic Average")
        return QStringLiteral("IIf(%1 And Abs([Activity File].[Perpetual Qty On Hnd]) >= 0.0000005, "
                              "[Activity File].[Quantity]*[Activity File].[Perpetual Val On Hnd]/[Activity "
                              "File].[Perpetual Qty On Hnd], [Activity File].[Value])")
            .arg(adjustment);
    return QStringLiteral("IIf(%1, [Activity File].[Quantity]*[Activity File].[Cost or Price 1], [Activity "
                          "File].[Value])")
        .arg(adjustment);
}

double recordCost(const db::Recordset& row, const QString& method, double f, CostedFigures figures)
{
    if (method == u"Current Sales Cost")
        return number(row, u"Pur Unit Cost");
    if (method == u"Historic Sales Cost")
        return number(row, u"Cost Or Price 1");
    if (f <= 0)
        return 0;
    if (method == u"Current Cost")
        return number(row, u"Pur Unit Cost") / f;
    if (method == u"Current Periodic WA")
        return number(row, u"Pur Unit Cost Prd") / f;
    if (method == u"Current Perpetual WA")
        return number(row, u"Pur Unit Cost Ppt") / f;
    if (method == u"Historic Cost")
        return number(row, u"Cost Or Price 1") / f;
    const auto average = [&](const char16_t* value, const char16_t* quantity) {
        const double onHand = number(row, quantity);
        return isNoQuantity(onHand) ? 0 : number(row, value) / onHand / f;
    };
    if (method == u"Historic Periodic WA")
        return average(u"Periodic Val On Hand", u"Periodic Qty On Hand");
    if (method == u"Historic Perpetual WA")
        return average(u"Perpetual Val On Hnd", u"Perpetual Qty On Hnd");
    if (method == u"Historic Average") {
        const QString count = countRecordType(row);
        return count.isEmpty() ? averageOfRecord(row, f) : countRecordCost(row, count, f, figures);
    }
    return 0;
}

// The sales units in one unit of the row's quantity.
double salesUnitsPerQuantityUnit(const db::Recordset& row)
{
    return items::salesUnitsPerStoredUnit(int(number(row, u"New File Type")),
                                          number(row, u"Stk To Pur Conv"));
}

} // namespace

CostBasis GetCostBasis(const db::Recordset& row, const QString& strRowFormat, const QString& strCostMethod,
                       double unitFactor, CostedFigures figures)
{
    const double quantity = number(row, u"Quantity");
    const auto basisOf = [&](const SummedCost& cost) -> CostBasis {
        if (!cost.found)
            return {};
        // The sales-cost methods total their unit cost like every other method.
        return {cost.unitCost, cost.total.value_or(cost.unitCost * quantity * unitFactor)};
    };
    if (isSummaryTotals(strRowFormat))
        return basisOf(summedCost(row, strCostMethod, unitFactor));
    if (strCostMethod == u"Historic Average" && unitFactor > 0) {
        // An averaged row stands for its item's records, whatever type its last one has: it costs their
        // average value at each record's cost, over their average quantity.
        if (engineRowFormat(strRowFormat) == EngineRowFormat::SummaryAverages && row.hasField(u"HstCostVal"))
            return basisOf(worthOf(valueAtCost(row), quantity, unitFactor));
        // A usage's row totals its value whatever its quantity (`countRecordCost`).
        if (figures == CostedFigures::Record && countRecordType(row) == u"US")
            return basisOf(worthOf(number(row, u"Value"), quantity, unitFactor));
    }
    const double unitCost = recordCost(row, strCostMethod, unitFactor, figures);
    return {unitCost, unitCost * quantity * unitFactor};
}

QString HistoricValueColumn(EngineRowFormat rowFormat, const QString& costMethod)
{
    if (rowFormat == EngineRowFormat::SummaryTotals &&
        (costMethod == u"Historic Average" || costMethod == u"Historic Cost"))
        return QStringLiteral(", Sum(%1) AS HstCostVal").arg(valueAtCostOfRecord(costMethod));
    if (rowFormat == EngineRowFormat::SummaryAverages && costMethod == u"Historic Average")
        return QStringLiteral(", Avg(%1) AS HstCostVal").arg(valueAtCostOfRecord(costMethod));
    return {};
}

PriceBasis GetPriceBasis(const db::Recordset& row, const QString& strRowFormat,
                         const QString& strPricingMethod, double unitFactor)
{
    const double quantity = number(row, u"Quantity");
    const double f = unitFactor;
    double price = 0;
    const auto averagePrice = [&] {
        return quantity > 0 && !isNoQuantity(quantity) && f > 0 ? number(row, u"Value") / quantity / f : 0.0;
    };
    // The selling price is per sales unit; the row's quantity, costs and historic prices per its own.
    if (strPricingMethod == u"Current Price")
        price = f > 0 ? number(row, u"Selling Price") * salesUnitsPerQuantityUnit(row) / f : 0;
    else if (strPricingMethod == u"Historic Price")
        price = isSummaryTotals(strRowFormat) ? averagePrice()
                                              : (f > 0 ? number(row, u"Cost Or Price 2") / f : 0);
    else if (strPricingMethod == u"Historic Average Price")
        price = averagePrice();
    return {price, price * quantity * f};
}

} // namespace vesk::reports

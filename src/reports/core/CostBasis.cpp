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

// The unit cost of a summed row, and its total where the method gives one of its own.
struct SummedCost {
    bool found = false;
    double unitCost = 0;
    std::optional<double> total;
};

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
    if (method == u"Historic Average" || method == u"Historic Cost")
        return historic(number(row, u"Value"));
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

// A count's stock adjustment (SA) is the count less the book in quantity and in value: its value also
// revalues the whole stock (the count at today's cost, the book at the costs it was built from), so it
// is no price of its quantity. 0.04 case of Lager short, counted at 31.20 against a book that an
// exchange had brought to 19.20, adjusts by +10.75: dividing one by the other would make the stock
// worth -268.80 a case.
bool adjustmentHoldsNoPrice(const db::Recordset& row)
{
    return row.hasField(u"Type") && textIn(row, u"Type") == u"SA";
}

// What a unit of the stock is worth after the count: the adjustment's balance, which is the count's
// value over its quantity. A count of nothing leaves no stock to average: the adjustment then takes the
// whole book off at what it was worth.
double averageAfterCount(const db::Recordset& row, double f)
{
    const double onHand = number(row, u"Perpetual Qty On Hnd");
    return isNoQuantity(onHand) ? averageOfRecord(row, f) : number(row, u"Perpetual Val On Hnd") / onHand / f;
}

double recordCost(const db::Recordset& row, const QString& method, double f)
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
    if (method == u"Historic Average")
        return adjustmentHoldsNoPrice(row) ? averageAfterCount(row, f) : averageOfRecord(row, f);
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
                       double unitFactor)
{
    const double quantity = number(row, u"Quantity");
    if (isSummaryTotals(strRowFormat)) {
        const SummedCost cost = summedCost(row, strCostMethod, unitFactor);
        if (!cost.found)
            return {};
        // The sales-cost methods total their unit cost like every other method.
        return {cost.unitCost, cost.total.value_or(cost.unitCost * quantity * unitFactor)};
    }
    const double unitCost = recordCost(row, strCostMethod, unitFactor);
    return {unitCost, unitCost * quantity * unitFactor};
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

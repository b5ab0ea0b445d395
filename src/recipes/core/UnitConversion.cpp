/*
 * Converts a quantity between unit types by walking a chain of links read from the item's row.
 * GetUnitConversionFactor settles the cases that need no conversion, positions the recordset if
 * necessary, and has readLinks supply the links. It multiplies going up the chain and divides
 * going down, rounding to six decimals at each step. Results come back through the reference
 * parameters, and the factor is 1 wherever no conversion can be worked out.
 */
#include "recipes/core/UnitConversion.h"

#include <array>
#include <cmath>

#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "recipes/core/CostArithmetic.h"
#include "recipes/core/UnitLetters.h"

namespace vesk::recipes {

namespace {

constexpr int SubscriptOutOfRange = 9;

// The four links of the chain, from the item's current row: link k turns a quantity in unit type k
// into unit type k + 1. A link that comes out 0 is 1.
std::array<double, 4> readLinks(const db::Recordset& rsItems)
{
    std::array<double, 4> links{};
    links[0] = conversionValue(rsItems.value(u"Stk To Pur Conv"));

    const double lcdToUse = conversionValue(rsItems.value(u"Ing LCD-2-Use Conv"));
    if (lcdToUse == 0) {
        links[1] = 1;
    } else {
        double lcdPerStock = 0;
        switch (positionOfField(MeasureLetters, rsItems.value(u"Use Measure WVU Type"))) {
        case 1:
            lcdPerStock = conversionValue(rsItems.value(u"Wgt LCD To Stk Conv"));
            break;
        case 2:
            lcdPerStock = conversionValue(rsItems.value(u"Vol LCD To Stk Conv"));
            break;
        case 3:
            lcdPerStock = conversionValue(rsItems.value(u"Unit LCD To Stk Conv"));
            break;
        default:
            break;
        }
        // 160 LCD units per stock unit at 16 per use unit make a link of 10; a yield of 55 then
        // lowers it to 5.5. A measure outside the three cases leaves 0 here.
        links[1] = lcdPerStock / lcdToUse;
    }
    const Value yieldField = rsItems.value(u"Yield Percent");
    const double yield = yieldField.isNull() ? 0 : double(yieldField.toSingle());
    if (yield != 0 && yield != 100)
        links[1] = links[1] * yield / 100;

    links[2] = conversionValue(rsItems.value(u"Sls To Use Conv"));

    const Value servingsField = rsItems.value(u"Recipe Servings");
    double servings = servingsField.isNull() ? 0 : double(servingsField.toSingle());
    if (servings == 0)
        servings = 1;
    links[3] = RoundToDecimals(1 / servings, 6);

    // Runs after the yield step, so a missing conversion becomes exactly 1 and not 1 scaled by the
    // yield. It also keeps the downward walk from dividing by 0.
    for (double& link : links)
        if (link == 0)
            link = 1;
    return links;
}

// Raises Overflow for a step that left the range of a Double, as the arithmetic once did by itself.
double checked(double value)
{
    if (!std::isfinite(value))
        errors::raise(errors::Overflow);
    return value;
}

} // namespace

void GetUnitConversionFactor(qint32 lngItemNumber, qint16 intItemPositioned, db::Recordset& rsItems,
                             const QString& strFromUnitType, QString& strToUnitType, double& dblQuantity,
                             double& dblFactor)
{
    // Set first, so each early return leaves a factor of 1 and the quantity untouched.
    dblFactor = 1;
    const int from = positionIn(UnitTypeChain, strFromUnitType);
    if (strFromUnitType == strToUnitType || from == positionIn(UnitTypeChain, strToUnitType) ||
        strFromUnitType == u"S" || strFromUnitType == u"B" ||
        (strFromUnitType == u"I" && strToUnitType == u"S"))
        return;
    // This changes the caller's variable, and does so even if the item is then not found.
    if (strFromUnitType == u"P" && strToUnitType == u"S")
        strToUnitType = QStringLiteral("I");

    // Without the flag the seek changes the index and current row of the caller's recordset.
    if (intItemPositioned != ItemPositioned) {
        rsItems.setIndex(QStringLiteral("Record Number"));
        rsItems.seek(u"=", {Value(lngItemNumber)});
        if (rsItems.noMatch())
            return;
    }

    const int to = positionIn(UnitTypeChain, strToUnitType);
    // Positions count from 1 and index the links below. This throw lies outside the try blocks, so
    // it reaches the caller.
    if (from < 1 || to < 1)
        throw RuntimeError(SubscriptOutOfRange, QStringLiteral("Subscript out of range"));

    double factor = 1;
    try {
        const std::array<double, 4> links = readLinks(rsItems);
        // From position 1 to 3 with links 12 and 10, the factor is 10, then 120. From 3 to 1 it is
        // 0.083333, then 0.008333. Because each step is rounded, the order of the links can affect
        // the last digits.
        if (from < to) {
            for (int link = to - 1; link >= from; --link)
                factor = RoundToDecimals(checked(links[link - 1] * factor), 6);
        } else {
            for (int link = to; link <= from - 1; ++link)
                factor = RoundToDecimals(checked(factor / links[link - 1]), 6);
        }
        // Rounding can bring a very small factor down to 0, which would wipe out the quantity.
        if (factor == 0)
            factor = 1;
    } catch (const RuntimeError& error) {
        // Only arithmetic failures fall back to 1; other errors, such as a failed field read, go
        // on to the caller.
        if (error.number() != errors::Overflow && error.number() != errors::DivisionByZero)
            throw;
        factor = 1;
    }

    try {
        dblQuantity = RoundToDecimals(dblQuantity * factor, 6);
    } catch (const RuntimeError& error) {
        // A quantity too large to round stays as it was; the factor has already fallen back to 1.
        if (error.number() != errors::Overflow)
            throw;
        factor = 1;
    }
    dblFactor = RoundToDecimals(factor, 6);
}

} // namespace vesk::recipes

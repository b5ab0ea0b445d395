/*
 * Works out the yield calculator's figures in plain functions that keep no state between calls. A
 * line's quantity becomes ounces, the item's purchase fields become a net cost per ounce, and
 * calculateYield turns both into texts ready to show. Its numeric newYield is what applyNewFactor
 * expects. Divisors taken from the item or the weights are tested first, so empty fields give 0 or
 * dashes rather than infinities.
 */
#include "itemstats/core/YieldCalculation.h"

#include "items/core/NetCost.h"
#include "platform/runtime/Format.h"

namespace vesk::itemstats {

using vb::Format;

namespace {

constexpr double gramsPerOunce = 28.3495;
const QString noFigure = QStringLiteral(" -- ");
const QString percentPattern = QStringLiteral("#0.00%");

double number(const Value& value)
{
    return value.isNull() ? 0.0 : value.toDouble();
}

} // namespace

double lineLcdWeight(double quantity, double lcdConversion)
{
    // The product is formatted and read back, so the weight is the four-decimal figure itself. For
    // a zero product the pattern has no digit to print and leaves a lone point, which counts as 0.
    const QString rounded = Format(Value(quantity * lcdConversion), u"#.####");
    return rounded.isEmpty() || rounded == u"." ? 0.0 : rounded.toDouble();
}

double netCostPerLcdWeight(const YieldCostBasis& basis)
{
    const double cost = number(basis.purUnitCost);
    const double net = items::NetCost(cost, number(basis.surchargePercent), number(basis.discountPercent));
    const double lcdPerPurchase = number(basis.wgtLcdToStkConv) * number(basis.stkToPurConv);
    // With 16 ounces in a stock unit and 10 stock units in a purchase unit, a net cost of 80 is
    // spread over 160 ounces: 0.50 each.
    return lcdPerPurchase > 0 ? net / lcdPerPurchase : 0.0;
}

double yieldInEffect(const Value& yieldPercent)
{
    const double stored = number(yieldPercent);
    return stored == 0 ? 100.0 : stored;
}

YieldResults calculateYield(double raw, double prepared, double costPerLcd, const Value& yieldPercent,
                            const YieldFormats& formats)
{
    YieldResults shown;
    // Weights multiply by the factor and costs divide by it: 16 ounces show as 453.592 grams,
    // while 0.50 per ounce becomes about 0.0176 per gram.
    const double factor = formats.grams ? gramsPerOunce : 1.0;
    shown.weightHead = formats.grams ? QStringLiteral("Weight (Gms)") : QStringLiteral("Weight (Ozs)");
    shown.costHead = formats.grams ? QStringLiteral("Cost per Gm") : QStringLiteral("Cost per Oz");
    auto weight = [&](double ounces) { return Format(Value(ounces * factor), formats.quantity); };
    auto cost = [&](double perOunce) { return Format(Value(perOunce / factor), formats.money); };

    shown.rawWeight = weight(raw);
    shown.rawCost = cost(costPerLcd);
    shown.preparedWeight = weight(prepared);
    shown.lossWeight = weight(raw - prepared);
    // Raw 16, prepared 12 and a cost of 0.60 give a ratio of 0.75: prepared cost 0.80, loss cost
    // 0.20, cost ratio 133.33%. Nothing prepared gives ratio 0, and the dashes avoid dividing by
    // it.
    const double ratio = raw > 0 ? prepared / raw : 0.0;
    if (ratio > 0) {
        shown.preparedCost = cost(costPerLcd / ratio);
        shown.lossCost = cost(costPerLcd / ratio - costPerLcd);
        shown.costRatio = Format(Value(1 / ratio), percentPattern);
    } else {
        shown.preparedCost = shown.lossCost = shown.costRatio = noFigure;
    }
    // The percent pattern multiplies by 100, so the stored percentage is divided first.
    shown.currentYield = Format(Value(yieldInEffect(yieldPercent) / 100), percentPattern);
    if (raw != 0) {
        shown.weightChange = Format(Value((prepared - raw) / raw), percentPattern);
        shown.newYieldText = Format(Value(prepared / raw), percentPattern);
        // Kept in percent, unlike the fraction formatted above: 12 of 16 gives 75. Without a raw
        // weight it stays 0, which applyNewFactor refuses.
        shown.newYield = prepared * 100 / raw;
    } else {
        shown.weightChange = shown.newYieldText = noFigure;
    }
    return shown;
}

std::optional<double> applyNewFactor(const Value& yieldPercent, double newYield)
{
    // Written as a negation so that a NaN is refused along with 0 and negative yields.
    if (!(newYield > 0))
        return std::nullopt;
    // Going from a yield of 100 to 75 gives 1.3333: the costs rise by a third because less is left
    // to use.
    return yieldInEffect(yieldPercent) / newYield;
}

} // namespace vesk::itemstats

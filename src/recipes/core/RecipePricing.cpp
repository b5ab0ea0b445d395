/*
 * Turns a cost, a price and three planned cost percents into display texts plus a warning.
 * CalculatePricing first derives the actual cost fraction, then passes it to plannedRow once for
 * each planned percent, so the rows share one basis for their differences. The warning is decided
 * last, from unrounded costs and not from the formatted texts.
 */
#include "recipes/core/RecipePricing.h"

#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/Value.h"

namespace vesk::recipes {

namespace {

constexpr int menuItemType = 2;
const QString noFigure = QStringLiteral("--");

QString percentText(double fraction)
{
    return vb::Format(Value(fraction), u"0.00%");
}

PricingRow plannedRow(double percent, double actualPercent, const PricingInput& input, const QString& money)
{
    PricingRow row;
    // The planned percent is a whole number and the actual one a fraction, hence the division: 33
    // against 0.30 leaves 0.03, shown as 3.00%.
    row.percentDifference = percentText(percent / 100 - actualPercent);
    const double cost = percent * input.price / 100;
    row.cost = vb::Format(Value(cost), money);
    row.costDifference = vb::Format(Value(cost - input.actualCost), money);
    const double fraction = percent / 100;
    // The price is found by division, so a percent of 0 or below gets the placeholder. A cost of 3
    // at 30 percent gives 3 / 0.30 = 10.
    if (fraction > 0) {
        const double price = input.actualCost / fraction;
        row.price = vb::Format(Value(price), money);
        row.priceDifference = vb::Format(Value(price - input.price), money);
    } else {
        row.price = noFigure;
        row.priceDifference = noFigure;
    }
    return row;
}

} // namespace

PricingFigures CalculatePricing(const PricingInput& input, const QString& moneyFormat)
{
    PricingFigures figures;
    const bool sold = input.itemType == 1 || input.itemType == menuItemType;
    figures.unitCaption = sold ? QStringLiteral("Sale Unit:") : QStringLiteral("Batch Unit:");
    figures.priceShown = sold;
    const QString unit = vb::Trim(input.saleUnit);
    figures.priceCaption = QStringLiteral("Price per ") + unit + u':';
    figures.costHeading = unit + QStringLiteral(" Cost");
    figures.priceHeading = unit + QStringLiteral(" Price");

    // Stays 0 when there is no price above 0, and the rows then show the whole planned percent as
    // their difference.
    double actualPercent = 0;
    if (input.price > 0) {
        actualPercent = input.actualCost / input.price;
        figures.actualPercent = percentText(actualPercent);
    } else {
        figures.actualPercent = noFigure;
    }
    figures.actualCost = vb::Format(Value(input.actualCost), moneyFormat);
    figures.actualPrice = vb::Format(Value(input.price), moneyFormat);
    figures.target = plannedRow(input.target, actualPercent, input, moneyFormat);
    figures.minimum = plannedRow(input.minimum, actualPercent, input, moneyFormat);
    figures.maximum = plannedRow(input.maximum, actualPercent, input, moneyFormat);

    // The limits are compared as costs: a minimum of 25 at a price of 10 is 2.50. All comparisons
    // are strict, so a menu item whose cost equals a limit can keep Unchanged.
    const double minimumCost = input.minimum * input.price / 100;
    const double maximumCost = input.maximum * input.price / 100;
    const bool menuItem = input.itemType == menuItemType;
    if (minimumCost > input.actualCost && menuItem)
        figures.warning = PricingWarning::Low;
    if (maximumCost < input.actualCost && menuItem)
        figures.warning = PricingWarning::High;
    if (!menuItem || (minimumCost < input.actualCost && maximumCost > input.actualCost))
        figures.warning = PricingWarning::Cleared;
    return figures;
}

} // namespace vesk::recipes

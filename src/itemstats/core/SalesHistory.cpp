/*
 * Turns sale prices kept per sales unit into display-unit prices and texts; one price factor,
 * derived first, serves the last sale price, the current price and the history rows.
 */
#include "itemstats/core/SalesHistory.h"

#include "itemstats/core/OrderPage.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"

namespace vesk::itemstats {

SalesPageTexts salesPageTexts(const SalesFigures& figures, std::optional<double> factor,
                              const QString& unitName, const StatsFormats& formats)
{
    SalesPageTexts page;
    page.priceCaption = unitName + QStringLiteral(" Sale Price");
    // Display units in one sales unit: a price per sales unit divided by it is the display unit's.
    std::optional<double> priceFactor;
    // With a factor of 1 and 24 sales units per stored unit this gives 1/24, so 5.00 becomes
    // 120.00. A count of zero or less leaves it empty, which also avoids dividing by zero.
    if (factor && figures.salesUnitsPerStoredUnit > 0)
        priceFactor = *factor / figures.salesUnitsPerStoredUnit;
    const std::optional<double> displayPrice = perDisplayUnit(figures.lastSalePrice, priceFactor);
    page.displayPrice = displayPrice ? vb::Format(Value(*displayPrice), formats.money) : notSetText;
    double current = vb::Val(figures.sellingPrice.isNull() ? QString() : figures.sellingPrice.toText());
    if (priceFactor)
        current = *perDisplayUnit(Value(current), priceFactor);
    page.currentPrice = vb::Format(Value(current), formats.money);
    page.rows = historyAgainst(current, figures.dates, figures.prices, priceFactor, formats);
    // Quantities are kept in stored units, so the summary takes the plain factor, not the price
    // factor.
    page.summary = periodSummary(figures.summary, factor, wholeMoneyFormat, formats);
    return page;
}

} // namespace vesk::itemstats

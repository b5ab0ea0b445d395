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
    const std::optional<double> displayPrice = perDisplayUnit(figures.lastSalePrice, factor);
    page.displayPrice = displayPrice ? vb::Format(Value(*displayPrice), formats.money) : notSetText;
    const double current = vb::Val(figures.sellingPrice.isNull() ? QString() : figures.sellingPrice.toText());
    page.currentPrice = vb::Format(Value(current), formats.money);
    page.rows = historyAgainst(current, figures.dates, figures.prices, factor, formats);
    page.summary = periodSummary(figures.summary, factor, wholeMoneyFormat, formats);
    return page;
}

} // namespace vesk::itemstats

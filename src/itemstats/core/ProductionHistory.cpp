/*
 * Builds the texts of a production page by reducing the current cost to one number, which both the
 * cost caption's figure and the history rows use, and handing the period amounts to the shared
 * summary.
 */
#include "itemstats/core/ProductionHistory.h"

#include "items/core/StatFormatting.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"

namespace vesk::itemstats {

ProductionPageTexts productionPageTexts(const ProductionFigures& figures, std::optional<double> factor,
                                        const QString& unitName, const StatsFormats& formats)
{
    ProductionPageTexts page;
    page.costCaption = unitName + QStringLiteral(" Production Cost:");
    // The cost goes through a four-decimal text and back, so the history is compared with that
    // number, not with the stored one.
    const double current = vb::Val(items::FormatStatValue(figures.currentCost, 1, QStringLiteral("#0.####")));
    page.currentCost = vb::Format(Value(current), formats.money);
    page.rows = historyAgainst(current, figures.dates, figures.costs, factor, formats);
    page.summary = periodSummary(figures.summary, factor, wholeMoneyFormat, formats);
    return page;
}

} // namespace vesk::itemstats

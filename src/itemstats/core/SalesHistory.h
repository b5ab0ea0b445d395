#pragma once

#include <array>
#include <optional>

#include "itemstats/core/HistoryRows.h"

// The Sales page of the statistics window: the last sale price in the display unit, the current
// selling price against the last, first, highest and lowest sale price, and the sales by period.
namespace vesk::itemstats {

struct SalesFigures {
    Value sellingPrice{};                    // the current price, per sales unit
    Value lastSalePrice{};                   // per sales unit, as posting keeps sale prices
    double salesUnitsPerStoredUnit = 1;      // sales units in one unit of the stored quantities
    std::array<Value, HistoryRows> dates{};  // Last, First, High, Low Sale Date
    std::array<Value, HistoryRows> prices{}; // Last, First, High, Low Sale Price
    SummaryFigures summary;                  // Sales Qty/Val Curr, Last, YTD
};

struct SalesPageTexts {
    QString priceCaption; // "Case Sale Price"
    QString displayPrice; // the last sale price per display unit
    QString currentPrice;
    std::array<HistoryRowTexts, HistoryRows> rows{};
    std::array<SummaryRowTexts, SummaryPeriods> summary{};
};

// The page in the display unit `unitName` of factor `factor` (shown quantity = stored quantity x
// factor). Every price, the current one and those of the history, is kept per sales unit and shown per
// display unit: times the sales units in a stored unit, over the factor (a bottle's 5.00 is a case's
// 120.00), in the money format; without a factor the current price is shown as kept. Amounts are shown
// in whole money units ("$#,##0").
SalesPageTexts salesPageTexts(const SalesFigures& figures, std::optional<double> factor,
                              const QString& unitName, const StatsFormats& formats);

} // namespace vesk::itemstats

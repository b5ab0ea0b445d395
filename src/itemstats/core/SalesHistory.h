#pragma once

#include <array>
#include <optional>

#include "itemstats/core/HistoryRows.h"

// The Sales page of the statistics window: the last sale price in the display unit, the current
// selling price against the last, first, highest and lowest sale price, and the sales by period.
namespace vesk::itemstats {

struct SalesFigures {
    Value sellingPrice{};                    // the current price, per sales unit as stored
    Value lastSalePrice{};                   // per stored unit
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

// The page in the display unit `unitName` of factor `factor`. The last sale price is shown per display
// unit by the rule of the history rows (divided by the factor) in the money format; the current price
// as stored. Amounts are shown in whole money units ("$#,##0").
SalesPageTexts salesPageTexts(const SalesFigures& figures, std::optional<double> factor,
                              const QString& unitName, const StatsFormats& formats);

} // namespace vesk::itemstats

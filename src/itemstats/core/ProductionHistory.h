#pragma once

#include <array>
#include <optional>

#include "itemstats/core/SalesHistory.h"

// The Production page of the statistics window: the item's current production cost against the cost
// of its last, first, most expensive and cheapest production, and its production by period.
namespace vesk::itemstats {

struct ProductionFigures {
    Value currentCost{};                    // Recipe Ttl Last Cost, as stored
    std::array<Value, HistoryRows> dates{}; // Last, First, High, Low Prodctn Date
    std::array<Value, HistoryRows> costs{}; // Last, First, High, Low Prodctn Cost, per stored unit
    SummaryFigures summary;                 // Production Qty/Val Curr, Last, YTD
};

struct ProductionPageTexts {
    QString costCaption; // "Batch Production Cost:"
    QString currentCost; // beside the caption and on the current row
    std::array<HistoryRowTexts, HistoryRows> rows{};
    std::array<SummaryRowTexts, SummaryPeriods> summary{};
};

// The page in the display unit `unitName` of factor `factor`: the current cost as stored, the history
// costs per display unit, the amounts in whole money units.
ProductionPageTexts productionPageTexts(const ProductionFigures& figures, std::optional<double> factor,
                                        const QString& unitName, const StatsFormats& formats);

} // namespace vesk::itemstats

#pragma once

#include <array>
#include <optional>

#include "itemstats/core/HistoryRows.h"

// The Purchase page of the statistics window: the item's last three purchase costs, each against the
// one before it, its highest and lowest cost against the last, and its purchases by period.
namespace vesk::itemstats {

// The cost rows, top to bottom.
enum PurchaseRow {
    ThirdLastPurchase,
    SecondLastPurchase,
    LastPurchase,
    HighestCost,
    LowestCost,
    PurchaseRows
};

struct PurchaseFigures {
    std::array<Value, PurchaseRows> dates{}; // 3rd Last Purch Date, 2nd Last ..., Last ..., High ..., Low ...
    std::array<Value, PurchaseRows> costs{}; // the unit costs per stored unit
    SummaryFigures summary;                  // Purchases Qty/Val Curr, Last, YTD
};

struct PurchasePageTexts {
    QString unitsSentence; // "All quantities and unit costs are in Cases."
    std::array<HistoryRowTexts, PurchaseRows> rows{};
    std::array<SummaryRowTexts, SummaryPeriods> summary{};
};

// The page in the display unit `unitName` of factor `factor`. A purchase of the last three is on record
// when it has a date other than the empty 1/1/100; the highest and lowest when they have a date other
// than 12/31/9999. Each change is the newer cost minus the older, in percent of the newer.
PurchasePageTexts purchasePageTexts(const PurchaseFigures& figures, std::optional<double> factor,
                                    const QString& unitName, const StatsFormats& formats);

} // namespace vesk::itemstats

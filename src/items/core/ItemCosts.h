#pragma once

#include <array>
#include <optional>

#include <QString>

// The item main window's cost calculator: from the purchase cost, discount, surcharge, yield and
// conversions of an item, its net costs per purchase, stock and use unit, the three ingredient costs
// that recipe costing reads, and the pricing figures.
namespace vesk::items {

struct UseMeasureCostInput {
    double lcdPerStock = 0; // LCD units in one stock unit
    // LCD units in one use unit of the measure's use unit; nothing when the name is no measure.
    std::optional<double> lcdConversion{};
};

// The numbers as the window's entries and the current record hold them (entries by their numeric value).
struct ItemCostInput {
    double purchaseCost = 0;
    double discountPercent = 0;
    double surchargePercent = 0;
    double perpetualCost = 0; // Pur Unit Cost Ppt, as stored
    double periodicCost = 0;  // Pur Unit Cost Prd, as stored
    double yieldPercent = 0;  // 0 counts as 100
    double stockPerPurchase = 0;
    std::array<UseMeasureCostInput, 3> measures{}; // weight, volume, unit
    QString measureLetter{};                       // the item's Use Measure WVU Type
    double sellingPrice = 0;
    double targetPercent = 0;
    double maxPercent = 0;
    double minPercent = 0;
};

// What the item's own use measure writes into Ing LCD Cost, Ing LCD Ppt Cost and Ing LCD Prd Cost. A
// measure without a use cost writes 0 as the last cost and leaves the two averages as they are.
struct IngredientCosts {
    double last = 0;
    std::optional<double> perpetual{};
    std::optional<double> periodic{};
};

struct ItemCosts {
    double netCost = 0; // per purchase unit, after discount and surcharge
    // Per stock unit; nothing when the stock units per purchase unit are not above 0.
    std::optional<double> stockCost{};
    // Per use unit of each measure after yield; nothing when it cannot be worked out ("Not Set").
    std::array<std::optional<double>, 3> useCosts{};
    // Nothing when the item's measure letter is none of W, V, U.
    std::optional<IngredientCosts> ingredientCosts;
    // The current cost percent of the selling price; nothing without a price or a stock conversion ("--").
    std::optional<double> currentCostPercent{};
    // The prices per stock unit that meet the target, maximum and minimum cost percent (0 when one of
    // them or the stock conversion is not above 0).
    std::array<double, 3> prices{};
};

ItemCosts calculateItemCosts(const ItemCostInput& input);

} // namespace vesk::items

#include "items/core/ItemCosts.h"

#include <cstddef>

#include "items/core/NetCost.h"
#include "items/core/UseMeasures.h"

namespace vesk::items {

ItemCosts calculateItemCosts(const ItemCostInput& input)
{
    ItemCosts costs;
    const double p = input.purchaseCost;
    costs.netCost = NetCost(p, input.surchargePercent, input.discountPercent);

    // Yield applies to the net cost and to the averages as stored; discount and surcharge do not apply
    // to the averages.
    const double yield = input.yieldPercent == 0 ? 100 : input.yieldPercent;
    const double yieldedNet = 100 / yield * costs.netCost;
    const double yieldedPerpetual = 100 / yield * input.perpetualCost;
    const double yieldedPeriodic = 100 / yield * input.periodicCost;

    const double k = input.stockPerPurchase;
    if (k > 0)
        costs.stockCost = costs.netCost / k;

    const std::optional<UseMeasure> own = measureOfLetter(input.measureLetter);
    for (std::size_t i = 0; i < useMeasures.size(); ++i) {
        const UseMeasureCostInput& measure = input.measures[i];
        // Use units in one purchase unit. A conversion of 0 gives no use units rather than a division
        // by zero, as a measure without a row does.
        std::optional<double> perPurchase;
        if (measure.lcdConversion && *measure.lcdConversion != 0)
            perPurchase = measure.lcdPerStock * k / *measure.lcdConversion;
        const bool isOwn = own == useMeasures[i];
        if (perPurchase && *perPurchase > 0) {
            costs.useCosts[i] = yieldedNet / *perPurchase;
            if (isOwn)
                costs.ingredientCosts =
                    IngredientCosts{yieldedNet / *perPurchase, yieldedPerpetual / *perPurchase,
                                    yieldedPeriodic / *perPurchase};
        } else if (isOwn) {
            costs.ingredientCosts = IngredientCosts{0, std::nullopt, std::nullopt};
        }
    }

    if (k > 0 && input.sellingPrice > 0)
        costs.currentCostPercent = ((costs.netCost / k) / input.sellingPrice) * 100;
    const std::array<double, 3> percents{input.targetPercent, input.maxPercent, input.minPercent};
    for (std::size_t i = 0; i < percents.size(); ++i)
        costs.prices[i] = percents[i] > 0 && k > 0 ? ((costs.netCost * 100) / k) / percents[i] : 0;
    return costs;
}

} // namespace vesk::items

#pragma once

#include <optional>

#include <QString>

#include "platform/runtime/Value.h"

// The yield calculator of the extras window: a raw and a prepared weight of an item, worked into the
// costs per weight unit before and after preparation and a new yield, and the new yield applied to the
// item's costs.
namespace vesk::itemstats {

// The weight of one quantity-and-measure line in LCD units (ounces): the quantity times the measure's
// LCD conversion, rounded to four decimals (1.234567 counts as 1.2346).
double lineLcdWeight(double quantity, double lcdConversion);

// The item's fields the cost of one LCD weight unit is worked out from.
struct YieldCostBasis {
    Value purUnitCost{};
    Value discountPercent{};
    Value surchargePercent{};
    Value wgtLcdToStkConv{}; // LCD weight units in one stock unit
    Value stkToPurConv{};    // stock units in one purchase unit
};

// The net purchase cost (discount off, surcharge on) of one LCD weight unit; 0 when the item has no
// LCD units per purchase unit. An empty field counts as 0.
double netCostPerLcdWeight(const YieldCostBasis& basis);

// The yield an item's costs stand at: its Yield Percent, where 0 and an empty yield mean 100 (no loss),
// as everywhere the yield is read.
double yieldInEffect(const Value& yieldPercent);

struct YieldFormats {
    QString quantity;   // the company's quantity format
    QString money;      // the company's money format
    bool grams = false; // weights shown in grams rather than ounces
};

// What the calculator shows: the heads, the result cells by row (raw, prepared, loss, change) and the
// yields.
struct YieldResults {
    QString weightHead; // "Weight (Ozs)" or "Weight (Gms)"
    QString costHead;   // "Cost per Oz" or "Cost per Gm"
    QString rawWeight, rawCost;
    QString preparedWeight, preparedCost;
    QString lossWeight, lossCost;
    QString weightChange, costRatio;
    QString currentYield; // "Current:"
    QString newYieldText; // "New:"
    double newYield = 0;  // in percent; 0 when there is no raw weight
};

// `raw` and `prepared` are the weights in LCD units, `costPerLcd` the net cost of one LCD unit,
// `yieldPercent` the item's stored yield.
YieldResults calculateYield(double raw, double prepared, double costPerLcd, const Value& yieldPercent,
                            const YieldFormats& formats);

// The factor "Apply New" multiplies the item's three LCD costs by: the yield in effect over the new
// yield. Nothing when the new yield is not above 0 (the button then beeps and changes nothing).
std::optional<double> applyNewFactor(const Value& yieldPercent, double newYield);

} // namespace vesk::itemstats

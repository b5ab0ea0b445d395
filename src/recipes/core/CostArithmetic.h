#pragma once

#include <QtGlobal>

#include "items/core/NetCost.h"
#include "items/core/Rounding.h"

namespace vesk::db {
class Recordset;
}

// The small numeric procedures under every unit conversion and item cost: rounding, and the vendor's
// discount and surcharge on a purchase cost.
namespace vesk::recipes {

// Rounding to a number of decimals, a half going up.
using items::RoundToDecimals;

// The net cost of a gross purchase cost under a vendor's surcharge and discount in percent.
using items::NetCost;

// NetCost under the item's `Surcharge Percent` and `Discount Percent` (the current row of `rsItem`). A
// Null percentage raises Invalid use of Null.
double ApplyDiscountSurcharge(double dblCost, const db::Recordset& rsItem);

// The gross cost back from a net cost: cost * 100 / (100 + surcharge - discount), unchanged when that
// divisor is 0 or exactly 100.
double RemoveDiscountSurcharge(double dblNetCost, const db::Recordset& rsItem);

} // namespace vesk::recipes

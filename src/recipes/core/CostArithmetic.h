#pragma once

#include <QtGlobal>

#include "items/core/NetCost.h"

namespace vesk::db {
class Recordset;
}

// The small numeric procedures under every unit conversion and item cost: rounding, and the vendor's
// discount and surcharge on a purchase cost.
namespace vesk::recipes {

// Rounds to `intDecimals` decimals with a half going up, towards plus infinity, negative values
// included: 2.5 gives 3, -2.5 gives -2, 0.125 at 2 decimals 0.13. Every converted quantity, factor and
// cost of the program goes through here, so the arithmetic is kept exactly as it always was:
// Int((x + 5 / 10^(n + 1)) * 10^n) / 10^n. Overflow when the scaled value leaves the Double range
// or when n + 1 leaves 16 bits.
double RoundToDecimals(double dblValue, qint16 intDecimals);

// The net cost of a gross purchase cost under a vendor's surcharge and discount in percent.
using items::NetCost;

// NetCost under the item's `Surcharge Percent` and `Discount Percent` (the current row of `rsItem`). A
// Null percentage raises Invalid use of Null.
double ApplyDiscountSurcharge(double dblCost, const db::Recordset& rsItem);

// The gross cost back from a net cost: cost * 100 / (100 + surcharge - discount), unchanged when that
// divisor is 0 or exactly 100.
double RemoveDiscountSurcharge(double dblNetCost, const db::Recordset& rsItem);

} // namespace vesk::recipes

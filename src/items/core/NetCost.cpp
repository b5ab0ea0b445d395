/*
 * Both percentages apply to the gross cost, not one after the other: 200 with surcharge 10 and
 * discount 5 gives 210.
 */
#include "items/core/NetCost.h"

namespace vesk::items {

double NetCost(double dblCost, double dblSurchargePercent, double dblDiscountPercent)
{
    const double d = dblCost * dblDiscountPercent / 100;
    const double s = dblCost * dblSurchargePercent / 100;
    if (d == 0 && s == 0)
        return dblCost;
    return dblCost + s - d;
}

} // namespace vesk::items

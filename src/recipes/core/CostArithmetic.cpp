/*
 * Brings a purchase cost under the percentages held in the item's current row, and undoes that
 * again.
 */
#include "recipes/core/CostArithmetic.h"

#include "platform/db/Recordset.h"

namespace vesk::recipes {

double ApplyDiscountSurcharge(double dblCost, const db::Recordset& rsItem)
{
    const double discount = rsItem.value(u"Discount Percent").toDouble();
    return NetCost(dblCost, rsItem.value(u"Surcharge Percent").toDouble(), discount);
}

double RemoveDiscountSurcharge(double dblNetCost, const db::Recordset& rsItem)
{
    const double p =
        rsItem.value(u"Surcharge Percent").toDouble() + 100 - rsItem.value(u"Discount Percent").toDouble();
    if (p == 0 || p == 100)
        return dblNetCost;
    // A surcharge of 5 and a discount of 10 give p = 95, so a net 95 returns 100.
    return dblNetCost * 100 / p;
}

} // namespace vesk::recipes

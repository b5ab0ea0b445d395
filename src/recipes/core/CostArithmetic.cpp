#include "recipes/core/CostArithmetic.h"

#include <cmath>
#include <limits>

#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"

namespace vesk::recipes {

double RoundToDecimals(double dblValue, qint16 intDecimals)
{
    if (intDecimals == std::numeric_limits<qint16>::max())
        errors::raise(errors::Overflow);
    const double h = 1 / std::pow(10.0, intDecimals + 1);
    const double p = std::pow(10.0, intDecimals);
    const double scaled = (dblValue + 5 * h) * p;
    if (!std::isfinite(scaled) || !std::isfinite(p))
        errors::raise(errors::Overflow);
    return std::floor(scaled) / p;
}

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
    return dblNetCost * 100 / p;
}

} // namespace vesk::recipes

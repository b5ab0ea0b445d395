#pragma once

// The one rule of a net purchase cost, for every window, process and import that shows or stores one.
namespace vesk::items {

// The net cost of a gross purchase cost under a vendor's surcharge and discount in percent:
// cost + cost * surcharge / 100 - cost * discount / 100, the cost unchanged when both parts are 0.
double NetCost(double dblCost, double dblSurchargePercent, double dblDiscountPercent);

} // namespace vesk::items

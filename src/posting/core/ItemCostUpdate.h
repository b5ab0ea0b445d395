#pragma once

#include <QString>

namespace vesk::posting {

struct PostingContext;

// Writes a posted line's unit cost or price (in the line's unit `strUnitType`, after the net-cost step)
// into the run's current item, by the list's cost source: a list costed at a cost (cost source above 0)
// sets `Pur Unit Cost` per purchase unit, gross of the item's discount and surcharge when the line's
// unit is P or I (or empty), and with it the three ingredient costs per LCD unit (0 when the use unit
// is unknown); a dead bottle list carrying prices (-9) sets `Dead Bottle Revenue` per stock unit; any
// other list carrying prices sets `Selling Price` per sales unit. A cost is not written into an item
// costed from its recipe or without a purchase cost of its own: `File Type` above 2, or 1 with recipe
// lines. A figure converted or freed of discount and surcharge is rounded to 6 decimals.
void UpdateItemCostFromLine(PostingContext& context, double dblUnitCost, const QString& strUnitType);

} // namespace vesk::posting

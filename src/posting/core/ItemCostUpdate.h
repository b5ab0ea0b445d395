#pragma once

#include <QString>

namespace vesk::posting {

struct PostingContext;

// Writes a posted line's unit cost or price (in the line's unit `strUnitType`, after the net-cost step)
// into the item as its last purchase cost, selling price or dead bottle revenue, by the list's cost
// source. Item costs are not updated from lines yet: it changes nothing.
void UpdateItemCostFromLine(PostingContext& context, double dblUnitCost, const QString& strUnitType);

} // namespace vesk::posting

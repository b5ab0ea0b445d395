#pragma once

#include <QString>

#include "platform/runtime/Value.h"
#include "recipes/core/ActivityRecord.h"

namespace vesk::db {
class Recordset;
}

namespace vesk::recipes {

// The cost sources a cost is asked by.
namespace costcode {
inline constexpr qint16 SellingPrice = 0;
inline constexpr qint16 SellingPriceToo = -2;
inline constexpr qint16 LastCostUnadjusted = -1;
inline constexpr qint16 DeadBottleRevenue = -9;
inline constexpr qint16 LastCost = 1; // net of discount and surcharge
inline constexpr qint16 LastCostToo = 2;
inline constexpr qint16 PerpetualAverage = 3;
inline constexpr qint16 PeriodicAverage = 4;
inline constexpr qint16 AveragePurchase = 5; // as LastCost
inline constexpr qint16 LastCostGross = 101; // before discount and surcharge
} // namespace costcode

// What one unit of the item named by `udtActivity.itemRecordNumber` costs or sells for by the cost
// source `intCostCode`, per unit type `strUnitType` ("P", "I", "U" or "S"), rounded to 6 decimals,
// into `dblCost`:
// - 0 and -2: `Selling Price` per sales unit; -1: `Pur Unit Cost` as a sales-unit figure; -9:
//   `Dead Bottle Revenue` per stock unit. Costs per sales unit are never converted.
// - 1, 2, 5: the last cost net of discount and surcharge per purchase unit; 101 the gross last cost;
//   3 `Pur Unit Cost Ppt` and 4 `Pur Unit Cost Prd`, each the net last cost while it is 0.
// - For a For-Sale Menu Item or Non-Stock Batch (types 2 and 3) codes 1 to 5 and 101 give the recipe's
//   cost per use unit (`Ing LCD Cost`, `Ing LCD Ppt Cost` for 3, `Ing LCD Prd Cost` for 4) divided by
//   the servings, and for a weight recipe by `Prod Yield Percent` / 100 as well.
// - A Financial item (type 5) gives `Financial Cost Perc` / 100, whatever the code.
// - Any other code gives 0.
// The figure found is converted from its own unit type by GetUnitConversionFactor, which may rewrite
// `strUnitType` from "S" to "I".
//
// Unless `intItemPositioned` is ItemPositioned, `rsItems` (a table recordset over `Items`) is moved to
// the item; an item that is not there raises No current record (3021) at the first field read. A Null
// cost or percentage raises Invalid use of Null. For stock-costed items the item's earlier activity is
// looked up first (FindLastActivityCost), which leaves `rsActivity` on its "Item" index, and sets an
// unbounded `varPostingDate` (Empty or an empty text) to the last possible moment and
// `lngTransactionNumber` to the largest Long.
void GetItemUnitCost(const ActivityRecord& udtActivity, qint16 intItemPositioned, db::Recordset& rsItems,
                     db::Recordset& rsActivity, qint16 intCostCode, QString& strUnitType,
                     Value& varPostingDate, qint32& lngTransactionNumber, double& dblCost);

// Looks in `rsActivity` (a table recordset over `Activity File`) for the item's last activity before
// the key (item, `varPostingDate`, `lngTransactionNumber`) that carries a cost for the code, and
// reports it in `udtLastActivity`. No activity type has ever been accepted as carrying a cost, so it
// reports no record: `type` becomes "__", and once the search has reached records before the key the
// four balances on hand become 0. The costs then come from the item's own fields.
void FindLastActivityCost(const ActivityRecord& udtActivity, db::Recordset& rsActivity,
                          ActivityRecord& udtLastActivity, const Value& varPostingDate,
                          qint32 lngTransactionNumber, qint16 intCostCode);

} // namespace vesk::recipes

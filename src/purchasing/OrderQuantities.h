#pragma once

#include <QString>

#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

namespace vesk::purchasing {

struct PurchasingOptions;

// Writes the order quantity of every item line of the target list from the chosen methods, each method
// a column of one read over the lines joined to their items and statistics: where several methods are
// chosen the largest result wins. A method works out what an item lacks in purchase units; a value it
// needs that the item lacks (no statistics row, an empty par level) counts as 0 for that method alone.
// Each item is then ordered once, however many lines hold it, on its lines in their own units, with the
// list's earlier quantities added or replaced and the order rounded as the options say (ItemOrder.h,
// OrderLines.h); then the lines that need nothing (0 or less) are deleted unless the options keep them,
// and the item lines of a posted list marked for reposting. With no method chosen nothing is ordered and
// every line is rounded as it stands. `Unit Cost` stays; an unposted list's `Extended Amt` becomes
// quantity x unit cost where its type sets `Value Reset` (as opening the list would make it), and stays
// otherwise. One transaction; a list without item lines is left alone. At the perpetual level each item's
// estimated stock is worked out once, item by item with a progress step each, before the methods run
// (EstimatedStock.h); a stop asked for then answers false and leaves the list as it was.
bool CalculateOrderQuantities(db::Database& company, const PurchasingOptions& options,
                              const QString& strTargetCombo, Progress& progress);

} // namespace vesk::purchasing

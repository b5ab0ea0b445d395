#pragma once

#include <QString>

#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

namespace vesk::purchasing {

struct PurchasingOptions;

// Writes the order quantity of every item line of the target list from the chosen methods, each one
// set-based statement over the lines joined to their items and statistics: where several methods are
// chosen the largest result wins. Quantities are in purchase units and lines kept in stock units
// ('I') are converted by the item's `Stk To Pur Conv`. A value a method needs that the item lacks (no
// statistics row, an empty par level) counts as 0 for that method alone. An item is ordered once a
// list: its first line in list order takes the order in its own unit and its other lines order 0, so
// that an item on two lines (two units kept apart by a rebuild) is not ordered twice. Then, as the
// options say, the list's earlier quantities are added back, each to the line it stood on, the
// quantities rounded (whole numbers away from zero, or up to whole packs of the standard order, where 0
// stays 0 and an exact multiple stays as it is; an item's other lines keep what they held, unrounded),
// the lines that need nothing (0 or less) deleted, and the item lines of a posted list marked for
// reposting. With no method chosen nothing is ordered and every line is rounded as it stands.
// `Unit Cost` stays; an unposted list's `Extended Amt` becomes quantity x unit cost where its type sets
// `Value Reset` (as opening the list would make it), and stays otherwise. One transaction; a list without
// item lines is left alone. At the perpetual level each item's estimated stock is worked out once, item
// by item with a progress step each, before the methods run (EstimatedStock.h); a stop asked for then
// answers false and leaves the list as it was.
bool CalculateOrderQuantities(db::Database& company, const PurchasingOptions& options,
                              const QString& strTargetCombo, Progress& progress);

} // namespace vesk::purchasing

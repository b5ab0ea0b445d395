#pragma once

#include <vector>

#include <QString>

#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

namespace vesk::purchasing {

// The work table of a perpetual order run: one row per item on the target list's item lines, keyed by
// `Item Record Number`, whose `Estimated Stock` is the stock a manager orders from (the perpetual
// balance on the item's last activity record, items::estimatedStock), worked out once per run so that every
// par method reads it instead of the history. It lives inside the run's transaction: made at its
// start, dropped before its commit, so a stop or a failure leaves nothing of it in the company.
inline const QString estimatedStockTable = QStringLiteral("Estimated Stock");

// Makes the table for the list (its type and serial, the values of `itemLinesCriterion`), item by item,
// one progress step each; answers false as soon as the user asks to stop, the table then part filled
// (the caller rolls its transaction back).
bool MakeEstimatedStock(db::Database& company, const std::vector<Value>& list, Progress& progress);

void DropEstimatedStock(db::Database& company);

} // namespace vesk::purchasing

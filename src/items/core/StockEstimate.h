#pragma once

#include <array>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

// The stock a manager orders from, one rule for every window and process that shows or uses it: the
// perpetual balance posting keeps on the item's last activity record. Posting moves that balance by every
// record in turn, at cost and by the company's cost method (a receipt at its net cost, a sale at what
// left the shelf, a count to what was counted), so it is the last count carried forward by all that
// moved after it, valued as posting values it.
namespace vesk::items {

// A quantity in purchase units and its value at cost.
struct Stock {
    double quantity = 0;
    Currency value{};
};

// The item's stock estimated on hand now: the perpetual quantity and value on its last activity record,
// last by posting time, then transaction number, then the order of writing (a count writes its
// adjustment, usage and count under one key). Key-ratio totals, which borrow an item's number with
// transaction number 0, are not its records. An item without any record answers `counted`, the stock
// of its last count (a count brought in without its history): nothing posted has moved it. One seek on
// the activity file's "Item" index (item, time, transaction number), however long the history is.
Stock estimatedStock(db::Database& company, qint32 item, const Stock& counted);

// The kinds of movement, in the order the statistics' Order page shows them: transfers out, raw waste,
// sales, usage (usage lists and the depletions of the recipes that use the item), receipts (with
// production, which comes in as a receipt does).
enum class Movement { Transferred, RawWaste, Sold, Used, Received };
inline constexpr int MovementKinds = 5;

// A quantity in purchase units and its value at cost, both positive for a movement in its own direction.
using Moved = Stock;

// What moved of an item after its last count, kind by kind, each at what it moved the perpetual balance
// by (a sale at its cost by the company's method, not at its list cost), so that the count's figures
// and the kinds add up to the estimated stock.
struct MovedSinceCount {
    std::array<Moved, MovementKinds> byKind{};
};

// The item's records after its latest count record (a count or a full count, latest by time and then
// by transaction number; its stock adjustment and usage lie with it and are not after it); without a
// count on file, those dated after `lastCountDate` (the item's `Last Count Date`, a count brought in
// without its history), or all of them when that is no date. Read along the "Item" index from the count
// on: a walk through what moved since the count, for one item's window, never for a list of items.
MovedSinceCount movedSinceLastCount(db::Database& company, qint32 item, const Value& lastCountDate);

} // namespace vesk::items

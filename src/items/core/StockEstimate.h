#pragma once

#include <array>

#include <QString>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

// The stock a manager orders from, one rule for every window and process that uses it: the item's last
// count plus what moved after it, read from the activity history. Receipts and production come in;
// transfers, sales, raw waste and the depletions of the recipes that use the item go out. What moved
// before the count is in the count already, whether the count closed its period or was taken in the
// middle of one.
namespace vesk::items {

// The kinds of movement, in the order the statistics' Order page shows them: transfers out, raw waste,
// sales, usage (usage lists and the depletions of the recipes that use the item), receipts (with
// production, which comes in as a receipt does).
enum class Movement { Transferred, RawWaste, Sold, Used, Received };
inline constexpr int MovementKinds = 5;

// A quantity in purchase units and its value, as the records were posted (both positive for a movement
// in its own direction).
struct Moved {
    double quantity = 0;
    Currency value;
};

// What moved of an item after its last count: each kind as posted, and the net change of the stock
// (what came in less what went out).
struct MovedSinceCount {
    std::array<Moved, MovementKinds> byKind{};
    double quantity = 0;
    Currency value;
};

// The item's records after its latest count record (the count's own stock adjustment and usage lie
// with it and are not after it); without a count on file, those dated after `lastCountDate` (the
// item's `Last Count Date`, a count brought in without its history), or all of them when that is no
// date. Key-ratio totals, which borrow an item's number, are not its records.
MovedSinceCount movedSinceLastCount(db::Database& company, qint32 item, const Value& lastCountDate);

// The same net quantity as a Jet SQL expression, for statements that work on many items at once: the
// item's number and its last count date are the expressions `item` and `lastCountDate` of the outer
// statement (columns such as "Items.[Record Number]" and "Items.[Last Count Date]"). 0 when nothing
// moved. Each item's records are read through the item index from its last count on.
QString movedSinceLastCountSql(const QString& item, const QString& lastCountDate);

} // namespace vesk::items

#pragma once

#include <array>
#include <optional>

#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

// The stock a manager orders from, one rule for every window and process that uses it: the item's last
// count plus what moved after it, read from the activity history. Receipts and production come in;
// transfers, sales, raw waste and the depletions of the recipes that use the item go out. What moved
// before the count is in the count already, whether the count closed its period or was taken in the
// middle of one. Every movement is valued at cost, as the perpetual balances of the activity history
// are: a sale at its quantity times the cost its record keeps (`Cost Or Price 1`), not at what it
// brought in, so that the count's value and the movements' add up to the value posting keeps.
namespace vesk::items {

// The kinds of movement, in the order the statistics' Order page shows them: transfers out, raw waste,
// sales, usage (usage lists and the depletions of the recipes that use the item), receipts (with
// production, which comes in as a receipt does).
enum class Movement { Transferred, RawWaste, Sold, Used, Received };
inline constexpr int MovementKinds = 5;

// A quantity in purchase units and its value at cost (both positive for a movement in its own
// direction).
struct Moved {
    double quantity = 0;
    Currency value;
};

// What moved of an item after its last count: each kind, and the net change of the stock (what came
// in less what went out) in quantity and in value at cost.
struct MovedSinceCount {
    std::array<Moved, MovementKinds> byKind{};
    double quantity = 0;
    Currency value;
};

// The key of an item's count record in the activity history.
struct CountRecord {
    DateTime time;
    qint32 transaction = 0;
};

// The item's latest count record (a count or a full count), latest by time and then by transaction
// number; none when it was never counted. Each count type is one seek on the activity file's "Item
// Type" index (item, type, time, transaction number), never a walk through the item's history.
std::optional<CountRecord> lastCountOf(db::Database& company, qint32 item);

// The item's records after its latest count record (the count's own stock adjustment and usage lie
// with it and are not after it); without a count on file, those dated after `lastCountDate` (the
// item's `Last Count Date`, a count brought in without its history), or all of them when that is no
// date. Key-ratio totals, which borrow an item's number, are not its records. The records are read
// from the "Item Type" index alone, one range per movement type.
MovedSinceCount movedSinceLastCount(db::Database& company, qint32 item, const Value& lastCountDate);

} // namespace vesk::items

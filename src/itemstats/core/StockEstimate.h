#pragma once

#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

// The stock a manager orders from, one rule for every window that shows it: the item's last count plus
// what moved after it, read from the activity history. Receipts and production come in; transfers,
// sales, raw waste and the depletions of the recipes that use the item go out. What moved before the
// count is in the count already, whether the count closed its period or was taken in the middle of one.
namespace vesk::itemstats {

// What moved of an item after its last count, in purchase units and at the values it was posted with.
struct MovedSinceCount {
    double quantity = 0;
    Currency value;
};

// The item's records after its latest count record (the count's own stock adjustment and usage lie
// with it and are not after it); without a count on file, those dated after `lastCountDate` (the
// item's `Last Count Date`, a count brought in without its history), or all of them when that is no
// date. Key-ratio totals, which borrow an item's number, are not its records.
MovedSinceCount movedSinceLastCount(db::Database& company, qint32 item, const Value& lastCountDate);

} // namespace vesk::itemstats

#pragma once

#include <optional>

#include "platform/runtime/Currency.h"
#include "posting/core/PostingContext.h"
#include "posting/core/UsageSinceCount.h"

namespace vesk::posting {

// The four running balances of a record, or their change.
struct Balances {
    double periodicQty = 0;
    Currency periodicVal;
    double perpetualQty = 0;
    Currency perpetualVal;
};

Balances BalancesOf(const ActivityRecord& record);
Balances operator-(const Balances& a, const Balances& b);

// An item's average costs per purchase unit, periodic and perpetual.
struct AverageCosts {
    double periodic = 0;
    double perpetual = 0;
};

// The average costs that balances give: value over quantity, 0 where the quantity is 0.
AverageCosts AverageCostsOf(const Balances& balances);

// The balances of the item's last record that is not a key-ratio total, from which a carry-forward that
// meets no count derives the item's average costs; none when it has no record.
std::optional<Balances> LastBalancesOf(PostingContext& context, qint32 item);

// A change of one record, which its item's later records take on.
struct CarriedChange {
    // The record changed: its item, key and type. The walk starts at the first row above its key, so
    // rows sharing the key are not walked.
    ActivityRecord record;
    // The change of its quantity and value: the next count's usage moves by it times the usage factor
    // of its type.
    Figures figures;
    // The change of its balances, which every later record up to the next count takes.
    Balances balances;
    // The change of the next count's usage in the key-ratio totals where it is not the usage's own: a
    // count's, as PostCountAdjustments or the unposting gives it. A production's is none.
    std::optional<Figures> keyRatioUsage;
    // For a count being posted: whether the item has a count before it (its usage found one). Any
    // other record has the item's counts up to it looked up when the next count's usage needs them.
    std::optional<bool> postedCountFollowsCount;
};

// Applies a change of one record to the item's later records, up to its next count: each later
// record's four balances move by the balance changes; the next count's US record moves by the usage
// factor of the record's type (+1 OF, OH, PR, RE, RB; -1 TS, TB) times the quantity and value changes,
// its SA record against the perpetual changes (the statistics and the key-ratio totals of the count's
// list follow both); the count itself and everything after it stay, and key-ratio totals are passed
// over. A count that lacks its SA or US (posted before every count kept both) gets the one that a
// change reaches, added before it. When no count ends the walk, the item's `Pur Unit Cost Prd` and `Pur
// Unit Cost Ppt` are derived again from its last record (0 where that record's quantity is 0), and the
// run's recipes are costed again.
//
// The usage of an item's first count, and of the count after a count posted as the item's first or
// whose previous count is unposted, is worked out anew by the one usage rule (UsageBefore and
// UsageOfCount: a first count's usage has no value without a quantity and none below zero, what it
// finds beyond what came in being the opening stock). The key-ratio
// totals take a count's usage less the production since its previous count: the change of a
// production moves the usage but not the totals, and a count's own change in the totals
// (`keyRatioUsage`) moves the next count's.
void CarryBalancesForward(PostingContext& context, const CarriedChange& change);

} // namespace vesk::posting

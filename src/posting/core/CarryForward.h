#pragma once

#include <optional>
#include <utility>

#include "platform/runtime/Currency.h"
#include "posting/core/PostingContext.h"

namespace vesk::posting {

// Where CarryBalancesForward starts.
enum class CarryStart {
    AfterKey,    // at the first row above the record's key: rows sharing the key are not walked
    AfterCurrent // at the row after the `Activity File` table's current row
};

// Applies a change of one record to the item's later records, up to its next count: each later
// record's four balances move by the balance changes; the next count's US record moves by the usage
// factor of the record's type (+1 OF, OH, PR, RE, RB; -1 TS, TB) times the quantity and value changes,
// its SA record against the perpetual changes (the statistics and the key-ratio totals of the count's
// list follow both); the count itself and everything after it stay, and key-ratio totals are passed
// over. A count that lacks its SA or US (posted before every count kept both) gets the one that a
// change reaches, added before it. When no count ends the walk, the item's `Pur Unit Cost Prd` and `Pur Unit
// Cost Ppt` are derived again from its last record (0 where that record's quantity is 0), and the run's
// recipes are costed again.
//
// The usage of an item's first count, of a count posted before it and of a count whose previous
// count is unposted is worked out anew (the first count's usage is 0 when nothing moved the stock
// before it: it is the opening stock). The key-ratio
// totals take a count's usage less the production since its previous count: the change of a
// production moves the usage but not the totals, and a count's own change in the totals
// (`keyRatioUsageChange`, as PostCountAdjustments or the unposting gives it) moves the next
// count's.
void CarryBalancesForward(
    PostingContext& context, CarryStart intFromCurrent, const ActivityRecord& udtActivity, double dblQuantity,
    Currency curValue, double dblPeriodicQtyDelta, Currency curPeriodicValDelta, double dblPerpetualQtyDelta,
    Currency curPerpetualValDelta,
    const std::optional<std::pair<double, Currency>>& keyRatioUsageChange = std::nullopt);

// The production of the key's item after its last count before the key, up to the key: what the
// usage of a count at the key holds of production.
std::pair<double, Currency> ProductionSinceLastCount(PostingContext& context, const ActivityRecord& udtKey);

// The usage factor of an activity type: how a record of it moves the usage of the next count.
int UsageFactor(const QString& strType);

// Whether a type is a count, which ends every walk through an item's history.
bool IsCountType(const QString& strType);

// Currency times a factor of -1, 0 or 1, exactly.
Currency Times(qint16 factor, Currency amount);

} // namespace vesk::posting

#pragma once

#include "platform/runtime/Currency.h"
#include "posting/core/PostingContext.h"
#include "posting/core/UsageSinceCount.h"

namespace vesk::posting {

// The usage of a count that finds `counted` after the item's records `since` (UsageBefore): what they
// brought in less what it finds. After a previous count it stands whatever its sign: a usage below zero
// between two counts is a counting error the manager must see. An item's first count follows one rule:
// no usage value without a usage quantity, and none below zero. What it finds beyond what the history
// brought in (all of it, when nothing moved the stock) was there before the history began, its opening
// stock, which the stock adjustment takes on. A first count that finds less than came in keeps that
// quantity as its usage (the company started empty), at its value, or at none where the count is worth
// more than came in (a dearer cost). A first count that finds all that came in, or more, has no usage at
// all, whatever the values: 2 cases received at 16.00 and 2 counted at 15.00 used nothing, where a usage
// of 0 cases, $2.00 would reach the key ratios' actual cost; and a usage of -3 cases for 2 received and
// 5 counted would put the opening stock there as a cost below zero. Every count's usage, posted or
// worked out again, is this.
Figures UsageOfCount(const UsageSince& since, const Figures& counted);

// For the count line being posted (its record in `udtPostActivity` with the counted balances, the
// counted quantity and value in `dblPostQuantity` and `curPostValue`), writes under the count's key,
// before the count's own record, a stock adjustment "SA" (counted minus the perpetual balance just
// before the count) and a usage "US" (the previous count plus receipts and production, minus
// transfers, since it, minus this count), both written at zero too; in correction mode the records on
// file are replaced, and one not on file (a count posted before counts kept both) is added.
//
// `udtPostActivity` keeps the type, quantity and value of the usage record; its costs are as they came
// in, and the caller writes the count over the rest. The change of the count's usage against the one on
// file goes into `dblCountUsageChange` and `curCountUsageChange`.
//
// The usage is `UsageOfCount`'s. The key-ratio totals take a count's usage less the production since
// the previous count: a produced item's production is its ingredients' usage already, so a batch
// counts there only by the change of its stock. The change the totals took goes into
// `dblCountKeyRatioUsageChange` and `curCountKeyRatioUsageChange`, and whether the item has a count before
// this one into `blnCountFollowsCount`.
void PostCountAdjustments(PostingContext& context, double dblPerpetualQty, Currency curPerpetualValue);

// Puts the rows of one key in the order every walk relies on: SA, then US, then the count. A count
// corrected in a repost may get an SA or US record that its first posting did not write, appended
// after the count's own row; such rows are taken out and appended again in that order, their
// figures unchanged (no statistics move, as nothing was added or removed).
void KeepCountRecordsInOrder(PostingContext& context, const ActivityRecord& udtCount);

} // namespace vesk::posting

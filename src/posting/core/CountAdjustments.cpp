#include "posting/core/CountAdjustments.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "posting/core/ActivityRecords.h"
#include "posting/core/KeyRatioTotals.h"
#include "posting/core/UsageSinceCount.h"

namespace vesk::posting {

namespace {

// Writes the adjustment in `record`, at zero too; whether a row was added. Every count keeps its SA
// and US records, so that a list posted or unposted later before the count always finds them to move:
// the history of a set of lists is then the same in whatever order they are posted.
bool writeAdjustment(PostingContext& context, const ActivityRecord& record)
{
    if (context.blnCorrectionMode && FindActivityRecord(context, record)) {
        UpdateActivityRecord(context, record, RecordUpdate::Replace);
        return false;
    }
    AddActivityRecord(context, record);
    return true;
}

int rankInKey(const QString& type)
{
    return type == u"SA" ? 0 : type == u"US" ? 1 : 2;
}

} // namespace

Figures UsageOfCount(const UsageSince& since, const Figures& counted)
{
    if (!since.moved)
        return {};
    Figures usage = since.usage - counted;
    usage.quantity = RoundQuantity(usage.quantity);
    if (since.counted)
        return usage;
    // An item's first count: no usage value without a usage quantity, and none below zero. What it
    // finds beyond what came in, in quantity or in value, is opening stock, which its adjustment takes.
    if (usage.quantity <= 0)
        return {};
    return {usage.quantity, std::max(usage.value, Currency())};
}

void PostCountAdjustments(PostingContext& context, double dblPerpetualQty, Currency curPerpetualValue)
{
    const ActivityRecord count = context.udtPostActivity;
    ActivityRecord& record = context.udtPostActivity;

    record.type = QStringLiteral("SA");
    record.quantity = RoundQuantity(context.dblPostQuantity - dblPerpetualQty);
    record.value = context.curPostValue - curPerpetualValue;
    const bool correction = context.blnCorrectionMode;
    bool added = writeAdjustment(context, record);
    context.udtActivityOnFile = record;

    const UsageSince since = UsageBefore(context, count);
    context.blnCountFollowsCount = since.counted;
    const Figures usage = UsageOfCount(since, {context.dblPostQuantity, context.curPostValue});
    const Figures production = since.production;

    record.type = QStringLiteral("US");
    record.quantity = usage.quantity;
    record.value = usage.value;
    // The usage the count's record on file had (a first posting has none), for the next count's usage.
    ActivityRecord usageOnFile;
    context.blnCountUsageOnFile = correction && FindActivityRecord(context, record);
    if (context.blnCountUsageOnFile)
        usageOnFile = context.udtActivityOnFile;
    context.dblCountUsageChange = usage.quantity - usageOnFile.quantity;
    context.curCountUsageChange = usage.value - usageOnFile.value;
    const bool usageAdded = writeAdjustment(context, record);
    added = usageAdded || added;
    // A usage on file took the production off already, and production before the count that changed
    // since has moved it in the totals as it came: only a new one takes it off here.
    context.dblCountKeyRatioUsageChange = context.dblCountUsageChange;
    context.curCountKeyRatioUsageChange = context.curCountUsageChange;
    if (usageAdded) {
        context.dblCountKeyRatioUsageChange -= production.quantity;
        context.curCountKeyRatioUsageChange = context.curCountKeyRatioUsageChange - production.value;
        if (!context.udtKeyRatioTotals.empty() && !production.isNothing())
            AccumulateKeyRatios(context, record.type, -production.quantity, -production.value);
    }

    if (added && correction)
        KeepCountRecordsInOrder(context, count);
}

void KeepCountRecordsInOrder(PostingContext& context, const ActivityRecord& udtCount)
{
    db::Recordset& table = context.rsActivity;
    UseIndex(table, QStringLiteral("Item"));
    table.seek(u"=", ItemKeyOf(udtCount));
    if (table.noMatch())
        return;

    std::vector<std::pair<ActivityRecord, QByteArray>> rows;
    for (; !table.eof(); table.moveNext()) {
        ActivityRecord row;
        ReadActivityRecord(context, row);
        if (row.itemRecordNumber != udtCount.itemRecordNumber ||
            row.transactionNumber != udtCount.transactionNumber ||
            row.postingDateTime.toDate() != udtCount.postingDateTime.toDate())
            break;
        rows.emplace_back(std::move(row), table.bookmark());
    }
    const auto byRank = [](const auto& a, const auto& b) {
        return rankInKey(a.first.type) < rankInKey(b.first.type);
    };
    if (std::is_sorted(rows.begin(), rows.end(), byRank))
        return;

    for (const auto& row : rows) {
        table.setBookmark(row.second);
        table.deleteRecord();
    }
    std::stable_sort(rows.begin(), rows.end(), byRank);
    for (const auto& row : rows)
        AppendActivityRow(context, row.first);
}

} // namespace vesk::posting

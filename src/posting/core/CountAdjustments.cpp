#include "posting/core/CountAdjustments.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "posting/core/ActivityRecords.h"
#include "posting/core/CarryForward.h"
#include "posting/core/KeyRatioTotals.h"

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

// The usage since the item's previous count, before the count itself is taken off: the records
// before the count's key, latest first, up to and including the previous count; the production
// among them goes into `production` as well. Whether anything moved the stock before the count.
bool addUsageSince(PostingContext& context, const ActivityRecord& count, double& quantity, Currency& value,
                   std::pair<double, Currency>& production)
{
    bool moved = false;
    // Always from the last record before the key: a stock adjustment added in a repost lies after
    // the count's own old rows, and walking back from it would meet the old count at once.
    db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    UseIndex(table, QStringLiteral("Item"));
    table.seek(u"<", ItemKeyOf(count));
    if (table.noMatch())
        return false;
    for (; !table.bof(); table.movePrevious()) {
        if (LongOf(table.value(f.item)) != count.itemRecordNumber)
            return moved;
        const QString type = TextOf(table.value(f.type));
        const qint16 factor = qint16(UsageFactor(type));
        if (factor != 0) {
            moved = true;
            quantity += factor * table.value(f.quantity).toDouble();
            value = value + Times(factor, table.value(f.value).toCurrency());
        }
        if (type == u"PR") {
            production.first += table.value(f.quantity).toDouble();
            production.second = production.second + table.value(f.value).toCurrency();
        }
        if (IsCountType(type))
            return true;
    }
    return moved;
}

int rankInKey(const QString& type)
{
    return type == u"SA" ? 0 : type == u"US" ? 1 : 2;
}

} // namespace

void PostCountAdjustments(PostingContext& context, double dblPerpetualQty, Currency curPerpetualValue)
{
    const ActivityRecord count = context.udtPostActivity;
    ActivityRecord& record = context.udtPostActivity;

    record.type = QStringLiteral("SA");
    record.quantity = context.dblPostQuantity - dblPerpetualQty;
    record.value = context.curPostValue - curPerpetualValue;
    const bool correction = context.blnCorrectionMode;
    bool added = writeAdjustment(context, record);
    context.udtActivityOnFile = record;

    // An item's first count with nothing moving its stock before it is its opening stock, not usage:
    // what it found was there before the history began (the stock adjustment takes it on). After
    // receipts, production or transfers the usage runs from nothing.
    double usageQuantity = -context.dblPostQuantity;
    Currency usageValue = -context.curPostValue;
    std::pair<double, Currency> production;
    if (!addUsageSince(context, count, usageQuantity, usageValue, production)) {
        usageQuantity = 0;
        usageValue = Currency();
        production = {};
    }

    record.type = QStringLiteral("US");
    record.quantity = usageQuantity;
    record.value = usageValue;
    // The usage the count's record on file had (a first posting has none), for the next count's usage.
    ActivityRecord usageOnFile;
    context.blnCountUsageOnFile = correction && FindActivityRecord(context, record);
    if (context.blnCountUsageOnFile)
        usageOnFile = context.udtActivityOnFile;
    context.dblCountUsageChange = usageQuantity - usageOnFile.quantity;
    context.curCountUsageChange = usageValue - usageOnFile.value;
    const bool usageAdded = writeAdjustment(context, record);
    added = usageAdded || added;
    // A usage on file took the production off already, and production before the count that changed
    // since has moved it in the totals as it came: only a new one takes it off here.
    context.dblCountKeyRatioUsageChange = context.dblCountUsageChange;
    context.curCountKeyRatioUsageChange = context.curCountUsageChange;
    if (usageAdded) {
        context.dblCountKeyRatioUsageChange -= production.first;
        context.curCountKeyRatioUsageChange = context.curCountKeyRatioUsageChange - production.second;
        if (!context.udtKeyRatioTotals.empty() && (production.first != 0 || production.second != Currency()))
            AccumulateKeyRatios(context, record.type, -production.first, -production.second);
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

#include "posting/core/CountAdjustments.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "posting/core/ActivityRecords.h"
#include "posting/core/CarryForward.h"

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
// before the count's key, latest first, up to and including the previous count.
void addUsageSince(PostingContext& context, const ActivityRecord& count, double& quantity, Currency& value)
{
    // Always from the last record before the key: a stock adjustment added in a repost lies after
    // the count's own old rows, and walking back from it would meet the old count at once.
    db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    UseIndex(table, QStringLiteral("Item"));
    table.seek(u"<", ItemKeyOf(count));
    if (table.noMatch())
        return;
    for (; !table.bof(); table.movePrevious()) {
        if (LongOf(table.value(f.item)) != count.itemRecordNumber)
            return;
        const QString type = TextOf(table.value(f.type));
        const qint16 factor = qint16(UsageFactor(type));
        if (factor != 0) {
            quantity += factor * table.value(f.quantity).toDouble();
            value = value + Times(factor, table.value(f.value).toCurrency());
        }
        if (IsCountType(type))
            return;
    }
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

    double usageQuantity = -context.dblPostQuantity;
    Currency usageValue = -context.curPostValue;
    addUsageSince(context, count, usageQuantity, usageValue);

    record.type = QStringLiteral("US");
    record.quantity = usageQuantity;
    record.value = usageValue;
    // The usage the count's record on file had (a first posting has none), for the next count's usage.
    ActivityRecord usageOnFile;
    if (correction && FindActivityRecord(context, record))
        usageOnFile = context.udtActivityOnFile;
    context.dblCountUsageChange = usageQuantity - usageOnFile.quantity;
    context.curCountUsageChange = usageValue - usageOnFile.value;
    added = writeAdjustment(context, record) || added;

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

#include "posting/core/UsageSinceCount.h"

#include "items/core/CountTypes.h"
#include "posting/core/ActivityRecords.h"

namespace vesk::posting {

namespace {

// Whether the table's current row lies below the record's key (posting time, then line number).
bool belowKey(const db::Recordset& table, const ActivityFields& f, const ActivityRecord& key)
{
    const DateTime time = table.value(f.postingDateTime).toDate();
    const DateTime keyTime = key.postingDateTime.toDate();
    return time < keyTime ||
           (time == keyTime && LongOf(table.value(f.transactionNumber)) < key.transactionNumber);
}

} // namespace

int UsageFactor(const QString& strType)
{
    if (IsCountType(strType) || strType == u"PR" || strType == u"RE" || strType == u"RB")
        return 1;
    if (strType == u"TS" || strType == u"TB")
        return -1;
    return 0;
}

bool IsCountType(const QString& strType)
{
    return items::isCountType(strType);
}

Currency Times(qint16 factor, Currency amount)
{
    return factor == 0 ? Currency() : factor < 0 ? -amount : amount;
}

UsageSince UsageBefore(PostingContext& context, const ActivityRecord& udtKey, const ActivityRecord* from)
{
    UsageSince since;
    // Always from the last record before the key: a stock adjustment added in a repost lies after the
    // count's own old rows, and walking back from it would meet the old count at once.
    db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    UseIndex(table, QStringLiteral("Item"));
    table.seek(u"<", ItemKeyOf(udtKey));
    if (table.noMatch())
        return since;
    for (; !table.bof(); table.movePrevious()) {
        if (LongOf(table.value(f.item)) != udtKey.itemRecordNumber || (from && belowKey(table, f, *from)))
            break;
        if (LongOf(table.value(f.transactionNumber)) == 0)
            continue;
        const QString type = TextOf(table.value(f.type));
        since.from = table.value(f.postingDateTime);
        const qint16 factor = qint16(UsageFactor(type));
        if (factor != 0) {
            since.moved = true;
            since.usage.quantity += factor * table.value(f.quantity).toDouble();
            since.usage.value = since.usage.value + Times(factor, table.value(f.value).toCurrency());
        }
        if (type == u"PR") {
            since.production.quantity += table.value(f.quantity).toDouble();
            since.production.value = since.production.value + table.value(f.value).toCurrency();
        }
        if (IsCountType(type)) {
            since.counted = true;
            break;
        }
    }
    return since;
}

namespace {

// Whether the item has a count on file on one side of the record's key: `upTo` at or before it, else
// after it. The bound on the time alone lets the search stop at the key; the line number decides at
// its time.
bool countOnFile(PostingContext& context, const ActivityRecord& udtActivity, bool upTo)
{
    static const QString upToKey = QStringLiteral(
        "SELECT TOP 1 [Item Record Number] FROM [Activity File] WHERE [Item Record Number] = ? AND "
        VESK_COUNT_TYPES_CONDITION " AND [Posting Date & Time] <= ? AND ([Posting Date & Time] < ? "
        "OR [Transaction Number] <= ?)");
    static const QString afterKey = QStringLiteral(
        "SELECT TOP 1 [Item Record Number] FROM [Activity File] WHERE [Item Record Number] = ? AND "
        VESK_COUNT_TYPES_CONDITION " AND [Posting Date & Time] >= ? AND ([Posting Date & Time] > ? "
        "OR [Transaction Number] > ?)");
    db::Recordset counts = context.dbCompany.openRecordset(
        upTo ? upToKey : afterKey, db::RecordsetType::Snapshot,
        {Value(udtActivity.itemRecordNumber), udtActivity.postingDateTime, udtActivity.postingDateTime,
         Value(udtActivity.transactionNumber)});
    return !counts.eof();
}

} // namespace

bool CountOnFileUpTo(PostingContext& context, const ActivityRecord& udtActivity)
{
    return countOnFile(context, udtActivity, true);
}

bool CountOnFileAfter(PostingContext& context, const ActivityRecord& udtActivity)
{
    return countOnFile(context, udtActivity, false);
}

} // namespace vesk::posting

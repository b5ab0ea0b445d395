#include "posting/core/Unposting.h"

#include <unordered_map>

#include "posting/core/ActivityRecords.h"
#include "posting/core/CarryForward.h"
#include "posting/core/ItemStatistics.h"
#include "posting/core/KeyRatioTotals.h"
#include "posting/core/ListLinePreparation.h"
#include "posting/core/ListPosting.h"
#include "posting/core/PostingContext.h"
#include "posting/core/PostingKinds.h"

namespace vesk::posting {

namespace {

bool onKey(PostingContext& context, const Value& time, qint32 transaction)
{
    const db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    return LongOf(table.value(f.transactionNumber)) == transaction &&
           table.value(f.postingDateTime).toDate() == time.toDate();
}

} // namespace

void UnpostActivityRecord(PostingContext& context, qint16 intKind)
{
    const KindFactors factors = GetPostingKindFactors(intKind);
    const bool movesBalances = factors.periodicLine != 0 || factors.perpetualLine != 0;
    const Value time = context.udtPostActivity.postingDateTime;
    const qint32 transaction = context.udtPostActivity.transactionNumber;
    db::Recordset& table = context.rsActivity;
    // The usage record of each count under the key, read before the count itself (a count writes its
    // SA and US first).
    std::unordered_map<qint32, Figures> usageOf;

    for (;;) {
        UseIndex(table, QStringLiteral("Date"));
        table.seek(u"=", {time, Value(transaction)});
        if (table.noMatch() || table.eof() || !onKey(context, time, transaction))
            return;
        ActivityRecord& record = context.udtPostActivity;
        ReadActivityRecord(context, record);
        UpdateItemStats(context, record, true, 0, record.type, record.postingDateTime, record.quantity,
                        record.value);
        table.deleteRecord();

        if (record.type == u"US") {
            usageOf[record.itemRecordNumber] = {record.quantity, record.value};
            continue;
        }
        if (record.type == u"SA" || !movesBalances)
            continue;
        ActivityRecord prior = record;
        GetPriorBalances(context, prior);
        // What the next count's usage moves by: minus the record's quantity and value, except for a
        // count, whose removal gives the next count the usage the removed count had taken from it.
        CarriedChange carried;
        carried.record = record;
        carried.figures = {-record.quantity, -record.value};
        carried.balances = BalancesOf(prior) - BalancesOf(record);
        if (IsCountType(record.type)) {
            carried.figures = usageOf[record.itemRecordNumber];
            // The totals took the removed count's usage less the production since the count before.
            carried.keyRatioUsage = carried.figures - UsageBefore(context, record).production;
        }
        CarryBalancesForward(context, carried);
    }
}

void UnpostListLines(PostingContext& context, bool& blnDone)
{
    blnDone = false;
    const ListPostingKind posting = ListPostingKindOf(context);
    if (!posting.postable)
        return;

    ActivityRecord& record = context.udtPostActivity;
    db::Recordset& line = context.rsListBodies;
    ListLineWalk walk(context);
    while (walk.next()) {
        if (line.value(u"Duplicated").orIfNull(Value(false)).toBool())
            continue;
        const qint32 item = LongOf(line.value(u"Item Record Number"));
        if (item == 0)
            continue;
        record.itemRecordNumber = item;
        SeekItem(context, record);
        if (context.rsItems.noMatch())
            continue;

        record.postingDateTime = context.varPostingDateTime;
        record.transactionNumber = walk.lineNumber().toLong();
        UnpostActivityRecord(context, posting.kind);
        ClearRepostMark(context);
        if (IsTemporaryLine(line.value(u"Actual Line Number")))
            ClearDuplicatesRepostMarks(context, item);
    }
    if (context.stopped)
        return;
    // The list's key-ratio totals go last: taking a count out of a list that holds another count of
    // the same item (a group master's line beside the master item's own) moves that count's SA and US,
    // and with them the list's own totals, which must not be left behind.
    record.postingDateTime = context.varPostingDateTime;
    DeleteKeyRatioRecords(context);
    blnDone = true;
}

} // namespace vesk::posting

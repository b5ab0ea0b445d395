/*
 * Reads and writes the rows of the activity table, which all go through one open recordset,
 * context.rsActivity. A search leaves that recordset on the row it found, and the caller goes on
 * from there: UpdateActivityRecord edits the row that FindActivityRecord stopped on, and
 * GetPriorBalances reads the one SeekPriorRecord stopped on. Nothing may move the recordset in
 * between. Adding or updating a record also passes its figures on to the item statistics and, if
 * there are any, the key ratio totals.
 */
#include "posting/core/ActivityRecords.h"

#include "posting/core/ItemStatistics.h"
#include "posting/core/KeyRatioTotals.h"

namespace vesk::posting {

namespace {

const QString ItemIndex = QStringLiteral("Item");

// Records of these two types are written to the table only; adding or updating them touches
// neither the item statistics nor the key ratio totals.
bool isKeyRatioTotal(const QString& type)
{
    return type == u"KR" || type == u"KB";
}

// Null matches nothing, not even another Null, so a row without a posting time never has the key
// sought.
bool sameTime(const Value& a, const Value& b)
{
    return !a.isNull() && !b.isNull() && a.toDate() == b.toDate();
}

// Whether the table's current row has the record's key.
bool onKeyOf(PostingContext& context, const ActivityRecord& udtActivity)
{
    const db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    return LongOf(table.value(f.item)) == udtActivity.itemRecordNumber &&
           LongOf(table.value(f.transactionNumber)) == udtActivity.transactionNumber &&
           sameTime(table.value(f.postingDateTime), udtActivity.postingDateTime);
}

// The balances are written to 6 places whatever sum or difference made them (a depletion's balance
// less what it took, key-ratio totals added to those on file).
void writeFigures(db::Recordset& table, const ActivityFields& f, const ActivityRecord& r)
{
    table.setValue(f.quantity, Value(r.quantity));
    table.setValue(f.value, Value(r.value));
    table.setValue(f.periodicQtyOnHand, Value(RoundQuantity(r.periodicQtyOnHand)));
    table.setValue(f.periodicValOnHand, Value(r.periodicValOnHand));
    table.setValue(f.perpetualQtyOnHnd, Value(RoundQuantity(r.perpetualQtyOnHnd)));
    table.setValue(f.perpetualValOnHnd, Value(r.perpetualValOnHnd));
}

} // namespace

qint32 LongOf(const Value& field)
{
    return field.isNull() ? 0 : field.toLong();
}

// The order is that of the Item index: item, posting time, transaction number. Both seeks depend
// on it.
std::vector<Value> ItemKeyOf(const ActivityRecord& udtActivity)
{
    return {Value(udtActivity.itemRecordNumber), udtActivity.postingDateTime,
            Value(udtActivity.transactionNumber)};
}

// The index key leaves out the type, so several rows can share it; the seek finds the first and
// the loop walks on until the type fits or the key changes. On success the row is current and a
// copy is in udtActivityOnFile, which is otherwise left as it was.
bool FindActivityRecord(PostingContext& context, const ActivityRecord& udtActivity)
{
    db::Recordset& table = context.rsActivity;
    UseIndex(table, ItemIndex);
    table.seek(u"=", ItemKeyOf(udtActivity));
    if (table.noMatch())
        return false;
    // eof is tested first, because past the last row there is no current row to read.
    for (; !table.eof() && onKeyOf(context, udtActivity); table.moveNext()) {
        if (TextOf(table.value(context.activityFields.type)) == udtActivity.type) {
            ReadActivityRecord(context, context.udtActivityOnFile);
            return true;
        }
    }
    return false;
}

void ReadActivityRecord(PostingContext& context, ActivityRecord& udtActivity)
{
    const db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    udtActivity.itemRecordNumber = table.value(f.item).toLong();
    udtActivity.postingDateTime = table.value(f.postingDateTime);
    udtActivity.transactionNumber = table.value(f.transactionNumber).toLong();
    udtActivity.type = TextOf(table.value(f.type));
    udtActivity.quantity = table.value(f.quantity).toDouble();
    udtActivity.value = table.value(f.value).toCurrency();
    udtActivity.costOrPrice1 = table.value(f.costOrPrice1).toDouble();
    udtActivity.costOrPrice2 = table.value(f.costOrPrice2).toDouble();
    udtActivity.periodicQtyOnHand = table.value(f.periodicQtyOnHand).toDouble();
    udtActivity.periodicValOnHand = table.value(f.periodicValOnHand).toCurrency();
    udtActivity.perpetualQtyOnHnd = table.value(f.perpetualQtyOnHnd).toDouble();
    udtActivity.perpetualValOnHnd = table.value(f.perpetualValOnHnd).toCurrency();
    udtActivity.specialData = TextOf(table.value(f.specialData));
}

// Seeks the nearest row before the key and walks back within the same item, passing over rows
// whose transaction number is 0 or Null. If the item's rows before the key have transactions 12
// and then 0, it skips the 0 and stops on 12.
bool SeekPriorRecord(PostingContext& context, const ActivityRecord& udtActivity)
{
    db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    UseIndex(table, ItemIndex);
    table.seek(u"<", ItemKeyOf(udtActivity));
    if (table.noMatch())
        return false;
    for (; !table.bof(); table.movePrevious()) {
        if (LongOf(table.value(f.item)) != udtActivity.itemRecordNumber)
            return false;
        if (LongOf(table.value(f.transactionNumber)) != 0)
            return true;
    }
    return false;
}

// An item with no earlier row starts from zero balances, so they are cleared before the search.
// The -1 stops udtActivityOnFile from passing for a record read earlier.
void GetPriorBalances(PostingContext& context, ActivityRecord& udtActivity)
{
    context.udtActivityOnFile.itemRecordNumber = -1;
    udtActivity.periodicQtyOnHand = 0;
    udtActivity.periodicValOnHand = Currency();
    udtActivity.perpetualQtyOnHnd = 0;
    udtActivity.perpetualValOnHnd = Currency();
    if (!SeekPriorRecord(context, udtActivity))
        return;
    const db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    udtActivity.periodicQtyOnHand = table.value(f.periodicQtyOnHand).toDouble();
    udtActivity.periodicValOnHand = table.value(f.periodicValOnHand).toCurrency();
    udtActivity.perpetualQtyOnHnd = table.value(f.perpetualQtyOnHnd).toDouble();
    udtActivity.perpetualValOnHnd = table.value(f.perpetualValOnHnd).toCurrency();
}

void AppendActivityRow(PostingContext& context, const ActivityRecord& udtActivity)
{
    db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    table.addNew();
    table.setValue(f.item, Value(udtActivity.itemRecordNumber));
    table.setValue(f.postingDateTime, udtActivity.postingDateTime);
    table.setValue(f.transactionNumber, Value(udtActivity.transactionNumber));
    table.setValue(f.type, Value(udtActivity.type));
    table.setValue(f.costOrPrice1, Value(udtActivity.costOrPrice1));
    table.setValue(f.costOrPrice2, Value(udtActivity.costOrPrice2));
    writeFigures(table, f, udtActivity);
    table.setValue(f.specialData, Value(udtActivity.specialData));
    table.update();
    // After update() the recordset does not stand on the new row, so the bookmark moves it there.
    table.setBookmark(table.lastModified());
}

void AddActivityRecord(PostingContext& context, const ActivityRecord& udtActivity)
{
    AppendActivityRow(context, udtActivity);
    if (isKeyRatioTotal(udtActivity.type))
        return;
    UpdateItemStats(context, udtActivity, false, 0, udtActivity.type, udtActivity.postingDateTime,
                    udtActivity.quantity, udtActivity.value);
    if (!context.udtKeyRatioTotals.empty())
        AccumulateKeyRatios(context, udtActivity.type, udtActivity.quantity, udtActivity.value);
}

void UpdateActivityRecord(PostingContext& context, const ActivityRecord& udtActivity, RecordUpdate intMode)
{
    if (!FindActivityRecord(context, udtActivity))
        return;
    // A copy, so that the figures before the change are still at hand after the row is written and
    // context is passed on.
    const ActivityRecord onFile = context.udtActivityOnFile;
    db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    table.edit();
    table.setValue(f.costOrPrice1, Value(udtActivity.costOrPrice1));
    table.setValue(f.costOrPrice2, Value(udtActivity.costOrPrice2));
    if (intMode == RecordUpdate::Replace) {
        writeFigures(table, f, udtActivity);
    } else {
        // The new figures are added to those on file: a quantity of 10 on file and 4 given is
        // written as 14. The two costs or prices are replaced in either mode.
        ActivityRecord sum = onFile;
        sum.quantity += udtActivity.quantity;
        sum.value = sum.value + udtActivity.value;
        sum.periodicQtyOnHand += udtActivity.periodicQtyOnHand;
        sum.periodicValOnHand = sum.periodicValOnHand + udtActivity.periodicValOnHand;
        sum.perpetualQtyOnHnd += udtActivity.perpetualQtyOnHnd;
        sum.perpetualValOnHnd = sum.perpetualValOnHnd + udtActivity.perpetualValOnHnd;
        writeFigures(table, f, sum);
    }
    table.update();

    if (isKeyRatioTotal(udtActivity.type))
        return;
    // The old figures go out before the new ones go in. When 14 replaces 10, the first call passes
    // 10 with true, the second 14 with false, and AccumulateKeyRatios gets the difference of 4.
    UpdateItemStats(context, udtActivity, true, 0, udtActivity.type, udtActivity.postingDateTime,
                    onFile.quantity, onFile.value);
    UpdateItemStats(context, udtActivity, false, 0, udtActivity.type, udtActivity.postingDateTime,
                    udtActivity.quantity, udtActivity.value);
    if (!context.udtKeyRatioTotals.empty())
        AccumulateKeyRatios(context, udtActivity.type, udtActivity.quantity - onFile.quantity,
                            udtActivity.value - onFile.value);
}

} // namespace vesk::posting

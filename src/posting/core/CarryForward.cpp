#include "posting/core/CarryForward.h"

#include <utility>

#include "platform/runtime/DateTime.h"
#include "posting/core/ActivityRecords.h"
#include "posting/core/CountAdjustments.h"
#include "posting/core/ItemStatistics.h"
#include "posting/core/KeyRatioTotals.h"

namespace vesk::posting {

namespace {

const QString ItemIndex = QStringLiteral("Item");

// The item's last record that is not a key-ratio total, with the table on it; false when the item
// has none.
bool moveToLastRecordOf(PostingContext& context, qint32 item)
{
    db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    UseIndex(table, ItemIndex);
    table.seek(u"<=", {Value(item), Value(DateTime::sentinel()), Value(qint32(999999999))});
    if (table.noMatch())
        return false;
    for (; !table.bof(); table.movePrevious()) {
        if (LongOf(table.value(f.item)) != item)
            return false;
        if (LongOf(table.value(f.transactionNumber)) != 0)
            return true;
    }
    return false;
}

void deriveAverageCosts(PostingContext& context, qint32 item)
{
    if (!moveToLastRecordOf(context, item))
        return;
    const db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    const double periodicQty = table.value(f.periodicQtyOnHand).toDouble();
    const double perpetualQty = table.value(f.perpetualQtyOnHnd).toDouble();
    const double periodicCost =
        periodicQty != 0 ? table.value(f.periodicValOnHand).toCurrency().toDouble() / periodicQty : 0;
    const double perpetualCost =
        perpetualQty != 0 ? table.value(f.perpetualValOnHnd).toCurrency().toDouble() / perpetualQty : 0;

    // The callers leave the items table on the item (the statistics step does); a caller that did
    // not must still never write another item's costs.
    db::Recordset& items = context.rsItems;
    if (items.eof() || items.bof() || LongOf(items.value(u"Record Number")) != item) {
        UseIndex(items, QStringLiteral("Record Number"));
        items.seek(u"=", {Value(item)});
        if (items.noMatch())
            return;
    }
    items.edit();
    items.setValue(u"Pur Unit Cost Prd", Value(periodicCost));
    items.setValue(u"Pur Unit Cost Ppt", Value(perpetualCost));
    items.update();
    // A recipe item's average costs are also what costing its recipe writes: it is costed again.
    context.strRecipesCosted.clear();
}

// Adds the SA or US record that a count posted before every count kept both lacks, holding the change
// that reaches it: it stood at zero. Its statistics follow; the key-ratio totals are the caller's.
ActivityRecord addMissingAdjustment(PostingContext& context, const ActivityRecord& count, const QString& type,
                                    double quantity, Currency value)
{
    ActivityRecord adjustment = count;
    adjustment.type = type;
    adjustment.quantity = quantity;
    adjustment.value = value;
    AppendActivityRow(context, adjustment);
    UpdateItemStats(context, adjustment, false, 0, type, adjustment.postingDateTime, quantity, value);
    adjustment.quantity = 0;
    adjustment.value = Currency();
    return adjustment;
}

} // namespace

int UsageFactor(const QString& strType)
{
    if (strType == u"OF" || strType == u"OH" || strType == u"PR" || strType == u"RE" || strType == u"RB")
        return 1;
    if (strType == u"TS" || strType == u"TB")
        return -1;
    return 0;
}

bool IsCountType(const QString& strType)
{
    return strType == u"OH" || strType == u"OF";
}

Currency Times(qint16 factor, Currency amount)
{
    return factor == 0 ? Currency() : factor < 0 ? -amount : amount;
}

void CarryBalancesForward(PostingContext& context, CarryStart intFromCurrent,
                          const ActivityRecord& udtActivity, double dblQuantity, Currency curValue,
                          double dblPeriodicQtyDelta, Currency curPeriodicValDelta,
                          double dblPerpetualQtyDelta, Currency curPerpetualValDelta)
{
    const qint16 factor = qint16(UsageFactor(udtActivity.type));
    const double usageQuantity = factor * dblQuantity;
    const Currency usageValue = Times(factor, curValue);

    db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    if (intFromCurrent == CarryStart::AfterCurrent) {
        table.moveNext();
    } else {
        UseIndex(table, ItemIndex);
        table.seek(u">", ItemKeyOf(udtActivity));
        if (table.noMatch()) {
            deriveAverageCosts(context, udtActivity.itemRecordNumber);
            return;
        }
    }

    // The next count's stock adjustment and usage that move, with their changes: their statistics
    // follow at once, the key-ratio totals of their count's list once the walk is done.
    std::vector<std::pair<ActivityRecord, std::pair<double, Currency>>> movedAdjustments;
    const auto changeOf = [&](bool usage) {
        return std::pair<double, Currency>{usage ? usageQuantity : -dblPerpetualQtyDelta,
                                           usage ? usageValue : -curPerpetualValDelta};
    };
    bool counted = false;
    // The last SA and US rows met: the count that ends the walk has them just before it.
    struct Met {
        bool met = false;
        Value time;
        qint32 transaction = 0;
    } lastAdjustment[2];
    for (; !table.eof(); table.moveNext()) {
        if (LongOf(table.value(f.item)) != udtActivity.itemRecordNumber)
            break;
        if (LongOf(table.value(f.transactionNumber)) == 0)
            continue;
        const QString type = TextOf(table.value(f.type));
        if (IsCountType(type)) {
            counted = true;
            break;
        }
        if (type == u"US" || type == u"SA") {
            const bool usage = type == u"US";
            const auto [quantityChange, valueChange] = changeOf(usage);
            lastAdjustment[usage] = {true, table.value(f.postingDateTime),
                                     LongOf(table.value(f.transactionNumber))};
            if (quantityChange == 0 && valueChange == Currency())
                continue;
            ActivityRecord adjustment;
            ReadActivityRecord(context, adjustment);
            table.edit();
            table.setValue(f.quantity, Value(adjustment.quantity + quantityChange));
            table.setValue(f.value, Value(adjustment.value + valueChange));
            table.update();
            UpdateItemStats(context, adjustment, true, 0, adjustment.type, adjustment.postingDateTime,
                            adjustment.quantity, adjustment.value);
            UpdateItemStats(context, adjustment, false, 0, adjustment.type, adjustment.postingDateTime,
                            adjustment.quantity + quantityChange, adjustment.value + valueChange);
            movedAdjustments.push_back({adjustment, {quantityChange, valueChange}});
            continue;
        }
        table.edit();
        table.setValue(f.periodicQtyOnHand,
                       Value(table.value(f.periodicQtyOnHand).toDouble() + dblPeriodicQtyDelta));
        table.setValue(f.periodicValOnHand,
                       Value(table.value(f.periodicValOnHand).toCurrency() + curPeriodicValDelta));
        table.setValue(f.perpetualQtyOnHnd,
                       Value(table.value(f.perpetualQtyOnHnd).toDouble() + dblPerpetualQtyDelta));
        table.setValue(f.perpetualValOnHnd,
                       Value(table.value(f.perpetualValOnHnd).toCurrency() + curPerpetualValDelta));
        table.update();
    }
    // A count posted before every count kept its SA and US may lack them (it equalled the book, or had no
    // usage): the change that reaches it is filed as a new one, and the count's rows put in order.
    if (counted) {
        ActivityRecord count;
        ReadActivityRecord(context, count);
        bool added = false;
        for (const bool usage : {false, true}) {
            const Met& met = lastAdjustment[usage];
            if (met.met && met.transaction == count.transactionNumber &&
                met.time.toDate() == count.postingDateTime.toDate())
                continue;
            const auto [quantityChange, valueChange] = changeOf(usage);
            if (quantityChange == 0 && valueChange == Currency())
                continue;
            movedAdjustments.push_back(
                {addMissingAdjustment(context, count, usage ? QStringLiteral("US") : QStringLiteral("SA"),
                                      quantityChange, valueChange),
                 {quantityChange, valueChange}});
            added = true;
        }
        if (added)
            KeepCountRecordsInOrder(context, count);
    }
    for (const auto& [adjustment, change] : movedAdjustments)
        AdjustCountKeyRatioRecords(context, adjustment, change.first, change.second);
    if (!counted)
        deriveAverageCosts(context, udtActivity.itemRecordNumber);
}

} // namespace vesk::posting

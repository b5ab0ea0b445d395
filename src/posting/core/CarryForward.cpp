#include "posting/core/CarryForward.h"

#include <optional>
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

// The conditions on an item's records after a key and before a key (posting time, then line number);
// "%1" is the comparison of the line number at the same time, which decides whether the key itself
// is in.
const QString AfterKey = QStringLiteral(
    "([Posting Date & Time] > ? OR ([Posting Date & Time] = ? AND [Transaction Number] %1 ?))");
const QString BeforeKey = QStringLiteral(
    "([Posting Date & Time] < ? OR ([Posting Date & Time] = ? AND [Transaction Number] %1 ?))");

std::vector<Value> keyValues(const ActivityRecord& record)
{
    return {record.postingDateTime, record.postingDateTime, Value(record.transactionNumber)};
}

// Whether the item has a count on file before the record's key, or at it when `inclusive` (a count
// being posted is on file, one being unposted no longer is).
bool countedBefore(PostingContext& context, const ActivityRecord& udtActivity, bool inclusive)
{
    std::vector<Value> values{Value(udtActivity.itemRecordNumber)};
    for (const Value& value : keyValues(udtActivity))
        values.push_back(value);
    db::Recordset counts = context.dbCompany.openRecordset(
        QStringLiteral(
            "SELECT TOP 1 [Item Record Number] FROM [Activity File] WHERE [Item Record Number] = ? "
            "AND Type In ('OH', 'OF') AND ") +
            BeforeKey.arg(inclusive ? QStringLiteral("<=") : QStringLiteral("<")),
        db::RecordsetType::Snapshot, values);
    return !counts.eof();
}

// What the item's records from the key of `from` (itself included; from its first record without
// one) up to the key of `count` add to the usage of `count` (receipts, productions and counts raising
// it, transfers lowering it), or with `production` the production among them alone; and whether any
// of them moved the stock.
struct UsageSum {
    double quantity = 0;
    Currency value;
    bool moved = false;
};

UsageSum usageBetween(PostingContext& context, const ActivityRecord* from, const ActivityRecord& count,
                      bool production = false)
{
    std::vector<Value> values{Value(count.itemRecordNumber)};
    QString criteria;
    if (from) {
        for (const Value& value : keyValues(*from))
            values.push_back(value);
        criteria = QStringLiteral(" AND ") + AfterKey.arg(QStringLiteral(">="));
    }
    for (const Value& value : keyValues(count))
        values.push_back(value);
    db::Recordset rows = context.dbCompany.openRecordset(
        QStringLiteral("SELECT Type, Quantity, [Value] FROM [Activity File] WHERE [Item Record Number] = ? "
                       "AND [Transaction Number] <> 0") +
            criteria + QStringLiteral(" AND ") + BeforeKey.arg(QStringLiteral("<")),
        db::RecordsetType::Snapshot, values);
    UsageSum sum;
    for (; !rows.eof(); rows.moveNext()) {
        const QString type = TextOf(rows.value(0));
        const qint16 factor = qint16(production ? (type == u"PR" ? 1 : 0) : UsageFactor(type));
        if (factor == 0)
            continue;
        sum.quantity += factor * rows.value(1).toDouble();
        sum.value = sum.value + Times(factor, rows.value(2).toCurrency());
        sum.moved = true;
    }
    return sum;
}

std::pair<double, Currency> figuresOf(const UsageSum& sum)
{
    return {sum.quantity, sum.value};
}

// How the usage of the count that ends a walk follows the change. It moves by the change, unless
// the count is the item's first (no count up to the record), or the record is a count posted as the
// item's first (the next count's usage then runs from it): its usage is then worked out again.
enum class UsageRule { Moves, FirstCount, FromTheRecord };

UsageRule usageRuleOf(PostingContext& context, const ActivityRecord& udtActivity)
{
    if (!countedBefore(context, udtActivity, true))
        return UsageRule::FirstCount;
    if (IsCountType(udtActivity.type) && !countedBefore(context, udtActivity, false))
        return UsageRule::FromTheRecord;
    return UsageRule::Moves;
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
                          double dblPerpetualQtyDelta, Currency curPerpetualValDelta,
                          const std::optional<std::pair<double, Currency>>& keyRatioUsageChange)
{
    const qint16 factor = qint16(UsageFactor(udtActivity.type));
    const double usageQuantity = factor * dblQuantity;
    const Currency usageValue = Times(factor, curValue);
    // A production's change is in the ingredients' usage already: the totals' usage stays.
    const std::pair<double, Currency> keyRatioUsage =
        keyRatioUsageChange         ? *keyRatioUsageChange
        : udtActivity.type == u"PR" ? std::pair<double, Currency>{0, Currency()}
                                    : std::pair<double, Currency>{usageQuantity, usageValue};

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

    // The next count's stock adjustment and usage that move, with their changes in the key-ratio
    // totals: their statistics follow at once, the totals of their count's list once the walk is done.
    std::vector<std::pair<ActivityRecord, std::pair<double, Currency>>> movedAdjustments;
    const auto changeOf = [&](bool usage) {
        return std::pair<double, Currency>{usage ? usageQuantity : -dblPerpetualQtyDelta,
                                           usage ? usageValue : -curPerpetualValDelta};
    };
    std::optional<UsageRule> rule;
    const auto usageRule = [&] {
        if (!rule)
            rule = usageRuleOf(context, udtActivity);
        return *rule;
    };
    bool counted = false;
    // The last SA and US rows met: the count that ends the walk has them just before it.
    struct Met {
        bool met = false;
        Value time;
        qint32 transaction = 0;
        QByteArray place;
        ActivityRecord record;
    } lastAdjustment[2];
    // Moves the SA or US row the table stands on, its statistics following.
    const auto moveAdjustment = [&](const ActivityRecord& adjustment, std::pair<double, Currency> change,
                                    std::pair<double, Currency> keyRatioChange) {
        table.edit();
        table.setValue(f.quantity, Value(adjustment.quantity + change.first));
        table.setValue(f.value, Value(adjustment.value + change.second));
        table.update();
        UpdateItemStats(context, adjustment, true, 0, adjustment.type, adjustment.postingDateTime,
                        adjustment.quantity, adjustment.value);
        UpdateItemStats(context, adjustment, false, 0, adjustment.type, adjustment.postingDateTime,
                        adjustment.quantity + change.first, adjustment.value + change.second);
        movedAdjustments.push_back({adjustment, keyRatioChange});
    };
    const auto isNothing = [](const std::pair<double, Currency>& change) {
        return change.first == 0 && change.second == Currency();
    };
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
            const std::pair<double, Currency> change = changeOf(usage);
            Met& met = lastAdjustment[usage];
            met = {true, table.value(f.postingDateTime), LongOf(table.value(f.transactionNumber)), {}, {}};
            // A usage that is worked out again waits for its count.
            if (usage && usageRule() != UsageRule::Moves) {
                met.place = table.bookmark();
                ReadActivityRecord(context, met.record);
                continue;
            }
            if (isNothing(change) && (!usage || isNothing(keyRatioUsage)))
                continue;
            ActivityRecord adjustment;
            ReadActivityRecord(context, adjustment);
            moveAdjustment(adjustment, change, usage ? keyRatioUsage : change);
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
            const bool onFile = met.met && met.transaction == count.transactionNumber &&
                                met.time.toDate() == count.postingDateTime.toDate();
            std::pair<double, Currency> change = changeOf(usage);
            std::pair<double, Currency> keyRatioChange = usage ? keyRatioUsage : change;
            if (usage && usageRule() != UsageRule::Moves) {
                const std::pair<double, Currency> old =
                    onFile ? std::pair<double, Currency>{met.record.quantity, met.record.value}
                           : std::pair<double, Currency>{0, Currency()};
                // What the count's usage comes to, with the production in it that the totals leave
                // out, and the production its usage held before the change.
                std::pair<double, Currency> target{0, Currency()};
                std::pair<double, Currency> production{0, Currency()};
                std::pair<double, Currency> oldProduction{0, Currency()};
                if (usageRule() == UsageRule::FirstCount) {
                    // The usage from nothing, when something moved the stock before it: else it is
                    // the item's opening stock.
                    const UsageSum before = usageBetween(context, nullptr, count);
                    if (before.moved) {
                        target = {before.quantity - count.quantity, before.value - count.value};
                        production = figuresOf(usageBetween(context, nullptr, count, true));
                    }
                    if (IsCountType(udtActivity.type)) {
                        // It ran from the count being unposted.
                        oldProduction = figuresOf(usageBetween(context, &udtActivity, count, true));
                    } else {
                        oldProduction = production;
                        if (udtActivity.type == u"PR")
                            oldProduction = {oldProduction.first - usageQuantity,
                                             oldProduction.second - usageValue};
                    }
                } else {
                    const UsageSum since = usageBetween(context, &udtActivity, count);
                    target = {since.quantity - count.quantity, since.value - count.value};
                    production = figuresOf(usageBetween(context, &udtActivity, count, true));
                    // A count reposted: it ran from it before; a new one: from the item's history.
                    oldProduction = context.blnCountUsageOnFile
                                        ? production
                                        : figuresOf(usageBetween(context, nullptr, count, true));
                }
                change = {target.first - old.first, target.second - old.second};
                keyRatioChange = {change.first - production.first + oldProduction.first,
                                  change.second - production.second + oldProduction.second};
                if (onFile) {
                    if (!isNothing(change) || !isNothing(keyRatioChange)) {
                        table.setBookmark(met.place);
                        moveAdjustment(met.record, change, keyRatioChange);
                    }
                    continue;
                }
            } else if (onFile) {
                continue;
            }
            if (isNothing(change) && isNothing(keyRatioChange))
                continue;
            movedAdjustments.push_back(
                {addMissingAdjustment(context, count, usage ? QStringLiteral("US") : QStringLiteral("SA"),
                                      change.first, change.second),
                 keyRatioChange});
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

std::pair<double, Currency> ProductionSinceLastCount(PostingContext& context, const ActivityRecord& udtKey)
{
    db::Recordset last = context.dbCompany.openRecordset(
        QStringLiteral("SELECT TOP 1 [Posting Date & Time], [Transaction Number] FROM [Activity File] WHERE "
                       "[Item Record Number] = ? AND Type In ('OH', 'OF') AND ") +
            BeforeKey.arg(QStringLiteral("<")) +
            QStringLiteral(" ORDER BY [Posting Date & Time] DESC, [Transaction Number] DESC"),
        db::RecordsetType::Snapshot,
        {Value(udtKey.itemRecordNumber), udtKey.postingDateTime, udtKey.postingDateTime,
         Value(udtKey.transactionNumber)});
    if (last.eof())
        return {0, Currency()};
    ActivityRecord from;
    from.itemRecordNumber = udtKey.itemRecordNumber;
    from.postingDateTime = last.value(0);
    from.transactionNumber = LongOf(last.value(1));
    return figuresOf(usageBetween(context, &from, udtKey, true));
}

} // namespace vesk::posting

#include "posting/core/CarryForward.h"

#include <optional>
#include <vector>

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
    const std::optional<Balances> last = LastBalancesOf(context, item);
    if (!last)
        return;
    const AverageCosts averages = AverageCostsOf(*last);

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
    items.setValue(u"Pur Unit Cost Prd", Value(averages.periodic));
    items.setValue(u"Pur Unit Cost Ppt", Value(averages.perpetual));
    items.update();
    // A recipe item's average costs are also what costing its recipe writes: it is costed again.
    context.recipesCosted.clear();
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

// How the usage of the count that ends a walk follows the change. It moves by the change, unless
// the count is the item's first (no count up to the record), or the record is a count posted as the
// item's first (the next count's usage then runs from it): its usage is then worked out again.
enum class UsageRule { Moves, FirstCount, FromTheRecord };

// The last SA or US row a walk met: the count that ends the walk has them just before it.
struct MetAdjustment {
    bool met = false;
    Value time;
    qint32 transaction = 0;
    QByteArray place; // where a usage worked out again waits for its count
    ActivityRecord record;
};

// An SA or US row of the next count that moved or was added, with the change its count's key-ratio
// totals take once the walk is done.
struct MovedAdjustment {
    ActivityRecord adjustment;
    Figures keyRatioChange;
};

// One change carried through the item's later records: the walk to the next count, then that count's
// stock adjustment and usage.
class Carry {
public:
    Carry(PostingContext& context, const CarriedChange& change)
        : m_context(context), m_change(change), m_table(context.rsActivity), m_fields(context.activityFields)
    {
        const qint16 factor = qint16(UsageFactor(change.record.type));
        m_usage = {factor * change.figures.quantity, Times(factor, change.figures.value)};
        // A production's change is in the ingredients' usage already: the totals' usage stays.
        m_keyRatioUsage = change.keyRatioUsage          ? *change.keyRatioUsage
                          : change.record.type == u"PR" ? Figures{}
                                                        : m_usage;
    }

    void run()
    {
        UseIndex(m_table, ItemIndex);
        m_table.seek(u">", ItemKeyOf(m_change.record));
        const bool counted = !m_table.noMatch() && walkToNextCount();
        if (counted)
            settleNextCount();
        for (const MovedAdjustment& moved : m_moved)
            AdjustCountKeyRatioRecords(m_context, moved.adjustment, moved.keyRatioChange.quantity,
                                       moved.keyRatioChange.value);
        if (!counted)
            deriveAverageCosts(m_context, m_change.record.itemRecordNumber);
    }

private:
    // Moves the balances of the item's records up to its next count, and the SA and US rows met;
    // whether a count ends the walk (the table then on it).
    bool walkToNextCount()
    {
        for (; !m_table.eof(); m_table.moveNext()) {
            if (LongOf(m_table.value(m_fields.item)) != m_change.record.itemRecordNumber)
                return false;
            if (LongOf(m_table.value(m_fields.transactionNumber)) == 0)
                continue;
            const QString type = TextOf(m_table.value(m_fields.type));
            if (IsCountType(type))
                return true;
            if (type == u"US" || type == u"SA")
                meetAdjustment(type == u"US");
            else
                moveBalances();
        }
        return false;
    }

    void moveBalances()
    {
        const ActivityFields& f = m_fields;
        const Balances& change = m_change.balances;
        m_table.edit();
        m_table.setValue(
            f.periodicQtyOnHand,
            Value(RoundQuantity(m_table.value(f.periodicQtyOnHand).toDouble() + change.periodicQty)));
        m_table.setValue(f.periodicValOnHand,
                         Value(m_table.value(f.periodicValOnHand).toCurrency() + change.periodicVal));
        m_table.setValue(
            f.perpetualQtyOnHnd,
            Value(RoundQuantity(m_table.value(f.perpetualQtyOnHnd).toDouble() + change.perpetualQty)));
        m_table.setValue(f.perpetualValOnHnd,
                         Value(m_table.value(f.perpetualValOnHnd).toCurrency() + change.perpetualVal));
        m_table.update();
    }

    // The SA or US row the table stands on moves by the change at once, unless it is a usage worked out
    // again, which waits for its count.
    void meetAdjustment(bool usage)
    {
        MetAdjustment& met = m_met[usage];
        met = {true,
               m_table.value(m_fields.postingDateTime),
               LongOf(m_table.value(m_fields.transactionNumber)),
               {},
               {}};
        if (usage && usageRule() != UsageRule::Moves) {
            met.place = m_table.bookmark();
            ReadActivityRecord(m_context, met.record);
            return;
        }
        const Figures change = changeOf(usage);
        if (change.isNothing() && (!usage || m_keyRatioUsage.isNothing()))
            return;
        ActivityRecord adjustment;
        ReadActivityRecord(m_context, adjustment);
        moveAdjustment(adjustment, change, usage ? m_keyRatioUsage : change);
    }

    // The count that ends the walk: its usage worked out again where the rule says so, and the SA or
    // US that a count posted before every count kept both may lack (it equalled the book, or had no
    // usage) filed as a new one holding the change that reaches it, the count's rows put in order.
    void settleNextCount()
    {
        ActivityRecord count;
        ReadActivityRecord(m_context, count);
        bool added = false;
        for (const bool usage : {false, true})
            added = settleAdjustment(count, usage) || added;
        if (added)
            KeepCountRecordsInOrder(m_context, count);
    }

    // Whether an SA or US row was added to the count.
    bool settleAdjustment(const ActivityRecord& count, bool usage)
    {
        const MetAdjustment& met = m_met[usage];
        const bool onFile = met.met && met.transaction == count.transactionNumber &&
                            met.time.toDate() == count.postingDateTime.toDate();
        Figures change = changeOf(usage);
        Figures keyRatioChange = usage ? m_keyRatioUsage : change;
        if (usage && usageRule() != UsageRule::Moves) {
            const Figures old = onFile ? figuresOf(met.record) : Figures{};
            const UsageChange worked = usageWorkedOutAgain(count, old);
            change = worked.usage;
            keyRatioChange = worked.keyRatio;
            if (onFile) {
                if (!change.isNothing() || !keyRatioChange.isNothing()) {
                    m_table.setBookmark(met.place);
                    moveAdjustment(met.record, change, keyRatioChange);
                }
                return false;
            }
        } else if (onFile) {
            return false;
        }
        if (change.isNothing() && keyRatioChange.isNothing())
            return false;
        m_moved.push_back(
            {addMissingAdjustment(m_context, count, usage ? QStringLiteral("US") : QStringLiteral("SA"),
                                  change.quantity, change.value),
             keyRatioChange});
        return true;
    }

    struct UsageChange {
        Figures usage;
        Figures keyRatio;
    };

    // The count's usage worked out again against the `old` one on file: what it comes to, with the
    // production in it that the totals leave out, against the production its usage held before.
    UsageChange usageWorkedOutAgain(const ActivityRecord& count, const Figures& old)
    {
        const ActivityRecord& record = m_change.record;
        Figures target;
        Figures production;
        Figures oldProduction;
        if (usageRule() == UsageRule::FirstCount) {
            const UsageSince before = UsageBefore(m_context, count);
            target = UsageOfCount(before, figuresOf(count));
            production = before.production;
            if (IsCountType(record.type)) {
                // It ran from the count being unposted.
                oldProduction = UsageBefore(m_context, count, &record).production;
            } else {
                oldProduction = production;
                if (record.type == u"PR")
                    oldProduction = oldProduction - m_usage;
            }
        } else {
            // It runs from the record, a count posted as the item's first.
            const UsageSince since = UsageBefore(m_context, count, &record);
            target = UsageOfCount(since, figuresOf(count));
            production = since.production;
            // A count reposted: it ran from it before; a new one: from the item's history before it.
            oldProduction = m_context.blnCountUsageOnFile
                                ? production
                                : production + UsageBefore(m_context, record).production;
        }
        const Figures change = target - old;
        return {change, change - production + oldProduction};
    }

    Figures changeOf(bool usage) const
    {
        return usage ? m_usage : Figures{-m_change.balances.perpetualQty, -m_change.balances.perpetualVal};
    }

    UsageRule usageRule()
    {
        if (!m_rule) {
            if (m_change.postedCountFollowsCount)
                m_rule = *m_change.postedCountFollowsCount ? UsageRule::Moves : UsageRule::FromTheRecord;
            else
                m_rule =
                    CountOnFileUpTo(m_context, m_change.record) ? UsageRule::Moves : UsageRule::FirstCount;
        }
        return *m_rule;
    }

    // Moves the SA or US row the table stands on, its statistics following; its count's key-ratio
    // totals follow once the walk is done.
    void moveAdjustment(const ActivityRecord& adjustment, const Figures& change,
                        const Figures& keyRatioChange)
    {
        Figures moved = figuresOf(adjustment) + change;
        moved.quantity = RoundQuantity(moved.quantity);
        m_table.edit();
        m_table.setValue(m_fields.quantity, Value(moved.quantity));
        m_table.setValue(m_fields.value, Value(moved.value));
        m_table.update();
        UpdateItemStats(m_context, adjustment, true, 0, adjustment.type, adjustment.postingDateTime,
                        adjustment.quantity, adjustment.value);
        UpdateItemStats(m_context, adjustment, false, 0, adjustment.type, adjustment.postingDateTime,
                        moved.quantity, moved.value);
        m_moved.push_back({adjustment, keyRatioChange});
    }

    PostingContext& m_context;
    const CarriedChange& m_change;
    db::Recordset& m_table;
    const ActivityFields& m_fields;
    Figures m_usage;         // what the next count's usage moves by
    Figures m_keyRatioUsage; // what that usage moves by in the key-ratio totals
    std::optional<UsageRule> m_rule;
    MetAdjustment m_met[2]; // the last SA and US met
    std::vector<MovedAdjustment> m_moved;
};

} // namespace

Balances BalancesOf(const ActivityRecord& record)
{
    return {record.periodicQtyOnHand, record.periodicValOnHand, record.perpetualQtyOnHnd,
            record.perpetualValOnHnd};
}

Balances operator-(const Balances& a, const Balances& b)
{
    return {a.periodicQty - b.periodicQty, a.periodicVal - b.periodicVal, a.perpetualQty - b.perpetualQty,
            a.perpetualVal - b.perpetualVal};
}

AverageCosts AverageCostsOf(const Balances& balances)
{
    return {balances.periodicQty != 0 ? balances.periodicVal.toDouble() / balances.periodicQty : 0,
            balances.perpetualQty != 0 ? balances.perpetualVal.toDouble() / balances.perpetualQty : 0};
}

std::optional<Balances> LastBalancesOf(PostingContext& context, qint32 item)
{
    if (!moveToLastRecordOf(context, item))
        return std::nullopt;
    const db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    return Balances{
        table.value(f.periodicQtyOnHand).toDouble(), table.value(f.periodicValOnHand).toCurrency(),
        table.value(f.perpetualQtyOnHnd).toDouble(), table.value(f.perpetualValOnHnd).toCurrency()};
}

void CarryBalancesForward(PostingContext& context, const CarriedChange& change)
{
    Carry(context, change).run();
}

} // namespace vesk::posting

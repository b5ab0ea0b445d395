#include "items/core/StockEstimate.h"

#include <optional>
#include <vector>

#include "items/core/CountTypes.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateTime.h"

namespace vesk::items {

namespace {

// The record types that move the stock, their kind and their direction: receipts and production in;
// transfers, sales, raw waste, depletions and usage out. Counts, their stock adjustments, orders and the
// records of lists that move no stock do not count as movements.
struct StockMovement {
    QStringView type;
    Movement kind;
    int direction;
};
constexpr StockMovement stockMovements[] = {
    {u"RE", Movement::Received, 1},     {u"RB", Movement::Received, 1},     {u"PR", Movement::Received, 1},
    {u"TS", Movement::Transferred, -1}, {u"TB", Movement::Transferred, -1}, {u"WS", Movement::RawWaste, -1},
    {u"SS", Movement::Sold, -1},        {u"DE", Movement::Used, -1},        {u"US", Movement::Used, -1},
};

const StockMovement* movementOf(const Value& type)
{
    const QString code = type.isNull() ? QString() : type.toText().toUpper();
    for (const StockMovement& movement : stockMovements)
        if (movement.type == code)
            return &movement;
    return nullptr;
}

double quantityOf(const Value& field)
{
    return field.isNull() ? 0 : field.toDouble();
}

Currency valueOf(const Value& field)
{
    return field.isNull() ? Currency() : field.toCurrency();
}

// The key of a record in the item's history.
struct RecordKey {
    DateTime time;
    qint32 transaction = 0;
};

bool isAfter(const DateTime& time, qint32 transaction, const RecordKey& key)
{
    return time > key.time || (time == key.time && transaction > key.transaction);
}

// The item's latest count record (a count or a full count); none when it was never counted. Read
// backwards along the "Item" index from the item's last record to its last count.
std::optional<RecordKey> lastCountOf(db::Database& company, qint32 item)
{
    db::Recordset last = company.openRecordset(
        QStringLiteral(
            "SELECT TOP 1 c.[Posting Date & Time], c.[Transaction Number] FROM [Activity File] AS c "
            "WHERE c.[Item Record Number] = ? AND c." VESK_COUNT_TYPES_CONDITION " AND c.[Transaction "
            "Number] <> 0 ORDER BY c.[Posting Date & Time] DESC, c.[Transaction Number] DESC"),
        db::RecordsetType::Snapshot, {Value(item)});
    if (last.eof() || last.value(0).isNull())
        return std::nullopt;
    return RecordKey{last.value(0).toDate(), last.value(1).toLong()};
}

// The query of an item's last record, `dateCriterion` added to its criteria.
QString lastBalanceQuery(const QString& dateCriterion)
{
    return QStringLiteral(
               "SELECT TOP 1 b.[Perpetual Qty On Hnd], b.[Perpetual Val On Hnd] FROM [Activity File] "
               "AS b WHERE b.[Item Record Number] = ? AND b.[Transaction Number] <> 0%1 ORDER BY "
               "b.[Posting Date & Time] DESC, b.[Transaction Number] DESC, b.rowid DESC")
        .arg(dateCriterion);
}

// The perpetual balance on the item's last record (last by posting time, transaction number, then the
// order of writing), of those dated before `before` when it is given; none when there is no such record.
// One seek on the "Item" index (item, time, transaction number), read backwards.
std::optional<Stock> lastBalance(db::Database& company, qint32 item, const std::optional<DateTime>& before)
{
    // Made once: a list of items is estimated item by item through them.
    static const QString lastOfAll = lastBalanceQuery(QString());
    static const QString lastBefore = lastBalanceQuery(QStringLiteral(" AND b.[Posting Date & Time] < ?"));
    std::vector<Value> parameters{Value(item)};
    if (before)
        parameters.push_back(Value(*before));
    db::Recordset last =
        company.openRecordset(before ? lastBefore : lastOfAll, db::RecordsetType::Snapshot, parameters);
    if (last.eof())
        return std::nullopt;
    return Stock{quantityOf(last.value(0)), valueOf(last.value(1))};
}

} // namespace

Stock estimatedStock(db::Database& company, qint32 item, const Stock& counted)
{
    return lastBalance(company, item, std::nullopt).value_or(counted);
}

MovedSinceCount movedSinceLastCount(db::Database& company, qint32 item, const Value& lastCountDate)
{
    // The walk starts at the count's time: the records up to the count's key (its adjustment and usage
    // included) only set the balance the movements after it start from.
    const std::optional<RecordKey> count = lastCountOf(company, item);
    DateTime from = DateTime::emptyDate();
    Stock balance;
    if (count) {
        from = count->time;
    } else if (lastCountDate.isDate()) {
        // A count brought in without its history: what came on the days after it.
        from = *DateTime::fromDayNumber(lastCountDate.toDate().dayNumber() + 1);
        balance = lastBalance(company, item, from).value_or(Stock{});
    }
    db::Recordset records = company.openRecordset(
        QStringLiteral(
            "SELECT m.Type, m.[Posting Date & Time], m.[Transaction Number], m.[Perpetual Qty On "
            "Hnd], m.[Perpetual Val On Hnd] FROM [Activity File] AS m WHERE m.[Item Record Number] "
            "= ? AND m.[Transaction Number] <> 0 AND m.[Posting Date & Time] >= ? ORDER BY "
            "m.[Posting Date & Time], m.[Transaction Number], m.rowid"),
        db::RecordsetType::Snapshot, {Value(item), Value(from)});
    MovedSinceCount since;
    for (; !records.eof(); records.moveNext()) {
        const Stock after{quantityOf(records.value(3)), valueOf(records.value(4))};
        const bool moves = !count || isAfter(records.value(1).toDate(), records.value(2).toLong(), *count);
        if (const StockMovement* movement = movementOf(records.value(0)); movement && moves) {
            Moved& kind = since.byKind[std::size_t(movement->kind)];
            kind.quantity += movement->direction * (after.quantity - balance.quantity);
            kind.value = movement->direction > 0 ? kind.value + (after.value - balance.value)
                                                 : kind.value - (after.value - balance.value);
        }
        balance = after;
    }
    return since;
}

} // namespace vesk::items

#include "items/core/StockEstimate.h"

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateTime.h"

namespace vesk::items {

namespace {

// The record types that move the stock, their kind and their direction: receipts and production in;
// transfers, sales, raw waste, depletions and usage out. Counts, their stock adjustments, orders and
// the records of lists that move no stock (a prepared item's sale, transfer or waste moves its
// ingredients, by their depletions) do not.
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

// The types of the count records: a count and a full count.
constexpr QStringView countTypes[] = {u"OH", u"OF"};

const StockMovement* movementOf(const QString& type)
{
    for (const StockMovement& movement : stockMovements)
        if (movement.type == type)
            return &movement;
    return nullptr;
}

// "('RE', 'RB', ...)": the types that move the stock.
QString movementTypeList()
{
    QStringList types;
    for (const StockMovement& movement : stockMovements)
        types << u'\'' + movement.type.toString() + u'\'';
    return u'(' + types.join(QStringLiteral(", ")) + u')';
}

// The item's latest record of one count type: the last entry of its range of the "Item Type" index
// (item, type, time, transaction number), found by one seek however long the item's history is.
// Key-ratio totals, which borrow an item's number with transaction number 0, are not its records.
std::optional<CountRecord> lastOfType(db::Database& company, qint32 item, QStringView type)
{
    db::Recordset last = company.openRecordset(
        QStringLiteral("SELECT TOP 1 c.[Posting Date & Time], c.[Transaction Number] FROM [Activity File] AS c "
                       "WHERE c.[Item Record Number] = ? AND c.Type = ? AND c.[Transaction Number] <> 0 ORDER "
                       "BY c.[Posting Date & Time] DESC, c.[Transaction Number] DESC"),
        db::RecordsetType::Snapshot, {Value(item), Value(type.toString())});
    if (last.eof() || last.value(0).isNull())
        return std::nullopt;
    return CountRecord{last.value(0).toDate(), last.value(1).toLong()};
}

bool isLater(const CountRecord& a, const CountRecord& b)
{
    return a.time > b.time || (a.time == b.time && a.transaction > b.transaction);
}

// The movements of one item by type (type, quantity, value at cost) after a count, or from a date
// on: one range of the "Item Type" index per type, read without the records themselves. A sale's
// value is what it brought in; at cost it is its quantity at the cost its record keeps.
QString movementsByType(bool afterCount)
{
    return QStringLiteral(
               "SELECT m.Type, Sum(m.Quantity), Sum(IIf(m.Type = 'SS', CCur(m.Quantity * m.[Cost Or Price "
               "1]), m.Value)) FROM [Activity File] AS m WHERE m.[Item Record Number] = ? AND m.Type IN %1 "
               "AND m.[Transaction Number] <> 0 AND m.[Posting Date & Time] >= ?%2 GROUP BY m.Type")
        .arg(movementTypeList(),
             afterCount ? QStringLiteral(" AND (m.[Posting Date & Time] > ? OR m.[Transaction Number] > ?)")
                        : QString());
}

// Adds the records of a reading grouped by type (type, quantity, value at cost).
void addMovements(MovedSinceCount& since, db::Recordset& moved)
{
    for (; !moved.eof(); moved.moveNext()) {
        const StockMovement* movement =
            movementOf(moved.value(0).isNull() ? QString() : moved.value(0).toText().toUpper());
        if (!movement)
            continue;
        const Value quantity = moved.value(1);
        const Value value = moved.value(2);
        const double units = quantity.isNull() ? 0 : quantity.toDouble();
        const Currency amount = value.isNull() ? Currency() : value.toCurrency();
        Moved& kind = since.byKind[std::size_t(movement->kind)];
        kind.quantity += units;
        kind.value = kind.value + amount;
        since.quantity += movement->direction * units;
        since.value = movement->direction > 0 ? since.value + amount : since.value - amount;
    }
}

} // namespace

std::optional<CountRecord> lastCountOf(db::Database& company, qint32 item)
{
    std::optional<CountRecord> latest;
    for (QStringView type : countTypes) {
        const std::optional<CountRecord> last = lastOfType(company, item, type);
        if (last && (!latest || isLater(*last, *latest)))
            latest = last;
    }
    return latest;
}

MovedSinceCount movedSinceLastCount(db::Database& company, qint32 item, const Value& lastCountDate)
{
    MovedSinceCount since;
    if (const std::optional<CountRecord> count = lastCountOf(company, item)) {
        // At the count's own time only the records numbered after it: its stock adjustment and usage
        // lie with it.
        db::Recordset moved = company.openRecordset(
            movementsByType(true), db::RecordsetType::Snapshot,
            {Value(item), Value(count->time), Value(count->time), Value(count->transaction)});
        addMovements(since, moved);
        return since;
    }
    // A count brought in without its history: what came on the days after it; no count at all: all.
    DateTime from = DateTime::emptyDate();
    if (lastCountDate.isDate())
        from = *DateTime::fromDayNumber(lastCountDate.toDate().dayNumber() + 1);
    db::Recordset moved =
        company.openRecordset(movementsByType(false), db::RecordsetType::Snapshot, {Value(item), Value(from)});
    addMovements(since, moved);
    return since;
}

} // namespace vesk::items

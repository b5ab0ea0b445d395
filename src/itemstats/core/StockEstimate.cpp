#include "itemstats/core/StockEstimate.h"

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::itemstats {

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
    {u"RE", Movement::Received, 1},    {u"RB", Movement::Received, 1}, {u"PR", Movement::Received, 1},
    {u"TS", Movement::Transferred, -1}, {u"TB", Movement::Transferred, -1}, {u"WS", Movement::RawWaste, -1},
    {u"SS", Movement::Sold, -1},       {u"DE", Movement::Used, -1},    {u"US", Movement::Used, -1},
};

const StockMovement* movementOf(const QString& type)
{
    for (const StockMovement& movement : stockMovements)
        if (movement.type == type)
            return &movement;
    return nullptr;
}

// "('RE', 'RB', ...)": the types that move the stock, or those that move it in one direction.
QString typeList(int direction)
{
    QStringList types;
    for (const StockMovement& movement : stockMovements)
        if (direction == 0 || movement.direction == direction)
            types << u'\'' + movement.type.toString() + u'\'';
    return u'(' + types.join(QStringLiteral(", ")) + u')';
}

const QString countTypes = QStringLiteral("('OH', 'OF')");

// The records `m` of the item after its last count. They are read from the count's time on through the
// item index (item, time, transaction number); of those at the count's very time, the ones numbered up
// to a count of that time lie with the count. Without a count, the range starts on the day after the
// last count date, or at the first day there is when that is Null.
QString afterLastCount(const QString& item, const QString& lastCountDate)
{
    const QString lastCountTime =
        QStringLiteral("(SELECT Max(c.[Posting Date & Time]) FROM [Activity File] AS c WHERE c.[Item Record "
                       "Number] = %1 AND c.[Transaction Number] <> 0 AND c.Type IN %2)")
            .arg(item, countTypes);
    return QStringLiteral(
               "m.[Item Record Number] = %1 AND m.[Transaction Number] <> 0 AND m.Type IN %2 AND m.[Posting "
               "Date & Time] >= Nz(%3, IIf(%4 Is Null, #1/1/100#, DateValue(%4) + 1)) AND NOT EXISTS "
               "(SELECT 1 FROM [Activity File] AS c WHERE c.[Item Record Number] = m.[Item Record Number] "
               "AND c.[Posting Date & Time] = m.[Posting Date & Time] AND c.[Transaction Number] >= "
               "m.[Transaction Number] AND c.[Transaction Number] <> 0 AND c.Type IN %5)")
        .arg(item, typeList(0), lastCountTime, lastCountDate, countTypes);
}

} // namespace

MovedSinceCount movedSinceLastCount(db::Database& company, qint32 item, const Value& lastCountDate)
{
    // The parameters in the order the criterion names them: the item twice, then the date twice.
    db::Recordset moved = company.openRecordset(
        QStringLiteral("SELECT m.Type, Sum(m.Quantity), Sum(m.Value) FROM [Activity File] AS m WHERE ") +
            afterLastCount(QStringLiteral("?"), QStringLiteral("?")) + QStringLiteral(" GROUP BY m.Type"),
        db::RecordsetType::Snapshot, {Value(item), Value(item), lastCountDate, lastCountDate});
    MovedSinceCount since;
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
    return since;
}

QString movedSinceLastCountSql(const QString& item, const QString& lastCountDate)
{
    return QStringLiteral("Nz((SELECT Sum(IIf(m.Type IN %1, m.Quantity, -m.Quantity)) FROM [Activity File] "
                          "AS m WHERE %2), 0)")
        .arg(typeList(1), afterLastCount(item, lastCountDate));
}

} // namespace vesk::itemstats

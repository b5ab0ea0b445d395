#include "items/core/StockEstimate.h"

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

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

// A field of the item's latest count record, newest first through the item index (item, time,
// transaction number): it is found after the records that came after it. Null without a count.
QString lastCountField(const QString& field, const QString& item)
{
    return QStringLiteral(
               "(SELECT TOP 1 c.%1 FROM [Activity File] AS c WHERE c.[Item Record Number] = %2 AND "
               "c.[Transaction Number] <> 0 AND c.Type IN %3 ORDER BY c.[Posting Date & Time] DESC, "
               "c.[Transaction Number] DESC)")
        .arg(field, item, countTypes);
}

// The item's stock movements `m` from its last count's time on, read as one range of the item index.
// Without a count the range starts on the day after the last count date, or at the first day there is
// when that is Null.
QString fromLastCount(const QString& item, const QString& lastCountDate)
{
    return QStringLiteral("m.[Item Record Number] = %1 AND m.[Transaction Number] <> 0 AND m.Type IN %2 AND "
                          "m.[Posting Date & Time] >= Nz(%3, IIf(%4 Is Null, #1/1/100#, DateValue(%4) + 1))")
        .arg(item, typeList(0), lastCountField(QStringLiteral("[Posting Date & Time]"), item), lastCountDate);
}

// Of those, the ones that lie with the count: at its very time and numbered up to it (its own stock
// adjustment and usage). What moved after the count is the first range less this one.
QString withLastCount(const QString& item)
{
    return QStringLiteral("m.[Item Record Number] = %1 AND m.[Transaction Number] <> 0 AND m.Type IN %2 AND "
                          "m.[Posting Date & Time] = %3 AND m.[Transaction Number] <= %4")
        .arg(item, typeList(0), lastCountField(QStringLiteral("[Posting Date & Time]"), item),
             lastCountField(QStringLiteral("[Transaction Number]"), item));
}

// Adds the records of a reading grouped by type (type, quantity, value) with the sign given.
void addMovements(MovedSinceCount& since, db::Recordset& moved, int sign)
{
    for (; !moved.eof(); moved.moveNext()) {
        const StockMovement* movement =
            movementOf(moved.value(0).isNull() ? QString() : moved.value(0).toText().toUpper());
        if (!movement)
            continue;
        const Value quantity = moved.value(1);
        const Value value = moved.value(2);
        const double units = sign * (quantity.isNull() ? 0 : quantity.toDouble());
        const Currency amount = value.isNull() ? Currency() : value.toCurrency();
        const Currency signedAmount = sign > 0 ? amount : -amount;
        Moved& kind = since.byKind[std::size_t(movement->kind)];
        kind.quantity += units;
        kind.value = kind.value + signedAmount;
        since.quantity += movement->direction * units;
        since.value = movement->direction > 0 ? since.value + signedAmount : since.value - signedAmount;
    }
}

} // namespace

MovedSinceCount movedSinceLastCount(db::Database& company, qint32 item, const Value& lastCountDate)
{
    const QString byType = QStringLiteral(
        "SELECT m.Type, Sum(m.Quantity), Sum(m.Value) FROM [Activity File] AS m WHERE %1 GROUP BY "
        "m.Type");
    const QString parameter = QStringLiteral("?");
    MovedSinceCount since;
    db::Recordset from =
        company.openRecordset(byType.arg(fromLastCount(parameter, parameter)), db::RecordsetType::Snapshot,
                              {Value(item), Value(item), lastCountDate, lastCountDate});
    addMovements(since, from, 1);
    db::Recordset with =
        company.openRecordset(byType.arg(withLastCount(parameter)), db::RecordsetType::Snapshot,
                              {Value(item), Value(item), Value(item)});
    addMovements(since, with, -1);
    return since;
}

QString movedSinceLastCountSql(const QString& item, const QString& lastCountDate)
{
    const QString net = QStringLiteral(
        "Nz((SELECT Sum(IIf(m.Type IN %1, m.Quantity, -m.Quantity)) FROM [Activity File] AS m WHERE %2), 0)");
    return QStringLiteral("(%1 - %2)")
        .arg(net.arg(typeList(1), fromLastCount(item, lastCountDate)),
             net.arg(typeList(1), withLastCount(item)));
}

} // namespace vesk::items

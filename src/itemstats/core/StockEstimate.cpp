#include "itemstats/core/StockEstimate.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::itemstats {

namespace {

// How a record of the type moves the stock: receipts and production in; transfers, sales, raw waste,
// depletions and usage out. Counts, their stock adjustments, orders and the records of lists that move
// no stock (a prepared item's sale, transfer or waste moves its ingredients, by their depletions) do not.
int stockDirection(const QString& type)
{
    if (type == u"RE" || type == u"RB" || type == u"PR")
        return 1;
    if (type == u"TS" || type == u"TB" || type == u"WS" || type == u"SS" || type == u"DE" || type == u"US")
        return -1;
    return 0;
}

} // namespace

MovedSinceCount movedSinceLastCount(db::Database& company, qint32 item, const Value& lastCountDate)
{
    const QString movements = QStringLiteral(
        "SELECT Type, Sum(Quantity) AS Moved, Sum(Value) AS MovedValue FROM [Activity File] WHERE [Item "
        "Record Number] = ? AND [Transaction Number] <> 0");
    const QString byType = QStringLiteral(" GROUP BY Type");
    db::Recordset count = company.openRecordset(
        QStringLiteral("SELECT TOP 1 [Posting Date & Time], [Transaction Number] FROM [Activity File] WHERE "
                       "[Item Record Number] = ? AND [Transaction Number] <> 0 AND Type IN ('OH', 'OF') "
                       "ORDER BY [Posting Date & Time] DESC, [Transaction Number] DESC"),
        db::RecordsetType::Snapshot, {Value(item)});
    db::Recordset moved;
    if (!count.eof()) {
        const Value time = count.value(0);
        moved =
            company.openRecordset(movements +
                                      QStringLiteral(" AND ([Posting Date & Time] > ? OR ([Posting Date & "
                                                     "Time] = ? AND [Transaction Number] > ?))") +
                                      byType,
                                  db::RecordsetType::Snapshot, {Value(item), time, time, count.value(1)});
    } else if (lastCountDate.isDate()) {
        const DateTime dayAfter = DateTime::fromDayNumber(lastCountDate.toDate().dayNumber() + 1).value();
        moved = company.openRecordset(movements + QStringLiteral(" AND [Posting Date & Time] >= ?") + byType,
                                      db::RecordsetType::Snapshot, {Value(item), Value(dayAfter)});
    } else {
        moved = company.openRecordset(movements + byType, db::RecordsetType::Snapshot, {Value(item)});
    }
    MovedSinceCount since;
    for (; !moved.eof(); moved.moveNext()) {
        const int direction = stockDirection(moved.value(0).isNull() ? QString() : moved.value(0).toText());
        if (direction == 0)
            continue;
        const Value quantity = moved.value(1);
        const Value value = moved.value(2);
        since.quantity += direction * (quantity.isNull() ? 0 : quantity.toDouble());
        const Currency amount = value.isNull() ? Currency() : value.toCurrency();
        since.value = direction > 0 ? since.value + amount : since.value - amount;
    }
    return since;
}

} // namespace vesk::itemstats

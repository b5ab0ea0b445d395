/*
 * Fills a work table with one estimated stock figure per item on the target list.
 * MakeEstimatedStock creates the table, reads the list's items into a snapshot and writes a row
 * for each from what items::estimatedStock answers; DropEstimatedStock removes the table again.
 */
#include "purchasing/EstimatedStock.h"

#include "items/core/StockEstimate.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "purchasing/TargetLines.h"

namespace vesk::purchasing {

namespace {

db::FieldDef field(const QString& name, db::FieldType type)
{
    db::FieldDef definition;
    definition.name = name;
    definition.type = type;
    return definition;
}

db::TableDef estimatedStockDefinition()
{
    db::TableDef table;
    table.name = estimatedStockTable;
    table.fields = {field(QStringLiteral("Item Record Number"), db::FieldType::Long),
                    field(QStringLiteral("Estimated Stock"), db::FieldType::Double)};
    db::IndexDef key;
    key.name = QStringLiteral("Item");
    key.fields = {QStringLiteral("Item Record Number")};
    // The table takes one row per item at most: a second row for the same item would break this
    // key.
    key.unique = key.primary = true;
    table.indexes = {key};
    return table;
}

} // namespace

bool MakeEstimatedStock(db::Database& company, const std::vector<Value>& list, Progress& progress)
{
    company.createTable(estimatedStockDefinition());
    // An item on three lines joins three times; DISTINCT brings it back to one row, as the table's
    // unique key requires.
    db::Recordset items = company.openRecordset(
        QStringLiteral("SELECT DISTINCT Items.[Record Number], Items.[Stock On Hand Qty] FROM [List Bodies] "
                       "INNER JOIN Items ON [List Bodies].[Item Record Number] = Items.[Record Number]") +
            itemLinesCriterion(),
        db::RecordsetType::Snapshot, list);
    db::Recordset rows = company.openRecordset(estimatedStockTable, db::RecordsetType::Table);
    for (; !items.eof(); items.moveNext()) {
        const qint32 item = items.value(0).toLong();
        const Value onHand = items.value(1);
        // An item with no on-hand quantity is handed on as counted at 0.
        const items::Stock counted{.quantity = onHand.isNull() ? 0 : onHand.toDouble()};
        rows.addNew();
        rows.setValue(u"Item Record Number", Value(item));
        rows.setValue(u"Estimated Stock", Value(items::estimatedStock(company, item, counted).quantity));
        rows.update();
        progress.step();
        // Asked after the row is written, so the item just stepped is already in the table when
        // the run stops.
        if (progress.stopRequested())
            return false;
    }
    return true;
}

void DropEstimatedStock(db::Database& company)
{
    company.dropTable(estimatedStockTable);
}

} // namespace vesk::purchasing

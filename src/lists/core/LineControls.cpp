/*
 * Reads and stores the options in a single setup row and keeps the whole-range marker of the
 * selection sets. OpenLineControls delivers the row, creating it when needed; the field helpers
 * then work on that open recordset, while the set functions go to the Selections table by set
 * name.
 */
#include "lists/core/LineControls.h"

#include "lists/core/ItemRangeSelection.h"
#include "platform/db/Database.h"

namespace vesk::lists {

db::Recordset OpenLineControls(db::Database& company)
{
    db::Recordset row = company.openRecordset(
        QStringLiteral("SELECT * FROM [General Setups] WHERE [Setup] = 'Line Controls'"));
    if (row.eof()) {
        row.addNew();
        row.setValue(u"Setup", Value(QStringLiteral("Line Controls")));
        row.update();
        // Runs the query again, so that the recordset handed back stands on the stored row.
        row.requery();
    }
    return row;
}

int lineControlIndex(const db::Recordset& row, QStringView field)
{
    const Value value = row.value(field);
    return value.isNull() ? 0 : value.toInteger();
}

bool lineControlSet(const db::Recordset& row, QStringView field)
{
    const Value value = row.value(field);
    // The null test comes first, so a field never filled in reads as an unchecked box.
    return !value.isNull() && value.toBool();
}

void storeLineControl(db::Recordset& row, QStringView field, const Value& value)
{
    // Each call is a complete edit and update, so no change stays pending between two options.
    row.edit();
    row.setValue(field, value);
    row.update();
}

QString SelectionCountText(db::Database& company, const QString& setName)
{
    db::Recordset count = company.openRecordset(
        QStringLiteral("SELECT Count(Group) As GroupCount FROM [Selections] WHERE [Group] = ?"),
        db::RecordsetType::Snapshot, {Value(setName)});
    // Counting an empty set still returns a row, holding 0, which becomes "None Selected".
    const qint32 rows = count.eof() ? 0 : count.value(u"GroupCount").toLong();
    return rows == 0 ? QStringLiteral("None Selected") : QString::number(rows) + QStringLiteral(" Selected");
}

bool SetHoldsWholeRange(db::Database& company, const QString& setName)
{
    db::Recordset marker = company.openRecordset(
        QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ? AND [Selection] = ?"),
        db::RecordsetType::Snapshot, {Value(setName), Value(MarkAllSelection)});
    return !marker.eof();
}

void SetWholeRange(db::Database& company, const QString& setName, bool whole)
{
    if (whole) {
        company.execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                        {Value(setName), Value(MarkAllSelection)}, db::OnRowError::Fail);
        return;
    }
    // One marker row goes, as clearing the box deletes the row it finds.
    db::Recordset marker = company.openRecordset(
        QStringLiteral("SELECT * FROM [Selections] WHERE [Group] = ? AND [Selection] = ?"),
        db::RecordsetType::Dynaset, {Value(setName), Value(MarkAllSelection)});
    // Clearing a set that has no marker changes nothing.
    if (!marker.eof())
        marker.deleteRecord();
}

} // namespace vesk::lists

/*
 * Adds items to the Items table, either from an existing one or nearly blank. CopyItem works in a
 * fixed order: find the source, store the new item, read back its number, then copy the extension
 * row and the recipe lines, which are linked by that number. Item fields pass through copiedValue,
 * which applies the overrides, while addCopyOf copies the linked rows by field name. A field that
 * is not set is left to the table, which is how counters and stock figures start afresh.
 */
#include "items/core/ItemCopy.h"

#include <QSet>

#include "items/core/ItemTypes.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

namespace vesk::items {

namespace {

// What a copy does not take over: the item's own number, and the stock and the current period's
// activity, which belong to the source.
const QSet<QString>& fieldsNotCopied()
{
    // The names must match the table's field names exactly, as contains compares letter case. A
    // new field that holds stock or current activity has to be added here, or copies will take
    // over the source's figure.
    static const QSet<QString> fields{
        QStringLiteral("Record Number"),       QStringLiteral("Last Count Date"),
        QStringLiteral("Stock On Hand Qty"),   QStringLiteral("Stock On Hand Val"),
        QStringLiteral("Transfers Qty Curr"),  QStringLiteral("Transfers Val Curr"),
        QStringLiteral("Usage Qty Curr"),      QStringLiteral("Usage Val Curr"),
        QStringLiteral("Depletions Qty Curr"), QStringLiteral("Depletions Val Curr"),
        QStringLiteral("Receipts Qty Curr"),   QStringLiteral("Receipts Val Curr"),
        QStringLiteral("Raw Waste Qty Curr"),  QStringLiteral("Raw Waste Val Curr")};
    return fields;
}

QString textOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

// The value a copy's field takes: an override, the notes of where it came from, or the source's.
Value copiedValue(const db::Recordset& source, const QString& field, const QString& notesHeading,
                  const CopyOverrides& overrides)
{
    // An empty text means no override, so a copy cannot be given a blank location, report class or
    // vendor this way.
    auto overridden = [&](const QString& override) {
        return override.isEmpty() ? source.value(field) : Value(override);
    };
    // Both notes fields get the heading, even when the source's notes are null or empty; textOf
    // turns those into an empty text so that the heading stands alone.
    if (field == u"Product Notes" || field == u"Item Notes")
        return Value(notesHeading + textOf(source.value(field)));
    if (field == u"Location")
        return overridden(overrides.location);
    if (field == u"Report Class")
        return overridden(overrides.reportClass);
    if (field == u"Vendor ID")
        return overridden(overrides.vendorId);
    // An optional is used here rather than a special number, so a yield of 0 given by the caller
    // still counts as an override.
    if (field == u"Yield Percent")
        return overrides.yieldPercent ? Value(*overrides.yieldPercent) : source.value(field);
    // The source's member type is never read.
    if (field == u"Member Type")
        return Value(overrides.memberType.isEmpty() ? QStringLiteral("Unjoined") : overrides.memberType);
    return source.value(field);
}

// Adds a row to `table` with every field of `source` but the table's own counter, and `linkField` set
// to `newNumber`.
void addCopyOf(db::Database& company, const QString& table, const db::Recordset& source,
               QStringView linkField, qint32 newNumber, QStringView counterField = {})
{
    // A recordset of its own does the adding, so `source` stays on the row being read while the
    // new one is filled.
    db::Recordset rows = company.openRecordset(table, db::RecordsetType::Table);
    rows.addNew();
    for (int position = 0; position < rows.fieldCount(); ++position) {
        const QString field = rows.fieldInfo(position).name;
        // The counter is skipped so that the table numbers the row itself, and a field the source
        // lacks is skipped so that it is not asked for a value it cannot give.
        if (field == counterField || !source.hasField(field))
            continue;
        rows.setValue(position, field == linkField ? Value(newNumber) : source.value(field));
    }
    rows.update();
}

void copyRecipeLines(db::Database& company, qint32 sourceNumber, qint32 newNumber)
{
    db::Recordset lines = company.openRecordset(QStringLiteral("Recipes"), db::RecordsetType::Table);
    // The index brings an item's lines together in order of list number, which lets the loop stop
    // at the first line of another item.
    lines.setIndex(QStringLiteral("Ingredient"));
    // The search lands on the first line at or after the number. For item 12 without lines it may
    // land on one of item 13, and the loop's own test then copies nothing.
    lines.seek(u">=", {Value(sourceNumber)});
    if (lines.noMatch())
        return;
    // The copies go into the same table, under the new item's number: after every line read here.
    for (; !lines.eof() && lines.value(u"List Number").toLong() == sourceNumber; lines.moveNext())
        addCopyOf(company, QStringLiteral("Recipes"), lines, u"List Number", newNumber);
}

} // namespace

std::optional<CopiedItem> CopyItem(db::Database& company, qint32 sourceNumber, const CopyOverrides& overrides)
{
    // Opened before the first write, so that the item, its extension and its recipe lines are
    // stored together by the commit at the end. The early return for an unknown number comes
    // before anything is added.
    db::Transaction copy(company);
    db::Recordset source = company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
    source.setIndex(QStringLiteral("Record Number"));
    source.seek(u"=", {Value(sourceNumber)});
    if (source.noMatch())
        return std::nullopt;
    CopiedItem copied{.itemName = textOf(source.value(u"Item Name"))};
    const QString notesHeading =
        QStringLiteral("Copied from # ") + QString::number(sourceNumber) + QStringLiteral(" on ") +
        vb::Format(Value(DateTime::today()), QStringLiteral("m/d/yy")) + QStringLiteral("  ");

    db::Recordset items = company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
    items.addNew();
    for (int position = 0; position < items.fieldCount(); ++position) {
        const QString field = items.fieldInfo(position).name;
        // Skipped fields are not set to zero or null here; they keep what addNew gave them.
        if (!fieldsNotCopied().contains(field))
            items.setValue(position, copiedValue(source, field, notesHeading, overrides));
    }
    items.update();
    // The recordset is moved to the row just stored, because the new number must be read from that
    // row. The linked rows below depend on it.
    items.setBookmark(items.lastModified());
    copied.newNumber = items.value(u"Record Number").toLong();

    db::Recordset extension =
        company.openRecordset(QStringLiteral("SELECT * FROM [Item Extension] WHERE [Item Record Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(sourceNumber)});
    // Only the row the query stands on first is copied, and an item without one gets none.
    if (!extension.eof())
        addCopyOf(company, QStringLiteral("Item Extension"), extension, u"Item Record Number",
                  copied.newNumber, u"Ext Record Number");
    // A null type is passed on as -1 instead of being converted to a number.
    if (hasRecipe(source.value(u"New File Type").isNull() ? -1 : source.value(u"New File Type").toInteger()))
        copyRecipeLines(company, sourceNumber, copied.newNumber);
    // Must stay after the last copy, since rows added later would fall outside the transaction.
    copy.commit();
    return copied;
}

qint32 createEmptyItem(db::Database& company)
{
    db::Recordset items = company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
    items.addNew();
    items.setValue(u"Item Notes", Value(QStringLiteral("Created ") + shortDateText(DateTime::today())));
    items.update();
    // As in CopyItem, the stored row is made current before its number is read.
    items.setBookmark(items.lastModified());
    return items.value(u"Record Number").toLong();
}

} // namespace vesk::items

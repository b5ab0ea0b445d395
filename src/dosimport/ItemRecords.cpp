/*
 * Spreads each item record over `Items_New`, `Item Stats` and `Item Extension`, led by the record
 * layout rather than by code for each field. The values for all three tables are read and checked
 * before the first row is written, so a refused record leaves a row in none of them. Two things
 * carry over from record to record: the running statistics number and the item numbers already
 * taken.
 */
#include "dosimport/ItemRecords.h"

#include <QHash>

#include "dosimport/ItemRecordLayout.h"
#include "dosimport/PackedDates.h"
#include "dosimport/ReaderProgress.h"
#include "dosimport/RecordFile.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::dosimport {

namespace {

using Kind = ItemRecordField::Kind;
using Target = ItemRecordField::Target;

// The layout's width counts for texts only; the other kinds have a fixed size and need just the
// offset.
Value fieldValue(const RecordFields& record, const ItemRecordField& field)
{
    switch (field.kind) {
    case Kind::Text:
        return record.text(field.offset, field.width);
    case Kind::TrimmedText:
        return record.trimmedText(field.offset, field.width);
    case Kind::Long:
        return record.longAt(field.offset);
    case Kind::Single:
        return record.singleAt(field.offset);
    case Kind::Double:
        return record.doubleAt(field.offset);
    case Kind::Currency:
        return record.currencyAt(field.offset);
    case Kind::PackedDate:
        return decodePackedDate(record.bytes(field.offset, 4));
    case Kind::PackedDateTime:
        // The date takes the first 4 bytes and the time the next 4: at offset 100 they are bytes
        // 100 to 103 and 104 to 107.
        return decodePackedDateTime(record.bytes(field.offset, 4), record.bytes(field.offset + 4, 4));
    // Gives an empty value. Fields with target `None` do not come here, because `TargetRows` is
    // built only for the three tables and picks the fields of its own target.
    case Kind::Unread:
        break;
    }
    return {};
}

// A target table with the positions of its fields in the record layout, found once.
struct TargetRows {
    // Keeps pointers into the layout, not copies, so the layout's storage must outlive this
    // object.
    TargetRows(db::Database& company, const QString& table, Target target)
        : rows(company.openRecordset(table, db::RecordsetType::Table))
    {
        const auto layout = itemRecordLayout();
        for (const ItemRecordField& field : layout) {
            if (field.target == target)
                fields.emplace_back(rows.fieldPosition(field.field), &field);
        }
    }
    // The values of a record for this table, by field position.
    std::vector<std::pair<int, Value>> values(const RecordFields& record) const
    {
        // Only reads the record and leaves the table alone, so the result can be checked before a
        // row is begun.
        std::vector<std::pair<int, Value>> read;
        read.reserve(fields.size());
        for (const auto& [position, field] : fields)
            read.emplace_back(position, fieldValue(record, *field));
        return read;
    }
    // Sets the fields of a row already begun; the caller puts `addNew` before it and `update`
    // after it.
    void add(const std::vector<std::pair<int, Value>>& values)
    {
        for (const auto& [position, value] : values)
            rows.setValue(position, value);
    }

    db::Recordset rows;
    std::vector<std::pair<int, const ItemRecordField*>> fields;
};

} // namespace

// Rows are added as the file is read, with no transaction here; undoing them after a failure is up
// to the caller.
void ReadItemRecords(const QString& path, db::Database& company, Progress& progress, QStringList& skipped)
{
    TargetRows items(company, QStringLiteral("Items_New"), Target::Item);
    TargetRows stats(company, QStringLiteral("Item Stats"), Target::Stats);
    TargetRows extensions(company, QStringLiteral("Item Extension"), Target::Extension);

    // Max gives one row even for an empty table, with Null in it, which becomes 0, so numbering
    // starts at 1. If the highest is 250, the first item gets 251. It is read once and then
    // counted in memory, so nothing else may add statistics rows during the run.
    qint32 statNumber =
        company
            .openRecordset(QStringLiteral("SELECT Max([Stat Record Number]) AS Highest FROM [Item Stats]"),
                           db::RecordsetType::Snapshot)
            .value(u"Highest")
            .orIfNull(qint32(0))
            .toLong();
    QHash<qint32, qint64> recordOf; // the record that took each item number
    forEachRecord(
        path, ItemRecordLength, progress, QStringLiteral("Converting Item File"), skipped,
        [&](const RecordFields& record, qint64 number) {
            const qint32 itemNumber = record.longAt(0);
            // The first record stored under a number wins, and a later one is only reported. Two
            // items with one number could not be told apart when other records refer to it.
            if (const auto taken = recordOf.constFind(itemNumber); taken != recordOf.cend()) {
                // Read only for the message, so that the user can recognise the item; a blank name
                // drops its brackets.
                const QString name = record.trimmedText(4, 25);
                skipped.append(
                    recordNote(path, number,
                               QStringLiteral("item %1%2 was not converted: record %3 holds an item "
                                              "of that number.")
                                   .arg(itemNumber)
                                   .arg(name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(name))
                                   .arg(*taken)));
                return;
            }
            const auto itemValues = items.values(record);
            const auto statValues = stats.values(record);
            const auto extensionValues = extensions.values(record);
            // The list holds pointers, so no values are copied. The first table with an unfit
            // value ends the whole record, which gives one report line even if other tables have
            // unfit values too.
            for (const auto& [target, values] :
                 {std::pair{&items, &itemValues}, std::pair{&stats, &statValues},
                  std::pair{&extensions, &extensionValues}}) {
                if (const QString unfit = unfitField(target->rows, path, number, *values); !unfit.isEmpty()) {
                    skipped.append(unfit);
                    return;
                }
            }
            // Entered only once the record has passed. A number whose first record was refused
            // therefore stays free for a later record.
            recordOf.insert(itemNumber, number);

            items.rows.addNew();
            items.add(itemValues);
            items.rows.update();

            stats.rows.addNew();
            // Raised only for items that are stored, so refused records leave no gaps in the
            // numbering.
            stats.rows.setValue(u"Stat Record Number", ++statNumber);
            // Set by hand here and in the extension row, since a layout field has a single target
            // and the item number is needed in all three tables.
            stats.rows.setValue(u"Item Record Number", itemNumber);
            stats.add(statValues);
            // Set after the record's own values, so these three are 0 whatever came before, and
            // not Null.
            for (const char16_t* zero : {u"First Sale Price", u"First Prodctn Cost", u"Last Prodctn Cost"})
                stats.rows.setValue(zero, 0.0);
            stats.rows.update();

            extensions.rows.addNew();
            extensions.rows.setValue(u"Item Record Number", itemNumber);
            extensions.add(extensionValues);
            extensions.rows.update();
        });
}

} // namespace vesk::dosimport

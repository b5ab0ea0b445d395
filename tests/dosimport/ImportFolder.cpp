/*
 * Builds a small export folder out of fixed-length binary records and registers the recipe file's
 * layout in the system database. The record builders chain writes at byte offsets counted from 0,
 * and `writeImportFolder` puts their results into files. Item numbers 7 and 9 tie the files
 * together: recipe, note, list, activity and sales association refer to them. Changing a number,
 * quantity or price in one place therefore means changing it wherever it recurs.
 */
#include "dosimport/ImportFolder.h"

#include <QDir>
#include <QFile>

#include "dosimport/ActivityRecords.h"
#include "dosimport/ItemRecordLayout.h"
#include "dosimport/ListRecords.h"
#include "dosimport/NoteRecords.h"
#include "platform/db/Database.h"

using namespace vesk;
using namespace vesk::dosimport;

void addStructureLayout(db::Database& system, const QString& fileName, const QString& table,
                        const std::vector<StructureLayoutRow>& fields)
{
    // Raised before use, so positions count from 1: for the recipe layout, "List Number" gets 1
    // and "Weight LCD Quantity" gets 4. The order of `fields` is thus part of the layout.
    int position = 0;
    for (const StructureLayoutRow& field : fields) {
        system.execute(
            QStringLiteral("INSERT INTO [Btrieve Table Structures] ([BtrieveFileName], [TableName], "
                           "[FieldName], [Position], [BegPos], [Bytes], [BtrieveDataType]) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {Value(fileName), Value(table), Value(field.field), Value(qint16(++position)),
             Value(qint16(field.begin)), Value(qint16(field.bytes)), Value(qint16(field.type))},
            db::OnRowError::Fail);
    }
}

RecordWriter itemRecord(qint32 number, const QString& name)
{
    // The zero fill makes numeric fields that no caller sets read as 0. Callers chain further
    // writes onto the record returned, which overwrite the fill at their offsets.
    return RecordWriter(ItemRecordLength, '\0').int32(0, number).text(4, 25, name).real(161, 1.0);
}

RecordWriter preparedItemRecord(qint32 number, const QString& name, const QString& fileType,
                                const QString& useUnit, double batchWeight, float servings, double batchCost)
{
    return itemRecord(number, name)
        .text(126, 1, fileType)
        .text(145, 8, useUnit)
        .single(1420, servings)
        .real(1424, batchWeight)
        .real(1440, batchCost)
        .text(1472, 8, QStringLiteral("Batch"));
}

RecordWriter lemonsRecord()
{
    // A case of 10 pounds at 16 ounces is 160 ounces, so at 20.00 a case an ounce costs 0.125. The
    // 8 ounces in the Lemonade recipe then cost 1.00, which is why the 0.75 exported with Lemonade
    // counts as stale.
    return itemRecord(7, QStringLiteral("Lemons"))
        .text(126, 1, QStringLiteral("2"))
        .text(129, 8, QStringLiteral("Case"))
        .text(137, 8, QStringLiteral("Case"))
        .text(145, 8, QStringLiteral("Pound"))
        .real(228, 160)
        .real(333, 20);
}

RecordWriter lemonadeRecord()
{
    return preparedItemRecord(9, QStringLiteral("Lemonade"), QStringLiteral("3"), QStringLiteral("Ounce"), 16,
                              0, 0.75);
}

RecordWriter receivingActivity(qint32 item)
{
    // The fields lie end to end, each offset being the previous one plus its width: 4 bytes for
    // integers, dates and times, 2 for the type, 8 for the amounts. `date` takes the day before
    // the month, so 1, 2, 2003 is 1 February.
    return RecordWriter(ActivityRecordLength)
        .int32(0, item)
        .date(4, 1, 2, 2003)
        .time(8, 18, 0, 5, 30)
        .int32(12, 1)
        .text(16, 2, QStringLiteral("RE"))
        .real(18, 3.0)
        .currency(26, 0.0)
        .real(34, 0.0)
        .real(42, 0.0)
        .real(50, 0.0)
        .currency(58, 0.0)
        .real(66, 0.0)
        .currency(74, 0.0);
}

RecordWriter recipeLine(qint32 recipe, qint32 line, qint32 ingredient, double weight)
{
    // The 20 bytes are three 4-byte integers and an 8-byte real. They must agree with the
    // RECIPE.DAT layout rows in `writeImportFolder`, which count from 1: offset 12 here is begin
    // 13 there.
    return RecordWriter(20).int32(0, recipe).int32(4, line).int32(8, ingredient).real(12, weight);
}

void writeImportFolder(const QString& folder, db::Database& system)
{
    const auto file = [&](const char* name) { return QDir(folder).filePath(QString::fromLatin1(name)); };
    QFile itemDat(file("ITEM.DAT"));
    // Opening for writing creates the file, and nothing is written to it, so ITEM.DAT exists but
    // is empty.
    itemDat.open(QIODevice::WriteOnly);
    addStructureLayout(system, QStringLiteral("RECIPE.DAT"), QStringLiteral("Recipes"),
                       {{QStringLiteral("List Number"), 1, 4, 1},
                        {QStringLiteral("Line Number"), 5, 4, 1},
                        {QStringLiteral("Item Record Number"), 9, 4, 1},
                        {QStringLiteral("Weight LCD Quantity"), 13, 8, 2}});
    // The second line belongs to recipe 55, which ITEM.TMP does not hold, while its ingredient 7
    // is there. Only the recipe itself is missing.
    writeRecordFile(file("RECIPE.TXT"), {recipeLine(9, 1, 7, 8), recipeLine(55, 1, 7, 8)});
    writeRecordFile(file("ITEM.TMP"), {lemonsRecord(), lemonadeRecord()});
    writeRecordFile(file("ITEMNOTE.TXT"), {RecordWriter(8).int32(0, 7).int32(4, 1)});
    writeRecordFile(file("ITEMNOTE.NOT"),
                    {RecordWriter(NoteLineLength).text(0, 20, QStringLiteral("Keep~cold"))});
    writeRecordFile(file("LISTHEAD.TXT"), {});
    writeRecordFile(file("LISTBODY.TXT"), {});
    // Header and body share the key "RE" and 44. The amounts agree, 2 cases at 20.00 making 40.00,
    // and `ImportedListWindowTest` expects to see them in the list window.
    writeRecordFile(file("LISTHEAD.TMP"), {RecordWriter(ListHeaderRecordLength)
                                               .text(0, 2, QStringLiteral("RE"))
                                               .int32(2, 44)
                                               .text(16, 25, QStringLiteral("Lemon Delivery"))
                                               .date(41, 1, 2, 2003)
                                               .time(45, 9, 0, 0)
                                               .byte(282, 0) // unposted
                                               .int32(283, 1)
                                               .real(287, 2)
                                               .currency(295, 40.0)});
    writeRecordFile(file("LISTBODY.TMP"), {RecordWriter(ListBodyRecordLength)
                                               .text(0, 2, QStringLiteral("RE"))
                                               .int32(2, 44)
                                               .int32(6, 1)
                                               .text(10, 25, QStringLiteral("Lemons"))
                                               .int32(35, 7)
                                               .real(39, 2)
                                               .text(47, 1, QStringLiteral("P"))
                                               .real(48, 20)
                                               .currency(56, 40.0)});
    writeRecordFile(file("ACTIVITY.TMP"), {receivingActivity(7)});
    writeRecordFile(file("SLSASSOC.TXT"), {});
    writeRecordFile(
        file("SLSASSOC.TMP"),
        {RecordWriter(SalesAssocRecordLength).int32(0, 9).int32(4, 1).int32(8, 7).currency(12, 1)});
}

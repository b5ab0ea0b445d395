/*
 * Copies fixed-length list records into database rows, picking each field out by its byte offset
 * inside a callback that forEachRecord runs once per record. The header pass finds the list type,
 * refuses an unknown type or a repeated list, and only then draws a serial number from the type's
 * row and writes the header. It also empties and refills the posting-time map, so a pass that adds
 * moments to that map has to come after it. The line pass looks at neither types nor headers; it
 * stores the old numbers as they stand, for the relinking to resolve.
 */
#include "dosimport/ListRecords.h"

#include <QSet>

#include "dosimport/PackedDates.h"
#include "dosimport/PostingTimes.h"
#include "dosimport/ReaderProgress.h"
#include "dosimport/RecordFile.h"
#include "dosimport/TypeCodes.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::dosimport {

namespace {

// The zeros make text order agree with number order, which the search for the highest serial
// relies on: "BC" with 9 and 10 gives "BC00000009" and "BC00000010". A serial of more than eight
// digits is not shortened and would sort out of place.
QString comboNumber(const QString& code, qint32 serial)
{
    return code + QString::number(serial).rightJustified(8, u'0');
}

// The serial number the next list of a type takes, and the type's next serial number moved past it.
qint32 takeSerialNumber(db::Database& company, db::Recordset& listTypes, db::Recordset& byCombo,
                        const QString& code)
{
    // The caller must have `listTypes` on the row of this type, as both this read and the edit
    // below work on the current row. A null counter counts as 0.
    qint32 serial = listTypes.value(u"Next Serial Numbers").orIfNull(qint32(0)).toLong();
    byCombo.seek(u"=", {Value(comboNumber(code, serial))});
    if (!byCombo.noMatch()) {
        db::Recordset highest = company.openRecordset(
            QStringLiteral(
                "SELECT [Serial Number] FROM [List Headers] WHERE [Type] = ? ORDER BY [Combo Number]"),
            db::RecordsetType::Snapshot, {Value(code)});
        // Ordered by combo number, the last row holds the highest serial. With a counter of 5 that
        // is taken and a highest serial of 12, the list takes 13 and the counter becomes 14.
        highest.moveLast();
        serial = highest.value(u"Serial Number").orIfNull(qint32(0)).toLong() + 1;
    }
    // The counter is stored before the caller adds the header, so the next list of the type starts
    // its search one past this serial.
    listTypes.edit();
    listTypes.setValue(u"Next Serial Numbers", serial + 1);
    listTypes.update();
    return serial;
}

} // namespace

void ReadListHeaderRecords(const QString& path, db::Database& company, Progress& progress,
                           QStringList& skipped)
{
    db::Recordset headers = company.openRecordset(QStringLiteral("List Headers"), db::RecordsetType::Table);
    // A cursor of its own for the lookups by combo number, so that seeking a free serial does not
    // move the cursor that adds the rows.
    db::Recordset byCombo = company.openRecordset(QStringLiteral("List Headers"), db::RecordsetType::Table);
    byCombo.setIndex(QStringLiteral("Combo Number"));
    // Has to come before the first lookup: moments left by an earlier import would otherwise hand
    // out their old answers, or occupy seconds and push this import's postings later.
    ClearPostingTimes(company);
    PostingTimeMap postingTimes(company);
    db::Recordset listTypes = company.openRecordset(QStringLiteral("List Types"), db::RecordsetType::Table);
    listTypes.setIndex(QStringLiteral("PrimaryKey"));

    // Upper-cased, so codes that differ only in case count as one type; a key looks like "BC 17".
    QSet<QString> read; // type and number of each list taken
    forEachRecord(
        path, ListHeaderRecordLength, progress, QStringLiteral("Converting List Header File"), skipped,
        [&](const RecordFields& record, qint64 number) {
            const QString code = renamedTypeCode(record.text(0, 2));
            listTypes.seek(u"=", {Value(code)});
            if (listTypes.noMatch()) {
                skipped.append(recordNote(
                    path, number,
                    QStringLiteral("list %1 of type \"%2\" was not converted: the list type is unknown.")
                        .arg(record.longAt(2))
                        .arg(code)));
                return;
            }
            // From here on the code as `List Types` spells it is used, so the key, the combo
            // number and the header row agree with the table whatever the record's spelling.
            const QString typeCode = listTypes.value(u"Code").toText();
            const QString key = typeCode.toUpper() + u' ' + QString::number(record.longAt(2));
            if (read.contains(key)) {
                skipped.append(
                    recordNote(path, number,
                               QStringLiteral("list %1 of type \"%2\" was not converted: an earlier "
                                              "record holds a list of that type and number.")
                                   .arg(record.longAt(2))
                                   .arg(typeCode)));
                return;
            }
            read.insert(key);
            // Drawn only after both refusals, so a record left out uses up no serial number.
            const qint32 serial = takeSerialNumber(company, listTypes, byCombo, typeCode);

            headers.addNew();
            headers.setValue(u"Combo Number", comboNumber(typeCode, serial));
            headers.setValue(u"Serial Number", serial);
            headers.setValue(u"Type", typeCode);
            // The old number stays here because the list lines carry it too, in their `Serial
            // Number`, until they are relinked.
            headers.setValue(u"Line", record.longAt(2));
            headers.setValue(u"ID", record.text(6, 10));
            headers.setValue(u"Title", record.text(16, 25));
            headers.setValue(u"Date", decodePackedDate(record.bytes(41, 4)));
            headers.setValue(u"Session ID", decodePackedTime(record.bytes(45, 4)));
            headers.setValue(u"Customer ID", record.text(49, 10));
            headers.setValue(u"Bill To ID", record.text(59, 10));
            headers.setValue(u"Ship To ID", record.text(69, 10));
            headers.setValue(u"Terms", record.text(79, 20));
            headers.setValue(u"Reference Section", record.text(99, 175));
            const auto status = qint16(record.byte(282));
            // A posted list (status above 0) goes through the map, which may move it to a later
            // second and remembers the answer. An unposted one keeps the plain decoded moment,
            // takes no place in the map and may share its moment with others.
            headers.setValue(u"Posted Status", status);
            headers.setValue(u"Posting Date & Time",
                             status > 0 ? postingTimes.map(record.bytes(274, 4), record.bytes(278, 4))
                                        : decodePackedDateTime(record.bytes(274, 4), record.bytes(278, 4)));
            // The stated line count and quantity (offsets 283 and 287) are not read: the relinking works
            // every imported list's totals out from its lines, so a stated total no field can hold does
            // not cost the list.
            headers.setValue(u"Total Lines", qint32(0));
            headers.setValue(u"Total Quantity", 0.0);
            headers.setValue(u"Total Value", record.currencyAt(295));
            headers.setValue(u"Transfer Source ID", record.text(303, 10));
            // The last field read ends at byte 323; the remaining 52 of the 375 bytes are not
            // used.
            headers.setValue(u"Transfer Target ID", record.text(313, 10));
            headers.update();
        });
}

void ReadListBodyRecords(const QString& path, db::Database& company, Progress& progress, QStringList& skipped)
{
    db::Recordset bodies = company.openRecordset(QStringLiteral("List Bodies"), db::RecordsetType::Table);
    // The positions are looked up once here, as the fit check needs them for every record.
    const int quantity = bodies.fieldPosition(u"Quantity");
    const int unitCost = bodies.fieldPosition(u"Unit Cost");

    forEachRecord(path, ListBodyRecordLength, progress, QStringLiteral("Converting List Body File"), skipped,
                  [&](const RecordFields& record, qint64 number) {
                      const QString code = renamedTypeCode(record.text(0, 2));
                      const bool bottleCount = code == u"BC";
                      // Checked before addNew, so a line that does not fit leaves no half-filled
                      // row behind.
                      const QString unfit =
                          unfitField(bodies, path, number,
                                     {{quantity, record.doubleAt(39)}, {unitCost, record.doubleAt(48)}});
                      if (!unfit.isEmpty()) {
                          skipped.append(unfit);
                          return;
                      }
                      bodies.addNew();
                      bodies.setValue(u"Type", code);
                      bodies.setValue(u"Serial Number", record.longAt(2));
                      bodies.setValue(u"Line Number", double(record.longAt(6)));
                      bodies.setValue(u"Item Name", record.text(10, 25));
                      bodies.setValue(u"Item Record Number", record.longAt(35));
                      bodies.setValue(u"Quantity", record.doubleAt(39));
                      bodies.setValue(u"Unit Type", record.text(47, 1));
                      bodies.setValue(u"Unit Cost", record.doubleAt(48));
                      // The same bytes have two readings. An amount takes the eight from 56, a
                      // bottle count description all 14 up to the next field at 70. The reading
                      // not used is stored as a zero amount or an empty text.
                      bodies.setValue(u"Extended Amt", bottleCount ? Currency() : record.currencyAt(56));
                      bodies.setValue(u"Extended Desc", bottleCount ? record.text(56, 14) : QString());
                      bodies.setValue(u"Logical Field", record.text(70, 1));
                      bodies.setValue(u"Mark Status", record.text(71, 1));
                      bodies.setValue(u"Repost Status", record.text(72, 1));
                      bodies.update();
                  });
}

} // namespace vesk::dosimport

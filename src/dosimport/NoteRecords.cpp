/*
 * Brings sales associations and free-text notes into the company database. A note is spread over
 * two files: an index file with a key and a line count per record, and a lines file that holds the
 * text without any key. The two are therefore read in step, and the order of the lines is all that
 * ties a line to its note. The joined text has its markers converted and goes into a row that must
 * already be there, so the rows have to be staged before their notes.
 */
#include "dosimport/NoteRecords.h"

#include "dosimport/ReaderProgress.h"
#include "dosimport/RecordFile.h"
#include "dosimport/StructuredFile.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::dosimport {

namespace {

constexpr int KeyRatioRecordLength = 1411;
constexpr int ItemNoteRecordLength = 8;

// Where the notes of one index file go: the table, the index that finds a row by the record's key,
// the field to fill, and the length of an index record.
struct NoteTarget {
    QString table;
    QString index;
    QString field;
    qint64 recordLength;
};

NoteTarget targetOf(const QString& fileName)
{
    // Names are compared without regard to case. A name that matches neither test falls through to
    // the key ratios.
    const QString name = fileName.toUpper();
    if (name == u"ITEMNOTE.TXT")
        return {QStringLiteral("Items_New"), QStringLiteral("Record Number"), QStringLiteral("Item Notes"),
                ItemNoteRecordLength};
    if (name == u"PRODNOTE.TXT")
        return {QStringLiteral("Items_New"), QStringLiteral("Record Number"), QStringLiteral("Product Notes"),
                ItemNoteRecordLength};
    return {QStringLiteral("Key Ratios_Old"), QStringLiteral("Number"), QStringLiteral("Notes"),
            KeyRatioRecordLength};
}

QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    text.truncate(end);
    return text;
}

} // namespace

void ReadSalesAssocRecords(const QString& path, db::Database& company, Progress& progress,
                           QStringList& skipped)
{
    db::Recordset rows =
        company.openRecordset(QStringLiteral("Sales Associations"), db::RecordsetType::Table);
    forEachRecord(path, SalesAssocRecordLength, progress, QStringLiteral("Converting Sales Association File"),
                  skipped, [&](const RecordFields& record, qint64) {
                      rows.addNew();
                      rows.setValue(u"List Number", record.longAt(0));
                      rows.setValue(u"Line Number", record.longAt(4));
                      rows.setValue(u"Item Record Number", record.longAt(8));
                      // The quantity is read as a currency from the last eight bytes (12 + 8 =
                      // 20).
                      rows.setValue(u"Quantity", record.currencyAt(12));
                      rows.update();
                  });
}

namespace {

// The notes of the index records, their lines read in turn from the lines file, into their rows.
void convertNotes(RecordFile& index, RecordFile& lines, const NoteTarget& target, db::Database& company)
{
    db::Recordset rows = company.openRecordset(target.table, db::RecordsetType::Table);
    rows.setIndex(target.index);

    QByteArrayView bytes;
    QByteArrayView line;
    while (index.next(bytes)) {
        const RecordFields record(bytes);
        const qint32 key = record.longAt(0);
        // The count sits in the last four bytes: offset 4 in a record of 8 bytes, 1407 in one of
        // 1411.
        const qint32 lineCount = record.longAt(target.recordLength - 4);
        QString note;
        for (qint32 i = 0; i < lineCount && lines.next(line); ++i)
            note += withoutTrailingBlanks(RecordFields(line).text(0, NoteLineLength));
        if (note.trimmed().isEmpty())
            continue;
        rows.seek(u"=", {Value(key)});
        if (rows.noMatch())
            continue;
        rows.edit();
        // Converted after joining, so a run of "~" that crosses from one line to the next counts
        // as one run: "a~" and "~b" give two line breaks, not two blanks.
        rows.setValue(target.field, ConvertNoteMarkers(note));
        rows.update();
    }
}

} // namespace

void ReadNoteRecords(const QString& folder, const QString& fileName, db::Database& system,
                     db::Database& company, Progress& progress, QStringList& skipped)
{
    const NoteTarget target = targetOf(fileName);
    // Must run first: the notes are matched to rows of `Key Ratios_Old`, and without the staged
    // rows each of them would be dropped.
    if (target.table == u"Key Ratios_Old")
        ReadStructuredFile(folder, fileName, QStringLiteral("Converting Key Ratio File"), system, company,
                           progress, skipped);

    const QString indexPath = fileInFolder(folder, fileName);
    // Replaces the last three characters, so a three-letter extension is expected: "ITEMNOTE.TXT"
    // gives "ITEMNOTE.NOT".
    const QString linesPath =
        fileInFolder(folder, fileName.left(fileName.size() - 3) + QStringLiteral("NOT"));
    RecordFile index(indexPath, target.recordLength);
    RecordFile lines(linesPath, NoteLineLength);
    // The key ratio file's own records were told by the structure-driven reader.
    if (target.table != u"Key Ratios_Old") {
        if (const QString cut = cutFileNote(indexPath, index, target.recordLength); !cut.isEmpty())
            skipped.append(cut);
    }
    if (const QString cut = cutFileNote(linesPath, lines, NoteLineLength); !cut.isEmpty())
        skipped.append(cut);
    if (index.count() > 0 && lines.count() > 0)
        convertNotes(index, lines, target, company);
    // Either file unread, or shrunk while read, leaves notes out; the key ratio file's own reading was
    // told by the structure-driven reader.
    const QString unreadIndex =
        target.table != u"Key Ratios_Old" ? unreadFileNote(indexPath, index) : QString();
    // Asked after the conversion, because a file that shrinks shows it only while it is being
    // read.
    for (const QString& note : {unreadIndex, unreadFileNote(linesPath, lines)})
        if (!note.isEmpty())
            skipped.append(note);
}

QString ConvertNoteMarkers(const QString& note)
{
    QString converted;
    converted.reserve(note.size());
    for (qsizetype i = 0; i < note.size();) {
        if (note.at(i) != u'~') {
            converted += note.at(i++);
            continue;
        }
        qsizetype run = 0;
        while (i + run < note.size() && note.at(i + run) == u'~')
            ++run;
        // The whole run decides the outcome: "a~b~~c" becomes "a b", two line breaks, then "c".
        if (run == 1)
            converted += u' ';
        else
            converted += QStringLiteral("\r\n").repeated(run);
        i += run;
    }
    return converted;
}

} // namespace vesk::dosimport

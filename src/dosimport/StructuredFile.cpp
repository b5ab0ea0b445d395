#include "dosimport/StructuredFile.h"

#include <QHash>

#include "dosimport/ReaderProgress.h"
#include "dosimport/RecordFile.h"
#include "platform/binfmt/BinaryFields.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"

namespace vesk::dosimport {

namespace {

const QString RecallDateTime = QStringLiteral("Recall Date & Time");

struct FieldLayout {
    qint64 begin = 0; // 0-based
    qint64 width = 0;
    int type = 0;
    bool recall = false; // four bytes of a date and four of a time of day, whatever its width and type

    qint64 end() const { return begin + (recall ? 8 : width); }
};

struct FileLayout {
    QString stagingTable;
    qint64 recordLength = 0;
    QHash<QString, FieldLayout> fields; // by the field name in lower case
};

QString twoDigits(int n)
{
    return QString::number(n % 100).rightJustified(2, u'0');
}

[[noreturn]] void notValid(const QString& what, const QString& text)
{
    throw RuntimeError(errors::TypeMismatch, QStringLiteral("The %1 \"%2\" is not valid").arg(what, text));
}

Value structuredDate(QByteArrayView bytes)
{
    const int day = binfmt::byteAt(bytes, 0) % 100;
    const int month = binfmt::byteAt(bytes, 1) % 100;
    const int year = binfmt::CVI(bytes.sliced(2)) % 10000;
    const auto date = DateTime::fromParts(year, month, day);
    if (!date)
        notValid(QStringLiteral("date"), twoDigits(month) + u'/' + twoDigits(day) + u'/' +
                                             QString::number(year).rightJustified(4, u'0'));
    return *date;
}

Value structuredTime(QByteArrayView bytes)
{
    const int seconds = binfmt::byteAt(bytes, 1) % 100;
    const int minutes = binfmt::byteAt(bytes, 2) % 100;
    const int hours = binfmt::byteAt(bytes, 3) % 100;
    if (hours > 23 || minutes > 59 || seconds > 59)
        notValid(QStringLiteral("time"),
                 twoDigits(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(seconds));
    return *DateTime::fromSecondsSinceZero(hours * 3600 + minutes * 60 + seconds);
}

// The layout rows of a file, or a layout without a staging table when it has none.
FileLayout layoutOf(db::Database& system, const QString& fileName)
{
    FileLayout layout;
    const QString key = fileName.left(fileName.size() - 3).toUpper() + QStringLiteral("DAT");
    db::Recordset rows = system.openRecordset(
        QStringLiteral("SELECT [TableName], [FieldName], [BegPos], [Bytes], [BtrieveDataType] "
                       "FROM [Btrieve Table Structures] WHERE [BtrieveFileName] = ? ORDER BY [Position]"),
        db::RecordsetType::Snapshot, {Value(key)});
    for (; !rows.eof(); rows.moveNext()) {
        const QString name = rows.value(u"FieldName").toText();
        const FieldLayout field{qint64(rows.value(u"BegPos").toLong()) - 1,
                                qint64(rows.value(u"Bytes").toLong()),
                                rows.value(u"BtrieveDataType").toInteger(),
                                name.compare(RecallDateTime, Qt::CaseInsensitive) == 0};
        layout.fields.insert(name.toLower(), field);
        // The row of the highest position ends the record and names the table.
        layout.recordLength = field.end();
        layout.stagingTable = rows.value(u"TableName").toText() + QStringLiteral("_Old");
    }
    return layout;
}

} // namespace

Value DecodeBtrieveField(int type, QByteArrayView bytes)
{
    switch (type) {
    case 1:
    case 15:
        switch (bytes.size()) {
        case 1:
            return qint16(binfmt::byteAt(bytes, 0));
        case 2:
            return binfmt::CVI(bytes);
        case 4:
            return binfmt::CVL(bytes);
        default:
            return {};
        }
    case 2:
        if (bytes.size() == 4)
            return binfmt::CvS(bytes);
        if (bytes.size() == 8)
            return binfmt::CVD(bytes);
        return {};
    case 3:
        return bytes.size() == 4 ? structuredDate(bytes) : Value();
    case 4:
        return bytes.size() == 4 ? structuredTime(bytes) : Value();
    case 9:
        return binfmt::CVC(bytes);
    case 13:
        return QString();
    default:
        return binfmt::fromCp437(bytes);
    }
}

void ReadStructuredFile(const QString& folder, const QString& fileName, const QString& caption,
                        db::Database& system, db::Database& company, Progress& progress, QStringList& skipped)
{
    const FileLayout layout = layoutOf(system, fileName);
    if (layout.stagingTable.isEmpty() || layout.recordLength <= 0)
        return;

    db::Recordset staging = company.openRecordset(layout.stagingTable, db::RecordsetType::Table);
    std::vector<std::pair<int, FieldLayout>> filled; // position in the table, layout
    for (int i = 0; i < staging.fieldCount(); ++i) {
        const auto found = layout.fields.constFind(staging.fieldInfo(i).name.toLower());
        if (found != layout.fields.cend() && found->begin >= 0 && found->width >= 0)
            filled.emplace_back(i, *found);
    }

    const QString path = fileInFolder(folder, fileName);
    forEachRecord(
        path, layout.recordLength, progress, caption, skipped,
        [&](const RecordFields& fields, qint64 number) {
            const QByteArrayView record = fields.bytes(0, layout.recordLength);
            std::vector<std::pair<int, Value>> values;
            try {
                for (const auto& [position, field] : filled) {
                    if (field.end() > record.size())
                        continue;
                    if (field.recall) {
                        const Value date = structuredDate(record.sliced(field.begin, 4));
                        const Value time = structuredTime(record.sliced(field.begin + 4, 4));
                        values.emplace_back(position,
                                            *DateTime::fromSecondsSinceZero(date.toDate().secondsSinceZero() +
                                                                            time.toDate().secondOfDay()));
                    } else {
                        values.emplace_back(
                            position,
                            DecodeBtrieveField(field.type, record.sliced(field.begin, field.width)));
                    }
                }
            } catch (const RuntimeError& error) {
                throw RuntimeError(error.number(),
                                   QStringLiteral("%1, record %2: %3")
                                       .arg(fileName, QString::number(number), error.description()));
            }
            if (const QString unfit = unfitField(staging, path, number, values); !unfit.isEmpty()) {
                skipped.append(unfit);
                return;
            }
            staging.addNew();
            try {
                for (const auto& [position, value] : values)
                    staging.setValue(position, value);
                staging.update();
            } catch (const db::DbError& error) {
                staging.cancelUpdate();
                if (error.number() != db::dberr::NullInIndex && error.number() != db::dberr::DuplicateKey)
                    throw;
                skipped.append(
                    recordNote(path, number,
                               error.number() == db::dberr::DuplicateKey
                                   ? QStringLiteral("its key is held by an earlier row of \"%1\"; "
                                                    "the record was not converted.")
                                         .arg(layout.stagingTable.chopped(4))
                                   : QStringLiteral("its key is empty; the record was not converted.")));
            }
        });
}

} // namespace vesk::dosimport

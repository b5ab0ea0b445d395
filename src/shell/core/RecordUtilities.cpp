/*
 * Copies tables between databases, keeps opened tables in numbered slots, compares and pads field
 * values, and opens files by numbered mode. The lock functions build on the file routines: a name
 * is made from list type and serial number, the file of that name is read for its status, and that
 * status decides whether a lock is made, kept or removed. File errors come back as codes in the
 * result, while errors of the database calls are raised to the caller. A request for a lock is
 * answered from a constant before the disk is touched.
 */
#include "shell/core/RecordUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "platform/db/DbError.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace vesk::shell {

namespace {

// The lock files are switched off: nothing in the program turns them on.
constexpr bool blnListLocking = false;
const QString strLockOwner;
const QString lockFolderPrefix;

int compareNumbers(double a, double b)
{
    // Compares instead of subtracting: 1.4 - 1.0 cut to an int would be 0 and make the two look
    // equal.
    return a < b ? -1 : a > b ? 1 : 0;
}

} // namespace

void CopyTableRecords(const QString& strSourceTable, const QString& strTargetTable, db::Database& dbSource,
                      db::Database& dbTarget)
{
    db::Recordset source = dbSource.openRecordset(strSourceTable, db::RecordsetType::Table);
    db::Recordset target = dbTarget.openRecordset(strTargetTable, db::RecordsetType::Table);
    // An empty source ends here, before moveFirst is asked to find a record that is not there.
    if (source.recordCount() == 0)
        return;
    for (source.moveFirst(); !source.eof(); source.moveNext()) {
        target.addNew();
        try {
            for (int i = 0; i < target.fieldCount(); ++i) {
                const db::FieldInfo field = target.fieldInfo(i);
                // Fields the target does not let anyone write are skipped, since setting one would
                // end the whole copy.
                if (!field.updatable)
                    continue;
                if (field.name == u"Recall Date & Time") {
                    if (!source.hasField(u"Recall Date") || !source.hasField(u"Recall Time"))
                        continue;
                    const Value date = source.value(u"Recall Date");
                    const Value time = source.value(u"Recall Time");
                    // Without both halves there is no moment to store, so the joined field is left
                    // unset in the new record.
                    if (date.isNull() || time.isNull())
                        continue;
                    const DateTime day = date.toDate();
                    const DateTime clock = time.toDate();
                    // Midnight of the date plus the seconds of the clock: 3/5/1998 and 14:30 give
                    // that day's midnight plus 52,200 seconds. Any time in the date field and any
                    // day in the time field drop out.
                    target.setValue(i, Value(*DateTime::fromSecondsSinceZero(
                                           day.datePart().secondsSinceZero() + clock.secondOfDay())));
                    continue;
                }
                // A field the source does not have is passed over, as is one the target cannot take.
                if (!source.hasField(field.name))
                    continue;
                target.setValue(i, source.value(field.name));
            }
            target.update();
        } catch (...) {
            // Drops only the half-filled record. Those updated before it stay in the target, as no
            // transaction is opened here.
            target.cancelUpdate();
            throw;
        }
    }
}

OpenedFile OpenFileByMode(const QString& strPath, int varMode, int varRecordLength)
{
    OpenedFile opened;
    QIODevice::OpenMode mode;
    switch (static_cast<FileMode>(varMode)) {
    case FileMode::Binary:
    case FileMode::BinaryLocked:
    case FileMode::Random:
    case FileMode::RandomLocked:
        mode = QIODevice::ReadWrite;
        break;
    case FileMode::Input:
        mode = QIODevice::ReadOnly;
        break;
    case FileMode::Append:
        mode = QIODevice::WriteOnly | QIODevice::Append;
        break;
    case FileMode::Output:
        mode = QIODevice::WriteOnly | QIODevice::Truncate;
        break;
    default:
        // A mode the program does not know opens nothing, and says so.
        opened.varError = 3;
        return opened;
    }
    // Only Input needs an existing file; the writing modes create a missing one, and Output
    // empties one that is there.
    if (mode == QIODevice::ReadOnly && !QFileInfo::exists(strPath)) {
        opened.varError = 1;
        return opened;
    }
    // A missing folder would otherwise fail in open() and could not be told from a refusal.
    if (!QFileInfo(strPath).absoluteDir().exists()) {
        opened.varError = 1;
        return opened;
    }
    auto file = std::make_unique<QFile>(strPath);
    if (!file->open(mode)) {
        // The file is looked for again after the failure, so that one that is there but will not
        // open counts as refused (2), not as missing (1).
        opened.varError = file->error() == QFileDevice::OpenError && !QFileInfo::exists(strPath) ? 1 : 2;
        return opened;
    }
    opened.file = std::move(file);
    // The record length is only handed back with the file; opening does not use it.
    opened.recordLength = varRecordLength;
    return opened;
}

qint16 FileExists(QString strPath)
{
    if (strPath.endsWith(QChar(0)))
        strPath.chop(1);
    // A folder of that name answers 0, as only files count.
    return QFileInfo(strPath).isFile() ? -1 : 0;
}

// Takes the lowest closed slot, so with 1 and 3 open and 2 closed the answer is 2. If the open
// raises, the slot stays closed and is found again by the next call.
qint16 TableSlots::OpenTableSlot(db::Database& dbDatabase, const QString& strTableName)
{
    std::size_t free = 0;
    for (std::size_t i = 1; i < m_slots.size() && free == 0; ++i)
        if (!m_slots[i].isOpen())
            free = i;
    if (free == 0) {
        // Growing the vector can move its elements, so a reference got earlier from slot() must
        // not be used after another table is opened.
        m_slots.emplace_back();
        free = m_slots.size() - 1;
    }
    m_slots[free] = dbDatabase.openRecordset(strTableName, db::RecordsetType::Table);
    return m_slots[free].isOpen() ? qint16(free) : qint16(-1);
}

void TableSlots::CloseTableSlot(qint16 intSlot)
{
    // A number out of range or a slot already closed is ignored, so closing twice does no harm.
    if (intSlot > 0 && std::size_t(intSlot) < m_slots.size() && m_slots[intSlot].isOpen()) {
        m_slots[intSlot].close();
        m_slots[intSlot] = db::Recordset();
    }
}

// Checks the number only: the recordset of a slot that has been closed is returned as well.
db::Recordset& TableSlots::slot(qint16 intSlot)
{
    if (intSlot < 1 || std::size_t(intSlot) >= m_slots.size())
        errors::raise(errors::InvalidProcedureCall);
    return m_slots[intSlot];
}

qint16 CompareByFieldType(qint16 intFieldType, const Value& varA, const Value& varB)
{
    if (varA.isNull() || varB.isNull())
        errors::raise(errors::InvalidUseOfNull);
    switch (intFieldType) {
    case fieldtype::Byte:
    case fieldtype::Integer:
    case fieldtype::Long:
    case fieldtype::Currency:
    case fieldtype::Single:
    case fieldtype::Double:
        // Going through text and Val lets number and text values meet: "10" comes after "9" here,
        // though as texts it would come first.
        return qint16(compareNumbers(vb::Val(varA.toText()), vb::Val(varB.toText())));
    case fieldtype::Date: {
        // Only the day counts, so two times on the same date are equal.
        const qint64 a = varA.toDate().dayNumber();
        const qint64 b = varB.toDate().dayNumber();
        return qint16(a < b ? -1 : a > b ? 1 : 0);
    }
    case fieldtype::Text:
    case fieldtype::LongBinary:
    case fieldtype::Memo: {
        const int order = QString::compare(varA.toText(), varB.toText(), Qt::CaseSensitive);
        return qint16(order < 0 ? -1 : order > 0 ? 1 : 0);
    }
    default:
        return 0;
    }
}

Value GetFieldTypeMaximum(qint16 intFieldType, qint16 intLength)
{
    switch (intFieldType) {
    case fieldtype::Byte:
        return Value(QString(QChar(255)));
    case fieldtype::Integer:
        return Value(qint16(32767));
    case fieldtype::Long:
        return Value(qint32(2147483647));
    case fieldtype::Currency:
        return Value(Currency::fromRaw(std::numeric_limits<qint64>::max()));
    case fieldtype::Single:
        return Value(3.4E+38f);
    case fieldtype::Double:
        return Value(1.797E+308);
    case fieldtype::Date:
        return Value(QStringLiteral("12/31/9999 11:59:59 pm"));
    default:
        // One character of code 255 for each place, so length 3 gives three; a negative length
        // gives an empty text.
        return Value(QString(qMax<qint16>(intLength, 0), QChar(255)));
    }
}

QString PadLeft(const QString& strText, qint16 intWidth, qint16 intPadCharCode)
{
    if (intWidth <= 0)
        return QString();
    // A full width of padding goes in front and the right end is kept: " 123 " at width 8 with
    // zeros becomes "00000000123" and then "00000123".
    const QString padded = QString(intWidth, QChar(intPadCharCode)) + vb::Trim(strText);
    return padded.right(intWidth);
}

QString lockFileName(const QString& strListType, qint32 lngSerialNumber)
{
    // Padding never shortens, so a serial number of nine digits keeps them all.
    return lockFolderPrefix + QString::number(lngSerialNumber).rightJustified(8, u'0') + u'.' + strListType +
           u'_';
}

int GetLockFileStatus(const QString& strListType, qint32 lngSerialNumber)
{
    const QString name = lockFileName(strListType, lngSerialNumber);
    if (!FileExists(name))
        return 0;
    OpenedFile opened = OpenFileByMode(name, int(FileMode::Input));
    // The file can vanish between the check above and the open; that counts as no lock.
    if (opened.varError == 1)
        return 0;
    if (opened.varError != 0)
        return 2;
    const QString owner = QTextStream(opened.file.get()).readLine();
    return owner == strLockOwner ? 1 : 2;
}

void CreateLockFile(const QString& strListType, qint32 lngSerialNumber, bool& blnCreated)
{
    blnCreated = false;
    switch (GetLockFileStatus(strListType, lngSerialNumber)) {
    case 0: {
        OpenedFile opened = OpenFileByMode(lockFileName(strListType, lngSerialNumber), int(FileMode::Output));
        if (opened.varError == 0) {
            // The temporary stream writes out its text when the statement ends, while the file is
            // still open.
            QTextStream(opened.file.get()) << strLockOwner << '\n';
            blnCreated = true;
        }
        break;
    }
    // A lock this owner already holds counts as created.
    case 1:
        blnCreated = true;
        break;
    default:
        break;
    }
}

bool LockRecordFile(const QString& strListType, qint32 lngSerialNumber)
{
    // With the constant false each request is granted here and the switch below is not reached.
    if (!blnListLocking)
        return true;
    switch (GetLockFileStatus(strListType, lngSerialNumber)) {
    case 0: {
        bool created = false;
        CreateLockFile(strListType, lngSerialNumber, created);
        return created;
    }
    case 1:
        return true;
    default:
        return false;
    }
}

void UnlockRecordFile(const QString& strListType, qint32 lngSerialNumber)
{
    // Only a lock of this owner is removed. The status call has closed the file again by now, so
    // this program does not hold it open itself.
    if (GetLockFileStatus(strListType, lngSerialNumber) != 1)
        return;
    const QString name = lockFileName(strListType, lngSerialNumber);
    // A file another program holds open may take a moment to go; a few tries, then it stays.
    for (int attempt = 0; attempt < 10 && FileExists(name); ++attempt)
        QFile::remove(name);
}

} // namespace vesk::shell

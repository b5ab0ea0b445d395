#pragma once

#include <memory>
#include <vector>

#include <QFile>
#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Value.h"

// General routines of posting and of the predecessor's data import: copying a table between
// databases, a pool of open tables, comparisons by field type, numbered file modes, lock files.
namespace vesk::shell {

// Copies every record of a table into a table of another database, field by field by name; a target
// field "Recall Date & Time" joins the source's [Recall Date] and [Recall Time]. A field whose source
// is missing is passed over; any other failure ends the copy and is raised.
void CopyTableRecords(const QString& strSourceTable, const QString& strTargetTable, db::Database& dbSource,
                      db::Database& dbTarget);

// The file modes the program opens files in.
enum class FileMode {
    Binary = 1,        // shared
    Input = 2,         // sequential input, shared
    Random = 3,        // random access, shared
    Append = 11,       // sequential append, others may not write
    BinaryLocked = 12, // binary, others may not write
    Output = 13,       // sequential output (emptied), others may not write
    RandomLocked = 14  // random access, others may not write
};

struct OpenedFile {
    std::unique_ptr<QFile> file;
    int recordLength = 0;
    // 0 opened, 1 not found, 2 access refused, 3 a mode the program does not know.
    int varError = 0;
};

// Opens a file in one of the numbered modes, answering an error code instead of raising.
OpenedFile OpenFileByMode(const QString& strPath, int varMode, int varRecordLength = 0);

// -1 when the file exists, 0 otherwise; a trailing NUL character of the name is ignored.
qint16 FileExists(QString strPath);

// A pool of open table recordsets addressed by slot numbers from 1; a slot freed is used again.
class TableSlots {
public:
    // The slot of the newly opened table; errors of the open are raised.
    qint16 OpenTableSlot(db::Database& dbDatabase, const QString& strTableName);
    void CloseTableSlot(qint16 intSlot);
    db::Recordset& slot(qint16 intSlot);

private:
    std::vector<db::Recordset> m_slots{db::Recordset()}; // slot 0 is never used
};

// The database field type numbers the routines take.
namespace fieldtype {
inline constexpr int Boolean = 1, Byte = 2, Integer = 3, Long = 4, Currency = 5, Single = 6, Double = 7,
                     Date = 8, Binary = 9, Text = 10, LongBinary = 11, Memo = 12;
}

// -1 when A comes before B, 0 when equal, 1 when after: numbers by their leading numbers, dates by
// calendar day, texts by character code; other types are equal. Null raises Invalid use of Null.
qint16 CompareByFieldType(qint16 intFieldType, const Value& varA, const Value& varB);
// A value that sorts after every stored value of the type, for the upper end of a key search.
Value GetFieldTypeMaximum(qint16 intFieldType, qint16 intLength);
// The text trimmed, padded on the left with the character to the width; longer texts keep their
// last `intWidth` characters.
QString PadLeft(const QString& strText, qint16 intWidth, qint16 intPadCharCode);

// List lock files, switched off in this program: every lock is granted and no file is made.
bool LockRecordFile(const QString& strListType, qint32 lngSerialNumber);
void UnlockRecordFile(const QString& strListType, qint32 lngSerialNumber);
// 0 no lock file, 1 this workstation's lock, 2 another's or an unreadable one.
int GetLockFileStatus(const QString& strListType, qint32 lngSerialNumber);
void CreateLockFile(const QString& strListType, qint32 lngSerialNumber, bool& blnCreated);
// The name of a list's lock file, e.g. "00000123.OH_".
QString lockFileName(const QString& strListType, qint32 lngSerialNumber);

} // namespace vesk::shell

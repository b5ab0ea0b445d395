#pragma once

#include <QString>

#include "platform/runtime/RuntimeError.h"

namespace vesk::db {

// A database engine error with the number and message text that the program tests and shows. The
// failing statement, when there is one, travels along for diagnostics.
class DbError : public RuntimeError {
public:
    DbError(int number, QString description, QString statement = {});
    // The error with its standard message text.
    static DbError of(int number, QString statement = {});
    // 3011 for a table or query that does not exist, its name in the message.
    static DbError objectNotFound(const QString& name, QString statement = {});

    const QString& statement() const { return m_statement; }

private:
    QString m_statement;
};

// 3343 for a file that a newer version of the program wrote: this version neither reads nor writes it.
class NewerLayoutError : public DbError {
public:
    using DbError::DbError;
};

// The engine's error numbers that the program meets.
namespace dberr {
inline constexpr int ExclusiveUse = 3000; // file held exclusively by another program
inline constexpr int InvalidArgument = 3001;
inline constexpr int ReservedError = 3007;
inline constexpr int TableLocked = 3008;
inline constexpr int ObjectExists = 3010;      // table, index or query already exists
inline constexpr int ObjectNotFound = 3011;    // table or query not found
inline constexpr int UpdateWithoutEdit = 3020; // Update or CancelUpdate without AddNew or Edit
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int DuplicateKey = 3022;
inline constexpr int FileNotFound = 3024;
inline constexpr int DiskFull = 3026;        // no space left on the disk of the file
inline constexpr int DiskReadError = 3040;   // the disk could not be read
inline constexpr int DiskWriteError = 3043;  // the disk (or the network) could not be written
inline constexpr int ReadOnly = 3027;        // database or object is read-only
inline constexpr int DatabaseDamaged = 3049; // damaged, or not openable as a database
inline constexpr int FileLocked = 3050;
inline constexpr int NullInIndex = 3058;          // index or primary key can't contain a Null value
inline constexpr int SyntaxError = 3075;          // syntax error in an expression
inline constexpr int CriteriaTypeMismatch = 3464; // data type mismatch in criteria expression
inline constexpr int InvalidOperation = 3219;
inline constexpr int FieldTooSmall = 3163;
inline constexpr int RecordDeleted = 3167;
inline constexpr int ItemNotFound = 3265; // item (field, query, table) not found in this collection
inline constexpr int DuplicateOutputName = 3191;
inline constexpr int RelatedRecordRequired = 3201;
inline constexpr int DatabaseExists = 3204;
inline constexpr int SqlSyntaxError = 3131; // syntax error in FROM / statement
inline constexpr int InvalidBookmark = 3159;
inline constexpr int OperationNotSupported = 3251;
inline constexpr int RequiredField = 3314;
inline constexpr int ZeroLengthString = 3315;
inline constexpr int ValidationRule = 3316;
inline constexpr int UnrecognizedFormat = 3343;
inline constexpr int NumericOverflow = 3349;
inline constexpr int NoIndex = 3015;         // not an index in this table
inline constexpr int ConversionError = 3421; // data type conversion error
inline constexpr int ActionCancelled = 3426; // action cancelled by an associated object
inline constexpr int TooFewParameters = 3061;
inline constexpr int CannotDeleteReferenced = 3200;

// The engine's standard message text of a number.
QString message(int number);
} // namespace dberr

} // namespace vesk::db

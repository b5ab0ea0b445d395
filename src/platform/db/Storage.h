#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <optional>

#include <QString>

#include "platform/db/TableDef.h"
#include "platform/runtime/Value.h"

struct sqlite3_stmt;
struct sqlite3_value;

// How the program's field types live in SQLite: the one place that decides declared types,
// collations and the form of stored values.
namespace vesk::db::storage {

// The SQLite declared type of a field type ("VARCHAR(30)", "SMALLINT", "DATETIME" ...); the declared
// type is how a table remembers the field type.
QString declaredType(const FieldDef& field);
// The field type a declared type stands for; nothing for an unknown or empty declared type.
std::optional<FieldType> fieldTypeOf(QStringView declaredType);
// The text size a declared type gives ("VARCHAR(30)" is 30), 0 for other types.
int sizeOf(QStringView declaredType);

// Converts a value to what a field of the type stores (numbers rounded to the field's kind, texts that are
// numbers or dates converted): raises Overflow for a number out of range and DbError 3421 for a value of the
// wrong kind.
Value toFieldValue(const Value& value, FieldType type);

// Binds a value in its stored form: dates as "YYYY-MM-DD HH:MM:SS", Yes/No as -1/0, money as a
// number rounded to four decimals, Empty and Null as NULL.
void bind(sqlite3_stmt* statement, int position, const Value& value);

// The amount a money value reads back as once it is stored (bind) and read: itself, but where the number
// it is stored as cannot carry it (an amount with a fraction is stored as the nearest double, which past
// 274,877,906,944, some 2^51 ten-thousandths, may lie a ten-thousandth or more away, and a double without
// a fraction is held as that many whole units; a whole amount is stored and read exactly); nothing where
// it would read back beyond the type's range.
std::optional<Currency> moneyAsStored(Currency amount);

// One value as SQLite holds it: its kind (SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT or SQLITE_TEXT)
// and its content. The text is UTF-8, not terminated, and belongs to whoever filled the struct.
struct StoredValue {
    int kind = 5; // SQLITE_NULL
    qint64 integer = 0;
    double real = 0;
    const char* text = nullptr;
    int bytes = 0;
};

// The column of a statement's current row as stored; its text lives until the statement moves on.
StoredValue stored(sqlite3_stmt* statement, int column);

// The stored form of a date, "YYYY-MM-DD HH:MM:SS", read without making a QString first; nothing for
// any other text.
std::optional<DateTime> storedDate(const char* text, int bytes);

// Reads a value as a value of the field type; without a type, by the stored kind of the value (a text
// in the stored form of a date as a date).
Value read(const StoredValue& stored, std::optional<FieldType> type);
Value read(sqlite3_stmt* statement, int column, std::optional<FieldType> type);
Value read(sqlite3_value* value, std::optional<FieldType> type);

} // namespace vesk::db::storage

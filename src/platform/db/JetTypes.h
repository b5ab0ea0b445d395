#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <optional>

#include "platform/db/JetAst.h"
#include "platform/db/TableDef.h"

// The types Jet gives expressions. SQLite keeps no type with a computed value (a date is stored text,
// money a number), so the translation works them out from the fields an expression reads: date
// arithmetic, exact money arithmetic and the type a recordset shows for a computed column follow.
namespace vesk::db::jet {

enum class SqlType {
    Unknown, // a parameter, a field of a file the database does not know: decided when run
    Null,    // the literal Null: takes the type of what it stands beside
    Boolean,
    Integer, // Byte and Integer
    Long,
    Currency,
    Single,
    Double,
    Date,
    Text,
    Binary
};

SqlType sqlTypeOf(FieldType type);
std::optional<FieldType> fieldTypeOf(SqlType type);
SqlType sqlTypeOf(const std::optional<FieldType>& type);

bool isNumeric(SqlType type); // Boolean, Integer, Long, Currency, Single, Double
bool isKnown(SqlType type);   // neither Unknown nor Null

// The type of a number as written: Long when whole and within 32 bits, else Double.
SqlType numberLiteralType(const QString& text);

// What one operator gives for its operands, by Jet's rules: Currency for money with money or whole
// numbers, Double as soon as a floating number takes part, Date for a date plus or minus a number,
// Double days for a date minus a date, Text for two texts added. Unknown where the operands decide
// only when run.
SqlType arithmeticType(Op op, SqlType left, SqlType right);

// The common type of two values that one expression may give (the branches of IIf, Nz's value and
// its replacement).
SqlType unify(SqlType a, SqlType b);

} // namespace vesk::db::jet

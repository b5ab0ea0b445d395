#pragma once

#include "platform/db/TableDef.h"
#include "platform/runtime/Value.h"

namespace vesk::db {

// A value converted to what a field of the type stores, by the rules of assigning to a field:
// Overflow for a number out of range, DbError 3421 for a value of the wrong kind; Empty and Null
// give Null. Useful where code binds values to a statement for known fields.
Value fieldValue(const Value& value, FieldType type);

} // namespace vesk::db

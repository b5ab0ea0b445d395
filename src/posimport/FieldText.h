#pragma once

#include <QString>

#include "platform/runtime/Value.h"

namespace vesk::posimport {

// A field's value as text, empty for Null: the codes, names and settings the import reads.
QString fieldText(const Value& value);

} // namespace vesk::posimport

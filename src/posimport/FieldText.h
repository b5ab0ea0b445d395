#pragma once

#include <QString>

#include "platform/runtime/Value.h"

namespace vesk::posimport {

// A field's value as text, empty for Null: the codes, names and settings the import reads.
QString fieldText(const Value& value);

// A sale's date read from a file: a date as "m/d/yyyy"; a text that is no date ("02/30/22") as it
// stands, so that the import's check of bad dates finds it instead of the sale being dated today.
QString saleDateText(const QString& text);

} // namespace vesk::posimport

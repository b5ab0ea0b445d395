#pragma once

#include <ostream>

#include "platform/runtime/Value.h"

namespace vesk {

// Shows a value in test failures as its type and text.
inline void PrintTo(const Value& value, std::ostream* out)
{
    *out << valueTypeName(value.type()).toStdString();
    if (!value.isNull() && !value.isEmpty())
        *out << " " << value.toText().toStdString();
}

} // namespace vesk

#include "posimport/FieldText.h"

namespace vesk::posimport {

QString fieldText(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

} // namespace vesk::posimport

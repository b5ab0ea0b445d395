/*
 * Turns field values into text, Null and Empty alike into empty text, and brings a sale's date
 * into one form where it is a date.
 */
#include "posimport/FieldText.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateText.h"

namespace vesk::posimport {

QString fieldText(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

} // namespace vesk::posimport

namespace vesk::posimport {

QString saleDateText(const QString& text)
{
    Value date(text);
    if (!vb::IsDate(date))
        return text;
    return NormalizeDateText(date);
}

} // namespace vesk::posimport

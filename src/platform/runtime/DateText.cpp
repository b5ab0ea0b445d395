/*
 * Dates are written as month, day and year without leading zeros, and a value that reads as a date
 * is replaced by that text.
 */
#include "platform/runtime/DateText.h"

#include "platform/runtime/Conversions.h"

namespace vesk {

QString shortDateText(const DateTime& date)
{
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

QString NormalizeDateText(Value& varDate)
{
    std::optional<DateTime> date;
    if (varDate.isDate())
        date = varDate.toDate();
    else if (varDate.isText())
        date = vb::parseDate(varDate.toText());

    // Returns before the assignment below, so the caller's value is not overwritten with today's
    // date.
    if (!date)
        return shortDateText(DateTime::today());
    const QString text = shortDateText(*date);
    varDate = Value(text);
    return text;
}

} // namespace vesk

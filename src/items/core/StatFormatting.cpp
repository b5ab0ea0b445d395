/*
 * Turns a statistic into display text, replacing Null before the multiplication so the formatter
 * is handed a number.
 */
#include "items/core/StatFormatting.h"

#include "platform/runtime/Format.h"

namespace vesk::items {

QString FormatStatValue(const Value& varValue, double dblFactor, const QString& strFormat)
{
    const double value = varValue.isNull() ? 0 : varValue.toDouble();
    return vb::Format(Value(value * dblFactor), strFormat);
}

} // namespace vesk::items

/*
 * Gives the use measures their letters and names and converts quantities to lowest common units;
 * letters are read back through the function that writes them, so both directions stay in step.
 */
#include "items/core/UseMeasures.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"

namespace vesk::items {

QString measureLetter(UseMeasure measure)
{
    switch (measure) {
    case UseMeasure::Weight:
        return QStringLiteral("W");
    case UseMeasure::Volume:
        return QStringLiteral("V");
    case UseMeasure::Unit:
        return QStringLiteral("U");
    }
    return {};
}

std::optional<UseMeasure> measureOfLetter(QStringView letter)
{
    for (UseMeasure measure : useMeasures)
        if (letter == measureLetter(measure))
            return measure;
    return std::nullopt;
}

QString measureName(UseMeasure measure)
{
    switch (measure) {
    case UseMeasure::Weight:
        return QStringLiteral("weight");
    case UseMeasure::Volume:
        return QStringLiteral("volume");
    case UseMeasure::Unit:
        return QStringLiteral("unit");
    }
    return {};
}

double lcdUnits(double quantity, double lcdConversion)
{
    // Rounding goes through text: 2 measures of 0.0352739619 make 0.0705479238, which is formatted
    // to four decimals and read back as 0.0705.
    return vb::Val(vb::Format(Value(quantity * lcdConversion), u"#.####"));
}

Value lcdConversionInItemUnits(const Value& lcdConversion, const Value& lcdUnitAbbr)
{
    if (lcdConversion.isNull())
        return lcdConversion;
    // A Null abbreviation becomes empty text, matches neither metric unit and so leaves the
    // conversion as it is.
    const QString unit = lcdUnitAbbr.isNull() ? QString() : lcdUnitAbbr.toText().trimmed();
    // A conversion of 500 becomes 17.63698095 ounces.
    if (unit.compare(u"G", Qt::CaseInsensitive) == 0)
        return Value(lcdConversion.toDouble() * ouncesPerGram);
    if (unit.compare(u"ML", Qt::CaseInsensitive) == 0)
        return Value(lcdConversion.toDouble() * fluidOuncesPerMillilitre);
    return lcdConversion;
}

} // namespace vesk::items

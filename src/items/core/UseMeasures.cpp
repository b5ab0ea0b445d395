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
    return vb::Val(vb::Format(Value(quantity * lcdConversion), u"#.####"));
}

} // namespace vesk::items

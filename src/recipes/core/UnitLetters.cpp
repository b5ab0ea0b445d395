/*
 * Finds letters in a chain by text search and answers Null with 0 before any field is converted.
 */
#include "recipes/core/UnitLetters.h"

#include "platform/runtime/Text.h"

namespace vesk::recipes {

int positionIn(QStringView chain, QStringView letters)
{
    // The letters are sought as one run: in "PIUSB", "SB" gives 4 and "BS" gives 0.
    return int(vb::InStr(1, chain, letters));
}

int positionOfField(QStringView chain, const Value& letters)
{
    if (letters.isNull())
        return 0;
    return positionIn(chain, letters.toText());
}

double conversionValue(const Value& field)
{
    return field.isNull() ? 0 : field.toDouble();
}

} // namespace vesk::recipes

#pragma once

#include <QString>
#include <QStringView>

#include "platform/runtime/Value.h"

// The letters that name an item's unit types and use measures, and how the costing procedures find
// their places: the position of a letter in its chain, 1-based, as the stored letters were always
// compared (exactly, case included).
namespace vesk::recipes {

// Purchase, stock (inventory), use, sales unit and batch, in the order their conversions chain.
inline constexpr QStringView UnitTypeChain = u"PIUSB";
// Weight, volume and count: the measures of use units and of a recipe's LCD quantities.
inline constexpr QStringView MeasureLetters = u"WVU";

// The 1-based position of `letters` in `chain`, 0 when absent. An empty text stands at position 1
// (the text search the positions have always come from finds an empty text at once), and Null, which
// that search does not find, at 0.
int positionIn(QStringView chain, QStringView letters);
int positionOfField(QStringView chain, const Value& letters);

// A numeric field read as a conversion: Null counts as 0, which the callers then take as "no
// conversion".
double conversionValue(const Value& field);

} // namespace vesk::recipes

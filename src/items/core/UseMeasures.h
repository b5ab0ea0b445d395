#pragma once

#include <array>
#include <optional>

#include <QString>
#include <QStringView>

#include "platform/runtime/Value.h"

// The three measures an item is used by in recipes, and the conversion of quantities into their lowest
// common unit (LCD: ounces of weight, fluid ounces of volume, units).
namespace vesk::items {

enum class UseMeasure { Weight, Volume, Unit };

inline constexpr std::array<UseMeasure, 3> useMeasures{UseMeasure::Weight, UseMeasure::Volume,
                                                       UseMeasure::Unit};

// "W", "V" or "U": the item's Use Measure WVU Type.
QString measureLetter(UseMeasure measure);
// The measure a Use Measure WVU Type names, compared exactly ("w" names none); nothing for any other text.
std::optional<UseMeasure> measureOfLetter(QStringView letter);
// The measure's name as the user reads it: "weight", "volume", "unit".
QString measureName(UseMeasure measure);

// `quantity` measures of `lcdConversion` LCD units each, kept to at most four decimals as the item
// record keeps each pair (a third of a measure of three LCD units is one LCD unit, not 0.9999).
double lcdUnits(double quantity, double lcdConversion);

// The ounces in a gram and the fluid ounces in a millilitre: the metric measures are counted in
// grams and millilitres, the items keep their LCD quantities in ounces and fluid ounces.
inline constexpr double ouncesPerGram = 0.0352739619;
inline constexpr double fluidOuncesPerMillilitre = 0.0338140226;

// How many of an item's LCD units one measure (a `Use Units` row) holds: its LCD Conversion, counted
// in the unit its LCD Unit Abbr names. Ounces, fluid ounces and units are the items' own; a measure
// counted in grams ("G") or millilitres ("ML") is turned into ounces or fluid ounces, so that a Gram
// of 1 is 0.0353 ounces and not an ounce. A Null conversion stays Null.
Value lcdConversionInItemUnits(const Value& lcdConversion, const Value& lcdUnitAbbr);

} // namespace vesk::items

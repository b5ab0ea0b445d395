#pragma once

#include <array>
#include <optional>

#include <QString>
#include <QStringView>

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

} // namespace vesk::items

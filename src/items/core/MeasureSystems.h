#pragma once

#include <array>

#include <QString>

namespace vesk::items {

// One measure system of the Conversions tab (cboConverMeasure): the two units in which the quantity used
// per stock unit is entered, the use measure the item takes, and the abbreviation of its lowest common
// unit (LCD).
struct MeasureSystem {
    QString listText;
    QString largerUnit;
    QString smallerUnit;   // empty for the systems that have one unit
    QString measureLetter; // "W", "V" or "U"
    QString lcdAbbreviation;
    // How many smaller units make one larger unit, and how many LCD units (ounces: the item keeps
    // weights in ounces whatever the system shows) make one smaller unit. Together they split the
    // weight LCD quantity per stock unit into whole larger units and a rest in smaller units.
    double smallerPerLarger;
    double lcdPerSmaller;
};

inline constexpr int MeasureSystemCount = 8;

// The systems by the number an item keeps in Measure System, which is also their list position.
const std::array<MeasureSystem, MeasureSystemCount>& measureSystems();

// The list texts in list order.
QStringList measureSystemTexts();

// A weight LCD quantity per stock unit as a weight system enters it: whole larger units (taken down
// to a whole number) and the rest in smaller units, kept to four decimals. 40 ounces are 2 pounds and
// 0 ounces; 75 ounces are 2 kilos and 126.2142 grams.
struct MeasureSplit {
    double larger = 0;
    double smaller = 0;
    bool operator==(const MeasureSplit&) const = default;
};
MeasureSplit splitWeightLcd(const MeasureSystem& system, double lcdQuantity);

} // namespace vesk::items

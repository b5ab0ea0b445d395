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
    // How many LCD units (ounces for the weight systems) make one larger unit: splits the weight LCD
    // quantity per stock unit into whole larger units and a rest.
    double splitFactor;
};

inline constexpr int MeasureSystemCount = 8;

// The systems by the number an item keeps in Measure System, which is also their list position.
const std::array<MeasureSystem, MeasureSystemCount>& measureSystems();

// The list texts in list order.
QStringList measureSystemTexts();

} // namespace vesk::items

#pragma once

#include <array>

#include <QString>

namespace vesk::db {
class Database;
}

namespace vesk::recipes {

// The lowest-common-denominator units a conversion adds weights and volumes up in.
enum class LcdUnits {
    Metric, // grams "G" and millilitres "ML"
    Ounces  // ounces "OZ" and fluid ounces "FLOZ"
};

// The active company's choice (its lowest common units: 0 ounces, otherwise grams).
LcdUnits companyLcdUnits();

// The codes of a conversion that did not go through.
namespace lcdresult {
inline constexpr qint16 Converted = 0;
inline constexpr qint16 UnknownUnit = 101;      // neither a unit name nor an abbreviation
inline constexpr qint16 NotAMeasure = 102;      // a unit without a `Use Units` row
inline constexpr qint16 NoCallerMeasure = 103;  // no pair in the measure of the caller's unit
inline constexpr qint16 MixedCountUnits = 104;  // two different count units
inline constexpr qint16 BareNumber = 105;       // a number without unit for a count or no measure
inline constexpr qint16 MixedMeasures = 106;    // measure 4 asked for, pairs of different measures
inline constexpr qint16 NotWeight = 107;        // measure 1 asked for, a unit of another measure
inline constexpr qint16 NotVolume = 108;        // measure 2 asked for
inline constexpr qint16 NotCount = 109;         // measure 3 asked for
inline constexpr qint16 CallerUnitNotLcd = 111; // the caller's own weight or volume unit is no LCD unit
} // namespace lcdresult

// Reads a measured quantity written as pairs of a number and a unit word ("2 Lb 4 Oz"), optionally
// followed by a comment from the first punctuation mark on ("(approx)"), and adds it, in LCD units, to
// `dblLcdQuantities` (index 0 weight, 1 volume, 2 count; not cleared first). Unit words are looked up
// in `Unit Names` (by name, then by abbreviation, letter case ignored) and `Use Units` of `database`.
//
// `intMeasure` asks for 1 weight, 2 volume, 3 count or 4 any one measure (other values check nothing);
// 4 comes back as the measure of the first pair, or 1. A negative value selects caller-unit mode: the
// caller describes its own unit in `strMeasureType`, `strLcdUnitAbbr` and `dblLcdConversion`, and the
// value comes back positive. In normal mode those three are set from `strUnitName`, the caller's unit
// ("U", empty and 0 without one). With a unit name a bare number counts in that unit; without one a bare
// number is in the LCD unit of measure 1 or 2.
//
// `strResultAbbrs` receives the LCD units of weight and volume; its count unit (index 2) is taken from
// the first count unit met when empty, and a different one is refused.
//
// `intResult` is 0 or one of lcdresult's codes. Only with 0 is anything added, and `strQuantityText`
// rewritten in its normal form ("1 Lb 2 Lb" becomes "3 Lb", numbers written ".5"), cut or padded with
// blanks to the text's own length. Database errors are raised.
void ConvertToLcdUnits(db::Database& database, QString& strQuantityText, qint16& intMeasure,
                       const QString& strUnitName, std::array<double, 3>& dblLcdQuantities,
                       std::array<QString, 3>& strResultAbbrs, QString& strMeasureType,
                       QString& strLcdUnitAbbr, double& dblLcdConversion, qint16& intResult, LcdUnits units);

} // namespace vesk::recipes

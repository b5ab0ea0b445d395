#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringView>

namespace vesk::db {
class Recordset;
}

// The portion text of a recipe line ("6 Lb 10 Oz (Raw)"): pairs of a number and a measure abbreviation,
// then an optional comment from the first "(". Parsed into the line's weight, volume and unit
// quantities in LCD units, and rebuilt from them when the recipe is scaled.
namespace vesk::recipes {

// A measure of `Use Units`.
struct Measure {
    QString name;
    QString abbreviation;
    QString type; // "W", "V", "U"
    double lcdConversion = 0;
};
using Measures = std::vector<Measure>;

// The measures of a `Use Units` cursor, read once.
Measures readMeasures(db::Recordset& useUnits);
// The measure an abbreviation names, letter case not counting, also with an "s" added for more than one
// ("Lbs"); a word with an apostrophe or any other character is only ever compared, never put into SQL.
const Measure* findMeasure(const Measures& measures, QStringView abbreviation);
// The measure whose name `text` begins with, also with an "s" added ("Pounds"), followed by a blank or
// the end, letter case not counting, and how many characters name it (the longest such name: "Fluid
// Oz" before a measure named "Fluid"); nothing when none.
struct NamedMeasure {
    const Measure* measure = nullptr;
    qsizetype length = 0;
};
std::optional<NamedMeasure> measureNamedAt(const Measures& measures, QStringView text);

// The line's quantities in LCD units.
struct PortionQuantities {
    double weight = 0;
    double volume = 0;
    double units = 0;
    bool operator==(const PortionQuantities&) const = default;
};

// What a line's ingredient and recipe tell the parser.
struct PortionContext {
    QString ingredientMeasure; // the ingredient's Use Measure WVU Type
    double ingredientLcdPerUse = 0;
    QString ingredientUseAbbreviation;
    // The ingredient's weight, volume and unit settings; nothing (Null) is no setting of 0.
    std::optional<double> weightSettings;
    std::optional<double> volumeSettings;
    std::optional<double> unitSettings;
    int recipeType = 0;    // New File Type of the recipe
    QString recipeMeasure; // how the recipe itself is used
};

struct PortionParse {
    bool empty = false; // nothing but blanks: the line is left as it is
    PortionQuantities quantities;
    int code = 0; // 0, or the last problem found (see portionMessage)
    double lastNumber = 0;
    // The word that named no measure (the last one); the portion is then not stored.
    QString missingAbbreviation;
    bool unreadWord() const { return !missingAbbreviation.isEmpty(); }
    // The words that hold a number but cannot be read whole as one ("1,5", "1.2.5", "1e3", "1/0", "$2");
    // the portion is then not stored (code 11).
    QString unreadNumber;
    bool unreadableNumber() const { return !unreadNumber.isEmpty(); }
    // A number after a measure that no measure follows ("1/2" in "1 Lb 1/2"): it is in no measure the
    // portion names, so the portion is not stored (code 12).
    QString unplacedNumber;
    bool numberWithoutMeasure() const { return !unplacedNumber.isEmpty(); }
    // The portion cannot be read and is not stored: the line keeps the one it had.
    bool refused() const { return unreadWord() || unreadableNumber() || numberWithoutMeasure(); }
    // The number was taken in the ingredient's use unit, no measure being named (code 9, which a
    // later finding may have overwritten).
    bool assumedUseUnit = false;
    // The portion text as it is costed: the text typed, or, after the use unit was assumed, the number
    // as typed and the use unit's abbreviation followed by the comment typed ("5 Oz (A Slice)").
    QString text;
};

// Reads a portion text as the ingredient grid's Portion column holds it. Each measure is named by its
// abbreviation ("Lb") or by its name as the measure list shows it ("Pound", "Fluid Oz"), either of them
// also with an "s" for more than one ("Lbs", "Pounds"). Each number is read whole (PortionNumber.h):
// "1/2 Oz" is half an ounce, and a number that cannot be read ("1,5 Oz", "$2 Oz") is refused, never read
// in part. A number alone is in the ingredient's use unit; a number after a measure needs its own.
PortionParse ParsePortion(const QString& text, const Measures& measures, const PortionContext& context);

// The message of a problem code, for the ingredient whose use unit is abbreviated `useAbbreviation`.
QString portionMessage(const PortionParse& parse, const QString& useAbbreviation);

// A line scaled: its new quantities and portion text.
struct ScaledPortion {
    bool unchanged = false; // an empty portion text: the line is not scaled
    PortionQuantities quantities;
    QString text;
};

// Multiplies the quantities by `factor` and rebuilds the portion text in whole large measures (the
// largest measure of the line's own measure type that the text names; pounds when it names none of
// weight) and a remainder in the LCD unit, keeping the comment, within 20 characters. A negative
// quantity reads with the sign on each number, and a remainder that rounds to a whole large measure
// is carried into it, so the text always reads back as the quantity stored.
ScaledPortion ScalePortion(const QString& text, const PortionQuantities& quantities, double factor,
                           QStringView useMeasure, const Measures& measures);

// A number as the portion texts write it: its shortest decimal form up to two decimals, without a
// leading zero (".5", "3.25", "13").
QString portionNumber(double number);

} // namespace vesk::recipes

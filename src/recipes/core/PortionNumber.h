#pragma once

#include <optional>

#include <QString>
#include <QStringView>

// The number that stands before a measure in a portion text, read whole: a decimal ("6", "6.5", ".5",
// "-6"), a fraction ("1/2"), a whole number and a fraction ("1 1/2"), or a fraction character ("½",
// "1½"). Recipes are written with fractions, and a number read only up to its first odd character would
// cost the line at another quantity: "1,5" is no 1, "1e3" no 1,000.
namespace vesk::recipes {

struct PortionNumber {
    // How many characters of the text it takes: its word, or the whole number, the blank and the
    // fraction.
    qsizetype length = 0;
    // Its value; nothing when the words hold a number but are none ("1,5", "1.2.5", "1e3", "1/0", "6Oz",
    // "$2", a decimal before a fraction: "1.5 1/2").
    std::optional<double> value;
};

// The number at the start of `text`, whose words are separated by single blanks. A word that does not
// begin as a number does (with a digit, a point and a digit, or a fraction character, after an optional
// sign) and holds no digit or fraction character is no number: its value is 0, as a portion that names
// no quantity reads. One that holds a number after other characters ("$2", "#2") cannot be read.
PortionNumber readPortionNumber(QStringView text);

// What stands before the number in a word that holds one without beginning as one: "$" in "$2" (a sign
// before it stays the number's own: "$" in "-$2"). Empty for a word that begins as a number or holds none.
QStringView marksBeforeNumber(QStringView word);

} // namespace vesk::recipes

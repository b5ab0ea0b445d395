#include "recipes/core/PortionNumber.h"

#include <algorithm>
#include <cmath>

namespace vesk::recipes {

namespace {

bool isDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

bool allDigits(QStringView word)
{
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), isDigit);
}

// The value of a fraction character: "½" is 0.5.
std::optional<double> fractionCharacter(QChar character)
{
    struct Fraction {
        char16_t character;
        double numerator;
        double denominator;
    };
    static constexpr Fraction fractions[] = {
        {u'\u00BC', 1, 4},  {u'\u00BD', 1, 2}, {u'\u00BE', 3, 4}, {u'\u2150', 1, 7}, {u'\u2151', 1, 9},
        {u'\u2152', 1, 10}, {u'\u2153', 1, 3}, {u'\u2154', 2, 3}, {u'\u2155', 1, 5}, {u'\u2156', 2, 5},
        {u'\u2157', 3, 5},  {u'\u2158', 4, 5}, {u'\u2159', 1, 6}, {u'\u215A', 5, 6}, {u'\u215B', 1, 8},
        {u'\u215C', 3, 8},  {u'\u215D', 5, 8}, {u'\u215E', 7, 8}};
    for (const Fraction& fraction : fractions)
        if (character == QChar(fraction.character))
            return fraction.numerator / fraction.denominator;
    return std::nullopt;
}

std::optional<double> finite(double value, bool ok)
{
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Digits with one point at most: "6", "6.5", ".5", "5.".
std::optional<double> decimal(QStringView word)
{
    const qsizetype points = word.count(u'.');
    const qsizetype digits = std::count_if(word.begin(), word.end(), isDigit);
    if (digits == 0 || points > 1 || digits + points != word.size())
        return std::nullopt;
    bool ok = false;
    const double value = word.toString().toDouble(&ok);
    return finite(value, ok);
}

// Digits, a slash and digits other than zero: "1/2", "3/4", "5/4".
std::optional<double> fraction(QStringView word)
{
    const qsizetype slash = word.indexOf(u'/');
    if (slash < 0 || !allDigits(word.left(slash)) || !allDigits(word.sliced(slash + 1)))
        return std::nullopt;
    bool numeratorOk = false;
    bool denominatorOk = false;
    const double numerator = word.left(slash).toString().toDouble(&numeratorOk);
    const double denominator = word.sliced(slash + 1).toString().toDouble(&denominatorOk);
    if (!denominatorOk || denominator == 0)
        return std::nullopt;
    return finite(numerator / denominator, numeratorOk);
}

// A fraction character alone or after a whole number: "½", "1½".
std::optional<double> withFractionCharacter(QStringView word)
{
    if (word.isEmpty())
        return std::nullopt;
    const std::optional<double> part = fractionCharacter(word.back());
    const QStringView whole = word.chopped(1);
    if (!part || (!whole.isEmpty() && !allDigits(whole)))
        return std::nullopt;
    return whole.isEmpty() ? part : finite(whole.toString().toDouble() + *part, true);
}

std::optional<double> unsignedNumber(QStringView word)
{
    if (const std::optional<double> value = decimal(word))
        return value;
    if (const std::optional<double> value = fraction(word))
        return value;
    return withFractionCharacter(word);
}

QStringView withoutSign(QStringView word)
{
    return !word.isEmpty() && (word.front() == u'-' || word.front() == u'+') ? word.sliced(1) : word;
}

// Whether a number can begin at `at` in the word: a digit, a fraction character, or a point and a digit.
bool numberBeginsAt(QStringView word, qsizetype at)
{
    const QChar character = word[at];
    return isDigit(character) || fractionCharacter(character) ||
           (character == u'.' && at + 1 < word.size() && isDigit(word[at + 1]));
}

bool beginsAsNumber(QStringView word)
{
    word = withoutSign(word);
    return !word.isEmpty() && numberBeginsAt(word, 0);
}

// Where the first number in the word begins, after its sign; -1 for a word that holds none.
qsizetype numberStart(QStringView word)
{
    for (qsizetype at = 0; at < word.size(); ++at)
        if (numberBeginsAt(word, at))
            return at;
    return -1;
}

// A fraction, or a fraction character standing alone: what may follow a whole number ("1 1/2", "2 ½").
bool isFractionWord(QStringView word)
{
    return !word.isEmpty() && (word.contains(u'/') ? isDigit(word.front())
                                                   : word.size() == 1 && fractionCharacter(word.front()));
}

QStringView firstWord(QStringView text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

} // namespace

PortionNumber readPortionNumber(QStringView text)
{
    const QStringView word = firstWord(text);
    PortionNumber number{word.size(), 0.0};
    if (!beginsAsNumber(word)) {
        if (numberStart(word) >= 0)
            number.value = std::nullopt;
        return number;
    }
    const QStringView digits = withoutSign(word);
    number.value = unsignedNumber(digits);
    // A whole number and the fraction after it: "1 1/2", "2 ½". A fraction that is not below one
    // ("1 3/2") or has no value ("1 1/0") makes no number of the two, nor does a fraction after a decimal
    // or after another fraction ("1.5 1/2", "1/2 1/2"): neither adds up to a quantity anyone writes.
    if (number.value && word.size() < text.size()) {
        const QStringView next = firstWord(text.sliced(word.size() + 1));
        if (isFractionWord(next)) {
            number.length = word.size() + 1 + next.size();
            const std::optional<double> part = unsignedNumber(next);
            number.value = allDigits(digits) && part && *part < 1
                               ? std::optional<double>(*number.value + *part)
                               : std::nullopt;
        }
    }
    if (number.value && word.front() == u'-')
        number.value = -*number.value;
    return number;
}

QStringView marksBeforeNumber(QStringView word)
{
    if (beginsAsNumber(word))
        return {};
    const QStringView unsignedWord = withoutSign(firstWord(word));
    const qsizetype start = numberStart(unsignedWord);
    return start > 0 ? unsignedWord.left(start) : QStringView();
}

} // namespace vesk::recipes

/*
 * Turns a value into text by a pattern, in two steps: the pattern is parsed into sections and kept
 * for the thread, then one section is filled from the value's digits or date parts. Null is
 * settled first, then named formats, which mostly call back into the same entry point with a
 * stored pattern, then numbers, then dates, then plain literals. Amounts become decimal strings
 * that are rounded as text, so the sign, padding and grouping are decided on the digits that will
 * really be shown.
 */
#include "platform/runtime/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <QList>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateFunctions.h"

namespace vesk::vb {

namespace {

const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
const char* const DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Calls `visit(index)` for each character of a pattern that stands outside quotes and escapes;
// `visit` returns true to stop early.
template <class Visit> bool forEachUnquoted(QStringView pattern, Visit visit)
{
    // The quote test comes before the escape test, so a backslash inside quotes is plain text. An
    // unclosed quote hides the rest of the pattern from `visit`.
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\\')
            ++i;
        else if (visit(i))
            return true;
    }
    return false;
}

// Splits a pattern into its sections at ";" outside quotes and escapes.
QList<QStringView> splitSections(QStringView pattern)
{
    QList<QStringView> sections;
    qsizetype start = 0;
    forEachUnquoted(pattern, [&](qsizetype i) {
        if (pattern[i] == u';') {
            sections.append(pattern.mid(start, i - start));
            start = i + 1;
        }
        // False keeps the scan going to the end, so that every separator is found.
        return false;
    });
    // The tail is added even when it is empty, so the list has at least one section and callers
    // may read index 0 unchecked. "0;" gives "0" and an empty section.
    sections.append(pattern.mid(start));
    return sections;
}

bool hasDigitPlaceholder(QStringView section)
{
    return forEachUnquoted(section, [&](qsizetype i) { return section[i] == u'0' || section[i] == u'#'; });
}

bool hasDateToken(QStringView section)
{
    // An "a" counts only in front of "/", which finds "a/p"; "am/pm" and "ampm" are found by their
    // "m".
    return forEachUnquoted(section, [&](qsizetype i) {
        const QChar c = section[i];
        return QStringView(u"dmyhnswqcDMYHNSWQC").contains(c) ||
               ((c == u'a' || c == u'A') && i + 2 < section.size() && section[i + 1] == u'/');
    });
}

// ---- numbers ------------------------------------------------------------------------------------

// A non-negative amount as decimal digits: the integer digits ("" for zero) and `decimals` fraction
// digits, rounded half away from zero. Kept in plain characters: a report turns every amount of every
// line into text, and a short std::string holds its digits without a heap block.
struct DecimalDigits {
    std::string integer;
    std::string fraction;
};

DecimalDigits roundDigits(std::string digits, int pointAt, int decimals)
{
    // digits: significant digits; pointAt: how many of them (possibly negative or beyond the end) stand
    // before the decimal point.
    const int keep = pointAt + decimals;
    // The cut lies left of the first digit, with at least one zero between, so nothing can round
    // up. 0.0012 is "12" with pointAt -2; at one decimal keep is -1 and the result is zero.
    if (keep < 0)
        return {std::string(), std::string(std::size_t(decimals), '0')};
    if (std::size_t(keep) < digits.size()) {
        // The first dropped digit decides alone, which is what takes halves away from zero, since
        // the digits carry no sign.
        const bool up = digits[std::size_t(keep)] >= '5';
        digits.resize(std::size_t(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[std::size_t(i)] == '9') {
                digits[std::size_t(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[std::size_t(i)];
            } else {
                // The carry ran through every kept digit, so the number grows by one place. 9.996
                // at two decimals keeps "999", which turns to "000" and then "1000" with pointAt
                // 2: "10" and "00". It also serves keep 0, where 0.6 at no decimals becomes "1".
                digits.insert(digits.begin(), '1');
                ++pointAt;
            }
        }
    }
    // Positions outside the digits read as zero, which fills both sides: 0.05 is "5" with pointAt
    // -1, and its two fraction digits come out as "05".
    auto digitAt = [&](int position) {
        return position >= 0 && std::size_t(position) < digits.size() ? digits[std::size_t(position)] : '0';
    };
    DecimalDigits result;
    // The integer digits without leading zeros ("" for none left).
    int first = 0;
    while (first < pointAt && digitAt(first) == '0')
        ++first;
    for (int position = first; position < pointAt; ++position)
        result.integer += digitAt(position);
    for (int position = pointAt; position < pointAt + decimals; ++position)
        result.fraction += digitAt(position);
    return result;
}

DecimalDigits doubleDigits(double magnitude, int decimals)
{
    if (magnitude == 0)
        return {std::string(), std::string(std::size_t(decimals), '0')};
    // Fifteen significant digits, as every number-to-text conversion carries; then the decimal rounding.
    // As "%.14e" writes them, without the C library's slower way there.
    char buffer[40];
    // Going through fifteen digits first hides the binary tail of a double. 1.005 is stored
    // slightly below that value, yet is written as 1.00500000000000, so two decimals give 1.01.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
    const std::string_view text(buffer, std::size_t(written.ptr - buffer));
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos) // "inf": no digits, and no exponent
        return roundDigits(std::string(), 1, decimals);
    // The exponent: a sign and its digits.
    int exponent = 0;
    for (std::size_t i = e + 2; i < text.size(); ++i)
        exponent = exponent * 10 + (text[i] - '0');
    if (text[e + 1] == '-')
        exponent = -exponent;
    std::string digits(text.substr(0, e));
    digits.erase(1, 1); // the decimal point after the first digit
    // Scientific form has one digit before its point, hence the one added: 1234.5 has exponent 3
    // and pointAt 4.
    return roundDigits(std::move(digits), exponent + 1, decimals);
}

// Works on the raw integer, four of whose digits are decimals, so no amount passes through a
// double. Scaling by `scaleUp` powers of ten just moves the point and loses nothing.
DecimalDigits currencyDigits(Currency amount, int decimals, int scaleUp)
{
    // Negated as an unsigned number, because the lowest 64-bit value has no positive counterpart
    // and negating it signed would overflow.
    const quint64 magnitude = amount.raw() < 0 ? 0 - quint64(amount.raw()) : quint64(amount.raw());
    std::string digits = std::to_string(magnitude);
    // Keeps at least one digit in front of the four decimals: raw 25 becomes "00025", which reads
    // as 0.0025.
    if (digits.size() < 5)
        digits.insert(0, 5 - digits.size(), '0');
    // With one percent sign, raw 2500 (0.25) is "02500" with pointAt 3, which reads as 25 once
    // roundDigits drops the leading zero.
    const int pointAt = int(digits.size()) - 4 + scaleUp;
    return roundDigits(std::move(digits), pointAt, decimals);
}

struct NumberElement {
    enum class Kind { Literal, IntegerDigit, FractionDigit, DecimalPoint } kind;
    QString text; // Literal
    QChar digit;  // '0' or '#'
};

// One section in parsed form: the elements in the order they are written, and the totals that must
// be known before the first of them can be written.
struct NumberSection {
    std::vector<NumberElement> elements;
    // Has an effect only while literalsBetweenIntegerDigits is false; filling placeholders one by
    // one writes no commas.
    bool grouping = false;
    // The number of unquoted percent signs; each multiplies the value by 100.
    int percent = 0;
    // The number of scaling commas; each divides the value by 1000.
    int thousandsScale = 0;
    // All fraction placeholders, "0" and "#" alike: the place the value is rounded to.
    int decimals = 0;
    // The position of the last "0" after the point. Trailing zeros are trimmed down to it, so
    // "0.0##" has 1.
    int minimumDecimals = 0;
    int minimumIntegerDigits = 0;
    int integerPlaceholders = 0;
    qsizetype literalLength = 0; // the characters of all literals, for the text's first size
    // Set for patterns such as "000-0000", whose digits must be spread over the placeholders
    // instead of being written in one piece.
    bool literalsBetweenIntegerDigits = false;
    bool blank = false; // no text at all: the section is left to the first
};

NumberSection parseNumberSection(QStringView section)
{
    NumberSection result;
    // Only a section with no characters is blank. One that holds just a pair of quotes is not: it
    // is used, and shows nothing.
    result.blank = section.isEmpty();
    bool afterPoint = false;
    // Joins neighbouring literals, so that a run of plain characters makes one element.
    auto addLiteral = [&](const QString& text) {
        if (!result.elements.empty() && result.elements.back().kind == NumberElement::Kind::Literal)
            result.elements.back().text += text;
        else
            result.elements.push_back({NumberElement::Kind::Literal, text, QChar()});
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            // An unclosed quote takes the rest of the section as literal text, as forEachUnquoted
            // reads it too.
            const qsizetype stop = end < 0 ? section.size() : end;
            addLiteral(section.mid(i + 1, stop - i - 1).toString());
            i = stop;
        } else if (c == u'\\') {
            // A backslash at the very end has nothing to escape and is dropped.
            if (i + 1 < section.size())
                addLiteral(QString(section[++i]));
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                result.elements.push_back({NumberElement::Kind::FractionDigit, QString(), c});
                ++result.decimals;
                // Overwritten by each later "0", so a "#" standing before a "0" is forced to show
                // as well.
                if (c == u'0')
                    result.minimumDecimals = result.decimals;
            } else {
                result.elements.push_back({NumberElement::Kind::IntegerDigit, QString(), c});
            }
        } else if (c == u'.' && !afterPoint) {
            // Only the first point is the decimal point; later points, and commas after it, fall
            // through to the literals.
            afterPoint = true;
            result.elements.push_back({NumberElement::Kind::DecimalPoint, QString(), QChar()});
        } else if (c == u',' && !afterPoint) {
            // Between integer digits it groups thousands; right before the point or the end it scales.
            bool digitBefore = false;
            for (const NumberElement& e : result.elements)
                digitBefore = digitBefore || e.kind == NumberElement::Kind::IntegerDigit;
            // In "#,##0," the first comma has digits on both sides and groups, while the last has
            // none after it and scales: 1234567 shows as 1,235.
            bool digitAfter = false;
            for (qsizetype j = i + 1; j < section.size() && section[j] != u'.'; ++j)
                digitAfter = digitAfter || section[j] == u'0' || section[j] == u'#';
            if (digitBefore && digitAfter)
                result.grouping = true;
            else if (digitBefore)
                ++result.thousandsScale;
            else
                addLiteral(QStringLiteral(","));
        } else {
            // The sign is counted and also shown. A quoted or escaped one was taken by the
            // branches above, so it does not scale the value.
            if (c == u'%')
                ++result.percent;
            addLiteral(QString(c));
        }
    }

    // Digits are forced from the leftmost integer "0" rightwards.
    int integerPlaceholders = 0;
    // The index of the first "0" among the integer placeholders. "#,##0" has four placeholders and
    // index 3, so one digit is forced; "0##" has index 0, so all three are, and 5 shows as 005.
    int fromFirstZero = -1;
    bool sawDigit = false, literalAfterDigit = false;
    for (const NumberElement& e : result.elements) {
        if (e.kind == NumberElement::Kind::IntegerDigit) {
            if (literalAfterDigit)
                result.literalsBetweenIntegerDigits = true;
            ++integerPlaceholders;
            if (e.digit == u'0' && fromFirstZero < 0)
                fromFirstZero = integerPlaceholders - 1;
            sawDigit = true;
        } else if (e.kind == NumberElement::Kind::Literal && sawDigit) {
            // Only a literal followed by another integer digit matters, so this is a candidate
            // until such a digit comes: "0 kg" never sets the flag, "00-00" does.
            literalAfterDigit = true;
        } else if (e.kind != NumberElement::Kind::Literal) {
            literalAfterDigit = false;
            if (e.kind == NumberElement::Kind::DecimalPoint)
                sawDigit = false;
        }
    }
    result.minimumIntegerDigits = fromFirstZero < 0 ? 0 : integerPlaceholders - fromFirstZero;
    result.integerPlaceholders = integerPlaceholders;
    for (const NumberElement& e : result.elements)
        result.literalLength += e.text.size();
    return result;
}

// Formats the magnitude of a number by one section. `negative` adds the leading minus sign.
QString formatNumberSection(const Value& number, bool negative, const NumberSection& section)
{
    // The net power of ten: a percent sign adds two, a scaling comma takes three away.
    const int scaleUp = 2 * section.percent - 3 * section.thousandsScale;

    DecimalDigits digits;
    if (number.type() == ValueType::Currency) {
        digits = currencyDigits(number.toCurrency(), section.decimals, scaleUp);
    } else {
        const double magnitude =
            std::fabs(number.toDouble()) * (scaleUp == 0 ? 1.0 : std::pow(10.0, scaleUp));
        digits = doubleDigits(magnitude, section.decimals);
    }
    // Judged after rounding but before forced zeros are put in, which would make the integer part
    // non-empty. This is how -0.004 by "0.00" loses its sign.
    const bool shownAsZero =
        digits.integer.empty() &&
        std::all_of(digits.fraction.begin(), digits.fraction.end(), [](char c) { return c == '0'; });

    std::string_view fraction = digits.fraction;
    // Drops the zeros that only "#" placeholders would show: 1.5 by "0.0##" has the fraction
    // "500", cut to "5".
    while (qsizetype(fraction.size()) > section.minimumDecimals && fraction.ends_with('0'))
        fraction.remove_suffix(1);
    std::string& integer = digits.integer;
    // Zero has no integer digits at this point, so it shows a "0" only where the pattern forces
    // one; by "#.##" it is just the point.
    if (qsizetype(integer.size()) < section.minimumIntegerDigits)
        integer.insert(0, std::size_t(section.minimumIntegerDigits) - integer.size(), '0');
    const qsizetype integerSize = qsizetype(integer.size());

    QString out;
    // Room for the sign, the literals, the digits with their commas and the point, so that the
    // text grows without a second allocation. Twice the integer digits is more than the commas can
    // need.
    out.reserve(1 + section.literalLength + 2 * integerSize + qsizetype(fraction.size()) + 1);
    if (negative && !shownAsZero)
        out += u'-';
    int integerSeen = 0;
    qsizetype fractionSeen = 0;
    for (const NumberElement& e : section.elements) {
        switch (e.kind) {
        case NumberElement::Kind::Literal:
            out += e.text;
            break;
        case NumberElement::Kind::DecimalPoint:
            out += u'.';
            break;
        case NumberElement::Kind::FractionDigit:
            // Placeholders past the trimmed fraction write nothing.
            if (fractionSeen < qsizetype(fraction.size()))
                out += QLatin1Char(fraction[std::size_t(fractionSeen)]);
            ++fractionSeen;
            break;
        case NumberElement::Kind::IntegerDigit:
            if (!section.literalsBetweenIntegerDigits) {
                // Every integer digit at the first placeholder, a comma before each group of three.
                if (integerSeen == 0) {
                    for (qsizetype i = 0; i < integerSize; ++i) {
                        // Counts from the right: with seven digits the commas come before index 1
                        // and 4, as in 1,234,567. Without the test for i > 0, 123456 would begin
                        // with a comma.
                        if (section.grouping && i > 0 && (integerSize - i) % 3 == 0)
                            out += u',';
                        out += QLatin1Char(integer[std::size_t(i)]);
                    }
                }
            } else {
                // Fill placeholders from the right; the first one takes any extra digits.
                const qsizetype extra = integerSize - section.integerPlaceholders;
                const qsizetype fromRight =
                    section.integerPlaceholders - integerSeen; // this placeholder's rank
                if (integerSeen == 0 && extra > 0)
                    out += QLatin1StringView(integer.data(), extra + 1);
                else if (fromRight <= integerSize)
                    out += QLatin1Char(integer[std::size_t(integerSize - fromRight)]);
            }
            ++integerSeen;
            break;
        }
    }
    return out;
}

QString formatNumber(const Value& number, const std::vector<NumberSection>& sections)
{
    // The sign and zero tests of a currency amount use its raw integer, so they are exact.
    const bool isCurrency = number.type() == ValueType::Currency;
    const double asDouble = isCurrency ? 0 : number.toDouble();
    const bool negative = isCurrency ? number.toCurrency().raw() < 0 : asDouble < 0;
    const bool zero = isCurrency ? number.toCurrency().raw() == 0 : asDouble == 0;

    // The value itself must be zero here, not its rounded text: 0.001 by a pattern with three
    // sections still goes to the first.
    if (zero && sections.size() >= 3 && !sections[2].blank)
        return formatNumberSection(number, false, sections[2]);
    // No minus sign is passed, since the section brings its own marks: -5 by "0;(0)" shows as (5).
    // A blank second section leaves the value to the first, with the sign.
    if (negative && sections.size() >= 2 && !sections[1].blank)
        return formatNumberSection(number, false, sections[1]);
    return formatNumberSection(number, negative, sections[0]);
}

// A pattern as parsed: its sections, what its first section shows, each section as a number section.
// Kept for the next value formatted by it: a report formats every amount of every line by the same few
// patterns.
struct ParsedPattern {
    // A copy of its own, because the caller's view may not outlive the call. It must stay declared
    // before `sectionTexts`, since members are initialised in this order and the views point into
    // it.
    QString text;
    QList<QStringView> sectionTexts; // into `text`
    std::vector<NumberSection> sections;
    bool digitPlaceholder = false; // anywhere in the pattern
    bool numberFirst = false;      // a digit placeholder in the first section
    bool dateFirst = false;        // a date part in the first section

    explicit ParsedPattern(QStringView pattern)
        : text(pattern.toString()), sectionTexts(splitSections(text)),
          digitPlaceholder(hasDigitPlaceholder(text)), numberFirst(hasDigitPlaceholder(sectionTexts[0])),
          dateFirst(hasDateToken(sectionTexts[0]))
    {
        // Every section is parsed as a number section, even in a date pattern, so that `sections`
        // and `sectionTexts` share their indexes.
        for (QStringView section : sectionTexts)
            sections.push_back(parseNumberSection(section));
    }
};

// Hands out shared ownership, because a named format calls Format again while the outer call still
// holds its pattern, and that inner call may clear the list.
std::shared_ptr<const ParsedPattern> parsedPattern(QStringView pattern)
{
    constexpr std::size_t kept = 64;
    // One list for each thread, so no lock is needed.
    thread_local std::vector<std::shared_ptr<const ParsedPattern>> parsed;
    for (const auto& known : parsed)
        if (known->text == pattern)
            return known;
    // A full list is emptied as a whole, which bounds the memory and the linear search without
    // tracking use.
    if (parsed.size() >= kept)
        parsed.clear();
    return parsed.emplace_back(std::make_shared<const ParsedPattern>(pattern));
}

// ---- dates --------------------------------------------------------------------------------------

QString twoDigit(int number)
{
    return QString::number(number).rightJustified(2, u'0');
}

// Reads the section from left to right, taking the longest known token at each place and copying
// whatever is no token.
QString formatDateSection(const DateTime& date, QStringView section)
{
    // Found before the loop, because the marker usually stands after the hour it changes: 15:04 by
    // "h:mm AM/PM" must start with 3.
    bool twelveHour = false;
    {
        const QString lower = section.toString().toLower();
        twelveHour = lower.contains(u"am/pm") || lower.contains(u"a/p") || lower.contains(u"ampm");
    }
    QString out;
    // True from an hour until the next date part. Separators, literals and AM/PM markers leave it
    // alone, so the "mm" in "h:mm" means minutes, while the last "m" in "h:mm m" is the month.
    bool afterHour = false;
    auto startsWith = [&](qsizetype i, QStringView token) {
        return section.mid(i).startsWith(token, Qt::CaseInsensitive);
    };
    auto runOf = [&](qsizetype i, QChar c) {
        qsizetype n = 0;
        while (i + n < section.size() && section[i + n].toLower() == c)
            ++n;
        return n;
    };
    for (qsizetype i = 0; i < section.size();) {
        const QChar c = section[i];
        const QChar lower = c.toLower();
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            out += section.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < section.size())
                out += section[i + 1];
            i += 2;
            continue;
        }
        // The markers are tested before single letters; otherwise the "a" would be copied and the
        // "m" after it read as a month. The case of the first letter sets the case of the result.
        if (startsWith(i, u"am/pm")) {
            const bool upper = section[i].isUpper();
            const QString text = date.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += upper ? text : text.toLower();
            i += 5;
            continue;
        }
        if (startsWith(i, u"a/p")) {
            const bool upper = section[i].isUpper();
            const QString text = date.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
            out += upper ? text : text.toLower();
            i += 3;
            continue;
        }
        if (startsWith(i, u"ampm")) {
            out += date.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 4;
            continue;
        }
        const qsizetype run = runOf(i, lower);
        if (lower == u'd') {
            if (run >= 5)
                out += QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
            else if (run == 4)
                out += QString::fromLatin1(DayNames[date.weekday() - 1]);
            else if (run == 3)
                out += QString::fromLatin1(DayNames[date.weekday() - 1]).left(3);
            else if (run == 2)
                out += twoDigit(date.day());
            else
                out += QString::number(date.day());
            afterHour = false;
            // Takes five letters at most, so a longer run starts a new token: six are read as
            // "ddddd" and "d". The other letters are capped in the same way.
            i += qMin<qsizetype>(run, 5);
            continue;
        }
        if (lower == u'm') {
            // Three or more letters name the month even right after an hour.
            if (afterHour && run <= 2) {
                out += run == 2 ? twoDigit(date.minute()) : QString::number(date.minute());
            } else if (run >= 4) {
                out += QString::fromLatin1(MonthNames[date.month() - 1]);
            } else if (run == 3) {
                out += QString::fromLatin1(MonthNames[date.month() - 1]).left(3);
            } else if (run == 2) {
                out += twoDigit(date.month());
            } else {
                out += QString::number(date.month());
            }
            afterHour = false;
            i += qMin<qsizetype>(run, 4);
            continue;
        }
        if (lower == u'y') {
            // Three letters give the full year just as four do.
            if (run >= 3)
                out += QString::number(date.year());
            else if (run == 2)
                out += twoDigit(date.year() % 100);
            else
                out += QString::number(date.dayOfYear());
            afterHour = false;
            i += run >= 3 ? qMin<qsizetype>(run, 4) : run;
            continue;
        }
        if (lower == u'h') {
            int hour = date.hour();
            if (twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += run >= 2 ? twoDigit(hour) : QString::number(hour);
            afterHour = true;
            i += qMin<qsizetype>(run, 2);
            continue;
        }
        if (lower == u'n') {
            out += run >= 2 ? twoDigit(date.minute()) : QString::number(date.minute());
            afterHour = false;
            i += qMin<qsizetype>(run, 2);
            continue;
        }
        if (lower == u's') {
            out += run >= 2 ? twoDigit(date.second()) : QString::number(date.second());
            afterHour = false;
            i += qMin<qsizetype>(run, 2);
            continue;
        }
        if (lower == u'w') {
            out += run >= 2 ? QString::number(DatePart(u"ww", date)) : QString::number(date.weekday());
            afterHour = false;
            i += qMin<qsizetype>(run, 2);
            continue;
        }
        if (lower == u'q') {
            // Months 1 to 3 give 1, and May gives (5 - 1) / 3 + 1 = 2.
            out += QString::number((date.month() - 1) / 3 + 1);
            afterHour = false;
            ++i;
            continue;
        }
        if (lower == u'c') {
            out += dateText(date);
            afterHour = false;
            ++i;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// ---- named formats ------------------------------------------------------------------------------

struct NamedFormat {
    const char16_t* name;
    const char16_t* pattern;
};

// Names that stand for a pattern. None of the patterns is itself a name, so the second pass
// through Format ends there.
constexpr NamedFormat NamedFormats[] = {
    {u"Currency", u"$#,##0.00;($#,##0.00)"},
    {u"Fixed", u"0.00"},
    {u"Standard", u"#,##0.00"},
    {u"Percent", u"0.00%"},
    {u"Long Date", u"dddd, mmmm d, yyyy"},
    {u"Medium Date", u"d-mmm-yy"},
    {u"Short Date", u"m/d/yyyy"},
    {u"Long Time", u"h:mm:ss AM/PM"},
    {u"Medium Time", u"hh:mm AM/PM"},
    {u"Short Time", u"hh:mm"},
};

// Gives nothing when `name` is no named format; Format then reads the same text as a pattern.
std::optional<QString> formatByName(const Value& value, QStringView name)
{
    auto is = [&](QStringView candidate) { return name.compare(candidate, Qt::CaseInsensitive) == 0; };
    if (is(u"General Number")) {
        const auto number =
            value.type() == ValueType::Text ? parseNumber(value.toText()) : std::optional<double>();
        if (value.type() == ValueType::Text && !number)
            return value.toText();
        return value.type() == ValueType::Currency ? currencyText(value.toCurrency())
                                                   : numberText(number ? *number : value.toDouble());
    }
    if (is(u"General Date")) {
        // A text that reads neither as a date nor as a number comes back as it is, before toDate
        // is asked to convert it.
        if (value.type() == ValueType::Text && !parseDate(value.toText()) && !parseNumber(value.toText()))
            return value.toText();
        return dateText(value.toDate());
    }
    if (is(u"Scientific")) {
        char buffer[40];
        // Two decimals and a signed exponent: 12345 gives 1.23E+04.
        std::snprintf(buffer, sizeof buffer, "%.2E", value.toDouble());
        return QString::fromLatin1(buffer);
    }
    if (is(u"Yes/No") || is(u"True/False") || is(u"On/Off")) {
        const bool on = value.toDouble() != 0;
        if (is(u"Yes/No"))
            return on ? QStringLiteral("Yes") : QStringLiteral("No");
        if (is(u"True/False"))
            return on ? QStringLiteral("True") : QStringLiteral("False");
        return on ? QStringLiteral("On") : QStringLiteral("Off");
    }
    for (const NamedFormat& named : NamedFormats)
        if (is(QStringView(named.name)))
            return Format(value, QStringView(named.pattern));
    return std::nullopt;
}

} // namespace

QString Format(const Value& value, QStringView pattern)
{
    if (pattern.isEmpty()) {
        if (value.isNull())
            return QString();
        return value.toText();
    }
    const std::shared_ptr<const ParsedPattern> parsed = parsedPattern(pattern);
    const std::vector<NumberSection>& sections = parsed->sections;
    // Null is settled before the names, so a named format of Null is the empty text. The zero only
    // fills digit placeholders the fourth section may have.
    if (value.isNull())
        return sections.size() >= 4 ? formatNumberSection(Value(0.0), false, sections[3]) : QString();

    // The names must be tried before the date test, since many contain date letters, such as the
    // "d" in "Fixed". None has a digit placeholder or a separator, so ordinary number patterns
    // skip the comparisons.
    if (sections.size() == 1 && !parsed->digitPlaceholder) {
        if (auto named = formatByName(value, pattern))
            return *named;
    }

    // Digits win over date letters, which then count as literals: 5 by "0 days" shows as 5 days.
    if (parsed->numberFirst) {
        if (value.type() == ValueType::Text) {
            const auto number = parseNumber(value.toText());
            if (!number)
                return value.toText();
            return formatNumber(Value(*number), sections);
        }
        // A date under a number pattern is shown as its serial number.
        if (value.type() == ValueType::Date)
            return formatNumber(Value(value.toDate().toSerial()), sections);
        return formatNumber(value, sections);
    }

    if (parsed->dateFirst) {
        // Dates use the first section alone; later ones have no effect on them.
        const QStringView dateSection = parsed->sectionTexts[0];
        if (value.type() == ValueType::Text) {
            const auto date = parseDate(value.toText());
            if (date)
                return formatDateSection(*date, dateSection);
            const auto number = parseNumber(value.toText());
            if (!number)
                return value.toText();
            // A text that is a number but no date is taken as a date's serial number; if no date
            // has that serial, the text comes back unchanged.
            const auto serial = DateTime::fromSerial(*number);
            return serial ? formatDateSection(*serial, dateSection) : value.toText();
        }
        return formatDateSection(value.toDate(), dateSection);
    }

    // A pattern of literals only.
    return formatNumberSection(Value(0.0), false, sections[0]);
}

} // namespace vesk::vb

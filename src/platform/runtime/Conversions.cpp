/*
 * Converts between text, numbers, currency and dates by Basic's rules. Two number readers work
 * side by side: Val takes the longest numeric start of a text and gives 0 when there is none,
 * while parseNumber wants the whole text to be a number and otherwise returns nothing, which is
 * what IsNumeric reports. Dates go from text to tokens to DateParser, which splits them into a
 * date part and a time part and joins the two as seconds. The functions keep no state between
 * calls, though a date written without its year takes the current one.
 */
#include "platform/runtime/Conversions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include <QDate>
#include <QVarLengthArray>

#include "platform/runtime/RuntimeError.h"

namespace vesk::vb {

namespace {

// Val drops these characters wherever they stand, not just at the ends, so "1 2 3" reads as 123.
bool isValBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Reads an "&H" or "&O" number: 16-bit when it fits four hex (six octal) digits, else 32-bit.
double radixValue(QStringView digits, int radix)
{
    quint64 value = 0;
    int count = 0;
    for (QChar c : digits) {
        const int digit = c.isDigit() ? c.digitValue()
                          : (radix == 16 && c.toUpper() >= u'A' && c.toUpper() <= u'F')
                              ? c.toUpper().unicode() - u'A' + 10
                              : -1;
        // The first character that is no digit of the radix ends the number without an error:
        // "&O18" gives 1, since 8 is not octal.
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
        ++count;
        // Checked after each digit, so value is at most 0xFFFFFFFF before the next multiplication
        // and the 64-bit sum cannot wrap, however long the text is.
        if (value > 0xFFFFFFFFull)
            errors::raise(errors::Overflow);
    }
    if (count == 0)
        return 0;
    // The result is signed, and for hex the digit count matters as well as the value: "&HFFFF" is
    // -1, but "&H0FFFF" has five digits, goes on to the 32-bit case and is 65535. Octal goes by
    // the value alone, so "&O177777" is -1.
    if (value <= 0xFFFF && ((radix == 16 && count <= 4) || (radix == 8 && value <= 0xFFFF)))
        return static_cast<qint16>(static_cast<quint16>(value));
    // The top bit is the sign here too: "&HFFFFFFFF" gives -1 and "&H10000" gives 65536.
    return static_cast<qint32>(static_cast<quint32>(value));
}

// Str writes fractions without the zero before the point: "0.5" becomes ".5" and "-0.5" becomes
// "-.5". A plain "0" has no point and stays.
QString stripLeadingZero(QString text)
{
    if (text.startsWith(u"0."))
        text.remove(0, 1);
    else if (text.startsWith(u"-0."))
        text.remove(1, 1);
    return text;
}

bool isAllDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

// Collects the characters of the longest numeric start into a string for strtod, so "12abc" gives
// 12 and "abc" gives 0. Bad text is never an error here; only a number too large raises Overflow.
double Val(QStringView text)
{
    // The text without its blanks, and the number's characters as strtod reads them: on the stack for
    // the short texts of amounts, which costings read back line by line.
    QVarLengthArray<char16_t, 64> kept;
    for (QChar c : text)
        if (!isValBlank(c))
            kept.append(c.unicode());
    const QStringView compact(kept.constData(), kept.size());

    // A "&" followed by neither H nor O falls through to the decimal scan, which finds no digit
    // and returns 0.
    if (compact.size() >= 2 && compact[0] == u'&') {
        const QChar kind = compact[1].toUpper();
        if (kind == u'H')
            return radixValue(compact.mid(2), 16);
        if (kind == u'O')
            return radixValue(compact.mid(2), 8);
    }

    std::string number;
    qsizetype i = 0;
    const qsizetype n = compact.size();
    if (i < n && (compact[i] == u'+' || compact[i] == u'-'))
        number.push_back(char(compact[i++].unicode()));
    bool digits = false;
    // QChar::isDigit also accepts the decimal digits of other scripts; the test against 128 keeps
    // those out, as narrowing them to char would put wrong characters into the number.
    while (i < n && compact[i].isDigit() && compact[i].unicode() < 128) {
        number.push_back(char(compact[i++].unicode()));
        digits = true;
    }
    if (i < n && compact[i] == u'.') {
        number.push_back('.');
        ++i;
        while (i < n && compact[i].isDigit() && compact[i].unicode() < 128) {
            number.push_back(char(compact[i++].unicode()));
            digits = true;
        }
    }
    if (!digits)
        return 0;
    // D marks an exponent just as E does, and is handed to strtod as "e". The exponent is gathered
    // apart and added only once it has a digit, so "1D3" gives 1000 while "1E" and "1E+" give 1.
    if (i < n && (compact[i].toUpper() == u'E' || compact[i].toUpper() == u'D')) {
        qsizetype j = i + 1;
        std::string exponent("e");
        if (j < n && (compact[j] == u'+' || compact[j] == u'-'))
            exponent.push_back(char(compact[j++].unicode()));
        bool exponentDigits = false;
        while (j < n && compact[j].isDigit() && compact[j].unicode() < 128) {
            exponent.push_back(char(compact[j++].unicode()));
            exponentDigits = true;
        }
        if (exponentDigits)
            number.append(exponent);
    }
    const double value = std::strtod(number.c_str(), nullptr);
    // strtod returns infinity for a number beyond the range of double, such as "1E999".
    if (!std::isfinite(value))
        errors::raise(errors::Overflow);
    return value;
}

QString numberText(double number)
{
    // Negative zero compares equal to 0 and so is written "0"; snprintf would give "-0".
    if (number == 0)
        return QStringLiteral("0");
    char buffer[40];
    // Fifteen significant digits hide the binary remainder: 0.1 + 0.2 is written "0.3". G drops
    // trailing zeros and changes to an exponent from 1E+15 upwards.
    std::snprintf(buffer, sizeof buffer, "%.15G", number);
    return QString::fromLatin1(buffer);
}

QString singleText(float number)
{
    if (number == 0)
        return QStringLiteral("0");
    char buffer[40];
    // A float holds about seven digits reliably. Widened to double, 0.1f is 0.100000001490116; at
    // seven digits it is "0.1" again.
    std::snprintf(buffer, sizeof buffer, "%.7G", double(number));
    return QString::fromLatin1(buffer);
}

// Works on the raw integer alone, so no amount is rounded on its way through a double.
QString currencyText(Currency amount)
{
    const qint64 raw = amount.raw();
    // The negation is done in unsigned arithmetic because the lowest qint64 has no positive
    // counterpart in the signed type.
    const quint64 magnitude = raw < 0 ? 0 - static_cast<quint64>(raw) : static_cast<quint64>(raw);
    QString text = QString::number(magnitude / Currency::Scale);
    quint64 fraction = magnitude % Currency::Scale;
    if (fraction != 0) {
        // The padding must come before the zeros are trimmed: a remainder of 500 becomes "0500"
        // and then "05", where unpadded it would end up as "5".
        QString decimals = QString::number(fraction).rightJustified(4, u'0');
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += u'.' + decimals;
    }
    return raw < 0 ? u'-' + text : text;
}

QString Str(double number)
{
    const QString text = stripLeadingZero(numberText(number));
    return number < 0 ? text : u' ' + text;
}

// Currency and Single are written from their own types, because going through double would show
// digits a Single does not hold. Dates and Booleans keep their usual text with no blank in front,
// and Null raises an error.
QString Str(const Value& value)
{
    switch (value.type()) {
    case ValueType::Null:
        errors::raise(errors::InvalidUseOfNull);
    case ValueType::Date:
        return value.toText();
    case ValueType::Boolean:
        return value.toText();
    case ValueType::Currency: {
        const QString text = stripLeadingZero(currencyText(value.toCurrency()));
        return value.toCurrency().raw() < 0 ? text : u' ' + text;
    }
    case ValueType::Single: {
        const float number = value.toSingle();
        const QString text = stripLeadingZero(singleText(number));
        return number < 0 ? text : u' ' + text;
    }
    default:
        return Str(value.toDouble());
    }
}

qint16 CInt(double number)
{
    const double rounded = std::nearbyint(number);
    // Written as a negated range test so that NaN, which fails both comparisons, raises Overflow
    // too and never reaches the cast.
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        errors::raise(errors::Overflow);
    return static_cast<qint16>(rounded);
}

qint32 CLng(double number)
{
    const double rounded = std::nearbyint(number);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        errors::raise(errors::Overflow);
    return static_cast<qint32>(rounded);
}

qint16 CInt(const Value& value)
{
    return value.toInteger();
}

qint32 CLng(const Value& value)
{
    return value.toLong();
}

double CDbl(const Value& value)
{
    return value.toDouble();
}

// Rounds towards minus infinity, where Fix drops the fraction: for -8.4, Int gives -9 and Fix
// gives -8.
double Int(double number)
{
    return std::floor(number);
}

double Fix(double number)
{
    return std::trunc(number);
}

namespace {

// Int and Fix differ only in the direction they round; integers, Null and dates come through alike.
template <class Round> Value roundToWhole(const Value& value, Round round)
{
    switch (value.type()) {
    case ValueType::Null:
    case ValueType::Integer:
    case ValueType::Long:
        return value;
    case ValueType::Empty:
        return Value(qint16(0));
    case ValueType::Boolean:
        return Value(qint16(value.toBool() ? -1 : 0));
    case ValueType::Single:
        return Value(round(value.toSingle()));
    case ValueType::Currency: {
        const qint64 raw = value.toCurrency().raw();
        // Division and remainder both carry the sign of raw, so their sum is the signed amount:
        // -1.5 is -1 plus -0.5, which floor takes to -2 and trunc to -1. The whole number is then
        // scaled back to a raw amount.
        return Value(Currency::fromRaw(
            qint64(round(double(raw / Currency::Scale) + double(raw % Currency::Scale) / Currency::Scale)) *
            Currency::Scale));
    }
    case ValueType::Date:
        return Value(value.toDate().datePart());
    default:
        return Value(round(value.toDouble()));
    }
}

} // namespace

Value Int(const Value& value)
{
    // The generic lambda lets a Single be rounded by the float overload, so it is not widened to
    // double on the way.
    return roundToWhole(value, [](auto number) { return std::floor(number); });
}

Value Fix(const Value& value)
{
    return roundToWhole(value, [](auto number) { return std::trunc(number); });
}

// Accepts the ways amounts are written: a sign before or after "$", commas, an exponent, or
// parentheses for a negative. The sign is kept in a flag and applied at the end, so the string
// given to strtod never carries one. Anything left over makes the whole text no number.
std::optional<double> parseNumber(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (text.size() >= 2 && text.front() == u'(' && text.back() == u')') {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    if (text.size() >= 2 && text[0] == u'&') {
        const QChar kind = text[1].toUpper();
        const int radix = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (radix != 0) {
            // Converted once just to check that the whole rest is digits of the radix; radixValue
            // would stop quietly at the first wrong one. Its value is then used for the 16-bit and
            // 32-bit sign rules.
            bool ok = false;
            (void)text.mid(2).toULongLong(&ok, radix);
            if (!ok)
                return std::nullopt;
            const double value = radixValue(text.mid(2), radix);
            return negative ? -value : value;
        }
    }

    std::string number;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Fails on a minus when the number is already negative, so "(-5)" and "-$-5" are refused. A
    // plus changes nothing.
    auto takeSign = [&] {
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            if (text[i] == u'-') {
                if (negative)
                    return false;
                negative = true;
            }
            ++i;
        }
        return true;
    };
    if (!takeSign())
        return std::nullopt;
    if (i < n && text[i] == u'$') {
        ++i;
        if (!takeSign())
            return std::nullopt;
    }
    while (i < n && text[i] == u' ')
        ++i;
    bool digits = false;
    // A comma counts only after a digit and its position is not checked: "1,234" and "12,34" both
    // give 1234, while ",5" is refused.
    while (i < n && ((text[i].isDigit() && text[i].unicode() < 128) || (digits && text[i] == u','))) {
        if (text[i] != u',')
            number.push_back(char(text[i].unicode()));
        digits = digits || text[i] != u',';
        ++i;
    }
    if (i < n && text[i] == u'.') {
        number.push_back('.');
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            number.push_back(char(text[i++].unicode()));
            digits = true;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < n && (text[i].toUpper() == u'E' || text[i].toUpper() == u'D')) {
        number.push_back('e');
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            number.push_back(char(text[i++].unicode()));
        bool exponentDigits = false;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            number.push_back(char(text[i++].unicode()));
            exponentDigits = true;
        }
        // Stricter than Val, which reads "1E" as 1.
        if (!exponentDigits)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    const double value = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

// Empty and Boolean count as numeric, a Date does not, and text must be a number from end to end.
bool IsNumeric(const Value& value)
{
    switch (value.type()) {
    case ValueType::Null:
    case ValueType::Date:
        return false;
    case ValueType::Text:
        return parseNumber(value.toText()).has_value();
    default:
        return true;
    }
}

namespace {

// The text is a view into the string being parsed, so that string must outlive the tokens.
struct DateToken {
    enum class Kind { Number, Word, Separator } kind;
    QStringView text;
};

// Blanks separate tokens but leave none behind, and a change between digits and letters also
// starts a new token: "5Jan2013" gives 5, Jan, 2013. Other characters become separators one at a
// time, so "//" is two tokens.
std::vector<DateToken> tokenizeDate(QStringView text)
{
    std::vector<DateToken> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u' ' || c == u'\t') {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        DateToken::Kind kind;
        if (c.isDigit() && c.unicode() < 128) {
            while (j < text.size() && text[j].isDigit() && text[j].unicode() < 128)
                ++j;
            kind = DateToken::Kind::Number;
        } else if (c.isLetter()) {
            while (j < text.size() && text[j].isLetter())
                ++j;
            kind = DateToken::Kind::Word;
        } else {
            kind = DateToken::Kind::Separator;
        }
        tokens.push_back({kind, text.mid(i, j - i)});
        i = j;
    }
    return tokens;
}

// Takes a full English name or its beginning from three letters up, in either case, which is
// enough to tell the months apart. Returns 1 to 12, or 0 for no month.
int monthFromName(QStringView word)
{
    static const char* const names[] = {"january",   "february", "march",    "april",
                                        "may",       "june",     "july",     "august",
                                        "september", "october",  "november", "december"};
    if (word.size() < 3)
        return 0;
    const QString lower = word.toString().toLower();
    for (int m = 0; m < 12; ++m) {
        const QString name = QString::fromLatin1(names[m]);
        if (name.startsWith(lower) || (lower == QStringLiteral("sept") && m == 8))
            return m + 1;
    }
    return 0;
}

// One or two digits are placed in the years 1930 to 2029: "29" is 2029 and "30" is 1930. Longer
// years are taken as written.
int yearFromToken(QStringView token)
{
    const int year = token.toInt();
    if (token.size() <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

class DateParser {
public:
    explicit DateParser(std::vector<DateToken> tokens) : m_tokens(std::move(tokens)) {}

    // The date must come before the time, and either may be missing. A text with only a time keeps
    // the starting date of 30 December 1899. The parts below check mostly the form;
    // DateTime::fromParts has the last word on whether the day exists.
    std::optional<DateTime> parse()
    {
        int year = 1899, month = 12, day = 30;
        int secondOfDay = 0;
        bool haveDate = false, haveTime = false;
        const std::size_t timeStart = findTimeStart();
        if (timeStart > 0) {
            if (!parseDatePart(0, timeStart, year, month, day))
                return std::nullopt;
            haveDate = true;
        }
        if (timeStart < m_tokens.size()) {
            if (!parseTimePart(timeStart, secondOfDay))
                return std::nullopt;
            haveTime = true;
        }
        if (!haveDate && !haveTime)
            return std::nullopt;
        auto date = DateTime::fromParts(year, month, day);
        if (!date)
            return std::nullopt;
        return DateTime::fromSecondsSinceZero(date->secondsSinceZero() + secondOfDay);
    }

private:
    bool isNumber(std::size_t i) const
    {
        return i < m_tokens.size() && m_tokens[i].kind == DateToken::Kind::Number;
    }
    bool isSeparator(std::size_t i, QStringView chars) const
    {
        return i < m_tokens.size() && m_tokens[i].kind == DateToken::Kind::Separator &&
               chars.contains(m_tokens[i].text[0]);
    }

    // The time part starts at the number that a ":" follows, or at a number followed by AM/PM.
    std::size_t findTimeStart() const
    {
        // In "1/5/2013 3:30 PM" the 3 is the first number with a ":" behind it, so the tokens
        // before it are the date. With no such number the result is the token count, meaning no
        // time.
        for (std::size_t i = 0; i < m_tokens.size(); ++i) {
            if (isNumber(i) && (isSeparator(i + 1, u":") || isMeridiem(i + 1)))
                return i;
        }
        return m_tokens.size();
    }

    // The single letters are accepted so that "3 P" and "3 P M" work; parseTimePart takes up the
    // separate M.
    bool isMeridiem(std::size_t i) const
    {
        if (i >= m_tokens.size() || m_tokens[i].kind != DateToken::Kind::Word)
            return false;
        const QString word = m_tokens[i].text.toString().toUpper();
        return word == u"AM" || word == u"PM" || word == u"A" || word == u"P";
    }

    bool parseDatePart(std::size_t from, std::size_t to, int& year, int& month, int& day) const
    {
        std::vector<DateToken> part(m_tokens.begin() + from, m_tokens.begin() + to);
        // A comma or a trailing separator between the date and the time is allowed.
        while (!part.empty() && part.back().kind == DateToken::Kind::Separator && part.back().text == u",")
            part.pop_back();
        std::vector<DateToken> fields;
        QChar separator;
        for (std::size_t i = 0; i < part.size(); ++i) {
            const DateToken& token = part[i];
            if (token.kind == DateToken::Kind::Separator) {
                const QChar c = token.text[0];
                if (c == u',') {
                    continue;
                }
                if (c != u'/' && c != u'-' && c != u'.')
                    return false;
                // A separator must stand between two fields, and the next test wants the same one
                // throughout: "1//5" and "1/5-2013" are refused. Commas are skipped and do not
                // count as the separator.
                if (i == 0 || i + 1 == part.size() || part[i - 1].kind == DateToken::Kind::Separator)
                    return false;
                if (!separator.isNull() && separator != c)
                    return false;
                separator = c;
                continue;
            }
            fields.push_back(token);
        }

        const QDate today = QDate::currentDate();
        std::vector<int> numbers;
        int namedMonth = 0;
        int namedMonthAt = -1;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].kind == DateToken::Kind::Word) {
                if (namedMonth != 0)
                    return false;
                namedMonth = monthFromName(fields[i].text);
                if (namedMonth == 0)
                    return false;
                namedMonthAt = int(i);
            }
        }
        if (namedMonth != 0) {
            // "Jan 5, 2013", "5-Jan-2013", "5 January 2013", "Jan 2013" is not taken.
            std::vector<QStringView> rest;
            for (const DateToken& f : fields)
                if (f.kind == DateToken::Kind::Number)
                    rest.push_back(f.text);
            // With one number the month must come first, as in "Jan 5", and the year is the
            // current one. The limit of two digits keeps "Jan 2013" from being read as a day.
            if (rest.size() == 1 && namedMonthAt == 0) {
                if (rest[0].size() > 2)
                    return false;
                year = today.year();
                day = rest[0].toInt();
            } else if (rest.size() == 2 && (namedMonthAt == 0 || namedMonthAt == 1)) {
                day = rest[0].toInt();
                if (rest[0].size() > 2)
                    return false;
                year = yearFromToken(rest[1]);
            } else {
                return false;
            }
            month = namedMonth;
            return true;
        }

        if (fields.size() == 3) {
            // Three or more digits in front mean year, month, day, as in 2013-01-05; otherwise the
            // order is month, day, year, so 1/5/13 is 5 January 2013.
            if (fields[0].text.size() >= 3) {
                year = fields[0].text.toInt();
                month = fields[1].text.toInt();
                day = fields[2].text.toInt();
            } else {
                month = fields[0].text.toInt();
                day = fields[1].text.toInt();
                year = yearFromToken(fields[2].text);
            }
            return fields[1].text.size() <= 2 && fields[0].text.size() <= 4 && fields[2].text.size() <= 4;
        }
        // Month and day of the current year need a "/" or "-" between them. A point is excluded,
        // so "1.5" stays a number and is not 5 January.
        if (fields.size() == 2 && !separator.isNull() && separator != u'.') {
            if (fields[0].text.size() > 2 || fields[1].text.size() > 2)
                return false;
            month = fields[0].text.toInt();
            day = fields[1].text.toInt();
            year = today.year();
            return true;
        }
        return false;
    }

    // Reads one to three numbers of at most two digits, joined by ":", and then an optional AM or
    // PM. A ":" must be followed by another number, and a fourth number is refused.
    bool parseTimePart(std::size_t from, int& secondOfDay) const
    {
        std::size_t i = from;
        int parts[3] = {0, 0, 0};
        int count = 0;
        while (true) {
            if (!isNumber(i) || m_tokens[i].text.size() > 2 || count == 3)
                return false;
            parts[count++] = m_tokens[i].text.toInt();
            ++i;
            if (isSeparator(i, u":")) {
                ++i;
                continue;
            }
            break;
        }
        int hour = parts[0];
        if (isMeridiem(i)) {
            const QChar m = m_tokens[i].text[0].toUpper();
            if (hour < 1 || hour > 12)
                return false;
            // Twelve is the odd one out: 12 AM is hour 0 and 12 PM stays 12, while 3 PM becomes
            // 15.
            if (m == u'A')
                hour = hour == 12 ? 0 : hour;
            else
                hour = hour == 12 ? 12 : hour + 12;
            ++i;
            if (i < m_tokens.size() && m_tokens[i].kind == DateToken::Kind::Word &&
                m_tokens[i].text.compare(u"M", Qt::CaseInsensitive) == 0)
                ++i;
        } else if (count == 1) {
            return false;
        }
        // Every token must be used up, so a date written after the time makes the text invalid.
        if (i != m_tokens.size())
            return false;
        if (hour > 23 || parts[1] > 59 || parts[2] > 59)
            return false;
        secondOfDay = hour * 3600 + parts[1] * 60 + parts[2];
        return true;
    }

    std::vector<DateToken> m_tokens;
};

} // namespace

// The ISO form is tried first. After that a run of digits alone is refused, as it is a number and
// not a date.
std::optional<DateTime> parseDate(QStringView text)
{
    if (auto iso = DateTime::fromIso(text))
        return iso;
    if (text.trimmed().isEmpty() || isAllDigits(text.trimmed()))
        return std::nullopt;
    return DateParser(tokenizeDate(text)).parse();
}

// Numbers are not dates here, even though dates are counted in days; only a Date or text that
// parseDate accepts will do.
bool IsDate(const Value& value)
{
    switch (value.type()) {
    case ValueType::Date:
        return true;
    case ValueType::Text:
        return parseDate(value.toText()).has_value();
    default:
        return false;
    }
}

QString dateText(const DateTime& date)
{
    // Day 0 stands for "no date": only the time is shown then.
    QString text;
    if (date.dayNumber() != 0)
        text = QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
    if (date.hasTime() || date.dayNumber() == 0) {
        const int hour = date.hour();
        // Hours 0 and 12 both show as 12, and 13 shows as 1. Midnight on day 0 therefore reads
        // "12:00:00 AM", while midnight on another day shows the date alone.
        const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
        const QString time = QStringLiteral("%1:%2:%3 %4")
                                 .arg(hour12)
                                 .arg(date.minute(), 2, 10, QChar(u'0'))
                                 .arg(date.second(), 2, 10, QChar(u'0'))
                                 .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
        text = text.isEmpty() ? time : text + u' ' + time;
    }
    return text;
}

} // namespace vesk::vb

/*
 * Implements the functions and operator helpers that translated Jet SQL calls, and lists them in
 * one constant table. A name from an SQL text goes through findJetFunction() to its row, and the
 * row's evaluate pointer leads to the implementation. The implementations read arguments by index
 * without checks, so a caller must first keep to the row's argument counts and, where
 * nullGivesNull is set, answer Null itself. Input they refuse is reported through errors::raise.
 * The functions keep no state between calls.
 */
#include "platform/db/JetFunctions.h"

#include <cmath>
#include <limits>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateFunctions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace vesk::db::jet {

namespace {

using Args = std::span<const Value>;

// Gives a whole number as Long where it fits and as Double where it does not, so a larger result
// is kept instead of wrapping: 2147483647 stays a Long, 2147483648 becomes a Double.
Value fromCount(qint64 count)
{
    if (count >= std::numeric_limits<qint32>::min() && count <= std::numeric_limits<qint32>::max())
        return Value(qint32(count));
    return Value(double(count));
}

Value fromDate(const DateTime& date)
{
    return Value(date);
}

// Reads a count of characters and refuses a negative one. Mid depends on this: it passes -1 to
// vb::Mid when no length was given, so a -1 from the SQL text must not get that far.
qsizetype length(const Value& value)
{
    const qint32 n = value.toLong();
    if (n < 0)
        errors::raise(errors::InvalidProcedureCall);
    return n;
}

// --- conversions

Value val(Args a)
{
    return Value(vb::Val(a[0].toText()));
}
Value str(Args a)
{
    return Value(vb::Str(a[0]));
}
Value cstr(Args a)
{
    return Value(a[0].toText());
}
Value cint(Args a)
{
    return Value(a[0].toInteger());
}
Value clng(Args a)
{
    return Value(a[0].toLong());
}
Value cdbl(Args a)
{
    return Value(a[0].toDouble());
}
Value csng(Args a)
{
    return Value(a[0].toSingle());
}
Value ccur(Args a)
{
    return Value(a[0].toCurrency());
}
Value cdate(Args a)
{
    return fromDate(a[0].toDate());
}
Value cbool(Args a)
{
    return Value(a[0].toBool());
}

// --- numbers

Value intPart(Args a)
{
    return vb::Int(a[0]);
}
Value fixPart(Args a)
{
    return vb::Fix(a[0]);
}
Value absolute(Args a)
{
    // Long's smallest value, -2147483648, has no positive counterpart in 32 bits and std::abs on
    // it is undefined, so it takes the Double path below.
    if (a[0].type() == ValueType::Long && a[0].toLong() != std::numeric_limits<qint32>::min())
        return Value(qint32(std::abs(a[0].toLong())));
    return Value(std::fabs(a[0].toDouble()));
}
Value sign(Args a)
{
    const double d = a[0].toDouble();
    return Value(qint32(d > 0 ? 1 : (d < 0 ? -1 : 0)));
}

// Jet's \ and Mod round both operands to whole numbers first (half to even) and keep the sign of the
// dividend.
Value integerDivide(Args a)
{
    const qint32 divisor = vb::CLng(a[1].toDouble());
    if (divisor == 0)
        errors::raise(errors::DivisionByZero);
    return fromCount(qint64(vb::CLng(a[0].toDouble())) / divisor);
}
Value modulo(Args a)
{
    const qint32 divisor = vb::CLng(a[1].toDouble());
    if (divisor == 0)
        errors::raise(errors::DivisionByZero);
    // C++'s % takes the sign of its left operand, as wanted here: -7 Mod 3 is -1. In 32 bits,
    // -2147483648 Mod -1 would be undefined.
    return fromCount(qint64(vb::CLng(a[0].toDouble())) % divisor);
}
Value power(Args a)
{
    const double base = a[0].toDouble();
    const double exponent = a[1].toDouble();
    // A negative base has a real power only for a whole exponent: (-2)^3 gives -8, while (-8)^0.5
    // would come out of std::pow as NaN.
    if (base < 0 && exponent != std::floor(exponent))
        errors::raise(errors::InvalidProcedureCall);
    const double result = std::pow(base, exponent);
    // Catches results too large for a Double, such as 10^400, and also 0 raised to a negative
    // exponent, for which std::pow gives infinity.
    if (std::isinf(result))
        errors::raise(errors::Overflow);
    return Value(result);
}

// Jet's &: Null counts as an empty text, but Null & Null stays Null.
Value concat(Args a)
{
    QString text;
    // Kept apart from the text, since an empty text cannot tell the cases apart: Null & "" is an
    // empty text, Null & Null is Null. The table row must let Null arguments through for this.
    bool allNull = true;
    for (const Value& part : a) {
        if (part.isNull())
            continue;
        allNull = false;
        text += part.toText();
    }
    return allNull ? Value::null() : Value(text);
}

// --- + and - on dates, money and texts. The translation calls these where the operands' types ask
// for more than SQLite's arithmetic: a date is stored text, money a binary number.

Value dateFromSerial(double serial)
{
    // fromSerial gives nothing for a number it cannot turn into a date. The helpers that calculate
    // with serials share this one check.
    const std::optional<DateTime> date = DateTime::fromSerial(serial);
    if (!date)
        errors::raise(errors::Overflow);
    return Value(*date);
}

// A date moved by a number of days (a fraction moves the time of day).
Value dateSum(Args a)
{
    // In a serial, the whole part counts days and the fraction is the time of day: 45000.25 plus
    // 1.5 is 45001.75, one day and twelve hours later.
    return dateFromSerial(a[0].toDate().toSerial() + a[1].toDouble());
}
Value dateMinusDays(Args a)
{
    return dateFromSerial(a[0].toDate().toSerial() - a[1].toDouble());
}
// The days from the second date to the first, the time of day as a fraction.
Value dateDifference(Args a)
{
    return Value(a[0].toDate().toSerial() - a[1].toDate().toSerial());
}
// This and the two functions below turn both operands into Currency first, so the arithmetic is
// that of the Currency type and not of Double.
Value moneySum(Args a)
{
    return Value(a[0].toCurrency() + a[1].toCurrency());
}
Value moneyDifference(Args a)
{
    return Value(a[0].toCurrency() - a[1].toCurrency());
}
Value moneyProduct(Args a)
{
    return Value(a[0].toCurrency() * a[1].toCurrency());
}
// + on two texts joins them; unlike &, a Null on either side gives Null.
Value textSum(Args a)
{
    return Value(a[0].toText() + a[1].toText());
}

// Tells the types whose values fit a Long without loss, for which the variant helpers can
// calculate in 64-bit whole numbers instead of in Double.
bool isWhole(const Value& value)
{
    const ValueType type = value.type();
    return type == ValueType::Boolean || type == ValueType::Integer || type == ValueType::Long;
}

// + where the types show only when run: texts join, a date moves by days, a text and a number add as
// numbers ("Type mismatch" for a text that is no number).
Value variantSum(Args a)
{
    const Value& left = a[0];
    const Value& right = a[1];
    // Must come first: two texts join even when both look like numbers, so "1" + "2" is "12". With
    // one text only, as in "1" + 2, the last line adds them as numbers and gives 3.
    if (left.isText() && right.isText())
        return textSum(a);
    if (left.isDate() || right.isDate())
        return dateFromSerial(left.toDouble() + right.toDouble());
    // Two Longs cannot overflow a 64-bit sum, and fromCount then picks the type: 2147483647 + 1
    // gives the Double 2147483648.
    if (isWhole(left) && isWhole(right))
        return fromCount(qint64(left.toLong()) + right.toLong());
    return Value(left.toDouble() + right.toDouble());
}
Value variantDifference(Args a)
{
    const Value& left = a[0];
    const Value& right = a[1];
    // Two dates have to be caught before the test for one date: their difference is a number of
    // days, while a date less a number is again a date.
    if (left.isDate() && right.isDate())
        return dateDifference(a);
    if (left.isDate() || right.isDate())
        return dateFromSerial(left.toDouble() - right.toDouble());
    if (isWhole(left) && isWhole(right))
        return fromCount(qint64(left.toLong()) - right.toLong());
    return Value(left.toDouble() - right.toDouble());
}

// --- texts

Value len(Args a)
{
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts
    // as two.
    return fromCount(a[0].toText().size());
}
Value left(Args a)
{
    return Value(vb::Left(a[0].toText(), length(a[1])));
}
Value right(Args a)
{
    return Value(vb::Right(a[0].toText(), length(a[1])));
}
Value mid(Args a)
{
    return Value(vb::Mid(a[0].toText(), a[1].toLong(), a.size() > 2 ? length(a[2]) : -1));
}
// InStr([start, ]text, search[, compare]): the databases compare text without regard to case unless
// the compare argument is 0 (binary).
Value inStr(Args a)
{
    // The number of arguments decides what they mean. Two are text and search, searched from
    // position 1; with three the first is already the start, so a compare argument is possible
    // only as the fourth.
    if (a.size() == 2)
        return fromCount(vb::InStr(1, a[0].toText(), a[1].toText(), true));
    const bool ignoreCase = a.size() < 4 || a[3].toLong() != 0;
    return fromCount(vb::InStr(a[0].toLong(), a[1].toText(), a[2].toText(), ignoreCase));
}
Value trim(Args a)
{
    return Value(vb::Trim(a[0].toText()));
}
Value leftTrim(Args a)
{
    return Value(vb::LTrim(a[0].toText()));
}
Value rightTrim(Args a)
{
    return Value(vb::RTrim(a[0].toText()));
}
Value upperCase(Args a)
{
    return Value(a[0].toText().toUpper());
}
Value lowerCase(Args a)
{
    return Value(a[0].toText().toLower());
}
Value space(Args a)
{
    return Value(vb::Space(length(a[0])));
}
// String(count, character): the character as a text (its first letter) or as a character code.
Value repeat(Args a)
{
    QChar character;
    // The type decides, not the content: the text "65" repeats "6", the number 65 repeats "A".
    if (a[1].isText()) {
        const QString text = a[1].toText();
        if (text.isEmpty())
            errors::raise(errors::InvalidProcedureCall);
        character = text.front();
    } else {
        // Only the low byte counts, so 321 gives the same character as 65.
        character = QChar(char16_t(a[1].toLong() & 0xFF));
    }
    return Value(vb::String(length(a[0]), character));
}
Value format(Args a)
{
    // A Null format counts as none. The test is needed because the table row lets Null through; a
    // Null value can reach vb::Format for the same reason.
    if (a.size() < 2 || a[1].isNull())
        return Value(vb::Format(a[0]));
    return Value(vb::Format(a[0], a[1].toText()));
}

// --- dates

Value now(Args)
{
    return fromDate(DateTime::now());
}
Value today(Args)
{
    return fromDate(DateTime::today());
}
Value timeOfDay(Args)
{
    return fromDate(DateTime::now().timePart());
}
Value dateValue(Args a)
{
    return fromDate(a[0].toDate().datePart());
}
Value timeValue(Args a)
{
    return fromDate(a[0].toDate().timePart());
}
Value dateAdd(Args a)
{
    return fromDate(vb::DateAdd(a[0].toText(), a[1].toDouble(), a[2].toDate()));
}
Value dateDiff(Args a)
{
    return fromCount(vb::DateDiff(a[0].toText(), a[1].toDate(), a[2].toDate()));
}
Value datePart(Args a)
{
    return Value(qint32(vb::DatePart(a[0].toText(), a[1].toDate())));
}
Value year(Args a)
{
    return Value(qint32(a[0].toDate().year()));
}
Value month(Args a)
{
    return Value(qint32(a[0].toDate().month()));
}
Value day(Args a)
{
    return Value(qint32(a[0].toDate().day()));
}
Value hour(Args a)
{
    return Value(qint32(a[0].toDate().hour()));
}
Value minute(Args a)
{
    return Value(qint32(a[0].toDate().minute()));
}
Value second(Args a)
{
    return Value(qint32(a[0].toDate().second()));
}
// Weekday(date[, first day of the week]): 1 is the first day, Sunday unless given.
Value weekday(Args a)
{
    const int sundayBased = vb::Weekday(a[0].toDate());
    const int firstDay = a.size() > 1 ? a[1].toLong() : 1;
    if (firstDay < 0 || firstDay > 7)
        errors::raise(errors::InvalidProcedureCall);
    // A first day of 0 is accepted and treated like 1.
    if (firstDay <= 1)
        return Value(qint32(sundayBased));
    // Shifts the number so that firstDay becomes 1. With Monday (2) first, Wednesday (4) gives (4
    // - 2 + 7) % 7 + 1 = 3 and Sunday (1) gives 7. Adding 7 keeps the left side of % from going
    // negative.
    return Value(qint32((sundayBased - firstDay + 7) % 7 + 1));
}
Value dateSerial(Args a)
{
    return fromDate(vb::DateSerial(a[0].toLong(), a[1].toLong(), a[2].toLong()));
}
Value timeSerial(Args a)
{
    return fromDate(vb::TimeSerial(a[0].toLong(), a[1].toLong(), a[2].toLong()));
}

// --- tests

Value isDate(Args a)
{
    // Null reaches this test and the next one, because their rows allow it, so the runtime answers
    // the question instead of the result being Null.
    return Value(vb::IsDate(a[0]));
}
Value isNumeric(Args a)
{
    return Value(vb::IsNumeric(a[0]));
}

// These two name the value false in neighbouring columns of the table, deterministic and then
// nullGivesNull. SQLite may reuse the result of a function marked deterministic, which would be
// wrong for Now, Date and Time, since they read the clock.
constexpr bool NonDeterministic = false;
constexpr bool NullAllowed = false;

// The rows fill JetFunction by position, so they must follow the order of its fields. A row with
// an empty jetName cannot be found by a Jet name, only by its sqliteName. IIf, Nz, IsNull and the
// aggregates have no evaluate function. CDate and CVDate share one sqliteName and one
// implementation.
const JetFunction functions[] = {
    // Translated into SQL of SQLite's own.
    {u"IIf", u"", 3, 3, FunctionForm::IIf},
    {u"Nz", u"", 1, 2, FunctionForm::Nz},
    {u"IsNull", u"", 1, 1, FunctionForm::IsNull},
    {u"Count", u"count", 1, 1, FunctionForm::Aggregate, true, true, nullptr, Returns::Long},
    {u"Sum", u"sum", 1, 1, FunctionForm::Aggregate, true, true, nullptr, Returns::FirstArgument},
    {u"Avg", u"avg", 1, 1, FunctionForm::Aggregate, true, true, nullptr, Returns::Double},
    {u"Min", u"min", 1, 1, FunctionForm::Aggregate, true, true, nullptr, Returns::FirstArgument},
    {u"Max", u"max", 1, 1, FunctionForm::Aggregate, true, true, nullptr, Returns::FirstArgument},
    {u"First", u"jet_first", 1, 1, FunctionForm::Aggregate, true, true, nullptr, Returns::FirstArgument},
    {u"Last", u"jet_last", 1, 1, FunctionForm::Aggregate, true, true, nullptr, Returns::FirstArgument},
    // Conversions.
    {u"Val", u"jet_val", 1, 1, FunctionForm::Scalar, true, true, val, Returns::Double},
    {u"Str", u"jet_str", 1, 1, FunctionForm::Scalar, true, true, str, Returns::Text},
    {u"CStr", u"jet_cstr", 1, 1, FunctionForm::Scalar, true, true, cstr, Returns::Text},
    {u"CInt", u"jet_cint", 1, 1, FunctionForm::Scalar, true, true, cint, Returns::Integer},
    {u"CLng", u"jet_clng", 1, 1, FunctionForm::Scalar, true, true, clng, Returns::Long},
    {u"CDbl", u"jet_cdbl", 1, 1, FunctionForm::Scalar, true, true, cdbl, Returns::Double},
    {u"CSng", u"jet_csng", 1, 1, FunctionForm::Scalar, true, true, csng, Returns::Single},
    {u"CCur", u"jet_ccur", 1, 1, FunctionForm::Scalar, true, true, ccur, Returns::Currency},
    {u"CDate", u"jet_cdate", 1, 1, FunctionForm::Scalar, true, true, cdate, Returns::Date},
    {u"CVDate", u"jet_cdate", 1, 1, FunctionForm::Scalar, true, true, cdate, Returns::Date},
    {u"CBool", u"jet_cbool", 1, 1, FunctionForm::Scalar, true, true, cbool, Returns::Boolean},
    // Numbers.
    {u"Int", u"jet_int", 1, 1, FunctionForm::Scalar, true, true, intPart, Returns::FirstArgument},
    {u"Fix", u"jet_fix", 1, 1, FunctionForm::Scalar, true, true, fixPart, Returns::FirstArgument},
    {u"Abs", u"jet_abs", 1, 1, FunctionForm::Scalar, true, true, absolute, Returns::FirstArgument},
    {u"Sgn", u"jet_sgn", 1, 1, FunctionForm::Scalar, true, true, sign, Returns::Integer},
    {u"", u"jet_intdiv", 2, 2, FunctionForm::Scalar, true, true, integerDivide, Returns::Long},
    {u"", u"jet_mod", 2, 2, FunctionForm::Scalar, true, true, modulo, Returns::Long},
    {u"", u"jet_power", 2, 2, FunctionForm::Scalar, true, true, power, Returns::Double},
    {u"", u"jet_concat", 1, -1, FunctionForm::Scalar, true, NullAllowed, concat, Returns::Text},
    {u"", u"jet_date_sum", 2, 2, FunctionForm::Scalar, true, true, dateSum, Returns::Date},
    {u"", u"jet_date_minus_days", 2, 2, FunctionForm::Scalar, true, true, dateMinusDays, Returns::Date},
    {u"", u"jet_date_difference", 2, 2, FunctionForm::Scalar, true, true, dateDifference, Returns::Double},
    {u"", u"jet_money_sum", 2, 2, FunctionForm::Scalar, true, true, moneySum, Returns::Currency},
    {u"", u"jet_money_difference", 2, 2, FunctionForm::Scalar, true, true, moneyDifference,
     Returns::Currency},
    {u"", u"jet_money_product", 2, 2, FunctionForm::Scalar, true, true, moneyProduct, Returns::Currency},
    {u"", u"jet_text_sum", 2, 2, FunctionForm::Scalar, true, true, textSum, Returns::Text},
    {u"", u"jet_variant_sum", 2, 2, FunctionForm::Scalar, true, true, variantSum, Returns::Unknown},
    {u"", u"jet_variant_difference", 2, 2, FunctionForm::Scalar, true, true, variantDifference,
     Returns::Unknown},
    // Texts.
    {u"Len", u"jet_len", 1, 1, FunctionForm::Scalar, true, true, len, Returns::Long},
    {u"Left", u"jet_left", 2, 2, FunctionForm::Scalar, true, true, left, Returns::Text},
    {u"Right", u"jet_right", 2, 2, FunctionForm::Scalar, true, true, right, Returns::Text},
    {u"Mid", u"jet_mid", 2, 3, FunctionForm::Scalar, true, true, mid, Returns::Text},
    {u"InStr", u"jet_instr", 2, 4, FunctionForm::Scalar, true, true, inStr, Returns::Long},
    {u"Trim", u"jet_trim", 1, 1, FunctionForm::Scalar, true, true, trim, Returns::Text},
    {u"LTrim", u"jet_ltrim", 1, 1, FunctionForm::Scalar, true, true, leftTrim, Returns::Text},
    {u"RTrim", u"jet_rtrim", 1, 1, FunctionForm::Scalar, true, true, rightTrim, Returns::Text},
    {u"UCase", u"jet_ucase", 1, 1, FunctionForm::Scalar, true, true, upperCase, Returns::Text},
    {u"LCase", u"jet_lcase", 1, 1, FunctionForm::Scalar, true, true, lowerCase, Returns::Text},
    {u"Space", u"jet_space", 1, 1, FunctionForm::Scalar, true, true, space, Returns::Text},
    {u"String", u"jet_string", 2, 2, FunctionForm::Scalar, true, true, repeat, Returns::Text},
    {u"Format", u"jet_format", 1, 2, FunctionForm::Scalar, true, NullAllowed, format, Returns::Text},
    // Dates.
    {u"Now", u"jet_now", 0, 0, FunctionForm::Scalar, NonDeterministic, true, now, Returns::Date},
    {u"Date", u"jet_date", 0, 0, FunctionForm::Scalar, NonDeterministic, true, today, Returns::Date},
    {u"Time", u"jet_time", 0, 0, FunctionForm::Scalar, NonDeterministic, true, timeOfDay, Returns::Date},
    {u"DateValue", u"jet_datevalue", 1, 1, FunctionForm::Scalar, true, true, dateValue, Returns::Date},
    {u"TimeValue", u"jet_timevalue", 1, 1, FunctionForm::Scalar, true, true, timeValue, Returns::Date},
    {u"DateAdd", u"jet_dateadd", 3, 3, FunctionForm::Scalar, true, true, dateAdd, Returns::Date},
    {u"DateDiff", u"jet_datediff", 3, 3, FunctionForm::Scalar, true, true, dateDiff, Returns::Long},
    {u"DatePart", u"jet_datepart", 2, 2, FunctionForm::Scalar, true, true, datePart, Returns::Integer},
    {u"Year", u"jet_year", 1, 1, FunctionForm::Scalar, true, true, year, Returns::Integer},
    {u"Month", u"jet_month", 1, 1, FunctionForm::Scalar, true, true, month, Returns::Integer},
    {u"Day", u"jet_day", 1, 1, FunctionForm::Scalar, true, true, day, Returns::Integer},
    {u"Hour", u"jet_hour", 1, 1, FunctionForm::Scalar, true, true, hour, Returns::Integer},
    {u"Minute", u"jet_minute", 1, 1, FunctionForm::Scalar, true, true, minute, Returns::Integer},
    {u"Second", u"jet_second", 1, 1, FunctionForm::Scalar, true, true, second, Returns::Integer},
    {u"Weekday", u"jet_weekday", 1, 2, FunctionForm::Scalar, true, true, weekday, Returns::Integer},
    {u"DateSerial", u"jet_dateserial", 3, 3, FunctionForm::Scalar, true, true, dateSerial, Returns::Date},
    {u"TimeSerial", u"jet_timeserial", 3, 3, FunctionForm::Scalar, true, true, timeSerial, Returns::Date},
    // Tests.
    {u"IsDate", u"jet_isdate", 1, 1, FunctionForm::Scalar, true, NullAllowed, isDate, Returns::Boolean},
    {u"IsNumeric", u"jet_isnumeric", 1, 1, FunctionForm::Scalar, true, NullAllowed, isNumeric,
     Returns::Boolean},
};

} // namespace

const JetFunction* findJetFunction(QStringView name)
{
    if (name.endsWith(u'$'))
        name.chop(1);
    // Without this test an empty name, or a lone $, would match the first helper row, whose
    // jetName is empty as well.
    if (name.isEmpty())
        return nullptr;
    for (const JetFunction& function : functions) {
        if (function.jetName.compare(name, Qt::CaseInsensitive) == 0)
            return &function;
    }
    return nullptr;
}

// Hands out the whole table, including rows without an evaluate function, so a caller has to look
// at form or evaluate before calling through the pointer.
std::span<const JetFunction> jetFunctions()
{
    return functions;
}

} // namespace vesk::db::jet

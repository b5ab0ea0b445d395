/*
 * Date arithmetic is done on whole numbers taken from a DateTime: months counted from year 0, day
 * numbers, or seconds from the zero date. The interval text is first resolved to an enum value,
 * which then selects the unit. Results are turned back through the DateTime factories, and checked
 * raises an error where those return nothing.
 */
#include "platform/runtime/DateFunctions.h"

#include <cmath>

#include "platform/runtime/RuntimeError.h"

namespace vesk::vb {

namespace {

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// The whole name must match, in either case, so "w" and "ww" stay apart and the order of the table
// does not matter.
Interval parseInterval(QStringView text)
{
    struct Entry {
        const char16_t* name;
        Interval interval;
    };
    static constexpr Entry entries[] = {
        {u"yyyy", Interval::Year},   {u"q", Interval::Quarter}, {u"m", Interval::Month},
        {u"y", Interval::DayOfYear}, {u"d", Interval::Day},     {u"w", Interval::Weekday},
        {u"ww", Interval::Week},     {u"h", Interval::Hour},    {u"n", Interval::Minute},
        {u"s", Interval::Second},
    };
    for (const Entry& entry : entries)
        if (text.compare(QStringView(entry.name), Qt::CaseInsensitive) == 0)
            return entry.interval;
    errors::raise(errors::InvalidProcedureCall);
}

DateTime checked(std::optional<DateTime> date)
{
    if (!date)
        errors::raise(errors::InvalidProcedureCall);
    return *date;
}

// Rounds down where plain division rounds toward zero: -1 / 12 gives -1, not 0. Month totals and
// seconds before the zero date can be negative and need this.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

DateTime addMonths(const DateTime& date, qint64 months)
{
    // Months are counted from zero so that division splits them cleanly: 1/31/2023 plus 1 gives
    // 24277, which is year 2023 and month 2, and the day is then clamped to 28.
    const qint64 total = qint64(date.year()) * 12 + (date.month() - 1) + months;
    const qint64 year = floorDiv(total, 12);
    const int month = int(total - year * 12) + 1;
    // Tested before the year is narrowed to int, since a large month count could otherwise wrap
    // into a valid year.
    if (year < DateTime::MinYear || year > DateTime::MaxYear)
        errors::raise(errors::InvalidProcedureCall);
    const int day = qMin(date.day(), DateTime::daysInMonth(int(year), month));
    const DateTime target = checked(DateTime::fromParts(int(year), month, day));
    // The target was built at midnight, so the original time of day is added back.
    return checked(DateTime::fromSecondsSinceZero(target.secondsSinceZero() + date.secondOfDay()));
}

} // namespace

DateTime DateAdd(QStringView interval, double number, const DateTime& date)
{
    // The bound keeps the cast and the multiplications below within 64 bits: even 1e12 weeks are
    // about 6.05e17 seconds.
    if (!std::isfinite(number) || std::fabs(number) > 1e12)
        errors::raise(errors::InvalidProcedureCall);
    const qint64 n = static_cast<qint64>(std::trunc(number));
    qint64 seconds = 0;
    switch (parseInterval(interval)) {
    case Interval::Year:
        return addMonths(date, n * 12);
    case Interval::Quarter:
        return addMonths(date, n * 3);
    case Interval::Month:
        return addMonths(date, n);
    // All three add calendar days; "w" does not skip weekends.
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
        seconds = n * DateTime::SecondsPerDay;
        break;
    case Interval::Week:
        seconds = n * 7 * DateTime::SecondsPerDay;
        break;
    case Interval::Hour:
        seconds = n * 3600;
        break;
    case Interval::Minute:
        seconds = n * 60;
        break;
    case Interval::Second:
        seconds = n;
        break;
    }
    return checked(DateTime::fromSecondsSinceZero(date.secondsSinceZero() + seconds));
}

qint64 DateDiff(QStringView interval, const DateTime& from, const DateTime& to)
{
    switch (parseInterval(interval)) {
    case Interval::Year:
        // Only the year numbers count, so 12/31/2012 to 1/1/2013 is 1.
        return to.year() - from.year();
    case Interval::Quarter:
        return (qint64(to.year()) * 4 + (to.month() - 1) / 3) -
               (qint64(from.year()) * 4 + (from.month() - 1) / 3);
    case Interval::Month:
        return (qint64(to.year()) * 12 + to.month()) - (qint64(from.year()) * 12 + from.month());
    case Interval::DayOfYear:
    case Interval::Day:
        return to.dayNumber() - from.dayNumber();
    case Interval::Weekday:
        // Division cuts toward zero, so 13 days apart is 1 and 13 days back is -1.
        return (to.dayNumber() - from.dayNumber()) / 7;
    case Interval::Week: {
        // Sundays crossed: compare the Sunday that starts each date's week.
        const qint64 fromSunday = from.dayNumber() - (from.weekday() - 1);
        const qint64 toSunday = to.dayNumber() - (to.weekday() - 1);
        // Both values are Sundays, so the division is exact. A Saturday and the day after it
        // differ by 1.
        return (toSunday - fromSunday) / 7;
    }
    case Interval::Hour:
        // Each side is floored before subtracting, which counts hour starts crossed: 10:59 to
        // 11:01 is 1. Flooring keeps this right before 12/30/1899, where the seconds are negative.
        return floorDiv(to.secondsSinceZero(), 3600) - floorDiv(from.secondsSinceZero(), 3600);
    case Interval::Minute:
        return floorDiv(to.secondsSinceZero(), 60) - floorDiv(from.secondsSinceZero(), 60);
    case Interval::Second:
        return to.secondsSinceZero() - from.secondsSinceZero();
    }
    return 0;
}

int DatePart(QStringView interval, const DateTime& date)
{
    switch (parseInterval(interval)) {
    case Interval::Year:
        return date.year();
    case Interval::Quarter:
        return (date.month() - 1) / 3 + 1;
    case Interval::Month:
        return date.month();
    case Interval::DayOfYear:
        return date.dayOfYear();
    case Interval::Day:
        return date.day();
    case Interval::Weekday:
        return date.weekday();
    case Interval::Week: {
        const DateTime january1 = checked(DateTime::fromParts(date.year(), 1, 1));
        // Week 1 holds January 1 and a new week starts on Sunday. In 2013 January 1 is a Tuesday
        // (weekday 3), so January 5 gives (4 + 2) / 7 + 1 = 1 and January 6 gives (5 + 2) / 7 + 1
        // = 2.
        return int((date.dayNumber() - january1.dayNumber() + (january1.weekday() - 1)) / 7) + 1;
    }
    case Interval::Hour:
        return date.hour();
    case Interval::Minute:
        return date.minute();
    case Interval::Second:
        return date.second();
    }
    return 0;
}

int Weekday(const DateTime& date)
{
    return date.weekday();
}

DateTime DateSerial(int year, int month, int day)
{
    // The short year is widened before the months are carried, so year 0 with month 0 becomes
    // December 1999.
    if (year >= 0 && year <= 29)
        year += 2000;
    else if (year >= 30 && year <= 99)
        year += 1900;
    const qint64 totalMonths = qint64(year) * 12 + (month - 1);
    const qint64 normalYear = floorDiv(totalMonths, 12);
    const int normalMonth = int(totalMonths - normalYear * 12) + 1;
    // One year of slack on both sides lets the day bring the date back into range: year 10000,
    // month 1, day 0 is 12/31/9999. The final range test is left to fromDayNumber.
    if (normalYear < DateTime::MinYear - 1 || normalYear > DateTime::MaxYear + 1)
        errors::raise(errors::InvalidProcedureCall);
    const qint64 first = DateTime::daysFromCivil(int(normalYear), normalMonth, 1);
    return checked(DateTime::fromDayNumber(first + day - 1));
}

DateTime TimeSerial(int hour, int minute, int second)
{
    // Parts are summed without limits of their own, so 25 hours is 1:00 on 12/31/1899 and minute
    // -1 is 23:59 on 12/29/1899.
    const qint64 seconds = qint64(hour) * 3600 + qint64(minute) * 60 + second;
    return checked(DateTime::fromSecondsSinceZero(seconds));
}

} // namespace vesk::vb

/*
 * A date is one signed count of seconds, and every calendar part is computed from it on demand.
 * Factories check their input and return nothing when it is out of range, while the private
 * constructor takes the count unchecked. Reading goes the other way: the count is floored to a day
 * number, the rest is the time of day, and the day number is converted to year, month and day. Day
 * numbers start at 12/30/1899 and are shifted by UnixEpochDay around the two calendar conversions.
 */
#include "platform/runtime/DateTime.h"

#include <cmath>

#include <QDateTime>

namespace vesk {

namespace {

// Day number of 1/1/1970 counted from 12/30/1899.
constexpr qint64 UnixEpochDay = 25569;

// Rounds down, so that one second before the zero date belongs to day -1 and not to day 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Days from 1/1/1970 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr qint64 unixDaysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // The year is taken to start in March, which puts the leap day at its end; January and
    // February belong to the year before.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months run from March = 0 here, and 153 days for five months yields the uneven month
    // lengths. For 1/1/1970 the month is 10, doy is 306 and the function returns 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<qint64>(doe) - 719468;
}

// The inverse of unixDaysFromCivil, using the same 400-year eras of 146097 days and years that
// start in March.
void civilFromUnixDays(qint64 z, int& year, int& month, int& day)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 does not reach the next year
    // too early.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 y = static_cast<qint64>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

// Constants, so that a date made while the program starts (a constant of another file) meets the same
// limits as any other.
constexpr qint64 MinSeconds =
    (unixDaysFromCivil(DateTime::MinYear, 1, 1) + UnixEpochDay) * DateTime::SecondsPerDay;
// The last second of the last day: the start of the following day less one.
constexpr qint64 MaxSeconds =
    (unixDaysFromCivil(DateTime::MaxYear, 12, 31) + UnixEpochDay + 1) * DateTime::SecondsPerDay - 1;

// Clears ok on failure but does not set it on success, so a caller can read several fields and
// test once.
int twoDigits(QStringView text, qsizetype at, bool& ok)
{
    if (at + 2 > text.size() || !text[at].isDigit() || !text[at + 1].isDigit()) {
        ok = false;
        return 0;
    }
    return text[at].digitValue() * 10 + text[at + 1].digitValue();
}

} // namespace

bool DateTime::isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::daysInMonth(int year, int month)
{
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year))
        return 29;
    // The month must be 1 to 12, as it indexes the table directly.
    return lengths[month - 1];
}

qint64 DateTime::daysFromCivil(int year, int month, int day)
{
    return unixDaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + UnixEpochDay;
}

std::optional<DateTime> DateTime::fromParts(int year, int month, int day, int hour, int minute, int second)
{
    // The month is tested before daysInMonth is called with it; keep this order.
    if (year < MinYear || year > MaxYear || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        return std::nullopt;
    return DateTime(daysFromCivil(year, month, day) * SecondsPerDay + hour * 3600 + minute * 60 + second);
}

std::optional<DateTime> DateTime::fromSecondsSinceZero(qint64 seconds)
{
    if (seconds < MinSeconds || seconds > MaxSeconds)
        return std::nullopt;
    return DateTime(seconds);
}

std::optional<DateTime> DateTime::fromDayNumber(qint64 dayNumber, qint64 secondOfDay)
{
    // A coarse test that keeps the multiplication from overflowing. The extra day at either end
    // leaves room for secondOfDay to carry over midnight; fromSecondsSinceZero applies the exact
    // limits.
    if (dayNumber < MinSeconds / SecondsPerDay - 1 || dayNumber > MaxSeconds / SecondsPerDay + 1)
        return std::nullopt;
    return fromSecondsSinceZero(dayNumber * SecondsPerDay + secondOfDay);
}

std::optional<DateTime> DateTime::fromSerial(double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6)
        return std::nullopt;
    const double whole = std::trunc(serial);
    const double fraction = std::fabs(serial - whole);
    // Rounding can give a full 86400, which the sum below carries into the next day. A serial of
    // -1.25 is day -1 plus 21600 seconds, 6:00 on 12/29/1899.
    qint64 secondOfDay = std::llround(fraction * double(SecondsPerDay));
    qint64 day = static_cast<qint64>(whole);
    // A serial of -0.5 is noon of day 0: the sign belongs to the day part only.
    return fromSecondsSinceZero(day * SecondsPerDay + secondOfDay);
}

double DateTime::toSerial() const
{
    const qint64 day = dayNumber();
    const double fraction = double(secondOfDay()) / double(SecondsPerDay);
    // Mirrors fromSerial: 6:00 on day -1 becomes -1.25. Serials before day 0 therefore do not sort
    // by time within a day, so compare DateTime values instead.
    return day >= 0 ? double(day) + fraction : double(day) - fraction;
}

std::optional<DateTime> DateTime::fromIso(QStringView text)
{
    text = text.trimmed();
    // With the length fixed to one of two forms, the separator positions indexed below exist.
    if (text.size() != 10 && text.size() != 19)
        return std::nullopt;
    bool ok = true;
    const int century = twoDigits(text, 0, ok);
    const int yearInCentury = twoDigits(text, 2, ok);
    const int month = twoDigits(text, 5, ok);
    const int day = twoDigits(text, 8, ok);
    if (!ok || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (text.size() == 19) {
        hour = twoDigits(text, 11, ok);
        minute = twoDigits(text, 14, ok);
        second = twoDigits(text, 17, ok);
        if (!ok || (text[10] != u' ' && text[10] != u'T') || text[13] != u':' || text[16] != u':')
            return std::nullopt;
    }
    return fromParts(century * 100 + yearInCentury, month, day, hour, minute, second);
}

QString DateTime::toIso() const
{
    char buffer[IsoLength];
    writeIso(buffer);
    return QString::fromLatin1(buffer, IsoLength);
}

// "YYYY-MM-DD HH:MM:SS": the year has four digits from 100 to 9999, every other part two.
void DateTime::writeIso(char* out) const
{
    int y, m, d;
    civil(y, m, d);
    const int s = secondOfDay();
    // Fills a field from its last digit back, which gives the leading zeros, then moves out past
    // it.
    auto put = [&out](int number, int digits) {
        for (int place = digits - 1; place >= 0; --place) {
            out[place] = char('0' + number % 10);
            number /= 10;
        }
        out += digits;
    };
    put(y, 4);
    *out++ = '-';
    put(m, 2);
    *out++ = '-';
    put(d, 2);
    *out++ = ' ';
    put(s / 3600, 2);
    *out++ = ':';
    put(s / 60 % 60, 2);
    *out++ = ':';
    put(s % 60, 2);
}

DateTime DateTime::emptyDate()
{
    // The parts are constants within the limits, so the optional holds a value.
    return *fromParts(100, 1, 1);
}

DateTime DateTime::sentinel()
{
    return *fromParts(9999, 12, 31, 23, 59, 0);
}

DateTime DateTime::now()
{
    const QDateTime local = QDateTime::currentDateTime();
    const QDate date = local.date();
    const QTime time = local.time();
    // Milliseconds are dropped, not rounded.
    return *fromParts(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

DateTime DateTime::today()
{
    return now().datePart();
}

qint64 DateTime::dayNumber() const
{
    return floorDiv(m_seconds, SecondsPerDay);
}

int DateTime::secondOfDay() const
{
    // As dayNumber rounds down, this is 0 to 86399 before the zero date too.
    return static_cast<int>(m_seconds - dayNumber() * SecondsPerDay);
}

void DateTime::civil(int& year, int& month, int& day) const
{
    civilFromUnixDays(dayNumber() - UnixEpochDay, year, month, day);
}

int DateTime::year() const
{
    int y, m, d;
    civil(y, m, d);
    return y;
}

int DateTime::month() const
{
    int y, m, d;
    civil(y, m, d);
    return m;
}

int DateTime::day() const
{
    int y, m, d;
    civil(y, m, d);
    return d;
}

int DateTime::weekday() const
{
    // Day 0 (12/30/1899) was a Saturday.
    const qint64 w = (dayNumber() + 6) % 7;
    // The remainder is negative for days before -6: day -7 gives -1, which becomes 6 and then 7, a
    // Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w) + 1;
}

int DateTime::dayOfYear() const
{
    return static_cast<int>(dayNumber() - daysFromCivil(year(), 1, 1)) + 1;
}

DateTime DateTime::datePart() const
{
    return DateTime(dayNumber() * SecondsPerDay);
}

DateTime DateTime::timePart() const
{
    // The time lands on day 0, 12/30/1899.
    return DateTime(secondOfDay());
}

} // namespace vesk

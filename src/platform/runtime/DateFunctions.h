#pragma once

#include <QStringView>

#include "platform/runtime/DateTime.h"

// Date arithmetic. Intervals: "yyyy" year, "q" quarter, "m" month, "y" day of the year,
// "d" day, "w" weekday, "ww" week, "h" hour, "n" minute, "s" second. An unknown interval or a result
// outside 1/1/100 to 12/31/9999 raises "Invalid procedure call or argument".
namespace vesk::vb {

// Months, quarters and years keep the day, clamped to the end of a shorter month (1/31 + 1 month is
// 2/28 or 2/29). A fractional number is cut to a whole one.
DateTime DateAdd(QStringView interval, double number, const DateTime& date);

// How many interval boundaries lie between the two dates: "d" counts midnights, "m" month starts,
// "ww" Sundays, "w" whole weeks of seven days.
qint64 DateDiff(QStringView interval, const DateTime& from, const DateTime& to);

int DatePart(QStringView interval, const DateTime& date);

// 1 = Sunday .. 7 = Saturday.
int Weekday(const DateTime& date);

// Out-of-range months and days run on into the next or previous month or year (month 13 is January
// of the next year, day 0 the last day of the previous month); years 0 to 29 mean 2000 to 2029 and
// 30 to 99 mean 1930 to 1999.
DateTime DateSerial(int year, int month, int day);
DateTime TimeSerial(int hour, int minute, int second);

} // namespace vesk::vb

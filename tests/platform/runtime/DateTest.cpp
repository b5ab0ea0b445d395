/*
 * Checks the runtime's dates: making them from parts, ISO text, serials and free text, showing
 * them again, and the functions that step, compare and split them by an interval code. Most tests
 * walk a table, build their inputs with at() and compare the result as ISO text, so a failure
 * prints a readable date. SCOPED_TRACE names the row that failed, since the rows of a table share
 * one assertion. Three constants are computed before main runs, and a test reads them later to see
 * that they came out whole.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateFunctions.h"
#include "platform/runtime/DateText.h"
#include "support/ErrorNumber.h"

namespace {

using namespace vesk;

// Parts that make no date record a failure and yield a default DateTime, so the caller carries on.
// EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
// returns one.
DateTime at(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    const auto date = DateTime::fromParts(y, m, d, h, n, s);
    EXPECT_TRUE(date.has_value());
    return date.value_or(DateTime());
}

// An empty optional becomes "none", which lets a table state a refused input in the same column as
// a date.
std::string iso(const std::optional<DateTime>& date)
{
    return date ? date->toIso().toStdString() : std::string("none");
}

// Made while the program starts, before or after the date code's own constants: a day and a week on.
const std::optional<DateTime> StartDay = DateTime::fromParts(2010, 1, 4, 10);
// Constants of one source file are made in the order they are written, so StartDay is ready here.
// The test for a value keeps an empty StartDay from being dereferenced.
const std::optional<DateTime> WeekOn =
    StartDay ? DateTime::fromSecondsSinceZero(StartDay->secondsSinceZero() + 7 * DateTime::SecondsPerDay)
             : std::nullopt;
// Day 40182 is 2010-01-04 when 1899-12-30 is day 0, and 3600 seconds into it is 01:00.
const std::optional<DateTime> DayNumbered = DateTime::fromDayNumber(40182, 3600);

TEST(DateTime, HoldsTheProgramsSpecialDates)
{
    EXPECT_EQ(DateTime::emptyDate().toIso(), QStringLiteral("0100-01-01 00:00:00"));
    EXPECT_EQ(DateTime::sentinel().toIso(), QStringLiteral("9999-12-31 23:59:00"));
    EXPECT_EQ(iso(DateTime::fromIso(u"0100-01-01 00:00:00")), "0100-01-01 00:00:00");
    EXPECT_EQ(iso(DateTime::fromIso(u"2013-01-05")), "2013-01-05 00:00:00");
    // A day the month does not have is refused, not carried over into March.
    EXPECT_EQ(iso(DateTime::fromIso(u"2013-02-30 00:00:00")), "none");
    // Years run from 100 to 9999; the next year on either side gives no date.
    EXPECT_FALSE(DateTime::fromParts(99, 12, 31));
    EXPECT_FALSE(DateTime::fromParts(10000, 1, 1));
    EXPECT_LT(DateTime::emptyDate(), at(1899, 12, 30));
    // The sentinel sorts after ordinary dates, as the empty date above sorts before them.
    EXPECT_LT(at(2013, 1, 5, 23, 59, 59), DateTime::sentinel());
}

TEST(DateTime, DatesMadeWhileTheProgramStartsAreWhole)
{
    EXPECT_EQ(iso(WeekOn), "2010-01-11 10:00:00");
    EXPECT_EQ(iso(DayNumbered), "2010-01-04 01:00:00");
}

// Serial 0 is 1899-12-30, which makes 1900-01-01 serial 2. The fraction is the time of day; the
// halves and quarters used here are exact in binary, so comparing for equality is sound.
TEST(DateTime, SerialsCountDaysFromTheLastDayOf1899)
{
    EXPECT_EQ(at(1899, 12, 30).toSerial(), 0);
    EXPECT_EQ(at(1900, 1, 1).toSerial(), 2);
    // Before day 0 the time is taken away from the whole day, not added: 1899-12-29 is -1 and
    // 06:00 is a quarter, which gives -1.25 where a plain sum would give -0.75.
    EXPECT_EQ(at(1899, 12, 29, 6).toSerial(), -1.25);
    EXPECT_EQ(at(2013, 1, 5, 12).toSerial(), 41279.5);
    EXPECT_EQ(iso(DateTime::fromSerial(-1.25)), "1899-12-29 06:00:00");
    EXPECT_EQ(iso(DateTime::fromSerial(41279.75)), "2013-01-05 18:00:00");
    // Weekdays count from Sunday as 1, so this Monday is 2.
    EXPECT_EQ(at(1900, 1, 1).weekday(), 2);
    EXPECT_EQ(at(100, 1, 1).year(), 100);
}

// Two-digit years split at 30: 29 is read as 2029 and 30 as 1930. A leading four-digit number is
// read as the year, and a time alone falls on 1899-12-30. Month 13 is refused rather than swapped
// with the day, as are mixed or doubled separators and text left over at the end.
TEST(ParseDate, ReadsMonthFirstTexts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1/5/2013", "2013-01-05 00:00:00"},
        {"01-05-13", "2013-01-05 00:00:00"},
        {"1.5.2013", "2013-01-05 00:00:00"},
        {"1/5/29", "2029-01-05 00:00:00"},
        {"1/5/30", "1930-01-05 00:00:00"},
        {"1/1/100", "0100-01-01 00:00:00"},
        {"12/31/9999 11:59 pm", "9999-12-31 23:59:00"},
        {"1/5/2013 23:59:00", "2013-01-05 23:59:00"},
        {"1/5/2013 12:00:01 AM", "2013-01-05 00:00:01"},
        {"2013-01-05 14:30:00", "2013-01-05 14:30:00"},
        {"2013/1/5", "2013-01-05 00:00:00"},
        {"Jan 5, 2013", "2013-01-05 00:00:00"},
        {"January 5 2013", "2013-01-05 00:00:00"},
        {"5-Jan-2013", "2013-01-05 00:00:00"},
        {"5 jan 13", "2013-01-05 00:00:00"},
        {"2:30 PM", "1899-12-30 14:30:00"},
        {"14:30:15", "1899-12-30 14:30:15"},
        {"13/1/2013", "none"},
        {"2/30/2013", "none"},
        {"2/29/2013", "none"},
        {"2/29/2012", "2012-02-29 00:00:00"},
        {"abc", "none"},
        {"", "none"},
        {"5", "none"},
        {"1/5/2013 25:00", "none"},
        {"1/5/2013 13:00 PM", "none"},
        {"1/5/2013x", "none"},
        {"1/5-2013", "none"},
        {"1//5/2013", "none"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(iso(vb::parseDate(QString::fromUtf8(text))), std::string(expected));
    }
    // A date without a year takes the current one, so this case cannot stand in the table with a
    // fixed answer.
    const auto thisYear = vb::parseDate(u"3/4");
    ASSERT_TRUE(thisYear);
    EXPECT_EQ(thisYear->year(), DateTime::today().year());
}

// A time of midnight is left out, and so is the date when it is day 0, 1899-12-30; otherwise both
// are shown, with seconds.
TEST(DateText, ShowsTheDateAndATwelveHourTime)
{
    EXPECT_EQ(Value(at(2013, 1, 5)).toText(), QStringLiteral("1/5/2013"));
    EXPECT_EQ(Value(at(2013, 1, 5, 14, 30, 5)).toText(), QStringLiteral("1/5/2013 2:30:05 PM"));
    EXPECT_EQ(Value(at(2013, 12, 25, 0, 0, 1)).toText(), QStringLiteral("12/25/2013 12:00:01 AM"));
    EXPECT_EQ(Value(at(1899, 12, 30, 14, 30)).toText(), QStringLiteral("2:30:00 PM"));
    EXPECT_EQ(Value(DateTime::emptyDate()).toText(), QStringLiteral("1/1/100"));
}

// A readable argument is rewritten in place as month/day/year text, and the same text is returned.
// An unreadable one is left as it was, and today's date is returned instead.
TEST(NormalizeDateText, GivesMonthDayYearOrToday)
{
    const QString today = shortDateText(DateTime::today());

    Value date = at(2013, 1, 5, 17, 45);
    EXPECT_EQ(NormalizeDateText(date), QStringLiteral("1/5/2013"));
    EXPECT_EQ(date, Value(QStringLiteral("1/5/2013")));

    Value text = QStringLiteral("02/03/2013");
    EXPECT_EQ(NormalizeDateText(text), QStringLiteral("2/3/2013"));
    EXPECT_EQ(text, Value(QStringLiteral("2/3/2013")));

    // The number 41279 is the serial of 2013-01-05, yet a bare number is not taken as a date here.
    const Value untouched[] = {Value(QStringLiteral("2/30/2013")), Value(), Value::null(),
                               Value(QStringLiteral("soon")), Value(41279.0)};
    for (const Value& original : untouched) {
        // Each call gets its own copy, so that a change to the argument would show against the
        // original.
        Value argument = original;
        EXPECT_EQ(NormalizeDateText(argument), today);
        EXPECT_EQ(argument, original);
    }
}

struct DateAddCase {
    const char* interval;
    double number;
    DateTime from;
    const char* expected;
};

// Month, quarter and year steps keep the day where they can and otherwise stop at the month's last
// day: 2013-11-30 plus one quarter would be February 30 and becomes 2014-02-28. Days, weeks and
// times simply run on across month and year ends. The fraction of a number is dropped, so 1.9 days
// moves one day. Minutes are "n", because "m" is months.
TEST(DateAdd, StepsByIntervalAndClampsMonthEnds)
{
    const DateAddCase cases[] = {
        {"m", 1, at(2013, 1, 31), "2013-02-28 00:00:00"},
        {"m", 1, at(2012, 1, 31), "2012-02-29 00:00:00"},
        {"m", -2, at(2013, 3, 31, 8), "2013-01-31 08:00:00"},
        {"yyyy", 1, at(2012, 2, 29), "2013-02-28 00:00:00"},
        {"q", 1, at(2013, 11, 30), "2014-02-28 00:00:00"},
        {"d", -1, at(2013, 3, 1), "2013-02-28 00:00:00"},
        {"d", 1.9, at(2013, 3, 1), "2013-03-02 00:00:00"},
        {"ww", 2, at(2013, 1, 5), "2013-01-19 00:00:00"},
        {"s", 1, at(2013, 12, 31, 23, 59, 59), "2014-01-01 00:00:00"},
        {"h", -25, at(2013, 1, 2, 0, 30), "2012-12-31 23:30:00"},
        {"n", 90, at(2013, 1, 1), "2013-01-01 01:30:00"},
    };
    for (const DateAddCase& c : cases) {
        SCOPED_TRACE(std::string(c.interval) + " " + std::to_string(c.number));
        EXPECT_EQ(vb::DateAdd(QString::fromUtf8(c.interval), c.number, c.from).toIso().toStdString(),
                  std::string(c.expected));
    }
    // An unknown interval and a result beyond the year 9999 raise the same error.
    EXPECT_EQ(errorNumberOf([] { vb::DateAdd(u"x", 1, at(2013, 1, 1)); }), errors::InvalidProcedureCall);
    EXPECT_EQ(errorNumberOf([] { vb::DateAdd(u"d", 1, at(9999, 12, 31)); }), errors::InvalidProcedureCall);
}

struct DateDiffCase {
    const char* interval;
    DateTime from;
    DateTime to;
    qint64 expected;
};

// What counts is the boundaries passed, not the time elapsed: 23:00 to 01:00 is one day though
// only two hours, and going backwards gives a negative count. "ww" counts the Sundays reached, so
// Saturday to Sunday is 1 and Sunday to the next Saturday is 0. "w" counts spans of seven days, so
// the 13 days from January 1 to 14 give 1.
TEST(DateDiff, CountsBoundariesCrossed)
{
    const DateDiffCase cases[] = {
        {"d", at(2000, 1, 1, 23), at(2000, 1, 2, 1), 1},
        {"d", at(2000, 1, 2, 1), at(2000, 1, 1, 23), -1},
        {"d", at(2013, 1, 1), at(2014, 1, 1), 365},
        {"m", at(2013, 1, 31), at(2013, 2, 1), 1},
        {"m", at(2013, 3, 1), at(2012, 12, 31), -3},
        {"yyyy", at(2012, 12, 31), at(2013, 1, 1), 1},
        {"q", at(2013, 3, 31), at(2013, 4, 1), 1},
        {"ww", at(2013, 1, 5), at(2013, 1, 6), 1},
        {"ww", at(2013, 1, 6), at(2013, 1, 12), 0},
        {"w", at(2013, 1, 1), at(2013, 1, 14), 1},
        {"h", at(2013, 1, 1, 10, 59), at(2013, 1, 1, 11, 0), 1},
        {"n", at(2013, 1, 1, 10, 59, 59), at(2013, 1, 1, 11, 0, 0), 1},
        {"s", at(2013, 1, 1), at(2013, 1, 2), 86400},
    };
    for (const DateDiffCase& c : cases) {
        SCOPED_TRACE(std::string(c.interval) + " " + c.from.toIso().toStdString());
        EXPECT_EQ(vb::DateDiff(QString::fromUtf8(c.interval), c.from, c.to), c.expected);
    }
}

TEST(DatePart, ReadsTheParts)
{
    const DateTime saturday = at(2013, 1, 5, 14, 7, 9);
    EXPECT_EQ(vb::DatePart(u"yyyy", saturday), 2013);
    EXPECT_EQ(vb::DatePart(u"q", at(2013, 5, 1)), 2);
    EXPECT_EQ(vb::DatePart(u"m", saturday), 1);
    // "y" is the day of the year: 31 + 29 + 1 = 61 in a leap year.
    EXPECT_EQ(vb::DatePart(u"y", at(2012, 3, 1)), 61);
    EXPECT_EQ(vb::DatePart(u"d", saturday), 5);
    EXPECT_EQ(vb::DatePart(u"w", saturday), 7);
    EXPECT_EQ(vb::DatePart(u"ww", saturday), 1);
    // Week 1 holds January 1 and a new week starts on Sunday, so Saturday the 5th is still in week
    // 1 and the 6th opens week 2.
    EXPECT_EQ(vb::DatePart(u"ww", at(2013, 1, 6)), 2);
    EXPECT_EQ(vb::DatePart(u"h", saturday), 14);
    EXPECT_EQ(vb::DatePart(u"n", saturday), 7);
    EXPECT_EQ(vb::DatePart(u"s", saturday), 9);
    EXPECT_EQ(vb::Weekday(at(2013, 1, 6)), 1);
}

// Months and days out of range carry into their neighbours: month 0 of 2013 is December 2012,
// month -1 is November, and day 0 is the last day of the month before. Years 13 and 99 are read as
// 2013 and 1999.
TEST(DateSerial, RunsOverIntoNeighbouringMonths)
{
    const std::tuple<int, int, int, const char*> cases[] = {
        {2013, 13, 1, "2014-01-01 00:00:00"}, {2013, 3, 0, "2013-02-28 00:00:00"},
        {13, 1, 1, "2013-01-01 00:00:00"},    {99, 1, 1, "1999-01-01 00:00:00"},
        {2013, 1, 32, "2013-02-01 00:00:00"}, {2013, 0, 1, "2012-12-01 00:00:00"},
        {2012, 2, 30, "2012-03-01 00:00:00"}, {2013, -1, 15, "2012-11-15 00:00:00"},
    };
    for (const auto& [year, month, day, expected] : cases) {
        SCOPED_TRACE(std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day));
        EXPECT_EQ(vb::DateSerial(year, month, day).toIso().toStdString(), std::string(expected));
    }
    EXPECT_EQ(vb::TimeSerial(23, 59, 0).toIso(), QStringLiteral("1899-12-30 23:59:00"));
    // Only months and days carry; a year past 9999 is an error.
    EXPECT_EQ(errorNumberOf([] { vb::DateSerial(10000, 1, 1); }), errors::InvalidProcedureCall);
}

} // namespace

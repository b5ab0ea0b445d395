/*
 * Posting a list on a date must leave the period types of its items with a current and a prior
 * period and the company with one year-to-date period, and the items' totals must move along with
 * them. Two plain tests pin how periods are named and where they end. The others seed period rows,
 * item totals and a list, call RollOverTimePeriods on that list, and read the rows and totals
 * back. Cases of a loop share one company, so the period rows a case would trip over are deleted
 * before it runs; the 'Not Set' row is kept throughout.
 */
#include "posting/core/TimePeriodRollover.h"

#include <gtest/gtest.h>

#include "TimePeriodsFixture.h"

// Before a list's records are written, the flagged periods of its items' period types and the
// year-to-date period are made to hold the posting date, and the items' totals follow them.
namespace {

using namespace vesk;
using posting::PeriodKind;

// Names are compared with their trailing blanks, so a short one such as "A2012     " has to be
// padded to ten characters. Year names show the kind, "A" for a current or prior year and "Y" for
// the year to date; the other units tested show their own letter.
TEST(PeriodNames, NameEachUnitAndLengthInTenCharacters)
{
    struct Case {
        const char* unit;
        qint16 length;
        DateTime begin;
        DateTime end;
        PeriodKind kind;
        const char* name;
    };
    // One month, quarter, week or day gives yymmdd of the beginning and the day of the end:
    // October 1 to December 31, 2012 is "Q121001-31", where 31 belongs to December. Several months
    // give month and day of both ends and drop the year, so "M1201-0228" comes back every year.
    // Without a unit the letter is left out and a blank fills the tenth place.
    const Case cases[] = {
        {"Y", 1, mdy(1, 1, 2012), mdy(12, 31, 2012), PeriodKind::Current, "A2012     "},
        {"Y", 1, mdy(1, 1, 2011), mdy(12, 31, 2011), PeriodKind::Prior, "A2011     "},
        {"Y", 1, mdy(1, 1, 2012), mdy(12, 31, 2012), PeriodKind::YearToDate, "Y2012     "},
        {"Y", 2, mdy(1, 1, 2012), mdy(12, 31, 2013), PeriodKind::Current, "A2012-2013"},
        {"M", 1, mdy(12, 1, 2012), mdy(12, 31, 2012), PeriodKind::Current, "M121201-31"},
        {"M", 3, mdy(12, 1, 2012), mdy(2, 28, 2013), PeriodKind::Current, "M1201-0228"},
        {"W", 1, mdy(12, 3, 2012), mdy(12, 9, 2012), PeriodKind::Current, "W121203-09"},
        {"D", 1, mdy(1, 5, 2013), mdy(1, 5, 2013), PeriodKind::Prior, "D130105-05"},
        {"Q", 1, mdy(10, 1, 2012), mdy(12, 31, 2012), PeriodKind::Current, "Q121001-31"},
        {"", 1, mdy(12, 3, 2012), mdy(12, 9, 2012), PeriodKind::Current, "121203-09 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(posting::MakePeriodName(QString::fromLatin1(c.unit), c.length, c.begin, c.end, c.kind),
                  QString::fromLatin1(c.name));
    }
}

// The end is the beginning plus the length, less one day, since both ends belong to the period.
// Three months from December 1, 2012 reach March 1, 2013 and so end on February 28.
TEST(PeriodNames, PeriodsEndTheDayBeforeTheirLengthHasPassed)
{
    struct Case {
        const char* unit;
        qint16 length;
        DateTime begin;
        DateTime end;
    };
    // January 31, 2012 plus a month is held to February 29, the last day of that month, and less
    // one day gives the 28th. Unit "X" is none of the known ones and counts days: three from
    // December 30 end on January 1.
    const Case cases[] = {
        {"D", 1, mdy(12, 3, 2012), mdy(12, 3, 2012)},  {"W", 1, mdy(12, 3, 2012), mdy(12, 9, 2012)},
        {"W", 2, mdy(12, 3, 2012), mdy(12, 16, 2012)}, {"M", 1, mdy(12, 1, 2012), mdy(12, 31, 2012)},
        {"M", 1, mdy(1, 31, 2012), mdy(2, 28, 2012)},  {"M", 3, mdy(12, 1, 2012), mdy(2, 28, 2013)},
        {"Q", 1, mdy(10, 1, 2012), mdy(12, 31, 2012)}, {"Y", 1, mdy(1, 1, 2012), mdy(12, 31, 2012)},
        {"X", 3, mdy(12, 30, 2012), mdy(1, 1, 2013)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.length));
        EXPECT_EQ(posting::GetPeriodEnd(QString::fromLatin1(c.unit), c.length, c.begin), c.end);
    }
}

// Runs the rollover on lists it writes itself. The tests go through roll when plain lines will do,
// and through rollList when they need their own lines or correction mode.
class TimePeriodRollover : public TimePeriodsTest {
protected:
    // Rolls the periods for a receipt list of the items dated `date`; answers the cancel flag, which
    // starts at 7.
    qint16 roll(const std::vector<qint32>& items, const DateTime& date)
    {
        std::vector<ListLine> lines;
        for (const qint32 item : items)
            lines.push_back(lineOf(item, 1));
        return rollList(addList(QStringLiteral("RE"), date, lines), date, false);
    }
    qint16 rollList(const ListRef& list, const DateTime& date, bool correction)
    {
        // Starts at a value other than the 0 expected after a rollover, so a test can tell a flag
        // that was set to 0 from one that was left alone.
        qint16 cancel = 7;
        posting::RollOverTimePeriods(list.type, list.serial, Value(date), correction, company, cancel);
        return cancel;
    }
};

// Year-to-date rows as the rollover names them.
const PeriodRow Year2012 = period("Y2012     ", "ANNUAL    ", mdy(1, 1, 2012), mdy(12, 31, 2012), "NNY");
// The blanks after the name and after ANNUAL are part of the stored text and of the comparison.
// The flags read current, prior, year-to-date, so "NNY" marks a row that serves the year to date
// and nothing else.
const PeriodRow Year2013 = period("Y2013     ", "ANNUAL    ", mdy(1, 1, 2013), mdy(12, 31, 2013), "NNY");

// One row of the table below: the periods on file, the posting date, and what the rollover must
// leave behind.
struct Situation {
    const char* name;
    const char* periodType;
    std::vector<PeriodRow> before;
    DateTime posted;
    // Compared as a whole vector, so the rows must stand in the order periods() reads them, which
    // is by name and not by date. That is why "Q130101-31" comes before "Q4 2012".
    std::vector<PeriodRow> after; // every row, by name; the year-to-date row included
    // Eight figures in the order totals() reads them.
    std::vector<double> totals;   // of the item on the list
};

using shifted::NewBoth;
using shifted::NewCurrent;
using shifted::NewPrior;
using shifted::Rolled;
using shifted::Unchanged;

// Covers a current period that still holds or lies after the posting date, one that has ended, and
// a current or prior one that is absent. It also covers periods whose dates do not fit the length
// of their type.
TEST_F(TimePeriodRollover, EachSituationOfAPeriodTypeWritesItsPeriodsAndShiftsItsItems)
{
    // Three types are added for the cases that need them: a year, a unit that is not known, and a
    // length of several months.
    addPeriodType("Yearly", 1, "Y");
    addPeriodType("Shifts", 3, "X");
    addPeriodType("Seasons", 3, "M");
    const PeriodRow week1203 = period("W121203-09", "Weekly", mdy(12, 3, 2012), mdy(12, 9, 2012), "YNN");
    const PeriodRow week1126 = period("W121126-02", "Weekly", mdy(11, 26, 2012), mdy(12, 2, 2012), "NYN");
    // Takes the row by value, so the shared week constants keep their own flags while a case
    // expects the same row with others.
    const auto as = [](PeriodRow row, const char* flags) {
        row.flags = QString::fromLatin1(flags);
        return row;
    };
    // When the current period has ended, the new one is found by stepping on from the day after
    // its end until the posting date is inside. The week of December 3 to 9 posted on the 20th
    // passes over the 10th to 16th and gives the 17th to 23rd; the old current week still becomes
    // the prior one. The short week of December 3 to 5 steps by three days: 6 to 8, then 9 to 11,
    // which holds the 10th. With no current period, a week starts on the posting date itself,
    // while months and quarters start on their calendar's first day.
    const Situation situations[] = {
        {"current and prior present, the current not ended",
         "Weekly",
         {week1203, week1126, Year2012},
         at(2012, 12, 5, 10),
         {week1126, week1203, Year2012},
         Unchanged},
        {"posted on the current period's last day",
         "Weekly",
         {week1203, week1126, Year2012},
         at(2012, 12, 9, 23, 59),
         {week1126, week1203, Year2012},
         Unchanged},
        {"posted before the current period",
         "Weekly",
         {week1203, week1126, Year2012},
         at(2012, 11, 20),
         {week1126, week1203, Year2012},
         Unchanged},
        {"posted the day after it",
         "Weekly",
         {week1203, week1126, Year2012},
         at(2012, 12, 10),
         {as(week1126, "NNN"), as(week1203, "NYN"),
          period("W121210-16", "Weekly", mdy(12, 10, 2012), mdy(12, 16, 2012), "YNN"), Year2012},
         Rolled},
        {"a week later: the week between is passed over",
         "Weekly",
         {week1203, week1126, Year2012},
         at(2012, 12, 20),
         {as(week1126, "NNN"), as(week1203, "NYN"),
          period("W121217-23", "Weekly", mdy(12, 17, 2012), mdy(12, 23, 2012), "YNN"), Year2012},
         Rolled},
        {"no current and no prior: a month and the month before",
         "Monthly",
         {Year2012},
         at(2012, 12, 5),
         {period("M121101-30", "Monthly", mdy(11, 1, 2012), mdy(11, 30, 2012), "NYN"),
          period("M121201-31", "Monthly", mdy(12, 1, 2012), mdy(12, 31, 2012), "YNN"), Year2012},
         NewBoth},
        {"no current: one from the posting date",
         "Weekly",
         {week1126, Year2012},
         at(2012, 12, 5),
         {week1126, period("W121205-11", "Weekly", mdy(12, 5, 2012), mdy(12, 11, 2012), "YNN"), Year2012},
         NewCurrent},
        {"no prior: the week before the current one",
         "Weekly",
         {week1203, Year2012},
         at(2012, 12, 5),
         {as(week1126, "NYN"), week1203, Year2012},
         NewPrior},
        {"a monthly calendar from the 15th holds the posting date",
         "Monthly",
         {period("M121115-14", "Monthly", mdy(11, 15, 2012), mdy(12, 14, 2012), "YNN"), Year2013},
         at(2013, 1, 10),
         {period("M121115-14", "Monthly", mdy(11, 15, 2012), mdy(12, 14, 2012), "NYN"),
          period("M121215-14", "Monthly", mdy(12, 15, 2012), mdy(1, 14, 2013), "YNN"), Year2013},
         Rolled},
        {"a year rolled in March still begins on January 1",
         "Yearly",
         {period("A2012", "Yearly", mdy(1, 1, 2012), mdy(12, 31, 2012), "YNN"),
          period("A2011", "Yearly", mdy(1, 1, 2011), mdy(12, 31, 2011), "NYN"), Year2013},
         at(2013, 3, 10),
         {period("A2011", "Yearly", mdy(1, 1, 2011), mdy(12, 31, 2011), "NNN"),
          period("A2012", "Yearly", mdy(1, 1, 2012), mdy(12, 31, 2012), "NYN"),
          period("A2013     ", "Yearly", mdy(1, 1, 2013), mdy(12, 31, 2013), "YNN"), Year2013},
         Rolled},
        {"quarters follow the calendar's quarters",
         "Quarterly",
         {Year2012},
         at(2012, 11, 5),
         {period("Q120701-30", "Quarterly", mdy(7, 1, 2012), mdy(9, 30, 2012), "NYN"),
          period("Q121001-31", "Quarterly", mdy(10, 1, 2012), mdy(12, 31, 2012), "YNN"), Year2012},
         NewBoth},
        // A period shorter or longer than its type's length (typed by hand, or the length changed
        // since) is followed from the day after it ends: the new one holds the posting date.
        {"a December typed by hand on a calendar of three months: three months from January 1",
         "Seasons",
         {period("Dec 2012", "Seasons", mdy(12, 1, 2012), mdy(12, 31, 2012), "YNN"), Year2013},
         at(2013, 1, 5),
         {period("Dec 2012", "Seasons", mdy(12, 1, 2012), mdy(12, 31, 2012), "NYN"),
          period("M0101-0331", "Seasons", mdy(1, 1, 2013), mdy(3, 31, 2013), "YNN"), Year2013},
         Rolled},
        {"a short period passed over: the period that holds the posting date, on from its end",
         "Seasons",
         {period("Dec 2012", "Seasons", mdy(12, 1, 2012), mdy(12, 31, 2012), "YNN"), Year2013},
         at(2013, 5, 20),
         {period("Dec 2012", "Seasons", mdy(12, 1, 2012), mdy(12, 31, 2012), "NYN"),
          period("M0401-0630", "Seasons", mdy(4, 1, 2013), mdy(6, 30, 2013), "YNN"), Year2013},
         Rolled},
        {"a quarter typed from the 15th: the next quarter begins the day after it",
         "Quarterly",
         {period("Q4 2012", "Quarterly", mdy(10, 15, 2012), mdy(12, 31, 2012), "YNN"), Year2013},
         at(2013, 1, 5),
         {period("Q130101-31", "Quarterly", mdy(1, 1, 2013), mdy(3, 31, 2013), "YNN"),
          period("Q4 2012", "Quarterly", mdy(10, 15, 2012), mdy(12, 31, 2012), "NYN"), Year2013},
         Rolled},
        {"half a year typed by hand: the next year begins on January 1",
         "Yearly",
         {period("H2 2012", "Yearly", mdy(7, 1, 2012), mdy(12, 31, 2012), "YNN"), Year2013},
         at(2013, 3, 10),
         {period("A2013     ", "Yearly", mdy(1, 1, 2013), mdy(12, 31, 2013), "YNN"),
          period("H2 2012", "Yearly", mdy(7, 1, 2012), mdy(12, 31, 2012), "NYN"), Year2013},
         Rolled},
        {"a month typed longer by hand: the next month begins the day after it",
         "Monthly",
         {period("Nov 2012", "Monthly", mdy(11, 1, 2012), mdy(12, 10, 2012), "YNN"), Year2012},
         at(2012, 12, 20),
         {period("M121211-10", "Monthly", mdy(12, 11, 2012), mdy(1, 10, 2013), "YNN"),
          period("Nov 2012", "Monthly", mdy(11, 1, 2012), mdy(12, 10, 2012), "NYN"), Year2012},
         Rolled},
        {"a short week typed by hand steps by its own length",
         "Weekly",
         {period("Week 49", "Weekly", mdy(12, 3, 2012), mdy(12, 5, 2012), "YNN"), Year2012},
         at(2012, 12, 10),
         {period("W121209-11", "Weekly", mdy(12, 9, 2012), mdy(12, 11, 2012), "YNN"),
          period("Week 49", "Weekly", mdy(12, 3, 2012), mdy(12, 5, 2012), "NYN"), Year2012},
         Rolled},
        {"an unknown unit steps by days and names by itself",
         "Shifts",
         {Year2012},
         at(2012, 12, 3),
         {period("X121130-02", "Shifts", mdy(11, 30, 2012), mdy(12, 2, 2012), "NYN"),
          period("X121203-05", "Shifts", mdy(12, 3, 2012), mdy(12, 5, 2012), "YNN"), Year2012},
         NewBoth},
    };
    // Every case includes the year-to-date row of its posting year. Without it the rollover would
    // also start a new year, and the year-to-date figures would change along with the ones under
    // test.
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.name);
        // Items of earlier cases stay on file, which does no harm because the totals are read by
        // the numbers of the two items added below.
        company.execute(QStringLiteral("DELETE FROM [Time Periods] WHERE [Name] <> 'Not Set'"));
        for (const PeriodRow& row : s.before)
            addPeriod(row);
        const qint32 item = addItemOfType(s.periodType);
        // An item of a type that is not on the list. Its totals must stay as given, which shows
        // that the shift is limited to the types being rolled.
        const qint32 other = addItemOfType("Daily");
        giveTotals(item);
        giveTotals(other);

        // The flag becomes 0 even where no period changes, as long as the list has an item that
        // counts.
        EXPECT_EQ(roll({item}, s.posted), 0);

        EXPECT_EQ(periods(), s.after);
        EXPECT_EQ(totals(item), s.totals);
        EXPECT_EQ(totals(other), Unchanged);
    }
}

// The year-to-date period belongs to the company and not to a period type. Starting a new one
// therefore has to reach items that are not on the list, including one that has no period type at
// all.
TEST_F(TimePeriodRollover, TheYearToDatePeriodIsMadeOrRolledOnceForEveryItem)
{
    struct Case {
        const char* name;
        std::vector<PeriodRow> before;
        DateTime posted;
        std::vector<PeriodRow> yearRows; // the ANNUAL rows after
        // Whether a new year begins, and with it the year-to-date shift of the items that are not
        // on the list.
        bool reset;
    };
    const Case cases[] = {
        {"the first posting of a company", {}, at(2012, 12, 5), {Year2012}, true},
        {"the year has ended",
         {Year2012},
         at(2013, 3, 10),
         {[] {
              // The ended year loses its flag and does not become a prior period, unlike the
              // periods of a period type. The row itself stays on file.
              PeriodRow past = Year2012;
              past.flags = QStringLiteral("NNN");
              return past;
          }(),
          Year2013},
         true},
        {"the first days of a year",
         {Year2012},
         at(2013, 1, 4),
         {[] {
              PeriodRow past = Year2012;
              past.flags = QStringLiteral("NNN");
              return past;
          }(),
          Year2013},
         true},
        {"within the year", {Year2012}, at(2012, 12, 31, 23, 59), {Year2012}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company.execute(QStringLiteral("DELETE FROM [Time Periods] WHERE [Name] <> 'Not Set'"));
        for (const PeriodRow& row : c.before)
            addPeriod(row);
        const qint32 weekly = addItemOfType("Weekly");
        const qint32 monthly = addItemOfType("Monthly");
        // Items that are not on the list, one without a period type: their year is the same.
        const qint32 daily = addItemOfType("Daily");
        const qint32 untyped = addItemOfType(nullptr);
        for (const qint32 item : {weekly, monthly, daily, untyped})
            giveTotals(item);

        // Two period types and a repeated item give the year several chances to be handled again,
        // yet one year-to-date row must come out. The last case posts at 23:59 on December 31, so
        // the time of day must not push the date past the ending date.
        roll({weekly, monthly, weekly}, c.posted);

        // The weekly and monthly periods are written by the same call, so they are filtered out
        // here. The blanks after ANNUAL are needed for the match.
        std::vector<PeriodRow> yearRows;
        for (const PeriodRow& row : periods())
            if (row.type == u"ANNUAL    ")
                yearRows.push_back(row);
        EXPECT_EQ(yearRows, c.yearRows);
        for (const qint32 item : {daily, untyped}) {
            // The weekly and monthly items are not checked here, because their current and prior
            // figures shift as well when their own periods are made.
            EXPECT_EQ(totals(item), c.reset ? shifted::NewYear : shifted::Unchanged);
        }
    }
}

// Two types can arrive at the same name, and so can two years of one type. A row that is flagged
// keeps its name and the newcomer takes another first letter; a row without flags is replaced.
TEST_F(TimePeriodRollover, APeriodInUseIsNeverReplacedByANewOneOfTheSameName)
{
    addPeriodType("Seasonal", 3, "M");
    const qint32 weekly = addItemOfType("Weekly");
    const qint32 notSet = addItemOfType("Not Set"); // weekly too: the same dates, the same names
    const qint32 seasonal = addItemOfType("Seasonal");
    addPeriod(Year2012);

    // Both types are weekly, so both would be named "W121205-11"; the period of 'Not Set' begins
    // with "N" instead. The second roll, a day later and with the items reversed, falls inside the
    // same week and must leave all the rows as they are.
    roll({weekly, notSet}, at(2012, 12, 5));
    roll({notSet, weekly}, at(2012, 12, 6));
    EXPECT_EQ(periods(), (std::vector<PeriodRow>{
                             period("N121128-04", "Not Set", mdy(11, 28, 2012), mdy(12, 4, 2012), "NYN"),
                             period("N121205-11", "Not Set", mdy(12, 5, 2012), mdy(12, 11, 2012), "YNN"),
                             period("W121128-04", "Weekly", mdy(11, 28, 2012), mdy(12, 4, 2012), "NYN"),
                             period("W121205-11", "Weekly", mdy(12, 5, 2012), mdy(12, 11, 2012), "YNN"),
                             Year2012,
                         }));

    // Names of several months carry no year. A past period of the name gives way; the period that has
    // just become the prior one does not.
    company.execute(QStringLiteral("DELETE FROM [Time Periods] WHERE [Name] <> 'Not Set'"));
    // Posted on March 5, 2013, the period after February 28 runs from March 1 to May 31 and is
    // named "M0301-0531", like the unflagged row of 2012. That row gives way, so one row of the
    // name remains, with the dates of 2013.
    addPeriod(period("M1201-0228", "Seasonal", mdy(12, 1, 2012), mdy(2, 28, 2013), "YNN"));
    addPeriod(period("M0901-1130", "Seasonal", mdy(9, 1, 2012), mdy(11, 30, 2012), "NYN"));
    addPeriod(period("M0301-0531", "Seasonal", mdy(3, 1, 2012), mdy(5, 31, 2012)));
    addPeriod(Year2013);
    roll({seasonal}, at(2013, 3, 5));
    EXPECT_EQ(periods(), (std::vector<PeriodRow>{
                             period("M0301-0531", "Seasonal", mdy(3, 1, 2013), mdy(5, 31, 2013), "YNN"),
                             period("M0901-1130", "Seasonal", mdy(9, 1, 2012), mdy(11, 30, 2012)),
                             period("M1201-0228", "Seasonal", mdy(12, 1, 2012), mdy(2, 28, 2013), "NYN"),
                             Year2013,
                         }));

    // Now the name clashes with the period being rolled. From March 1, 2013 steps of three months
    // reach December 1, 2013, whose name "M1201-0228" is held by the period that has just become
    // prior. The new one is therefore stored as "S1201-0228", and both rows survive.
    company.execute(QStringLiteral("DELETE FROM [Time Periods] WHERE [Name] <> 'Not Set'"));
    addPeriod(period("M1201-0228", "Seasonal", mdy(12, 1, 2012), mdy(2, 28, 2013), "YNN"));
    addPeriod(Year2013);
    roll({seasonal}, at(2013, 12, 5));
    EXPECT_EQ(periodNamed(QStringLiteral("M1201-0228")),
              period("M1201-0228", "Seasonal", mdy(12, 1, 2012), mdy(2, 28, 2013), "NYN"));
    EXPECT_EQ(periodNamed(QStringLiteral("S1201-0228")),
              period("S1201-0228", "Seasonal", mdy(12, 1, 2013), mdy(2, 28, 2014), "YNN"));
}

// A current flag on a row that lacks a date gives nothing to step on from, so the type is treated
// as having no current period: the new week starts on the posting date.
TEST_F(TimePeriodRollover, AFlaggedPeriodWithoutDatesGivesWayToANewOne)
{
    addPeriod(period("Broken", "Weekly", mdy(12, 3, 2012), mdy(12, 9, 2012), "YNN"));
    addPeriod(period("W121126-02", "Weekly", mdy(11, 26, 2012), mdy(12, 2, 2012), "NYN"));
    addPeriod(Year2012);
    // The row is added with both dates first and loses its ending date here.
    company.execute(QStringLiteral("UPDATE [Time Periods] SET [Ending Date] = Null WHERE [Name] = 'Broken'"));

    roll({addItemOfType("Weekly")}, at(2012, 12, 5));

    const std::optional<PeriodRow> broken = periodNamed(QStringLiteral("Broken"));
    ASSERT_TRUE(broken);
    // The broken row loses its flag without becoming the prior period; the sound prior week keeps
    // that role, as checked below.
    EXPECT_EQ(broken->flags, QStringLiteral("NNN"));
    EXPECT_EQ(periodNamed(QStringLiteral("W121205-11")),
              period("W121205-11", "Weekly", mdy(12, 5, 2012), mdy(12, 11, 2012), "YNN"));
    EXPECT_EQ(periodNamed(QStringLiteral("W121126-02"))->flags, QStringLiteral("NYN"));
}

// A list whose lines do not count must leave both the periods and the cancel flag untouched. In
// correction mode that includes lines that were not changed.
TEST_F(TimePeriodRollover, OnlyTheListsItemsAndInCorrectionModeItsChangedLinesCount)
{
    const qint32 weekly = addItemOfType("Weekly");
    addPeriod(Year2012);

    // Lines without an item, or with one that is not on file, change nothing and leave the flag.
    const ListRef noItems = addList(QStringLiteral("RE"), at(2012, 12, 5), {lineOf(0, 1), lineOf(999, 1)});
    EXPECT_EQ(rollList(noItems, at(2012, 12, 5), false), 7);
    EXPECT_EQ(periods(), std::vector<PeriodRow>{Year2012});

    // The line as lineOf makes it, with its repost status left alone, stands for one that
    // correction mode passes over.
    ListLine unchanged = lineOf(weekly, 1);
    const ListRef repost = addList(QStringLiteral("RE"), at(2012, 12, 5), {unchanged});
    EXPECT_EQ(rollList(repost, at(2012, 12, 5), true), 7);
    EXPECT_EQ(periods().size(), 1u);

    // A line changed, or one without a repost status, is posted again: its period type counts.
    for (const Value& status : {Value(QStringLiteral("Y")), Value::null()}) {
        // Removes the weekly periods of the pass before, so that the one found below must come
        // from this roll.
        company.execute(QStringLiteral("DELETE FROM [Time Periods] WHERE [Type] = 'Weekly'"));
        ListLine changed = lineOf(weekly, 1);
        changed.repostStatus = status;
        // The unchanged line for the same item stands first, so a changed line further down must
        // still be found.
        EXPECT_EQ(rollList(addList(QStringLiteral("RE"), at(2012, 12, 5), {unchanged, changed}),
                           at(2012, 12, 5), true),
                  0);
        EXPECT_TRUE(periodNamed(QStringLiteral("W121205-11")));
    }
}

} // namespace

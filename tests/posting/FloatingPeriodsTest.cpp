/*
 * Checks the rows a rebuild of the floating periods leaves in the company's time periods, for a
 * typed reference date or for today. Each test puts its period types and periods on file, calls
 * RebuildFloatingPeriods, then reads the table back and compares whole rows with expected ones.
 * Floating rows carry class "F" and are told from the users' rows by it. The last test also
 * compares the call's answer and the record keys, to tell a rebuild that wrote from one that left
 * the table alone.
 */
#include "posting/core/FloatingPeriods.h"

#include <functional>

#include <gtest/gtest.h>

#include "TimePeriodsFixture.h"

// The floating periods that report and purchasing setups choose from, written again relative to a
// reference date.
namespace {

using namespace vesk;
using posting::RebuildFloatingPeriods;

// An expected floating row. Without a listing the row shows its own name, as the fixed rows do;
// rows made from a period type pass a text such as "Current FOOD Period".
PeriodRow floating(const char* name, const DateTime& begin, const DateTime& end,
                   const char* listing = nullptr)
{
    PeriodRow row = period(name, "Generic", begin, end);
    row.listing = QString::fromLatin1(listing != nullptr ? listing : name);
    row.periodClass = QStringLiteral("F");
    return row;
}

class FloatingPeriods : public TimePeriodsTest {
protected:
    // Keeps the order in which periods() gives the rows. The comparisons depend on that order, so
    // the expected lists below are written sorted by name.
    std::vector<PeriodRow> floatingRows()
    {
        std::vector<PeriodRow> rows;
        for (const PeriodRow& row : periods())
            if (row.periodClass == u"F")
                rows.push_back(row);
        return rows;
    }
    // Works out the six fixed rows for a date that a test can't write down beforehand, such as
    // today's.
    std::vector<PeriodRow> fixedRowsOf(const DateTime& r)
    {
        // January has no earlier month in its own year: for 1/10/2013 this gives 12/1/2012.
        const DateTime lastMonth =
            r.month() == 1 ? mdy(12, 1, r.year() - 1) : mdy(r.month() - 1, 1, r.year());
        const DateTime thisMonth = mdy(r.month(), 1, r.year());
        // Counting in day numbers crosses month ends and leap days: for 3/1/2012 yesterday is
        // 2/29/2012. The end of last month below is found the same way, as the day before the
        // first of this month.
        const DateTime yesterday = *DateTime::fromDayNumber(r.dayNumber() - 1);
        return {
            floating("Last Month", lastMonth, *DateTime::fromDayNumber(thisMonth.dayNumber() - 1)),
            floating("Last Year", mdy(1, 1, r.year() - 1), mdy(12, 31, r.year() - 1)),
            floating("This Month", thisMonth,
                     mdy(r.month(), DateTime::daysInMonth(r.year(), r.month()), r.year())),
            floating("This Year", mdy(1, 1, r.year()), mdy(12, 31, r.year())),
            floating("Today", r, r),
            floating("Yesterday", yesterday, yesterday),
        };
    }
};

TEST_F(FloatingPeriods, TheFixedRowsFollowTheReferenceDate)
{
    // Without period types there are no rows by type to write, which the count of six below relies
    // on.
    company.execute(QStringLiteral("DELETE FROM [Time Period Types]"));
    struct Case {
        const char* typed;
        bool useToday;
        // Left empty, this stands for the fixed rows of today, worked out in the loop.
        std::vector<PeriodRow> rows;
    };
    // The dates cover a February of 29 days, a January whose last month lies in the year before,
    // and a first of the month whose yesterday lies in the month before.
    const Case cases[] = {
        {"3/15/2012",
         false,
         {floating("Last Month", mdy(2, 1, 2012), mdy(2, 29, 2012)),
          floating("Last Year", mdy(1, 1, 2011), mdy(12, 31, 2011)),
          floating("This Month", mdy(3, 1, 2012), mdy(3, 31, 2012)),
          floating("This Year", mdy(1, 1, 2012), mdy(12, 31, 2012)),
          floating("Today", mdy(3, 15, 2012), mdy(3, 15, 2012)),
          floating("Yesterday", mdy(3, 14, 2012), mdy(3, 14, 2012))}},
        {"1/10/2013",
         false,
         {floating("Last Month", mdy(12, 1, 2012), mdy(12, 31, 2012)),
          floating("Last Year", mdy(1, 1, 2012), mdy(12, 31, 2012)),
          floating("This Month", mdy(1, 1, 2013), mdy(1, 31, 2013)),
          floating("This Year", mdy(1, 1, 2013), mdy(12, 31, 2013)),
          floating("Today", mdy(1, 10, 2013), mdy(1, 10, 2013)),
          floating("Yesterday", mdy(1, 9, 2013), mdy(1, 9, 2013))}},
        {"3/1/2012", false, fixedRowsOf(mdy(3, 1, 2012))},
        // No date typed, or none that reads as one, or the today option: today.
        {"", false, {}},
        {"13/45/2012", false, {}},
        {"3/15/2012", true, {}},
    };
    // The cases share one table, so each rebuild after the first meets the rows of the case before
    // it and has to replace them, not add to them.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.useToday ? " today" : ""));
        const DateTime today = DateTime::today();
        RebuildFloatingPeriods(company, c.useToday, QString::fromLatin1(c.typed));
        EXPECT_EQ(floatingRows(), c.rows.empty() ? fixedRowsOf(today) : c.rows);
        // Only the floating rows are there, each once.
        EXPECT_EQ(periods().size(), 6u);
    }
}

TEST_F(FloatingPeriods, PeriodTypesGiveRowsOfTheirFlaggedPeriods)
{
    addPeriodType("FOOD", 1, "W");
    // This type and the next share their first eight characters, so both would give the name
    // "CPLongType".
    addPeriodType("LongTypeNm", 1, "M");
    addPeriodType("LongTypeXX", 1, "M");
    // The apostrophe would end a quoted SQL text early if the type were put into a statement
    // unescaped.
    addPeriodType("Chef's", 1, "D");
    // The three flags mark a period as current, prior and year-to-date, in that order: "YNN" leads
    // to a CP row, "NYN" to a PP row and "NNY" to a CY row.
    addPeriod(period("W121203-09", "FOOD", mdy(12, 3, 2012), mdy(12, 9, 2012), "YNN"));
    addPeriod(period("W121126-02", "FOOD", mdy(11, 26, 2012), mdy(12, 2, 2012))); // no longer prior
    addPeriod(period("M121201-31", "LongTypeNm", mdy(12, 1, 2012), mdy(12, 31, 2012), "YNN"));
    addPeriod(period("M121101-30", "LongTypeNm", mdy(11, 1, 2012), mdy(11, 30, 2012), "NYN"));
    addPeriod(period("X121201-31", "LongTypeXX", mdy(12, 1, 2012), mdy(12, 31, 2012), "YNN"));
    addPeriod(period("D121205-05", "Chef's", mdy(12, 5, 2012), mdy(12, 5, 2012), "YNN"));
    // The type is padded with blanks to ten characters. Its first eight go into the name, giving
    // "CYANNUAL  " with two blanks, while the listing keeps all four.
    addPeriod(period("Y2012     ", "ANNUAL    ", mdy(1, 1, 2012), mdy(12, 31, 2012), "NNY"));

    RebuildFloatingPeriods(company, false, QStringLiteral("12/5/2012"));

    // Leaves out the fixed rows, which the test above covers.
    std::vector<PeriodRow> byType;
    for (const PeriodRow& row : floatingRows())
        if (row.name.startsWith(u"CP") || row.name.startsWith(u"PP") || row.name.startsWith(u"CY"))
            byType.push_back(row);
    // A name is the prefix and up to eight characters of the type, ten in all. When it is taken, a
    // digit replaces the last character of a full name: the second "CPLongType" becomes
    // "CPLongTyp1".
    EXPECT_EQ(
        byType,
        (std::vector<PeriodRow>{
            floating("CPChef's", mdy(12, 5, 2012), mdy(12, 5, 2012), "Current Chef's Period"),
            floating("CPFOOD", mdy(12, 3, 2012), mdy(12, 9, 2012), "Current FOOD Period"),
            floating("CPLongTyp1", mdy(12, 1, 2012), mdy(12, 31, 2012), "Current LongTypeXX Period"),
            floating("CPLongType", mdy(12, 1, 2012), mdy(12, 31, 2012), "Current LongTypeNm Period"),
            floating("CYANNUAL  ", mdy(1, 1, 2012), mdy(12, 31, 2012), "Year-To-Date ANNUAL     Period"),
            floating("PPLongType", mdy(11, 1, 2012), mdy(11, 30, 2012), "Prior LongTypeNm Period"),
        }));
}

TEST_F(FloatingPeriods, UserPeriodsKeepTheirNamesAndShowThem)
{
    addPeriodType("FOOD", 1, "W");
    // Flagged as current, so it is the source of the floating FOOD row as well as a user's row
    // whose listing has to return to its name.
    PeriodRow renamed = period("W121203-09", "FOOD", mdy(12, 3, 2012), mdy(12, 9, 2012), "YNN");
    renamed.listing = QStringLiteral("an old listing");
    addPeriod(renamed);
    // Periods a user named as floating ones are: they stand, and the rebuild goes on past them.
    addPeriod(period("Today", "FOOD", mdy(1, 1, 2012), mdy(1, 1, 2012)));
    // Takes the name the floating FOOD row would get. "CPFOOD" has room left, so the digit is
    // appended and the row becomes "CPFOOD1".
    addPeriod(period("CPFOOD", "FOOD", mdy(1, 2, 2012), mdy(1, 2, 2012)));

    // The second pass meets the "CPFOOD1" of the first and must end with the same rows, not move
    // on to a further number.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        SCOPED_TRACE(rebuild);
        RebuildFloatingPeriods(company, false, QStringLiteral("12/5/2012"));

        EXPECT_EQ(periodNamed(QStringLiteral("W121203-09"))->listing, QStringLiteral("W121203-09"));
        // A fixed row whose name a user has taken is left out, not numbered as a row by type is;
        // hence five fixed rows in the count below.
        const std::optional<PeriodRow> today = periodNamed(QStringLiteral("Today"));
        ASSERT_TRUE(today);
        EXPECT_EQ(today->periodClass, QStringLiteral("U"));
        EXPECT_EQ(today->begin, mdy(1, 1, 2012));
        EXPECT_EQ(periodNamed(QStringLiteral("CPFOOD"))->periodClass, QStringLiteral("U"));
        EXPECT_EQ(periodNamed(QStringLiteral("CPFOOD1")),
                  floating("CPFOOD1", mdy(12, 3, 2012), mdy(12, 9, 2012), "Current FOOD Period"));
        // Five fixed rows and the current FOOD period.
        EXPECT_EQ(floatingRows().size(), 6u);
    }
}

// A rebuild that would write the rows as they stand writes nothing: the rows keep their keys, so that a
// list of them another window holds open still shows them. One that changes a row writes them all.
TEST_F(FloatingPeriods, ARebuildThatChangesNothingWritesNothing)
{
    addPeriodType("FOOD", 1, "W");
    addPeriod(period("W121203-09", "FOOD", mdy(12, 3, 2012), mdy(12, 9, 2012), "YNN"));
    // The keys show what the contents can't: rows deleted and written again with equal values come
    // back under other numbers.
    const auto keys = [this] {
        std::vector<qint32> numbers;
        for (db::Recordset rows = company.openRecordset(
                 QStringLiteral("SELECT [TimePeriodID] FROM [Time Periods] ORDER BY [TimePeriodID]"),
                 db::RecordsetType::Snapshot);
             !rows.eof(); rows.moveNext())
            numbers.push_back(rows.value(0).toLong());
        return numbers;
    };
    EXPECT_TRUE(RebuildFloatingPeriods(company, false, QStringLiteral("12/5/2012")));
    const std::vector<qint32> written = keys();
    // Kept for the end, where the last rebuild for the same date has to give these contents again.
    const std::vector<PeriodRow> rows = periods();
    struct Case {
        const char* name;
        const char* asOf;
        std::function<void()> meanwhile;
        bool rewritten;
    };
    // The order matters, as each case starts from the table the one before left. "The base date
    // again" writes because the case before it had moved the rows to 12/6/2012.
    const Case cases[] = {
        {"the same base date", "12/5/2012", [] {}, false},
        {"another day of the same month", "12/6/2012", [] {}, true},
        {"the base date again", "12/5/2012", [] {}, true},
        {"a user's period added", "12/5/2012",
         [this] { addPeriod(period("W121210-16", "FOOD", mdy(12, 10, 2012), mdy(12, 16, 2012))); }, true},
        {"and nothing since", "12/5/2012", [] {}, false},
        {"a user's period listed under another text", "12/5/2012",
         [this] {
             // The date and the floating rows stay as they are here; the changed listing of a
             // user's row is enough to make the rebuild write.
             company.execute(QStringLiteral("UPDATE [Time Periods] SET [Listing] = 'old' WHERE [Name] = "
                                            "'W121210-16'"));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.meanwhile();
        // Read after the case's own change, so that a difference in keys comes from the rebuild
        // alone.
        const std::vector<qint32> before = keys();
        EXPECT_EQ(RebuildFloatingPeriods(company, false, QString::fromLatin1(c.asOf)), c.rewritten);
        if (!c.rewritten)
            EXPECT_EQ(keys(), before);
        else
            EXPECT_NE(keys(), before);
    }
    EXPECT_EQ(periodNamed(QStringLiteral("W121210-16"))->listing, QStringLiteral("W121210-16"));
    EXPECT_NE(keys(), written);
    std::vector<PeriodRow> now = periods();
    // The user's period was added after the first contents were read, so it is dropped before the
    // two are compared. The rows then match although their keys differ, as a PeriodRow's
    // comparison leaves the key out.
    std::erase_if(now, [](const PeriodRow& row) { return row.name == u"W121210-16"; });
    EXPECT_EQ(now, rows);
}

} // namespace

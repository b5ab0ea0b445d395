// The period dates the statistics pages head their columns with are those of the periods posting keeps
// the statistics by.

#include "itemstats/core/StatsPeriodDates.h"

#include <gtest/gtest.h>

#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using vesk::itemstats::SetStatsPeriodDates;

// Starts each test with no period flagged, so only the rows a test adds through addPeriod can be
// found as current, prior or year to date.
class StatsPeriodDates : public ShellTest {
protected:
    StatsPeriodDates()
    {
        // The company has to be open first: run works on session.dbCompany.
        openSampleCompany();
        // The sample's own periods stay in the table with their flags cleared; a flag left at 'Y'
        // could answer in place of a test's own row.
        run(QStringLiteral(
            "UPDATE [Time Periods] SET [Current Period Flag] = 'N', [Prior Period Flag] = 'N', "
            "[YTD Period Flag] = 'N'"));
    }
    void run(const QString& jetSql) { session.dbCompany.execute(jetSql, db::OnRowError::Fail); }
    // The dates and flags go into the statement as they stand: two # literals, month first, and
    // three quoted letters in the order current, prior, year to date. The name and type are quoted
    // here, so neither may hold an apostrophe.
    void addPeriod(const char* name, const char* type, const char* dates, const char* flags)
    {
        run(QStringLiteral("INSERT INTO [Time Periods] ([Name], [Type], [Beginning Date], [Ending Date], "
                           "[Current Period Flag], [Prior Period Flag], [YTD Period Flag], [Class]) "
                           "VALUES ('%1', '%2', %3, %4, 'U')")
                .arg(QString::fromLatin1(name), QString::fromLatin1(type), QString::fromLatin1(dates),
                     QString::fromLatin1(flags)));
    }
};

TEST_F(StatsPeriodDates, ThePeriodsOfExactlyTheItemsTypeAndTheYearToDate)
{
    // A type whose name begins with the item's comes first: only the item's own type counts.
    addPeriod("WKLY 10", "WEEKLY", "#3/2/2026#, #3/8/2026#", "'Y', 'N', 'N'");
    addPeriod("WKLY 9", "WEEKLY", "#2/23/2026#, #3/1/2026#", "'N', 'Y', 'N'");
    // The WEEK periods begin a day before the WEEKLY ones, so a mix-up of the two types shows in
    // the texts.
    addPeriod("WEEK 10", "WEEK", "#3/1/2026#, #3/7/2026#", "'Y', 'N', 'N'");
    addPeriod("WEEK 9", "WEEK", "#2/22/2026#, #2/28/2026#", "'N', 'Y', 'N'");
    // Its type is ANNUAL, yet the WEEK item gets its dates: the year to date goes by the flag, not
    // by the item's type.
    addPeriod("YEAR 2026", "ANNUAL", "#1/1/2026#, #12/31/2026#", "'N', 'N', 'Y'");
    const itemstats::PeriodDateTexts week = SetStatsPeriodDates(session.dbCompany, Value("WEEK"));
    EXPECT_EQ(week.current, QStringLiteral("3/1/2026 - 3/7/2026"));
    EXPECT_EQ(week.prior, QStringLiteral("2/22/2026 - 2/28/2026"));
    EXPECT_EQ(week.yearToDate, QStringLiteral("1/1/2026 - 12/31/2026"));
    EXPECT_EQ(SetStatsPeriodDates(session.dbCompany, Value("WEEKLY")).current,
              QStringLiteral("3/2/2026 - 3/8/2026"));
}

TEST_F(StatsPeriodDates, APeriodNotFlaggedIsNotSet)
{
    addPeriod("WEEK 10", "WEEK", "#3/1/2026#, #3/7/2026#", "'Y', 'N', 'N'");
    const itemstats::PeriodDateTexts week = SetStatsPeriodDates(session.dbCompany, Value("WEEK"));
    EXPECT_EQ(week.current, QStringLiteral("3/1/2026 - 3/7/2026"));
    EXPECT_EQ(week.prior, QStringLiteral("Not Set"));
    EXPECT_EQ(week.yearToDate, QStringLiteral("Not Set"));
    // A WEEK period is still flagged current here, but a null type matches none.
    const itemstats::PeriodDateTexts none = SetStatsPeriodDates(session.dbCompany, Value::null());
    EXPECT_EQ(none.current, QStringLiteral("Not Set"));
}

} // namespace

#include "posting/core/NamedTimePeriod.h"

#include <utility>

#include <gtest/gtest.h>

#include <QStringList>

#include "TimePeriodsFixture.h"
#include "posting/core/FloatingPeriods.h"

// A time period found by the name a user typed or a pick list handed over: the one lookup of every
// window and run that names a period.
namespace {

using namespace vesk;
using posting::FindNamedTimePeriod;
using posting::RebuildFloatingPeriodsAndFind;

class NamedTimePeriod : public TimePeriodsTest {
protected:
    void addNamed(const char* listing, const DateTime& begin, const DateTime& end)
    {
        // Names are unique; the listing is what a user names.
        PeriodRow row = period("", "Weekly", begin, end);
        row.name = QStringLiteral("P%1").arg(++m_added);
        row.listing = QString::fromUtf8(listing);
        addPeriod(row);
    }

private:
    int m_added = 0;
};

TEST_F(NamedTimePeriod, ANameIsFoundWithItsBlanksAndCaseAsTheUserTypesIt)
{
    company.execute(QStringLiteral("DELETE FROM [Time Periods]"));
    // As posting and the floating periods store them: padded to ten characters, a period type padded
    // inside the listing.
    addNamed("Y2023     ", mdy(1, 1, 2023), mdy(12, 31, 2023));
    addNamed("Year-To-Date ANNUAL     Period", mdy(1, 1, 2024), mdy(12, 31, 2024));
    addNamed("Last Month", mdy(11, 1, 2023), mdy(11, 30, 2023));
    // A double quote is sought as a question mark, itself no wildcard: a period listed with a double quote
    // is never the one found, though written first.
    addNamed("6\" Subs", mdy(2, 1, 2023), mdy(2, 7, 2023));
    addNamed("6? Subs", mdy(3, 1, 2023), mdy(3, 7, 2023));
    addNamed("12\" Pans", mdy(4, 1, 2023), mdy(4, 7, 2023));
    // Two listings that differ only in their blanks: the first written is the one named.
    addNamed("Week  One", mdy(5, 1, 2023), mdy(5, 7, 2023));
    addNamed("Week One", mdy(6, 1, 2023), mdy(6, 7, 2023));
    struct Case {
        const char* typed;
        std::optional<DateTime> beginning;
        std::optional<DateTime> ending;
    };
    const Case cases[] = {
        {"Y2023", mdy(1, 1, 2023), mdy(12, 31, 2023)},
        {"Y2023     ", mdy(1, 1, 2023), mdy(12, 31, 2023)},
        {"  y2023 ", mdy(1, 1, 2023), mdy(12, 31, 2023)},
        {"Year-To-Date ANNUAL Period", mdy(1, 1, 2024), mdy(12, 31, 2024)},
        {"Year-To-Date ANNUAL     Period", mdy(1, 1, 2024), mdy(12, 31, 2024)},
        {" year-to-date  annual   period ", mdy(1, 1, 2024), mdy(12, 31, 2024)},
        {"Last   Month", mdy(11, 1, 2023), mdy(11, 30, 2023)},
        {"6\" Subs", mdy(3, 1, 2023), mdy(3, 7, 2023)},
        {" 6\"  subs", mdy(3, 1, 2023), mdy(3, 7, 2023)},
        {"6? Subs", mdy(3, 1, 2023), mdy(3, 7, 2023)},
        {"12\" Pans", std::nullopt, std::nullopt},
        {"Week One", mdy(5, 1, 2023), mdy(5, 7, 2023)},
        // A blank is no letter, nor a letter a blank: only whole names are found.
        {"Year-To-DateANNUAL Period", std::nullopt, std::nullopt},
        {"LastMonth", std::nullopt, std::nullopt},
        {"Y202", std::nullopt, std::nullopt},
        {"Y2023 Period", std::nullopt, std::nullopt},
        {"6* Subs", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<posting::TimePeriodDates> found =
            FindNamedTimePeriod(company, QString::fromUtf8(c.typed));
        ASSERT_EQ(found.has_value(), c.beginning.has_value());
        if (found) {
            EXPECT_EQ(found->beginning, Value(*c.beginning));
            EXPECT_EQ(found->ending, Value(*c.ending));
        }
    }
}

// Names read as of a date, each in its place: the floating periods are written as of that date for all of
// them, so that "This Month" and "Last Month" are of the same month whatever another date left in the table;
// a blank name, or one naming nothing, finds nothing in its place. Names all blank write nothing.
TEST_F(NamedTimePeriod, NamesAreReadAsOfTheDateGivenEachInItsPlace)
{
    // A user's period is listed under its name.
    addPeriod(period("Y2023     ", "Weekly", mdy(1, 1, 2023), mdy(12, 31, 2023)));
    // Another window's rebuild as of another date, left in the table.
    ASSERT_TRUE(posting::RebuildFloatingPeriods(company, false, QStringLiteral("6/15/2022")));

    const QStringList names{QStringLiteral("Last Month"), QString(), QStringLiteral("y2023"),
                            QStringLiteral("No Such Period"), QStringLiteral(" this  month ")};
    const posting::NamedPeriodsAsOf read =
        RebuildFloatingPeriodsAndFind(company, false, QStringLiteral("3/10/2024"), names);
    EXPECT_TRUE(read.periodsRewritten);
    ASSERT_EQ(read.dates.size(), 5u);
    const std::optional<std::pair<DateTime, DateTime>> expected[] = {
        std::pair{mdy(2, 1, 2024), mdy(2, 29, 2024)}, std::nullopt,
        std::pair{mdy(1, 1, 2023), mdy(12, 31, 2023)}, std::nullopt,
        std::pair{mdy(3, 1, 2024), mdy(3, 31, 2024)}};
    for (std::size_t at = 0; at < read.dates.size(); ++at) {
        SCOPED_TRACE(names[qsizetype(at)].toStdString());
        ASSERT_EQ(read.dates[at].has_value(), expected[at].has_value());
        if (expected[at]) {
            EXPECT_EQ(read.dates[at]->beginning, Value(expected[at]->first));
            EXPECT_EQ(read.dates[at]->ending, Value(expected[at]->second));
        }
    }

    // Names all blank: the table stays as the last rebuild left it.
    const posting::NamedPeriodsAsOf blank = RebuildFloatingPeriodsAndFind(
        company, false, QStringLiteral("6/15/2022"), QStringList{QString(), QStringLiteral("   ")});
    EXPECT_FALSE(blank.periodsRewritten);
    EXPECT_EQ(blank.dates.size(), 2u);
    EXPECT_FALSE(blank.dates[0] || blank.dates[1]);
    const std::optional<posting::TimePeriodDates> thisMonth =
        FindNamedTimePeriod(company, QStringLiteral("This Month"));
    ASSERT_TRUE(thisMonth);
    EXPECT_EQ(thisMonth->beginning, Value(mdy(3, 1, 2024)));
}

} // namespace

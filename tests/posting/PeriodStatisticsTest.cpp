/*
 * Walks dated lists through posting and, after each, works out the same totals by two routes that
 * share no data: the activity records summed by day, and the amounts kept in Items and Item Stats.
 * Both routes start from the map totalsOf builds, so they hold the same field names and can be
 * compared entry by entry. The flagged periods are read afresh for each comparison, because a
 * posting may have moved the flags. At the end the weekly and annual period rows themselves are
 * checked against the weeks posted.
 */
#include <algorithm>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "TimePeriodsFixture.h"

// A year of lists posted in date order: the periods roll week by week (month by month, fortnight by
// fortnight), and after every posting each item's current, prior and year-to-date totals equal a
// recount of its activity within the flagged periods.
namespace {

using namespace vesk;

// The word begins a stored field's name, its trailing blank included; types are the activity types
// that add to it.
struct Category {
    const char* word;
    std::vector<const char*> types;
};

// A type may stand under two words: a record of type RE adds to both "Receipts " and "Purchases ".
// Eleven words with two measures and three periods make 66 totals for an item.
const Category Categories[] = {
    {"Orders ", {"OR"}},      {"Receipts ", {"RE"}},   {"Purchases ", {"RE"}},  {"Transfers ", {"TS", "TP"}},
    {"Raw Waste ", {"WS"}},   {"Usage ", {"US"}},      {"Depletions ", {"DE"}}, {"Stock Adj ", {"SA"}},
    {"Sales ", {"SS", "SP"}}, {"Production ", {"PR"}}, {"Fin Waste ", {"WP"}},
};
// In the order of Flagged::periods, since one index picks both the dates and the word.
const char* const PeriodWords[] = {"Curr", "Last", "YTD"};

// Every total of an item by field name ("Receipts Qty Curr", ...).
using Totals = std::map<QString, double>;

class PeriodStatistics : public TimePeriodsTest {
protected:
    // A place stays empty when no row carries that flag, and its totals then stay 0.
    struct Flagged {
        std::optional<PeriodRow> periods[3]; // current, prior, year-to-date
    };

    // The flagged periods as posting looks them up: a type's current and prior rows, the first
    // year-to-date row in the order of its index.
    Flagged flaggedFor(const QString& periodType)
    {
        Flagged flagged;
        // In the order of periods. The year-to-date query names no type, so items of every period
        // type share one year.
        const QString queries[] = {
            QStringLiteral("SELECT * FROM [Time Periods] WHERE [Current Period Flag] = 'Y' AND [Type] = ? "
                           "ORDER BY [TimePeriodID]"),
            QStringLiteral("SELECT * FROM [Time Periods] WHERE [Prior Period Flag] = 'Y' AND [Type] = ? "
                           "ORDER BY [TimePeriodID]"),
            QStringLiteral("SELECT * FROM [Time Periods] WHERE [YTD Period Flag] = 'Y' ORDER BY [Type], "
                           "[TimePeriodID]"),
        };
        for (int kind = 0; kind < 3; ++kind) {
            // Only the first two queries have a placeholder, so the third must be given no
            // parameter.
            db::Recordset row = company.openRecordset(queries[kind], db::RecordsetType::Snapshot,
                                                      kind < 2 ? std::vector<Value>{Value(periodType)}
                                                               : std::vector<Value>{});
            // The first row wins. Name and type are left blank because the totals need only the
            // dates.
            if (!row.eof())
                flagged.periods[kind] =
                    period("", "", row.value(u"Beginning Date").toDate(), row.value(u"Ending Date").toDate());
        }
        return flagged;
    }

    // The records' quantities and values summed into the totals of each flagged period that holds
    // their day.
    static Totals totalsOf(const std::vector<ActivityRow>& records, const Flagged& flagged)
    {
        // Each field is entered as 0 before anything is added, so a stored amount without any
        // activity behind it is compared too and shows up as a difference.
        Totals totals;
        for (const Category& category : Categories)
            for (const char* word : PeriodWords)
                for (const char* measure : {"Qty ", "Val "})
                    totals[QString::fromLatin1(category.word) + QString::fromLatin1(measure) +
                           QString::fromLatin1(word)] = 0;
        for (const ActivityRow& record : records) {
            // A period's end is a day without a time. Without dropping the time, a record of 10:00
            // on the last day would compare as later than the end and be left out.
            const DateTime day = record.time.datePart();
            for (const Category& category : Categories) {
                if (std::find_if(category.types.begin(), category.types.end(), [&](const char* type) {
                        return record.type == QString::fromLatin1(type);
                    }) == category.types.end())
                    continue;
                for (int kind = 0; kind < 3; ++kind) {
                    const std::optional<PeriodRow>& p = flagged.periods[kind];
                    // Both ends belong to the period. The kinds are tested separately, so a
                    // receipt in the current week normally adds to "Curr" and "YTD" alike.
                    if (!p || day < p->begin || day > p->end)
                        continue;
                    const QString word = QString::fromLatin1(category.word);
                    const QString periodWord = QString::fromLatin1(PeriodWords[kind]);
                    totals[word + QStringLiteral("Qty ") + periodWord] += record.quantity;
                    totals[word + QStringLiteral("Val ") + periodWord] += record.value.toDouble();
                }
            }
        }
        return totals;
    }

    // Tells which table holds a total: "Receipts Qty Curr" is read from Items, but "Receipts Qty
    // Last" and "Purchases Qty Curr" from Item Stats.
    static bool isKeptInItems(const QString& field)
    {
        for (const char* word : {"Receipts ", "Transfers ", "Raw Waste ", "Usage ", "Depletions "})
            if (field.startsWith(QString::fromLatin1(word)) && field.endsWith(u"Curr"))
                return true;
        return false;
    }

    Totals storedTotals(qint32 item)
    {
        // No records and no periods give the bare list of fields, all 0, to be filled in below.
        Totals totals = totalsOf({}, {});
        db::Recordset items =
            company.openRecordset(QStringLiteral("SELECT * FROM Items WHERE [Record Number] = ?"),
                                  db::RecordsetType::Snapshot, {Value(item)});
        db::Recordset stats =
            company.openRecordset(QStringLiteral("SELECT * FROM [Item Stats] WHERE [Item Record Number] = ?"),
                                  db::RecordsetType::Snapshot, {Value(item)});
        // An item may have no Item Stats row yet, which reads as 0. Its row in Items is taken for
        // granted.
        for (auto& [field, amount] : totals) {
            if (isKeptInItems(field))
                amount = items.value(field).toDouble();
            else
                amount = stats.eof() ? 0 : stats.value(field).toDouble();
        }
        return totals;
    }

    // The tolerance allows for the rounding of sums built up in a different order. The item's own
    // period type must be given, or the recount uses another type's weeks.
    void expectRecounted(qint32 item, const QString& periodType)
    {
        const Totals recount = totalsOf(activityOf(item), flaggedFor(periodType));
        const Totals stored = storedTotals(item);
        for (const auto& [field, amount] : recount)
            EXPECT_NEAR(stored.at(field), amount, 1e-6) << field.toStdString() << " of item " << item;
    }

    void expectCurrentHolds(const QString& periodType, const DateTime& day)
    {
        const Flagged flagged = flaggedFor(periodType);
        // Guards the dereferences below. A failure here leaves only this helper, not the test that
        // called it.
        ASSERT_TRUE(flagged.periods[0] && flagged.periods[1] && flagged.periods[2])
            << periodType.toStdString();
        EXPECT_LE(flagged.periods[0]->begin, day) << periodType.toStdString();
        EXPECT_GE(flagged.periods[0]->end, day) << periodType.toStdString();
        // Earlier, but not necessarily adjacent: after a week without a posting there is a gap
        // between the prior and the current period.
        EXPECT_LT(flagged.periods[1]->end, flagged.periods[0]->begin) << periodType.toStdString();
        EXPECT_LE(flagged.periods[2]->begin, day);
        EXPECT_GE(flagged.periods[2]->end, day);
    }
};

TEST_F(PeriodStatistics, AYearOfWeeklyListsRollsThePeriodsAndTheTotalsMatchARecount)
{
    struct Item {
        qint32 number;
        QString periodType;
    };
    // Two weekly items share their periods but not all their lists, so one can be rolled by a
    // posting that does not name it.
    const std::vector<Item> items{
        {addItemOfType("Weekly"), QStringLiteral("Weekly")},
        {addItemOfType("Weekly"), QStringLiteral("Weekly")},
        {addItemOfType("Monthly"), QStringLiteral("Monthly")},
        {addItemOfType("Bi-Weekly"), QStringLiteral("Bi-Weekly")},
    };
    // The 52 weeks run from here to 6/30/2013, so the year-to-date period has to change on the
    // way.
    const DateTime firstMonday = mdy(7, 2, 2012);
    // A gap of one week and a gap of two. Weeks 10 and 30 are even, so the fortnightly item misses
    // a receipt as well.
    const std::vector<int> skippedWeeks{10, 30, 31};

    struct Posting {
        QString listType;
        DateTime day;
        std::vector<ListLine> lines;
    };
    std::vector<Posting> postings;
    std::vector<DateTime> weeksPosted;
    for (int week = 0; week < 52; ++week) {
        if (std::find(skippedWeeks.begin(), skippedWeeks.end(), week) != skippedWeeks.end())
            continue;
        const DateTime monday = *DateTime::fromDayNumber(firstMonday.dayNumber() + 7 * week);
        const auto dayOf = [&](int offset) { return *DateTime::fromDayNumber(monday.dayNumber() + offset); };
        weeksPosted.push_back(monday);
        std::vector<ListLine> receipt{lineOf(items[0].number, week % 4 + 1, 2.5),
                                      lineOf(items[1].number, 2, 1.25), lineOf(items[2].number, 1, 10)};
        if (week % 2 == 0)
            receipt.push_back(lineOf(items[3].number, 3, 4));
        // Receipts fall on Monday to Friday, waste on Saturday and counts on Sunday, so the
        // postings are in date order as they are added and need no sort.
        postings.push_back({QStringLiteral("RE"), dayOf(week % 5), receipt});
        if (week % 3 == 0)
            postings.push_back({QStringLiteral("WS"), dayOf(5), {lineOf(items[1].number, 0.5, 1.25)}});
        if (week % 4 == 3)
            postings.push_back({QStringLiteral("OH"),
                                dayOf(6),
                                {lineOf(items[0].number, 1, 2.5), lineOf(items[2].number, 2, 10)}});
    }

    for (const Posting& p : postings) {
        SCOPED_TRACE(p.listType.toStdString() + " " + p.day.toIso().toStdString());
        const ListRef list = addList(p.listType, p.day, p.lines);
        post(list, at(p.day.year(), p.day.month(), p.day.day(), 10));
        // Items not on the list are recounted too, since its posting may have rolled their
        // periods. Only an item on the list must have a current period holding the day: the
        // fortnightly item, for one, is on no list in odd weeks.
        for (const Item& item : items) {
            const bool onList = std::any_of(p.lines.begin(), p.lines.end(),
                                            [&](const ListLine& line) { return line.item == item.number; });
            if (onList)
                expectCurrentHolds(item.periodType, p.day);
            expectRecounted(item.number, item.periodType);
        }
        // Also sees failures raised inside the helpers. Stopping here keeps one wrong total from
        // being reported again after each later posting.
        if (HasFailure())
            return;
    }

    // One weekly period for each week posted and one for the week before the first; the weeks without
    // a posting were passed over.
    std::vector<DateTime> weeklyBegins;
    for (const PeriodRow& row : periods())
        if (row.type == u"Weekly") {
            weeklyBegins.push_back(row.begin);
            // The end day is part of the week, so Monday to Sunday differ by 6, not 7.
            EXPECT_EQ(row.end.dayNumber() - row.begin.dayNumber(), 6);
        }
    std::sort(weeklyBegins.begin(), weeklyBegins.end());
    // The week of 6/25/2012, needed as the prior period of the first posting. Put in front, it
    // keeps the expected dates ascending, as the comparison needs.
    weeksPosted.insert(weeksPosted.begin(), *DateTime::fromDayNumber(firstMonday.dayNumber() - 7));
    EXPECT_EQ(weeklyBegins, weeksPosted);

    std::vector<PeriodRow> years;
    for (const PeriodRow& row : periods())
        if (row.type == u"ANNUAL    ")
            years.push_back(row);
    // By the end only the year of the last postings keeps a flag. The padding blanks are part of
    // the stored name and type and are compared with them.
    EXPECT_EQ(years, (std::vector<PeriodRow>{
                         period("Y2012     ", "ANNUAL    ", mdy(1, 1, 2012), mdy(12, 31, 2012), "NNN"),
                         period("Y2013     ", "ANNUAL    ", mdy(1, 1, 2013), mdy(12, 31, 2013), "NNY"),
                     }));
}

} // namespace

// The key ratio report on a small company: the three row formats as golden text, the period and range
// bounds, the class restriction, the exception ranges, and every way a run ends.

#include "reports/core/KeyRatioReport.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Progress.h"
#include "reports/ReportsFixture.h"

namespace {

using namespace vesk;
using namespace vesk::reports;

// These numbers identify the key ratios and are also stored as the item record number of their
// activity records, which is how a record is tied to its ratio. The report prints them in its #
// column.
constexpr qint32 foodCost = 201;     // Value/Value, Food Cost
constexpr qint32 foodPerCover = 202; // Value/Quantity, Food Cost
constexpr qint32 barCost = 203;      // Value/Value, Bar Cost
constexpr qint32 orphan = 204;       // a report class that is not on file

// Builds a small company in which only the key ratio data matters. A test adds records with kr()
// and, for period summaries, periods with period(); it then calls run() and compares body() with
// the expected lines. The member flags must be set before run(), because the request is put
// together there.
class KeyRatioReportTest : public ReportsTest {
protected:
    // Prepares what the tests have in common: two report classes, four key ratios, one report
    // setup and the number formats. Activity and user periods are left empty for each test to
    // fill.
    KeyRatioReportTest()
    {
        // Activity, key ratios and periods already on file would add lines and amounts to the
        // expected reports, so they are removed first. Of the periods only class 'U' goes, the
        // class that period() inserts.
        company().execute(QStringLiteral("DELETE FROM [Activity File]"));
        company().execute(QStringLiteral("DELETE FROM [Key Ratios]"));
        company().execute(QStringLiteral("DELETE FROM [Time Periods] WHERE [Class] = 'U'"));
        // The key ratios refer to a class by its short name, KRF or KRB, while the report's
        // headings show the description, as in "Report Class: Food Cost".
        for (const auto& [name, description] : {std::pair{"KRF", "Food Cost"}, std::pair{"KRB", "Bar Cost"}})
            company().execute(
                QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description]) VALUES (?, ?)"),
                {Value(QString::fromLatin1(name)), Value(QString::fromLatin1(description))});
        keyRatio(foodCost, "Food Cost %", "KRF", false);
        keyRatio(foodPerCover, "Food per Cover", "KRF", true);
        keyRatio(barCost, "Bar Cost %", "KRB", false);
        // No report class named ZZZ is added above, so this ratio has no description to be grouped
        // under.
        keyRatio(orphan, "Orphan", "ZZZ", false);
        // The setup's number is kept because run() puts it in the request, and because the set of
        // chosen report classes is named after it.
        setup = addSetup(
            {{QStringLiteral("Setup"), Value(QStringLiteral("Ratios"))}, {QStringLiteral("N13"), Value(40)}});
        // The percent format has no percent sign although the expected lines show one, so the sign
        // does not come from the format. Quantities and money have two places, which also decides
        // when a denominator counts as nothing.
        formats.quantityFormat = QStringLiteral("#,##0.00");
        formats.moneyFormat = QStringLiteral("$#,##0.00");
        formats.percentFormat = QStringLiteral("#,##0.0");
    }

    // The last argument chooses the kind of ratio. True divides by a quantity and gives an amount
    // of money, such as $500.00 over 100.00 = $5.00; false divides by a value and gives a
    // percentage, such as $300.00 over $1,000.00 = 30.0%. The flag for the numerator is false for
    // each ratio, as their numerators are values.
    void keyRatio(qint32 number, const char* name, const char* reportClass, bool denominatorByQuantity)
    {
        company().execute(
            QStringLiteral("INSERT INTO [Key Ratios] ([Number], [Name], [Report Class], [Num Stk "
                           "Class Select], [Den Stk Class Select]) VALUES (?, ?, ?, ?, ?)"),
            {Value(number), Value(QString::fromLatin1(name)), Value(QString::fromLatin1(reportClass)),
             Value(false), Value(denominatorByQuantity)});
    }
    // A record of 2013 at the given time: the numerator value and the denominator's quantity and value.
    void kr(qint32 number, int month, int day, double numeratorValue, double denominatorQty,
            double denominatorValue, const char* type = "KR", int hour = 12, int minute = 0, int second = 0,
            int transaction = 0)
    {
        // The on-hand columns carry the ratio's parts: the periodic pair holds the numerator, with
        // a quantity fixed at 1, and the perpetual pair holds the denominator. The ratio reads
        // either the denominator's quantity or its value, so callers pass 0 for the other. The
        // date and time must exist, because the result of fromParts is dereferenced directly.
        company().execute(
            QStringLiteral(
                "INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], [Transaction "
                "Number], [Type], [Periodic Qty On Hand], [Periodic Val On Hand], [Perpetual Qty On Hnd], "
                "[Perpetual Val On Hnd]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {Value(number), Value(*DateTime::fromParts(2013, month, day, hour, minute, second)),
             Value(transaction), Value(QString::fromLatin1(type)), Value(1.0),
             Value(Currency::fromDouble(numeratorValue)), Value(denominatorQty),
             Value(Currency::fromDouble(denominatorValue))});
    }
    // Takes both months because a period may end in a later one. The ending date is given without
    // a time, and the whole of that day is still expected to belong to the period.
    void period(const char* type, int month, int firstDay, int lastMonth, int lastDay)
    {
        // The counter gives each period a name of its own, P1, P2 and so on. It also tells a test
        // whether periods have been added yet.
        company().execute(
            QStringLiteral("INSERT INTO [Time Periods] ([Name], [Type], [Beginning Date], [Ending Date], "
                           "[Class]) VALUES (?, ?, ?, ?, 'U')"),
            {Value(QStringLiteral("P%1").arg(++periods)), Value(QString::fromLatin1(type)),
             Value(*DateTime::fromParts(2013, month, firstDay)),
             Value(*DateTime::fromParts(2013, lastMonth, lastDay))});
    }

    // Runs the report for January 2013 unless told otherwise. A smaller lastDay shortens the
    // range, and openRange overrides it by leaving both dates unset.
    ActivityReportResult run(const char* rowFormat, const char* exceptionType = "None",
                             Progress* progress = nullptr, int lastDay = 31)
    {
        KeyRatioReportRequest request;
        request.setupNumber = setup;
        if (!openRange) {
            request.firstDay = DateTime::fromParts(2013, 1, 1);
            request.lastDay = DateTime::fromParts(2013, 1, lastDay);
        }
        request.allReportClasses = allReportClasses;
        request.rowFormat = QString::fromLatin1(rowFormat);
        request.exceptionType = QString::fromLatin1(exceptionType);
        // Lives until the call below returns, so it can stand in when the caller passes no
        // progress of its own.
        SilentProgress silent;
        // The last argument is the report's own date, which the heading shows as 3/4/13. A fixed
        // date keeps the expected heading the same on each day the tests are run.
        return RunKeyRatioReport(company(), request, formats, progress ? *progress : silent,
                                 *DateTime::fromParts(2013, 3, 4));
    }
    // The report's lines after the page heading.
    QStringList body()
    {
        // The heading ends with a rule of 90 hyphens, and the search needs a line equal to that
        // rule, so the column titles with their shorter runs of hyphens do not match. Without a
        // rule indexOf gives -1 and all lines are returned.
        const QStringList lines = reportLines();
        return lines.mid(lines.indexOf(QString(90, u'-')) + 1);
    }

    qint32 setup = 0;
    int periods = 0;
    // When false, only the classes named in the setup's "ActivityRC" set are reported; with no
    // such set there is nothing to report.
    bool allReportClasses = true;
    bool openRange = false; // both dates left empty: the whole history
    // Passed to each run, so a test can change a format between two runs.
    ReportFormats formats;
};

// A range summary adds up all records of a ratio before dividing. Food Cost has $100.00 and
// $200.00 over $400.00 and $600.00, which prints as $300.00 over $1,000.00 = 30.0%; it is not the
// average of 25.0% and 33.3%.
TEST_F(KeyRatioReportTest, ARangeSummaryShowsEachKeyRatioByReportClassWithItsRatioInItsOwnFormat)
{
    kr(foodCost, 1, 7, 100, 0, 400);
    kr(foodCost, 1, 20, 200, 0, 600);
    kr(foodPerCover, 1, 8, 500, 100, 0);
    // A denominator of zero must not be divided by. The line is still printed, with a ratio of 0
    // marked by "!".
    kr(barCost, 1, 9, 50, 0, 0);
    kr(orphan, 1, 9, 10, 0, 40);
    kr(foodCost, 2, 1, 999, 0, 1);        // after the range
    kr(foodCost, 1, 10, 999, 0, 1, "US"); // an item's activity under the key ratio's number
    const ActivityReportResult result = run("Range Summary");
    EXPECT_EQ(result.end, ActivityReportEnd::Complete);
    // Counts the key ratios printed and not the records: five records in the range make four
    // lines.
    EXPECT_EQ(result.itemsPrinted, 4);
    EXPECT_TRUE(ui.messages().empty());
    const QStringList lines = reportLines();
    // Guards the indexed reads that follow, which would run past the end of a shorter list.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[1], u"Ratios, 3/4/13, Page 1");
    EXPECT_EQ(lines[2], u"--------Key Ratio Name-------#-------Numerator--Denominator---Key Ratio--");
    // The ratio without a class on file comes first and has no heading. The classes then follow by
    // description, Bar before Food, although their ratios are numbered the other way round. The
    // separating lines hold one space and are not empty.
    const QStringList expected{
        "   Orphan                      204      $10.00      $40.00       25.0%",
        " ",
        "Report Class: Bar Cost",
        " ",
        "   Bar Cost %                  203      $50.00       $0.00        0.0%!",
        " ",
        "Report Class: Food Cost",
        " ",
        "   Food Cost %                 201     $300.00   $1,000.00       30.0%",
        "   Food per Cover              202     $500.00      100.00       $5.00",
    };
    EXPECT_EQ(body(), expected);
}

TEST_F(KeyRatioReportTest, PeriodSummariesShowChangesFromTheSecondRatioOnAndTotalsOfGroupsWithTwoOrMore)
{
    // The weeks are added out of order so that the report has to sort them by date. The monthly
    // period overlaps them, and the same records are therefore reported once in each type of
    // period.
    period("Weekly", 1, 15, 1, 21);
    period("Weekly", 1, 1, 1, 7);
    period("Weekly", 1, 8, 1, 14);
    period("Monthly", 1, 1, 1, 31);
    period("Weekly", 12, 25, 12, 31); // begins after the range
    // The last second of a period's last day belongs to that period.
    kr(foodCost, 1, 7, 300, 0, 1000, "KR", 23, 59, 59);
    kr(foodCost, 1, 10, 350, 0, 1000);
    kr(foodCost, 1, 16, 300, 0, 1200);
    kr(foodPerCover, 1, 3, 500, 100, 0);
    kr(foodPerCover, 1, 9, 600, 100, 0);
    const ActivityReportResult result = run("Period Summaries");
    EXPECT_EQ(result.end, ActivityReportEnd::Complete);
    // Changes compare a ratio with the one before it: from 30.0% to 35.0% is 5.0%, and 5 of 30 is
    // 16.7%. The totals line divides the sums, 950 / 3,200 = 29.7%, gives the change from the
    // first ratio to the last, 25.0 - 30.0 = -5.0%, and averages the three ratios to 30.0%. The
    // monthly groups have one ratio each and so no totals.
    const QStringList expected{
        " ",
        "Report Class: Food Cost",
        " ",
        "   Food Cost %                 201, Monthly   Value/Value",
        "   01/01/2013 - 01/31/2013     $950.00   $3,200.00       29.7%",
        " ",
        "   Food Cost %                 201, Weekly    Value/Value",
        "   01/01/2013 - 01/07/2013     $300.00   $1,000.00       30.0%",
        "   01/08/2013 - 01/14/2013     $350.00   $1,000.00       35.0%        5.0%       16.7%",
        "   01/15/2013 - 01/21/2013     $300.00   $1,200.00       25.0%      -10.0%      -28.6%",
        "               Totals:     $950.00   $3,200.00       29.7%       -5.0%       30.0% Avg KR",
        " ",
        "   Food per Cover              202, Monthly   Value/Quantity",
        "   01/01/2013 - 01/31/2013   $1,100.00      200.00       $5.50",
        " ",
        "   Food per Cover              202, Weekly    Value/Quantity",
        "   01/01/2013 - 01/07/2013     $500.00      100.00       $5.00",
        // A money-per-unit ratio changes in money; its change in percent is a share.
        "   01/08/2013 - 01/14/2013     $600.00      100.00       $6.00       $1.00       20.0%",
        "               Totals:   $1,100.00      200.00       $5.50       $1.00       $5.50 Avg KR",
    };
    EXPECT_EQ(body(), expected);
}

// Every two figures of a totals line stand apart, and " Avg KR" stays whole: where the line has no room
// for it, it runs on to the next row. At four places a numerator of $11,000.0000 and a denominator of
// 2,000,000.00 fill their columns of 12 (they printed "$11,000.00002,000,000.00"); a class's sales past
// $1,000,000.00 are wider than their column (they printed "$57,776.02$1,193,060.00").
TEST_F(KeyRatioReportTest, EveryFigureOfTheTotalsLineStandsApartAndAvgKRStaysWhole)
{
    // Each case runs two weeks with one record in each, which is the least that brings out a
    // totals line with a change and an average.
    struct Case {
        const char* name;
        const char* moneyFormat;
        qint32 keyRatio;
        // Index 0 belongs to the first week and index 1 to the second. Only the denominator array
        // that fits the ratio is filled.
        double numerators[2], denominatorQuantities[2], denominatorValues[2];
        // The figures take 84 columns here, so the 7 characters of " Avg KR" would end at 91, past
        // the heading's rule of 90. With ordinary amounts they take 82 and the words fit. The
        // second row is indented so that the words still stand to the right of the last figure.
        QStringList rows; // the totals line's rows
    } cases[] = {
        {"four places",
         "$#,##0.0000",
         foodPerCover,
         {5000, 6000},
         {1000000, 1000000},
         {0, 0},
         {"               Totals: $11,000.0000 2,000,000.00     $0.0055     $0.0010     $0.0055",
          QString(84, u' ') + "Avg KR"}},
        {"sales past a million",
         "$#,##0.00",
         foodCost,
         {20000, 37776.02},
         {0, 0},
         {600000, 593060},
         {"               Totals:  $57,776.02 $1,193,060.00        4.8%        3.0%        4.9%",
          QString(84, u' ') + "Avg KR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one company, and the first case's records would otherwise be added to
        // the second's sums.
        company().execute(QStringLiteral("DELETE FROM [Activity File]"));
        formats.moneyFormat = QString::fromLatin1(c.moneyFormat);
        // The periods serve both cases. Adding them again on the second pass would put each week
        // on file twice.
        if (periods == 0) {
            period("Weekly", 1, 1, 1, 7);
            period("Weekly", 1, 8, 1, 14);
        }
        kr(c.keyRatio, 1, 3, c.numerators[0], c.denominatorQuantities[0], c.denominatorValues[0]);
        kr(c.keyRatio, 1, 9, c.numerators[1], c.denominatorQuantities[1], c.denominatorValues[1]);
        EXPECT_EQ(run("Period Summaries").end, ActivityReportEnd::Complete);
        const QStringList lines = body();
        // A search by regular expression in a string list has to match the whole entry, which is
        // why the pattern ends in ".*".
        const qsizetype totals = lines.indexOf(QRegularExpression(QStringLiteral(" +Totals:.*")));
        ASSERT_GE(totals, 0);
        // Takes one row more than expected, so any line after the totals makes the comparison
        // fail. At the end of the report mid() simply returns the rows that are left.
        EXPECT_EQ(lines.mid(totals, c.rows.size() + 1), c.rows);
    }
}

// Covers of 0.1, 0.2 and -0.3 add up to 5.6e-17, a remainder of binary arithmetic: a denominator that
// rounds to nothing at its places is nothing, as one of 0 is (0 and "!"), where the food over it printed
// $9,007,199,254,740,990,000.00. It holds for a range's summed record and for a group's totals.
TEST_F(KeyRatioReportTest, ADenominatorThatRoundsToNothingIsNothing)
{
    // Taken singly these denominators are real ones and give ratios. Only their sum is nothing, so
    // the check has to be made after adding up.
    kr(foodPerCover, 1, 3, 10, 0.1, 0);
    kr(foodPerCover, 1, 4, 20, 0.2, 0);
    kr(foodPerCover, 1, 5, 30, -0.3, 0);
    struct Case {
        const char* rowFormat;
        // Both lines show a numerator of 10 + 20 + 30 = $60.00 over 0.00.
        QString line; // the line that divides by the three covers
    } cases[] = {
        {"Range Summary", "   Food per Cover              202      $60.00        0.00       $0.00!"},
        {"Log Records", "               Totals:      $60.00        0.00       $0.00!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowFormat);
        EXPECT_EQ(run(c.rowFormat).end, ActivityReportEnd::Complete);
        // No single record has a numerator of $60.00, so the filter leaves just the line that
        // holds the sum. Comparing with a list of one also proves that the sum is printed once.
        EXPECT_EQ(body().filter(QStringLiteral("$60.00")), QStringList{c.line});
    }
}

// A value denominator summed from the history is nothing when it rounds to nothing: $0.10, $0.20 and
// -$0.30 add up to 5.55E-17 as numbers, which made a ratio of 1.08E+20%. A real cent is kept: two
// half cents are a denominator of $0.01, and $1.00 over it is 10,000.0%.
TEST_F(KeyRatioReportTest, AValueDenominatorThatRoundsToNothingIsNothingAndACentIsKept)
{
    // Adds to nothing in value, as the covers above do in quantity, while the bar's two records
    // below add to a cent. Having both in one report shows that the rounding drops one and keeps
    // the other.
    kr(foodCost, 1, 3, 10, 0, 0.10);
    kr(foodCost, 1, 4, 20, 0, 0.20);
    kr(foodCost, 1, 5, 30, 0, -0.30);
    kr(barCost, 1, 6, 0.5, 0, 0.005);
    kr(barCost, 1, 7, 0.5, 0, 0.005);
    EXPECT_EQ(run("Log Records").end, ActivityReportEnd::Complete);
    // The bar's line comes first because the classes are ordered by description. Its half cents
    // must be added before they are rounded: 0.005 + 0.005 = $0.01, and $1.00 over that is 100
    // times, or 10,000.0%.
    EXPECT_EQ(body().filter(QStringLiteral("Totals:")),
              (QStringList{"               Totals:       $1.00       $0.01   10,000.0%",
                           "               Totals:      $60.00       $0.00        0.0%!"}));
}

TEST_F(KeyRatioReportTest, AnExcludedRatioIsNeitherWrittenNorAveragedButItsAmountsAreTotalled)
{
    // With "Key Ratio" as the exception type, these two setup values leave out the week at 35.0%
    // and keep those at 30.0% and 25.0%.
    company().execute(
        QStringLiteral("UPDATE [Activity Report Setups] SET [N24] = 10, [D1] = 32 WHERE [Number] = ?"),
        {Value(setup)});
    period("Weekly", 1, 1, 1, 7);
    period("Weekly", 1, 8, 1, 14);
    period("Weekly", 1, 15, 1, 21);
    kr(foodCost, 1, 7, 300, 0, 1000);
    kr(foodCost, 1, 10, 350, 0, 1000);
    kr(foodCost, 1, 16, 300, 0, 1200);
    run("Period Summaries", "Key Ratio");
    // The week left out still counts as the previous ratio: the last week's change is 25.0 - 35.0
    // = -10.0%, although no 35.0% is shown. Its amounts stay in the totals, $950.00 over
    // $3,200.00, but the average covers the two printed ratios, (30.0 + 25.0) / 2 = 27.5%.
    const QStringList expected{
        " ",
        "Report Class: Food Cost",
        " ",
        "   Food Cost %                 201, Weekly    Value/Value",
        "   01/01/2013 - 01/07/2013     $300.00   $1,000.00       30.0%",
        "   01/15/2013 - 01/21/2013     $300.00   $1,200.00       25.0%      -10.0%      -28.6%",
        "               Totals:     $950.00   $3,200.00       29.7%       -5.0%       27.5% Avg KR",
    };
    EXPECT_EQ(body(), expected);
}

TEST_F(KeyRatioReportTest, LogRecordsGroupByKeyRatioWithTotalsOnlyForTwoRecordedRatiosOrMore)
{
    // Stored before the record of the 7th but expected after it, so the log has to follow the
    // posting date and not the order of storage.
    kr(foodCost, 1, 10, 350, 0, 1000);
    kr(foodCost, 1, 7, 300, 0, 1000);
    kr(foodCost, 1, 12, 20, 0, 0); // no ratio: shown, not counted
    kr(barCost, 1, 9, 50, 0, 200);
    // Falls on the 31st while the run below ends on the 30th, so it must stay out of both the
    // lines and the totals.
    kr(foodCost, 1, 31, 10, 0, 10, "KR", 23, 59, 59);
    const ActivityReportResult result = run("Log Records", "None", nullptr, 30);
    // In this row format each record printed is an item: one for the bar and three for food.
    EXPECT_EQ(result.itemsPrinted, 4);
    // The record without a ratio still adds its $20.00 to the numerator: 300 + 350 + 20 = 670 over
    // 2,000 = 33.5%. Two records with ratios remain, which is enough for a totals line; the bar
    // has one and gets none. Log records show no changes and no average.
    const QStringList expected{
        " ",
        "Report Class: Bar Cost",
        " ",
        "   Bar Cost %                  203,           Value/Value",
        "   01/09/2013               $50.00     $200.00       25.0%",
        " ",
        "Report Class: Food Cost",
        " ",
        "   Food Cost %                 201,           Value/Value",
        "   01/07/2013              $300.00   $1,000.00       30.0%",
        "   01/10/2013              $350.00   $1,000.00       35.0%",
        "   01/12/2013               $20.00       $0.00        0.0%!",
        "               Totals:     $670.00   $2,000.00       33.5%",
    };
    EXPECT_EQ(body(), expected);
}

// With both dates left empty the report reads every KR record on file, whatever its place in the
// history, and records posted at the same moment are logged in the order they were posted.
TEST_F(KeyRatioReportTest, AReportWithBothDatesEmptyReadsTheWholeHistoryInPostingOrder)
{
    // Makes run() leave the first and last day unset. The records below are spread from January to
    // December, so any leftover January bound would lose some of them.
    openRange = true;
    kr(foodCost, 12, 31, 40, 0, 100, "KR", 23, 59, 59);
    kr(barCost, 3, 2, 50, 0, 200);
    kr(foodCost, 1, 7, 10, 0, 100, "KR", 12, 0, 0, 2); // posted after the next, stored before it
    kr(foodCost, 1, 7, 20, 0, 100, "KR", 12, 0, 0, 1);
    kr(foodCost, 1, 10, 999, 0, 1, "US"); // an item's activity under the key ratio's number
    kr(foodPerCover, 6, 1, 500, 100, 0);
    // Both row formats run over the same records. The log shows the transaction order within one
    // moment, $20.00 before $10.00, which the summary hides in its sum of $70.00.
    const struct {
        const char* rowFormat;
        QStringList expected;
    } cases[] = {
        {"Range Summary",
         {" ", "Report Class: Bar Cost", " ",
          "   Bar Cost %                  203      $50.00     $200.00       25.0%", " ",
          "Report Class: Food Cost", " ",
          "   Food Cost %                 201      $70.00     $300.00       23.3%",
          "   Food per Cover              202     $500.00      100.00       $5.00"}},
        {"Log Records",
         {" ", "Report Class: Bar Cost", " ", "   Bar Cost %                  203,           Value/Value",
          "   03/02/2013               $50.00     $200.00       25.0%", " ", "Report Class: Food Cost", " ",
          "   Food Cost %                 201,           Value/Value",
          "   01/07/2013               $20.00     $100.00       20.0%",
          "   01/07/2013               $10.00     $100.00       10.0%",
          "   12/31/2013               $40.00     $100.00       40.0%",
          "               Totals:      $70.00     $300.00       23.3%", " ",
          "   Food per Cover              202,           Value/Quantity",
          "   06/01/2013              $500.00      100.00       $5.00"}},
    };
    // body() begins after the first rule it finds, so the second pass depends on each run
    // replacing the lines of the run before.
    for (const auto& c : cases) {
        const ActivityReportResult result = run(c.rowFormat);
        EXPECT_EQ(result.end, ActivityReportEnd::Complete) << c.rowFormat;
        EXPECT_EQ(body(), c.expected) << c.rowFormat;
    }
}

// The restriction must hold in all three row formats.
TEST_F(KeyRatioReportTest, ALimitedReportShowsOnlyTheChosenReportClasses)
{
    allReportClasses = false;
    // The set's name carries the setup's number, which ties the choice to this setup. The entry is
    // written "krb" while the class on file is "KRB", so the match must ignore case.
    addSet(QStringLiteral("ActivityRC %1").arg(setup), {QStringLiteral("krb")});
    // One period covers both records. Without it the period summaries would have nothing to show
    // for either class, and the check would say nothing about the restriction.
    period("Weekly", 1, 1, 1, 14);
    kr(foodCost, 1, 7, 300, 0, 1000);
    kr(barCost, 1, 9, 50, 0, 200);
    for (const char* rowFormat : {"Range Summary", "Period Summaries", "Log Records"}) {
        const ActivityReportResult result = run(rowFormat);
        // One ratio, one period and one record remain for the bar, so the count is the same in
        // each row format.
        EXPECT_EQ(result.itemsPrinted, 1) << rowFormat;
        const QStringList lines = body();
        EXPECT_TRUE(lines.contains(QStringLiteral("Report Class: Bar Cost"))) << rowFormat;
        EXPECT_FALSE(lines.contains(QStringLiteral("Report Class: Food Cost"))) << rowFormat;
    }
}

TEST_F(KeyRatioReportTest, AReportWithNothingToShowSaysWhyAndLeavesTheReportTextAsItWas)
{
    // Stands for the result of an earlier run. A run that produces nothing must not clear it.
    company().execute(QStringLiteral("INSERT INTO [Report Text] ([Line]) VALUES ('an earlier report')"));
    kr(foodCost, 2, 7, 300, 0, 1000); // outside the range
    // The ratios are named: their totals are collected only from lists posted after they were defined.
    const char* const noTotals =
        "No key ratio totals were posted in this report's date range.  Posting collects a key ratio's totals "
        "from the lists posted after the key ratio is defined: lists posted before 'Bar Cost %', 'Food "
        "Cost %' and 'Food per Cover' were defined hold none.  Report a range posted since, or unpost those "
        "lists and post them "
        "again.";
    struct Case {
        const char* rowFormat;
        // When true, the run is limited to chosen classes while no set of them has been added, so
        // the choice is empty. That is reported with a message of its own, ahead of the one about
        // missing totals.
        bool limitedToNoClass;
        const char* title;
        const char* text;
    };
    // The message about missing totals names the ratios in alphabetical order and does not mention
    // Orphan, whose report class is not on file.
    const Case cases[] = {
        {"Range Summary", true, "No Report Classes Selected",
         "No report classes are selected.  Select at least one report class and try again."},
        {"Range Summary", false, "No Report Available", noTotals},
        {"Period Summaries", false, "No Report Available", noTotals},
        {"Log Records", false, "No Report Available", noTotals},
    };
    // This week holds the February record but lies outside the January range, so the period
    // summaries find a period and a record on file and still have nothing to report.
    period("Weekly", 2, 1, 2, 7);
    for (const Case& c : cases) {
        // Messages of earlier passes would be counted by the size check below. The answer is then
        // set before the run, because the run is what shows the message.
        ui.clearCalls();
        ui.answerMessage(ui::Answer::OK);
        allReportClasses = !c.limitedToNoClass;
        const ActivityReportResult result = run(c.rowFormat);
        EXPECT_EQ(result.end, ActivityReportEnd::NoReport) << c.rowFormat;
        EXPECT_FALSE(result.hasReport());
        ASSERT_EQ(ui.messages().size(), 1u) << c.rowFormat;
        EXPECT_EQ(ui.messages()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(ui.messages()[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(reportLines(), QStringList{"an earlier report"});
    }
}

// A stop is not a failure: what was printed is kept, and both the message and the report's last
// line say how many items it holds.
TEST_F(KeyRatioReportTest, AStoppedReportKeepsItsLinesAndSaysItWasInterrupted)
{
    kr(foodCost, 1, 7, 300, 0, 1000);
    kr(barCost, 1, 9, 50, 0, 200);
    // Stops once one item has been processed. The bar's ratio is that item, although it was stored
    // second, because its class comes first in the report.
    StopAtStepProgress stopAfterOne(1);
    ui.answerMessage(ui::Answer::OK);
    const ActivityReportResult result = run("Range Summary", "None", &stopAfterOne);
    EXPECT_EQ(result.end, ActivityReportEnd::Stopped);
    // This is what sets a stopped run apart from one that found nothing, where hasReport() is
    // false.
    EXPECT_TRUE(result.hasReport());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, u"Printing Interrupted");
    EXPECT_EQ(ui.messages()[0].text, u"1 item printed.");
    // The progress text and the messages use the singular for one item; the next test has the
    // plural.
    EXPECT_EQ(stopAfterOne.line1(), u"Processing 1 Item . . .");
    // The line before the notice is an empty string, unlike the separators within the report,
    // which hold one space.
    const QStringList expected{" ", "Report Class: Bar Cost",
                               " ", "   Bar Cost %                  203      $50.00     $200.00       25.0%",
                               "",  "*** Report interrupted: 1 item printed. ***"};
    EXPECT_EQ(body(), expected);
}

// The group already has two ratios when the run stops, enough for a totals line. It must still get
// none, because totals without the third week would look like those of the whole group.
TEST_F(KeyRatioReportTest, APeriodReportStoppedMidGroupWritesNoTotalsForThatGroup)
{
    period("Weekly", 1, 1, 1, 7);
    period("Weekly", 1, 8, 1, 14);
    period("Weekly", 1, 15, 1, 21);
    kr(foodCost, 1, 7, 300, 0, 1000);
    kr(foodCost, 1, 10, 350, 0, 1000);
    kr(foodCost, 1, 16, 300, 0, 1200);
    // The third week has a record too, so the run really ends in the middle of the group and not
    // after its last line.
    StopAtStepProgress stopAfterTwo(2);
    ui.answerMessage(ui::Answer::OK);
    const ActivityReportResult result = run("Period Summaries", "None", &stopAfterTwo);
    EXPECT_EQ(result.end, ActivityReportEnd::Stopped);
    EXPECT_EQ(ui.messages().at(0).text, u"2 items printed.");
    // The two finished lines keep their figures, including the change from 30.0% to 35.0%, and the
    // notice follows them directly.
    const QStringList expected{
        " ",
        "Report Class: Food Cost",
        " ",
        "   Food Cost %                 201, Weekly    Value/Value",
        "   01/01/2013 - 01/07/2013     $300.00   $1,000.00       30.0%",
        "   01/08/2013 - 01/14/2013     $350.00   $1,000.00       35.0%        5.0%       16.7%",
        "",
        "*** Report interrupted: 2 items printed. ***",
    };
    EXPECT_EQ(body(), expected);
}

} // namespace

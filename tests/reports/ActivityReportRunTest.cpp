// Activity reports written end to end on a small company: golden reports of several row formats and
// sorts, the line of each column format family on fixed records, the percentage columns, and every way
// a run ends.

#include "reports/core/ActivityReportRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Progress.h"
#include "reports/ActivityFixture.h"
#include "reports/core/ColumnFormatCatalogue.h"

namespace {

using namespace vesk;
using namespace vesk::reports;

class ActivityReportRunTest : public ActivityCompanyTest {
protected:
    ActivityReportRunTest()
    {
        formats.quantityFormat = QStringLiteral("#,##0.00");
        formats.moneyFormat = QStringLiteral("$#,##0.00");
        formats.percentFormat = QStringLiteral("#,##0.0");
        formats.linesPerPage = 66;
    }

    static ActivityReportRequest requestFor(qint32 setup, const char* rowFormat,
                                            const char* costMethod = "Historic Cost",
                                            const QString& dates = january)
    {
        ActivityReportRequest request;
        request.setupNumber = setup;
        request.dateClause = dates;
        request.rowFormat = QString::fromLatin1(rowFormat);
        request.costMethod = QString::fromLatin1(costMethod);
        request.exceptionType = QStringLiteral("None");
        request.pricingMethod = QStringLiteral("Historic Price");
        return request;
    }
    ActivityReportResult run(const ActivityReportRequest& request, Progress* progress = nullptr)
    {
        SilentProgress silent;
        return RunActivityReport(company(), request, formats, progress ? *progress : silent,
                                 *DateTime::fromParts(2013, 3, 4));
    }
    ActivityReportResult run(qint32 setup, const char* rowFormat, const char* costMethod = "Historic Cost",
                             const QString& dates = january, Progress* progress = nullptr)
    {
        return run(requestFor(setup, rowFormat, costMethod, dates), progress);
    }

    // Takes garlic's records of March off, so that a test writes its own.
    void clearMarch()
    {
        company().execute(QStringLiteral("DELETE FROM [Activity File] WHERE [Posting Date & Time] >= ?"),
                          {Value(*DateTime::fromParts(2013, 3, 1))});
    }
    // The lines of a report of garlic alone over March, in the column and row formats given, at its
    // historic cost and price unless others are given, of the setup's activity types and `moreTypes`.
    QStringList marchGarlicReport(qint32 columnFormat, const char* rowFormat,
                                  const char* costMethod = "Historic Cost",
                                  const char* pricingMethod = "Historic Price",
                                  const QStringList& moreTypes = {})
    {
        const qint32 setup = addReportSetup({{"N13", Value(columnFormat)}});
        addSet(QStringLiteral("ActivitySel %1 0 0").arg(setup), {QStringLiteral("000000085")});
        if (!moreTypes.isEmpty())
            addSet(QStringLiteral("ActTypeNorm %1").arg(setup), moreTypes);
        ActivityReportRequest request = requestFor(
            setup, rowFormat, costMethod,
            QStringLiteral("AND [Posting Date & Time] >= #3/1/2013# AND [Posting Date & Time] <= #3/31/2013 "
                           "23:59:59#"));
        request.allItems = false;
        request.pricingMethod = QString::fromLatin1(pricingMethod);
        EXPECT_EQ(run(request).end, ActivityReportEnd::Complete);
        return reportLines();
    }

    ReportFormats formats;
};

const QString blank(90, u' ');
const QString rule(90, u'-');

TEST_F(ActivityReportRunTest, ALogReportByReportClassWithItsItemClassAndGrandTotalsOnPagesOf20Lines)
{
    formats.linesPerPage = 20;
    const qint32 setup = addReportSetup({{"N2", Value(10)}});
    const ActivityReportResult result = run(setup, "Log Records");
    EXPECT_EQ(result.end, ActivityReportEnd::Complete);
    EXPECT_EQ(result.itemsPrinted, 8);
    EXPECT_TRUE(ui.messages().empty());
    const QStringList expected{
        blank,
        "Usage, 3/4/13, Page 1",
        "-------Item Name----------#--Units-------Date--Type-----Quantity, Unit Cost, Value----",
        rule,
        "Report Class: Beer",
        "Tomatoes, Roma           87 Case      1/6/13 RE         3.00       $1.00         $3.00",
        "Item Totals:                                            3.00                     $3.00",
        "Class Totals:                                           3.00                     $3.00",
        " ",
        "Report Class: Food",
        "Garlic, Peeled           85 Jar       1/4/13 RE         5.00       $2.00        $10.00",
        "                                     1/15/13 SS        -2.00       $2.00        -$4.00",
        "Item Totals:                                            3.00                     $6.00",
        "Yellow Onions            84 Sack      1/3/13 RE        10.00       $2.00        $20.00",
        "                                     1/10/13 US        -4.00       $2.00        -$8.00",
        "                                     1/20/13 US        -3.00       $2.00        -$6.00",
        "Item Totals:                                            3.00                     $6.00",
        "Class Totals:                                           6.00                    $12.00",
        " ",
        " ",
        blank,
        "Usage, 3/4/13, Page 2",
        "-------Item Name----------#--Units-------Date--Type-----Quantity, Unit Cost, Value----",
        rule,
        "Report Class: Wine",
        "Romaine Hearts           86 Case      1/5/13 RE         8.00       $2.00        $16.00",
        "                                     1/25/13 US        -1.00       $2.00        -$2.00",
        "Item Totals:                                            7.00                    $14.00",
        "Class Totals:                                           7.00                    $14.00",
        " ",
        rule,
        "Grand Totals:                                          16.00                    $29.00"};
    EXPECT_EQ(reportLines(), expected);
}

TEST_F(ActivityReportRunTest, ASummaryReportByItemNameWithSpacing)
{
    const qint32 setup = addReportSetup({{"N2", Value(0)}, {"N10", Value(1)}});
    EXPECT_EQ(run(setup, "Summary Totals").end, ActivityReportEnd::Complete);
    const QStringList expected{blank,
                               "Usage, 3/4/13, Page 1",
                               "-------Item Name----------#--Units--------Quantity, Unit Cost, Value----",
                               rule,
                               "Garlic, Peeled           85 Jar              3.00       $2.00         $6.00",
                               "",
                               "Romaine Hearts           86 Case             7.00       $2.00        $14.00",
                               "",
                               "Tomatoes, Roma           87 Case             3.00       $1.00         $3.00",
                               "",
                               "Yellow Onions            84 Sack             3.00       $2.00         $6.00",
                               "",
                               rule,
                               "Grand Totals:                               16.00                    $29.00"};
    EXPECT_EQ(reportLines(), expected);
}

// A damaged spacing is held to the 0, 1 or 2 lines the setup window offers: page breaks stay.
TEST_F(ActivityReportRunTest, ADamagedSpacingPrintsAsTheNearestOneOffered)
{
    formats.linesPerPage = 20;
    const auto report = [&](int spacing) {
        const qint32 setup = addReportSetup({{"N2", Value(10)}, {"N10", Value(spacing)}});
        EXPECT_EQ(run(setup, "Log Records").end, ActivityReportEnd::Complete);
        return reportLines();
    };
    const QStringList none = report(0);
    const QStringList two = report(2);
    EXPECT_EQ(report(-10), none);
    EXPECT_EQ(report(7), two);
    EXPECT_EQ(none.filter(QStringLiteral(", Page ")).size(), 2);
}

// Each line's share of its class and of the grand total; the class totals line gives its class's base.
TEST_F(ActivityReportRunTest, TheProfitReportByClassFillsItsPercentageColumns)
{
    const qint32 setup = addReportSetup({{"N2", Value(10)}, {"N13", Value(17)}});
    EXPECT_EQ(run(setup, "Log Records").end, ActivityReportEnd::Complete);
    const QStringList expected{
        blank,
        "Usage, 3/4/13, Page 1",
        "-------Item Name----------#--Units-----",
        "--Date--Type----Cost--------Price-------Profit-----Quantity----Ext. Profit--% of Total-",
        rule,
        "Report Class: Beer",
        "Tomatoes, Roma           87 Case    ",
        "  1/6/13 RE       $1.00       $2.00       $1.00         3.00         $3.00  100.0%   10.3%",
        "Item Totals:                                            3.00         $3.00  100.0%   10.3%",
        "Class Totals:                                           3.00         $3.00  100.0%   10.3%",
        " ",
        "Report Class: Food",
        "Garlic, Peeled           85 Jar     ",
        "  1/4/13 RE       $2.00       $4.00       $2.00         5.00        $10.00   83.3%   34.5%",
        " 1/15/13 SS       $2.00       $4.00       $2.00        -2.00        -$4.00  -33.3%  -13.8%",
        "Item Totals:                                            3.00         $6.00   50.0%   20.7%",
        "Yellow Onions            84 Sack    ",
        "  1/3/13 RE       $2.00       $4.00       $2.00        10.00        $20.00  166.7%   69.0%",
        " 1/10/13 US       $2.00       $4.00       $2.00        -4.00        -$8.00  -66.7%  -27.6%",
        " 1/20/13 US       $2.00       $4.00       $2.00        -3.00        -$6.00  -50.0%  -20.7%",
        "Item Totals:                                            3.00         $6.00   50.0%   20.7%",
        "Class Totals:                                           6.00        $12.00  100.0%   41.4%",
        " ",
        "Report Class: Wine",
        "Romaine Hearts           86 Case    ",
        "  1/5/13 RE       $2.00       $4.00       $2.00         8.00        $16.00  114.3%   55.2%",
        " 1/25/13 US       $2.00       $4.00       $2.00        -1.00        -$2.00  -14.3%   -6.9%",
        "Item Totals:                                            7.00        $14.00  100.0%   48.3%",
        "Class Totals:                                           7.00        $14.00  100.0%   48.3%",
        " ",
        rule,
        "Grand Totals:                                          16.00        $29.00          100.0%"};
    EXPECT_EQ(reportLines(), expected);
}

TEST_F(ActivityReportRunTest, AZeroGrandTotalShowsDashesInTheProfitShare)
{
    const qint32 setup = addReportSetup({{"N2", Value(0)}, {"N13", Value(16)}});
    EXPECT_EQ(run(setup, "Summary Totals").end, ActivityReportEnd::Complete);
    const QStringList expected{
        blank,
        "Usage, 3/4/13, Page 1",
        "-------Item Name----------#--Units-----",
        "----Cost--------Price-------Profit-----Quantity----Ext. Profit---% of Total--",
        rule,
        "Garlic, Peeled           85 Jar     ",
        "       $2.00       $2.00       $0.00         3.00         $0.00        --",
        "Romaine Hearts           86 Case    ",
        "       $2.00       $2.00       $0.00         7.00         $0.00        --",
        "Tomatoes, Roma           87 Case    ",
        "       $1.00       $1.00       $0.00         3.00         $0.00        --",
        "Yellow Onions            84 Sack    ",
        "       $2.00       $2.00       $0.00         3.00         $0.00        --",
        rule,
        "Grand Totals:                               16.00         $0.00     100.0%"};
    EXPECT_EQ(reportLines(), expected);
}

// The record line of each column format family, for Garlic's receipt of 5 jars at $2 (price $4), with
// 5 on hand worth $10 after it, in purchase units.
TEST_F(ActivityReportRunTest, EachColumnFormatFamilyWritesItsLine)
{
    struct Case {
        const char* name;
        qint32 format;
        const char* rowFormat;
        QStringList lines; // the item's lines below the page heading
    } cases[] = {
        {"standard, summary",
         0,
         "Summary Totals",
         {"Garlic, Peeled           85 Jar              5.00       $2.00        $10.00"}},
        {"standard, dated",
         9,
         "Log Records",
         {"Garlic, Peeled           85 Jar       1/4/13 RE         5.00       $2.00        $10.00",
          "Item Totals:                                            5.00                    $10.00"}},
        {"stock on hand, periodic",
         1,
         "Summary Totals",
         {"Garlic, Peeled           85 Jar              5.00       $2.00        $10.00"}},
        {"stock on hand, perpetual",
         2,
         "Last Instances Only",
         {"Garlic, Peeled           85 Jar       1/4/13 RE         5.00       $2.00        $10.00"}},
        {"profit",
         16,
         "Log Records",
         {"Garlic, Peeled           85 Jar     ",
          "  1/4/13 RE       $2.00       $4.00       $2.00         5.00        $10.00    100.0%",
          "Item Totals:                                            5.00        $10.00    100.0%"}},
        {"periodic stock on hand log",
         37,
         "Log Records",
         {"Garlic, Peeled           85 Jar     ",
          "  1/4/13 RE        5.00        5.00        5.00     $2.00     $10.00     $10.00     $10.00", ""}},
        {"perpetual stock on hand log",
         38,
         "Log Records",
         {"Garlic, Peeled           85 Jar     ",
          "  1/4/13 RE        5.00        5.00        5.00     $2.00     $10.00     $10.00     $10.00", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 setup = addReportSetup({{"N13", Value(c.format)}});
        addSet(QStringLiteral("ActivitySel %1 0 0").arg(setup), {QStringLiteral("000000085")});
        ActivityReportRequest request =
            requestFor(setup, c.rowFormat, "Historic Cost",
                       QStringLiteral("AND [Posting Date & Time] <= #1/4/2013 23:59:59#"));
        request.allItems = false;
        ASSERT_EQ(run(request).end, ActivityReportEnd::Complete);
        const QStringList lines = reportLines();
        const qsizetype headingLines = lines.indexOf(rule) + 1;
        QStringList body = lines.mid(headingLines);
        body.erase(std::find(body.begin(), body.end(), rule), body.end());
        EXPECT_EQ(body, c.lines);
    }
}

TEST_F(ActivityReportRunTest, EveryOtherEndTellsWhyAndLeavesNoReport)
{
    const qint32 setup = addReportSetup();
    const qint32 ledger = addReportSetup({{"N2", Value(2)}});
    const qint32 badUnit = addReportSetup({{"N16", Value(16)}});
    const qint32 negativeUnit = addReportSetup({{"N16", Value(-1)}});
    struct Case {
        const char* name;
        qint32 setup;
        const char* rowFormat;
        QString dates;
        ActivityReportEnd end;
        const char* title;
        const char* text;
    } cases[] = {
        {"no record fits", setup, "Log Records", QStringLiteral("AND [Posting Date & Time] >= #3/1/2013#"),
         ActivityReportEnd::NoReport, "No Report Available",
         "No activity records fit the current activity report setup.  No activity report will be printed."},
        {"a sort method without a query", ledger, "Log Records", january, ActivityReportEnd::NotAvailable, "",
         "The sort method you have selected is not yet available in this version of Vesk.  The report will "
         "not be "
         "printed."},
        {"a row format without a selection", setup, "Comparison to Average", january,
         ActivityReportEnd::Refused, "Report Not Available",
         "Reports of activity as \"Comparison to Average\" are not available.  Choose another row format or "
         "column "
         "format and try again."},
        {"a setup that is gone", 9999, "Log Records", january, ActivityReportEnd::Failed, "Untrapped Error",
         "An unexpected 'No current record.' error occurred in line 0 while processing an activity report."},
        {"a damaged unit past the list", badUnit, "Log Records", january, ActivityReportEnd::Refused,
         "Activity Report Setup Error",
         "This setup's Unit setting (16) names no reporting unit.  Choose a Unit for the setup and run the "
         "report again."},
        {"a damaged unit below it", negativeUnit, "Log Records", january, ActivityReportEnd::Refused,
         "Activity Report Setup Error",
         "This setup's Unit setting (-1) names no reporting unit.  Choose a Unit for the setup and run the "
         "report again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearCalls();
        ui.answerMessage(ui::Answer::OK);
        const ActivityReportResult result = run(c.setup, c.rowFormat, "Historic Cost", c.dates);
        EXPECT_EQ(result.end, c.end);
        EXPECT_FALSE(result.hasReport());
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(ui.messages()[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Information);
    }
}

// A profit report keeps its lines in a temporary file, in the system's folder for temporary files, until
// its percentages are known. Where that folder cannot be written (its name is a file's, or a folder's that
// does not exist; either stops the file as root too), the run ends before it selects anything, and the
// user is told which folder the report needs, by the name it is set to, and why it cannot write there, in
// words, not "error 75". A folder that does not exist is never traded for the root folder.
TEST_F(ActivityReportRunTest, AProfitReportWhoseTemporaryFolderCannotBeWrittenNamesTheFolder)
{
    const QString aFile = path(QStringLiteral("temporary"));
    QFile file(aFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QString folder;
        const char* why;
    } cases[] = {{aFile, "Not a directory"},
                 {path(QStringLiteral("no such folder")), "No such file or directory"}};
    const std::optional<QByteArray> kept =
        qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
    const qint32 setup = addReportSetup({{"N13", Value(16)}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        ui.clearCalls();
        qputenv("TMPDIR", QFile::encodeName(c.folder));
        ui.answerMessage(ui::Answer::OK);
        const ActivityReportResult result = run(setup, "Log Records");
        if (kept)
            qputenv("TMPDIR", *kept);
        else
            qunsetenv("TMPDIR");
        EXPECT_EQ(result.end, ActivityReportEnd::Failed);
        EXPECT_FALSE(result.hasReport());
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Temporary Folder Not Writable"));
        EXPECT_EQ(ui.messages()[0].text,
                  QStringLiteral(
                      "Vesk cannot make the temporary file in which a profit report keeps its lines until "
                      "its percentages are known, in the folder for temporary files '%1' (%2).  Make "
                      "that folder, or one named instead of it in the TMPDIR environment variable, a "
                      "folder that may be written, then run the report again.")
                      .arg(QDir::toNativeSeparators(c.folder), QString::fromLatin1(c.why)));
        EXPECT_TRUE(reportLines().isEmpty());
    }
}

// Every column format run in every row format on the small company (each with the first cost and pricing
// method it offers) ends with its report, except a stock on hand log as "Summary Totals": an item's
// summed row holds no value on hand for the log's lines, and the setup window offers the logs "Log
// Records" alone. That pair is refused in words before anything is selected, never as an error.
TEST_F(ActivityReportRunTest, EveryColumnFormatReportsEveryRowFormatOrRefusesItInWords)
{
    const char* rowFormats[] = {"Summary Totals",       "Log Records",         "Summary Averages",
                                "First Instances Only", "Last Instances Only", "Change",
                                "First Instance Only",  "Last Instance Only"};
    for (int format = 0; format < columnFormatCount; ++format) {
        if (format == keyRatioFormat)
            continue; // the key ratio report has an engine of its own
        const qint32 setup = addReportSetup({{"N13", Value(format)}});
        // The two sides of a comparative format.
        addSet(QStringLiteral("ActTypeLeft %1").arg(setup), {QStringLiteral("US")});
        addSet(QStringLiteral("ActTypeRight %1").arg(setup), {QStringLiteral("RE")});
        for (const char* rowFormat : rowFormats) {
            SCOPED_TRACE(std::to_string(format) + " " + rowFormat);
            if (company().queryExists(QStringLiteral("Activity Core")))
                company().deleteQuery(QStringLiteral("Activity Core"));
            ui.clearCalls();
            ActivityReportRequest request = requestFor(setup, rowFormat);
            request.costMethod = costMethodsOf(format).first();
            request.pricingMethod = pricingMethodsOf(format).first();
            const bool refused = (format == 37 || format == 38) && rowFormat == std::string("Summary Totals");
            if (refused)
                ui.answerMessage(ui::Answer::OK);
            const ActivityReportResult result = run(request);
            if (!refused) {
                EXPECT_EQ(result.end, ActivityReportEnd::Complete);
                EXPECT_TRUE(ui.messages().empty());
                continue;
            }
            EXPECT_EQ(result.end, ActivityReportEnd::Refused);
            EXPECT_FALSE(result.hasReport());
            EXPECT_FALSE(company().queryExists(QStringLiteral("Activity Core")));
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].title, u"Report Not Available");
            EXPECT_EQ(
                ui.messages()[0].text,
                QStringLiteral("Reports of activity as \"Summary Totals\" are not available for \"%1\".  "
                               "Choose another row format or column format and try again.")
                    .arg(format == 37 ? u"17.3 Periodic Stock On Hand Log Listing"
                                      : u"17.4 Perpetual Stock On Hand Log Listing"));
            EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Information);
        }
    }
}

// A stopped report keeps what it wrote, without the values kept for its percentage columns, and says
// that it was interrupted.
TEST_F(ActivityReportRunTest, AStoppedReportShowsItsLinesWithoutMarkersAndSaysSo)
{
    const qint32 setup = addReportSetup({{"N2", Value(10)}, {"N13", Value(16)}});
    const struct {
        qint32 printed;
        const char* told;
    } stops[] = {{3, "3 items printed."}, {1, "1 item printed."}};
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.printed);
        ui.clearCalls();
        StopAtStepProgress progress(stop.printed);
        ui.answerMessage(ui::Answer::OK);
        const ActivityReportResult result = run(setup, "Log Records", "Historic Cost", january, &progress);
        EXPECT_EQ(result.end, ActivityReportEnd::Stopped);
        EXPECT_TRUE(result.hasReport());
        EXPECT_EQ(result.itemsPrinted, stop.printed);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, u"Printing Interrupted");
        EXPECT_EQ(ui.messages()[0].text, QString::fromLatin1(stop.told));
        const QStringList lines = reportLines();
        EXPECT_TRUE(lines.filter(QStringLiteral("~^")).isEmpty());
        EXPECT_TRUE(lines.filter(QStringLiteral("Grand Totals:")).isEmpty());
        EXPECT_EQ(lines.last(), QStringLiteral("*** Report interrupted: ") + QString::fromLatin1(stop.told) +
                                    QStringLiteral(" ***"));
        EXPECT_EQ(lines.filter(QStringLiteral(" RE ")).size() + lines.filter(QStringLiteral(" SS ")).size(),
                  stop.printed);
    }
}

TEST_F(ActivityReportRunTest, SalesCostsAreTotalledOnSummaryRows)
{
    const qint32 setup = addReportSetup({{"N13", Value(10)}});
    addSet(QStringLiteral("ActivitySel %1 0 0").arg(setup), {QStringLiteral("000000085")});
    company().execute(QStringLiteral("UPDATE Items SET [Pur Unit Cost] = 3 WHERE [Record Number] = 85"));
    ActivityReportRequest request = requestFor(setup, "Summary Totals", "Current Sales Cost");
    request.allItems = false;
    request.pricingMethod = QStringLiteral("Current Price");
    ASSERT_EQ(run(request).end, ActivityReportEnd::Complete);
    // 3 jars at $3.
    EXPECT_EQ(reportLines().filter(QStringLiteral("Garlic")),
              QStringList{"Garlic, Peeled           85 Jar              3.00       $3.00         $9.00"});
    EXPECT_EQ(reportLines().filter(QStringLiteral("Grand Totals:")),
              QStringList{"Grand Totals:                                3.00                     $9.00"});
}

// Each figure is rounded to the places of its column's pattern, and a figure that fills its column, or
// is wider, keeps a blank before it: figures never run together.
TEST_F(ActivityReportRunTest, AFigureIsRoundedToItsPlacesAndNeverRunsIntoTheNext)
{
    struct Case {
        const char* name;
        double quantity, value; // the receipt before the exchange
        bool companyPatterns;   // else the run is handed none
        const char* line;
    } cases[] = {
        // 9 jars at 291.80, then one jar in at 31.20 and one sent back at 43.20 on one delivery: no
        // quantity and a credit of 12.00; 279.80 over 9 jars is 31.0888...
        {"an exchange, the company's patterns", 9, 291.80, true,
         "Garlic, Peeled           85 Jar              9.00      $31.09       $279.80"},
        {"an exchange, a run handed no pattern", 9, 291.80, false,
         "Garlic, Peeled           85 Jar              9.00      $31.09       $279.80"},
        // A unit cost wider than its 12 characters, and a total that fills its 14.
        {"figures as wide as their columns, or wider", 9, 11111123.01, true,
         "Garlic, Peeled           85 Jar              9.00 $1,234,567.89 $11,111,111.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearMarch();
        record(garlic, 3, 1, 1, "RE", c.quantity, c.value, c.value / c.quantity, c.quantity, c.value);
        record(garlic, 3, 2, 1, "RE", 0, -12, 43.20, c.quantity, c.value - 12);
        formats.quantityFormat = c.companyPatterns ? QStringLiteral("#,##0.00") : QString();
        formats.moneyFormat = c.companyPatterns ? QStringLiteral("$#,##0.00") : QString();
        EXPECT_EQ(marchGarlicReport(0, "Summary Totals").filter(QStringLiteral("Garlic")),
                  QStringList{QString::fromLatin1(c.line)});
    }
}

// Every character of a row, blanks aside: what the report shows of its figures.
QString withoutBlanks(const QStringList& rows)
{
    return rows.join(QString()).remove(u' ');
}

// A figure that fills its column, or is wider, keeps a blank before it, so that it never joins the
// figure before it, and a line that has no room for its figures within 90 characters runs on rather
// than cut one: it breaks before the figure that crosses the 90th character, and that figure, with what
// follows it, stands at the right end of the next row. 10,000 jars of garlic received at $10.00
// ($100,000.00, which fills a stock on hand log's value column of 11), or at $100.00 (a value of
// $1,000,000.00, which printed "$1,000," at column 90); one jar at a unit cost of fifteen digits; and
// profit logs whose extended profit fills its column of 14 or is wider, and whose percentage columns
// then find no room.
TEST_F(ActivityReportRunTest, AFigureWithoutRoomOnItsLineRunsOnToTheNextRowAndLosesNoDigit)
{
    struct Case {
        const char* name;
        qint32 format;
        const char* rowFormat;
        double quantity, cost;
        QStringList lines; // the item's rows below the page heading, and the grand totals
    } cases[] = {
        {"a value that fills a periodic stock on hand log's column",
         37,
         "Log Records",
         10000,
         10,
         {"Garlic, Peeled           85 Jar     ",
          "  3/1/13 RE   10,000.00   10,000.00   10,000.00    $10.00 $100,000.00 $100,000.00",
          QString(79, u' ') + "$100,000.00", ""}},
        {"a value that fills a perpetual stock on hand log's column",
         38,
         "Log Records",
         10000,
         10,
         {"Garlic, Peeled           85 Jar     ",
          "  3/1/13 RE   10,000.00   10,000.00   10,000.00    $10.00 $100,000.00 $100,000.00",
          QString(79, u' ') + "$100,000.00", ""}},
        {"a profit that fills its column",
         17,
         "Log Records",
         10000,
         1000,
         {"Garlic, Peeled           85 Jar     ",
          "  3/1/13 RE   $1,000.00   $2,000.00   $1,000.00    10,000.00 $10,000,000.00      --",
          QString(84, u' ') + "100.0%",
          "Item Totals:                                       10,000.00 $10,000,000.00      --",
          QString(84, u' ') + "100.0%",
          "Grand Totals:                                      10,000.00 $10,000,000.00",
          QString(84, u' ') + "100.0%"}},
        {"a dated periodic stock on hand log",
         37,
         "Log Records",
         10000,
         100,
         {"Garlic, Peeled           85 Jar     ",
          "  3/1/13 RE   10,000.00   10,000.00   10,000.00   $100.00 $1,000,000.00 $1,000,000.00",
          QString(77, u' ') + "$1,000,000.00", ""}},
        {"a unit cost of fifteen digits",
         0,
         "Summary Totals",
         1,
         1234567890123.45,
         {"Garlic, Peeled           85 Jar              1.00 $1,234,567,890,123.45",
          QString(69, u' ') + "$1,234,567,890,123.45",
          "Grand Totals:                                1.00            $1,234,567,890,123.45"}},
        {"a dated profit log",
         17,
         "Log Records",
         10000,
         10000,
         {"Garlic, Peeled           85 Jar     ",
          "  3/1/13 RE  $10,000.00  $20,000.00  $10,000.00    10,000.00 $100,000,000.00      --",
          QString(84, u' ') + "100.0%",
          "Item Totals:                                       10,000.00 $100,000,000.00      --",
          QString(84, u' ') + "100.0%",
          "Grand Totals:                                      10,000.00 $100,000,000.00",
          QString(80, u' ') + "    100.0%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearMarch();
        const double value = c.quantity * c.cost;
        record(garlic, 3, 1, 1, "RE", c.quantity, value, c.cost, c.quantity, value);
        const QStringList lines = marchGarlicReport(c.format, c.rowFormat);
        QStringList body = lines.mid(lines.indexOf(rule) + 1);
        body.removeAll(rule);
        EXPECT_EQ(body, c.lines);
        for (const QString& line : lines)
            EXPECT_LE(line.size(), 90) << line.toStdString();
        const QString shown = withoutBlanks(body);
        for (const double figure : {value, c.cost})
            EXPECT_TRUE(shown.contains(vb::Format(Value(figure), u"$#,##0.00")));
    }
}

// A line that runs on takes two lines of its page: the page breaks where the rows, not the lines, fill
// it, and every heading stands a page length after the one before. Twelve receipts of a million dollars
// each on pages of 21 lines, each receipt's line running on to a second row.
TEST_F(ActivityReportRunTest, ALineThatRunsOnCountsBothItsRowsOnThePage)
{
    formats.linesPerPage = 21;
    clearMarch();
    for (int day = 1; day <= 12; ++day)
        record(garlic, 3, day, day, "RE", 10000, 1000000, 100, 10000 * day, 1000000.0 * day);
    const QStringList lines = marchGarlicReport(37, "Log Records");
    // A heading (5 lines) and the item's title leave 15 lines on the first page: 7 receipts of 2 rows
    // and a filler line.
    const QStringList titles = lines.filter(QStringLiteral("Usage, 3/4/13, Page "));
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(lines.indexOf(titles[0]), 1);
    EXPECT_EQ(lines.indexOf(titles[1]), 22);
    EXPECT_EQ(lines.mid(18, 3),
              (QStringList{"  3/7/13 RE   10,000.00   10,000.00   70,000.00   $100.00 $1,000,000.00 "
                           "$1,000,000.00",
                           QString(77, u' ') + "$7,000,000.00", " "}));
    EXPECT_EQ(lines.filter(QStringLiteral(" RE ")).size(), 12);
    EXPECT_EQ(lines.filter(QStringLiteral("$12,000,000.00")).size(), 1);
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 90) << line.toStdString();
}

TEST_F(ActivityReportRunTest, AnItemWithoutAUseConversionReportsZeroAndTheReportGoesOn)
{
    company().execute(
        QStringLiteral("UPDATE Items SET [Ing LCD-2-Use Conv] = 0, [New File Type] = 0 WHERE [Record "
                       "Number] = 85"));
    const qint32 setup = addReportSetup({{"N16", Value(3)}});
    EXPECT_EQ(run(setup, "Summary Totals").end, ActivityReportEnd::Complete);
    const QStringList garlic = reportLines().filter(QStringLiteral("Garlic"));
    ASSERT_EQ(garlic.size(), 1);
    EXPECT_TRUE(garlic[0].endsWith(u"0.00       $0.00         $0.00")) << garlic[0].toStdString();
    EXPECT_EQ(reportLines().filter(QStringLiteral("Yellow Onions")).size(), 1);
}

// A history written before its quantities were kept to 6 places holds a count's adjustment of -2.2e-16
// where the count equalled the book, and a balance of 2.2e-16 where depletions emptied the shelf. Such a
// quantity is nothing: its unit cost is $0.00 under every format, where its value over it printed
// unit costs of fifteen digits, and the stock on hand formats ended in an "Overflow" error box.
TEST_F(ActivityReportRunTest, AQuantityThatRoundsToNothingHasNoUnitCost)
{
    struct Case {
        const char* name;
        double quantity;
    } cases[] = {
        {"a remainder below nothing", -2.220446049250313e-16},
        {"a remainder above nothing", 2.220446049250313e-16},
        {"just under half a millionth", 4.9e-7},
    };
    // The cost methods that divide by a quantity, on the three formats of unit cost and stock on hand,
    // and the price that does, on "5.1 Unit Price, Quantity And Revenue".
    struct Setting {
        qint32 format;
        const char* method;
        const char* pricing = "Historic Price";
    } settings[] = {{0, "Historic Average"},      {1, "Historic Average"},
                    {2, "Historic Average"},      {0, "Historic Periodic WA"},
                    {2, "Historic Perpetual WA"}, {10, "Historic Cost", "Historic Average Price"}};
    for (const Case& c : cases) {
        for (const auto& [format, method, pricing] : settings) {
            SCOPED_TRACE(std::string(c.name) + ", format " + std::to_string(format) + ", " + method);
            clearMarch();
            record(garlic, 3, 1, 1, "SA", c.quantity, 0.22, 0, c.quantity, 0.22);
            const QStringList lines =
                marchGarlicReport(format, "Log Records", method, pricing, {QStringLiteral("SA")})
                    .filter(QStringLiteral(" SA "));
            ASSERT_FALSE(lines.isEmpty());
            for (const QString& line : lines) {
                EXPECT_TRUE(line.contains(QStringLiteral(" $0.00"))) << line.toStdString();
                EXPECT_FALSE(line.contains(QRegularExpression(QStringLiteral("\\d{1,3}(,\\d{3}){2,}"))))
                    << line.toStdString();
            }
        }
    }
}

// An item's records summed on a "Summary Totals" row may net to a remainder of binary arithmetic: 0.1,
// 0.2 and -0.3 jar of garlic sold add up to 5.6e-17. That sum is nothing to every method that divides
// by it (its unit cost and price $0.00), where its value over it printed -$5,404,319,552,844,600.00.
TEST_F(ActivityReportRunTest, ASummedQuantityThatRoundsToNothingHasNoUnitCost)
{
    struct Setting {
        qint32 format;
        const char* method;
        const char* pricing = "Historic Price";
    } settings[] = {{0, "Historic Average"},
                    {1, "Historic Average"},
                    {0, "Historic Periodic WA"},
                    {0, "Historic Sales Cost"},
                    {16, "Historic Sales Cost", "Historic Average Price"},
                    {16, "Historic Sales Cost", "Historic Price"}};
    for (const auto& [format, method, pricing] : settings) {
        SCOPED_TRACE("format " + std::to_string(format) + ", " + method + ", " + pricing);
        clearMarch();
        record(garlic, 3, 1, 1, "SS", 0.1, 0.1, 1, 1.9, 1.9);
        record(garlic, 3, 2, 1, "SS", 0.2, 0.2, 1, 1.7, 1.7);
        record(garlic, 3, 3, 1, "SS", -0.3, -0.6, 2, 2, 2.3);
        // The item's row (below its title in the profit formats) and the grand totals.
        const QStringList lines =
            marchGarlicReport(format, "Summary Totals", method, pricing).filter(QStringLiteral("$"));
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines[0].contains(QStringLiteral(" $0.00"))) << lines[0].toStdString();
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains(QRegularExpression(QStringLiteral("\\d{1,3}(,\\d{3}){2,}"))))
                << line.toStdString();
    }
}

// A count's records under "Historic Average": the stock on hand they list is worth what the count found,
// and an adjustment (SA) costs what a unit of the stock is worth at the count, never its value over its
// quantity; a usage (US) costs what it was worth. A case received at 31.20, exchanged on one delivery
// for a credit of 12.00 (a book of 19.20), then 0.96 case counted at 31.20 (29.95): the adjustment of
// -0.04 case carries +10.75, which made the stock worth -268.80 a case; the usage of 0.04 case carries
// -10.75, what the stock used came to (19.20 before, 29.95 found), and its row totals -$10.75 as its
// value does, where 0.04 case at the count's 31.20 made it +$1.25. A count of nothing takes the whole
// book off at what it was worth, and the stock of nothing it leaves has no cost. A summed or averaged
// row takes each adjustment at the cost its own row has (under "Historic Cost" at its own cost column,
// 31.20 beside a count at 30.00) and every other record at its value: the receipts' 19.20 less 0.04
// case at 31.20 is 17.95 for 0.96 case.
TEST_F(ActivityReportRunTest, ACountsRecordsCostWhatTheStockIsWorthAtTheCount)
{
    struct Case {
        const char* name;
        double counted, countedValue;
        bool usage; // a usage record beside the adjustment
        qint32 format;
        const char* rowFormat;
        const char* method;
        const char* moreType; // beside the setup's RE, US and SS, if any
        const char* filter;
        const char* line; // the filtered line, blanks run together
    } cases[] = {
        {"unit cost and total", 0.96, 29.952, false, 0, "Log Records", "Historic Average", "SA", " SA ",
         "3/3/13 SA -0.04 $31.20 -$1.25"},
        {"periodic stock on hand", 0.96, 29.952, false, 1, "Log Records", "Historic Average", "SA", " SA ",
         "3/3/13 SA 0.96 $31.20 $29.95"},
        {"perpetual stock on hand", 0.96, 29.952, false, 2, "Log Records", "Historic Average", "SA", " SA ",
         "3/3/13 SA 0.96 $31.20 $29.95"},
        {"periodic stock on hand log", 0.96, 29.952, false, 37, "Log Records", "Historic Average", "SA",
         " SA ", "3/3/13 SA -0.04 0.00 0.96 $31.20 $10.75 $0.00 $29.95"},
        {"a count of nothing", 0, 0, false, 0, "Log Records", "Historic Average", "SA", " SA ",
         "3/3/13 SA -1.00 $19.20 -$19.20"},
        {"a count of nothing on hand", 0, 0, false, 1, "Log Records", "Historic Average", "SA", " SA ",
         "3/3/13 SA 0.00 $0.00 $0.00"},
        {"a count of nothing on the log", 0, 0, false, 38, "Log Records", "Historic Average", "SA", " SA ",
         "3/3/13 SA -1.00 0.00 0.00 $0.00 -$19.20 $0.00 $0.00"},
        {"a usage", 0.96, 29.952, true, 0, "Log Records", "Historic Average", "", " US ",
         "3/3/13 US 0.04 -$268.80 -$10.75"},
        {"a usage's stock on hand", 0.96, 29.952, true, 2, "Log Records", "Historic Average", "", " US ",
         "3/3/13 US 0.96 $31.20 $29.95"},
        {"a usage on the log", 0.96, 29.952, true, 37, "Log Records", "Historic Average", "", " US ",
         "3/3/13 US 0.04 -0.04 0.96 $31.20 -$10.75 $10.75 $29.95"},
        {"a usage's stock of nothing", 0, 0, true, 2, "Log Records", "Historic Average", "", " US ",
         "3/3/13 US 0.00 $0.00 $0.00"},
        {"a usage, the item's last", 0.96, 29.952, true, 0, "Last Instances Only", "Historic Average", "US",
         "Garlic", "3/3/13 US 0.04 -$268.80 -$10.75"},
        {"receipts and an adjustment summed", 0.96, 29.952, false, 0, "Summary Totals", "Historic Average",
         "SA", "Garlic", "0.96 $18.70 $17.95"},
        {"an adjustment summed at its own cost", 0.96, 28.80, false, 0, "Summary Totals", "Historic Cost",
         "SA", "Garlic", "0.96 $18.70 $17.95"},
        {"receipts and an adjustment averaged", 0.96, 29.952, false, 0, "Summary Averages",
         "Historic Average", "SA", "Garlic", "0.32 $18.70 $5.98"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearMarch();
        record(garlic, 3, 1, 1, "RE", 1, 31.20, 31.20, 1, 31.20);
        record(garlic, 3, 2, 2, "RE", 0, -12, 43.20, 1, 19.20);
        record(garlic, 3, 3, 3, "SA", c.counted - 1, c.countedValue - 19.20, 31.20, c.counted,
               c.countedValue);
        if (c.usage)
            record(garlic, 3, 3, 4, "US", 1 - c.counted, 19.20 - c.countedValue, 31.20, c.counted,
                   c.countedValue);
        const QStringList moreTypes =
            *c.moreType ? QStringList{QString::fromLatin1(c.moreType)} : QStringList{};
        const QStringList lines = marchGarlicReport(c.format, c.rowFormat, c.method, "N/A", moreTypes)
                                      .filter(QString::fromLatin1(c.filter));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].simplified().endsWith(QString::fromLatin1(c.line))) << lines[0].toStdString();
    }
}

// A count that left nothing on hand has no stock to average: summed or averaged under "Historic
// Average", its adjustment takes the whole book off at what it was worth. A case received at 19.20,
// counted as nothing, then a case received at 31.20 sum to 1 case worth 31.20, where the adjustment
// divided by its count's nothing on hand was left out of the sum (1 case worth 50.40). A count that left
// a remainder, 0.0000004 case worth $0.01, left nothing as well: divided by it, the adjustment came to
// -$24,999.99 and the sum to -$24,949.59.
TEST_F(ActivityReportRunTest, AnAdjustmentOfACountOfNothingSumsAtWhatTheBookWasWorth)
{
    struct Case {
        const char* name;
        const char* rowFormat;
        double leftOnHand, worthLeft;
        const char* line;
    } cases[] = {
        {"summed", "Summary Totals", 0, 0, "1.00 $31.20 $31.20"},
        {"averaged", "Summary Averages", 0, 0, "0.33 $31.20 $10.40"},
        {"a remainder left, summed", "Summary Totals", 0.0000004, 0.01, "1.00 $31.21 $31.21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearMarch();
        record(garlic, 3, 1, 1, "RE", 1, 19.20, 19.20, 1, 19.20);
        record(garlic, 3, 3, 2, "SA", c.leftOnHand - 1, c.worthLeft - 19.20, 19.20, c.leftOnHand,
               c.worthLeft);
        record(garlic, 3, 5, 3, "RE", 1, 31.20, 31.20, 1 + c.leftOnHand, 31.20 + c.worthLeft);
        const QStringList lines =
            marchGarlicReport(0, c.rowFormat, "Historic Average", "N/A", {QStringLiteral("SA")})
                .filter(QStringLiteral("Garlic"));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].simplified().endsWith(QString::fromLatin1(c.line))) << lines[0].toStdString();
    }
}

TEST_F(ActivityReportRunTest, RecordsOutsideTheExceptionRangesAreNeitherPrintedNorCounted)
{
    // Quantities of at least 5 only.
    const qint32 setup = addReportSetup({{"N25", Value(12)}, {"D2", Value(5.0)}});
    ActivityReportRequest request = requestFor(setup, "Log Records");
    request.exceptionType = QStringLiteral("Quantity");
    SilentProgress progress;
    const ActivityReportResult result = run(request, &progress);
    EXPECT_EQ(result.itemsPrinted, 3);
    EXPECT_EQ(progress.steps(), 3);
    EXPECT_EQ(reportLines().filter(QStringLiteral(" 1/")).size(), 3);
    EXPECT_EQ(reportLines().filter(QStringLiteral("Grand Totals:")),
              QStringList{
                  "Grand Totals:                                          23.00                    $46.00"});
}

// A missing group value opens a class of its own, also as the report's first class.
TEST_F(ActivityReportRunTest, AMissingGroupValueOpensItsOwnClass)
{
    company().execute(
        QStringLiteral("UPDATE [Report Classes] SET [Description] = Null WHERE [Name] = 'Wine'"));
    const qint32 setup = addReportSetup({{"N2", Value(10)}});
    EXPECT_EQ(run(setup, "Summary Totals").end, ActivityReportEnd::Complete);
    const QStringList lines = reportLines();
    EXPECT_EQ(lines.filter(QStringLiteral("Report Class:")),
              (QStringList{"Report Class: ", "Report Class: Beer", "Report Class: Food"}));
    EXPECT_EQ(lines.filter(QStringLiteral("Class Totals:")),
              (QStringList{"Class Totals:                                7.00                    $14.00",
                           "Class Totals:                                3.00                     $3.00",
                           "Class Totals:                                6.00                    $12.00"}));
}

// A month of usage on the sample company, by report class, as a manager reads it each month: every
// class's totals are the sums of its items' usage records of that month.
class SampleUsageReportTest : public ReportsTest {
protected:
    SampleUsageReportTest() : ReportsTest(SampleCompany::AsFirstRunMakesIt) {}
};

TEST_F(SampleUsageReportTest, AMonthlyUsageReportByClassAddsUpTheMonthsUsageRecords)
{
    const DateTime last = value(QStringLiteral("SELECT Max([Posting Date & Time]) FROM [Activity File] WHERE "
                                               "[Type] = 'US'"))
                              .toDate();
    const QString from = QStringLiteral("%1/1/%2").arg(last.month()).arg(last.year());
    const QString to = QStringLiteral("%1/%2/%3").arg(last.month()).arg(last.day()).arg(last.year());
    const qint32 setup = addSetup({{QStringLiteral("Setup"), Value(QStringLiteral("Monthly Usage"))},
                                   {QStringLiteral("N2"), Value(10)},
                                   {QStringLiteral("N4"), Value(-1)}});
    addSet(QStringLiteral("ActTypeNorm %1").arg(setup), {QStringLiteral("US")});

    ActivityReportRequest request;
    request.setupNumber = setup;
    request.dateClause =
        QStringLiteral("AND [Posting Date & Time] >= #%1# AND [Posting Date & Time] <= #%2 23:59:59#")
            .arg(from, to);
    request.rowFormat = QStringLiteral("Summary Totals");
    request.costMethod = QStringLiteral("Historic Cost");
    request.exceptionType = QStringLiteral("None");
    request.pricingMethod = QStringLiteral("N/A");
    ReportFormats formats{QStringLiteral("#,##0.00"), QStringLiteral("$#,##0.00"), QStringLiteral("#,##0.0"),
                          66};
    SilentProgress progress;
    ASSERT_EQ(RunActivityReport(company(), request, formats, progress).end, ActivityReportEnd::Complete);

    // The month's usage of each class, straight from the history.
    QStringList expected;
    db::Recordset sums = company().openRecordset(
        QStringLiteral(
            "SELECT ItemsAR.RC, Sum([Activity File].Quantity), Sum([Activity File].[Value]) FROM [Activity "
            "File] INNER JOIN ItemsAR ON [Activity File].[Item Record Number] = ItemsAR.[Record Number] "
            "WHERE [Activity File].Type = 'US' AND [Posting Date & Time] >= ? AND [Posting Date & Time] < ? "
            "GROUP BY ItemsAR.RC ORDER BY ItemsAR.RC"),
        db::RecordsetType::Snapshot,
        {Value(*DateTime::fromParts(last.year(), last.month(), 1)),
         Value(*DateTime::fromParts(last.year(), last.month(), last.day(), 23, 59, 59))});
    for (; !sums.eof(); sums.moveNext())
        expected << QStringLiteral("Class Totals:") + QString(22, u' ') +
                        vb::Format(sums.value(1), formats.quantityFormat).rightJustified(14) +
                        QString(12, u' ') + vb::Format(sums.value(2), formats.moneyFormat).rightJustified(14);
    ASSERT_GE(expected.size(), 2);
    EXPECT_EQ(reportLines().filter(QStringLiteral("Class Totals:")), expected);
    EXPECT_EQ(
        reportLines()[1],
        QStringLiteral("Monthly Usage, %1, Page 1").arg(vb::Format(Value(DateTime::today()), u"m/d/yy")));
}

// The stock that the sample's counts left, as "1.2 Stock On Hand (Periodic Method)" and "1.3 Stock On
// Hand (Perpetual Method)" list it at "Historic Average" from their adjustments or from their usages:
// each is worth what its count found, never a negative worth for a stock above nothing, nor nothing
// where the count used nothing since the one before.
TEST_F(SampleUsageReportTest, TheStockACountLeftIsWorthWhatTheCountFound)
{
    for (const char* type : {"SA", "US"}) {
        const QString onHand =
            vb::Format(value(QStringLiteral("SELECT Sum([Periodic Val On Hand]) FROM [Activity File] WHERE "
                                            "[Type] = ?"),
                             {Value(QString::fromLatin1(type))}),
                       u"$#,##0.00");
        for (const qint32 format : {1, 2}) {
            SCOPED_TRACE(std::string(type) + ", format " + std::to_string(format));
            const qint32 setup = addSetup({{QStringLiteral("Setup"), Value(QStringLiteral("Stock On Hand"))},
                                           {QStringLiteral("N4"), Value(-1)},
                                           {QStringLiteral("N13"), Value(format)}});
            addSet(QStringLiteral("ActTypeNorm %1").arg(setup), {QString::fromLatin1(type)});
            ActivityReportRequest request;
            request.setupNumber = setup;
            request.rowFormat = QStringLiteral("Log Records");
            request.costMethod = QStringLiteral("Historic Average");
            request.exceptionType = QStringLiteral("None");
            request.pricingMethod = QStringLiteral("N/A");
            ReportFormats formats{QStringLiteral("#,##0.00"), QStringLiteral("$#,##0.00"),
                                  QStringLiteral("#,##0.0"), 66};
            SilentProgress progress;
            ASSERT_EQ(RunActivityReport(company(), request, formats, progress).end,
                      ActivityReportEnd::Complete);

            const QStringList lines = reportLines();
            const QStringList records = lines.filter(u' ' + QString::fromLatin1(type) + u' ');
            ASSERT_GT(records.size(), 20);
            for (const QString& line : records) {
                const QStringList figures = line.simplified().split(u' ').last(3);
                const bool aboveNothing = !figures[0].startsWith(u'-') && figures[0] != u"0.00";
                EXPECT_FALSE(aboveNothing && figures[2].startsWith(u'-')) << line.toStdString();
            }
            const QStringList grand = lines.filter(QStringLiteral("Grand Totals:"));
            ASSERT_EQ(grand.size(), 1);
            EXPECT_TRUE(grand[0].endsWith(u' ' + onHand))
                << grand[0].toStdString() << " against " << onHand.toStdString();
        }
    }
}

// The sample's usage under "Historic Average", every usage record of its history in the cost format
// "1.1": a row of a usage costs what the usage was worth, so its log and its summary total the usages'
// values ($95,113.46 on the sample as the first run makes it, where each usage at its count's cost made
// the log $95,113.97), and its first and last instances the values of each item's first and last usage.
TEST_F(SampleUsageReportTest, EveryRowOfAUsageCostsWhatTheUsageWasWorth)
{
    const QString usages = QStringLiteral("FROM [Activity File] AS u WHERE u.Type = 'US'");
    const QString earlier = QStringLiteral(
        "AND NOT EXISTS (SELECT 1 FROM [Activity File] AS o WHERE o.Type = 'US' AND o.[Item Record Number] = "
        "u.[Item Record Number] AND (o.[Posting Date & Time] %1 u.[Posting Date & Time] OR (o.[Posting Date "
        "& "
        "Time] = u.[Posting Date & Time] AND o.[Transaction Number] %1 u.[Transaction Number])))");
    const auto total = [&](const QString& condition) {
        return vb::Format(value(QStringLiteral("SELECT Sum(u.[Value]) ") + usages + u' ' + condition),
                          u"$#,##0.00");
    };
    const std::pair<const char*, QString> cases[] = {
        {"Log Records", total({})},
        {"Summary Totals", total({})},
        {"First Instances Only", total(earlier.arg(QStringLiteral("<")))},
        {"Last Instances Only", total(earlier.arg(QStringLiteral(">")))},
    };
    for (const auto& [rowFormat, expected] : cases) {
        SCOPED_TRACE(rowFormat);
        const qint32 setup = addSetup(
            {{QStringLiteral("Setup"), Value(QStringLiteral("Usage"))}, {QStringLiteral("N4"), Value(-1)}});
        addSet(QStringLiteral("ActTypeNorm %1").arg(setup), {QStringLiteral("US")});
        ActivityReportRequest request;
        request.setupNumber = setup;
        request.rowFormat = QString::fromLatin1(rowFormat);
        request.costMethod = QStringLiteral("Historic Average");
        request.exceptionType = QStringLiteral("None");
        request.pricingMethod = QStringLiteral("N/A");
        ReportFormats formats{QStringLiteral("#,##0.00"), QStringLiteral("$#,##0.00"),
                              QStringLiteral("#,##0.0"), 66};
        SilentProgress progress;
        ASSERT_EQ(RunActivityReport(company(), request, formats, progress).end, ActivityReportEnd::Complete);
        const QStringList grand = reportLines().filter(QStringLiteral("Grand Totals:"));
        ASSERT_EQ(grand.size(), 1);
        EXPECT_TRUE(grand[0].endsWith(u' ' + expected))
            << grand[0].toStdString() << " against " << expected.toStdString();
    }
}

// The sample's sales as a manager reads them: cost of sales by class, and the profit of an item.
class SampleSalesReportTest : public ReportsTest {
protected:
    SampleSalesReportTest() : ReportsTest(SampleCompany::AsFirstRunMakesIt) {}

    // A setup over the sales (SS and SP) of the whole history, by report class.
    ActivityReportRequest salesRequest(const char* costMethod, const char* pricingMethod,
                                       const std::vector<std::pair<QString, Value>>& more = {})
    {
        std::vector<std::pair<QString, Value>> fields{
            {QStringLiteral("Setup"), Value(QStringLiteral("Sales"))},
            {QStringLiteral("N2"), Value(10)},
            {QStringLiteral("N4"), Value(-1)}};
        fields.insert(fields.end(), more.begin(), more.end());
        const qint32 setup = addSetup(fields);
        addSet(QStringLiteral("ActTypeNorm %1").arg(setup), {QStringLiteral("SS"), QStringLiteral("SP")});
        ActivityReportRequest request;
        request.setupNumber = setup;
        request.rowFormat = QStringLiteral("Summary Totals");
        request.costMethod = QString::fromLatin1(costMethod);
        request.exceptionType = QStringLiteral("None");
        request.pricingMethod = QString::fromLatin1(pricingMethod);
        return request;
    }
    ActivityReportEnd run(const ActivityReportRequest& request)
    {
        SilentProgress progress;
        return RunActivityReport(company(), request, formats, progress).end;
    }
    static double amountIn(QString text) { return text.remove(u'$').remove(u',').trimmed().toDouble(); }

    ReportFormats formats{QStringLiteral("#,##0.00"), QStringLiteral("$#,##0.00"), QStringLiteral("#,##0.0"),
                          66};
};

TEST_F(SampleSalesReportTest, EachClassCostsLessThanItSoldForAndFoodCostsWhatItsRecipesCost)
{
    ASSERT_EQ(run(salesRequest("Historic Sales Cost", "N/A")), ActivityReportEnd::Complete);
    const QStringList classes = reportLines().filter(QStringLiteral("Class Totals:"));

    // Each class's sales, and what its menu items' recipes cost for them, straight from the history.
    db::Recordset sums = company().openRecordset(
        QStringLiteral(
            "SELECT ItemsAR.RC, Sum([Activity File].[Value]), Sum(IIf([Activity File].Type = 'SP', "
            "[Activity File].Quantity * ItemsAR.[Pur Unit Cost], 0)), Sum(IIf([Activity File].Type = 'SP', "
            "[Activity File].Quantity * ItemsAR.[Selling Price], 0)) FROM [Activity File] INNER JOIN ItemsAR "
            "ON [Activity File].[Item Record Number] = ItemsAR.[Record Number] WHERE [Activity File].Type IN "
            "('SS', 'SP') GROUP BY ItemsAR.RC ORDER BY ItemsAR.RC"),
        db::RecordsetType::Snapshot);
    qsizetype index = 0;
    bool food = false;
    for (; !sums.eof(); sums.moveNext(), ++index) {
        const QString reportClass = sums.value(0).toText();
        SCOPED_TRACE(reportClass.toStdString());
        ASSERT_LT(index, classes.size());
        const double revenue = sums.value(1).toDouble();
        const double cost = amountIn(classes[index].mid(35 + 14 + 12));
        EXPECT_GT(cost, 0);
        EXPECT_LT(cost, revenue);
        if (reportClass == u"Food") {
            food = true;
            const double recipes = sums.value(2).toDouble() / sums.value(3).toDouble();
            EXPECT_NEAR(cost / revenue, recipes, 0.03);
        }
    }
    EXPECT_EQ(index, classes.size());
    EXPECT_TRUE(food);
}

TEST_F(SampleSalesReportTest, ALagerSoldByTheBottleAtItsPriceMakesAProfitPerCase)
{
    struct Case {
        const char* costMethod;
        const char* pricingMethod;
    };
    // A case of 24 costs 31.20 and sells for 24 x 5.00.
    for (const Case& c :
         {Case{"Current Sales Cost", "Current Price"}, Case{"Historic Sales Cost", "Historic Price"}}) {
        SCOPED_TRACE(c.costMethod);
        ASSERT_EQ(run(salesRequest(c.costMethod, c.pricingMethod, {{QStringLiteral("N13"), Value(16)}})),
                  ActivityReportEnd::Complete);
        // The item's line follows its title.
        const QStringList lines = reportLines();
        qsizetype title = 0;
        while (title < lines.size() && !lines[title].startsWith(u"Lager, 12 oz Bottle"))
            ++title;
        ASSERT_LT(title + 1, lines.size());
        EXPECT_TRUE(lines[title + 1].simplified().startsWith(u"$31.20 $120.00 $88.80 "))
            << lines[title + 1].toStdString();
    }
}

// An item's historic sales cost is what each of its sales cost on its day, summed: not its whole
// quantity at the cost its last sale had.
TEST_F(SampleSalesReportTest, AnItemsHistoricSalesCostIsEachSalesOwnCostSummed)
{
    const QString salad = QStringLiteral("House Salad");
    db::Recordset sums = company().openRecordset(
        QStringLiteral(
            "SELECT Sum([Activity File].Quantity * [Activity File].[Cost Or Price 1]), Count(*), "
            "Min([Activity File].[Cost Or Price 1]), Max([Activity File].[Cost Or Price 1]) FROM "
            "[Activity File] INNER JOIN Items ON [Activity File].[Item Record Number] = "
            "Items.[Record Number] WHERE [Activity File].Type IN ('SS', 'SP') AND Items.[Item Name] "
            "= ?"),
        db::RecordsetType::Snapshot, {Value(salad)});
    ASSERT_GT(sums.value(1).toLong(), 1);
    ASSERT_LT(sums.value(2).toDouble(), sums.value(3).toDouble()) << "its sales had more than one cost";
    const QString cost = vb::Format(sums.value(0), formats.moneyFormat);

    ASSERT_EQ(run(salesRequest("Historic Sales Cost", "N/A")), ActivityReportEnd::Complete);
    const QStringList lines = reportLines();
    // The item's row: its name, number, unit, quantity, unit cost and cost.
    const QStringList rows =
        lines.filter(QRegularExpression(QStringLiteral("^") + salad + QStringLiteral(" +\\d")));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].simplified().endsWith(u' ' + cost))
        << rows[0].toStdString() << " against " << cost.toStdString();
}

} // namespace

namespace {

// A comparative format reports its left side's activity types over the left range and its right
// side's over the right range: January's usage beside February's receipts.
TEST_F(ActivityReportRunTest, EachSideOfAComparativeFormatHasItsOwnTypesAndRange)
{
    const qint32 setup = addReportSetup({{QStringLiteral("N13"), Value(57)}});
    addSet(QStringLiteral("ActTypeLeft %1").arg(setup), {QStringLiteral("US")});
    addSet(QStringLiteral("ActTypeRight %1").arg(setup), {QStringLiteral("RE")});
    ActivityReportRequest request = requestFor(setup, "Log Records");
    request.rightDateClause = QStringLiteral(
        "AND [Posting Date & Time] >= #2/1/2013# AND [Posting Date & Time] <= #2/28/2013 23:59:59#");
    ASSERT_EQ(run(request).end, ActivityReportEnd::Complete);

    // The engine's selection stays for the caller: exactly the records of each side.
    EXPECT_EQ(
        column(QStringLiteral("SELECT Format([Posting Date & Time], 'm/d') & ' ' & [Type] FROM [Activity "
                              "Core] ORDER BY [Posting Date & Time]")),
        QStringList({"1/10 US", "1/20 US", "1/25 US", "2/5 RE"}));
}

} // namespace

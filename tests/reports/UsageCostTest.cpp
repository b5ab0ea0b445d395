// What a usage costs under "Historic Average", as posting writes it and every report counts it: a count's
// usage record (US) is what the stock before it and what came in since cost, less what the count found,
// and a row of it totals that value in a log, in an item's first or last instance, in a summary, and in
// the actual cost key ratio that counts the usage.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Progress.h"
#include "posting/core/PostingRun.h"
#include "reports/ReportsFixture.h"
#include "reports/core/ActivityReportRun.h"
#include "reports/core/KeyRatioReport.h"

namespace {

using namespace vesk;
using namespace vesk::reports;

constexpr qint32 garlic = 85; // Food, bought by the jar

class UsageCostTest : public ReportsTest {
protected:
    UsageCostTest()
    {
        formats = {QStringLiteral("#,##0.00"), QStringLiteral("$#,##0.00"), QStringLiteral("#,##0.0"), 66};
    }

    // Garlic with no history, its costs as the lines say (no discount or surcharge).
    void startGarlicAfresh()
    {
        company().execute(QStringLiteral("DELETE FROM [Activity File] WHERE [Item Record Number] = ?"),
                          {Value(garlic)});
        company().execute(QStringLiteral("UPDATE Items SET [Discount Percent] = 0, [Surcharge Percent] = 0 "
                                         "WHERE [Record Number] = ?"),
                          {Value(garlic)});
    }

    // Garlic's usage records as "quantity value", oldest first.
    QStringList garlicUsages()
    {
        return column(
            QStringLiteral("SELECT Quantity & ' ' & [Value] FROM [Activity File] WHERE [Item Record "
                           "Number] = ? AND Type = 'US' ORDER BY [Posting Date & Time]"),
            {Value(garlic)});
    }

    // A list of garlic dated on the day of March 2013 (or of the month given), its one line in jars at
    // the cost given, posted on that day at 9:00.
    void post(const char* type, int day, double quantity, double cost, int month = 3)
    {
        const qint32 serial = ++m_serial;
        const QString code = QString::fromLatin1(type);
        const QString combo = code + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
        company().execute(
            QStringLiteral(
                "INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Title], [ID], "
                "[Date], [Posted Status], [Posting Message]) VALUES (?, ?, ?, 'Week', ?, ?, 0, "
                "'Unposted')"),
            {Value(code), Value(serial), Value(combo), Value(combo),
             Value(*DateTime::fromParts(2013, month, day))},
            db::OnRowError::Fail);
        company().execute(
            QStringLiteral(
                "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Actual Line "
                "Number], [Item Name], [Item Record Number], [Quantity], [Unit Type], [Unit Cost], "
                "[Extended Amt], [Logical Field], [Mark Status], [Repost Status]) VALUES (?, ?, "
                "10000, 1, 'Garlic, Peeled', ?, ?, 'P', ?, ?, 'Y', 'N', 'N')"),
            {Value(code), Value(serial), Value(garlic), Value(quantity), Value(cost),
             Value(Currency::fromDouble(quantity * cost))},
            db::OnRowError::Fail);
        posting::ListPostingRequest request;
        request.varPostingDate = Value(*DateTime::fromParts(2013, month, day, 9));
        request.lngListCounter =
            value(QStringLiteral("SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = ?"),
                  {Value(combo)})
                .toLong();
        request.strComboNumber = combo;
        SilentProgress progress;
        const posting::ListPostingResult result = posting::postList(company(), request, progress);
        ASSERT_EQ(result.outcome, ProcessOutcome::Done) << result.failure.toStdString();
    }

    // The lines of garlic's usage over March, in "1.1 Unit Cost, Quantity and Total Cost" under
    // "Historic Average".
    QStringList usageReport(const char* rowFormat)
    {
        const qint32 setup = addSetup(
            {{QStringLiteral("Setup"), Value(QStringLiteral("Usage"))}, {QStringLiteral("N4"), Value(-1)}});
        addSet(QStringLiteral("ActivitySel %1 0 0").arg(setup), {QStringLiteral("000000085")});
        addSet(QStringLiteral("ActTypeNorm %1").arg(setup), {QStringLiteral("US")});
        ActivityReportRequest request;
        request.setupNumber = setup;
        request.allItems = false;
        request.dateClause = QStringLiteral(
            "AND [Posting Date & Time] >= #3/1/2013# AND [Posting Date & Time] <= #3/31/2013 23:59:59#");
        request.rowFormat = QString::fromLatin1(rowFormat);
        request.costMethod = QStringLiteral("Historic Average");
        request.exceptionType = QStringLiteral("None");
        request.pricingMethod = QStringLiteral("N/A");
        SilentProgress progress;
        EXPECT_EQ(RunActivityReport(company(), request, formats, progress).end, ActivityReportEnd::Complete);
        return reportLines();
    }

    static QString lastFigure(const QStringList& lines, const QString& start)
    {
        for (const QString& line : lines)
            if (line.startsWith(start))
                return line.split(u' ', Qt::SkipEmptyParts).last();
        return QStringLiteral("(no line starting \"%1\")").arg(start);
    }

    ReportFormats formats;
    qint32 m_serial = 900;
};

// Garlic's March, posted: 2 jars received at 30.00; 0.5 jar counted at 31.20 (a usage of 1.5 jars worth
// 60.00 - 15.60 = 44.40); 1 jar received at 44.15; 1.75 jars counted at 30.00, 0.25 jar more than the book
// of 1.5 jars worth 59.75 (a usage of -0.25 jar worth 59.75 - 52.50 = +7.25); 2 jars received at 30.00;
// 1 jar counted at 30.00 (a usage of 2.75 jars worth 112.50 - 30.00 = 82.50). The usage cost 44.40 +
// 7.25 + 82.50 = 134.15, and every report of it says so. Each usage at its count's cost made the log
// 1.5 jars at $31.20 ($46.80), -0.25 jar at -$7.50 and $121.80 in all.
TEST_F(UsageCostTest, EveryReportTotalsAUsageAtWhatItCost)
{
    const qint32 ratio = addFoodCostKeyRatio(QStringLiteral("Food Usage"));
    startGarlicAfresh();

    post("RE", 1, 2, 30);
    post("OH", 3, 0.5, 31.20);
    post("RE", 5, 1, 44.15);
    post("OH", 8, 1.75, 30);
    post("RE", 10, 2, 30);
    post("OH", 12, 1, 30);
    ASSERT_EQ(garlicUsages(), (QStringList{"1.5 44.4", "-0.25 7.25", "2.75 82.5"}));

    const QStringList log = usageReport("Log Records");
    QStringList usages;
    for (const QString& line : log.filter(QStringLiteral(" US ")))
        usages << line.simplified();
    EXPECT_EQ(usages, (QStringList{"Garlic, Peeled 85 Jar 3/3/13 US 1.50 $29.60 $44.40",
                                   "3/8/13 US -0.25 -$29.00 $7.25", "3/12/13 US 2.75 $30.00 $82.50"}));
    EXPECT_EQ(lastFigure(log, QStringLiteral("Grand Totals:")), QStringLiteral("$134.15"));
    EXPECT_EQ(lastFigure(usageReport("Summary Totals"), QStringLiteral("Grand Totals:")),
              QStringLiteral("$134.15"));
    EXPECT_EQ(lastFigure(usageReport("Summary Averages"), QStringLiteral("Grand Totals:")),
              QStringLiteral("$44.72"));
    EXPECT_EQ(lastFigure(usageReport("First Instances Only"), QStringLiteral("Grand Totals:")),
              QStringLiteral("$44.40"));
    EXPECT_EQ(lastFigure(usageReport("Last Instances Only"), QStringLiteral("Grand Totals:")),
              QStringLiteral("$82.50"));

    // The key ratio's usage over the month, as its report's numerator shows it.
    const qint32 setup = addSetup(
        {{QStringLiteral("Setup"), Value(QStringLiteral("Food Usage"))}, {QStringLiteral("N13"), Value(40)}});
    KeyRatioReportRequest request;
    request.setupNumber = setup;
    request.rowFormat = QStringLiteral("Range Summary");
    SilentProgress progress;
    ASSERT_EQ(RunKeyRatioReport(company(), request, formats, progress).end, ActivityReportEnd::Complete);
    const QStringList ratios = reportLines().filter(QRegularExpression(QStringLiteral("^ +Food Usage")));
    ASSERT_EQ(ratios.size(), 1) << reportLines().join(u'\n').toStdString();
    EXPECT_EQ(ratios[0].simplified(), QStringLiteral("Food Usage %1 $134.15 $0.00 0.0%!").arg(ratio));
}

// A usage of no quantity can carry a value: 2 jars received at 36.00 and 1 at 30.00, none used, and
// the 3 jars counted at the last price paid, 30.00, make a usage of 0 jars worth 102.00 - 90.00 =
// +12.00. Its row totals that value in every row format, as the summary and the actual cost count it,
// with no unit cost, where its value over no quantity made the log and the instances $0.00.
TEST_F(UsageCostTest, AUsageOfNoQuantityTotalsItsValueInEveryRowFormat)
{
    startGarlicAfresh();
    post("OH", 28, 0, 30, 2);
    post("RE", 2, 2, 36);
    post("RE", 3, 1, 30);
    post("OH", 5, 3, 30);
    ASSERT_EQ(garlicUsages(), (QStringList{"0 0", "0 12"}));

    const QStringList log = usageReport("Log Records");
    EXPECT_EQ(log.filter(QStringLiteral(" US ")).value(0).simplified(),
              QStringLiteral("Garlic, Peeled 85 Jar 3/5/13 US 0.00 $0.00 $12.00"));
    for (const char* rowFormat : {"Log Records", "Summary Totals", "Summary Averages", "First Instances Only",
                                  "Last Instances Only"}) {
        SCOPED_TRACE(rowFormat);
        const QStringList lines = usageReport(rowFormat);
        EXPECT_EQ(lastFigure(lines, QStringLiteral("Grand Totals:")), QStringLiteral("$12.00"))
            << lines.join(u'\n').toStdString();
    }
}

} // namespace

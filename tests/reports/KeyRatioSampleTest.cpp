// The key ratio report on the sample company: a food cost key ratio defined before the sample's history
// is posted, reported by week, equals the ratio recomputed from the week's KR records and from the food
// items' activity itself.

#include <gtest/gtest.h>

#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Progress.h"
#include "posting/core/SampleCompanyHistory.h"
#include "reports/ReportsFixture.h"
#include "reports/core/KeyRatioReport.h"
#include "reports/core/KeyRatios.h"

namespace {

using namespace vesk;
using namespace vesk::reports;

class KeyRatioSampleTest : public ReportsTest {
protected:
    double sum(const QString& sql, const DateTime& first, const DateTime& next)
    {
        const Value total = value(sql, {Value(first), Value(next)});
        return total.isNull() ? 0 : total.toDouble();
    }
};

TEST_F(KeyRatioSampleTest, AWeeklyFoodCostPercentEqualsTheRatioOfTheWeeksUsageToItsSales)
{
    company().execute(QStringLiteral("DELETE FROM [Key Ratios]"));
    const qint32 number = AddDefaultKeyRatio(company());
    company().execute(QStringLiteral("UPDATE [Key Ratios] SET [Name] = 'Food Cost', [Report Class] = 'Food' "
                                     "WHERE [Number] = ?"),
                      {Value(number)});
    addSet(keyRatioSetName(KeyRatioSet::NumeratorStockClasses, number), {"~MARKALL"});
    addSet(keyRatioSetName(KeyRatioSet::DenominatorStockClasses, number), {"~MARKALL"});
    addSet(keyRatioSetName(KeyRatioSet::NumeratorActivityTypes, number), {"US"});
    addSet(keyRatioSetName(KeyRatioSet::DenominatorActivityTypes, number), {"SP"});
    ASSERT_TRUE(CheckKeyRatio(company(), number).valid);
    posting::addSampleCompanyHistory(company());

    company().execute(QStringLiteral("DELETE FROM [Time Periods] WHERE [Class] = 'U'"));
    const qint64 firstDay = posting::sampleHistoryFirstDay().dayNumber();
    for (int week = 0; week < 13; ++week)
        company().execute(
            QStringLiteral("INSERT INTO [Time Periods] ([Name], [Type], [Beginning Date], [Ending "
                           "Date], [Class]) VALUES (?, 'Weekly', ?, ?, 'U')"),
            {Value(QStringLiteral("W%1").arg(week + 1)), Value(*DateTime::fromDayNumber(firstDay + 7 * week)),
             Value(*DateTime::fromDayNumber(firstDay + 7 * week + 6))});
    const qint32 setup = addSetup(
        {{QStringLiteral("Setup"), Value(QStringLiteral("Food Cost"))}, {QStringLiteral("N13"), Value(40)}});
    KeyRatioReportRequest request;
    request.setupNumber = setup;
    request.rowFormat = QStringLiteral("Period Summaries");
    ReportFormats formats{QStringLiteral("#,##0.00"), QStringLiteral("$#,##0.00"), QStringLiteral("#,##0.00"),
                          66};
    SilentProgress progress;
    ASSERT_EQ(RunKeyRatioReport(company(), request, formats, progress).end, ActivityReportEnd::Complete);
    const QStringList lines = reportLines();

    const QString krSum = QStringLiteral(
        "SELECT Sum([%1]) FROM [Activity File] WHERE [Type] = 'KR' AND [Posting Date & Time] >= ? AND "
        "[Posting Date & Time] < ? AND [Item Record Number] = %2");
    const QString foodSum = QStringLiteral(
        "SELECT Sum([Activity File].[Value]) FROM [Activity File] INNER JOIN [Items] ON [Activity "
        "File].[Item "
        "Record Number] = [Items].[Record Number] WHERE [Items].[Report Class] = 'Food' AND [Activity "
        "File].[Type] = '%1' AND [Posting Date & Time] >= ? AND [Posting Date & Time] < ?");
    int weeksWithSales = 0;
    for (int week = 0; week < 13; ++week) {
        const DateTime first = *DateTime::fromDayNumber(firstDay + 7 * week);
        const DateTime next = *DateTime::fromDayNumber(firstDay + 7 * week + 7);
        const double sales = sum(foodSum.arg(QStringLiteral("SP")), first, next);
        if (sales == 0)
            continue;
        ++weeksWithSales;
        const double usage = sum(foodSum.arg(QStringLiteral("US")), first, next);
        const double krRatio =
            sum(krSum.arg(QStringLiteral("Periodic Val On Hand")).arg(number), first, next) /
            sum(krSum.arg(QStringLiteral("Perpetual Val On Hnd")).arg(number), first, next);
        EXPECT_NEAR(krRatio, usage / sales, 1e-6) << week;
        const QString dates = vb::Format(Value(first), u"mm/dd/yyyy");
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& l) {
            return l.startsWith(QStringLiteral("   ") + dates);
        });
        ASSERT_NE(line, lines.end()) << qPrintable(dates);
        EXPECT_EQ(line->mid(50, 12), vb::Format(Value(krRatio), u"#,##0.00%").rightJustified(12))
            << qPrintable(*line);
    }
    EXPECT_GT(weeksWithSales, 10);
}

} // namespace

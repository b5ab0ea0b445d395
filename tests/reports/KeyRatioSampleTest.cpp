// The key ratio report on the sample company: a food cost key ratio defined before the sample's history
// is posted, reported by week, equals the ratio recomputed from the week's KR records and from the food
// items' activity itself (the counts' usage less the batches' production, which the ingredients' usage
// holds); the wizard's cost ratios of the bar come out as a bar's.

#include <gtest/gtest.h>

#include "platform/runtime/Progress.h"
#include "posting/core/SampleCompanyHistory.h"
#include "reports/ReportsFixture.h"
#include "reports/core/KeyRatioReport.h"
#include "reports/core/KeyRatioWizard.h"
#include "support/KeyRatioRecompute.h"

namespace {

using namespace vesk;
using namespace vesk::reports;

class KeyRatioSampleTest : public ReportsTest {};

TEST_F(KeyRatioSampleTest, AWeeklyFoodCostPercentEqualsTheRatioOfTheWeeksUsageToItsSales)
{
    const qint32 number = addFoodCostKeyRatio(QStringLiteral("Food Cost"));
    posting::addSampleCompanyHistory(company());

    const qint64 firstDay = posting::sampleHistoryFirstDay().dayNumber();
    keyratios::makeWeeklyPeriods(company(), posting::sampleHistoryFirstDay(), 13);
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

    const QString food = QStringLiteral("[Items].[Report Class] = 'Food'");
    int weeksWithSales = 0;
    for (int week = 0; week < 13; ++week) {
        const DateTime first = *DateTime::fromDayNumber(firstDay + 7 * week);
        const DateTime next = *DateTime::fromDayNumber(firstDay + 7 * week + 7);
        const double sales = keyratios::activityValue(company(), food, QStringLiteral("SP"), first, next);
        if (sales == 0)
            continue;
        ++weeksWithSales;
        const double usage = keyratios::countedUsageValue(company(), food, first, next);
        const std::optional<double> krRatio = keyratios::recordedRatio(company(), number, first, next);
        ASSERT_TRUE(krRatio) << week;
        EXPECT_NEAR(*krRatio, usage / sales, 1e-6) << week;
        const std::optional<QString> line = keyratios::periodLine(lines, first);
        ASSERT_TRUE(line) << week;
        EXPECT_EQ(keyratios::ratioColumn(*line), keyratios::ratioText(*krRatio, formats.percentFormat))
            << qPrintable(*line);
    }
    EXPECT_GT(weeksWithSales, 10);
}

// The bottled beers and the cola are bought by the case and sold by the bottle or can: each bottle sold
// once took a whole case off the book, and the beer cost 421% of its sales.
TEST_F(KeyRatioSampleTest, TheWizardsBeverageCostRatiosLieWhereABarsDo)
{
    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    RunKeyRatioWizard(company());
    posting::addSampleCompanyHistory(company());

    const DateTime first = posting::sampleHistoryFirstDay();
    const DateTime next = *DateTime::fromDayNumber(first.dayNumber() + 13 * 7 + 1);
    const QStringList beverageRatios = column(
        QStringLiteral("SELECT [Number] FROM [Key Ratios] WHERE [Name] Like 'Bev. C*' ORDER BY [Name]"));
    ASSERT_EQ(beverageRatios.size(), 8); // actual and ideal of beer, wine, liquor and the soft drinks
    for (const QString& number : beverageRatios) {
        const QString name = value(QStringLiteral("SELECT [Name] FROM [Key Ratios] WHERE [Number] = ?"),
                                   {Value(number.toInt())})
                                 .toText();
        const std::optional<double> ratio = keyratios::recordedRatio(company(), number.toInt(), first, next);
        ASSERT_TRUE(ratio) << qPrintable(name);
        EXPECT_GT(*ratio, 0.10) << qPrintable(name);
        EXPECT_LT(*ratio, 0.40) << qPrintable(name);
    }
}

} // namespace

// The report setups the sample company ships with, run from Reports > Activity as a manager runs them on
// the first day: each one as it is, with no further choice, gives figures that agree with the history;
// and its recipe printout, which prints every recipe with the prices its cost targets suggest.

#include <algorithm>

#include <QMap>
#include <QPushButton>

#include "ActivitySetupWindowFixture.h"
#include "listings/core/RecipeListing.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "posting/core/SampleCompanyHistory.h"
#include "sample/SampleCompanySetups.h"
#include "support/KeyRatioRecompute.h"

namespace {

using namespace activity_windows;
using ui::testing::click;

class SampleReportSetupsTest : public ActivitySetupWindowTest {
protected:
    SampleReportSetupsTest() : ActivitySetupWindowTest(SampleCompany::AsFirstRunMakesIt, Setups::AsShipped) {}

    qint32 setupNamed(const char* name)
    {
        const db::Recordset row = company().openRecordset(
            QStringLiteral(
                "SELECT Number FROM [Activity Report Setups] WHERE Setup = ? AND Type = 'Activity'"),
            db::RecordsetType::Snapshot, {Value(QString::fromUtf8(name))});
        return row.eof() ? 0 : row.value(0).toLong();
    }

    // Opens Reports > Activity, shows the setup as its pick list does and clicks Run; answers the
    // report's lines.
    QStringList run(const char* name)
    {
        const qint32 setup = setupNamed(name);
        EXPECT_NE(setup, 0) << name;
        company().execute(QStringLiteral("DELETE FROM [Report Text]"));
        // As the new-setup options window shows a setup: the window's Tag names it.
        ui::Form& loaded = shell::loadForm(QStringLiteral("frmActivityReportSetup"));
        loaded.setTag(QString::number(setup));
        loaded.Show();
        letEventsRun();
        frmActivityReportSetup& window = frmActivityReportSetup::instance();
        EXPECT_EQ(window.setupNumber(), setup) << name;
        click(control<QPushButton>(window, QStringLiteral("cmdStartProcess")));
        letEventsRun();
        EXPECT_EQ(window.tag(), QStringLiteral("Ran Report")) << name;
        QStringList lines;
        db::Recordset report = company().openRecordset(QStringLiteral("SELECT [Line] FROM [Report Text]"),
                                                       db::RecordsetType::Snapshot);
        for (; !report.eof(); report.moveNext())
            lines << report.value(0).toText();
        EXPECT_TRUE(window.Unload());
        letEventsRun();
        return lines;
    }

    double sum(const QString& expression, const QString& types, const DateTime& first, const DateTime& last,
               const QString& condition = {})
    {
        return company()
            .openRecordset(QStringLiteral("SELECT Sum(%1) FROM [Activity File] WHERE Type IN (%2) AND "
                                          "[Posting Date & Time] >= ? AND [Posting Date & Time] < ? %3")
                               .arg(expression, types, condition),
                           db::RecordsetType::Snapshot,
                           {Value(first), Value(*DateTime::fromDayNumber(last.dayNumber() + 1))})
            .value(0)
            .orIfNull(Value(0.0))
            .toDouble();
    }
    // What the counts of the class's batches found on the day, at cost.
    double batchStock(const QString& reportClass, const DateTime& day)
    {
        return sum(QStringLiteral("[Value]"), QStringLiteral("'OH'"), day, day,
                   QStringLiteral("AND [Item Record Number] IN (SELECT [Record Number] FROM Items WHERE [New "
                                  "File Type] = 4 AND [Report Class] = '%1')")
                       .arg(reportClass));
    }
    QString money(double amount) { return vb::Format(Value(amount), session.formats.strMoneyFormat); }
    static QString lineStarting(const QStringList& lines, const QString& start)
    {
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&](const QString& line) { return line.startsWith(start); });
        return found == lines.end() ? QString() : *found;
    }

    const DateTime lastDay = posting::sampleHistoryLastDay();
    const DateTime firstWeekDay = *DateTime::fromDayNumber(posting::sampleHistoryFirstDay().dayNumber() + 1);
    const DateTime lastWeekDay = *DateTime::fromDayNumber(lastDay.dayNumber() - 6);
};

// The usage report leaves the batches out: what was made of a batch is in its ingredients' usage.
constexpr const char* notBatches =
    "AND [Item Record Number] NOT IN (SELECT [Record Number] FROM Items WHERE [New File Type] = 4)";

TEST_F(SampleReportSetupsTest, EachActivitySetupTotalsItsPartOfTheHistory)
{
    struct Case {
        const char* setup;
        const char* types;
        bool lastWeekOnly;
        const char* items = "";
    };
    for (const Case& c : {Case{sample::usageByItemLastWeek, "'US'", true},
                          Case{sample::usageByReportClass, "'US'", false, notBatches},
                          Case{sample::receiptsByVendor, "'RE'", false}}) {
        SCOPED_TRACE(c.setup);
        const QStringList lines = run(c.setup);
        const double value =
            sum(QStringLiteral("[Value]"), QString::fromLatin1(c.types),
                c.lastWeekOnly ? lastWeekDay : firstWeekDay, lastDay, QString::fromLatin1(c.items));
        EXPECT_GT(value, 0);
        const QString totals = lineStarting(lines, QStringLiteral("Grand Totals:"));
        EXPECT_TRUE(totals.endsWith(u' ' + money(value))) << qPrintable(totals);
    }
    // The classes of the usage by class, each with its totals.
    const QStringList byClass = run(sample::usageByReportClass);
    EXPECT_GE(std::count_if(byClass.begin(), byClass.end(),
                            [](const QString& line) { return line.startsWith(u"Class Totals:"); }),
              4);
}

// The usage by class and the actual cost key ratios count a class's cost alike: its items' usage, a
// batch by what its stock went down by (the key ratios take a count's usage less the production since
// the count before; the report leaves the batches out, whose production its ingredients' usage holds).
// Over the thirteen weeks each class's total is its key ratio's usage less the batches' stock at the
// opening count and plus it at the last.
TEST_F(SampleReportSetupsTest, TheUsageByClassAgreesWithTheActualCostKeyRatios)
{
    const QStringList lines = run(sample::usageByReportClass);
    QMap<QString, QString> classTotals;
    QString reportClass;
    for (const QString& line : lines) {
        if (line.startsWith(u"Report Class: "))
            reportClass = line.mid(14).trimmed();
        else if (line.startsWith(u"Class Totals:"))
            classTotals[reportClass] = line.split(u' ', Qt::SkipEmptyParts).last();
    }
    db::Recordset ratios = company().openRecordset(
        QStringLiteral("SELECT [Key Ratios].Number, [Key Ratios].Name, [Key Ratios].[Report Class], [Report "
                       "Classes].Description FROM [Key Ratios] INNER JOIN [Report Classes] ON [Key "
                       "Ratios].[Report Class] = [Report Classes].Name ORDER BY [Key Ratios].Number"),
        db::RecordsetType::Snapshot);
    int compared = 0;
    for (; !ratios.eof(); ratios.moveNext()) {
        if (!ratios.value(u"Name").toText().contains(u"Cost- Act.: "))
            continue;
        const QString ratioClass = ratios.value(u"Report Class").toText();
        SCOPED_TRACE(qPrintable(ratioClass));
        const double keyRatioUsage =
            sum(QStringLiteral("[Periodic Val On Hand]"), QStringLiteral("'KR'"), firstWeekDay, lastDay,
                QStringLiteral("AND [Item Record Number] = %1").arg(ratios.value(u"Number").toLong()));
        const double batchesWentDownBy =
            batchStock(ratioClass, posting::sampleHistoryFirstDay()) - batchStock(ratioClass, lastDay);
        EXPECT_GT(keyRatioUsage, 0);
        // The report heads a class with its description.
        EXPECT_EQ(classTotals.value(ratios.value(u"Description").toText()),
                  money(keyRatioUsage - batchesWentDownBy));
        ++compared;
    }
    EXPECT_EQ(compared, 5) << "Food, Beverage, Liquor, Beer and Wine";
}

TEST_F(SampleReportSetupsTest, TheProfitReportShowsEachClasssProfit)
{
    // A sale's record keeps its unit cost in [Cost Or Price 1], which the report's historic sales cost
    // reads: no sold menu item may show its selling price as its cost.
    EXPECT_EQ(company()
                  .openRecordset(
                      QStringLiteral("SELECT count(*) FROM [Activity File] INNER JOIN Items ON "
                                     "[Activity File].[Item Record Number] = Items.[Record Number] WHERE "
                                     "[Activity File].Type = 'SP' AND [Cost Or Price 1] = [Selling Price]"),
                      db::RecordsetType::Snapshot)
                  .value(0)
                  .toLong(),
              0);
    const QStringList lines = run(sample::costOfSalesAndProfit);
    const QString totals = lineStarting(lines, QStringLiteral("Grand Totals:"));
    ASSERT_FALSE(totals.isEmpty());
    // The units sold of the thirteen weeks, in sales units, and a profit below their revenue.
    const double revenue =
        sum(QStringLiteral("[Value]"), QStringLiteral("'SS', 'SP'"), firstWeekDay, lastDay);
    // The line ends in the profit and its share of all profit (100%).
    const QStringList fields = totals.split(u' ', Qt::SkipEmptyParts);
    ASSERT_GE(fields.size(), 3) << qPrintable(totals);
    const double profit = vb::Val(QString(fields[fields.size() - 2]).remove(u'$').remove(u','));
    EXPECT_GT(profit, 0) << qPrintable(totals);
    EXPECT_LT(profit, revenue) << qPrintable(totals);
    EXPECT_GE(std::count_if(lines.begin(), lines.end(),
                            [](const QString& line) { return line.startsWith(u"Class Totals:"); }),
              3);
}

// The week's food cost % of the history: the key ratio the wizard defined before the history was posted,
// reported by week, as its KR records give it, and where a restaurant's lies.
TEST_F(SampleReportSetupsTest, TheKeyRatioReportGivesTheFoodCostOfEveryWeek)
{
    const QStringList lines = run(sample::costPercentByWeek);
    const qint32 food =
        company()
            .openRecordset(
                QStringLiteral("SELECT Number FROM [Key Ratios] WHERE Name = 'Food Cost- Act.: Food'"),
                db::RecordsetType::Snapshot)
            .value(0)
            .toLong();
    ASSERT_NE(food, 0);
    // The food ratio's group of lines: from its heading to the next key ratio's.
    const auto heading = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(u"   Food Cost- Act.: Food") && line.contains(u", Weekly");
    });
    ASSERT_NE(heading, lines.end());
    const auto next = std::find_if(heading + 1, lines.end(), [](const QString& line) {
        return line.startsWith(u"   ") && line.contains(u"Value/Value");
    });
    const QStringList group(heading, next);
    for (int week = 0; week < 13; ++week) {
        SCOPED_TRACE(week);
        const DateTime first = *DateTime::fromDayNumber(firstWeekDay.dayNumber() + 7 * week);
        const DateTime following = *DateTime::fromDayNumber(first.dayNumber() + 7);
        const std::optional<double> ratio = keyratios::recordedRatio(company(), food, first, following);
        ASSERT_TRUE(ratio);
        const std::optional<QString> line = keyratios::periodLine(group, first);
        ASSERT_TRUE(line);
        EXPECT_EQ(keyratios::ratioColumn(*line),
                  keyratios::ratioText(*ratio, session.formats.strPercentFormat))
            << qPrintable(*line);
        EXPECT_GE(*ratio, 0.20);
        EXPECT_LE(*ratio, 0.45);
    }
}

TEST_F(SampleReportSetupsTest, TheRecipePrintoutSuggestsPricesForEveryMenuItem)
{
    const db::Recordset setup = company().openRecordset(
        QStringLiteral("SELECT Number FROM [General Setups] WHERE Type = 'RecipeList' AND Setup = ?"),
        db::RecordsetType::Snapshot, {Value(QString::fromUtf8(sample::recipesWithSuggestedPrices))});
    ASSERT_FALSE(setup.eof());
    ui.answerMessage(ui::Answer::OK);
    SilentProgress progress;
    const listings::RecipeListingResult result = listings::PrintRecipeListing(
        company(), session.formats, {.setupNumber = setup.value(0).toLong()}, progress);
    EXPECT_EQ(result.outcome, ProcessOutcome::Done);
    const auto count = [&](const QString& sql) {
        return company().openRecordset(sql, db::RecordsetType::Snapshot).value(0).toLong();
    };
    EXPECT_EQ(
        result.recipesPrinted,
        count(QStringLiteral("SELECT count(*) FROM Items WHERE [Record Number] IN (SELECT [List Number] "
                             "FROM Recipes)")));
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM [Report Text] WHERE [Line] = 'SUGGESTED PRICES:'")),
        count(QStringLiteral("SELECT count(*) FROM Items WHERE [New File Type] = 2 AND [Record Number] IN "
                             "(SELECT [List Number] FROM Recipes)")));
}

} // namespace

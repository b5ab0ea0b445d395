// The report setups the sample company ships with, run from Reports > Activity as a manager runs them on
// the first day: each one as it is, with no further choice, gives figures that agree with the history;
// and its recipe printout, which prints every recipe with the prices its cost targets suggest.

#include <algorithm>

#include <QMap>
#include <QPushButton>

#include "SampleReportSetupsFixture.h"
#include "companies/core/NewCompanyDatabase.h"
#include "listings/core/RecipeListing.h"
#include "lists/core/ListLines.h"
#include "lists/core/NewListHeaders.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "posting/core/PostingRun.h"
#include "posting/core/SampleCompanyHistory.h"
#include "reports/core/ColumnFormatCatalogue.h"
#include "sample/SampleCompanySetups.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/ProgramFolder.h"
#include "support/KeyRatioRecompute.h"

namespace {

using namespace activity_windows;
using ui::testing::click;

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
                          Case{sample::usageByStockClass, "'US'", false, notBatches},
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
    const QStringList byClass = run(sample::usageByStockClass);
    EXPECT_GE(std::count_if(byClass.begin(), byClass.end(),
                            [](const QString& line) { return line.startsWith(u"Class Totals:"); }),
              10);
}

// The usage by class and the actual cost key ratios count a class's cost alike: its items' usage, a
// batch by what its stock went down by (the key ratios take a count's usage less the production since
// the count before; the report leaves the batches' stock classes out, whose production their
// ingredients' usage holds). Over the thirteen weeks the stock classes' totals of a report class, added
// up as the manager adds them, are its key ratio's usage less the batches' stock at the opening count
// and plus it at the last: as the setup is shipped, and with each usage listed under "Historic Average",
// where a usage costs what it was worth as well.
class UsageByClassTest : public SampleReportSetupsTest, public testing::WithParamInterface<const char*> {};

TEST_P(UsageByClassTest, AgreesWithTheActualCostKeyRatios)
{
    if (*GetParam()) {
        company().execute(
            QStringLiteral("UPDATE [Activity Report Setups] SET N14 = ?, N22 = ? WHERE Number = ?"),
            {Value(qint32(reports::rowFormatsOf(0).indexOf(QString::fromLatin1(GetParam())))),
             Value(qint32(reports::costMethodsOf(0).indexOf(QStringLiteral("Historic Average")))),
             Value(setupNamed(sample::usageByStockClass))},
            db::OnRowError::Fail);
    }
    const QStringList lines = run(sample::usageByStockClass);
    // The report heads a stock class with its description; its items are of one report class.
    QMap<QString, double> reportClassTotals;
    QMap<QString, int> classesAdded;
    QString reportClass;
    for (const QString& line : lines) {
        if (line.startsWith(u"Stock Class: ")) {
            const QString stockClass = line.mid(13).trimmed();
            db::Recordset classes = company().openRecordset(
                QStringLiteral(
                    "SELECT DISTINCT Items.[Report Class] FROM Items INNER JOIN [Stock Classes] ON "
                    "Items.[Stock Class] = [Stock Classes].Name WHERE [Stock Classes].Description "
                    "= ? AND Items.[Record Number] IN (SELECT [Item Record Number] FROM [Activity "
                    "File] WHERE Type = 'US')"),
                db::RecordsetType::Snapshot, {Value(stockClass)});
            ASSERT_FALSE(classes.eof()) << qPrintable(stockClass);
            reportClass = classes.value(0).toText();
            classes.moveNext();
            EXPECT_TRUE(classes.eof()) << qPrintable(stockClass) << " holds items of two report classes";
        } else if (line.startsWith(u"Class Totals:")) {
            const QString amount = line.split(u' ', Qt::SkipEmptyParts).last();
            reportClassTotals[reportClass] += vb::Val(QString(amount).remove(u'$').remove(u','));
            ++classesAdded[reportClass];
        }
    }
    db::Recordset ratios = company().openRecordset(
        QStringLiteral("SELECT Number, Name, [Report Class] FROM [Key Ratios] ORDER BY Number"),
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
        ASSERT_GT(classesAdded.value(ratioClass), 0);
        // Each printed total is rounded to the cent.
        EXPECT_NEAR(reportClassTotals.value(ratioClass), keyRatioUsage - batchesWentDownBy,
                    0.005 * classesAdded.value(ratioClass) + 1e-9);
        ++compared;
    }
    EXPECT_EQ(compared, 5) << "Food, Beverage, Liquor, Beer and Wine";
}

INSTANTIATE_TEST_SUITE_P(AsShippedAndEachUsageAtHistoricAverage, UsageByClassTest,
                         testing::Values("", "Log Records", "Summary Totals"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return *info.param ? QString::fromLatin1(info.param).remove(u' ').toStdString()
                                                : std::string("AsShipped");
                         });

// The usage report chooses by stock class, so an item the manager adds later to one of its classes is in
// it with its usage, without a Range Select.
TEST_F(SampleReportSetupsTest, AnItemAddedLaterIsInTheUsageByClass)
{
    company().execute(QStringLiteral("INSERT INTO Items ([Item Name], [Report Class], [Stock Class], "
                                     "[New File Type], [Stk To Pur Conv]) VALUES ('Radicchio', 'Food', "
                                     "'Produce', 0, 1)"),
                      db::OnRowError::Fail);
    const qint32 added = company()
                             .openRecordset(QStringLiteral("SELECT Max([Record Number]) FROM Items"),
                                            db::RecordsetType::Snapshot)
                             .value(0)
                             .toLong();
    // Its usage as its first count in the last week worked it out.
    company().execute(
        QStringLiteral("INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], "
                       "[Transaction Number], Type, Quantity, [Value], [Cost or Price 1]) VALUES (?, ?, 1, "
                       "'US', 2, 37, 18.5)"),
        {Value(added), Value(*DateTime::fromDayNumber(lastDay.dayNumber(), 23 * 3600 + 59 * 60))},
        db::OnRowError::Fail);
    const QStringList lines = run(sample::usageByStockClass);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const QString& line) { return line.contains(u"Radicchio"); }));
    const double value = sum(QStringLiteral("[Value]"), QStringLiteral("'US'"), firstWeekDay, lastDay,
                             QString::fromLatin1(notBatches));
    EXPECT_TRUE(lineStarting(lines, QStringLiteral("Grand Totals:")).endsWith(u' ' + money(value)));
}

// A company made from the sample without its example data keeps the sample's setups. Every set that
// chooses items names only what the company has, or all of it; the key ratios' sets went with them.
TEST_F(SampleReportSetupsTest, ANewCompanysSetupsChooseItsOwnItems)
{
    openNewCompany();
    db::Recordset sets = company().openRecordset(
        QStringLiteral("SELECT [Group], [Selection] FROM Selections"), db::RecordsetType::Snapshot);
    int itemSets = 0;
    for (; !sets.eof(); sets.moveNext()) {
        const QString group = sets.value(0).toText();
        const QString selection = sets.value(1).toText();
        SCOPED_TRACE(qPrintable(group + u' ' + selection));
        EXPECT_FALSE(group.startsWith(u"KeyRatios"));
        if (group.startsWith(u"ActTypeNorm ")) {
            EXPECT_EQ(selection.size(), 2) << "an activity type";
            continue;
        }
        ++itemSets;
        EXPECT_EQ(selection, QStringLiteral("~MARKALL"));
    }
    // The usage report's stock classes, the order to par's vendor and the report class sets among them.
    EXPECT_GE(itemSets, 12);
}

// A new company's first week: five items of a stock class of its own, a receipt and a first count that
// finds some of it used. Both usage reports list the five, with the week as their dates.
TEST_F(SampleReportSetupsTest, ANewCompanysFirstWeekIsInItsUsageReports)
{
    openNewCompany();
    company().execute(QStringLiteral("INSERT INTO [Stock Classes] (Name, Description, Category) VALUES "
                                     "('Kitchen', 'Kitchen Stock', 'Food')"),
                      db::OnRowError::Fail);
    const QStringList names{QStringLiteral("Flour"), QStringLiteral("Butter"), QStringLiteral("Eggs"),
                            QStringLiteral("Milk"), QStringLiteral("Sugar")};
    std::vector<qint32> items;
    for (const QString& name : names) {
        company().execute(QStringLiteral("INSERT INTO Items ([Item Name], [Stock Class], [New File Type], "
                                         "[Stk To Pur Conv], [Purchase Unit], [Stock Unit], [Period Type]) "
                                         "VALUES (?, 'Kitchen', 0, 1, 'Case', 'Case', 'Weekly')"),
                          {Value(name)}, db::OnRowError::Fail);
        items.push_back(company()
                            .openRecordset(QStringLiteral("SELECT Max([Record Number]) FROM Items"),
                                           db::RecordsetType::Snapshot)
                            .value(0)
                            .toLong());
    }
    const DateTime monday = *DateTime::fromParts(2026, 12, 7);
    const DateTime sunday = *DateTime::fromParts(2026, 12, 13);
    const auto post = [&](const QString& type, const DateTime& day, double quantity) {
        const lists::NewList list =
            lists::CreateListHeader(company(), {.typeCode = type, .date = Value(day)});
        int line = 0;
        for (const qint32 item : items) {
            ++line;
            company().execute(
                QStringLiteral(
                    "INSERT INTO [List Bodies] (Type, [Serial Number], [Line Number], [Item Record "
                    "Number], Quantity, [Unit Type], [Unit Cost], [Extended Amt], [Logical Field], "
                    "[Mark Status], [Repost Status], [Actual Line Number]) VALUES (?, ?, ?, ?, ?, "
                    "'P', 2, ?, 'Y', 'N', 'N', ?)"),
                {Value(type), Value(list.serialNumber), Value(line * 10000.0), Value(item), Value(quantity),
                 Value(Currency::fromDouble(quantity * 2)), Value(line)},
                db::OnRowError::Fail);
        }
        lists::StoreListTotals(company(), list.listCounter);
        SilentProgress progress;
        const posting::ListPostingResult result = posting::postList(
            company(),
            {posting::PostingMode::Post, Value(*DateTime::fromDayNumber(day.dayNumber(), 10 * 3600)),
             list.listCounter, list.comboNumber},
            progress);
        ASSERT_EQ(result.outcome, ProcessOutcome::Done) << qPrintable(result.failure);
    };
    post(QStringLiteral("RE"), monday, 10);
    post(QStringLiteral("OH"), sunday, 7);
    ASSERT_EQ(sum(QStringLiteral("[Quantity]"), QStringLiteral("'US'"), monday, sunday), 15);

    for (const char* setup : {sample::usageByItemLastWeek, sample::usageByStockClass}) {
        SCOPED_TRACE(setup);
        company().execute(
            QStringLiteral("UPDATE [Activity Report Setups] SET S1 = ?, S2 = ? WHERE Setup = ?"),
            {Value(QStringLiteral("12/7/2026")), Value(QStringLiteral("12/13/2026")),
             Value(QString::fromUtf8(setup))},
            db::OnRowError::Fail);
        const QStringList lines = run(setup);
        for (const QString& name : names)
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                return line.contains(name);
            })) << qPrintable(name);
        EXPECT_TRUE(lineStarting(lines, QStringLiteral("Grand Totals:")).endsWith(u' ' + money(30)));
    }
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

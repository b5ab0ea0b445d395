/*
 * Prints recipe listings from a small sample company and checks the report lines, the messages and
 * the costs written back to the items and recipe lines. A printing test adds a setup, selects
 * recipes and report classes for it, queues an answer where a message is expected, then runs the
 * listing and reads the results from the same company. Other tests call the costing of one recipe
 * directly, without a report. The last part works on the suggested prices, the wrapping of
 * preparation text and the report writer by themselves, including what the writer stores when it
 * is dropped, left by an error or has lost its table.
 */
#include <algorithm>

#include "ListingFixture.h"
#include "listings/core/ListingSetup.h"
#include "listings/core/PreparationText.h"
#include "listings/core/RecipeListing.h"
#include "listings/core/RecipePrintCosting.h"
#include "listings/core/SuggestedPrices.h"
#include "listings/core/TextReport.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "recipes/core/RecipeRecalculation.h"

using namespace vesk;
using namespace vesk::listings;
using ui::Answer;

namespace {

// A cheeseburger (a menu item) over a house sauce (a batch of its own recipe) and two stock items, and
// the sauce's recipe.
class RecipePrintoutTest : public ListingTest {
public:
    // The figures are chosen so that each cost can be told from the others. On the last cost the
    // burger is 6 x 4.00 / 16 = 1.50 of beef, 0.35 of bun and 2 x 0.50 = 1.00 of sauce, 2.85 in
    // all. Changing a figure here moves the expected values of many tests below, and the golden
    // files.
    RecipePrintoutTest()
    {
        addRow(QStringLiteral("Report Classes"), {{"Name", "FOOD"}, {"Description", "Food"}});
        addRow(QStringLiteral("Locations"), {{"Location", "KIT"}, {"Description", "Kitchen"}});
        addRow(QStringLiteral("Product Classes"), {{"Name", "ENT"}, {"Description", "Entrees"}});
        beef = addItem({{"Item Name", "Ground Beef"},
                        {"New File Type", 0},
                        {"Use Measure WVU Type", "W"},
                        {"Use Unit", "Pound"},
                        {"Ing Use Abbr", "Lb"},
                        {"Ing LCD-2-Use Conv", 16.0},
                        {"Ing LCD Cost", 4.0},
                        {"Ing LCD Prd Cost", 3.2},
                        {"Ing LCD Ppt Cost", 3.6}});
        mayo = addItem({{"Item Name", "Mayonnaise"},
                        {"New File Type", 0},
                        {"Use Measure WVU Type", "V"},
                        {"Use Unit", "Cup"},
                        {"Ing Use Abbr", "Cup"},
                        {"Ing LCD-2-Use Conv", 8.0},
                        {"Ing LCD Cost", 1.2},
                        {"Ing LCD Prd Cost", 1.0},
                        {"Ing LCD Ppt Cost", 1.1}});
        bun = addItem({{"Item Name", "Sesame Bun"},
                       {"New File Type", 0},
                       {"Use Measure WVU Type", "U"},
                       {"Use Unit", "Each"},
                       {"Ing Use Abbr", "Ea"},
                       {"Ing LCD-2-Use Conv", 1.0},
                       {"Ing LCD Cost", 0.35},
                       {"Ing LCD Prd Cost", 0.3},
                       {"Ing LCD Ppt Cost", 0.32}});
        // The stored cost of 0.5 a fluid ounce is deliberately not what the recipe gives: 4.80 of
        // mayonnaise over 25.6 usable fluid ounces is 0.1875. A test can so tell whether the
        // burger was costed before or after the sauce.
        sauce = addItem({{"Item Name", "House Sauce"},
                         {"New File Type", 3},
                         {"Report Class", "FOOD"},
                         {"Location", "KIT"},
                         {"Product Class", "ENT"},
                         {"Stock Unit", "Batch"},
                         {"Use Unit", "Fluid Oz"},
                         {"Use Measure WVU Type", "V"},
                         {"Ing Use Abbr", "FlOz"},
                         {"Ing LCD-2-Use Conv", 1.0},
                         {"Ing LCD Cost", 0.5},
                         {"Ing LCD Prd Cost", 0.5},
                         {"Ing LCD Ppt Cost", 0.5},
                         {"Prod Yield Percent", 80.0},
                         {"Product Notes", QStringLiteral("Whisk the mayonnaise until smooth.\r\nChill.")}});
        // The percents 25, 30 and 35 are the limits that the cost warnings and the cost filter are
        // tested against. The burger is added after the sauce, and the test of number order relies
        // on that.
        burger =
            addItem({{"Item Name", "Cheeseburger"},
                     {"New File Type", 2},
                     {"Report Class", "FOOD"},
                     {"Location", "KIT"},
                     {"Product Class", "ENT"},
                     {"Sales Unit", "Plate"},
                     {"Selling Price", 8.0},
                     {"Target Cost Percent", 30.0},
                     {"Min Cost Percent", 25.0},
                     {"Max Cost Percent", 35.0},
                     {"Use Measure WVU Type", "U"},
                     {"Use Unit", "Each"},
                     {"Product Notes",
                      QStringLiteral("Grill the patty to medium and toast the bun on the flat top while the "
                                     "cheese melts. Dress with sauce.")}});
        // 32 fluid ounces are 4 cups, since the mayonnaise has 8 use units to its cost unit. The
        // portion text is only words: the costs come from the quantity columns.
        line(sauce, 1, mayo, "Mayonnaise", 0, 32, 0, "4 Cup");
        line(burger, 1, beef, "Ground Beef", 6, 0, 0, "6 Oz");
        line(burger, 2, bun, "Sesame Bun", 0, 0, 1, "1 Each");
        line(burger, 3, sauce, "House Sauce", 0, 2, 0, "2 FlOz");
    }

    // Adds one recipe line, with its quantity in the weight, volume or count column and zero in
    // the other two. Neither the ingredient nor the line number is checked here, so tests can add
    // a line whose ingredient is not on file or a second line under a number already used.
    void line(qint32 recipe, int number, qint32 ingredient, const char* name, double weight, double volume,
              double count, const char* portion)
    {
        addRow(QStringLiteral("Recipes"), {{"List Number", recipe},
                                           {"Line Number", number},
                                           {"Item Record Number", ingredient},
                                           {"Item Name", name},
                                           {"Weight LCD Quantity", weight},
                                           {"Volume LCD Quantity", volume},
                                           {"Unit LCD Quantity", count},
                                           {"Quantity Description", portion}});
    }

    // Adds a setup made of the defaults below, with the given options laid over them, and returns
    // its number. The recipes and report classes are selected separately, by chooseAll or by the
    // test itself, because the selection sets are opened with the setup's number.
    qint32 printingSetup(const Fields& options)
    {
        Fields fields{{"N1", 1},  {"N2", 0},   {"N3", 0},   {"N4", 0},   {"N5", 0}, {"N6", 0},
                      {"N9", -1}, {"N10", -1}, {"N11", -1}, {"N12", -1}, {"N13", 0}};
        // An option replaces the default of the same name. A name that is not among the defaults
        // matches nothing and is dropped without a word, so a test that needs a further field has
        // to have it added to the list above first.
        for (const auto& option : options)
            for (auto& field : fields)
                if (field.first == option.first)
                    field.second = option.second;
        return addSetup(QStringLiteral("RecipeList"), fields);
    }

    // Marks every recipe and every report class, as a run over selected recipes is refused if
    // either set is empty. The order picks which recipe set is marked; a setup that prints in
    // number order needs the set of that order.
    void chooseAll(qint32 setup, int order = 0)
    {
        select(recipePrintRecipeSet(setup, order), {QStringLiteral("~MARKALL")});
        select(recipePrintReportClassSet(setup), {QStringLiteral("~MARKALL")});
    }

    // Runs the listing to its end with a progress that does not stop it. The current recipe is
    // passed as text and is empty by default; it matters to setups with N1 at 0, which print that
    // recipe alone.
    RecipeListingResult run(qint32 setup, const QString& current = {})
    {
        SilentProgress progress;
        return PrintRecipeListing(company, formats, {setup, current, pageDay()}, progress);
    }

    // Opens a new snapshot for each call, so the value is the one stored in the table at that
    // moment. Call it after the costing or run under test, since a value fetched earlier does not
    // follow the change.
    Value itemField(qint32 item, const QString& field)
    {
        return company
            .openRecordset(QStringLiteral("SELECT * FROM Items WHERE [Record Number] = ?"),
                           db::RecordsetType::Snapshot, {Value(item)})
            .value(field);
    }

    // Record numbers as addItem returned them. They are public, and addItem and formats are made
    // so by the using lines below, because the arrange functions of the page cases work on the
    // fixture from outside the class.
    qint32 beef = 0, mayo = 0, bun = 0, sauce = 0, burger = 0;
    using ListingTest::addItem;
    using ListingTest::formats;
};

// A printout's pages, line for line, against a golden file: the company above as it is, or changed first.
struct PagesCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from case to case.
    const char* name;
    ListingTest::Fields options;
    // Changes the company or the formats before the setup is added; null leaves them as the
    // constructor made them.
    std::function<void(RecipePrintoutTest&)> arrange;
    qint64 printed;
    const char* golden;
};

// Found by googletest through its name and the argument's namespace, so that a failing case is
// shown by name instead of as the bytes of the struct.
void PrintTo(const PagesCase& c, std::ostream* out)
{
    *out << c.name;
}

// Adds the parameter to the existing fixture, so that page cases start from the same company as
// the plain tests.
class RecipePrintoutPagesTest : public RecipePrintoutTest, public testing::WithParamInterface<PagesCase> {};

TEST_P(RecipePrintoutPagesTest, PrintsTheGoldenPages)
{
    const PagesCase& c = GetParam();
    // The change comes before the setup, the selection and the run, so that all three meet the
    // company as changed. A recipe added here is thus on file when all recipes are marked.
    if (c.arrange)
        c.arrange(*this);
    const qint32 setup = printingSetup(c.options);
    chooseAll(setup);
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(run(setup).recipesPrinted, c.printed);
    // The lines are joined with line feeds and one more is added at the end, so a golden file must
    // end with a line break after its last line.
    EXPECT_EQ(reportLines().join(u'\n') + u'\n', golden(QString::fromLatin1(c.golden)));
    EXPECT_EQ(ui.messages().back(),
              (ui::Message{QStringLiteral("Printing Completed"),
                           QString::number(c.printed) + QStringLiteral(" recipes will be printed."),
                           ui::Icon::Information}));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, RecipePrintoutPagesTest,
    testing::Values(
        PagesCase{
            "aMenuItemOverASubRecipeAndABatchWithSuggestedPrices", {}, nullptr, 2, "recipe-printout.txt"},
        // On short pages the breaks fall inside the blocks; a line whose ingredient is gone prints its
        // own name and no figures, two lines of one line number both print, a recipe without lines says so.
        PagesCase{"onThePeriodicCostOnShortPages",
                  {{"N13", 1}},
                  [](RecipePrintoutTest& t) {
                      t.formats.intLinesPerPage10Cpi = 30;
                      t.line(t.burger, 4, 99999, "Dill Pickle", 0, 0, 1, "1 Each");
                      t.line(t.sauce, 1, t.mayo, "Mayonnaise", 0, 8, 0, "1 Cup");
                      // The salad is the third recipe printed. It has neither lines nor a report
                      // class, and still prints when all report classes are marked.
                      t.addItem({{"Item Name", "Side Salad"},
                                 {"New File Type", 2},
                                 {"Sales Unit", "Bowl"},
                                 {"Selling Price", 4.5},
                                 {"Use Measure WVU Type", "U"}});
                  },
                  3,
                  "recipe-printout-periodic.txt"},
        PagesCase{"eachOnANewPageOnThePerpetualCostWithoutSuggestedPrices",
                  {{"N6", -1}, {"N9", 0}, {"N13", 2}},
                  nullptr,
                  2,
                  "recipe-printout-perpetual.txt"}),
    [](const testing::TestParamInfo<PagesCase>& info) { return std::string(info.param.name); });

// The chosen cost shows in the texts of the recipe lines only: the item gets its last, periodic
// and perpetual costs from one run, whichever of them is printed. One level deep means that
// costing the burger reads the sauce's stored cost and does not cost the sauce first.
TEST_F(RecipePrintoutTest, PrintingRecostsEachRecipeOneLevelDeep)
{
    const qint32 setup = printingSetup({{"N13", 1}});
    chooseAll(setup);
    ui.answerMessage(Answer::OK);
    run(setup);
    // The sauce: 32 fluid ounces of mayonnaise at 1.2, 1.0 and 1.1 a cup of 8; an 80 % yield.
    EXPECT_DOUBLE_EQ(itemField(sauce, "Pur Unit Cost").toDouble(), 4.8);
    EXPECT_DOUBLE_EQ(itemField(sauce, "Pur Unit Cost Prd").toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(itemField(sauce, "Pur Unit Cost Ppt").toDouble(), 4.4);
    // The yield leaves 32 x 0.8 = 25.6 of the 32 fluid ounces, so one usable fluid ounce costs
    // 4.80 / 25.6 = 0.1875 and not 4.80 / 32 = 0.15.
    EXPECT_DOUBLE_EQ(itemField(sauce, "Ing LCD Cost").toDouble(), 4.8 / (32 * 0.8));
    // The burger took the sauce at the 0.5 a fluid ounce its item held when the burger was costed
    // (name order: Cheeseburger before House Sauce), not at its new cost.
    EXPECT_DOUBLE_EQ(itemField(burger, "Pur Unit Cost").toDouble(), 6 * 4.0 / 16 + 0.35 + 2 * 0.5);
    db::Recordset lines = company.openRecordset(
        QStringLiteral(
            "SELECT [Temp Cost], Extension FROM Recipes WHERE [List Number] = ? ORDER BY [Line Number]"),
        db::RecordsetType::Snapshot, {Value(burger)});
    EXPECT_EQ(lines.value(u"Temp Cost").toText(), QStringLiteral("3.2000")) << "the periodic cost";
    // 6 ounces at 3.20 a pound of 16 ounces: 6 x 3.20 / 16 = 1.20.
    EXPECT_EQ(lines.value(u"Extension").toText(), QStringLiteral("1.2000"));
    lines.moveNext();
    // These texts have four places and no zero before the point, so 0.3 is stored as .3000.
    EXPECT_EQ(lines.value(u"Temp Cost").toText(), QStringLiteral(".3000"));
}

TEST_F(RecipePrintoutTest, ARecipePrintedLaterReadsTheCostsOfOnePrintedBefore)
{
    // In number order the sauce comes before the burger that uses it.
    const qint32 setup = printingSetup({{"N2", 1}});
    // The set is opened with order 1 to go with N2 at 1 in the setup. Marking the set of order 0
    // would be a different selection from the one this setup asks for.
    select(recipePrintRecipeSet(setup, 1), {QStringLiteral("~MARKALL")});
    select(recipePrintReportClassSet(setup), {QStringLiteral("~MARKALL")});
    ui.answerMessage(Answer::OK);
    run(setup);
    // The sauce has just been costed at 0.1875, so two fluid ounces are 0.375 and the burger is
    // 1.50 + 0.35 + 0.375 = 2.225, against 2.85 when it is costed first.
    EXPECT_DOUBLE_EQ(itemField(burger, "Pur Unit Cost").toDouble(),
                     6 * 4.0 / 16 + 0.35 + 2 * 4.8 / (32 * 0.8));
}

TEST_F(RecipePrintoutTest, AnOverflowingLineIsShownInTheTotalsNotLeftOut)
{
    company.execute(QStringLiteral("UPDATE Items SET [Ing LCD Cost] = 40000000 WHERE [Record Number] = ?"),
                    {Value(bun)});
    const RecipePrintCosting costing = CostRecipeForPrint(company, formats, burger, 0);
    EXPECT_EQ(costing.recipeCost, QStringLiteral("Overflow"));
    // The burger has a price of 8.00, but a cost that cannot be shown gives no ratio, and without
    // a ratio there is no warning, not even for a high cost.
    EXPECT_FALSE(costing.costRatio);
    EXPECT_EQ(costing.costWarning, QString());
    EXPECT_DOUBLE_EQ(itemField(burger, "Pur Unit Cost").toDouble(), 1.5 + 40000000 + 1.0)
        << "the stored cost counts the line";
}

// The amount is chosen so that the two ways differ in the fourth place: 4 x 1.2346 = 4.9384,
// whereas 4.93824 rounded afterwards would be stored as 4.9382.
TEST_F(RecipePrintoutTest, ALineStoresTheExtensionTheRecipeWindowWouldStore)
{
    // 4 cups at 1.23456: the line shows 1.2346 and is extended at it, 4.9384, not at the full 4.93824.
    company.execute(QStringLiteral("UPDATE Items SET [Ing LCD Cost] = 1.23456 WHERE [Record Number] = ?"),
                    {Value(mayo)});
    const RecipePrintCosting costing = CostRecipeForPrint(company, formats, sauce, 0);
    // An ASSERT, because the checks that follow index the first line and must not run on an empty
    // list.
    ASSERT_EQ(costing.lines.size(), 1u);
    EXPECT_EQ(costing.lines[0].tempCost, QStringLiteral("1.2346"));
    EXPECT_EQ(costing.lines[0].extension, QStringLiteral("4.9384"));
    EXPECT_EQ(costing.batchCost, QStringLiteral("$4.94"));

    // The recipe window walks the same lines with the same Temp Cost: the stored Extension stays.
    db::Recordset lines = company.openRecordset(
        QStringLiteral("SELECT * FROM [RecipeQuery] WHERE [List Number] = ? ORDER BY [Line Number]"),
        db::RecordsetType::Dynaset, {Value(sauce)});
    // Both paths have to round alike. If this walk extended the line at the unrounded cost, the
    // value read back below would be 4.9382, and merely opening a printed recipe would change it.
    recipes::WalkRecipeLines(lines);
    EXPECT_EQ(company
                  .openRecordset(QStringLiteral("SELECT Extension FROM Recipes WHERE [List Number] = ?"),
                                 db::RecordsetType::Snapshot, {Value(sauce)})
                  .value(u"Extension")
                  .toText(),
              QStringLiteral("4.9384"));
}

TEST_F(RecipePrintoutTest, EachLineStoresItsOwnCostsWhereTwoShareALineNumber)
{
    // A second cup of mayonnaise under the same line number: 8 fluid ounces at 1.20 a cup of 8.
    line(sauce, 1, mayo, "Mayonnaise", 0, 8, 0, "1 Cup");
    // Puts a mark in each line first, so that a line the costing does not write is seen as old
    // instead of passing with a value from before.
    company.execute(QStringLiteral("UPDATE Recipes SET [Temp Cost] = 'old', Extension = 'old'"));
    CostRecipeForPrint(company, formats, sauce, 0);
    QStringList stored;
    // Both lines have the same line number, so only the row id tells them apart and gives the
    // order in which they were added. A costing that stored by recipe and line number would write
    // the second line's figures over the first, and both would read 1.2000 1.2000.
    for (db::Recordset lines = company.openRecordset(
             QStringLiteral(
                 "SELECT [Temp Cost], Extension FROM Recipes WHERE [List Number] = ? ORDER BY rowid"),
             db::RecordsetType::Snapshot, {Value(sauce)});
         !lines.eof(); lines.moveNext())
        stored << lines.value(0).toText() + u' ' + lines.value(1).toText();
    EXPECT_EQ(stored, (QStringList{"1.2000 4.8000", "1.2000 1.2000"}));
}

// A cent tells the two sums apart: 2.85502 rounds to $2.86, the added lines' 2.8549 to $2.85. The
// header and the suggested prices must both show $2.86, and the item must store the unrounded
// cost.
TEST_F(RecipePrintoutTest, TheHeaderCostIsTheCostTheSuggestedPricesStartFrom)
{
    // Three buns at 0.11834: the line shows .1183 and extends to .3549, the buns cost 0.35502. The
    // burger costs 1.50 + 0.35502 + 1.00 = 2.85502, its four-place lines add up to 2.8549.
    company.execute(QStringLiteral("UPDATE Items SET [Ing LCD Cost] = 0.11834 WHERE [Record Number] = ?"),
                    {Value(bun)});
    company.execute(QStringLiteral("UPDATE Recipes SET [Unit LCD Quantity] = 3 WHERE [List Number] = ? AND "
                                   "[Item Record Number] = ?"),
                    {Value(burger), Value(bun)});
    const qint32 setup = printingSetup({});
    // Selects the burger alone, by its record number, so that each filter below can find no more
    // than one recipe's line.
    select(recipePrintRecipeSet(setup, 0), {QString::number(burger)});
    select(recipePrintReportClassSet(setup), {QStringLiteral("~MARKALL")});
    ui.answerMessage(Answer::OK);
    ASSERT_EQ(run(setup).recipesPrinted, 1);
    const QStringList lines = reportLines();
    // The words Sale Price pick the recipe's own heading line. The suggested prices also have a
    // line that begins with the sale unit, but it goes on with Current Price.
    const QStringList header = lines.filter(QStringLiteral("Sale Unit: Plate    Sale Price:"));
    const QStringList actual = lines.filter(QStringLiteral("Actual:"));
    ASSERT_EQ(header.size(), 1);
    ASSERT_EQ(actual.size(), 1);
    EXPECT_EQ(header[0],
              QStringLiteral("Sale Unit: Plate    Sale Price:      $8.00 Cost:      $2.86 Cost %:   "
                             "35.7%"));
    // The runs of blanks are reduced to one, so this checks the figures and not their columns.
    // 2.85502 / 8.00 is 35.69 % here and 35.7 % in the header, which shows one place less.
    EXPECT_EQ(actual[0].simplified(), QStringLiteral("Actual: 35.69% $2.86 $8.00"));
    EXPECT_DOUBLE_EQ(itemField(burger, "Pur Unit Cost").toDouble(), 1.5 + 3 * 0.11834 + 1.0);
}

// Dollop is no unit that the batch can be converted to. What depends on the conversion shows
// dashes, and what does not, the batch cost of 32 x 1.20 / 8 = 4.80, is still given.
TEST_F(RecipePrintoutTest, AUseUnitWithoutAConversionGivesNoFigureInsteadOfFailing)
{
    company.execute(QStringLiteral("UPDATE Items SET [Use Unit] = 'Dollop' WHERE [Record Number] = ?"),
                    {Value(sauce)});
    const RecipePrintCosting costing = CostRecipeForPrint(company, formats, sauce, 0);
    EXPECT_EQ(costing.useUnitsPerBatch, QStringLiteral("--"));
    EXPECT_EQ(costing.useUnitCost, QStringLiteral("--"));
    EXPECT_EQ(costing.batchCost, QStringLiteral("$4.80"));
    // The cost per use unit is stored as zero, so the old 0.5 does not stay behind as if it were
    // still right.
    EXPECT_DOUBLE_EQ(itemField(sauce, "Ing LCD Cost").toDouble(), 0);
}

TEST_F(RecipePrintoutTest, CostWarnings)
{
    struct Case {
        const char* name;
        double price;
        QString warning;
    };
    // The burger costs 2.85 on the last cost.
    const std::vector<Case> cases{
        {"below the minimum", 2.85 / 0.20, QStringLiteral("LOW COST WARNING")},
        {"between", 2.85 / 0.30, QString()},
        {"above the maximum", 2.85 / 0.40, QStringLiteral("HIGH COST WARNING")},
        {"no price", 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company.execute(QStringLiteral("UPDATE Items SET [Selling Price] = ? WHERE [Record Number] = ?"),
                        {Value(c.price), Value(burger)});
        const RecipePrintCosting costing = CostRecipeForPrint(company, formats, burger, 0);
        EXPECT_EQ(costing.costWarning, c.warning);
        // Without a price there is no percent at all, which is why the last case has no warning
        // although a cost of 0 % would be below the minimum.
        EXPECT_EQ(costing.costRatio.has_value(), c.price > 0);
    }
}

// The filters compare the cost percent with the item's limits: 1 with the maximum of 35, 2 with
// the target of 30, 3 with the minimum of 25, 4 with both ends. The margin counts in percent
// points: at 40 the burger is 5 over its maximum, which prints at a margin of 0 and not at 10.
// Being exactly at the target is not above it.
TEST_F(RecipePrintoutTest, TheCostFilterPrintsMenuItemsBeyondTheMarginAndNeverBatches)
{
    struct Case {
        const char* name;
        int filter;
        Value margin;
        double costPercent; // of the burger's selling price; 0: no price
        bool burgerPrinted;
    };
    const std::vector<Case> cases{
        {"all", 0, 0.0, 30, true},
        {"above max, at 30", 1, 0.0, 30, false},
        {"above max, at 40", 1, 0.0, 40, true},
        {"above max within the margin", 1, 10.0, 40, false},
        {"above target, at 30", 2, 0.0, 30, false},
        {"above target, at 31", 2, 0.0, 31, true},
        {"below min, at 20", 3, 0.0, 20, true},
        {"below min, at 30", 3, 0.0, 30, false},
        {"outside, at 30", 4, 0.0, 30, false},
        {"outside, at 20", 4, 0.0, 20, true},
        {"no price counts 0 %", 3, 0.0, 0, true},
        {"no margin refuses nothing", 1, Value::null(), 30, true},
    };
    // Costed once, the sauce holds its own costs: the burger then costs 2.225 in every run.
    CostRecipeForPrint(company, formats, sauce, 0);
    const double burgerCost = 6 * 4.0 / 16 + 0.35 + 2 * 4.8 / (32 * 0.8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Turns the wanted percent into a price: for 40, 2.225 x 100 / 40 = 5.5625. A percent of 0
        // stands for no price, which also avoids the division by zero.
        const double price = c.costPercent > 0 ? burgerCost * 100 / c.costPercent : 0;
        company.execute(QStringLiteral("UPDATE Items SET [Selling Price] = ? WHERE [Record Number] = ?"),
                        {Value(price), Value(burger)});
        const qint32 setup = printingSetup({{"N3", c.filter}, {"N4", c.margin}});
        chooseAll(setup);
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        // The sauce is a batch and has no selling price to compare with, so it is counted only
        // where the filter is 0. There both recipes print; under the other filters the burger
        // prints alone or nothing does.
        const qint64 expected = (c.burgerPrinted ? 1 : 0) + (c.filter == 0 ? 1 : 0);
        EXPECT_EQ(run(setup).recipesPrinted, expected);
    }
}

TEST_F(RecipePrintoutTest, EachRecipeOnANewPage)
{
    // With N9 to N12 at 0 a recipe prints no more than its heading block of four lines, which
    // makes the lines easy to count.
    const qint32 setup = printingSetup({{"N6", -1}, {"N9", 0}, {"N10", 0}, {"N11", 0}, {"N12", 0}});
    chooseAll(setup);
    ui.answerMessage(Answer::OK);
    run(setup);
    const QStringList lines = reportLines();
    // Page 1: the heading (3) and the first recipe's heading block (4), then blanks: the first page gets
    // one line more than its length, its first line of blanks not being counted.
    ASSERT_EQ(lines.size(), 61 + 4 + 4);
    // The lines that fill up a page hold one blank, while the empty lines of a heading hold
    // nothing, so the two can be told apart here.
    EXPECT_EQ(lines.at(60), QStringLiteral(" "));
    EXPECT_EQ(lines.mid(61, 4),
              (QStringList{QString(), QString(), QStringLiteral("Recipe Listing Page 2 Date: 03-07-2026"),
                           QString()}));
    EXPECT_TRUE(lines.at(66).startsWith(u"Name: House Sauce"));
}

TEST_F(RecipePrintoutTest, TheCurrentRecipeAloneWithoutMessage)
{
    // Nothing is selected for this setup: with N1 at 0 the recipe and report class sets are not
    // needed. No answer is queued either, as the run must not show a message.
    const qint32 setup = printingSetup({{"N1", 0}, {"N9", 0}, {"N10", 0}, {"N11", 0}, {"N12", 0}});
    EXPECT_EQ(run(setup, QString::number(sauce)).outcome, ProcessOutcome::Done);
    EXPECT_TRUE(ui.messages().empty());
    // The three lines of the page heading and the four of the recipe's block.
    EXPECT_EQ(reportLines().size(), 3 + 4);
}

TEST_F(RecipePrintoutTest, RefusalsSayWhy)
{
    struct Case {
        const char* name;
        // Run inside the loop, so that each setup is added when its case comes up and not when the
        // table of cases is built.
        std::function<qint32()> arrange;
        ui::Message told;
    };
    const std::vector<Case> cases{
        {"no current recipe",
         [&] {
             return printingSetup({{"N1", 0}});
         },
         {QStringLiteral("Recipe Printing Error"),
          QStringLiteral("Can't print recipes- there is no current recipe!"), ui::Icon::Exclamation}},
        {"no recipes selected",
         [&] {
             const qint32 setup = printingSetup({});
             select(recipePrintReportClassSet(setup), {QStringLiteral("~MARKALL")});
             return setup;
         },
         {QStringLiteral("Recipe Printing Error"),
          QStringLiteral("Can't print recipes- no recipes are selected!"), ui::Icon::Exclamation}},
        {"no report classes selected",
         [&] {
             const qint32 setup = printingSetup({});
             select(recipePrintRecipeSet(setup, 0), {QString::number(burger)});
             return setup;
         },
         {QStringLiteral("Recipe Printing Process Error"),
          QStringLiteral("Can't print recipes- no report classes are selected!"), ui::Icon::Exclamation}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 setup = c.arrange();
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        EXPECT_EQ(run(setup).outcome, ProcessOutcome::Failed);
        EXPECT_EQ(ui.messages().back(), c.told);
    }
    // Types 2 and 3 are the recipes, so this leaves none on file. It comes after the cases because
    // it changes the company for the rest of the test. Nothing is selected in the setup used below
    // either, so the text also shows that the check for recipes on file comes before the check for
    // selected ones.
    company.execute(QStringLiteral("UPDATE Items SET [New File Type] = 0"));
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(run(printingSetup({})).outcome, ProcessOutcome::Failed);
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("Can't print recipes- there are no recipes on file!"));
}

// Both cases cover the same two recipes and stop after one. Only the way they were selected
// differs, all marked or each by number, and the title and the text of the message follow that.
TEST_F(RecipePrintoutTest, AStoppedRunSaysItWasInterrupted)
{
    struct Case {
        const char* name;
        bool everyRecipe;
        ui::Message told;
    };
    const std::vector<Case> cases{
        {"every recipe",
         true,
         {QStringLiteral("Process Interrupted"), QStringLiteral("1 recipe will be printed."),
          ui::Icon::Information}},
        {"selected recipes",
         false,
         {QStringLiteral("Printing Interrupted"), QStringLiteral("1 recipe printed."),
          ui::Icon::Information}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 setup = printingSetup({});
        select(recipePrintReportClassSet(setup), {QStringLiteral("~MARKALL")});
        select(recipePrintRecipeSet(setup, 0),
               c.everyRecipe ? QStringList{QStringLiteral("~MARKALL")}
                             : QStringList{QString::number(burger), QString::number(sauce)});
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        // The listing is called directly because the fixture's run has a progress that does not
        // stop.
        StopAtStepProgress progress(1);
        EXPECT_EQ(PrintRecipeListing(company, formats, {setup, {}, pageDay()}, progress).outcome,
                  ProcessOutcome::Stopped);
        EXPECT_EQ(ui.messages().back(), c.told);
    }
}

TEST_F(RecipePrintoutTest, AChosenRecipeNoLongerOnFileIsPassedOver)
{
    const qint32 setup = printingSetup({});
    select(recipePrintReportClassSet(setup), {QStringLiteral("~MARKALL")});
    // No item has the number 99999. The run goes on to the sauce, and the count covers only what
    // was printed.
    select(recipePrintRecipeSet(setup, 0), {QStringLiteral("99999"), QString::number(sauce)});
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(run(setup).recipesPrinted, 1);
}

TEST(SuggestedPricesTest, PricesAtEachPercent)
{
    shell::NumberFormats formats;
    shell::SetNumberFormats(formats, 1, 1, 1, 3, 2, Value(0));
    // The maximum is below the target on purpose: each row takes its own percent, whatever their
    // order. At 25 % the cost allowed is 10.00 x 0.25 = 2.50 and the price needed is 3.00 / 0.25 =
    // 12.00. At 0 % no price would do, so the price and its difference are dashes instead of a
    // division by zero.
    const QStringList lines = suggestedPrices({.salesUnit = "Plate",
                                               .costMethod = 0,
                                               .cost = 3,
                                               .price = 10,
                                               .target = 30,
                                               .minimum = 0,
                                               .maximum = 25},
                                              formats);
    EXPECT_EQ(lines, (QStringList{
                         "",
                         "SUGGESTED PRICES:",
                         "Sale Unit: Plate    Current Price:     $10.00 Cost Type: Last Cost",
                         "",
                         "                   Dif. from    Plate    Dif. from    Plate     Dif. from",
                         "---------Cost %---Actual Cost%----Cost--Actual Cost----Price---Actual Price",
                         "Actual:  30.00%                   $3.00                  $10.00",
                         "   Max:   25.0%      -5.00%       $2.50      -$0.50      $12.00       $2.00",
                         "Target:   30.0%       0.00%       $3.00       $0.00      $10.00       $0.00",
                         "   Min:    0.0%     -30.00%       $0.00      -$3.00          --          --",
                         "",
                     }));
    // Without a price there is no actual percent; a method without a name leaves out its line.
    const QStringList unpriced = suggestedPrices({.salesUnit = "Plate",
                                                  .costMethod = 7,
                                                  .cost = 0,
                                                  .price = 0,
                                                  .target = 30,
                                                  .minimum = 25,
                                                  .maximum = 35},
                                                 formats);
    // One line less than the eleven above, as the line with the current price and cost type is
    // left out. The Actual row therefore moves from index 6 to index 5.
    EXPECT_EQ(unpriced.size(), 10);
    EXPECT_TRUE(unpriced.at(5).startsWith(u"Actual:      --"));
}

TEST(PreparationTextTest, Wrapping)
{
    struct Case {
        const char* name;
        QString text;
        QStringList lines;
    };
    // Four characters longer than a piece, which holds 56.
    const QString word60(60, u'x');
    // Exactly 56 characters, with a blank inside. When the next character is a blank the whole
    // piece is kept, and the break is not moved back to the blank before bcdef.
    const QString fiftySix = QString(50, u'a') + QStringLiteral(" bcdef");
    const std::vector<Case> cases{
        {"two short words", "ab c", {"ab", "c"}},
        {"one character", "a", {"a"}},
        {"a leading line break", "\r\nStir", {"", "Stir"}},
        {"a line feed alone breaks too", "Stir\nServe", {"Stir", "Serve"}},
        {"a long word is cut", word60, {QString(56, u'x'), QString(4, u'x')}},
        {"a blank just after the piece", fiftySix + QStringLiteral(" end"), {fiftySix, "end"}},
        // After a break, a piece whose only blank is its first character: it still moves on.
        {"only a leading blank",
         QStringLiteral("ab\r\n ") + word60,
         {"ab", QStringLiteral(" ") + QString(55, u'x'), QString(5, u'x')}},
    };
    // A line break ends a line wherever it stands, so one at the start gives an empty first line.
    // The blank at which a line is broken is dropped, while a word cut for its length loses no
    // character.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapPreparation(c.text), c.lines);
    }
}

// A block that does not fit begins a new page. A line wider than the report runs on to a row of its own,
// at its right end, rather than lose a character; a block written by writeBlock counts those rows when its
// page is chosen, and so moves to the next page whole where they do not fit.
TEST_F(RecipePrintoutTest, APageBreakFillsThePageAndCountsTheHeadingAndTheBlock)
{
    struct Case {
        const char* name;
        // The lines already on the page, the lines to count once the page is chosen, and the room
        // that must be left. The room decides on the break: 57 + 4 is over 60 and breaks, 56 + 4
        // is just 60 and does not.
        qint64 used, toAdd, needed;
        bool broken;
        qint64 countAfter;
        QStringList block{}; // written by writeBlock, in rows of 20 characters
        QStringList rows{};
    };
    // The second line has 26 characters for a width of 20. The amount goes to a row of its own, 7
    // blanks and 13 characters, so the two lines take three rows. From 57 they end at 60 and fit;
    // from 58 two lines would fit but three rows do not.
    const QStringList block{QStringLiteral("Extension:"), QStringLiteral("Beef, ground $1,000,000.00")};
    const QStringList rows{QStringLiteral("Extension:"), QStringLiteral("Beef, ground"),
                           QString(7, u' ') + QStringLiteral("$1,000,000.00")};
    const std::vector<Case> cases{
        {"does not fit", 57, 4, 4, true, 3 + 4},
        {"just fits", 56, 4, 4, false, 60},
        {"needs more room than it counts", 57, 3, 4, true, 3 + 3},
        {"a line that runs on fits where its rows are left", 57, 2, 2, false, 60, block, rows},
        {"a line that runs on moves where only its lines would fit", 58, 2, 2, true, 3 + 3, block, rows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextReport report(company, 20, [](qint64 page) {
            return QStringList{"", QStringLiteral("Page %1").arg(page), ""};
        });
        report.setPageLength(60);
        // Sets the count without writing any lines, so the rows read back below are only those of
        // the break and the block.
        report.setLineCount(c.used);
        // A case without a block only asks for the break. checkPageBreak adds the lines to the
        // count and leaves the writing to its caller, so no rows of text follow in those cases.
        EXPECT_EQ(c.block.isEmpty() ? report.checkPageBreak(c.toAdd, c.needed)
                                    : report.writeBlock(c.block, c.toAdd, c.needed),
                  c.broken);
        report.finish();
        EXPECT_EQ(report.lineCount(), c.countAfter);
        const QStringList lines = reportLines();
        // A break writes the rest of the old page and the three heading lines: from 57 that is 3 +
        // 3 = 6. The rows of the block, if there is one, come last.
        EXPECT_EQ(lines.size(), (c.broken ? 60 - c.used + 3 : 0) + c.rows.size());
        EXPECT_EQ(lines.mid(lines.size() - c.rows.size()), c.rows);
        EXPECT_EQ(report.pageNumber(), c.broken ? 2 : 1);
    }
}

TEST_F(RecipePrintoutTest, AReportKeepsEveryLineInTheOrderWritten)
{
    // Stored by hundreds: a full hundred, one more, and a rest of several; or each line at once.
    const std::pair<TextReport::Storing, int> cases[] = {
        {TextReport::Storing::ByHundreds, 1},   {TextReport::Storing::ByHundreds, 100},
        {TextReport::Storing::ByHundreds, 101}, {TextReport::Storing::ByHundreds, 250},
        {TextReport::Storing::EachLine, 101},
    };
    for (const auto& [storing, count] : cases) {
        SCOPED_TRACE(count);
        TextReport report(
            company, 8, [](qint64) { return QStringList{}; }, storing);
        QStringList written;
        for (int line = 0; line < count; ++line) {
            // Four digits with leading zeros and the word make exactly the eight characters of the
            // report's width, so no line runs on to a second row and rows can be compared with
            // lines one for one.
            written << QStringLiteral("%1 and").arg(line, 4, 10, QLatin1Char('0'));
            report.writeLine(written.back());
        }
        // Checked before finish, which is where this way of storing differs: by hundreds, a rest
        // of less than a hundred is not in the table yet.
        if (storing == TextReport::Storing::EachLine) {
            EXPECT_EQ(reportLines(), written) << "each line stored when it is written";
        }
        report.finish();
        EXPECT_EQ(reportLines(), written);
        EXPECT_EQ(report.linesWritten(), count);
    }
}

// A statement's rows as the texts of the printout's columns (all but its row number), sorted.
std::vector<QStringList> linesAsRead(db::Database& company, const QString& sql)
{
    // Opened only for its column names. The other statement is then read by these names, so
    // further columns in it or another order of columns make no difference.
    db::Recordset printout = company.openRecordset(recipeLinesStatement(), db::RecordsetType::Snapshot);
    QStringList columns;
    for (int field = 0; field < printout.fieldCount(); ++field)
        if (printout.fieldInfo(field).name != u"Line Row")
            columns << printout.fieldInfo(field).name;
    db::Recordset rows = company.openRecordset(sql, db::RecordsetType::Snapshot);
    std::vector<QStringList> read;
    for (; !rows.eof(); rows.moveNext()) {
        QStringList row;
        for (const QString& column : columns) {
            const Value value = rows.value(column);
            // A null gets a mark of its own. As plain text it could pass for an empty string, and
            // the difference matters for a line whose ingredient is gone.
            row << (value.isNull() ? QStringLiteral("<Null>") : value.toText());
        }
        read.push_back(row);
    }
    // The two statements need not return their rows in the same order, so the rows are sorted
    // before they are compared.
    std::sort(read.begin(), read.end());
    return read;
}

TEST_F(RecipePrintoutTest, ThePrintoutReadsTheLinesAsTheStoredRecipeQueryJoinsThem)
{
    // A line whose ingredient is gone, and two lines of one line number.
    line(sauce, 2, 9999, "Gone", 0, 1, 0, "1 Cup");
    line(sauce, 2, bun, "Sesame Bun", 0, 0, 1, "1 Each");
    const QString stored = QStringLiteral("SELECT * FROM RecipeQuery");
    // This guards two copies of one join: whoever changes the stored query or the printout's
    // statement has to change the other as well.
    EXPECT_EQ(linesAsRead(company, recipeLinesStatement()), linesAsRead(company, stored));

    // The stored query changed (its join, here) no longer matches the printout's: this test tells.
    company.setQuerySql(QStringLiteral("RecipeQuery"),
                        company.querySql(QStringLiteral("RecipeQuery"))
                            .replace(QStringLiteral("LEFT JOIN"), QStringLiteral("INNER JOIN")));
    // The inner join loses the line whose ingredient is gone, so the comparison must now fail.
    // Without that line both joins could give the same rows and the test would prove nothing.
    EXPECT_NE(linesAsRead(company, recipeLinesStatement()), linesAsRead(company, stored));
}

TEST_F(RecipePrintoutTest, AReportDroppedWithoutFinishStoresItsLastLines)
{
    // The end of a report stores what is left of its hundreds, whether the caller ends it or not.
    for (const int count : {1, 99, 150, 250}) {
        SCOPED_TRACE(count);
        QStringList written;
        {
            // The braces around the report matter: its destructor runs at the closing one, before
            // the lines are read.
            TextReport report(
                company, 75, [](qint64) { return QStringList{}; }, TextReport::Storing::ByHundreds);
            for (int line = 0; line < count; ++line) {
                written << QStringLiteral("Line %1").arg(line);
                report.writeLine(written.back());
            }
        }
        EXPECT_EQ(reportLines(), written);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RecipePrintoutTest, AReportLeftByAnErrorStoresNoMoreAndTheErrorGoesOn)
{
    // A run failing half way rolls its work back: its report writes nothing more as the error passes,
    // and the error reaches the caller whole.
    try {
        // Declared inside the try block, so that the report is destroyed while the error is on its
        // way, before the handler runs.
        TextReport report(
            company, 75, [](qint64) { return QStringList{}; }, TextReport::Storing::ByHundreds);
        for (int line = 0; line < 150; ++line)
            report.writeLine(QStringLiteral("Line %1").arg(line));
        throw RuntimeError(3022, QStringLiteral("The run failed."));
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("The run failed."));
    }
    // The first hundred was stored when it was full. The other 50 were still held when the error
    // came and are given up.
    EXPECT_EQ(reportLines().size(), 100);
    EXPECT_TRUE(ui.messages().empty());
}

// `written` lines written (150: the last 50 not stored yet), and the table gone: storing them fails.
void writeThenLoseTheTable(db::Database& company, TextReport& report, int written = 150)
{
    for (int line = 0; line < written; ++line)
        report.writeLine(QStringLiteral("Line %1").arg(line));
    // Dropped only after the writing, because the hundredth line already stores into the table
    // within the loop.
    company.dropTable(QStringLiteral("Report Text"));
}

TEST_F(RecipePrintoutTest, ADatabaseErrorEndingAReportGoesToTheCaller)
{
    // The caller's run hears of it and rolls back: told once, by the caller.
    TextReport report(
        company, 75, [](qint64) { return QStringList{}; }, TextReport::Storing::ByHundreds);
    writeThenLoseTheTable(company, report);
    EXPECT_THROW(report.finish(), RuntimeError);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RecipePrintoutTest, ADatabaseErrorStoringTheLastLinesOfADroppedReportIsTold)
{
    // A destructor cannot throw: the user is told that the report lacks its end.
    const struct {
        int written;
        const char* lost;
    } cases[] = {{150, "the report's last 50 lines were stored: the report ends without them."},
                 {1, "the report's last line was stored: the report ends without it."}};
    // Taken while the table still exists, since each case drops it and the next one needs it
    // again.
    const db::TableDef reportText = company.tableDef(QStringLiteral("Report Text"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        {
            TextReport report(
                company, 75, [](qint64) { return QStringList{}; }, TextReport::Storing::ByHundreds);
            // Nothing is thrown here: with 150 lines the first hundred is stored before the table
            // goes, with one line nothing is. The loss comes to light when the report is destroyed
            // at the end of the block.
            writeThenLoseTheTable(company, report, c.written);
        }
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Untrapped Error"));
        // Only the part about the lost lines is compared, in its wording for several lines and for
        // a single one; the message may say more around it.
        EXPECT_TRUE(ui.messages()[0].text.contains(QString::fromLatin1(c.lost)))
            << ui.messages()[0].text.toStdString();
        company.createTable(reportText);
    }
}

} // namespace

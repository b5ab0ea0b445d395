/*
 * Builds small recipe trees in a company database, sells some of the top item and checks the
 * purchasing forecast left on the items below it. Items and recipe lines must be in place before
 * the sale, because the sale helper also runs the forecast calculation. Results are then read back
 * from the items' own fields, so a test sees what was stored and not a returned value. The tests
 * move from one stock ingredient to batches, nested batches, shared or circular recipes, and items
 * that add nothing.
 */
#include <array>

#include "PurchasingFixture.h"
#include "purchasing/ForecastQuantities.h"
#include "purchasing/PurchasingOptions.h"

using namespace vesk;
using namespace vesk::purchasing;

namespace {

// The type decides what an explosion does with an item, as these tests show. Stock ends a branch
// and receives a forecast, a menu item is exploded but receives none, a batch does both, and a
// financial item does neither.
enum FileType { Stock = 0, MenuItem = 2, Batch = 3, Financial = 5 };

// A sold quantity of a recipe item exploded into the forecasts of what goes into it.
class RecipeExplosion : public PurchasingTest {
protected:
    // An ingredient with plain conversions (one LCD unit a use unit, a use unit a stock unit, a stock
    // unit a purchase unit) unless the fields say otherwise.
    qint32 ingredient(const QString& name, FileType type, const Fields& fields = {})
    {
        // The caller's fields override these defaults. With every conversion at 1 and the yield at
        // 100, a quantity in LCD units comes out unchanged in purchase units, so a test needs to
        // state only the factors it is about.
        return addItem(name, with({{"New File Type", qint16(type)},
                                   {"Use Measure WVU Type", "W"},
                                   {"Ing LCD-2-Use Conv", 1.0},
                                   {"Use LCD Conv", 1.0},
                                   {"Use To Stk Conv", 1.0},
                                   {"Stk To Pur Conv", 1.0},
                                   {"Yield Percent", 100.0}},
                                  fields));
    }
    // Puts the sale on a list of its own and runs the calculation on that list at once. Items and
    // recipe lines added after this call play no part in its result.
    void sell(qint32 recipe, double quantity, const char* unit = "S")
    {
        // The serial number is raised before use, so a test that sells twice writes two separate
        // lists.
        const QString list = addList(QStringLiteral("SS"), ++m_lists, {{recipe, quantity, unit}});
        CalculateForecastQuantities(
            company, ReadPurchasingOptions(company, addOptions({{"S3", methods({8})}, {"N21", 402}})),
            QString(), list, progress);
    }
    // The calculation leaves its result in this field, so the number read here is a quantity in
    // the item's purchase units and not money.
    double forecastOf(qint32 item) { return itemField(item, QStringLiteral("Standard Cost")).toDouble(); }

private:
    int m_lists = 0;
};

// Ten burgers with 4 LCD units each need 40. In the first case 40 / 16 gives 2.5 use units, / 5
// gives 0.5 stock units, / 2 gives 0.25 purchase units, and the yield of 80 % raises that to
// 0.3125.
TEST_F(RecipeExplosion, StockIngredientGetsPurchaseUnitsAfterItsYield)
{
    struct StockCase {
        const char* name;
        Fields ingredient;
        double forecast;
    };
    const Fields conversions{{"Use LCD Conv", 16.0}, {"Use To Stk Conv", 5.0}, {"Stk To Pur Conv", 2.0}};
    // A zero in `Use LCD Conv` counts as a divisor of 1: 40 / 5 / 2 / 0.8 = 5. A zero in `Ing
    // LCD-2-Use Conv` is different and leaves no forecast at all, as does a measure type that is
    // not known.
    const StockCase cases[] = {
        {"ThroughEveryConversion", with(conversions, {{"Yield Percent", 80.0}}), 0.3125},
        {"NoUseLcdConversion", with(conversions, {{"Yield Percent", 80.0}, {"Use LCD Conv", 0.0}}), 5},
        {"EmptyYieldCountsWhole", with(conversions, {{"Yield Percent", Value::null()}}), 0.25},
        {"NoUseConversionGivesNothing", with(conversions, {{"Ing LCD-2-Use Conv", 0.0}}), 0},
        {"UnknownMeasureGivesNothing", with(conversions, {{"Use Measure WVU Type", "X"}}), 0},
    };
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New items are made for each case, so a forecast from the case before cannot be read by
        // mistake.
        const qint32 burger = ingredient(QStringLiteral("Burger"), MenuItem);
        const qint32 beef = ingredient(QStringLiteral("Beef"), Stock, c.ingredient);
        addRecipeLine(burger, beef, 4);

        sell(burger, 10);

        EXPECT_DOUBLE_EQ(forecastOf(beef), c.forecast);
        // The item sold is made and not bought, so only its ingredient may carry a forecast.
        EXPECT_EQ(forecastOf(burger), 0);
    }
}

// A yield of zero is treated like an empty one: it counts as 100, and the calculation also writes
// that 100 back to the item.
TEST_F(RecipeExplosion, EmptyYieldIsStoredAsWhole)
{
    const qint32 burger = ingredient(QStringLiteral("Burger"), MenuItem);
    const qint32 beef = ingredient(QStringLiteral("Beef"), Stock, {{"Yield Percent", 0.0}});
    addRecipeLine(burger, beef, 4);

    sell(burger, 1);

    EXPECT_EQ(itemField(beef, QStringLiteral("Yield Percent")).toDouble(), 100);
}

// A batch's forecast is the quantity needed divided by what one batch yields, and that number of
// batches then multiplies the batch's own lines. By volume, 64 at 50 % yields 32, so 20 / 32 =
// 0.625 batches, and 8 LCD units of bones in each make 5.
TEST_F(RecipeExplosion, BatchGetsBatchUnitsAndPassesThemOn)
{
    struct BatchCase {
        const char* name;
        Fields batch;
        double batchForecast;
        double ingredientForecast;
    };
    // By weight 10 at 50 % yields 5, so 20 / 5 = 4 batches and 32 of bones. By servings 20 / 4 =
    // 5. An empty total counts as 1, which avoids a division by zero and gives 20 batches.
    const BatchCase cases[] = {
        {"ByVolume",
         {{"Use Measure WVU Type", "V"}, {"Recipe Total Vol LCD", 64.0}, {"Prod Yield Percent", 50.0}},
         0.625,
         5},
        {"ByWeightAfterItsYield", {{"Recipe Total Wgt LCD", 10.0}, {"Prod Yield Percent", 50.0}}, 4, 32},
        {"ByServings", {{"Use Measure WVU Type", "U"}, {"Recipe Servings", 4.0}}, 5, 40},
        {"EmptyTotalCountsOne", {{"Recipe Total Wgt LCD", 0.0}, {"Prod Yield Percent", 100.0}}, 20, 160},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 soup = ingredient(QStringLiteral("Soup"), MenuItem);
        const qint32 stock = ingredient(QStringLiteral("Stock"), Batch, c.batch);
        const qint32 bones = ingredient(QStringLiteral("Bones"), Stock);
        // The three quantities are equal, so the soup takes 20 of the batch whichever of them the
        // batch's measure picks out.
        addRecipeLine(soup, stock, 20, 20, 20);
        addRecipeLine(stock, bones, 8);

        sell(soup, 1);

        EXPECT_DOUBLE_EQ(forecastOf(stock), c.batchForecast);
        EXPECT_DOUBLE_EQ(forecastOf(bones), c.ingredientForecast);
    }
}

// Batches as the recipe window keeps them: `Use LCD Conv` and `Use To Stk Conv` hold what one batch
// makes, in LCD and in use units. Ten of a menu item are sold, each with `portion` LCD units of the
// batch; the batch holds `lcd[0]` of a stock ingredient bought by `rawPerPurchase` LCD units, or
// `lcd[0]` of an inner batch that holds `lcd[1]` of it. The forecasts are the batch's, the inner
// batch's and the stock ingredient's.
TEST_F(RecipeExplosion, BatchIsMadeByWhatItYields)
{
    struct BatchCase {
        const char* name;
        Fields batch;
        double portion;
        Fields inner; // none: the stock ingredient is the batch's own line
        std::array<double, 2> lcd;
        double rawPerPurchase;
        std::array<double, 3> forecasts;
    };
    // Ten portions of 2 need 20 LCD units, and 20 / 64 = 0.3125 batches. Dividing by `Use To Stk
    // Conv` as well, as for a stock ingredient, would count the batch's size twice and give an
    // eighth of that.
    const Fields ranch{{"Use Measure WVU Type", "V"},  {"Ing LCD-2-Use Conv", 8.0},
                       {"Use LCD Conv", 64.0},         {"Use To Stk Conv", 8.0},
                       {"Recipe Total Vol LCD", 64.0}, {"Prod Yield Percent", 100.0}};
    // At half the yield the same recipe makes 32 LCD units, or 4 use units of 8. Twice as many
    // batches are needed, 20 / 32 = 0.625, and twice the raw ingredient.
    const Fields reduced =
        with(ranch, {{"Use LCD Conv", 32.0}, {"Use To Stk Conv", 4.0}, {"Prod Yield Percent", 50.0}});
    // The fields agree with each other: 295 at 55 % is 162.25 LCD units, and 162.25 / 16 is
    // 10.140625 use units.
    const Fields pulledPork{{"Ing LCD-2-Use Conv", 16.0},
                            {"Use LCD Conv", 162.25},
                            {"Use To Stk Conv", 10.140625},
                            {"Recipe Total Wgt LCD", 295.0},
                            {"Prod Yield Percent", 55.0}};
    // Two batches to a purchase unit halve the batch's own forecast. The raw ingredient stays at
    // `pork * 16`, because its need follows the batches made and not the packs.
    const Fields twoBatchesAPack = with(pulledPork, {{"Stk To Pur Conv", 2.0}});
    const Fields meatballs{{"Use Measure WVU Type", "U"},
                           {"Use LCD Conv", 24.0},
                           {"Use To Stk Conv", 24.0},
                           {"Recipe Servings", 24.0}};
    const Fields barbecueSauce{{"Use LCD Conv", 125.55},
                               {"Use To Stk Conv", 125.55},
                               {"Recipe Total Wgt LCD", 139.5},
                               {"Prod Yield Percent", 90.0}};
    // Ten portions of 5 LCD units, divided by what one batch yields.
    const double pork = 50 / 162.25;
    // Each batch of pork takes 32 LCD units of sauce, and a batch of sauce yields 139.5 at 90 %,
    // which is 125.55.
    const double sauce = pork * 32 / 125.55;
    const BatchCase cases[] = {
        {"ByVolumeAtAWholeYield", ranch, 2, {}, {32, 0}, 32, {0.3125, 0, 0.3125}},
        {"ByVolumeReduced", reduced, 2, {}, {32, 0}, 32, {0.625, 0, 0.625}},
        {"ByWeightAfterItsYield", pulledPork, 5, {}, {256, 0}, 16, {pork, 0, pork * 16}},
        {"InPurchaseUnitsOfTwoBatches", twoBatchesAPack, 5, {}, {256, 0}, 16, {pork / 2, 0, pork * 16}},
        {"ByServings", meatballs, 3, {}, {48, 0}, 16, {1.25, 0, 3.75}},
        {"BatchInsideABatch", pulledPork, 5, barbecueSauce, {32, 48}, 16, {pork, sauce, sauce * 3}},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 sandwich = ingredient(QStringLiteral("Sandwich"), MenuItem);
        const qint32 batch = ingredient(QStringLiteral("Batch"), Batch, c.batch);
        // The raw item copies the batch's measure type, so its line is read by the same measure.
        // Its other conversions stay at 1, which makes one purchase unit exactly `rawPerPurchase`
        // LCD units.
        const qint32 raw =
            ingredient(QStringLiteral("Raw"), Stock,
                       {{"Use Measure WVU Type", itemField(batch, QStringLiteral("Use Measure WVU Type"))},
                        {"Ing LCD-2-Use Conv", c.rawPerPurchase},
                        {"Use LCD Conv", c.rawPerPurchase}});
        addRecipeLine(sandwich, batch, c.portion, c.portion, c.portion);
        qint32 inner = 0;
        if (c.inner.empty()) {
            addRecipeLine(batch, raw, c.lcd[0], c.lcd[0], c.lcd[0]);
        } else {
            inner = ingredient(QStringLiteral("Inner"), Batch, c.inner);
            // One quantity is enough here, since the items of the only nested case all measure by
            // `W`.
            addRecipeLine(batch, inner, c.lcd[0]);
            addRecipeLine(inner, raw, c.lcd[1]);
        }

        sell(sandwich, 10);

        EXPECT_DOUBLE_EQ(forecastOf(batch), c.forecasts[0]);
        if (inner != 0) {
            EXPECT_DOUBLE_EQ(forecastOf(inner), c.forecasts[1]);
        }
        EXPECT_DOUBLE_EQ(forecastOf(raw), c.forecasts[2]);
    }
}

// The 1 that stands in for an empty total is written back to the batch, just as an empty yield is
// stored as 100.
TEST_F(RecipeExplosion, EmptyRecipeTotalIsStoredAsOne)
{
    const qint32 soup = ingredient(QStringLiteral("Soup"), MenuItem);
    const qint32 stock = ingredient(QStringLiteral("Stock"), Batch, {{"Recipe Total Wgt LCD", 0.0}});
    addRecipeLine(soup, stock, 20);

    sell(soup, 1);

    EXPECT_EQ(itemField(stock, QStringLiteral("Recipe Total Wgt LCD")).toDouble(), 1);
}

// A batch can be the item sold. Two of it in unit `B` take 2 * 3 = 6 of bones, and like a menu
// item that is sold it gets no forecast itself.
TEST_F(RecipeExplosion, BatchSoldInItsOwnUnitsExplodesItsRecipe)
{
    const qint32 stock = ingredient(QStringLiteral("Stock"), Batch);
    const qint32 bones = ingredient(QStringLiteral("Bones"), Stock);
    addRecipeLine(stock, bones, 3);

    sell(stock, 2, "B");

    EXPECT_EQ(forecastOf(bones), 6);
    EXPECT_EQ(forecastOf(stock), 0);
}

// Trees of recipes by their shape: item 0 is sold, three of them; each line is recipe, ingredient, LCD
// quantity; the forecasts are those of items 1 and 2.
TEST_F(RecipeExplosion, WalksEveryBranchOnceAndStopsAtRecipesThatContainThemselves)
{
    struct Line {
        int recipe;
        int ingredient;
        double quantity;
    };
    struct TreeCase {
        const char* name;
        std::array<FileType, 3> types;
        std::vector<Line> lines;
        std::array<double, 2> forecasts;
    };
    // In the first tree items 0 and 1 contain each other; the walk ends there and item 2 still
    // gets 3 * 1 * 2 = 6. A batch met twice must add up: 3 * (2 + 3) = 15 batches, which need 150
    // of item 2. In the last tree 3 come directly and 3 through item 1.
    const TreeCase cases[] = {
        {"RecipesUsingEachOther", {MenuItem, MenuItem, Stock}, {{0, 1, 1}, {1, 0, 1}, {1, 2, 2}}, {0, 6}},
        {"BatchUsedOnTwoLines", {MenuItem, Batch, Stock}, {{0, 1, 2}, {0, 1, 3}, {1, 2, 10}}, {15, 150}},
        {"BatchInTwoSubRecipes", {MenuItem, MenuItem, Batch}, {{0, 1, 1}, {0, 2, 1}, {1, 2, 1}}, {0, 6}},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<qint32, 3> items{};
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i] = ingredient(QStringLiteral("Item %1").arg(i), c.types[i]);
        for (const Line& line : c.lines)
            addRecipeLine(items[std::size_t(line.recipe)], items[std::size_t(line.ingredient)],
                          line.quantity);

        sell(items[0], 3);

        EXPECT_EQ(forecastOf(items[1]), c.forecasts[0]);
        EXPECT_EQ(forecastOf(items[2]), c.forecasts[1]);
    }
}

// Recipe 12 met after recipe 112 is another recipe, not one already met.
TEST_F(RecipeExplosion, RecipeWhoseNumberEndsAnotherIsStillExploded)
{
    const qint32 rice = ingredient(QStringLiteral("Rice"), Stock);
    // The numbers matter: 12 is also the ending of 112, so a search for it in a text of recipes
    // already met could find it wrongly and leave the rice at 0. The rows are inserted directly to
    // fix these numbers.
    const qint32 inner = 12;
    const qint32 outer = 112;
    for (qint32 number : {inner, outer}) {
        company.execute(
            QStringLiteral("INSERT INTO Items ([Record Number], [Item Name]) VALUES (?, 'Recipe')"),
            {Value(number)}, db::OnRowError::Fail);
        setItemFields(number, {{"New File Type", qint16(MenuItem)}, {"Ing LCD-2-Use Conv", 1.0}});
    }
    addRecipeLine(outer, inner, 1);
    addRecipeLine(inner, rice, 2);

    sell(outer, 1);

    EXPECT_EQ(forecastOf(rice), 2);
}

// Neither case may fail or leave a forecast: a financial ingredient is passed over, and a recipe
// without lines has nothing to explode.
TEST_F(RecipeExplosion, FinancialIngredientsAndRecipesWithoutLinesAddNothing)
{
    const qint32 plate = ingredient(QStringLiteral("Plate"), MenuItem);
    const qint32 fee = ingredient(QStringLiteral("Fee"), Financial);
    const qint32 empty = ingredient(QStringLiteral("Empty"), MenuItem);
    addRecipeLine(plate, fee, 1);

    sell(plate, 1);
    sell(empty, 1);

    EXPECT_EQ(forecastOf(fee), 0);
    EXPECT_EQ(forecastOf(empty), 0);
}

} // namespace

#include <array>

#include "PurchasingFixture.h"
#include "purchasing/ForecastQuantities.h"
#include "purchasing/PurchasingOptions.h"

using namespace vesk;
using namespace vesk::purchasing;

namespace {

enum FileType { Stock = 0, MenuItem = 2, Batch = 3, Financial = 5 };

// A sold quantity of a recipe item exploded into the forecasts of what goes into it.
class RecipeExplosion : public PurchasingTest {
protected:
    // An ingredient with plain conversions (one LCD unit a use unit, a use unit a stock unit, a stock
    // unit a purchase unit) unless the fields say otherwise.
    qint32 ingredient(const QString& name, FileType type, const Fields& fields = {})
    {
        return addItem(name, with({{"New File Type", qint16(type)},
                                   {"Use Measure WVU Type", "W"},
                                   {"Ing LCD-2-Use Conv", 1.0},
                                   {"Use LCD Conv", 1.0},
                                   {"Use To Stk Conv", 1.0},
                                   {"Stk To Pur Conv", 1.0},
                                   {"Yield Percent", 100.0}},
                                  fields));
    }
    void sell(qint32 recipe, double quantity, const char* unit = "S")
    {
        const QString list = addList(QStringLiteral("SS"), ++m_lists, {{recipe, quantity, unit}});
        CalculateForecastQuantities(
            company, ReadPurchasingOptions(company, addOptions({{"S3", methods({8})}, {"N21", 402}})),
            QString(), list, progress);
    }
    double forecastOf(qint32 item) { return itemField(item, QStringLiteral("Standard Cost")).toDouble(); }

private:
    int m_lists = 0;
};

TEST_F(RecipeExplosion, StockIngredientGetsPurchaseUnitsAfterItsYield)
{
    struct StockCase {
        const char* name;
        Fields ingredient;
        double forecast;
    };
    const Fields conversions{{"Use LCD Conv", 16.0}, {"Use To Stk Conv", 5.0}, {"Stk To Pur Conv", 2.0}};
    const StockCase cases[] = {
        {"ThroughEveryConversion", with(conversions, {{"Yield Percent", 80.0}}), 0.3125},
        {"NoUseLcdConversion", with(conversions, {{"Yield Percent", 80.0}, {"Use LCD Conv", 0.0}}), 5},
        {"EmptyYieldCountsWhole", with(conversions, {{"Yield Percent", Value::null()}}), 0.25},
        {"NoUseConversionGivesNothing", with(conversions, {{"Ing LCD-2-Use Conv", 0.0}}), 0},
        {"UnknownMeasureGivesNothing", with(conversions, {{"Use Measure WVU Type", "X"}}), 0},
    };
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 burger = ingredient(QStringLiteral("Burger"), MenuItem);
        const qint32 beef = ingredient(QStringLiteral("Beef"), Stock, c.ingredient);
        addRecipeLine(burger, beef, 4);

        sell(burger, 10);

        EXPECT_DOUBLE_EQ(forecastOf(beef), c.forecast);
        EXPECT_EQ(forecastOf(burger), 0);
    }
}

TEST_F(RecipeExplosion, EmptyYieldIsStoredAsWhole)
{
    const qint32 burger = ingredient(QStringLiteral("Burger"), MenuItem);
    const qint32 beef = ingredient(QStringLiteral("Beef"), Stock, {{"Yield Percent", 0.0}});
    addRecipeLine(burger, beef, 4);

    sell(burger, 1);

    EXPECT_EQ(itemField(beef, QStringLiteral("Yield Percent")).toDouble(), 100);
}

TEST_F(RecipeExplosion, BatchGetsBatchUnitsAndPassesThemOn)
{
    struct BatchCase {
        const char* name;
        Fields batch;
        double batchForecast;
        double ingredientForecast;
    };
    const BatchCase cases[] = {
        {"ByVolume",
         {{"Use Measure WVU Type", "V"}, {"Recipe Total Vol LCD", 64.0}, {"Prod Yield Percent", 50.0}},
         0.3125,
         2.5},
        {"ByWeightAfterItsYield", {{"Recipe Total Wgt LCD", 10.0}, {"Prod Yield Percent", 50.0}}, 4, 32},
        {"ByServings", {{"Use Measure WVU Type", "U"}, {"Recipe Servings", 4.0}}, 5, 40},
        {"EmptyTotalCountsOne", {{"Recipe Total Wgt LCD", 0.0}, {"Prod Yield Percent", 100.0}}, 20, 160},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 soup = ingredient(QStringLiteral("Soup"), MenuItem);
        const qint32 stock = ingredient(QStringLiteral("Stock"), Batch, c.batch);
        const qint32 bones = ingredient(QStringLiteral("Bones"), Stock);
        addRecipeLine(soup, stock, 20, 20, 20);
        addRecipeLine(stock, bones, 8);

        sell(soup, 1);

        EXPECT_DOUBLE_EQ(forecastOf(stock), c.batchForecast);
        EXPECT_DOUBLE_EQ(forecastOf(bones), c.ingredientForecast);
    }
}

TEST_F(RecipeExplosion, EmptyRecipeTotalIsStoredAsOne)
{
    const qint32 soup = ingredient(QStringLiteral("Soup"), MenuItem);
    const qint32 stock = ingredient(QStringLiteral("Stock"), Batch, {{"Recipe Total Wgt LCD", 0.0}});
    addRecipeLine(soup, stock, 20);

    sell(soup, 1);

    EXPECT_EQ(itemField(stock, QStringLiteral("Recipe Total Wgt LCD")).toDouble(), 1);
}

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

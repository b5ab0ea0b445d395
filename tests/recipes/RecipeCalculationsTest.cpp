/*
 * Checks the pure calculations behind recipe lines, batch costs, pricing, prep text and window
 * layout against worked figures. Most tests walk a table of named cases, passing plain values in
 * and comparing the result, so a changed rule shows up as one named row. The costing tests depend
 * on each other's rules: the yield factor, the cost per use unit and the content of one batch must
 * agree, or a batch in stock would not be worth what it cost to make. No state is shared between
 * tests.
 */
#include <gtest/gtest.h>

#include "recipes/core/RecipePricing.h"
#include "recipes/core/RecipeRecalculation.h"
#include "recipes/core/RecipeWindowGeometry.h"

namespace {

using namespace vesk;
using namespace vesk::recipes;

// An extension is cost divided by the units per use, times the quantity: 1.5 / 16 * 2 = .1875.
// Four decimals are kept and the zero before the point is dropped, also after a minus sign. Twelve
// characters is the limit, so 9999999.9999 fits and 12345678.1234, at thirteen, becomes the word
// Overflow.
TEST(RecipeLineTexts, CostsAndExtensionsKeepFourDecimalsAndTwelveCharacters)
{
    struct Case {
        const char* name;
        double tempCost, perUse, quantity;
        const char* extension;
    };
    for (const Case& c :
         {Case{"two ounces at 1.5 a pound", 1.5, 16, 2, ".1875"},
          Case{"twelve characters fit", 9999999.9999, 1, 1, "9999999.9999"},
          Case{"thirteen do not", 12345678.1234, 1, 1, "Overflow"},
          Case{"a negative portion", 2, 1, -0.25, "-.5000"}, Case{"nothing", 0, 4, 3, ".0000"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lineExtensionText(c.tempCost, c.perUse, c.quantity), QString::fromLatin1(c.extension));
    }
    // A cost that is too long is treated differently from an extension: 123456789.5 with four
    // decimals would take fourteen characters, and it comes out as the twelve of 123456789.50
    // instead of Overflow. A null cost reads as zero.
    struct CostCase {
        Value cost;
        const char* text;
    };
    for (const CostCase& c :
         {CostCase{Value(0.25), ".2500"}, CostCase{Value::null(), ".0000"},
          CostCase{Value(1234.5), "1234.5000"}, CostCase{Value(123456789.5), "123456789.50"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tempCostText(c.cost), QString::fromLatin1(c.text));
    }
}

// The cost is divided by the use units left after the yield: 160 * 0.8 / 16 = 8 units, so a last
// cost of 20 gives 2.5 and a periodic cost of 10 gives 1.25. By count the divisor is the servings
// alone, 20 / 4 = 5, although that row has a yield of 50. A zero total or zero servings gives
// costs of 0, not an empty result.
TEST(RecipeUseUnitCosts, DivideByTheUseUnitsTheRecipeYields)
{
    RecipeTotals totals;
    totals.weight = 160;
    totals.volume = 0;
    totals.lastCost = 20;
    totals.periodic = 10;
    totals.perpetual = 5;
    struct Case {
        const char* name;
        const char* measure;
        double perUse, yieldPercent, servings;
        double last, periodic; // per use unit
    };
    for (const Case& c : {Case{"a pound of a batch yielding 80 %", "W", 16, 80, 0, 2.5, 1.25},
                          Case{"a yield of 0 counts as 100 %", "W", 16, 0, 0, 2.0, 1.0},
                          Case{"a yield of 50 doubles the cost", "W", 16, 50, 0, 4.0, 2.0},
                          Case{"volume with no volume lines", "V", 8, 100, 0, 0, 0},
                          Case{"servings, the yield not applied", "U", 1, 50, 4, 5.0, 2.5},
                          Case{"no servings", "U", 1, 100, 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        const std::optional<UseUnitCosts> costs = recipeUseUnitCosts(
            QString::fromLatin1(c.measure), totals, c.perUse, yieldFactor(c.yieldPercent), c.servings);
        // The costs are dereferenced next, so an empty result must end the test here; an EXPECT
        // would go on to read an empty optional.
        ASSERT_TRUE(costs);
        EXPECT_DOUBLE_EQ(costs->lastCost, c.last);
        EXPECT_DOUBLE_EQ(costs->periodic, c.periodic);
    }
    // An unknown measure gives no result at all, unlike a known one whose total is zero.
    EXPECT_FALSE(recipeUseUnitCosts(u"X", totals, 16, 1, 1));
    // For the same zero total batchUseCost returns nothing where recipeUseUnitCosts returns 0, so
    // callers of the two must handle it differently. Its last argument is the yield as a factor,
    // 0.8, not as a percentage.
    EXPECT_FALSE(batchUseCost(20, 0, 16, 1));
    EXPECT_DOUBLE_EQ(*batchUseCost(20, 160, 16, 0.8), 2.5);
}

// One batch in stock holds what the recipe yields, so its use units at the use cost are the batch's
// cost; a count recipe's servings are not scaled by a yield it does not use.
TEST(RecipeUseUnitCosts, ABatchIsStockedByWhatItYields)
{
    struct Case {
        const char* name;
        const char* measure;
        double total, yieldPercent;
        double perBatch;
    };
    for (const Case& c :
         {Case{"by weight at 80 %", "W", 160, 80, 128}, Case{"by weight at 165 %", "W", 80, 165, 132},
          Case{"a yield of 0 counts as 100 %", "W", 160, 0, 160}, Case{"by volume at 50 %", "V", 64, 50, 32},
          Case{"by count, the yield not applied", "U", 12, 50, 12}, Case{"no measure", "X", 12, 50, 12}}) {
        SCOPED_TRACE(c.name);
        const double yield = yieldFactor(c.yieldPercent);
        // The yield can also enlarge a batch: 80 at 165 % holds 132. An unknown measure leaves the
        // total as it is.
        const double perBatch = lcdPerBatch(QString::fromLatin1(c.measure), c.total, yield);
        EXPECT_DOUBLE_EQ(perBatch, c.perBatch);
        // Only weight and volume take part in the round trip, because there both functions apply
        // the yield. At 80 %, 128 / 16 = 8 use units at 2.5 each come back to the batch cost of
        // 20.
        if (c.measure[0] == 'W' || c.measure[0] == 'V') {
            RecipeTotals totals;
            (c.measure[0] == 'W' ? totals.weight : totals.volume) = c.total;
            totals.lastCost = 20;
            const std::optional<UseUnitCosts> perUse =
                recipeUseUnitCosts(QString::fromLatin1(c.measure), totals, 16, yield, 0);
            ASSERT_TRUE(perUse);
            EXPECT_DOUBLE_EQ(perBatch / 16 * perUse->lastCost, 20);
        }
    }
}

// Both limits are strict, so a percentage exactly on one returns Unchanged. With the minimum 35
// above the maximum 25, a percentage of 30 fails both tests and High, the later one, wins. A price
// of 0 gives Normal even though its 0 % lies below the minimum.
TEST(MenuCostWarning, TheLaterTestWinsAndTheLimitsKeepThePanel)
{
    struct Case {
        const char* name;
        double minimum, maximum, percent, price;
        CostWarning warning;
    };
    for (const Case& c : {Case{"below the minimum", 25, 35, 20, 10, CostWarning::Low},
                          Case{"above the maximum", 25, 35, 40, 10, CostWarning::High},
                          Case{"between", 25, 35, 30, 10, CostWarning::Normal},
                          Case{"at the minimum", 25, 35, 25, 10, CostWarning::Unchanged},
                          Case{"at the maximum", 25, 35, 35, 10, CostWarning::Unchanged},
                          Case{"minimum above the maximum", 35, 25, 30, 10, CostWarning::High},
                          Case{"no price", 25, 35, 0, 0, CostWarning::Normal}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(menuCostWarning(c.minimum, c.maximum, c.percent, c.price), c.warning);
    }
}

// With cost 3, price 10 and target 33, the target cost is 33 % of 10 = 3.30 and the target price
// is 3 / 0.33 = 9.09. Differences are target minus actual, hence -$0.91 for the price. The blanks
// around the sale unit are trimmed before it goes into the captions.
TEST(RecipePricing, TheWorkedMenuItem)
{
    const QString money = QStringLiteral("$#,##0.00");
    PricingInput menu{.itemType = 2,
                      .saleUnit = QStringLiteral(" Plate "),
                      .actualCost = 3,
                      .price = 10,
                      .target = 33,
                      .minimum = 25,
                      .maximum = 35};
    PricingFigures figures = CalculatePricing(menu, money);
    EXPECT_EQ(figures.unitCaption, QStringLiteral("Sale Unit:"));
    EXPECT_TRUE(figures.priceShown);
    EXPECT_EQ(figures.priceCaption, QStringLiteral("Price per Plate:"));
    EXPECT_EQ(figures.costHeading, QStringLiteral("Plate Cost"));
    EXPECT_EQ(figures.actualPercent, QStringLiteral("30.00%"));
    EXPECT_EQ(figures.target.percentDifference, QStringLiteral("3.00%"));
    EXPECT_EQ(figures.target.cost, QStringLiteral("$3.30"));
    EXPECT_EQ(figures.target.costDifference, QStringLiteral("$0.30"));
    EXPECT_EQ(figures.target.price, QStringLiteral("$9.09"));
    EXPECT_EQ(figures.target.priceDifference, QStringLiteral("-$0.91"));
    EXPECT_EQ(figures.warning, PricingWarning::Cleared);

    // The warning compares the cost of 3 with the minimum and maximum percentages of the price. At
    // price 8 they come to 2.00 and 2.80, so it is high; at 20 they are 5 and 7, so it is low; at
    // 12 the minimum is exactly 3 and the result is Unchanged.
    struct Case {
        const char* name;
        int type;
        double price, target;
        PricingWarning warning;
    };
    for (const Case& c : {Case{"price 8: high", 2, 8, 33, PricingWarning::High},
                          Case{"price 20: low", 2, 20, 33, PricingWarning::Low},
                          Case{"price 0: high", 2, 0, 33, PricingWarning::High},
                          Case{"a batch is never warned", 3, 20, 33, PricingWarning::Cleared},
                          Case{"cost equal to the minimum cost", 2, 12, 33, PricingWarning::Unchanged}}) {
        SCOPED_TRACE(c.name);
        PricingInput input = menu;
        input.itemType = c.type;
        input.price = c.price;
        input.target = c.target;
        EXPECT_EQ(CalculatePricing(input, money).warning, c.warning);
    }
    // Without a price there is no actual percentage, and without a target no target price, so
    // those figures show dashes instead of a division by zero.
    menu.price = 0;
    menu.target = 0;
    figures = CalculatePricing(menu, money);
    EXPECT_EQ(figures.actualPercent, QStringLiteral("--"));
    EXPECT_EQ(figures.target.price, QStringLiteral("--"));
    EXPECT_EQ(figures.target.priceDifference, QStringLiteral("--"));
    menu.itemType = 4;
    figures = CalculatePricing(menu, money);
    EXPECT_EQ(figures.unitCaption, QStringLiteral("Batch Unit:"));
    EXPECT_FALSE(figures.priceShown);
}

// The name is padded to 29 characters so that the portion starts at column 30: Flour takes 5 and
// 24 blanks follow. A longer name is overwritten, not shifted: a portion of four characters
// replaces columns 30 to 33 and the rest of the name stays. With a null name there is no padding,
// and the portion starts the line.
TEST(PrepInsertLine, NameFromColumnOneAndPortionFromColumnThirty)
{
    const QString thirtyFive = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789");
    struct Case {
        const char* name;
        Value itemName, portion;
        QString line;
    };
    for (const Case& c :
         {Case{"short name", Value(QStringLiteral("Flour")), Value(QStringLiteral("2 Lb")),
               QStringLiteral("Flour") + QString(24, u' ') + QStringLiteral("2 Lb")},
          Case{"the portion overwrites what it covers", Value(thirtyFive), Value(QStringLiteral("1 Oz")),
               thirtyFive.left(29) + QStringLiteral("1 Oz") + thirtyFive.mid(33)},
          Case{"a long name is cut at 50", Value(QString(60, u'x')), Value::null(), QString(50, u'x')},
          Case{"no name", Value::null(), Value(QStringLiteral("3 Unit")), QStringLiteral("3 Unit")}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(prepInsertLine(c.itemName, c.portion), c.line);
    }
}

// The arguments are the growth in width and height, not the window's size: the pick list alone is
// 3315 wide for an argument of 1500. The tabs start 285 beyond that width, so the two must move
// together or they would overlap.
TEST(RecipeWindowGeometry, PartsFollowTheGrowthBeyondTheDesignSize)
{
    const RecipeLayout wider = recipeLayout(1500, 300);
    EXPECT_EQ(wider.pickListWidth, 3315);
    EXPECT_EQ(wider.tabsLeft, 3600);
    EXPECT_EQ(wider.tabsHeight, 4170);
    EXPECT_EQ(wider.autoHelpTop, 5640);
    EXPECT_EQ(recipePickListWideWidth(1500), 10275);
}

} // namespace

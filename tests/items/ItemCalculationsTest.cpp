/*
 * Checks the item calculations as plain functions, without a database or window: values go in, and
 * numbers, captions or field switches come out. Quantities pass through LCD units, the common
 * smaller unit of a measure; the costs divide by them to reach a price per use unit, and the
 * display units multiply by them to show stock in the unit chosen. Optional results stand for "not
 * set", and the tests keep them apart from 0. The item type, 0 to 5, and the measure letter W, V
 * or U decide which parts apply.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "items/core/DisplayUnits.h"
#include "items/core/ItemCaptions.h"
#include "items/core/ItemCosts.h"
#include "items/core/ItemTypes.h"
#include "items/core/MeasureSystems.h"
#include "items/core/UseMeasures.h"
#include "support/ValuePrint.h"

namespace {

using namespace vesk::items;

// Positions in both the measures of the cost input and the use costs of the result, so the two
// arrays must keep the same order.
constexpr std::size_t weight = 0;
constexpr std::size_t volume = 1;
constexpr std::size_t unit = 2;

// The position in the list is the number an item stores, so rows must not be reordered or inserted
// between others: existing items would change their measure system.
TEST(MeasureSystems, EightRowsByTheNumberTheItemKeeps)
{
    struct Row {
        const char* text;
        const char* larger;
        const char* smaller;
        const char* letter;
        const char* lcd;
        // Systems without a smaller unit have 1 here, so the larger unit counts as its own smaller
        // one.
        double smallerPerLarger;
    };
    const Row expected[] = {
        {"Custom Weight", "Pound", "Ounce", "W", "Oz", 16},
        {"Custom Volume", "Cup", "", "V", "Cup", 1},
        {"Custom Unit", "Unit", "", "U", "Unit", 1},
        {"Pounds & Ounces", "Pound", "Ounce", "W", "Oz", 16},
        {"Gallons & Ounces", "Gallon", "Ounce", "W", "Oz", 128},
        {"Quarts & Ounces", "Quart", "Ounce", "W", "Oz", 32},
        {"Kilos & Grams", "Kilo", "Gram", "W", "G", 1000},
        {"Liters & Mils", "Liter", "Mil", "W", "Mil", 1000},
    };
    // An assertion that ends the test, since the loop below would otherwise index past a shorter
    // list.
    ASSERT_EQ(measureSystems().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].text);
        const MeasureSystem& system = measureSystems()[i];
        EXPECT_EQ(system.listText, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(system.largerUnit, QString::fromUtf8(expected[i].larger));
        EXPECT_EQ(system.smallerUnit, QString::fromUtf8(expected[i].smaller));
        EXPECT_EQ(system.measureLetter, QString::fromUtf8(expected[i].letter));
        EXPECT_EQ(system.lcdAbbreviation, QString::fromUtf8(expected[i].lcd));
        EXPECT_DOUBLE_EQ(system.smallerPerLarger, expected[i].smallerPerLarger);
    }
    EXPECT_EQ(measureSystemTexts().size(), 8);
}

TEST(MeasureSystems, TheWeightSplitsIntoWholeLargerUnitsAndARestInSmallerUnits)
{
    // What the measure-system choice does with an item's LCD weight per stock unit, which the item
    // keeps in ounces: the metric systems turn the ounces into grams or millilitres first.
    struct Case {
        int system;
        double lcd;
        MeasureSplit split;
    };
    // The whole part is rounded down, not towards zero, so the rest stays positive: -4 ounces are
    // -1 pound and 12 ounces. For the metric systems, 75 ounces are 2126.2142 grams, giving 2
    // kilos and 126.2142 grams, with the rest rounded to four decimals. Just about 1000 grams,
    // from 35.27396195 ounces, must give 1 and 0, with no trace of a rest.
    for (const Case& c : {Case{5, 40, {1, 8}}, Case{3, 40, {2, 8}}, Case{3, 12.5, {0, 12.5}},
                          Case{0, 40, {2, 8}}, Case{4, 200, {1, 72}}, Case{3, 48, {3, 0}}, Case{3, 0, {0, 0}},
                          Case{3, -4, {-1, 12}}, Case{6, 75, {2, 126.2142}}, Case{6, 35.27396195, {1, 0}},
                          Case{7, 33.8140226, {1, 0}}, Case{7, 50, {1, 478.6765}}}) {
        SCOPED_TRACE(testing::Message() << c.system << " " << c.lcd);
        EXPECT_EQ(splitWeightLcd(measureSystems()[std::size_t(c.system)], c.lcd), c.split);
    }
}

TEST(UseMeasures, LcdUnitsOfAPairKeepFourDecimals)
{
    struct Case {
        double quantity;
        double conversion;
        double lcd;
    };
    // The product is rounded, not the quantity: 0.333333 times 3 is 0.999999 and becomes 1, while
    // 1.23456 times 1 becomes 1.2346. A third of a unit entered by hand thus still adds up to a
    // whole one.
    for (const Case& c : {Case{10, 16, 160}, Case{8, 1, 8}, Case{0.333333, 3, 1}, Case{0, 16, 0},
                          Case{1.23456, 1, 1.2346}, Case{1.5, 0.1, 0.15}, Case{-2, 16, -32}}) {
        SCOPED_TRACE(c.quantity);
        EXPECT_DOUBLE_EQ(lcdUnits(c.quantity, c.conversion), c.lcd);
    }
    // Ten of a measure of 16 and eight of a measure of 1: 168 per stock unit.
    EXPECT_DOUBLE_EQ(lcdUnits(10, 16) + lcdUnits(8, 1), 168);
}

// No trimming and no change of case: "w" and "W " name no measure. Callers get an empty optional
// and have to handle it.
TEST(UseMeasures, TheLetterIsComparedExactly)
{
    EXPECT_EQ(measureOfLetter(u"W"), UseMeasure::Weight);
    EXPECT_EQ(measureOfLetter(u"V"), UseMeasure::Volume);
    EXPECT_EQ(measureOfLetter(u"U"), UseMeasure::Unit);
    EXPECT_EQ(measureOfLetter(u"w"), std::nullopt);
    EXPECT_EQ(measureOfLetter(u""), std::nullopt);
    EXPECT_EQ(measureOfLetter(u"W "), std::nullopt);
}

// The base item for the cost tests, which change one or two fields at a time. Their expected
// numbers are worked out from these values, so a change here breaks them together.
ItemCostInput weightItem()
{
    // 10.00 a case of 4 stock units, 16 ounces each, used by the pound.
    ItemCostInput input{.purchaseCost = 10,
                        .discountPercent = 10,
                        .surchargePercent = 5,
                        .perpetualCost = 8,
                        .periodicCost = 12,
                        .yieldPercent = 100,
                        .stockPerPurchase = 4,
                        .measureLetter = QStringLiteral("W")};
    // LCD units per stock unit, then LCD units per use unit. Weight gives 16/16 = 1 use unit per
    // stock unit and so 4 a case; unit gives 2/1 and so 8 a case. Volume has 0 LCD units, which
    // leaves it without a cost.
    input.measures[weight] = {16, 16.0};
    input.measures[volume] = {0, 8.0};
    input.measures[unit] = {2, 1.0};
    return input;
}

TEST(ItemCosts, NetCostTakesTheDiscountOffAndPutsTheSurchargeOn)
{
    const ItemCosts costs = calculateItemCosts(weightItem());
    // Both percentages are taken of the purchase cost of 10: 10 - 1 + 0.5 = 9.5. Applying the
    // surcharge to the discounted price would give 9.45.
    EXPECT_DOUBLE_EQ(costs.netCost, 9.5);
    ASSERT_TRUE(costs.stockCost);
    EXPECT_DOUBLE_EQ(*costs.stockCost, 9.5 / 4);
    // Four pounds in a case.
    ASSERT_TRUE(costs.useCosts[weight]);
    EXPECT_DOUBLE_EQ(*costs.useCosts[weight], 9.5 / 4);
    ASSERT_TRUE(costs.ingredientCosts);
    // The last cost starts from the net cost, 9.5, and so carries the discount and the surcharge.
    EXPECT_DOUBLE_EQ(costs.ingredientCosts->last, 9.5 / 4);
    // The averages as stored: no discount, no surcharge.
    EXPECT_EQ(costs.ingredientCosts->perpetual, 8.0 / 4);
    EXPECT_EQ(costs.ingredientCosts->periodic, 12.0 / 4);
}

TEST(ItemCosts, YieldRaisesTheUseCostsAndNotTheStockCost)
{
    struct Case {
        const char* name;
        double yield;
        double factor; // of the use costs
    };
    // The factor is 100 divided by the yield: 50 gives 2 and 80 gives 1.25. A yield of 0 counts as
    // none given and leaves the costs unchanged instead of dividing by zero.
    for (const Case& c :
         {Case{"half", 50, 2}, Case{"none given", 0, 1}, Case{"whole", 100, 1}, Case{"eighty", 80, 1.25}}) {
        SCOPED_TRACE(c.name);
        ItemCostInput input = weightItem();
        input.yieldPercent = c.yield;
        const ItemCosts costs = calculateItemCosts(input);
        EXPECT_DOUBLE_EQ(*costs.stockCost, 9.5 / 4);
        EXPECT_DOUBLE_EQ(*costs.useCosts[weight], 9.5 / 4 * c.factor);
        EXPECT_DOUBLE_EQ(*costs.useCosts[unit], 9.5 / 8 * c.factor);
        // The stored averages are raised by the yield too: 8.00 over 4 use units is 2, and 4 at
        // half yield.
        EXPECT_DOUBLE_EQ(*costs.ingredientCosts->perpetual, 2 * c.factor);
    }
}

TEST(ItemCosts, AMeasureWithoutAUseUnitIsNotSet)
{
    struct Case {
        const char* name;
        std::optional<double> conversion;
        double lcdPerStock;
        double stockPerPurchase;
    };
    // Each case takes away one thing the use cost is divided by or worked out from. The result has
    // to be an empty optional, not 0 or infinity, so that a missing cost is not taken for a free
    // item.
    for (const Case& c :
         {Case{"no measure of that name", std::nullopt, 16, 4}, Case{"a conversion of 0", 0.0, 16, 4},
          Case{"no LCD units per stock unit", 16.0, 0, 4}, Case{"no stock units", 16.0, 16, 0}}) {
        SCOPED_TRACE(c.name);
        ItemCostInput input = weightItem();
        input.measures[weight] = {c.lcdPerStock, c.conversion};
        input.stockPerPurchase = c.stockPerPurchase;
        const ItemCosts costs = calculateItemCosts(input);
        EXPECT_FALSE(costs.useCosts[weight]);
        // The item's own measure: the last cost becomes 0, the averages keep what they hold.
        ASSERT_TRUE(costs.ingredientCosts);
        EXPECT_EQ(costs.ingredientCosts->last, 0);
        EXPECT_FALSE(costs.ingredientCosts->perpetual);
        EXPECT_FALSE(costs.ingredientCosts->periodic);
    }
}

TEST(ItemCosts, OnlyTheItemsOwnMeasureWritesTheIngredientCosts)
{
    // With U as its own measure the last cost is 9.5/8 = 1.1875, from the 8 units in a case. The
    // weight cost is still worked out, but the ingredient costs are not taken from it.
    ItemCostInput input = weightItem();
    input.measureLetter = QStringLiteral("U");
    ItemCosts costs = calculateItemCosts(input);
    EXPECT_DOUBLE_EQ(costs.ingredientCosts->last, 9.5 / 8);
    EXPECT_TRUE(costs.useCosts[weight]);
    // Volume has no LCD units per stock unit: shown as not set, written nowhere.
    EXPECT_FALSE(costs.useCosts[volume]);

    // A lower-case letter matches no measure, so there are no ingredient costs at all, unlike a
    // known measure without a use unit, which gives a last cost of 0.
    input.measureLetter = QStringLiteral("w");
    costs = calculateItemCosts(input);
    EXPECT_FALSE(costs.ingredientCosts);
}

TEST(ItemCosts, PricingFromTheNetStockCost)
{
    ItemCostInput input = weightItem();
    // The net stock cost is 9.5/4 = 2.375, and the prices are that cost divided by the percentages
    // wanted.
    input.sellingPrice = 9.5;
    input.targetPercent = 25;
    input.maxPercent = 40;
    input.minPercent = 0;
    ItemCosts costs = calculateItemCosts(input);
    // 2.375 of 9.50 is 25 percent.
    EXPECT_DOUBLE_EQ(*costs.currentCostPercent, 25);
    // In the order target, maximum, minimum: 2.375/0.25 = 9.5 and 2.375/0.40 = 5.9375. The minimum
    // of 0 percent gives a price of 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(costs.prices[0], 9.5);
    EXPECT_DOUBLE_EQ(costs.prices[1], 5.9375);
    EXPECT_EQ(costs.prices[2], 0);

    // A price of 0 leaves nothing to take a percentage of, so the cost percent is empty.
    input.sellingPrice = 0;
    costs = calculateItemCosts(input);
    EXPECT_FALSE(costs.currentCostPercent);
    input.sellingPrice = 5;
    // Without stock units in a case there is no stock cost; the cost percent is then empty as
    // well, although there is a price, and the suggested price is 0.
    input.stockPerPurchase = 0;
    costs = calculateItemCosts(input);
    EXPECT_FALSE(costs.currentCostPercent);
    EXPECT_FALSE(costs.stockCost);
    EXPECT_EQ(costs.prices[0], 0);
}

// The stock unit, Can, serves for more than one entry: it appears as "Count", as "Sale" and, for
// the batch types, as "Batch".
DisplayUnitNames units()
{
    return {.purchaseUnit = QStringLiteral("Case"),
            .stockUnit = QStringLiteral("Can"),
            .weightUseUnit = QStringLiteral("Ounce"),
            .volumeUseUnit = QStringLiteral("Cup"),
            .unitUseUnit = QStringLiteral("Unit")};
}

TEST(DisplayUnits, TheEntriesFollowTheItemType)
{
    struct Case {
        int type;
        const char* letter;
        // The position stored earlier. It is kept only if the list for this type and letter is
        // long enough: 3 is valid among the four entries of type 1 with V, but falls back to 0
        // among the three of type 0.
        int remembered;
        QStringList entries;
        int choice;
    };
    // An unknown letter drops the use entry and shortens the list. Types 3 and 4 have no purchase
    // entry, so position 0 means the purchase unit for types 0 and 1 but the stock unit for these
    // two. Code that reads a choice must know the type as well.
    const Case cases[] = {
        {0, "W", 2, {"Purchase: Case", "Count: Can", "Weight Use: Ounce"}, 2},
        {0, "W", 3, {"Purchase: Case", "Count: Can", "Weight Use: Ounce"}, 0},
        {0, "x", 2, {"Purchase: Case", "Count: Can"}, 0},
        {1, "V", 3, {"Purchase: Case", "Count: Can", "Sale: Can", "Volume Use: Cup"}, 3},
        {1, "U", 2, {"Purchase: Case", "Count: Can", "Sale: Can", "Unit Use: Unit"}, 2},
        {1, "", 3, {"Purchase: Case", "Count: Can", "Sale: Can"}, 0},
        {2, "U", 1, {"N/A to Menu Item"}, 0},
        {3, "W", 1, {"Batch: Can", "Weight Use: Ounce"}, 0},
        {4, "V", 0, {"Batch: Can", "Volume Use: Cup"}, 0},
        {5, "W", 2, {"N/A to Financial Item"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << " letter " << c.letter << " choice " << c.remembered);
        const DisplayUnitList list =
            displayUnitList(c.type, QString::fromLatin1(c.letter), units(), c.remembered);
        EXPECT_EQ(list.entries, c.entries);
        EXPECT_EQ(list.choice, c.choice);
    }
}

TEST(DisplayUnits, TheFactorByTypeAndChoice)
{
    // The three values are picked so that each outcome can be told apart: 7 is the factor kept, 4
    // counts in stock units, 4 * 3 = 12 counts in use units, and 1 leaves purchase units.
    constexpr double previous = 7;
    constexpr double k = 4;
    constexpr double x = 3;
    struct Case {
        int type;
        int choice;
        // Empty and 0 are different: empty keeps the previous factor, while 0 makes the product 0,
        // which is replaced by 1.
        std::optional<double> perStock;
        double factor;
    };
    // For type 1, choices 1 and 2 both give 4, since count and sale use the same unit. For types 3
    // and 4 the list starts at the stock unit, so choice 0 gives 4 already. A choice beyond the
    // type's list keeps the previous factor of 7.
    const Case cases[] = {
        {0, 0, x, 1},
        {0, 1, x, k},
        {0, 2, x, k * x},
        {0, 3, x, previous},
        {1, 0, x, 1},
        {1, 1, x, k},
        {1, 2, x, k},
        {1, 3, x, k * x},
        {2, 0, x, 1},
        {2, 1, x, previous},
        {5, 0, x, 1},
        {5, 3, x, previous},
        {3, 0, x, k},
        {3, 1, x, k * x},
        {4, 2, x, previous},
        // An item whose measure letter is none of W, V, U keeps the factor where the use unit counts.
        {0, 2, std::nullopt, previous},
        {1, 3, std::nullopt, previous},
        // A use unit that is no measure: no use units per stock unit, so a factor of 0, which becomes 1.
        {0, 2, 0.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " choice " << c.choice);
        EXPECT_DOUBLE_EQ(displayUnitFactor(c.type, c.choice, k, c.perStock, previous), c.factor);
    }
    // Counting a case of no stock units would show nothing: the quantities stay in purchase units.
    EXPECT_EQ(displayUnitFactor(0, 1, 0, x, previous), 1);
    // A kept factor of 0 is replaced by 1 too, so the quantities do not all turn to 0.
    EXPECT_EQ(displayUnitFactor(0, 3, k, x, 0), 1);
}

// 48 LCD units at 16 per use unit make 3 use units. A conversion of 0 and a missing one both give
// 0, which displayUnitFactor turns into a factor of 1.
TEST(DisplayUnits, UseUnitsPerStockNeverDivideByZero)
{
    EXPECT_DOUBLE_EQ(useUnitsPerStock(48, 16.0), 3);
    EXPECT_EQ(useUnitsPerStock(48, 0.0), 0);
    EXPECT_EQ(useUnitsPerStock(48, std::nullopt), 0);
}

TEST(DisplayUnits, StockQuantitiesInTheChosenUnit)
{
    // All five quantities are multiplied by the factor of 12, fractions included: 1.5 becomes 18
    // and 11.5 becomes 138. The stock on hand comes out under the name counted.
    const StockQuantities shown = stockQuantities(
        {.standardOrder = 2, .minParLevel = 1.5, .stockOnHand = 10, .estimated = 11.5, .lastUse = 4}, 12);
    EXPECT_DOUBLE_EQ(shown.standardOrder, 24);
    EXPECT_DOUBLE_EQ(shown.minParLevel, 18);
    EXPECT_DOUBLE_EQ(shown.counted, 120);
    EXPECT_DOUBLE_EQ(shown.estimated, 138);
    EXPECT_DOUBLE_EQ(shown.lastUse, 48);
}

TEST(ItemCaptions, YieldChange)
{
    struct Case {
        double yield;
        const char* caption;
    };
    // The change is 100 divided by the yield, less one, in whole percent rounded down: 33 gives
    // 203.03 and so 203, and 87.5 gives 14.28 and so 14. Rounding down also holds below zero, so
    // 150 gives -33.33 and is shown as -34.
    for (const Case& c : {Case{100, "100% yield makes no cost or raw use change"},
                          Case{80, "80% yield changes cost and raw use by 25%"},
                          Case{150, "150% yield changes cost and raw use by -34%"},
                          Case{33, "33% yield changes cost and raw use by 203%"},
                          Case{87.5, "87.5% yield changes cost and raw use by 14%"},
                          Case{120, "120% yield changes cost and raw use by -17%"}}) {
        SCOPED_TRACE(c.yield);
        EXPECT_EQ(yieldChangeCaption(c.yield), QString::fromLatin1(c.caption));
    }
    EXPECT_EQ(yieldCostHeading(QStringLiteral("90")), QStringLiteral("Net Costs @ 90% Yield Per:"));
}

// Only the first unit is made plural, and blanks around both are dropped. Endings in x, ss or ch
// take "es", a y after a consonant becomes "ies" but after a vowel takes "s", and Lbs stays as it
// is. A name in capitals gets a capital S. An empty or blank name is replaced by "Stock Units" or
// "Purchase Unit".
TEST(ItemCaptions, UnitCaptions)
{
    struct Case {
        const char* stock;
        const char* purchase;
        const char* caption;
    };
    // The plural as it is written, and the words for a unit not named yet.
    for (const Case& c :
         {Case{" Bottle ", "Case", "Bottles per Case:"}, Case{"Each", "Each", "Eaches per Each:"},
          Case{"Box", "Case", "Boxes per Case:"}, Case{"Glass", "Tray", "Glasses per Tray:"},
          Case{"Berry", "Pint", "Berries per Pint:"}, Case{"Tray", "Case", "Trays per Case:"},
          Case{"Lbs", "Sack", "Lbs per Sack:"}, Case{"Fluid Oz", "Jug", "Fluid Ozs per Jug:"},
          Case{"CASE", "PALLET", "CASES per PALLET:"}, Case{"", "Bag", "Stock Units per Bag:"},
          Case{"Bottle", " ", "Bottles per Purchase Unit:"}}) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(stockPerPurchaseCaption(QString::fromLatin1(c.stock), QString::fromLatin1(c.purchase)),
                  QString::fromLatin1(c.caption));
    }
    // The letter picks the first word, and the unit's trailing blank must not end up before the
    // colon.
    EXPECT_EQ(unitsPerStockCaption(QStringLiteral("W"), QStringLiteral("Case ")),
              QStringLiteral("Weight per Case:"));
    EXPECT_EQ(unitsPerStockCaption(QStringLiteral("W"), QString()), QStringLiteral("Weight per Stock Unit:"));
    EXPECT_EQ(unitsPerStockCaption(QStringLiteral("V"), QStringLiteral("Jug")),
              QStringLiteral("Volume per Jug:"));
    EXPECT_EQ(unitsPerStockCaption(QStringLiteral("U"), QStringLiteral("Pack")),
              QStringLiteral("Units per Pack:"));
    // The letter is compared exactly here as well. An unknown one gives no caption at all, so the
    // caller has to decide what to show.
    EXPECT_EQ(unitsPerStockCaption(QStringLiteral("u"), QStringLiteral("Pack")), std::nullopt);
}

// A text that names no measure or period type is told with the names there are, and what becomes of
// the item: not left with the text, or stored keeping what it had.
TEST(ItemCaptions, AnUnknownMeasureOrPeriodTypeIsToldWhichThereAre)
{
    struct Case {
        // Empty when the text could name a measure of any kind; the message then says "measure"
        // without weight, volume or unit before it.
        std::optional<UseMeasure> kind;
        QStringList names;
        // With an empty text the message asks for a correction before leaving the item. Otherwise
        // it names the field that keeps its earlier value.
        const char* kept;
        const char* text;
    };
    const QStringList three{QStringLiteral("Cup"), QStringLiteral("Fluid Oz (FlOz)"),
                            QStringLiteral("Quart (Qt)")};
    // The wording follows the number of names: three are joined by commas and a final "and", one
    // turns to the singular with "choose it", and none leaves adding the measure as the only way
    // on.
    const Case cases[] = {
        {UseMeasure::Volume, three, "",
         "No volume measure is named or abbreviated 'Splash', and none has a name beginning with it.  The "
         "volume measures are Cup, Fluid Oz (FlOz) and Quart (Qt).  Type or choose one of them, or add "
         "'Splash' to the measures, before leaving this item."},
        {UseMeasure::Volume,
         {QStringLiteral("Cup")},
         "",
         "No volume measure is named or abbreviated 'Splash', and none has a name beginning with it.  The "
         "only "
         "volume measure is Cup.  Type or choose it, or add 'Splash' to the measures, before leaving this "
         "item."},
        {UseMeasure::Volume,
         {},
         "",
         "No volume measure is named or abbreviated 'Splash', and none has a name beginning with it.  There "
         "are no volume measures yet: add 'Splash' to the measures before leaving this item."},
        {std::nullopt, three, "use unit",
         "No measure is named or abbreviated 'Splash', and none has a name beginning with it.  The measures "
         "are Cup, Fluid Oz (FlOz) and Quart (Qt).  Type or choose one of them, or add 'Splash' to the "
         "measures.  The item's use unit stays as it was."},
        {UseMeasure::Weight,
         {},
         "yield measure",
         "No weight measure is named or abbreviated 'Splash', and none has a name beginning with it.  There "
         "are no weight measures yet: add 'Splash' to the measures.  The item's yield measure stays as it "
         "was."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The text is passed with blanks around it and quoted in the message without them.
        EXPECT_EQ(
            unknownMeasureText(c.kind, QStringLiteral(" Splash "), c.names, QString::fromLatin1(c.kept)),
            QString::fromLatin1(c.text));
    }
    // The names are listed in the order given, not sorted again, and the trailing blank of the
    // typed text is dropped.
    EXPECT_EQ(
        unknownPeriodTypeText(QStringLiteral("Fortnight "),
                              {QStringLiteral("ANNUAL"), QStringLiteral("Daily"), QStringLiteral("Weekly")}),
        QStringLiteral("No period type is named 'Fortnight' or has a name beginning with it.  The period "
                       "types are ANNUAL, Daily and Weekly.  Type or choose one of them, or add 'Fortnight' "
                       "to the period types, before leaving this item."));
}

TEST(ItemCaptions, LcdUnitsInOuncesOrGrams)
{
    const QString format = QStringLiteral("##,##0.00");
    LcdUnitCaptions captions = lcdUnitCaptions(16, 32, 12, false, format);
    EXPECT_EQ(captions.weight, QStringLiteral("16.00 Oz"));
    EXPECT_EQ(captions.volume, QStringLiteral("32.00 FlOz"));
    EXPECT_EQ(captions.units, QStringLiteral("12.00"));
    // The same amounts in metric: 16 ounces are 453.59 grams and 32 fluid ounces are 946.35
    // millilitres. The units have no metric form and stay at 12.00 without an abbreviation.
    captions = lcdUnitCaptions(16, 32, 12, true, format);
    EXPECT_EQ(captions.weight, QStringLiteral("453.59 Gm"));
    EXPECT_EQ(captions.volume, QStringLiteral("946.35 Ml"));
    EXPECT_EQ(captions.units, QStringLiteral("12.00"));
}

TEST(ItemCaptions, VendorContactBlock)
{
    // Lines are parted by a carriage return alone, with no line feed. Empty parts keep their
    // place, so the missing second address line shows as two returns in a row and the block keeps
    // its number of lines.
    const QChar cr(13);
    VendorContact vendor{.firstName = QStringLiteral("Maria"),
                         .lastName = QStringLiteral("Delgado"),
                         .companyName = QStringLiteral("Green Valley Produce Co."),
                         .addressLine1 = QStringLiteral("1450 Orchard Road"),
                         .city = QStringLiteral("Riverton"),
                         .state = QStringLiteral("OH"),
                         .zipCode = QStringLiteral("43215"),
                         .phoneNumber = QStringLiteral("555-0142")};
    // No second address line: an empty fourth line; no area code: the phone line starts with a blank.
    EXPECT_EQ(vendorContactBlock(vendor),
              QStringLiteral("Maria Delgado") + cr + QStringLiteral("Green Valley Produce Co.") + cr +
                  QStringLiteral("1450 Orchard Road") + cr + cr + QStringLiteral("Riverton OH, 43215") + cr +
                  QStringLiteral(" 555-0142"));
}

TEST(ItemCaptions, ContainerWeights)
{
    const QString format = QStringLiteral("##,##0.00");
    struct Case {
        const char* name;
        // The values are the full weight, the empty weight, the ounces in one unit of the weight's
        // measure, the volume in fluid ounces and whether to show metric.
        ContainerWeightsInput input;
        const char* net;
        const char* unit;
        const char* density;
    };
    // The net weight is full less empty, times the conversion: (2 - 0.5) * 16 = 24, and 24/48
    // gives a density of 0.50. In metric both sides are converted, 453.59 grams over about 751.17
    // millilitres, hence 0.60 and not 0.63. A volume of 0 gives a text instead of a division, a
    // missing measure counts as a weight of 0, and an empty weight above the full one is shown as
    // negative.
    const Case cases[] = {
        {"ounces", {20, 4, 1.0, 25.4, false}, "16", "Oz", "0.63 Oz/FlOz"},
        {"grams", {20, 4, 1.0, 25.4, true}, "453.592370637561", "Gm", "0.60 Gm/Ml"},
        {"empty above full", {4, 20, 1.0, 25.4, false}, "-16", "Oz", "-0.63 Oz/FlOz"},
        {"no volume", {20, 4, 1.0, 0, false}, "16", "Oz", "Volume Not Set"},
        {"no such measure", {20, 4, std::nullopt, 25.4, false}, "0", "Oz", "0.00 Oz/FlOz"},
        {"pounds", {2, 0.5, 16.0, 48, false}, "24", "Oz", "0.50 Oz/FlOz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContainerWeights weights = containerWeights(c.input, format);
        // The net weight is a text with its full digits; the number format is applied only to the
        // density.
        EXPECT_EQ(weights.netWeight, QString::fromLatin1(c.net));
        EXPECT_EQ(weights.unit, QString::fromLatin1(c.unit));
        EXPECT_EQ(weights.density, QString::fromLatin1(c.density));
    }
}

TEST(ItemTypes, TheFieldsEachTypeUses)
{
    // The position in the list is the type number used throughout these tests, so the order of the
    // names is part of what is checked.
    EXPECT_EQ(itemTypeNames(), (QStringList{"Non-Sale Stock", "For-Sale Stock", "For-Sale Menu Item",
                                            "Non-Stock Batch", "For-Stock Batch", "Financial"}));
    struct Classes {
        int type;
        bool stock, product, location, vendor;
    };
    // Types 2 and 5 are not stocked and have only the product class; type 0, which is not for
    // sale, is the one type without it.
    for (const Classes& c : {Classes{0, true, false, true, true}, Classes{1, true, true, true, true},
                             Classes{2, false, true, false, false}, Classes{3, true, true, true, true},
                             Classes{4, true, true, true, true}, Classes{5, false, true, false, false}}) {
        SCOPED_TRACE(c.type);
        const ClassesTabFields fields = classesTabFields(c.type);
        EXPECT_EQ(fields.stockClass, c.stock);
        EXPECT_EQ(fields.productClass, c.product);
        EXPECT_EQ(fields.location, c.location);
        EXPECT_EQ(fields.vendor, c.vendor);
    }
    struct Purchase {
        int type;
        bool buying, ordering;
    };
    // The batch types 3 and 4 can be ordered but not bought, so the two switches cannot be
    // replaced by one.
    for (const Purchase& c :
         {Purchase{0, true, true}, Purchase{1, true, true}, Purchase{2, false, false},
          Purchase{3, false, true}, Purchase{4, false, true}, Purchase{5, false, false}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(purchaseTabFields(c.type).buying, c.buying);
        EXPECT_EQ(purchaseTabFields(c.type).ordering, c.ordering);
    }
    // Only types 0 and 1 use measures. The loop runs to ItemTypeCount, so a type added later is
    // expected not to use them until this line says otherwise.
    for (int type = 0; type < ItemTypeCount; ++type)
        EXPECT_EQ(usesMeasures(type), type < 2) << type;
}

TEST(ItemTypes, ThePricingTabByType)
{
    struct Case {
        int type;
        bool target, maxMin, price, revenue, weights, suggested;
        const char* caption;
    };
    // Types 1 and 2 both have a selling price, but only type 1 also has bottle revenue, container
    // weights and suggested prices. Type 5 keeps just the target percent. The types without a
    // selling price still get a caption, "N/A to Type".
    const Case cases[] = {
        {0, false, false, false, true, true, false, "N/A to Type"},
        {1, true, true, true, true, true, true, "Bottle Price"},
        {2, true, true, true, false, false, false, "Sale Price"},
        {3, false, false, false, true, true, false, "N/A to Type"},
        {4, false, false, false, true, true, false, "N/A to Type"},
        {5, true, false, false, false, false, false, "N/A to Type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The stock unit is passed with blanks around it, and type 1 must show it trimmed as
        // "Bottle Price". Type 2 reads "Sale Price" whatever the unit is.
        const PricingTabFields fields = pricingTabFields(c.type, QStringLiteral(" Bottle "));
        EXPECT_EQ(fields.targetPercent, c.target);
        EXPECT_EQ(fields.maxAndMinPercent, c.maxMin);
        EXPECT_EQ(fields.sellingPrice, c.price);
        EXPECT_EQ(fields.bottleRevenue, c.revenue);
        EXPECT_EQ(fields.containerWeights, c.weights);
        EXPECT_EQ(fields.suggestedPrices, c.suggested);
        EXPECT_EQ(fields.priceCaption, QString::fromLatin1(c.caption));
    }
}

} // namespace

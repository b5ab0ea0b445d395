// The Purchase, Sales, Production and Costs pages' figures without the window.

#include <gtest/gtest.h>

#include "itemstats/core/NetCosts.h"
#include "itemstats/core/ProductionHistory.h"
#include "itemstats/core/PurchaseHistory.h"
#include "itemstats/core/SalesHistory.h"
#include "platform/runtime/DateTime.h"
#include "support/ValuePrint.h"

namespace {

using namespace vesk;
using namespace vesk::itemstats;

// The percent pattern carries no percent sign, so the expected percentages are bare numbers such
// as 25.00. The money pattern has two decimals, yet the summary amounts of the sales and
// production pages are expected in whole units.
const StatsFormats formats{.quantity = QStringLiteral("##,##0.00"),
                           .money = QStringLiteral("$#,##0.00"),
                           .percent = QStringLiteral("##0.00")};

// A day of March 2026, which the pages print as 3/5/2026 for day(5). The result of fromParts is
// dereferenced unchecked, so d must be a real day of that month, 1 to 31.
Value day(int d)
{
    return Value(*DateTime::fromParts(2026, 3, d));
}

using Row = std::array<const char*, 4>;

// The four texts are checked without stopping at the first mismatch, so one run shows the whole
// row. A failure is reported at a line in here, whichever test called, so callers set SCOPED_TRACE
// to name the case and, where they loop over rows, the row.
void expectRow(const HistoryRowTexts& row, const Row& expected)
{
    EXPECT_EQ(row.date, QString::fromLatin1(expected[0]));
    EXPECT_EQ(row.figure, QString::fromLatin1(expected[1]));
    EXPECT_EQ(row.change, QString::fromLatin1(expected[2]));
    EXPECT_EQ(row.percent, QString::fromLatin1(expected[3]));
}

// Rows 0 to 2 hold the third last, second last and last purchase, rows 3 and 4 the highest and
// lowest cost. Rows 1 and 2 are compared with the row above them, rows 3 and 4 with the last
// purchase in row 2. The percentage divides by the newer cost: from 1.50 to 2.00 is 0.50 / 2.00 =
// 25.00, and it is "--" when that cost is 0.
TEST(PurchaseHistory, CostRowsAgainstTheOlderPurchase)
{
    // In the factor 12 case 14 / 12 becomes 1.1667 and 13 / 12 becomes 1.0833. Their difference of
    // 0.0834 over 1.1667 gives 7.15, where unrounded costs would give 1 / 14 = 7.14. The expected
    // texts therefore depend on rounding before subtracting.
    struct Case {
        const char* name;
        std::array<Value, PurchaseRows> dates;
        std::array<double, PurchaseRows> costs;
        // An empty factor turns a recorded cost into "Not Set", and a change too if there is a
        // purchase to compare with. Without one the change stays "--", as in row 2 of the last
        // case.
        std::optional<double> factor;
        std::array<Row, PurchaseRows> rows;
    };
    // Three different ways for a date to be absent. A null value and the sentinel read "No Record"
    // in every row they are used in here. The empty date does so in rows 0 to 2 but is printed as
    // 1/1/100 in the highest and lowest rows, where the cost is shown as well.
    const Value none;
    const Value empty(DateTime::emptyDate());
    const Value blank(DateTime::sentinel());
    const Case cases[] = {
        {"no statistics row",
         {none, none, none, none, none},
         {0, 0, 0, 0, 0},
         1.0,
         {Row{"No Record", "--", "--", "--"}, Row{"No Record", "--", "--", "--"},
          Row{"No Record", "--", "--", "--"}, Row{"No Record", "--", "--", "--"},
          Row{"No Record", "--", "--", "--"}}},
        {"one purchase",
         {empty, empty, day(5), day(5), day(5)},
         {0, 0, 2, 2, 2},
         1.0,
         {Row{"No Record", "--", "--", "--"}, Row{"No Record", "--", "--", "--"},
          Row{"3/5/2026", "$2.00", "--", "--"}, Row{"3/5/2026", "$2.00", "$0.00", "0.00"},
          Row{"3/5/2026", "$2.00", "$0.00", "0.00"}}},
        {"the percentage is of the newer cost",
         {day(1), day(2), day(3), day(3), day(2)},
         {1, 1.5, 2, 2, 1},
         1.0,
         {Row{"3/1/2026", "$1.00", "--", "--"}, Row{"3/2/2026", "$1.50", "$0.50", "33.33"},
          Row{"3/3/2026", "$2.00", "$0.50", "25.00"}, Row{"3/3/2026", "$2.00", "$0.00", "0.00"},
          Row{"3/2/2026", "$1.00", "$1.00", "50.00"}}},
        {"second on record, third not",
         {empty, day(2), day(3), blank, blank},
         {0, 1.5, 2, 0, 0},
         1.0,
         {Row{"No Record", "--", "--", "--"}, Row{"3/2/2026", "$1.50", "--", "--"},
          Row{"3/3/2026", "$2.00", "$0.50", "25.00"}, Row{"No Record", "--", "--", "--"},
          Row{"No Record", "--", "--", "--"}}},
        {"a last cost of 0 against a highest of 3",
         {empty, empty, day(3), day(1), day(3)},
         {0, 0, 0, 3, 0},
         1.0,
         {Row{"No Record", "--", "--", "--"}, Row{"No Record", "--", "--", "--"},
          Row{"3/3/2026", "$0.00", "--", "--"}, Row{"3/1/2026", "$3.00", "-$3.00", "--"},
          Row{"3/3/2026", "$0.00", "$0.00", "--"}}},
        {"highest and lowest at the empty date are shown",
         {empty, empty, empty, empty, empty},
         {0, 0, 0, 4, 1},
         1.0,
         {Row{"No Record", "--", "--", "--"}, Row{"No Record", "--", "--", "--"},
          Row{"No Record", "--", "--", "--"}, Row{"1/1/100", "$4.00", "--", "--"},
          Row{"1/1/100", "$1.00", "--", "--"}}},
        {"factor 12: costs rounded to four decimals first",
         {day(1), day(2), day(3), day(3), day(1)},
         {12, 13, 14, 14, 12},
         12.0,
         {Row{"3/1/2026", "$1.00", "--", "--"}, Row{"3/2/2026", "$1.08", "$0.08", "7.69"},
          Row{"3/3/2026", "$1.17", "$0.08", "7.15"}, Row{"3/3/2026", "$1.17", "$0.00", "0.00"},
          Row{"3/1/2026", "$1.00", "$0.17", "14.29"}}},
        {"a unit without a factor",
         {empty, empty, day(3), day(3), day(3)},
         {0, 0, 2, 2, 2},
         std::nullopt,
         {Row{"No Record", "--", "--", "--"}, Row{"No Record", "--", "--", "--"},
          Row{"3/3/2026", "Not Set", "--", "--"}, Row{"3/3/2026", "Not Set", "Not Set", "Not Set"},
          Row{"3/3/2026", "Not Set", "Not Set", "Not Set"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built afresh for each case, so that no date or cost of the case before can fill a row.
        PurchaseFigures figures;
        figures.dates = c.dates;
        // The costs are present even where the date is not, so it is the date that decides on "No
        // Record". A cost of 0 on a real date is shown as $0.00.
        for (int row = 0; row < PurchaseRows; ++row)
            figures.costs[row] = Value(c.costs[row]);
        const PurchasePageTexts page = purchasePageTexts(figures, c.factor, QStringLiteral("Case"), formats);
        // The unit name is made plural by adding an s, and the sentence stays the same when the
        // unit has no factor.
        EXPECT_EQ(page.unitsSentence, QStringLiteral("All quantities and unit costs are in Cases."));
        for (int row = 0; row < PurchaseRows; ++row) {
            SCOPED_TRACE(row);
            expectRow(page.rows[row], c.rows[row]);
        }
    }
}

// Quantities are multiplied by the factor while unit costs are divided by it, and amounts are left
// alone. The average is the amount over the converted quantity, so 48.00 over 2 x 12 = 24 gives
// $2.00.
TEST(PurchaseHistory, SummaryByPeriod)
{
    struct Case {
        const char* name;
        // A null quantity or amount counts as 0 and is formatted as such, and the average becomes
        // "--" in place of a division by 0. A negative quantity gives "--" as well, although -10 /
        // -2 would come to 5.00.
        Value quantity;
        Value amount;
        std::optional<double> factor;
        const char* texts[3];
    };
    const Case cases[] = {
        {"nothing", Value(), Value(), 1.0, {"0.00", "$0.00", "--"}},
        {"the average over the quantity shown",
         Value(1234.5),
         Value(2469.0),
         1.0,
         {"1,234.50", "$2,469.00", "$2.00"}},
        {"returns outweigh purchases", Value(-2.0), Value(-10.0), 1.0, {"-2.00", "-$10.00", "--"}},
        {"factor 12: quantities times 12, amounts as they are",
         Value(2.0),
         Value(48.0),
         12.0,
         {"24.00", "$48.00", "$2.00"}},
        {"a unit without a factor", Value(2.0), Value(48.0), std::nullopt, {"Not Set", "$48.00", "Not Set"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseFigures figures;
        // One period is filled and the same one read back, so the index must match in all three
        // places.
        figures.summary.quantities[PriorPeriod] = c.quantity;
        figures.summary.amounts[PriorPeriod] = c.amount;
        const SummaryRowTexts row =
            purchasePageTexts(figures, c.factor, QStringLiteral("Case"), formats).summary[PriorPeriod];
        EXPECT_EQ(row.quantity, QString::fromLatin1(c.texts[0]));
        EXPECT_EQ(row.amount, QString::fromLatin1(c.texts[1]));
        EXPECT_EQ(row.average, QString::fromLatin1(c.texts[2]));
    }
}

// The change is the current price less the last one, in percent of the current price: 5.00 less
// 4.00 is 1.00, or 20.00. Unlike the three latest purchases, a last sale at the empty date is not
// "No Record": it prints as 1/1/100 with a price of 0, which makes the change the full 100.00.
TEST(SalesHistory, PricesAgainstTheCurrentPrice)
{
    struct Case {
        const char* name;
        Value sellingPrice;
        Value lastDate;
        double lastPrice;
        // The factor divides the last price and the current price alike. With 12, 12.49 becomes
        // 1.0408 and 12.00 becomes 1.00, so the percentage is -4.08, not the -4.00 that the
        // displayed cents would give. With no factor the last price is "Not Set", but the current
        // price still shows as $5.00.
        std::optional<double> factor;
        const char* displayPrice;
        const char* currentPrice;
        Row last;
    };
    const Case cases[] = {
        {"the difference is in percent of the current price", Value(5.0), day(4), 4, 1.0, "$4.00", "$5.00",
         Row{"3/4/2026", "$4.00", "$1.00", "20.00"}},
        {"a current price of 0", Value(0.0), day(4), 4, 1.0, "$4.00", "$0.00",
         Row{"3/4/2026", "$4.00", "-$4.00", "--"}},
        {"no sale yet: the empty date is shown", Value(5.0), Value(DateTime::emptyDate()), 0, 1.0, "$0.00",
         "$5.00", Row{"1/1/100", "$0.00", "$5.00", "100.00"}},
        {"the predecessor's blank date", Value(5.0), Value(DateTime::sentinel()), 4, 1.0, "$4.00", "$5.00",
         Row{"No Record", "--", "--", "--"}},
        {"no statistics row", Value(5.0), Value(), 0, 1.0, "$0.00", "$5.00",
         Row{"No Record", "--", "--", "--"}},
        // One rule for every price per display unit: divided by the factor, in the money format.
        {"factor 12", Value(12.0), day(4), 12.49, 12.0, "$1.04", "$1.00",
         Row{"3/4/2026", "$1.04", "-$0.04", "-4.08"}},
        {"no price rounded to the quantity decimals", Value(20.0), day(4), 12.49, 1.0, "$12.49", "$20.00",
         Row{"3/4/2026", "$12.49", "$7.51", "37.55"}},
        {"a unit without a factor", Value(5.0), day(4), 4, std::nullopt, "Not Set", "$5.00",
         Row{"3/4/2026", "Not Set", "Not Set", "Not Set"}},
        {"no selling price", Value(), day(4), 4, 1.0, "$4.00", "$0.00",
         Row{"3/4/2026", "$4.00", "-$4.00", "--"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalesFigures figures;
        figures.sellingPrice = c.sellingPrice;
        // The same price goes into the figure above the rows and into the last row. A missing date
        // blanks the row alone: with the sentinel the row reads "No Record" while the display
        // price is still $4.00.
        figures.lastSalePrice = Value(c.lastPrice);
        figures.dates[LastRow] = c.lastDate;
        figures.prices[LastRow] = Value(c.lastPrice);
        const SalesPageTexts page = salesPageTexts(figures, c.factor, QStringLiteral("Case"), formats);
        EXPECT_EQ(page.priceCaption, QStringLiteral("Case Sale Price"));
        EXPECT_EQ(page.displayPrice, QString::fromLatin1(c.displayPrice));
        EXPECT_EQ(page.currentPrice, QString::fromLatin1(c.currentPrice));
        expectRow(page.rows[LastRow], c.last);
        // The first sale is never filled in, so its null date must give "No Record" whatever the
        // last row holds.
        expectRow(page.rows[FirstRow], Row{"No Record", "--", "--", "--"});
    }
}

// A price per sales unit is first brought to the stored unit and then to the display unit: 5.00 x
// 24 / 1 = 120.00 for the case and 5.00 x 24 / 24 = 5.00 for the bottle. Both prices take the same
// path, so their difference stays $0.00 in either unit.
TEST(SalesHistory, PricesPerSalesUnitAreShownPerDisplayUnit)
{
    // A lager kept by the case of 24 and sold by the bottle at 5.00, as posting keeps its prices.
    struct Case {
        const char* unit;
        // Display units to one stored unit, the same sense as the factor in the other tests.
        double factor;
        const char* price;
    };
    const Case cases[] = {{"Case", 1, "$120.00"}, {"Bottle", 24, "$5.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        SalesFigures figures;
        figures.sellingPrice = Value(5.0);
        figures.lastSalePrice = Value(5.0);
        // Left unset in the other sales tests, whose expected prices come out as if it were 1.
        figures.salesUnitsPerStoredUnit = 24;
        figures.dates[LastRow] = day(4);
        figures.prices[LastRow] = Value(5.0);
        const SalesPageTexts page = salesPageTexts(figures, c.factor, QString::fromLatin1(c.unit), formats);
        EXPECT_EQ(page.displayPrice, QString::fromLatin1(c.price));
        EXPECT_EQ(page.currentPrice, QString::fromLatin1(c.price));
        expectRow(page.rows[LastRow], Row{"3/4/2026", c.price, "$0.00", "0.00"});
    }
}

// Rounding to whole units is for display alone. 1234.56 shows as $1,235, but its average is
// 1234.56 / 2 = $617.28, where the rounded amount would give $617.50.
TEST(SalesHistory, SummaryInWholeMoneyUnits)
{
    SalesFigures figures;
    figures.summary.quantities = {Value(1234.5), Value(-1.0), Value(2.0)};
    figures.summary.amounts = {Value(2469.0), Value(-3.0), Value(1234.56)};
    const SalesPageTexts page = salesPageTexts(figures, 1.0, QStringLiteral("Bottle"), formats);
    // One line for each period in index order. The loop below runs to SummaryPeriods, so this
    // table must have as many lines as there are periods.
    const char* const expected[3][3] = {
        {"1,234.50", "$2,469", "$2.00"}, {"-1.00", "-$3", "--"}, {"2.00", "$1,235", "$617.28"}};
    for (int period = 0; period < SummaryPeriods; ++period) {
        SCOPED_TRACE(period);
        EXPECT_EQ(page.summary[period].quantity, QString::fromLatin1(expected[period][0]));
        EXPECT_EQ(page.summary[period].amount, QString::fromLatin1(expected[period][1]));
        EXPECT_EQ(page.summary[period].average, QString::fromLatin1(expected[period][2]));
    }
}

// The current cost is taken as it stands, and the factor applies to the history and the averages.
// With 12, 4.00 / 12 = 0.3333 is set against 5.00, which leaves 4.6667 or 93.33 percent. The
// average is 4.00 / (4 x 12) = $0.08.
TEST(ProductionHistory, CostsAgainstTheCurrentCost)
{
    struct Case {
        const char* name;
        Value currentCost;
        std::optional<double> factor;
        const char* current;
        Row last;
        const char* average;
    };
    const Case cases[] = {
        {"the difference is in percent of the current cost", Value(5.0), 1.0, "$5.00",
         Row{"3/4/2026", "$4.00", "$1.00", "20.00"}, "$1.00"},
        {"an item without a recipe", Value(0.0), 1.0, "$0.00", Row{"3/4/2026", "$4.00", "-$4.00", "--"},
         "$1.00"},
        {"factor 12: the current cost stays, history and averages per display unit", Value(5.0), 12.0,
         "$5.00", Row{"3/4/2026", "$0.33", "$4.67", "93.33"}, "$0.08"},
        {"no current cost", Value(), 1.0, "$0.00", Row{"3/4/2026", "$4.00", "-$4.00", "--"}, "$1.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductionFigures figures;
        figures.currentCost = c.currentCost;
        // A real date, the sentinel, a null and the empty date, one to a row, so a single case
        // covers each way a date is read. The costs beside the second and third are 3.00 and must
        // not appear.
        figures.dates = {day(4), Value(DateTime::sentinel()), Value(), Value(DateTime::emptyDate())};
        figures.costs = {Value(4.0), Value(3.0), Value(3.0), Value(2.0)};
        figures.summary.quantities[CurrentPeriod] = Value(4.0);
        figures.summary.amounts[CurrentPeriod] = Value(4.0);
        const ProductionPageTexts page =
            productionPageTexts(figures, c.factor, QStringLiteral("Batch"), formats);
        EXPECT_EQ(page.costCaption, QStringLiteral("Batch Production Cost:"));
        EXPECT_EQ(page.currentCost, QString::fromLatin1(c.current));
        expectRow(page.rows[LastRow], c.last);
        expectRow(page.rows[FirstRow], Row{"No Record", "--", "--", "--"});
        expectRow(page.rows[HighestRow], Row{"No Record", "--", "--", "--"});
        // The change in this row depends on the case's current cost and factor, so the date alone
        // is checked: the empty date is printed, not replaced by "No Record".
        EXPECT_EQ(page.rows[LowestRow].date, QStringLiteral("1/1/100"));
        EXPECT_EQ(page.summary[CurrentPeriod].amount, QStringLiteral("$4"));
        EXPECT_EQ(page.summary[CurrentPeriod].average, QString::fromLatin1(c.average));
    }
}

// The base item that the cost tests alter one field at a time. Its net cost is 10 - 1.00 + 0.50 =
// 9.50, both percentages being taken of the purchase cost. Yield and selling price keep their
// defaults.
CostFigures stockItem(int type)
{
    CostFigures item;
    item.itemType = type;
    item.purchaseCost = 10;
    item.discount = 10;
    item.surcharge = 5;
    item.stockPerPurchase = 1;
    item.lcdPerStock = {16, 8, 1};         // a pound, a cup, one each to the stock unit
    // Equal to the stock figures above, so one use unit costs as much as one stock unit and every
    // net cost starts at $9.50. An entry may be empty, for a unit that names no measure.
    item.lcdPerUseUnit = {16.0, 8.0, 1.0}; // Pound, Cup, Each
    item.purchaseUnit = QStringLiteral("Case");
    item.stockUnit = QStringLiteral("Bag");
    item.salesUnit = QStringLiteral("Plate");
    item.useUnits = {QStringLiteral("Pound"), QStringLiteral("Cup"), QStringLiteral("Each")};
    return item;
}

// Each figure builds on the one before. The net purchase cost over stockPerPurchase is the stock
// cost, and that over the yield, times the use unit's LCD units over the stock unit's, is the use
// cost. The conversions take the cost of one weight LCD unit, 9.50 / 16 = 0.59375, and show 1, 16,
// 8, 128 and 32 times that amount.
TEST(NetCosts, NetCostsAndConversions)
{
    struct Case {
        const char* name;
        CostFigures item;
        std::array<const char*, NetCostRows> figures;
        std::array<const char*, ConversionRows> conversions;
    };
    // 9.50 / 0.50 = 19.00 for the use units, and the conversions double with them: 19.00 / 16 =
    // $1.19.
    CostFigures halfYield = stockItem(0);
    halfYield.yield = 50;
    // A divisor of 0 leaves the stock cost without a value, and everything worked out from it
    // becomes "Not Set". The purchase cost comes before that step and stays.
    CostFigures noStock = stockItem(0);
    noStock.stockPerPurchase = 0;
    // An empty weight measure blanks its own row and all five conversions, while the volume and
    // unit rows keep their costs.
    CostFigures noWeightUnit = stockItem(0);
    noWeightUnit.lcdPerUseUnit[0] = std::nullopt;
    // A volume measure of 0 blanks the volume row alone, since the conversions are worked out from
    // weight.
    CostFigures zeroConversion = stockItem(0);
    zeroConversion.lcdPerUseUnit[1] = 0.0;
    // The weight row now shows 9.50 x 1 / 16 = $0.59. The conversions must not be scaled down a
    // second time.
    CostFigures ounces = stockItem(0);
    ounces.lcdPerUseUnit[0] = 1.0; // the weight used by the ounce
    const Case cases[] = {
        // 10 less 10% plus 5% of 10, the yield of 0 counting as 100; the ounce is a sixteenth of the pound.
        {"net of discount and surcharge",
         stockItem(0),
         {"$9.50", "$9.50", "$9.50", "$9.50", "$9.50"},
         {"$0.59", "$9.50", "$4.75", "$76.00", "$19.00"}},
        {"a yield of 50 doubles the use units only",
         halfYield,
         {"$9.50", "$9.50", "$19.00", "$19.00", "$19.00"},
         {"$1.19", "$19.00", "$9.50", "$152.00", "$38.00"}},
        {"no stock units to the purchase unit",
         noStock,
         {"$9.50", "Not Set", "Not Set", "Not Set", "Not Set"},
         {"Not Set", "Not Set", "Not Set", "Not Set", "Not Set"}},
        {"a weight use unit that names no measure",
         noWeightUnit,
         {"$9.50", "$9.50", "Not Set", "$9.50", "$9.50"},
         {"Not Set", "Not Set", "Not Set", "Not Set", "Not Set"}},
        {"a measure of no LCD units",
         zeroConversion,
         {"$9.50", "$9.50", "$9.50", "Not Set", "$9.50"},
         {"$0.59", "$9.50", "$4.75", "$76.00", "$19.00"}},
        {"the conversions start from the ounce whatever the weight use unit",
         ounces,
         {"$9.50", "$9.50", "$0.59", "$9.50", "$9.50"},
         {"$0.59", "$9.50", "$4.75", "$76.00", "$19.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CostsPageTexts page = costsPageTexts(c.item, formats.money);
        for (int row = 0; row < NetCostRows; ++row)
            EXPECT_EQ(page.figures[row], QString::fromLatin1(c.figures[row])) << row;
        for (int row = 0; row < ConversionRows; ++row)
            EXPECT_EQ(page.conversions[row], QString::fromLatin1(c.conversions[row])) << row;
    }
}

// The type picks the heading, the row captions, the units named and whether the profit is shown,
// which is so for types 1 and 2. Type 2 names the sales unit in its first two rows. Types 3 and 4
// read alike. An unknown type such as 9 gets general captions and none of the item's own unit
// names.
TEST(NetCosts, CaptionsByItemType)
{
    struct Case {
        int type;
        const char* heading;
        std::array<const char*, NetCostRows> rowCaptions;
        std::array<const char*, NetCostRows> unitCaptions;
        bool profitShown;
    };
    const Case cases[] = {
        {0,
         "Net Costs:  Non-Sale Stock Item",
         {"Purchase:", "Stock:", "Weight Use:", "Volume Use:", "Unit Use:"},
         {"/Case", "/Bag", "/Pound", "/Cup", "/Each"},
         false},
        {1,
         "Net Costs:  For-Sale Stock Item",
         {"Purchase:", "Stock / Sale:", "Weight Use:", "Volume Use:", "Unit Use:"},
         {"/Case", "/Bag", "/Pound", "/Cup", "/Each"},
         true},
        {2,
         "Net Costs:  For-Sale Menu Item",
         {"Sale:", "Sale:", "N/A:", "N/A:", "N/A:"},
         {"/Plate", "/Plate", "/ N/A", "/ N/A", "/ N/A"},
         true},
        {3,
         "Net Costs:  Non-Sale Batch Item",
         {"Batch / Stock:", "Batch / Stock:", "Weight Use:", "Volume Use:", "Unit Use:"},
         {"/Case", "/Bag", "/Pound", "/Cup", "/Each"},
         false},
        {4,
         "Net Costs:  Non-Sale Batch Item",
         {"Batch / Stock:", "Batch / Stock:", "Weight Use:", "Volume Use:", "Unit Use:"},
         {"/Case", "/Bag", "/Pound", "/Cup", "/Each"},
         false},
        {5,
         "Net Costs:  Financial Item",
         {"N/A:", "N/A:", "N/A:", "N/A:", "N/A:"},
         {"/ N/A", "/ N/A", "/ N/A", "/ N/A", "/ N/A"},
         false},
        // No captions of the item shown before it.
        {9,
         "Net Costs - Item Type",
         {"Net Purchase:", "Stock:", "Weight Use:", "Volume Use:", "Unit Use:"},
         {"/(Purchase Unit)", "/(Stock Unit)", "/(Wt. Use Unit)", "/(Vol Use Unit)", "/(Portion Unit)"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const CostsPageTexts page = costsPageTexts(stockItem(c.type), formats.money);
        EXPECT_EQ(page.heading, QString::fromLatin1(c.heading));
        for (int row = 0; row < NetCostRows; ++row) {
            EXPECT_EQ(page.rowCaptions[row], QString::fromLatin1(c.rowCaptions[row])) << row;
            EXPECT_EQ(page.unitCaptions[row], QString::fromLatin1(c.unitCaptions[row])) << row;
        }
        EXPECT_EQ(page.profitShown, c.profitShown);
    }
}

// The cost set against the price is that of one stock unit: 9.50 / 9.5 = 1.00, or 9.50 / 2 = 4.75.
// Both shares are of the price, so 1.00 of 4.00 is 25.00% and the profit 75.00%. With a price of 0
// the shares are empty texts, but the loss of $1.00 is still shown. With no cost, the cost and
// profit are "Not Set" and the shares empty.
TEST(NetCosts, NetProfitAgainstThePrice)
{
    struct Case {
        const char* name;
        // Types 1 and 2 are the ones with a profit to show. The type also chooses the unit
        // caption, the stock unit for 1 and the sales unit for 2.
        int type;
        double price;
        double stockPerPurchase;
        std::array<const char*, 6> texts; // price, cost, profit, unit caption, cost share, profit share
    };
    const Case cases[] = {
        {"a stock item priced 4.00 costing 1.00",
         1,
         4,
         9.5,
         {"$4.00", "$1.00", "$3.00", "/Bag", "25.00% of Price", "75.00% of Price"}},
        {"a price of 0", 1, 0, 9.5, {"$0.00", "$1.00", "-$1.00", "/Bag", "", ""}},
        {"a menu item of two to the purchase unit",
         2,
         9.5,
         2,
         {"$9.50", "$4.75", "$4.75", "/Plate", "50.00% of Price", "50.00% of Price"}},
        {"no stock units to the purchase unit", 2, 9.5, 0, {"$9.50", "Not Set", "Not Set", "/Plate", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CostFigures item = stockItem(c.type);
        item.sellingPrice = c.price;
        item.stockPerPurchase = c.stockPerPurchase;
        const CostsPageTexts page = costsPageTexts(item, formats.money);
        // A failure here ends the whole test, later cases included, because the texts below belong
        // to a part of the page that would not be shown.
        ASSERT_TRUE(page.profitShown);
        // In the order of Case::texts, as the two are compared by index.
        const QString texts[] = {page.price,     page.cost,       page.profit, page.profitUnitCaption,
                                 page.costShare, page.profitShare};
        for (int text = 0; text < 6; ++text)
            EXPECT_EQ(texts[text], QString::fromLatin1(c.texts[text])) << text;
    }
}

} // namespace

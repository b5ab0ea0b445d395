// The statistics window's figures without the window: display units and factors, the Order page,
// the Activity page's texts and its row numbers.

#include <gtest/gtest.h>

#include "itemstats/core/ActivityTable.h"
#include "itemstats/core/OrderPage.h"
#include "itemstats/core/StatsDisplayUnits.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "support/ValuePrint.h"

namespace {

using namespace vesk;
using namespace vesk::itemstats;

// Quantities show one decimal and money two, so the expected texts below depend on rounding as
// well as on the arithmetic: 9.99999999 shows as 10.0.
const OrderFormats formats{.quantity = QStringLiteral("##,##0.0"), .money = QStringLiteral("$#,##0.00")};

// Only the type and the measure letter vary between cases. The unit names all differ, so an entry
// built from the wrong field shows up in its text.
StatsUnitItem unitItem(int type, const char* measure)
{
    return {.itemType = type,
            .purchaseUnit = QStringLiteral("Case"),
            .stockUnit = QStringLiteral("Bottle"),
            .salesUnit = QStringLiteral("Glass"),
            .measureLetter = QString::fromLatin1(measure),
            .weightUseUnit = QStringLiteral("Pound"),
            .volumeUseUnit = QStringLiteral("Fl Ounce"),
            .unitUseUnit = QStringLiteral("Each")};
}

TEST(StatsDisplayUnits, EachItemTypeOffersItsUnits)
{
    struct Case {
        const char* name;
        int type;
        const char* measure;
        // The order matters as well as the texts: an entry's position is the choice number that
        // the factor test below passes in.
        QStringList entries;
    };
    // The sale entry of a for-sale stock item names the stock unit, Bottle; only the menu item
    // shows its sales unit, Glass. A batch is also named by its stock unit. The measure letter is
    // matched by case, so "w" adds no use entry, just like an empty letter. The financial item
    // gets a fixed text, and an unknown type gets an empty list.
    const Case cases[] = {
        {"non-sale stock by weight", 0, "W", {"Purchase: Case", "Count: Bottle", "Weight Use: Pound"}},
        {"for-sale stock by volume",
         1,
         "V",
         {"Purchase: Case", "Count: Bottle", "Sale: Bottle", "Volume Use: Fl Ounce"}},
        {"for-sale stock by unit",
         1,
         "U",
         {"Purchase: Case", "Count: Bottle", "Sale: Bottle", "Unit Use: Each"}},
        {"stock of no measure", 0, "", {"Purchase: Case", "Count: Bottle"}},
        {"stock of an unknown measure", 0, "w", {"Purchase: Case", "Count: Bottle"}},
        {"menu item", 2, "W", {"Sale: Glass"}},
        {"non-stock batch", 3, "W", {"Batch: Bottle", "Weight Use: Pound"}},
        {"for-stock batch", 4, "", {"Batch: Bottle"}},
        {"financial item", 5, "W", {"Sale: (No Qty Units)"}},
        {"no known type", 6, "W", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(statsDisplayUnitEntries(unitItem(c.type, c.measure)), c.entries);
    }
}

// The factor turns a quantity in purchase units into the chosen display unit. It is found from the
// item type and the choice together, since the same choice number means different units for
// different types.
TEST(StatsDisplayUnits, TheFactorOfEachChoice)
{
    // K = 12 bottles a case, 25.6 fluid ounces a bottle.
    struct Case {
        const char* name;
        int type;
        int choice;
        double k;
        // Empty when the use unit can't be measured against the stock unit. That matters only if
        // the use entry is the one chosen; a menu item still gets its factor of 1.
        std::optional<double> useUnitsPerStock;
        // Empty means that no factor exists, which is different from 1. The pages show "Not Set"
        // for a quantity in that state.
        std::optional<double> factor;
    };
    // The sale entry pushes the use unit from choice 2 to choice 3 on for-sale stock, and both
    // give 12 * 25.6 = 307.2. A batch has no purchase entry, so its choice 0 is already K (4) and
    // its use unit is 4 * 8 = 32. A K of 0 counts as 1, which keeps quantities from being
    // multiplied down to nothing. A choice of -1, or one beyond the item's entries, gives no
    // factor.
    const Case cases[] = {
        {"stock, purchase", 0, 0, 12, 25.6, 1},
        {"stock, count", 0, 1, 12, 25.6, 12},
        {"stock, use", 0, 2, 12, 25.6, 12 * 25.6},
        {"for-sale stock, count", 1, 1, 12, 25.6, 12},
        {"for-sale stock, sale is the count", 1, 2, 12, 25.6, 12},
        {"for-sale stock, use", 1, 3, 12, 25.6, 12 * 25.6},
        {"menu item", 2, 0, 12, std::nullopt, 1},
        {"financial item", 5, 0, 0, std::nullopt, 1},
        {"batch, its first unit is K", 3, 0, 4, 8, 4},
        {"batch, use", 4, 1, 4, 8, 32},
        {"K of 0 becomes 1", 0, 1, 0, 8, 1},
        {"a use unit that is no measure", 0, 2, 12, std::nullopt, std::nullopt},
        {"a batch's use unit that is no measure", 3, 1, 4, std::nullopt, std::nullopt},
        {"a choice the item does not offer", 2, 1, 12, 8, std::nullopt},
        {"no choice", 0, -1, 12, 8, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> factor =
            statsDisplayUnitFactor(c.type, c.choice, c.k, c.useUnitsPerStock);
        // This has to be an ASSERT: it leaves the test on a mismatch, so the comparison below
        // never dereferences an empty expected factor. The cases after a mismatch are not run.
        ASSERT_EQ(factor.has_value(), c.factor.has_value());
        if (factor) {
            EXPECT_DOUBLE_EQ(*factor, *c.factor);
        }
    }
}

TEST(StatsDisplayUnits, TheUnitNameOfAnEntry)
{
    // The name is what follows the colon, with the spaces around it removed. An entry with no
    // colon is not returned whole: it loses its first character, so "XCase" gives "Case".
    EXPECT_EQ(displayUnitName(QStringLiteral("Count: Case")), QStringLiteral("Case"));
    EXPECT_EQ(displayUnitName(QStringLiteral("Sale: (No Qty Units)")), QStringLiteral("(No Qty Units)"));
    EXPECT_EQ(displayUnitName(QStringLiteral("Weight Use:  Pound ")), QStringLiteral("Pound"));
    EXPECT_EQ(displayUnitName(QStringLiteral("XCase")), QStringLiteral("Case"));
}

// Figures for an item with nothing moved since its count, so the balance equals the quantity on
// hand. A test that adds movements and checks the estimate must set the estimate itself, because
// the page takes it as given and does not add up the rows.
OrderFigures onHandOnly(double onHand)
{
    OrderFigures figures;
    figures.onHandQuantity = Value(onHand);
    figures.onHandDollars = Value(Currency::fromDouble(0));
    figures.estimate = {.quantity = onHand};
    return figures;
}

// Returns a reference into the caller's figures, so assigning to the result changes them. The
// enumerator's number is the index into the array.
Moved& movedOf(OrderFigures& figures, Movement kind)
{
    return figures.movedSinceCount.byKind[std::size_t(kind)];
}

TEST(OrderPage, TheEstimateAndTheQuantitiesToBuild)
{
    struct Case {
        const char* name;
        double estimate; // the balance
        double minPar;
        double maxPar;
        const char* shown;
        const char* buildToMin;
        const char* buildToMax;
    };
    // Both build texts depend on the minimum: at 10 against a minimum of 10 nothing is to be
    // built, even though the maximum is 30. At 9 the page asks for 10 - 9 = 1.0 and 30 - 9 = 21.0.
    // The number shown decides, so 9.99999999 counts as 10.0. A maximum below the estimate is not
    // cut off at zero: 5 - 9 gives -4.0. The three trailing spaces are part of the text.
    const Case cases[] = {
        {"on hand alone", 1500, 0, 0, "1,500.0", "Above Min. Par   ", "Above Min. Par   "},
        {"one below the minimum", 9, 10, 30, "9.0", "1.0", "21.0"},
        {"at the minimum", 10, 10, 30, "10.0", "Above Min. Par   ", "Above Min. Par   "},
        {"a hair below the minimum, shown at it", 9.99999999, 10, 30, "10.0", "Above Min. Par   ",
         "Above Min. Par   "},
        {"a hair below nothing", -1e-9, 0, 0, "0.0", "Above Min. Par   ", "Above Min. Par   "},
        {"the maximum below the estimate", 9, 10, 5, "9.0", "1.0", "-4.0"},
        {"built from the number shown", 0.96, 2, 2, "1.0", "1.0", "1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderFigures figures = onHandOnly(c.estimate);
        figures.minParLevel = c.minPar;
        figures.maxParLevel = c.maxPar;
        // With a factor of 1 the page shows the figures in the units they are held in, so the
        // cases can be read without converting.
        const OrderPageTexts page = orderPageTexts(figures, 1.0, QStringLiteral("Case"), formats);
        EXPECT_EQ(page.quantities[Estimate], QString::fromLatin1(c.shown));
        EXPECT_EQ(page.buildToMinPar, QString::fromLatin1(c.buildToMin));
        EXPECT_EQ(page.buildToMaxPar, QString::fromLatin1(c.buildToMax));
    }
}

// The rows below the count are what moved after it, kind by kind: the count, less the transfers, raw
// waste, sales and usage, plus the receipts.
TEST(OrderPage, TheRowsAreWhatMovedAfterTheCount)
{
    struct Case {
        const char* name;
        Movement kind; // the one kind that moved
        double quantity;
        double value;
        // Movement and OrderRow are separate enumerations, so each case states which row its kind
        // must land in.
        OrderRow row;
    };
    const Case cases[] = {
        {"a transfer out", Movement::Transferred, 0.2, 5, Transferred},
        {"raw waste", Movement::RawWaste, 0.2, 5, RawWaste},
        {"a sale", Movement::Sold, 0.2, 5, Sold},
        {"usage and depletions", Movement::Used, 0.2, 5, Used},
        {"a receipt or production", Movement::Received, 0.2, 5, Received},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderFigures figures = onHandOnly(1.5);
        figures.onHandDollars = Value(Currency::fromDouble(100.5));
        // Quantities are positive for outgoing kinds too, and the row shows them without a sign.
        // The estimate is left at 1.5 here, and this test doesn't check it.
        movedOf(figures, c.kind) = {.quantity = c.quantity, .value = Currency::fromDouble(c.value)};
        const OrderPageTexts page = orderPageTexts(figures, 1.0, QStringLiteral("Case"), formats);
        EXPECT_EQ(page.quantities[OnHand], QStringLiteral("1.5"));
        EXPECT_EQ(page.dollars[OnHand], QStringLiteral("$100.50"));
        // Runs over the movement rows only. The on-hand row comes before them, and the estimate
        // sits in the last slot, at index OrderRowCount, which the loop leaves out.
        for (int row = Transferred; row < OrderRowCount; ++row) {
            SCOPED_TRACE(row);
            const bool moved = row == c.row;
            EXPECT_EQ(page.quantities[row],
                      moved ? vb::Format(Value(c.quantity), formats.quantity) : QStringLiteral("0.0"));
            EXPECT_EQ(page.dollars[row], moved ? QStringLiteral("$5.00") : QStringLiteral("$0.00"));
        }
    }
}

// Every kind at once, in another display unit: each row shows its own rounding (they add up to 30.9
// and $55.75), the estimate the balance posting keeps in the same unit (2.5666 cases are 30.8 bottles,
// $55.7449 is $55.74).
TEST(OrderPage, TheEstimateIsTheBalanceNotTheSumOfTheRoundedRows)
{
    OrderFigures figures = onHandOnly(1.5);
    figures.onHandDollars = Value(Currency::fromDouble(30));
    // Times 12 the rows are 1.248, 0.3048, 6, 3.648 and 24, shown as 1.2, 0.3, 6.0, 3.6 and 24.0.
    // Taking the rounded outgoing rows from 18.0 and adding the receipts gives 30.9, while the
    // unrounded figures give 2.5666 * 12 = 30.7992, shown as 30.8.
    movedOf(figures, Movement::Transferred) = {.quantity = 0.104, .value = Currency::fromDouble(2)};
    movedOf(figures, Movement::RawWaste) = {.quantity = 0.0254, .value = Currency::fromDouble(0.25)};
    movedOf(figures, Movement::Sold) = {.quantity = 0.5, .value = Currency::fromDouble(10)};
    movedOf(figures, Movement::Used) = {.quantity = 0.304, .value = Currency::fromDouble(6)};
    movedOf(figures, Movement::Received) = {.quantity = 2, .value = Currency::fromDouble(44)};
    figures.estimate = {.quantity = 2.5666, .value = Currency::fromDouble(55.7449)};
    figures.minParLevel = 2.6;
    const OrderPageTexts page = orderPageTexts(figures, 12.0, QStringLiteral("Bottle"), formats);
    // In row order: on hand, transferred, raw waste, sold, used, received, and the estimate last.
    const std::array<QString, OrderRowCount + 1> quantities = {"18.0", "1.2",  "0.3", "6.0",
                                                               "3.6",  "24.0", "30.8"};
    const std::array<QString, OrderRowCount + 1> dollars = {"$30.00", "$2.00",  "$0.25", "$10.00",
                                                            "$6.00",  "$44.00", "$55.74"};
    EXPECT_EQ(page.quantities, quantities);
    EXPECT_EQ(page.dollars, dollars);
    EXPECT_EQ(page.buildToMinPar, QStringLiteral("0.4")) << "31.2 less the 30.8 shown";
}

TEST(OrderPage, CaptionsFollowTheDisplayUnitAndTheDates)
{
    // Quantities are multiplied by the factor (24 * 12 = 288.0, and the standard order 2 * 12 =
    // 24.0), but the receipt's $30.00 is money and stays as it is.
    OrderFigures figures = onHandOnly(24);
    figures.lastCountDate = Value(*DateTime::fromParts(2026, 3, 1));
    figures.lastReceiptDate = Value(*DateTime::fromParts(2026, 3, 3));
    figures.lastReceiptQuantity = Value(2.0);
    figures.lastReceiptValue = Value(Currency::fromDouble(30));
    // The sentinel date stands for no order, so the caption gives no date.
    figures.lastOrderDate = Value(DateTime::sentinel());
    figures.standardOrder = 2;
    const OrderPageTexts page = orderPageTexts(figures, 12.0, QStringLiteral("Bottle"), formats);
    // The page caption adds an "s" to the unit name, while the column heading keeps it singular.
    // The bracketed "(No Qty Units)" in the next test gets no "s".
    EXPECT_EQ(page.pageCaption, QStringLiteral("All Quantities in Bottles"));
    EXPECT_EQ(page.quantityHeading, QStringLiteral("Bottle Qty"));
    // The on-hand caption has a two-digit year, the receipt and order captions a four-digit one.
    EXPECT_EQ(page.onHandCaption, QStringLiteral("On Hand 3/1/26:"));
    EXPECT_EQ(page.quantities[OnHand], QStringLiteral("288.0"));
    EXPECT_EQ(page.receivedCaption, QStringLiteral("Rec'd on 3/3/2026:"));
    EXPECT_EQ(page.receivedQuantity, QStringLiteral("24.0"));
    EXPECT_EQ(page.receivedDollars, QStringLiteral("$30.00"));
    EXPECT_EQ(page.placedCaption, QStringLiteral("Placed on (No Record):"));
    EXPECT_EQ(page.standardOrder, QStringLiteral("24.0"));
}

TEST(OrderPage, AnItemWithoutStatisticsShowsNoRecordAndZeros)
{
    OrderFigures figures = onHandOnly(5);
    figures.lastCountDate = Value::null();
    figures.onHandDollars = Value::null();
    // The list holds pointers so that the loop sets the fields themselves; a list of values would
    // only change copies.
    for (Value* history : {&figures.lastReceiptDate, &figures.lastReceiptQuantity, &figures.lastReceiptValue,
                           &figures.lastOrderDate, &figures.lastOrderQuantity, &figures.lastOrderValue})
        *history = Value::null();
    const OrderPageTexts page = orderPageTexts(figures, 1.0, QStringLiteral("(No Qty Units)"), formats);
    // A null count date leaves the caption's date blank, with the space before the colon kept. The
    // receipt and order captions say "(No Record)" instead.
    EXPECT_EQ(page.onHandCaption, QStringLiteral("On Hand :"));
    EXPECT_EQ(page.dollars[OnHand], QStringLiteral("$0.00"));
    EXPECT_EQ(page.quantities[Sold], QStringLiteral("0.0"));
    EXPECT_EQ(page.dollars[Sold], QStringLiteral("$0.00"));
    EXPECT_EQ(page.receivedCaption, QStringLiteral("Rec'd on (No Record):"));
    EXPECT_EQ(page.placedCaption, QStringLiteral("Placed on (No Record):"));
    EXPECT_EQ(page.placedQuantity, QStringLiteral("0.0"));
    EXPECT_EQ(page.placedDollars, QStringLiteral("$0.00"));
    EXPECT_EQ(page.pageCaption, QStringLiteral("All Quantities in (No Qty Units)"));
}

// A statistics row written before the item was ever received holds the empty date (1/1/100) as its
// last receipt's: the receipt row says there is no record, by the rule the order row follows.
TEST(OrderPage, TheEmptyDateOfAnItemNeverReceivedShowsNoRecord)
{
    OrderFigures figures = onHandOnly(0);
    figures.lastReceiptDate = Value(DateTime::emptyDate());
    figures.lastOrderDate = Value(DateTime::emptyDate());
    const OrderPageTexts page = orderPageTexts(figures, 1.0, QStringLiteral("Case"), formats);
    EXPECT_EQ(page.receivedCaption, QStringLiteral("Rec'd on (No Record):"));
    EXPECT_EQ(page.placedCaption, QStringLiteral("Placed on (No Record):"));
}

// Unposting an order list leaves the empty date as the last order's date: no order was placed on it,
// and the caption says there is no record rather than ending in " :".
TEST(OrderPage, TheEmptyDateOfAnUnpostedOrderShowsNoRecord)
{
    OrderFigures figures = onHandOnly(0);
    figures.lastOrderDate = Value(DateTime::emptyDate());
    figures.lastOrderQuantity = Value(3.0);
    const OrderPageTexts page = orderPageTexts(figures, 1.0, QStringLiteral("Case"), formats);
    EXPECT_EQ(page.placedCaption, QStringLiteral("Placed on (No Record):"));
    // Only the caption depends on the date: the quantity is still shown when there is no record of
    // an order.
    EXPECT_EQ(page.placedQuantity, QStringLiteral("3.0"));
    figures.lastOrderDate = Value(*DateTime::fromParts(2026, 3, 2));
    EXPECT_EQ(orderPageTexts(figures, 1.0, QStringLiteral("Case"), formats).placedCaption,
              QStringLiteral("Placed on 3/2/2026:"));
}

TEST(OrderPage, AUnitWithoutAFactorShowsNotSetAndKeepsItsDollars)
{
    OrderFigures figures = onHandOnly(5);
    figures.onHandDollars = Value(Currency::fromDouble(50));
    figures.estimate.value = Currency::fromDouble(50);
    // With 5 on hand and a minimum of 10 there would be 5 to build, so "Not Set" in the build
    // texts comes from the absent factor and not from being above the minimum.
    figures.minParLevel = 10;
    const OrderPageTexts page = orderPageTexts(figures, std::nullopt, QStringLiteral("Pound"), formats);
    for (const QString& text :
         {page.quantities[OnHand], page.quantities[Estimate], page.receivedQuantity, page.minPar, page.maxPar,
          page.standardOrder, page.buildToMinPar, page.buildToMaxPar})
        EXPECT_EQ(text, QStringLiteral("Not Set"));
    EXPECT_EQ(page.dollars[Estimate], QStringLiteral("$50.00"));
}

TEST(OrderPage, AShownNumberIgnoresItsDigitGroupSeparators)
{
    // Formatted texts carry group separators, and reading must pass over them: stopping at the
    // comma would turn "1,234.0" into 1. Reading ends at a second decimal point, and an empty text
    // counts as 0.
    EXPECT_DOUBLE_EQ(shownNumber(QStringLiteral("1,234.0")), 1234);
    EXPECT_DOUBLE_EQ(shownNumber(QStringLiteral("2.5.1")), 2.5);
    EXPECT_DOUBLE_EQ(shownNumber(QString()), 0);
}

TEST(ActivityTable, CellsComeFromTheirFieldsInTheirUnits)
{
    // Stands in for a statistics row: the table asks for each cell by field name. Fields not named
    // here return 0, so a cell that reads the wrong field shows a zero instead of its expected
    // figure.
    const auto record = [](const QString& field) -> Value {
        if (field == u"Sales Val Curr")
            return Value(Currency::fromDouble(1234.6));
        if (field == u"Sales Qty Curr")
            return Value(2.5);
        if (field == u"Usage Qty YTD")
            return Value::null();
        if (field == u"Fin Waste Val YTD")
            return Value(Currency::fromDouble(7));
        return Value(0.0);
    };
    // Cells are indexed by row, then column, with quantities in even columns and values in odd
    // ones. The factor applies to quantities only: 2.5 * 12 = 30.0, while 1234.6 shows as $1,235
    // in whole dollars whatever the factor. A null quantity shows as 0.0.
    const ActivityTexts byTwelve = activityTexts(record, 12.0, QStringLiteral("##,##0.0"));
    EXPECT_EQ(byTwelve[8][0], QStringLiteral("30.0"));
    EXPECT_EQ(byTwelve[8][1], QStringLiteral("$1,235"));
    EXPECT_EQ(byTwelve[0][4], QStringLiteral("0.0"));
    EXPECT_EQ(byTwelve[10][5], QStringLiteral("$7"));
    const ActivityTexts byOne = activityTexts(record, 1.0, QStringLiteral("##,##0.0"));
    EXPECT_EQ(byOne[8][0], QStringLiteral("2.5"));
    EXPECT_EQ(byOne[8][1], QStringLiteral("$1,235"));
    const ActivityTexts notSet = activityTexts(record, std::nullopt, QStringLiteral("##,##0.0"));
    EXPECT_EQ(notSet[8][0], QStringLiteral("Not Set"));
    EXPECT_EQ(notSet[8][1], QStringLiteral("$1,235"));
}

TEST(ActivityTable, TheFieldsOfTheRowsAndColumns)
{
    // A field name joins the row's category, Qty or Val, and the period. The columns run in pairs:
    // current, last, then year to date, so column 3 is the last period's value.
    EXPECT_EQ(activityField(0, 0), QStringLiteral("Usage Qty Curr"));
    EXPECT_EQ(activityField(1, 3), QStringLiteral("Receipts Val Last"));
    EXPECT_EQ(activityField(7, 2), QStringLiteral("Stock Adj Qty Last"));
    EXPECT_EQ(activityField(10, 5), QStringLiteral("Fin Waste Val YTD"));
    // The row head is a C string, so EXPECT_STREQ compares the characters; EXPECT_EQ would compare
    // the pointers.
    EXPECT_STREQ(activityCategories()[5].rowHead, "Ordered:");
}

TEST(ActivityTable, TheRowOfABookmarkAndAnOffset)
{
    struct Case {
        const char* name;
        Value bookmark;
        qint32 offset;
        qint32 rows;
        qint32 row;
    };
    // A null bookmark stands outside the rows, on the side the offset moves away from: +1 lands on
    // row 0 and -1 on row 10 of 11. Otherwise the offset is added to the bookmark's row, as in 3 +
    // 2 = 5. A result outside the rows gives -9999, and so does any row while the table has none.
    const Case cases[] = {
        {"before the first, one on", Value::null(), 1, 11, 0},
        {"after the last, one back", Value::null(), -1, 11, 10},
        {"no bookmark and no move", Value::null(), 0, 11, -9999},
        {"past the last row", Value("10"), 1, 11, -9999},
        {"before the first row", Value("0"), -1, 11, -9999},
        {"a row further", Value("3"), 2, 11, 5},
        {"before the first fill", Value("0"), 0, 0, -9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetActivityRowIndex(c.bookmark, c.offset, c.rows), c.row);
    }
    // A bookmark is the row number as text, the same form that the cases above pass in, so a
    // formatted bookmark can be handed back to find its row.
    EXPECT_EQ(FormatActivityBookmark(7), Value("7"));
}

} // namespace

// The statistics window's Purchase, Sales, Production and Costs pages on the sample company.

#include <QGroupBox>

#include "ItemStatsFixture.h"
#include "itemstats/core/NetCosts.h"
#include "support/ValuePrint.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::itemstats::frmItemStats;

// Purchase costs and sale prices convert differently here. The cost is kept per case, so in
// bottles $24.00 becomes 24 / 24 = $1.00; the sale price is kept per bottle already and shows as
// $2.00 without any division.
TEST_F(ItemStatsTest, ThePurchaseAndSalesPagesShowUnitFiguresPerDisplayUnit)
{
    run(QStringLiteral(
        "INSERT INTO [Item Stats] ([Stat Record Number], [Item Record Number], [Last Purch Date], [Last "
        "Purch Cost], "
        "[Last Sale Date], [Last Sale Price]) VALUES (99146, 146, #3/5/2026#, 24, #3/6/2026#, 2)"));
    run(QStringLiteral("UPDATE Items SET [Selling Price] = 3 WHERE [Record Number] = 146"));
    openOn(146);
    // No display unit has been chosen yet, so the page stands on the item's first unit, the case,
    // and the cost shows as stored.
    showTab(frmItemStats::PurchaseTab);
    EXPECT_EQ(text(QStringLiteral("lblPurchaseCost"), 42), QStringLiteral("3/5/2026"));
    EXPECT_EQ(text(QStringLiteral("lblPurchaseCost"), 43), QStringLiteral("$24.00"));
    EXPECT_EQ(text(QStringLiteral("lblPurchaseCost"), 22), QStringLiteral("No Record"));
    chooseDisplayUnit(1); // 24 bottles a case
    EXPECT_EQ(text(QStringLiteral("lblPurchaseUnits")),
              QStringLiteral("All quantities and unit costs are in Bottles."));
    EXPECT_EQ(text(QStringLiteral("lblPurchaseCost"), 43), QStringLiteral("$1.00"));

    showTab(frmItemStats::SalesTab);
    // The last sale price beside the buttons and in its row by the same rule; posting keeps it per
    // bottle, the unit the lager is sold by, as the selling price is.
    EXPECT_EQ(text(QStringLiteral("lblSalesDisplayPriceProfit"), 1), QStringLiteral("Bottle Sale Price"));
    EXPECT_EQ(text(QStringLiteral("lblSalesDisplayPriceProfit"), 2), QStringLiteral("$2.00"));
    EXPECT_EQ(text(QStringLiteral("lblSalesPriceHistory"), 33), QStringLiteral("$2.00"));
    EXPECT_EQ(text(QStringLiteral("lblSalesPriceHistory"), 23), QStringLiteral("$3.00"));
    // The difference between the current price and the last one: 3.00 - 2.00 = 1.00.
    EXPECT_EQ(text(QStringLiteral("lblSalesPriceHistory"), 34), QStringLiteral("$1.00"));
    // An item without a statistics row shows none of these.
    chooseItem(147);
    // The missing row is worded differently by place: "No Record" for the date, "--" for the price
    // in the history and $0.00 beside the buttons. All three replace the figures of item 146 that
    // were on display.
    EXPECT_EQ(text(QStringLiteral("lblSalesPriceHistory"), 32), QStringLiteral("No Record"));
    EXPECT_EQ(text(QStringLiteral("lblSalesPriceHistory"), 33), QStringLiteral("--"));
    EXPECT_EQ(text(QStringLiteral("lblSalesDisplayPriceProfit"), 2), QStringLiteral("$0.00"));
}

// Both passes use the same prices and the same conversion of 24, and differ in the item type
// alone. For type 1 the prices per case are 2 x 24 = 48 and 3 x 24 = 72; for type 2 they stay at 2
// and 3.
TEST_F(ItemStatsTest, OnlyAStockItemsSalePricesAreShownPerPurchaseUnit)
{
    // Posting keeps a stock item's sales in purchase units (24 bottles a case) and every other item's
    // in sales units, whatever its Stk To Pur Conv holds.
    run(QStringLiteral(
        "INSERT INTO [Item Stats] ([Stat Record Number], [Item Record Number], [Last Sale Date], [Last "
        "Sale Price]) VALUES (99146, 146, #3/6/2026#, 2)"));
    run(QStringLiteral("UPDATE Items SET [Selling Price] = 3 WHERE [Record Number] = 146"));
    struct Case {
        int type;
        const char* last;
        const char* current;
    };
    const Case cases[] = {{1, "$48.00", "$72.00"}, {2, "$2.00", "$3.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The type is written before the window is opened on the item, so each pass reads the
        // record with its own type. The conversion of 24 is set for type 2 as well, which shows
        // that its prices ignore it.
        run(QStringLiteral("UPDATE Items SET [New File Type] = %1, [Stk To Pur Conv] = 24 WHERE [Record "
                           "Number] = 146")
                .arg(c.type));
        openOn(146);
        showTab(frmItemStats::SalesTab);
        // Index 0 is the purchase unit, the case. The two types differ in this unit.
        chooseDisplayUnit(0);
        EXPECT_EQ(text(QStringLiteral("lblSalesDisplayPriceProfit"), 2), QString::fromLatin1(c.last));
        EXPECT_EQ(text(QStringLiteral("lblSalesPriceHistory"), 23), QString::fromLatin1(c.current));
    }
}

// Three items pass over one open page: 146 with full costs, 147 with a conversion of 0 and 148
// with a type the page has no costs for. A label that was not refreshed would still show the
// figures of 146.
TEST_F(ItemStatsTest, TheCostsPageShowsNothingOfThePreviousItem)
{
    run(QStringLiteral(
        "UPDATE Items SET [Pur Unit Cost] = 24, [Discount Percent] = 0, [Surcharge Percent] = 0, "
        "[Stk To Pur Conv] = 24, [Selling Price] = 4 WHERE [Record Number] = 146"));
    // Items 147 and 148 are prepared before the window opens, so choosing them later needs no
    // further change to the data.
    run(QStringLiteral("UPDATE Items SET [Stk To Pur Conv] = 0 WHERE [Record Number] = 147"));
    run(QStringLiteral("UPDATE Items SET [New File Type] = 9 WHERE [Record Number] = 148"));
    openOn(146);
    showTab(frmItemStats::CostsTab);
    EXPECT_EQ(text(QStringLiteral("lblCostsNetCosts"), 11),
              QStringLiteral("Net Costs:  For-Sale Stock Item"));
    // A case costs 24 with no discount or surcharge, and 24 / 24 = $1.00 a bottle.
    EXPECT_EQ(text(QStringLiteral("lblCostsNetCosts"), 32), QStringLiteral("$1.00"));
    // In Qt, isHidden() tells whether the widget itself was hidden, whatever the state of the page
    // around it.
    EXPECT_FALSE(find<QGroupBox>(QStringLiteral("fraCostsNetProfitGroup")).isHidden());
    // At a selling price of 4, the cost of 1 is 25% of the price and the profit of 3 is 75%.
    EXPECT_EQ(text(QStringLiteral("lblCostsNetProfit"), 34), QStringLiteral("25.00% of Price"));
    EXPECT_EQ(text(QStringLiteral("lblCostsNetProfit"), 44), QStringLiteral("75.00% of Price"));

    chooseItem(147);
    // A conversion of 0 cannot divide the cost, so the label reads "Not Set" and neither a figure
    // nor the $1.00 of the item before.
    EXPECT_EQ(text(QStringLiteral("lblCostsNetCosts"), 32), QStringLiteral("Not Set"));
    chooseItem(148);
    // Type 9 gets the general caption and the general unit text, and the profit group is hidden
    // since it has no figures to show.
    EXPECT_EQ(text(QStringLiteral("lblCostsNetCosts"), 11), QStringLiteral("Net Costs - Item Type"));
    EXPECT_EQ(text(QStringLiteral("lblCostsNetCosts"), 23), QStringLiteral("/(Purchase Unit)"));
    EXPECT_TRUE(find<QGroupBox>(QStringLiteral("fraCostsNetProfitGroup")).isHidden());
}

// The level 1.2345 has more decimals than the page shows, so any round trip through the text would
// be noticed. In bottles it is 29.628, shown with two decimals as 29.63, and 29.63 / 24 is about
// 1.23458.
TEST_F(ItemStatsTest, ShowingThePagesStoresNothing)
{
    run(QStringLiteral("UPDATE Items SET [Max Par Level] = 1.2345 WHERE [Record Number] = 146"));
    openOn(146);
    chooseDisplayUnit(1);
    // Walks the pages from Order to Costs by number, so the tab constants have to stay
    // consecutive, with these two at the ends.
    for (int tab = frmItemStats::OrderTab; tab <= frmItemStats::CostsTab; ++tab)
        showTab(tab);
    chooseItem(147);
    EXPECT_EQ(stored(146, QStringLiteral("Max Par Level")), Value(1.2345));
}

// The lookup takes the beginning of a name, ignores case and surrounding spaces, and gives no
// value when nothing matches. It is called on the company database directly, without a window.
TEST_F(ItemStatsTest, AUseUnitIsTheFirstMeasureItsNameBegins)
{
    // 'Pinchful' goes in before 'Pinch', yet "Pinc" must give 0.25. The first match is therefore
    // not a matter of which row was added first.
    run(QStringLiteral("INSERT INTO [Use Units] ([Unit Name], [LCD Conversion]) VALUES ('Pinchful', 0.5)"));
    run(QStringLiteral("INSERT INTO [Use Units] ([Unit Name], [LCD Conversion]) VALUES ('Pinch', 0.25)"));
    struct Case {
        const char* name;
        std::optional<double> conversion;
    };
    // " pinchf " is trimmed and passes over 'Pinch', which does not begin with it, to reach
    // 'Pinchful' at 0.5. "Zzz" expects an empty optional, which is not the same as a conversion of
    // 0.
    const Case cases[] = {{"Pinch", 0.25}, {"Pinc", 0.25}, {" pinchf ", 0.5}, {"Zzz", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(itemstats::useUnitLcdConversion(session.dbCompany, QString::fromLatin1(c.name)),
                  c.conversion);
    }
}

} // namespace

namespace {

// A unit's plural reads as a word does ("Boxes"); a financial item has no quantity unit, and an item
// without a period type (none, or "Not Set") has no periods: each page says so in words.
TEST_F(ItemStatsTest, TheCaptionsReadAsWordsForEveryUnitAndPeriodType)
{
    // 'Box' needs "es" in the plural; adding a bare "s" would give "Boxs".
    run(QStringLiteral("UPDATE Items SET [Purchase Unit] = 'Box' WHERE [Record Number] = 146"));
    openOn(146);
    EXPECT_EQ(find<QGroupBox>(QStringLiteral("fraOrder")).title(), QStringLiteral("All Quantities in Boxes"));
    showTab(frmItemStats::PurchaseTab);
    EXPECT_EQ(text(QStringLiteral("lblPurchaseUnits")),
              QStringLiteral("All quantities and unit costs are in Boxes."));
    EXPECT_EQ(text(QStringLiteral("lblPeriodTypes")),
              QStringLiteral("Current and prior periods are Weekly periods."));

    const QString noPeriods =
        QStringLiteral("The item has no period type: its current and prior periods are not set.");
    // These are pieces of SQL put into the statement as they stand, so the text value carries its
    // own quotes and Null has none.
    for (const char* periodType : {"Null", "'Not Set'"}) {
        SCOPED_TRACE(periodType);
        run(QStringLiteral(
                "UPDATE Items SET [New File Type] = 5, [Period Type] = %1 WHERE [Record Number] = 147")
                .arg(QString::fromLatin1(periodType)));
        // The Purchase page is already in front when the item is chosen, so it has to refresh in
        // place. The other pages are shown after the choice.
        showTab(frmItemStats::PurchaseTab);
        chooseItem(147);
        EXPECT_EQ(text(QStringLiteral("lblPurchaseUnits")),
                  QStringLiteral("All quantities and unit costs are in (No Qty Units)."));
        EXPECT_EQ(text(QStringLiteral("lblPeriodTypes")), noPeriods);
        showTab(frmItemStats::SalesTab);
        EXPECT_EQ(text(QStringLiteral("lblSalesPeriodTypes")), noPeriods);
        showTab(frmItemStats::ProductionTab);
        EXPECT_EQ(text(QStringLiteral("lblProductionPeriodTypes")), noPeriods);
        showTab(frmItemStats::OrderTab);
        EXPECT_EQ(find<QGroupBox>(QStringLiteral("fraOrder")).title(),
                  QStringLiteral("All Quantities in (No Qty Units)"));
        // Leaves 147 before the next pass changes its record, so that choosing it again reads the
        // new period type.
        chooseItem(146);
    }
}

} // namespace

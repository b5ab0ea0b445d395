/*
 * Exercises the item window by reading its controls back as texts and visibility flags. Most tests
 * follow one path: store puts values into an item's row, openOn or chooseItem brings the item up,
 * showTab selects a tab, and text, shown or find reads the controls. What the window writes back
 * is checked with stored after the item has been left, through chooseItem or by unloading the
 * window. A row changed while its item is on show is therefore followed by a move to another item
 * and back. The session and its company database are shared between a test and the window it
 * opens.
 */
#include <QCheckBox>
#include <QPushButton>

#include "ItemMainFixture.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TextBox.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmItemMain;

// Joins the parts with line feeds and adds none at the end. An empty part stays in the list, so it
// comes out as a blank line, which the expected vendor address needs between street and city.
QString lines(std::initializer_list<const char*> parts)
{
    QStringList text;
    for (const char* part : parts)
        text << QString::fromUtf8(part);
    return text.join(u'\n');
}

TEST_F(ItemMainTest, TheClassesTabShowsTheNamesOfTheItemsCodes)
{
    openOn(84);
    EXPECT_EQ(text(QStringLiteral("txtClassesStock")), QStringLiteral("Fresh Produce"));
    EXPECT_EQ(text(QStringLiteral("txtLocReport")), QStringLiteral("Food"));
    EXPECT_EQ(text(QStringLiteral("txtLocLocation")), QStringLiteral("Walk-in Cooler"));
    EXPECT_EQ(text(QStringLiteral("txtVendorVendor")), QStringLiteral("Green Valley Produce Co."));
    EXPECT_EQ(text(QStringLiteral("txtPurchPreferenceRank")), QStringLiteral("Not Set"));
    EXPECT_EQ(text(QStringLiteral("txtClassesPeriod")), QStringLiteral("Weekly"));
    // The codes themselves, in the fields the user does not see.
    EXPECT_EQ(text(QStringLiteral("txtStockClass")), QStringLiteral("Produce"));
    EXPECT_EQ(text(QStringLiteral("txtVendor")), QStringLiteral("GREENVAL"));
    EXPECT_EQ(text(QStringLiteral("fraVendorInfo")),
              lines({"Maria Delgado", "Green Valley Produce Co.", "1450 Orchard Road", "",
                     "Riverton OH, 43215", "614 555-0142"}));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("cmdClassesActivity")).isChecked());

    // The row changes while item 84 is on show, so the button cannot be expected to follow yet.
    // Going to 85 and back makes the window show the item afresh from the changed row.
    store(84, QStringLiteral("[Activity Status] = '2'"));
    chooseItem(85);
    chooseItem(84);
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("cmdClassesActivity")).isChecked());
}

TEST_F(ItemMainTest, TheClassesTabByItemType)
{
    // The four flags tell which groups of fields the item type leaves visible; the vendor flag
    // also decides whether the vendor button is enabled.
    struct Case {
        const char* name;
        qint32 item;
        const char* type;
        bool stock, product, location, vendor;
    };
    // Turns item 85 into the financial item that the last case expects. It has to happen before
    // the window opens and reaches that item.
    store(85, QStringLiteral("[New File Type] = 5"));
    const Case cases[] = {
        {"non-sale stock", 84, "Non-Sale Stock", true, false, true, true},
        {"for-sale stock", 146, "For-Sale Stock", true, true, true, true},
        {"menu item", 151, "For-Sale Menu Item", false, true, false, false},
        {"batch", 173, "Non-Stock Batch", true, true, true, true},
        {"financial", 85, "Financial", false, true, false, false},
    };
    // One window serves the whole table, so the order of the cases matters too: the batch comes
    // right after the menu item and must bring back the stock, location and vendor fields that the
    // menu item hid.
    openFromMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chooseItem(c.item);
        EXPECT_EQ(text(QStringLiteral("fraNameType")), QString::fromLatin1(c.type));
        EXPECT_EQ(find<ui::ComboBox>(QStringLiteral("cboItemType")).currentText(),
                  QString::fromLatin1(c.type));
        EXPECT_EQ(shown(QStringLiteral("txtClassesStock")), c.stock);
        EXPECT_EQ(shown(QStringLiteral("txtClassesProduct")), c.product);
        EXPECT_EQ(shown(QStringLiteral("txtLocLocation")), c.location);
        EXPECT_EQ(shown(QStringLiteral("txtLocBinNumber")), c.location);
        for (const char* vendorField : {"txtVendorVendor", "txtVendorItemCode", "txtVendorBarCode"})
            EXPECT_EQ(shown(QString::fromLatin1(vendorField)), c.vendor) << vendorField;
        EXPECT_EQ(find<QPushButton>(QStringLiteral("cmdVendorInfo")).isEnabled(), c.vendor);
        // A type without a vendor must also leave no address behind from the item shown before it.
        // The address text itself is checked for item 84 in the test above.
        if (!c.vendor) {
            EXPECT_TRUE(text(QStringLiteral("fraVendorInfo")).isEmpty());
        }
    }
}

TEST_F(ItemMainTest, ThePurchaseTabShowsCostsAndQuantitiesInTheChosenUnit)
{
    // The receipts, depletions, transfers and waste are deliberately not zero. Were they worked
    // into the estimate, it would differ from the count of 2, and the estimated column below would
    // fail.
    store(84, QStringLiteral("[Stock On Hand Qty] = 2, [Receipts Qty Curr] = 3, [Depletions Qty Curr] = 1, "
                             "[Transfers Qty Curr] = 0.5, [Raw Waste Qty Curr] = 0.25"));
    // Supplies the last use: 4 purchase units, shown as 4.00 per sack and as 4 x 50 = 200.00 in
    // pounds.
    session.dbCompany.execute(
        QStringLiteral("INSERT INTO [Item Stats] ([Stat Record Number], [Item Record Number], "
                       "[Usage Qty Last]) VALUES (1, 84, 4)"),
        db::OnRowError::Fail);
    openOn(84);
    showTab(frmItemMain::PurchaseTab);
    // The purchase cost of 32 plus the 1.5 percent surcharge checked below, with no discount: 32 x
    // 1.015 = 32.48.
    EXPECT_EQ(text(QStringLiteral("fraPurchNetCost")), QStringLiteral("$32.48"));
    EXPECT_EQ(text(QStringLiteral("lblPurchPricePerPurchase")), QStringLiteral("Cost per Sack:"));
    EXPECT_EQ(text(QStringLiteral("lblPurchLastUse")), QStringLiteral("Last Weekly Use:"));
    EXPECT_EQ(text(QStringLiteral("txtPurchDiscount")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("txtPurchSurcharge")), QStringLiteral("1.5"));
    auto& display = find<ui::ComboBox>(QStringLiteral("cboPurchDisplayUnits"));
    // Stops the test here if the number of entries is wrong, since the lines below read entries 0
    // to 2 and the steps choose them by position.
    ASSERT_EQ(display.count(), 3);
    EXPECT_EQ(display.itemText(0), QStringLiteral("Purchase: Sack"));
    EXPECT_EQ(display.itemText(1), QStringLiteral("Count: Pound"));
    EXPECT_EQ(display.itemText(2), QStringLiteral("Weight Use: Pound"));
    EXPECT_EQ(display.listIndex(), 0);

    // One row for each entry of the unit list, with the texts expected once it is chosen. Orders
    // are shown without padding ("50"), counts and uses with two decimals ("100.00").
    struct Step {
        int choice;
        const char* order;
        const char* counted;
        const char* estimated;
        const char* lastUse;
    };
    // Fifty pounds in a sack; one pound is one weight use unit. Nothing on file moved after the count:
    // the estimate is the count, whatever the period's totals hold.
    for (const Step& step :
         {Step{0, "1", "2.00", "2.00", "4.00"}, Step{1, "50", "100.00", "100.00", "200.00"},
          Step{2, "50", "100.00", "100.00", "200.00"}}) {
        SCOPED_TRACE(step.choice);
        chooseEntry(display, step.choice);
        // Both order quantities are 1 sack in this item, so they share one expected text: 1 in
        // sacks, 1 x 50 = 50 in pounds.
        EXPECT_EQ(text(QStringLiteral("txtPurchStandardOrder")), QString::fromLatin1(step.order));
        EXPECT_EQ(text(QStringLiteral("txtPurchMinParLevel")), QString::fromLatin1(step.order));
        EXPECT_EQ(text(QStringLiteral("fraPurchLastCountedStock")), QString::fromLatin1(step.counted));
        EXPECT_EQ(text(QStringLiteral("fraPurchLastEststock")), QString::fromLatin1(step.estimated));
        EXPECT_EQ(text(QStringLiteral("fraPurchLastUse")), QString::fromLatin1(step.lastUse));
        EXPECT_EQ(text(QStringLiteral("txtPurchDisplayUnits")), QString::number(step.choice));
    }
    // The choice is the item's, stored with it.
    chooseItem(85);
    // The last step of the loop chose entry 2, and leaving the item writes that position, as text,
    // to its row.
    EXPECT_EQ(stored(84, QStringLiteral("Display Units")), Value(QStringLiteral("2")));
    chooseItem(84);
    EXPECT_EQ(display.listIndex(), 2);
    EXPECT_TRUE(ui.messages().empty());
}

// The last use is that of the item's period type; an item without one (none stored, or "Not Set")
// is told so in words.
TEST_F(ItemMainTest, TheLastUseCaptionNamesThePeriodTypeOrSaysThereIsNone)
{
    // The period type is a piece of SQL pasted into the update, so texts carry their own quotes
    // and Null stands bare. The blanks after ANNUAL must not reach the caption.
    struct Case {
        const char* periodType;
        const char* caption;
    };
    // Starts on 85 so that each store below changes a row the window is not showing; choosing 84
    // then has to read the new period type.
    openOn(85);
    showTab(frmItemMain::PurchaseTab);
    for (const Case& c :
         {Case{"'ANNUAL    '", "Last ANNUAL Use:"}, Case{"'Not Set'", "Last Use (No Period Type):"},
          Case{"Null", "Last Use (No Period Type):"}}) {
        SCOPED_TRACE(c.periodType);
        store(84, QStringLiteral("[Period Type] = ") + QString::fromLatin1(c.periodType));
        chooseItem(84);
        EXPECT_EQ(text(QStringLiteral("lblPurchLastUse")), QString::fromLatin1(c.caption));
        // Leaves item 84 before the next case rewrites its row, so the window holds no older copy
        // of it on show.
        chooseItem(85);
    }
}

TEST_F(ItemMainTest, ThePurchaseTabByItemType)
{
    // Buying and ordering are separate flags because a batch is ordered but not bought: its cost
    // fields are hidden while its par level and standard order stay.
    struct Case {
        const char* name;
        qint32 item;
        bool buying, ordering;
        const char* firstEntry;
    };
    openFromMenu();
    // The tab is selected before any of the listed items, so the fields must adapt as the item
    // changes with the tab already in view.
    showTab(frmItemMain::PurchaseTab);
    for (const Case& c : {Case{"non-sale stock", 84, true, true, "Purchase: Sack"},
                          Case{"menu item", 151, false, false, "N/A to Menu Item"},
                          Case{"batch", 173, false, true, "Batch: Batch"}}) {
        SCOPED_TRACE(c.name);
        chooseItem(c.item);
        for (const char* buying :
             {"txtPurchPurchaseUnit", "txtPurchCost", "txtPurchDiscount", "txtPurchSurcharge"})
            EXPECT_EQ(shown(QString::fromLatin1(buying)), c.buying) << buying;
        for (const char* ordering : {"txtPurchMinParLevel", "txtPurchPerCentofUse", "txtPurchStandardOrder",
                                     "txtPurchPreferenceRank"})
            EXPECT_EQ(shown(QString::fromLatin1(ordering)), c.ordering) << ordering;
        EXPECT_EQ(find<ui::ComboBox>(QStringLiteral("cboPurchDisplayUnits")).itemText(0),
                  QString::fromLatin1(c.firstEntry));
    }
}

TEST_F(ItemMainTest, ARememberedChoiceTheTypeDoesNotOfferBecomesThePurchaseUnit)
{
    // The list for this item has entries 0 to 2, so a remembered 3 points past its end.
    store(84, QStringLiteral("[Display Units] = '3'"));
    openOn(84);
    showTab(frmItemMain::PurchaseTab);
    EXPECT_EQ(find<ui::ComboBox>(QStringLiteral("cboPurchDisplayUnits")).listIndex(), 0);
    EXPECT_EQ(text(QStringLiteral("txtPurchDisplayUnits")), QStringLiteral("0"));
    // A factor of 1 means quantities appear as stored, in purchase units. It lives in the session
    // rather than the window, so falling back to entry 0 has to reset it along with the list.
    EXPECT_EQ(session.dblDisplayUnitFactor, 1);
    EXPECT_EQ(text(QStringLiteral("txtPurchStandardOrder")), QStringLiteral("1"));
}

TEST_F(ItemMainTest, TheConversionsTabShowsTheUseMeasureAndTheNetCosts)
{
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    // The costs follow from one another: 32.48 a sack over 50 pounds is 0.65 a pound, and dividing
    // by the 90 percent yield gives 0.72 for a usable pound. The same yield raises cost by 1 / 0.9
    // - 1, or 11 percent. The item is used by weight, so its volume and unit costs read "Not Set".
    const std::pair<const char*, const char*> expected[] = {
        {"lblConverStockperPurchase", "Pounds per Sack:"},
        {"lblConverUseperStock", "Weight per Pound:"},
        {"lblConverFullStock", "Full Pound Weight:"},
        {"lblConverEmptyStock", "Empty Pound Weight:"},
        {"lblConverUseCostHead", "Net Costs @ 90% Yield Per:"},
        {"lblConverYieldChange", "90% yield changes cost and raw use by 11%"},
        {"lblConverStockConversions", "Pound Conversions:"},
        {"lblConverTotalOz", "16.00 Oz"},
        {"lblConverVTotalOz", "0.00 FlOz"},
        {"lblConverUTotalOz", "0.00"},
        {"lblConverNetPurch", "Sack"},
        {"lblConverNetCost", "$32.48"},
        {"lblConverNetStock", "Pound"},
        {"lblConverStockCost", "$0.65"},
        {"lblConverWUse", "Pound"},
        {"lblConverUseCost", "$0.72"},
        {"lblConverVUseCost", "Not Set"},
        {"lblConverUUseCost", "Not Set"},
    };
    for (const auto& [name, caption] : expected)
        EXPECT_EQ(text(QString::fromLatin1(name)), QString::fromLatin1(caption)) << name;
    EXPECT_EQ(find<ui::ComboBox>(QStringLiteral("cboConverMeasure")).currentText(),
              QStringLiteral("Pounds & Ounces"));
    EXPECT_TRUE(shown(QStringLiteral("fraConverUseGroup")));
    EXPECT_TRUE(shown(QStringLiteral("fraConverUse")));
    EXPECT_TRUE(shown(QStringLiteral("fraConverUseNum1")));
    EXPECT_FALSE(shown(QStringLiteral("fraConverUseVol")));
    EXPECT_FALSE(shown(QStringLiteral("fraConverUnitUseUnit2")));

    // A volume item shows the volume set; a menu item no use measures at all.
    chooseItem(106);
    EXPECT_TRUE(shown(QStringLiteral("fraConverVolUseNum1")));
    EXPECT_FALSE(shown(QStringLiteral("fraConverUseNum1")));
    EXPECT_EQ(text(QStringLiteral("lblConverUseperStock")), QStringLiteral("Volume per Quart:"));
    EXPECT_EQ(text(QStringLiteral("lblConverVUseCost")), QStringLiteral("$1.13"));
    chooseItem(151);
    EXPECT_FALSE(shown(QStringLiteral("fraConverUseGroup")));
    // Moving through a weight item, a volume item and a menu item must raise no message or other
    // recorded call.
    EXPECT_TRUE(ui.calls().empty());
}

TEST_F(ItemMainTest, TheYieldCaptions)
{
    struct Case {
        const char* stored;
        const char* field;
        const char* heading;
        const char* change;
    };
    // The change is 100 / yield - 1 as a percentage, rounded down rather than toward zero: 87.5
    // gives 14.28 and shows 14, while 150 gives -33.3 and shows -34. A yield of Null or 0 counts
    // as 100, which also avoids dividing by zero.
    const Case cases[] = {
        {"80", "80", "Net Costs @ 80% Yield Per:", "80% yield changes cost and raw use by 25%"},
        {"150", "150", "Net Costs @ 150% Yield Per:", "150% yield changes cost and raw use by -34%"},
        {"87.5", "87.5", "Net Costs @ 87.5% Yield Per:", "87.5% yield changes cost and raw use by 14%"},
        {"Null", "100", "Net Costs @ 100% Yield Per:", "100% yield makes no cost or raw use change"},
        {"0", "100", "Net Costs @ 100% Yield Per:", "100% yield makes no cost or raw use change"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store(84, QStringLiteral("[Yield Percent] = ") + QString::fromLatin1(c.stored));
        openOn(84);
        showTab(frmItemMain::ConversionsTab);
        EXPECT_EQ(text(QStringLiteral("txtConverYield")), QString::fromLatin1(c.field));
        EXPECT_EQ(text(QStringLiteral("lblConverUseCostHead")), QString::fromLatin1(c.heading));
        EXPECT_EQ(text(QStringLiteral("lblConverYieldChange")), QString::fromLatin1(c.change));
        // The window is closed at the end of each case, so the next store changes the row with no
        // window open on it and openOn starts from the new yield.
        ASSERT_TRUE(window().Unload());
        letEventsRun();
    }
    // The yield the display put in is stored with the item.
    EXPECT_EQ(stored(84, QStringLiteral("Yield Percent")).toDouble(), 100);
}

TEST_F(ItemMainTest, TheDisplaySelectsTheItemsMeasureSystemWithoutApplyingIt)
{
    store(84, QStringLiteral("[Measure System] = 4"));
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    EXPECT_EQ(find<ui::ComboBox>(QStringLiteral("cboConverMeasure")).currentText(),
              QStringLiteral("Gallons & Ounces"));
    // Selecting the system in the list must not act like a user's choice, which could rewrite the
    // item's measures: the pair stays 1 Pound although the list now names gallons.
    EXPECT_EQ(text(QStringLiteral("txtConverUseUnit1")), QStringLiteral("Pound"));
    EXPECT_EQ(text(QStringLiteral("txtConverUseNum1")), QStringLiteral("1"));
}

TEST_F(ItemMainTest, UnderTheGramsSettingTheConversionsShowGramsAndMillilitres)
{
    // Set before the window opens, so the first display already works with it.
    session.formats.intLowestCommonUnits = 1;
    // Gives the volume item a weight as well, so both totals have something to convert: 16 ounces
    // are 453.59 grams, and the quart's 32 fluid ounces are 946.35 millilitres.
    store(106, QStringLiteral("[Wgt LCD To Stk Conv] = 16"));
    openOn(106);
    showTab(frmItemMain::ConversionsTab);
    EXPECT_EQ(text(QStringLiteral("lblConverTotalOz")), QStringLiteral("453.59 Gm"));
    EXPECT_EQ(text(QStringLiteral("lblConverVTotalOz")), QStringLiteral("946.35 Ml"));
}

TEST_F(ItemMainTest, ThePricingTabShowsThePricesAtTheCostPercents)
{
    openOn(146);
    showTab(frmItemMain::PricingTab);
    EXPECT_EQ(text(QStringLiteral("lblCalcPrice")), QStringLiteral("Bottle Price"));
    // 1.30 a bottle sold at 5.00.
    EXPECT_EQ(text(QStringLiteral("fraSaleCurrentCost")), QStringLiteral("26.0"));
    // Each price is the bottle's cost divided by a cost percent: 1.30 / 0.25 = 5.20, 1.30 / 0.35 =
    // 3.71 and 1.30 / 0.15 = 8.67.
    EXPECT_EQ(text(QStringLiteral("lblSalePrice(1)")), QStringLiteral("$5.20"));
    EXPECT_EQ(text(QStringLiteral("lblSalePrice(2)")), QStringLiteral("$3.71"));
    EXPECT_EQ(text(QStringLiteral("lblSalePrice(3)")), QStringLiteral("$8.67"));
    EXPECT_TRUE(shown(QStringLiteral("txtSellPrice")));
    EXPECT_EQ(text(QStringLiteral("lblSaleDensity")), QStringLiteral("Volume Not Set"));

    // A non-sale item has no price of its own.
    chooseItem(84);
    EXPECT_EQ(text(QStringLiteral("lblCalcPrice")), QStringLiteral("N/A to Type"));
    EXPECT_FALSE(shown(QStringLiteral("txtSellPrice")));
    EXPECT_FALSE(shown(QStringLiteral("txtSaleTargetCost")));
    EXPECT_FALSE(shown(QStringLiteral("lblSalePrice(1)")));
    // Revenue and container weights do not depend on a selling price, so they stay visible for the
    // non-sale item while the price fields go.
    EXPECT_TRUE(shown(QStringLiteral("txtSaleRevenue")));
    EXPECT_TRUE(shown(QStringLiteral("txtConverFullContWeight")));
    // Browsing the tab writes no default percents into the items.
    EXPECT_TRUE(stored(84, QStringLiteral("Max Cost Percent")).toDouble() == 0);
    EXPECT_TRUE(ui.calls().empty());
}

TEST_F(ItemMainTest, ThePricingTabShowsTheContainersNetWeight)
{
    // The net weight is full less empty, 40 - 8 = 32 ounces. The density below divides that by the
    // item's volume in fluid ounces, which this test leaves as it is.
    store(140, QStringLiteral("[Full Container Wt Qty] = 40, [Empty Container Wt Qty] = 8, "
                              "[Container Wts Unit] = 'Ounce'"));
    openOn(140);
    showTab(frmItemMain::PricingTab);
    EXPECT_EQ(text(QStringLiteral("fraSaleNetWtQty")), QStringLiteral("32"));
    EXPECT_EQ(text(QStringLiteral("fraSaleNetWtUnit")), QStringLiteral("Oz"));
    // The item stores one unit for both container weights, and the empty weight repeats it by its
    // full name while the net weight uses the abbreviation.
    EXPECT_EQ(text(QStringLiteral("fraConverEmptyUnits")), QStringLiteral("Ounce"));
    EXPECT_EQ(text(QStringLiteral("lblSaleDensity")), QStringLiteral("0.95 Oz/FlOz"));
}

TEST_F(ItemMainTest, TheGroupTabShowsTheItemsGroup)
{
    openOn(84);
    showTab(frmItemMain::GroupTab);
    EXPECT_EQ(text(QStringLiteral("fraLink(6)")), QStringLiteral("Unjoined"));
    // Buttons of an indexed set are reached by name and index through find, but as "cmdLink(1)"
    // through text and shown.
    EXPECT_EQ(find<QPushButton>(QStringLiteral("cmdLink"), 0).text(), QStringLiteral("&Make Proxy"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("cmdLink"), 3).text(), QStringLiteral("&Make Group"));
    EXPECT_FALSE(shown(QStringLiteral("cmdLink(1)")));
    EXPECT_EQ(text(QStringLiteral("txtLink(0)")), QStringLiteral("Walk-in Cooler"));
    EXPECT_EQ(text(QStringLiteral("txtLink(1)")), QStringLiteral("Green Valley Produce Co."));
    EXPECT_EQ(text(QStringLiteral("txtLink(2)")), QStringLiteral("90"));
    EXPECT_EQ(find<ui::DataControl>(QStringLiteral("datItemGroups")).recordset().recordCount(), 0);

    // Makes list 3 with item 85 as its proxy and item 84 as a normal member. The count of 2 below
    // takes in both rows, not just that of the item on show.
    for (const char* line : {"3, 1, 85, 'M', 'Proxy'", "3, 2, 84, 'S', 'Normal Member'"})
        session.dbCompany.execute(QStringLiteral("INSERT INTO [Item Groups] ([List Number], [Line Number], "
                                                 "[Item Record Number], [Status], [Member Type]) VALUES (") +
                                      QString::fromLatin1(line) + u')',
                                  db::OnRowError::Fail);
    // The rows were added while 84 was on show, so it is left and chosen again to make the tab
    // read its group.
    chooseItem(85);
    chooseItem(84);
    EXPECT_EQ(text(QStringLiteral("fraLink(6)")), QStringLiteral("Normal Member"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("cmdLink"), 0).text(), QStringLiteral("&Make Member"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("cmdLink"), 3).text(), QStringLiteral("New &Member"));
    EXPECT_TRUE(shown(QStringLiteral("cmdLink(1)")));
    EXPECT_EQ(find<ui::DataControl>(QStringLiteral("datItemGroups")).recordset().recordCount(), 2);
}

TEST_F(ItemMainTest, TheCostsWorkedOutOnShowingAreStoredWithTheItem)
{
    // Both costs start at 0, so the values found afterwards must have been worked out by the
    // window.
    store(84, QStringLiteral("[Ing LCD Cost] = 0, [Ing LCD Ppt Cost] = 0"));
    openOn(84);
    showTab(frmItemMain::PurchaseTab);
    chooseItem(85);
    // 32.48 a sack at 90 percent yield, fifty pounds to the sack.
    EXPECT_NEAR(stored(84, QStringLiteral("Ing LCD Cost")).toDouble(), 32.48 / 0.9 / 50, 1e-12);
    // This cost starts from the plain purchase cost of 32, without the surcharge that makes the
    // other one 32.48. The tolerance allows for floating-point rounding in the divisions.
    EXPECT_NEAR(stored(84, QStringLiteral("Ing LCD Ppt Cost")).toDouble(), 32 / 0.9 / 50, 1e-12);
}

} // namespace

// Although this test stands after the unnamed namespace, the using-directives inside that
// namespace still apply here, so the short names resolve as they do above.
TEST_F(ItemMainTest, ShowingTheQuantitiesInAnyUnitLeavesTheStoredOnesAsTheyAre)
{
    struct Case {
        double standardOrder;
        double minParLevel;
    };
    // A third of a count unit per sack: shown in the count unit the quantities are rounded texts (1
    // reads "0.333333333333333"), which read back would no longer be the quantities stored.
    for (const Case& c : {Case{1, 0.7}, Case{5, 0.1}}) {
        SCOPED_TRACE(c.standardOrder);
        store(84, QStringLiteral("[Stk To Pur Conv] = 0.3333333333333333, [Standard Order] = %1, "
                                 "[Min Par Level] = %2, [Display Units] = '1'")
                      .arg(c.standardOrder)
                      .arg(c.minParLevel));
        openOn(84);
        showTab(frmItemMain::PurchaseTab);
        auto& display = find<ui::ComboBox>(QStringLiteral("cboPurchDisplayUnits"));
        // The round ends on entry 1, so the item is left while its quantities stand as rounded
        // count-unit texts, the state in which reading them back would do harm.
        for (int choice : {1, 2, 0, 1})
            chooseEntry(display, choice);
        chooseItem(85);
        // Compared exactly, without a tolerance: even a change in the last digit would mean the
        // stored quantity had been replaced by one read from the screen.
        EXPECT_EQ(stored(84, QStringLiteral("Standard Order")).toDouble(), c.standardOrder);
        EXPECT_EQ(stored(84, QStringLiteral("Min Par Level")).toDouble(), c.minParLevel);
        window().Unload(ui::UnloadMode::Code);
        letEventsRun();
    }
    // What the user types in the unit shown is kept in purchase units.
    store(84, QStringLiteral("[Stk To Pur Conv] = 3, [Display Units] = '1'"));
    openOn(84);
    showTab(frmItemMain::PurchaseTab);
    replaceText(find<ui::TextBox>(QStringLiteral("txtPurchStandardOrder")), QStringLiteral("6"));
    replaceText(find<ui::TextBox>(QStringLiteral("txtPurchMinParLevel")), QStringLiteral("1.5"));
    chooseItem(85);
    EXPECT_EQ(stored(84, QStringLiteral("Standard Order")).toDouble(), 2);
    EXPECT_EQ(stored(84, QStringLiteral("Min Par Level")).toDouble(), 0.5);
    EXPECT_TRUE(ui.messages().empty());
}

// The item main window's entry fields typed as the user types them: the key filters, the texts they
// get when left empty, the refusals, the captions they rewrite and the figures they work out.

#include <QLabel>
#include <QTest>

#include "ItemMainFixture.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TextBox.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmItemMain;

class ItemMainEntriesTest : public ItemMainTest {
protected:
    // Types into the field, then leaves it for the item name.
    void typeAndLeave(const QString& field, const QString& typed)
    {
        replaceText(find(field), typed);
        enter(QStringLiteral("txtNameName"));
    }
};

TEST_F(ItemMainEntriesTest, NumberFieldsTakeDigitsAndAPointAloneAndOnlyTheYieldBeeps)
{
    struct Case {
        int tab;
        const char* field;
        bool beeps;
    };
    const Case cases[] = {
        {frmItemMain::ConversionsTab, "txtConverStockperPurchase", false},
        {frmItemMain::ConversionsTab, "txtConverUseNum1", false},
        {frmItemMain::ConversionsTab, "txtConverYield", true},
        {frmItemMain::PurchaseTab, "txtPurchCost", false},
        {frmItemMain::PurchaseTab, "txtPurchDiscount", false},
        {frmItemMain::PurchaseTab, "txtPurchStandardOrder", false},
        {frmItemMain::PurchaseTab, "txtPurchPerCentofUse", false},
        {frmItemMain::PricingTab, "txtSaleRevenue", false},
        {frmItemMain::PricingTab, "txtConverFullContWeight", false},
    };
    openOn(84);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        showTab(c.tab);
        ui.clearCalls();
        replaceText(find(QString::fromLatin1(c.field)), QStringLiteral("-1,2x.5"));
        EXPECT_EQ(text(QString::fromLatin1(c.field)), QStringLiteral("12.5"));
        EXPECT_EQ(beeps(), c.beeps ? 3 : 0);
    }
}

TEST_F(ItemMainEntriesTest, TheYieldRewritesItsCaptionsAndRefusesNothing)
{
    struct Case {
        const char* typed;
        const char* heading;
        const char* change;
    };
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    for (const Case& c :
         {Case{"80", "Net Costs @ 80% Yield Per:", "80% yield changes cost and raw use by 25%"},
          Case{"120", "Net Costs @ 120% Yield Per:", "120% yield changes cost and raw use by -17%"},
          Case{"33", "Net Costs @ 33% Yield Per:", "33% yield changes cost and raw use by 203%"},
          Case{"100.0", "Net Costs @ 100.0% Yield Per:", "100% yield makes no cost or raw use change"}}) {
        SCOPED_TRACE(c.typed);
        typeAndLeave(QStringLiteral("txtConverYield"), QString::fromLatin1(c.typed));
        EXPECT_EQ(text(QStringLiteral("lblConverUseCostHead")), QString::fromLatin1(c.heading));
        EXPECT_EQ(text(QStringLiteral("lblConverYieldChange")), QString::fromLatin1(c.change));
    }
    // Half the yield doubles the use cost of the item's measure.
    typeAndLeave(QStringLiteral("txtConverYield"), QStringLiteral("50"));
    const QString halfYieldCost = text(QStringLiteral("lblConverUseCost"));
    typeAndLeave(QStringLiteral("txtConverYield"), QStringLiteral("100"));
    EXPECT_NE(text(QStringLiteral("lblConverUseCost")), halfYieldCost);

    // Emptied, the yield comes back and keeps the focus.
    ui.clearCalls();
    typeAndLeave(QStringLiteral("txtConverYield"), QString());
    EXPECT_EQ(text(QStringLiteral("txtConverYield")), QStringLiteral("100"));
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(window().focusWidget(), &find(QStringLiteral("txtConverYield")));
}

TEST_F(ItemMainEntriesTest, AUseUnitIsCompletedToAMeasureOfItsOwnKind)
{
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    // "G" begins the volume measure Gallon before the weight measure Gram.
    typeAndLeave(QStringLiteral("txtConverUse"), QStringLiteral("g"));
    EXPECT_EQ(text(QStringLiteral("txtConverUse")), QStringLiteral("Gram"));
    EXPECT_EQ(text(QStringLiteral("lblConverWUse")), QStringLiteral("Gram"));
    EXPECT_EQ(text(QStringLiteral("txtLCDAbbr")), QStringLiteral("G"));
    // A gram is counted in the item's ounces.
    EXPECT_EQ(text(QStringLiteral("txtlcd2use")), QStringLiteral("0.0352739619"));
    typeAndLeave(QStringLiteral("txtConverUse"), QStringLiteral("po"));
    EXPECT_EQ(text(QStringLiteral("txtConverUse")), QStringLiteral("Pound"));
    EXPECT_EQ(text(QStringLiteral("txtlcd2use")), QStringLiteral("16"));
    // A weight use unit that begins only a volume measure is refused: the field gets its text back.
    // The display units, worked out first from the name as typed, beep for it as well.
    ui.clearCalls();
    typeAndLeave(QStringLiteral("txtConverUse"), QStringLiteral("Qu"));
    EXPECT_EQ(text(QStringLiteral("txtConverUse")), QStringLiteral("Pound"));
    EXPECT_EQ(beeps(), 2);
    chooseItem(85);
    EXPECT_EQ(stored(84, QStringLiteral("Use Unit")), Value(QStringLiteral("Pound")));
    EXPECT_EQ(stored(84, QStringLiteral("Ing LCD-2-Use Conv")).toDouble(), 16);
}

TEST_F(ItemMainEntriesTest, MeasureFieldsFollowTheFinderAndTheirSetIsWorkedIntoLcdUnits)
{
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    typeAndLeave(QStringLiteral("txtConverUseNum1"), QStringLiteral("10"));
    replaceText(find(QStringLiteral("txtConverUseUnit1")), QStringLiteral("pou"));
    EXPECT_EQ(pickListValue(QStringLiteral("Unit Name")), QStringLiteral("Pound"));
    // A text that begins no weight measure beeps and leaves the finder where it stood.
    ui.clearCalls();
    typeText(find(QStringLiteral("txtConverUseUnit1")), QStringLiteral("z"));
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(pickListValue(QStringLiteral("Unit Name")), QStringLiteral("Pound"));
    enter(QStringLiteral("txtConverUseNum2"));
    EXPECT_EQ(text(QStringLiteral("txtConverUseUnit1")), QStringLiteral("Pound"));
    typeAndLeave(QStringLiteral("txtConverUseNum2"), QStringLiteral("8"));
    EXPECT_EQ(text(QStringLiteral("txtLCDQtyWeight")), QStringLiteral("168"));
    EXPECT_EQ(text(QStringLiteral("txtLCDQtyDefault")), QStringLiteral("168"));
    EXPECT_EQ(text(QStringLiteral("lblConverTotalOz")), QStringLiteral("168.00 Oz"));
}

TEST_F(ItemMainEntriesTest, TheSecondQuantityShowsZeroOnEnteringAndMayBeLeftEmpty)
{
    store(84, QStringLiteral("[Use Measure Qty 2] = ''"));
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    enter(QStringLiteral("txtConverUseNum2"));
    EXPECT_EQ(text(QStringLiteral("txtConverUseNum2")), QStringLiteral("0"));
    typeAndLeave(QStringLiteral("txtConverUseNum2"), QString());
    EXPECT_TRUE(text(QStringLiteral("txtConverUseNum2")).isEmpty());
    EXPECT_EQ(text(QStringLiteral("txtLCDQtyWeight")), QStringLiteral("16"));
    // The stock per purchase left empty shows 0.
    typeAndLeave(QStringLiteral("txtConverStockperPurchase"), QString());
    EXPECT_EQ(text(QStringLiteral("txtConverStockperPurchase")), QStringLiteral("0"));
}

TEST_F(ItemMainEntriesTest, TheUnitFieldsRewriteTheCaptionsThatNameThem)
{
    openOn(86);
    showTab(frmItemMain::ConversionsTab);
    typeAndLeave(QStringLiteral("txtConverStock"), QStringLiteral("Bottle"));
    EXPECT_EQ(text(QStringLiteral("lblConverStockperPurchase")), QStringLiteral("Bottles per Case:"));
    EXPECT_EQ(text(QStringLiteral("lblConverFullStock")), QStringLiteral("Full Bottle Weight:"));
    EXPECT_EQ(text(QStringLiteral("lblConverEmptyStock")), QStringLiteral("Empty Bottle Weight:"));
    EXPECT_EQ(text(QStringLiteral("lblConverNetStock")), QStringLiteral("Bottle"));
    typeAndLeave(QStringLiteral("txtConverPurchase"), QStringLiteral("Pack"));
    EXPECT_EQ(text(QStringLiteral("lblConverStockperPurchase")), QStringLiteral("Bottles per Pack:"));
    EXPECT_EQ(text(QStringLiteral("lblPurchPricePerPurchase")), QStringLiteral("Cost per Pack:"));

    showTab(frmItemMain::PurchaseTab);
    typeAndLeave(QStringLiteral("txtPurchPurchaseUnit"), QStringLiteral("Case"));
    EXPECT_EQ(text(QStringLiteral("lblPurchPricePerPurchase")), QStringLiteral("Cost per Case:"));
    EXPECT_EQ(text(QStringLiteral("txtConverPurchase")), QStringLiteral("Case"));
    EXPECT_EQ(text(QStringLiteral("lblConverNetPurch")), QStringLiteral("Case"));
}

TEST_F(ItemMainEntriesTest, TheUnitFinderFollowsTypingAndFallsBackSilently)
{
    openOn(84);
    showTab(frmItemMain::PurchaseTab);
    auto& unit = find<ui::TextBox>(QStringLiteral("txtPurchPurchaseUnit"));
    replaceText(unit, QStringLiteral("ca"));
    EXPECT_EQ(pickListValue(QStringLiteral("Unit Name")), QStringLiteral("Can"));
    typeText(unit, QStringLiteral("z"));
    EXPECT_EQ(pickListValue(QStringLiteral("Unit Name")), QStringLiteral("Can"));
    EXPECT_EQ(beeps(), 0);
}

TEST_F(ItemMainEntriesTest, StandardOrderAndParLevelAreTypedInTheDisplayUnitAndKeptInPurchaseUnits)
{
    store(84, QStringLiteral("[Stk To Pur Conv] = 12, [Display Units] = '1'"));
    openOn(84);
    showTab(frmItemMain::PurchaseTab);
    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case& c : {Case{"24", "2"}, Case{"12.5", "1.04166666666667"}}) {
        SCOPED_TRACE(c.typed);
        typeAndLeave(QStringLiteral("txtPurchStandardOrder"), QString::fromLatin1(c.typed));
        EXPECT_EQ(text(QStringLiteral("txtStandardOrder")), QString::fromLatin1(c.kept));
        typeAndLeave(QStringLiteral("txtPurchMinParLevel"), QString::fromLatin1(c.typed));
        EXPECT_EQ(text(QStringLiteral("txtMinParLevel")), QString::fromLatin1(c.kept));
    }
    chooseItem(85);
    EXPECT_EQ(stored(84, QStringLiteral("Standard Order")).toDouble(), 1.04166666666667);
    // Entering the standard order leaves no finder context behind.
    showTab(frmItemMain::PurchaseTab);
    enter(QStringLiteral("txtPurchStandardOrder"));
    EXPECT_TRUE(session.strPickListContext.isEmpty());
}

TEST_F(ItemMainEntriesTest, EmptiedPurchaseFiguresShowZeroAndTheCostsFollow)
{
    openOn(84);
    showTab(frmItemMain::PurchaseTab);
    const QString netCost = text(QStringLiteral("fraPurchNetCost"));
    typeAndLeave(QStringLiteral("txtPurchCost"), QString());
    EXPECT_EQ(text(QStringLiteral("txtPurchCost")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("fraPurchNetCost")), QStringLiteral("$0.00"));
    EXPECT_NE(netCost, QStringLiteral("$0.00"));
    typeAndLeave(QStringLiteral("txtPurchPerCentofUse"), QString());
    EXPECT_EQ(text(QStringLiteral("txtPurchPerCentofUse")), QStringLiteral("0"));
}

// An amount beyond what an amount can hold would make every cost after it wrong: it is refused with
// a message that names the field and shows what was typed, whichever way it reaches the item.
TEST_F(ItemMainEntriesTest, AnAmountTooLargeIsRefusedNamingTheField)
{
    struct Case {
        int tab;
        const char* field;
        const char* stored;
        const char* name;
    };
    openOn(146);
    for (const Case& c : {Case{frmItemMain::PurchaseTab, "txtPurchCost", "Pur Unit Cost", "purchase cost"},
                          Case{frmItemMain::PricingTab, "txtSellPrice", "Selling Price", "sale price"}}) {
        SCOPED_TRACE(c.field);
        const QString field = QString::fromLatin1(c.field);
        const Value before = stored(146, QString::fromLatin1(c.stored));
        showTab(c.tab);
        const QString shownBefore = text(field);
        ui.clearCalls();
        ui.answerMessage(ui::Answer::OK);
        typeAndLeave(field, QStringLiteral("99999999999999999999"));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages().back().title, QStringLiteral("Overflow"));
        EXPECT_EQ(ui.messages().back().text,
                  QStringLiteral("The %1 99999999999999999999 is larger than any amount Vesk can keep "
                                 "(922,337,203,685,477.5807).  Enter a smaller %1.")
                      .arg(QString::fromLatin1(c.name)));
        EXPECT_EQ(text(field), shownBefore);
        EXPECT_EQ(window().focusWidget(), &find(field));

        // Put there without typing, the amount keeps the item from being left until it is mended.
        enter(QStringLiteral("txtNameName"));
        ui.clearCalls();
        putText(field, QStringLiteral("99999999999999999999"));
        ui.answerMessage(ui::Answer::OK);
        chooseItem(85);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages().back().title, QStringLiteral("Overflow"));
        EXPECT_EQ(shownItem(), QStringLiteral("146"));
        EXPECT_EQ(stored(146, QString::fromLatin1(c.stored)), before);
        putText(field, QStringLiteral("922337203685477"));
        chooseItem(85);
        EXPECT_EQ(stored(146, QString::fromLatin1(c.stored)).toDouble(), 922337203685477.0);
        chooseItem(146);
    }
}

TEST_F(ItemMainEntriesTest, TypingAPreferenceDescriptionTakesItsCode)
{
    run(QStringLiteral(
        "INSERT INTO [Preference Ranks] ([Preference Rank], [Description]) VALUES ('A', 'Primary')"));
    run(QStringLiteral(
        "INSERT INTO [Preference Ranks] ([Preference Rank], [Description]) VALUES ('B', 'Backup')"));
    openOn(84);
    showTab(frmItemMain::PurchaseTab);
    replaceText(find(QStringLiteral("txtPurchPreferenceRank")), QStringLiteral("pri"));
    EXPECT_EQ(text(QStringLiteral("txtPreference")), QStringLiteral("A"));
    enter(QStringLiteral("txtPurchCost"));
    EXPECT_EQ(text(QStringLiteral("txtPurchPreferenceRank")), QStringLiteral("Primary"));
    ui.clearCalls();
    replaceText(find(QStringLiteral("txtPurchPreferenceRank")), QStringLiteral("zz"));
    EXPECT_EQ(beeps(), 2);
    EXPECT_EQ(text(QStringLiteral("txtPreference")), QStringLiteral("A"));
    chooseItem(85);
    EXPECT_EQ(stored(84, QStringLiteral("Preference Rank")), Value(QStringLiteral("A")));
}

TEST_F(ItemMainEntriesTest, ContainerWeightsGiveTheNetWeightAndDensity)
{
    struct Case {
        bool grams;
        const char* volume;
        const char* net;
        const char* unit;
        const char* density;
    };
    for (const Case& c : {Case{false, "25.4", "16", "Oz", "0.63 Oz/FlOz"},
                          Case{true, "25.4", "453.592370637561", "Gm", "0.60 Gm/Ml"},
                          Case{false, "0", "16", "Oz", "Volume Not Set"}}) {
        SCOPED_TRACE(testing::Message() << c.grams << " " << c.volume);
        session.formats.intLowestCommonUnits = c.grams ? 1 : 0;
        store(140, QStringLiteral("[Vol LCD To Stk Conv] = %1, [Container Wts Unit] = 'Ounce'")
                       .arg(QString::fromLatin1(c.volume)));
        frmItemMain& opened = openOn(140);
        showTab(frmItemMain::PricingTab);
        typeAndLeave(QStringLiteral("txtConverFullContWeight"), QStringLiteral("20"));
        typeAndLeave(QStringLiteral("txtConverEmptyContWeight"), QStringLiteral("4"));
        EXPECT_EQ(text(QStringLiteral("fraSaleNetWtQty")), QString::fromLatin1(c.net));
        EXPECT_EQ(text(QStringLiteral("fraSaleNetWtUnit")), QString::fromLatin1(c.unit));
        EXPECT_EQ(text(QStringLiteral("lblSaleDensity")), QString::fromLatin1(c.density));
        ASSERT_TRUE(opened.Unload());
        letEventsRun();
    }
}

TEST_F(ItemMainEntriesTest, ThePricingFieldsTakeTheirDefaultsWhenLeftEmpty)
{
    openOn(146);
    showTab(frmItemMain::PricingTab);
    putText(QStringLiteral("txtSaleMax"), QString());
    enter(QStringLiteral("txtSaleMax"));
    EXPECT_EQ(text(QStringLiteral("txtSaleMax")), QStringLiteral("40"));
    struct Case {
        const char* field;
        const char* shown;
    };
    for (const Case& c : {Case{"txtSaleMin", "20"}, Case{"txtSaleTargetCost", "100"},
                          Case{"txtSellPrice", "0"}, Case{"txtSaleRevenue", "0"}}) {
        SCOPED_TRACE(c.field);
        typeAndLeave(QString::fromLatin1(c.field), QString());
        EXPECT_EQ(text(QString::fromLatin1(c.field)), QString::fromLatin1(c.shown));
    }
    // With no selling price there is no current cost percent.
    EXPECT_EQ(text(QStringLiteral("fraSaleCurrentCost")), QStringLiteral("--"));
    // A measure for both container weights comes from the finder, and the empty weight names it too.
    replaceText(find(QStringLiteral("txtConverFullUnits")), QStringLiteral("oun"));
    enter(QStringLiteral("txtConverEmptyContWeight"));
    EXPECT_EQ(text(QStringLiteral("txtConverFullUnits")), QStringLiteral("Ounce"));
    EXPECT_EQ(text(QStringLiteral("fraConverEmptyUnits")), QStringLiteral("Ounce"));
}

} // namespace

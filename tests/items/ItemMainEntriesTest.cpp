// The item main window's entry fields typed as the user types them: the key filters, the texts they
// get when left empty, the refusals, the captions they rewrite and the figures they work out.

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "ItemMainFixture.h"
#include "items/core/ItemCopy.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TextBox.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmItemMain;

class ItemMainEntriesTest : public ItemMainTest {};

// A number field is typed with digits and a point. A key that cannot be part of the number (a decimal
// comma, a minus, a letter, a blank before a measure) is refused at once in words that name the field,
// and the field keeps what it held: "1,5" never becomes 15 with the comma dropped. The number typed on
// from there is the one the item stores.
TEST_F(ItemMainEntriesTest, AKeyThatCannotBePartOfANumberIsRefusedInWordsNamingTheField)
{
    struct Case {
        int tab;
        const char* field;
        const char* caption;
        const char* typed;  // the keys up to the one refused
        const char* stored; // the item's field, where it stores the number as typed
    };
    const Case cases[] = {
        {frmItemMain::ConversionsTab, "txtConverStockperPurchase", "Stock Units per Purchase Unit", "1,",
         "Stk To Pur Conv"},
        {frmItemMain::ConversionsTab, "txtConverUseNum1", "Use Quantity", "1 ", "Use Measure Qty 1"},
        {frmItemMain::ConversionsTab, "txtConverYield", "Yield %", "1,", "Yield Percent"},
        {frmItemMain::PurchaseTab, "txtPurchCost", "Purchase Cost", "1,", "Pur Unit Cost"},
        {frmItemMain::PurchaseTab, "txtPurchDiscount", "Discount %", "-", "Discount Percent"},
        {frmItemMain::PurchaseTab, "txtPurchStandardOrder", "Standard Order", "1x", nullptr},
        {frmItemMain::PurchaseTab, "txtPurchPerCentofUse", "% of Last Use Order", "1,", "Sugg Order Percent"},
        {frmItemMain::PricingTab, "txtSaleRevenue", "Bottle Revenue", "$", nullptr},
        {frmItemMain::PricingTab, "txtConverFullContWeight", "Full Container Weight", "1 ",
         "Full Container Wt Qty"},
    };
    openOn(84);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const QString field = QString::fromLatin1(c.field);
        const QString typed = QString::fromLatin1(c.typed);
        const QString caption = QString::fromLatin1(c.caption);
        showTab(c.tab);
        // Typed over the whole text, a first key refused leaves the text as it was.
        const QString kept = typed.size() == 1 ? text(field) : typed.chopped(1);
        ui.clearCalls();
        ui.answerMessage(ui::Answer::OK);
        replaceText(find(field), typed);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0],
                  ui::testing::entryRefusal(
                      QStringLiteral("The %1 '%2' is not a number: the '%3' was left out.  Type "
                                     "the %4 with digits and a point, such as 0.5.")
                          .arg(caption, typed, typed.right(1), caption.toLower())));
        EXPECT_EQ(beeps(), 1);
        EXPECT_EQ(text(field), kept);
        EXPECT_EQ(window().focusWidget(), &find(field));

        QTest::keyClick(&find(field), Qt::Key_End);
        QTest::keyClicks(&find(field), QStringLiteral(".5"));
        const QString mended = kept + QStringLiteral(".5");
        enter(QStringLiteral("txtNameName"));
        EXPECT_EQ(text(field), mended);
        if (c.stored) {
            chooseItem(85);
            EXPECT_EQ(stored(84, QString::fromLatin1(c.stored)).toDouble(), mended.toDouble());
            chooseItem(84);
        }
        EXPECT_EQ(ui.messages().size(), 1u);
    }
}

// A text pasted into a number field meets the rule of a typed key: "1,5", "$2.50" or a second point is
// refused at once in words naming the field, and the field and the item keep the number they had; never
// 15, 1 or 2.5 for what the paste left out. A number pasted goes in and is stored.
TEST_F(ItemMainEntriesTest, ATextPastedIntoANumberFieldIsRefusedInWordsLikeATypedKey)
{
    struct Case {
        const char* field;
        const char* caption;
        const char* pasted;
        const char* stored;
        bool refused;
    };
    const Case cases[] = {
        {"txtPurchSurcharge", "Surcharge %", "1,5", "Surcharge Percent", true},
        {"txtPurchSurcharge", "Surcharge %", "0,5", "Surcharge Percent", true},
        {"txtPurchCost", "Purchase Cost", "$2.50", "Pur Unit Cost", true},
        {"txtPurchDiscount", "Discount %", "1.2.5", "Discount Percent", true},
        {"txtPurchSurcharge", "Surcharge %", "2.5", "Surcharge Percent", false},
    };
    openOn(84);
    showTab(frmItemMain::PurchaseTab);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.pasted);
        const QString pasted = QString::fromLatin1(c.pasted);
        const QString caption = QString::fromLatin1(c.caption);
        auto& field = find<QLineEdit>(QString::fromLatin1(c.field));
        const double storedBefore = stored(84, QString::fromLatin1(c.stored)).toDouble();
        field.setFocus();
        const QString held = field.text();
        ui.clearCalls();
        if (c.refused)
            ui.answerMessage(ui::Answer::OK);
        pasteOver(field, pasted);
        if (c.refused) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0],
                      ui::testing::entryRefusal(
                          QStringLiteral("The %1 '%2' is not a number: the '%2' was left out.  Type "
                                         "the %3 with digits and a point, such as 0.5.")
                              .arg(caption, pasted, caption.toLower())));
            EXPECT_EQ(beeps(), 1);
            EXPECT_EQ(field.text(), held);
        } else {
            EXPECT_TRUE(ui.messages().empty());
            EXPECT_EQ(field.text(), pasted);
        }
        enter(QStringLiteral("txtNameName"));
        chooseItem(85);
        EXPECT_DOUBLE_EQ(stored(84, QString::fromLatin1(c.stored)).toDouble(),
                         c.refused ? storedBefore : pasted.toDouble());
        chooseItem(84);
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
    // A weight use unit that begins only a volume measure is refused: the field keeps what was typed
    // and the item keeps the measure it had. The display units, worked out first from the name as
    // typed, beep for it as well.
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);
    typeAndLeave(QStringLiteral("txtConverUse"), QStringLiteral("Qu"));
    EXPECT_EQ(text(QStringLiteral("txtConverUse")), QStringLiteral("Qu"));
    EXPECT_EQ(text(QStringLiteral("txtlcd2use")), QStringLiteral("16"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().front().title, QStringLiteral("Unknown Use Unit"));
    EXPECT_EQ(beeps(), 2);
    typeAndLeave(QStringLiteral("txtConverUse"), QStringLiteral("po"));
    chooseItem(85);
    EXPECT_EQ(stored(84, QStringLiteral("Use Unit")), Value(QStringLiteral("Pound")));
    EXPECT_EQ(stored(84, QStringLiteral("Ing LCD-2-Use Conv")).toDouble(), 16);
}

// The user is told in words which names are measures, and keeps what was typed until it is mended:
// a new item's use unit was empty, and an empty box would leave the item with no use unit at all.
TEST_F(ItemMainEntriesTest, AUseUnitThatIsNoMeasureIsKeptAndTheMeasuresAreNamed)
{
    const qint32 made = items::createEmptyItem(session.dbCompany);
    openOn(made);
    showTab(frmItemMain::ConversionsTab);
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);
    typeAndLeave(QStringLiteral("txtConverUse"), QStringLiteral("Splash"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().front().title, QStringLiteral("Unknown Use Unit"));
    EXPECT_EQ(ui.messages().front().icon, ui::Icon::Exclamation);
    EXPECT_EQ(
        ui.messages().front().text,
        QStringLiteral("No weight measure is named or abbreviated 'Splash', and none has a name "
                       "beginning with it.  The weight measures are Gram (G), Kilo (Kg), Ounce (Oz) and "
                       "Pound (Lb).  Type or choose one of them, or add 'Splash' to the measures, before "
                       "leaving this item."));
    EXPECT_EQ(text(QStringLiteral("txtConverUse")), QStringLiteral("Splash"));

    // The item is held with it, in the same words, then stored once it is mended.
    const ui::Message refusal = ui.messages().front();
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);
    chooseItem(84);
    EXPECT_EQ(shownItem(), QString::number(made));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().front(), refusal);
    typeAndLeave(QStringLiteral("txtConverUse"), QStringLiteral("oun"));
    EXPECT_EQ(text(QStringLiteral("txtConverUse")), QStringLiteral("Ounce"));
    chooseItem(84);
    EXPECT_EQ(shownItem(), QStringLiteral("84"));
    EXPECT_EQ(stored(made, QStringLiteral("Use Unit")), Value(QStringLiteral("Ounce")));
}

// A new item weighed by the case: 25 Pound in the first pair, the second pair as a new item starts it
// (0 and no measure). The weight per case is worked out, the item is costed per pound and stored so.
TEST_F(ItemMainEntriesTest, AWeightPerStockOfOneMeasureIsWorkedOutAndStored)
{
    const qint32 made = items::createEmptyItem(session.dbCompany);
    openOn(made);
    showTab(frmItemMain::PurchaseTab);
    enter(QStringLiteral("txtPurchPurchaseUnit"));
    replaceText(find(QStringLiteral("txtPurchPurchaseUnit")), QStringLiteral("Case"));
    enter(QStringLiteral("txtPurchCost"));
    typeAndLeave(QStringLiteral("txtPurchCost"), QStringLiteral("50"));
    showTab(frmItemMain::ConversionsTab);
    EXPECT_EQ(text(QStringLiteral("txtConverUseNum2")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("txtConverUseUnit2")), QString());
    typeAndLeave(QStringLiteral("txtConverUseNum1"), QStringLiteral("25"));
    enter(QStringLiteral("txtConverUseUnit1"));
    replaceText(find(QStringLiteral("txtConverUseUnit1")), QStringLiteral("pou"));
    enter(QStringLiteral("txtConverUse"));
    EXPECT_EQ(text(QStringLiteral("txtConverUseUnit1")), QStringLiteral("Pound"));
    EXPECT_EQ(text(QStringLiteral("txtLCDQtyWeight")), QStringLiteral("400"));
    EXPECT_EQ(text(QStringLiteral("lblConverTotalOz")), QStringLiteral("400.00 Oz"));
    replaceText(find(QStringLiteral("txtConverUse")), QStringLiteral("Pound"));
    enter(QStringLiteral("txtNameName"));
    EXPECT_EQ(text(QStringLiteral("lblConverUseCost")), QStringLiteral("$2.00"));
    chooseItem(84);
    EXPECT_EQ(stored(made, QStringLiteral("Wgt LCD To Stk Conv")).toDouble(), 400);
    EXPECT_EQ(stored(made, QStringLiteral("Use LCD Conv")).toDouble(), 400);
    EXPECT_EQ(stored(made, QStringLiteral("Use Unit")), Value(QStringLiteral("Pound")));
}

// A pair of quantity 0 and no measure adds nothing; a quantity without a measure, or a name that is no
// measure, writes nothing.
TEST_F(ItemMainEntriesTest, APairOfNothingAddsNothingToTheWeightPerStock)
{
    struct Case {
        const char* quantity1;
        const char* measure1;
        const char* quantity2;
        const char* measure2;
        const char* total; // nullptr: nothing written
    };
    const Case cases[] = {
        {"25", "Pound", "0", "", "400"},
        {"25", "Pound", "", "", "400"},
        {"25", "Pound", "8", "Ounce", "408"},
        {"25", "Pound", "0", "Ounce", "400"},
        {"0", "", "7", "Ounce", "7"},
        {"0", "", "0", "", "0"},
        {"25", "Pound", "8", "", nullptr},
        {"25", "", "0", "", nullptr},
        {"25", "Pound", "0", "Splash", nullptr},
    };
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.quantity1 << " " << c.measure1 << " + " << c.quantity2 << " " << c.measure2);
        putText(QStringLiteral("txtLCDQtyWeight"), QStringLiteral("-1"));
        putText(QStringLiteral("txtConverUseUnit1"), QString::fromLatin1(c.measure1));
        putText(QStringLiteral("txtConverUseNum2"), QString::fromLatin1(c.quantity2));
        putText(QStringLiteral("txtConverUseUnit2"), QString::fromLatin1(c.measure2));
        typeAndLeave(QStringLiteral("txtConverUseNum1"), QString::fromLatin1(c.quantity1));
        EXPECT_EQ(text(QStringLiteral("txtLCDQtyWeight")),
                  c.total ? QString::fromLatin1(c.total) : QStringLiteral("-1"));
    }
}

// A weight use unit not set takes the stock unit's name when that names a measure (bought and counted
// by the pound, used by the pound); a stock unit that is no measure, or a use unit set, leaves it so.
TEST_F(ItemMainEntriesTest, AWeightUseUnitNotSetTakesAStockUnitThatIsAMeasure)
{
    struct Case {
        const char* purchaseUnit;
        const char* useUnit;
        const char* shown;
    };
    for (const Case& c : {Case{"Pound", "", "Pound"}, Case{"Kilo", "", "Kilo"}, Case{"Bag", "", ""},
                          Case{"Pound", "Ounce", "Ounce"}}) {
        SCOPED_TRACE(testing::Message() << c.purchaseUnit << " " << c.useUnit);
        const qint32 made = items::createEmptyItem(session.dbCompany);
        store(made, QStringLiteral("[Use Unit] = '%1'").arg(QString::fromLatin1(c.useUnit)));
        openOn(made);
        showTab(frmItemMain::PurchaseTab);
        enter(QStringLiteral("txtPurchPurchaseUnit"));
        replaceText(find(QStringLiteral("txtPurchPurchaseUnit")), QString::fromLatin1(c.purchaseUnit));
        enter(QStringLiteral("txtPurchCost"));
        // Shown again, the Purchase tab fills in what the item lacks of its units.
        showTab(frmItemMain::ClassesTab);
        showTab(frmItemMain::PurchaseTab);
        EXPECT_EQ(shownItem(), QString::number(made));
        EXPECT_EQ(text(QStringLiteral("txtConverStock")), QString::fromLatin1(c.purchaseUnit));
        EXPECT_EQ(text(QStringLiteral("txtConverUse")), QString::fromLatin1(c.shown));
        chooseItem(84);
        EXPECT_EQ(stored(made, QStringLiteral("Use Unit")).orIfNull(Value(QString())),
                  Value(QString::fromLatin1(c.shown)));
        ASSERT_TRUE(window().Unload());
        letEventsRun();
    }
}

TEST_F(ItemMainEntriesTest, MeasureFieldsFollowTheFinderAndTheirSetIsWorkedIntoLcdUnits)
{
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    typeAndLeave(QStringLiteral("txtConverUseNum1"), QStringLiteral("10"));
    replaceText(find(QStringLiteral("txtConverUseUnit1")), QStringLiteral("pou"));
    EXPECT_EQ(pickListValue(QStringLiteral("Unit Name")), QStringLiteral("Pound"));
    // A text that names no weight measure beeps and leaves the finder where it stood.
    ui.clearCalls();
    typeText(find(QStringLiteral("txtConverUseUnit1")), QStringLiteral("z"));
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(pickListValue(QStringLiteral("Unit Name")), QStringLiteral("Pound"));
    // The finder follows an abbreviation as the box takes it.
    replaceText(find(QStringLiteral("txtConverUseUnit1")), QStringLiteral("oz"));
    EXPECT_EQ(pickListValue(QStringLiteral("Unit Name")), QStringLiteral("Ounce"));
    replaceText(find(QStringLiteral("txtConverUseUnit1")), QStringLiteral("lb"));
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

// A new item's stock unit is its purchase unit until the user types another: the window fills it in as
// it shows the Purchase tab, and the captions that name the stock unit name it, wherever the user looks
// next.
TEST_F(ItemMainEntriesTest, TheStockUnitTheWindowFillsInIsNamedByItsCaptions)
{
    openOn(items::createEmptyItem(session.dbCompany));
    showTab(frmItemMain::PurchaseTab);
    typeAndLeave(QStringLiteral("txtPurchPurchaseUnit"), QStringLiteral("Bottle"));
    showTab(frmItemMain::ClassesTab);
    showTab(frmItemMain::PurchaseTab);
    for (const int next : {frmItemMain::PricingTab, frmItemMain::ConversionsTab}) {
        SCOPED_TRACE(next);
        showTab(next);
        EXPECT_EQ(text(QStringLiteral("txtConverStock")), QStringLiteral("Bottle"));
        EXPECT_EQ(text(QStringLiteral("lblConverFullStock")), QStringLiteral("Full Bottle Weight:"));
        EXPECT_EQ(text(QStringLiteral("lblConverEmptyStock")), QStringLiteral("Empty Bottle Weight:"));
        EXPECT_EQ(text(QStringLiteral("lblConverStockperPurchase")), QStringLiteral("Bottles per Bottle:"));
        EXPECT_EQ(text(QStringLiteral("lblConverNetStock")), QStringLiteral("Bottle"));
    }
}

// The container weights on the Pricing, Weight tab are named by the stock unit of the item the window
// shows, whichever tab the user came from: an item shown with that tab in view names its own unit, never
// "Container" nor the unit of the item shown before.
TEST_F(ItemMainEntriesTest, ThePricingTabNamesTheContainerWeightsByTheStockUnitOfTheItemItShows)
{
    run(QStringLiteral("UPDATE Items SET [Stock Unit] = 'Each' WHERE [Record Number] = 84"));
    run(QStringLiteral("UPDATE Items SET [Stock Unit] = 'Can' WHERE [Record Number] = 86"));
    openOn(84);
    showTab(frmItemMain::PricingTab);
    EXPECT_EQ(text(QStringLiteral("lblConverFullStock")), QStringLiteral("Full Each Weight:"));
    EXPECT_EQ(text(QStringLiteral("lblConverEmptyStock")), QStringLiteral("Empty Each Weight:"));
    chooseItem(86);
    EXPECT_EQ(text(QStringLiteral("lblConverFullStock")), QStringLiteral("Full Can Weight:"));
    EXPECT_EQ(text(QStringLiteral("lblConverEmptyStock")), QStringLiteral("Empty Can Weight:"));
}

// An item without a stock unit names no unit in its container weights, and leaves no double blank where
// the unit would stand; a unit typed later and then cleared names it and then none again.
TEST_F(ItemMainEntriesTest, TheContainerWeightsOfAnItemWithoutAStockUnitNameNoUnit)
{
    run(QStringLiteral("UPDATE Items SET [Stock Unit] = '' WHERE [Record Number] = 84"));
    openOn(84);
    showTab(frmItemMain::PricingTab);
    EXPECT_EQ(text(QStringLiteral("lblConverFullStock")), QStringLiteral("Full Weight:"));
    EXPECT_EQ(text(QStringLiteral("lblConverEmptyStock")), QStringLiteral("Empty Weight:"));
    showTab(frmItemMain::ConversionsTab);
    typeAndLeave(QStringLiteral("txtConverStock"), QStringLiteral("Keg"));
    EXPECT_EQ(text(QStringLiteral("lblConverFullStock")), QStringLiteral("Full Keg Weight:"));
    typeAndLeave(QStringLiteral("txtConverStock"), QStringLiteral("  "));
    EXPECT_EQ(text(QStringLiteral("lblConverFullStock")), QStringLiteral("Full Weight:"));
    EXPECT_EQ(text(QStringLiteral("lblConverEmptyStock")), QStringLiteral("Empty Weight:"));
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

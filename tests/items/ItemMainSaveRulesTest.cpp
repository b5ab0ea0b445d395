#include <functional>
#include <string>

#include <QPushButton>

#include "ItemMainFixture.h"
#include "items/core/ItemCopy.h"
#include "items/core/ItemTypes.h"
#include "items/frmNewItemOptions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TextBox.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmItemMain;

TEST_F(ItemMainTest, DiscountAndSurchargeOfNoValueAreStoredAsZero)
{
    struct Case {
        const char* typed;
        double stored;
    };
    openOn(84);
    showTab(frmItemMain::PurchaseTab);
    for (const Case& c :
         {Case{"0.00", 0}, Case{"0", 0}, Case{"abc", 0}, Case{"", 0}, Case{"-5", -5}, Case{"12.5", 12.5}}) {
        SCOPED_TRACE(c.typed);
        chooseItem(84);
        // Texts the fields' key filter keeps out, such as "-5", may still be pasted.
        putText(QStringLiteral("txtPurchDiscount"), QString::fromLatin1(c.typed));
        putText(QStringLiteral("txtPurchSurcharge"), QString::fromLatin1(c.typed));
        chooseItem(85);
        EXPECT_EQ(stored(84, QStringLiteral("Discount Percent")).toDouble(), c.stored);
        EXPECT_EQ(stored(84, QStringLiteral("Surcharge Percent")).toDouble(), c.stored);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ItemMainTest, StockPerPurchaseOfNoValueIsStoredAsOne)
{
    struct Case {
        const char* typed;
        double stored;
    };
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    for (const Case& c : {Case{"0", 1}, Case{"", 1}, Case{"x", 1}, Case{"-2", -2}, Case{"24", 24}}) {
        SCOPED_TRACE(c.typed);
        chooseItem(84);
        putText(QStringLiteral("txtConverStockperPurchase"), QString::fromLatin1(c.typed));
        chooseItem(85);
        EXPECT_EQ(stored(84, QStringLiteral("Stk To Pur Conv")).toDouble(), c.stored);
    }
}

TEST_F(ItemMainTest, AUseUnitIsFoundWhateverItsLetterCase)
{
    session.dbCompany.execute(
        QStringLiteral("INSERT INTO [Use Units] ([Unit Name], [Unit Abbr], [Measure Type], "
                       "[LCD Conversion]) VALUES ('Baker''s', 'BkC', 'W', 6)"),
        db::OnRowError::Fail);
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    for (const char* name : {"pound", "POUND ", "Baker's"}) {
        SCOPED_TRACE(name);
        chooseItem(84);
        // As another window may leave it: typed into the field, the name would be completed on leaving.
        putText(QStringLiteral("txtConverUse"), QString::fromUtf8(name));
        chooseItem(85);
        EXPECT_EQ(shownItem(), QStringLiteral("85"));
        EXPECT_EQ(stored(84, QStringLiteral("Use Unit")), Value(QString::fromUtf8(name)));
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ItemMainTest, AnUnknownUseUnitOfTheItemsMeasureKeepsTheItemAndSaysWhich)
{
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    // Typed, the field would refuse the name on leaving; the save rules see it as any other window
    // may leave it.
    putText(QStringLiteral("txtConverUse"), QStringLiteral("Case"));
    putText(QStringLiteral("txtConverYield"), QStringLiteral("0"));
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);
    chooseItem(85);
    EXPECT_EQ(shownItem(), QStringLiteral("84"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().front(),
              (ui::Message{.title = QStringLiteral("Unknown Use Unit"),
                           .text = QStringLiteral(
                               "The weight use unit 'Case' of this item is not one of the measures.  "
                               "Choose a weight measure from the pick list, or add 'Case' to the "
                               "measures, before leaving this item."),
                           .icon = ui::Icon::Exclamation}));
    EXPECT_EQ(ui.calls().front().kind, CallKind::Beep);
    // The other rules ran all the same, and what the user typed is still there.
    EXPECT_EQ(text(QStringLiteral("txtConverYield")), QStringLiteral("100"));
    EXPECT_EQ(text(QStringLiteral("txtConverUse")), QStringLiteral("Case"));
    EXPECT_EQ(stored(84, QStringLiteral("Use Unit")), Value(QStringLiteral("Pound")));

    // Put right, the item is stored and left.
    putText(QStringLiteral("txtConverUse"), QStringLiteral("Ounce"));
    chooseItem(85);
    EXPECT_EQ(shownItem(), QStringLiteral("85"));
    EXPECT_EQ(stored(84, QStringLiteral("Use Unit")), Value(QStringLiteral("Ounce")));
    EXPECT_EQ(stored(84, QStringLiteral("Yield Percent")).toDouble(), 100);
}

TEST_F(ItemMainTest, OnlyTheUseUnitOfTheItemsOwnMeasureIsChecked)
{
    // Most items use one measure: the other two names are empty or anything.
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    auto& volume = find<ui::TextBox>(QStringLiteral("txtConverUseVol"));
    volume.setText(QStringLiteral("Gallonz"));
    chooseItem(106);
    EXPECT_EQ(shownItem(), QStringLiteral("106"));
    EXPECT_EQ(stored(84, QStringLiteral("Volume Use Unit")), Value(QStringLiteral("Gallonz")));
    // An empty use unit is one not set yet.
    replaceText(find<ui::TextBox>(QStringLiteral("txtConverUseVol")), QString());
    chooseItem(84);
    EXPECT_EQ(shownItem(), QStringLiteral("84"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ItemMainTest, AnUnknownUseUnitKeepsTheWindowOpen)
{
    frmItemMain& opened = openOn(84);
    showTab(frmItemMain::ConversionsTab);
    putText(QStringLiteral("txtConverUse"), QStringLiteral("Sack"));
    ui.answerMessage(ui::Answer::OK);
    click(find<QPushButton>(QStringLiteral("cmdToolBarExit")));
    letEventsRun();
    EXPECT_TRUE(frmItemMain::isLoaded());
    EXPECT_EQ(ui.messages().size(), 1u);
    // Left for another window, it keeps the user's entry, to be put right on coming back.
    ui.answerMessage(ui::Answer::OK);
    switchAway();
    EXPECT_TRUE(opened.tag().isEmpty());
    comeBack();
    EXPECT_EQ(text(QStringLiteral("txtConverUse")), QStringLiteral("Sack"));
    replaceText(find<ui::TextBox>(QStringLiteral("txtConverUse")), QStringLiteral("Pound"));
}

TEST_F(ItemMainTest, ChangedUseMeasuresAreWorkedIntoLcdUnitsBeforeStoring)
{
    struct Case {
        const char* name;
        const char* quantity1;
        const char* measure1;
        const char* quantity2;
        const char* measure2;
        double weightLcd;
        int beeps;
    };
    const Case cases[] = {
        {"ten pounds and eight ounces", "10", "Pound", "8", "Ounce", 168, 0},
        {"a malformed quantity", "1.5.2", "pound", "0", "Ounce", 24, 0},
        {"an empty quantity", "", "Pound", "3", "Ounce", 3, 0},
        {"the first measure unknown", "2", "Pond", "0", "Ounce", 16, 1},
        {"the second measure empty", "2", "Pound", "1", "", 16, 0},
    };
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(84,
              QStringLiteral("[Wgt LCD To Stk Conv] = 16, [Use LCD Conv] = 16, [Vol LCD To Stk Conv] = 5"));
        chooseItem(84);
        // Left by code, not typed: the fields' own leave handling would already work them in.
        putText(QStringLiteral("txtConverUseNum1"), QString::fromLatin1(c.quantity1));
        putText(QStringLiteral("txtConverUseUnit1"), QString::fromLatin1(c.measure1));
        putText(QStringLiteral("txtConverUseNum2"), QString::fromLatin1(c.quantity2));
        putText(QStringLiteral("txtConverUseUnit2"), QString::fromLatin1(c.measure2));
        ui.clearCalls();
        chooseItem(85);
        EXPECT_EQ(stored(84, QStringLiteral("Wgt LCD To Stk Conv")).toDouble(), c.weightLcd);
        EXPECT_EQ(stored(84, QStringLiteral("Use LCD Conv")).toDouble(), c.weightLcd);
        EXPECT_EQ(stored(84, QStringLiteral("Vol LCD To Stk Conv")).toDouble(), 5);
        EXPECT_EQ(beeps(), c.beeps);
        // The entries are stored as typed: the measure is no use unit, and the item is left.
        EXPECT_EQ(stored(84, QStringLiteral("Use Measure Type 1")), Value(QString::fromLatin1(c.measure1)));
    }
}

TEST_F(ItemMainTest, AChangedNameIsListedOnceTheItemIsLeft)
{
    openOn(84);
    replaceText(find<ui::TextBox>(QStringLiteral("txtNameName")), QStringLiteral("Onions, Yellow Jumbo"));
    chooseItem(85);
    db::Recordset& listed = find<ui::DataControl>(QStringLiteral("datPickList")).recordset();
    listed.findFirst(QStringLiteral("[Record Number] = 84"));
    ASSERT_FALSE(listed.noMatch());
    EXPECT_EQ(listed.value(u"Item Name"), Value(QStringLiteral("Onions, Yellow Jumbo")));
}

} // namespace

TEST_F(ItemMainTest, AnotherItemSortStoresWhatWasTypedFirst)
{
    openOn(84);
    replaceText(find<ui::TextBox>(QStringLiteral("txtLocBinNumber")), QStringLiteral("B-12"));
    enter(QStringLiteral("txtNameName"));
    replaceText(find<ui::TextBox>(QStringLiteral("txtNameName")), QStringLiteral("Onions, Yellow"));
    for (int sort : {1, 5, 0}) {
        SCOPED_TRACE(sort);
        chooseEntry(find<ui::ComboBox>(QStringLiteral("cboPickListSort")), sort);
        EXPECT_EQ(shownItem(), QStringLiteral("84"));
        EXPECT_EQ(text(QStringLiteral("txtNameName")), QStringLiteral("Onions, Yellow"));
        EXPECT_EQ(text(QStringLiteral("txtLocBinNumber")), QStringLiteral("B-12"));
    }
    EXPECT_EQ(stored(84, QStringLiteral("Item Name")), Value(QStringLiteral("Onions, Yellow")));
    EXPECT_EQ(stored(84, QStringLiteral("Bin Number")), Value(QStringLiteral("B-12")));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ItemMainTest, AnItemTheSaveRulesKeepKeepsItsEntriesWhicheverWayItIsLeft)
{
    const ui::Message unknownUseUnit{
        .title = QStringLiteral("Unknown Use Unit"),
        .text =
            QStringLiteral("The weight use unit 'Case' of this item is not one of the measures.  Choose a "
                           "weight measure from the pick list, or add 'Case' to the measures, before "
                           "leaving this item."),
        .icon = ui::Icon::Exclamation};
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    putText(QStringLiteral("txtConverUse"), QStringLiteral("Case"));
    enter(QStringLiteral("txtNameName"));
    replaceText(find<ui::TextBox>(QStringLiteral("txtNameName")), QStringLiteral("Onions, Yellow"));
    auto keptAsTyped = [this] {
        EXPECT_EQ(shownItem(), QStringLiteral("84"));
        EXPECT_EQ(text(QStringLiteral("txtNameName")), QStringLiteral("Onions, Yellow"));
        EXPECT_EQ(text(QStringLiteral("txtConverUse")), QStringLiteral("Case"));
        EXPECT_EQ(stored(84, QStringLiteral("Item Name")), Value(QStringLiteral("Yellow Onions")));
    };
    {
        SCOPED_TRACE("another sort");
        ui.answerMessage(ui::Answer::OK);
        chooseEntry(find<ui::ComboBox>(QStringLiteral("cboPickListSort")), 1);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages().back(), unknownUseUnit);
        keptAsTyped();
    }
    {
        SCOPED_TRACE("another window hands an item over after a refused store");
        ui.answerMessage(ui::Answer::OK);
        switchAway();
        ui.answerMessage(ui::Answer::OK);
        openOn(85);
        ASSERT_EQ(ui.messages().size(), 3u);
        EXPECT_EQ(ui.messages().back(), unknownUseUnit);
        keptAsTyped();
    }
    // Put right, the entries are stored with the item.
    putText(QStringLiteral("txtConverUse"), QStringLiteral("Ounce"));
    chooseItem(85);
    EXPECT_EQ(shownItem(), QStringLiteral("85"));
    EXPECT_EQ(stored(84, QStringLiteral("Item Name")), Value(QStringLiteral("Onions, Yellow")));
    EXPECT_EQ(stored(84, QStringLiteral("Use Unit")), Value(QStringLiteral("Ounce")));
}

TEST_F(ItemMainTest, ItemsWithoutUseMeasuresAreNotHeldByTheUseUnitTheyDoNotShow)
{
    // A new menu item, batch or financial item: no use unit yet, the stock unit no measure. Showing the
    // Purchase tab fills the hidden weight use unit from the stock unit.
    struct Case {
        int type;
        const char* typeName;
    };
    for (const Case& c : {Case{2, "menu item"}, Case{3, "non-stock batch"}, Case{4, "for-stock batch"},
                          Case{5, "financial item"}}) {
        SCOPED_TRACE(c.typeName);
        store(84, QStringLiteral("[New File Type] = %1, [Stock Unit] = 'Serving', [Purchase Unit] = "
                                 "'Serving', [Use Unit] = Null, [Use Measure WVU Type] = 'W'")
                      .arg(c.type));
        openOn(84);
        showTab(frmItemMain::PurchaseTab);
        chooseItem(85);
        EXPECT_EQ(shownItem(), QStringLiteral("85"));
        chooseItem(84);
        click(find<QPushButton>(QStringLiteral("cmdToolBarExit")));
        letEventsRun();
        EXPECT_FALSE(frmItemMain::isLoaded());
        EXPECT_TRUE(ui.messages().empty());
    }
}

// A new user's first item: a new stock item given a name, a purchase unit that is no measure ("Bag")
// and its cost, nothing else. The window fills in the stock unit from the purchase unit; the weight use
// unit stays not set, and the item is stored and left whichever way the user goes, without a word or a
// sound.
TEST_F(ItemMainTest, ANewStockItemWithOnlyAPurchaseUnitIsStoredAndLeftWhicheverWay)
{
    struct Way {
        const char* name;
        std::function<void()> leave;
        std::function<bool()> left;
    };
    const Way ways[] = {
        {"New", [this] { click(find<QPushButton>(QStringLiteral("cmdToolBarNew"))); },
         [] { return items::frmNewItemOptions::isLoaded(); }},
        {"another item", [this] { chooseItem(85); }, [this] { return shownItem() == u"85"; }},
        {"the Exit button", [this] { click(find<QPushButton>(QStringLiteral("cmdToolBarExit"))); },
         [] { return !frmItemMain::isLoaded(); }},
        // What it left for is the other window; the item is stored.
        {"another window", [this] { switchAway(); }, nullptr},
    };
    for (const items::ItemType type : {items::ItemType::NonSaleStock, items::ItemType::ForSaleStock}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::to_string(int(type)) + ", left by " + way.name);
            const qint32 made = items::createEmptyItem(session.dbCompany);
            store(made, QStringLiteral("[New File Type] = %1").arg(int(type)));
            openOn(made);
            showTab(frmItemMain::PurchaseTab);
            enter(QStringLiteral("txtNameName"));
            replaceText(find(QStringLiteral("txtNameName")), QStringLiteral("Rye Flour"));
            enter(QStringLiteral("txtPurchPurchaseUnit"));
            replaceText(find(QStringLiteral("txtPurchPurchaseUnit")), QStringLiteral("Bag"));
            enter(QStringLiteral("txtPurchCost"));
            replaceText(find(QStringLiteral("txtPurchCost")), QStringLiteral("18.50"));
            enter(QStringLiteral("txtPurchDiscount"));
            // The user looks at the first tab and comes back: showing the Purchase tab fills in what
            // the item lacks of its units.
            showTab(frmItemMain::ClassesTab);
            showTab(frmItemMain::PurchaseTab);
            EXPECT_EQ(text(QStringLiteral("txtConverStock")), QStringLiteral("Bag"));
            EXPECT_EQ(text(QStringLiteral("txtConverUse")), QString());
            EXPECT_EQ(text(QStringLiteral("lblConverUseCost")), QStringLiteral("Not Set"));
            ui.clearCalls();

            way.leave();
            letEventsRun();
            if (way.left) {
                EXPECT_TRUE(way.left());
            }
            EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
            EXPECT_EQ(beeps(), 0);
            EXPECT_EQ(stored(made, QStringLiteral("Item Name")), Value(QStringLiteral("Rye Flour")));
            EXPECT_EQ(stored(made, QStringLiteral("Purchase Unit")), Value(QStringLiteral("Bag")));
            EXPECT_EQ(stored(made, QStringLiteral("Pur Unit Cost")).toDouble(), 18.5);
            EXPECT_EQ(stored(made, QStringLiteral("Use Unit")).orIfNull(Value(QString())), Value(QString()));
            if (items::frmNewItemOptions::isLoaded())
                items::frmNewItemOptions::instance().Unload();
            if (frmItemMain::isLoaded())
                window().Unload();
            letEventsRun();
        }
    }
}

// The use unit a user puts into a new item that is no measure is refused as in any item: the window
// says which and keeps the item and the name until it is put right.
TEST_F(ItemMainTest, ANewItemsUseUnitThatIsNoMeasureIsRefusedWhenTheUserPutItThere)
{
    const qint32 made = items::createEmptyItem(session.dbCompany);
    openOn(made);
    showTab(frmItemMain::PurchaseTab);
    enter(QStringLiteral("txtPurchPurchaseUnit"));
    replaceText(find(QStringLiteral("txtPurchPurchaseUnit")), QStringLiteral("Bag"));
    enter(QStringLiteral("txtNameName"));
    showTab(frmItemMain::ConversionsTab);
    putText(QStringLiteral("txtConverUse"), QStringLiteral("Bag"));
    ui.answerMessage(ui::Answer::OK);
    click(find<QPushButton>(QStringLiteral("cmdToolBarExit")));
    letEventsRun();
    EXPECT_TRUE(frmItemMain::isLoaded());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().front().title, QStringLiteral("Unknown Use Unit"));
    EXPECT_EQ(ui.messages().front().text,
              QStringLiteral("The weight use unit 'Bag' of this item is not one of the measures.  Choose a "
                             "weight measure from the pick list, or add 'Bag' to the measures, before "
                             "leaving this item."));
    EXPECT_EQ(text(QStringLiteral("txtConverUse")), QStringLiteral("Bag"));
    putText(QStringLiteral("txtConverUse"), QString());
}

// The item main window's choices: the measure system, the item type, the display unit, the active
// toggle, and the location rule as the item is left.

#include <QPushButton>

#include "ItemMainFixture.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TextBox.h"
#include "recipes/core/RecipeCosting.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmItemMain;

class ItemMainChoicesTest : public ItemMainTest {
protected:
    ui::ComboBox& combo(const char* name) { return find<ui::ComboBox>(QString::fromLatin1(name)); }
    QString storedText(qint32 item, const char* field)
    {
        const Value value = stored(item, QString::fromLatin1(field));
        return value.isNull() ? QString() : value.toText();
    }
};

TEST_F(ItemMainChoicesTest, AWeightSystemSplitsTheWeightPerStockUnitIntoItsTwoUnits)
{
    struct Case {
        int system;
        const char* lcd;
        const char* larger;
        const char* smaller;
        const char* largerUnit;
        const char* smallerUnit;
        const char* abbreviation;
        const char* ouncesPerUseUnit;
    };
    const Case cases[] = {
        {3, "40", "2", "8", "Pound", "Ounce", "Oz", "1"},
        {3, "12.5", "0", "12.5", "Pound", "Ounce", "Oz", "1"},
        {0, "48", "3", "0", "Pound", "Ounce", "Oz", "1"},
        {4, "200", "1", "72", "Gallon", "Ounce", "Oz", "1"},
        {5, "40", "1", "8", "Quart", "Ounce", "Oz", "1"},
        {3, "", "0", "0", "Pound", "Ounce", "Oz", "1"},
        // The metric systems turn the ounces the item keeps into grams and millilitres, and back.
        {6, "75", "2", "126.2142", "Kilo", "Gram", "G", "0.0352739619"},
        {7, "50", "1", "478.6765", "Liter", "Mil", "Mil", "0.0338140226"},
        {6, "1000", "28", "349.5232", "Kilo", "Gram", "G", "0.0352739619"},
        {7, "0.5", "0", "14.7868", "Liter", "Mil", "Mil", "0.0338140226"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.system << " " << c.lcd);
        // Stored as "Custom Volume" first, so that each weight system is a change.
        store(84,
              QStringLiteral("[Measure System] = 1, [Use Measure WVU Type] = 'V', [Wgt LCD To Stk Conv] = %1")
                  .arg(*c.lcd ? QString::fromLatin1(c.lcd) : QStringLiteral("Null")));
        frmItemMain& opened = openOn(84);
        showTab(frmItemMain::ConversionsTab);
        chooseEntry(combo("cboConverMeasure"), c.system);
        EXPECT_EQ(text(QStringLiteral("txtConverUseNum1")), QString::fromLatin1(c.larger));
        EXPECT_EQ(text(QStringLiteral("txtConverUseNum2")), QString::fromLatin1(c.smaller));
        EXPECT_EQ(text(QStringLiteral("txtConverUseUnit1")), QString::fromLatin1(c.largerUnit));
        EXPECT_EQ(text(QStringLiteral("txtConverUseUnit2")), QString::fromLatin1(c.smallerUnit));
        EXPECT_EQ(text(QStringLiteral("txtConverUse")), QString::fromLatin1(c.smallerUnit));
        EXPECT_EQ(text(QStringLiteral("lblConverWUse")), QString::fromLatin1(c.smallerUnit));
        EXPECT_EQ(text(QStringLiteral("txtLCDAbbr")), QString::fromLatin1(c.abbreviation));
        EXPECT_EQ(text(QStringLiteral("txtMeasureWVU")), QStringLiteral("W"));
        EXPECT_EQ(text(QStringLiteral("txtLCDQtyDefault")), text(QStringLiteral("txtLCDQtyWeight")));
        EXPECT_TRUE(shown(QStringLiteral("fraConverUse")));
        EXPECT_FALSE(shown(QStringLiteral("fraConverUseVol")));
        // The use unit's conversion follows its name into the item, in the item's ounces.
        EXPECT_EQ(text(QStringLiteral("txtlcd2use")), QString::fromLatin1(c.ouncesPerUseUnit));
        chooseItem(85);
        EXPECT_EQ(stored(84, QStringLiteral("Measure System")).toDouble(), c.system);
        EXPECT_EQ(storedText(84, "Use Measure Qty 2"), QString::fromLatin1(c.smaller));
        // The weight per stock unit, worked out again from the two units as the item is stored, is
        // the one the split began with.
        EXPECT_EQ(storedText(84, "Wgt LCD To Stk Conv"), QString::fromLatin1(*c.lcd ? c.lcd : "0"));
        ASSERT_TRUE(opened.Unload());
        letEventsRun();
    }
    EXPECT_TRUE(ui.messages().empty());
}

// Yellow onions go into the marinara by the ounce. Measured in kilos and grams, and used by the gram,
// they still weigh 16 ounces a pound and cost the marinara what they did.
TEST_F(ItemMainChoicesTest, AMetricSystemKeepsTheItemsWeightAndTheRecipesCost)
{
    constexpr qint32 onions = 84;
    constexpr qint32 marinara = 171;
    auto recipeCost = [this] {
        QString visited;
        EXPECT_TRUE(recipes::CostRecipe(session.dbCompany, marinara, visited).problems.empty());
        return stored(marinara, QStringLiteral("Pur Unit Cost")).toDouble();
    };
    const double before = recipeCost();
    const double perOunce = stored(onions, QStringLiteral("Ing LCD Cost")).toDouble() /
                            stored(onions, QStringLiteral("Ing LCD-2-Use Conv")).toDouble();

    openOn(onions);
    showTab(frmItemMain::ConversionsTab);
    chooseEntry(combo("cboConverMeasure"), 6);
    chooseItem(85);
    EXPECT_EQ(storedText(onions, "Wgt LCD To Stk Conv"), QStringLiteral("16"));
    EXPECT_EQ(storedText(onions, "Use Unit"), QStringLiteral("Gram"));
    EXPECT_NEAR(stored(onions, QStringLiteral("Ing LCD Cost")).toDouble(), perOunce * 0.0352739619, 1e-9);
    EXPECT_NEAR(recipeCost(), before, 1e-9);

    // A kilo typed is 35.274 ounces.
    chooseItem(onions);
    putText(QStringLiteral("txtConverUseNum1"), QStringLiteral("1"));
    putText(QStringLiteral("txtConverUseNum2"), QStringLiteral("0"));
    chooseItem(85);
    EXPECT_EQ(storedText(onions, "Wgt LCD To Stk Conv"), QStringLiteral("35.274"));
}

TEST_F(ItemMainChoicesTest, TheVolumeAndUnitSystemsSetTheMeasureAloneAndTheStoredSystemWritesNothing)
{
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    store(84, QStringLiteral("[Vol LCD To Stk Conv] = 24"));
    chooseItem(84);
    putText(QStringLiteral("txtConverUseNum1"), QStringLiteral("5"));
    // The stored system (Pounds & Ounces) chosen again: the entry stays as it is.
    chooseEntry(combo("cboConverMeasure"), 3);
    EXPECT_EQ(text(QStringLiteral("txtConverUseNum1")), QStringLiteral("5"));

    chooseEntry(combo("cboConverMeasure"), 1);
    EXPECT_EQ(text(QStringLiteral("txtMeasureWVU")), QStringLiteral("V"));
    EXPECT_EQ(text(QStringLiteral("txtLCDAbbr")), QStringLiteral("Cup"));
    EXPECT_EQ(text(QStringLiteral("txtLCDQtyDefault")), QStringLiteral("24"));
    EXPECT_EQ(text(QStringLiteral("txtConverUseNum1")), QStringLiteral("5"));
    EXPECT_EQ(text(QStringLiteral("txtConverUse")), QStringLiteral("Pound"));
    EXPECT_TRUE(shown(QStringLiteral("fraConverUseVol")));
    EXPECT_FALSE(shown(QStringLiteral("fraConverUse")));
    chooseEntry(combo("cboConverMeasure"), 2);
    EXPECT_EQ(text(QStringLiteral("txtMeasureWVU")), QStringLiteral("U"));
    EXPECT_EQ(text(QStringLiteral("txtLCDAbbr")), QStringLiteral("Unit"));
    EXPECT_TRUE(shown(QStringLiteral("fraConverUseUnit")));
}

TEST_F(ItemMainChoicesTest, ARecipeItemKeepsARecipeTypeWhileItHasIngredients)
{
    openOn(151);
    auto& type = combo("cboItemType");
    ui.answerMessage(ui::Answer::OK);
    chooseEntry(type, 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Illegal Item Type Change"));
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("Remove all the recipe ingredients before changing this item to a non-recipe type."));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(type.listIndex(), 2);
    EXPECT_EQ(stored(151, QStringLiteral("New File Type")).toDouble(), 2);

    // Between the recipe types it changes at once, with the older code beside it.
    struct Case {
        int type;
        const char* fileType;
        const char* caption;
    };
    for (const Case& c : {Case{3, "3", "Non-Stock Batch"}, Case{4, "1", "For-Stock Batch"},
                          Case{2, "3", "For-Sale Menu Item"}}) {
        SCOPED_TRACE(c.type);
        chooseEntry(type, c.type);
        EXPECT_EQ(stored(151, QStringLiteral("New File Type")).toDouble(), c.type);
        EXPECT_EQ(storedText(151, "File Type"), QString::fromLatin1(c.fileType));
        EXPECT_EQ(text(QStringLiteral("fraNameType")), QString::fromLatin1(c.caption));
    }
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(ItemMainChoicesTest, ARecipeItemWithoutATypeGetsNoNonRecipeTypeWhileItHasIngredients)
{
    store(151, QStringLiteral("[New File Type] = Null"));
    openOn(151);
    auto& type = combo("cboItemType");
    EXPECT_EQ(type.listIndex(), -1);
    EXPECT_TRUE(ui.messages().empty());
    for (int refused : {0, 1, 5}) {
        SCOPED_TRACE(refused);
        ui.answerMessage(ui::Answer::OK);
        chooseEntry(type, refused);
        EXPECT_EQ(ui.messages().back().title, QStringLiteral("Illegal Item Type Change"));
        // The list shows no type again, as the item has none.
        EXPECT_EQ(type.listIndex(), -1);
        EXPECT_TRUE(stored(151, QStringLiteral("New File Type")).isNull());
    }
    EXPECT_EQ(ui.messages().size(), 3u);
    chooseEntry(type, 3);
    EXPECT_EQ(stored(151, QStringLiteral("New File Type")).toDouble(), 3);
    EXPECT_EQ(ui.messages().size(), 3u);
}

TEST_F(ItemMainChoicesTest, AnItemWithoutIngredientsTakesAnyTypeAndShowsItsClassFields)
{
    struct Case {
        int type;
        const char* fileType;
        bool stockClass;
        bool productClass;
    };
    openOn(84);
    // Typed but not stored, the bin stays the user's until the item is left.
    putText(QStringLiteral("txtLocBinNumber"), QStringLiteral("B-3"));
    for (const Case& c : {Case{5, "4", false, true}, Case{1, "1", true, true}, Case{2, "3", false, true},
                          Case{0, "2", true, false}}) {
        SCOPED_TRACE(c.type);
        chooseEntry(combo("cboItemType"), c.type);
        EXPECT_EQ(stored(84, QStringLiteral("New File Type")).toDouble(), c.type);
        EXPECT_EQ(storedText(84, "File Type"), QString::fromLatin1(c.fileType));
        EXPECT_EQ(shown(QStringLiteral("txtClassesStock")), c.stockClass);
        EXPECT_EQ(shown(QStringLiteral("txtClassesProduct")), c.productClass);
    }
    EXPECT_TRUE(stored(84, QStringLiteral("Bin Number")).isNull());
    EXPECT_TRUE(ui.messages().empty());
}

// The tab in view shows the fields of the type chosen at once: a sale price typed after the type is
// changed to a menu item is stored with the item.
TEST_F(ItemMainChoicesTest, TheTabInViewShowsTheFieldsOfTheTypeChosen)
{
    struct Case {
        int tab;
        const char* typeBefore; // the item's New File Type, "Null" for an item made without one
        const char* field;
        bool shownAfter; // the field, once the item is a For-Sale Menu Item
        const char* caption = nullptr;
    };
    const Case cases[] = {
        {frmItemMain::PricingTab, "0", "txtSellPrice", true, "Sale Price"},
        {frmItemMain::PricingTab, "Null", "txtSellPrice", true, "Sale Price"},
        {frmItemMain::PricingTab, "0", "txtConverFullContWeight", false},
        {frmItemMain::PurchaseTab, "0", "txtPurchCost", false},
        {frmItemMain::ConversionsTab, "1", "fraConverUseGroup", false},
        {frmItemMain::ClassesTab, "0", "txtLocLocation", false},
        {frmItemMain::ClassesTab, "0", "txtVendorVendor", false},
        {frmItemMain::ClassesTab, "0", "txtClassesProduct", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " from " + c.typeBefore);
        store(84, QStringLiteral("[New File Type] = %1, [Selling Price] = 0")
                      .arg(QString::fromLatin1(c.typeBefore)));
        frmItemMain& opened = openOn(84);
        showTab(c.tab);
        const QString field = QString::fromLatin1(c.field);
        EXPECT_EQ(shown(field), !c.shownAfter);
        chooseEntry(combo("cboItemType"), 2);
        EXPECT_EQ(shown(field), c.shownAfter);
        if (c.caption) {
            EXPECT_EQ(text(QStringLiteral("lblCalcPrice")), QString::fromLatin1(c.caption));
        }
        if (field == u"txtSellPrice") {
            enter(field);
            replaceText(find<ui::MaskedEdit>(field), QStringLiteral("12.5"));
            chooseItem(85);
            EXPECT_EQ(stored(84, QStringLiteral("Selling Price")).toDouble(), 12.5);
        }
        EXPECT_TRUE(ui.messages().empty());
        ASSERT_TRUE(opened.Unload());
        letEventsRun();
    }
}

TEST_F(ItemMainChoicesTest, TheDisplayUnitChosenIsStoredWithTheItem)
{
    openOn(84);
    showTab(frmItemMain::PurchaseTab);
    auto& units = combo("cboPurchDisplayUnits");
    EXPECT_EQ(units.count(), 3);
    chooseEntry(units, 2);
    EXPECT_EQ(text(QStringLiteral("txtPurchDisplayUnits")), QStringLiteral("2"));
    chooseItem(85);
    EXPECT_EQ(storedText(84, "Display Units"), QStringLiteral("2"));
    // The choice has no finder.
    showTab(frmItemMain::PurchaseTab);
    enter(QStringLiteral("cboPurchDisplayUnits"));
    EXPECT_FALSE(find(QStringLiteral("grdPickList")).isEnabled());
}

TEST_F(ItemMainChoicesTest, TheActiveToggleIsStoredAtEachPress)
{
    store(84, QStringLiteral("[Activity Status] = '7'"));
    openOn(84);
    auto& toggle = find<QPushButton>(QStringLiteral("cmdClassesActivity"));
    // Anything but "1" shows the item inactive.
    EXPECT_TRUE(toggle.isChecked());
    for (const char* status : {"1", "2", "1"}) {
        click(toggle);
        EXPECT_EQ(storedText(84, "Activity Status"), QString::fromLatin1(status));
    }
}

TEST_F(ItemMainChoicesTest, ALocationOfAnotherReportClassIsWarnedAboutOnceWhenTheItemIsLeft)
{
    struct Case {
        const char* location;
        const char* reportClass;
        bool warns;
    };
    for (const Case& c :
         {Case{"BAR", "Food", true}, Case{"Not Set", "Liquor", false}, Case{"DRY", "Food", false}}) {
        SCOPED_TRACE(c.location);
        store(84, QStringLiteral("[Location] = '%1', [Report Class] = '%2'")
                      .arg(QString::fromLatin1(c.location), QString::fromLatin1(c.reportClass)));
        frmItemMain& opened = openOn(84);
        ui.clearCalls();
        // Typing in the report class field, even a text that names no class (refused as the field is
        // left), has the location checked.
        typeText(find<ui::TextBox>(QStringLiteral("txtLocReport")), QStringLiteral("x"));
        ui.answerMessage(ui::Answer::OK);
        if (c.warns)
            ui.answerMessage(ui::Answer::OK);
        chooseItem(85);
        EXPECT_EQ(shownItem(), c.warns ? QStringLiteral("84") : QStringLiteral("85"));
        ASSERT_EQ(ui.messages().size(), c.warns ? 2u : 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown Report Class"));
        if (c.warns) {
            EXPECT_EQ(ui.messages()[1].title, QStringLiteral("Report Class Changed- New Location Needed"));
            // The second attempt leaves.
            chooseItem(85);
            EXPECT_EQ(shownItem(), QStringLiteral("85"));
        }
        ASSERT_TRUE(opened.Unload());
        letEventsRun();
    }
}

} // namespace

#include <algorithm>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "RecipeWindowFixture.h"
#include "finders/FinderPanel.h"
#include "items/ItemWindowFrame.h"
#include "items/frmItemMain.h"
#include "items/frmNewItemOptions.h"
#include "platform/runtime/Conversions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "recipes/core/RecipeWindowGeometry.h"
#include "shell/WindowOpener.h"
#include "support/GridInspection.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::recipes::frmItemRecipe;
using vesk::ui::testing::CallKind;

} // namespace

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::recipes::frmItemRecipe;
using vesk::ui::testing::CallKind;

constexpr qint32 cheeseburger = 151; // a menu item of nine lines, one a sub-recipe
constexpr qint32 pattyMix = 173;     // a batch used by the pound
constexpr qint32 heavyCream = 106;   // an ingredient, no recipe

TEST_F(RecipeWindowTest, OpenedOnARecipeItShowsItsLinesAndCosts)
{
    frmItemRecipe& opened = openOn(cheeseburger);
    EXPECT_EQ(opened.windowTitle(), QStringLiteral("Item Recipe Window"));
    EXPECT_TRUE(opened.tag().isEmpty());
    EXPECT_EQ(shownItem(), QStringLiteral("151"));
    EXPECT_EQ(text(QStringLiteral("txtNameName")), QStringLiteral("Classic Cheeseburger"));
    EXPECT_EQ(text(QStringLiteral("fraNameType")), QStringLiteral("For-Sale Menu Item"));
    EXPECT_EQ(find<ui::ComboBox>(QStringLiteral("cboItemType")).listIndex(), 2);
    auto& grid = find<ui::DataGrid>(QStringLiteral("grdRecipe"));
    EXPECT_EQ(grid.recordset().recordCount(), 9);
    EXPECT_EQ(grid.column(1).caption, QStringLiteral("Item #"));
    EXPECT_EQ(grid.column(5).caption, QStringLiteral("Portion"));
    // The lines are renumbered and priced from the ingredients' last costs; a menu item shows its cost,
    // cost percent and profit against its price.
    const QStringList lines = storedLines(cheeseburger);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines.front().startsWith(QStringLiteral("173:10000:1:")));
    EXPECT_TRUE(lines.back().startsWith(QStringLiteral("126:90000:9:")));
    EXPECT_TRUE(shown(QStringLiteral("fraRecipeMenuGroup")));
    EXPECT_FALSE(shown(QStringLiteral("fraRecipeBatchGroup")));
    EXPECT_TRUE(text(QStringLiteral("fraRecipeBatch(3)")).startsWith(u'$'));
    EXPECT_TRUE(text(QStringLiteral("fraRecipeBatch(4)")).endsWith(QStringLiteral("% ")));
    EXPECT_EQ(text(QStringLiteral("fraRecipeBatch(5)")), QStringLiteral("--"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RecipeWindowTest, TheRecalculationWritesTheTotalsIntoTheItem)
{
    // The batch's stored totals are made stale; showing it recalculates and leaving it stores them.
    store(pattyMix, QStringLiteral("[Recipe Total Wgt LCD] = 1, [Pur Unit Cost] = 1, [Ing LCD Cost] = 1"));
    openOn(pattyMix);
    EXPECT_TRUE(shown(QStringLiteral("fraRecipeBatchGroup")));
    EXPECT_FALSE(shown(QStringLiteral("fraRecipeMenuGroup")));
    EXPECT_EQ(text(QStringLiteral("lblRecipeBatch(3)")), QStringLiteral("Pounds per Batch"));
    EXPECT_EQ(text(QStringLiteral("lblRecipeBatch(4)")), QStringLiteral("Batch Cost"));
    EXPECT_EQ(text(QStringLiteral("lblRecipeBatch(6)")), QStringLiteral("Pound Cost"));
    switchAway();
    const double weight = stored(pattyMix, QStringLiteral("Recipe Total Wgt LCD")).toDouble();
    const double batch = stored(pattyMix, QStringLiteral("Pur Unit Cost")).toDouble();
    EXPECT_GT(weight, 1);
    EXPECT_DOUBLE_EQ(stored(pattyMix, QStringLiteral("Wgt LCD To Stk Conv")).toDouble(), weight);
    EXPECT_GT(batch, 1);
    // A pound of a batch with a yield of 100 %: 16 ounces' share of the batch.
    EXPECT_NEAR(stored(pattyMix, QStringLiteral("Ing LCD Cost")).toDouble(), 16 * batch / weight, 1e-9);
}

TEST_F(RecipeWindowTest, ItComesBackToItsItemAfterAnotherItemWindowMoved)
{
    frmItemRecipe& opened = openOn(cheeseburger);
    switchAway();
    EXPECT_EQ(opened.tag(), QStringLiteral("frmItemRecipe"));
    EXPECT_EQ(text(QStringLiteral("lblCallingItem")), QStringLiteral("151"));
    shell::OpenItemWindow(QStringLiteral("Item Main Window"), QStringLiteral("frmItemRecipe"), heavyCream);
    letEventsRun();
    comeBack();
    EXPECT_EQ(shownItem(), QStringLiteral("151"));
    EXPECT_TRUE(opened.tag().isEmpty());
    // Main hands the item on to the item main window.
    click(find<QPushButton>(QStringLiteral("cmdToolBarViewMain")));
    letEventsRun();
    EXPECT_EQ(control<QLabel>(items::frmItemMain::instance(), QStringLiteral("fraItemNumber")).text(),
              QStringLiteral("151"));
}

TEST_F(RecipeWindowTest, AnItemWithLinesKeepsARecipeType)
{
    openOn(cheeseburger);
    auto& type = find<ui::ComboBox>(QStringLiteral("cboItemType"));
    ui.answerMessage(ui::Answer::OK);
    chooseEntry(type, 1);
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Illegal Item Type Change"));
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("Remove all the recipe ingredients before changing this item to a non-recipe type."));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(type.listIndex(), 2);
    EXPECT_EQ(stored(cheeseburger, QStringLiteral("New File Type")).toInteger(), 2);

    chooseEntry(type, 3);
    letEventsRun();
    EXPECT_EQ(stored(cheeseburger, QStringLiteral("New File Type")).toInteger(), 3);
    EXPECT_EQ(stored(cheeseburger, QStringLiteral("File Type")).toText(), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("fraNameType")), QStringLiteral("Non-Stock Batch"));
    EXPECT_TRUE(shown(QStringLiteral("fraRecipeBatchGroup")));

    // An item without lines takes any type, with its legacy code.
    chooseItem(heavyCream);
    chooseEntry(type, 5);
    letEventsRun();
    EXPECT_EQ(stored(heavyCream, QStringLiteral("New File Type")).toInteger(), 5);
    EXPECT_EQ(stored(heavyCream, QStringLiteral("File Type")).toText(), QStringLiteral("4"));
    EXPECT_FALSE(shown(QStringLiteral("grdRecipe")));
    EXPECT_FALSE(shown(QStringLiteral("txtRecipePrice")));
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(RecipeWindowTest, AnItemWithLinesAndNoTypeIsShownAndKeepsARecipeType)
{
    store(cheeseburger, QStringLiteral("[New File Type] = Null"));
    openOn(cheeseburger);
    auto& type = find<ui::ComboBox>(QStringLiteral("cboItemType"));
    EXPECT_EQ(type.listIndex(), -1);
    EXPECT_TRUE(ui.messages().empty());
    // A non-recipe type is refused once; the list shows no type again, as the item has none.
    ui.answerMessage(ui::Answer::OK);
    chooseEntry(type, 1);
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Illegal Item Type Change"));
    EXPECT_EQ(type.listIndex(), -1);
    EXPECT_TRUE(stored(cheeseburger, QStringLiteral("New File Type")).isNull());
    chooseEntry(type, 2);
    letEventsRun();
    EXPECT_EQ(stored(cheeseburger, QStringLiteral("New File Type")).toInteger(), 2);
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(RecipeWindowTest, NoFinderGridTakesWhatIsTypedIntoItsCells)
{
    // The finder lists the items, the unit names, the measures and the register types by turns: a
    // click on any of its cells, a few letters and Enter change no row of them.
    struct Case {
        int tab;
        const char* field;
    };
    openOn(pattyMix);
    auto& finder = find<ui::DataGrid>(QStringLiteral("grdPickList"));
    for (const Case& c :
         {Case{frmItemRecipe::RecipeTab, "txtNameName"}, Case{frmItemRecipe::RecipeTab, "txtRecipeBatch"},
          Case{frmItemRecipe::RecipeTab, "txtRecipeUseUnit"},
          Case{frmItemRecipe::PosLinksTab, "txtPOSRegType"}}) {
        SCOPED_TRACE(c.field);
        showTab(c.tab);
        focusField(QString::fromLatin1(c.field));
        const QStringList before = storedRows(session.dbCompany, finder);
        ASSERT_FALSE(before.isEmpty());
        typeIntoEveryCell(finder, QStringLiteral("Zq"));
        EXPECT_EQ(storedRows(session.dbCompany, finder), before);
        EXPECT_FALSE(finder.hasPendingEdit());
    }
    EXPECT_EQ(stored(pattyMix, QStringLiteral("Item Name")), Value(QStringLiteral("Burger Patty Mix")));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RecipeWindowTest, MovingToAnItemPutsTheDefaultsOfTheVisibleTab)
{
    store(pattyMix,
          QStringLiteral("[Prod Yield Percent] = Null, [Max Cost Percent] = Null, [Min Cost Percent] = 0, "
                         "[Target Cost Percent] = Null"));
    store(pattyMix - 1, QStringLiteral("[Max Cost Percent] = Null, [Product Notes] = 'as it was'"));
    openOn(cheeseburger);
    chooseItem(pattyMix);
    EXPECT_EQ(text(QStringLiteral("txtRecipeYield")), QStringLiteral("100"));
    EXPECT_EQ(text(QStringLiteral("txtPricingMax")), QString());
    showTab(frmItemRecipe::PricingTab);
    chooseItem(cheeseburger);
    chooseItem(pattyMix);
    EXPECT_EQ(text(QStringLiteral("txtPricingMax")), QStringLiteral("40"));
    EXPECT_EQ(text(QStringLiteral("txtPricingMin")), QStringLiteral("20"));
    EXPECT_EQ(text(QStringLiteral("txtPricingTarget")), QStringLiteral("33"));
    showTab(frmItemRecipe::PreparationTab);
    chooseItem(pattyMix - 1);
    EXPECT_EQ(text(QStringLiteral("txtPricingMax")), QString());
    switchAway();
    EXPECT_TRUE(stored(pattyMix - 1, QStringLiteral("Max Cost Percent")).isNull());
    EXPECT_EQ(stored(pattyMix, QStringLiteral("Max Cost Percent")).toDouble(), 40);
}

// Leaving the item: a yield of 0 is put back from the item silently; a use unit that names no measure is
// refused in words as its box is left and again as another item is chosen, which the window does not show
// until the user mends the text.
TEST_F(RecipeWindowTest, AZeroYieldIsPutBackAndAUseUnitNamingNoneKeepsTheItem)
{
    struct Case {
        const char* field;
        const char* typed;
        const char* itemField;
        QString kept;
        const char* told; // the title of the words that refused the text as the box was left
    };
    for (const Case& c :
         {Case{"txtRecipeYield", "0", "Prod Yield Percent", QStringLiteral("100"), nullptr},
          Case{"txtRecipeYield", "95", "Prod Yield Percent", QStringLiteral("95"), nullptr},
          Case{"txtRecipeUseUnit", "Baker's Cup", "Use Unit", QStringLiteral("Pound"), "Unknown Use Unit"},
          // Leaving the use unit takes the measure the text names.
          Case{"txtRecipeUseUnit", "cup", "Use Unit", QStringLiteral("Cup"), nullptr}}) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        store(pattyMix, QStringLiteral("[Prod Yield Percent] = 100, [Use Unit] = 'Pound'"));
        openOn(pattyMix);
        auto& field = find<QLineEdit>(QString::fromLatin1(c.field));
        focusField(QString::fromLatin1(c.field));
        field.clear();
        typeText(field, QString::fromLatin1(c.typed));
        if (c.told) {
            ui.answerMessage(ui::Answer::OK);
            ui.answerMessage(ui::Answer::OK);
        }
        // Back in the name field the pick list lists the items again.
        focusField(QStringLiteral("txtNameName"));
        chooseItem(cheeseburger);
        EXPECT_EQ(stored(pattyMix, QString::fromLatin1(c.itemField)).toText(), c.kept);
        ASSERT_EQ(ui.messages().size(), c.told ? 2u : 0u);
        if (c.told) {
            EXPECT_EQ(ui.messages()[0].title, QString::fromLatin1(c.told));
            EXPECT_EQ(ui.messages()[1], ui.messages()[0]);
            EXPECT_EQ(shownItem(), QString::number(pattyMix));
            EXPECT_EQ(field.text(), QString::fromLatin1(c.typed));
            // Emptied, the box shows the item's use unit again and the item is left.
            focusField(QString::fromLatin1(c.field));
            field.clear();
            focusField(QStringLiteral("txtNameName"));
            chooseItem(cheeseburger);
            EXPECT_EQ(ui.messages().size(), 2u);
        }
        EXPECT_EQ(shownItem(), QString::number(cheeseburger));
        ui.clearCalls();
        ASSERT_TRUE(window().Unload());
        letEventsRun();
    }
}

TEST_F(RecipeWindowTest, ANumberBoxHoldingNoNumberIsRefusedByNameAndKept)
{
    struct Case {
        qint32 item;
        int tab;
        const char* field;
        const char* typed;
        const char* name;
        const char* itemField;
    };
    // The number boxes take no text that is no number (FigureKeys); the masked sale price box takes a
    // paste whole.
    for (const Case& c : {Case{cheeseburger, frmItemRecipe::RecipeTab, "txtRecipePrice", "2&3", "sale price",
                               "Selling Price"}}) {
        SCOPED_TRACE(c.field);
        openOn(c.item);
        showTab(c.tab);
        const Value before = stored(c.item, QString::fromLatin1(c.itemField));
        focusField(QString::fromLatin1(c.field));
        QWidget& box = findControl(window(), QString::fromLatin1(c.field));
        // Typed after the box was emptied (Ctrl+A is one of the keys the box keeps out); into the masked
        // box, as a paste puts it.
        auto enterText = [&box](const QString& typed) {
            if (auto* masked = qobject_cast<ui::MaskedEdit*>(&box)) {
                masked->setText(typed);
            } else {
                static_cast<QLineEdit&>(box).clear();
                typeText(box, typed);
            }
        };
        enterText(QString::fromLatin1(c.typed));
        focusField(QStringLiteral("txtNameName"));
        ui.answerMessage(ui::Answer::OK);
        chooseItem(heavyCream);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(
            ui.messages().back(),
            (ui::Message{.title = QStringLiteral("Not a Number"),
                         .text = QStringLiteral("The %1 '%2' is not a number.  Correct it before leaving "
                                                "this item.")
                                     .arg(QString::fromLatin1(c.name), QString::fromLatin1(c.typed)),
                         .icon = ui::Icon::Exclamation}));
        EXPECT_EQ(shownItem(), QString::number(c.item));
        EXPECT_EQ(text(QString::fromLatin1(c.field)), QString::fromLatin1(c.typed));
        EXPECT_EQ(stored(c.item, QString::fromLatin1(c.itemField)), before);

        // Put right, the item is stored and left.
        enterText(QStringLiteral("12"));
        focusField(QStringLiteral("txtNameName"));
        chooseItem(heavyCream);
        EXPECT_EQ(shownItem(), QString::number(heavyCream));
        EXPECT_EQ(stored(c.item, QString::fromLatin1(c.itemField)).toDouble(), 12);
        ASSERT_TRUE(window().Unload());
        letEventsRun();
        ui.clearCalls();
    }
}

TEST_F(RecipeWindowTest, TheSwitchToAnotherItemWindowGoesOnWhenTheItemIsNotStored)
{
    frmItemRecipe& opened = openOn(pattyMix);
    // A sale price pasted into its masked box that is no number.
    auto& price = find<ui::MaskedEdit>(QStringLiteral("txtRecipePrice"));
    focusField(QStringLiteral("txtRecipePrice"));
    price.setText(QStringLiteral("2&3"));
    focusField(QStringLiteral("txtNameName"));
    // The save rules say why the item is not stored; the main window opens on the item all the same.
    ui.answerMessage(ui::Answer::OK);
    click(find<QPushButton>(QStringLiteral("cmdToolBarViewMain")));
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Not a Number"));
    ASSERT_TRUE(items::frmItemMain::isLoaded());
    EXPECT_EQ(control<QLabel>(items::frmItemMain::instance(), QStringLiteral("fraItemNumber")).text(),
              QString::number(pattyMix));
    // Back in the recipe window the entry is still there, to be put right.
    EXPECT_TRUE(opened.tag().isEmpty());
    comeBack();
    EXPECT_EQ(shownItem(), QString::number(pattyMix));
    EXPECT_EQ(text(QStringLiteral("txtRecipePrice")), QStringLiteral("2&3"));
    EXPECT_EQ(ui.messages().size(), 1u);
    focusField(QStringLiteral("txtRecipePrice"));
    price.setText(QStringLiteral("95"));
    focusField(QStringLiteral("txtNameName"));
    chooseItem(heavyCream);
    EXPECT_EQ(stored(pattyMix, QStringLiteral("Selling Price")).toDouble(), 95);
}

TEST_F(RecipeWindowTest, ThePricingTabFollowsThePrice)
{
    store(cheeseburger,
          QStringLiteral("[Pur Unit Cost] = 3, [Selling Price] = 10, [Target Cost Percent] = 33, "
                         "[Min Cost Percent] = 25, [Max Cost Percent] = 35, [Sales Unit] = 'Plate'"));
    openOn(cheeseburger);
    // Shown on the Pricing tab the item keeps the cost the Recipe tab's recalculation left.
    find<ui::TextBox>(QStringLiteral("txtPurUnitCost")).setText(QStringLiteral("3"));
    showTab(frmItemRecipe::PricingTab);
    EXPECT_EQ(text(QStringLiteral("lblPricing(0)")), QStringLiteral("Sale Unit:"));
    EXPECT_EQ(text(QStringLiteral("lblPricing(1)")), QStringLiteral("Price per Plate:"));
    EXPECT_EQ(text(QStringLiteral("lblPricing(4)")), QStringLiteral("Plate Cost"));
    EXPECT_EQ(text(QStringLiteral("lblPricing(12)")), QStringLiteral("30.00%"));
    EXPECT_EQ(text(QStringLiteral("lblPricing(24)")), QStringLiteral("$3.30"));
    EXPECT_EQ(text(QStringLiteral("lblPricing(26)")), QStringLiteral("$9.09"));
    EXPECT_EQ(text(QStringLiteral("lblPricingWarning")), QString());

    // A price typed on the Pricing tab reaches the Recipe tab's price and its cost percent.
    auto& price = find<ui::MaskedEdit>(QStringLiteral("txtPricingSalePrice"));
    price.setText(QString());
    typeText(price, QStringLiteral("8"));
    showTab(frmItemRecipe::RecipeTab);
    EXPECT_EQ(text(QStringLiteral("txtRecipePrice")), QStringLiteral("8"));
    showTab(frmItemRecipe::PricingTab);
    EXPECT_EQ(text(QStringLiteral("lblPricingWarning")), QStringLiteral("HIGH COST WARNING"));
    EXPECT_EQ(find<QGroupBox>(QStringLiteral("fraPricingWarning")).title(),
              QStringLiteral("Raise the sale price or decrease portions to the target levels."));
}

// A menu item not priced yet (its cost percents 0) is weighed against the limits its Pricing tab gives
// it, a maximum of 40 % and a minimum of 20 %, and gets them: a cost of 5 % is low, not too high.
TEST_F(RecipeWindowTest, AMenuItemNotPricedYetIsWeighedAgainstThePricingTabsLimits)
{
    store(cheeseburger, QStringLiteral("[Target Cost Percent] = 0, [Min Cost Percent] = 0, "
                                       "[Max Cost Percent] = 0"));
    openOn(cheeseburger);
    EXPECT_EQ(text(QStringLiteral("txtPricingMax")), QStringLiteral("40"));
    EXPECT_EQ(text(QStringLiteral("txtPricingMin")), QStringLiteral("20"));
    EXPECT_EQ(text(QStringLiteral("txtPricingTarget")), QStringLiteral("33"));
    const double cost = vb::Val(text(QStringLiteral("fraRecipeBatch(3)")).remove(u'$'));
    ASSERT_GT(cost, 0);
    struct Case {
        int percent;
        const char* warning;
    };
    auto& price = find<ui::MaskedEdit>(QStringLiteral("txtRecipePrice"));
    for (const Case& c : {Case{5, "LOW COST!"}, Case{30, "--"}, Case{50, "HIGH COST!"}}) {
        SCOPED_TRACE(c.percent);
        focusField(QStringLiteral("txtRecipePrice"));
        price.clear();
        typeText(price, QString::number(cost * 100 / c.percent, 'f', 6));
        focusField(QStringLiteral("txtNameName"));
        EXPECT_EQ(text(QStringLiteral("fraRecipeBatch(5)")), QString::fromLatin1(c.warning));
    }
    // A menu item whose costs are not shown (it has no use unit) shows no warning either.
    store(152, QStringLiteral("[Use Unit] = NULL"));
    chooseItem(152);
    EXPECT_TRUE(shown(QStringLiteral("lblRecipeCostNote")));
    EXPECT_EQ(text(QStringLiteral("fraRecipeBatch(3)")), QString());
    EXPECT_EQ(text(QStringLiteral("fraRecipeBatch(5)")), QString());
    chooseItem(pattyMix);
    EXPECT_EQ(stored(cheeseburger, QStringLiteral("Max Cost Percent")).toDouble(), 40);
    EXPECT_EQ(stored(cheeseburger, QStringLiteral("Min Cost Percent")).toDouble(), 20);
    EXPECT_EQ(stored(cheeseburger, QStringLiteral("Target Cost Percent")).toDouble(), 33);
}

TEST_F(RecipeWindowTest, TheCostingPanelsShowTheRecipesFullCost)
{
    // Each line's extension is worked out at its four-place working cost; their sum strays from the
    // recipe's cost at the ingredients' full costs, which its sales are costed at and the Pricing tab
    // takes. The panels show that one cost. Here the cheeseburger's last line costs $0.00004 a unit,
    // 0.0000 in four places, and takes 1,000 units: 4 cents the extensions leave out.
    constexpr qint32 lastIngredient = 126;
    store(lastIngredient, QStringLiteral("[Ing LCD Cost] = 0.00004, [Ing LCD-2-Use Conv] = 1"));
    session.dbCompany.execute(QStringLiteral("UPDATE Recipes SET [Weight LCD Quantity] = 1000, "
                                             "[Volume LCD Quantity] = 1000, [Unit LCD Quantity] = 1000 "
                                             "WHERE [List Number] = %1 AND [Item Record Number] = %2")
                                  .arg(cheeseburger)
                                  .arg(lastIngredient),
                              db::OnRowError::Fail);
    struct Case {
        qint32 recipe;
        const char* panel;
    };
    openOn(heavyCream);
    for (const Case& c : {Case{cheeseburger, "fraRecipeBatch(3)"}, Case{pattyMix, "fraRecipeBatch(1)"}}) {
        SCOPED_TRACE(c.panel);
        chooseItem(c.recipe);
        const double fullCost = text(QStringLiteral("txtPurUnitCost")).toDouble();
        ASSERT_GT(fullCost, 0);
        EXPECT_EQ(text(QString::fromLatin1(c.panel)),
                  QStringLiteral("$%1 ").arg(QString::number(fullCost, 'f', 2)));
    }
}

TEST_F(RecipeWindowTest, TheToolBar)
{
    openOn(cheeseburger);
    auto& finder = find<finders::FinderPanel>(QStringLiteral("fraPickListGrid"));

    // New, answered with Cancel, leaves the pick list disabled and the window where it is.
    ui.answerMessage(ui::Answer::Cancel);
    click(find<QPushButton>(QStringLiteral("cmdToolBarNew")));
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("New records are started from the Main Item Window.  Do you want to switch now?"));
    EXPECT_EQ(ui.messages()[0].defaultButton, ui::DefaultButton::Second);
    EXPECT_FALSE(finder.grdPickList().isEnabled());
    EXPECT_FALSE(items::frmItemMain::isLoaded());

    // Print keeps one option row and says the printing options are not in this version yet.
    for (int press = 0; press < 2; ++press) {
        ui.answerMessage(ui::Answer::OK);
        click(find<QPushButton>(QStringLiteral("cmdToolBarPrint")));
        letEventsRun();
    }
    EXPECT_EQ(
        session.dbCompany
            .openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Setup] = 'Recipe Print "
                                          "Immediate' AND [Type] = 'Immediate'"),
                           db::RecordsetType::Snapshot)
            .recordCount(),
        1);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Not Available"));

    // Help opens the topic of the tab in front.
    ui.clearCalls();
    showTab(frmItemRecipe::PosLinksTab);
    click(find<QPushButton>(QStringLiteral("cmdToolBarHelp")));
    EXPECT_EQ(ui.calls().back(), (ui::testing::UiCall{CallKind::Help, QString(), QStringLiteral("80040")}));
    EXPECT_EQ(ui::helpContextId(&find<ui::TabStrip>(QStringLiteral("VSIndexRecipe"))), 80040);
}

TEST_F(RecipeWindowTest, DeletingAnItemShowsTheOneBeforeIt)
{
    openOn(cheeseburger);
    // The pick list serves measures at the moment: the item before is still found in the item order.
    auto& finder = find<finders::FinderPanel>(QStringLiteral("fraPickListGrid"));
    finder.datPickList().setRecordSource(QStringLiteral("SELECT * FROM [Use Units] ORDER BY [Unit Name]"));
    finder.datPickList().refresh();
    const QString before = [&] {
        db::Recordset order = find<ui::DataControl>(QStringLiteral("datToolBarItem")).recordset().clone();
        order.findFirst(QStringLiteral("[Record Number] = 151"));
        order.movePrevious();
        return order.value(u"Record Number").toText();
    }();
    ui.answerMessage(ui::Answer::No);
    click(find<QPushButton>(QStringLiteral("cmdToolBarDelete")));
    letEventsRun();
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Are you sure you want to delete #151, 'Classic Cheeseburger'?"));
    EXPECT_FALSE(stored(cheeseburger, QStringLiteral("Item Name")).isNull());

    ui.answerMessage(ui::Answer::Yes);
    ui.answerMessage(ui::Answer::OK);
    click(find<QPushButton>(QStringLiteral("cmdToolBarDelete")));
    letEventsRun();
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("Item #151 has been deleted."));
    EXPECT_TRUE(storedLines(cheeseburger).isEmpty());
    EXPECT_EQ(shownItem(), before);
}

TEST_F(RecipeWindowTest, FieldHelpAndTheIngredientListInThePreparationText)
{
    session.dbCompany.execute(
        QStringLiteral("UPDATE [Entry Settings] SET [Custom Message] = 'Ours.', "
                       "[Standard Message] = 'Shipped.' WHERE [Source] = '25.cboItemType'"),
        db::OnRowError::Fail);
    openOn(cheeseburger);
    find<ui::ComboBox>(QStringLiteral("cboItemType")).setFocus();
    letEventsRun();
    EXPECT_EQ(text(QStringLiteral("fraAutoHelp")), QStringLiteral("Ours.  Shipped."));
    showTab(frmItemRecipe::PreparationTab);
    EXPECT_EQ(text(QStringLiteral("fraAutoHelp")), QString());

    auto& prep = find<ui::MultiLineTextBox>(QStringLiteral("txtRecipePrep"));
    prep.setText(QStringLiteral("Grill.\n"));
    QTextCursor caret = prep.textCursor();
    caret.movePosition(QTextCursor::End);
    prep.setTextCursor(caret);
    click(find<QPushButton>(QStringLiteral("cmdPrepInsert")));
    const QStringList lines = prep.text().split(u'\n');
    EXPECT_EQ(lines[0], QStringLiteral("Grill."));
    EXPECT_EQ(lines[1],
              QStringLiteral("Burger Patty Mix") + QString(13, u' ') + QStringLiteral("6 Oz (Raw Patty)"));
    EXPECT_EQ(lines[2], QStringLiteral("Hamburger Buns") + QString(15, u' ') + QStringLiteral("1 Unit"));
    EXPECT_EQ(lines.size(), 11);

    // A recipe without lines only beeps.
    chooseItem(heavyCream);
    ui.clearCalls();
    const QString before = prep.text();
    click(find<QPushButton>(QStringLiteral("cmdPrepInsert")));
    EXPECT_EQ(prep.text(), before);
    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(ui.calls()[0].kind, CallKind::Beep);
}

TEST_F(RecipeWindowTest, AChangedIngredientShowsItsOwnNameAndUnitAtOnce)
{
    openOn(cheeseburger);
    db::Recordset lines = session.dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM [RecipeQuery] WHERE [List Number] = 151 ORDER BY [Line Number]"));
    lines.findFirst(QStringLiteral("[Item Record Number] = 136"));
    ASSERT_FALSE(lines.noMatch());
    lines.edit();
    lines.setValue(u"Item Record Number", Value(qint32(heavyCream)));
    lines.update();
    EXPECT_EQ(lines.value(u"Record Number").toLong(), heavyCream);
    EXPECT_EQ(lines.value(u"Ing Use Abbr"), stored(heavyCream, QStringLiteral("Ing Use Abbr")));
    EXPECT_EQ(storedLines(cheeseburger)[1].section(u':', 0, 0), QStringLiteral("106"));
}

TEST_F(RecipeWindowTest, ItOpensFromTheMenuAtItsSizeAndSnapsBack)
{
    frmItemRecipe& opened = openFromMenu();
    EXPECT_FALSE(shownItem().isEmpty());
    EXPECT_EQ(find<ui::ComboBox>(QStringLiteral("cboRecipeCostMethod")).currentText(),
              QStringLiteral("Last Cost"));
    QMdiSubWindow* frame = opened.subWindow();
    ASSERT_NE(frame, nullptr);
    opened.resizeTwips(8000, 5000);
    letEventsRun();
    EXPECT_GE(ui::pixelsToTwips(frame->frameGeometry().width()), recipes::recipeDesignWidth - 15);
}

// An item made in the item window and named there, then Items > Recipes: the item window stores the name
// as the recipe window becomes active, after the recipe window read its items; the recipe window shows
// the item as it is stored.
TEST_F(RecipeWindowTest, FromTheMenuItShowsTheItemAsTheWindowLeftStoredIt)
{
    shell::OpenWindowByCaption(QStringLiteral("Item Main Window"), Value(), QStringLiteral("Items > Main"));
    letEventsRun();
    items::frmItemMain& main = items::frmItemMain::instance();
    click(control<QPushButton>(main, QStringLiteral("cmdToolBarNew")));
    letEventsRun();
    items::frmNewItemOptions& options = items::frmNewItemOptions::instance();
    click(control<ui::OptionButton>(options, QStringLiteral("optNewItem"),
                                    items::frmNewItemOptions::MakeEmptyItem));
    letEventsRun();
    ui.answerMessage(ui::Answer::OK);
    click(control<QPushButton>(options, QStringLiteral("cmdExecute")));
    letEventsRun();
    const QString made = controlText(main, QStringLiteral("fraItemNumber"));
    auto& name = control<ui::TextBox>(main, QStringLiteral("txtNameName"));
    QTest::mouseClick(&name, Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Probe Q"));

    openFromMenu();
    ASSERT_EQ(shownItem(), made) << "the sort's first item, its name empty when the window read it";
    EXPECT_EQ(text(QStringLiteral("txtNameName")), QStringLiteral("Probe Q"));
    EXPECT_EQ(stored(made.toInt(), QStringLiteral("Item Name")), Value(QStringLiteral("Probe Q")));
}

// The foot of the window: the finder's Edit button stands only where it opens a table, and the "?"
// beside the help line is as wide as its panel.
TEST_F(RecipeWindowTest, TheFinderShowsEditOnlyWhereItOpensATable)
{
    openFromMenu();
    auto& edit = find<QPushButton>(QStringLiteral("cmdPickListEdit"));
    const struct {
        const char* field;
        const char* edit; // empty: no Edit button
    } cases[] = {
        {"txtNameName", ""},
        {"txtRecipeBatch", "&Edit Unit Names"},
        {"txtRecipeUseUnit", "&Edit Measures"},
        {"txtNameName", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.field);
        focusField(QString::fromLatin1(row.field));
        EXPECT_EQ(edit.text(), QString::fromLatin1(row.edit));
        EXPECT_EQ(edit.isVisible(), !edit.text().isEmpty());
    }
    auto& mark = find<QLabel>(QStringLiteral("fraQuestionMark"));
    EXPECT_TRUE(mark.isVisible());
    EXPECT_GE(mark.width(), ui::twipsToPixels(items::QuestionMarkWidthTwips));
}

TEST_F(RecipeWindowTest, ThePosLinksTabKeepsTheAdditionalClassesByDescription)
{
    session.dbCompany.execute(
        QStringLiteral("INSERT INTO [Recipe Additional Classes] ([Item Number], [Recipe Class]) "
                       "VALUES (155, 'Starters')"),
        db::OnRowError::Fail);
    openOn(155);
    showTab(frmItemRecipe::PosLinksTab);
    db::Recordset& classes = find<ui::DataControl>(QStringLiteral("datRecipeClasses")).recordset();
    QStringList descriptions;
    for (classes.moveFirst(); !classes.eof(); classes.moveNext())
        descriptions << classes.value(u"Description").toText();
    EXPECT_EQ(descriptions.size(), 2);
    EXPECT_TRUE(std::is_sorted(descriptions.begin(), descriptions.end()));
    EXPECT_FALSE(shown(QStringLiteral("fraRecipeClasses")));
    // The item's own product class is its main recipe class.
    db::Recordset productClass = session.dbCompany.openRecordset(
        QStringLiteral("SELECT Description FROM [Product Classes] WHERE Name = ?"),
        db::RecordsetType::Snapshot, {stored(155, QStringLiteral("Product Class"))});
    ASSERT_FALSE(productClass.eof());
    EXPECT_EQ(text(QStringLiteral("fraPOSLink(7)")), productClass.value(u"Description").toText());
    chooseItem(heavyCream);
    EXPECT_EQ(classes.recordCount(), 0);
}

} // namespace

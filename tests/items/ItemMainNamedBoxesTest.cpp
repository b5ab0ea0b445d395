// The item main window's boxes where a measure or the period type is typed by its name, typed into as the
// user types, left with Tab or a click into another box, and the item then stored by New or the window's
// close box: what the database gets, or the refusal's words.

#include <cstring>

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "ItemMainFixture.h"
#include "items/core/ItemCopy.h"
#include "items/frmNewItemOptions.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Progress.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "posting/core/PostingContext.h"
#include "posting/core/RecipeDepletion.h"
#include "recipes/core/RecipeCosting.h"
#include "recipes/core/UnitConversion.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmItemMain;

enum class Leave { Tab, Click };
enum class Store { New, CloseBox };

const QString weightMeasures = QStringLiteral(
    "The weight measures are Gram (G), Kilo (Kg), Ounce (Oz) and Pound (Lb).  Type or choose one of them, or "
    "add 'Lbs' to the measures, before leaving this item.");
const QString lbsRefused =
    QStringLiteral(
        "No weight measure is named or abbreviated 'Lbs', and none has a name beginning with it.  ") +
    weightMeasures;

class ItemMainNamedBoxesTest : public ItemMainTest {
protected:
    // The user enters the box, types over what it holds (nothing typed: deletes it) and leaves it with Tab
    // or with a click into `next`.
    void typeAndLeaveBy(const QString& box, const QString& typed, Leave leave, const QString& next)
    {
        enter(box);
        replaceText(find(box), typed);
        if (leave == Leave::Tab)
            pressKeyWhereFocused(Qt::Key_Tab);
        else
            QTest::mouseClick(&find(next), Qt::LeftButton);
        letEventsRun();
        // Left: for the next box, or for the refusal's box over the window.
        EXPECT_NE(QApplication::focusWidget(), &find(box));
    }

    // Stores the item as the user leaves it: New (answered by the New Item Options window, closed again)
    // or the window's close box. Answers whether the item was let go.
    bool storeBy(Store store)
    {
        if (store == Store::New) {
            click(find<QPushButton>(QStringLiteral("cmdToolBarNew")));
            letEventsRun();
            if (!items::frmNewItemOptions::isLoaded())
                return false;
            items::frmNewItemOptions::instance().Unload();
            letEventsRun();
            return true;
        }
        window().subWindow()->close();
        letEventsRun();
        return !frmItemMain::isLoaded();
    }

    // A new item bought by the Bag at $20 and used by the ounce, its Conversions tab shown.
    qint32 bagAtTwenty()
    {
        const qint32 made = items::createEmptyItem(session.dbCompany);
        store(made, QStringLiteral("[Use Unit] = 'Ounce', [Ing LCD-2-Use Conv] = 1"));
        openOn(made);
        showTab(frmItemMain::PurchaseTab);
        enter(QStringLiteral("txtPurchPurchaseUnit"));
        replaceText(find(QStringLiteral("txtPurchPurchaseUnit")), QStringLiteral("Bag"));
        typeAndLeave(QStringLiteral("txtPurchCost"), QStringLiteral("20"));
        showTab(frmItemMain::ConversionsTab);
        return made;
    }

    // A menu item whose recipe is one line of "1/2 Lb" (8 ounces) of the item.
    qint32 halfAPoundOf(qint32 ingredient)
    {
        const qint32 recipe = items::createEmptyItem(session.dbCompany);
        store(recipe,
              QStringLiteral("[New File Type] = 2, [Use Measure WVU Type] = 'W', [Recipe Servings] = 1"));
        run(QStringLiteral("INSERT INTO Recipes ([List Number], [Line Number], [Item Record Number], "
                           "[Weight LCD Quantity], [Volume LCD Quantity], [Unit LCD Quantity], "
                           "[Quantity Description]) VALUES (%1, 10000, %2, 8, 0, 0, '1/2 Lb')")
                .arg(recipe)
                .arg(ingredient));
        return recipe;
    }

    // What the recipe costs on the last cost, as recosting works it out from its line.
    double recipeCost(qint32 recipe)
    {
        QString visited;
        recipes::CostRecipe(session.dbCompany, recipe, visited);
        return stored(recipe, QStringLiteral("Recipe Ttl Last Cost")).toDouble();
    }

    // What one of the recipe, sold or produced, takes out of the ingredient's stock, in its purchase
    // units: the recipe exploded into the ingredient's use units, which the posting turns into purchase
    // units.
    double depletedPurchaseUnits(qint32 recipe, qint32 ingredient)
    {
        SilentProgress progress;
        posting::PostingContext context(session.dbCompany, progress);
        posting::OpenRunTables(context);
        posting::OpenPostingTables(context);
        context.udtPostActivity.itemRecordNumber = recipe;
        context.udtPostActivity.transactionNumber = 10000;
        posting::ExplodeRecipe(context, context.udtPostActivity, 1, 0);
        double quantity = 0;
        for (const posting::Depletion& depletion : context.depletions.records())
            if (depletion.item == ingredient)
                quantity += depletion.quantity;
        posting::ClosePostingTables(context);
        posting::CloseRunTables(context);
        db::Recordset items =
            session.dbCompany.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
        QString purchase = QStringLiteral("P");
        double factor = 1;
        recipes::GetUnitConversionFactor(ingredient, 0, items, QStringLiteral("U"), purchase, quantity,
                                         factor);
        return quantity;
    }

    void closeWindows()
    {
        if (frmItemMain::isLoaded())
            window().Unload();
        letEventsRun();
    }
};

// The weight per Bag is 10 of a measure typed by its name, its abbreviation or the start of its name, in
// any letter case: the item stores that measure and is costed by it. A text that names no weight measure
// is refused in words as the box is left and again as the item is stored; the item keeps what it had
// until the user mends the text.
TEST_F(ItemMainNamedBoxesTest, TheWeightPerStockUnitsMeasureIsTheMeasureTyped)
{
    struct Case {
        const char* typed;
        Leave leave;
        Store store;
        const char* measure; // nullptr: refused
        double useLcdConv;
        double ingLcdCost;
    };
    const Case cases[] = {
        {"Pound", Leave::Tab, Store::New, "Pound", 160, 0.125},
        {"Lb", Leave::Tab, Store::CloseBox, "Pound", 160, 0.125},
        {"lb", Leave::Click, Store::New, "Pound", 160, 0.125},
        {"pou", Leave::Click, Store::CloseBox, "Pound", 160, 0.125},
        {"POUND", Leave::Tab, Store::New, "Pound", 160, 0.125},
        {" pou ", Leave::Click, Store::New, "Pound", 160, 0.125},
        {"oz", Leave::Tab, Store::CloseBox, "Ounce", 10, 2},
        {"G", Leave::Click, Store::New, "Gram", 0.3527, 56.7054},
        {"Lbs", Leave::Tab, Store::New, nullptr, 0, 0},
        {"Lbs", Leave::Click, Store::CloseBox, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << (c.leave == Leave::Tab ? " Tab" : " click")
                                        << (c.store == Store::New ? " New" : " close box"));
        const qint32 made = bagAtTwenty();
        const Value lcdBefore = stored(made, QStringLiteral("Use LCD Conv"));
        const ui::testing::KeyAnsweredBoxes boxes(ui);
        typeAndLeaveBy(QStringLiteral("txtConverUseNum1"), QStringLiteral("10"), Leave::Tab, QString());
        typeAndLeaveBy(QStringLiteral("txtConverUseUnit1"), QString::fromLatin1(c.typed), c.leave,
                       QStringLiteral("txtConverYield"));
        if (c.measure) {
            EXPECT_EQ(text(QStringLiteral("txtConverUseUnit1")), QString::fromLatin1(c.measure));
            EXPECT_TRUE(storeBy(c.store));
            EXPECT_TRUE(boxes.answered().empty());
            EXPECT_EQ(stored(made, QStringLiteral("Use Measure Type 1")),
                      Value(QString::fromLatin1(c.measure)));
            EXPECT_NEAR(stored(made, QStringLiteral("Use LCD Conv")).toDouble(), c.useLcdConv, 5e-5);
            EXPECT_NEAR(stored(made, QStringLiteral("Ing LCD Cost")).toDouble(), c.ingLcdCost, 5e-5);
            closeWindows();
            continue;
        }
        // Refused as it is left: the box keeps the typing, and storing is refused in the same words.
        ASSERT_TRUE(boxes.focusBack());
        ASSERT_EQ(boxes.answered().size(), 1u);
        EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("Unknown Measure"));
        EXPECT_EQ(boxes.answered()[0].text, lbsRefused);
        EXPECT_EQ(text(QStringLiteral("txtConverUseUnit1")), QStringLiteral("Lbs"));
        EXPECT_FALSE(storeBy(c.store));
        ASSERT_TRUE(boxes.focusBack());
        ASSERT_EQ(boxes.answered().size(), 2u);
        EXPECT_EQ(boxes.answered()[1].text, lbsRefused);
        EXPECT_TRUE(stored(made, QStringLiteral("Use Measure Type 1")).isNull());
        EXPECT_EQ(stored(made, QStringLiteral("Use LCD Conv")), lcdBefore);
        // Mended, the item is stored with the measure named.
        typeAndLeaveBy(QStringLiteral("txtConverUseUnit1"), QStringLiteral("Lb"), c.leave,
                       QStringLiteral("txtConverYield"));
        EXPECT_TRUE(storeBy(c.store));
        EXPECT_EQ(boxes.answered().size(), 2u);
        EXPECT_EQ(stored(made, QStringLiteral("Use Measure Type 1")), Value(QStringLiteral("Pound")));
        EXPECT_NEAR(stored(made, QStringLiteral("Ing LCD Cost")).toDouble(), 0.125, 1e-9);
        closeWindows();
    }
}

// Sugar, bought by the Bag at $20, a Bag weighing 10 Lb: its use unit typed in any form the box takes (the
// whole name as the pick list shows it, the abbreviation, the start of the name, any letter case) brings
// the measure's abbreviation and its LCD units per use unit, as choosing it in the pick list does, whether
// the item had no use unit yet or used another. Half a pound of it then costs $1.00 in a recipe and takes
// 0.05 Bag out of its stock, whichever use unit it has.
TEST_F(ItemMainNamedBoxesTest, AUseUnitNamedInAnyFormBringsItsAbbreviationAndConversion)
{
    struct Case {
        bool hadOunce; // the item used the Ounce (Oz, 1) before; otherwise it had no use unit
        const char* typed;
        Leave leave;
        Store store;
        const char* useUnit;
        const char* abbreviation;
        double conversion;
    };
    const Case cases[] = {
        {false, "Ounce", Leave::Tab, Store::New, "Ounce", "Oz", 1},
        {false, "ounce", Leave::Click, Store::CloseBox, "Ounce", "Oz", 1},
        {false, "oz", Leave::Tab, Store::CloseBox, "Ounce", "Oz", 1},
        {false, "Pound", Leave::Click, Store::New, "Pound", "Lb", 16},
        {true, "Pound", Leave::Tab, Store::New, "Pound", "Lb", 16},
        {true, "POUND", Leave::Click, Store::CloseBox, "Pound", "Lb", 16},
        {true, "lb", Leave::Tab, Store::CloseBox, "Pound", "Lb", 16},
        {true, "pou", Leave::Click, Store::New, "Pound", "Lb", 16},
        {true, "Ounce", Leave::Tab, Store::New, "Ounce", "Oz", 1},
        {true, "Kilo", Leave::Tab, Store::CloseBox, "Kilo", "Kg", 35.273962},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.hadOunce ? "Ounce, " : "no use unit, ") << c.typed
                                        << (c.leave == Leave::Tab ? " Tab" : " click")
                                        << (c.store == Store::New ? " New" : " close box"));
        const qint32 sugar = items::createEmptyItem(session.dbCompany);
        if (c.hadOunce)
            store(sugar,
                  QStringLiteral("[Use Unit] = 'Ounce', [Ing Use Abbr] = 'Oz', [Ing LCD-2-Use Conv] = 1"));
        openOn(sugar);
        showTab(frmItemMain::PurchaseTab);
        enter(QStringLiteral("txtPurchPurchaseUnit"));
        replaceText(find(QStringLiteral("txtPurchPurchaseUnit")), QStringLiteral("Bag"));
        typeAndLeave(QStringLiteral("txtPurchCost"), QStringLiteral("20"));
        showTab(frmItemMain::ConversionsTab);
        const ui::testing::KeyAnsweredBoxes boxes(ui);
        typeAndLeaveBy(QStringLiteral("txtConverUseNum1"), QStringLiteral("10"), Leave::Tab, QString());
        typeAndLeaveBy(QStringLiteral("txtConverUseUnit1"), QStringLiteral("Lb"), Leave::Tab, QString());
        typeAndLeaveBy(QStringLiteral("txtConverUse"), QString::fromLatin1(c.typed), c.leave,
                       QStringLiteral("txtConverYield"));
        EXPECT_EQ(text(QStringLiteral("txtConverUse")), QString::fromLatin1(c.useUnit));
        EXPECT_EQ(text(QStringLiteral("lblConverWUse")), QString::fromLatin1(c.useUnit));
        // Taken as the box is left, before the item is stored.
        EXPECT_EQ(text(QStringLiteral("txtLCDAbbr")), QString::fromLatin1(c.abbreviation));
        EXPECT_NEAR(vb::Val(text(QStringLiteral("txtlcd2use"))), c.conversion, 1e-6);
        EXPECT_TRUE(storeBy(c.store));
        EXPECT_TRUE(boxes.answered().empty());
        closeWindows();
        EXPECT_EQ(stored(sugar, QStringLiteral("Use Unit")), Value(QString::fromLatin1(c.useUnit)));
        EXPECT_EQ(stored(sugar, QStringLiteral("Ing Use Abbr")), Value(QString::fromLatin1(c.abbreviation)));
        EXPECT_NEAR(stored(sugar, QStringLiteral("Ing LCD-2-Use Conv")).toDouble(), c.conversion, 1e-6);
        const qint32 recipe = halfAPoundOf(sugar);
        EXPECT_NEAR(recipeCost(recipe), 1.0, 1e-4);
        EXPECT_NEAR(depletedPurchaseUnits(recipe, sugar), 0.05, 1e-6);
    }
}

// The sample's Avocados, Hass, used by the Ounce, typed over with its whole name "Pound": the item is
// used by the pound with the pound's abbreviation and conversion, and every recipe that uses it costs what
// it cost before (Guacamole's "5 Lb 4 Oz" is not sixteen times dearer), and takes out what it took before.
TEST_F(ItemMainNamedBoxesTest, AnItemsUseUnitTypedOverByItsWholeNameCostsItsRecipesAsBefore)
{
    constexpr qint32 avocados = 90;
    ASSERT_EQ(stored(avocados, QStringLiteral("Use Unit")), Value(QStringLiteral("Ounce")));
    db::Recordset lines = session.dbCompany.openRecordset(
        QStringLiteral("SELECT DISTINCT [List Number] FROM Recipes WHERE [Item Record Number] = %1")
            .arg(avocados),
        db::RecordsetType::Snapshot);
    std::vector<std::pair<qint32, double>> before;
    for (; !lines.eof(); lines.moveNext()) {
        const qint32 recipe = lines.value(u"List Number").toLong();
        before.emplace_back(recipe, recipeCost(recipe));
    }
    ASSERT_FALSE(before.empty());
    const double takenBefore = depletedPurchaseUnits(before.front().first, avocados);
    openOn(avocados);
    showTab(frmItemMain::ConversionsTab);
    const ui::testing::KeyAnsweredBoxes boxes(ui);
    typeAndLeaveBy(QStringLiteral("txtConverUse"), QStringLiteral("Pound"), Leave::Tab, QString());
    EXPECT_TRUE(storeBy(Store::CloseBox));
    EXPECT_TRUE(boxes.answered().empty());
    EXPECT_EQ(stored(avocados, QStringLiteral("Use Unit")), Value(QStringLiteral("Pound")));
    EXPECT_EQ(stored(avocados, QStringLiteral("Ing Use Abbr")), Value(QStringLiteral("Lb")));
    EXPECT_NEAR(stored(avocados, QStringLiteral("Ing LCD-2-Use Conv")).toDouble(), 16, 1e-9);
    for (const auto& [recipe, cost] : before) {
        SCOPED_TRACE(recipe);
        EXPECT_NEAR(recipeCost(recipe), cost, 1e-3);
    }
    EXPECT_NEAR(depletedPurchaseUnits(before.front().first, avocados), takenBefore, 1e-6);
}

// A new item counted by the Pound takes the Pound as its weight use unit, with its abbreviation and
// conversion: a recipe costs it by the pound, not at nothing.
TEST_F(ItemMainNamedBoxesTest, AUseUnitTakenFromTheStockUnitBringsItsConversion)
{
    const qint32 flour = items::createEmptyItem(session.dbCompany);
    openOn(flour);
    showTab(frmItemMain::PurchaseTab);
    enter(QStringLiteral("txtPurchPurchaseUnit"));
    replaceText(find(QStringLiteral("txtPurchPurchaseUnit")), QStringLiteral("Pound"));
    enter(QStringLiteral("txtPurchCost"));
    replaceText(find(QStringLiteral("txtPurchCost")), QStringLiteral("2"));
    enter(QStringLiteral("txtPurchDiscount"));
    // The user looks at the first tab and comes back: showing the Purchase tab fills in what the item
    // lacks of its units.
    showTab(frmItemMain::ClassesTab);
    showTab(frmItemMain::PurchaseTab);
    showTab(frmItemMain::ConversionsTab);
    const ui::testing::KeyAnsweredBoxes boxes(ui);
    typeAndLeaveBy(QStringLiteral("txtConverUseNum1"), QStringLiteral("1"), Leave::Tab, QString());
    typeAndLeaveBy(QStringLiteral("txtConverUseUnit1"), QStringLiteral("Lb"), Leave::Tab, QString());
    EXPECT_EQ(text(QStringLiteral("txtConverUse")), QStringLiteral("Pound"));
    EXPECT_EQ(text(QStringLiteral("txtLCDAbbr")), QStringLiteral("Lb"));
    EXPECT_EQ(vb::Val(text(QStringLiteral("txtlcd2use"))), 16);
    EXPECT_TRUE(storeBy(Store::CloseBox));
    EXPECT_TRUE(boxes.answered().empty());
    EXPECT_EQ(stored(flour, QStringLiteral("Use Unit")), Value(QStringLiteral("Pound")));
    EXPECT_EQ(stored(flour, QStringLiteral("Ing Use Abbr")), Value(QStringLiteral("Lb")));
    EXPECT_NEAR(stored(flour, QStringLiteral("Ing LCD-2-Use Conv")).toDouble(), 16, 1e-9);
    const qint32 recipe = halfAPoundOf(flour);
    EXPECT_NEAR(recipeCost(recipe), 1.0, 1e-4);
    EXPECT_NEAR(depletedPurchaseUnits(recipe, flour), 0.5, 1e-6);
}

// An item left with a conversion that is not its use unit's (stored before the use unit was taken with
// it) gets the use unit's of its own measure as it is next stored with a change: recipes cost it by the use
// unit it shows. A volume item reads its volume use unit, whatever its weight use unit names. An item only
// looked at, with nothing changed, is written nothing.
TEST_F(ItemMainNamedBoxesTest, AnItemStoredWithChangesGetsItsUseUnitsConversion)
{
    // Bought by the Bag at $20, a Bag weighing 10 Lb or holding 10 Cups; used by the Pound or the Cup, and
    // stored with the Ounce's abbreviation and conversion.
    const QString bag = QStringLiteral(
        "[Purchase Unit] = 'Bag', [Stock Unit] = 'Bag', [Pur Unit Cost] = 20, [Stk To Pur Conv] = 1, "
        "[Yield Percent] = 100, [Use Unit] = 'Pound', [Ing Use Abbr] = 'Oz', [Ing LCD-2-Use Conv] = 1, ");
    const QString byWeight = QStringLiteral(
        "[Use Measure WVU Type] = 'W', [Use Measure Qty 1] = 10, [Use Measure Type 1] = 'Pound', "
        "[Wgt LCD To Stk Conv] = 160, [Use LCD Conv] = 160, [Ing LCD Cost] = 2");
    const QString byVolume = QStringLiteral(
        "[Use Measure WVU Type] = 'V', [Volume Use Unit] = 'Cup', [Use Vol Measure Qty 1] = 10, "
        "[Use Vol Measure Type 1] = 'Cup', [Vol LCD To Stk Conv] = 80");
    struct Case {
        const char* name;
        const QString* measure;
        bool changed; // the name typed over, or the item only looked at
        const char* abbreviation;
        double conversion;
    };
    const Case cases[] = {
        {"by weight, changed", &byWeight, true, "Lb", 16},
        {"by volume, changed", &byVolume, true, "Cup", 8},
        {"by weight, looked at", &byWeight, false, "Oz", 1},
        {"by volume, looked at", &byVolume, false, "Oz", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 made = items::createEmptyItem(session.dbCompany);
        store(made, bag + *c.measure);
        if (c.measure == &byWeight) {
            EXPECT_NEAR(recipeCost(halfAPoundOf(made)), 16.0, 1e-4);
        }
        openOn(made);
        const ui::testing::KeyAnsweredBoxes boxes(ui);
        if (c.changed)
            typeAndLeaveBy(QStringLiteral("txtNameName"), QStringLiteral("Sugar"), Leave::Tab, QString());
        else
            chooseItem(85);
        EXPECT_TRUE(storeBy(Store::CloseBox));
        EXPECT_TRUE(boxes.answered().empty());
        EXPECT_EQ(stored(made, QStringLiteral("Use Unit")), Value(QStringLiteral("Pound")));
        EXPECT_EQ(stored(made, QStringLiteral("Ing Use Abbr")), Value(QString::fromLatin1(c.abbreviation)));
        EXPECT_NEAR(stored(made, QStringLiteral("Ing LCD-2-Use Conv")).toDouble(), c.conversion, 1e-9);
        if (c.measure == &byWeight && c.changed) {
            EXPECT_NEAR(recipeCost(halfAPoundOf(made)), 1.0, 1e-4);
        }
        closeWindows();
    }
}

// The use unit, the second measure and the container weights' measure take what is typed by the same
// rule; an emptied box is a measure not set, which stays empty.
TEST_F(ItemMainNamedBoxesTest, EveryMeasureBoxTakesTheMeasureTypedOrKeepsItEmpty)
{
    struct Case {
        int tab;
        const char* box;
        const char* field;
        const char* typed;
        const char* stored; // nullptr: refused
        const char* title;
    };
    const Case cases[] = {
        {frmItemMain::ConversionsTab, "txtConverUse", "Use Unit", "lb", "Pound", ""},
        {frmItemMain::ConversionsTab, "txtConverUse", "Use Unit", "Lbs", nullptr, "Unknown Use Unit"},
        {frmItemMain::ConversionsTab, "txtConverUseUnit2", "Use Measure Type 2", "Oz", "Ounce", ""},
        {frmItemMain::ConversionsTab, "txtConverUseUnit2", "Use Measure Type 2", "", "", ""},
        {frmItemMain::PricingTab, "txtConverFullUnits", "Container Wts Unit", "Lb", "Pound", ""},
        {frmItemMain::PricingTab, "txtConverFullUnits", "Container Wts Unit", "kilo", "Kilo", ""},
        {frmItemMain::PricingTab, "txtConverFullUnits", "Container Wts Unit", "", "", ""},
        {frmItemMain::PricingTab, "txtConverFullUnits", "Container Wts Unit", "Lbs", nullptr,
         "Unknown Measure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " '" << c.typed << "'");
        // Milk, kept in ounces by the Ounce, its container weighed in ounces.
        store(84, QStringLiteral("[Use Unit] = 'Ounce', [Use Measure Type 2] = 'Ounce', "
                                 "[Container Wts Unit] = 'Ounce', [New File Type] = 1"));
        openOn(84);
        showTab(c.tab);
        const ui::testing::KeyAnsweredBoxes boxes(ui);
        typeAndLeaveBy(QString::fromLatin1(c.box), QString::fromLatin1(c.typed), Leave::Tab, QString());
        if (!c.stored) {
            ASSERT_TRUE(boxes.focusBack());
        }
        chooseItem(85);
        const Value kept = stored(84, QString::fromLatin1(c.field));
        if (c.stored) {
            EXPECT_TRUE(boxes.answered().empty());
            EXPECT_EQ(shownItem(), QStringLiteral("85"));
            EXPECT_EQ(kept.isNull() ? QString() : kept.toText(), QString::fromLatin1(c.stored));
        } else {
            ASSERT_TRUE(boxes.focusBack());
            ASSERT_EQ(boxes.answered().size(), 2u);
            EXPECT_EQ(boxes.answered()[0].title, QString::fromLatin1(c.title));
            EXPECT_EQ(boxes.answered()[1], boxes.answered()[0]);
            EXPECT_EQ(shownItem(), QStringLiteral("84"));
            EXPECT_EQ(text(QString::fromLatin1(c.box)), QStringLiteral("Lbs"));
            EXPECT_EQ(kept, Value(QStringLiteral("Ounce")));
            ASSERT_TRUE(boxes.focusBack());
            typeAndLeaveBy(QString::fromLatin1(c.box), QStringLiteral("Oz"), Leave::Tab, QString());
            EXPECT_EQ(boxes.answered().size(), 2u);
        }
        if (QString::fromLatin1(c.box) == u"txtConverUse" && c.stored && *c.stored) {
            EXPECT_EQ(stored(84, QStringLiteral("Ing LCD-2-Use Conv")).toDouble(), 16);
        }
        closeWindows();
    }
}

// The container weights' measure typed by its name, its abbreviation or the start of its name: the net
// weight of what a container holds follows at once, in ounces by the measure typed. Milk's full container
// weighs 2 and its empty one 0.25 of it.
TEST_F(ItemMainNamedBoxesTest, TheNetWeightFollowsTheContainerMeasureTyped)
{
    struct Case {
        const char* typed;
        const char* netWeight;
    };
    const Case cases[] = {{"Lb", "28"}, {"pou", "28"}, {"Ounce", "1.75"}, {"kil", "61.7294"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        store(84, QStringLiteral("[New File Type] = 1, [Full Container Wt Qty] = 2, "
                                 "[Empty Container Wt Qty] = 0.25, [Container Wts Unit] = 'Gram'"));
        openOn(84);
        showTab(frmItemMain::PricingTab);
        const ui::testing::KeyAnsweredBoxes boxes(ui);
        typeAndLeaveBy(QStringLiteral("txtConverFullUnits"), QString::fromLatin1(c.typed), Leave::Tab,
                       QString());
        EXPECT_TRUE(boxes.answered().empty());
        EXPECT_EQ(text(QStringLiteral("fraSaleNetWtQty")).left(int(std::strlen(c.netWeight))),
                  QString::fromLatin1(c.netWeight));
        closeWindows();
    }
}

// A new item named, then its period typed and left, then New or the close box: the item stores the period
// typed, whatever the finder shows, and its Purchase tab names it. A text that names no period is refused
// in the program's words, when the box is left and as the item is stored; the database never meets it. An
// emptied box gives back the period the item holds.
TEST_F(ItemMainNamedBoxesTest, TheItemsPeriodIsThePeriodTyped)
{
    struct Case {
        const char* holds; // the item's period type before; nullptr: none
        const char* typed;
        Leave leave;
        Store store;
        const char* stored; // nullptr: none; refused where `refused`
        const char* lastUse;
        bool refused;
    };
    const Case cases[] = {
        {nullptr, "Weekly", Leave::Tab, Store::New, "Weekly", "Last Weekly Use:", false},
        {nullptr, "weekly", Leave::Click, Store::CloseBox, "Weekly", "Last Weekly Use:", false},
        {nullptr, "bi", Leave::Tab, Store::CloseBox, "Bi-Weekly", "Last Bi-Weekly Use:", false},
        {nullptr, "annual", Leave::Click, Store::New, "ANNUAL    ", "Last ANNUAL Use:", false},
        {nullptr, "", Leave::Tab, Store::New, nullptr, "Last Use (No Period Type):", false},
        {"Monthly", "", Leave::Click, Store::CloseBox, "Monthly", "Last Monthly Use:", false},
        {nullptr, "Fortnight", Leave::Tab, Store::New, nullptr, "", true},
        {"Monthly", "Fortnight", Leave::Click, Store::CloseBox, "Monthly", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << (c.leave == Leave::Tab ? " Tab" : " click")
                                        << (c.store == Store::New ? " New" : " close box"));
        const qint32 made = items::createEmptyItem(session.dbCompany);
        if (c.holds)
            store(made, QStringLiteral("[Period Type] = '%1'").arg(QString::fromLatin1(c.holds)));
        openOn(made);
        const ui::testing::KeyAnsweredBoxes boxes(ui);
        // A name typed refreshes the item list as the item is stored.
        typeAndLeaveBy(QStringLiteral("txtNameName"), QStringLiteral("Probe Q"), Leave::Tab, QString());
        showTab(frmItemMain::ClassesTab);
        typeAndLeaveBy(QStringLiteral("txtClassesPeriod"), QString::fromLatin1(c.typed), c.leave,
                       QStringLiteral("txtClassesNotes"));
        const Value expected = c.stored ? Value(QString::fromLatin1(c.stored)) : Value::null();
        if (!c.refused) {
            showTab(frmItemMain::PurchaseTab);
            EXPECT_EQ(text(QStringLiteral("lblPurchLastUse")), QString::fromLatin1(c.lastUse));
            EXPECT_TRUE(storeBy(c.store));
            EXPECT_TRUE(boxes.answered().empty());
            EXPECT_EQ(stored(made, QStringLiteral("Period Type")), expected);
            EXPECT_EQ(stored(made, QStringLiteral("Item Name")), Value(QStringLiteral("Probe Q")));
            closeWindows();
            continue;
        }
        const QString refusal = QStringLiteral(
            "No period type is named 'Fortnight' or has a name beginning with it.  The period types are "
            "ANNUAL, Bi-Weekly, Daily, Monthly, Quarterly and Weekly.  Type or choose one of them, or add "
            "'Fortnight' to the period types, before leaving this item.");
        ASSERT_TRUE(boxes.focusBack());
        ASSERT_EQ(boxes.answered().size(), 1u);
        EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("Unknown Period Type"));
        EXPECT_EQ(boxes.answered()[0].text, refusal);
        EXPECT_EQ(text(QStringLiteral("txtClassesPeriod")), QStringLiteral("Fortnight"));
        EXPECT_FALSE(storeBy(c.store));
        ASSERT_TRUE(boxes.focusBack());
        ASSERT_EQ(boxes.answered().size(), 2u);
        EXPECT_EQ(boxes.answered()[1].text, refusal);
        EXPECT_EQ(stored(made, QStringLiteral("Period Type")), expected);
        // The name typed waits with the period for the user to mend it.
        typeAndLeaveBy(QStringLiteral("txtClassesPeriod"), QStringLiteral("Quar"), c.leave,
                       QStringLiteral("txtClassesNotes"));
        EXPECT_TRUE(storeBy(c.store));
        EXPECT_EQ(boxes.answered().size(), 2u);
        EXPECT_EQ(stored(made, QStringLiteral("Period Type")), Value(QStringLiteral("Quarterly")));
        EXPECT_EQ(stored(made, QStringLiteral("Item Name")), Value(QStringLiteral("Probe Q")));
        closeWindows();
    }
}

// A store refused keeps what the user typed: the class boxes show the classes the item holds and will
// store, whichever tab is shown meanwhile, not those it was stored with.
TEST_F(ItemMainNamedBoxesTest, AfterARefusedStoreTheClassBoxesShowTheClassesTheItemHolds)
{
    const qint32 made = items::createEmptyItem(session.dbCompany);
    store(made, QStringLiteral("[Stock Class] = 'Meat', [Period Type] = 'Weekly'"));
    openOn(made);
    showTab(frmItemMain::ClassesTab);
    EXPECT_EQ(text(QStringLiteral("txtClassesStock")), QStringLiteral("Beef & Pork"));
    const ui::testing::KeyAnsweredBoxes boxes(ui);
    typeAndLeaveBy(QStringLiteral("txtClassesStock"), QStringLiteral("Fresh"), Leave::Tab, QString());
    typeAndLeaveBy(QStringLiteral("txtClassesPeriod"), QStringLiteral("Fortnight"), Leave::Tab, QString());
    ASSERT_TRUE(boxes.focusBack());
    EXPECT_FALSE(storeBy(Store::New));
    ASSERT_TRUE(boxes.focusBack());
    ASSERT_EQ(boxes.answered().size(), 2u);
    EXPECT_EQ(boxes.answered()[1].title, QStringLiteral("Unknown Period Type"));
    showTab(frmItemMain::PurchaseTab);
    showTab(frmItemMain::ClassesTab);
    EXPECT_EQ(text(QStringLiteral("txtClassesStock")), QStringLiteral("Fresh Produce"));
    EXPECT_EQ(stored(made, QStringLiteral("Stock Class")), Value(QStringLiteral("Meat")));
    typeAndLeaveBy(QStringLiteral("txtClassesPeriod"), QStringLiteral("Monthly"), Leave::Tab, QString());
    EXPECT_TRUE(storeBy(Store::CloseBox));
    EXPECT_EQ(boxes.answered().size(), 2u);
    EXPECT_EQ(stored(made, QStringLiteral("Stock Class")), Value(QStringLiteral("Produce")));
    EXPECT_EQ(stored(made, QStringLiteral("Period Type")), Value(QStringLiteral("Monthly")));
}

} // namespace

#include <string>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "RecipeWindowFixture.h"
#include "finders/FinderPanel.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "support/GridInspection.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::recipes::frmItemRecipe;
using vesk::ui::testing::CallKind;

constexpr qint32 cheeseburger = 151;
constexpr qint32 pattyMix = 173; // a batch used by the pound
constexpr qint32 heavyCream = 106;

class RecipeIngredients : public RecipeWindowTest {
protected:
    finders::FinderPanel& finder() { return find<finders::FinderPanel>(QStringLiteral("fraPickListGrid")); }
    db::Recordset& pickList() { return finder().datPickList().recordset(); }
    QString pickedText(const char* field) { return pickList().value(QString::fromLatin1(field)).toText(); }
    QString lineField(qint32 recipe, qint32 ingredient, const char* field)
    {
        db::Recordset line = session.dbCompany.openRecordset(
            QStringLiteral("SELECT * FROM Recipes WHERE [List Number] = ? AND [Item Record Number] = ?"),
            db::RecordsetType::Snapshot, {Value(recipe), Value(ingredient)});
        return line.eof() ? QStringLiteral("<none>")
                          : line.value(QString::fromLatin1(field)).orIfNull(Value("")).toText();
    }
    int gridRowOf(qint32 ingredient)
    {
        auto& grid = find<ui::DataGrid>(QStringLiteral("grdRecipe"));
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            if (grid.model()->index(row, 1).data().toString() == QString::number(ingredient))
                return row;
        return -1;
    }
};

TEST_F(RecipeIngredients, TheUnitFieldsServeUnitNamesAsTheUserTypes)
{
    openOn(pattyMix);
    focusField(QStringLiteral("txtRecipeBatch"));
    EXPECT_EQ(text(QStringLiteral("lblPickListSort")), QStringLiteral("Unit Names"));
    EXPECT_EQ(finder().cmdPickListEdit().text(), QStringLiteral("&Edit Unit Names"));
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("Unit Name &Finder"));
    EXPECT_EQ(finder().cboPickListSort().currentText(), QStringLiteral("Unit Name"));
    EXPECT_EQ(session.strPickListContext, QStringLiteral("txtRecipeBatch"));
    auto& batch = find<QLineEdit>(QStringLiteral("txtRecipeBatch"));
    replaceText(batch, QString());
    typeText(batch, QStringLiteral("Ja"));
    EXPECT_EQ(pickedText("Unit Name"), QStringLiteral("Jar"));
    // Letters no unit name begins with leave the list where it stood.
    typeText(batch, QStringLiteral("zz"));
    EXPECT_EQ(pickedText("Unit Name"), QStringLiteral("Jar"));
    EXPECT_TRUE(ui.calls().empty() || ui.calls().back().kind != CallKind::Beep);

    // A unit chosen for a menu item's sale unit goes into both sale unit fields.
    focusField(QStringLiteral("txtNameName"));
    chooseItem(cheeseburger);
    focusField(QStringLiteral("txtRecipeProductBatch"));
    choosePicked(QStringLiteral("[Unit Name] = 'Tub'"));
    EXPECT_EQ(text(QStringLiteral("txtRecipeProductBatch")), QStringLiteral("Tub"));
    EXPECT_EQ(text(QStringLiteral("txtPricingSaleUnit")), QStringLiteral("Tub"));
    showTab(frmItemRecipe::PricingTab);
    focusField(QStringLiteral("txtPricingSaleUnit"));
    choosePicked(QStringLiteral("[Unit Name] = 'Keg'"));
    EXPECT_EQ(text(QStringLiteral("txtRecipeProductBatch")), QStringLiteral("Keg"));
    EXPECT_EQ(text(QStringLiteral("lblPricing(1)")), QStringLiteral("Price per Keg:"));
    // The sort of the unit fields is remembered in one row.
    EXPECT_EQ(
        session.dbCompany
            .openRecordset(QStringLiteral("SELECT [Pick List Sort] FROM [Entry Settings] WHERE [Source] = "
                                          "'25.txtRecipeProductBatch'"),
                           db::RecordsetType::Snapshot)
            .value(0)
            .toInteger(),
        0);
}

TEST_F(RecipeIngredients, AMeasureChosenForTheUseUnitIsStoredAtOnce)
{
    openOn(pattyMix);
    focusField(QStringLiteral("txtRecipeUseUnit"));
    EXPECT_EQ(text(QStringLiteral("lblPickListSort")), QStringLiteral("Measure Names"));
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("Measure Name &Finder"));
    EXPECT_EQ(finder().grdPickList().column(1).caption, QStringLiteral("Abbrev."));
    // The list stands on the item's own use unit.
    EXPECT_EQ(pickedText("Unit Name"), QStringLiteral("Pound"));
    choosePicked(QStringLiteral("[Unit Name] = 'Ounce'"));
    EXPECT_EQ(text(QStringLiteral("txtRecipeUseUnit")), QStringLiteral("Ounce"));
    EXPECT_EQ(stored(pattyMix, QStringLiteral("Ing Use Abbr")).toText(), QStringLiteral("Oz"));
    EXPECT_EQ(stored(pattyMix, QStringLiteral("Ing LCD-2-Use Conv")).toDouble(), 1);
    EXPECT_EQ(text(QStringLiteral("lblRecipeBatch(6)")), QStringLiteral("Ounce Cost"));
}

TEST_F(RecipeIngredients, IngredientsAreAddedAfterTheirChecksInTheirOrder)
{
    store(heavyCream,
          QStringLiteral("[Report Class] = 'Beverage', [Activity Status] = '2', [Ing LCD Cost] = 0.5"));
    openOn(cheeseburger);
    // Add on an item that takes no ingredients is refused.
    chooseItem(heavyCream);
    ui.answerMessage(ui::Answer::OK);
    // Its line buttons are hidden: the button is pressed as the program would press it.
    find<QPushButton>(QStringLiteral("cmdRecipeAdd")).click();
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("Change the Item Type to 'For-Sale Menu Item' or either "
                             "'Batch' type before adding ingredients."));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("cmdRecipeCancelAdd")).isHidden());

    chooseItem(cheeseburger);
    click(find<QPushButton>(QStringLiteral("cmdRecipeAdd")));
    letEventsRun();
    EXPECT_EQ(find<QPushButton>(QStringLiteral("cmdRecipeCancelAdd")).text(),
              QStringLiteral("Cancel &Add Mode"));
    EXPECT_EQ(text(QStringLiteral("lblPickListSort")), QStringLiteral("Ingredient S&ort"));
    ui.clearCalls();
    const std::size_t before = ui.messages().size();

    // The recipe itself, and an ingredient it already holds, are refused.
    for (qint32 refused : {cheeseburger, qint32(136)}) {
        ui.answerMessage(ui::Answer::OK);
        choosePicked(QStringLiteral("[Record Number] = ") + QString::number(refused));
        EXPECT_EQ(ui.messages().back().title, QStringLiteral("Illegal Ingredient Change"));
    }
    EXPECT_EQ(ui.messages()[before].text,
              QStringLiteral("Recipes can't be their own ingredient.  Select another ingredient."));
    EXPECT_EQ(ui.messages()[before + 1].text,
              QStringLiteral("Your selection is already an ingredient.  Select another ingredient."));
    EXPECT_EQ(storedLines(cheeseburger).size(), 9);

    // Another report class and an inactive ingredient: both notices, the report class first; the line
    // goes to the end, 10000 past the last, with its cost by the chosen method.
    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    choosePicked(QStringLiteral("[Record Number] = 106"));
    ASSERT_EQ(ui.messages().size(), before + 4);
    EXPECT_EQ(ui.messages()[before + 2].title, QStringLiteral("Mismatched Report Class Notice"));
    EXPECT_EQ(ui.messages()[before + 3].title, QStringLiteral("Inactive Ingredient Notice"));
    EXPECT_EQ(lineField(cheeseburger, heavyCream, "Line Number"), QStringLiteral("100000"));
    EXPECT_EQ(lineField(cheeseburger, heavyCream, "Temp Cost"), QStringLiteral(".5000"));
    EXPECT_EQ(lineField(cheeseburger, heavyCream, "Actual Line Number"), QStringLiteral("10"));
    EXPECT_EQ(session.strPickListContext, QStringLiteral("cmdRecipeAdd"));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("cmdRecipeCancelAdd")).isHidden());
    EXPECT_EQ(find<ui::DataGrid>(QStringLiteral("grdRecipe")).currentRow(), 9);
}

// The class notice follows the lists' rule: a recipe of class "Not Set" or of none has no class for an
// ingredient to differ from, and classes compare as names.
TEST_F(RecipeIngredients, TheClassNoticeComesForAnIngredientOfAnotherClassOnly)
{
    struct Case {
        const char* recipeClass;
        const char* ingredientClass;
        bool notice;
    };
    const Case cases[] = {
        {"'Food'", "'Beverage'", true}, {"'Not Set'", "'Beverage'", false}, {"NULL", "'Beverage'", false},
        {"'Food'", "'FOOD'", false},    {"'Food'", "'Not Set'", true},      {"'Food'", "NULL", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.recipeClass) + " recipe, " + c.ingredientClass + " ingredient");
        store(cheeseburger, QStringLiteral("[Report Class] = %1").arg(QString::fromLatin1(c.recipeClass)));
        store(heavyCream, QStringLiteral("[Report Class] = %1, [Activity Status] = '1'")
                              .arg(QString::fromLatin1(c.ingredientClass)));
        session.dbCompany.execute(
            QStringLiteral("DELETE FROM Recipes WHERE [List Number] = 151 AND [Item Record Number] = 106"),
            db::OnRowError::Fail);
        openOn(cheeseburger);
        click(find<QPushButton>(QStringLiteral("cmdRecipeAdd")));
        letEventsRun();
        ui.clearCalls();
        if (c.notice)
            ui.answerMessage(ui::Answer::OK);
        choosePicked(QStringLiteral("[Record Number] = 106"));
        EXPECT_EQ(ui.messages().size(), c.notice ? 1U : 0U);
        if (c.notice && !ui.messages().empty()) {
            EXPECT_EQ(ui.messages().front().title, QStringLiteral("Mismatched Report Class Notice"));
        }
        EXPECT_NE(lineField(cheeseburger, heavyCream, "Line Number"), QStringLiteral("<none>"));
        window().Unload();
        letEventsRun();
    }
}

// Return in the finder adds the ingredient on its release. The Return that closes the box the adding
// raised is released in the finder too, having gone down in the box: it adds nothing again.
TEST_F(RecipeIngredients, AReturnReleasedWithoutItsPressInTheFinderAddsNothing)
{
    store(heavyCream, QStringLiteral("[Report Class] = 'Beverage', [Activity Status] = '1'"));
    openOn(cheeseburger);
    click(find<QPushButton>(QStringLiteral("cmdRecipeAdd")));
    letEventsRun();
    auto& finderBox = find<ui::TextBox>(QStringLiteral("txtPickListFind"));
    pickList().findFirst(QStringLiteral("[Record Number] = 106"));
    find<ui::DataGrid>(QStringLiteral("grdPickList")).followRecordset();
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);

    pressKey(finderBox, Qt::Key_Return);
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1U);
    EXPECT_EQ(ui.messages().front().title, QStringLiteral("Mismatched Report Class Notice"));
    EXPECT_EQ(storedLines(cheeseburger).size(), 10);

    QTest::keyRelease(&finderBox, Qt::Key_Return);
    letEventsRun();
    EXPECT_EQ(ui.messages().size(), 1U) << "the release added the ingredient again";
    EXPECT_EQ(storedLines(cheeseburger).size(), 10);
}

// In add mode a field with a list of its own still takes its pick: only an item picked from the item
// list becomes an ingredient.
TEST_F(RecipeIngredients, InAddModeAFieldsOwnListServesTheField)
{
    openOn(cheeseburger);
    click(find<QPushButton>(QStringLiteral("cmdRecipeAdd")));
    letEventsRun();
    const std::size_t messages = ui.messages().size();

    showTab(frmItemRecipe::PricingTab);
    focusField(QStringLiteral("txtPricingSaleUnit"));
    choosePicked(QStringLiteral("[Unit Name] = 'Keg'"));
    EXPECT_EQ(text(QStringLiteral("txtPricingSaleUnit")), QStringLiteral("Keg"));
    EXPECT_EQ(text(QStringLiteral("txtRecipeProductBatch")), QStringLiteral("Keg"));

    showTab(frmItemRecipe::PosLinksTab);
    focusField(QStringLiteral("txtPOSRegType"));
    choosePicked(QStringLiteral("[Register Type] = 'UNIV'"));
    EXPECT_EQ(text(QStringLiteral("txtPOSRegType")), QStringLiteral("UNIV"));

    EXPECT_EQ(ui.messages().size(), messages);
    EXPECT_EQ(storedLines(cheeseburger).size(), 9);
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("cmdRecipeCancelAdd")).isHidden());
}

TEST_F(RecipeIngredients, InsertingTakesTheNumberHalfwayToTheLineBefore)
{
    openOn(cheeseburger);
    clickCell(1, 0);
    click(find<QPushButton>(QStringLiteral("cmdRecipeInsert")));
    letEventsRun();
    EXPECT_EQ(find<QPushButton>(QStringLiteral("cmdRecipeCancelAdd")).text(),
              QStringLiteral("Cancel &Insert Mode"));
    choosePicked(QStringLiteral("[Record Number] = 106"));
    EXPECT_EQ(lineField(cheeseburger, heavyCream, "Line Number"), QStringLiteral("15000"));
    EXPECT_EQ(lineField(cheeseburger, heavyCream, "Actual Line Number"), QStringLiteral("2"));
    // Before the first line: half its number.
    clickCell(0, 0);
    choosePicked(QStringLiteral("[Record Number] = 90"));
    EXPECT_EQ(lineField(cheeseburger, 90, "Line Number"), QStringLiteral("5000"));
    // No whole number left before a line: the lines are spaced out first.
    session.dbCompany.execute(
        QStringLiteral("UPDATE Recipes SET [Line Number] = 5001 WHERE [List Number] = 151 AND "
                       "[Item Record Number] = 173"),
        db::OnRowError::Fail);
    clickCell(gridRowOf(pattyMix), 0);
    choosePicked(QStringLiteral("[Record Number] = 95"));
    EXPECT_EQ(lineField(cheeseburger, 90, "Line Number"), QStringLiteral("10000"));
    EXPECT_EQ(lineField(cheeseburger, 95, "Line Number"), QStringLiteral("15000"));
    EXPECT_EQ(lineField(cheeseburger, pattyMix, "Line Number"), QStringLiteral("20000"));
    EXPECT_EQ(lineField(cheeseburger, 95, "Actual Line Number"), QStringLiteral("2"));
}

TEST_F(RecipeIngredients, ABatchWarnsOfAnIngredientOfAnotherMeasure)
{
    openOn(pattyMix);
    click(find<QPushButton>(QStringLiteral("cmdRecipeAdd")));
    letEventsRun();
    const QStringList lines = storedLines(pattyMix);
    ui.answerMessage(ui::Answer::Cancel);
    choosePicked(
        QStringLiteral("[Use Measure WVU Type] = 'V' AND [Report Class] = 'Food' AND [New File Type] < 2"));
    const ui::Message& warning = ui.messages().back();
    EXPECT_EQ(warning.title, QStringLiteral("Mismatched Ingredient - Batch Recipe Use Units Warning"));
    EXPECT_EQ(warning.text,
              QStringLiteral("Your selection is used by volume but this batch recipe is used by weight.  "
                             "If you use this ingredient as is, the batch's total cost will be correct "
                             "but not the cost per Pound."));
    EXPECT_EQ(warning.buttons, ui::Buttons::OKCancel);
    EXPECT_EQ(storedLines(pattyMix), lines);
}

TEST_F(RecipeIngredients, TypedCostsAndPortionsAreStoredAndRecosted)
{
    openOn(cheeseburger);
    const int buns = gridRowOf(136);
    ASSERT_GE(buns, 0);
    clickCell(buns, 0);
    EXPECT_EQ(text(QStringLiteral("fraRecipeLines")), QStringLiteral(" 2 of 9"));
    typeIntoCell(buns, 2, QStringLiteral("1.5"));
    EXPECT_EQ(lineField(cheeseburger, 136, "Temp Cost"), QStringLiteral("1.5"));
    EXPECT_EQ(lineField(cheeseburger, 136, "Extension"), QStringLiteral("1.5000"));

    typeIntoCell(buns, 5, QStringLiteral("2 Unit (Toasted)"));
    EXPECT_EQ(lineField(cheeseburger, 136, "Quantity Description"), QStringLiteral("2 Unit (Toasted)"));
    EXPECT_EQ(lineField(cheeseburger, 136, "Unit LCD Quantity"), QStringLiteral("2"));
    EXPECT_EQ(lineField(cheeseburger, 136, "Extension"), QStringLiteral("3.0000"));
    EXPECT_TRUE(ui.messages().empty());
    // Entering the Portion cell turns the pick list into the measures.
    EXPECT_EQ(session.strPickListContext, QStringLiteral("grdRecipeMeasure"));
    EXPECT_EQ(text(QStringLiteral("lblPickListSort")), QStringLiteral("Measure Names"));

    // A portion with a word that names no measure is refused (see APortionThatCannotBeReadIsNotStored).
    ui.answerMessage(ui::Answer::OK);
    typeIntoCell(buns, 5, QStringLiteral("2 Unit 1 XYZ"));
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Ingredient Portion Creation Error"));
    EXPECT_TRUE(ui.messages().back().text.startsWith(
        QStringLiteral("The 'XYZ' abbreviation is not in the measure file, so the portion is not stored")));
    EXPECT_EQ(lineField(cheeseburger, 136, "Quantity Description"), QStringLiteral("2 Unit (Toasted)"));
    pressKey(*QApplication::focusWidget(), Qt::Key_Escape);
    letEventsRun();

    // A measure chosen from the list goes in front of the portion.
    const int patty = gridRowOf(pattyMix);
    clickCell(patty, 5);
    choosePicked(QStringLiteral("[Unit Name] = 'Ounce'"));
    EXPECT_EQ(lineField(cheeseburger, pattyMix, "Quantity Description"),
              QStringLiteral("1 Oz 6 Oz (Raw Patty"));
    EXPECT_EQ(lineField(cheeseburger, pattyMix, "Weight LCD Quantity"), QStringLiteral("7"));
}

// A portion names its measure by the abbreviation or by the name the measure list shows ("Pound"); a
// portion whose number is taken in the ingredient's use unit shows, after the message, what is costed.
TEST_F(RecipeIngredients, APortionByAMeasuresNameIsCostedAsItReads)
{
    struct Case {
        const char* typed;
        const char* shown;
        const char* weight;
        const char* told; // the message's first sentence; nullptr for none
    };
    const Case cases[] = {
        {"5 Pound", "5 Pound", "80", nullptr},
        {"1 pound 4 Oz (Raw)", "1 pound 4 Oz (Raw)", "20", nullptr},
        {"5", "5 Lb", "80",
         "You did not enter any valid measure abbreviations so Vesk assumes you mean ' 5 Lb'."},
        // More than one names the measure with an "s".
        {"2 Pounds", "2 Pounds", "32", nullptr},
        {"6 Ounces (Frozen)", "6 Ounces (Frozen)", "6", nullptr},
        {"3 Lbs", "3 Lbs", "48", nullptr},
        {"2 Poundz", "2 Lb", "32",
         "You did not enter any valid measure abbreviations so Vesk assumes you mean ' 2 Lb'."},
    };
    openOn(cheeseburger);
    auto& grid = find<ui::DataGrid>(QStringLiteral("grdRecipe"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.clearCalls();
        if (c.told)
            ui.answerMessage(ui::Answer::OK);
        typeIntoCell(gridRowOf(pattyMix), 5, QString::fromLatin1(c.typed));
        if (c.told) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages().front().title, QStringLiteral("Ingredient Portion Creation Error"));
            EXPECT_TRUE(ui.messages().front().text.startsWith(QString::fromLatin1(c.told)))
                << ui.messages().front().text.toStdString();
        } else {
            EXPECT_TRUE(ui.messages().empty());
        }
        EXPECT_EQ(lineField(cheeseburger, pattyMix, "Quantity Description"), QString::fromLatin1(c.shown));
        EXPECT_EQ(lineField(cheeseburger, pattyMix, "Weight LCD Quantity"), QString::fromLatin1(c.weight));
        EXPECT_EQ(grid.model()->index(gridRowOf(pattyMix), 5).data().toString(),
                  QString::fromLatin1(c.shown));
    }
}

// A word of the portion that names no measure: the message names it, and the line keeps the portion and
// cost it had while the cell keeps the typing, for the user to mend or give back with Esc.
TEST_F(RecipeIngredients, APortionThatCannotBeReadIsNotStored)
{
    openOn(cheeseburger);
    auto& grid = find<ui::DataGrid>(QStringLiteral("grdRecipe"));
    const int patty = gridRowOf(pattyMix);
    const QString before = lineField(cheeseburger, pattyMix, "Quantity Description");
    const QString weight = lineField(cheeseburger, pattyMix, "Weight LCD Quantity");
    const QString cost = text(QStringLiteral("fraRecipeBatch(3)"));
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);
    typeIntoCell(patty, 5, QStringLiteral("5 Pnds (Raw)"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().front().title, QStringLiteral("Ingredient Portion Creation Error"));
    EXPECT_TRUE(ui.messages().front().text.startsWith(QStringLiteral(
        "The 'Pnds' abbreviation is not in the measure file, so the portion is not stored: the "
        "line keeps the one it had.")))
        << ui.messages().front().text.toStdString();
    EXPECT_EQ(lineField(cheeseburger, pattyMix, "Quantity Description"), before);
    EXPECT_EQ(lineField(cheeseburger, pattyMix, "Weight LCD Quantity"), weight);
    EXPECT_EQ(text(QStringLiteral("fraRecipeBatch(3)")), cost);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the cell was closed";
    EXPECT_EQ(editor->text(), QStringLiteral("5 Pnds (Raw)"));
    // Leaving it the same way again says nothing more.
    pressKey(*editor, Qt::Key_Return);
    letEventsRun();
    EXPECT_EQ(ui.messages().size(), 1u);

    // Mended, it is stored and costed.
    replaceText(*editor, QStringLiteral("5 Pounds (Raw)"));
    pressKey(*editor, Qt::Key_Return);
    letEventsRun();
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(lineField(cheeseburger, pattyMix, "Quantity Description"), QStringLiteral("5 Pounds (Raw)"));
    EXPECT_EQ(lineField(cheeseburger, pattyMix, "Weight LCD Quantity"), QStringLiteral("80"));
    EXPECT_NE(text(QStringLiteral("fraRecipeBatch(3)")), cost);

    // Esc gives the cell back what the line holds.
    ui.answerMessage(ui::Answer::OK);
    typeIntoCell(patty, 5, QStringLiteral("1 XYZ"));
    pressKey(*QApplication::focusWidget(), Qt::Key_Escape);
    letEventsRun();
    EXPECT_EQ(grid.model()->index(patty, 5).data().toString(), QStringLiteral("5 Pounds (Raw)"));
    EXPECT_EQ(lineField(cheeseburger, pattyMix, "Quantity Description"), QStringLiteral("5 Pounds (Raw)"));

    // A measure chosen from the list in front of a portion that cannot be read is refused alike.
    window().Unload();
    letEventsRun();
    session.dbCompany.execute(QStringLiteral("UPDATE Recipes SET [Quantity Description] = '2 Pnds' WHERE "
                                             "[List Number] = 151 AND [Item Record Number] = 173"));
    openOn(cheeseburger);
    clickCell(gridRowOf(pattyMix), 5);
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);
    choosePicked(QStringLiteral("[Unit Name] = 'Ounce'"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages().front().text.startsWith(QStringLiteral("The 'Pnds' abbreviation")));
    EXPECT_EQ(lineField(cheeseburger, pattyMix, "Quantity Description"), QStringLiteral("2 Pnds"));
    EXPECT_EQ(lineField(cheeseburger, pattyMix, "Weight LCD Quantity"), QStringLiteral("80"));
}

// A portion's number is read whole: a fraction as the user means it, and a number that cannot be read
// is refused in words that name it, the line keeping its portion and the recipe its cost while the cell
// keeps the typing for the user to mend: "1,5 Oz" (costed as 1 ounce), a "$" before the number (stored
// as no quantity at all), a decimal with a fraction after it ("1.5½" is not 2), a number after the last
// measure with none of its own ("1 Lb 1/2" was stored as a pound), a character that shows nothing.
TEST_F(RecipeIngredients, APortionsNumberIsReadWholeOrRefusedInWords)
{
    constexpr qint32 baconCheeseburger = 152;
    constexpr qint32 bacon = 97;
    openOn(baconCheeseburger);
    auto& grid = find<ui::DataGrid>(QStringLiteral("grdRecipe"));
    const int row = gridRowOf(bacon);
    ASSERT_GE(row, 0);
    const QString cost = text(QStringLiteral("fraRecipeBatch(3)"));
    EXPECT_EQ(cost, QStringLiteral("$3.63 "));
    const QString help = QStringLiteral(
        "\rEnter portions by these examples:\r'6.5 Oz (A Slice)' or '6 Lb 10 Oz'\rThe format is:  "
        "number-space-measure abbreviation-space.\rYou can include comments starting with parentheses.");
    const auto unreadable = [&](const char16_t* number, const char16_t* portion, const char* without = "") {
        return QStringLiteral(
                   "Vesk cannot read '%1' in the portion '%2' as a number, so the portion is not "
                   "stored: the line keeps the one it had.  Type the number%3 with a point for its "
                   "decimals or as a fraction, such as '0.5 Oz', '1/2 Oz' or '1 1/2 Oz'.")
                   .arg(QString::fromUtf16(number), QString::fromUtf16(portion),
                        QString::fromLatin1(without)) +
               help;
    };
    const auto withoutMeasure = [&](const char* number, const char* portion) {
        return QStringLiteral(
                   "The number '%1' in the portion '%2' names no measure, so the portion is not "
                   "stored: the line keeps the one it had.  Type a measure after each number, such "
                   "as '1 1/2 Lb' or '1 Lb 8 Oz'.")
                   .arg(QString::fromLatin1(number), QString::fromLatin1(portion)) +
               help;
    };
    struct Refused {
        const char16_t* typed;
        bool pasted; // pasted over the cell's text; else typed key by key
        QString told;
    };
    const Refused refused[] = {
        {u"1,5 Oz", false, unreadable(u"1,5", u"1,5 Oz")},
        {u"1.2.5 Oz", false, unreadable(u"1.2.5", u"1.2.5 Oz")},
        {u"1e3 Oz", false, unreadable(u"1e3", u"1e3 Oz")},
        {u"1/0 Oz", false, unreadable(u"1/0", u"1/0 Oz")},
        {u"1 3/2 Oz", false, unreadable(u"1 3/2", u"1 3/2 Oz")},
        {u"$2 Oz", false, unreadable(u"$2", u"$2 Oz", " without the '$',")},
        {u"-$2 Oz", false, unreadable(u"-$2", u"-$2 Oz", " without the '$',")},
        {u"1 Lb $2 Oz", false, unreadable(u"$2", u"1 Lb $2 Oz", " without the '$',")},
        {u"1.5\u00BD", false, unreadable(u"1.5\u00BD", u"1.5\u00BD")},
        {u"1.5 1/2", false, unreadable(u"1.5 1/2", u"1.5 1/2")},
        {u"1.5 1/2 Oz", false, unreadable(u"1.5 1/2", u"1.5 1/2 Oz")},
        {u"1\u007F5", true, unreadable(u"1<control character>5", u"1<control character>5")},
        {u"1 Lb 1/2", false, withoutMeasure("1/2", "1 Lb 1/2")},
        {u"2 Oz 1 (Diced)", false, withoutMeasure("1", "2 Oz 1 (Diced)")},
    };
    for (const Refused& c : refused) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        ui.clearCalls();
        ui.answerMessage(ui::Answer::OK);
        clickCell(row, 5);
        pressKey(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "F2 opened no cell editor";
        if (c.pasted)
            pasteOver(*editor, typed);
        else
            replaceText(*editor, typed);
        pressKey(*editor, Qt::Key_Return);
        letEventsRun();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages().front().title, QStringLiteral("Ingredient Portion Creation Error"));
        EXPECT_EQ(ui.messages().front().text, c.told);
        EXPECT_EQ(lineField(baconCheeseburger, bacon, "Quantity Description"),
                  QStringLiteral("1.5 Oz (2 Strips)"));
        EXPECT_EQ(lineField(baconCheeseburger, bacon, "Weight LCD Quantity"), QStringLiteral("1.5"));
        EXPECT_EQ(text(QStringLiteral("fraRecipeBatch(3)")), cost);
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell was closed";
        EXPECT_EQ(editor->text(), typed);
        pressKey(*editor, Qt::Key_Escape);
        letEventsRun();
        EXPECT_EQ(grid.model()->index(row, 5).data().toString(), QStringLiteral("1.5 Oz (2 Strips)"));
        clickCell(row, 1);
    }

    struct Read {
        const char* typed;
        const char* weight;
        const char* cost;
    };
    for (const Read& c : {Read{"1/2 Oz", "0.5", "$3.29 "}, Read{"1 1/2 Oz (2 Strips)", "1.5", "$3.63 "},
                          Read{"3/16 Lb", "3", "$4.15 "}, Read{"1 Lb 1/2 Oz", "16.5", "$8.79 "}}) {
        SCOPED_TRACE(c.typed);
        ui.clearCalls();
        typeIntoCell(row, 5, QString::fromLatin1(c.typed));
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_EQ(lineField(baconCheeseburger, bacon, "Quantity Description"), QString::fromLatin1(c.typed));
        EXPECT_EQ(lineField(baconCheeseburger, bacon, "Weight LCD Quantity"), QString::fromLatin1(c.weight));
        EXPECT_EQ(text(QStringLiteral("fraRecipeBatch(3)")), QString::fromLatin1(c.cost));
        clickCell(row, 1);
    }
}

// A measure chosen from the list goes in front of the portion the cell holds; a number there that cannot
// be read ("1,5", typed and refused) is refused again in words, and the line keeps its portion and cost.
TEST_F(RecipeIngredients, AMeasureChosenBeforeANumberThatCannotBeReadIsNotStored)
{
    constexpr qint32 baconCheeseburger = 152;
    constexpr qint32 bacon = 97;
    openOn(baconCheeseburger);
    const int row = gridRowOf(bacon);
    ASSERT_GE(row, 0);
    const QString cost = text(QStringLiteral("fraRecipeBatch(3)"));
    ui.answerMessage(ui::Answer::OK);
    typeIntoCell(row, 5, QStringLiteral("1,5 Oz"));
    ASSERT_EQ(ui.messages().size(), 1u);
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);

    choosePicked(QStringLiteral("[Unit Name] = 'Ounce'"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(
        ui.messages().front().text.startsWith(QStringLiteral("Vesk cannot read '1,5' in the portion")))
        << ui.messages().front().text.toStdString();
    EXPECT_EQ(lineField(baconCheeseburger, bacon, "Quantity Description"),
              QStringLiteral("1.5 Oz (2 Strips)"));
    EXPECT_EQ(lineField(baconCheeseburger, bacon, "Weight LCD Quantity"), QStringLiteral("1.5"));
    EXPECT_EQ(text(QStringLiteral("fraRecipeBatch(3)")), cost);
    EXPECT_EQ(find<ui::DataGrid>(QStringLiteral("grdRecipe")).cellTextShown(5), QStringLiteral("1,5 Oz"))
        << "the cell keeps the typing";
}

// A line is costed at its cost cell's number. A cost that is no plain number ("1,5" would cost 1,
// "$2.50" nothing, "1.2.5" 1.2) is refused in words and stays in the cell to be mended, the line keeping
// its cost; Esc gives the cell back. A plain number, signed or not, is stored as typed.
TEST_F(RecipeIngredients, ACostThatIsNoNumberIsRefusedInWordsAndTheLineKeepsItsCost)
{
    openOn(cheeseburger);
    const int buns = gridRowOf(136);
    ASSERT_GE(buns, 0);
    const QString cost = lineField(cheeseburger, 136, "Temp Cost");
    const QString extension = lineField(cheeseburger, 136, "Extension");
    for (const char* typed : {"1,5", "$2.50", "1.2.5", "2 lb"}) {
        SCOPED_TRACE(typed);
        ui.clearCalls();
        ui.answerMessage(ui::Answer::OK);
        typeIntoCell(buns, 2, QString::fromLatin1(typed));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0], ui::testing::entryRefusal(
                                        QStringLiteral("The Cost '%1' is not a number.  Type the cost as a "
                                                       "number, or press Esc to keep what the cell held.")
                                            .arg(QString::fromLatin1(typed))));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell was closed";
        EXPECT_EQ(editor->text(), QString::fromLatin1(typed));
        EXPECT_EQ(lineField(cheeseburger, 136, "Temp Cost"), cost);
        EXPECT_EQ(lineField(cheeseburger, 136, "Extension"), extension);
        pressKey(*editor, Qt::Key_Escape);
        letEventsRun();
        // The next click is a move to the cost cell: a click on the current cell opens it later.
        clickCell(buns, 1);
    }
    ui.clearCalls();
    typeIntoCell(buns, 2, QStringLiteral("-.5"));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(lineField(cheeseburger, 136, "Temp Cost"), QStringLiteral("-.5"));
    EXPECT_EQ(lineField(cheeseburger, 136, "Extension"), QStringLiteral("-.5000"));
}

// A cost put into the Cost cell with blanks around it (a no-break space or a figure space copied along
// with it) costs the line at the figure the cell's check let through: it is stored as typed and the
// line's cost is that figure, never nothing. A character that shows nothing is shown by name.
TEST_F(RecipeIngredients, ACostWithBlanksAroundItCostsTheLineAtItsFigure)
{
    openOn(cheeseburger);
    const int buns = gridRowOf(136);
    ASSERT_GE(buns, 0);
    const auto enter = [&](const QString& cost, bool pasted) {
        clickCell(buns, 2);
        auto& grid = find<ui::DataGrid>(QStringLiteral("grdRecipe"));
        pressKey(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "F2 opened no cell editor";
        if (pasted)
            pasteOver(*editor, cost);
        else
            replaceText(*editor, cost);
        EXPECT_EQ(editor->text(), cost);
        pressKey(*editor, Qt::Key_Return);
        letEventsRun();
    };
    struct Case {
        const char16_t* typed;
        bool pasted;
        const char* extension;
    };
    for (const Case& c : {Case{u"\u00A05", true, "5.0000"}, Case{u"\u00A02.5", false, "2.5000"},
                          Case{u"\u2007 5", true, "5.0000"}, Case{u" 3 ", false, "3.0000"},
                          Case{u"5\u00A0", true, "5.0000"}, Case{u"\u00A0-.5", false, "-.5000"}}) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        ui.clearCalls();
        enter(typed, c.pasted);
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_EQ(lineField(cheeseburger, 136, "Temp Cost"), typed);
        EXPECT_EQ(lineField(cheeseburger, 136, "Extension"), QString::fromLatin1(c.extension));
        clickCell(buns, 1);
    }

    const QString extension = lineField(cheeseburger, 136, "Extension");
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);
    enter(QStringLiteral("1\u007F5"), true);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], ui::testing::entryRefusal(
                                    QStringLiteral("The Cost '1<control character>5' is not a number.  Type "
                                                   "the cost as a number, or press Esc to keep what the "
                                                   "cell held.")));
    EXPECT_EQ(lineField(cheeseburger, 136, "Extension"), extension);
    pressKey(*QApplication::focusWidget(), Qt::Key_Escape);
    letEventsRun();
}

TEST_F(RecipeIngredients, OnlyALinesCostAndPortionAreTypedIntoTheGrid)
{
    // The number, unit and measure are the ingredient's own item fields; the name is the line's copy of
    // the ingredient's and the extension is worked out. A click, a few letters and Enter change nothing.
    openOn(cheeseburger);
    auto& grid = find<ui::DataGrid>(QStringLiteral("grdRecipe"));
    const QStringList lines = storedRows(session.dbCompany, grid);
    ASSERT_EQ(lines.size(), 9);
    for (const char* field :
         {"Item Name", "Record Number", "Ing Use Abbr", "Use Measure WVU Type", "Extension"}) {
        SCOPED_TRACE(field);
        typeIntoColumn(grid, QString::fromLatin1(field), QStringLiteral("Zq"), 9);
        EXPECT_EQ(storedRows(session.dbCompany, grid), lines);
        EXPECT_FALSE(grid.hasPendingEdit());
    }
    EXPECT_EQ(stored(136, QStringLiteral("Ing Use Abbr")), Value(QStringLiteral("Unit")));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RecipeIngredients, ThePosLinkAndProductClassLists)
{
    openOn(155);
    showTab(frmItemRecipe::PosLinksTab);
    focusField(QStringLiteral("txtPOSRegType"));
    EXPECT_EQ(text(QStringLiteral("lblPickListSort")), QStringLiteral("POS Type S&ort"));
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("POS Link &Finder"));
    chooseEntry(finder().cboPickListSort(), 1);
    letEventsRun();
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("POS Module &Finder"));
    EXPECT_EQ(finder().grdPickList().column(0).caption, QStringLiteral("Module Name"));
    choosePicked(QStringLiteral("[Register Type] = 'UNIV'"));
    EXPECT_EQ(text(QStringLiteral("txtPOSRegType")), QStringLiteral("UNIV"));

    // The classes grid (kept filled though never shown) refuses a class the recipe has.
    // The classes panel is never shown; its button is pressed as the program would press it.
    find<QPushButton>(QStringLiteral("cmdRecipeClassesAdd")).click();
    letEventsRun();
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("Product Class &Finder"));
    ui.answerMessage(ui::Answer::OK);
    choosePicked(QStringLiteral("[Name] = 'Entrees'"));
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Duplicate Recipe Class"));
    EXPECT_EQ(
        ui.messages().back().text,
        QStringLiteral("The product class is already on the recipe classes list and will not be added."));
    choosePicked(QStringLiteral("[Name] = 'Starters'"));
    EXPECT_EQ(find<ui::DataControl>(QStringLiteral("datRecipeClasses")).recordset().recordCount(), 2);
}

TEST_F(RecipeIngredients, TheSortChoiceAlwaysEmptiesTheFindBox)
{
    openOn(cheeseburger);
    for (const char* context : {"NoPickListSort", "txtNameName"}) {
        SCOPED_TRACE(context);
        finder().txtPickListFind().setText(QStringLiteral("Ba"));
        session.strPickListContext = QString::fromLatin1(context);
        finder().cboPickListSort().setListIndex(1);
        letEventsRun();
        EXPECT_EQ(finder().txtPickListFind().text(), QString());
    }
    // The item sort chosen is remembered for the recipe window.
    EXPECT_EQ(
        session.dbCompany
            .openRecordset(QStringLiteral("SELECT [Pick List Sort] FROM [Entry Settings] WHERE [Source] = "
                                          "'25.cboPickListSortName'"),
                           db::RecordsetType::Snapshot)
            .value(0)
            .toInteger(),
        1);
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("Item Number &Finder"));
}

} // namespace

namespace {

TEST_F(RecipeIngredients, ScalingRewritesEveryPortion)
{
    using vesk::ui::testing::CallKind;
    session.dbCompany.execute(QStringLiteral("UPDATE Recipes SET [Quantity Description] = '6 Lb 10 Oz', "
                                             "[Weight LCD Quantity] = 106 WHERE [List Number] = 151 AND "
                                             "[Item Record Number] = 173"),
                              db::OnRowError::Fail);
    session.dbCompany.execute(
        QStringLiteral("UPDATE Recipes SET [Quantity Description] = '' WHERE [List Number] = "
                       "151 AND [Item Record Number] = 126"),
        db::OnRowError::Fail);
    openOn(cheeseburger);
    auto& scaler = find<QLineEdit>(QStringLiteral("txtRecipeScaler"));
    // An empty, zero or negative factor only beeps.
    // Letters and signs cannot be typed, each refused in words; a pasted negative factor is refused too.
    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    typeText(scaler, QStringLiteral("-x"));
    EXPECT_EQ(scaler.text(), QString());
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("The Scale By '-' is not a number: the '-' was left out.  "
                             "Type the scale by with digits and a point, such as 0.5."));
    for (const char* factor : {"", "0", ".", "-2"}) {
        SCOPED_TRACE(factor);
        scaler.setText(QString::fromLatin1(factor));
        ui.clearCalls();
        click(find<QPushButton>(QStringLiteral("cmdRecipeScaleBigger")));
        EXPECT_EQ(ui.calls().back().kind, CallKind::Beep);
        EXPECT_EQ(lineField(cheeseburger, pattyMix, "Weight LCD Quantity"), QStringLiteral("106"));
    }
    scaler.clear();
    typeText(scaler, QStringLiteral("2"));
    click(find<QPushButton>(QStringLiteral("cmdRecipeScaleBigger")));
    letEventsRun();
    EXPECT_EQ(lineField(cheeseburger, pattyMix, "Quantity Description"), QStringLiteral("13 Lb 4 Oz "));
    EXPECT_EQ(lineField(cheeseburger, pattyMix, "Weight LCD Quantity"), QStringLiteral("212"));
    EXPECT_EQ(lineField(cheeseburger, 136, "Unit LCD Quantity"), QStringLiteral("2"));
    EXPECT_EQ(lineField(cheeseburger, 126, "Weight LCD Quantity"), QStringLiteral("1"));
    click(find<QPushButton>(QStringLiteral("cmdRecipeScaleSmaller")));
    letEventsRun();
    EXPECT_EQ(lineField(cheeseburger, pattyMix, "Quantity Description"), QStringLiteral("6 Lb 10 Oz "));
    EXPECT_EQ(lineField(cheeseburger, 136, "Quantity Description"), QStringLiteral("1 Unit  "));
}

// Add and Insert put the keys in the finder's search box, as the list window's Add does: the name typed
// at once finds the ingredient, and Return adds it.
TEST_F(RecipeIngredients, AddAndInsertPutTheKeysInTheFinder)
{
    store(cheeseburger, QStringLiteral("[Report Class] = 'Food'"));
    store(heavyCream, QStringLiteral("[Report Class] = 'Food', [Activity Status] = '1'"));
    const QString name = stored(heavyCream, QStringLiteral("Item Name")).toText().trimmed();
    for (const char* button : {"cmdRecipeAdd", "cmdRecipeInsert"}) {
        SCOPED_TRACE(button);
        session.dbCompany.execute(
            QStringLiteral("DELETE FROM Recipes WHERE [List Number] = 151 AND [Item Record Number] = 106"),
            db::OnRowError::Fail);
        openOn(cheeseburger);
        clickCell(1, 0);
        click(find<QPushButton>(QString::fromLatin1(button)));
        letEventsRun();
        auto& finderBox = find<ui::TextBox>(QStringLiteral("txtPickListFind"));
        ASSERT_EQ(QApplication::focusWidget(), &finderBox);

        ui.clearCalls();
        QTest::keyClicks(QApplication::focusWidget(), name);
        letEventsRun();
        EXPECT_EQ(pickList().value(u"Record Number").toLong(), heavyCream);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        letEventsRun();
        EXPECT_EQ(storedLines(cheeseburger).size(), 10);
        EXPECT_NE(lineField(cheeseburger, heavyCream, "Line Number"), QStringLiteral("<none>"));
        EXPECT_TRUE(ui.messages().empty());
        window().Unload();
        letEventsRun();
    }
}

// Add mode on a recipe without lines: each name typed and Return adds a line, the next name typed
// replaces the one before in the search box, and the caption below the grid counts the lines.
TEST_F(RecipeIngredients, AddModeTakesOneNameAfterAnother)
{
    constexpr qint32 tomatoes = 87;
    constexpr qint32 onions = 84;
    session.dbCompany.execute(QStringLiteral("DELETE FROM Recipes WHERE [List Number] = 151"),
                              db::OnRowError::Fail);
    for (const qint32 item : {cheeseburger, tomatoes, onions})
        store(item, QStringLiteral("[Report Class] = 'Food', [Activity Status] = '1'"));
    openOn(cheeseburger);
    EXPECT_EQ(text(QStringLiteral("fraRecipeLines")), QStringLiteral("0 of 0"));
    click(find<QPushButton>(QStringLiteral("cmdRecipeAdd")));
    letEventsRun();
    int lines = 0;
    for (const qint32 ingredient : {tomatoes, onions}) {
        const QString name = stored(ingredient, QStringLiteral("Item Name")).toText().trimmed();
        SCOPED_TRACE(name.toStdString());
        QTest::keyClicks(QApplication::focusWidget(), name);
        letEventsRun();
        EXPECT_EQ(find<ui::TextBox>(QStringLiteral("txtPickListFind")).text(), name);
        EXPECT_EQ(pickList().value(u"Record Number").toLong(), ingredient);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        letEventsRun();
        ++lines;
        EXPECT_EQ(storedLines(cheeseburger).size(), lines);
        EXPECT_NE(lineField(cheeseburger, ingredient, "Line Number"), QStringLiteral("<none>"));
        EXPECT_EQ(text(QStringLiteral("fraRecipeLines")), QStringLiteral(" %1 of %2").arg(lines).arg(lines));
    }
    EXPECT_TRUE(ui.messages().empty());
}

// A control character pasted into the finder's search box (a NUL, a tab, a line break) finds nothing, as
// any text no name begins with: a beep, and the finder stays on the last match, without an error.
TEST_F(RecipeIngredients, APastedControlCharacterFindsNothingWithoutAnError)
{
    openOn(cheeseburger);
    click(find<QPushButton>(QStringLiteral("cmdRecipeAdd")));
    letEventsRun();
    auto& finderBox = find<ui::TextBox>(QStringLiteral("txtPickListFind"));
    finderBox.setFocus();
    QTest::keyClicks(&finderBox, QStringLiteral("Hea"));
    letEventsRun();
    const qint32 found = qint32(pickList().value(u"Record Number").toLong());
    ASSERT_EQ(pickList().value(u"Item Name").toText().left(3), QStringLiteral("Hea"));
    for (const QString& pasted :
         {QString(QChar(0)), QStringLiteral("vy") + QChar(0) + QStringLiteral("Cr"), QStringLiteral("\t"),
          QStringLiteral("\x01"), QStringLiteral("\r\n"), QStringLiteral("\x1f\x7f")}) {
        SCOPED_TRACE(QString(pasted).replace(QChar(0), QStringLiteral("<NUL>")).toStdString());
        finderBox.clear();
        QApplication::clipboard()->setText(QStringLiteral("Hea") + pasted);
        ui.clearCalls();
        // Pasted with Ctrl+V: the search runs as its keys come up.
        QTest::keyClick(&finderBox, Qt::Key_V, Qt::ControlModifier);
        letEventsRun();
        EXPECT_EQ(finderBox.text(), QStringLiteral("Hea") + pasted);
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
        EXPECT_EQ(pickList().value(u"Record Number").toLong(), found);
        EXPECT_FALSE(ui.calls().empty());
        if (!ui.calls().empty()) {
            EXPECT_EQ(ui.calls().front().kind, CallKind::Beep);
        }
    }
}

} // namespace

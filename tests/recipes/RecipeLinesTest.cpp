/*
 * Drives the recipe window through its own controls and checks the outcome on three sides: what
 * the grid and panels show, what the company database holds, and which messages and beeps the ui
 * object recorded. A test usually prepares rows with SQL, opens an item, queues the answers to the
 * messages it expects, acts, lets pending events run and then compares. That order matters,
 * because an answer has to be waiting before the click or focus change that raises its message.
 * The small helpers of the test class read grid cells, a stored setting and the last recorded call
 * for the tests that follow.
 */
#include <functional>
#include <string>

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "RecipeWindowFixture.h"
#include "finders/FinderPanel.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "recipes/core/RecipeRecalculation.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::recipes::frmItemRecipe;
using vesk::ui::testing::CallKind;

// Some SQL texts below spell out 151 and 173 as literals, so a change to either constant must be
// carried into those statements too. The tests expect the cheeseburger to have nine lines, with
// the patty mix on the first.
constexpr qint32 cheeseburger = 151;
constexpr qint32 pattyMix = 173;

class RecipeLines : public RecipeWindowTest {
protected:
    finders::FinderPanel& finder() { return find<finders::FinderPanel>(QStringLiteral("fraPickListGrid")); }
    ui::DataGrid& grid() { return find<ui::DataGrid>(QStringLiteral("grdRecipe")); }
    // Gives the cell as displayed text, so expected values must match the grid's formatting, such
    // as ".2500" without a leading zero. Column 1 holds the ingredient's number, column 2 its cost
    // and column 6 the line's extension.
    QString gridCell(int row, int column) { return grid().model()->index(row, column).data().toString(); }
    // Reads the setting straight from the database, so a test can tell a choice that was stored
    // from one that only shows in the combo box. The source is bound as a parameter and must be
    // Latin-1 text.
    int storedSort(const char* source)
    {
        return session.dbCompany
            .openRecordset(QStringLiteral("SELECT [Pick List Sort] FROM [Entry Settings] WHERE [Source] = ?"),
                           db::RecordsetType::Snapshot, {Value(QString::fromLatin1(source))})
            .value(0)
            .toInteger();
    }
    // Looks at the last recorded call only. Clear the calls before the action under test, or an
    // earlier beep could pass for the new one; a call recorded after the beep makes this false.
    // The empty check comes first because back() on an empty container is undefined.
    bool beeped() { return !ui.calls().empty() && ui.calls().back().kind == CallKind::Beep; }
};

TEST_F(RecipeLines, MovingLinesExchangesTheirNumbersOnly)
{
    openOn(cheeseburger);
    const QStringList before = storedLines(cheeseburger);
    // Up on the first line and Down on the last only beep.
    for (const auto& [row, button] : {std::pair{0, "cmdRecipeUp"}, std::pair{8, "cmdRecipeDown"}}) {
        // The row is selected before the calls are cleared, so that whatever the selection records
        // cannot count as the button's beep. Rows 0 and 8 are the two ends of the nine lines.
        clickCell(row, 0);
        ui.clearCalls();
        click(find<QPushButton>(QString::fromLatin1(button)));
        EXPECT_TRUE(beeped()) << button;
        EXPECT_EQ(storedLines(cheeseburger), before);
    }
    // The second line moved up becomes the first; pressed again it beeps.
    clickCell(1, 0);
    click(find<QPushButton>(QStringLiteral("cmdRecipeUp")));
    // The move may finish in queued events, so these run before the grid and the database are
    // compared.
    letEventsRun();
    EXPECT_EQ(gridCell(0, 1), QStringLiteral("136"));
    // The selection follows the moved line from row 1 to row 0. The next two presses depend on
    // that: Up now meets the top and beeps, and Down takes the same line back.
    EXPECT_EQ(grid().currentRow(), 0);
    QStringList lines = storedLines(cheeseburger);
    // Item 136 takes over 10000 and 1, the numbers of the first place, while section(':', 3) keeps
    // everything from its own fourth part onward. Item 173 gets 20000 and 2 in the same way, so
    // only the numbers have changed hands.
    EXPECT_EQ(lines[0], QStringLiteral("136:10000:1:") + before[1].section(u':', 3));
    EXPECT_EQ(lines[1], QStringLiteral("173:20000:2:") + before[0].section(u':', 3));
    EXPECT_EQ(lines.mid(2), before.mid(2));
    ui.clearCalls();
    click(find<QPushButton>(QStringLiteral("cmdRecipeUp")));
    EXPECT_TRUE(beeped());
    // Down exchanges with the next line.
    click(find<QPushButton>(QStringLiteral("cmdRecipeDown")));
    letEventsRun();
    // One Up and one Down cancel out, so the stored lines must equal the list taken at the start,
    // line numbers included.
    EXPECT_EQ(storedLines(cheeseburger), before);
    EXPECT_EQ(grid().currentRow(), 1);
}

TEST_F(RecipeLines, DeletingALineAsksAndLeavesTheGridOnALine)
{
    openOn(cheeseburger);
    clickCell(8, 0);
    // Here ui is the fixture's object before the dot and the namespace before the double colon.
    // C++ ignores objects when it looks up a name in front of "::", so both uses can stand in one
    // expression.
    ui.answerMessage(ui::Answer::No);
    click(find<QPushButton>(QStringLiteral("cmdRecipeDelete")));
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Ingredient Line Deletion"));
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("Are you sure you want to remove the 'Ketchup' ingredient line?"));
    // With the second button as the default, an unthinking Enter does not delete the line.
    EXPECT_EQ(ui.messages().back().defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(storedLines(cheeseburger).size(), 9);

    // The last line goes: the grid stands on the new last line.
    ui.answerMessage(ui::Answer::Yes);
    click(find<QPushButton>(QStringLiteral("cmdRecipeDelete")));
    letEventsRun();
    EXPECT_EQ(storedLines(cheeseburger).size(), 8);
    // Row 8 no longer exists once eight lines remain, so the selection has to fall back to row 7.
    // The panel counts from one and therefore reads 8 of 8, with a leading space that the
    // comparison includes.
    EXPECT_EQ(grid().currentRow(), 7);
    EXPECT_EQ(text(QStringLiteral("fraRecipeLines")), QStringLiteral(" 8 of 8"));
    // Deleting the ingredient's line leaves the ingredient.
    EXPECT_FALSE(stored(126, QStringLiteral("Item Name")).isNull());
}

TEST_F(RecipeLines, TheOnlyLineDeletedLeavesAnEmptyGridAndARecipeCostingNothing)
{
    // The first line carries number 10000, so this condition spares it alone and leaves a recipe
    // with one ingredient.
    session.dbCompany.execute(
        QStringLiteral("DELETE FROM Recipes WHERE [List Number] = 151 AND [Line Number] > 10000"),
        db::OnRowError::Fail);
    openOn(cheeseburger);
    switchAway();
    comeBack();
    // The cost must start above or below zero, or the zero found at the end would prove nothing
    // about the deletion. It is an ASSERT because the rest of the test has no meaning without it.
    ASSERT_NE(stored(cheeseburger, QStringLiteral("Pur Unit Cost")).toDouble(), 0);
    clickCell(0, 0);
    ui.answerMessage(ui::Answer::Yes);
    click(find<QPushButton>(QStringLiteral("cmdRecipeDelete")));
    letEventsRun();
    // With no line left there is no row to select, and the panel reads "0 of 0", here without the
    // leading space of " 8 of 8".
    EXPECT_EQ(grid().model()->rowCount(), 0);
    EXPECT_EQ(text(QStringLiteral("fraRecipeLines")), QStringLiteral("0 of 0"));
    // Nothing left to delete: a beep.
    ui.clearCalls();
    click(find<QPushButton>(QStringLiteral("cmdRecipeDelete")));
    EXPECT_TRUE(beeped());
    switchAway();
    // The costs are compared in the database after switchAway, not on the page. All six must be
    // zero, since a recipe without lines has nothing to add up.
    for (const char* cost : {"Pur Unit Cost", "Pur Unit Cost Prd", "Pur Unit Cost Ppt", "Ing LCD Cost",
                             "Ing LCD Prd Cost", "Ing LCD Ppt Cost"})
        EXPECT_EQ(stored(cheeseburger, QString::fromLatin1(cost)).toDouble(), 0) << cost;
}

TEST_F(RecipeLines, TheCostMethodIsRememberedPerCompany)
{
    // Gives item 136 a cost under the third method that differs from its last cost. The grid then
    // tells by itself which method is in force: .2500 for entry 2 and .2750 for entry 0.
    session.dbCompany.execute(
        QStringLiteral("UPDATE Items SET [Ing LCD Ppt Cost] = 0.25 WHERE [Record Number] = 136"),
        db::OnRowError::Fail);
    openOn(cheeseburger);
    auto& method = find<ui::ComboBox>(QStringLiteral("cboRecipeCostMethod"));
    // Picking the stored method does nothing.
    chooseEntry(method, 0);
    EXPECT_TRUE(ui.messages().empty());
    // A weighted average asks first; Cancel keeps everything.
    ui.answerMessage(ui::Answer::Cancel);
    chooseEntry(method, 1);
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Weighted Average Methods Zero Costs Notice"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Note:  Ingredients' weighted average costs are zero until they "
                             "have posted activity (received, etc.)."));
    // Cancel has to undo the choice in both places: the combo box returns to entry 0 and the
    // stored setting stays 0.
    EXPECT_EQ(method.listIndex(), 0);
    EXPECT_EQ(storedSort("26.cboRecipeCostMethod"), 0);

    ui.answerMessage(ui::Answer::OK);
    chooseEntry(method, 2);
    letEventsRun();
    EXPECT_EQ(storedSort("26.cboRecipeCostMethod"), 2);
    // Finds the row by the ingredient's number, so the check does not depend on where the line
    // stands in the recipe. The result -1 means that no row matched.
    const int buns = [&] {
        for (int row = 0; row < grid().model()->rowCount(); ++row)
            if (gridCell(row, 1) == u"136")
                return row;
        return -1;
    }();
    EXPECT_EQ(gridCell(buns, 2), QStringLiteral(".2500"));
    // Last Cost comes back without a notice.
    chooseEntry(method, 0);
    letEventsRun();
    // The two messages are those of the cancelled and the accepted choice. A third would mean that
    // going back to entry 0 had asked as well.
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(storedSort("26.cboRecipeCostMethod"), 0);
    EXPECT_EQ(gridCell(buns, 2), QStringLiteral(".2750"));
}

TEST_F(RecipeLines, RecostBringsTheSubRecipesUpToDate)
{
    // The patty mix's stored cost is stale; recosting the burger costs it first.
    session.dbCompany.execute(
        QStringLiteral("UPDATE Items SET [Ing LCD Cost] = 1 WHERE [Record Number] = 173"),
        db::OnRowError::Fail);
    openOn(cheeseburger);
    // Shows that the stale cost of 1 really reached the grid, so a different figure after Recost
    // comes from the recosting.
    EXPECT_EQ(gridCell(0, 2), QStringLiteral("1.0000"));
    click(find<QPushButton>(QStringLiteral("cmdRecost")));
    letEventsRun();
    EXPECT_NE(stored(pattyMix, QStringLiteral("Ing LCD Cost")).toDouble(), 1.0);
    // The expected text is built from whatever Recost stored, not from a fixed figure. The test
    // therefore holds when ingredient prices in the test data change, as long as grid and database
    // agree to four decimals.
    EXPECT_EQ(gridCell(0, 2),
              recipes::fourDecimals(stored(pattyMix, QStringLiteral("Ing LCD Cost")).toDouble()));
    // A depth of zero means that each hourglass shown during the recosting was also taken down
    // again.
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

// A line whose extension does not fit its text counts as nothing in the sum: the sum is then no total,
// and the recipe shows none.
TEST_F(RecipeLines, ALineThatOverflowsLeavesTheRecipeWithoutATotal)
{
    openOn(cheeseburger);
    // Rules out that the panel already read "Overflow " before the huge cost was stored.
    EXPECT_NE(text(QStringLiteral("fraRecipeBatch(3)")), QStringLiteral("Overflow "));
    switchAway();
    session.dbCompany.execute(
        QStringLiteral("UPDATE Items SET [Ing LCD Cost] = 1E+17 WHERE [Record Number] = 136"),
        db::OnRowError::Fail);
    comeBack();
    click(find<QPushButton>(QStringLiteral("cmdRecost")));
    letEventsRun();
    const int buns = [this] {
        for (int row = 0; row < grid().model()->rowCount(); ++row)
            if (gridCell(row, 1) == u"136")
                return row;
        return -1;
    }();
    // The cell reads "Overflow" without a trailing space, while the panels below end in one. Both
    // texts are compared exactly.
    EXPECT_EQ(gridCell(buns, 6), QStringLiteral("Overflow"));
    for (const char* total : {"fraRecipeBatch(3)", "fraRecipeBatch(4)", "fraRecipeBatch(6)"})
        EXPECT_EQ(text(QString::fromLatin1(total)), QStringLiteral("Overflow ")) << total;
}

// Recost says what it could not cost and why; it costs the rest.
TEST_F(RecipeLines, RecostNamesTheRecipesItCouldNotCost)
{
    // The patty mix uses the burger that uses it.
    session.dbCompany.execute(
        QStringLiteral("INSERT INTO Recipes ([List Number], [Line Number], "
                       "[Item Record Number], [Unit LCD Quantity]) VALUES (173, 990000, 151, 1)"),
        db::OnRowError::Fail);
    // The extra line closes a circle: 151 uses 173 and 173 now uses 151. Recost must notice this
    // and come to an end instead of descending without limit.
    openOn(cheeseburger);
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);
    click(find<QPushButton>(QStringLiteral("cmdRecost")));
    letEventsRun();
    // One message covers the whole run. Its path starts and ends with the recipe that was met
    // again, which shows the user where the circle closes.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Recipe Costing Problems"));
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Exclamation);
    EXPECT_EQ(
        ui.messages().back().text,
        QStringLiteral("These recipes could not be costed as they should:\n\n'Classic Cheeseburger': it is "
                       "its own ingredient ('Classic Cheeseburger' > 'Burger Patty Mix' > 'Classic "
                       "Cheeseburger'); that use was costed at its stored costs"));
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

// A recipe whose use unit is no measure shows no costs; the page says why, in the words Recost uses, and
// where its use unit is set: a batch's in its box on the page, a menu item's (not its Sale Unit) by the
// item window's measure system.
TEST_F(RecipeLines, BlankCostsAreExplainedByTheMissingUseUnit)
{
    // useUnit is a piece of SQL pasted into the UPDATE, so texts carry their own quotes and NULL
    // stands bare. NULL and the empty text must lead to the same reason. The panel differs because
    // the batch is checked in panel 1 and the menu item in panel 3.
    struct Case {
        qint32 recipe;
        const char* useUnit;
        const char* panel;
        const char* reason;
    };
    const Case cases[] = {
        {cheeseburger, "NULL", "fraRecipeBatch(3)", "it has no use unit"},
        {cheeseburger, "'Bowl'", "fraRecipeBatch(3)", "its use unit 'Bowl' is not one of the measures"},
        {cheeseburger, "'Serving'", "fraRecipeBatch(3)", "its use unit 'Serving' is not one of the measures"},
        {pattyMix, "''", "fraRecipeBatch(1)", "it has no use unit"},
    };
    const QString menuItemRemedy = QStringLiteral("A menu item's use unit is not its Sale Unit: choose a "
                                                  "weight Measure System (such as Pounds & Ounces) "
                                                  "on the 3 Conversions tab of the Item Main Window.");
    const QString batchRemedy = QStringLiteral("Choose a measure in its Use Unit box above.");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.recipe) + " with the use unit " + c.useUnit);
        // Keeps the item's real use unit before it is overwritten, since the end of the pass puts
        // it back and cheeseburger is used by three cases.
        const Value useUnit = stored(c.recipe, QStringLiteral("Use Unit"));
        store(c.recipe, QStringLiteral("[Use Unit] = ") + QString::fromLatin1(c.useUnit));
        openOn(c.recipe);
        const QString reason = QString::fromLatin1(c.reason);
        EXPECT_EQ(text(QString::fromLatin1(c.panel)), QString());
        EXPECT_TRUE(shown(QStringLiteral("lblRecipeCostNote")));
        // The same reason text is expected here and in Recost's message below; only what follows
        // it differs. For 'Bowl' the note goes on with the remedy for a menu item, while the
        // message says that the costs per use unit were set to 0.
        EXPECT_EQ(text(QStringLiteral("lblRecipeCostNote")),
                  QStringLiteral("The recipe's costs are not shown: ") + reason + QStringLiteral(".  ") +
                      (c.recipe == cheeseburger ? menuItemRemedy : batchRemedy));

        // Clears what earlier passes recorded, so that the count of exactly one message holds for
        // each case.
        ui.clearCalls();
        ui.answerMessage(ui::Answer::OK);
        click(find<QPushButton>(QStringLiteral("cmdRecost")));
        letEventsRun();
        ASSERT_EQ(ui.messages().size(), 1u);
        // Only the end is compared, from the quoted item name onward, so the message's heading may
        // change without breaking this test.
        EXPECT_TRUE(ui.messages().back().text.endsWith(
            u'\'' + stored(c.recipe, QStringLiteral("Item Name")).toText().trimmed() + QStringLiteral("': ") +
            reason + QStringLiteral("; its costs per use unit were set to 0")))
            << ui.messages().back().text.toStdString();

        // With its measure back the costs show, and the note goes.
        switchAway();
        // The kept value goes back as a bound parameter, which needs no quoting whatever its
        // content.
        session.dbCompany.execute(QStringLiteral("UPDATE Items SET [Use Unit] = ? WHERE [Record Number] = ?"),
                                  {useUnit, Value(c.recipe)}, db::OnRowError::Fail);
        comeBack();
        // Recost had set the costs to 0, so putting the measure back is followed by another Recost
        // before the panel is expected to show an amount. No answer is queued this time, as no
        // message should come.
        click(find<QPushButton>(QStringLiteral("cmdRecost")));
        letEventsRun();
        EXPECT_TRUE(text(QString::fromLatin1(c.panel)).startsWith(u'$'));
        EXPECT_FALSE(shown(QStringLiteral("lblRecipeCostNote")));
        // Unloads the window so that the next case opens its recipe from the start.
        window().Unload();
        letEventsRun();
    }
}

TEST_F(RecipeLines, TheIngredientFinderListsTheRecipesOwnLines)
{
    openOn(cheeseburger);
    click(find<QPushButton>(QStringLiteral("cmdRecipeFind")));
    letEventsRun();
    EXPECT_EQ(session.strPickListContext, QStringLiteral("cmdRecipeFind"));
    EXPECT_EQ(finder().cboPickListSort().count(), 2);
    // Nine rows are as many as the recipe has lines, which shows that the finder lists this
    // recipe's ingredients and not all items.
    EXPECT_EQ(finder().datPickList().recordset().recordCount(), 9);
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("Ingredient Name &Finder"));
    // Item 126 is on the ninth line, so picking it in the finder moves the recipe grid to row 8.
    choosePicked(QStringLiteral("[Record Number] = 126"));
    EXPECT_EQ(grid().currentRow(), 8);
    chooseEntry(finder().cboPickListSort(), 1);
    letEventsRun();
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("Ingredient Number &Finder"));
    EXPECT_EQ(finder().grdPickList().column(0).caption, QStringLiteral("Number"));
    // A recipe without lines only beeps.
    focusField(QStringLiteral("txtNameName"));
    chooseItem(106);
    ui.clearCalls();
    find<QPushButton>(QStringLiteral("cmdRecipeFind")).click();
    EXPECT_TRUE(beeped());
    // Removing a class from a recipe without classes only beeps.
    ui.clearCalls();
    find<QPushButton>(QStringLiteral("cmdRecipeClassesRemove")).click();
    // Exactly one recorded call means that the beep came alone, without a question or message
    // before it.
    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_TRUE(beeped());
}

TEST_F(RecipeLines, NumberFieldsTakeDigitsAndGetTheirDefaults)
{
    // The stored 25 and 35 differ from the defaults 20 and 40 expected below, so a field that
    // merely went back to its stored value would be noticed.
    store(cheeseburger, QStringLiteral("[Min Cost Percent] = 25, [Max Cost Percent] = 35"));
    openOn(cheeseburger);
    showTab(frmItemRecipe::PricingTab);
    auto& maximum = find<QLineEdit>(QStringLiteral("txtPricingMax"));
    focusField(QStringLiteral("txtPricingMax"));
    // A field without a list of its own greys the pick list out.
    EXPECT_FALSE(finder().grdPickList().isEnabled());
    maximum.clear();
    // A letter, a sign or a second point is refused in words.
    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    // Key by key: 'a' and '-' are refused while the field is empty, "1.2" is taken, the second
    // point is refused and '5' is added, which leaves 1.25. Three refusals use up the three queued
    // answers.
    typeText(maximum, QStringLiteral("a-1.2.5"));
    EXPECT_EQ(maximum.text(), QStringLiteral("1.25"));
    ASSERT_EQ(ui.messages().size(), 3u);
    // The message quotes the field as it would have read with the refused key: '-' alone in the
    // empty field, and '1.2.' after 1.2.
    EXPECT_EQ(
        ui.messages()[1].text,
        QStringLiteral("The Maximum Cost % '-' is not a number: the '-' was left out.  Type the maximum "
                       "cost % with digits and a point, such as 0.5."));
    EXPECT_EQ(
        ui.messages()[2].text,
        QStringLiteral("The Maximum Cost % '1.2.' is not a number: the '.' was left out.  Type the maximum "
                       "cost % with digits and a point, such as 0.5."));
    struct Case {
        const char* field;
        const char* typed;
        const char* left;
    };
    // Empty text and a lone point hold no number and become the default. A minimum of 0.0 is
    // replaced as well, so zero counts as not given there, while 15 stays as typed.
    for (const Case& c : {Case{"txtPricingMax", "", "40"}, Case{"txtPricingMax", ".", "40"},
                          Case{"txtPricingMin", "0.0", "20"}, Case{"txtPricingMin", "15", "15"},
                          Case{"txtPricingTarget", "", "33"}}) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.typed + "'");
        auto& field = find<QLineEdit>(QString::fromLatin1(c.field));
        focusField(QString::fromLatin1(c.field));
        field.clear();
        typeText(field, QString::fromLatin1(c.typed));
        // The default is filled in when the field is left, so the focus moves on before the text
        // is compared.
        focusField(QStringLiteral("txtPricingSaleUnit"));
        EXPECT_EQ(field.text(), QString::fromLatin1(c.left));
    }
    showTab(frmItemRecipe::RecipeTab);
    focusField(QStringLiteral("txtRecipePrice"));
    find<ui::MaskedEdit>(QStringLiteral("txtRecipePrice")).setText(QString());
    focusField(QStringLiteral("txtNameName"));
    // An emptied price becomes 0 on leaving, and with that price the panel shows dashes in place
    // of a figure.
    EXPECT_EQ(text(QStringLiteral("txtRecipePrice")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("fraRecipeBatch(4)")), QStringLiteral("-- "));
}

TEST_F(RecipeLines, TheRegisterTypeFieldEndsOnARegisterType)
{
    session.dbCompany.execute(
        QStringLiteral("INSERT INTO [POS Register Types] ([Register Type], [Module]) VALUES "
                       "('ALOH', 'Another Module')"),
        db::OnRowError::Fail);
    openOn(155);
    showTab(frmItemRecipe::PosLinksTab);
    auto& type = find<QLineEdit>(QStringLiteral("txtPOSRegType"));
    focusField(QStringLiteral("txtPOSRegType"));
    type.clear();
    typeText(type, QStringLiteral("U"));
    EXPECT_EQ(finder().datPickList().recordset().value(u"Register Type").toText(), QStringLiteral("UNIV"));
    ui.clearCalls();
    // No register type begins with "UX", so the list beeps and stays on the row found for "U". The
    // typed text is kept even so, which the check after leaving the field relies on.
    typeText(type, QStringLiteral("X"));
    EXPECT_TRUE(beeped());
    EXPECT_EQ(finder().datPickList().recordset().value(u"Register Type").toText(), QStringLiteral("UNIV"));
    // Left, a text that names no register type is refused in words and stays for the user to mend; one
    // that begins a register type's name takes it. The other link fields are trimmed.
    ui.answerMessage(ui::Answer::OK);
    focusField(QStringLiteral("txtPOSRecordNumber"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown POS Link"));
    EXPECT_EQ(type.text(), QStringLiteral("UX"));
    focusField(QStringLiteral("txtPOSRegType"));
    type.clear();
    // A lower-case "u" is enough: the search ignores case, and leaving the field replaces the text
    // with the full name.
    typeText(type, QStringLiteral("u"));
    focusField(QStringLiteral("txtPOSRecordNumber"));
    EXPECT_EQ(type.text(), QStringLiteral("UNIV"));
    auto& record = find<QLineEdit>(QStringLiteral("txtPOSRecordNumber"));
    record.setText(QStringLiteral("  12  "));
    focusField(QStringLiteral("txtPOSRegNumber"));
    EXPECT_EQ(record.text(), QStringLiteral("12"));
    // The yield keeps the list enabled, the maximum greys it.
    focusField(QStringLiteral("txtPOSRegType"));
    showTab(frmItemRecipe::RecipeTab);
    focusField(QStringLiteral("txtRecipePrice"));
    // Moving to txtRecipePrice leaves the pick list as the register type field had set it, both
    // enabled and in that field's context.
    EXPECT_TRUE(finder().grdPickList().isEnabled());
    EXPECT_EQ(session.strPickListContext, QStringLiteral("txtPOSRegType"));
}

TEST_F(RecipeLines, TheFindBoxSearchesByTheSortAndMovesWithTheArrows)
{
    openOn(cheeseburger);
    // This local name hides the fixture's find function for the rest of the test, so controls are
    // reached through finder() here.
    ui::TextBox& find = finder().txtPickListFind();
    // The reference is kept across the change of sort order below, so the finder must go on using
    // the same recordset object.
    db::Recordset& rows = finder().datPickList().recordset();
    find.setText(QStringLiteral("a previous search of more than twenty-five characters"));
    focusField(QStringLiteral("txtPickListFind"));
    EXPECT_EQ(find.selectionStart(), 0);
    // Entering the box selects from the start but stops at 25 characters, although the text is
    // longer.
    EXPECT_EQ(find.selectedText().size(), 25);
    find.clear();
    typeText(find, QStringLiteral("Bac"));
    EXPECT_EQ(rows.value(u"Item Name").toText().left(3), QStringLiteral("Bac"));
    const QString found = rows.value(u"Item Name").toText();
    ui.clearCalls();
    typeText(find, QStringLiteral("zq"));
    EXPECT_TRUE(beeped());
    EXPECT_EQ(rows.value(u"Item Name").toText(), found);
    // The remembered search text is the last one that found a row, not what the box holds after
    // the failed keys.
    EXPECT_EQ(session.strLastFindText, QStringLiteral("Bac"));

    // The arrows move one row and beep at the ends.
    rows.moveFirst();
    rows.moveNext();
    ui.clearCalls();
    // Positions count from 0, so this goes from the second row to the first. It beeps on arriving
    // there, and the next Up beeps too while staying in place.
    pressKey(find, Qt::Key_Up);
    EXPECT_EQ(rows.absolutePosition(), 0);
    EXPECT_TRUE(beeped());
    ui.clearCalls();
    pressKey(find, Qt::Key_Up);
    EXPECT_EQ(rows.absolutePosition(), 0);
    EXPECT_TRUE(beeped());
    pressKey(find, Qt::Key_Down);
    EXPECT_EQ(rows.absolutePosition(), 1);

    // Sorted by number, the number is searched; Enter chooses the row.
    chooseEntry(finder().cboPickListSort(), 1);
    letEventsRun();
    // Typed keys add to what the box holds, so the earlier name search has to go before the number
    // is typed.
    find.clear();
    typeText(find, QStringLiteral("173"));
    EXPECT_EQ(rows.value(u"Record Number").toLong(), pattyMix);
    pressKey(find, Qt::Key_Return);
    letEventsRun();
    EXPECT_EQ(shownItem(), QStringLiteral("173"));
}

} // namespace

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include "RecipeWindowFixture.h"
#include "items/frmItemMain.h"
#include "itemstats/ItemStatsWindows.h"
#include "itemstats/frmItemStats.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Workspace.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::recipes::frmItemRecipe;

constexpr qint32 heavyCream = 106;
constexpr int costColumn = 2;
constexpr int portionColumn = 5;

// The roads that close the recipe window or make it give way to another window, taken while a cell of the
// lines grid is being typed (Alt+X, which Qt gives only to the window system's own keys, and the menu's Close
// All are in RecipeWindowClickTest.cpp; the program's Exit unloads the windows as Close All does).
enum class Road { Exit, CloseBox, MainButton, StatsButton, CloseAll, SelectThenCloseBox };

const char* roadName(Road road)
{
    switch (road) {
    case Road::Exit:
        return "Exit";
    case Road::CloseBox:
        return "the close box";
    case Road::MainButton:
        return "Main";
    case Road::StatsButton:
        return "Stats";
    case Road::CloseAll:
        return "Window > Close All";
    case Road::SelectThenCloseBox:
        return "a row of the item list, Select, the close box";
    }
    return "";
}

constexpr Road roads[] = {Road::Exit,        Road::CloseBox, Road::MainButton,
                          Road::StatsButton, Road::CloseAll, Road::SelectThenCloseBox};

class RecipeCloseTest : public RecipeWindowTest {
protected:
    RecipeCloseTest() { itemstats::registerItemStatsWindows(); }

    // Beef Meatballs' Ground Beef line, the cell of `column` opened by a click and F2 and `typed` typed over
    // what it held, nothing more.
    void typeIntoOpenCell(int column, const QString& typed)
    {
        openOn(beefMeatballs);
        clickCell(0, column);
        pressKey(find<ui::DataGrid>(QStringLiteral("grdRecipe")), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "F2 opened no cell editor";
        replaceText(*editor, typed);
    }

    void take(Road road)
    {
        auto button = [this](const char* name) { click(find<QPushButton>(QString::fromLatin1(name))); };
        switch (road) {
        case Road::Exit:
            button("cmdToolBarExit");
            break;
        case Road::CloseBox:
            window().subWindow()->close();
            break;
        case Road::MainButton:
            button("cmdToolBarViewMain");
            break;
        case Road::StatsButton:
            button("cmdToolBarViewStats");
            break;
        case Road::CloseAll:
            ui::Workspace::requireCurrent().unloadAll(ui::UnloadMode::Code);
            break;
        case Road::SelectThenCloseBox:
            ASSERT_TRUE(clickRowShowing(find<ui::DataGrid>(QStringLiteral("grdPickList")),
                                        stored(heavyCream, QStringLiteral("Item Name")).toText()));
            button("cmdPickListInsert");
            letEventsRun();
            EXPECT_EQ(shownItem(), QString::number(heavyCream));
            window().subWindow()->close();
            break;
        }
        letEventsRun();
    }

    // The recipe window closed, or given way to the item window the road opens.
    bool gone(Road road)
    {
        const ui::Form* active = ui::Workspace::requireCurrent().activeForm();
        if (road == Road::MainButton)
            return items::frmItemMain::isLoaded() && active == &items::frmItemMain::instance();
        if (road == Road::StatsButton)
            return itemstats::frmItemStats::isLoaded() && active == &itemstats::frmItemStats::instance();
        return !frmItemRecipe::isLoaded();
    }

    // The Ground Beef line as the company holds it, and the recipe's last cost.
    std::string storedLine()
    {
        return groundBeefLine() + '|' +
               QString::number(stored(beefMeatballs, QStringLiteral("Pur Unit Cost")).toDouble(), 'f', 4)
                   .toStdString();
    }
};

TEST_F(RecipeCloseTest, EveryRoadOutOfTheWindowStoresTheCellBeingTyped)
{
    struct Case {
        int column;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {costColumn, "12", "12|8 Lb|128|96.0000|41.6752"},
        {portionColumn, "10 Oz", "4.4500|10 Oz|10|2.7813|8.8565"},
    };
    for (const Road road : roads)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(roadName(road)) + ", " + c.typed);
            const std::string before = storedLine();
            // The portion's cell makes the finder a list of measures, no item to select.
            if (road == Road::SelectThenCloseBox && c.column == portionColumn)
                continue;
            typeIntoOpenCell(c.column, QString::fromLatin1(c.typed));
            take(road);
            EXPECT_TRUE(gone(road));
            EXPECT_EQ(storedLine(), c.stored);
            EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
            ui::Workspace::requireCurrent().unloadAll(ui::UnloadMode::Code);
            letEventsRun();
            putGroundBeefLineBack();
            ASSERT_EQ(storedLine(), before);
        }
}

// A cost the cell refuses ("1,5" would cost the line at 1): the road is refused once in words, the window
// stays with the cell open on the text, and the line keeps its cost. Main still opens the item window, as it
// does when the item is not stored; the recipe window keeps the text for the user to mend.
TEST_F(RecipeCloseTest, ARefusedCostKeepsTheWindowWithTheTextOnEveryRoad)
{
    for (const Road road : {Road::Exit, Road::CloseBox, Road::CloseAll, Road::MainButton}) {
        SCOPED_TRACE(roadName(road));
        const std::string before = storedLine();
        typeIntoOpenCell(costColumn, QStringLiteral("1,5"));
        ui.answerMessage(ui::Answer::OK);
        take(road);
        ASSERT_TRUE(frmItemRecipe::isLoaded());
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages().front().text.toStdString(),
                  "The Cost '1,5' is not a number.  Type the cost as a number, or press Esc to keep what "
                  "the cell held.");
        auto& grid = find<ui::DataGrid>(QStringLiteral("grdRecipe"));
        EXPECT_TRUE(grid.hasOpenCell());
        EXPECT_EQ(grid.cellTextShown(costColumn), QStringLiteral("1,5"));
        EXPECT_EQ(storedLine(), before);
        // The user puts the cost right, and the window goes.
        auto* editor = grid.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("4.4500"));
        ui.clearCalls();
        ASSERT_TRUE(ui::Workspace::requireCurrent().unloadAll(ui::UnloadMode::Code));
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_EQ(storedLine(), before);
        putGroundBeefLineBack();
    }
}

} // namespace

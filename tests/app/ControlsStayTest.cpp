// A window keeps its controls where they are while the user works in it: the tabs, tool bars and boxes
// beside a finder stay put whatever the finder shows (long and short names, another table, another
// record), and the boxes beside a caption that shows a typed unit stay put as the unit is typed.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTest>

#include "app/MenuWindowFixture.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/harness/WindowDriver.h"

namespace {

using namespace vesk;

constexpr QSize smallScreenMain(1024 - 16, 768 - 40);
constexpr QSize wideScreenMain(1280, 820);

using Step = std::function<void(ui::Form&)>;

// Where each control stands in its window: "name x,y widthxheight", and a grid's columns where they
// stand in it: "x+width" each.
QStringList placesOf(ui::Form& window, const std::vector<const char*>& names)
{
    QStringList places;
    for (const char* name : names) {
        const QWidget& control = ui::testing::control(window, QString::fromLatin1(name));
        const QPoint place = control.mapTo(&window, QPoint(0, 0));
        QString columns;
        if (const auto* grid = qobject_cast<const ui::DataGrid*>(&control))
            for (int column = 0; column < grid->columnCount(); ++column)
                if (!grid->isColumnHidden(column))
                    columns += QStringLiteral(" %1+%2")
                                   .arg(grid->columnViewportPosition(column))
                                   .arg(grid->columnWidth(column));
        places << QStringLiteral("%1 %2,%3 %4x%5%6")
                      .arg(QString::fromLatin1(name))
                      .arg(place.x())
                      .arg(place.y())
                      .arg(control.width())
                      .arg(control.height())
                      .arg(columns);
    }
    return places;
}

Step chooseTab(const char* tabs, int index)
{
    return [tabs, index](ui::Form& window) {
        ui::testing::chooseTab(ui::testing::control<ui::TabStrip>(window, QString::fromLatin1(tabs)), index);
    };
}

// The user double-clicks the finder's row, taking its record.
Step takeFinderRow(int row)
{
    return [row](ui::Form& window) {
        auto& grid = ui::testing::control<ui::DataGrid>(window, QStringLiteral("grdPickList"));
        if (row >= grid.model()->rowCount())
            return;
        const QModelIndex index = grid.model()->index(row, 0);
        grid.scrollTo(index);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    };
}

Step typeInto(const char* box, const char* text)
{
    return [box, text](ui::Form& window) {
        auto& control = ui::testing::control(window, QString::fromLatin1(box));
        ui::testing::replaceText(control, QString::fromLatin1(text));
        ui::testing::pressKey(control, Qt::Key_Tab);
    };
}

// The user clicks the grid's cell and types there: the cell opens for the keys.
Step typeIntoCell(const char* grid, int row, int column, const char* keys)
{
    return [grid, row, column, keys](ui::Form& window) {
        auto& cells = ui::testing::control<ui::DataGrid>(window, QString::fromLatin1(grid));
        const QModelIndex index = cells.model()->index(row, column);
        cells.scrollTo(index);
        QTest::mouseClick(cells.viewport(), Qt::LeftButton, {}, cells.visualRect(index).center());
        ui::testing::typeWhereFocused(QString::fromLatin1(keys));
    };
}

Step pressKey(Qt::Key key)
{
    return [key](ui::Form&) { ui::testing::pressKeyWhereFocused(key); };
}

class ControlsStayTest : public MenuWindowTest {};

TEST_F(ControlsStayTest, TheControlsBesideAFinderOrATypedCaptionStayWhereTheyAre)
{
    struct Case {
        const char* name;
        QSize main;
        const char* entry;
        // The controls that must not move.
        std::vector<const char*> watched;
        // What the user does before the places are taken, and then while they are watched.
        std::vector<Step> setUp;
        std::vector<Step> work;
    };
    // Names far longer and far shorter than the finders' columns were drawn for.
    session.dbCompany.execute(QStringLiteral(
        "UPDATE Items SET [Item Name] = 'WWWWW Mushroom Wellington' "
        "WHERE [Record Number] = (SELECT MIN([Record Number]) FROM Items WHERE [New File Type] > 2)"));
    session.dbCompany.execute(QStringLiteral(
        "UPDATE Items SET [Item Name] = 'Ox' "
        "WHERE [Record Number] = (SELECT MAX([Record Number]) FROM Items WHERE [New File Type] > 2)"));
    onSystem(QStringLiteral("INSERT INTO [User's Companies] ([Company Name], [Active]) "
                            "VALUES ('The Grand Harbourside Hotel Restaurant Rooms', 0)"));
    const std::vector<Step> everySupportingTab = [] {
        std::vector<Step> steps;
        for (int tab : {10, 0, 5, 8, 9, 1, 4, 7, 11, 3, 6, 2, 8})
            steps.push_back(chooseTab("VSIndexMain", tab));
        return steps;
    }();
    const std::vector<Step> finderRows = {takeFinderRow(0), takeFinderRow(3), takeFinderRow(1),
                                          takeFinderRow(5), takeFinderRow(2), takeFinderRow(0)};
    // A quantity typed into the second line, then dropped with Esc.
    const std::vector<Step> typedLine = {typeIntoCell("grdLists", 1, 2, "3"), pressKey(Qt::Key_Escape),
                                         pressKey(Qt::Key_Escape)};
    std::vector<Step> listWork = {chooseTab("VSIndexMain", 1), chooseTab("VSIndexMain", 0)};
    listWork.insert(listWork.end(), typedLine.begin(), typedLine.end());
    for (int tab : {3, 2, 0})
        listWork.push_back(chooseTab("VSIndexMain", tab));
    std::vector<Step> processSetupsWork = {chooseTab("VSIndexMain", 0), chooseTab("VSIndexMain", 3),
                                           chooseTab("VSIndexMain", 1), chooseTab("VSIndexMain", 0)};
    processSetupsWork.insert(processSetupsWork.end(), typedLine.begin(), typedLine.end());
    processSetupsWork.push_back(chooseTab("VSIndexMain", 3));
    const Case cases[] = {
        {"supporting tables",
         smallScreenMain,
         "mnuItems_POSRegTypes",
         {"VSIndexMain", "cmdToolBarNew", "fraAutoHelp"},
         {},
         everySupportingTab},
        {"supporting tables",
         wideScreenMain,
         "mnuItems_NameAddr",
         {"VSIndexMain", "cmdToolBarNew", "fraAutoHelp"},
         {},
         everySupportingTab},
        {"recipes",
         smallScreenMain,
         "mnuItems_Recipes",
         {"VSIndexRecipe", "cmdToolBarNew", "txtNameName", "fraAutoHelp"},
         {},
         finderRows},
        {"recipes",
         wideScreenMain,
         "mnuItems_Recipes",
         {"VSIndexRecipe", "cmdToolBarNew", "txtNameName", "fraAutoHelp"},
         {},
         {chooseTab("VSIndexRecipe", 3), takeFinderRow(0), chooseTab("VSIndexRecipe", 2), takeFinderRow(5),
          chooseTab("VSIndexRecipe", 0), takeFinderRow(1)}},
        {"program setup",
         smallScreenMain,
         "mnuSetup_Companies",
         {"VSIndex", "cmdToolBarExit", "cmdUsersMakeCurrent", "cmdNewUserCompany", "cmdDeleteUserCompany"},
         {},
         {takeFinderRow(1), takeFinderRow(0), chooseTab("VSIndex", 1), chooseTab("VSIndex", 0),
          takeFinderRow(1)}},
        {"program setup",
         wideScreenMain,
         "mnuSetup_Numbers",
         {"VSIndex", "cmdToolBarExit", "cmdUsersMakeCurrent", "cmdNewUserCompany", "cmdDeleteUserCompany"},
         {},
         {takeFinderRow(1), chooseTab("VSIndex", 0), takeFinderRow(0), takeFinderRow(1),
          chooseTab("VSIndex", 1)}},
        {"item statistics", smallScreenMain, "mnuItems_Statistics", {"cmdToolBarExit"}, {}, finderRows},
        // Items of each type on the Pricing page: its panels keep their places.
        {"item pricing",
         smallScreenMain,
         "mnuItems_Items",
         {"VSIndexMain", "fraPickListGrid", "lblCalcPrice", "fraSaleCurrentCost"},
         {chooseTab("VSIndexMain", 3)},
         finderRows},
        {"item pricing",
         wideScreenMain,
         "mnuItems_Items",
         {"VSIndexMain", "fraPickListGrid", "lblCalcPrice", "fraSaleCurrentCost"},
         {chooseTab("VSIndexMain", 3)},
         finderRows},
        // The tabs and the lines grid stay beside the pick list on every tab and while a cell is typed.
        {"list processing",
         smallScreenMain,
         "mnuLists_ListProcessing",
         {"VSIndexMain", "fraPickListGrid", "grdLists"},
         {},
         listWork},
        {"list processing",
         wideScreenMain,
         "mnuLists_ListProcessing",
         {"VSIndexMain", "fraPickListGrid", "grdLists"},
         {},
         listWork},
        // Opened on its Process Setups tab, the lines never shown yet.
        {"list process setups",
         smallScreenMain,
         "mnuLists_MultiListFunctions",
         {"VSIndexMain", "fraPickListGrid"},
         {},
         processSetupsWork},
        {"list process setups",
         wideScreenMain,
         "mnuLists_MultiListFunctions",
         {"VSIndexMain", "fraPickListGrid"},
         {},
         processSetupsWork},
        {"item conversions",
         smallScreenMain,
         "mnuItems_Items",
         {"VSIndexMain", "txtConverPurchase", "txtConverStock", "txtConverStockperPurchase",
          "cboConverMeasure", "txtConverYield"},
         {chooseTab("VSIndexMain", 2)},
         {typeInto("txtConverStock", "Kegs"), typeInto("txtConverStock", "Cylinder"),
          typeInto("txtConverStock", "Ea")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in a main window of " + std::to_string(c.main.width()) + "x" +
                     std::to_string(c.main.height()));
        main->resize(c.main);
        ui::testing::letEventsRun();
        ui::Form* window = open(c.entry);
        ASSERT_NE(window, nullptr);
        ui::testing::letEventsRun();
        for (const Step& step : c.setUp) {
            step(*window);
            ui::testing::letEventsRun();
        }
        const QStringList before = placesOf(*window, c.watched);
        for (std::size_t step = 0; step < c.work.size(); ++step) {
            SCOPED_TRACE("after step " + std::to_string(step + 1));
            c.work[step](*window);
            ui::testing::letEventsRun();
            EXPECT_EQ(placesOf(*window, c.watched), before);
        }
    }
}

} // namespace

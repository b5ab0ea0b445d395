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

// Where each control stands in its window: "name x,y widthxheight".
QStringList placesOf(ui::Form& window, const std::vector<const char*>& names)
{
    QStringList places;
    for (const char* name : names) {
        const QWidget& control = ui::testing::control(window, QString::fromLatin1(name));
        const QPoint place = control.mapTo(&window, QPoint(0, 0));
        places << QStringLiteral("%1 %2,%3 %4x%5")
                      .arg(QString::fromLatin1(name))
                      .arg(place.x())
                      .arg(place.y())
                      .arg(control.width())
                      .arg(control.height());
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
         {"VSIndex", "cmdToolBarExit"},
         {},
         {takeFinderRow(1), takeFinderRow(0), chooseTab("VSIndex", 1), chooseTab("VSIndex", 0),
          takeFinderRow(1)}},
        {"program setup",
         wideScreenMain,
         "mnuSetup_Numbers",
         {"VSIndex", "cmdToolBarExit"},
         {},
         {takeFinderRow(1), chooseTab("VSIndex", 0), takeFinderRow(0), takeFinderRow(1),
          chooseTab("VSIndex", 1)}},
        {"item statistics", smallScreenMain, "mnuItems_Statistics", {"cmdToolBarExit"}, {}, finderRows},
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

// The list window with the window system's own clicks and keys (xdotool, under xvfb-run).

#include <functional>
#include <string>
#include <string_view>

#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>

#include "lists/ListFixture.h"
#include "lists/core/ListTypes.h"
#include "lists/frmListMain.h"
#include "lists/frmNewListOptions.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ReportControl.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/MenuBarRoads.h"
#include "platform/ui/harness/RealDisplay.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/ReportRenderer.h"
#include "shell/frmReportViewer.h"
#include "support/ValuePrint.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using namespace vesk::ui::testing;

class ListWindowClickTest : public ListWindowTest {
protected:
    void SetUp() override
    {
        if (const QString missing = realDisplayMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
};

// The list window on its Process Setups tab, New List Options' Run clicked, and a title typed at once:
// the new list shows on the Current List tab and the title is its own; the process setup keeps its name.
TEST_F(ListWindowClickTest, TheTitleTypedAfterRunIsTheNewListsOwn)
{
    const QString combo = addStockList(QStringLiteral("TS"), 1);
    frmListMain& lists = openListWindow(combo);
    chooseTab(control<ui::TabStrip>(lists, QStringLiteral("VSIndexMain")), 3);
    letEventsRun();
    realClick(control<ui::TextBox>(lists, QStringLiteral("txtProcessName")));
    const QString processName = control<ui::TextBox>(lists, QStringLiteral("txtProcessName")).text();

    // As the List Selection Window's Make New List opens New List Options over the list window.
    StoreNewListImportance(company(), 1);
    frmNewListOptions& options = frmNewListOptions::instance();
    options.setTag(QStringLiteral("0"));
    options.Show();
    letEventsRun();
    ui.answerMessage(ui::Answer::OK);
    realClick(control<QPushButton>(options, QStringLiteral("cmdExecute")));
    letEventsRun();
    ASSERT_TRUE(frmListMain::isLoaded());
    ASSERT_FALSE(frmNewListOptions::isLoaded());

    realKeys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
              QStringLiteral("Bar count")});
    EXPECT_EQ(control<ui::TabStrip>(lists, QStringLiteral("VSIndexMain")).currentTab(), 0);
    EXPECT_EQ(control<ui::TextBox>(lists, QStringLiteral("txtListTitle")).text(),
              QStringLiteral("Bar count"));
    EXPECT_EQ(control<ui::TextBox>(lists, QStringLiteral("txtProcessName")).text(), processName);
    EXPECT_NE(control<ui::TextBox>(lists, QStringLiteral("txtCombo")).text(), combo);
}

// The report viewer, shown as every printout shows it, closes on the window system's Escape, as its
// close box closes it.
TEST_F(ListWindowClickTest, EscapeClosesTheReportViewer)
{
    company().execute(QStringLiteral("DELETE * FROM [Report Text]"));
    for (int line = 1; line <= 80; ++line)
        company().execute(QStringLiteral("INSERT INTO [Report Text] (Line) VALUES (?)"),
                          {Value(QStringLiteral("Line %1").arg(line))}, db::OnRowError::Fail);
    shell::ShowReportText({}, QStringLiteral("Entry List"));
    letEventsRun();
    ASSERT_TRUE(shell::frmReportViewer::isLoaded());
    realClick(shell::frmReportViewer::instance().reportControl());
    realKeys({QStringLiteral("key"), QStringLiteral("Escape")});
    letEventsRun();
    EXPECT_FALSE(shell::frmReportViewer::isLoaded());
    EXPECT_TRUE(ui.messages().empty());
}

// New List Options' type box typed into with the window system's keys, a row of its pick list clicked
// with its mouse, then Run clicked: the row clicked is the type made. A text that names no type, left for
// Run, is refused in words once and nothing is made; the box keeps the text and the focus.
TEST_F(ListWindowClickTest, NewListOptionsMakesTheTypeClickedAndRefusesATextNamingNone)
{
    StoreNewListImportance(company(), 1);
    frmNewListOptions& options = frmNewListOptions::instance();
    options.setTag(QStringLiteral("0"));
    options.Show();
    letEventsRun();
    // Run makes an empty list and the window stays for the next.
    realClick(control<QWidget>(options, QStringLiteral("optNewItem"), 5));
    ui::TextBox& type = control<ui::TextBox>(options, QStringLiteral("txt"), 0);
    const QStringList typeSalz{QStringLiteral("key"),     QStringLiteral("ctrl+a"), QStringLiteral("type"),
                               QStringLiteral("--delay"), QStringLiteral("40"),     QStringLiteral("salz")};

    realClick(type);
    realKeys(typeSalz);
    auto& grid = control<ui::DataGrid>(options, QStringLiteral("grdPickList"));
    const QAbstractItemModel& rows = *grid.model();
    QModelIndex receiving;
    for (int row = 0; row < rows.rowCount(); ++row)
        if (rows.data(rows.index(row, 0)).toString() == u"Receiving Log")
            receiving = rows.index(row, 0);
    ASSERT_TRUE(receiving.isValid());
    grid.scrollTo(receiving);
    letEventsRun();
    realClickAt(*grid.viewport(), grid.visualRect(receiving).center());
    EXPECT_EQ(type.text(), QStringLiteral("Receiving Log"));
    ui.answerMessage(ui::Answer::OK);
    realClick(control<QPushButton>(options, QStringLiteral("cmdExecute")));
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("New List Created Successfully"));
    EXPECT_EQ(value(QStringLiteral("SELECT [Type] FROM [List Headers]")).toText(), QStringLiteral("RE"));

    ui.clearCalls();
    realClick(type);
    realKeys(typeSalz);
    ui.answerMessage(ui::Answer::OK);
    realClick(control<QPushButton>(options, QStringLiteral("cmdExecute")));
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown List Type"));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Headers]")).toLong(), 1);
    EXPECT_EQ(type.text(), QStringLiteral("salz"));
    EXPECT_EQ(QApplication::focusWidget(), &type);
    // The user types the type chosen back: the window then closes without a word.
    realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("type"),
              QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Receiving Log")});
}

// New List Options' type box typed into, then Run clicked: the refusal is a real message box, answered with
// Return while Run is held down (the release comes while the box is up and never reaches Run, so Run does
// not act and keeps the focus). A row clicked in the pick list afterwards is the type chosen: the box shows
// it, the options store it and Run makes it without a word.
TEST_F(ListWindowClickTest, NewListOptionsTakesARowClickedAfterARefusalOnRun)
{
    StoreNewListImportance(company(), 1);
    frmNewListOptions& options = frmNewListOptions::instance();
    options.setTag(QStringLiteral("0"));
    options.Show();
    letEventsRun();
    realClick(control<QWidget>(options, QStringLiteral("optNewItem"), 5));
    ui::TextBox& type = control<ui::TextBox>(options, QStringLiteral("txt"), 0);
    auto& grid = control<ui::DataGrid>(options, QStringLiteral("grdPickList"));
    auto& run = control<QPushButton>(options, QStringLiteral("cmdExecute"));
    const QStringList typeSalz{QStringLiteral("key"),     QStringLiteral("ctrl+a"), QStringLiteral("type"),
                               QStringLiteral("--delay"), QStringLiteral("40"),     QStringLiteral("salz")};
    const auto rowOf = [&grid](const char* description) {
        const QAbstractItemModel& rows = *grid.model();
        for (int row = 0; row < rows.rowCount(); ++row)
            if (rows.data(rows.index(row, 0)).toString() == QLatin1String(description))
                return rows.index(row, 0);
        return QModelIndex();
    };

    // The row clicked: one the text does not stand on, the one the pick list stands on already, and one
    // clicked after the user went back into the box.
    struct Case {
        const char* clicked;
        bool backInBox;
    };
    for (const Case& c : {Case{"Requisition", false}, Case{"Sales Log", false}, Case{"Requisition", true}}) {
        const char* clicked = c.clicked;
        SCOPED_TRACE(std::string(clicked) + (c.backInBox ? ", back in the box" : ""));
        realClick(type);
        realKeys(typeSalz);
        {
            const KeyAnsweredBoxes boxes(ui);
            realClick(run);
            ASSERT_TRUE(boxes.focusBack());
            letEventsRun();
            ASSERT_EQ(boxes.answered().size(), 1u);
            EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("Unknown List Type"));
        }
        EXPECT_EQ(type.text(), QStringLiteral("salz"));
        if (c.backInBox)
            realClick(type);
        const QModelIndex row = rowOf(clicked);
        ASSERT_TRUE(row.isValid());
        grid.scrollTo(row);
        letEventsRun();
        realClickAt(*grid.viewport(), grid.visualRect(row).center());
        EXPECT_EQ(type.text(), QString::fromLatin1(clicked));

        ui.clearCalls();
        ui.answerMessage(ui::Answer::OK);
        realClick(run);
        letEventsRun();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("New List Created Successfully"));
        EXPECT_EQ(
            value(QStringLiteral("SELECT [Type] FROM [List Headers] ORDER BY [List Counter] DESC")).toText(),
            std::string_view(clicked) == "Sales Log" ? QStringLiteral("SS") : QStringLiteral("RQ"));
        EXPECT_EQ(type.text(), QString::fromLatin1(clicked));
        ui.clearCalls();
    }
}

// A line's quantity cell opened by a double click, "1" typed, then the window's frame clicked (its maximize
// or restore button, the restore button on the main window's menu bar as the program has one, a minimize and
// the window shown again, a double click on its title bar): the cell stays open with its typing, "2" typed
// next goes after the "1", and Enter stores 12 on that line. A transfer's source typed, then the restore
// button: the keys go on into the source, not the target.
TEST_F(ListWindowClickTest, AClickOnTheWindowsFrameLeavesTheCellOrBoxBeingTypedOpen)
{
    mainWindow().menuBar()->addMenu(QStringLiteral("&File"));
    qint32 serial = 0;
    for (const FrameRoad road : {FrameRoad::Maximize, FrameRoad::Restore, FrameRoad::MinimizeAndShow,
                                 FrameRoad::TitleBarDoubleClick}) {
        SCOPED_TRACE(frameRoadName(road));
        const QString combo = addList({.type = QStringLiteral("RE"),
                                       .serial = ++serial,
                                       .lines = {{.item = 84, .quantity = 0}, {.item = 85, .quantity = 0}}});
        frmListMain& window = openListWindow(combo);
        sizeBeforeFrameRoad(*window.subWindow(), road);
        ui::DataGrid& grid = linesGrid(window);
        const QModelIndex cell = grid.model()->index(1, 2);
        grid.scrollTo(cell);
        realClickAt(*grid.viewport(), grid.visualRect(cell).center());
        realClickAt(*grid.viewport(), grid.visualRect(cell).center(), 1, 2);
        realType(QStringLiteral("1"));
        ASSERT_TRUE(grid.hasOpenCell());
        ASSERT_TRUE(realFrameRoad(*window.subWindow(), road));
        EXPECT_TRUE(grid.hasOpenCell()) << "the cell was closed";
        realType(QStringLiteral("2"));
        realKeys({QStringLiteral("key"), QStringLiteral("Return")});
        letEventsRun();
        EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")),
                  (QStringList{QStringLiteral("0"), QStringLiteral("12")}));
        EXPECT_TRUE(ui.messages().empty());
        ui::Workspace::requireCurrent().unloadAll(ui::UnloadMode::Code);
        letEventsRun();
    }

    standInFor(Related::NewListOptions);
    const QString transfer = addList({.type = QStringLiteral("TS"),
                                      .serial = ++serial,
                                      .source = QStringLiteral("WALKIN"),
                                      .target = QStringLiteral("LINE")});
    frmListMain& window = openListWindow(transfer);
    sizeBeforeFrameRoad(*window.subWindow(), FrameRoad::Restore);
    realClick(control<QPushButton>(window, QStringLiteral("cmdListView")));
    auto& source = control<ui::TextBox>(window, QStringLiteral("txtList"), 0);
    auto& target = control<ui::TextBox>(window, QStringLiteral("txtList"), 1);
    const QString targetShown = target.text();
    realClick(source);
    realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    realType(QStringLiteral("Kitch"));
    ASSERT_TRUE(realFrameRoad(*window.subWindow(), FrameRoad::Restore));
    realType(QStringLiteral("en"));
    EXPECT_EQ(source.text(), QStringLiteral("Kitchen"));
    EXPECT_EQ(target.text(), targetShown);
    EXPECT_TRUE(ui.messages().empty());
}

// A receiving, count or waste list of Avocados (3 cases at $59.60) and a second line (4 at $2), its first
// line's quantity cell opened by a double click, `typed` typed over its value, `awayAndBack` taken, then
// `typedNext`, Enter and Exit: the user was in the cell and the window closed. Answers the lines' quantities
// and values as stored.
class ListCellTypingTest : public ListWindowClickTest {
protected:
    struct Stored {
        QStringList quantities;
        QStringList values;
    };

    Stored storedAfter(const char* type, const char* typed,
                       const std::function<bool(frmListMain&)>& awayAndBack, const char* typedNext)
    {
        QString combo;
        frmListMain& window = typedCell(type, typed, combo);
        EXPECT_TRUE(awayAndBack(window));
        EXPECT_TRUE(linesGrid(window).hasOpenCell()) << "the user is not in the cell";
        realType(QString::fromLatin1(typedNext));
        realKeys({QStringLiteral("key"), QStringLiteral("Return")});
        realClick(control<QPushButton>(window, QStringLiteral("cmdExit"), 0));
        letEventsRun();
        return storedOnceClosed(combo);
    }

    // The list made and its window opened, with `typed` typed in the first line's quantity cell.
    frmListMain& typedCell(const char* type, const char* typed, QString& combo)
    {
        combo = addList({.type = QString::fromLatin1(type),
                         .serial = ++m_serial,
                         .lines = {{.item = 90, .quantity = 3, .unitCost = 59.6, .value = 178.8},
                                   {.item = 85, .quantity = 4, .unitCost = 2, .value = 8}}});
        frmListMain& window = openListWindow(combo);
        showAnotherWindow();
        ui::DataGrid& grid = linesGrid(window);
        const QModelIndex cell = grid.model()->index(0, grid.columnOfField(u"Quantity"));
        grid.scrollTo(cell);
        realClickAt(*grid.viewport(), grid.visualRect(cell).center());
        realClickAt(*grid.viewport(), grid.visualRect(cell).center(), 1, 2);
        realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
        realType(QString::fromLatin1(typed));
        EXPECT_TRUE(grid.hasOpenCell());
        return window;
    }

    // Once the list window has closed.
    Stored storedOnceClosed(const QString& combo)
    {
        EXPECT_FALSE(frmListMain::isLoaded());
        const Stored stored{lineColumn(combo, QStringLiteral("Quantity")),
                            lineColumn(combo, QStringLiteral("[Extended Amt]"))};
        EXPECT_TRUE(ui.messages().empty());
        ui::Workspace::requireCurrent().unloadAll(ui::UnloadMode::Code);
        letEventsRun();
        return stored;
    }

private:
    qint32 m_serial = 0;
};

// "1" typed, then the keyboard taken out of the window and back (Alt+Tab to another program and back, a click
// on the other program and one on the list window's title bar, a click on another window of the program and
// back on the list window's title bar): "2" typed next goes after the "1". The line holds 12, its value 12
// times its cost, on a receiving, a count and a waste list; the other line keeps its quantity.
TEST_F(ListCellTypingTest, TheKeysTypedAfterTheKeyboardWentOutOfTheWindowAndBackGoOnInTheCell)
{
    AnotherProgram program;
    for (const char* type : {"RE", "OH", "WS"})
        for (const AwayRoad road : {AwayRoad::AltTabToAnotherProgram, AwayRoad::ClickOnAnotherProgram,
                                    AwayRoad::AnotherWindowOfTheProgram}) {
            SCOPED_TRACE(std::string(type) + ", " + awayRoadName(road));
            const Stored stored = storedAfter(
                type, "1", [&](frmListMain& window) { return realAwayAndBack(road, window, program); }, "2");
            EXPECT_EQ(stored.quantities, (QStringList{QStringLiteral("12"), QStringLiteral("4")}));
            EXPECT_EQ(stored.values, (QStringList{QStringLiteral("715.2"), QStringLiteral("8")}));
        }
}

// "1" typed, then the main window's menu bar takes the keyboard (a click on a menu's title, F10, a menu's
// Alt+letter, Alt alone) and holds it, its title drawn highlighted, once the menu is closed by Escape; Escape
// (or Alt again) gives it back: "2" typed next goes after the "1", 12 stored, on a receiving and a count
// list.
TEST_F(ListCellTypingTest, TheKeysTypedAfterTheMenuBarHeldThemGoOnInTheCell)
{
    giveMenus(mainWindow());
    for (const char* type : {"RE", "OH"})
        for (const MenuRoad road : menuRoads) {
            SCOPED_TRACE(std::string(type) + ", " + menuRoadName(road));
            const Stored stored = storedAfter(
                type, "1",
                [&](frmListMain&) {
                    const MenuRoadTaken taken = realMenuAndBack(road, mainWindow());
                    EXPECT_TRUE(taken.barHeldTheKeys);
                    EXPECT_TRUE(taken.barShowedItHeldThem)
                        << "nothing shows that the menu bar holds the keys";
                    return taken.keysBack;
                },
                "2");
            EXPECT_EQ(stored.quantities, (QStringList{QStringLiteral("12"), QStringLiteral("4")}));
            EXPECT_EQ(stored.values, (QStringList{QStringLiteral("715.2"), QStringLiteral("8")}));
        }
}

// "12" typed, then the main window's Window > Close All clicked: the window closes with the line holding 12,
// the cell stored as the window closed.
TEST_F(ListCellTypingTest, AMenuCommandThatClosesTheWindowStoresTheCellFirst)
{
    giveMenus(mainWindow());
    QString combo;
    typedCell("RE", "12", combo);
    realMenuCommand(mainWindow(), QStringLiteral("Wi&ndow"), QStringLiteral("&Close All"));
    const Stored stored = storedOnceClosed(combo);
    EXPECT_EQ(stored.quantities, (QStringList{QStringLiteral("12"), QStringLiteral("4")}));
    EXPECT_EQ(stored.values, (QStringList{QStringLiteral("715.2"), QStringLiteral("8")}));
}

// "1" typed, the menu bar holding the keys (F10), then a click into the list's title box: the
// cell is left as a click from it leaves it, its text gone into its row, and the keys go into the title box.
TEST_F(ListCellTypingTest, AClickIntoABoxWhileTheMenuBarHoldsTheKeysLeavesTheCell)
{
    giveMenus(mainWindow());
    QString combo;
    frmListMain& window = typedCell("RE", "1", combo);
    realKeys({QStringLiteral("key"), QStringLiteral("F10")});
    ASSERT_TRUE(mainWindow().menuBar()->hasFocus());
    auto& title = control<ui::TextBox>(window, QStringLiteral("txtListTitle"));
    realClick(title);
    ui::DataGrid& grid = linesGrid(window);
    EXPECT_FALSE(grid.hasOpenCell()) << "the cell stays open beside the box the user is in";
    EXPECT_EQ(QApplication::focusWidget(), &title);
    EXPECT_EQ(grid.model()->index(0, grid.columnOfField(u"Quantity")).data(Qt::EditRole).value<Value>(),
              Value(1.0));
    realClick(control<QPushButton>(window, QStringLiteral("cmdExit"), 0));
    letEventsRun();
    EXPECT_EQ(storedOnceClosed(combo).quantities, (QStringList{QStringLiteral("1"), QStringLiteral("4")}));
}

// A figure with its decimal point typed last ("1.", "0."), a click on another window of the program and one
// back on the list window's title bar: the cell holds the figure as typed, the caret after it, and "5" typed
// next makes 1.5 (0.5), not 15 (5).
TEST_F(ListCellTypingTest, AFigureTypedUpToItsDecimalPointGoesOnAfterAnotherWindow)
{
    AnotherProgram program;
    struct Case {
        const char* typed;
        const char* quantity;
        const char* value;
    };
    for (const Case& c : {Case{"1.", "1.5", "89.4"}, Case{"0.", "0.5", "29.8"}}) {
        SCOPED_TRACE(c.typed);
        const Stored stored = storedAfter(
            "RE", c.typed,
            [&](frmListMain& window) {
                return realAwayAndBack(AwayRoad::AnotherWindowOfTheProgram, window, program);
            },
            "5");
        EXPECT_EQ(stored.quantities, (QStringList{QString::fromLatin1(c.quantity), QStringLiteral("4")}));
        EXPECT_EQ(stored.values, (QStringList{QString::fromLatin1(c.value), QStringLiteral("8")}));
    }
}

} // namespace

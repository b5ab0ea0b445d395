// A value being typed into a cell of any grid that stores rows is never lost by a road out of the cell:
// another record (the finder or the window's chooser), another tab, another window from the menu, the
// window's Exit or the close button of its frame. The value is stored, or the road is refused with the
// typing kept and a word to the user.

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/EveryWindow.h"
#include "shell/WindowOpener.h"
#include "support/CompanyFixture.h"

using namespace vesk;
using ui::testing::control;
using ui::testing::letEventsRun;

namespace {

class frmMenuWindow : public ui::Form, public ui::DefaultInstance<frmMenuWindow> {
public:
    frmMenuWindow() { setWindowTitle(QStringLiteral("Menu Window")); }
};

enum class Road { AnotherRecord, AnotherTab, WindowFromMenu, Exit, CloseButton };

const struct {
    Road road;
    const char* name;
} roads[] = {{Road::AnotherRecord, "another record"},
             {Road::AnotherTab, "another tab"},
             {Road::WindowFromMenu, "another window from the menu"},
             {Road::Exit, "Exit"},
             {Road::CloseButton, "the close button"}};

// A grid that stores rows, the cell typed into and how its window is opened and left.
struct GridCase {
    const char* name;
    std::function<ui::Form*()> open;
    const char* tabs; // the window's tab strip, null when it has none
    int tab;          // the grid's tab
    int otherTab;     // a tab the user goes on to
    const char* grid;
    std::function<int(ui::DataGrid&)> row;
    int column;
    const char* typed;
    const char* storedCount; // SQL counting the rows that hold the typed value
    // Another record chosen by the user (the finder or the window's chooser); null where the window has
    // no such road.
    std::function<void(ui::Form&)> anotherRecord;
    const char* exitButton;
};

int lastRow(ui::DataGrid& grid)
{
    return grid.recordsetModel().recordRowCount() - 1;
}

// The row whose first column shows `name`.
std::function<int(ui::DataGrid&)> rowNamed(const char* name)
{
    return [name](ui::DataGrid& grid) {
        for (int row = 0; row < grid.recordsetModel().recordRowCount(); ++row)
            if (grid.model()->index(row, 0).data().toString() == QString::fromUtf8(name))
                return row;
        return -1;
    };
}

// The finder's row meeting `criterion` taken by its Select button.
std::function<void(ui::Form&)> finderPick(const QString& criterion)
{
    return [criterion](ui::Form& window) {
        auto& pick = control<ui::DataControl>(window, QStringLiteral("datPickList"));
        pick.recordset().moveFirst();
        pick.recordset().findFirst(criterion);
        ASSERT_FALSE(pick.recordset().noMatch()) << criterion.toStdString();
        control<ui::DataGrid>(window, QStringLiteral("grdPickList")).followRecordset();
        ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    };
}

// The finder's first row taken by its Select button.
void finderFirst(ui::Form& window)
{
    auto& pick = control<ui::DataControl>(window, QStringLiteral("datPickList"));
    pick.recordset().moveFirst();
    control<ui::DataGrid>(window, QStringLiteral("grdPickList")).followRecordset();
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
}

class TypedCellTest : public ShellWindowTest {
protected:
    TypedCellTest() : ShellWindowTest(SampleCompany::AsFirstRunMakesIt)
    {
        openSampleCompany();
        // The sample's period types, its one point-of-sale link and its one preference rank are the
        // program's own rows, which take no typing: each table gets a row of the user's.
        session.dbCompany.execute(QStringLiteral(
            "INSERT INTO [Time Period Types] ([Name], [Length], [Period]) VALUES ('Season', 3, 'M')"));
        session.dbCompany.execute(
            QStringLiteral("INSERT INTO [POS Register Types] ([Register Type]) VALUES ('BAR')"));
        session.dbCompany.execute(QStringLiteral(
            "INSERT INTO [Preference Ranks] ([Preference Rank], [Description]) VALUES ('A', 'First')"));

        everywindow::registerEveryWindow();
        shell::registerWindow({.caption = QStringLiteral("Menu Window"),
                               .load = []() -> ui::Form& { return frmMenuWindow::instance(); }});
    }
    ~TypedCellTest() override { shell::unregisterWindow(QStringLiteral("Menu Window")); }

    int storedCount(const QString& sql)
    {
        db::Recordset count = session.dbCompany.openRecordset(sql, db::RecordsetType::Snapshot);
        return count.value(0).toLong();
    }

    everywindow::CautiousAnswers answers;
    ui::ServicesScope cautious{[this] {
        ui::Services services = ui.services();
        services.messageBoxes = &answers;
        return services;
    }()};

    // Types into the cell as the user does (a click on it, F2, the text over the old one) and leaves
    // the cell open; a row that takes no typing (a required row) gives way to the one above it.
    static void typeIntoCell(ui::DataGrid& grid, int row, int column, const QString& text)
    {
        grid.setFocus(Qt::MouseFocusReason);
        for (; row >= 0; --row) {
            const QModelIndex cell = grid.model()->index(row, column);
            ASSERT_TRUE(cell.isValid()) << row << "," << column;
            grid.scrollTo(cell);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
            letEventsRun();
            ui::testing::pressKey(grid, Qt::Key_F2);
            if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                ui::testing::replaceText(*editor, text);
                return;
            }
        }
        FAIL() << "F2 opened no cell editor";
    }

    void takeRoad(const GridCase& c, ui::Form& window, Road road)
    {
        switch (road) {
        case Road::AnotherRecord:
            c.anotherRecord(window);
            break;
        case Road::AnotherTab:
            ui::testing::chooseTab(control<ui::TabStrip>(window, QString::fromUtf8(c.tabs)), c.otherTab);
            break;
        case Road::WindowFromMenu:
            shell::OpenWindowByCaption(QStringLiteral("Menu Window"), Value(), QStringLiteral("Menu Window"));
            break;
        case Road::Exit:
            ui::testing::click(control<QPushButton>(window, QString::fromUtf8(c.exitButton)));
            break;
        case Road::CloseButton:
            window.subWindow()->close();
            break;
        }
        letEventsRun();
    }
};

TEST_F(TypedCellTest, EveryRoadOutOfACellStoresWhatIsBeingTypedOrKeepsIt)
{
    const auto supporting = [](int tab) {
        return [tab]() -> ui::Form* {
            ui::Form* window = everywindow::openWindow(QStringLiteral("Item Supporting Files"));
            // The strip scrolls: a tab far right is chosen as the keys choose it.
            if (window)
                control<ui::TabStrip>(*window, QStringLiteral("VSIndexMain")).setCurrentTab(tab);
            letEventsRun();
            return window;
        };
    };
    const auto recipe = []() -> ui::Form* {
        shell::OpenItemWindow(QStringLiteral("Item Recipe Window"), QStringLiteral("frmItemMain"), 151);
        letEventsRun();
        return ui::Workspace::requireCurrent().activeForm();
    };
    const auto listTypes = []() -> ui::Form* {
        ui::Form* window = everywindow::openWindow(QStringLiteral("List Processing Setup Options Window"));
        if (window)
            ui::testing::chooseTab(control<ui::TabStrip>(*window, QStringLiteral("VSIndexMain")), 4);
        letEventsRun();
        return window;
    };
    const auto anotherListType = [](ui::Form& window) {
        auto& types = control<ui::ComboBox>(window, QStringLiteral("cboListType"));
        types.setFocus(Qt::MouseFocusReason);
        letEventsRun();
        ui::testing::chooseEntry(types, types.currentIndex() == 0 ? 1 : 0);
    };
    // A list of the sample with lines, and another list to go on to.
    QStringList lists;
    for (db::Recordset combos = session.dbCompany.openRecordset(
             QStringLiteral(
                 "SELECT [Type], [Serial Number] FROM [List Bodies] GROUP BY [Type], [Serial Number] "
                 "ORDER BY [Type], [Serial Number]"),
             db::RecordsetType::Snapshot);
         !combos.eof() && lists.size() < 2; combos.moveNext())
        lists << combos.value(0).toText() +
                     QStringLiteral("%1").arg(combos.value(1).toLong(), 8, 10, QLatin1Char('0'));
    ASSERT_EQ(lists.size(), 2);
    const auto listWindow = [&lists]() -> ui::Form* {
        lists::frmListMain& window = lists::frmListMain::instance();
        window.setTag(QStringLiteral("frmListSelect"));
        window.carrierLabel(QStringLiteral("lblSelectCombo"))->setText(lists[0]);
        window.Show();
        letEventsRun();
        return &window;
    };
    const QByteArray listQuantities =
        QStringLiteral("SELECT COUNT(*) FROM [List Bodies] WHERE [Type] = '%2' AND [Serial Number] = %3 AND "
                       "[Quantity] = %1")
            .arg(QStringLiteral("%1"), lists[0].left(2), QString::number(lists[0].mid(2).toInt()))
            .toUtf8();
    const GridCase cases[] = {
        {"list lines, quantity", listWindow, "VSIndexMain", 0, 1, "grdLists", [](ui::DataGrid&) { return 0; },
         2, "98%1.5", listQuantities.constData(),
         finderPick(QStringLiteral("[Combo Number] = '") + lists[1] + u'\''), "cmdExit(0)"},
        {"recipe ingredients, cost", recipe, "VSIndexRecipe", 0, 1, "grdRecipe",
         [](ui::DataGrid&) { return 1; }, 2, "7.7%1",
         "SELECT COUNT(*) FROM Recipes WHERE [List Number] = 151 AND [Temp Cost] = %1",
         finderPick(QStringLiteral("[Record Number] = 173")), "cmdToolBarExit"},
        {"recipe ingredients, portion", recipe, "VSIndexRecipe", 0, 1, "grdRecipe",
         [](ui::DataGrid&) { return 1; }, 5, "3 Unit (Zq%1)",
         "SELECT COUNT(*) FROM Recipes WHERE [List Number] = 151 AND [Quantity Description] = '%1'", nullptr,
         "cmdToolBarExit"},
        {"next serial numbers", listTypes, "VSIndexMain", 4, 0, "grdListSerialNos",
         [](ui::DataGrid& grid) { return grid.currentRow() >= 0 ? grid.currentRow() : 0; }, 1, "432%1",
         "SELECT COUNT(*) FROM [List Types] WHERE [Next Serial Numbers] = %1", anotherListType, "cmdExit"},
        {"report classes", supporting(0), "VSIndexMain", 0, 1, "grdReportClasses", lastRow, 1, "Zq typed %1",
         "SELECT COUNT(*) FROM [Report Classes] WHERE [Description] = '%1'", finderFirst, "cmdToolBarExit"},
        {"stock classes", supporting(1), "VSIndexMain", 1, 0, "grdStockClasses", lastRow, 1, "Zq typed %1",
         "SELECT COUNT(*) FROM [Stock Classes] WHERE [Description] = '%1'", finderFirst, "cmdToolBarExit"},
        {"product classes", supporting(2), "VSIndexMain", 2, 0, "grdProductClasses", lastRow, 1,
         "Zq typed %1", "SELECT COUNT(*) FROM [Product Classes] WHERE [Description] = '%1'", finderFirst,
         "cmdToolBarExit"},
        {"locations", supporting(3), "VSIndexMain", 3, 0, "grdLocations", lastRow, 1, "Zq typed %1",
         "SELECT COUNT(*) FROM [Locations] WHERE [Description] = '%1'", finderFirst, "cmdToolBarExit"},
        {"unit names", supporting(4), "VSIndexMain", 4, 0, "grdUnitNames", lastRow, 1, "Zq%1",
         "SELECT COUNT(*) FROM [Unit Names] WHERE [Abbreviation] = '%1'", finderFirst, "cmdToolBarExit"},
        {"measures", supporting(5), "VSIndexMain", 5, 0, "grdUseUnits", lastRow, 1, "Zq%1",
         "SELECT COUNT(*) FROM [Use Units] WHERE [Unit Abbr] = '%1'", finderFirst, "cmdToolBarExit"},
        {"period types", supporting(6), "VSIndexMain", 6, 0, "grdPeriodTypes", rowNamed("Season"), 1, "7%1",
         "SELECT COUNT(*) FROM [Time Period Types] WHERE [Length] = %1", finderFirst, "cmdToolBarExit"},
        {"time periods", supporting(7), "VSIndexMain", 7, 0, "grdTimePeriods", lastRow, 4, "Zq typed %1",
         "SELECT COUNT(*) FROM [Time Periods] WHERE [Comment] = '%1'", finderFirst, "cmdToolBarExit"},
        {"ledger accounts", supporting(9), "VSIndexMain", 9, 0, "grdAccounts", lastRow, 1, "Zq typed %1",
         "SELECT COUNT(*) FROM [Chart of Accounts] WHERE [Description] = '%1'", finderFirst,
         "cmdToolBarExit"},
        {"POS links", supporting(10), "VSIndexMain", 10, 0, "grdPOSTypes", rowNamed("BAR"), 3, "Zq%1",
         "SELECT COUNT(*) FROM [POS Register Types] WHERE [Input Path 32] = '%1'", finderFirst,
         "cmdToolBarExit"},
        {"preference ranks", supporting(11), "VSIndexMain", 11, 0, "grdPrefRanks", lastRow, 1, "Zq typed %1",
         "SELECT COUNT(*) FROM [Preference Ranks] WHERE [Description] = '%1'", finderFirst, "cmdToolBarExit"},
    };
    for (const GridCase& c : cases) {
        int attempt = 0;
        for (const auto& [road, roadName] : roads) {
            if (road == Road::AnotherRecord && !c.anotherRecord)
                continue;
            SCOPED_TRACE(std::string(c.name) + ", " + roadName);
            // Each road types a value of its own: the roads before may have stored theirs.
            const QString typed = QString::fromUtf8(c.typed).arg(++attempt);
            const QString count = QString::fromUtf8(c.storedCount).arg(typed);
            answers.shown.clear();
            QPointer<ui::Form> window = c.open();
            ASSERT_TRUE(window);
            QPointer<ui::DataGrid> grid = &control<ui::DataGrid>(*window, QString::fromUtf8(c.grid));
            typeIntoCell(*grid, c.row(*grid), c.column, typed);
            if (HasFatalFailure())
                return;
            ASSERT_EQ(storedCount(count), 0) << "stored before the road was taken";

            takeRoad(c, *window, road);
            const bool stored = storedCount(count) > 0;
            const bool open = window && !window->isUnloading();
            // Refused: the window stays with the cell as the user typed it, and says why.
            const bool kept = open && grid && grid->columnText(c.column) == typed && !answers.shown.empty();
            EXPECT_TRUE(stored || kept) << "the typed value is lost";
            if (road == Road::WindowFromMenu || road == Road::AnotherTab || road == Road::AnotherRecord) {
                EXPECT_TRUE(open) << "the window closed";
            }

            ui::Workspace::requireCurrent().unloadAll(ui::UnloadMode::Code);
            letEventsRun();
            EXPECT_GT(storedCount(count), 0) << "lost when the window closed after the road";
        }
    }
}

} // namespace

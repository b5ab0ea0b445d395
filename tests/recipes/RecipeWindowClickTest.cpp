#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "RecipeWindowFixture.h"
#include "finders/FinderPanel.h"
#include "items/frmItemMain.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/QtServices.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/MenuBarRoads.h"
#include "platform/ui/harness/RealDisplay.h"

using namespace vesk;
using namespace vesk::ui::testing;

namespace {

class RecipeWindowClickTest : public RecipeWindowTest {
protected:
    void SetUp() override
    {
        if (const QString missing = realDisplayMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
};

// A click into the name box, then Exit: the window closes at the first click of Exit, also when the
// name box's focus arrives while the window is closing, with or without an item shown.
TEST_F(RecipeWindowClickTest, ExitAfterAClickIntoTheNameBoxClosesTheWindow)
{
    for (const bool onItem : {false, true}) {
        SCOPED_TRACE(onItem ? "on an item" : "from the menu");
        recipes::frmItemRecipe& opened = onItem ? openOn(151) : openFromMenu();
        realClick(find<ui::TextBox>(QStringLiteral("txtNameName")));
        const QPointer<QPushButton> exit = &find<QPushButton>(QStringLiteral("cmdToolBarExit"));
        realClick(*exit);
        EXPECT_FALSE(recipes::frmItemRecipe::isLoaded()) << "the first Exit closes";
        // The user clicks Exit again where the window stays.
        if (recipes::frmItemRecipe::isLoaded() && exit)
            realClick(*exit);
        EXPECT_FALSE(recipes::frmItemRecipe::isLoaded());
        (void)opened;
        letEventsRun();
    }
    EXPECT_TRUE(ui.messages().empty());
}

// Return as a finger presses it: down, and up a moment later.
const QStringList returnPressed{QStringLiteral("keydown"), QStringLiteral("Return"),
                                QStringLiteral("sleep"),   QStringLiteral("0.3"),
                                QStringLiteral("keyup"),   QStringLiteral("Return")};

// Message boxes of the window system that the user closes with Return: the key goes down in the box a
// moment after it shows and comes up a moment later, as a finger lifts, in whatever control has the focus
// by then. Past the third box the answers come without a box, so that a loop of boxes ends.
class BoxesClosedByReturn final : public ui::MessageBoxService {
public:
    ui::Answer showMessage(const ui::Message& message) override
    {
        m_shown.push_back(message);
        if (m_shown.size() > 3)
            return ui::Answer::OK;
        QTimer::singleShot(300, [this] {
            auto& keys = *m_keys.emplace_back(std::make_unique<QProcess>());
            keys.start(QStringLiteral("xdotool"), returnPressed);
        });
        return m_qt.showMessage(message);
    }

    // Lets events run until every Return pressed in a box has come up again.
    void waitForTheReturns()
    {
        // A Return may raise another box, which presses one more: counted, not iterated.
        for (std::size_t index = 0; index < m_keys.size(); ++index)
            while (m_keys[index]->state() != QProcess::NotRunning)
                QTest::qWait(50);
        QTest::qWait(300);
    }

    QStringList titles() const
    {
        QStringList titles;
        for (const ui::Message& message : m_shown)
            titles << message.title;
        return titles;
    }

private:
    std::vector<ui::Message> m_shown;
    std::vector<std::unique_ptr<QProcess>> m_keys;
    ui::QtServices m_qt;
};

// Return in the item finder of add mode adds the ingredient; the notice of another report class closed
// with Return adds nothing more, and no box follows it.
TEST_F(RecipeWindowClickTest, ReturnClosingTheClassNoticeAddsTheIngredientOnce)
{
    constexpr qint32 cheeseburger = 151;
    constexpr qint32 heavyCream = 106;
    store(heavyCream, QStringLiteral("[Report Class] = 'Beverage', [Activity Status] = '1'"));
    BoxesClosedByReturn boxes;
    ui::Services services = ui.services();
    services.messageBoxes = &boxes;
    const ui::ServicesScope realBoxes(services);

    openOn(cheeseburger);
    realClick(find<QPushButton>(QStringLiteral("cmdRecipeAdd")));
    auto& finderBox = find<ui::TextBox>(QStringLiteral("txtPickListFind"));
    realClick(finderBox);
    const QString name = stored(heavyCream, QStringLiteral("Item Name")).toText();
    realKeys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), name});
    ASSERT_EQ(
        find<ui::DataControl>(QStringLiteral("datPickList")).recordset().value(u"Record Number").toLong(),
        heavyCream);

    realKeys(returnPressed);
    boxes.waitForTheReturns();

    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("Mismatched Report Class Notice")});
    EXPECT_EQ(storedLines(cheeseburger).size(), 10);
}

// A click of Add, and the name typed at once: the keys go to the finder's search box, which finds the
// ingredient, and Return adds it; nothing asks anything.
TEST_F(RecipeWindowClickTest, AddTakesTheNameTypedAtOnce)
{
    constexpr qint32 cheeseburger = 151;
    constexpr qint32 heavyCream = 106;
    store(cheeseburger, QStringLiteral("[Report Class] = 'Food'"));
    store(heavyCream, QStringLiteral("[Report Class] = 'Food', [Activity Status] = '1'"));
    openOn(cheeseburger);
    realClick(find<QPushButton>(QStringLiteral("cmdRecipeAdd")));
    const QString name = stored(heavyCream, QStringLiteral("Item Name")).toText().trimmed();
    realKeys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), name});
    EXPECT_EQ(find<ui::TextBox>(QStringLiteral("txtPickListFind")).text(), name);
    ASSERT_EQ(
        find<ui::DataControl>(QStringLiteral("datPickList")).recordset().value(u"Record Number").toLong(),
        heavyCream);

    realKeys(returnPressed);
    EXPECT_EQ(storedLines(cheeseburger).size(), 10);
    EXPECT_TRUE(ui.messages().empty());
}

// A POS link that names none, refused in a box of the window system closed with Return: the recipe window is
// the active one again with the focus for real in one of its controls. Refused as the window is left
// (Alt+X), the box keeps the focus: the keys typed next go on at the end of its text, and Alt+X refuses it
// again in words; refused as Tab leaves it, the focus is where Tab took it.
TEST_F(RecipeWindowClickTest, AfterARefusalTheWindowIsActiveWithTheFocusForTheKeysTypedNext)
{
    for (const bool byTab : {false, true}) {
        SCOPED_TRACE(byTab ? "Tab" : "Alt+X");
        BoxesClosedByReturn boxes;
        ui::Services services = ui.services();
        services.messageBoxes = &boxes;
        const ui::ServicesScope realBoxes(services);
        store(155, QStringLiteral("[POS Register Type] = 'UNIV'"));
        openOn(155);
        showTab(recipes::frmItemRecipe::PosLinksTab);
        auto& link = find<ui::TextBox>(QStringLiteral("txtPOSRegType"));
        realClick(link);
        realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("type"),
                  QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Zz")});
        realKeys({QStringLiteral("key"), byTab ? QStringLiteral("Tab") : QStringLiteral("alt+x")});
        boxes.waitForTheReturns();
        ASSERT_EQ(boxes.titles(), QStringList{QStringLiteral("Unknown POS Link")});
        ASSERT_TRUE(recipes::frmItemRecipe::isLoaded());
        EXPECT_EQ(QApplication::activeWindow(), link.window());
        QWidget* const focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(window().isAncestorOf(focused));
        EXPECT_EQ(text(QStringLiteral("txtPOSRegType")), QStringLiteral("Zz"));
        if (!byTab) {
            EXPECT_EQ(focused, &link);
            realKeys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                      QStringLiteral("abc")});
            EXPECT_EQ(link.text(), QStringLiteral("Zzabc"));
            realKeys({QStringLiteral("key"), QStringLiteral("alt+x")});
            boxes.waitForTheReturns();
            EXPECT_EQ(boxes.titles(),
                      (QStringList{QStringLiteral("Unknown POS Link"), QStringLiteral("Unknown POS Link")}));
            ASSERT_TRUE(recipes::frmItemRecipe::isLoaded());
        } else {
            realClick(link);
        }
        // The user empties the box and the window goes, the item keeping its link.
        realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
        EXPECT_EQ(stored(155, QStringLiteral("POS Register Type")), Value(QStringLiteral("UNIV")));
        ui::Workspace::current()->unloadAll(ui::UnloadMode::Code);
        letEventsRun();
    }
}

// A cell of the cheeseburger's buns line (the portion, column 5, or the cost, column 2) opened by a double
// click and "1" typed, `awayAndBack` taken, then `typedNext`, Enter and Exit: the user was in the cell, the
// window closed, and the recipe keeps its other lines. Answers the line's portion and use quantity ("12
// Unit|12|") or cost ("|12") as stored; the line is then put back as it was.
class RecipeCellTypingTest : public RecipeWindowClickTest {
protected:
    static constexpr qint32 cheeseburger = 151;
    static constexpr qint32 buns = 136;

    QString storedAfter(int column, const char* typedNext, const std::function<bool()>& awayAndBack)
    {
        const QStringList linesBefore = storedLines(cheeseburger);
        const QStringList bunsBefore = line().split(u'|');
        EXPECT_EQ(bunsBefore.size(), 3);
        openOn(cheeseburger);
        showAnotherWindow();
        auto& grid = find<ui::DataGrid>(QStringLiteral("grdRecipe"));
        int row = -1;
        for (int at = 0; at < grid.model()->rowCount(); ++at)
            if (grid.model()->index(at, 1).data().toString() == QString::number(buns))
                row = at;
        EXPECT_GE(row, 0);
        const QModelIndex cell = grid.model()->index(row, column);
        realClickAt(*grid.viewport(), grid.visualRect(cell).center());
        realClickAt(*grid.viewport(), grid.visualRect(cell).center(), 1, 2);
        realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
        realType(QStringLiteral("1"));
        EXPECT_TRUE(grid.hasOpenCell());
        EXPECT_TRUE(awayAndBack());
        EXPECT_TRUE(grid.hasOpenCell()) << "the user is not in the cell";
        realType(QString::fromLatin1(typedNext));
        realKeys({QStringLiteral("key"), QStringLiteral("Return")});
        realClick(find<QPushButton>(QStringLiteral("cmdToolBarExit")));
        letEventsRun();
        EXPECT_FALSE(recipes::frmItemRecipe::isLoaded());
        const QStringList stored = line().split(u'|');
        EXPECT_EQ(storedLines(cheeseburger).size(), linesBefore.size());
        session.dbCompany.execute(
            QStringLiteral("UPDATE Recipes SET [Quantity Description] = ?, [Unit LCD Quantity] "
                           "= ?, [Temp Cost] = ? WHERE [List Number] = ? AND [Item Record Number] "
                           "= ?"),
            {Value(bunsBefore[0]), Value(bunsBefore[1].toDouble()),
             bunsBefore[2].isEmpty() ? Value::null() : Value(bunsBefore[2].toDouble()), Value(cheeseburger),
             Value(buns)},
            db::OnRowError::Fail);
        ui::Workspace::current()->unloadAll(ui::UnloadMode::Code);
        letEventsRun();
        return column == 5 ? stored.mid(0, 2).join(u'|') + u'|' : u'|' + stored[2];
    }

private:
    QString line()
    {
        db::Recordset stored = session.dbCompany.openRecordset(
            QStringLiteral("SELECT [Quantity Description] & '|' & [Unit LCD Quantity] & '|' & [Temp Cost] AS "
                           "Line FROM Recipes WHERE [List Number] = ? AND [Item Record Number] = ?"),
            db::RecordsetType::Snapshot, {Value(cheeseburger), Value(buns)});
        return stored.value(u"Line").toText();
    }
};

// The keyboard taken out of the window and back (Alt+Tab to another program and back, a click on the other
// program and one on the recipe window's title bar, a click on another window of the program and back on the
// recipe window's title bar): what is typed next goes after the "1", a portion of 12 units, a cost of 12 a
// unit. Another window leaves the cell as Tab does: a portion of "1" is taken as 1 Unit, and the window says
// so; the cell the user comes back to holds the "1" as typed.
TEST_F(RecipeCellTypingTest, TheKeysTypedAfterTheKeyboardWentOutOfTheWindowAndBackGoOnInTheCell)
{
    struct Case {
        int column;
        const char* typedNext;
        AwayRoad road;
        const char* stored;
        bool toldOfTheUnit;
    };
    const Case cases[] = {
        {5, "2 Unit", AwayRoad::AltTabToAnotherProgram, "12 Unit|12|", false},
        {5, "2 Unit", AwayRoad::ClickOnAnotherProgram, "12 Unit|12|", false},
        {5, "2 Unit", AwayRoad::AnotherWindowOfTheProgram, "12 Unit|12|", true},
        {2, "2", AwayRoad::AltTabToAnotherProgram, "|12", false},
        {2, "2", AwayRoad::ClickOnAnotherProgram, "|12", false},
        {2, "2", AwayRoad::AnotherWindowOfTheProgram, "|12", false},
    };
    AnotherProgram program;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column == 5 ? "portion, " : "cost, ") + awayRoadName(c.road));
        const std::size_t told = ui.messages().size();
        if (c.toldOfTheUnit)
            ui.answerMessage(ui::Answer::OK);
        EXPECT_EQ(
            storedAfter(c.column, c.typedNext, [&] { return realAwayAndBack(c.road, window(), program); }),
            QString::fromLatin1(c.stored));
        ASSERT_EQ(ui.messages().size(), told + (c.toldOfTheUnit ? 1 : 0));
        if (c.toldOfTheUnit) {
            EXPECT_TRUE(ui.messages().back().text.contains(QStringLiteral("assumes you mean ' 1 Unit'")));
        }
    }
}

// The main window's menu bar taking the keyboard and giving it back (MenuBarRoads.h): the portion "1" then "2
// Unit" is 12 units, the cost "1" then "2" is 12 a unit.
TEST_F(RecipeCellTypingTest, TheKeysTypedAfterTheMenuBarHeldThemGoOnInTheCell)
{
    giveMenus(mainWindow());
    for (const MenuRoad road : menuRoads) {
        SCOPED_TRACE(menuRoadName(road));
        const auto menuAndBack = [&] { return realMenuAndBack(road, mainWindow()).keysBack; };
        EXPECT_EQ(storedAfter(5, "2 Unit", menuAndBack), QStringLiteral("12 Unit|12|"));
        EXPECT_EQ(storedAfter(2, "2", menuAndBack), QStringLiteral("|12"));
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
    }
}

// The roads out of the recipe window with the window system's own clicks and keys, taken while a cell of Beef
// Meatballs' Ground Beef line (8 Lb at 4.4500) is being typed, opened by a double click: Exit clicked, Alt+X,
// the close box, Window > Close All, Main (the item window takes its place), a click on a row of the item
// list and Select, then the close box. Every road stores the cell as Tab would: the cost 12 costs the line
// 96, the portion 10 Oz costs it 2.7813; nothing is said.
class RecipeClosingRoadTest : public RecipeWindowClickTest {
protected:
    static constexpr qint32 heavyCream = 106;

    enum class Road { Exit, AltX, CloseBox, CloseAll, Main, ItemListSelect };

    static const char* roadName(Road road)
    {
        switch (road) {
        case Road::Exit:
            return "Exit";
        case Road::AltX:
            return "Alt+X";
        case Road::CloseBox:
            return "the close box";
        case Road::CloseAll:
            return "Window > Close All";
        case Road::Main:
            return "Main";
        case Road::ItemListSelect:
            return "a row of the item list, Select, the close box";
        }
        return "";
    }

    // The cell of `column` opened by a double click and `typed` typed over what it held.
    void typeIntoCell(int column, const QString& typed)
    {
        openOn(beefMeatballs);
        auto& grid = find<ui::DataGrid>(QStringLiteral("grdRecipe"));
        const QModelIndex cell = grid.model()->index(0, column);
        realClickAt(*grid.viewport(), grid.visualRect(cell).center());
        realClickAt(*grid.viewport(), grid.visualRect(cell).center(), 1, 2);
        realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
        realType(typed);
        EXPECT_TRUE(grid.hasOpenCell());
    }

    void take(Road road)
    {
        switch (road) {
        case Road::Exit:
            realClick(find<QPushButton>(QStringLiteral("cmdToolBarExit")));
            break;
        case Road::AltX:
            realKeys({QStringLiteral("key"), QStringLiteral("alt+x")});
            break;
        case Road::CloseBox:
            realClickTitleBar(*window().subWindow(), QStyle::SC_TitleBarCloseButton);
            break;
        case Road::CloseAll:
            realMenuCommand(mainWindow(), QStringLiteral("Wi&ndow"), QStringLiteral("&Close All"));
            break;
        case Road::Main:
            realClick(find<QPushButton>(QStringLiteral("cmdToolBarViewMain")));
            break;
        case Road::ItemListSelect: {
            auto& items = find<ui::DataGrid>(QStringLiteral("grdPickList"));
            const std::optional<QPoint> row =
                rowShowing(items, stored(heavyCream, QStringLiteral("Item Name")).toText());
            ASSERT_TRUE(row);
            realClickAt(*items.viewport(), *row);
            realClick(find<QPushButton>(QStringLiteral("cmdPickListInsert")));
            EXPECT_EQ(shownItem(), QString::number(heavyCream));
            realClickTitleBar(*window().subWindow(), QStyle::SC_TitleBarCloseButton);
            break;
        }
        }
        letEventsRun();
    }

    void putTheLineBack()
    {
        ui::Workspace::current()->unloadAll(ui::UnloadMode::Code);
        letEventsRun();
        putGroundBeefLineBack();
    }
};

TEST_F(RecipeClosingRoadTest, EveryRoadStoresTheCellBeingTyped)
{
    giveMenus(mainWindow());
    struct Case {
        int column;
        const char* typed;
        const char* stored;
    };
    const Case cost{2, "12", "12|8 Lb|128|96.0000"};
    const Case portion{5, "10 Oz", "4.4500|10 Oz|10|2.7813"};
    for (const Road road :
         {Road::Exit, Road::AltX, Road::CloseBox, Road::CloseAll, Road::Main, Road::ItemListSelect})
        for (const Case& c : {cost, portion}) {
            // The portion's cell makes the finder a list of measures, no item to select.
            if (road == Road::ItemListSelect && c.column == portion.column)
                continue;
            SCOPED_TRACE(std::string(roadName(road)) + ", " + c.typed);
            typeIntoCell(c.column, QString::fromLatin1(c.typed));
            take(road);
            if (road == Road::Main)
                EXPECT_EQ(ui::Workspace::current()->activeForm(), &items::frmItemMain::instance());
            else
                EXPECT_FALSE(recipes::frmItemRecipe::isLoaded());
            EXPECT_EQ(groundBeefLine(), c.stored);
            EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
            putTheLineBack();
        }
}

// A cost the cell refuses, then Alt+X: refused once in words, the window stays with the cell open on the
// text, and Alt+X again closes it once the cost is put right.
TEST_F(RecipeClosingRoadTest, AltXWithARefusedCostKeepsTheWindowWithTheText)
{
    typeIntoCell(2, QStringLiteral("1,5"));
    ui.answerMessage(ui::Answer::OK);
    take(Road::AltX);
    ASSERT_TRUE(recipes::frmItemRecipe::isLoaded());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().front().title, QStringLiteral("Entry Not Stored"));
    auto& grid = find<ui::DataGrid>(QStringLiteral("grdRecipe"));
    ASSERT_TRUE(grid.hasOpenCell());
    EXPECT_EQ(grid.cellTextShown(2), QStringLiteral("1,5"));
    EXPECT_EQ(groundBeefLine(), "4.4500|8 Lb|128|35.6000");
    realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    realType(QStringLiteral("12"));
    take(Road::AltX);
    EXPECT_FALSE(recipes::frmItemRecipe::isLoaded());
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(groundBeefLine(), "12|8 Lb|128|96.0000");
    putTheLineBack();
}

} // namespace

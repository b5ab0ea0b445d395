// The list selection window: the lists of a type, the search, the hand-over to the list processing
// window and to New List Options.

#include <memory>

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "lists/ListFixture.h"
#include "lists/ListWindows.h"
#include "lists/frmListMain.h"
#include "lists/frmListSelect.h"
#include "lists/frmNewListOptions.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"
#include "shell/frmMainMenuMDI.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;
using ui::testing::CallKind;
using ui::testing::control;
using ui::testing::UiCall;

// Helpers that reach the selection window through its control names, as a user would, and read the
// list under the cursor from the grid's recordset.
class ListSelectWindowTest : public ListWindowTest {
protected:
    static ui::DataGrid& grid(frmListSelect& window)
    {
        return control<ui::DataGrid>(window, QStringLiteral("grdSelections"));
    }
    static QString current(frmListSelect& window, const char* field)
    {
        // Reads the grid's own recordset at its current row, so the answer changes with the
        // cursor. The value comes as text whatever the field's type.
        return grid(window).recordset().value(QString::fromLatin1(field)).toText();
    }
    static QString caption(QWidget& window, const char* name)
    {
        // The control has to be a label or some kind of button; whatever is not a label is taken
        // for a button without a further check.
        QWidget& found = ui::testing::findControl(window, QString::fromLatin1(name));
        if (auto* label = qobject_cast<QLabel*>(&found))
            return label->text();
        return qobject_cast<QAbstractButton*>(&found)->text();
    }
    void typeSearch(frmListSelect& window, const QString& text)
    {
        // Types after the text that is already in the box. A test that wants to start over uses
        // replaceText instead.
        ui::testing::typeText(control<ui::TextBox>(window, QStringLiteral("txtSearch")), text);
    }
    void pressInSearch(frmListSelect& window, Qt::Key key)
    {
        ui::testing::pressKey(control<ui::TextBox>(window, QStringLiteral("txtSearch")), key);
    }
    qsizetype beeps() const
    {
        // Counts the beeps since the calls were last cleared, so a test that looks at a single key
        // press clears them first.
        return std::count_if(ui.calls().begin(), ui.calls().end(),
                             [](const UiCall& call) { return call.kind == CallKind::Beep; });
    }
    // Two titles begin with the same four letters in different case, which lets the search tests
    // tell a match on "week" from a longer one. Party stands last, so the end of the list is a row
    // of its own.
    void addWeeks(const QString& type)
    {
        addList({.type = type, .serial = 1, .title = QStringLiteral("Week 1")});
        addList({.type = type, .serial = 2, .title = QStringLiteral("weekend")});
        addList({.type = type, .serial = 3, .title = QStringLiteral("Party")});
    }
};

TEST_F(ListSelectWindowTest, EachTypeShowsItsOwnListsUnderItsDescription)
{
    struct Case {
        const char* code;
        const char* description;
    };
    const Case cases[] = {{"OH", "Stock On Hand Log"}, {"RE", "Receiving Log"},  {"SS", "Sales Log"},
                          {"PR", "Production Log"},    {"PO", "Purchase Order"}, {"QU", "Quote Request"},
                          {"RQ", "Requisition"},       {"TS", "Transfer Log"},   {"WS", "Waste Log"}};
    // The lists of all nine types go on file before a window opens, so each window has others to
    // leave out. Serial 7 is added before 3 to show that the rows are sorted by number and not by
    // the order they were added.
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        addList({.type = code, .serial = 7});
        addList({.type = code, .serial = 3});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        frmListSelect& window = *openSelection(QString::fromLatin1(c.code));
        const QString description = QString::fromLatin1(c.description);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("List Selection Window"));
        EXPECT_EQ(caption(window, "lblSource"), description + QStringLiteral("s by Serial Number"));
        // The ampersand is part of the button's text and marks the letter that works as its
        // shortcut.
        EXPECT_EQ(caption(window, "cmdSelectList"), QStringLiteral("&Work on Selected ") + description);
        EXPECT_EQ(caption(window, "cmdMakeNewList"), QStringLiteral("&Make New ") + description);
        // Walks a clone, which has a position of its own, so the grid's cursor stays where it is.
        db::Recordset rows = grid(window).recordset().clone();
        QStringList combos;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            combos << rows.value(u"Combo Number").toText();
        EXPECT_EQ(combos, (QStringList{QString::fromLatin1(c.code) + QStringLiteral("00000003"),
                                       QString::fromLatin1(c.code) + QStringLiteral("00000007")}));
        // Closes the window and lets the events run, so that the next type gets a newly opened
        // window.
        window.Unload();
        ui::testing::letEventsRun();
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ListSelectWindowTest, TheGridShowsSixFixedColumnsAndTheSearchOffersThem)
{
    addWeeks(QStringLiteral("WS"));
    frmListSelect& window = *openSelection(QStringLiteral("WS"));
    ui::DataGrid& columns = grid(window);
    struct Expected {
        const char* caption;
        const char* field;
        int width;
    };
    // The captions differ from the field names behind them: the serial number column shows the
    // combo number, and the posting status comes from a message field. Widths are in twips.
    const Expected expected[] = {{"Serial Number", "Combo Number", 1400},
                                 {"List Title", "Title", 2500},
                                 {"List ID", "ID", 1300},
                                 {"Date", "Date", 800},
                                 {"Report Class", "Report Class Description", 1800},
                                 {"Posting Status", "Posting Message", 1500}};
    // The counts are asserted before the loop, because it indexes both the grid and the search box
    // up to 5.
    ASSERT_EQ(columns.columnCount(), 6);
    ui::ComboBox& search = control<ui::ComboBox>(window, QStringLiteral("cboSelect"));
    ASSERT_EQ(search.count(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(columns.column(i).caption, QString::fromLatin1(expected[i].caption));
        EXPECT_EQ(columns.column(i).dataField, QString::fromLatin1(expected[i].field));
        EXPECT_EQ(columns.column(i).widthTwips, expected[i].width);
        EXPECT_EQ(columns.column(i).alignment, ui::ColumnAlignment::Left);
        EXPECT_TRUE(columns.column(i).locked);
        EXPECT_EQ(search.itemText(i), QString::fromLatin1(expected[i].caption));
    }
    EXPECT_EQ(search.listIndex(), 0);
    EXPECT_EQ(current(window, "Report Class Description"), QStringLiteral("Food"));
    EXPECT_EQ(current(window, "Posting Message"), QStringLiteral("Unposted"));
}

TEST_F(ListSelectWindowTest, WithNoListsOfTheTypeItOffersToStartOne)
{
    // Lists of another type are on file, so the offer depends on the chosen type having none and
    // not on an empty table.
    addWeeks(QStringLiteral("OH"));
    // Starts the field at 0, so that a value written by the window can be told from one that was
    // there before.
    company().execute(
        QStringLiteral("UPDATE [General Setups] SET N5 = 0 WHERE [Setup] = 'New List Immediate'"));
    const auto importance = [this] {
        return value(QStringLiteral("SELECT N5 FROM [General Setups] WHERE [Setup] = 'New List Immediate'"))
            .toInteger();
    };

    // No: the window closes and nothing is written.
    ui.answerMessage(Answer::No);
    // The returned window is not kept, because the answer No closes it while it opens.
    openSelection(QStringLiteral("TS"));
    ui::testing::letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("There are no Transfer Logs on file.  Do you want to start a new one?"));
    EXPECT_EQ(ui.messages()[0].title, QString());
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Question);
    EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::YesNo);
    // The beep comes before the question.
    EXPECT_EQ(ui.calls().front().kind, CallKind::Beep);
    EXPECT_FALSE(frmListSelect::isLoaded());
    EXPECT_EQ(importance(), 0);

    // Yes: New List Options opens on the type to make.
    ui.clearCalls();
    ui.answerMessage(Answer::Yes);
    openSelection(QStringLiteral("TS"));
    ui::testing::letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_FALSE(frmListSelect::isLoaded());
    // The number written depends on the type to be made: 4 for TS here, 5 for RQ below and 6 for
    // PO in the next test.
    EXPECT_EQ(importance(), 4);
    ASSERT_TRUE(frmNewListOptions::isLoaded());
    EXPECT_EQ(control<ui::TextBox>(frmNewListOptions::instance(), QStringLiteral("txt"), 0).text(),
              QStringLiteral("Transfer Log"));
    frmNewListOptions::instance().Unload(ui::UnloadMode::Code);
    ui::testing::letEventsRun();

    // Yes with New List Options there: it opens with no list to come back to.
    standInFor(Related::NewListOptions);
    ui.answerMessage(Answer::Yes);
    openSelection(QStringLiteral("RQ"));
    ui::testing::letEventsRun();
    ASSERT_NE(related(Related::NewListOptions), nullptr);
    // The tag carries the counter of the list to come back to, and 0 means none.
    EXPECT_EQ(related(Related::NewListOptions)->tag(), QStringLiteral("0"));
    EXPECT_EQ(importance(), 5);
    EXPECT_FALSE(frmListSelect::isLoaded());
}

TEST_F(ListSelectWindowTest, MakeNewHandsOverTheListUnderTheCursor)
{
    standInFor(Related::NewListOptions);
    addWeeks(QStringLiteral("PO"));
    frmListSelect& window = *openSelection(QStringLiteral("PO"));
    // Moves to the last list first, so that handing over the first row by default would not pass.
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdPosition"), 1));
    // Read before the button is pressed, since the selection window and its grid are closed by the
    // hand-over.
    const QString counter = current(window, "List Counter");
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdMakeNewList")));
    ui::testing::letEventsRun();
    ASSERT_NE(related(Related::NewListOptions), nullptr);
    // What is handed over is the list's counter, not its combo number.
    EXPECT_EQ(related(Related::NewListOptions)->tag(), counter);
    EXPECT_EQ(value(QStringLiteral("SELECT N5 FROM [General Setups] WHERE [Setup] = 'New List Immediate'"))
                  .toInteger(),
              6);
    EXPECT_FALSE(frmListSelect::isLoaded());
    // A depth of 0 shows that each hourglass put up on the way was taken down again.
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

TEST_F(ListSelectWindowTest, TypingFindsByTheChosenColumnAndFallsBackToTheLastMatch)
{
    addWeeks(QStringLiteral("RE"));
    frmListSelect& window = *openSelection(QStringLiteral("RE"));
    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboSelect")),
                             QStringLiteral("List Title"));

    // A miss before any match: the first list whose title is not empty.
    typeSearch(window, QStringLiteral("x"));
    EXPECT_EQ(current(window, "Combo Number"), QStringLiteral("RE00000001"));
    EXPECT_EQ(beeps(), 1);

    // Letter case aside, the first list in serial order whose title starts with the text.
    ui::testing::replaceText(control<ui::TextBox>(window, QStringLiteral("txtSearch")),
                             QStringLiteral("WEEKE"));
    // "WEEK" would stop at Week 1, the first list; the fifth letter is what leads on to weekend.
    EXPECT_EQ(current(window, "Combo Number"), QStringLiteral("RE00000002"));
    // Makes the text WEEKEq, which no title starts with. The cursor stays on the last match and
    // the typed text is kept as it is, not cut back to what matched.
    typeSearch(window, QStringLiteral("q"));
    EXPECT_EQ(current(window, "Combo Number"), QStringLiteral("RE00000002"));
    EXPECT_EQ(control<ui::TextBox>(window, QStringLiteral("txtSearch")).text(), QStringLiteral("WEEKEq"));

    // Another column.
    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboSelect")),
                             QStringLiteral("Date"));
    ui::testing::replaceText(control<ui::TextBox>(window, QStringLiteral("txtSearch")),
                             QStringLiteral("3/4"));
    // The cursor goes back up from RE00000002 to RE00000001, so a search is not limited to the
    // rows below the current one.
    EXPECT_EQ(current(window, "Combo Number"), QStringLiteral("RE00000001"));
}

TEST_F(ListSelectWindowTest, ArrowsStepOneListAndBeepAtTheEnds)
{
    addWeeks(QStringLiteral("SS"));
    frmListSelect& window = *openSelection(QStringLiteral("SS"));
    struct Step {
        Qt::Key key;
        const char* lands;
        bool beeps;
    };
    // With three lists, the second press down reaches the last one and beeps on arrival; the third
    // cannot move and beeps again. Going up works the same way at the first list.
    const Step steps[] = {{Qt::Key_Down, "SS00000002", false}, {Qt::Key_Down, "SS00000003", true},
                          {Qt::Key_Down, "SS00000003", true},  {Qt::Key_Up, "SS00000002", false},
                          {Qt::Key_Up, "SS00000001", true},    {Qt::Key_Up, "SS00000001", true}};
    for (const Step& step : steps) {
        // Cleared before each press, so that the count below belongs to this press alone.
        ui.clearCalls();
        pressInSearch(window, step.key);
        EXPECT_EQ(current(window, "Combo Number"), QString::fromLatin1(step.lands));
        EXPECT_EQ(beeps(), step.beeps ? 1 : 0) << step.lands;
    }
    // Of the two position buttons, index 1 goes to the last list and index 0 to the first.
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdPosition"), 1));
    EXPECT_EQ(current(window, "Combo Number"), QStringLiteral("SS00000003"));
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdPosition"), 0));
    EXPECT_EQ(current(window, "Combo Number"), QStringLiteral("SS00000001"));
}

TEST_F(ListSelectWindowTest, WorkOnSelectedHandsTheListToTheListWindow)
{
    // The list's type would ask both questions were it chosen in the list window itself.
    setListType(QStringLiteral("PR"), QStringLiteral("[Update] = True, [Offer to Reset] = True"));
    addStockList(QStringLiteral("PR"), 1);
    addStockList(QStringLiteral("PR"), 2);
    // Runs one way of choosing a list from opening to closing, so the three ways are held to the
    // same result. An ASSERT that fails in here leaves the lambda and not the test, so the
    // remaining ways are still tried.
    const auto handOver = [this](const std::function<void(frmListSelect&)>& how) {
        frmListSelect& window = *openSelection(QStringLiteral("PR"));
        // Chooses the second list, so that PR00000002 in the list window can come from nothing but
        // the cursor.
        ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdPosition"), 1));
        how(window);
        ui::testing::letEventsRun();
        EXPECT_FALSE(frmListSelect::isLoaded());
        ASSERT_TRUE(frmListMain::isLoaded());
        frmListMain& list = frmListMain::instance();
        EXPECT_EQ(list.tag(), QString());
        EXPECT_EQ(control<ui::TextBox>(list, QStringLiteral("txtCombo")).text(),
                  QStringLiteral("PR00000002"));
        // The list window is closed after each way; otherwise the next check that it is loaded
        // would be met by the old one.
        list.Unload();
        ui::testing::letEventsRun();
    };
    handOver([](frmListSelect& window) {
        ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdSelectList")));
    });
    // The Return key in the search box does the same as the button, and so does a double click on
    // the grid.
    handOver([this](frmListSelect& window) { pressInSearch(window, Qt::Key_Return); });
    handOver([](frmListSelect& window) { Q_EMIT grid(window).DblClick(); });
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

TEST_F(ListSelectWindowTest, OnALowMainWindowTheListWindowOpensInTheCorner)
{
    addStockList(QStringLiteral("OH"), 1);
    // Lowers the main window to 6000 twips and leaves its width, so height alone is what sends the
    // list window to the corner.
    mainWindow().resize(mainWindow().width(), ui::twipsToPixels(6000));
    frmListSelect& window = *openSelection(QStringLiteral("OH"));
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdSelectList")));
    ui::testing::letEventsRun();
    const QMdiSubWindow& frame = *frmListMain::instance().subWindow();
    EXPECT_EQ(frame.pos(), QPoint(0, 0));
}

TEST_F(ListSelectWindowTest, AnotherActiveWindowClosesIt)
{
    addWeeks(QStringLiteral("QU"));
    openSelection(QStringLiteral("QU"));
    ASSERT_TRUE(frmListSelect::isLoaded());
    standInFor(Related::NewListOptions);
    // Showing the other window makes it the active one, and this is enough for the selection
    // window to close itself.
    shell::loadForm(QStringLiteral("frmNewListOptions")).Show();
    ui::testing::letEventsRun();
    EXPECT_FALSE(frmListSelect::isLoaded());
}

TEST_F(ListSelectWindowTest, TheWindowKeepsItsDesignSizeAtLeast)
{
    addWeeks(QStringLiteral("QU"));
    frmListSelect& window = *openSelection(QStringLiteral("QU"));
    QMdiSubWindow& frame = *window.subWindow();
    // Reads a size back in twips. It comes from whole pixels, so it can differ a little from the
    // twips that were asked for.
    const auto sizeTwips = [](const QWidget& widget) {
        return QPoint(ui::pixelsToTwips(widget.width()), ui::pixelsToTwips(widget.height()));
    };
    // Sizes in whole pixels.
    const auto shown = [](int width, int height) {
        return QPoint(ui::pixelsToTwips(ui::twipsToPixels(width)),
                      ui::pixelsToTwips(ui::twipsToPixels(height)));
    };
    // The window opens at three quarters of the main window's outer size, in each direction.
    EXPECT_EQ(sizeTwips(frame), QPoint(ui::pixelsToTwips(mainWindow().frameGeometry().width()) * 3 / 4,
                                       ui::pixelsToTwips(mainWindow().frameGeometry().height()) * 3 / 4));
    // The first size is too narrow, the second too low and the third large enough. At 15 twips a
    // pixel, 9900 and 7950 are 660 and 530 whole pixels, so the third can be compared without
    // rounding.
    for (const QPoint& asked : {QPoint(5000, 9000), QPoint(9900, 6000), QPoint(9900, 7950)}) {
        window.resizeTwips(asked.x(), asked.y());
        ui::testing::letEventsRun();
        // One side under its least size brings both back to the design: 5000 x 9000 gives 8385 x
        // 6505 and does not keep the 9000.
        const bool under = asked.x() < 8385 || asked.y() < 6505;
        EXPECT_EQ(sizeTwips(frame), under ? shown(8385, 6505) : asked) << asked.x() << "x" << asked.y();
    }
    // Minimised, nothing inside changes; a double click on the background returns to the design size.
    frame.showMinimized();
    ui::testing::letEventsRun();
    frame.showNormal();
    ui::testing::letEventsRun();
    // The frame was last set to 9900 x 7950, larger than the design, so the double click has a
    // size to change. The point near the corner lies on the background and not on a control.
    QTest::mouseDClick(&window, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(sizeTwips(frame), shown(8385, 6505));

    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdToolBarHelp")));
    EXPECT_EQ(ui.calls().back(), (UiCall{CallKind::Help, QString(), QStringLiteral("50100")}));
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExit")));
    ui::testing::letEventsRun();
    EXPECT_FALSE(frmListSelect::isLoaded());
}

// The nine Worklists entries of the main menu open the window on their own type.
class WorklistsMenuTest : public ShellTest {
protected:
    // The start-up has to succeed before a menu entry is used. The calls are cleared last, so that
    // messages shown during start-up do not count in the tests.
    WorklistsMenuTest()
    {
        main = std::make_unique<shell::frmMainMenuMDI>(programFolder());
        main->show();
        EXPECT_TRUE(main->startUp());
        registerListWindows();
        ui.clearCalls();
    }
    // The body runs before the members are destroyed, so the child windows are unloaded while the
    // main window still exists.
    ~WorklistsMenuTest() override { main->workspace().unloadAll(ui::UnloadMode::Code); }

    std::unique_ptr<shell::frmMainMenuMDI> main;
};

TEST_F(WorklistsMenuTest, EachEntryOpensTheSelectionWindowOfItsType)
{
    // The menu's indexes are not continuous: 3 is left out, so the nine types lie between 0 and 9
    // and an entry's place in this table is not its index.
    const std::pair<int, const char*> entries[] = {{0, "OH"}, {1, "RE"}, {2, "SS"}, {4, "PR"}, {5, "PO"},
                                                   {6, "QU"}, {7, "RQ"}, {8, "TS"}, {9, "WS"}};
    db::Database company = session.dbCompany;
    // One list of each type is enough to make the window open with rows; a type without any would
    // bring up the offer to start a new list instead.
    for (const auto& [index, code] : entries)
        company.execute(QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number]) "
                                       "VALUES (?, 1, ?)"),
                        {Value(QString::fromLatin1(code)),
                         Value(QString::fromLatin1(code) + QStringLiteral("00000001"))});
    for (const auto& [index, code] : entries) {
        SCOPED_TRACE(code);
        main->menuEntry(QStringLiteral("mnuLists_Enter(%1)").arg(index))->trigger();
        ui::testing::letEventsRun();
        ASSERT_TRUE(frmListSelect::isLoaded());
        frmListSelect& window = frmListSelect::instance();
        // The window keeps the type's code in this label, which shows directly which type the menu
        // entry passed on.
        EXPECT_EQ(window.carrierLabel(QStringLiteral("lblListCode"))->text(), QString::fromLatin1(code));
        EXPECT_EQ(control<ui::DataGrid>(window, QStringLiteral("grdSelections")).recordset().recordCount(),
                  1);
        // Unloaded after each entry, so that the next one has to open the window itself and cannot
        // pass on the one left over.
        window.Unload();
        ui::testing::letEventsRun();
    }
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace

namespace {

using namespace vesk;
using namespace vesk::lists;

class ListSelectReopenTest : public ListWindowTest {};

// The Worklists menu chooses another type while the window shows the lists of one: the window shows
// the lists of the type chosen last.
TEST_F(ListSelectReopenTest, AnotherTypeChosenWhileTheWindowIsOpenShowsItsLists)
{
    // The two lists differ in type and serial number, so a row left over from the first type would
    // show up among the combo numbers.
    addList({.type = QStringLiteral("SS"), .serial = 1});
    addList({.type = QStringLiteral("WS"), .serial = 4});
    frmListSelect& window = *openSelection(QStringLiteral("SS"));
    ASSERT_EQ(ui::testing::control<QLabel>(window, QStringLiteral("lblSource")).text(),
              QStringLiteral("Sales Logs by Serial Number"));
    // Comparing the addresses proves that the window was used again and that no second one was
    // opened.
    ASSERT_EQ(openSelection(QStringLiteral("WS")), &window) << "the same window, still open";
    EXPECT_EQ(ui::testing::control<QLabel>(window, QStringLiteral("lblSource")).text(),
              QStringLiteral("Waste Logs by Serial Number"));
    db::Recordset rows =
        ui::testing::control<ui::DataGrid>(window, QStringLiteral("grdSelections")).recordset().clone();
    QStringList combos;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        combos << rows.value(u"Combo Number").toText();
    // The whole result is compared, so the rows of the first type have to be gone and not merely
    // joined by the new one.
    EXPECT_EQ(combos, QStringList{QStringLiteral("WS00000004")});
}

} // namespace

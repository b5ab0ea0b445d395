// The list processing window's frame: the hand-over of a list, what it remembers while another window
// is active, the start-up navigator's steps, its layout, its buttons, its tabs and the windows it opens.

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "finders/PickListSorts.h"
#include "lists/ListFixture.h"
#include "lists/frmListMain.h"
#include "lists/frmListSelect.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;
using ui::testing::CallKind;
using ui::testing::control;
using ui::testing::UiCall;

class ListMainWindowTest : public ListWindowTest {
protected:
    // Reads the number from the text box on the window and not from the recordset, so it tells
    // which list the user sees.
    static QString combo(frmListMain& window)
    {
        return control<ui::TextBox>(window, QStringLiteral("txtCombo")).text();
    }
    static ui::TabStrip& tabs(frmListMain& window)
    {
        return control<ui::TabStrip>(window, QStringLiteral("VSIndexMain"));
    }
    // Splits the combo number into the key of the lines: "OH00000002" gives type 'OH' and, as
    // toInt drops the leading zeros, serial 2. The quantities come back in line order joined by
    // blanks, such as "2 3 0", so one comparison covers the whole list.
    QString quantities(const QString& comboNumber)
    {
        return column(QStringLiteral("SELECT Quantity FROM [List Bodies] WHERE [Type] = '") +
                      comboNumber.left(2) + QStringLiteral("' AND [Serial Number] = ") +
                      QString::number(comboNumber.mid(2).toInt()) + QStringLiteral(" ORDER BY [Line Number]"))
            .join(u' ');
    }
    // The list chosen in the List Selection Window of its type by a double-click on its row.
    void chooseInSelectionWindow(const QString& comboNumber)
    {
        frmListSelect* selection = openSelection(comboNumber.left(2));
        // A failed ASSERT leaves only this helper, not the calling test. The helper must return
        // void for ASSERT to compile, and callers check the shown list afterwards.
        ASSERT_NE(selection, nullptr);
        // Moves the window's recordset to the list first. The grid is then made to follow, because
        // the click position is taken from the grid's current row.
        control<ui::DataControl>(*selection, QStringLiteral("datSelections"))
            .recordset()
            .findFirst(QStringLiteral("[Combo Number] = '") + comboNumber + u'\'');
        auto& rows = control<ui::DataGrid>(*selection, QStringLiteral("grdSelections"));
        rows.followRecordset();
        // visualRect answers in viewport coordinates, which is why the mouse events below go to
        // the viewport and not to the grid itself.
        const QPoint row = rows.visualRect(rows.currentIndex()).center();
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(rows.viewport(), Qt::LeftButton, {}, row);
        ui::testing::letEventsRun();
    }
    // Reads the status from the list header's row, so a test sees what was stored and not what the
    // window shows. The posting tests expect 1 after a post and 0 after an unpost.
    qint16 postedStatus(const QString& comboNumber)
    {
        return value(QStringLiteral("SELECT [Posted Status] FROM [List Headers] WHERE [Combo Number] = '") +
                     comboNumber + u'\'')
            .toInteger();
    }
    static int widthTwips(QWidget& widget) { return ui::pixelsToTwips(widget.width()); }
    // What the lines grid's columns lack to show whole, in pixels: the columns narrower than their
    // heading and rows on screen, and those past the right edge.
    static int linesLackingPixels(frmListMain& window)
    {
        // Adds up two shortfalls, so that 0 means the visible columns are wide enough and also fit
        // side by side without scrolling.
        ui::DataGrid& lines = control<ui::DataGrid>(window, QStringLiteral("grdLists"));
        // QTableView declares sizeHintForColumn protected while QAbstractItemView has it public,
        // so the call has to go through a reference to the base view.
        const QAbstractItemView& rows = lines;
        int columns = 0;
        int lacking = 0;
        for (int position = 0; position < lines.columnCount(); ++position) {
            if (lines.isColumnHidden(position))
                continue;
            const int shown = lines.horizontalHeader()->sectionSize(position);
            // The wider of the heading's need and the cells' need counts, as a column is cut off
            // when either does not fit.
            const int whole = std::max(lines.horizontalHeader()->sectionSizeHint(position),
                                       rows.sizeHintForColumn(position));
            // The floor of 0 keeps a roomy column from making up for a narrow one. With needs of
            // 80 and 50 pixels and widths of 60 and 70 the result is 20, not 0.
            lacking += std::max(0, whole - shown);
            columns += shown;
        }
        // Columns that are wide enough can still run out of the view: 500 pixels of columns in a
        // viewport of 460 add 40.
        return lacking + std::max(0, columns - lines.viewport()->width());
    }
    // What the lines grid took of the window's gain: the pick list's narrow width less what it shows.
    int linesShareTwips(frmListMain& window, int gain)
    {
        // With a gain of 2940 the pick list would be 1815 + 2940 = 4755 twips wide if it took
        // everything. If it shows 3255, the share is 1500.
        return shownTwips(1815 + gain) - widthTwips(control(window, QStringLiteral("fraPickListGrid")));
    }
    // Sends a length through whole pixels and back, so that an expected value carries the same
    // rounding as a measured one. At 96 dpi a pixel is 15 twips, and 6415 twips is no whole number
    // of pixels, so comparing with the raw figure would fail.
    static int shownTwips(int twips) { return ui::pixelsToTwips(ui::twipsToPixels(twips)); }
};

TEST_F(ListMainWindowTest, AHandedOverListShowsWithoutTheQuestionsButItsResetsApply)
{
    // The type's options have to be in place before the window opens, since the hand-over already
    // applies them.
    setListType(QStringLiteral("OH"),
                QStringLiteral("[Update] = True, [Offer to Reset] = True, [Qty Reset] = True"));
    addStockList(QStringLiteral("OH"), 1);
    addStockList(QStringLiteral("OH"), 2);

    frmListMain& window = openListWindow(QStringLiteral("OH00000002"));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(window.tag(), QString());
    EXPECT_EQ(combo(window), QStringLiteral("OH00000002"));
    EXPECT_EQ(pickRows(window).value(u"Combo Number").toText(), QStringLiteral("OH00000002"));
    // Stock lists start with the quantities 2 3 0. The second list has been zeroed while the first
    // still holds them, so the reset reached just the list handed over.
    EXPECT_EQ(quantities(QStringLiteral("OH00000002")), QStringLiteral("0 0 0"));
    EXPECT_EQ(quantities(QStringLiteral("OH00000001")), QStringLiteral("2 3 0"));

    // Choosing a list in the window itself asks both questions.
    ui.answerMessage(Answer::No);
    ui.answerMessage(Answer::No);
    // The two answers must already be queued here, because both questions come up while the choice
    // is being carried out.
    chooseList(window, QStringLiteral("OH00000001"));
    // Stops the test when a message is missing, before the lines below index into the messages.
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("List Update Option"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Do you want Vesk to update this list's costs or prices?"));
    EXPECT_EQ(ui.messages()[1].title, QStringLiteral("List Reset Option"));
    EXPECT_EQ(ui.messages()[1].text,
              QStringLiteral("Do you want Vesk to reset this list's quantities and values to zero?"));
    EXPECT_EQ(combo(window), QStringLiteral("OH00000001"));
    EXPECT_EQ(quantities(QStringLiteral("OH00000001")), QStringLiteral("0 0 0"));
}

TEST_F(ListMainWindowTest, AnotherWindowBetweenLeavesTheListAsItWas)
{
    // Three lists let the test choose the third. The window opens on the first, so falling back to
    // either the first list or the one handed over would show up as a wrong number.
    for (qint32 serial : {1, 2, 3})
        addStockList(QStringLiteral("WS"), serial);
    frmListMain& window = openListWindow(QStringLiteral("WS00000001"));
    chooseList(window, QStringLiteral("WS00000003"));
    ASSERT_EQ(combo(window), QStringLiteral("WS00000003"));
    ui::testing::replaceText(control<ui::TextBox>(window, QStringLiteral("txtListTitle")),
                             QStringLiteral("Spoiled"));

    switchAwayAndBack(window);
    EXPECT_EQ(combo(window), QStringLiteral("WS00000003"));
    // While another window is active the tag reads "Deactivate", as the navigator test checks. An
    // empty tag means the return was handled and the mark was taken back.
    EXPECT_EQ(window.tag(), QString());
    // What was typed before is kept when the lists are read again.
    EXPECT_EQ(control<ui::TextBox>(window, QStringLiteral("txtListTitle")).text(), QStringLiteral("Spoiled"));
    // The title was typed but never saved by a button, so finding it in the table shows that it
    // was stored along the way and not merely left standing in the text box.
    EXPECT_EQ(value(QStringLiteral("SELECT Title FROM [List Headers] WHERE [Combo Number] = 'WS00000003'"))
                  .toText(),
              QStringLiteral("Spoiled"));

    // On the Process Setups tab too, where the lists are read again: the list is the one Process Now
    // works on.
    ui::testing::chooseTab(tabs(window), 3);
    switchAwayAndBack(window);
    EXPECT_EQ(window.tag(), QString());
    EXPECT_EQ(combo(window), QStringLiteral("WS00000003"));
    // Going back to the Current List tab is a further chance to lose the place, so the list and
    // the tag are checked once more.
    ui::testing::chooseTab(tabs(window), 0);
    EXPECT_EQ(window.tag(), QString());
    EXPECT_EQ(combo(window), QStringLiteral("WS00000003"));
    EXPECT_TRUE(ui.messages().empty());
}

// A list chosen in the List Selection Window is the current list of every tab: whichever tab the list
// window stands on when the choice brings it forward, Process Now posts and unposts that list.
TEST_F(ListMainWindowTest, ProcessNowPostsAndUnpostsTheListChosenInTheSelectionWindowOnEveryTab)
{
    addStockList(QStringLiteral("BU"), 1);
    // Posting runs first because the second round unposts the same lists. The order cannot be
    // turned round: the lists are added in the posting round.
    for (const bool post : {true, false}) {
        for (int tab = 0; tab < 4; ++tab) {
            SCOPED_TRACE((post ? "post, tab " : "unpost, tab ") + std::to_string(tab + 1));
            // Tabs 0 to 3 give OH00000010 to OH00000013, matching the serials 10 + tab of the
            // lists added below. Each tab has a list of its own, so one round's result cannot pass
            // for another's.
            const QString chosen = QStringLiteral("OH0000001%1").arg(tab);
            if (post)
                addStockList(QStringLiteral("OH"), 10 + tab);
            // The window shows another list, on the tab.
            chooseInSelectionWindow(QStringLiteral("BU00000001"));
            ASSERT_TRUE(frmListMain::isLoaded());
            frmListMain& window = frmListMain::instance();
            ASSERT_EQ(combo(window), QStringLiteral("BU00000001"));
            // The window stays open through the rounds and keeps its tab, so the tab is chosen
            // only when it is not already the current one.
            if (tabs(window).currentTab() != tab)
                ui::testing::chooseTab(tabs(window), tab);
            ui::testing::letEventsRun();

            chooseInSelectionWindow(chosen);
            // The choice changes the list but must leave the user on the tab where they were.
            EXPECT_EQ(tabs(window).currentTab(), tab);
            EXPECT_EQ(combo(window), chosen);
            if (tab != 2)
                ui::testing::chooseTab(tabs(window), 2);
            ui::testing::letEventsRun();
            // Drops what was recorded while the lists were being chosen, so that the count of two
            // messages below belongs to the button alone.
            ui.clearCalls();
            ui.answerMessage(Answer::OK);
            ui.answerMessage(Answer::OK);
            // The buttons share one name and differ by index: 0 posts and 2 unposts.
            clickButton(window, "cmdPost", post ? 0 : 2);
            ASSERT_EQ(ui.messages().size(), 2u);
            EXPECT_TRUE(ui.messages()[0].text.startsWith(
                (post ? QStringLiteral("Are you sure you want to post '")
                      : QStringLiteral("Are you sure you want to unpost '")) +
                chosen + u'\''))
                << ui.messages()[0].text.toStdString();
            EXPECT_EQ(postedStatus(chosen), post ? 1 : 0);
            // The list shown before must stay untouched. Acting on a stale list would post this
            // one instead of the chosen one.
            EXPECT_EQ(postedStatus(QStringLiteral("BU00000001")), 0);
            EXPECT_EQ(combo(window), chosen);
        }
    }
}

// Opened on its process setups the window has read no lists yet: a list chosen in the List Selection
// Window is read with them when Process Now is chosen, and that list is posted.
TEST_F(ListMainWindowTest, ProcessNowPostsTheListChosenBeforeTheWindowReadItsLists)
{
    // The second list is chosen later, so a window that simply starts on the first list fails both
    // the number shown and the posted status.
    addStockList(QStringLiteral("OH"), 1);
    addStockList(QStringLiteral("OH"), 2);
    shell::OpenWindowByCaption(QStringLiteral("Multi List Processes"), Value(QString()));
    ui::testing::letEventsRun();
    ASSERT_TRUE(frmListMain::isLoaded());
    frmListMain& window = frmListMain::instance();
    // The case depends on starting at the process setups. On another tab the lists would have been
    // read at opening, and the test would prove nothing about a late read.
    ASSERT_EQ(tabs(window).currentTab(), 3);

    chooseInSelectionWindow(QStringLiteral("OH00000002"));
    EXPECT_EQ(tabs(window).currentTab(), 3);
    // Leaving the process setups for Process Now makes the window read the lists, and the choice
    // made earlier has to survive that read.
    ui::testing::chooseTab(tabs(window), 2);
    ui::testing::letEventsRun();
    EXPECT_EQ(combo(window), QStringLiteral("OH00000002"));
    EXPECT_EQ(window.tag(), QString());
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    clickButton(window, "cmdPost", 0);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_TRUE(
        ui.messages()[0].text.startsWith(QStringLiteral("Are you sure you want to post 'OH00000002'")))
        << ui.messages()[0].text.toStdString();
    EXPECT_EQ(postedStatus(QStringLiteral("OH00000002")), 1);
    EXPECT_EQ(postedStatus(QStringLiteral("OH00000001")), 0);
}

TEST_F(ListMainWindowTest, AHandedOverListNoLongerOnFileLeavesTheFirstListShown)
{
    addStockList(QStringLiteral("TS"), 4);
    addStockList(QStringLiteral("TS"), 5);
    // Serial 9 was never added. The window then falls back to serial 4, the lower of the two on
    // file, without a failure.
    frmListMain& window = openListWindow(QStringLiteral("TS00000009"));
    EXPECT_EQ(combo(window), QStringLiteral("TS00000004"));
    // The lines must belong to the fallback list too: a stock list has three lines, and the
    // position starts at the first.
    EXPECT_EQ(labelText(window, "lblList(6)"), QStringLiteral("Line 1 of 3"));
}

TEST_F(ListMainWindowTest, TheNavigatorsStepsRunWhenTheWindowBecomesActive)
{
    for (Related window : {Related::NewListOptions, Related::PostListOptions, Related::ListPrintOptions})
        standInFor(window);
    addStockList(QStringLiteral("OH"), 1);
    // Two lists of another type let step 160 show its effect: OH00000001 is handed over, yet the
    // window ends on RE00000007, the first of the RE lists.
    addStockList(QStringLiteral("RE"), 7);
    addStockList(QStringLiteral("RE"), 8);
    const qint32 oh1 =
        value(QStringLiteral("SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = 'OH00000001'"))
            .toLong();
    // Looks up the setup's number at run time, since the options windows get that number as their
    // tag and the test should not fix its value.
    const auto setupNumber = [this](const char* setup) {
        return value(QStringLiteral("SELECT Number FROM [General Setups] WHERE [Setup] = '") +
                     QString::fromLatin1(setup) + u'\'')
            .toText();
    };

    struct Case {
        const char* step;
        const char* list; // the list shown afterwards; nullptr when the window gave way
        // Zero-based index of the tab expected afterwards. It is not looked at when list is
        // nullptr, as there is no window left to ask.
        int tab;
        // The window the step is expected to open, or nullopt when the step stays within the list
        // window.
        std::optional<Related> opened;
    };
    // Each row hands over OH00000001. Step 410 replaces the list window altogether, 420 and 450
    // open a window beside it, and 160 and 480 only change the list or the tab.
    const Case cases[] = {{"160", "RE00000007", 0, std::nullopt},
                          {"410", nullptr, 0, Related::NewListOptions},
                          {"420", "OH00000001", 0, Related::ListPrintOptions},
                          {"450", "OH00000001", 2, Related::PostListOptions},
                          {"480", "OH00000001", 2, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The step must be set before the window opens, because it is read on activation. It is
        // cleared right after, so that a later activation does not run it again.
        session.strNavigatorStep = QString::fromLatin1(c.step);
        frmListMain& window = openListWindow(QStringLiteral("OH00000001"));
        session.strNavigatorStep.clear();
        // After step 410 the window has been unloaded, so the reference above must not be used.
        // The static isLoaded is asked instead.
        if (c.list) {
            ASSERT_TRUE(frmListMain::isLoaded());
            EXPECT_EQ(combo(window), QString::fromLatin1(c.list));
            EXPECT_EQ(tabs(window).currentTab(), c.tab);
        } else {
            EXPECT_FALSE(frmListMain::isLoaded());
        }
        if (c.opened) {
            ui::Form* opened = related(*c.opened);
            ASSERT_NE(opened, nullptr);
            switch (*c.opened) {
            case Related::NewListOptions:
                EXPECT_EQ(opened->tag(), QString::number(oh1));
                break;
            case Related::ListPrintOptions:
                // The two immediate options windows get different things in lblCurrentID: printing
                // gets the combo number, posting below gets the list counter. Their tags both hold
                // the number of their setup row.
                EXPECT_EQ(opened->tag(), setupNumber("List Print Immediate"));
                EXPECT_EQ(opened->carrierLabel(QStringLiteral("lblCurrentID"))->text(),
                          QStringLiteral("OH00000001"));
                break;
            // Of the windows named in the table only the posting options are left for this branch.
            // A new entry in the table needs a case of its own.
            default:
                EXPECT_EQ(opened->tag(), setupNumber("List Post Immediate"));
                EXPECT_EQ(opened->carrierLabel(QStringLiteral("lblCurrentID"))->text(), QString::number(oh1));
                EXPECT_EQ(value(QStringLiteral(
                                    "SELECT N5 FROM [General Setups] WHERE [Setup] = 'List Post Immediate'"))
                              .toInteger(),
                          6);
                // The options window became active: the list window remembers its list.
                EXPECT_EQ(window.tag(), QStringLiteral("Deactivate"));
                // The tag only marks that the window was left. Which list to return to is kept
                // apart, in this carrier label.
                EXPECT_EQ(window.carrierLabel(QStringLiteral("lblSelectCombo"))->text(),
                          QStringLiteral("OH00000001"));
                break;
            }
        }
        // The next case must open a fresh window, since a loaded one would keep its list and tab.
        // Letting events run completes the unloading first.
        ui::Workspace::current()->unloadAll(ui::UnloadMode::Code);
        ui::testing::letEventsRun();
    }
    EXPECT_TRUE(ui.messages().empty());
    // The depth counts nested wait cursors. Zero after the whole table means that each step gave
    // back the cursors it had taken, including the one where the window unloaded itself.
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

TEST_F(ListMainWindowTest, HelpShowsTheTopicOfTheTab)
{
    addStockList(QStringLiteral("OH"), 1);
    frmListMain& window = openListWindow(QStringLiteral("OH00000001"));
    // Indexed by tab, so the order of the topics must follow the order of the tabs.
    const char* const topics[] = {"50010", "50070", "50040", "50050"};
    for (int tab = 0; tab < 4; ++tab) {
        ui::testing::chooseTab(tabs(window), tab);
        clickButton(window, "cmdHelp", 0);
        // Only the last call is compared, because the log also holds what the earlier rounds
        // recorded.
        EXPECT_EQ(ui.calls().back(), (UiCall{CallKind::Help, QString(), QString::fromLatin1(topics[tab])}))
            << tab;
    }
    // A process type the help does not know shows nothing.
    control<ui::ComboBox>(window, QStringLiteral("cboProcessType")).setCurrentIndex(-1);
    // Without this the help calls of the loop would still be in the log, and the check for an
    // empty log would fail.
    ui.clearCalls();
    clickButton(window, "cmdHelp", 0);
    EXPECT_TRUE(ui.calls().empty());
}

TEST_F(ListMainWindowTest, TheGroupFieldsStripFollowsTheTypeAndTheViewButton)
{
    // Just RQ gets the option. The RE list therefore opens with the strip hidden, and moving to
    // the RQ list shows that the strip follows the type.
    setListType(QStringLiteral("RQ"), QStringLiteral("[View Group Fields] = True"));
    addStockList(QStringLiteral("RQ"), 1);
    addStockList(QStringLiteral("RE"), 1);
    frmListMain& window = openListWindow(QStringLiteral("RE00000001"));
    QWidget& strip = control(window, QStringLiteral("fraGroupFields"));
    EXPECT_FALSE(strip.isVisible());
    clickButton(window, "cmdListView");
    EXPECT_TRUE(strip.isVisible());
    // The second click hides the strip again, so that its appearance for the RQ list can come only
    // from the type's option.
    clickButton(window, "cmdListView");
    EXPECT_FALSE(strip.isVisible());
    chooseList(window, QStringLiteral("RQ00000001"));
    EXPECT_TRUE(strip.isVisible());
    // A resize keeps the strip where it is.
    window.resizeTwips(11000, 8000);
    ui::testing::letEventsRun();
    EXPECT_TRUE(strip.isVisible());
}

// Cancel Add takes the same list back: the strip stays as the View button left it, and the lines grid
// stays where it was, so that the next click lands on the line the user aims at.
TEST_F(ListMainWindowTest, CancelAddKeepsTheGroupFieldsStripAsTheUserLeftIt)
{
    setListType(QStringLiteral("RQ"), QStringLiteral("[View Group Fields] = True"));
    addStockList(QStringLiteral("RQ"), 1);
    addStockList(QStringLiteral("RE"), 1);
    // The two lists cover both directions: for RE the button shows a hidden strip, for RQ it hides
    // a visible one.
    for (const char* combo : {"RE00000001", "RQ00000001"}) {
        SCOPED_TRACE(combo);
        frmListMain& window = openListWindow(QString::fromLatin1(combo));
        QWidget& strip = control(window, QStringLiteral("fraGroupFields"));
        QWidget& lines = control(window, QStringLiteral("grdLists"));
        const bool shownByType = strip.isVisible();
        clickButton(window, "cmdListView");
        ui::testing::letEventsRun();
        // If the button had changed nothing, the comparison after Cancel Add would not tell a kept
        // strip from one reset to the type's default.
        ASSERT_NE(strip.isVisible(), shownByType);
        // Taken in window coordinates after the layout has settled, because showing or hiding the
        // strip may move the grid. A position within the grid's own parent could miss a move of
        // that parent.
        const QPoint linesAt = lines.mapTo(&window, QPoint(0, 0));
        clickButton(window, "cmdLineAdd");
        clickButton(window, "cmdCancelAdd");
        ui::testing::letEventsRun();
        EXPECT_NE(strip.isVisible(), shownByType);
        EXPECT_EQ(lines.mapTo(&window, QPoint(0, 0)), linesAt);
        // The next list must open in a new window, or the strip would start in the state this
        // round left behind.
        ASSERT_TRUE(window.Unload());
        ui::testing::letEventsRun();
    }
}

TEST_F(ListMainWindowTest, TheWindowKeepsItsDesignSizeAndThePickListItsWidths)
{
    addStockList(QStringLiteral("OH"), 1);
    frmListMain& window = openListWindow(QStringLiteral("OH00000001"));
    QMdiSubWindow& frame = *window.subWindow();
    QWidget& pickList = control(window, QStringLiteral("fraPickListGrid"));
    const auto sizeTwips = [](const QWidget& widget) {
        return QPoint(ui::pixelsToTwips(widget.width()), ui::pixelsToTwips(widget.height()));
    };
    const QPoint design(shownTwips(9060), shownTwips(6415));
    // The first size is too narrow and the second too low. Each must bring back the full design
    // size in both directions, not just in the one that falls short; the third is large enough and
    // is taken as asked.
    for (const QPoint& asked : {QPoint(5000, 9000), QPoint(12000, 6000), QPoint(12000, 8000)}) {
        window.resizeTwips(asked.x(), asked.y());
        ui::testing::letEventsRun();
        const bool under = asked.x() < 9060 || asked.y() < 6415;
        EXPECT_EQ(sizeTwips(frame), under ? design : QPoint(shownTwips(asked.x()), shownTwips(asked.y())))
            << asked.x() << "x" << asked.y();
        // What the window has above its design width goes to the pick list, less what the lines grid
        // lacks to show its columns whole.
        const int gain = sizeTwips(frame).x() - 9060;
        EXPECT_EQ(widthTwips(pickList) + linesShareTwips(window, gain), shownTwips(1815 + gain))
            << asked.x() << "x" << asked.y();
    }
    // View widens the pick list over the tabs and narrows it again; a rebuild of the pick list narrows it.
    const int gain = sizeTwips(frame).x() - 9060;
    const int narrow = widthTwips(pickList);
    clickButton(window, "cmdPickListSize");
    EXPECT_EQ(widthTwips(pickList), shownTwips(8575 + gain));
    clickButton(window, "cmdPickListSize");
    EXPECT_EQ(widthTwips(pickList), narrow);
    // Widened once more, so that the narrow width after the new sort is the work of the rebuild
    // and not simply left over.
    clickButton(window, "cmdPickListSize");
    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboPickListSort")), 4);
    ui::testing::letEventsRun();
    EXPECT_EQ(widthTwips(pickList), narrow);

    // Minimised, nothing inside changes; a double click on the background returns to the design size.
    frame.showMinimized();
    ui::testing::letEventsRun();
    frame.showNormal();
    ui::testing::letEventsRun();
    // The point lies in the corner of the window itself, so the double click reaches the
    // background and not a control.
    QTest::mouseDClick(&window, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(sizeTwips(frame), design);
}

// The lines grid's columns (the units and the value at the right) show whole once the window is wide
// enough for them; the pick list takes only the rest, and at the design size it keeps its width.
TEST_F(ListMainWindowTest, AWiderWindowShowsTheLinesWholeBeforeWideningThePickList)
{
    // A line of a large value wants its value column wider than the design gave it.
    addList({.type = QStringLiteral("OH"),
             .lines = {{.item = 84,
                        .name = QStringLiteral("Yellow Onions"),
                        .quantity = 41152.25,
                        .unitCost = 30,
                        .value = 1234567.5}}});
    // The line is consistent in itself: 41152.25 times 30 gives the value 1234567.5.
    frmListMain& window = openListWindow(QStringLiteral("OH00000001"));
    QWidget& pickList = control(window, QStringLiteral("fraPickListGrid"));
    window.resizeTwips(9060, 6415);
    ui::testing::letEventsRun();
    EXPECT_EQ(widthTwips(pickList), shownTwips(1815));
    // Guards the premise. If the lines already fitted at the design size, the wider sizes below
    // would prove nothing.
    ASSERT_GT(linesLackingPixels(window), 0) << "the design size shows the lines in part";

    for (const int widthTwips : {16000, 21000}) {
        SCOPED_TRACE(widthTwips);
        window.resizeTwips(widthTwips, 9000);
        ui::testing::letEventsRun();
        EXPECT_EQ(linesLackingPixels(window), 0);
        // The loop variable hides the helper of the same name, hence the call through this.
        EXPECT_GT(this->widthTwips(pickList), shownTwips(1815));
    }
    // The wider window gives its further width to the pick list alone.
    window.resizeTwips(16000, 9000);
    ui::testing::letEventsRun();
    const int pickListAt16000 = this->widthTwips(pickList);
    window.resizeTwips(21000, 9000);
    ui::testing::letEventsRun();
    // The difference is taken between two rounded widths and not written as 5000, since 16000
    // twips is no whole number of pixels at 15 twips each.
    EXPECT_EQ(this->widthTwips(pickList) - pickListAt16000, shownTwips(21000) - shownTwips(16000));
}

TEST_F(ListMainWindowTest, ExitStoresWhatWasTypedIntoTheHeader)
{
    addStockList(QStringLiteral("PO"), 1);
    frmListMain& window = openListWindow(QStringLiteral("PO00000001"));
    ui::testing::replaceText(control<ui::TextBox>(window, QStringLiteral("txtListTitle")),
                             QStringLiteral("Friday order"));
    // The title has not been saved by any other step, so Exit itself must store the pending text
    // before it unloads the window. After this the reference to the window is no longer used.
    clickButton(window, "cmdExit", 0);
    EXPECT_FALSE(frmListMain::isLoaded());
    EXPECT_EQ(value(QStringLiteral("SELECT Title FROM [List Headers] WHERE [Combo Number] = 'PO00000001'"))
                  .toText(),
              QStringLiteral("Friday order"));
}

TEST_F(ListMainWindowTest, SetupAndNewOpenTheirWindowsWithTheirTags)
{
    addStockList(QStringLiteral("TS"), 1);
    frmListMain& window = openListWindow(QStringLiteral("TS00000001"));

    // Not part of this version: the user is told so, and the list stays.
    ui.answerMessage(Answer::OK);
    clickButton(window, "cmdListSetup");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("\"List Processing Setup Options Window\" is not available in this version of Vesk."));
    ASSERT_TRUE(frmListMain::isLoaded());

    standInFor(Related::ListSetupOptions);
    standInFor(Related::NewListOptions);
    clickButton(window, "cmdListSetup");
    ASSERT_NE(related(Related::ListSetupOptions), nullptr);
    // The setup window is handed the type's two letters, while New below hands over the counter of
    // the list shown.
    EXPECT_EQ(related(Related::ListSetupOptions)->tag(), QStringLiteral("TS"));
    ASSERT_TRUE(frmListMain::isLoaded());

    // The setup window has come in front, so the list window is shown again before its next button
    // is used.
    frmListMain& again = frmListMain::instance();
    again.Show();
    ui::testing::letEventsRun();
    const QString counter =
        value(QStringLiteral("SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = 'TS00000001'"))
            .toText();
    clickButton(again, "cmdToolBarNew");
    ASSERT_NE(related(Related::NewListOptions), nullptr);
    EXPECT_EQ(related(Related::NewListOptions)->tag(), counter);
    // New gives way to the options window, unlike the setup button, which leaves the list window
    // open.
    EXPECT_FALSE(frmListMain::isLoaded());
}

TEST_F(ListMainWindowTest, WithNoListLeftTheWindowGivesWayToNewListOptions)
{
    standInFor(Related::NewListOptions);
    addStockList(QStringLiteral("OH"), 1);
    frmListMain& window = openListWindow(QStringLiteral("OH00000001"));
    // Removes the headers behind the open window's back. The window learns of it when it is
    // activated again and reads its lists.
    company().execute(QStringLiteral("DELETE FROM [List Headers]"));
    switchAwayAndBack(window);
    ASSERT_NE(related(Related::NewListOptions), nullptr);
    // With no list there is no counter to hand over, so the tag is 0 where New would otherwise
    // pass the counter of the list shown.
    EXPECT_EQ(related(Related::NewListOptions)->tag(), QStringLiteral("0"));
    EXPECT_FALSE(frmListMain::isLoaded());
}

TEST_F(ListMainWindowTest, TheTabsSetUpWhatTheyServe)
{
    // Removing the rows makes the tabs create them, which is what the checks below look for.
    company().execute(
        QStringLiteral("DELETE FROM [General Setups] WHERE [Setup] = 'Line Controls' OR [Type] = 'Process'"));
    company().execute(QStringLiteral("DELETE FROM [Entry Settings] WHERE [Source] Like '36.vsi*'"));
    // The session keeps its own recordset of these settings, which has to be read again after the
    // deletion made directly in the table.
    session.rsEntrySettings.requery();
    addStockList(QStringLiteral("OH"), 1);
    frmListMain& window = openListWindow(QStringLiteral("OH00000001"));
    ui::ComboBox& sorts = control<ui::ComboBox>(window, QStringLiteral("cboPickListSort"));

    // Process Now keeps the pick list's rows; the pick list serves the lists again.
    const qint64 lists = pickRows(window).recordCount();
    ui::testing::chooseTab(tabs(window), 2);
    EXPECT_EQ(session.strPickListContext, QStringLiteral("VSIndex"));
    EXPECT_EQ(pickRows(window).recordCount(), lists);

    // Block Functions makes its setup row when the company has none.
    ui::testing::chooseTab(tabs(window), 1);
    // Exactly one row is expected, so a setup that is missing and one that is made twice both
    // fail.
    EXPECT_EQ(
        column(QStringLiteral("SELECT [Setup] FROM [General Setups] WHERE [Setup] = 'Line Controls'")).size(),
        1);
    EXPECT_EQ(control<ui::ComboBox>(window, QStringLiteral("cboLineInsert")).currentText(),
              QStringLiteral("Location + Item Name"));

    // Process Setups: the pick list serves the setups, and the tab starts the company's first one.
    ui::testing::chooseTab(tabs(window), 3);
    EXPECT_EQ(session.strPickListContext, QStringLiteral("txtProcessName"));
    EXPECT_EQ(sorts.itemText(0), QStringLiteral("Process Name"));
    EXPECT_EQ(labelText(window, "lblPickListSort"), QStringLiteral("Process N&ame Sort"));
    // The number is given when the row is made, so it is read back here. The new setup's name is
    // built from it, such as 7 giving "7:  New Process Setup".
    const QString number =
        value(QStringLiteral("SELECT Number FROM [General Setups] WHERE [Type] = 'Process'")).toText();
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT [Setup] & '|' & [Process] FROM [General Setups] WHERE [Type] = 'Process'")),
              QStringList{number + QStringLiteral(":  New Process Setup|12")});
    EXPECT_EQ(control<ui::TextBox>(window, QStringLiteral("txtProcessName")).text(),
              number + QStringLiteral(":  New Process Setup"));
    EXPECT_EQ(control<ui::ComboBox>(window, QStringLiteral("cboProcessType")).currentText(),
              QStringLiteral("Copy Lists"));

    // Current List: the lists again, in their remembered sort.
    ui::testing::chooseTab(tabs(window), 0);
    EXPECT_EQ(session.strPickListContext, QStringLiteral("VSIndex"));
    EXPECT_EQ(sorts.itemText(0), QStringLiteral("Serial #"));
    EXPECT_EQ(pickRows(window).value(u"Combo Number").toText(), QStringLiteral("OH00000001"));

    // The four tabs have each been visited by now. The rows were deleted at the start, so one row
    // per tab must have come from these visits, the first from opening the window.
    EXPECT_EQ(
        column(QStringLiteral("SELECT [Source] FROM [Entry Settings] WHERE [Source] Like '36.vsi*' ORDER BY "
                              "[Source]")),
        (QStringList{QStringLiteral("36.vsiCurrentList"), QStringLiteral("36.vsiLineControls"),
                     QStringLiteral("36.vsiProcessNow"), QStringLiteral("36.vsiProcessSetups")}));
}

TEST_F(ListMainWindowTest, TheCurrentListTabRebindsTheHeadersOnlyForAnotherSort)
{
    addStockList(QStringLiteral("OH"), 1);
    frmListMain& window = openListWindow(QStringLiteral("OH00000001"));
    db::Recordset& headers = control<ui::DataControl>(window, QStringLiteral("datListHeaders")).recordset();
    ui::testing::chooseTab(tabs(window), 2);
    // The added list serves as a probe: the header count stays at 1 as long as the window has not
    // read its lists again.
    addStockList(QStringLiteral("OH"), 2);
    ui::testing::chooseTab(tabs(window), 0);
    EXPECT_EQ(headers.recordCount(), 1);

    // Another sort chosen for the title field reads the lists again, and stays on the list.
    control<ui::TextBox>(window, QStringLiteral("txtListTitle")).setFocus();
    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboPickListSort")), 4);
    // The recordset is fetched anew and not read through headers, which was taken before the lists
    // were bound again.
    EXPECT_EQ(control<ui::DataControl>(window, QStringLiteral("datListHeaders")).recordset().recordCount(),
              2);
    EXPECT_EQ(combo(window), QStringLiteral("OH00000001"));
}

TEST_F(ListMainWindowTest, TheMenusOpenTheWindowOnTheFirstListOrOnItsProcessSetups)
{
    // The SS list is added first but sorts after OH, so opening on OH00000005 shows that the first
    // list goes by sort order and not by order of entry.
    addStockList(QStringLiteral("SS"), 3);
    addStockList(QStringLiteral("OH"), 5);
    shell::OpenWindowByCaption(QStringLiteral("List Processing Window"), Value(QString()));
    ui::testing::letEventsRun();
    ASSERT_TRUE(frmListMain::isLoaded());
    frmListMain& window = frmListMain::instance();
    EXPECT_EQ(combo(window), QStringLiteral("OH00000005"));
    // The window has a single instance. Unless it is unloaded, the second menu entry would meet
    // the open window and not start a new one.
    window.Unload();
    ui::testing::letEventsRun();

    shell::OpenWindowByCaption(QStringLiteral("Multi List Processes"), Value(QString()));
    ui::testing::letEventsRun();
    frmListMain& processes = frmListMain::instance();
    EXPECT_EQ(tabs(processes).currentTab(), 3);
    EXPECT_EQ(processes.focusWidget(), &control<ui::TextBox>(processes, QStringLiteral("txtProcessName")));
    EXPECT_EQ(session.strPickListContext, QStringLiteral("txtProcessName"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ListMainWindowTest, TheLongestProcessTypeShowsWholeAtTheDesignSize)
{
    shell::OpenWindowByCaption(QStringLiteral("Multi List Processes"), Value(QString()));
    ui::testing::letEventsRun();
    frmListMain& window = frmListMain::instance();
    window.resizeTwips(9060, 6415);
    ui::testing::letEventsRun();
    auto& type = control<ui::ComboBox>(window, QStringLiteral("cboProcessType"));
    int longest = 0;
    for (int index = 0; index < type.count(); ++index)
        longest = std::max(longest, type.fontMetrics().horizontalAdvance(type.itemText(index)));
    // An empty combo box would make the width check pass without testing anything.
    ASSERT_GT(longest, 0);
    // The text, its arrow and the frame's margins all fit.
    EXPECT_GE(type.width(), longest + type.height());
}

TEST_F(ListMainWindowTest, EditOpensTheItemWindowOnlyForItems)
{
    standInFor(Related::ItemMain);
    addStockList(QStringLiteral("RE"), 1);
    frmListMain& window = openListWindow(QStringLiteral("RE00000001"));
    // In the list pick list Edit only beeps.
    ui.clearCalls();
    clickButton(window, "cmdPickListEdit");
    // The whole log is compared, so the beep must be the sole effect: no message and no other
    // call.
    EXPECT_EQ(ui.calls(), (std::vector<UiCall>{{CallKind::Beep, QString(), QString()}}));
    EXPECT_EQ(related(Related::ItemMain), nullptr);

    // Serving the items to add, it opens the item window on the item under the cursor.
    session.strPickListContext = QStringLiteral("cmdLineAdd");
    // The item pick list is set up by hand: the context is switched first, then the sorts are
    // exchanged, and choosing entry 0 makes the window rebuild its pick list for items.
    ui::ComboBox& sorts = control<ui::ComboBox>(window, QStringLiteral("cboPickListSort"));
    sorts.clear();
    sorts.addItems(finders::itemSortEntries());
    sorts.setListIndex(0);
    ui::testing::letEventsRun();
    EXPECT_EQ(labelText(window, "lblPickListSort"), QStringLiteral("Item S&ort"));
    // The finder stands on the item of the first line.
    EXPECT_EQ(pickRows(window).value(u"Record Number").toText(), QStringLiteral("84"));
    // Steps off the first line's item, so that the item window can only get the right number from
    // the pick list's cursor and not from the line.
    pickRows(window).movePrevious();
    const QString item = pickRows(window).value(u"Record Number").toText();
    clickButton(window, "cmdPickListEdit");
    ui::Form* itemWindow = related(Related::ItemMain);
    ASSERT_NE(itemWindow, nullptr);
    EXPECT_EQ(itemWindow->carrierLabel(QStringLiteral("lblCallingItem"))->text(), item);
    // The tag carries the name of the calling window, while the item travels in the label.
    EXPECT_EQ(itemWindow->tag(), QStringLiteral("frmListMain"));
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

} // namespace

/*
 * Works the group selection window the way a user does, through clicks and key presses, and then
 * compares the stored set, the marks in the rows, the count label and the button captions, which
 * all have to agree. One fixture opens the window on items in record number order and tests the
 * commands; the other opens it on lists and tests the question that Exit asks before it deletes
 * them. Stored choices are put in place before a window is opened, and answers to messages are
 * queued before the click that brings them up.
 */
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "GroupSelectFixture.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"

namespace {

using namespace vesk;
using namespace vesk::finders;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ui::Answer;
using ui::testing::CallKind;
using ui::testing::click;
using ui::testing::control;

// A choice is kept twice, as a mark in the item row and as a key in the stored set. chosenItems
// reads the first and chosenKeys the second, so a test that compares both notices when a command
// updates only one of them.
class GroupSelectCommandsTest : public GroupSelectTest {
protected:
    // The window on the items in record number order, the first item current.
    frmGroupSelect& openItems(const QStringList& chosen = {})
    {
        // Stored before the window opens, so that the window finds them as the earlier choices of
        // the group.
        addSelections(group, chosen);
        frmGroupSelect& window = open(group, QStringLiteral("Items by Record Number"));
        // Sorted like the grid, so numbers[2] is the record number shown in grid row 2, counted
        // from 0.
        numbers = column(QStringLiteral("SELECT [Record Number] FROM Items ORDER BY [Record Number]"));
        return window;
    }
    // Gives the stored form of a record number: "84" becomes "000000084".
    static QString key(const QString& number) { return number.rightJustified(9, u'0'); }

    ui::DataGrid& grid(frmGroupSelect& window)
    {
        return control<ui::DataGrid>(window, QStringLiteral("grdSelections"));
    }
    QPushButton& button(frmGroupSelect& window, const char* name)
    {
        return control<QPushButton>(window, QString::fromLatin1(name));
    }
    QString count(frmGroupSelect& window)
    {
        return control<QLabel>(window, QStringLiteral("lblSelected"), 0).text();
    }
    QString current(frmGroupSelect& window, const char* field = "Record Number")
    {
        // Reads the record the grid stands on rather than a cell on the screen, so it relies on
        // the recordset moving with the current row.
        return grid(window).recordset().value(QString::fromLatin1(field)).toText();
    }
    void clickRowButton(frmGroupSelect& window, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ui::DataGrid& rows = grid(window);
        // Scrolling has to come first, because visualRect gives the position for the current
        // scroll state and a row out of view would be clicked outside the viewport.
        rows.scrollTo(rows.model()->index(row, 0));
        const QRect cell = rows.visualRect(rows.model()->index(row, 0));
        // Aims two pixels inside the right edge of the first column, where the row button
        // responds.
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, modifiers,
                          QPoint(cell.right() - 2, cell.center().y()));
    }
    // The chosen items, as record numbers in record number order.
    QStringList chosenItems()
    {
        return column(
            QStringLiteral("SELECT [Record Number] FROM Items WHERE [Mark Status] = 'Y' ORDER BY [Record "
                           "Number]"));
    }
    QStringList chosenKeys()
    {
        // Sorted here so that tests need not rely on the order of storage. As the keys have a
        // fixed length, this is also record number order.
        QStringList keys = selections(group);
        keys.sort();
        return keys;
    }
    // Keeps the order of its input, so a list from chosenItems can be compared directly with
    // chosenKeys.
    QStringList keysOf(const QStringList& items)
    {
        QStringList keys;
        for (const QString& item : items)
            keys << key(item);
        return keys;
    }

    const QString group = QStringLiteral("ItemSet");
    // Empty until openItems has run; a test that needs rows earlier has to query them itself.
    QStringList numbers;
};

TEST_F(GroupSelectCommandsTest, TheLineCommandChoosesAndUnchoosesOneRow)
{
    frmGroupSelect& window = openItems();
    grid(window).setCurrentRow(2);
    EXPECT_EQ(button(window, "cmdSelect").text(), QStringLiteral("Select &Line"));
    click(button(window, "cmdSelect"));
    EXPECT_THAT(selections(group), ElementsAre(key(numbers[2])));
    EXPECT_EQ(chosenItems(), QStringList{numbers[2]});
    EXPECT_EQ(count(window), QStringLiteral("1"));

    // Leaves the row and comes back, so the captions are checked as they are set on arriving at a
    // chosen row.
    grid(window).setCurrentRow(3);
    grid(window).setCurrentRow(2);
    EXPECT_EQ(button(window, "cmdSelect").text(), QStringLiteral("Unselect &Line"));
    EXPECT_EQ(button(window, "cmdSelectRange").text(), QStringLiteral("Start &Range Unselect"));
    // Return in the search box acts as the line command, so it takes the chosen row out again.
    ui::testing::pressKey(control<ui::TextBox>(window, QStringLiteral("txtSearch")), Qt::Key_Return);
    EXPECT_THAT(selections(group), IsEmpty());
    EXPECT_THAT(chosenItems(), IsEmpty());
    EXPECT_EQ(count(window), QStringLiteral("0"));
}

// The row where a range starts decides what happens: if it was not chosen, the whole range gets
// chosen, otherwise cleared. In the second case row 7 is free, so rows 7 up to 2 are chosen, row 4
// simply stays chosen, and row 9 lies outside and is left alone.
TEST_F(GroupSelectCommandsTest, ARangeGivesEveryRowBetweenItsEndsTheStartRowsState)
{
    struct Case {
        const char* name;
        int start;
        int end;
        QList<int> chosenBefore;
        QList<int> chosenAfter;
    };
    const Case cases[] = {
        {"selects downwards", 2, 7, {4}, {2, 3, 4, 5, 6, 7}},
        {"selects upwards", 7, 2, {4, 9}, {2, 3, 4, 5, 6, 7, 9}},
        {"unselects", 3, 8, {3, 5, 6, 10}, {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one company, so the choices of the case before must be gone.
        company().execute(QStringLiteral("DELETE FROM [Selections]"));
        QStringList before;
        // Queries the items directly, since numbers is not filled until openItems runs and
        // openItems needs these keys.
        for (const int row : c.chosenBefore)
            before << key(
                column(QStringLiteral("SELECT [Record Number] FROM Items ORDER BY [Record Number]"))[row]);
        frmGroupSelect& window = openItems(before);
        grid(window).setCurrentRow(c.start);
        click(button(window, "cmdSelectRange"));
        EXPECT_EQ(button(window, "cmdSelectRange").text(), c.chosenBefore.contains(c.start)
                                                               ? QStringLiteral("End &Range Unselect")
                                                               : QStringLiteral("End &Range Select"));
        grid(window).setCurrentRow(c.end);
        click(button(window, "cmdSelectRange"));

        QStringList expected;
        for (const int row : c.chosenAfter)
            expected << numbers[row];
        EXPECT_EQ(chosenItems(), expected);
        EXPECT_EQ(chosenKeys(), keysOf(expected));
        EXPECT_EQ(count(window), QString::number(expected.size()));
        // After the range has ended, the grid is back on the row where it started.
        EXPECT_EQ(current(window), numbers[c.start]);
        // The window has to be gone, including any work left to the event loop, before the next
        // case opens another.
        window.Unload();
        ui::testing::letEventsRun();
    }
}

// The first click already chooses the start row, and the second one on the same row must not
// toggle it back.
TEST_F(GroupSelectCommandsTest, ARangeEndedOnItsStartRowOnlyEnds)
{
    frmGroupSelect& window = openItems();
    grid(window).setCurrentRow(3);
    click(button(window, "cmdSelectRange"));
    click(button(window, "cmdSelectRange"));
    EXPECT_EQ(chosenItems(), QStringList{numbers[3]});
    EXPECT_EQ(count(window), QStringLiteral("1"));
    // The row is chosen now: the next range from it unselects, and the button says so.
    EXPECT_EQ(button(window, "cmdSelectRange").text(), QStringLiteral("Start &Range Unselect"));

    grid(window).setCurrentRow(5);
    // Starting a range chooses row 5 at once, before any end is given; row 4 between the two
    // chosen rows stays free.
    click(button(window, "cmdSelectRange"));
    EXPECT_EQ(button(window, "cmdSelectRange").text(), QStringLiteral("End &Range Select"));
    EXPECT_EQ(chosenItems(), (QStringList{numbers[3], numbers[5]}));
}

TEST_F(GroupSelectCommandsTest, RowButtonsToggleAndShiftClicksMakeARange)
{
    frmGroupSelect& window = openItems();
    // The first shift click starts a range on row 1 and the second ends it on row 4, so rows 1 to
    // 4 are chosen.
    clickRowButton(window, 1, Qt::ShiftModifier);
    clickRowButton(window, 4, Qt::ShiftModifier);
    EXPECT_EQ(chosenItems(), (QStringList{numbers[1], numbers[2], numbers[3], numbers[4]}));
    clickRowButton(window, 6);
    // With Ctrl held as well, the click takes row 2 alone out of the set. Rows 1, 3, 4 and 6
    // remain, which makes the count 4.
    clickRowButton(window, 2, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(chosenItems(), (QStringList{numbers[1], numbers[3], numbers[4], numbers[6]}));
    EXPECT_EQ(count(window), QStringLiteral("4"));
    EXPECT_EQ(chosenKeys(), keysOf(chosenItems()));
}

TEST_F(GroupSelectCommandsTest, SelectAllChoosesEveryRowOnce)
{
    // One item is chosen beforehand to show that Select All does not store its key a second time.
    frmGroupSelect& window = openItems({key(QStringLiteral("84"))});
    click(button(window, "cmdSelectAll"));
    EXPECT_EQ(chosenItems(), numbers);
    EXPECT_EQ(chosenKeys(), keysOf(numbers));
    EXPECT_EQ(count(window), QString::number(numbers.size()));
    EXPECT_EQ(button(window, "cmdSelect").text(), QStringLiteral("Unselect &Line"));
    EXPECT_EQ(button(window, "cmdSelectRange").text(), QStringLiteral("Start &Range Unselect"));

    // Clears a mark behind the window's back. If Select All went by the marks alone, 84 would be
    // stored twice and the key list would be one too long.
    company().execute(QStringLiteral("UPDATE Items SET [Mark Status] = 'N' WHERE [Record Number] = 84"));
    click(button(window, "cmdSelectAll"));
    EXPECT_EQ(chosenKeys(), keysOf(numbers)) << "with every row counted as chosen nothing is added";
}

TEST_F(GroupSelectCommandsTest, UnselectAllKeepsMarkAllAndDropsUseCost)
{
    // Entries that start with a tilde are markers kept in the same stored set as the keys. They
    // match no row and do not count as chosen.
    frmGroupSelect& window = openItems({key(QStringLiteral("84")), QStringLiteral("~MARKALL"),
                                        QStringLiteral("~USECOST"), key(QStringLiteral("133"))});
    click(button(window, "cmdUnselectAll"));
    EXPECT_THAT(selections(group), ElementsAre("~MARKALL"));
    EXPECT_THAT(chosenItems(), IsEmpty());
    EXPECT_EQ(count(window), QStringLiteral("0"));
    EXPECT_TRUE(control<QCheckBox>(window, QStringLiteral("chkAlwaysAll")).isChecked());
    EXPECT_EQ(button(window, "cmdSelect").text(), QStringLiteral("Select &Line"));
}

// With a count of 0 the command has nothing to clear and leaves the set untouched, so the marker
// that the test above sees dropped survives here.
TEST_F(GroupSelectCommandsTest, UnselectAllWithNothingChosenLeavesTheCostMarker)
{
    frmGroupSelect& window = openItems({QStringLiteral("~USECOST")});
    click(button(window, "cmdUnselectAll"));
    EXPECT_THAT(selections(group), ElementsAre("~USECOST"));
    EXPECT_EQ(count(window), QStringLiteral("0"));
}

TEST_F(GroupSelectCommandsTest, TheSelectAllRegardlessBoxStoresItsMarker)
{
    frmGroupSelect& window = openItems({key(QStringLiteral("84"))});
    QCheckBox& always = control<QCheckBox>(window, QStringLiteral("chkAlwaysAll"));
    click(always);
    EXPECT_THAT(selections(group), UnorderedElementsAre(key(QStringLiteral("84")), "~MARKALL"));
    click(always);
    EXPECT_THAT(selections(group), ElementsAre(key(QStringLiteral("84"))));
    // The marker has come and gone, and the count has stayed with the one real item.
    EXPECT_EQ(count(window), QStringLiteral("1"));
}

TEST_F(GroupSelectCommandsTest, TheSearchBoxFindsAndFallsBackToItsLastMatch)
{
    frmGroupSelect& window = openItems();
    for (const int row : {3, 5}) {
        grid(window).setCurrentRow(row);
        click(button(window, "cmdSelect"));
    }
    click(control<QPushButton>(window, QStringLiteral("cmdPosition"), 0));
    ui::TextBox& search = control<ui::TextBox>(window, QStringLiteral("txtSearch"));
    // Chosen rows carry the mark Y, so this search stops at row 3, the first of the two chosen.
    ui::testing::typeText(search, QStringLiteral("Y"));
    EXPECT_EQ(current(window), numbers[3]);

    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboSelect")),
                             QStringLiteral("Item Name"));
    ui::testing::replaceText(search, QStringLiteral("Yel"));
    const QString yellow = current(window);
    EXPECT_TRUE(grid(window).recordset().value(u"Item Name").toText().startsWith(QStringLiteral("Yel")));
    // Remembers the match, because the extra letter makes "Yelq", which no item name starts with.
    // The grid must then stay where it is and beep.
    ui.clearCalls();
    ui::testing::typeText(search, QStringLiteral("q"));
    EXPECT_EQ(current(window), yellow);
    EXPECT_EQ(ui.calls().front().kind, CallKind::Beep);
}

// The search starts on the last row, so nothing chosen lies ahead. The first click stays put but
// reverses the direction, and the second then finds item 84 on the way back.
TEST_F(GroupSelectCommandsTest, FindWithNothingFoundTurnsAround)
{
    frmGroupSelect& window = openItems({key(QStringLiteral("84"))});
    QPushButton& find = button(window, "cmdFindSelected");
    click(control<QPushButton>(window, QStringLiteral("cmdPosition"), 1));
    const QString last = current(window);
    click(find);
    EXPECT_EQ(current(window), last);
    click(find);
    EXPECT_EQ(current(window), QStringLiteral("84"));
}

TEST_F(GroupSelectCommandsTest, TheSearchBoxArrowsStopAtTheEnds)
{
    frmGroupSelect& window = openItems();
    ui::TextBox& search = control<ui::TextBox>(window, QStringLiteral("txtSearch"));
    grid(window).setCurrentRow(1);
    ui.clearCalls();
    ui::testing::pressKey(search, Qt::Key_Down);
    EXPECT_EQ(current(window), numbers[2]);
    EXPECT_THAT(ui.calls(), IsEmpty());
    // From row 2 the three presses lead to row 1, to row 0 and then nowhere, so the last two beep.
    ui::testing::pressKey(search, Qt::Key_Up);
    ui::testing::pressKey(search, Qt::Key_Up);
    ui::testing::pressKey(search, Qt::Key_Up);
    EXPECT_EQ(current(window), numbers[0]);
    EXPECT_EQ(ui.calls().size(), 2U) << "a beep on reaching the first row and one for staying there";
    click(control<QPushButton>(window, QStringLiteral("cmdPosition"), 1));
    EXPECT_EQ(current(window), numbers.back());
}

TEST_F(GroupSelectCommandsTest, HelpShowsItsTopic)
{
    frmGroupSelect& window = openItems();
    // Drops the calls recorded while the window opened, since the check allows the help call and
    // nothing else.
    ui.clearCalls();
    click(button(window, "cmdToolBarHelp"));
    EXPECT_THAT(ui.calls(), ElementsAre(ui::testing::UiCall{CallKind::Help, {}, QStringLiteral("60060")}));
}

// Sets up three lists and chooses two of them for deletion. RE 2 and OH 2 share a serial number
// and only OH 2 is chosen, so a deletion that went by number without the type would take the wrong
// list along.
class GroupSelectExitTest : public GroupSelectTest {
protected:
    GroupSelectExitTest()
    {
        addList(QStringLiteral("RE"), 1, QStringLiteral("Monday"), QStringLiteral("1/7/2013"));
        addList(QStringLiteral("RE"), 2, QStringLiteral("Tuesday"), QStringLiteral("1/8/2013"));
        addList(QStringLiteral("OH"), 2, QStringLiteral("Count"), QStringLiteral("1/6/2013"));
        addSelections(QStringLiteral("ListDelete"),
                      {QStringLiteral("RE00000001"), QStringLiteral("OH00000002")});
    }
    const QString question = QStringLiteral(
        "2 lists will be deleted.  Select 'Yes' to proceed, 'No' to edit the selections or 'Cancel' to exit "
        "without deleting any lists.");

    // Opens the window on the lists selected for deletion and clicks Exit, answering No to its question.
    frmGroupSelect& exitAnsweringNo()
    {
        frmGroupSelect& window =
            open(QStringLiteral("ListDelete"), QStringLiteral("Lists Selected for Deletion"));
        ui.clearCalls();
        // Queued before the click, because the question comes up while Exit is being handled.
        ui.answerMessage(Answer::No);
        click(control<QPushButton>(window, QStringLiteral("cmdExit")));
        ui::testing::letEventsRun();
        return window;
    }
};

// Answering No leads back to editing: the window stays open, and neither the stored set nor the
// lists change.
TEST_F(GroupSelectExitTest, NoKeepsTheWindowAndTheSet)
{
    exitAnsweringNo();
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(ui.calls().front().kind, CallKind::Beep);
    ASSERT_EQ(ui.messages().size(), 1U);
    // The third of the buttons Yes, No and Cancel is the default, so pressing Enter without
    // reading deletes nothing.
    EXPECT_EQ(ui.messages().front(), (ui::Message{QString(), question, ui::Icon::Critical,
                                                  ui::Buttons::YesNoCancel, ui::DefaultButton::Third}));
    EXPECT_THAT(selections(QStringLiteral("ListDelete")), UnorderedElementsAre("RE00000001", "OH00000002"));
    EXPECT_THAT(lists(), ElementsAre("OH00000002", "RE00000001", "RE00000002"));
}

TEST_F(GroupSelectExitTest, TheQuestionCountsOneListInTheSingular)
{
    // Leaves one list in the set, for which the noun changes to the singular.
    company().execute(QStringLiteral("DELETE FROM [Selections] WHERE [Selection] = 'OH00000002'"));
    exitAnsweringNo();
    ASSERT_EQ(ui.messages().size(), 1U);
    EXPECT_EQ(
        ui.messages().front().text,
        QStringLiteral("1 list will be deleted.  Select 'Yes' to proceed, 'No' to edit the selections or "
                       "'Cancel' to exit without deleting any lists."));
}

TEST_F(GroupSelectExitTest, YesDeletesTheListsOfTheSet)
{
    frmGroupSelect& window =
        open(QStringLiteral("ListDelete"), QStringLiteral("Lists Selected for Deletion by Date"));
    // Two answers are needed, in this order: one for the question and one for the message that
    // reports the result.
    ui.answerMessage(Answer::Yes);
    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(window, QStringLiteral("cmdExit")));
    ui::testing::letEventsRun();
    EXPECT_FALSE(isOpen());
    EXPECT_THAT(lists(), ElementsAre("RE00000002"));
    // The bodies go together with their lists; only that of RE 2, which was not chosen, is left.
    EXPECT_THAT(bodies(), ElementsAre("RE2"));
    ASSERT_EQ(ui.messages().size(), 2U);
    EXPECT_EQ(ui.messages()[1],
              (ui::Message{QStringLiteral("Process Completed"), QStringLiteral("2 lists were deleted."),
                           ui::Icon::Information}));
}

// Cancel closes the window just as Yes does and also ends with a message, but all three lists are
// still there.
TEST_F(GroupSelectExitTest, CancelDeletesNothing)
{
    frmGroupSelect& window =
        open(QStringLiteral("ListDelete"), QStringLiteral("Lists Selected for Deletion"));
    ui.answerMessage(Answer::Cancel);
    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(window, QStringLiteral("cmdExit")));
    ui::testing::letEventsRun();
    EXPECT_FALSE(isOpen());
    EXPECT_THAT(lists(), ElementsAre("OH00000002", "RE00000001", "RE00000002"));
    ASSERT_EQ(ui.messages().size(), 2U);
    EXPECT_EQ(ui.messages()[1], (ui::Message{QStringLiteral("Process Completed"),
                                             QStringLiteral("Function canceled- no lists were deleted."),
                                             ui::Icon::Information}));
}

TEST_F(GroupSelectExitTest, OtherSourcesCloseWithoutAsking)
{
    // Uses the same stored set under a source that is not for deletion, which shows that the
    // question depends on the source and not on the group name.
    frmGroupSelect& window = open(QStringLiteral("ListDelete"), QStringLiteral("Lists"));
    click(control<QPushButton>(window, QStringLiteral("cmdExit")));
    ui::testing::letEventsRun();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(lists().size(), 3);
}

} // namespace

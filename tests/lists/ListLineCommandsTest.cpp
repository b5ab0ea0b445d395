// The line commands of the list processing window: adding and inserting items from the pick list with
// their warnings, blank and page-feed lines, deleting, moving, switching units, finding a line, and
// the refusals of a posted list.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "lists/ListFixture.h"
#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/harness/WindowDriver.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;
using ui::testing::control;

// These tests open the list window on a list written for the purpose, click its buttons by control
// name, and compare what follows: the rows in the database, the grid's current row, the labels,
// the session's pick list context, and the messages and beeps recorded by the test interface. An
// answer is queued before the click that raises its message. The recorded calls add up until
// clearCalls, so a count covers everything since the last clearing.
class ListLineCommandsTest : public ListWindowTest {
protected:
    // Picks the item in the pick list and chooses it, as the user does with Select.
    static void pickItem(frmListMain& window, qint32 item)
    {
        // The search is on [Record Number], the field of the rows the Add and Insert commands
        // show. The line finder's rows are searched by [Item Record Number] instead, so this
        // helper does not serve there.
        pickRows(window).findFirst(QStringLiteral("[Record Number] = ") + QString::number(item));
        // The assertion leaves only this helper and not the test that called it. A missing item
        // therefore skips the Select click, and the test's later checks then fail as well.
        ASSERT_FALSE(pickRows(window).noMatch()) << "item " << item << " is not in the pick list";
        // The search moved the recordset directly, so the data control is told of the new position
        // before Select is clicked.
        control<ui::DataControl>(window, QStringLiteral("datPickList")).repositioned();
        clickButton(window, "cmdPickListInsert");
    }
    // "item@number" of the list's lines in order (a text line shows its name).
    QStringList lines(const QString& combo)
    {
        // A text line has item number 0 and so shows its name: '84@10000' for an item line, '[New
        // Page]@12500' for a page feed.
        return lineColumn(combo,
                          QStringLiteral("IIf([Item Record Number] = 0, [Item Name], [Item Record Number]) & "
                                         "'@' & [Line Number]"));
    }
    // The lines come out numbered 10000, 20000 and 30000. The key is the same at each call, so a
    // test that calls this twice must first delete the earlier list.
    QString threeLines(qint16 postedStatus = 0)
    {
        return addList({.type = QStringLiteral("OH"),
                        .postedStatus = postedStatus,
                        .lines = {{.item = 84, .name = QStringLiteral("Yellow Onions")},
                                  {.item = 85, .name = QStringLiteral("Garlic, Peeled")},
                                  {.item = 86, .name = QStringLiteral("Romaine Hearts")}}});
    }
    static int currentRow(frmListMain& window) { return linesGrid(window).currentRow(); }
};

TEST_F(ListLineCommandsTest, APostedListRefusesTheCommandsThatChangeItsLines)
{
    const QString added =
        QStringLiteral("Lines cannot be added to posted lists.  Add lines to a copy of this list instead.");
    const QString inserted = QStringLiteral(
        "Lines cannot be inserted in posted lists.  Insert lines in a copy of this list instead.");
    const QString moved =
        QStringLiteral("Lines cannot be moved in posted lists.  Move lines in a copy of this list instead.");
    // A blank line is refused with the text for adding and a page feed with the text for
    // inserting, so the pairs do not simply follow the button names.
    const std::pair<const char*, QString> refusals[] = {
        {"cmdLineAdd", added},
        {"cmdLineInsert", inserted},
        {"cmdBlank", added},
        {"cmdPage", inserted},
        {"cmdDeleteLine",
         QStringLiteral(
             "Lines cannot be deleted from posted lists.  Delete lines from a copy of this list instead.")},
        {"cmdLineUp", moved},
        {"cmdLineDown", moved},
    };
    // Both posted statuses must refuse alike. Each turn builds its own list and window.
    for (qint16 status : {qint16(1), qint16(2)}) {
        const QString combo = threeLines(status);
        frmListMain& window = openListWindow(combo);
        // The middle line has a neighbour on either side, so a move in either direction would be
        // possible and only the posting can be what refuses it.
        linesGrid(window).setCurrentRow(1);
        for (const auto& [button, text] : refusals) {
            SCOPED_TRACE(button);
            // Cleared for each button, so that exactly one message and one beep are counted
            // against it.
            ui.clearCalls();
            ui.answerMessage(Answer::OK);
            clickButton(window, button);
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0], (ui::Message{QStringLiteral("List Function Not Allowed"), text,
                                                     ui::Icon::Information}));
            EXPECT_EQ(beeps(), 1);
        }
        // A double-click on the lines is the Insert command.
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        ui::DataGrid& grid = linesGrid(window);
        // The cell's rectangle is in the coordinates of the viewport, so the event goes to the
        // viewport and not to the grid itself.
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                           grid.visualRect(grid.model()->index(1, 1)).center());
        // Pending events are run first, so that whatever the double-click set going has finished
        // before the messages are counted.
        ui::testing::letEventsRun();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, inserted);
        // Checked once after all the refusals: a command that warned and still wrote, moved or
        // deleted a line would show here.
        EXPECT_EQ(lines(combo).join(u' '), QStringLiteral("84@10000 85@20000 86@30000"));
        // The context is still the one from opening the window, so no refused command has switched
        // the pick list to adding or inserting.
        EXPECT_EQ(session.strPickListContext, QStringLiteral("Form_Activate"));

        // Marks, units and the line finder still work.
        ui.clearCalls();
        clickButton(window, "cmdMark");
        // Row 1 is still current, so only the middle line gets the mark.
        EXPECT_EQ(lineColumn(combo, QStringLiteral("[Mark Status]")).join(QString()), QStringLiteral("NYN"));
        clickButton(window, "cmdChangeUnits");
        // The lines start in purchase units, and only the current one goes over to stock units.
        EXPECT_EQ(lineColumn(combo, QStringLiteral("[Unit Type]")).join(QString()), QStringLiteral("PIP"));
        clickButton(window, "cmdLineFind");
        EXPECT_EQ(session.strPickListContext, QStringLiteral("cmdLineFind"));
        EXPECT_TRUE(ui.messages().empty());
        exitWindow(window);
        // Headers and bodies are both emptied, because the next turn adds its list under the same
        // key.
        company().execute(QStringLiteral("DELETE FROM [List Headers]"));
        company().execute(QStringLiteral("DELETE FROM [List Bodies]"));
    }
}

// Adding items, the user double-clicks a line's Quantity cell and types a quantity with Return: the keys
// go into that cell, not into the finder, whose Return would add the item it shows. The double-click
// still opens the Insert command.
TEST_F(ListLineCommandsTest, KeysTypedAfterADoubleClickOnALinesCellGoIntoTheCell)
{
    const QString combo = threeLines();
    frmListMain& window = openListWindow(combo);
    // The window must be in adding mode first. In that mode a Return that reached the finder would
    // append a fourth line.
    clickButton(window, "cmdLineAdd");
    ASSERT_EQ(session.strPickListContext, QStringLiteral("cmdLineAdd"));
    ui::DataGrid& grid = linesGrid(window);
    constexpr int quantity = 2;
    const QPoint cell = grid.visualRect(grid.model()->index(1, quantity)).center();
    // A plain click comes before the double-click, so the double-click lands on a cell that has
    // already been clicked, as under a user's hand.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    ui::testing::letEventsRun();
    // The double-click has changed the mode from adding to inserting, though the keys that follow
    // belong to the grid.
    EXPECT_EQ(session.strPickListContext, QStringLiteral("cmdLineInsert"));
    // The keys are sent to whichever widget has the focus and not to a named one, since where the
    // focus went is the very thing under test. It is asked for again before Return.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::testing::letEventsRun();
    // Three lines with their old numbers show that Return added nothing, and the quantities below
    // show that the typed 1 reached the middle line.
    EXPECT_EQ(lines(combo).join(u' '), QStringLiteral("84@10000 85@20000 86@30000"));
    EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")).join(u' '), QStringLiteral("0 1 0"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ListLineCommandsTest, ItemsAreAppendedOrInsertedFromThePickList)
{
    company().execute(QStringLiteral("DELETE FROM [List Headers]"));
    const QString combo = addList({.type = QStringLiteral("OH")});
    frmListMain& window = openListWindow(combo);

    // The Insert command opens its mode even on an empty list. The refusal comes later, when an
    // item is chosen and there is no line to put it above.
    clickButton(window, "cmdLineInsert");
    EXPECT_EQ(session.strPickListContext, QStringLiteral("cmdLineInsert"));
    // One button serves both modes and only its caption changes, so this reference is used again
    // after the switch to adding.
    QPushButton& cancel = control<QPushButton>(window, QStringLiteral("cmdCancelAdd"));
    EXPECT_TRUE(cancel.isVisible());
    EXPECT_EQ(cancel.text(), QStringLiteral("&Cancel Insert"));
    ui.answerMessage(Answer::OK);
    pickItem(window, 84);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0],
              (ui::Message{
                  QStringLiteral("No Insert Location"),
                  QStringLiteral("No line is selected for an item insertion.  Select a line and try again."),
                  ui::Icon::Information}));
    // The refused item has not been appended instead.
    EXPECT_TRUE(lines(combo).isEmpty());

    // Adding is chosen straight from inserting, without cancelling first, and the mode must
    // follow.
    clickButton(window, "cmdLineAdd");
    EXPECT_EQ(cancel.text(), QStringLiteral("&Cancel Add"));
    pickItem(window, 84);
    pickItem(window, 85);
    // A stock count's lines are in stock units at the cost of one: 32.00 a sack of 50 pounds.
    EXPECT_EQ(
        lineColumn(combo,
                   QStringLiteral("[Item Record Number] & ' ' & [Line Number] & ' ' & [Unit Type] & ' ' & "
                                  "[Unit Cost] & ' ' & [Unit Name] & ' ' & [Repost Status]")),
        (QStringList{QStringLiteral("84 10000 I 0.64 Pound N"), QStringLiteral("85 20000 I 18.5 Jar N")}));
    // The line just added becomes the current one.
    EXPECT_EQ(labelText(window, "lblList(6)"), QStringLiteral("Line 2 of 2"));

    // Inserted items go above the current line, each above the one inserted before it.
    pickItem(window, 86);
    // Row 1 is item 85 at 20000, with item 84 at 10000 above it.
    linesGrid(window).setCurrentRow(1);
    clickButton(window, "cmdLineInsert");
    pickItem(window, 87);
    // Item 87 took 15000, halfway between 10000 and 20000, and became current. The page feed goes
    // above it, halfway between 10000 and 15000, at 12500.
    clickButton(window, "cmdPage");
    EXPECT_EQ(lines(combo).join(u' '),
              QStringLiteral("84@10000 [New Page]@12500 87@15000 85@20000 86@30000"));
    // The current row is still the second, which is now the page feed.
    EXPECT_EQ(labelText(window, "lblList(6)"), QStringLiteral("Line 2 of 5"));

    // Cancelling the mode gives the pick list back to the lists, on this list.
    ui::testing::click(cancel);
    ui::testing::letEventsRun();
    EXPECT_FALSE(cancel.isVisible());
    EXPECT_EQ(session.strPickListContext, QStringLiteral("txtListTitle"));
    // Both the pick list and the header control must stand on the list being worked on, since a
    // return to some other list would change what the next command acts on.
    EXPECT_EQ(pickRows(window).value(u"Combo Number").toText(), combo);
    EXPECT_EQ(control<ui::DataControl>(window, QStringLiteral("datListHeaders"))
                  .recordset()
                  .value(u"Combo Number")
                  .toText(),
              combo);
}

TEST_F(ListLineCommandsTest, BlankAndPageLinesGoAboveTheCurrentLineOrStartAList)
{
    company().execute(QStringLiteral("DELETE FROM [List Headers]"));
    const QString empty = addList({.type = QStringLiteral("OH"), .serial = 1});
    const QString other = addList({.type = QStringLiteral("OH"), .serial = 2});
    frmListMain& window = openListWindow(empty);
    // With no line to go above, a blank line starts the list at 10000, where an item insertion
    // would have been refused.
    clickButton(window, "cmdBlank");
    EXPECT_EQ(session.strPickListContext, QStringLiteral("cmdBlank"));
    // The name of a blank line is a single space, and the brackets make it visible in the
    // comparison.
    EXPECT_EQ(lineColumn(empty, QStringLiteral("'[' & [Item Name] & ']@' & [Line Number]")),
              QStringList{QStringLiteral("[ ]@10000")});
    exitWindow(window);

    frmListMain& second = openListWindow(other);
    clickButton(second, "cmdPage");
    clickButton(second, "cmdPage");
    // The first page feed starts the list at 10000. The second goes above it, halfway between 0
    // and 10000, at 5000.
    EXPECT_EQ(lines(other).join(u' '), QStringLiteral("[New Page]@5000 [New Page]@10000"));
    // cmdPage was clicked twice, yet each command has a single row in [Entry Settings].
    EXPECT_EQ(column(QStringLiteral("SELECT [Source] FROM [Entry Settings] WHERE [Source] IN ('36.cmdBlank', "
                                    "'36.cmdPage') ORDER BY [Source]")),
              (QStringList{QStringLiteral("36.cmdBlank"), QStringLiteral("36.cmdPage")}));
}

TEST_F(ListLineCommandsTest, AnItemLineIsWarnedOfBeforeItIsWritten)
{
    // Item 146 now has two grounds for a warning, its report class and its activity status, so the
    // order of the warnings can be tested.
    company().execute(QStringLiteral("UPDATE Items SET [Activity Status] = '2' WHERE [Record Number] = 146"));
    const QString duplicate = QStringLiteral("Duplicate Item Insertion Warning");
    const QString otherClass = QStringLiteral("Mismatched Report Class Notice");
    const QString inactive = QStringLiteral("Inactive Ingredient Notice");
    // The answers are queued in the order of the messages, and titles lists the messages expected.
    // A Cancel ends the sequence, so it is the last answer of its case and no title follows it.
    struct Case {
        const char* name;
        qint32 item;
        std::vector<Answer> answers;
        std::vector<QString> titles;
        bool written;
        const char* listClass = "Food";
    };
    const Case cases[] = {
        {"on the list, OK", 84, {Answer::OK}, {duplicate}, true},
        {"on the list, Cancel", 84, {Answer::Cancel}, {duplicate}, false},
        // A beer, inactive: the report class first, then the activity.
        {"both, OK and OK", 146, {Answer::OK, Answer::OK}, {otherClass, inactive}, true},
        {"both, OK and Cancel", 146, {Answer::OK, Answer::Cancel}, {otherClass, inactive}, false},
        {"both, Cancel", 146, {Answer::Cancel}, {otherClass}, false},
        {"none", 87, {}, {}, true},
        // A list of no report class has none the beer could be outside of.
        {"the beer on a list whose class is not set", 146, {Answer::OK}, {inactive}, true, "Not Set"},
        {"the beer on a list of no class", 146, {Answer::OK}, {inactive}, true, ""},
        {"an onion on a list whose class is not set", 85, {}, {}, true, "Not Set"},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a serial number of its own. The list already holds item 84, which makes
        // choosing 84 again the duplicate.
        const QString combo = addList({.type = QStringLiteral("WS"),
                                       .serial = ++serial,
                                       .reportClass = QString::fromLatin1(c.listClass),
                                       .lines = {{.item = 84, .name = QStringLiteral("Yellow Onions")}}});
        frmListMain& window = openListWindow(combo);
        clickButton(window, "cmdLineAdd");
        // Cleared after the window is open and in adding mode, so that only messages raised by
        // choosing the item are compared.
        ui.clearCalls();
        for (Answer answer : c.answers)
            ui.answerMessage(answer);
        pickItem(window, c.item);
        std::vector<QString> titles;
        for (const ui::Message& message : ui.messages()) {
            titles.push_back(message.title);
            // These warnings leave a choice, unlike the refusals of a posted list, which have only
            // OK.
            EXPECT_EQ(message.buttons, ui::Buttons::OKCancel);
            EXPECT_EQ(message.icon, ui::Icon::Information);
        }
        EXPECT_EQ(titles, c.titles);
        // One beep goes with each message, so the case without a warning must be silent.
        EXPECT_EQ(beeps(), int(c.titles.size()));
        // The line the list began with is always counted: two lines when the item was written, one
        // when it was cancelled.
        EXPECT_EQ(lineColumn(combo, QStringLiteral("[Item Record Number]")).size(), c.written ? 2 : 1);
        exitWindow(window);
    }
}

TEST_F(ListLineCommandsTest, DeletingAskedForAndTheGridStandsOnTheNextLine)
{
    const QString combo = addList({.type = QStringLiteral("OH"),
                                   .lines = {{.item = 84, .name = QStringLiteral("Yellow Onions")},
                                             {.item = 85, .name = QStringLiteral("Garlic, Peeled")},
                                             {.item = 86, .name = QStringLiteral("Romaine Hearts")},
                                             {.item = 87, .name = QStringLiteral("Tomatoes, Roma")},
                                             {.item = 88, .name = QStringLiteral("Carrots")}}});
    frmListMain& window = openListWindow(combo);
    // Row 2 is Romaine Hearts, the name the question must quote.
    linesGrid(window).setCurrentRow(2);
    ui.answerMessage(Answer::No);
    clickButton(window, "cmdDeleteLine");
    ASSERT_EQ(ui.messages().size(), 1u);
    // The second button, No, is the default, so a stray Return keeps the line.
    EXPECT_EQ(ui.messages()[0],
              (ui::Message{QStringLiteral("List Line Delete Confirmation"),
                           QStringLiteral("Are you sure you want to remove the 'Romaine Hearts' list line?"),
                           ui::Icon::Critical, ui::Buttons::YesNo, ui::DefaultButton::Second}));
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Item Record Number]")).size(), 5);

    ui.answerMessage(Answer::Yes);
    clickButton(window, "cmdDeleteLine");
    // The other lines keep their numbers, and the gap at 30000 stays open.
    EXPECT_EQ(lines(combo).join(u' '), QStringLiteral("84@10000 85@20000 87@40000 88@50000"));
    // Row 2 stays current and now holds item 87, which moved up into it.
    EXPECT_EQ(currentRow(window), 2);
    EXPECT_EQ(labelText(window, "lblList(6)"), QStringLiteral("Line 3 of 4"));
    // One beep for each of the two questions, the one answered No included.
    EXPECT_EQ(beeps(), 2);

    // The last row has no line after it to move up, so the current row must step back from 3 to 2.
    linesGrid(window).setCurrentRow(3);
    ui.answerMessage(Answer::Yes);
    clickButton(window, "cmdDeleteLine");
    EXPECT_EQ(lines(combo).join(u' '), QStringLiteral("84@10000 85@20000 87@40000"));
    EXPECT_EQ(currentRow(window), 2) << "after the last line, the new last";

    // Marked lines: Yes deletes them all, No only the current line, Cancel nothing.
    clickButton(window, "cmdMark");
    // Row 2 has just been marked and row 0 is marked next.
    linesGrid(window).setCurrentRow(0);
    clickButton(window, "cmdMark");
    // The current line, item 85, is the one unmarked line. The answer No can then be told from
    // Yes: it must take 85 and leave both marked lines.
    linesGrid(window).setCurrentRow(1);
    const QString all =
        QStringLiteral("Click 'Yes' to delete all marked lines, 'No' to delete only the current line, "
                       "or 'Cancel' to abort.");
    // The earlier questions are dropped, so that the first message recorded is this one.
    ui.clearCalls();
    ui.answerMessage(Answer::Cancel);
    clickButton(window, "cmdDeleteLine");
    // The default here is the third button, Cancel, which deletes nothing.
    EXPECT_EQ(ui.messages()[0],
              (ui::Message{QStringLiteral("Multiple List Line Delete Confirmation"), all, ui::Icon::Critical,
                           ui::Buttons::YesNoCancel, ui::DefaultButton::Third}));
    EXPECT_EQ(lines(combo).size(), 3);
    ui.answerMessage(Answer::No);
    clickButton(window, "cmdDeleteLine");
    // The marks outlast this deletion, and the Yes that follows still finds both lines marked.
    EXPECT_EQ(lines(combo).join(u' '), QStringLiteral("84@10000 87@40000"));
    ui.answerMessage(Answer::Yes);
    clickButton(window, "cmdDeleteLine");
    EXPECT_TRUE(lines(combo).isEmpty());
    EXPECT_EQ(labelText(window, "lblList(13)"), QStringLiteral("0"));
}

TEST_F(ListLineCommandsTest, MovedLinesExchangeNumbersAndStayCurrent)
{
    const QString combo = threeLines();
    frmListMain& window = openListWindow(combo);
    // The window opens with the first line current, so this move has nowhere to go and only beeps.
    clickButton(window, "cmdLineUp");
    EXPECT_EQ(beeps(), 1) << "the first line goes no higher";
    clickButton(window, "cmdLineDown");
    clickButton(window, "cmdLineDown");
    // Item 84 has gone from 10000 to 20000 to 30000. The second click moved the same item on,
    // because the current row follows the moved line.
    EXPECT_EQ(lines(combo).join(u' '), QStringLiteral("85@10000 86@20000 84@30000"));
    EXPECT_EQ(currentRow(window), 2);
    EXPECT_EQ(labelText(window, "lblList(6)"), QStringLiteral("Line 3 of 3"));
    clickButton(window, "cmdLineDown");
    EXPECT_EQ(beeps(), 2) << "the last line goes no lower";
    clickButton(window, "cmdLineUp");
    // One step back exchanges 84 with item 86 and leaves 85 where it is.
    EXPECT_EQ(lines(combo).join(u' '), QStringLiteral("85@10000 84@20000 86@30000"));
    EXPECT_EQ(currentRow(window), 1);
}

TEST_F(ListLineCommandsTest, UnitsSwitchTheCurrentLineAndBeepForOtherItems)
{
    company().execute(QStringLiteral("UPDATE Items SET [Stk To Pur Conv] = 24 WHERE [Record Number] = 85"));
    // One line for each outcome: a menu item, a stock item bought at 36 for a purchase unit, and a
    // blank line.
    const QString combo = addList({.type = QStringLiteral("OH"),
                                   .lines = {{.item = 151, .unitType = QStringLiteral("S")},
                                             {.item = 85, .quantity = 2, .unitCost = 36, .value = 72},
                                             {.name = QStringLiteral(" ")}}});
    frmListMain& window = openListWindow(combo);
    clickButton(window, "cmdChangeUnits");
    EXPECT_EQ(beeps(), 1) << "a menu item has no purchase and stock units to switch";
    linesGrid(window).setCurrentRow(1);
    clickButton(window, "cmdChangeUnits");
    // 2 purchase units of 24 become 48 stock units, and the cost of 36 becomes 36 / 24 = 1.5. The
    // extended amount stays 72, as 48 x 1.5.
    EXPECT_EQ(
        lineColumn(combo,
                   QStringLiteral("[Unit Type] & ' ' & Quantity & ' ' & [Unit Cost] & ' ' & [Extended Amt]"))
            .value(1),
        QStringLiteral("I 48 1.5 72"));
    EXPECT_EQ(currentRow(window), 1);
    // The label must follow the change at once, without the row being left.
    EXPECT_EQ(labelText(window, "lblList(9)"), QStringLiteral("48.00"));
    linesGrid(window).setCurrentRow(2);
    clickButton(window, "cmdChangeUnits");
    // The count is still the one beep from the menu item, as nothing was cleared in between.
    EXPECT_EQ(beeps(), 1) << "a blank line changes nothing, silently";
}

TEST_F(ListLineCommandsTest, FindShowsTheListsLinesAndMovesToTheOneChosen)
{
    company().execute(QStringLiteral("DELETE FROM [List Headers]"));
    // Serial number 2 keeps this list apart from the one threeLines adds later in the test.
    const QString empty = addList({.type = QStringLiteral("OH"), .serial = 2});
    frmListMain& window = openListWindow(empty);
    clickButton(window, "cmdLineFind");
    EXPECT_EQ(beeps(), 1);
    // With no lines to look through, the command only beeps and leaves the pick list in the mode
    // it had.
    EXPECT_NE(session.strPickListContext, QStringLiteral("cmdLineFind"));
    exitWindow(window);

    const QString combo = threeLines();
    frmListMain& found = openListWindow(combo);
    clickButton(found, "cmdLineFind");
    ui::ComboBox& sorts = control<ui::ComboBox>(found, QStringLiteral("cboPickListSort"));
    EXPECT_EQ(sorts.count(), 2);
    EXPECT_EQ(sorts.itemText(1), QStringLiteral("Item Number"));
    EXPECT_EQ(sorts.currentText(), QStringLiteral("Name"));
    // The pick list now holds the list's own three lines and no longer the items that could be
    // added.
    EXPECT_EQ(pickRows(found).recordCount(), 3);
    // The finder's rows carry the item number as [Item Record Number], so the row is sought here
    // and not through pickItem.
    pickRows(found).findFirst(QStringLiteral("[Item Record Number] = 86"));
    control<ui::DataControl>(found, QStringLiteral("datPickList")).repositioned();
    clickButton(found, "cmdPickListInsert");
    // In this mode Select moves the grid to the chosen line, and the count in the label below
    // stays at three.
    EXPECT_EQ(currentRow(found), 2);
    EXPECT_EQ(labelText(found, "lblList(6)"), QStringLiteral("Line 3 of 3"));
}

} // namespace

// The Block Functions tab of the list processing window: its options kept in the 'Line Controls' row
// as they are chosen, the item range and report classes with their Full Range boxes and counts, the
// range buttons, Insert New Lines and the line sort as the user starts them.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "finders/frmGroupSelect.h"
#include "lists/ListFixture.h"
#include "lists/core/ItemRangeSelection.h"
#include "lists/core/LineControls.h"
#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/harness/WindowDriver.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;
using ui::testing::control;

// Drives the Block Functions tab with clicks and key presses, then checks labels, message boxes
// and rows in the company database. A test usually builds a list with shortList or addList, opens
// it through openOnBlockFunctions, and reads results back with lineControl, set or lineColumn. The
// 'Line Controls' row of General Setups and the Selections table hold the tab's state, so a choice
// made in one list window is found again by the next. Range sets that a window must show on
// opening are written before it opens. The constructor puts the setup row and the items into a
// known state on which the expected defaults and counts rest.
class ListBlockFunctionsTest : public ListWindowTest {
protected:
    ListBlockFunctionsTest()
    {
        // With the row gone, the first visit to the tab has to create it, so tests start from the
        // tab's own defaults and not from stored choices.
        company().execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Setup] = 'Line Controls'"));
        // Leaves six items with their own member type, which keeps the counts of a full-range
        // insert small enough to spell out: five of the six end up as new lines in the insert
        // test.
        company().execute(QStringLiteral("UPDATE Items SET [Member Type] = 'Proxy' WHERE [Record Number] NOT "
                                         "IN (84, 85, 91, 146, 151, 171)"));
    }
    frmListMain& openOnBlockFunctions(const QString& combo)
    {
        frmListMain& window = openListWindow(combo);
        ui::testing::chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")), 1);
        // Pending events run before the window is handed back, so the caller reads the tab after
        // it has settled.
        ui::testing::letEventsRun();
        return window;
    }
    QString lineControl(const char* field)
    {
        // The field text goes into the SELECT unquoted, so a caller may pass a whole expression
        // such as "N4 & ' ' & N5" and compare several columns as one string.
        const Value cell = value(QStringLiteral("SELECT ") + QString::fromLatin1(field) +
                                 QStringLiteral(" FROM [General Setups] WHERE [Setup] = 'Line Controls'"));
        // A Null cell becomes the word Null, which keeps it distinct from an empty text in a
        // failed comparison.
        return cell.isNull() ? QStringLiteral("Null") : cell.toText();
    }
    void choose(const QString& set, const QStringList& keys)
    {
        // Clearing the set first makes it hold exactly the given keys; an empty key list leaves an
        // empty set.
        company().execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ?"), {Value(set)});
        for (const QString& key : keys)
            company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                              {Value(set), Value(key)}, db::OnRowError::Fail);
    }
    QStringList set(const QString& name)
    {
        // Sorting by key makes the result comparable with a fixed list whatever order the rows
        // were written in.
        return column(QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = '") + name +
                      QStringLiteral("' ORDER BY [Selection]"));
    }
    static QCheckBox& box(frmListMain& window, const char* name, int index = -1)
    {
        // A negative index looks the box up by name alone; zero or more picks one member of an
        // indexed group such as chkInclude(3).
        return index < 0 ? control<QCheckBox>(window, QString::fromLatin1(name))
                         : control<QCheckBox>(window, QString::fromLatin1(name), index);
    }
    static ui::OptionButton& option(frmListMain& window, const char* name, int index)
    {
        return control<ui::OptionButton>(window, QString::fromLatin1(name), index);
    }
    static void clickBox(QAbstractButton& button)
    {
        ui::testing::click(button);
        ui::testing::letEventsRun();
    }
    // Returns the text that openListWindow takes to find the list. A test that makes a second list
    // passes another serial; a nonzero postedStatus gives a list that refuses inserting and
    // sorting.
    QString shortList(qint16 postedStatus = 0, qint32 serial = 1)
    {
        return addList({.type = QStringLiteral("OH"),
                        .serial = serial,
                        .postedStatus = postedStatus,
                        .lines = {{.item = 84, .name = QStringLiteral("Yellow Onions")},
                                  {.item = 85, .name = QStringLiteral("Garlic, Peeled")},
                                  {.item = 91, .name = QStringLiteral("Russet Potatoes")}}});
    }
};

TEST_F(ListBlockFunctionsTest, TheFirstVisitMakesTheRowAndTheTabShowsItsFirstChoices)
{
    frmListMain& window = openOnBlockFunctions(shortList());
    // Nz lets N1 and N6 be either Null or 0, since both mean the first choice. Comparing with a
    // one-entry list also proves that the visit made a single row.
    EXPECT_EQ(
        column(QStringLiteral("SELECT [Setup] & '|' & Nz([N1], 0) & '|' & Nz([N6], 0) & '|' & [M1] & '|' & "
                              "[M2] FROM [General Setups] WHERE [Setup] = 'Line Controls'")),
        QStringList{QStringLiteral("Line Controls|0|0|ListLineAddLoc|Locations")});
    EXPECT_EQ(control<ui::ComboBox>(window, QStringLiteral("cboLineInsert")).currentText(),
              QStringLiteral("Location + Item Name"));
    EXPECT_EQ(control<ui::ComboBox>(window, QStringLiteral("cboLineSort")).currentText(),
              QStringLiteral("Location + Item Name"));
    // Index 0 is the starting choice in all four groups. Checking the caption as well pins which
    // button sits at that index.
    for (const auto& [name, caption] :
         {std::pair{"optPosition", "Start of List"}, std::pair{"optInclude", "Active"},
          std::pair{"optDirection", "Ascending"}, std::pair{"optSelection", "All list lines"}}) {
        EXPECT_TRUE(option(window, name, 0).value()) << name;
        EXPECT_EQ(option(window, name, 0).text(), QString::fromLatin1(caption));
    }
    for (QCheckBox* checkBox :
         {&box(window, "chkMakeHeadings"), &box(window, "chkMakePageFeeds"), &box(window, "chkInclude", 3),
          &box(window, "chkInclude", 4), &box(window, "chkInclude", 5), &box(window, "chkSelectFullRange"),
          &box(window, "chkAllReportClasses")})
        EXPECT_FALSE(checkBox->isChecked()) << checkBox->objectName().toStdString();
    EXPECT_EQ(labelText(window, "lblSelections(0)"), QStringLiteral("None Selected"));
    EXPECT_EQ(labelText(window, "lblSelections(1)"), QStringLiteral("None Selected"));
}

TEST_F(ListBlockFunctionsTest, EachChoiceIsStoredAsItIsMadeAndShownOnAnotherList)
{
    frmListMain& window = openOnBlockFunctions(shortList());
    clickBox(box(window, "chkMakeHeadings"));
    // Two presses of Space tick the box and clear it again, so this one is expected to be stored
    // as 0 while the boxes clicked once are stored as -1.
    ui::testing::pressKey(box(window, "chkMakePageFeeds"), Qt::Key_Space);
    ui::testing::pressKey(box(window, "chkMakePageFeeds"), Qt::Key_Space);
    clickBox(box(window, "chkInclude", 3));
    clickBox(box(window, "chkInclude", 5));
    clickBox(option(window, "optPosition", 3));
    clickBox(option(window, "optInclude", 2));
    clickBox(option(window, "optSelection", 1));
    // Moving onto an option with the keys chooses it.
    option(window, "optDirection", 0).setFocus(Qt::TabFocusReason);
    // The focus change has to be finished before the key is sent, because the arrow moves on from
    // the focused option.
    ui::testing::letEventsRun();
    QTest::keyClick(&option(window, "optDirection", 0), Qt::Key_Down);
    ui::testing::letEventsRun();
    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboLineSort")), 4);
    // Ticked boxes are stored as -1 and cleared ones as 0. N4 and N5 follow the headings and page
    // feed boxes, N13 to N15 follow chkInclude 3, 4 and 5; number 4 was left alone.
    EXPECT_EQ(lineControl("N4 & ' ' & N5 & ' ' & N13 & ' ' & N14 & ' ' & N15"),
              QStringLiteral("-1 0 -1 0 -1"));
    // Option groups and combo boxes are stored by index: N6 is position 3, N9 is include 2, N16 is
    // sort entry 4, and the two ones are the direction and selection options.
    EXPECT_EQ(lineControl("N6 & ' ' & N9 & ' ' & N16 & ' ' & N17 & ' ' & N18"), QStringLiteral("3 2 4 1 1"));
    EXPECT_TRUE(option(window, "optDirection", 1).value());
    // Closing the first window means the next one can only get these choices from the stored row.
    exitWindow(window);

    // Serial 2 makes a different list, which shows that the choices belong to the company and not
    // to one list.
    frmListMain& again = openOnBlockFunctions(shortList(0, 2));
    EXPECT_TRUE(option(again, "optPosition", 3).value()) << "Below Current Line again";
    EXPECT_TRUE(option(again, "optInclude", 2).value());
    EXPECT_TRUE(option(again, "optDirection", 1).value());
    EXPECT_TRUE(option(again, "optSelection", 1).value());
    EXPECT_TRUE(box(again, "chkMakeHeadings").isChecked());
    EXPECT_FALSE(box(again, "chkMakePageFeeds").isChecked());
    EXPECT_TRUE(box(again, "chkInclude", 3).isChecked());
    EXPECT_FALSE(box(again, "chkInclude", 4).isChecked());
    EXPECT_TRUE(box(again, "chkInclude", 5).isChecked());
    EXPECT_EQ(control<ui::ComboBox>(again, QStringLiteral("cboLineSort")).currentText(),
              QStringLiteral("Item Name"));
}

TEST_F(ListBlockFunctionsTest, FullRangeBoxesAddOrDeleteTheMarkerAndTheCountsFollow)
{
    // The set holds the marker and two keys together. The marker wins in the label, which reads
    // All Selected rather than a count.
    choose(QStringLiteral("ListLineAddLoc"),
           {MarkAllSelection, QStringLiteral("DRY"), QStringLiteral("WALKIN")});
    frmListMain& window = openOnBlockFunctions(shortList());
    QCheckBox& items = box(window, "chkSelectFullRange");
    QCheckBox& classes = box(window, "chkAllReportClasses");
    EXPECT_TRUE(items.isChecked());
    EXPECT_EQ(labelText(window, "lblSelections(0)"), QStringLiteral("All Selected"));
    // Clearing the box deletes the marker alone. The two single keys stay in the set and the label
    // falls back to counting them.
    clickBox(items);
    EXPECT_EQ(set(QStringLiteral("ListLineAddLoc")),
              (QStringList{QStringLiteral("DRY"), QStringLiteral("WALKIN")}));
    EXPECT_EQ(labelText(window, "lblSelections(0)"), QStringLiteral("2 Selected"));

    EXPECT_EQ(labelText(window, "lblSelections(1)"), QStringLiteral("None Selected"));
    clickBox(classes);
    EXPECT_EQ(set(ReportClassSetName), QStringList{MarkAllSelection});
    EXPECT_EQ(labelText(window, "lblSelections(1)"), QStringLiteral("All Selected"));

    // Another criterion has a set of its own, though it offers locations too; the report classes' box
    // keeps to its set.
    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboLineInsert")), 5);
    // N1 keeps the chosen entry, M1 the name of its set and M2 the source offered. Entry 5 changes
    // the set name but still draws on Locations.
    EXPECT_EQ(lineControl("N1 & ' ' & M1 & ' ' & M2"), QStringLiteral("5 ListLineAddLBN Locations"));
    EXPECT_FALSE(items.isChecked());
    EXPECT_EQ(labelText(window, "lblSelections(0)"), QStringLiteral("None Selected"));
    clickBox(classes);
    EXPECT_TRUE(set(ReportClassSetName).isEmpty());
    EXPECT_EQ(labelText(window, "lblSelections(1)"), QStringLiteral("None Selected"));
    // The first criterion's two keys must survive while another criterion is chosen and the report
    // classes' box is clicked.
    EXPECT_EQ(set(QStringLiteral("ListLineAddLoc")).size(), 2);
    EXPECT_TRUE(set(QStringLiteral("ListLineAddLBN")).isEmpty());
    // The same box now writes its marker to the set of the criterion currently chosen.
    clickBox(items);
    EXPECT_EQ(set(QStringLiteral("ListLineAddLBN")), QStringList{MarkAllSelection});

    // Back on the first criterion its set is found again.
    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboLineInsert")), 0);
    // The count is read from the stored set again: its marker was deleted earlier, so DRY and
    // WALKIN make two.
    EXPECT_EQ(labelText(window, "lblSelections(0)"), QStringLiteral("2 Selected"));
}

TEST_F(ListBlockFunctionsTest, TheRangeButtonsOpenTheGroupSelectionOnTheirSets)
{
    frmListMain& window = openOnBlockFunctions(shortList());
    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboLineInsert")), 4);
    clickButton(window, "cmdInsertRange");
    finders::frmGroupSelect* selection = finders::frmGroupSelect::loadedInstance();
    ASSERT_NE(selection, nullptr);
    // The selection window's labels carry the set to edit and the source to offer; both must match
    // the criterion chosen by entry 4.
    EXPECT_EQ(selection->carrierLabel(QStringLiteral("lblGroup"))->text(), QStringLiteral("ListLineAddName"));
    EXPECT_EQ(selection->carrierLabel(QStringLiteral("lblSourceObject"))->text(),
              QStringLiteral("Items by Item Name"));
    EXPECT_FALSE(window.tag().isEmpty()) << "the window comes back to its list";

    // Coming back from the group selection, the tab shows the set as it was chosen there.
    choose(QStringLiteral("ListLineAddName"), {QStringLiteral("84"), QStringLiteral("85")});
    // The rows were written straight to the table in place of a choice in the selection window, so
    // the label can only be right if showing the window counts the set afresh.
    window.Show();
    ui::testing::letEventsRun();
    EXPECT_EQ(labelText(window, "lblSelections(0)"), QStringLiteral("2 Selected"));
    clickButton(window, "cmdReportClassRange");
    selection = finders::frmGroupSelect::loadedInstance();
    ASSERT_NE(selection, nullptr);
    // The report class button opens its own set, although insert criterion 4 is still chosen.
    EXPECT_EQ(selection->carrierLabel(QStringLiteral("lblGroup"))->text(),
              QStringLiteral("List Line Add RC"));
    EXPECT_EQ(selection->carrierLabel(QStringLiteral("lblSourceObject"))->text(),
              QStringLiteral("Report Classes"));
}

TEST_F(ListBlockFunctionsTest, InsertNewLinesTellsWhatItDidOrWhatIsMissing)
{
    const QString posted = shortList(1, 1);
    frmListMain& refused = openOnBlockFunctions(posted);
    // The answer is queued before the click because the message is raised and answered while the
    // click is being handled.
    ui.answerMessage(Answer::OK);
    clickButton(refused, "cmdInsertNewLines");
    // This check must stop the test on failure, since the next one reads the first message by
    // index.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0],
        (ui::Message{QStringLiteral("List Function Not Allowed"),
                     QStringLiteral("New lines cannot be added to posted lists.  Add lines to a copy of this "
                                    "list instead."),
                     ui::Icon::Information}));
    exitWindow(refused);

    const QString combo = shortList(0, 2);
    frmListMain& window = openOnBlockFunctions(combo);
    // Forgets the earlier refusal, so that index 0 below is the message of the coming click.
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    clickButton(window, "cmdInsertNewLines");
    // Both sets are empty at this point, yet only the locations are named: the criterion's set is
    // checked before the report classes.
    EXPECT_EQ(ui.messages()[0],
              (ui::Message{QStringLiteral("No Selection Group"),
                           QStringLiteral("No Locations are selected so no lines can be added!"),
                           ui::Icon::Exclamation}));
    // Filling the first set lets the insert get as far as the report class check.
    clickBox(box(window, "chkSelectFullRange"));
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    clickButton(window, "cmdInsertNewLines");
    EXPECT_EQ(ui.messages()[0],
              (ui::Message{QStringLiteral("No Report Classes Selected"),
                           QStringLiteral("No report classes are selected so no lines can be added!"),
                           ui::Icon::Exclamation}));
    EXPECT_EQ(beeps(), 1);
    // The refused attempts must leave the three original lines as they were.
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Item Record Number]")).size(), 3);

    // The whole range of locations, every report class, at the end of the list: the stock items of
    // the company (the menu item is no stock count's), each counted.
    clickBox(box(window, "chkAllReportClasses"));
    clickBox(option(window, "optPosition", 1));
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    clickButton(window, "cmdInsertNewLines");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("New List Lines Added"));
    // The counts overlap: the five added lines include 84, 85 and 91, which the list already had.
    // They are reported but not skipped, so 3 + 5 gives the 8 lines checked below.
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("5 new lines have been added.  3 new lines were already in the "
                             "list.  1 new line is not in the same report class as the list. "));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Information);
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Item Record Number]")).join(u' '),
              QStringLiteral("84 85 91 146 91 85 171 84"));
    // Although the new lines are at the end, the window goes back to the first line.
    EXPECT_EQ(labelText(window, "lblList(6)"), QStringLiteral("Line 1 of 8"));
    EXPECT_EQ(linesGrid(window).currentRow(), 0);
}

TEST_F(ListBlockFunctionsTest, NewLinesGoWhereThePositionSays)
{
    // A set of one item means each pass adds a single line, whose number alone shows where it
    // went.
    choose(QStringLiteral("ListLineAddIRN"), {QStringLiteral("146")});
    choose(ReportClassSetName, {MarkAllSelection});
    // Each case pairs an optPosition index with a zero-based grid row; the expected text lists
    // item@line number in list order.
    struct Case {
        int position;
        int currentRow;
        const char* lines;
    };
    // Lines start at 10000, 20000 and 30000, and a new line takes the middle of its gap: 5000
    // before the first, 15000 between the first two. After the last it is 30000 + 10000 = 40000.
    // Position 2 goes above the current row and 3 below it, so row 1 with 2 and row 0 with 3 meet
    // in the same gap.
    const Case cases[] = {
        {0, 1, "146@5000 84@10000 85@20000 91@30000"},
        {1, 0, "84@10000 85@20000 91@30000 146@40000"},
        {2, 1, "84@10000 146@15000 85@20000 91@30000"},
        {3, 0, "84@10000 146@15000 85@20000 91@30000"},
        // Below the last line is the end of the list.
        {3, 2, "84@10000 85@20000 91@30000 146@40000"},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // A fresh list for each pass keeps the line numbers free of the previous pass's insert.
        const QString combo = shortList(0, ++serial);
        frmListMain& window = openOnBlockFunctions(combo);
        // Entry 3 is the criterion whose set was filled above with item 146.
        ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboLineInsert")), 3);
        clickBox(option(window, "optPosition", c.position));
        // Positions 2 and 3 depend on the current row, so it is set last, just before the insert.
        linesGrid(window).setCurrentRow(c.currentRow);
        ui.answerMessage(Answer::OK);
        clickButton(window, "cmdInsertNewLines");
        EXPECT_EQ(lineColumn(combo, QStringLiteral("[Item Record Number] & '@' & [Line Number]")).join(u' '),
                  QString::fromLatin1(c.lines));
        exitWindow(window);
    }
}

TEST_F(ListBlockFunctionsTest, TheLineSortTakesItsOptionsFromTheTab)
{
    const QString one = addList({.type = QStringLiteral("OH"), .serial = 1, .lines = {{.item = 84}}});
    frmListMain& single = openOnBlockFunctions(one);
    // With a single line there is nothing to sort: a beep is the whole response and no message
    // appears.
    clickButton(single, "cmdSortLines");
    EXPECT_EQ(beeps(), 1);
    EXPECT_TRUE(ui.messages().empty());
    exitWindow(single);

    // Posted status 2 is refused here just as status 1 is for inserting.
    const QString posted = shortList(2, 2);
    frmListMain& refused = openOnBlockFunctions(posted);
    ui.answerMessage(Answer::OK);
    clickButton(refused, "cmdSortLines");
    EXPECT_EQ(ui.messages().back(),
              (ui::Message{
                  QStringLiteral("List Function Not Allowed"),
                  QStringLiteral("Lines cannot be sorted in posted lists.  Sort lines in a copy of this list "
                                 "instead."),
                  ui::Icon::Information}));
    exitWindow(refused);

    // Ten lines with marks on the third and the eighth: the marked block only, by item name, descending.
    ListSpec ten{.type = QStringLiteral("OH"), .serial = 3};
    // The names run backwards, so an ascending sort visibly reverses whatever range it covers.
    const char* const names[] = {"Jam", "Ice", "Ham", "Gin", "Fig", "Egg", "Dip", "Cod", "Bun", "Ale"};
    // The marks fall on Ham and Cod, which bound a block of six lines, from index 2 to index 7.
    for (int line = 0; line < 10; ++line)
        ten.lines.push_back({.item = 84 + line,
                             .name = QString::fromLatin1(names[line]),
                             .mark = line == 2 || line == 7 ? QStringLiteral("Y") : QStringLiteral("N")});
    const QString combo = addList(ten);
    frmListMain& window = openOnBlockFunctions(combo);
    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboLineSort")), 4);
    clickBox(option(window, "optSelection", 1));
    clickButton(window, "cmdSortLines");
    // The direction is still ascending. Only the six block lines turn round, and each mark moves
    // with its line: Cod and Ham swap places, so they still bound the same block for the next
    // sort.
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Item Name] & [Mark Status]")).join(u' '),
              QStringLiteral("JamN IceN CodY DipN EggN FigN GinN HamY BunN AleN"));
    // Descending order within the block brings back the starting order, while the two lines on
    // either side never move.
    clickBox(option(window, "optDirection", 1));
    clickButton(window, "cmdSortLines");
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Item Name]")).join(u' '),
              QStringLiteral("Jam Ice Ham Gin Fig Egg Dip Cod Bun Ale"));

    // No marked block: asked whether to sort every line; Cancel leaves them.
    company().execute(QStringLiteral("UPDATE [List Bodies] SET [Mark Status] = 'N'"));
    // The lines already stand in descending order, so only an ascending sort can show whether the
    // list was changed.
    clickBox(option(window, "optDirection", 0));
    ui.clearCalls();
    ui.answerMessage(Answer::Cancel);
    clickButton(window, "cmdSortLines");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0],
        (ui::Message{QStringLiteral("No Sort Range Selected"),
                     QStringLiteral("The sort 'marked block only' option is selected but there is no marked "
                                    "block.  Do you want to sort the entire list instead?"),
                     ui::Icon::Question, ui::Buttons::OKCancel}));
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Item Name]")).first(), QStringLiteral("Jam"));
    // The marked block option is still chosen and there are still no marks, so the question comes
    // again; OK sorts all ten lines.
    ui.answerMessage(Answer::OK);
    clickButton(window, "cmdSortLines");
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Item Name]")).join(u' '),
              QStringLiteral("Ale Bun Cod Dip Egg Fig Gin Ham Ice Jam"));
    EXPECT_EQ(labelText(window, "lblList(6)"), QStringLiteral("Line 1 of 10"));

    // Sections by location, from the saved options.
    clickBox(option(window, "optSelection", 0));
    clickBox(box(window, "chkInclude", 4));
    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboLineSort")), 0);
    clickButton(window, "cmdSortLines");
    // Rows with item record number 0 are headings and are shown in brackets. The first three rows
    // are enough: a heading with a blank name, the first location's heading, then an item under
    // it.
    EXPECT_EQ(
        lineColumn(combo, QStringLiteral("IIf([Item Record Number] = 0, '[' & [Item Name] & ']', 'item')"))
            .mid(0, 3)
            .join(u' '),
        QStringLiteral("[ ] [Dry Storage] item"));
}

} // namespace

// The Copy Lists options window: the setup row it edits as the user chooses, what it shows of it and
// its sets, the copy date it checks, and Run, from a saved setup of the list processing window to the
// new list.

#include <functional>

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include "lists/ListProcessFixture.h"
#include "lists/core/CopyLists.h"
#include "lists/frmListCopyOptions.h"
#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using ui::Answer;
using ui::testing::click;
using ui::testing::control;
using ui::testing::letEventsRun;

// Drives the options window by clicks, typing and focus changes, and compares the result with the
// stored setup row, the selection sets and the messages shown. Most tests start with
// openFromListWindow, which puts the setup's number in m_setup; setupField and the set names
// depend on that number, so they make sense after it has run. An answer is lined up with
// answerMessage before the action that brings up the message. Pending events are run after steps
// that move the focus or open and close windows, because their effects may come later.
class ListCopyOptionsWindowTest : public ListProcessTest {
protected:
    ListCopyOptionsWindowTest()
    {
        // Clears the process setups on file, so the one a test adds is not mixed up with others.
        // The stock list added next is the OH00000001 that the tests open and copy.
        company().execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Type] = 'Process'"));
        addStockList(QStringLiteral("OH"), 1);
    }

    // The list window showing the list, on its Process Setups tab with a new "Copy Lists" setup, and the
    // options opened with Set Options, which fills the setup's first options.
    frmListCopyOptions& openFromListWindow()
    {
        frmListMain& lists = openListWindow(QStringLiteral("OH00000001"));
        ui::testing::chooseTab(control<ui::TabStrip>(lists, QStringLiteral("VSIndexMain")), 3);
        letEventsRun();
        // The number is read from the record the tab's data control stands on, before the options
        // window opens, and is kept for later queries.
        m_setup = control<ui::DataControl>(lists, QStringLiteral("datProcess"))
                      .recordset()
                      .value(u"Number")
                      .toLong();
        clickButton(lists, "cmdSetProcessOptions");
        letEventsRun();
        // EXPECT is used because a Google Test ASSERT returns without a value and cannot stand in
        // a function that returns a reference. The check comes before instance(), which hands out
        // a window even after an earlier one was unloaded.
        EXPECT_TRUE(frmListCopyOptions::isLoaded());
        // Forgets what was recorded while opening, so a test's message checks start from nothing.
        ui.clearCalls();
        return frmListCopyOptions::instance();
    }
    Value setupField(QStringView field)
    {
        // Reads the row itself and not the window, so a choice shown but not stored is caught. The
        // field name goes between the brackets as given, so pass a plain column name.
        return value(QStringLiteral("SELECT [") + field.toString() +
                     QStringLiteral("] FROM [General Setups] WHERE [Number] = ") + QString::number(m_setup));
    }

    static ui::OptionButton& option(frmListCopyOptions& window, int index)
    {
        // The indexes cover two independent groups: 0 and 1 choose the current or the selected
        // lists (N1), while 5, 6 and 7 choose the copy's date (N11). One of each group can
        // therefore be on at the same time.
        return control<ui::OptionButton>(window, QStringLiteral("optListCopy"), index);
    }
    static QCheckBox& box(frmListCopyOptions& window, int index)
    {
        // Boxes 2 to 6 choose the lines to copy and 8 keeps the list's type; 0 and 7 are the
        // mark-all boxes of the two selection sets.
        return control<QCheckBox>(window, QStringLiteral("chkListCopy"), index);
    }
    static ui::TextBox& dateBox(frmListCopyOptions& window)
    {
        return control<ui::TextBox>(window, QStringLiteral("txtListCopyDate"));
    }
    static ui::ComboBox& typeBox(frmListCopyOptions& window)
    {
        return control<ui::ComboBox>(window, QStringLiteral("cboCopyAsType"));
    }

    // Zero until openFromListWindow has run. It outlives the window, which lets a test close the
    // window and open it again on the same setup.
    qint32 m_setup = 0;
};

TEST_F(ListCopyOptionsWindowTest, ANewSetupShowsItsFirstOptionsAndTodaysDate)
{
    frmListCopyOptions& window = openFromListWindow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("'Copy Lists' Process Options"));
    EXPECT_EQ(window.tag(), QString::number(m_setup));
    // Box 7 is passed over between 6 and 8 because it marks a selection set and is no stored
    // option.
    for (int index = 2; index <= 6; ++index)
        EXPECT_TRUE(box(window, index).isChecked()) << index;
    EXPECT_TRUE(box(window, 8).isChecked());
    EXPECT_TRUE(option(window, 0).value());
    EXPECT_TRUE(option(window, 5).value());
    // Boxes 3 to 6 narrow down the lines, which has no effect while box 2 takes all of them. They
    // are ticked but grey.
    for (int index : {3, 4, 5, 6})
        EXPECT_EQ(colourOf(window, "chkListCopy", index), grey) << index;
    // The type choice is grey while box 8 keeps the source's type, and the sources button while
    // option 0 takes the current list.
    EXPECT_EQ(colourOf(window, "cboCopyAsType"), grey);
    EXPECT_EQ(colourOf(window, "cmdListSources"), grey);
    EXPECT_EQ(colourOf(window, "lblSelections", 2), grey);
    EXPECT_EQ(summary(window, 0), QStringLiteral("None Selected"));
    EXPECT_EQ(summary(window, 2), QStringLiteral("None Selected"));
    // Today with two-digit month and day, stored; the type box shows its first type, whose code is kept.
    const QString today = vb::Format(Value(DateTime::today()), u"mm/dd/yyyy");
    EXPECT_EQ(dateBox(window).text(), today);
    EXPECT_EQ(setupField(u"M1").toText(), today);
    EXPECT_EQ(typeBox(window).currentText(), QStringLiteral("Receiving Log"));
    EXPECT_EQ(setupField(u"M2").toText(), QStringLiteral("RE"));
    EXPECT_EQ(typeBox(window).count(), 16);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ListCopyOptionsWindowTest, EveryChoiceIsStoredTheMomentItIsMade)
{
    // The cases share one window and one row and run in order, so each starts from the choices
    // made before it. Moving one can change what a later one, or the checks after the loop, will
    // find.
    frmListCopyOptions& window = openFromListWindow();
    struct Case {
        const char* name;
        std::function<void()> act;
        const char16_t* field;
        QString stored;
    };
    // A ticked box is stored as -1 and a cleared one as 0, while an option button stores its
    // index, such as 7 in N11.
    const Case cases[] = {
        {"selected lists", [&] { click(option(window, 1)); }, u"N1", QStringLiteral("1")},
        {"today's date", [&] { click(option(window, 6)); }, u"N11", QStringLiteral("6")},
        {"this date", [&] { click(option(window, 7)); }, u"N11", QStringLiteral("7")},
        {"not all lines", [&] { click(box(window, 2)); }, u"N6", QStringLiteral("0")},
        {"no \"Yes\" lines", [&] { click(box(window, 3)); }, u"N7", QStringLiteral("0")},
        {"no \"No\" lines", [&] { click(box(window, 4)); }, u"N8", QStringLiteral("0")},
        {"no marked lines", [&] { click(box(window, 5)); }, u"N9", QStringLiteral("0")},
        {"unmarked lines off and on",
         [&] {
             // Two clicks bring the box back to ticked, so the stored value expected is -1.
             click(box(window, 6));
             click(box(window, 6));
         },
         u"N10", QStringLiteral("-1")},
        {"a type of its own", [&] { click(box(window, 8)); }, u"N12", QStringLiteral("0")},
        {"the type's position", [&] { ui::testing::chooseEntry(typeBox(window), 6); }, u"N5",
         QStringLiteral("6")},
        {"and its code", [] {}, u"M2", QStringLiteral("PO")},
        {"a date is stored as m/d/yyyy",
         [&] {
             // The typed text is read month first and its two-digit year as 2012, so 03-05-12
             // becomes 3/5/2012 without leading zeros. It is stored when the box is left, hence
             // the leave that follows.
             ui::testing::replaceText(dateBox(window), QStringLiteral("03-05-12"));
             leave(dateBox(window));
         },
         u"M1", QStringLiteral("3/5/2012")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is read straight after the action, with no saving step between. The case with an
        // empty action checks M2, which the type choice before it must have written along with N5.
        c.act();
        EXPECT_EQ(setupField(c.field).toText(), c.stored);
    }
    // What applies now shows black.
    for (int index : {3, 4, 5, 6})
        EXPECT_EQ(colourOf(window, "chkListCopy", index), black) << index;
    // Box 8 was cleared in the loop, so the copy's own type now matters and its list is no longer
    // grey.
    EXPECT_EQ(colourOf(window, "cboCopyAsType"), black);
    EXPECT_EQ(colourOf(window, "cmdReportClassRange"), black);
    EXPECT_EQ(colourOf(window, "lblSelections", 0), blue);
    EXPECT_TRUE(ui.messages().empty());

    // Shown again as stored.
    switchAwayAndBack(window);
    // Position 6 in N5 has to bring back the entry whose code is PO. The date keeps its stored
    // form, 3/5/2012, unlike the padded form a new setup gets.
    EXPECT_EQ(typeBox(window).currentText(), QStringLiteral("Purchase Order"));
    EXPECT_TRUE(option(window, 7).value());
    EXPECT_FALSE(box(window, 2).isChecked());
    EXPECT_EQ(dateBox(window).text(), QStringLiteral("3/5/2012"));
}

TEST_F(ListCopyOptionsWindowTest, ACopyDateThatIsNoDateIsRefusedAndExitKeepsTheWindowWhileItIsUsed)
{
    // Closed first: leaving its date box would store the date it shows.
    ASSERT_TRUE(openFromListWindow().Unload());
    // A date box that is no date, as another tool may have stored it.
    company().execute(QStringLiteral("UPDATE [General Setups] SET M1 = 'soon' WHERE [Number] = ?"),
                      {Value(m_setup)});

    struct Case {
        const char* name;
        int dateOption;
        std::vector<QString> shown;
        bool stays;
    };
    // The order matters: the first case ends with the window closed, the second with it open and
    // the focus in the date box, which is where the close box check below begins.
    const Case cases[] = {
        {"today's date chosen", 6, {}, false},
        {"this date chosen",
         7,
         {QStringLiteral(
             "Invalid Date Warning / The 'Use This Date' date is invalid.  Please correct it or choose "
             "another date option.")},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened again as the list window opens it: a warning leaves the focus in the date box.
        if (frmListCopyOptions::isLoaded())
            frmListCopyOptions::instance().Unload();
        frmListCopyOptions& window = frmListCopyOptions::instance();
        // The tag tells the window which setup row to edit, so it is set before the window is
        // shown.
        window.setTag(QString::number(m_setup));
        window.Show();
        letEventsRun();
        click(option(window, c.dateOption));
        ui.clearCalls();
        // One answer is lined up for each message expected; the first case expects none, as
        // today's date makes the unreadable one irrelevant.
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            ui.answerMessage(Answer::OK);
        click(control<QPushButton>(window, QStringLiteral("cmdExit")));
        letEventsRun();
        EXPECT_EQ(shownTexts(), c.shown);
        EXPECT_EQ(frmListCopyOptions::isLoaded(), c.stays);
    }
    // Its close box refused as well while the date box the warning left the focus in holds no date: the box
    // is left first, and refuses.
    frmListCopyOptions& window = frmListCopyOptions::instance();
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    window.subWindow()->close();
    letEventsRun();
    EXPECT_EQ(shownTexts(),
              std::vector<QString>{QStringLiteral(
                  "Invalid Date Warning / The copy date is invalid.  Use this format:  MM/DD/YYYY")});
    EXPECT_TRUE(frmListCopyOptions::isLoaded());
    // A valid date is put back so that leaving the box while the window is closed later is not
    // refused again.
    ui::testing::replaceText(dateBox(window), QStringLiteral("3/5/2012"));
}

TEST_F(ListCopyOptionsWindowTest, LeavingTheDateBoxWithNoDateWarnsAndStoresNothing)
{
    frmListCopyOptions& window = openFromListWindow();
    // Kept before the typing, so the checks below can tell that neither refused attempt changed
    // the row.
    const QString stored = setupField(u"M1").toText();
    ui.answerMessage(Answer::OK);
    // Neither 13 nor 45 can be a month, so no order of the parts makes a date of it.
    ui::testing::replaceText(dateBox(window), QStringLiteral("13/45/2024"));
    leave(dateBox(window));
    EXPECT_THAT(
        shownTexts(),
        ElementsAre("Invalid Date Warning / The copy date is invalid.  Use this format:  MM/DD/YYYY"));
    EXPECT_EQ(setupField(u"M1").toText(), stored);
    EXPECT_TRUE(dateBox(window).hasFocus());
    // Another window chosen meanwhile is refused the same way: the window stays with the box to mend.
    ui.answerMessage(Answer::OK);
    frmListMain::instance().Show();
    letEventsRun();
    EXPECT_EQ(ui::Workspace::current()->activeForm(), &window);
    // The recorded calls are not cleared in between, so the count covers both warnings: one for
    // leaving the box, one for choosing the other window.
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(setupField(u"M1").toText(), stored);
    ui::testing::replaceText(dateBox(window), QStringLiteral("3/5/2012"));
}

TEST_F(ListCopyOptionsWindowTest, ADateTypedIsStoredWhenTheUserGoesToAnotherWindow)
{
    frmListCopyOptions& window = openFromListWindow();
    // The box must hold the focus first, since it is losing it to the other window that stores the
    // date.
    dateBox(window).setFocus();
    letEventsRun();
    ui::testing::replaceText(dateBox(window), QStringLiteral("02-03-2024"));
    frmListMain::instance().Show();
    letEventsRun();
    EXPECT_EQ(setupField(u"M1").toText(), QStringLiteral("2/3/2024"));
    EXPECT_TRUE(ui.messages().empty());
}

// The button's own click() does not move the focus, so leaving the date box cannot be relied on to
// store the text. Run itself must check and take what was just typed.
TEST_F(ListCopyOptionsWindowTest, RunByItsAccessKeyTakesTheDateJustTyped)
{
    frmListCopyOptions& window = openFromListWindow();
    // Option 7 makes the copy use the date in the box; with another choice the typed date would
    // not reach the new list.
    click(option(window, 7));
    struct Case {
        const char* name;
        QString typed;
        std::vector<QString> shown;
        // Lists other than the source that should exist after the case, counted in total: 0 after
        // the refusal, then 1.
        qint32 copies;
    };
    const Case cases[] = {
        {"no date: refused as when the box is left",
         QStringLiteral("soon"),
         {QStringLiteral("Invalid Date Warning / The copy date is invalid.  Use this format:  MM/DD/YYYY")},
         0},
        {"a date: the copy takes it",
         QStringLiteral("02-03-2024"),
         {QStringLiteral("Process Completed / The current list is copied to OH00000002.")},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dateBox(window).setFocus();
        letEventsRun();
        ui::testing::replaceText(dateBox(window), c.typed);
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        // The date box keeps the focus: Run is pressed as Alt+R presses it.
        control<QPushButton>(window, QStringLiteral("cmdExecute")).click();
        letEventsRun();
        EXPECT_EQ(shownTexts(), c.shown);
        EXPECT_EQ(
            value(QStringLiteral("SELECT Count(*) FROM [List Headers] WHERE [Combo Number] <> 'OH00000001'"))
                .toLong(),
            c.copies);
    }
    // Day numbers are compared, so the form in which the date is stored plays no part. 02-03-2024
    // must arrive as 3 February.
    EXPECT_EQ(value(QStringLiteral("SELECT [Date] FROM [List Headers] WHERE [Combo Number] = 'OH00000002'"))
                  .toDate()
                  .dayNumber(),
              DateTime::fromParts(2024, 2, 3)->dayNumber());
}

TEST_F(ListCopyOptionsWindowTest, TheMarkAllBoxesAddAndRemoveOnlyTheMarker)
{
    frmListCopyOptions& window = openFromListWindow();
    const QString lists = listCopySourceSet(m_setup);
    // The list is put in the set behind the window's back, so the window is left and entered again
    // to read it.
    company().execute(
        QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, 'OH00000001')"),
        {Value(lists)});
    switchAwayAndBack(window);
    EXPECT_EQ(summary(window, 0), QStringLiteral("Some Selected"));
    click(box(window, 0));
    EXPECT_EQ(summary(window, 0), QStringLiteral("All Selected"));
    // The marker stands beside the chosen list and does not replace it. That is why clearing the
    // box can fall back to "Some Selected" with the earlier choice intact.
    EXPECT_THAT(selections(lists), UnorderedElementsAre("OH00000001", "~MARKALL"));
    click(box(window, 0));
    EXPECT_EQ(summary(window, 0), QStringLiteral("Some Selected"));
    EXPECT_THAT(selections(lists), ElementsAre("OH00000001"));
    click(box(window, 7));
    EXPECT_EQ(summary(window, 2), QStringLiteral("All Selected"));
    click(box(window, 7));
    EXPECT_EQ(summary(window, 2), QStringLiteral("None Selected"));
    // The set began empty, so a marker left behind would show here.
    EXPECT_THAT(selections(listCopyReportClassSet(m_setup)), ::testing::IsEmpty());
}

TEST_F(ListCopyOptionsWindowTest, AUserCopiesTheCurrentListIntoANewListOfAnotherType)
{
    frmListCopyOptions& window = openFromListWindow();
    // Box 8 is cleared first, because while it is ticked the copy keeps the source's type and the
    // entry chosen next would not count.
    click(box(window, 8));
    ui::testing::chooseEntry(typeBox(window), 6);
    click(option(window, 6));
    const qint32 lists = value(QStringLiteral("SELECT Count(*) FROM [List Headers]")).toLong();

    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    letEventsRun();
    // A copy carries its source's combo number in [ID], so it can be found without knowing its new
    // number. The source has the same [ID] and is left out by its own number.
    const QString copy =
        value(QStringLiteral("SELECT [Combo Number] FROM [List Headers] WHERE [ID] = 'OH00000001' AND [Combo "
                             "Number] <> 'OH00000001'"))
            .toText();
    // Stops the test here if no copy was found: the text would then be empty, and the checks below
    // need a real number.
    ASSERT_TRUE(copy.startsWith(QStringLiteral("PO")));
    EXPECT_THAT(shownTexts(),
                ElementsAre(QStringLiteral("Process Completed / The current list is copied to ") + copy +
                            QStringLiteral(".")));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Headers]")).toLong(), lists + 1);
    // Both columns are compared whole, so a missing or extra line fails as well as a wrong name.
    EXPECT_EQ(lineColumn(copy, QStringLiteral("[Item Name]")),
              lineColumn(QStringLiteral("OH00000001"), QStringLiteral("[Item Name]")));
    EXPECT_EQ(
        value(QStringLiteral("SELECT [Date] FROM [List Headers] WHERE [Combo Number] = '") + copy + u'\'')
            .toDate()
            .dayNumber(),
        DateTime::today().dayNumber());
    EXPECT_TRUE(frmListCopyOptions::isLoaded());

    // With the list window closed and nothing handed over, there is no list to copy.
    exitWindow(frmListMain::instance());
    // "Combo #" is the label's text when no list has been handed over, so Run must treat it as no
    // list and not as a number.
    window.carrierLabel(QStringLiteral("lblCurrentID"))->setText(QStringLiteral("Combo #"));
    window.Show();
    letEventsRun();
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    EXPECT_THAT(shownTexts(),
                ElementsAre("No Current List / No list is current.  Return to the List Processing "
                            "Window and select a list."));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Headers]")).toLong(), lists + 1);
    // With the list window closed, the list it handed over is copied.
    window.carrierLabel(QStringLiteral("lblCurrentID"))->setText(QStringLiteral("OH00000001"));
    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    // Three lists share this [ID]: the source, the copy made first and the one just made.
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Headers] WHERE [ID] = 'OH00000001'")).toLong(),
              3);
}

} // namespace

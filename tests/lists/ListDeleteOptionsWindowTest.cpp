// The Delete Lists options window: the setup row it edits as the user chooses, what it shows of it and
// its sets, and Run, from the list processing window's tool bar Delete to the lists gone.

#include <functional>

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "finders/frmGroupSelect.h"
#include "lists/ListProcessFixture.h"
#include "lists/core/DeleteLists.h"
#include "lists/frmListDeleteOptions.h"
#include "lists/frmListMain.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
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

// The tests drive the real windows and read the setup row back from the database. In that row N1
// holds the source of the lists, N2 the posted or unposted filter, N3 whether the choice is
// reviewed first (-1 or 0) and M1 the cutoff date as text. The two sets of chosen lists and report
// classes are kept apart from the row, under names made from its Number.
class ListDeleteOptionsWindowTest : public ListProcessTest {
protected:
    // Three lists remain for a test to work with: RE 1, posted, of 1/7/2024; OH 1 of 1/10/2024;
    // and RE 2 of 1/14/2024. The cutoff dates used below are chosen to fall on or between these.
    // Removing the setup row makes the options window start from its first-use values.
    ListDeleteOptionsWindowTest()
    {
        company().execute(QStringLiteral("DELETE FROM [List Headers]"));
        company().execute(QStringLiteral("DELETE FROM [List Bodies]"));
        company().execute(
            QStringLiteral("DELETE FROM [General Setups] WHERE [Setup] = 'List Delete Immediate'"));
        addList({.type = QStringLiteral("RE"),
                 .serial = 1,
                 .date = QStringLiteral("1/7/2024"),
                 .postedStatus = 1});
        addList({.type = QStringLiteral("RE"), .serial = 2, .date = QStringLiteral("1/14/2024")});
        addStockList(QStringLiteral("OH"), 1);
        // The stock list is added without a date, so it gets one here; the tests by date need it
        // to fall between the two RE lists.
        company().execute(
            QStringLiteral("UPDATE [List Headers] SET [Date] = ? WHERE [Combo Number] = 'OH00000001'"),
            {Value(*DateTime::fromParts(2024, 1, 10))});
    }

    // The list window on its Process Now tab, and the options opened with its tool bar Delete.
    frmListDeleteOptions& openFromListWindow(const QString& combo = QStringLiteral("OH00000001"))
    {
        // The list shown here is the one the options window is handed, which matters when the list
        // window is closed later.
        frmListMain& lists = openListWindow(combo);
        ui::testing::chooseTab(control<ui::TabStrip>(lists, QStringLiteral("VSIndexMain")), 2);
        letEventsRun();
        clickButton(lists, "cmdToolBarDelete");
        letEventsRun();
        // This cannot be an ASSERT, which needs a function returning void; a failure is recorded
        // and the function goes on.
        EXPECT_TRUE(frmListDeleteOptions::isLoaded());
        // Messages shown on the way here are dropped, so that a test sees only what the options
        // window itself shows.
        ui.clearCalls();
        return frmListDeleteOptions::instance();
    }
    // The Number is also what the names of the list and class sets are made from, so tests need it
    // to reach the sets of this row.
    qint32 setupNumber() { return setupField(u"Number").toLong(); }
    // Reads the stored row by a query of its own and not the window's controls, so a choice that
    // is shown but not stored fails the test.
    Value setupField(QStringView field)
    {
        return value(QStringLiteral("SELECT [") + field.toString() +
                     QStringLiteral("] FROM [General Setups] WHERE [Setup] = 'List Delete Immediate'"));
    }
    void setSetupFields(const QString& assignments)
    {
        company().execute(QStringLiteral("UPDATE [General Setups] SET ") + assignments +
                          QStringLiteral(" WHERE [Setup] = 'List Delete Immediate'"));
    }

    // The index of an option is also the number stored for it: 0 to 2 go to N1 as the source, 3 to
    // 5 to N2 as the posted filter.
    static ui::OptionButton& option(frmListDeleteOptions& window, int index)
    {
        return control<ui::OptionButton>(window, QStringLiteral("opt"), index);
    }
    // Boxes 0 and 1 mark all lists and all report classes; they change the sets. Box 2 is the
    // review choice and changes N3 in the row.
    static QCheckBox& box(frmListDeleteOptions& window, int index)
    {
        return control<QCheckBox>(window, QStringLiteral("chk"), index);
    }
    static ui::TextBox& dateBox(frmListDeleteOptions& window)
    {
        return control<ui::TextBox>(window, QStringLiteral("txt"), 0);
    }
    static void run(frmListDeleteOptions& window)
    {
        click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
        letEventsRun();
    }
};

// Opening the window makes the row with its first-use values, and neither showing it nor coming
// back to it may change them.
TEST_F(ListDeleteOptionsWindowTest, OpenedFromTheToolBarTheFirstTimeItShowsTheDefaultsAndStoresNothing)
{
    frmListDeleteOptions& window = openFromListWindow();
    // Joining the four fields lets one comparison cover them, and comparing the whole column shows
    // there is a single row. 0|3|-1| reads as the current list, posted lists only, reviewed first,
    // and no cutoff date.
    const QString row =
        QStringLiteral("SELECT N1 & '|' & N2 & '|' & N3 & '|' & M1 FROM [General Setups] WHERE "
                       "[Setup] = 'List Delete Immediate'");
    EXPECT_EQ(column(row), QStringList{QStringLiteral("0|3|-1|")});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("'Delete Lists' Process Options"));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lbl"), 0).text(),
              QStringLiteral("List Delete Immediate"));
    EXPECT_TRUE(option(window, CurrentListSource).value());
    EXPECT_TRUE(option(window, PostedListsOnly).value());
    EXPECT_TRUE(box(window, 2).isChecked());
    EXPECT_EQ(summary(window, 0), QStringLiteral("None Selected"));
    EXPECT_EQ(summary(window, 1), QStringLiteral("None Selected"));
    // With the current list as source, none of these choices has a bearing on what is deleted, so
    // they are grey. An index of -1 stands for a control that is not part of an array.
    for (const auto& [name, index] : {std::pair{"cmdListSources", -1},
                                      {"chk", 0},
                                      {"lblSelections", 0},
                                      {"lbl", 1},
                                      {"txt", 0},
                                      {"cmdReportClassRange", -1},
                                      {"chk", 1},
                                      {"lblSelections", 1},
                                      {"opt", 3},
                                      {"opt", 5},
                                      {"fra", 4},
                                      {"chk", 2},
                                      {"fra", 6}})
        EXPECT_EQ(colourOf(window, name, index), grey) << name << index;
    // Loading a second time stores nothing either.
    switchAwayAndBack(window);
    EXPECT_EQ(column(row), QStringList{QStringLiteral("0|3|-1|")});
    EXPECT_TRUE(ui.messages().empty());
}

// The colour only tells which choices count for the chosen source. It must not disable anything,
// so that a user can prepare the settings of a source before choosing it.
TEST_F(ListDeleteOptionsWindowTest, TheControlsOfTheChosenSourceShowBlackAndTheOthersGreyButStayUsable)
{
    frmListDeleteOptions& window = openFromListWindow();
    struct Case {
        const char* name;
        int source;
        QColor listSet, listSummary, classes, classSummary, cutoff, filters;
    };
    // The window opens on the current list, so that case comes last; put first, its click would
    // change nothing. The list set counts only for selected lists and the cutoff only for list
    // dates, while classes and filters count for both.
    const Case cases[] = {
        {"selected lists", SelectedListsSource, black, blue, black, blue, grey, black},
        {"by list dates", ListDatesSource, grey, grey, black, blue, black, black},
        {"the current list", CurrentListSource, grey, grey, grey, grey, grey, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(option(window, c.source));
        EXPECT_EQ(setupField(u"N1").toDouble(), c.source);
        EXPECT_EQ(colourOf(window, "cmdListSources"), c.listSet);
        EXPECT_EQ(colourOf(window, "chk", 0), c.listSet);
        EXPECT_EQ(colourOf(window, "lblSelections", 0), c.listSummary);
        EXPECT_EQ(colourOf(window, "cmdReportClassRange"), c.classes);
        EXPECT_EQ(colourOf(window, "chk", 1), c.classes);
        EXPECT_EQ(colourOf(window, "lblSelections", 1), c.classSummary);
        EXPECT_EQ(colourOf(window, "lbl", 1), c.cutoff);
        EXPECT_EQ(colourOf(window, "txt", 0), c.cutoff);
        EXPECT_EQ(colourOf(window, "opt", 4), c.filters);
        EXPECT_EQ(colourOf(window, "fra", 6), c.filters);
        EXPECT_TRUE(control<QPushButton>(window, QStringLiteral("cmdListSources")).isEnabled());
        EXPECT_TRUE(dateBox(window).isEnabled());
    }
}

// No button saves the settings: a click stores its field at once, and the date is stored when its
// box is left.
TEST_F(ListDeleteOptionsWindowTest, EveryChoiceIsStoredTheMomentItIsMade)
{
    frmListDeleteOptions& window = openFromListWindow();
    struct Case {
        const char* name;
        std::function<void()> act;
        const char16_t* field;
        Value stored;
    };
    // Typing alone is not enough here; leaving the box is what puts the text into M1.
    const auto typeDate = [&](const QString& text) {
        ui::testing::replaceText(dateBox(window), text);
        leave(dateBox(window));
    };
    // The cases run in turn on one window, and the order counts. Review starts on, so the first
    // click on its box stores 0 and the second -1. The source is left at list dates and the cutoff
    // at a text that is no date, which is what Run is tried with afterwards.
    const Case cases[] = {
        {"unposted lists", [&] { click(option(window, UnpostedListsOnly)); }, u"N2", Value(4.0)},
        {"both", [&] { click(option(window, PostedAndUnposted)); }, u"N2", Value(5.0)},
        {"by list dates", [&] { click(option(window, ListDatesSource)); }, u"N1", Value(2.0)},
        {"no review", [&] { click(box(window, 2)); }, u"N3", Value(0.0)},
        {"review", [&] { click(box(window, 2)); }, u"N3", Value(-1.0)},
        {"a date is stored as m/d/yyyy", [&] { typeDate(QStringLiteral("03-05-12")); }, u"M1",
         Value(QStringLiteral("3/5/2012"))},
        {"text that is no date is kept as typed", [&] { typeDate(QStringLiteral("soon")); }, u"M1",
         Value(QStringLiteral("soon"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        // Compared as text, so that a number and the text of the date can share one table of
        // cases.
        EXPECT_EQ(setupField(c.field).toText(), c.stored.toText());
    }
    EXPECT_EQ(dateBox(window).text(), QStringLiteral("soon"));
    EXPECT_TRUE(ui.messages().empty());

    // Run tells what the cutoff lacks.
    ui.answerMessage(Answer::OK);
    run(window);
    EXPECT_THAT(shownTexts(),
                ElementsAre("List Delete Process Error / The cutoff date is invalid- enter a proper date!"));
    // The refusal comes before any deletion, so the three lists are still there.
    EXPECT_EQ(listsOnFile().size(), 3);
}

// The date box is not left by hand in this test. Bringing another window to the front has to store
// the date, or it would be lost to whatever reads the row next.
TEST_F(ListDeleteOptionsWindowTest, ADateTypedIsStoredWhenTheUserGoesToAnotherWindow)
{
    frmListDeleteOptions& window = openFromListWindow();
    dateBox(window).setFocus();
    letEventsRun();
    ui::testing::replaceText(dateBox(window), QStringLiteral("2/3/2024"));
    frmListMain::instance().Show();
    letEventsRun();
    EXPECT_EQ(setupField(u"M1").toText(), QStringLiteral("2/3/2024"));
}

// Run must read the date on the screen even though the box was never left; otherwise it would work
// with the empty cutoff stored before.
TEST_F(ListDeleteOptionsWindowTest, RunByItsAccessKeyTakesTheDateJustTyped)
{
    frmListDeleteOptions& window = openFromListWindow();
    click(option(window, ListDatesSource));
    click(box(window, 1));
    dateBox(window).setFocus();
    letEventsRun();
    ui::testing::replaceText(dateBox(window), QStringLiteral("1/7/2024"));
    // The date box keeps the focus: Run is pressed as Alt+R presses it.
    control<QPushButton>(window, QStringLiteral("cmdExecute")).click();
    letEventsRun();
    EXPECT_EQ(setupField(u"M1").toText(), QStringLiteral("1/7/2024"));
    ASSERT_TRUE(finders::frmGroupSelect::isLoaded());
    // RE 1 is dated on the cutoff itself, so that day is included. OH 1 and RE 2 are later and
    // stay out. Review is on by default, which is why the group selection window opens with the
    // collected lists.
    EXPECT_THAT(selections(QStringLiteral("ListDelete")), ElementsAre("RE00000001"));
}

// Marking all is a marker entry kept beside the single selections, not in place of them. Taking
// the marker away therefore brings back the choice the user had made before.
TEST_F(ListDeleteOptionsWindowTest, TheMarkAllBoxesKeepOneMarkerAndTheSummariesCountWhatIsOnFile)
{
    frmListDeleteOptions& window = openFromListWindow();
    const QString lists = listDeleteSet(setupNumber());
    const QString classes = listDeleteReportClassSet(setupNumber());
    // A list no longer on file, and a class no longer on file, are not counted; an old second marker
    // goes with the first.
    addSelections(lists,
                  {QStringLiteral("RE00000001"), QStringLiteral("RE00000002"), QStringLiteral("XX00000099")});
    addSelections(classes, {QStringLiteral("Food"), QStringLiteral("Gone"), QStringLiteral("~MARKALL"),
                            QStringLiteral("~MARKALL")});
    // The sets were filled without the window knowing, and coming back to it makes it count them
    // again.
    switchAwayAndBack(window);
    // Three lists are selected but XX00000099 is not on file, so the summary says 2. The entry
    // itself stays in the set, as the checks below show.
    EXPECT_EQ(summary(window, 0), QStringLiteral("2 Selected"));
    EXPECT_FALSE(box(window, 0).isChecked());
    EXPECT_EQ(summary(window, 1), QStringLiteral("All Selected"));
    EXPECT_TRUE(box(window, 1).isChecked());

    click(box(window, 0));
    EXPECT_EQ(summary(window, 0), QStringLiteral("All Selected"));
    EXPECT_THAT(selections(lists),
                UnorderedElementsAre("RE00000001", "RE00000002", "XX00000099", "~MARKALL"));
    click(box(window, 0));
    EXPECT_EQ(summary(window, 0), QStringLiteral("2 Selected"));
    // Unticking removes both markers in one go. Had one been left, the summary would still say
    // that all are selected. Food and Gone remain, of which only Food is on file, giving 1.
    click(box(window, 1));
    EXPECT_EQ(summary(window, 1), QStringLiteral("1 Selected"));
    EXPECT_THAT(selections(classes), ElementsAre("Food", "Gone"));
    EXPECT_EQ(setupField(u"N1").toDouble(), 0.0) << "the boxes change only the sets";
}

// The current list is looked up when Run is pressed, not when the options were opened: the list
// window's present list comes first, and the one handed over is used only once that window is
// closed.
TEST_F(ListDeleteOptionsWindowTest, RunDeletesTheListTheListWindowShowsNowOrElseTheOneHandedOver)
{
    frmListDeleteOptions& window = openFromListWindow(QStringLiteral("OH00000001"));
    frmListMain& lists = openListWindow(QStringLiteral("RE00000002"));
    window.Show();
    letEventsRun();
    ui.clearCalls();
    // Answering No ends the run after the one question; RE 2 is still on file at the end of the
    // test.
    ui.answerMessage(Answer::No);
    run(window);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(
        ui.messages()[0].text.startsWith(QStringLiteral("Are you sure you want to delete 'RE00000002'?")));

    // With the list window closed, the list it handed over; the list set's summary counts it no more.
    addSelections(listDeleteSet(setupNumber()), {QStringLiteral("OH00000001"), QStringLiteral("RE00000001")});
    exitWindow(lists);
    ASSERT_FALSE(frmListMain::isLoaded());
    window.Show();
    letEventsRun();
    ui.clearCalls();
    // Answers are used in the order given: Yes to the question, then OK to the message that the
    // list was deleted.
    ui.answerMessage(Answer::Yes);
    ui.answerMessage(Answer::OK);
    run(window);
    EXPECT_THAT(shownTexts(),
                ElementsAre(QStringLiteral(" / Are you sure you want to delete 'OH00000001'?  (Lists "
                                           "should be deleted when they're no longer useful for "
                                           "copying, reposting or unposting to correct mistakes.)"),
                            "Current List Deleted / 'OH00000001' has been deleted."));
    EXPECT_THAT(listsOnFile(), ElementsAre("RE00000001", "RE00000002"));
    // The lines have to go with the header, or they would be left without a list.
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Bodies] WHERE [Type] = 'OH'")).toLong(), 0);
    EXPECT_EQ(summary(window, 0), QStringLiteral("1 Selected"));
}

// The same deletion run from a saved setup, without the options window being opened. The sets are
// found through the Number of the saved row, not that of the immediate one.
TEST_F(ListDeleteOptionsWindowTest, ASavedSetupRunsFromTheProcessSetupsTab)
{
    frmListMain& lists = openListWindow(QStringLiteral("OH00000001"));
    ui::testing::chooseTab(control<ui::TabStrip>(lists, QStringLiteral("VSIndexMain")), 3);
    letEventsRun();
    // Whichever row the tab stands on is turned into the delete setup, so its Number is read
    // before anything is written.
    const qint32 number =
        control<ui::DataControl>(lists, QStringLiteral("datProcess")).recordset().value(u"Number").toLong();
    // N1 = 1 takes the selected lists, N2 = 5 both posted and unposted ones, and N3 = 0 skips the
    // review. RE 2 is not posted, so the filter has to let unposted lists in.
    company().execute(
        QStringLiteral("UPDATE [General Setups] SET [Process] = 13, [Options Set] = True, N1 = 1, N2 "
                       "= 5, N3 = 0 WHERE [Number] = ?"),
        {Value(number)});
    // The row was changed by a statement, so the tab's data control is refreshed before the
    // process is started from it.
    control<ui::DataControl>(lists, QStringLiteral("datProcess")).refresh();
    addSelections(listDeleteSet(number), {QStringLiteral("RE00000002"), QStringLiteral("XX00000099")});
    addSelections(listDeleteReportClassSet(number), {QStringLiteral("~MARKALL")});
    ui.clearCalls();
    ui.answerMessage(Answer::Yes);
    ui.answerMessage(Answer::OK);
    clickButton(lists, "cmdStartProcess");
    letEventsRun();
    // The selection of a list no longer on file is collected, and not counted as deleted.
    EXPECT_THAT(
        shownTexts(),
        ElementsAre(QStringLiteral(" / 2 lists will be deleted.  Are you sure you want to proceed?  (Lists "
                                   "should be deleted when they're no longer useful for copying, reposting "
                                   "or unposting to correct mistakes.)"),
                    "Process Completed / 1 list was deleted."));
    EXPECT_THAT(listsOnFile(), ElementsAre("OH00000001", "RE00000001"));
}

// Follows a deletion by date twice, first with the review and then without it, as the lists on
// file dwindle from four to one.
TEST_F(ListDeleteOptionsWindowTest, AUserDeletesTheListsUpToADateFromTheListWindow)
{
    // This list is later than the cutoffs used below, so it has to survive both deletions.
    addList({.type = QStringLiteral("RE"), .serial = 3, .date = QStringLiteral("2/1/2025")});
    frmListDeleteOptions& window = openFromListWindow();
    click(option(window, ListDatesSource));
    // RE 2 is not posted, and the default of posted lists only would keep it out of the second
    // deletion.
    click(option(window, PostedAndUnposted));
    click(box(window, 1));
    ui::testing::replaceText(dateBox(window), QStringLiteral("1/10/2024"));
    leave(dateBox(window));

    // Reviewed in the group selection window, whose Exit deletes once the user says yes.
    run(window);
    ASSERT_TRUE(finders::frmGroupSelect::isLoaded());
    finders::frmGroupSelect& review = finders::frmGroupSelect::instance();
    EXPECT_EQ(review.carrierLabel(QStringLiteral("lblGroup"))->text(), QStringLiteral("ListDelete"));
    EXPECT_EQ(review.carrierLabel(QStringLiteral("lblSourceObject"))->text(),
              QStringLiteral("Lists Selected for Deletion by Date"));
    // Up to 1/10/2024 come RE 1 of the 7th and OH 1 of the 10th itself; RE 2 of the 14th does not.
    // Nothing has been deleted at this point, only collected for the user to look through.
    EXPECT_THAT(selections(QStringLiteral("ListDelete")), ElementsAre("OH00000001", "RE00000001"));
    ui.clearCalls();
    ui.answerMessage(Answer::Yes);
    ui.answerMessage(Answer::OK);
    // Leaving the review is what carries on the process: the question comes first and the deletion
    // follows on Yes.
    click(control<QPushButton>(review, QStringLiteral("cmdExit")));
    letEventsRun();
    EXPECT_EQ(shownTexts().back(), QStringLiteral("Process Completed / 2 lists were deleted."));
    EXPECT_THAT(listsOnFile(), ElementsAre("RE00000002", "RE00000003"));
    window.Show();
    letEventsRun();

    // Confirmed at once, without review: nothing is left up to that date, and the user is told.
    click(box(window, 2));
    // The source and cutoff are still those of the first run, and both lists they matched are
    // gone. With nothing to delete there is one message and no question, so a single answer is
    // enough.
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    run(window);
    EXPECT_THAT(shownTexts(),
                ElementsAre("List Delete Process Error / Can't delete lists- no lists are selected "
                            "with the current settings!  Change the settings and try again."));
    // The later cutoff now takes in RE 2 but still not RE 3 of 2/1/2025.
    ui::testing::replaceText(dateBox(window), QStringLiteral("12/31/2024"));
    leave(dateBox(window));
    ui.clearCalls();
    ui.answerMessage(Answer::Yes);
    ui.answerMessage(Answer::OK);
    run(window);
    EXPECT_EQ(shownTexts().back(), QStringLiteral("Process Completed / 1 list was deleted."));
    EXPECT_THAT(listsOnFile(), ElementsAre("RE00000003"));
    // The set holds only what this run collected. OH 1 and RE 1 from the first run are no longer
    // in it, so an old collection does not leak into a new one.
    EXPECT_THAT(selections(QStringLiteral("ListDelete")), ElementsAre("RE00000002"));
}

} // namespace

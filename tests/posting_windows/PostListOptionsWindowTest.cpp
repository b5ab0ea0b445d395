/*
 * Drives the posting options window and the list window through their controls and compares what
 * they show with rows read straight from the database. The fixture prepares the setup row,
 * selections and receipts, then hands a window its input through its Tag and carrier labels, which
 * have to be filled before Show. A click makes the choice, letEventsRun lets pending work finish,
 * and field, selections or postedStatus reads the result back. Where a step brings up messages,
 * their answers are queued before the click that causes them.
 */
#include <functional>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>

#include "finders/frmGroupSelect.h"
#include "lists/ListWindows.h"
#include "lists/core/ProcessSetups.h"
#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateText.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "posting/PostingWindows.h"
#include "posting/frmPostListOptions.h"
#include "support/CompanyFixture.h"

// The Post List Process Options window on the sample company: the setup row it edits as the user
// chooses, what it shows of it, and Run; and the list processing window's own Post and Unpost.
namespace {

using namespace vesk;
using posting::frmPostListOptions;
using ui::Answer;
using ui::testing::CallKind;
using ui::testing::click;
using ui::testing::control;
using ui::testing::letEventsRun;

// Colours are compared exactly, so these have to match the window's own values to the last step:
// grey for a text that does not apply, black for one that does, dark blue for the selection count
// in use.
const QColor grey(128, 128, 128);
const QColor black(Qt::black);
const QColor darkBlue(0, 0, 192);

// Every test starts from a newly opened sample company, so setup rows, selections and receipts
// made in one test are not there for the next.
class PostListOptionsWindow : public ShellWindowTest {
protected:
    PostListOptionsWindow()
    {
        openSampleCompany();
        session.formats.strQuantityFormat = QStringLiteral("##,##0.00");
        session.formats.strMoneyFormat = QStringLiteral("$#,##0.00");
        lists::registerListWindows();
        posting::registerPostingWindows();
    }

    db::Database& company() { return session.dbCompany; }

    // The one-off posting row of the list processing window, as its "&Post..." makes it.
    qint32 immediateSetup()
    {
        // The row is created on the first call and found on later ones, so a test can call this
        // again to learn the number of the row a window is using.
        return lists::FindOrCreateImmediateSetup(company(), QStringLiteral("List Post Immediate"))
            .value(u"Number")
            .toLong();
    }
    // Reads the row anew on each call, so it shows what has been stored and not what the window
    // holds. A number without a row gives null, which the test of an unknown setup number counts
    // on.
    Value field(qint32 setup, const char* name)
    {
        db::Recordset row =
            company().openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = ?"),
                                    db::RecordsetType::Snapshot, {Value(setup)});
        return row.eof() ? Value::null() : row.value(QString::fromLatin1(name));
    }
    // A column name cannot be a bound parameter, so it goes into the statement text, while the
    // value and the row number are bound.
    void setField(qint32 setup, const char* name, const Value& value)
    {
        company().execute(QStringLiteral("UPDATE [General Setups] SET [%1] = ? WHERE [Number] = ?")
                              .arg(QString::fromLatin1(name)),
                          {value, Value(setup)}, db::OnRowError::Fail);
    }
    // A selection belongs to its setup through the group name, so setup 12 keeps its lists under
    // "ListPostSource 12". The selection is a list's combo number or the mark "~MARKALL".
    void select(qint32 setup, const QString& selection)
    {
        company().execute(QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES (?, ?)"),
                          {Value(QStringLiteral("ListPostSource %1").arg(setup)), Value(selection)},
                          db::OnRowError::Fail);
    }
    // Sorted, so that a comparison does not depend on the order of insertion. Duplicates are kept,
    // because one test counts how often the mark occurs.
    QStringList selections(qint32 setup)
    {
        db::Recordset rows = company().openRecordset(
            QStringLiteral("SELECT Selection FROM Selections WHERE [Group] = ? ORDER BY Selection"),
            db::RecordsetType::Snapshot, {Value(QStringLiteral("ListPostSource %1").arg(setup))});
        QStringList found;
        for (; !rows.eof(); rows.moveNext())
            found << rows.value(0).toText();
        return found;
    }

    // An unposted receipt of two of the sample's items, dated 3/5/2012; answers its list counter.
    qint32 addReceipt(qint32 serial)
    {
        // Pads the serial number to eight digits after the type, so 1 gives "RE00000001".
        const QString combo = QStringLiteral("RE%1").arg(serial, 8, 10, QLatin1Char('0'));
        company().execute(
            QStringLiteral(
                "INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Title], [ID], "
                "[Date], [Posted Status], [Posting Message]) VALUES ('RE', ?, ?, 'Week 1', ?, ?, 0, "
                "'Unposted')"),
            {Value(serial), Value(combo), Value(combo), Value(*DateTime::fromParts(2012, 3, 5))},
            db::OnRowError::Fail);
        double lineNumber = 0;
        for (const qint32 item : {84, 85})
            company().execute(
                QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], "
                               "[Item Record Number], [Quantity], [Unit Type], [Unit Cost], "
                               "[Logical Field], [Mark Status], [Repost Status], [Actual Line "
                               "Number]) VALUES ('RE', ?, ?, ?, 2, 'P', 10, 'Y', 'N', 'N', ?)"),
                {Value(serial), Value(lineNumber += 10000), Value(item), Value(lineNumber / 10000)},
                db::OnRowError::Fail);
        // The insert does not give a List Counter, so it is read back from the new row, found by
        // its combo number.
        db::Recordset header = company().openRecordset(
            QStringLiteral("SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = ?"),
            db::RecordsetType::Snapshot, {Value(combo)});
        return header.value(0).toLong();
    }
    // Answers 1 for a posted list and 0 for an unposted one. The list has to exist, as no check
    // for an empty result is made.
    qint16 postedStatus(qint32 listCounter)
    {
        db::Recordset header = company().openRecordset(
            QStringLiteral("SELECT [Posted Status] FROM [List Headers] WHERE [List Counter] = ?"),
            db::RecordsetType::Snapshot, {Value(listCounter)});
        return header.value(0).toInteger();
    }

    // The list processing window handed the list, as the list selection window hands it over, on its
    // Process Now tab.
    lists::frmListMain& openListWindow(const QString& comboNumber)
    {
        lists::frmListMain& window = lists::frmListMain::instance();
        window.setTag(QStringLiteral("frmListSelect"));
        // The combo number and the Tag are both in place before Show, which is when the window
        // takes the list over.
        window.carrierLabel(QStringLiteral("lblSelectCombo"))->setText(comboNumber);
        window.Show();
        letEventsRun();
        ui::testing::chooseTab(control<QTabWidget>(window, QStringLiteral("VSIndexMain")), 2);
        return window;
    }

    // The window handed the setup and the current list as the list processing window hands them over.
    frmPostListOptions& openOptions(qint32 setup, qint32 listCounter = 0)
    {
        // Both numbers travel as text, the setup in the Tag and the list in a carrier label. A
        // list counter of 0 stands for no current list.
        frmPostListOptions& window = frmPostListOptions::instance();
        window.setTag(QString::number(setup));
        window.carrierLabel(QStringLiteral("lblCurrentID"))->setText(QString::number(listCounter));
        window.Show();
        letEventsRun();
        return window;
    }

    // The eight buttons form four pairs, and the index of the chosen one is the value stored: 0
    // current list or 1 selected lists in N1, 2 own date or 3 override in N2, 4 repost corrections
    // or 5 ignore posted lists in N4, 6 post or 7 unpost in N5.
    static ui::OptionButton& option(frmPostListOptions& window, int index)
    {
        return control<ui::OptionButton>(window, QStringLiteral("optSetup"), index);
    }
    // Box 0 marks all lists and works on the selections; box 1 is the copies setting, kept in N3
    // as -1 when ticked and 0 when clear.
    static QCheckBox& box(frmPostListOptions& window, int index)
    {
        return control<QCheckBox>(window, QStringLiteral("chkSetup"), index);
    }
    static QString label(frmPostListOptions& window, int index)
    {
        return control<QLabel>(window, QStringLiteral("lblSetup"), index).text();
    }
    static ui::TextBox& dateBox(frmPostListOptions& window)
    {
        return control<ui::TextBox>(window, QStringLiteral("txtPostDate"));
    }
    static ui::TextBox& timeBox(frmPostListOptions& window)
    {
        return control<ui::TextBox>(window, QStringLiteral("txtPostTime"));
    }
    // Reads the WindowText role for every kind of control, so greying done through another palette
    // role would not show here.
    static QColor colourOf(QWidget& control) { return control.palette().color(QPalette::WindowText); }
    // Returns a plain QWidget, so that one table can mix frames, labels, boxes and buttons. An
    // index of -1 means the control is found by name alone.
    static QWidget& named(frmPostListOptions& window, const char* name, int index = -1)
    {
        return index < 0 ? control<QWidget>(window, QString::fromLatin1(name))
                         : control<QWidget>(window, QString::fromLatin1(name), index);
    }
    // Moves the focus from the control to the next, as Tab does.
    static void leave(QWidget& box)
    {
        // The box must hold the focus before Tab is pressed, since the window checks the entry
        // when the focus leaves.
        box.setFocus();
        letEventsRun();
        ui::testing::pressKey(box, Qt::Key_Tab);
        letEventsRun();
    }
};

// Opening alone has to fill the row, so nothing is clicked before the columns are read.
TEST_F(PostListOptionsWindow, ANewSetupGetsItsDefaultsStoredBeforeTheUserTouchesAnything)
{
    const qint32 setup = immediateSetup();
    frmPostListOptions& window = frmPostListOptions::instance();
    // Before Show the boxes still hold their format hints, which shows that the date and time
    // checked below come from opening the window.
    EXPECT_EQ(dateBox(window).text(), QStringLiteral("MM/DD/YYYY"));
    EXPECT_EQ(timeBox(window).text(), QStringLiteral("HH:MM"));

    openOptions(setup);

    // Each number is the index of the option button that is on by default, so the same four values
    // appear again as the buttons checked next.
    for (const auto& [name, expected] : {std::pair{"N5", 6.0}, {"N1", 0.0}, {"N2", 2.0}, {"N4", 5.0}})
        EXPECT_EQ(field(setup, name).toDouble(), expected) << name;
    for (const int chosen : {6, 0, 2, 5})
        EXPECT_TRUE(option(window, chosen).value()) << chosen;
    for (const int other : {7, 1, 3, 4})
        EXPECT_FALSE(option(window, other).value()) << other;
    EXPECT_EQ(field(setup, "M1").toText(), shortDateText(DateTime::today()));
    EXPECT_EQ(dateBox(window).text(), shortDateText(DateTime::today()));
    // The time is compared with the stored one and not with the clock, which may have moved on
    // since the window opened.
    EXPECT_EQ(timeBox(window).text(), field(setup, "M2").toText());
    EXPECT_TRUE(vb::parseDate(timeBox(window).text()));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lbl"), 6).text(),
              QStringLiteral("List Post Immediate"));
    EXPECT_EQ(label(window, 0), QStringLiteral("None Selected"));
    EXPECT_FALSE(box(window, 1).isChecked());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Post List Process Options"));
}

TEST_F(PostListOptionsWindow, AStoredChoiceIsShownAndAZeroIsReplacedByTheDefault)
{
    const qint32 setup = immediateSetup();
    // N1, N5 and N3 get values other than their defaults, while N2 and N4 are left as the new row
    // has them, so one opening shows both keeping and filling in.
    setField(setup, "N1", Value(1.0));
    setField(setup, "N5", Value(7.0));
    setField(setup, "N3", Value(-1.0));
    setField(setup, "M1", Value(QStringLiteral("3/9/2012")));
    setField(setup, "M2", Value(QStringLiteral("02:07 PM")));

    frmPostListOptions& window = openOptions(setup);

    EXPECT_TRUE(option(window, 1).value());
    EXPECT_TRUE(option(window, 7).value());
    EXPECT_TRUE(box(window, 1).isChecked());
    EXPECT_EQ(dateBox(window).text(), QStringLiteral("3/9/2012"));
    EXPECT_EQ(timeBox(window).text(), QStringLiteral("02:07 PM"));
    // A 0 is no choice in N2, whose buttons are 2 and 3, nor in N4, whose buttons are 4 and 5, so
    // the defaults 2 and 5 take its place. In N1, 0 is itself the current list.
    EXPECT_EQ(field(setup, "N2").toDouble(), 2.0);
    EXPECT_EQ(field(setup, "N4").toDouble(), 5.0);
}

TEST_F(PostListOptionsWindow, EveryChoiceIsStoredTheMomentItIsMade)
{
    const qint32 setup = immediateSetup();
    frmPostListOptions& window = openOptions(setup);
    // Each case couples an action with the column it writes and the number expected there right
    // after it.
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* field;
        double stored;
    };
    // The order matters. Each pair first leaves the default and then returns to it, so every click
    // is a real change: N1 goes from 0 to 1 and back to 0. The two copies cases click the same
    // box, so the second depends on the first.
    const Case cases[] = {
        {"Selected Lists", [&] { click(option(window, 1)); }, "N1", 1},
        {"Current List", [&] { click(option(window, 0)); }, "N1", 0},
        {"override the dates", [&] { click(option(window, 3)); }, "N2", 3},
        {"each list's own date", [&] { click(option(window, 2)); }, "N2", 2},
        {"repost corrections", [&] { click(option(window, 4)); }, "N4", 4},
        {"ignore posted lists", [&] { click(option(window, 5)); }, "N4", 5},
        {"Unpost", [&] { click(option(window, 7)); }, "N5", 7},
        {"Post", [&] { click(option(window, 6)); }, "N5", 6},
        {"copies ticked", [&] { click(box(window, 1)); }, "N3", -1},
        {"copies cleared", [&] { click(box(window, 1)); }, "N3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(field(setup, c.field).toDouble(), c.stored);
    }

    // The row already holds today's date from opening, so an old date is put there first;
    // otherwise the button could do nothing and still pass.
    setField(setup, "M1", Value(QStringLiteral("1/1/2000")));
    click(control<QPushButton>(window, QStringLiteral("cmdSetToNow")));
    EXPECT_EQ(field(setup, "M1").toText(), shortDateText(DateTime::today()));
    EXPECT_EQ(field(setup, "M2").toText(), timeBox(window).text());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PostListOptionsWindow, TheTextsOfOptionsThatDoNotApplyAreGrey)
{
    frmPostListOptions& window = openOptions(immediateSetup());
    // Post, the current list, each list's own date.
    EXPECT_EQ(colourOf(named(window, "cmdListSelect")), grey);
    EXPECT_EQ(colourOf(named(window, "lblSetup", 0)), grey);
    EXPECT_EQ(colourOf(named(window, "txtPostDate")), grey);
    EXPECT_EQ(colourOf(named(window, "cmdSetToNow")), grey);
    EXPECT_EQ(colourOf(named(window, "fraSetup", 0)), black);
    // The mode's colours come after those of the list choice.
    EXPECT_EQ(colourOf(named(window, "lblSetup", 4)), black);

    // Unpost takes dates, copies and reposting out of use together, so their frames, labels and
    // boxes all have to turn grey.
    click(option(window, 7));
    for (const auto& [name, index] : {std::pair{"fraSetup", 0},
                                      {"optSetup", 2},
                                      {"lblSetup", 1},
                                      {"txtPostTime", -1},
                                      {"fraSetup", 4},
                                      {"chkSetup", 1},
                                      {"fraSetup", 6},
                                      {"lblSetup", 5}})
        EXPECT_EQ(colourOf(named(window, name, index)), grey) << name << index;

    // Post has to come first, because under Unpost the date texts stay grey. Overriding the dates
    // then brings the date controls back, and Selected Lists brings back those for choosing lists.
    click(option(window, 6));
    click(option(window, 3));
    click(option(window, 1));
    for (const auto& [name, index] : {std::pair{"fraSetup", 0},
                                      {"lblSetup", 3},
                                      {"txtPostDate", -1},
                                      {"cmdSetToNow", -1},
                                      {"cmdListSelect", -1},
                                      {"chkSetup", 0}})
        EXPECT_EQ(colourOf(named(window, name, index)), black) << name << index;
    // The count of selected lists has its own colour when it applies, so it is checked apart from
    // the black ones.
    EXPECT_EQ(colourOf(named(window, "lblSetup", 0)), darkBlue);
}

TEST_F(PostListOptionsWindow, AllListsAddsItsMarkBesideTheChosenListsAndClearingItCountsThem)
{
    const qint32 setup = immediateSetup();
    // The selection is not limited to one list type, so the count takes in the OH list beside the
    // two receipts.
    for (const char* combo : {"RE00000001", "RE00000002", "OH00000001"})
        select(setup, QString::fromLatin1(combo));
    frmPostListOptions& window = openOptions(setup);
    EXPECT_EQ(label(window, 0), QStringLiteral("3 Selected"));

    click(box(window, 0));
    EXPECT_EQ(label(window, 0), QStringLiteral("All Selected"));
    // Three lists and the mark make four rows. The chosen lists stay in the set, which is how
    // clearing the box can bring back "3 Selected".
    EXPECT_EQ(selections(setup).size(), 4);
    EXPECT_TRUE(selections(setup).contains(QStringLiteral("~MARKALL")));

    click(box(window, 0));
    EXPECT_EQ(label(window, 0), QStringLiteral("3 Selected"));
    EXPECT_FALSE(selections(setup).contains(QStringLiteral("~MARKALL")));
}

TEST_F(PostListOptionsWindow, MarkersLeftOverInTheSetAreAllClearedAndATickAddsOne)
{
    const qint32 setup = immediateSetup();
    // The mark is stored twice on purpose, on either side of a real list, to show that clearing
    // does not stop at the first one.
    for (const char* selection : {"~MARKALL", "RE00000001", "~MARKALL"})
        select(setup, QString::fromLatin1(selection));
    frmPostListOptions& window = openOptions(setup);
    // The box is ticked on opening because the mark is found in the set, and the label then says
    // so instead of giving a count.
    EXPECT_TRUE(box(window, 0).isChecked());
    EXPECT_EQ(label(window, 0), QStringLiteral("All Selected"));

    click(box(window, 0));
    // One click removes both marks and leaves the real selection alone.
    EXPECT_EQ(selections(setup), QStringList{QStringLiteral("RE00000001")});
    EXPECT_EQ(label(window, 0), QStringLiteral("1 Selected"));

    click(box(window, 0));
    // Counts the mark and does not just look for it, since a second copy would otherwise go
    // unnoticed.
    EXPECT_EQ(selections(setup).count(QStringLiteral("~MARKALL")), 1);
}

TEST_F(PostListOptionsWindow, ADateAndTimeThatDoNotReadAsOneAreResetToNow)
{
    const qint32 setup = immediateSetup();
    setField(setup, "M1", Value(QStringLiteral("3/9/2012")));
    setField(setup, "M2", Value(QStringLiteral("02:07 PM")));
    frmPostListOptions& window = openOptions(setup);

    // An entry that can be read is kept and rewritten in the short date form: "3-5-12" becomes
    // 3/5/2012, and the stored time stays as it was.
    ui::testing::replaceText(dateBox(window), QStringLiteral("3-5-12"));
    leave(dateBox(window));
    EXPECT_EQ(field(setup, "M1").toText(), QStringLiteral("3/5/2012"));
    EXPECT_EQ(dateBox(window).text(), QStringLiteral("3/5/2012"));
    EXPECT_EQ(field(setup, "M2").toText(), QStringLiteral("02:07 PM"));

    // There is no month 13 or day 45, so the entry cannot be read. Date and time are reset
    // together, which is why the stored 02:07 PM is expected to go although only the date was
    // typed.
    ui::testing::replaceText(dateBox(window), QStringLiteral("13/45/2012"));
    leave(dateBox(window));
    EXPECT_EQ(field(setup, "M1").toText(), shortDateText(DateTime::today()));
    EXPECT_NE(field(setup, "M2").toText(), QStringLiteral("02:07 PM"));
    EXPECT_EQ(field(setup, "M2").toText(), timeBox(window).text());

    // Cleared so that the one call counted below belongs to the time entry and not to the date
    // before it.
    ui.clearCalls();
    ui::testing::replaceText(timeBox(window), QStringLiteral("25:99"));
    leave(timeBox(window));
    EXPECT_EQ(ui.calls().size(), 1);
    EXPECT_EQ(ui.calls().front().kind, CallKind::Beep);
    // Date and time are joined by a space and have to read as a single moment, which is how the
    // pair is judged.
    EXPECT_TRUE(vb::parseDate(field(setup, "M1").toText() + u' ' + field(setup, "M2").toText()));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PostListOptionsWindow, PostFromTheListWindowRunsOnTheListThatWindowShows)
{
    // The two receipts differ in their serial number only, so their posted status tells which of
    // them the run took.
    const qint32 carried = addReceipt(1);
    const qint32 shown = addReceipt(2);
    lists::frmListMain& listWindow = openListWindow(QStringLiteral("RE00000001"));
    // Button 1 opens the options window, while buttons 0 and 2 post and unpost straight from the
    // list window.
    click(control<QPushButton>(listWindow, QStringLiteral("cmdPost"), 1));
    letEventsRun();
    ASSERT_TRUE(frmPostListOptions::isLoaded());
    frmPostListOptions& window = frmPostListOptions::instance();
    // Asking for the immediate setup again finds the row the list window made, so the Tag has to
    // carry the same number.
    EXPECT_EQ(window.tag(), QString::number(immediateSetup()));
    EXPECT_EQ(window.carrierLabel(QStringLiteral("lblCurrentID"))->text(), QString::number(carried));

    // The list window moves on to another list before Run.
    listWindow.carrierLabel(QStringLiteral("lblSelectCombo"))->setText(QStringLiteral("RE00000002"));
    // The Tag is set again along with the combo number, so that the next Show takes over the
    // second receipt.
    listWindow.setTag(QStringLiteral("frmListSelect"));
    listWindow.Show();
    letEventsRun();
    // Brings the options window back to the front, still open from before the list window moved
    // on.
    window.Show();
    letEventsRun();
    ASSERT_EQ(listWindow.currentListCounter(), shown);

    // Two answers are needed, one for the question before posting and one for the message with the
    // result.
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(window, QStringLiteral("cmdStartProcess")));
    letEventsRun();

    // The list shown in the list window at the moment of Run wins over the one handed over when
    // the options window was opened.
    EXPECT_EQ(postedStatus(shown), 1);
    EXPECT_EQ(postedStatus(carried), 0);
    ASSERT_EQ(ui.messages().size(), 2);
    // The date asked about is 3/5/12, the receipt's own, because the default N2 of 2 posts each
    // list with its own date.
    EXPECT_EQ(ui.messages().front().text,
              QStringLiteral("Are you sure you want to post 'RE00000002' with 3/5/12 as "
                             "the activity posting date?"));
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("1 list posted."));
    // The window stays open for another run.
    EXPECT_TRUE(frmPostListOptions::isLoaded());
}

TEST_F(PostListOptionsWindow, RunWithoutTheListWindowTakesTheCarriedList)
{
    const qint32 list = addReceipt(1);
    // The list window is not opened in this test, so the counter in the carrier label is all the
    // run has to go by.
    frmPostListOptions& window = openOptions(immediateSetup(), list);
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(window, QStringLiteral("cmdStartProcess")));
    EXPECT_EQ(postedStatus(list), 1);

    // With none, the process does not start.
    window.carrierLabel(QStringLiteral("lblCurrentID"))->setText(QStringLiteral("0"));
    // One answer is enough here, as the run ends with its refusal and asks no question.
    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(window, QStringLiteral("cmdStartProcess")));
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Process Not Started"));
}

TEST_F(PostListOptionsWindow, ASetupNumberNamingNoRowShowsTheDefaultsAndStoresNothing)
{
    // No setup row has this number, so the window has nothing to read and falls back on its
    // defaults, Post among them.
    frmPostListOptions& window = openOptions(987654);
    EXPECT_TRUE(option(window, 6).value());
    click(option(window, 7));
    click(box(window, 1));
    click(control<QPushButton>(window, QStringLiteral("cmdSetToNow")));
    EXPECT_TRUE(ui.messages().empty());
    // A null shows that the clicks did not create a row for the unknown number, and the check
    // before it that they passed without a message.
    EXPECT_TRUE(field(987654, "N5").isNull());
}

TEST_F(PostListOptionsWindow, HelpShowsTheTopicOfPostingAndExitClosesTheWindow)
{
    frmPostListOptions& window = openOptions(immediateSetup());
    click(control<QPushButton>(window, QStringLiteral("cmdHelp")));
    ASSERT_FALSE(ui.calls().empty());
    EXPECT_EQ(ui.calls().back().kind, CallKind::Help);
    // The help topic is recorded as text, so the number is compared as a string.
    EXPECT_EQ(ui.calls().back().text, QStringLiteral("50040"));
    click(control<QPushButton>(window, QStringLiteral("cmdExit")));
    letEventsRun();
    EXPECT_FALSE(frmPostListOptions::isLoaded());
}

TEST_F(PostListOptionsWindow, TheListsChosenInTheGroupSelectionWindowShowWhenTheWindowIsActiveAgain)
{
    const qint32 setup = immediateSetup();
    frmPostListOptions& window = openOptions(setup);
    click(control<QPushButton>(window, QStringLiteral("cmdListSelect")));
    letEventsRun();
    ASSERT_TRUE(finders::frmGroupSelect::isLoaded());
    finders::frmGroupSelect& selection = finders::frmGroupSelect::instance();
    // The group name handed over has to be the very one that select writes under, or the lists
    // chosen there would not count for this setup.
    EXPECT_EQ(selection.carrierLabel(QStringLiteral("lblGroup"))->text(),
              QStringLiteral("ListPostSource %1").arg(setup));
    EXPECT_EQ(selection.carrierLabel(QStringLiteral("lblSourceObject"))->text(), QStringLiteral("Lists"));

    // What the group selection window stores for two chosen lists.
    select(setup, QStringLiteral("RE00000001"));
    select(setup, QStringLiteral("RE00000002"));
    // The rows were added behind the open window, so its label is out of date until showing it
    // again makes it count anew.
    window.Show();
    letEventsRun();
    EXPECT_EQ(label(window, 0), QStringLiteral("2 Selected"));
}

TEST_F(PostListOptionsWindow, TheListWindowsPostAndUnpostActOnTheListItShowsAndShowItAgain)
{
    const qint32 list = addReceipt(1);
    // A second receipt gives the list window another list it could land on, so staying on the
    // first one is a real check.
    addReceipt(2);
    lists::frmListMain& listWindow = openListWindow(QStringLiteral("RE00000001"));
    // The control is read on each call, so the value is the one shown after the step just taken.
    const auto shownStatus = [&] {
        return control<ui::TextBox>(listWindow, QStringLiteral("txtPostedStatus")).text();
    };

    // The steps depend on each other: button 0 posts the list, and only then has button 2
    // something to unpost. Each row holds the status expected afterwards, 1 and then 0.
    const struct {
        int button;
        qint16 status;
        const char* told;
    } steps[] = {{0, 1, "1 list posted."}, {2, 0, "1 list unposted."}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.told);
        // As with the options window, one answer is for the question and one for the result.
        ui.answerMessage(Answer::OK);
        ui.answerMessage(Answer::OK);
        click(control<QPushButton>(listWindow, QStringLiteral("cmdPost"), step.button));
        letEventsRun();
        EXPECT_EQ(postedStatus(list), step.status);
        EXPECT_EQ(listWindow.currentListCounter(), list);
        // The box has to show the new status without the list being opened again by hand, so the
        // window must have read the list again after the run.
        EXPECT_EQ(shownStatus(), QString::number(step.status));
        EXPECT_EQ(ui.messages().back().text, QString::fromLatin1(step.told));
    }
}

} // namespace

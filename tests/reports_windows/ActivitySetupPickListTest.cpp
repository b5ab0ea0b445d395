// The Activity Reports Setup Window's pick list in its two roles (the setups beside the name box, the
// time periods beside the range date boxes) with the sorts it remembers, its find box and Select, and
// the window's sizes with the View button.

#include <algorithm>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "ActivitySetupWindowFixture.h"
#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "platform/runtime/Format.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Twips.h"
#include "shell/core/Session.h"
#include "support/GridInspection.h"

namespace {

using namespace activity_windows;
using ui::testing::click;
using ui::testing::pressKey;
using ui::testing::replaceText;
using ui::testing::typeText;

// Works the window as a user would and checks it through the list's current row, the sorts kept in
// Entry Settings and the beeps that `ui` records. One panel serves both roles, and moving the
// focus is what switches it: the name box lists the setups, a range date box the time periods. A
// test can therefore keep one reference to the panel through several switches, but has to focus
// the right box before it reads a row or presses Select.
class ActivitySetupPickListTest : public ActivitySetupWindowTest {
protected:
    finders::FinderPanel& pickList(frmActivityReportSetup& window)
    {
        return control<finders::FinderPanel>(window, QStringLiteral("fraPickListGrid"));
    }
    QString currentRow(frmActivityReportSetup& window, const char16_t* field)
    {
        // With no current row there is no field to read, so an empty list answers "(none)" and
        // fails the comparison with a readable text.
        db::Recordset& rows = pickList(window).datPickList().recordset();
        return rows.bof() || rows.eof() ? QStringLiteral("(none)") : rows.value(field).toText();
    }
    void focus(QWidget& box)
    {
        box.setFocus();
        // The window answers the focus change by refilling or hiding the list, so pending events
        // are run before the caller looks at it.
        letEventsRun();
    }
    ui::TextBox& date(frmActivityReportSetup& window, int box)
    {
        return control<ui::TextBox>(window, QStringLiteral("txtDate"), box);
    }
    ui::TextBox& name(frmActivityReportSetup& window)
    {
        return control<ui::TextBox>(window, QStringLiteral("txtSetupName"));
    }
    void rememberSort(const char* source, int sort)
    {
        // edit() and update() work on the current record, so the source's record has to be found
        // or made first. Call this before the window opens if the opening sort is to follow it.
        finders::EnsureEntrySetting(QString::fromLatin1(source));
        session.rsEntrySettings.edit();
        session.rsEntrySettings.setValue(u"Pick List Sort", Value(qint16(sort)));
        session.rsEntrySettings.update();
    }
    std::size_t beeps() const
    {
        // A running total for the test, so a check on one key compares the counts before and after
        // it.
        return std::size_t(
            std::count_if(ui.calls().begin(), ui.calls().end(), [](const ui::testing::UiCall& call) {
                return call.kind == ui::testing::CallKind::Beep;
            }));
    }
    int rememberedSort(const char* source)
    {
        // Read from the table by a query of its own rather than from the session's recordset, so
        // it shows what has really been stored.
        return int(company()
                       .openRecordset(QStringLiteral("SELECT [Pick List Sort] FROM [Entry Settings] WHERE "
                                                     "[Source] = ?"),
                                      db::RecordsetType::Snapshot, {Value(QString::fromLatin1(source))})
                       .value(0)
                       .toDouble());
    }
    qint32 addSetup(const QString& setupName)
    {
        company().execute(
            QStringLiteral("INSERT INTO [Activity Report Setups] ([Setup], [Type]) VALUES ('%1', 'Activity')")
                .arg(setupName));
        // The number is given by the table on insert; the highest is taken as the new one, which
        // holds as long as later setups get higher numbers.
        return qint32(company()
                          .openRecordset(QStringLiteral("SELECT Max([Number]) FROM [Activity Report Setups]"),
                                         db::RecordsetType::Snapshot)
                          .value(0)
                          .toLong());
    }
    // The floating periods dated from 3/15/2012: the window's base date option and box.
    frmActivityReportSetup& openDatedFrom15March2012()
    {
        frmActivityReportSetup& window = openFromMenu();
        showTab(window, 4);
        click(option(window, 25));
        // A fixed base keeps the expected dates the same on whatever day the test runs: This Month
        // is March 2012 and Last Month is February 2012.
        enterDate(window, 4, QStringLiteral("3/15/2012"));
        return window;
    }
};

TEST_F(ActivitySetupPickListTest, EachRoleOpensInItsRememberedSortAndRemembersTheUsersChoice)
{
    // Stored sorts count from 0. For the periods 3 is the fourth of five, "Start Date, Type"; for
    // the setups 4 lies past the last of their three. Both are stored before the window opens so
    // that its first listings use them.
    rememberSort("31.txtSetupName", 4);
    rememberSort("31.txtDate", 3);
    frmActivityReportSetup& window = openFromMenu();
    finders::FinderPanel& list = pickList(window);
    // The setups have three sorts: a remembered 4 is the second, which is remembered in its place.
    EXPECT_EQ(list.cboPickListSort().count(), 3);
    EXPECT_EQ(list.cboPickListSort().currentText(), QStringLiteral("Number/Name"));
    EXPECT_EQ(list.lblPickListSort().text(), QStringLiteral("Setup Name S&ort"));
    EXPECT_EQ(list.lblPickListFind().text(), QStringLiteral("Setup Number &Finder"));
    EXPECT_EQ(rememberedSort("31.txtSetupName"), 1);

    showTab(window, 4);
    focus(date(window, 1));
    // The context names the box being served, with its index, so that a chosen period goes to the
    // right one of the date boxes.
    EXPECT_EQ(shell::session().strPickListContext, QStringLiteral("txtDate1"));
    const QStringList periodSorts{QStringLiteral("Period Name"), QStringLiteral("Type, Start Date"),
                                  QStringLiteral("Type, End Date"), QStringLiteral("Start Date, Type"),
                                  QStringLiteral("End Date, Type")};
    ASSERT_EQ(list.cboPickListSort().count(), 5);
    for (int entry = 0; entry < 5; ++entry)
        EXPECT_EQ(list.cboPickListSort().itemText(entry), periodSorts[entry]);
    EXPECT_EQ(list.cboPickListSort().currentText(), QStringLiteral("Start Date, Type"));
    EXPECT_EQ(list.lblPickListSort().text(), QStringLiteral("Time Period S&ort"));
    EXPECT_EQ(list.lblPickListFind().text(), QStringLiteral("Start Date &Finder"));
    EXPECT_EQ(list.grdPickList().column(0).caption, QStringLiteral("Start Date"));

    // The floating periods come first under Period Name.
    ui::testing::chooseEntry(list.cboPickListSort(), QStringLiteral("Period Name"));
    // A choice is stored at once under the role in use. The setups' sort stays at the 1 it was
    // corrected to, which shows that the two roles don't share a setting.
    EXPECT_EQ(rememberedSort("31.txtDate"), 0);
    EXPECT_EQ(rememberedSort("31.txtSetupName"), 1);
    EXPECT_EQ(list.grdPickList().column(0).caption, QStringLiteral("Period Title"));
    EXPECT_EQ(currentRow(window, u"Class"), QStringLiteral("F"));

    // Back in the name box the setups are listed again, in their own sort.
    focus(name(window));
    EXPECT_EQ(list.cboPickListSort().currentText(), QStringLiteral("Number/Name"));
    // The list comes back to the setup being edited, not simply to its first row.
    EXPECT_EQ(currentRow(window, u"Number"), QString::number(window.setupNumber()));
}

TEST_F(ActivitySetupPickListTest, APeriodChosenForAStartBoxFillsAnEmptyEndBoxToo)
{
    frmActivityReportSetup& window = openDatedFrom15March2012();
    const qint32 setup = window.setupNumber();
    focus(date(window, 0));
    finders::FinderPanel& list = pickList(window);
    // The finder looks in the column that leads the sort, so the list is sorted by name before a
    // name is typed.
    ui::testing::chooseEntry(list.cboPickListSort(), QStringLiteral("Period Name"));
    // Found in the find box and chosen with Enter.
    focus(list.txtPickListFind());
    // The beginning of a name is enough, and case doesn't matter: "this mo" finds "This Month".
    typeText(list.txtPickListFind(), QStringLiteral("this mo"));
    EXPECT_EQ(currentRow(window, u"Listing"), QStringLiteral("This Month"));
    pressKey(list.txtPickListFind(), Qt::Key_Return);
    letEventsRun();
    EXPECT_EQ(date(window, 0).text(), QStringLiteral("This Month"));
    EXPECT_EQ(date(window, 1).text(), QStringLiteral("This Month"));
    // The same period name stands for its first day in the start box and its last day in the end
    // box, here 3/1/2012 and 3/31/2012.
    EXPECT_EQ(label(window, 11), QStringLiteral("= 3/1/2012"));
    EXPECT_EQ(label(window, 12), QStringLiteral("= 3/31/2012"));
    // The setup keeps the period's name, not the dates worked out from it, so the range can move
    // with the base date.
    EXPECT_EQ(field(setup, "S1").toText(), QStringLiteral("This Month"));
    EXPECT_EQ(field(setup, "S2").toText(), QStringLiteral("This Month"));

    // An end box that holds a text keeps it; a period chosen for it stands for its ending.
    focus(date(window, 0));
    // Select fills the box that the context names; if the focus had not come back to the start
    // box, the checks below would be about another box.
    ASSERT_EQ(shell::session().strPickListContext, QStringLiteral("txtDate0"));
    // The row is set directly in the list's recordset this time, so that Select is tried on the
    // current row without the find box.
    pickList(window).datPickList().recordset().findFirst(QStringLiteral("[Listing] = 'Last Month'"));
    click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    EXPECT_EQ(date(window, 0).text(), QStringLiteral("Last Month"));
    EXPECT_EQ(label(window, 11), QStringLiteral("= 2/1/2012"));
    EXPECT_EQ(date(window, 1).text(), QStringLiteral("This Month"));
    focus(date(window, 1));
    pickList(window).datPickList().recordset().findFirst(QStringLiteral("[Listing] = 'Last Month'"));
    click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    // February's last day is worked out for the base date's year, and 2012 is a leap year, hence
    // the 29th.
    EXPECT_EQ(label(window, 12), QStringLiteral("= 2/29/2012"));
    EXPECT_EQ(field(setup, "S2").toText(), QStringLiteral("Last Month"));
}

TEST_F(ActivitySetupPickListTest, TypingAPeriodNameIntoADateBoxFollowsItInTheList)
{
    frmActivityReportSetup& window = openDatedFrom15March2012();
    focus(date(window, 2));
    // "Last Yx" and "thz" match no period, so each expects the row of its longest beginning that
    // does: "Last Y" gives Last Year and "th" gives This Month.
    struct Typed {
        const char* text;
        const char* row;
    };
    // Typing past every name goes back to the last period found, without a beep.
    for (const Typed typed : {Typed{"L", "Last Month"},
                              {"Last Y", "Last Year"},
                              {"Last Yx", "Last Year"},
                              {"th", "This Month"},
                              {"thz", "This Month"}}) {
        SCOPED_TRACE(typed.text);
        replaceText(date(window, 2), QString::fromLatin1(typed.text));
        EXPECT_EQ(currentRow(window, u"Listing"), QString::fromLatin1(typed.row));
    }
    // Checked once after the loop, so a beep on any of the five texts fails the test.
    EXPECT_EQ(beeps(), 0u);
}

TEST_F(ActivitySetupPickListTest, TheBaseDateBoxAndItsOptionsHideThePickList)
{
    frmActivityReportSetup& window = openDatedFrom15March2012();
    finders::FinderPanel& list = pickList(window);
    // Begins at a range box with the list showing, so that the hiding checked next comes from
    // moving to the base date box.
    focus(date(window, 0));
    EXPECT_TRUE(list.grdPickList().isVisible());
    focus(date(window, 4));
    EXPECT_FALSE(list.grdPickList().isVisible());
    EXPECT_FALSE(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")).isVisible());
    // The captions stay where they are.
    EXPECT_TRUE(list.lblPickListSort().isVisible());
    focus(date(window, 3));
    EXPECT_TRUE(list.grdPickList().isVisible());
    // Box 3 has just brought the list back, so its hiding here is the option's doing and not left
    // over from box 4.
    click(option(window, 25));
    EXPECT_FALSE(list.grdPickList().isVisible());
    focus(name(window));
    EXPECT_TRUE(list.grdPickList().isVisible());
}

TEST_F(ActivitySetupPickListTest, ASetupFoundInTheFinderIsChosenWhole)
{
    frmActivityReportSetup& window = openFromMenu();
    const qint32 first = window.setupNumber();
    const qint32 other = addSetup(QStringLiteral("Weekly Sales"));
    // Gives the new setup a report line of its own. The last check looks for that line's title,
    // which shows that choosing the setup loads its other fields and not just its name.
    company().execute(
        QStringLiteral("UPDATE [Activity Report Setups] SET [N13] = 57 WHERE [Number] = %1").arg(other));
    focus(name(window));
    finders::FinderPanel& list = pickList(window);
    // Sorted by name, "Weekly Sales" can be found by its first letters, and it stands last, as the
    // Down key check below needs.
    ui::testing::chooseEntry(list.cboPickListSort(), QStringLiteral("Name/Number"));
    focus(list.txtPickListFind());
    typeText(list.txtPickListFind(), QStringLiteral("week"));
    EXPECT_EQ(currentRow(window, u"Number"), QString::number(other));
    // Down at the last row beeps and stays; Up goes back a row.
    const std::size_t before = beeps();
    pressKey(list.txtPickListFind(), Qt::Key_Down);
    EXPECT_EQ(currentRow(window, u"Number"), QString::number(other));
    EXPECT_EQ(beeps(), before + 1);
    pressKey(list.txtPickListFind(), Qt::Key_Up);
    EXPECT_EQ(currentRow(window, u"Number"), QString::number(first));
    // Enter chooses the current row, and Up has just left it on the first setup, so Down goes back
    // to the new one first.
    pressKey(list.txtPickListFind(), Qt::Key_Down);
    pressKey(list.txtPickListFind(), Qt::Key_Return);
    letEventsRun();
    EXPECT_EQ(window.setupNumber(), other);
    EXPECT_EQ(name(window).text(), QStringLiteral("Weekly Sales"));
    EXPECT_EQ(lines(window, 0).currentText(), QStringLiteral("221.1 Total Cost Comparison"));
}

// A long setup name: the window opens wide enough to show it whole where the workspace has room, and
// never wider than the workspace.
TEST_F(ActivitySetupPickListTest, LongSetupNamesShowWholeWhereTheWorkspaceHasRoom)
{
    addSetup(QStringLiteral("Cost of Sales and Profit by Report Class and Week"));
    const struct {
        int mainWidth;
        bool whole;
    } cases[] = {{1440, true}, {1024, true}, {760, false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mainWidth);
        mainWindow().resize(row.mainWidth, 720);
        // The window takes its width as it opens, so each case sizes the main window first and
        // opens a new one; the close at the end of the loop makes room for the next.
        frmActivityReportSetup& window = openFromMenu();
        letEventsRun();
        const QStringList cut = cutColumnsOnceLaidOut(pickList(window).grdPickList());
        // The narrow case expects at least one cut column. That also shows that the measurement
        // can find a cut, without which the two wide cases would prove little.
        EXPECT_EQ(cut.isEmpty(), row.whole) << cut.join(u',').toStdString();
        QMdiSubWindow& frame = *window.subWindow();
        EXPECT_GE(frame.x(), 0);
        EXPECT_LE(frame.geometry().right(), frame.mdiArea()->viewport()->width());
        window.close();
        letEventsRun();
    }
}

TEST_F(ActivitySetupPickListTest, ASmallWindowSnapsBackAndExtraWidthGoesToThePickList)
{
    frmActivityReportSetup& window = openFromMenu();
    QMdiSubWindow& frame = *window.subWindow();
    finders::FinderPanel& list = pickList(window);
    frame.resize(300, 200);
    letEventsRun();
    // Asking for far less than the window allows makes it settle at its minimum. That measured
    // size is the base for the widths and for the double-click check below.
    const QSize least = frame.size();
    // The limits are in twips and the frame in whole pixels, so the size may come out a little
    // over. At 15 twips to the pixel 8985 is exactly 599 pixels, but 6160 is 410.67 and needs 411,
    // which is 6165 twips.
    EXPECT_GE(ui::pixelsToTwips(least.width()), 8985);
    EXPECT_GE(ui::pixelsToTwips(least.height()), 6160);
    const int normal = list.width();
    EXPECT_EQ(normal, ui::twipsToPixels(1815));

    frame.resize(least.width() + ui::twipsToPixels(1500), least.height() + 40);
    letEventsRun();
    // All the added width goes to the list. At 15 twips to the pixel 1500 twips are 100 pixels, so
    // the list grows from 121 pixels to 221 (3315 twips). The sum uses the frame's real width in
    // case the resize was adjusted.
    EXPECT_EQ(list.width(), ui::twipsToPixels(1815 + ui::pixelsToTwips(frame.width() - least.width())));

    // View lays the pick list over the tabs, and back; choosing a row takes it back too.
    auto& view = control<QPushButton>(window, QStringLiteral("cmdPickListSize"));
    auto& tabs = control<QTabWidget>(window, QStringLiteral("VSIndexMain"));
    click(view);
    letEventsRun();
    EXPECT_FALSE(tabs.isVisible());
    // Well above the 3315 twips or so the list had beside the tabs, so it must have taken over
    // their space.
    EXPECT_GT(list.width(), ui::twipsToPixels(8000));
    click(view);
    letEventsRun();
    EXPECT_TRUE(tabs.isVisible());
    // The second click has to restore the width that goes with the enlarged frame, not the normal
    // 1815 twips.
    EXPECT_EQ(list.width(), ui::twipsToPixels(1815 + ui::pixelsToTwips(frame.width() - least.width())));
    click(view);
    click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    EXPECT_TRUE(tabs.isVisible());

    // A double-click on the background of a window with room around it takes it back to its least size;
    // one that fills the workspace stays.
    const QPoint background = [&window] {
        // (0, 0) would be taken for the window's centre.
        for (int y = 1; y < window.height(); ++y)
            for (int x = 1; x < window.width(); ++x)
                if (!window.childAt(x, y))
                    return QPoint(x, y);
        // No bare spot was found. The assertion below then stops the test before it clicks at a
        // point outside the window.
        return QPoint(-1, -1);
    }();
    ASSERT_NE(background.x(), -1);
    // The frame is still larger than its least size from the resize above, so the double-click has
    // something to undo.
    QTest::mouseDClick(&window, Qt::LeftButton, Qt::NoModifier, background);
    letEventsRun();
    EXPECT_EQ(frame.size(), least);
    // The frame's parent is the workspace area it lies in, so this size leaves no room around it,
    // and the same double-click must now change nothing.
    const QSize full = frame.parentWidget()->size();
    frame.resize(full);
    letEventsRun();
    QTest::mouseDClick(&window, Qt::LeftButton, Qt::NoModifier, background);
    letEventsRun();
    EXPECT_EQ(frame.size(), full);
}

} // namespace

/*
 * Drives the file listings window as a user would, by moving the focus, choosing combo entries,
 * typing and pressing keys, and then reads back the pick list, the range boxes and the stored
 * setup row. The pick list is shared by the name box and the range boxes, and the focus decides
 * what it lists, so a test focuses the right box before it reads the list. For the range tests
 * otherFiles brings the window to the file type wanted. Expected rows come from separate queries
 * on the company database, and queued events are run between an action and its check.
 */
#include <QLabel>
#include <QMainWindow>

#include "PrintListingsFixture.h"
#include "finders/FinderPanel.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shell/core/Session.h"
#include "support/GridInspection.h"

// The file listings window's pick list: the setups of the tab from the name box, and the listed table in
// the chosen order from a range box, with the range boxes and their captions.
namespace {

using namespace vesk;
using listings::frmPrintListings;
using ui::Answer;
using ui::testing::chooseEntry;
using ui::testing::click;
using ui::testing::control;
using ui::testing::controlText;
using ui::testing::letEventsRun;
using ui::testing::pressKey;
using ui::testing::typeText;

// Adds the pick list shortcuts to the window fixture. The static helpers look their control up by
// name on each call, so they hold no reference between calls.
class PrintListingsPickList : public PrintListingsWindow {
protected:
    // Hands the recordset out by reference: findFirst or moveFirst on it moves the data control's
    // own cursor, not that of a copy. The tests that pick a record found this way call
    // repositioned() after the move.
    static db::Recordset& listed(frmPrintListings& window)
    {
        return control<ui::DataControl>(window, QStringLiteral("datPickList")).recordset();
    }
    // Takes the visible columns in grid order, so one comparison checks which columns are shown
    // and how they are arranged. A hidden column leaves no gap in the result.
    static QStringList captions(frmPrintListings& window)
    {
        auto& grid = control<ui::DataGrid>(window, QStringLiteral("grdPickList"));
        QStringList shown;
        for (int column = 0; column < grid.columnCount(); ++column)
            if (grid.column(column).visible)
                shown << grid.column(column).caption;
        return shown;
    }
    static ui::TextBox& box(frmPrintListings& window, const char* name)
    {
        return control<ui::TextBox>(window, QString::fromLatin1(name));
    }
    // The pick list is filled in answer to the focus, so the queued events must run before a
    // caller reads the list or its captions.
    static void focus(QWidget& control)
    {
        control.setFocus();
        letEventsRun();
    }
    // The Other Files tab on a file type, with start and end boxes shown.
    frmPrintListings& otherFiles(const char* fileType)
    {
        frmPrintListings& window = open();
        toTab(window, 2);
        chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboFileType")),
                    QString::fromLatin1(fileType));
        // Both boxes have to be visible for the tests to focus either one: Qt gives a hidden
        // widget the focus only once it is shown.
        chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboRangeType")),
                    QStringLiteral("Selected Start and End"));
        return window;
    }
    // Returns the first column of the query as text, in the query's own order. A null becomes an
    // empty string, the same mapping the range box test uses on the window's rows, so null keys
    // compare equal on both sides.
    std::vector<QString> column(const QString& sql)
    {
        db::Recordset rows = session.dbCompany.openRecordset(sql, db::RecordsetType::Snapshot);
        std::vector<QString> values;
        for (; !rows.eof(); rows.moveNext())
            values.push_back(rows.value(0).isNull() ? QString() : rows.value(0).toText());
        return values;
    }
};

TEST_F(PrintListingsPickList, TheNameBoxListsTheTabsSetupsAndAPickShowsOne)
{
    frmPrintListings& window = open();
    const qint32 first = window.currentSetup();
    // New asks before it adds a setup, so the answer has to be waiting when the button is pressed.
    ui.answerMessage(Answer::Yes);
    press(window, "cmdNewProcess");
    const qint32 second = window.currentSetup();
    EXPECT_TRUE(control<finders::FinderPanel>(window, QStringLiteral("fraPickListGrid")).isHidden())
        << "New hides the pick list";

    focus(box(window, "txtProcessName(1)"));
    // The extra parentheses keep the comma inside the braces from being read as a separator
    // between macro arguments.
    EXPECT_EQ(captions(window), (QStringList{QStringLiteral("Process Name"), QStringLiteral("Number")}));
    EXPECT_EQ(controlText(window, QStringLiteral("lblPickListFind")), QStringLiteral("Process Name &Finder"));
    // The two rows are the setup shown on opening and the one New added.
    EXPECT_EQ(listed(window).recordCount(), 2);
    EXPECT_EQ(listed(window).value(u"Number").toLong(), second) << "the list stands on the setup shown";

    // The finder finds a setup by its name, and Enter shows it.
    auto& find = control<ui::TextBox>(window, QStringLiteral("txtPickListFind"));
    // The list stands on the second setup here. If the finder ignored the typed name, Return would
    // pick that one again and the check on the first setup would fail.
    focus(find);
    typeText(find, QStringLiteral("Item Listing Setup #%1").arg(first));
    pressKey(find, Qt::Key_Return);
    letEventsRun();
    EXPECT_EQ(window.currentSetup(), first);
    EXPECT_EQ(controlText(window, QStringLiteral("txtProcessName(1)")),
              QStringLiteral("Item Listing Setup #%1").arg(first));
    EXPECT_EQ(controlText(window, QStringLiteral("fraProcessNumber")), QString::number(first));
}

// Setup names show whole in the name box's list where the workspace has room for the window to widen.
TEST_F(PrintListingsPickList, TheSetupNamesShowWhole)
{
    // The main window gets its size before the listings window opens, so the room is already there
    // when the list is laid out.
    mainWindow().resize(1024, 720);
    frmPrintListings& window = open();
    // The update comes after open(), when the tab has a setup row to rename, and before the focus
    // that fills the list, so the list shows the long name.
    session.dbCompany.execute(QStringLiteral("UPDATE [General Setups] SET Setup = 'Item Listing of Every "
                                             "Stock Item by Vendor' WHERE Type = 'ItemList'"));
    focus(box(window, "txtProcessName(1)"));
    EXPECT_EQ(cutColumnsOnceLaidOut(control<ui::DataGrid>(window, QStringLiteral("grdPickList"))),
              QStringList());
}

// Each file type lists its table in the sort chosen, with the columns and finder caption of that sort.
TEST_F(PrintListingsPickList, ARangeBoxListsTheTableInTheSortChosen)
{
    // Ties a sort to what it should show. The field keyField is read from the window's rows, while
    // keys fetches the same values by a query of its own, so the comparison covers the records and
    // their order.
    struct Case {
        const char* fileType;
        const char* sort;
        const char* keyField;
        const char* keys; // the keys of the table's records in the grid's order
        QStringList captions;
        const char* finderCaption;
    };
    // The queries carry the tie-breakers too: report classes of one category go by Description,
    // and periods ending on the same date go by Name. Without them equal rows could come in any
    // order, and the comparison with the grid would not hold steady.
    const Case cases[] = {
        {"Report Classes",
         "Category",
         "Name",
         "SELECT Name FROM [Report Classes] ORDER BY Category, Description",
         {QStringLiteral("Type"), QStringLiteral("Report Class")},
         "Class Category &Finder"},
        {"Vendor/Customer",
         "Name",
         "ID",
         "SELECT ID FROM [Name & Addresses] ORDER BY [Last Name], [First Name], [Company Name]",
         {QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Company"),
          QStringLiteral("ID")},
         "Last Name &Finder"},
        {"Measures",
         "Measure Name",
         "Unit Name",
         "SELECT [Unit Name] FROM [Use Units] ORDER BY [Unit Name]",
         {QStringLiteral("Measure Name")},
         "Measure Name &Finder"},
        {"Period Types",
         "Period Name",
         "Name",
         "SELECT Name FROM [Time Period Types] ORDER BY Name",
         {QStringLiteral("Period Type Name"), QStringLiteral("Length"), QStringLiteral("Lenght Period")},
         "Period Name &Finder"},
        {"Time Periods",
         "End Date",
         "Name",
         "SELECT Name FROM [Time Periods] ORDER BY [Ending Date], Name",
         {QStringLiteral("End Date"), QStringLiteral("Period Name"), QStringLiteral("Type"),
          QStringLiteral("Start Date")},
         "End Date &Finder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileType);
        frmPrintListings& window = otherFiles(c.fileType);
        // The sort is set before the box gets the focus, so the list filled on the focus is
        // already in the order under test.
        chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboPickListSort")),
                    QString::fromLatin1(c.sort));
        focus(box(window, "txtRangeStart"));
        EXPECT_EQ(captions(window), c.captions);
        EXPECT_EQ(controlText(window, QStringLiteral("lblPickListFind")),
                  QString::fromLatin1(c.finderCaption));
        // The range caption repeats the name of the sort, as in "Starting End Date:". The finder
        // caption can use other words: the sort "Category" gives "Class Category &Finder", and
        // "Name" gives "Last Name &Finder".
        EXPECT_EQ(controlText(window, QStringLiteral("lblRangeStart")),
                  QStringLiteral("Starting %1:").arg(QString::fromLatin1(c.sort)));
        const QString keyField = QString::fromLatin1(c.keyField);
        std::vector<QString> shown;
        db::Recordset& rows = listed(window);
        // The walk starts from the first row explicitly, because the list may stand on another
        // record after the focus.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            shown.push_back(rows.value(keyField).isNull() ? QString() : rows.value(keyField).toText());
        // Two empty lists would compare equal, so the comparison below proves something only when
        // rows were read.
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown, column(QString::fromLatin1(c.keys)));
        // The reference rows leads into this window, so it is not used after the Unload. The next
        // case opens the window again through otherFiles.
        window.Unload();
        letEventsRun();
    }
}

// A pick puts the sort field into the range box that had the focus last and keeps the record's key: the
// list rebuilt in another order stands on that record, while the box keeps what was picked.
TEST_F(PrintListingsPickList, APickFillsTheRangeBoxAndTheListComesBackToIt)
{
    // A class whose short name and description begin differently.
    session.dbCompany.execute(QStringLiteral("INSERT INTO [Report Classes] (Name, Description, Category) "
                                             "VALUES ('ZPICK', 'Apicked class', 'Zeta')"));
    frmPrintListings& window = otherFiles("Report Classes");
    const qint32 setup = window.currentSetup();
    focus(box(window, "txtRangeStart"));
    db::Recordset& rows = listed(window);
    rows.findFirst(QStringLiteral("[Name] = 'ZPICK'"));
    // Without a match the click on Insert would pick some other record, so the test stops here.
    ASSERT_FALSE(rows.noMatch());
    // The search ran on the recordset itself, so the data control is notified of the new position
    // before the record is picked.
    control<ui::DataControl>(window, QStringLiteral("datPickList")).repositioned();
    const QString name = QStringLiteral("ZPICK");
    const QString description = QStringLiteral("Apicked class");
    auto& finder = control<finders::FinderPanel>(window, QStringLiteral("fraPickListGrid"));
    // Measured before View is clicked, as the base for both width checks: larger after View, equal
    // again after the pick.
    const int narrow = finder.width();
    click(control<QPushButton>(window, QStringLiteral("cmdPickListSize")));
    letEventsRun();
    EXPECT_GT(finder.width(), narrow) << "View widens the list";
    click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    letEventsRun();
    EXPECT_EQ(box(window, "txtRangeStart").text(), description);
    // The pick reaches the setup row as well as the box, and M1 holds the description, not the key
    // ZPICK.
    EXPECT_EQ(fieldValue(setup, "M1").toText(), description);
    EXPECT_EQ(finder.width(), narrow) << "a pick narrows the list again";

    // The end box has had no pick: its list stands on the first record.
    focus(box(window, "txtRangeEnd"));
    // Positions count from zero. The key kept for the start box must not steer the list of the end
    // box.
    EXPECT_EQ(listed(window).absolutePosition(), 0);

    focus(box(window, "txtRangeStart"));
    // In category order the record may sit on a different row, so the list has to find it again by
    // its key and not by its old row number.
    chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboPickListSort")), QStringLiteral("Category"));
    EXPECT_EQ(controlText(window, QStringLiteral("lblPickListFind")),
              QStringLiteral("Class Category &Finder"));
    EXPECT_EQ(listed(window).value(u"Name").toText(), name);
    EXPECT_EQ(box(window, "txtRangeStart").text(), description);
    EXPECT_EQ(field(setup, "N2"), 1);

    // Typing into the box searches the sort field; a text that begins nothing beeps and stays.
    ui.clearCalls();
    auto& start = box(window, "txtRangeStart");
    // The old description is removed first, so that the typed text alone is what the box searches
    // for.
    start.clear();
    typeText(start, QStringLiteral("~~none"));
    letEventsRun();
    // One beep among the calls is enough, since more than one of the typed keys may cause it. The
    // calls were cleared before the typing, so an earlier beep cannot satisfy the check.
    EXPECT_TRUE(std::any_of(ui.calls().begin(), ui.calls().end(), [](const ui::testing::UiCall& call) {
        return call.kind == ui::testing::CallKind::Beep;
    }));
    EXPECT_EQ(start.text(), QStringLiteral("~~none"));
}

// A period picked under its start date puts the date into the box, and the listing over it runs.
TEST_F(PrintListingsPickList, APeriodPickedByItsStartDateListsThatPeriod)
{
    session.dbCompany.execute(QStringLiteral(
        "INSERT INTO [Time Periods] (Name, Type, [Beginning Date], [Ending Date], Comment) "
        "VALUES ('Picked', 'WEEK', '2031-03-03 00:00:00', '2031-03-09 00:00:00', 'the picked one')"));
    frmPrintListings& window = otherFiles("Time Periods");
    // Replaces the start and end range that otherFiles chose, so a single pick into the start box
    // completes the range.
    chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboRangeType")),
                QStringLiteral("Selected Single Record"));
    chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboPickListSort")),
                QStringLiteral("Start Date"));
    focus(box(window, "txtRangeStart"));
    db::Recordset& rows = listed(window);
    rows.findFirst(QStringLiteral("[Name] = 'Picked'"));
    ASSERT_FALSE(rows.noMatch());
    control<ui::DataControl>(window, QStringLiteral("datPickList")).repositioned();
    // Nothing is typed into the finder, so Return picks the record the list stands on, which is
    // the period found above.
    pressKey(control<ui::TextBox>(window, QStringLiteral("txtPickListFind")), Qt::Key_Return);
    letEventsRun();
    // The stored date 2031-03-03 00:00:00 appears in the box without its time and without leading
    // zeros.
    EXPECT_EQ(box(window, "txtRangeStart").text(), QStringLiteral("3/3/2031"));

    ui.clearCalls();
    press(window, "cmdStartProcess");
    // The streamed text is evaluated only when the expectation fails, that is when there is a
    // message, so front() is not called on an empty list.
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
    EXPECT_TRUE(shell::frmReportViewer::instance().isVisible());
}

// The range type shows the boxes it uses; a hidden box keeps its text behind the caption of its end.
TEST_F(PrintListingsPickList, TheRangeTypeShowsItsBoxesAndCaptions)
{
    // The two flags tell which boxes are visible. A null endCaption means that the end box is
    // shown and the text of its hidden caption is not checked.
    struct Case {
        const char* rangeType;
        bool start;
        bool end;
        const char* endCaption; // where the end box is hidden
    };
    const Case cases[] = {
        {"All Records", false, false, "(File End)"},
        {"File Start to Selected End", false, true, nullptr},
        {"Selected Start and End", true, true, nullptr},
        {"Selected Start to File End", true, false, "(File End)"},
        {"Selected Single Record", true, false, "(Same as Start)"},
    };
    frmPrintListings& window = otherFiles("Unit Names");
    // The texts go in once, before the loop. The five range types then hide and show the boxes in
    // turn, and the checks after the loop prove that none of the changes touched the texts.
    box(window, "txtRangeStart").setText(QStringLiteral("CASE"));
    box(window, "txtRangeEnd").setText(QStringLiteral("LB"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rangeType);
        chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboRangeType")),
                    QString::fromLatin1(c.rangeType));
        EXPECT_EQ(box(window, "txtRangeStart").isVisible(), c.start);
        EXPECT_EQ(box(window, "txtRangeEnd").isVisible(), c.end);
        auto& startCaption = control<QLabel>(window, QStringLiteral("fraRangeStart"));
        auto& endCaption = control<QLabel>(window, QStringLiteral("fraRangeEnd"));
        // A box and its caption take turns at each end: exactly one of the two is visible.
        EXPECT_EQ(startCaption.isVisible(), !c.start);
        // The start caption has one wording for all range types, so it is checked even while
        // hidden. The end caption has two, which is why it comes from the table.
        EXPECT_EQ(startCaption.text(), QStringLiteral("(File Start)"));
        EXPECT_EQ(endCaption.isVisible(), !c.end);
        if (c.endCaption) {
            EXPECT_EQ(endCaption.text(), QString::fromLatin1(c.endCaption));
        }
    }
    EXPECT_EQ(box(window, "txtRangeStart").text(), QStringLiteral("CASE"));
    EXPECT_EQ(box(window, "txtRangeEnd").text(), QStringLiteral("LB"));
}

} // namespace

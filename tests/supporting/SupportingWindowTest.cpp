// The frame of the Item Supporting Files Window: opening on a tab, sizes, position captions, the
// required rows the tables return to, the grids' layouts and value lists, and the help panel.

#include <gmock/gmock.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include "SupportingFixture.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"

namespace {

using namespace vesk;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ui::testing::control;
using ui::testing::letEventsRun;

// The position in this array is the tab number, so the order has to follow the tab strip: entry 8,
// datToolBar, is the data control of the vendor tab. The first test indexes it with 0 to 11, so a
// further tab needs both an entry here and a higher loop bound there.
const char* const DataControls[] = {"datReportClasses", "datStockClasses", "datProductClasses",
                                    "datLocations",     "datUnitNames",    "datUseUnits",
                                    "datPeriodTypes",   "datTimePeriods",  "datToolBar",
                                    "datAccounts",      "datPOSTypes",     "datPrefRanks"};

// Tests for the window as a whole. They change the sample tables first, then open a tab and read
// the frame, captions, grids or current rows; sizes are given in twips and compared in pixels, so
// both sides of a comparison go through the same conversion.
class SupportingWindowTest : public SupportingTest {
protected:
    // Measures the MDI subwindow, which includes the title bar and borders; the size of the window
    // inside it would be smaller than the sizes the tests expect.
    QSize frameSize() { return window().subWindow()->size(); }
};

// The cases build on each other: no case unloads the window, and the two checks after the loop
// read values that earlier tabs left behind. Reordering the cases changes what those checks see.
TEST_F(SupportingWindowTest, EachSupportingEntryOpensItsTabWithItsTableAndFinder)
{
    // What one tab is expected to show. The captions are compared with their ampersands, so a
    // moved access key fails as well as a changed word.
    struct Case {
        int tab;
        const char* tabCaption;
        int helpNumber;
        const char* sortCaption;
        const char* finderCaption;
    };
    const Case cases[] = {
        {0, "&Report Classes", 20006, "Report Class S&ort", "Report Class &Finder"},
        {1, "S&tock Classes", 20006, "Stock Class S&ort", "Stock Class &Finder"},
        {2, "Produ&ct Classes", 20006, "Product Class S&ort", "Product Class &Finder"},
        {3, "&Locations", 20006, "Location S&ort", "Location &Finder"},
        {4, "&Unit Names", 20008, "Unit Names", "Unit Name &Finder"},
        {5, "Me&asures", 20009, "Measure Units", "Measure Name &Finder"},
        {6, "Period T&ypes", 20006, "Period S&ort", "Period Name &Finder"},
        {7, "Ti&me Periods", 20011, "Period Name S&ort", "Period Name &Finder"},
        {8, "V&endor/Customer", 20007, "Vendor Company S&ort", "Company &Finder"},
        {9, "Led&ger Account", 20012, "Account Number S&ort", "Account Number &Finder"},
        {10, "POS L&inks", 80040, "POS Type S&ort", "POS Type &Finder"},
        {11, "Preference Ran&ks", 20010, "Preference Rank S&ort", "Rank Code &Finder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        open(c.tab);
        EXPECT_EQ(window().windowTitle(), QStringLiteral("Item Supporting Files Window"));
        EXPECT_EQ(tabs().currentTab(), c.tab);
        EXPECT_EQ(tabs().tabText(c.tab), QString::fromUtf8(c.tabCaption));
        // Goes through all twelve controls for each tab, so that a control left visible from the
        // tab before is caught, not just a missing one.
        for (int tab = 0; tab < 12; ++tab)
            EXPECT_EQ(data(DataControls[tab]).isVisible(), tab == c.tab) << DataControls[tab];
        EXPECT_EQ(ui::helpContextId(&window()), c.helpNumber);
        EXPECT_EQ(sortCaption(), QString::fromUtf8(c.sortCaption));
        EXPECT_EQ(finderCaption(), QString::fromUtf8(c.finderCaption));
        // An empty finder would still show the right captions, so this makes sure that the tab's
        // rows were loaded too.
        EXPECT_GT(pickData().recordset().recordCount(), 0);
    }
    // Tab 8 set this, and tabs 9, 10 and 11 were opened after it, so the value also shows that
    // those three leave it alone.
    EXPECT_EQ(session.strPickListContext, QStringLiteral("txtVendorVendor")) << "set by the vendor tab";
    // 80040 belongs to tab 10, though tab 11 was opened last. Tab 11 gives its own number, 20010,
    // to the window but leaves the strip's number as it was.
    EXPECT_EQ(ui::helpContextId(tabs().tabBar()), 80040) << "the tab strip keeps the last it was given";
}

TEST_F(SupportingWindowTest, OpensAtThreeQuartersOfTheMainWindowAndNeverBelowItsStandardSize)
{
    // At 15 twips to the pixel the width is 614 pixels, which explains the choice of main window
    // sizes below.
    const QSize standard = ui::twipsToPixels(9210, 6385);
    // The main window's outer size, in twips.
    const auto threeQuarters = [this] {
        // Fifteen twips make a pixel. A main window 1200 pixels wide is 18000 twips, and three
        // quarters of that is 13500, or 900 pixels. Multiplying by 3 before dividing by 4 keeps
        // the integer division from losing more than the last fraction.
        const QSize main = mainWindow().frameGeometry().size() * 15;
        return ui::twipsToPixels(main.width() * 3 / 4, main.height() * 3 / 4);
    };
    const struct {
        QSize main;
        // True where either side of the three-quarter size falls short. One short side is enough
        // to bring back both standard sides: at 800 by 600 the height of 6750 twips would do, but
        // the width of 9000 would not.
        bool standardSize;
    } cases[] = {
        {{1200, 900}, false},
        // 12000 by 9000 twips: three quarters is narrower than the standard width.
        {{800, 600}, true},
        {{533, 400}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main.width());
        mainWindow().resize(c.main);
        letEventsRun();
        // Worked out after the resize, because the lambda reads the main window's frame as it is
        // at the moment of the call.
        const QSize expected = c.standardSize ? standard : threeQuarters();
        open(0);
        EXPECT_EQ(frameSize(), expected);
        // The opening size is what is tested, so each case has to start with no window loaded.
        window().Unload();
        ui::testing::letEventsRun();
    }
}

// The workspace puts a new window beside the windows it shows; this one is moved to where all of it
// shows.
TEST_F(SupportingWindowTest, OpensWhereAllOfItShowsInTheMainWindow)
{
    mainWindow().resize(800, 600);
    activateAnotherWindow();
    // 4500 twips are 300 pixels. In a main window of 800 that leaves about 500 beside it, less
    // than the 614 of the standard width, so a window simply put beside this one would stick out.
    ui::Workspace::current()->activeSubWindow()->resize(ui::twipsToPixels(4500, 3000));
    letEventsRun();
    open(0);
    // The subwindow's geometry is given in its parent's coordinates, so the parent's own rectangle
    // is the one to compare it with.
    const QRect area = window().subWindow()->parentWidget()->rect();
    EXPECT_TRUE(area.contains(window().subWindow()->geometry()))
        << window().subWindow()->geometry().x() << "," << window().subWindow()->geometry().y();
}

TEST_F(SupportingWindowTest, ResizingGivesUpTo4500TwipsToTheFinderAndSnapsBackBelowTheStandardSize)
{
    // 1400 by 1000 pixels are 21000 by 15000 twips, enough for the widest case and for the room
    // around the window that the double-click at the end needs.
    mainWindow().resize(1400, 1000);
    open(0);
    // The finder is 1935 twips wide at the standard width of 9210 and takes what is added, up to
    // 4500. A width of 10200 adds 990; 15000 adds 5790, of which the finder gets 4500. Either side
    // below the standard brings back both: 9000 is too narrow, and 6000 is too low although 12000
    // is wide enough.
    const struct {
        int width;
        int height;
        QSize frame;
        int finder;
    } cases[] = {
        {10200, 7500, ui::twipsToPixels(10200, 7500), 990 + 1935},
        {15000, 7500, ui::twipsToPixels(15000, 7500), 4500 + 1935},
        {9000, 7500, ui::twipsToPixels(9210, 6385), 1935},
        {12000, 6000, ui::twipsToPixels(9210, 6385), 1935},
    };
    // The same window goes through the sizes in turn, so the third case also shows the finder
    // giving back the 4500 twips it gained in the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        window().resizeTwips(c.width, c.height);
        letEventsRun();
        EXPECT_EQ(frameSize(), c.frame);
        EXPECT_EQ(finderWidthTwips(), c.finder);
    }

    // A double-click on the window's background restores the standard size where the main window
    // has room around it.
    window().resizeTwips(12000, 9000);
    // The last case ended at the standard size, so the window is made larger first; otherwise the
    // check would hold without the click doing anything. The point lies 3 pixels inside the lower
    // right corner, clear of the controls.
    QTest::mouseDClick(&window(), Qt::LeftButton, {}, QPoint(window().width() - 3, window().height() - 3));
    EXPECT_EQ(frameSize(), ui::twipsToPixels(9210, 6385));
}

TEST_F(SupportingWindowTest, ADoubleClickKeepsTheSizeWhenTheMainWindowHasNoRoomAroundIt)
{
    // 700 by 500 pixels are 10500 by 7500 twips, hardly more than the 10000 by 7000 the window is
    // given next.
    mainWindow().resize(700, 500);
    open(0);
    window().resizeTwips(10000, 7000);
    QTest::mouseDClick(&window(), Qt::LeftButton, {}, QPoint(window().width() - 3, window().height() - 3));
    EXPECT_EQ(frameSize(), ui::twipsToPixels(10000, 7000));
}

// The first number is the current row's place among the rows the grid shows, not in the table.
TEST_F(SupportingWindowTest, ThePositionCaptionCountsTheRowsTheGridShows)
{
    mainWindow().resize(1400, 1000);
    // Fifty more rows make the grid long enough to scroll well past the first page. The numbers
    // are padded to two digits, so that S02 sorts before S10, and the one arg call fills both
    // places marked %1.
    for (int i = 1; i <= 50; ++i)
        execute(
            QStringLiteral("INSERT INTO [Stock Classes] ([Name], [Description]) VALUES ('S%1', 'Stock %1')")
                .arg(i, 2, 10, QLatin1Char('0')));
    open(1);
    ui::DataGrid& stock = grid("grdStockClasses");
    // Read from the table instead of written as a number, so the test does not depend on how many
    // stock classes the sample data holds.
    const int rows = int(data("datStockClasses").recordset().recordCount());
    EXPECT_EQ(data("datStockClasses").caption(), QStringLiteral("1 of %1").arg(rows));

    stock.verticalScrollBar()->setValue(39);
    letEventsRun();
    // The next check is worked out from row 39 being at the top, so the test stops here if the
    // scroll bar did not put it there.
    ASSERT_EQ(stock.rowAt(0), 39);
    clickCell(stock, 44, 1);
    // Row 44 is the sixth shown when row 39 is at the top: 44 - 39 + 1 = 6. Its place in the table
    // would be 45.
    EXPECT_EQ(data("datStockClasses").caption(), QStringLiteral("6 of %1").arg(rows));
}

TEST_F(SupportingWindowTest, LeavingOrClosingReturnsEveryTableToItsRequiredRow)
{
    // Gives the time periods a row other than 'Not Set' to be moved to; it has to be stored before
    // the window opens and reads the table.
    execute(QStringLiteral(
        "INSERT INTO [Time Periods] ([Name], [Type], [Class]) VALUES ('P2012', 'Monthly', 'U')"));
    open(1);
    // Each table is moved to the row named by elsewhere and must come back to the one named by
    // required. For the preference ranks and the accounts the two are the same, so there the test
    // shows that the row is kept.
    const struct {
        const char* data;
        const char* field;
        const char* elsewhere;
        const char* required;
    } tables[] = {
        {"datReportClasses", "Name", "Wine", "Not Set"},   {"datStockClasses", "Name", "Meat", "Not Set"},
        {"datProductClasses", "Name", "Pizza", "Not Set"}, {"datLocations", "Location", "BAR", "Not Set"},
        {"datUnitNames", "Unit Name", "Case", "Not Set"},  {"datUseUnits", "Unit Name", "Cup", "Ounce"},
        {"datPeriodTypes", "Name", "Weekly", "Not Set"},   {"datTimePeriods", "Name", "P2012", "Not Set"},
        {"datPrefRanks", "Preference Rank", "N/S", "N/S"}, {"datAccounts", "Account Number", "N/S", "N/S"},
        {"datPOSTypes", "Register Type", "UNIV", "UNIV"},
    };
    // The first pass leaves the window by activating another one, the second closes it. The
    // cursors are moved away again in each pass, so the second does not live on the result of the
    // first.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "deactivated" : "closed");
        for (const auto& table : tables) {
            ui::DataControl& control = data(table.data);
            control.recordset().findFirst(
                QStringLiteral("[%1] = '%2'")
                    .arg(QLatin1String(table.field), QLatin1String(table.elsewhere)));
            // The search moved the recordset directly; this call tells the data control that its
            // current row is a different one.
            control.repositioned();
            // Without this a search that found nothing could leave the cursor on the required row,
            // and the check after leaving would prove nothing.
            ASSERT_EQ(current(control, table.field), QString::fromLatin1(table.elsewhere));
        }
        // The vendors are handled apart from the list, since they return to whatever row comes
        // first and not to a fixed key.
        data("datToolBar").findFirst(QStringLiteral("[ID] = 'MEADOWBRK'"));

        // The pointers are collected while the window is loaded, because the second pass reads the
        // current rows after the window has been closed.
        std::vector<ui::DataControl*> controls;
        for (const auto& table : tables)
            controls.push_back(&data(table.data));
        ui::DataControl* vendors = &data("datToolBar");
        // The first key is read through a clone, which has a cursor of its own. Moving the
        // control's recordset to its first row instead would bring about the very result that is
        // checked below.
        const QString firstVendor = [&] {
            db::Recordset all = vendors->recordset().clone();
            all.moveFirst();
            return all.value(u"ID").toText();
        }();
        if (pass == 0)
            activateAnotherWindow();
        else
            ASSERT_TRUE(window().Unload());
        // The controls were added in the order of tables, so one index serves both. The rows are
        // read before events run, as the closed window may be destroyed then and the pointers with
        // it.
        for (std::size_t i = 0; i < controls.size(); ++i)
            EXPECT_EQ(current(*controls[i], tables[i].field), QString::fromLatin1(tables[i].required))
                << tables[i].data;
        EXPECT_EQ(current(*vendors, "ID"), firstVendor) << "the vendors end on their first row";
        letEventsRun();
        if (pass == 0)
            open(1);
    }
    // Covers both passes: with no change pending, neither leaving nor closing tells the user
    // anything.
    EXPECT_TRUE(ui.messages().empty());
}

// A change that cannot be stored stops the return to the required rows: a change the table's checks
// kept is incomplete, a refusal of the database is told in its own words. Either way the tables after
// it keep their rows and the change stays for the user to correct.
TEST_F(SupportingWindowTest, ARefusedChangeStopsTheReturnWithOneMessage)
{
    // The period begins on 12/1/2012, so the ending date of 11/30/2012 entered below lies one day
    // before its beginning.
    execute(QStringLiteral("INSERT INTO [Time Periods] ([Name], [Type], [Beginning Date], [Ending Date]) "
                           "VALUES ('P2012', 'Monthly', #12/1/2012#, #12/31/2012#)"));
    // A row other than the required 'N/S', so that a table that kept its row can be told from one
    // that returned.
    execute(QStringLiteral(
        "INSERT INTO [Preference Ranks] ([Preference Rank], [Description]) VALUES ('A1', 'First')"));
    // One change that cannot be stored: the value for one grid column of the row whose first
    // column reads row, and the messages expected for it, in order. The location brings one
    // message; the period brings two, first that of the date check and then the notice that the
    // change was not saved.
    struct Case {
        const char* name;
        int tab;
        const char* grid;
        const char* row;
        int column;
        Value value;
        std::vector<ui::Message> expected;
    };
    const Case cases[] = {
        {"a location that items use renamed",
         3,
         "grdLocations",
         "WALKIN",
         0,
         Value("BAR"),
         {ui::Message{
             QStringLiteral("Untrapped Error"),
             QStringLiteral("'Data access error, The record cannot be deleted or changed because "
                            "table 'Items' includes related records.' error in frmItemSupportingFiles."),
             ui::Icon::Critical}}},
        {"a time period that ends before it begins",
         7,
         "grdTimePeriods",
         "P2012",
         3,
         Value("11/30/2012"),
         {ui::Message{
              QStringLiteral("Bad Date or Date Format"),
              QStringLiteral("Start date is after the end date- enter new dates in MM/DD/YYYY format."),
              ui::Icon::Exclamation},
          ui::Message{QStringLiteral("Incomplete Supporting Table Change"),
                      QStringLiteral("Your last change was invalid or incomplete so it was not saved."),
                      ui::Icon::Exclamation}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.tab);
        // The report classes return before the table being edited and the preference ranks after
        // it. Moving both away shows where the return stopped.
        data("datReportClasses").recordset().findFirst(QStringLiteral("[Name] = 'Wine'"));
        data("datPrefRanks").recordset().findFirst(QStringLiteral("[Preference Rank] = 'A1'"));
        ui::DataGrid& shown = grid(c.grid);
        clickCell(shown, rowOf(shown, 0, QString::fromUtf8(c.row)), 0);
        shown.setColumnValue(c.column, c.value);
        // The value must still be waiting in the grid at this point, because storing it is what
        // leaving the window has to attempt.
        ASSERT_TRUE(shown.hasPendingEdit());

        ui.clearCalls();
        // One answer is queued for each expected message before the window is left, since the
        // messages come up during that call.
        for (std::size_t answer = 0; answer < c.expected.size(); ++answer)
            ui.answerMessage(ui::Answer::OK);
        activateAnotherWindow();
        EXPECT_EQ(ui.messages(), c.expected);
        EXPECT_EQ(current(data("datReportClasses"), "Name"), QStringLiteral("Not Set")) << "returned before";
        EXPECT_EQ(current(data("datPrefRanks"), "Preference Rank"), QStringLiteral("A1")) << "kept after";
        EXPECT_TRUE(shown.hasPendingEdit()) << "the change stays for the user to correct";
        EXPECT_TRUE(window().isVisible());
        // The change has to be dropped first: closing also tries to return the tables, and would
        // meet the same refusal with no answer queued.
        shown.cancelRow();
        window().Unload();
        ui::testing::letEventsRun();
    }
}

TEST_F(SupportingWindowTest, TheGridsShowTheirColumnsAndValueLists)
{
    open(0);
    // Each entry reads caption/field/width/alignment, with L for left and R for right. Caption and
    // field often differ: "Key Ratio" shows the field Category. The three class tables share this
    // layout.
    const QStringList classes = {"Name/Name/1200/L", "Description/Description/3765/L",
                                 "Key Ratio/Category/1155/L"};
    const struct {
        const char* grid;
        QStringList layout;
    } cases[] = {
        {"grdReportClasses", classes},
        {"grdStockClasses", classes},
        {"grdProductClasses", classes},
        {"grdLocations",
         {"Name/Location/1200/L", "Description/Description/3465/L", "Report Class/Report Class/1455/L"}},
        {"grdUnitNames", {"Unit Name/Unit Name/1800/L", "Abbreviation/Abbreviation/1800/L"}},
        {"grdUseUnits",
         {"Measure Name/Unit Name/1395/L", "Abbrev./Unit Abbr/795/L", "Measure Type/Measure Type/1995/L",
          "Conversion Factor/LCD Conversion/1905/R"}},
        {"grdPeriodTypes",
         {"Time Period Name/Name/1905/L", "Length Quantity/Length/1605/R", "Measure Type/Period/2595/L"}},
        {"grdTimePeriods",
         {"Name/Name/1005/L", "Type/Type/705/L", "Beginning Date/Beginning Date/1005/R",
          "Ending Date/Ending Date/1005/R", "Comment/Comment/900/L", "Crnt/Current Period Flag/495/L",
          "Prior/Prior Period Flag/495/L", "YTD/YTD Period Flag/495/L"}},
        {"grdAccounts",
         {"Account Number/Account Number/1695/L", "Description/Description/3000/L", "Type/Type/1395/L"}},
        {"grdPOSTypes",
         {"Link/Register Type/600/L", "POS Module/Module/1800/L", "Report Class/Report Class/1200/L",
          "Input Path/Input Path 32/4995/L"}},
        {"grdPrefRanks", {"Rank Name/Preference Rank/1200/L", "Rank Description/Description/4905/L"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        EXPECT_EQ(layoutOf(grid(c.grid)), c.layout);
    }

    // Lengths, locks and cell kinds where they differ from a plain text cell.
    const ui::DataGrid& periods = grid("grdTimePeriods");
    // The Type column cannot be typed into, yet Enter still stops on it, as the new row below
    // shows.
    EXPECT_TRUE(periods.column(1).locked);
    EXPECT_TRUE(periods.column(5).locked && periods.column(6).locked && periods.column(7).locked);
    EXPECT_EQ(periods.column(2).numberFormat, QStringLiteral("General Date"));
    EXPECT_EQ(grid("grdPeriodTypes").column(1).maxLength, 5);
    EXPECT_EQ(grid("grdPOSTypes").column(3).maxLength, 1000);
    EXPECT_TRUE(grid("grdPOSTypes").column(3).button);
    EXPECT_TRUE(grid("grdPOSTypes").column(2).locked);

    // A new time period starts with "N" in its three flags, which cannot be typed into.
    chooseTab(7);
    ui::DataGrid& newPeriods = grid("grdTimePeriods");
    // The empty row for a new record is the last one in the model, so its index is the row count
    // less one.
    const int newRow = newPeriods.model()->rowCount() - 1;
    clickCell(newPeriods, newRow, 0);
    // F2 opens the cell's editor, which then has the focus. The text and the Enter key therefore
    // go to the focus widget and not to the grid.
    ui::testing::pressKey(newPeriods, Qt::Key_F2);
    ui::testing::typeText(*QApplication::focusWidget(), QStringLiteral("P1"));
    ui::testing::pressKey(*QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(newPeriods.currentColumn(), 1) << "Enter moved on to the Type";
    // The row has not been stored yet, so the "N" comes from starting the new row and not from
    // reading it back. The model's flags are checked as well, since they decide whether a cell can
    // be opened for typing.
    for (int flag = 5; flag <= 7; ++flag) {
        EXPECT_EQ(newPeriods.columnText(flag), QStringLiteral("N"));
        EXPECT_FALSE(newPeriods.model()->flags(newPeriods.model()->index(newRow, flag)) & Qt::ItemIsEditable);
    }
    // Drops the half-filled period, so that nothing is left pending for the rest of the test.
    newPeriods.cancelRow();

    // A list cell shows the text of its stored value.
    const struct {
        const char* grid;
        const char* data;
        const char* criterion;
        int column;
        const char* shown;
        int entries;
    } lists[] = {
        {"grdReportClasses", "datReportClasses", "[Name] = 'Not Set'", 2, "NA", 3},
        {"grdUseUnits", "datUseUnits", "[Unit Name] = 'Cup'", 2, "Volume in Fluid Ounces", 3},
        {"grdPeriodTypes", "datPeriodTypes", "[Name] = 'Weekly'", 2, "Weeks", 5},
        {"grdAccounts", "datAccounts", "[Account Number] = 'N/S'", 2, "Debit", 2},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.grid);
        // Tab 7 is still the one shown, so these grids are read while their tabs are hidden.
        // columnText reads the current row, which is why the control is told of the move before
        // the grid is asked.
        data(list.data).recordset().findFirst(QString::fromLatin1(list.criterion));
        data(list.data).repositioned();
        ui::DataGrid& shown = grid(list.grid);
        EXPECT_EQ(shown.columnText(list.column), QString::fromUtf8(list.shown));
        EXPECT_EQ(int(shown.column(list.column).valueItems.size()), list.entries);
    }
}

TEST_F(SupportingWindowTest, ThePosModuleListHoldsTheEighteenModulesSortedAfterEveryVisit)
{
    // Three visits to tab 10, with other tabs between them. A list filled again on each visit
    // without being emptied first would hold 54 entries instead of 18.
    open(10);
    chooseTab(0);
    chooseTab(10);
    chooseTab(9);
    chooseTab(10);
    const ui::GridColumn& modules = grid("grdPOSTypes").column(1);
    ASSERT_EQ(modules.valueItems.size(), 18u);
    QStringList shown;
    for (const ui::ValueItem& item : modules.valueItems) {
        // The table stores the module's name itself, so what is stored and what is shown have to
        // be the same text.
        EXPECT_EQ(item.value, item.displayValue);
        shown << item.displayValue;
    }
    EXPECT_EQ(shown.front(), QStringLiteral("008 PRN Custom Import Format"));
    EXPECT_EQ(shown.back(), QStringLiteral("Vesk Text (.txt) Import Format"));
    // Compared without regard to case, so a name starting with a small letter is not expected
    // after all the capitals. Names that start with digits come first, which puts "008 PRN" at the
    // front.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }));
    EXPECT_EQ(grid("grdPOSTypes").columnText(1), QStringLiteral("Korvane Universal File"));
}

TEST_F(SupportingWindowTest, TheHelpPanelFollowsTheFocusAndIsEmptyWithoutAHelpRow)
{
    // A help row holds two texts. With both present the panel joins them with two blanks; with the
    // first one null it shows the second alone, with no blanks before it.
    setHelp(QStringLiteral("35.txtPickListFind"), Value::null(), Value("Type the first letters."));
    setHelp(QStringLiteral("35.cellPrefRanksRank"), Value("House codes."), Value("A short rank code."));
    company().execute(QStringLiteral("DELETE FROM [Entry Settings] WHERE [Source] = '35.cboPickListSort'"));
    // The session already holds these rows, so it has to read them again to see the two changed
    // and the one deleted.
    session.rsEntrySettings.requery();
    open(11);
    // The rank cell's text appears without any click, as opening tab 11 puts the focus into its
    // grid.
    EXPECT_EQ(helpText(), QStringLiteral("House codes.  A short rank code."));

    findBox().setFocus();
    letEventsRun();
    EXPECT_EQ(helpText(), QStringLiteral("Type the first letters."));
    sorts().setFocus();
    letEventsRun();
    EXPECT_EQ(helpText(), QString()) << "no row: nothing, not the text of the row the cursor was on";
}

} // namespace

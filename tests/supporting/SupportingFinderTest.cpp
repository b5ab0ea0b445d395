// The finder of the Item Supporting Files Window: its tables, sorts and columns, the remembered sorts,
// the switch with the grid column, find-as-you-type, the arrows, and taking a pick into the table.

#include <gmock/gmock.h>

#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "SupportingFixture.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"

namespace {

using namespace vesk;
using ::testing::ElementsAre;
using ui::testing::CallKind;
using ui::testing::control;
using ui::testing::letEventsRun;

// Drives the finder of the Item Supporting Files Window as a user would and compares what it shows
// with expected captions, queries, rows and widths. Each test opens the window on a tab and then
// acts through the helpers here and in the fixture, which let pending events run before they
// return, so that the expectations see the finished state. Results are read from the finder's own
// controls and data, from the tables' data controls, and from the sorts remembered in Entry
// Settings. Where a test changes Entry Settings by SQL, it requeries session.rsEntrySettings
// before using the window again, because the window works from that shared recordset.
class SupportingFinderTest : public SupportingTest {
protected:
    // Picks by position in the sort list, counted from 0, so a case's sort number is also the
    // value expected in Pick List Sort.
    void chooseSort(int sort)
    {
        ui::testing::chooseEntry(sorts(), sort);
        letEventsRun();
    }
    // Adds to the text already in the find box instead of replacing it. Typing "zz" after "Ok"
    // therefore searches for "Okz" first; use findInPickList for a fresh search.
    void type(const QString& text)
    {
        ui::testing::typeText(findBox(), text);
        letEventsRun();
    }
    // The key goes to the find box, not to the list below it. The arrows and Return are tested as
    // they work while the user is still typing.
    void press(Qt::Key key)
    {
        ui::testing::pressKey(findBox(), key);
        letEventsRun();
    }
    void clickButton(const char* name)
    {
        ui::testing::click(control<QPushButton>(window(), QString::fromLatin1(name)));
        letEventsRun();
    }
    // Moves the finder to a row by its find box, as the user does.
    void findInPickList(const QString& text)
    {
        // Clearing comes first because type() continues from the text left by the search before.
        findBox().clear();
        type(text);
    }
};

// Walks through the finder tables in one window, choosing a sort each time, and checks both
// captions, the query and the column layout together. The two inserted periods differ in class, U
// and F, so that the query's filter on the class can be checked at the end.
TEST_F(SupportingFinderTest, EachFinderTableListsItsSortWithItsColumns)
{
    execute(QStringLiteral(
        "INSERT INTO [Time Periods] ([Name], [Type], [Class]) VALUES ('P2012', 'Monthly', 'U')"));
    execute(QStringLiteral(
        "INSERT INTO [Time Periods] ([Name], [Type], [Class]) VALUES ('TODAY', 'Generic', 'F')"));
    // Two hidden columns that close nearly every expected layout. The preference ranks sorted by
    // rank are the exception: their layout ends with the description.
    const QString markAndLine = QStringLiteral("Mark Status/Mark Status/1/L/hidden,Line/Line/1/L/hidden");
    const QString periodDetails =
        QStringLiteral("Comment/Comment/1/L/hidden,Current/Current Period Flag/1/L/hidden,Prior/Prior Period "
                       "Flag/1/L/hidden,YTD/YTD Period Flag/1/L/hidden,") +
        markAndLine;
    // A layout belongs to the tab, the column and the sort together, not to the query alone. Tab 0
    // with sort 1 and tab 10, column 2, with sort 1 run the same SQL, yet Category is 600 wide in
    // the first and 1000 in the second, and the short name is hidden only in the first.
    const struct {
        int tab;
        int column; // -1: the tab as it opens
        int sort;
        const char* sortCaption;
        const char* finderCaption;
        const char* sql;
        QString columns;
    } cases[] = {
        {0, -1, 0, "Report Class S&ort", "Report Class &Finder",
         "SELECT * FROM [Report Classes] ORDER BY [Description]",
         "Report Class/Description/1440/L,Type/Category/1000/L,Short Name/Name/1/L/hidden," + markAndLine},
        {0, -1, 1, "Report Class S&ort", "Class Category &Finder",
         "SELECT * FROM [Report Classes] ORDER BY [Category], [Description]",
         "Type/Category/600/L,Report Class/Description/1440/L,Short Name/Name/1/L/hidden," + markAndLine},
        {3, 2, 0, "Report Class S&ort", "Report Class &Finder",
         "SELECT * FROM [Report Classes] ORDER BY [Description]",
         "Report Class/Description/1440/L,Type/Category/1000/L,Short Name/Name/800/L," + markAndLine},
        {10, 2, 1, "Report Class S&ort", "Class Category &Finder",
         "SELECT * FROM [Report Classes] ORDER BY [Category], [Description]",
         "Type/Category/1000/L,Report Class/Description/1500/L,Short Name/Name/1000/L," + markAndLine},
        {1, -1, 1, "Stock Class S&ort", "Class Category &Finder",
         "SELECT * FROM [Stock Classes] ORDER BY [Category], [Description]",
         "Type/Category/600/L,Stock Class/Description/1440/L,Short Name/Name/1/L/hidden," + markAndLine},
        {2, -1, 0, "Product Class S&ort", "Product Class &Finder",
         "SELECT * FROM [Product Classes] ORDER BY [Description]",
         "Product Class/Description/1440/L,Type/Category/1000/L,Short Name/Name/1/L/hidden," + markAndLine},
        {3, 0, 1, "Location S&ort", "Report Class &Finder",
         "SELECT * FROM [Locations] ORDER BY [Report Class], [Description]",
         "Report Class/Report Class/2000/L,Location/Description/2000/L,Short Name/Location/1/L/hidden," +
             markAndLine},
        {4, -1, 0, "Unit Names", "Unit Name &Finder", "SELECT * FROM [Unit Names] ORDER BY [Unit Name]",
         "Unit Name/Unit Name/1000/L," + markAndLine},
        {5, -1, 0, "Measure Units", "Measure Name &Finder", "SELECT * FROM [Use Units] ORDER BY [Unit Name]",
         "Measure Name/Unit Name/1000/L," + markAndLine},
        {6, -1, 0, "Period S&ort", "Period Name &Finder", "SELECT * FROM [Time Period Types] ORDER BY [Name]",
         "Period Type Name/Name/1440/L,Length/Length/1000/R,Lenght Period/Period/1440/L," + markAndLine},
        {7, 1, 0, "Period S&ort", "Period Name &Finder", "SELECT * FROM [Time Period Types] ORDER BY [Name]",
         "Period Type Name/Name/1440/L,Length/Length/1000/R,Lenght Period/Period/1440/L," + markAndLine},
        {7, 0, 2, "Period Name S&ort", "End Date &Finder",
         "SELECT * FROM [Time Periods] WHERE [Class] = 'U' ORDER BY [Ending Date], [Name]",
         "End Date/Ending Date/1000/L,Period Name/Name/1200/L,Type/Type/1000/L,Start Date/Beginning "
         "Date/1000/L," +
             periodDetails},
        {8, -1, 2, "Vendor Company S&ort", "Last Name &Finder",
         "SELECT * FROM [Name & Addresses] ORDER BY [Last Name], [First Name], [Company Name]",
         "Last Name/Last Name/1500/L,First Name/First Name/1500/L,Company/Company Name/2000/L,ID/ID/1000/L," +
             markAndLine},
        {9, -1, 0, "Account Number S&ort", "Account Number &Finder",
         "SELECT * FROM [Chart of Accounts] ORDER BY [Account Number]",
         "Account Number/Account Number/2000/L,Description/Description/3000/L,Type/Type/1/L/hidden," +
             markAndLine},
        {10, 0, 1, "POS Type S&ort", "POS Module &Finder",
         "SELECT * FROM [POS Register Types] ORDER BY [Module]",
         "Module Name/Module/4000/L,POS Type/Register Type/600/L,Input Path/Input Path/1/L/hidden," +
             markAndLine},
        {11, -1, 0, "Preference Rank S&ort", "Rank Code &Finder",
         "SELECT * FROM [Preference Ranks] ORDER BY [Preference Rank]",
         "Rank Code/Preference Rank/700/L,Description/Description/3000/L"},
        {11, -1, 1, "Preference Rank S&ort", "Rank Description &Finder",
         "SELECT * FROM [Preference Ranks] ORDER BY [Description]",
         "Description/Description/3000/L,Rank Code/Preference Rank/700/L," + markAndLine},
    };
    // Indexed by tab number, so the order must follow the tabs. Tab 8 is used only with column -1,
    // which skips the lookup; its entry is there to keep the later ones in place.
    const char* grids[] = {"grdReportClasses", "grdStockClasses", "grdProductClasses",
                           "grdLocations",     "grdUnitNames",    "grdUseUnits",
                           "grdPeriodTypes",   "grdTimePeriods",  "",
                           "grdAccounts",      "grdPOSTypes",     "grdPrefRanks"};
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("tab %1 column %2 sort %3").arg(c.tab).arg(c.column).arg(c.sort).toStdString());
        open(c.tab);
        // The clicked column can decide which table the finder lists. On tab 3, column 2 brings up
        // the report classes and column 0 the locations.
        if (c.column >= 0)
            clickCell(grid(grids[c.tab]), 0, c.column);
        chooseSort(c.sort);
        EXPECT_EQ(sortCaption(), QString::fromUtf8(c.sortCaption));
        EXPECT_EQ(finderCaption(), QString::fromUtf8(c.finderCaption));
        EXPECT_EQ(pickData().recordSource(), QString::fromUtf8(c.sql));
        EXPECT_EQ(layoutOf(pickList()).join(u','), c.columns);
        // A newly chosen sort starts with an empty find box. Other tests rely on this when they
        // call type() straight after chooseSort().
        EXPECT_TRUE(findBox().text().isEmpty());
    }
    open(7);
    // Column 1 turns the finder to the period types, so the click on column 0 has to bring the
    // user's periods back. TODAY has class F and must stay out, which leaves two rows.
    clickCell(grid("grdTimePeriods"), 0, 1);
    clickCell(grid("grdTimePeriods"), 0, 0);
    EXPECT_EQ(pickData().recordset().recordCount(), 2) << "only the user's periods: 'Not Set' and P2012";
}

// Follows the remembered sorts through changes of tab and column, a missing row, a closed window
// and a value out of range. The stored value is read from the table, separately from what the sort
// list shows.
TEST_F(SupportingFinderTest, EachFinderTableRemembersItsSortInItsOwnRow)
{
    open(0);
    // Focusing the sort list shows its help, which moves the shared settings cursor to the help row.
    sorts().setFocus();
    letEventsRun();
    chooseSort(1);
    // The report classes' row takes the 1 and the help row keeps its 0. Were the sort written
    // wherever the shared cursor happens to stand, these two values would be swapped.
    EXPECT_EQ(rememberedSort(QStringLiteral("35.grdReportClasses")), Value(qint16(1)));
    EXPECT_EQ(rememberedSort(QStringLiteral("35.cboPickListSort")), Value(qint16(0)));

    chooseTab(9);
    chooseSort(1);
    EXPECT_EQ(rememberedSort(QStringLiteral("35.grdAccounts")), Value(qint16(1)));

    // The report class column of the locations keeps the report classes' sort, and a finder table whose
    // row went missing gets a new one.
    execute(QStringLiteral("DELETE FROM [Entry Settings] WHERE [Source] = '35.grdLocations'"));
    // The DELETE goes straight to the database, so the shared recordset has to be read again
    // before the window looks for the row.
    session.rsEntrySettings.requery();
    chooseTab(3);
    clickCell(grid("grdLocations"), 0, 2);
    EXPECT_EQ(sorts().listIndex(), 1);
    EXPECT_EQ(finderCaption(), QStringLiteral("Class Category &Finder"));
    // The choice is made on the locations tab but must land in the report classes' row, because
    // that is the table the finder lists for column 2.
    chooseSort(0);
    EXPECT_EQ(rememberedSort(QStringLiteral("35.grdReportClasses")), Value(qint16(0)));
    clickCell(grid("grdLocations"), 0, 1);
    EXPECT_EQ(sortCaption(), QStringLiteral("Location S&ort"));
    // The row was deleted above, and rememberedSort gives Null for a missing row. A 0 here
    // therefore shows that the row exists again, not just that the first sort is in use.
    EXPECT_EQ(rememberedSort(QStringLiteral("35.grdLocations")), Value(qint16(0)));

    // Unloading drops the window's own state, so the sort found after reopening can only come from
    // Entry Settings, where tab 9 was left at 1.
    window().Unload();
    letEventsRun();
    open(9);
    EXPECT_EQ(sorts().listIndex(), 1);
    EXPECT_EQ(finderCaption(), QStringLiteral("Account Description &Finder"));

    // A sort a row was left with that the list does not offer chooses the first.
    execute(
        QStringLiteral("UPDATE [Entry Settings] SET [Pick List Sort] = 7 WHERE [Source] = '35.grdAccounts'"));
    session.rsEntrySettings.requery();
    // Tab 9 is already showing. Going away and back makes the finder read the remembered sort
    // again; the 7 is then replaced by 0 both in the list and in the row.
    chooseTab(0);
    chooseTab(9);
    EXPECT_EQ(sorts().listIndex(), 0);
    EXPECT_EQ(rememberedSort(QStringLiteral("35.grdAccounts")), Value(qint16(0)));
}

// Leaving the window moves the tables of the other tabs back to their required rows; the finder the
// current tab shows is left as it is, and so is every remembered sort.
TEST_F(SupportingFinderTest, TablesMovedOnOtherTabsLeaveTheFinderAlone)
{
    // The three tables on other tabs get sort 1 while the report classes stay at 0. If moving one
    // of those tables switched the finder, the list index and the captions checked below would
    // give it away.
    execute(QStringLiteral(
        "UPDATE [Entry Settings] SET [Pick List Sort] = 1 WHERE [Source] IN ('35.grdLocations', "
        "'35.grdTimePeriods', '35.grdPOSTypes')"));
    session.rsEntrySettings.requery();
    open(0);
    // Takes the locations off their required row, so that leaving the window has something to move
    // back.
    data("datLocations").findFirst(QStringLiteral("[Location] = 'BAR'"));
    // Widens the finder as a marker: a finder built anew would fall back to its narrow width and
    // lose the 6270 expected at the end.
    ui::testing::click(control<QPushButton>(window(), QStringLiteral("cmdPickListSize")));
    activateAnotherWindow();

    EXPECT_EQ(current(data("datLocations"), "Location"), QStringLiteral("Not Set"));
    EXPECT_EQ(sortCaption(), QStringLiteral("Report Class S&ort"));
    EXPECT_EQ(sorts().itemText(1), QStringLiteral("Category, Description"));
    EXPECT_EQ(sorts().listIndex(), 0);
    EXPECT_EQ(rememberedSort(QStringLiteral("35.grdReportClasses")), Value(qint16(0)));
    EXPECT_EQ(finderWidthTwips(), 6270) << "the finder was not built anew";
}

// Checks which record the finder stands on when it is switched, and which columns of a table bring
// up a finder other than the table's own.
TEST_F(SupportingFinderTest, TheFinderFollowsTheTablesRowAndTheColumnsItServes)
{
    open(3);
    ui::DataGrid& locations = grid("grdLocations");
    clickCell(locations, rowOf(locations, 0, QStringLiteral("BAR")), 2);
    EXPECT_EQ(current(pickData(), "Name"), QStringLiteral("Liquor")) << "on the location's report class";
    clickCell(locations, rowOf(locations, 0, QStringLiteral("BEERCOOL")), 0);
    EXPECT_EQ(current(pickData(), "Location"), QStringLiteral("BEERCOOL"));

    // The Type column of a time period lists the period types, on the one current in their own table.
    execute(QStringLiteral(
        "INSERT INTO [Time Periods] ([Name], [Type], [Class]) VALUES ('P2012', 'Weekly', 'U')"));
    // The inserted period is Weekly while the period types are left on Monthly. Landing on Monthly
    // shows that the position comes from the types' own table and not from the new period.
    chooseTab(6);
    clickCell(grid("grdPeriodTypes"), rowOf(grid("grdPeriodTypes"), 0, QStringLiteral("Monthly")), 0);
    chooseTab(7);
    clickCell(grid("grdTimePeriods"), 0, 1);
    EXPECT_EQ(current(pickData(), "Name"), QStringLiteral("Monthly"));
    clickCell(grid("grdTimePeriods"), 0, 3);
    EXPECT_EQ(finderCaption(), QStringLiteral("Period Name &Finder"));
    // The finder caption alone cannot tell the two tables apart, since the period types also show
    // "Period Name &Finder". The sort caption can: theirs is "Period S&ort".
    EXPECT_EQ(sortCaption(), QStringLiteral("Period Name S&ort"));

    // The POS links' report class column lists report classes once; the other columns the links.
    chooseTab(10);
    clickCell(grid("grdPOSTypes"), 0, 2);
    EXPECT_EQ(sortCaption(), QStringLiteral("Report Class S&ort"));
    EXPECT_EQ(current(pickData(), "Name"), QStringLiteral("Not Set"));
    clickCell(grid("grdPOSTypes"), 0, 3);
    EXPECT_EQ(sortCaption(), QStringLiteral("POS Type S&ort"));
}

// The search field changes with the sort, so each case types a text that has its match in a
// different field. "lak" finding LAKESHORE also shows that the search ignores case.
TEST_F(SupportingFinderTest, TypingSearchesTheFieldOfTheSort)
{
    open(8);
    const struct {
        int sort;
        const char* typed;
        const char* field;
        const char* found;
    } cases[] = {
        {0, "Mea", "Company Name", "Meadowbrook Dairy Supply"},
        {1, "lak", "ID", "LAKESHORE"},
        {2, "Ok", "Last Name", "Okafor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sort);
        chooseSort(c.sort);
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(current(pickData(), c.field), QString::fromLatin1(c.found));
    }

    // Beyond any match the finder beeps and goes back to the last text that matched.
    const int before = beeps();
    type(QStringLiteral("zz"));
    // Each z fails by itself. "Okz" has no match, so the finder beeps and returns to "Ok"; the
    // second z makes "Okz" again and beeps once more, hence two beeps and not one.
    EXPECT_EQ(beeps(), before + 2);
    EXPECT_EQ(current(pickData(), "Last Name"), QStringLiteral("Okafor"));
    EXPECT_EQ(session.strLastFindText, QStringLiteral("Ok"));

    // In the POS links' report class column the report classes are searched as on their own tab.
    chooseTab(10);
    clickCell(grid("grdPOSTypes"), 0, 2);
    chooseSort(1);
    type(QStringLiteral("Bev"));
    EXPECT_EQ(current(pickData(), "Category"), QStringLiteral("Beverage"));
    chooseSort(0);
    type(QStringLiteral("Non"));
    EXPECT_EQ(current(pickData(), "Description"), QStringLiteral("Non-Alcoholic Beverages"));
}

// The beep sounds on arriving at the first or last row as well as on trying to go beyond it. Up
// from Food lands on Beer with one beep, and Up on Beer stays there with another.
TEST_F(SupportingFinderTest, TheArrowsStepThroughTheFinderAndBeepAtItsEnds)
{
    open(0);
    // By description: Beer, Food, Liquor, Non-Alcoholic Beverages, Not Set, Paper & Supplies, Wine.
    const auto step = [&](Qt::Key key) {
        // The count is taken just before the key, so beeps from earlier keys or from typing a
        // search do not enter the result.
        const int before = beeps();
        press(key);
        return std::pair{current(pickData(), "Description"), beeps() - before};
    };
    ASSERT_EQ(current(pickData(), "Description"), QStringLiteral("Beer"));
    EXPECT_EQ(step(Qt::Key_Up), std::pair(QStringLiteral("Beer"), 1));
    EXPECT_EQ(step(Qt::Key_Down), std::pair(QStringLiteral("Food"), 0));
    EXPECT_EQ(step(Qt::Key_Down), std::pair(QStringLiteral("Liquor"), 0));
    EXPECT_EQ(step(Qt::Key_Up), std::pair(QStringLiteral("Food"), 0));
    EXPECT_EQ(step(Qt::Key_Up), std::pair(QStringLiteral("Beer"), 1));
    findInPickList(QStringLiteral("Paper"));
    EXPECT_EQ(step(Qt::Key_Down), std::pair(QStringLiteral("Wine"), 1));
    EXPECT_EQ(step(Qt::Key_Down), std::pair(QStringLiteral("Wine"), 1));
}

// Takes picks in four ways: Return in the find box, the insert button, a double-click on the find
// box and a double-click on a row of the list. Each must move the tab's own table, not only the
// finder.
TEST_F(SupportingFinderTest, APickMovesTheTableToTheFirstRowBeginningWithIt)
{
    execute(QStringLiteral(
        "INSERT INTO [Report Classes] ([Name], [Description]) VALUES ('BARS', 'Bar Supplies')"));
    execute(QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description]) VALUES ('BAR', 'Bar')"));
    mainWindow().resize(1400, 1000);
    open(0);
    // What the window has beyond 9210 twips, at 15 twips to the pixel. A window 700 pixels wide
    // has 10500 twips and a growth of 1290, so the finder is expected at 1290 + 1815 = 3105.
    // Growth above 4500 adds nothing more. All these figures are whole multiples of 15, so no
    // rounding disturbs the comparison.
    const int growth = window().subWindow()->width() * 15 - 9210;
    findInPickList(QStringLiteral("Bar Sup"));
    press(Qt::Key_Return);
    EXPECT_EQ(current(data("datReportClasses"), "Name"), QStringLiteral("BARS"));
    EXPECT_EQ(finderWidthTwips(), std::min(growth, 4500) + 1815);

    // The first row in the table's order that begins with the pick: BAR comes before BARS.
    findInPickList(QStringLiteral("Bar"));
    clickButton("cmdPickListInsert");
    EXPECT_EQ(current(data("datReportClasses"), "Name"), QStringLiteral("BAR"));

    // A double-click on the find box takes the finder's record too.
    findInPickList(QStringLiteral("Liq"));
    QTest::mouseDClick(&findBox(), Qt::LeftButton);
    letEventsRun();
    EXPECT_EQ(current(data("datReportClasses"), "Name"), QStringLiteral("Liquor"));

    chooseTab(8);
    findInPickList(QStringLiteral("Ridge"));
    // The arrow goes to the list itself this time and moves it on from the match. The expected ID
    // is therefore read from the finder's record instead of being written out.
    ui::testing::pressKey(pickList(), Qt::Key_Down);
    // The click is sent to the viewport, where an item view receives its mouse events, with the
    // position taken from the current row's rectangle.
    QTest::mouseDClick(pickList().viewport(), Qt::LeftButton, {},
                       pickList().visualRect(pickList().currentIndex()).center());
    letEventsRun();
    EXPECT_EQ(current(data("datToolBar"), "ID"), current(pickData(), "ID"));
    EXPECT_EQ(control<ui::TextBox>(window(), QStringLiteral("txtVendorID")).text(),
              current(pickData(), "ID"));
}

// In a report class or type column a pick writes into the cell and leaves the table on its row.
// The value stays a pending edit of the grid, so nothing is stored by the pick itself.
TEST_F(SupportingFinderTest, APickFillsTheReportClassOrTypeCellBeingEdited)
{
    execute(QStringLiteral(
        "INSERT INTO [Time Periods] ([Name], [Type], [Class]) VALUES ('P2012', 'Weekly', 'U')"));
    open(3);
    ui::DataGrid& locations = grid("grdLocations");
    clickCell(locations, rowOf(locations, 0, QStringLiteral("WALKIN")), 2);
    findInPickList(QStringLiteral("Beer"));
    clickButton("cmdPickListInsert");
    EXPECT_EQ(locations.columnText(2), QStringLiteral("Beer"));
    EXPECT_TRUE(locations.hasPendingEdit()) << "stored with the row, by the grid's rules";
    // Drops the pending class, so that the next click starts from an unedited row.
    locations.cancelRow();

    clickCell(locations, rowOf(locations, 0, QStringLiteral("Not Set")), 2);
    findInPickList(QStringLiteral("Wine"));
    clickButton("cmdPickListInsert");
    EXPECT_EQ(locations.columnText(2), QStringLiteral("Not Set")) << "the required location keeps its class";
    // The refusal must leave no trace: besides the unchanged text, no edit may have been started
    // on the required row.
    EXPECT_FALSE(locations.hasPendingEdit());

    chooseTab(7);
    ui::DataGrid& periods = grid("grdTimePeriods");
    clickCell(periods, rowOf(periods, 0, QStringLiteral("P2012")), 1);
    findInPickList(QStringLiteral("Quar"));
    press(Qt::Key_Return);
    EXPECT_EQ(periods.columnText(1), QStringLiteral("Quarterly"));
    periods.cancelRow();
}

// Uses the finder's width to tell whether it was kept or built anew, because a finder built anew
// starts narrow. From narrow the button goes to wide, and after that it alternates between normal
// and wide.
TEST_F(SupportingFinderTest, TheSizeButtonWidensTheFinderAndALinkPickKeepsItsWidth)
{
    // At the standard size the finder does not grow: narrow 1815 twips, normal 1935, wide 6275.
    execute(QStringLiteral("INSERT INTO [POS Register Types] ([Register Type], [Module], [Report Class]) "
                           "VALUES ('BAR', 'Aloha', 'Not Set')"));
    mainWindow().resize(800, 600);
    open(10);
    EXPECT_EQ(finderWidthTwips(), 1815);
    clickButton("cmdPickListSize");
    EXPECT_EQ(finderWidthTwips(), 6270) << "6275 twips, to the pixel";
    clickButton("cmdPickListSize");
    EXPECT_EQ(finderWidthTwips(), 1935);
    // Back to wide, the one width that neither a rebuild nor the normal size would give, so the
    // check after the pick proves that it was kept.
    clickButton("cmdPickListSize");
    // The link the grid stands on: a move to another row would build the finder anew.
    findInPickList(current(data("datPOSTypes"), "Register Type"));
    press(Qt::Key_Return);
    EXPECT_EQ(finderWidthTwips(), 6270) << "a link taken outside the report class column";

    // The built-in link takes no report class; another link does.
    ui::DataGrid& links = grid("grdPOSTypes");
    clickCell(links, rowOf(links, 0, QStringLiteral("BAR")), 2);
    EXPECT_EQ(finderWidthTwips(), 1815) << "the finder was built anew";
    // Wide again before a pick in the report class column. Unlike the link pick above, this one
    // brings the finder back to 1815.
    clickButton("cmdPickListSize");
    findInPickList(QStringLiteral("Food"));
    press(Qt::Key_Return);
    EXPECT_EQ(finderWidthTwips(), 1815);
    EXPECT_EQ(links.columnText(2), QStringLiteral("Food"));
    links.cancelRow();

    clickCell(links, rowOf(links, 0, QStringLiteral("UNIV")), 2);
    findInPickList(QStringLiteral("Wine"));
    press(Qt::Key_Return);
    EXPECT_EQ(links.columnText(2), QStringLiteral("Not Set")) << "the built-in link keeps its report class";
    EXPECT_FALSE(links.hasPendingEdit());
}

// The move to the picked vendor saves the vendor shown first; a save the database refuses ends the pick
// with a message, and the form stays on the vendor for the user to correct.
TEST_F(SupportingFinderTest, AVendorPickThatCannotSaveTheVendorShownEndsWithAMessage)
{
    // A vendor just inserted has no items, so a change of its ID can fail only because the new ID
    // is taken. GREENVAL has items, which is what makes the database refuse its change.
    execute(QStringLiteral(
        "INSERT INTO [Name & Addresses] ([ID], [Company Name]) VALUES ('NEWVEND', 'New Vendor')"));
    const struct {
        const char* vendor;
        const char* newId;
        ui::Message message;
    } cases[] = {
        {"NEWVEND",
         "PRIMECUT",
         {QString(), QStringLiteral("The vendor ID is already in use.  Select another vendor ID.")}},
        {"GREENVAL",
         "GREEN",
         {QStringLiteral("Untrapped Error from Vendor Pick List"),
          QStringLiteral(
              "Untrapped error from vendor pick list:  The record cannot be deleted or changed because "
              "table 'Items' includes related records."),
          ui::Icon::Critical}},
    };
    open(8);
    chooseSort(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vendor);
        // Messages pile up in the recorded calls, and without this the second case would also see
        // the first one's message.
        ui.clearCalls();
        findInPickList(QString::fromLatin1(c.vendor));
        press(Qt::Key_Return);
        // The vendor is identified by its number, since the ID is the very field about to be
        // changed.
        const QString number = current(data("datToolBar"), "Vendor Number");
        ui::testing::replaceText(control<ui::TextBox>(window(), QStringLiteral("txtVendorID")),
                                 QString::fromLatin1(c.newId));
        findInPickList(QStringLiteral("HARBOR"));
        // The answer has to be waiting before Return is pressed, because the message appears while
        // that key is being handled.
        ui.answerMessage(ui::Answer::OK);
        press(Qt::Key_Return);
        EXPECT_THAT(ui.messages(), ElementsAre(c.message));
        EXPECT_EQ(current(data("datToolBar"), "Vendor Number"), number);

        // The user gives the vendor its ID back.
        if (data("datToolBar").recordset().editMode() != db::EditMode::None)
            data("datToolBar").recordset().cancelUpdate();
        data("datToolBar").UpdateControls();
    }
}

} // namespace

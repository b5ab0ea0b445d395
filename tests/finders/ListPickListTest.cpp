/*
 * Checks SetListPickList against four known lists written straight into List Headers. Here the
 * sort is an argument and not a combo's Click: buildLists passes it on together with pointers to
 * two flags, through which the builder reports back. The tests then read the finder's data control
 * and grid, the window's own header control and the shared session.rsListHeaders. They cover the
 * five sorts, a sort of -1, an empty table and the return to the list the window stood on, or to
 * the model list in the options window.
 */
#include "finders/ListPickList.h"

#include <QLabel>

#include "FinderStandIn.h"
#include "FinderTest.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"

namespace {

using namespace vesk;
using namespace vesk::finders;

// The two flags live in the fixture, so what one build writes into them is what the next build of
// the same test reads. Each test gets a new fixture and thus the starting values again.
class ListPickListTest : public FinderTest {
protected:
    void SetUp() override
    {
        // Must run before the inserts, which need session.dbCompany.
        FinderTest::SetUp();
        // Four lists whose keys order differently in every sort; the last one's type and report class
        // no longer exist.
        const char* lists[][7] = {
            {"OH", "1", "OH00001", "Zeta", "Beta count", "3/1/2024", "Food"},
            {"RE", "2", "RE00002", "Alpha", "Alpha receipt", "1/15/2024", "Liquor"},
            {"SS", "3", "SS00003", "Mid", "Gamma sales", "2/10/2024", "Beverage"},
            {"ZZ", "4", "ZZ00004", "Orphan", "Delta", "4/1/2024", "Gone"},
        };
        // The values are put into the statement as text: dates stand between # marks as
        // month/day/year, and the serial number goes in unquoted as a number. All seven are
        // replaced by one arg call, so a value is not searched for further place markers.
        for (const auto& list : lists)
            session.dbCompany.execute(
                QStringLiteral(
                    "INSERT INTO [List Headers] (Type, [Serial Number], [Combo Number], ID, Title, "
                    "[Date], [Report Class], [Posting Message]) VALUES ('%1', %2, '%3', '%4', '%5', "
                    "#%6#, '%7', 'Not Posted')")
                    .arg(QString::fromUtf8(list[0]), QString::fromUtf8(list[1]), QString::fromUtf8(list[2]),
                         QString::fromUtf8(list[3]), QString::fromUtf8(list[4]), QString::fromUtf8(list[5]),
                         QString::fromUtf8(list[6])),
                db::OnRowError::Fail);
    }

    // Takes both flags by reference because their addresses go to the builder, which may change
    // them during the call.
    static void buildLists(FinderStandIn& window, int sort, bool& skip, bool& loading)
    {
        SetListPickList(*window.finder, {.window = window.kind,
                                         .sortIndex = sort,
                                         .listHeaders = window.datListHeaders,
                                         .modelList = window.lblModelID->text(),
                                         .skipHeaderReload = &skip,
                                         .windowLoading = &loading});
    }

    FinderStandIn& listWindow()
    {
        FinderStandIn& window = StandIn<Served::ListProcessing>::instance();
        window.Show();
        return window;
    }

    // Asks the table itself, not a finder, so it shows whether a build has stored a header.
    qint64 headerCount()
    {
        return session.dbCompany.openRecordset(QStringLiteral("List Headers"), db::RecordsetType::Table)
            .recordCount();
    }

    // Set by a test to spare the header control one reload. The builder clears it again when it
    // has done so.
    bool skip = false;
    // Starts as in a window that is still loading. A build clears it even when there are no lists,
    // while a sort of -1 leaves it alone.
    bool loading = true;
};

TEST_F(ListPickListTest, EachSortOrdersAndLaysOutTheFinder)
{
    struct Case {
        int sort;
        const char* orderBy;
        const char* finderCaption;
        QStringList order; // serial numbers
        QStringList columns;
    };
    // Layouts are written as caption, field, width in twips and alignment, so this column is
    // headed Serial Number, shows Combo Number, is 1400 twips wide and left-aligned.
    const QString serial = QStringLiteral("Serial Number/Combo Number/1400/L");
    const QString id = QStringLiteral("List ID/ID/1300/L");
    const QString type = QStringLiteral("Type Description/Description/2200/L");
    const QString title = QStringLiteral("List Title/Title/1500/L");
    const QString date = QStringLiteral("Date/Date/800/L");
    const QString reportClass = QStringLiteral("Report Class/RC Description/1800/L");
    const QString posting = QStringLiteral("Posting Status/Posting Message/1500/L");
    // The report class sort uses the name stored in the header, so the vanished class still has
    // its place: Beverage, Food, Gone, Liquor gives SS, OH, ZZ, RE.
    const Case cases[] = {
        {0,
         "ORDER BY [Combo Number]",
         "List Serial # &Finder",
         {"OH00001", "RE00002", "SS00003", "ZZ00004"},
         {serial, "Type Description/Description/1600/L", "List Title/Title/2100/L", id, "Date/Date/1000/L",
          reportClass, posting}},
        {1,
         "ORDER BY [List Headers].[ID]",
         "List Serial # &Finder",
         {"RE00002", "SS00003", "ZZ00004", "OH00001"},
         {id, serial, type, title, date, reportClass, posting}},
        {2,
         "ORDER BY [Date], [Combo Number]",
         "List Date &Finder",
         {"RE00002", "SS00003", "OH00001", "ZZ00004"},
         {date, serial, type, title, id, reportClass, posting}},
        {3,
         "ORDER BY [List Headers].[Report Class], [Combo Number]",
         "List Date &Finder",
         {"SS00003", "OH00001", "ZZ00004", "RE00002"},
         {reportClass, serial, date, type, title, id, posting}},
        {4,
         "ORDER BY [Title], [Combo Number]",
         "List Title &Finder",
         {"RE00002", "OH00001", "ZZ00004", "SS00003"},
         {title, serial, date, type, reportClass, id, posting}},
    };
    FinderStandIn& window = listWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        buildLists(window, c.sort, skip, loading);
        EXPECT_TRUE(window.datPickList->recordSource().endsWith(QString::fromUtf8(c.orderBy)));
        EXPECT_EQ(session.rsListHeaders.name(), window.datPickList->recordSource());
        // With skip false, the header control is given the same query as the finder, so both list
        // the headers in the same order.
        EXPECT_EQ(window.datListHeaders->recordSource(), window.datPickList->recordSource());
        EXPECT_EQ(column(*window.datPickList, "Combo Number"), c.order);
        EXPECT_EQ(layoutOf(*window.grdPickList), c.columns);
        EXPECT_EQ(window.grdPickList->rowHeightTwips(), 255);
        EXPECT_EQ(window.lblPickListFind->text(), QString::fromUtf8(c.finderCaption));
    }
    // A list whose type and report class are gone is listed with empty descriptions.
    db::Recordset orphan = window.datPickList->recordset().clone();
    orphan.findFirst(QStringLiteral("[Combo Number] = 'ZZ00004'"));
    ASSERT_FALSE(orphan.noMatch());
    // The descriptions come from joined tables. A list without a partner there has to stay in the
    // finder and show Null, where an inner join would lose it.
    EXPECT_TRUE(orphan.value(u"Description").isNull());
    EXPECT_TRUE(orphan.value(u"RC Description").isNull());
}

TEST_F(ListPickListTest, NoListsLeaveAnEmptyFinderAndStoreNothing)
{
    session.dbCompany.execute(QStringLiteral("DELETE FROM [List Headers]"));
    FinderStandIn& window = listWindow();
    buildLists(window, 0, skip, loading);
    EXPECT_FALSE(loading);
    // A re-sort finds no list to come back to, and fails over nothing.
    buildLists(window, 2, skip, loading);
    // Unlike the item finder, which stores an item when its table is empty on a first load, this
    // one must not create a header.
    EXPECT_EQ(headerCount(), 0);
    // An empty result is still an open recordset, so code that asks for its count or position does
    // not meet a closed one.
    EXPECT_TRUE(window.datListHeaders->recordset().isOpen());
    EXPECT_EQ(window.datListHeaders->recordset().recordCount(), 0);
    EXPECT_EQ(window.datPickList->recordset().recordCount(), 0);
    EXPECT_EQ(session.rsListHeaders.recordCount(), 0);
    // The layout and the caption do not depend on rows: all seven columns are there, and the label
    // shows the date sort of the second build.
    EXPECT_EQ(window.grdPickList->columnCount(), 7);
    EXPECT_EQ(window.lblPickListFind->text(), QStringLiteral("List Date &Finder"));
}

TEST_F(ListPickListTest, TheHeaderControlComesBackToItsList)
{
    FinderStandIn& window = listWindow();
    buildLists(window, 0, skip, loading);
    EXPECT_FALSE(loading);
    EXPECT_EQ(current(*window.datListHeaders, "Combo Number"), QStringLiteral("OH00001"));

    // Moves only the recordset, so the builder has to take the place to return to from the control
    // itself before it gives it a new query.
    window.datListHeaders->recordset().findFirst(QStringLiteral("[Combo Number] = 'SS00003'"));
    // By title the lists run RE, OH, ZZ, SS. The expected list is the last one, so a control that
    // merely went to its first row would show RE00002.
    buildLists(window, 4, skip, loading);
    EXPECT_EQ(current(*window.datListHeaders, "Combo Number"), QStringLiteral("SS00003"));

    // The same sort again does not reopen the shared list cursor.
    const db::Recordset shared = session.rsListHeaders;
    buildLists(window, 4, skip, loading);
    session.rsListHeaders.moveLast();
    EXPECT_EQ(shared.absolutePosition(), session.rsListHeaders.absolutePosition());
    EXPECT_EQ(current(*window.datListHeaders, "Combo Number"), QStringLiteral("SS00003"));

    // Skipped once: the header control keeps its text and place, the pick list is rebuilt.
    skip = true;
    const QString headerSource = window.datListHeaders->recordSource();
    buildLists(window, 1, skip, loading);
    EXPECT_FALSE(skip);
    EXPECT_EQ(window.datListHeaders->recordSource(), headerSource);
    EXPECT_EQ(current(*window.datListHeaders, "Combo Number"), QStringLiteral("SS00003"));
    EXPECT_TRUE(window.datPickList->recordSource().endsWith(QStringLiteral("ORDER BY [List Headers].[ID]")));
    // The sort is unchanged since the previous call, yet the header control still has the title
    // query and must be reloaded now.
    buildLists(window, 1, skip, loading);
    EXPECT_EQ(window.datListHeaders->recordSource(), window.datPickList->recordSource());
    EXPECT_EQ(current(*window.datListHeaders, "Combo Number"), QStringLiteral("SS00003"));
}

TEST_F(ListPickListTest, NoSortBuildsNothing)
{
    FinderStandIn& window = listWindow();
    buildLists(window, 0, skip, loading);
    const QStringList layout = layoutOf(*window.grdPickList);
    const QString source = window.datPickList->recordSource();
    // The first build cleared the flag, so it is set again here to show that a build without a
    // sort does not touch it.
    loading = true;
    buildLists(window, -1, skip, loading);
    EXPECT_TRUE(loading);
    EXPECT_EQ(layoutOf(*window.grdPickList), layout);
    EXPECT_EQ(window.datPickList->recordSource(), source);
}

// In this window the list to come back to is named by the model label, not by the position of a
// header control.
TEST_F(ListPickListTest, NewListOptionsComesBackToTheModelList)
{
    FinderStandIn& window = StandIn<Served::NewListOptions>::instance();
    window.Show();
    // The inserts give no List Counter, so the value is looked up by the combo number and not
    // written down here.
    const db::Recordset model = session.dbCompany.openRecordset(
        QStringLiteral("SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = 'RE00002'"),
        db::RecordsetType::Snapshot);
    window.lblModelID->setText(model.value(u"List Counter").toText());
    bool noSkip = false;
    bool notLoading = false;
    // The sort of -1 comes last, after the other sorts have left a finder whose place can be
    // checked.
    for (int sort : {0, 1, 2, 3, 4, -1}) {
        SCOPED_TRACE(sort);
        // Takes the finder off the model list where another list sorts first: after sort 0 the
        // first row is OH00001, and the next build has to find RE00002 again. On the first pass
        // there may be no open recordset to move.
        if (window.datPickList->recordset().isOpen())
            window.datPickList->recordset().moveFirst();
        buildLists(window, sort, noSkip, notLoading);
        EXPECT_EQ(current(*window.datPickList, "Combo Number"), QStringLiteral("RE00002"));
    }
    // The list processing window's own controls are none of its business.
    EXPECT_FALSE(window.datListHeaders->recordset().isOpen());
}

} // namespace

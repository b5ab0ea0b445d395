#include "finders/ItemPickList.h"

#include <set>

#include <QGroupBox>
#include <QLabel>

#include "FinderStandIn.h"
#include "FinderTest.h"
#include "finders/PickListFind.h"
#include "finders/PickListSortCombo.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "support/ErrorNumber.h"

namespace {

using namespace vesk;
using namespace vesk::finders;
using vesk::ui::testing::CallKind;

// The window's own fields carry the state between builds: blnFormLoading, blnPickListOnly and the
// frame title are what a test sets to steer the next Click.
class ItemPickListTest : public FinderTest {
protected:
    // Opens the window with its sort combo's Click building the item finder, as the item windows do.
    template <Served Window> FinderStandIn& itemWindow(const QString& listType = {})
    {
        FinderStandIn& window = StandIn<Window>::instance();
        window.cboPickListSort_Click = [&window, listType] { buildItems(window, listType); };
        window.Show();
        return window;
    }

    static void buildItems(FinderStandIn& window, const QString& listType = {})
    {
        // The options are gathered anew at each Click, so a change to the title or the flags takes
        // effect with the next build and needs no other call.
        SetItemPickList(*window.finder, {.window = window.kind,
                                         .toolBarItem = window.datToolBarItem,
                                         .currentItem = window.fraItemNumber->title(),
                                         .firstLoad = window.blnFormLoading,
                                         .skipDataControl = window.blnPickListOnly,
                                         .listType = listType});
        // Reached only if SetItemPickList returns normally. When it throws, the flag stays set,
        // which is how a failed first load can be told from a finished one.
        window.blnFormLoading = false;
    }

    // Loads the window's items as it does when it loads: the remembered sort, from the first item.
    void load(FinderStandIn& window)
    {
        // Must come before the combo is filled: filling it fires the Click, and buildItems hands
        // this flag on as firstLoad. Set afterwards, the build would run as an ordinary re-sort.
        window.blnFormLoading = true;
        FillPickListSortCombo(*window.finder, window.kind, QStringLiteral("txtNameName"));
    }

    // A failed ASSERT leaves only this helper, not the calling test, so after a missing item the
    // caller runs on with the failure recorded and the control not repositioned.
    void moveTo(ui::DataControl& data, qint32 item)
    {
        data.recordset().findFirst(QStringLiteral("[Record Number] = ") + QString::number(item));
        ASSERT_FALSE(data.recordset().noMatch()) << item;
        // findFirst moves the recordset alone. This call lets the window follow, and the frame
        // title has to show the new item afterwards because buildItems passes that title on as the
        // current item.
        data.repositioned();
    }

    // Counts the bare table, so the figure does not depend on the finder's query, its joins or its
    // rules.
    qint64 itemCount()
    {
        return session.dbCompany.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table)
            .recordCount();
    }
};

// Runs all eleven sorts in one window, one after the other. A layout has between seven and nine
// columns, so each build also has to get rid of what the previous sort left in the grid.
TEST_F(ItemPickListTest, EachSortOrdersAndLaysOutTheFinder)
{
    struct Case {
        int sort;
        const char* orderBy;
        const char* finderCaption;
        QStringList columns; // caption/width in hundreds, "Number" alone right-aligned
    };
    const QString item = QStringLiteral("Item Name/20");
    const QString number = QStringLiteral("Number/8");
    const QString itemType = QStringLiteral("Item Type/17");
    const QString type = QStringLiteral("Type/17");
    const QString member = QStringLiteral("Member Type/15");
    // Each orderBy starts at the ORDER BY keyword, so comparing it with the end of the query
    // covers the complete sort clause, tie-breakers included. The position of a column in the list
    // is its position in the grid.
    const Case cases[] = {
        {0,
         " ORDER BY [Item Name], [Record Number]",
         "Item Name &Finder",
         {item, number, itemType, "Vendor/15", "Report Class/15", "Location/15", member}},
        {1,
         " ORDER BY [Record Number]",
         "Item Number &Finder",
         {number, item, itemType, "Vendor/15", "Report Class/15", "Location/15", member}},
        {2,
         " ORDER BY [Report Class], [Item Name]",
         "Report Class &Finder",
         {"Report Class/12", item, number, itemType, "Vendor/15", "Location/15", member}},
        {3,
         " ORDER BY [Stock Class], [Item Name], [Record Number]",
         "Stock Class &Finder",
         {"Stock Class/10", item, number, itemType, "Vendor/10", "Report Class/12", "Location/10", member}},
        {4,
         " ORDER BY [Product Class], [Item Name], [Record Number]",
         "Product Class &Finder",
         {"Product Class/15", item, number, type, "Vendor/10", "Report Class/12", "Location/10", member}},
        {5,
         " ORDER BY [Location], [Bin Number], [Item Name], [Record Number]",
         "Location &Finder",
         {"Location/10", "Bin Number/10", item, number, type, "Vendor/10", "Report Class/12", member}},
        {6,
         " ORDER BY [Vendor ID], [Vendor Item Part No], [Item Name], [Record Number]",
         "Vendor &Finder",
         {"Vendor/10", "Part No/13", item, number, type, "Report Class/12", "Location/10", member}},
        {7,
         " ORDER BY [Period Type], [Item Name], [Record Number]",
         "Period &Finder",
         {"Period/10", item, number, type, "Vendor/10", "Report Class/12", "Location/10", member}},
        {8,
         " ORDER BY [Vendor Item Part No], [Item Name], [Record Number]",
         "Part Number &Finder",
         {"Part Number/15", item, number, itemType, "Vendor/10", "Report Class/12", "Location/10", member}},
        {9,
         " ORDER BY [UPC Bar Code], [Item Name], [Record Number]",
         "UPC Bar Code &Finder",
         {"UPC Bar Code/15", item, number, itemType, "Vendor/10", "Report Class/12", "Location/10", member}},
        {10,
         " ORDER BY [POS Register Type], [POS Register Number], [POS Record Type], [POS Record Number], "
         "[Item Name], [Record Number]",
         "POS Rec # &Finder",
         {"Link/8", "POS #/12", "Rec Type/12", "Rec #/12", item, number, itemType, member,
          "Report Class/12"}},
    };
    FinderStandIn& window = itemWindow<Served::ItemMain>();
    load(window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        // Choosing an index fires the Click, and by the time this returns the finder has been
        // rebuilt for the new sort.
        window.cboPickListSort->setListIndex(c.sort);
        const QString query = window.datPickList->recordSource();
        EXPECT_TRUE(query.startsWith(QStringLiteral("SELECT Items.*, [Item Stats].*, [Item Types].* FROM ")));
        EXPECT_TRUE(query.endsWith(QString::fromUtf8(c.orderBy))) << query.toStdString();
        EXPECT_EQ(session.rsItemList.name(), query);
        // The joins may neither drop an item that has no matching row nor list one twice, so the
        // finder must hold exactly as many rows as the table.
        EXPECT_EQ(window.datPickList->recordset().recordCount(), itemCount());
        EXPECT_EQ(window.lblPickListFind->text(), QString::fromUtf8(c.finderCaption));
        QStringList columns;
        for (int position = 0; position < window.grdPickList->columnCount(); ++position) {
            const ui::GridColumn& column = window.grdPickList->column(position);
            // A column captioned Item Name and 2000 twips wide becomes "Item Name/20". The
            // division is between integers, so a remainder below 100 twips is dropped from the
            // comparison.
            columns << column.caption + u'/' + QString::number(column.widthTwips / 100);
            // Compares two conditions, so it fails both for a Number column that is not
            // right-aligned and for another column that is.
            EXPECT_EQ(column.alignment == ui::ColumnAlignment::Right, column.caption == u"Number");
            // A column bound to a field the query does not return would otherwise pass, since
            // captions and widths say nothing about the binding.
            EXPECT_TRUE(window.grdPickList->recordset().hasField(column.dataField))
                << column.dataField.toStdString();
        }
        EXPECT_EQ(columns, c.columns);
        // The finder stays on the window's current item whatever the sort.
        EXPECT_EQ(current(*window.datPickList, "Record Number"), window.fraItemNumber->title());
    }
}

TEST_F(ItemPickListTest, AListTypeAdmitsItsItems)
{
    // One item of every type in every group role, Null included.
    const char* members[] = {"Unjoined",       "Normal Member", "Proxy",
                             "Receiving-Only", "Non-Receiving", nullptr};
    // Six types times six roles give 36 rows. They share one name, by which they are later told
    // apart from the items already in the table.
    for (int type = 0; type <= 5; ++type)
        for (const char* member : members)
            session.dbCompany.execute(
                QStringLiteral(
                    "INSERT INTO Items ([Item Name], [New File Type], [Member Type]) VALUES (?, ?, ?)"),
                {Value(QStringLiteral("Rule item")), Value(qint16(type)),
                 member ? Value(QString::fromUtf8(member)) : Value::null()});

    struct Case {
        const char* listType;
        std::set<int> types;
        std::set<QString> refused; // "(null)" for an item without a group role
    };
    // Null is refused together with the named roles because a comparison of Null with <> yields
    // Null, which a WHERE clause does not accept. Only the list types without a rule let such
    // items through.
    const std::set<QString> noProxyOrReceivingOnly{"Proxy", "Receiving-Only", "(null)"};
    // For PR, types 3 and 4 are each admitted with the roles Unjoined, Normal Member and
    // Non-Receiving, so 6 of the 36 added items are expected.
    const Case cases[] = {
        {"SS", {1, 2, 5}, noProxyOrReceivingOnly},
        {"RQ", {0, 1, 2, 3, 4}, noProxyOrReceivingOnly},
        {"OH", {0, 1, 3, 4}, noProxyOrReceivingOnly},
        {"PO", {0, 1, 3, 4}, {"Proxy", "Non-Receiving", "(null)"}},
        {"PR", {3, 4}, noProxyOrReceivingOnly},
        {"MP", {2}, noProxyOrReceivingOnly},
        {"TM", {0, 1, 2, 3, 4, 5}, {}},
        {"", {0, 1, 2, 3, 4, 5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listType);
        FinderStandIn& window = itemWindow<Served::ListProcessing>(QString::fromUtf8(c.listType));
        // Puts a single entry into the combo by hand. Selecting index 0 then fires the Click that
        // builds the finder by name, without a remembered sort playing a part.
        window.cboPickListSort->clear();
        window.cboPickListSort->addItem(QStringLiteral("Name/Record #"));
        window.cboPickListSort->setListIndex(0);
        std::set<QString> expected;
        for (int type : c.types)
            for (const char* member : members) {
                // A missing role is spelled "(null)" because the text read back from the finder's
                // Member Type column has to match it for the list types that admit Null.
                const QString role = member ? QString::fromUtf8(member) : QStringLiteral("(null)");
                if (!c.refused.contains(role))
                    expected.insert(QString::number(type) + u' ' + role);
            }
        const QStringList names = column(*window.datPickList, "Item Name");
        const QStringList types = column(*window.datPickList, "New File Type");
        const QStringList roles = column(*window.datPickList, "Member Type");
        // Both sides are sets, so the order in which the finder lists the items has no influence
        // here.
        std::set<QString> shown;
        // The three columns were read separately and belong together by row number. Items that
        // were in the table beforehand are passed over by name.
        for (qsizetype row = 0; row < names.size(); ++row)
            if (names[row] == u"Rule item")
                shown.insert(types[row] + u' ' + roles[row]);
        EXPECT_EQ(shown, expected);
        // The list window's query is the shared one from now on.
        EXPECT_EQ(session.rsItemList.name(), window.datPickList->recordSource());
    }
}

// Pins the exact query text for each code, including those that share a rule, where
// AListTypeAdmitsItsItems looks at the rows that a rule lets through.
TEST_F(ItemPickListTest, EveryListTypeHasItsItemRule)
{
    // Stops just before the second refused role, so that each rule can append its own:
    // Non-Receiving for PO, QU and RE, Receiving-Only for the others.
    const QString noProxy = QStringLiteral(" AND [Member Type] <> 'Proxy' AND [Member Type] <> ");
    // Admits types 0, 1, 3 and 4 and so leaves out 2 and 5. The parentheses matter: AND binds
    // tighter than OR, and without them the role conditions would apply to type 4 alone.
    const QString stock =
        QStringLiteral(" WHERE ([New File Type] < 2 OR [New File Type] = 3 OR [New File Type] = 4)");
    const std::pair<QStringList, QString> rules[] = {
        {{"AG", "AL", "RQ", "CS", "WS"}, " WHERE [New File Type] < 5" + noProxy + "'Receiving-Only'"},
        {{"BC", "BU", "DB", "OH", "TS"}, stock + noProxy + "'Receiving-Only'"},
        {{"PO", "QU", "RE"}, stock + noProxy + "'Non-Receiving'"},
        {{"PR"}, " WHERE ([New File Type] = 3 OR [New File Type] = 4)" + noProxy + "'Receiving-Only'"},
        {{"SS"},
         " WHERE ([New File Type] = 1 OR [New File Type] = 2 OR [New File Type] = 5)" + noProxy +
             "'Receiving-Only'"},
        {{"MP"}, " WHERE [New File Type] = 2" + noProxy + "'Receiving-Only'"},
        // The code is compared exactly.
        {{"TM", "", "ss", "PO "}, ""},
    };
    for (const auto& [listTypes, rule] : rules)
        for (const QString& listType : listTypes) {
            SCOPED_TRACE(listType.toStdString());
            FinderStandIn& window = itemWindow<Served::ListProcessing>(listType);
            window.cboPickListSort->clear();
            window.cboPickListSort->addItem(QStringLiteral("Name/Record #"));
            window.cboPickListSort->setListIndex(0);
            // An empty rule leaves no WHERE at all. The list window joins only the item types,
            // whereas the item windows' query also selects the columns of Item Stats.
            EXPECT_EQ(
                window.datPickList->recordSource(),
                "SELECT * FROM Items LEFT JOIN [Item Types] ON Items.[New File Type] = [Item Types].Number" +
                    rule + " ORDER BY [Item Name], [Record Number]");
        }
}

// A first load over an empty table stores one item for the window to stand on. The second load
// finds that item and must not add another.
TEST_F(ItemPickListTest, AnEmptyItemFileGetsOneItemOnTheFirstLoad)
{
    session.dbCompany.execute(QStringLiteral("DELETE FROM Items"));
    FinderStandIn& window = itemWindow<Served::ItemMain>();
    const QString today = shortDateText(DateTime::today());
    load(window);
    // buildItems clears the flag only after the builder has returned, so this shows that the load
    // ran to its end.
    EXPECT_FALSE(window.blnFormLoading);
    ASSERT_EQ(itemCount(), 1);
    const QString notes = current(*window.datToolBarItem, "Item Notes");
    // The day may have turned between the two readings of the clock.
    EXPECT_TRUE(notes == QStringLiteral("Created ") + today ||
                notes == QStringLiteral("Created ") + shortDateText(DateTime::today()))
        << notes.toStdString();
    // The item control and the finder have to stand on the same new record, not merely both have
    // one.
    EXPECT_EQ(current(*window.datToolBarItem, "Record Number"),
              current(*window.datPickList, "Record Number"));
    EXPECT_EQ(current(*window.datToolBarItem, "Member Type"), QStringLiteral("Unjoined"));

    load(window);
    EXPECT_EQ(itemCount(), 1);
}

TEST_F(ItemPickListTest, TheStatisticsAndExtrasWindowsShareTheItemRecordset)
{
    struct Case {
        Served window;
        bool shares;
    };
    const Case cases[] = {{Served::ItemStatistics, true},
                          {Served::ItemExtras, true},
                          {Served::ItemMain, false},
                          {Served::ItemRecipe, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(captionOf(c.window).toStdString());
        // itemWindow takes the window as a template argument, which must be known at compile time,
        // so the value from the table is mapped to one of four instantiations here.
        FinderStandIn& window = c.window == Served::ItemStatistics ? itemWindow<Served::ItemStatistics>()
                                : c.window == Served::ItemExtras   ? itemWindow<Served::ItemExtras>()
                                : c.window == Served::ItemMain     ? itemWindow<Served::ItemMain>()
                                                                   : itemWindow<Served::ItemRecipe>();
        load(window);
        // Row 0 is the starting point the check below relies on: after the shared cursor has moved
        // to the last row, a control with its own cursor still reports 0.
        ASSERT_EQ(window.datToolBarItem->recordset().absolutePosition(), 0);
        EXPECT_EQ(session.rsItemList.name(), window.datPickList->recordSource());
        // Copies of one recordset are one cursor: moving the shared one moves the window's item.
        session.rsItemList.moveLast();
        EXPECT_EQ(window.datToolBarItem->recordset().absolutePosition() != 0, c.shares);
    }
}

TEST_F(ItemPickListTest, TheSameQueryKeepsTheRecordsetsAndSavesThePendingEdit)
{
    FinderStandIn& window = itemWindow<Served::ItemMain>();
    load(window);
    moveTo(*window.datToolBarItem, 151);
    // These copies are taken before the rebuild. Had the rebuild opened new recordsets, the copies
    // would stay where they are when the current ones move.
    const db::Recordset shared = session.rsItemList;
    const db::Recordset item = window.datToolBarItem->recordset();
    // The edit is left open without update(), so only the rebuild below can bring the new name
    // into the table.
    window.datToolBarItem->recordset().edit();
    window.datToolBarItem->recordset().setValue(u"Item Name", Value(QStringLiteral("Double Cheeseburger")));

    // Selecting the index that is already chosen still fires the Click, which gives a rebuild with
    // an unchanged query.
    window.cboPickListSort->setListIndex(window.cboPickListSort->listIndex());
    // Reads through a recordset of its own, so the value comes from the table and not from the
    // edit buffer of the item control.
    db::Recordset stored = session.dbCompany.openRecordset(
        QStringLiteral("SELECT [Item Name] FROM Items WHERE [Record Number] = 151"),
        db::RecordsetType::Snapshot);
    EXPECT_EQ(stored.value(u"Item Name").toText(), QStringLiteral("Double Cheeseburger"));
    EXPECT_EQ(current(*window.datPickList, "Record Number"), QStringLiteral("151"));
    // Copies of one recordset are one cursor: neither was replaced.
    session.rsItemList.moveLast();
    EXPECT_EQ(shared.absolutePosition(), session.rsItemList.absolutePosition());
    window.datToolBarItem->recordset().moveLast();
    EXPECT_EQ(item.absolutePosition(), window.datToolBarItem->recordset().absolutePosition());
}

TEST_F(ItemPickListTest, ANewSortStaysOnTheCurrentItem)
{
    FinderStandIn& window = itemWindow<Served::ItemMain>();
    load(window);
    // Moves away from the first item, because a build that simply started at the top would
    // otherwise look like one that kept its place.
    moveTo(*window.datToolBarItem, 133);
    ASSERT_EQ(window.fraItemNumber->title(), QStringLiteral("133"));

    window.cboPickListSort->setListIndex(2);
    EXPECT_TRUE(window.datToolBarItem->recordSource().endsWith(
        QStringLiteral(" ORDER BY [Report Class], [Item Name]")));
    EXPECT_EQ(current(*window.datToolBarItem, "Record Number"), QStringLiteral("133"));
    EXPECT_EQ(current(*window.datPickList, "Record Number"), QStringLiteral("133"));

    // A finder serving an entry field leaves the window's item and its data control alone.
    window.blnPickListOnly = true;
    // Remembers the report class sort, so that the location sort chosen next can be seen to reach
    // the finder and the shared recordset but not this control.
    const QString itemSource = window.datToolBarItem->recordSource();
    window.cboPickListSort->setListIndex(5);
    EXPECT_TRUE(session.rsItemList.name().endsWith(
        QStringLiteral(" ORDER BY [Location], [Bin Number], [Item Name], [Record Number]")));
    EXPECT_EQ(window.datPickList->recordSource(), session.rsItemList.name());
    EXPECT_EQ(window.datToolBarItem->recordSource(), itemSource);
    EXPECT_EQ(current(*window.datPickList, "Record Number"), QStringLiteral("133"));
}

// Index -1 still fires the Click, but the builder then leaves layout, query and shared recordset
// as they are. The loading flag ends all the same, because the call returned without an error.
TEST_F(ItemPickListTest, NoSortChosenOnlyEndsTheLoading)
{
    FinderStandIn& window = itemWindow<Served::ItemMain>();
    load(window);
    const QStringList layout = layoutOf(*window.grdPickList);
    const QString query = session.rsItemList.name();

    window.blnFormLoading = true;
    window.cboPickListSort->setListIndex(-1);
    EXPECT_FALSE(window.blnFormLoading);
    EXPECT_EQ(layoutOf(*window.grdPickList), layout);
    EXPECT_EQ(session.rsItemList.name(), query);
    EXPECT_EQ(window.datPickList->recordSource(), query);
}

TEST_F(ItemPickListTest, AKeptItemPassesErrorsOverAndAFirstLoadDoesNot)
{
    FinderStandIn& window = itemWindow<Served::ItemMain>();
    load(window);
    // No item number to stand on: the criterion does not parse, and the finder is built all the same.
    window.fraItemNumber->setTitle(QString());
    // load has already cleared the loading flag, so this build counts as a re-sort that keeps its
    // item, and there a failing search for that item does not stop the work.
    window.cboPickListSort->setListIndex(1);
    EXPECT_EQ(window.lblPickListFind->text(), QStringLiteral("Item Number &Finder"));
    EXPECT_EQ(window.grdPickList->column(0).caption, QStringLiteral("Number"));

    // A first load stops at its first error, and the window is still loading.
    window.blnFormLoading = true;
    session.dbCompany.close();
    // Calls buildItems directly instead of going through the combo, so the error travels straight
    // to errorNumberOf, which gives 0 when nothing was thrown.
    EXPECT_NE(errorNumberOf([&] { buildItems(window); }), 0);
    EXPECT_TRUE(window.blnFormLoading);
}

// A text no name begins with beeps and leaves the finder on the last match. A control character pasted
// into the box (a NUL, a tab, a line break) is a character of the text like any other: it neither cuts
// the text short nor makes the search fail.
TEST_F(ItemPickListTest, FindingAsTheUserTypesStaysOnTheLastMatch)
{
    struct Case {
        QString typed;
        bool found;
    };
    // The order matters: "chi" has to come first, because the later cases expect the finder and
    // the last find text exactly as that match left them.
    const Case cases[] = {
        {QStringLiteral("chi"), true},
        {QStringLiteral("chix"), false},
        {QStringLiteral("chi") + QChar(0), false},
        {QString(QChar(0)), false},
        {QStringLiteral("ch") + QChar(0) + QStringLiteral("i"), false},
        {QStringLiteral("chi\t"), false},
        {QStringLiteral("chi\r\n"), false},
    };
    FinderStandIn& window = itemWindow<Served::ItemMain>();
    load(window);
    for (const Case& c : cases) {
        // Writes a NUL out as visible text so that the trace tells these cases apart. The
        // replacement works on a copy, and the search still gets the real character.
        SCOPED_TRACE(QString(c.typed).replace(QChar(0), QStringLiteral("<NUL>")).toStdString());
        // Forgets the calls of the previous case, so a beep found below belongs to this search.
        ui.clearCalls();
        window.txtPickListFind->setText(c.typed);
        FindInPickList(*window.finder, QStringLiteral("[Item Name]"));
        EXPECT_EQ(current(*window.datPickList, "Item Name"), QStringLiteral("Chicken Breast, Boneless"));
        EXPECT_EQ(session.strLastFindText, QStringLiteral("chi"));
        EXPECT_EQ(!ui.calls().empty() && ui.calls().back().kind == CallKind::Beep, !c.found);
    }
}

} // namespace

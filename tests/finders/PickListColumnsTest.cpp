/*
 * Checks how AddPickListColumn and AddPickListColumnEx turn loosely typed settings into grid
 * columns. Each test shows one window, adds columns through its finder panel and reads them back
 * from that window's grid. The functions count columns from 1 while the grid counts from 0, and
 * adding column 1 starts a new layout.
 */
#include "finders/PickListColumns.h"

#include "FinderStandIn.h"
#include "FinderTest.h"
#include "finders/FinderPanel.h"
#include "platform/ui/DataGrid.h"
#include "support/ErrorNumber.h"

namespace {

using namespace vesk;
using namespace vesk::finders;

class PickListColumnsTest : public FinderTest {
protected:
    FinderPanel& openWindow()
    {
        StandIn<Served::KeyRatioSetup>::instance().Show();
        return *StandIn<Served::KeyRatioSetup>::instance().finder;
    }
    ui::DataGrid& grid() { return *StandIn<Served::KeyRatioSetup>::instance().grdPickList; }
};

TEST_F(PickListColumnsTest, ANewLayoutHoldsExactlyTheColumnsAdded)
{
    FinderPanel& window = openWindow();
    // Nine old columns are more than the seven added below, so any that survived the start of the
    // new layout would show up at the end of the list.
    for (int column = 0; column < 9; ++column)
        grid().addColumn(column, {.caption = QStringLiteral("Old"), .dataField = QStringLiteral("Name")});

    struct Case {
        // These are variants because a setting may come as a number, as text or as an empty text
        // that asks for the default.
        Value caption, width, alignment, field;
        const char* expected; // caption/field/width/alignment
    };
    // Widths are given in hundreds of twips, so 25 becomes 2500. A width of 0 yields a hidden
    // column 1 twip wide, and an empty one yields 1440.
    const Case cases[] = {
        {"Name", 25, "L", "Name", "Name/Name/2500/L"},
        {"Number", "20", "R", "Number", "Number/Number/2000/R"}, // a numeric text as a number
        {"Hidden", 0, "L", "Notes", "Hidden/Notes/1/L/hidden"},  // 0 hides
        {"Default width", "", "C", "Name", "Default width/Name/1440/C"},
        {"Default alignment", 10, "", "Name", "Default alignment/Name/1000/L"},
        {"", 10, "L", "Name", "/Name/1000/L"}, // the grid's default caption
        {"Unbound", 10, "L", "", "Unbound//1000/L"},
    };
    QStringList expected;
    qint16 number = 1;
    for (const Case& c : cases) {
        AddPickListColumn(window, number++, c.caption, c.width, c.alignment, c.field);
        expected << QString::fromUtf8(c.expected);
    }
    EXPECT_EQ(layoutOf(grid()), expected);
    for (int column = 0; column < grid().columnCount(); ++column)
        EXPECT_FALSE(grid().column(column).wrapText) << column;
}

TEST_F(PickListColumnsTest, TheColumnOptionReachesEveryColumnOfTheFullForm)
{
    FinderPanel& window = openWindow();
    AddPickListColumnEx(window, 1, "List Type", 18, "L", "Description", true);
    AddPickListColumnEx(window, 2, "Code", 5, "L", "Code", false);
    ASSERT_EQ(grid().columnCount(), 2);
    EXPECT_TRUE(grid().column(0).wrapText);
    EXPECT_FALSE(grid().column(1).wrapText);
}

// A bad alignment letter and a column number beyond the next free place both end in an error that
// the helpers pass on.
TEST_F(PickListColumnsTest, ErrorsReachTheCaller)
{
    FinderPanel& window = openWindow();
    const std::pair<int, std::function<void()>> cases[] = {
        {380, [&] { AddPickListColumn(window, 1, "Name", 10, "l", "Name"); }},  // letters are exact
        {6148, [&] { AddPickListColumn(window, 5, "Name", 10, "L", "Name"); }}, // past the layout
    };
    for (const auto& [number, call] : cases)
        EXPECT_EQ(errorNumberOf(call), number);
}

} // namespace

/*
 * Checks that FillPickListSortCombo fills a window's sort combo and selects the sort stored for it
 * in the entry settings. A test first writes or deletes the settings rows, then opens a window,
 * fills its combo for a context and compares the entry count, the chosen text and the number of
 * Clicks. The window and the context together decide which settings row is read and whether item
 * or list sorts are offered.
 */
#include "finders/PickListSortCombo.h"

#include "FinderStandIn.h"
#include "FinderTest.h"
#include "finders/CriteriaQuoting.h"
#include "platform/ui/ComboBox.h"

namespace {

using namespace vesk;
using namespace vesk::finders;

class PickListSortComboTest : public FinderTest {
protected:
    // Remembers a sort as the windows' Click handlers do, in the row of `source`.
    void remember(const QString& source, const Value& sort)
    {
        // Must come first: it makes sure the row for this source exists and is the current one,
        // which is the row that edit() and update() then work on.
        EnsureEntrySetting(source);
        session.rsEntrySettings.edit();
        session.rsEntrySettings.setValue(u"Pick List Sort", sort);
        session.rsEntrySettings.update();
    }
    void forget(const QString& source)
    {
        // The row may already be missing, which is no failure. The noMatch test keeps deleteRecord
        // from being called without a row to delete.
        session.rsEntrySettings.findFirst(QStringLiteral("[Source] = '") + source + u'\'');
        if (!session.rsEntrySettings.noMatch())
            session.rsEntrySettings.deleteRecord();
    }

    FinderStandIn& open(Served window)
    {
        switch (window) {
        case Served::ItemMain:
            return StandIn<Served::ItemMain>::instance();
        case Served::ItemRecipe:
            return StandIn<Served::ItemRecipe>::instance();
        case Served::ItemStatistics:
            return StandIn<Served::ItemStatistics>::instance();
        case Served::ItemExtras:
            return StandIn<Served::ItemExtras>::instance();
        case Served::ListProcessing:
            return StandIn<Served::ListProcessing>::instance();
        default:
            return StandIn<Served::NewListOptions>::instance();
        }
    }
};

TEST_F(PickListSortComboTest, SelectsTheRememberedSort)
{
    struct Case {
        Served window;
        const char* context;
        std::vector<std::pair<const char*, Value>> remembered; // a Null source: the row is missing
        int entries;
        const char* chosen;
    };
    // An empty Value tells the loop below to delete the row. It differs from Value::null(), which
    // stands for a row that exists but holds no sort.
    const Value missing = Value();
    // Stored sorts count from 0. With eleven item sorts, 10 is the last usable value, and both 11
    // and -1 fall back to the first entry; with five list sorts, 7 does the same. Two cases store
    // two rows with different sorts, so reading the wrong row would show.
    const Case cases[] = {
        {Served::ItemMain, "txtNameName", {{"22.cboPickListSortName", missing}}, 11, "Name/Record #"},
        {Served::ItemMain, "txtNameName", {{"22.cboPickListSortName", qint16(9)}}, 11, "UPC Bar Code/Name"},
        {Served::ItemMain, "txtNameName", {{"22.cboPickListSortName", qint16(-1)}}, 11, "Name/Record #"},
        {Served::ItemExtras, "txtNameName", {{"24.cboPickListSortName", qint16(11)}}, 11, "Name/Record #"},
        {Served::ItemRecipe, "txtNameName", {{"25.cboPickListSortName", qint16(3)}}, 11, "Stock Class/Name"},
        {Served::ItemStatistics,
         "txtNameName",
         {{"26.cboPickListSortName", qint16(10)}},
         11,
         "POS Record Number"},
        // The list window's item finder for adding lines keeps a sort apart from its list finder's.
        {Served::ListProcessing,
         "txtNameName",
         {{"36.cmdLineAdd", qint16(4)}, {"36.cboPickListSortTitle", qint16(2)}},
         11,
         "Product Class/Name"},
        {Served::ListProcessing,
         "txtListTitle",
         {{"36.cboPickListSortTitle", qint16(2)}},
         5,
         "Date/ Serial #"},
        {Served::ListProcessing, "VSIndex", {{"36.cboPickListSortTitle", qint16(7)}}, 5, "Serial #"},
        {Served::ListProcessing,
         "Form_Activate",
         {{"36.cboPickListSortTitle", Value::null()}},
         5,
         "Serial #"},
        {Served::ListProcessing, "txtListDate", {{"36.cboPickListSortTitle", missing}}, 5, "Serial #"},
        {Served::NewListOptions,
         "List Models",
         {{"71.cboPickListSortTitle", qint16(3)}, {"36.cboPickListSortTitle", qint16(1)}},
         5,
         "Report Class/ Ser. #"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(captionOf(c.window).toStdString() + " " + c.context);
        for (const auto& [source, sort] : c.remembered) {
            if (sort.isEmpty())
                forget(QString::fromUtf8(source));
            else
                remember(QString::fromUtf8(source), sort);
        }
        FinderStandIn& window = open(c.window);
        const int clicks = window.sortClicks;
        FillPickListSortCombo(*window.finder, window.kind, QString::fromUtf8(c.context));
        EXPECT_EQ(window.cboPickListSort->count(), c.entries);
        EXPECT_EQ(window.cboPickListSort->currentText(), QString::fromUtf8(c.chosen));
        // The Click that builds the finder runs once, also for the sort the combo showed already.
        EXPECT_EQ(window.sortClicks, clicks + 1);
    }
}

TEST_F(PickListSortComboTest, AnotherContextLeavesTheComboAlone)
{
    FinderStandIn& window = StandIn<Served::ListProcessing>::instance();
    // Two entries that belong to neither the item nor the list sorts, with the second one chosen,
    // so both a refill and a changed selection would be noticed.
    window.cboPickListSort->addItems(
        {QStringLiteral("Description"), QStringLiteral("Category, Description")});
    window.cboPickListSort->setListIndex(1);
    // Taken after the selection above, which fires a Click of its own.
    const int clicks = window.sortClicks;
    FillPickListSortCombo(*window.finder, window.kind, QStringLiteral("txtListReportClass"));
    EXPECT_EQ(window.cboPickListSort->count(), 2);
    EXPECT_EQ(window.cboPickListSort->listIndex(), 1);
    EXPECT_EQ(window.sortClicks, clicks);
}

} // namespace

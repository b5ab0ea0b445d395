// The list processing window's pick list: what it shows for each field it serves, the sorts it
// remembers, the find box, and what choosing a row does.

#include <QLabel>
#include <QPushButton>

#include "lists/ListFixture.h"
#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "support/GridInspection.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::testing::CallKind;
using ui::testing::control;
using ui::testing::UiCall;

// Drives one open list processing window through its real controls, with three small lists stored
// first, so that each check runs the window's own event handling. A test focuses a header field,
// clicks a button or sets the session's pick list context, then picks a sort or types into the
// find box. It reads the outcome from captions, grid columns, the current record and the sort
// stored in the database. Session, window and stored sorts carry over from step to step within a
// test, so the order of the steps matters.
class ListWindowPickListTest : public ListWindowTest {
protected:
    ListWindowPickListTest()
    {
        // The item numbers run against the names on purpose: by name Avocados (90) comes first, by
        // number Yellow Onions (84). The first row thus tells the two sorts of the line finder
        // apart, and Lemons stays the third line in either.
        addList({.type = QStringLiteral("TS"),
                 .serial = 1,
                 .source = QStringLiteral("WALKIN"),
                 .target = QStringLiteral("LINE"),
                 .customer = QStringLiteral("GREENVAL"),
                 .lines = {{.item = 90, .name = QStringLiteral("Avocados, Hass"), .quantity = 1},
                           {.item = 84, .name = QStringLiteral("Yellow Onions"), .quantity = 2},
                           {.item = 88, .name = QStringLiteral("Lemons"), .quantity = 3}}});
        // The type and the serial padded to eight digits make the combo number, here TS00000002,
        // which the find box tests look for.
        addList({.type = QStringLiteral("TS"), .serial = 2, .title = QStringLiteral("Weekend")});
        // The only title starting with "mon", and of another type, so a search by title has a
        // single row to land on.
        addList({.type = QStringLiteral("OH"), .serial = 3, .title = QStringLiteral("Month end")});
        window = &openListWindow(QStringLiteral("TS00000001"));
        // The tests start with the lists in the pick list. Those that type into the find box or
        // the grid without focusing a field first rely on this click.
        ui::testing::click(control<QPushButton>(*window, QStringLiteral("cmdListView")));
    }

    ui::ComboBox& sorts() { return control<ui::ComboBox>(*window, QStringLiteral("cboPickListSort")); }
    // The records behind the grid. The current one is the row the finder stands on, so moving it
    // here is the same as moving the finder.
    db::Recordset& rows()
    {
        return control<ui::DataControl>(*window, QStringLiteral("datPickList")).recordset();
    }
    ui::DataGrid& grid() { return control<ui::DataGrid>(*window, QStringLiteral("grdPickList")); }
    ui::TextBox& find() { return control<ui::TextBox>(*window, QStringLiteral("txtPickListFind")); }
    QString text(const char* name) { return control<QLabel>(*window, QString::fromLatin1(name)).text(); }
    QString editCaption() { return control<QPushButton>(*window, QStringLiteral("cmdPickListEdit")).text(); }
    QString recordSource()
    {
        return control<ui::DataControl>(*window, QStringLiteral("datPickList")).recordSource();
    }
    // Gives a header field the focus, as the user clicks into it.
    void focus(const char* name, int index = -1)
    {
        // A negative index means the control stands alone. The txtList fields share one name and
        // are told apart by index: 0 is the source, 1 the target, 2 the customer.
        QWidget& field = index < 0 ? control(*window, QString::fromLatin1(name))
                                   : control(*window, QString::fromLatin1(name), index);
        // An empty text brings the focus without a keystroke, so the field keeps its value.
        ui::testing::typeText(field, QString());
    }
    // Reads the sort from the database and not from the combo box, so a match shows that the
    // choice was really stored. The key is the stored one, such as "36.txtCustomer", and not the
    // control's name.
    int rememberedSort(const char* source)
    {
        return value(QStringLiteral("SELECT [Pick List Sort] FROM [Entry Settings] WHERE [Source] = '") +
                     QString::fromLatin1(source) + u'\'')
            .toInteger();
    }
    void choose()
    {
        ui::testing::click(control<QPushButton>(*window, QStringLiteral("cmdPickListInsert")));
        // Whatever the click leaves to the event loop has to be done before the caller checks the
        // result.
        ui::testing::letEventsRun();
    }
    // Counts over every call recorded so far, so a test that wants the beeps of one step clears
    // the calls before it.
    qsizetype beeps() const
    {
        return std::count_if(ui.calls().begin(), ui.calls().end(),
                             [](const UiCall& call) { return call.kind == CallKind::Beep; });
    }

    // Set in the constructor, before a test body runs, so the helpers use it without a check. It
    // only points at the window and is not deleted here.
    frmListMain* window;
};

TEST_F(ListWindowPickListTest, EachFieldsPickListShowsItsRecordsInTheChosenSort)
{
    struct Column {
        const char* caption;
        const char* field;
        // A hidden column still counts in the grid's column count and keeps its place in the
        // order, so it is listed too.
        bool visible;
    };
    struct Case {
        const char* field;
        // -1 for a field that is not part of a control array, as focus() takes it.
        int index;
        int sort;
        // The key the sort is stored under. It can differ from the field's name: txtList 0 is kept
        // as "36.txtTransferSource".
        const char* source;
        const char* sortCaption;
        const char* editCaption;
        const char* finderCaption;
        std::vector<Column> columns;
        // The column that holds the code in the pick list's current row, and below it the code
        // expected there, which is the one the header already has.
        const char* currentField;
        const char* current;
    };
    // All cases run in one window, one after the other. The report class ends on sort 1 and the
    // customer on sort 2, and the check after the loop needs these to differ.
    const Case cases[] = {
        {"txtListReportClass",
         -1,
         0,
         "36.txtListReportClass",
         "Report Class S&ort",
         "&Edit Report Classes",
         "Report Class &Finder",
         {{"Report Class", "Description", true}, {"Type", "Category", true}, {"Short Name", "Name", false}},
         "Name",
         "Food"},
        {"txtListReportClass",
         -1,
         1,
         "36.txtListReportClass",
         "Report Class S&ort",
         "&Edit Report Classes",
         "Class Category &Finder",
         {{"Type", "Category", true}, {"Report Class", "Description", true}, {"Short Name", "Name", false}},
         "Name",
         "Food"},
        {"txtList",
         0,
         0,
         "36.txtTransferSource",
         "Location S&ort",
         "&Edit Locations",
         "Location &Finder",
         {{"Location", "Description", true},
          {"Report Class", "RC Description", true},
          {"Short Name", "Location", false}},
         "Location",
         "WALKIN"},
        {"txtList",
         1,
         1,
         "36.txtTransferTarget",
         "Location S&ort",
         "&Edit Locations",
         "Report Class &Finder",
         {{"Report Class", "RC Description", true},
          {"Location", "Description", true},
          {"Short Name", "Location", false}},
         "Location",
         "LINE"},
        {"txtList",
         2,
         0,
         "36.txtCustomer",
         "Name S&ort",
         "&Edit Names",
         "Company &Finder",
         {{"Company", "Company Name", true},
          {"ID", "ID", true},
          {"Last Name", "Last Name", true},
          {"First Name", "First Name", true}},
         "ID",
         "GREENVAL"},
        {"txtList",
         2,
         1,
         "36.txtCustomer",
         "Name S&ort",
         "&Edit Names",
         "Company ID &Finder",
         {{"ID", "ID", true},
          {"Company", "Company Name", true},
          {"Last Name", "Last Name", true},
          {"First Name", "First Name", true}},
         "ID",
         "GREENVAL"},
        {"txtList",
         2,
         2,
         "36.txtCustomer",
         "Name S&ort",
         "&Edit Names",
         "Last Name &Finder",
         {{"Last Name", "Last Name", true},
          {"First Name", "First Name", true},
          {"Company", "Company Name", true},
          {"ID", "ID", true}},
         "ID",
         "GREENVAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.sort));
        // The focus comes before the sort, since a sort is chosen, and remembered, for the field
        // the pick list is serving.
        focus(c.field, c.index);
        ui::testing::chooseEntry(sorts(), c.sort);
        EXPECT_EQ(text("lblPickListSort"), QString::fromLatin1(c.sortCaption));
        EXPECT_EQ(editCaption(), QString::fromLatin1(c.editCaption));
        EXPECT_EQ(text("lblPickListFind"), QString::fromLatin1(c.finderCaption));
        // Stops the test on a wrong count, because the loop below uses the grid's column numbers
        // to index the expected columns and would run past their end.
        ASSERT_EQ(grid().columnCount(), int(c.columns.size()));
        for (int i = 0; i < grid().columnCount(); ++i) {
            EXPECT_EQ(grid().column(i).caption, QString::fromLatin1(c.columns[std::size_t(i)].caption)) << i;
            EXPECT_EQ(grid().column(i).dataField, QString::fromLatin1(c.columns[std::size_t(i)].field)) << i;
            EXPECT_EQ(grid().column(i).visible, c.columns[std::size_t(i)].visible) << i;
        }
        // The pick list stands on the header's own code, and the sort is remembered for the field.
        EXPECT_EQ(rows().value(QString::fromLatin1(c.currentField)).toText(), QString::fromLatin1(c.current));
        EXPECT_EQ(rememberedSort(c.source), c.sort);
    }
    // Focusing the field again offers its records in the sort chosen last.
    focus("txtListTitle");
    focus("txtListReportClass");
    // The customer's sort was 2 when last chosen, so a 1 here can only come from the report
    // class's own setting.
    EXPECT_EQ(sorts().listIndex(), 1);
    EXPECT_EQ(text("lblPickListFind"), QStringLiteral("Class Category &Finder"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ListWindowPickListTest, ProcessSetupsAreListedByNameOrNumber)
{
    ui::testing::chooseTab(control<ui::TabStrip>(*window, QStringLiteral("VSIndexMain")), 3);
    // The name sort comes last, so the setup chosen after the loop is taken from that order. The
    // same setup has to be current in both sorts, while the first column changes with the sort.
    for (int sort : {1, 0}) {
        ui::testing::chooseEntry(sorts(), sort);
        EXPECT_EQ(text("lblPickListSort"), QStringLiteral("Process N&ame Sort"));
        EXPECT_EQ(text("lblPickListFind"), sort == 0 ? QStringLiteral("Process Name &Finder")
                                                     : QStringLiteral("Process Number &Finder"));
        EXPECT_EQ(grid().column(0).dataField, sort == 0 ? QStringLiteral("Setup") : QStringLiteral("Number"));
        EXPECT_EQ(grid().column(2).caption, QStringLiteral("Process Type"));
        EXPECT_EQ(rows().value(u"Name").toText(), QStringLiteral("Copy Lists"));
        EXPECT_EQ(rememberedSort("36.txtProcessName"), sort);
    }
    // Choosing a setup moves the tab to it.
    const QString setup = rows().value(u"Setup").toText();
    choose();
    EXPECT_EQ(control<ui::TextBox>(*window, QStringLiteral("txtProcessName")).text(), setup);
}

TEST_F(ListWindowPickListTest, ASortNoBranchKnowsChangesNothingAndOneWithoutARowOnlyTheCaptions)
{
    focus("txtListReportClass");
    // Kept to show later that the records are still those of the report classes, although the
    // captions by then speak of locations.
    const QString source = recordSource();
    // A context no branch names: nothing changes.
    session.strPickListContext = QStringLiteral("cmdPage");
    ui::testing::chooseEntry(sorts(), 1);
    EXPECT_EQ(text("lblPickListFind"), QStringLiteral("Report Class &Finder"));
    EXPECT_EQ(rememberedSort("36.txtListReportClass"), 0);

    // A sort without a row of the branch's table keeps the records and still remembers the index.
    session.strPickListContext = QStringLiteral("txtTransferSource");
    // No entry is selected at -1, so no sort row can match. The captions change all the same, and
    // -1 is stored as it is.
    sorts().setListIndex(-1);
    EXPECT_EQ(text("lblPickListSort"), QStringLiteral("Location S&ort"));
    EXPECT_EQ(editCaption(), QStringLiteral("&Edit Locations"));
    EXPECT_EQ(recordSource(), source);
    EXPECT_EQ(rememberedSort("36.txtTransferSource"), -1);
}

TEST_F(ListWindowPickListTest, TheFindBoxAppliesTheRowOneKeyBehindAndEnterTheLastOne)
{
    focus("txtListReportClass");
    // Looks the field up on each call, so the checks below see its value after each key.
    const auto classCode = [this] {
        return control<ui::TextBox>(*window, QStringLiteral("txtReportClass")).text();
    };
    // "n" finds the Non-Alcoholic Beverages, "no" finds them too, "not" the class Not Set.
    ui::testing::typeText(find(), QStringLiteral("n"));
    EXPECT_EQ(rows().value(u"Name").toText(), QStringLiteral("Beverage"));
    EXPECT_EQ(classCode(), QStringLiteral("Food"));
    // Adds to the "n" already there. The "o" searches for "no" and stays on Beverage; the "t"
    // first applies Beverage and only then finds Not Set, so the field is one row behind.
    ui::testing::typeText(find(), QStringLiteral("ot"));
    EXPECT_EQ(rows().value(u"Name").toText(), QStringLiteral("Not Set"));
    EXPECT_EQ(classCode(), QStringLiteral("Beverage"));
    // No further key would follow to apply the row just found, so Enter has to do it.
    ui::testing::pressKey(find(), Qt::Key_Return);
    EXPECT_EQ(classCode(), QStringLiteral("Not Set"));
    EXPECT_EQ(control<ui::TextBox>(*window, QStringLiteral("txtListReportClass")).text(),
              QStringLiteral("Not Set"));
}

// The item the finder found shows whole in the pick list, also when the pick list's panel gets lower
// around it (its Cancel Insert button showing, the window made lower).
TEST_F(ListWindowPickListTest, TheRowFoundShowsWholeInThePickList)
{
    // Lets layout and scrolling settle, then compares rectangles in viewport coordinates. The
    // validity check fails a grid without a current row, and contains() fails a row that is cut
    // off at an edge.
    const auto foundRowShows = [this] {
        ui::testing::letEventsRun();
        const QRect row = grid().visualRect(grid().currentIndex());
        return row.isValid() && grid().viewport()->rect().contains(row);
    };
    window->resizeTwips(9060, 9000);
    // Fills the pick list with items, and its Cancel Insert button takes room from the panel.
    ui::testing::click(control<QPushButton>(*window, QStringLiteral("cmdLineAdd")));
    ui::testing::letEventsRun();
    ui::testing::typeText(find(), QStringLiteral("tom"));
    EXPECT_TRUE(rows().value(u"Item Name").toText().startsWith(QStringLiteral("Tom")));
    EXPECT_TRUE(foundRowShows());
    // Only the height changes, from 9000 to 7000 twips. Nothing is typed afterwards, so the window
    // itself has to keep the row in view.
    window->resizeTwips(9060, 7000);
    EXPECT_TRUE(foundRowShows());
}

TEST_F(ListWindowPickListTest, TheFindBoxSearchesTheListsAndFallsBackToTheLastMatch)
{
    // The last text that matched, in any window.
    session.strLastFindText = QStringLiteral("OH");
    ui::testing::typeText(find(), QStringLiteral("ts00000002"));
    EXPECT_EQ(rows().value(u"Combo Number").toText(), QStringLiteral("TS00000002"));
    ui.clearCalls();
    // Replaces the text, as typing would only lengthen the old one. Each of the two keys may beep,
    // so the next check asks for at least one.
    ui::testing::replaceText(find(), QStringLiteral("zz"));
    EXPECT_GE(beeps(), 1);
    EXPECT_EQ(rows().value(u"Combo Number").toText(), QStringLiteral("TS00000002"));
    // Still the text that matched, in the case it was typed, and neither the failed "zz" nor the
    // "OH" set at the start.
    EXPECT_EQ(session.strLastFindText, QStringLiteral("ts00000002"));

    // By title, in the title sort.
    ui::testing::chooseEntry(sorts(), 4);
    ui::testing::replaceText(find(), QStringLiteral("mon"));
    EXPECT_EQ(rows().value(u"Combo Number").toText(), QStringLiteral("OH00000003"));

    // The arrows step one list, beeping at the ends.
    rows().moveFirst();
    ui.clearCalls();
    ui::testing::pressKey(find(), Qt::Key_Up);
    EXPECT_EQ(beeps(), 1);
    ui::testing::pressKey(find(), Qt::Key_Down);
    EXPECT_EQ(rows().absolutePosition(), 1);
    ui::testing::pressKey(find(), Qt::Key_Down);
    // Two presses move only one row, from 1 to 2, as the list ends there. The three Downs together
    // bring the beeps from 1 to 3.
    ui::testing::pressKey(find(), Qt::Key_Down);
    EXPECT_EQ(rows().absolutePosition(), 2);
    EXPECT_EQ(beeps(), 3);
}

TEST_F(ListWindowPickListTest, TheLineFinderListsTheListsLinesAndGoesToTheOneChosen)
{
    // The context has to be set before a sort is picked, since it decides which branch answers.
    // The sort entries are filled by hand because no button has been clicked to open the line
    // finder.
    session.strPickListContext = QStringLiteral("cmdLineFind");
    sorts().clear();
    sorts().addItems({QStringLiteral("Name"), QStringLiteral("Item Number")});
    // Ends on the name sort, which the search for "y" at the end of the test needs.
    for (int sort : {1, 0}) {
        sorts().setListIndex(sort);
        EXPECT_EQ(text("lblPickListFind"), sort == 0 ? QStringLiteral("Line Item Name &Finder")
                                                     : QStringLiteral("Line Item Number &Finder"));
        ASSERT_EQ(grid().columnCount(), 7);
        EXPECT_EQ(grid().column(0).caption,
                  sort == 0 ? QStringLiteral("Item Name") : QStringLiteral("Item #"));
        EXPECT_EQ(grid().column(2).caption, QStringLiteral("Line #"));
        EXPECT_EQ(grid().column(2).alignment, ui::ColumnAlignment::Right);
        EXPECT_EQ(grid().column(6).dataField, QStringLiteral("Location"));
        // Just the lines of the open list; the other two lists were added without any.
        EXPECT_EQ(rows().recordCount(), 3);
        EXPECT_EQ(rows().value(u"Item Name").toText(),
                  sort == 0 ? QStringLiteral("Avocados, Hass") : QStringLiteral("Yellow Onions"));
    }
    // Choosing "Lemons" puts the lines grid on its line, and the pick list at its normal width.
    ui::testing::click(control<QPushButton>(*window, QStringLiteral("cmdPickListSize")));
    rows().findFirst(QStringLiteral("[Item Name] = 'Lemons'"));
    choose();
    EXPECT_EQ(control<ui::DataControl>(*window, QStringLiteral("datLists"))
                  .recordset()
                  .value(u"Actual Line Number")
                  .toText(),
              QStringLiteral("3"));
    EXPECT_LT(control(*window, QStringLiteral("fraPickListGrid")).width(), 300);
    // The line finder is still in place after a choice, so another line can be looked up at once.
    ui::testing::typeText(find(), QStringLiteral("y"));
    EXPECT_EQ(rows().value(u"Item Name").toText(), QStringLiteral("Yellow Onions"));
}

TEST_F(ListWindowPickListTest, NoFinderGridTakesWhatIsTypedIntoItsCells)
{
    // The lists, the header fields' tables and the items by turns: a click on any of the finder's cells,
    // a few letters and Enter change no row of them.
    auto nothingStored = [this](const char* rowsListed) {
        SCOPED_TRACE(rowsListed);
        const QStringList before = storedRows(company(), grid());
        // With no rows to begin with, the comparison below would pass without proving anything.
        ASSERT_FALSE(before.isEmpty());
        typeIntoEveryCell(grid(), QStringLiteral("Zq"));
        EXPECT_EQ(storedRows(company(), grid()), before);
        // Unchanged rows are not enough: an edit still waiting in the grid could be written later.
        EXPECT_FALSE(grid().hasPendingEdit());
    };
    nothingStored("lists");
    focus("txtListReportClass");
    nothingStored("report classes");
    focus("txtList", 0);
    nothingStored("locations");
    focus("txtList", 2);
    nothingStored("names");
    // Switches the pick list from the header field's table to the items, the last kind it is tried
    // with.
    clickButton(*window, "cmdLineAdd");
    nothingStored("items");
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace

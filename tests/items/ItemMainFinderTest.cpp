// The item main window's finder as the user works with it: laid out for the field that has the focus,
// with the sort it remembers, searched as the user types, its rows chosen into the item, and the
// field help line beside it.

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "ItemMainFixture.h"
#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "items/core/ItemMainGeometry.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "shell/WindowOpener.h"
#include "support/GridInspection.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmItemMain;

// The supporting-files window as the finder's Edit button hands a table over to it.
class frmItemSupportingFiles : public ui::Form, public ui::DefaultInstance<frmItemSupportingFiles> {
public:
    // Builds just what the Edit button's hand-over touches: the carrier label that receives the
    // code, and a tab strip to be opened on a given page.
    frmItemSupportingFiles()
    {
        setWindowTitle(QStringLiteral("Item Supporting Files Window"));
        addCarrierLabel(QStringLiteral("lblCallingItem"));
        auto* tabs = new ui::TabStrip(this);
        tabs->setObjectName(QStringLiteral("VSIndexMain"));
        // Pages are numbered from 0 to 11, so the highest tab the Edit test expects, 8, exists.
        for (int tab = 0; tab < 12; ++tab)
            tabs->addTab(new QWidget, QString::number(tab));
    }
};

// Adds to the shared item window fixture the finder's own controls and a look at the stored sorts.
// The helpers look a control up by name at each call, so they hold no pointer from one window to
// the next.
class ItemMainFinderTest : public ItemMainTest {
protected:
    // Reads the remembered sort from the table itself, not from the settings the session holds, so
    // a test sees what was really stored. A missing row gives the text "(no row)", which keeps it
    // apart from a stored sort of 0.
    Value setting(const QString& source)
    {
        db::Recordset row = session.dbCompany.openRecordset(
            QStringLiteral("SELECT [Pick List Sort] FROM [Entry Settings] WHERE [Source] = ?"),
            db::RecordsetType::Snapshot, {Value(source)});
        return row.eof() ? Value(QStringLiteral("(no row)")) : row.value(u"Pick List Sort");
    }
    ui::DataGrid& grid() { return find<ui::DataGrid>(QStringLiteral("grdPickList")); }
    ui::ComboBox& sortChoice() { return find<ui::ComboBox>(QStringLiteral("cboPickListSort")); }
    // The width the finder's panel was given last.
    int pickListWidthTwips()
    {
        // The width is kept in pixels and the design in twips. At 96 dots per inch a pixel is 15
        // twips, so a width converted back can be off by a little; the tests compare it with a
        // tolerance of 15.
        return ui::pixelsToTwips(find(QStringLiteral("fraPickListGrid")).minimumWidth());
    }
};

// Walks one open window through the fields, so each case also shows that nothing of the previous
// field's layout is left over. The expected captions and sources are those of each field's first
// sort.
TEST_F(ItemMainFinderTest, EachLookupFieldLaysTheFinderOutOnItsTableAtTheItemsCode)
{
    struct Case {
        int tab;
        const char* field;
        const char* sortCaption;
        const char* editCaption;
        const char* finderCaption;
        const char* source;
        const char* firstColumn;
        const char* codeField;
        const char* code; // the item's own code, where the finder stands
    };
    // The codes are those item 84 has in its fields. The two measure fields at the end share
    // table, filter and captions and differ only in the code, Pound against Ounce, so they show
    // that the row is found for the field and not for the table.
    const Case cases[] = {
        {frmItemMain::ClassesTab, "txtClassesStock", "Stock Class S&ort", "&Edit Stock Classes",
         "Stock Class &Finder", "SELECT * FROM [Stock Classes] ORDER BY [Description]", "Stock Class", "Name",
         "Produce"},
        {frmItemMain::ClassesTab, "txtClassesPeriod", "Period S&ort", "&Edit Update Periods",
         "Period Name &Finder", "SELECT * FROM [Time Period Types] ORDER BY [Name]", "Period Type Name",
         "Name", "Weekly"},
        {frmItemMain::ClassesTab, "txtLocReport", "Report Class S&ort", "&Edit Report Classes",
         "Report Class &Finder", "SELECT * FROM [Report Classes] ORDER BY [Description]", "Report Class",
         "Name", "Food"},
        {frmItemMain::ClassesTab, "txtLocLocation", "Location S&ort", "&Edit Locations", "Location &Finder",
         "SELECT * FROM [LocationsQuery]  WHERE [Report Class] = 'Not Set' or [Report Class] Is Null or "
         "[Report Class] = \"Food\"  "
         "ORDER BY "
         "[Description], [RC Description]",
         "Location", "Location", "WALKIN"},
        {frmItemMain::ClassesTab, "txtVendorVendor", "Vendor Company S&ort", "&Edit Vendors",
         "Company &Finder", "SELECT * FROM [Name & Addresses] ORDER BY [Company Name]", "Company", "ID",
         "GREENVAL"},
        {frmItemMain::PurchaseTab, "txtPurchPurchaseUnit", "Unit Names", "&Edit Unit Names",
         "Unit Name &Finder", "SELECT * FROM [Unit Names] ORDER BY [Unit Name]", "Unit Name", "Unit Name",
         "Sack"},
        {frmItemMain::PurchaseTab, "txtPurchPreferenceRank", "Preference Code S&ort",
         "&Edit Preference Codes", "Rank Code &Finder",
         "SELECT * FROM [Preference Ranks] ORDER BY [Preference Rank]", "Rank Code", "Preference Rank",
         "N/S"},
        {frmItemMain::ConversionsTab, "txtConverStock", "Unit Names", "&Edit Unit Names", "Unit Name &Finder",
         "SELECT * FROM [Unit Names] ORDER BY [Unit Name]", "Unit Name", "Unit Name", "Pound"},
        {frmItemMain::ConversionsTab, "txtConverUse", "Measure Names", "&Edit Measures",
         "Measure Name &Finder", "SELECT * FROM [Use Units] WHERE [Measure Type] = 'W' ORDER BY [Unit Name]",
         "Measure Name", "Unit Name", "Pound"},
        {frmItemMain::ConversionsTab, "txtConverUseUnit2", "Measure Names", "&Edit Measures",
         "Measure Name &Finder", "SELECT * FROM [Use Units] WHERE [Measure Type] = 'W' ORDER BY [Unit Name]",
         "Measure Name", "Unit Name", "Ounce"},
    };
    openOn(84);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The tab comes first, since a control on a hidden page cannot take the focus.
        showTab(c.tab);
        enter(QString::fromLatin1(c.field));
        // The session's context is the focused field's own name, which tells apart fields that
        // share a table.
        EXPECT_EQ(session.strPickListContext, QString::fromLatin1(c.field));
        EXPECT_EQ(text(QStringLiteral("lblPickListSort")), QString::fromLatin1(c.sortCaption));
        EXPECT_EQ(find<QPushButton>(QStringLiteral("cmdPickListEdit")).text(),
                  QString::fromLatin1(c.editCaption));
        EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QString::fromLatin1(c.finderCaption));
        EXPECT_EQ(find<ui::DataControl>(QStringLiteral("datPickList")).recordSource(),
                  QString::fromLatin1(c.source));
        EXPECT_EQ(grid().column(0).caption, QString::fromLatin1(c.firstColumn));
        // Reads the row the finder stands on. The rows are sorted by a description or name, so
        // standing on the item's code means it was looked up, not that the list was left at its
        // top.
        EXPECT_EQ(pickListValue(QString::fromLatin1(c.codeField)), QString::fromLatin1(c.code));
        EXPECT_TRUE(find<ui::DataGrid>(QStringLiteral("grdPickList")).isEnabled());
        // The caption is a blank followed by the row count: five rows would read " 5".
        EXPECT_EQ(find<ui::DataControl>(QStringLiteral("datPickList")).caption(),
                  QLatin1Char(' ') + QString::number(pickListRows().recordCount()));
        EXPECT_TRUE(text(QStringLiteral("txtPickListFind")).isEmpty());
    }
    // The classes' short names are there to be found, not seen.
    showTab(frmItemMain::ClassesTab);
    enter(QStringLiteral("txtClassesStock"));
    // Stops the test here if the layout is another one, because the next line reads the third
    // column by its index.
    ASSERT_EQ(grid().columnCount(), 3);
    EXPECT_FALSE(grid().column(2).visible);
    EXPECT_TRUE(ui.messages().empty());
}

// Gives item 84 two report classes in turn and leaves its location code alone. The finder must
// list the locations of that class together with those of no class, so "Not Set" appears in both
// lists.
TEST_F(ItemMainFinderTest, TheItemsLocationFinderKeepsToItsReportClassWhateverItsCode)
{
    // A report class code with an apostrophe is compared as it is.
    run(QStringLiteral(
        "INSERT INTO [Report Classes] ([Name], [Description]) VALUES ('Chef''s', 'Chef''s Table')"));
    // PASS belongs to the new class alone: it must be missing from the Food list and be the only
    // location of a class in the other. The doubled apostrophes are SQL's way to write one, so the
    // stored class is Chef's.
    run(QStringLiteral("INSERT INTO [Locations] ([Location], [Description], [Report Class]) "
                       "VALUES ('PASS', 'Chef''s Pass', 'Chef''s')"));
    struct Case {
        const char* reportClass;
        QStringList locations;
    };
    for (const Case& c : {Case{"Food", {"DRY", "FREEZER", "LINE", "Not Set", "WALKIN"}},
                          Case{"Chef's", {"Not Set", "PASS"}}}) {
        SCOPED_TRACE(c.reportClass);
        // The value itself contains a quote character, so it goes through the quoting function
        // before it is joined into the SQL. It is stored before the window opens, so that the item
        // is read with it.
        store(84, QStringLiteral("[Report Class] = ") +
                      finders::QuoteSQLText(Value(QString::fromUtf8(c.reportClass))));
        frmItemMain& opened = openOn(84);
        enter(QStringLiteral("txtLocLocation"));
        QStringList listed;
        // The loop moves a clone and starts it at its first row, whatever row the finder stands
        // on.
        db::Recordset rows = pickListRows().clone();
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            listed << rows.value(u"Location").toText();
        // The test is about which locations are listed, not their order. QString sorts by
        // character code, capitals before small letters, so the expected lists must be written
        // that way: "Not Set" comes after LINE and before WALKIN.
        listed.sort();
        EXPECT_EQ(listed, c.locations);
        // The next pass changes the item in the table and opens it again. A window that refused to
        // close would still show the old report class, so the test stops here if it does.
        ASSERT_TRUE(opened.Unload());
        letEventsRun();
    }
    EXPECT_TRUE(ui.messages().empty());
}

// Changes the sort of one field, then goes to another and back, to show that the sort is stored
// under the field's own name and read from there.
TEST_F(ItemMainFinderTest, AChosenSortIsRememberedForItsFieldAlone)
{
    openOn(84);
    enter(QStringLiteral("txtClassesStock"));
    chooseEntry(sortChoice(), 1);
    EXPECT_EQ(setting(QStringLiteral("22.txtClassesStock")), Value(qint16(1)));
    // The report class field has a row of its own, and its 0 shows that the new sort did not reach
    // a neighbour.
    EXPECT_EQ(setting(QStringLiteral("22.txtLocReport")), Value(qint16(0)));
    // The finder is laid out again at once: the caption changes from "Stock Class &Finder" and the
    // first column becomes the one sorted by.
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("Class Category &Finder"));
    EXPECT_EQ(grid().column(0).caption, QStringLiteral("Type"));
    // Back in the field later, the finder opens in that sort.
    enter(QStringLiteral("txtLocReport"));
    // The sort box is shared by the fields and goes back to 0 here, so the 1 seen on return must
    // come from the remembered sort and not from what the box last showed.
    EXPECT_EQ(sortChoice().listIndex(), 0);
    enter(QStringLiteral("txtClassesStock"));
    EXPECT_EQ(sortChoice().listIndex(), 1);
    // Another sort reorders the rows, yet the finder stands on the item's code as before.
    EXPECT_EQ(pickListValue(QStringLiteral("Name")), QStringLiteral("Produce"));
}

// Takes the settings rows of two fields away and uses their finders. The sort must work for the
// moment but be written to no other row, and no new row may be made for it.
TEST_F(ItemMainFinderTest, AFieldWithoutItsSettingsRowStoresItsSortNowhere)
{
    // Without a row of its own, the weight use unit's sort would go into the row of a longer name
    // ("22.txtConverUseUnit1"), or into whatever row the settings stood on.
    run(QStringLiteral("DELETE FROM [Entry Settings] WHERE [Source] = '22.txtConverUse'"));
    // 7 marks the row with the longer name. A sort written there by mistake would replace it with
    // the 0 or 1 of a real choice.
    run(QStringLiteral(
        "UPDATE [Entry Settings] SET [Pick List Sort] = 7 WHERE [Source] = '22.txtConverUseUnit1'"));
    run(QStringLiteral("DELETE FROM [Entry Settings] WHERE [Source] = '22.txtClassesStock'"));
    openOn(84);
    // Visited first so that the settings stand on a row that exists. If the next field's sort went
    // to the current row, the 0 checked for this field below would become 1.
    enter(QStringLiteral("txtLocReport"));
    enter(QStringLiteral("txtClassesStock"));
    chooseEntry(sortChoice(), 1);
    // The chosen sort still lays the finder out, though there is nowhere to remember it.
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("Class Category &Finder"));
    showTab(frmItemMain::ConversionsTab);
    enter(QStringLiteral("txtConverUse"));
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("Measure Name &Finder"));
    EXPECT_EQ(setting(QStringLiteral("22.txtConverUseUnit1")), Value(qint16(7)));
    EXPECT_EQ(setting(QStringLiteral("22.txtLocReport")), Value(qint16(0)));
    // The rows taken away are still missing, so choosing a sort or entering a field has not added
    // them.
    EXPECT_EQ(setting(QStringLiteral("22.txtClassesStock")), Value(QStringLiteral("(no row)")));
    EXPECT_EQ(setting(QStringLiteral("22.txtConverUse")), Value(QStringLiteral("(no row)")));
}

// Covers the ways the help line is put together: a standard message alone, a custom message before
// it with two blanks between, no message at all, and the row of a longer name used in place of a
// missing one.
TEST_F(ItemMainFinderTest, TheHelpLineShowsTheFieldsMessages)
{
    run(QStringLiteral("INSERT INTO [Entry Settings] ([Source], [Standard Message]) "
                       "VALUES ('22.txtLocBinNumber', 'Where the item is shelved.')"));
    run(QStringLiteral(
        "INSERT INTO [Entry Settings] ([Source], [Custom Message], [Standard Message]) "
        "VALUES ('22.txtVendorItemCode', 'Ask the rep.', 'The vendor''s code for the item.')"));
    // The custom message is an empty text here, not a missing value. The line must then be "A
    // stock class." alone, without the two blanks that would divide it from a custom message.
    run(QStringLiteral(
        "UPDATE [Entry Settings] SET [Custom Message] = '', [Standard Message] = 'A stock class.' "
        "WHERE [Source] = '22.txtClassesStock'"));
    // A field whose own row is missing shows the first row of a longer name that begins with its name.
    run(QStringLiteral("DELETE FROM [Entry Settings] WHERE [Source] = '22.txtConverUse'"));
    run(QStringLiteral("UPDATE [Entry Settings] SET [Standard Message] = 'The unit measure.' "
                       "WHERE [Source] = '22.txtConverUseUnit'"));
    // The rows above were written straight to the table. The session's settings recordset is
    // already open, so it is read anew before the window uses it.
    session.rsEntrySettings.requery();
    struct Case {
        int tab;
        const char* field;
        const char* help;
    };
    openOn(84);
    for (const Case& c :
         {Case{frmItemMain::ClassesTab, "txtLocBinNumber", "Where the item is shelved."},
          Case{frmItemMain::ClassesTab, "txtVendorItemCode", "Ask the rep.  The vendor's code for the item."},
          Case{frmItemMain::ClassesTab, "txtClassesStock", "A stock class."},
          Case{frmItemMain::ClassesTab, "txtVendorBarCode", ""},
          Case{frmItemMain::ConversionsTab, "txtConverUse", "The unit measure."}}) {
        SCOPED_TRACE(c.field);
        showTab(c.tab);
        enter(QString::fromLatin1(c.field));
        EXPECT_EQ(text(QStringLiteral("fraAutoHelp")), QString::fromUtf8(c.help));
    }
    // The tab strip taking the focus empties the line.
    find<ui::TabStrip>(QStringLiteral("VSIndexMain")).tabBar()->setFocus(Qt::OtherFocusReason);
    // Lets anything the focus change has queued run before the line is read.
    letEventsRun();
    EXPECT_TRUE(text(QStringLiteral("fraAutoHelp")).isEmpty());
}

// Types one text key by key: CH, then CHE, then CHEZ. Each key searches again with the whole text,
// and a key that leaves no match beeps and moves nothing.
TEST_F(ItemMainFinderTest, TypingInTheFindBoxSearchesTheFirstColumnAndStaysOnTheLastMatch)
{
    openOn(84);
    enter(QStringLiteral("txtNameName"));
    auto& findBox = find<ui::TextBox>(QStringLiteral("txtPickListFind"));
    // Two items' names begin with these letters or more. "CH" stops at Chardonnay, which sorts
    // before Cheddar, and the E typed next moves the finder on to Cheddar.
    typeText(findBox, QStringLiteral("CH"));
    EXPECT_EQ(pickListValue(QStringLiteral("Item Name")), QStringLiteral("Chardonnay, Glass"));
    EXPECT_EQ(beeps(), 0);
    typeText(findBox, QStringLiteral("E"));
    EXPECT_EQ(pickListValue(QStringLiteral("Item Name")), QStringLiteral("Cheddar Cheese, Sliced"));
    typeText(findBox, QStringLiteral("Z"));
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(pickListValue(QStringLiteral("Item Name")), QStringLiteral("Cheddar Cheese, Sliced"));
    // Only text that found a row is remembered, so the Z that found nothing is not part of it.
    EXPECT_EQ(session.strLastFindText, QStringLiteral("CHE"));
    // Enter chooses the row the finder stands on.
    pressKey(findBox, Qt::Key_Return);
    letEventsRun();
    // 107 is the number of the Cheddar Cheese row, so the key without a match did not spoil the
    // choice.
    EXPECT_EQ(shownItem(), QStringLiteral("107"));

    // In a lookup field's finder the find box searches its first column too.
    enter(QStringLiteral("txtClassesStock"));
    // The letters are small and the row's text begins with a capital, so the search ignores case.
    // It looks in the description shown in the first column, "Frozen Foods"; the code is read only
    // to tell which row was found.
    typeText(findBox, QStringLiteral("fro"));
    EXPECT_EQ(pickListValue(QStringLiteral("Name")), QStringLiteral("Frozen"));
}

// The beep tells that an end has been reached, not only that a key could go no further: Up from
// row 1 moves to row 0 and beeps, and Up from row 0 stays there and beeps again.
TEST_F(ItemMainFinderTest, TheArrowKeysMoveTheFinderARowAndBeepAtEitherEnd)
{
    openOn(84);
    enter(QStringLiteral("txtClassesStock"));
    auto& findBox = find<ui::TextBox>(QStringLiteral("txtPickListFind"));
    // A reference to the finder's own rows, not a copy, so setting the position below moves the
    // finder itself.
    db::Recordset& rows = pickListRows();
    // Positions count from 0, so with six rows the last is 5. The cases start two rows from either
    // end and need at least three rows.
    const qint64 last = rows.recordCount() - 1;
    struct Case {
        qint64 from;
        Qt::Key key;
        qint64 to;
        bool beeps;
    };
    for (const Case& c : {Case{2, Qt::Key_Up, 1, false}, Case{1, Qt::Key_Up, 0, true},
                          Case{0, Qt::Key_Up, 0, true}, Case{last - 2, Qt::Key_Down, last - 1, false},
                          Case{last - 1, Qt::Key_Down, last, true}, Case{last, Qt::Key_Down, last, true}}) {
        SCOPED_TRACE(testing::Message() << c.from << (c.key == Qt::Key_Up ? " up" : " down"));
        rows.setAbsolutePosition(c.from);
        // Clears the beeps counted for the case before, so that each case expects 0 or 1.
        ui.clearCalls();
        pressKey(findBox, c.key);
        EXPECT_EQ(rows.absolutePosition(), c.to);
        EXPECT_EQ(beeps(), c.beeps ? 1 : 0);
    }
}

// Chooses rows into three fields and reads the item's record straight after each, without leaving
// the item. The record takes the code, while the field shows the description or the company name.
TEST_F(ItemMainFinderTest, AChosenClassPeriodOrVendorIsStoredAtOnce)
{
    // Added before the window opens. The label below must take the new period's name from this
    // row.
    run(QStringLiteral(
        "INSERT INTO [Time Period Types] ([Name], [Length], [Period]) VALUES ('Fortnight', 2, 'W')"));
    openOn(84);
    enter(QStringLiteral("txtClassesStock"));
    choosePickListRow(QStringLiteral("[Name] = 'Frozen'"));
    EXPECT_EQ(stored(84, QStringLiteral("Stock Class")), Value(QStringLiteral("Frozen")));
    EXPECT_EQ(text(QStringLiteral("txtClassesStock")), QStringLiteral("Frozen Foods"));

    enter(QStringLiteral("txtClassesPeriod"));
    choosePickListRow(QStringLiteral("[Name] = 'Fortnight'"));
    EXPECT_EQ(stored(84, QStringLiteral("Period Type")), Value(QStringLiteral("Fortnight")));
    EXPECT_EQ(text(QStringLiteral("lblPurchLastUse")), QStringLiteral("Last Fortnight Use:"));
    enter(QStringLiteral("txtClassesPeriod"));
    choosePickListRow(QStringLiteral("[Name] = 'Not Set'"));
    EXPECT_EQ(stored(84, QStringLiteral("Period Type")), Value(QStringLiteral("Not Set")));
    // "Not Set" is a row like the others, but it names no period, so the label gets a wording of
    // its own in place of "Last Not Set Use:".
    EXPECT_EQ(text(QStringLiteral("lblPurchLastUse")), QStringLiteral("Last Use (No Period Type):"));

    enter(QStringLiteral("txtVendorVendor"));
    choosePickListRow(QStringLiteral("[ID] = 'HARBOR'"));
    EXPECT_EQ(stored(84, QStringLiteral("Vendor ID")), Value(QStringLiteral("HARBOR")));
    EXPECT_EQ(text(QStringLiteral("txtVendorVendor")), QStringLiteral("Harbor Foods Distributing"));
    // The contact panel follows the new vendor too, with a line each for the name, the company,
    // both address lines, the city and the phone.
    EXPECT_EQ(text(QStringLiteral("fraVendorInfo")),
              QStringLiteral("Kevin Marsh\nHarbor Foods Distributing\n5 Commerce Park Drive\nBuilding C\n"
                             "Lakeport OH, 44107\n216 555-0190"));
    EXPECT_TRUE(ui.messages().empty());
}

// Item 84's location WALKIN is listed for the Food class, so Liquor does not fit it. The choice is
// stored all the same; the message only asks the user to bring the two into line.
TEST_F(ItemMainFinderTest, AReportClassChosenAgainstTheLocationIsStoredAndWarnedAbout)
{
    openOn(84);
    enter(QStringLiteral("txtLocReport"));
    // The answer is set before the choice, because the message comes up while the choice is being
    // made.
    ui.answerMessage(ui::Answer::OK);
    choosePickListRow(QStringLiteral("[Name] = 'Liquor'"));
    EXPECT_EQ(stored(84, QStringLiteral("Report Class")), Value(QStringLiteral("Liquor")));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Report Class Changed- New Location Needed"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("The location does not belong to the current report class- "
                             "please change the location or the report class."));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Exclamation);
}

// Follows a description typed into the field itself, not into the find box. Two boxes with similar
// names are involved: txtClassesStock shows the description the user types, and txtStockClass
// holds the item's code.
TEST_F(ItemMainFinderTest, TypingAClassDescriptionTakesItsCodeAndANonMatchKeepsTheCode)
{
    openOn(84);
    enter(QStringLiteral("txtClassesStock"));
    replaceText(find<ui::TextBox>(QStringLiteral("txtClassesStock")), QStringLiteral("fro"));
    // The finder follows the typing; the item's class changes only as the box is left.
    EXPECT_EQ(pickListValue(QStringLiteral("Name")), QStringLiteral("Frozen"));
    EXPECT_EQ(text(QStringLiteral("txtStockClass")), QStringLiteral("Produce"));
    // Going to another field leaves the box. Only then does the code change to the matched row's,
    // and the typed "fro" is filled out to "Frozen Foods".
    enter(QStringLiteral("txtLocBinNumber"));
    EXPECT_EQ(text(QStringLiteral("txtStockClass")), QStringLiteral("Frozen"));
    EXPECT_EQ(text(QStringLiteral("txtClassesStock")), QStringLiteral("Frozen Foods"));
    // Stored with the item when it is left.
    chooseItem(85);
    EXPECT_EQ(stored(84, QStringLiteral("Stock Class")), Value(QStringLiteral("Frozen")));

    // A text nothing begins with beeps at each key; left, it stays for the user to mend, and is told.
    ui.clearCalls();
    // The window shows item 85 from here on, so the Produce and WALKIN expected below are that
    // item's codes.
    enter(QStringLiteral("txtClassesStock"));
    replaceText(find<ui::TextBox>(QStringLiteral("txtClassesStock")), QStringLiteral("zz"));
    // Neither "z" nor "zz" begins a description, so each of the two keys beeps.
    EXPECT_EQ(beeps(), 2);
    EXPECT_EQ(text(QStringLiteral("txtStockClass")), QStringLiteral("Produce"));
    ui.answerMessage(ui::Answer::OK);
    enter(QStringLiteral("txtLocBinNumber"));
    // The typed text stays although the code is still Produce: box and code differ until the user
    // mends the text.
    EXPECT_EQ(text(QStringLiteral("txtClassesStock")), QStringLiteral("zz"));
    EXPECT_EQ(ui.messages().size(), 1u);

    // The location field finds the locations of the item's report class only.
    ui.clearCalls();
    enter(QStringLiteral("txtLocLocation"));
    replaceText(find<ui::TextBox>(QStringLiteral("txtLocLocation")), QStringLiteral("Bar"));
    // One beep for each of the three letters, as no location listed for the item's report class
    // begins with them. The code stays WALKIN.
    EXPECT_EQ(beeps(), 3);
    EXPECT_EQ(text(QStringLiteral("txtLocation")), QStringLiteral("WALKIN"));
    ui.answerMessage(ui::Answer::OK);
    enter(QStringLiteral("txtLocBinNumber"));
    ASSERT_EQ(ui.messages().size(), 1u);
    // The title tells this apart from a text that is simply unknown: the typed location exists,
    // but under another report class.
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Location of Another Report Class"));
}

// The stamp goes in front of the notes already there, followed by a colon and a blank, and leaves
// the old text as it was.
TEST_F(ItemMainFinderTest, ADoubleClickOnTheNotesStampsThemWithToday)
{
    openOn(84);
    auto& notes = find<ui::MultiLineTextBox>(QStringLiteral("txtClassesNotes"));
    // A scrolling text box gets its mouse events through its viewport, so the click is sent there.
    QTest::mouseDClick(notes.viewport(), Qt::LeftButton);
    letEventsRun();
    EXPECT_EQ(notes.text(), vb::Format(Value(DateTime::today()), QStringLiteral("mm-dd-yyyy")) +
                                QStringLiteral(": Pack: 50 lb sack."));
}

// The button goes round three states: the contact alone, the contact with the notes, and neither.
// The third click is back where the window opened.
TEST_F(ItemMainFinderTest, TheInfoButtonCyclesTheVendorsContactAndNotes)
{
    run(QStringLiteral(
        "UPDATE [Name & Addresses] SET [Notes] = 'Deliveries Tuesday.' WHERE [ID] = 'GREENVAL'"));
    openOn(84);
    // isHidden tells whether the control itself was hidden, whatever page or window it lies in,
    // while isVisible would also depend on those.
    auto shownParts = [this] {
        return std::pair{!find(QStringLiteral("fraVendorInfo")).isHidden(),
                         !find(QStringLiteral("txtVendorNotes")).isHidden()};
    };
    EXPECT_EQ(shownParts(), std::pair(false, false));
    auto& info = find<QPushButton>(QStringLiteral("cmdVendorInfo"));
    for (const auto& expected : {std::pair(true, false), std::pair(true, true), std::pair(false, false)}) {
        click(info);
        EXPECT_EQ(shownParts(), expected);
    }
    // From the hidden state two clicks are needed to reach the notes: the first shows the contact
    // alone.
    click(info);
    click(info);
    auto& notes = find<ui::MultiLineTextBox>(QStringLiteral("txtVendorNotes"));
    EXPECT_EQ(notes.text(), QStringLiteral("Deliveries Tuesday."));
    // The vendor's notes are only shown here, so a typed letter must not change them.
    typeText(notes, QStringLiteral("x"));
    EXPECT_EQ(notes.text(), QStringLiteral("Deliveries Tuesday."));
}

// Follows Edit from the message given when no supporting-files window is registered to the window
// opening on the right tab. The hand-over has three parts: the code in the carrier label, the
// calling window's name in the tag, and the tab to show.
TEST_F(ItemMainFinderTest, EditOpensTheSupportingTableOnTheFieldsCode)
{
    openOn(84);
    enter(QStringLiteral("txtClassesStock"));
    // Until the supporting-files window is part of the program, the opener says so.
    ui.answerMessage(ui::Answer::OK);
    click(find<QPushButton>(QStringLiteral("cmdPickListEdit")));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("\"Item Supporting Files\" is not available in this version of Vesk."));

    // Registered only now, because the message checked above comes up only while no window has
    // this caption. The caption must be the same text the Edit button asks for.
    shell::registerWindow({.caption = QStringLiteral("Item Supporting Files"),
                           .load = []() -> ui::Form& { return frmItemSupportingFiles::instance(); },
                           .open = shell::showOnTab(QStringLiteral("VSIndexMain"), true)});
    struct Case {
        int tab;
        const char* field;
        int supportingTab;
        const char* code;
    };
    for (const Case& c : {Case{frmItemMain::ClassesTab, "txtClassesStock", 1, "Produce"},
                          Case{frmItemMain::ClassesTab, "txtLocLocation", 3, "WALKIN"},
                          Case{frmItemMain::ClassesTab, "txtVendorVendor", 8, "GREENVAL"},
                          Case{frmItemMain::ConversionsTab, "txtConverUse", 5, "Pound"}}) {
        SCOPED_TRACE(c.field);
        // Edit in the pass before has opened the other window, so each pass goes back to the item
        // window before it sets the focus.
        window().Show();
        letEventsRun();
        showTab(c.tab);
        enter(QString::fromLatin1(c.field));
        click(find<QPushButton>(QStringLiteral("cmdPickListEdit")));
        letEventsRun();
        frmItemSupportingFiles& supporting = frmItemSupportingFiles::instance();
        // The code is handed over, not the description the field shows.
        EXPECT_EQ(supporting.carrierLabel(QStringLiteral("lblCallingItem"))->text(),
                  QString::fromLatin1(c.code));
        EXPECT_EQ(supporting.tag(), QStringLiteral("frmItemMain"));
        EXPECT_EQ(control<ui::TabStrip>(supporting, QStringLiteral("VSIndexMain")).currentTab(),
                  c.supportingTab);
        // Calling the other window leaves the item window on its own item.
        EXPECT_EQ(window().carrierLabel(QStringLiteral("lblItemNumber"))->text(), QStringLiteral("84"));
    }
    // The group settings' vendor field opens the vendors on the settings' own vendor.
    window().Show();
    letEventsRun();
    showTab(frmItemMain::GroupTab);
    click(find<QPushButton>(QStringLiteral("cmdLink"), 3));
    enter(QStringLiteral("txtLink"), 1);
    // A vendor other than the item's GREENVAL, so that the code handed over shows which of the two
    // fields it came from.
    choosePickListRow(QStringLiteral("[ID] = 'RIDGELINE'"));
    // The choice is made, so the field is entered again to have its finder, and with it the Edit
    // button, serve this field.
    enter(QStringLiteral("txtLink"), 1);
    click(find<QPushButton>(QStringLiteral("cmdPickListEdit")));
    letEventsRun();
    EXPECT_EQ(frmItemSupportingFiles::instance().carrierLabel(QStringLiteral("lblCallingItem"))->text(),
              QStringLiteral("RIDGELINE"));
    EXPECT_EQ(
        control<ui::TabStrip>(frmItemSupportingFiles::instance(), QStringLiteral("VSIndexMain")).currentTab(),
        8);
    // The vendor was chosen for the group settings, so the item's own record must still have its
    // old one.
    EXPECT_EQ(stored(84, QStringLiteral("Vendor ID")), Value(QStringLiteral("GREENVAL")));

    // The item name field's finder has no table to edit.
    window().Show();
    letEventsRun();
    enter(QStringLiteral("txtNameName"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("cmdPickListEdit")).text().isEmpty());
    // Edit writes the calling window's name into the tag, as checked above. Emptied first, the tag
    // stays empty only if the click hands nothing over.
    frmItemSupportingFiles::instance().setTag(QString());
    click(find<QPushButton>(QStringLiteral("cmdPickListEdit")));
    EXPECT_TRUE(frmItemSupportingFiles::instance().tag().isEmpty());
    // The registration outlives the window, and the first half of this test expects the caption to
    // be unknown, so it is taken back at the end.
    shell::unregisterWindow(QStringLiteral("Item Supporting Files"));
}

// Checks that the button switches between two widths, and that entering another field or choosing
// a row brings back the narrow one.
TEST_F(ItemMainFinderTest, ViewWidensTheFinderAndEveryNewLayoutOrChoiceNarrowsIt)
{
    openOn(84);
    auto& view = find<QPushButton>(QStringLiteral("cmdPickListSize"));
    enter(QStringLiteral("txtClassesStock"));
    // The window is wider than its design: both widths grow by as much.
    const int narrow = pickListWidthTwips();
    // Only the difference between the two design widths is added to the width measured. If the
    // design were 3000 narrow and 7000 wide and the panel measured 3200, the wide panel would be
    // 3200 + 7000 - 3000 = 7200.
    const int wide = narrow + items::pickListWideWidth(0) - items::pickListNarrowWidth(0);
    EXPECT_GE(narrow, items::pickListNarrowWidth(0));
    click(view);
    EXPECT_NEAR(pickListWidthTwips(), wide, 15);
    click(view);
    EXPECT_NEAR(pickListWidthTwips(), narrow, 15);
    // Widened again, so that the narrowing seen next is the work of the new field's layout and not
    // of the button.
    click(view);
    enter(QStringLiteral("txtLocReport"));
    EXPECT_NEAR(pickListWidthTwips(), narrow, 15);
    click(view);
    // Food is the class the item already has, so the choice changes nothing that could raise a
    // message about the location.
    choosePickListRow(QStringLiteral("[Name] = 'Food'"));
    EXPECT_NEAR(pickListWidthTwips(), narrow, 15);
}

// The finder's controls go dead on a field that looks nothing up, but its rows are kept, and the
// next lookup field brings it to life again.
TEST_F(ItemMainFinderTest, AFieldWithoutAFinderSwitchesTheFinderOff)
{
    openOn(84);
    enter(QStringLiteral("txtClassesStock"));
    enter(QStringLiteral("txtVendorItemCode"));
    // Each control is named in the failure text, since the loop checks them all with one line.
    for (const char* control : {"grdPickList", "cboPickListSort", "txtPickListFind", "cmdPickListInsert",
                                "cmdPickListSize", "cmdPickListEdit"})
        EXPECT_FALSE(find(QString::fromLatin1(control)).isEnabled()) << control;
    // The rows and the place stay until a lookup field gets the focus again.
    EXPECT_EQ(pickListValue(QStringLiteral("Name")), QStringLiteral("Produce"));
    enter(QStringLiteral("txtLocReport"));
    EXPECT_TRUE(find(QStringLiteral("grdPickList")).isEnabled());
}

} // namespace

// Compares each finder's stored rows before and after letters are typed into every cell. It stands
// after the unnamed namespace, whose names can still be used in the rest of this file.
TEST_F(ItemMainFinderTest, NoFinderGridTakesWhatIsTypedIntoItsCells)
{
    // A finder is for finding: a click on any of its cells, a few letters and Enter change no row, in the
    // item list (items and their types) and in every lookup table it lists for a field.
    struct Case {
        int tab;
        const char* field;
    };
    const Case cases[] = {{frmItemMain::ClassesTab, "txtNameName"},
                          {frmItemMain::ClassesTab, "txtClassesStock"},
                          {frmItemMain::ClassesTab, "txtClassesPeriod"},
                          {frmItemMain::ClassesTab, "txtLocReport"},
                          {frmItemMain::ClassesTab, "txtLocLocation"},
                          {frmItemMain::ClassesTab, "txtVendorVendor"},
                          {frmItemMain::PurchaseTab, "txtPurchPurchaseUnit"},
                          {frmItemMain::PurchaseTab, "txtPurchPreferenceRank"},
                          {frmItemMain::ConversionsTab, "txtConverUse"}};
    // A row clicked is the field's choice: the item, stored without a location, may take every report
    // class clicked without a word.
    store(84, QStringLiteral("[Location] = 'Not Set'"));
    openOn(84);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        showTab(c.tab);
        enter(QString::fromLatin1(c.field));
        // Read anew for each field, as the grid lists another table each time. An empty list is
        // refused, because it would equal itself afterwards and prove nothing.
        const QStringList before = storedRows(session.dbCompany, grid());
        ASSERT_FALSE(before.isEmpty());
        typeIntoEveryCell(grid(), QStringLiteral("Zq"));
        // Reads the database again rather than the grid, so an edit that was written when its row
        // was left would show here.
        EXPECT_EQ(storedRows(session.dbCompany, grid()), before);
        // Covers the other half: an edit begun but not yet written would not show in the stored
        // rows.
        EXPECT_FALSE(grid().hasPendingEdit());
    }
    EXPECT_EQ(stored(84, QStringLiteral("Item Name")), Value(QStringLiteral("Yellow Onions")));
    EXPECT_TRUE(ui.messages().empty());
}

// The tool bar of the Item Supporting Files Window: Delete with its required-row and in-use guards,
// New, Print through the file listings window, Exit and Help.

#include <gmock/gmock.h>

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include "SupportingFixture.h"
#include "finders/CriteriaQuoting.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"

namespace {

using namespace vesk;
using ui::Icon;
using ui::Message;
using ui::testing::CallKind;
using ui::testing::control;
using ui::testing::letEventsRun;

// Stands in for the file listings window, which the program does not have yet.
class frmListingsStandIn : public ui::Form, public ui::DefaultInstance<frmListingsStandIn> {
public:
    // Builds just enough for the Print test: a tab strip under the object name the test looks it
    // up by, with three tabs. The strip is a child of the form, so Qt deletes it along with the
    // form.
    frmListingsStandIn()
    {
        setWindowTitle(QStringLiteral("Print File Listings Setup Window"));
        auto* tabs = new ui::TabStrip(this);
        tabs->setObjectName(QStringLiteral("VSIndex"));
        // The order counts, because Print is checked by index: "&3 Other Files" is number 2.
        for (const char* caption : {"&1 Items", "&2 Lists", "&3 Other Files"})
            tabs->addTab(new QWidget(tabs), QString::fromUtf8(caption));
        (new QVBoxLayout(this))->addWidget(tabs);
    }
};

// The tables that are compared before and after a refused delete. Items has no tab of its own but
// is included, since a refused delete must not alter the item rows that use the key either.
const char* const AllTables[] = {"Report Classes",
                                 "Stock Classes",
                                 "Product Classes",
                                 "Locations",
                                 "Unit Names",
                                 "Use Units",
                                 "Time Period Types",
                                 "Time Periods",
                                 "Name & Addresses",
                                 "Chart of Accounts",
                                 "POS Register Types",
                                 "Preference Ranks",
                                 "Items"};

// Most tests here follow one order: open a tab, move to a row with goTo, clear the recorded calls,
// queue the answers, then click. The answers must be queued before the click, because the messages
// come up while it is being handled.
class ToolBarTest : public SupportingTest {
protected:
    void clickToolBar(const char* name)
    {
        ui::testing::click(control<QPushButton>(window(), QString::fromLatin1(name)));
        letEventsRun();
    }
    // Makes the row matching the criterion current, both in the recordset and in the window. A
    // failed ASSERT leaves this helper alone, not the test that called it, which goes on and is
    // reported as failed.
    void goTo(const char* dataName, const QString& criterion)
    {
        ui::DataControl& table = data(dataName);
        table.recordset().findFirst(criterion);
        // Checked before the control is told of the move, so that a misspelled key shows up here
        // and not as a delete of some other row.
        ASSERT_FALSE(table.recordset().noMatch()) << criterion.toStdString();
        table.repositioned();
        letEventsRun();
    }
    // A copy of the rows of each table listed above, by table name. Comparing two such copies
    // catches a changed, added or missing row without naming it.
    std::map<QString, QStringList> everyTable()
    {
        std::map<QString, QStringList> tables;
        for (const char* table : AllTables)
            tables[QString::fromUtf8(table)] = rowsOf(QString::fromUtf8(table));
        return tables;
    }
    // Counts in the database itself and not in the window's recordset. The key is passed as a
    // parameter, so JOE'S needs no quoting; table and field names cannot be parameters and are
    // quoted, as names like Name & Addresses contain blanks.
    int countOf(const QString& table, const QString& field, const QString& key)
    {
        db::Recordset rows =
            company().openRecordset(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                        .arg(db::quoteIdentifier(table), db::quoteIdentifier(field)),
                                    db::RecordsetType::Snapshot, {Value(key)});
        return rows.value(0).toLong();
    }
    // The question asked before a delete. The second button, No, is the default, so pressing Enter
    // by habit keeps the row.
    static Message question(const char* title, const QString& key)
    {
        return Message{.title = QString::fromUtf8(title),
                       .text = QStringLiteral("Are you sure you want to delete '%1'?").arg(key),
                       .icon = Icon::Critical,
                       .buttons = ui::Buttons::YesNo,
                       .defaultButton = ui::DefaultButton::Second};
    }
};

// The database keeps a location that items use; the window says so and every table stays as it was.
TEST_F(ToolBarTest, DeletingALocationInUseLeavesEveryTableAsItWas)
{
    // Taken before the window opens, so the comparison at the end covers opening the tab and
    // moving in it as well as the delete.
    const std::map<QString, QStringList> before = everyTable();
    open(3);
    goTo("datLocations", QStringLiteral("[Location] = 'BAR'"));
    ui.clearCalls();
    // Yes goes to the question and OK to the warning. The delete is really tried; it is the
    // database that refuses it.
    ui.answerMessage(ui::Answer::Yes);
    ui.answerMessage(ui::Answer::OK);
    clickToolBar("cmdToolBarDelete");

    ASSERT_EQ(ui.messages().size(), 2u);
    // The question has an empty title on this tab; the report and stock classes give theirs one.
    EXPECT_EQ(ui.messages()[0], question("", QStringLiteral("BAR")));
    EXPECT_EQ(
        ui.messages()[1],
        (Message{.title = QString(),
                 .text = QStringLiteral("Not deleted- BAR is used in at least one item record.  'Search and "
                                        "replace' the location in the item file and then you can delete it."),
                 .icon = Icon::Exclamation}));
    EXPECT_EQ(beeps(), 2) << "on the click, and before the warning";
    EXPECT_EQ(everyTable(), before);
    EXPECT_EQ(current(data("datLocations"), "Location"), QStringLiteral("BAR"))
        << "the table shows the row kept";
}

// A row no item uses goes, whatever its key holds, and the finder no longer offers it.
TEST_F(ToolBarTest, DeletingAnUnusedRowRemovesItAndTheFinderForgetsIt)
{
    // The doubled quotes store JOE'S, a key that would end a text literal too early wherever it is
    // put into a criterion unquoted.
    execute(
        QStringLiteral("INSERT INTO Locations ([Location], [Description]) VALUES ('JOE''S', 'Joe''s shed')"));
    execute(QStringLiteral(
        "INSERT INTO [Stock Classes] ([Name], [Description]) VALUES ('Spare', 'Spare parts')"));
    execute(QStringLiteral(
        "INSERT INTO [Report Classes] ([Name], [Description]) VALUES ('Spare', 'Spare parts')"));
    execute(QStringLiteral(
        "INSERT INTO [Time Period Types] ([Name], [Length], [Period]) VALUES ('Season', 3, 'M')"));
    execute(QStringLiteral("INSERT INTO [Time Periods] ([Name], [Type]) VALUES ('P2012', 'Monthly')"));
    execute(
        QStringLiteral("INSERT INTO [Name & Addresses] ([ID], [Company Name]) VALUES ('SPARE', 'Spare Co')"));
    execute(QStringLiteral(
        "INSERT INTO [POS Register Types] ([Register Type], [Module]) VALUES ('BAR', 'Aloha')"));
    // The rows inserted above are used by no item. Case, Ounce and the account N/S come with the
    // sample data; Ounce and N/S are also the rows their tables return to when the window is left,
    // yet Delete does not refuse them.
    const struct {
        int tab;
        const char* data;
        const char* table;
        const char* keyField;
        const char* key;
        const char* questionTitle;
    } cases[] = {
        {0, "datReportClasses", "Report Classes", "Name", "Spare", "Report Class Delete"},
        {1, "datStockClasses", "Stock Classes", "Name", "Spare", "Stock Class Delete"},
        {3, "datLocations", "Locations", "Location", "JOE'S", ""},
        {4, "datUnitNames", "Unit Names", "Unit Name", "Case", ""},
        {5, "datUseUnits", "Use Units", "Unit Name", "Ounce", ""},
        {6, "datPeriodTypes", "Time Period Types", "Name", "Season", ""},
        {7, "datTimePeriods", "Time Periods", "Name", "P2012", ""},
        {8, "datToolBar", "Name & Addresses", "ID", "SPARE", ""},
        {9, "datAccounts", "Chart of Accounts", "Account Number", "N/S", ""},
        {10, "datPOSTypes", "POS Register Types", "Register Type", "BAR", ""},
    };
    // Counted after JOE'S was added, so the delete must leave exactly one fewer.
    const int locations = int(rowsOf(QStringLiteral("Locations")).size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        open(c.tab);
        const QString key = QString::fromUtf8(c.key);
        // QuoteSQLText makes the key a text literal, which keeps the apostrophe in JOE'S from
        // ending it. The same criterion serves the table here and the finder further down.
        const QString criterion =
            QStringLiteral("[%1] = ").arg(QLatin1String(c.keyField)) + finders::QuoteSQLText(key);
        goTo(c.data, criterion);
        ui.clearCalls();
        ui.answerMessage(ui::Answer::Yes);
        clickToolBar("cmdToolBarDelete");
        // One message means that the question was the only thing asked: a delete that succeeds is
        // not confirmed afterwards.
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0], question(c.questionTitle, key));
        EXPECT_EQ(countOf(QString::fromUtf8(c.table), QString::fromUtf8(c.keyField), key), 0);
        // The finder has its own recordset, so a row gone from the table could still be offered
        // there until that recordset is read again.
        pickData().recordset().findFirst(criterion);
        EXPECT_TRUE(pickData().recordset().noMatch()) << "the finder was reloaded";
        window().Unload();
        letEventsRun();
    }
    EXPECT_EQ(int(rowsOf(QStringLiteral("Locations")).size()), locations - 1) << "JOE'S alone went";
}

// Answering No leaves the table as it was; the Stock Classes grid takes the focus back.
TEST_F(ToolBarTest, NoKeepsTheRow)
{
    open(1);
    goTo("datStockClasses", QStringLiteral("[Name] = 'Meat'"));
    // The focus starts outside the grid, so finding it there at the end shows that the delete
    // button's handler moved it.
    findBox().setFocus();
    ui.answerMessage(ui::Answer::No);
    clickToolBar("cmdToolBarDelete");
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(countOf(QStringLiteral("Stock Classes"), QStringLiteral("Name"), QStringLiteral("Meat")), 1);
    EXPECT_TRUE(grid("grdStockClasses").hasFocus());
}

// The required rows are known by their row IDs, not their keys: a renamed 'Not Set' stays required.
TEST_F(ToolBarTest, RequiredRowsAreRefusedByTheirRowIds)
{
    // After this no location is called 'Not Set'. A guard that looked at the key would let row 1
    // be deleted.
    execute(QStringLiteral("UPDATE Locations SET [Location] = 'NONE' WHERE [LocationID] = 1"));
    // The text says "Not Set" whatever the row is called now, so the renamed NONE is refused in
    // the same words.
    const Message notSet{.title = QStringLiteral("Delete Not Allowed"),
                         .text = QStringLiteral("Can't delete the \"Not Set\" record; it needs to be here."),
                         .icon = Icon::Critical};
    // The refusal for required rows that are not 'Not Set' rows; this one names the key.
    const auto required = [](const char* key) {
        return Message{
            .title = QStringLiteral("Can't Delete Required Record"),
            .text = QStringLiteral("Can't delete '%1' record - it is required.").arg(QString::fromUtf8(key)),
            .icon = Icon::Critical};
    };
    // The kind of refusal depends on the table, and so does the number of beeps: one for the
    // click, and for the Generic vendor a second. Weekly is required here although its table
    // returns to 'Not Set' when the window is left.
    const struct {
        int tab;
        const char* data;
        const char* criterion;
        Message refusal;
        int beeps;
    } cases[] = {
        {3, "datLocations", "[Location] = 'NONE'", notSet, 1},
        {0, "datReportClasses", "[Name] = 'Not Set'", notSet, 1},
        {6, "datPeriodTypes", "[Name] = 'Weekly'", required("Weekly"), 1},
        {10, "datPOSTypes", "[Register Type] = 'UNIV'", required("UNIV"), 1},
        {11, "datPrefRanks", "[Preference Rank] = 'N/S'", required("N/S"), 1},
        {8, "datToolBar", "[ID] = 'Generic'",
         Message{.title = QStringLiteral("Can't delete required record."),
                 .text = QStringLiteral("You can't delete the Generic vendor- this record is required."),
                 .icon = Icon::Information},
         2},
    };
    // Taken after the rename, so NONE is part of the expected state.
    const std::map<QString, QStringList> before = everyTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criterion);
        open(c.tab);
        goTo(c.data, QString::fromUtf8(c.criterion));
        ui.clearCalls();
        // A single OK is enough, because a required row is refused before the user is asked
        // whether to delete it.
        ui.answerMessage(ui::Answer::OK);
        clickToolBar("cmdToolBarDelete");
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0], c.refusal);
        EXPECT_EQ(beeps(), c.beeps);
        // The calls are recorded in order, so the last one being a beep puts it after the message.
        // The beep for the click comes before the message and would not tell the two apart.
        if (c.tab == 8) {
            EXPECT_EQ(ui.calls().back().kind, CallKind::Beep)
                << "the Generic vendor's beep follows the message";
        }
        window().Unload();
        letEventsRun();
    }
    EXPECT_EQ(everyTable(), before);
}

TEST_F(ToolBarTest, AnEmptyTableBeepsTwiceAndChangesNothing)
{
    // Emptied before the window opens, so the tab starts without a current row to delete.
    execute(QStringLiteral("DELETE FROM [Time Periods]"));
    open(7);
    ui.clearCalls();
    clickToolBar("cmdToolBarDelete");
    // No answer was queued, as neither the question nor a refusal may appear. The beeps, one for
    // the click and one for the missing row, are all the user gets.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(beeps(), 2);
}

// Rows that the database keeps are reported on every tab, the point-of-sale links and preference
// ranks included, each in its own words.
TEST_F(ToolBarTest, EveryKeptRowIsReportedInItsTablesWords)
{
    // New rows for the three tables, so that the keys are not required ones and the delete gets
    // past that guard to the database.
    execute(QStringLiteral(
        "INSERT INTO [POS Register Types] ([Register Type], [Module]) VALUES ('BAR', 'Aloha')"));
    execute(QStringLiteral(
        "INSERT INTO [Preference Ranks] ([Preference Rank], [Description]) VALUES ('A', 'First')"));
    execute(QStringLiteral(
        "INSERT INTO [Time Period Types] ([Name], [Length], [Period]) VALUES ('Season', 3, 'M')"));
    // The items stored in BAR now use all three new keys, which makes the database refuse to
    // delete them. HARBOR needs no such step, as items of the sample data already use it.
    execute(QStringLiteral(
        "UPDATE Items SET [POS Register Type] = 'BAR', [Preference Rank] = 'A', [Period Type] = "
        "'Season' WHERE [Location] = 'BAR'"));
    // The warnings differ in the key and in the word for what is to be replaced: POS link,
    // preference rank, vendor or period. Adjacent literals are joined into one string, so the line
    // breaks here are not part of the text.
    const struct {
        int tab;
        const char* data;
        const char* criterion;
        const char* warning;
    } cases[] = {
        {10, "datPOSTypes", "[Register Type] = 'BAR'",
         "Not deleted- BAR is used in at least one item record.  'Search and replace' the POS link in the "
         "item file "
         "and then you can delete it."},
        {11, "datPrefRanks", "[Preference Rank] = 'A'",
         "Not deleted- A is used in at least one item record.  'Search and replace' the preference rank in "
         "the item "
         "file and then you can delete it."},
        {8, "datToolBar", "[ID] = 'HARBOR'",
         "Not deleted- HARBOR is used in at least one item record.  'Search and replace' the vendor in the "
         "item "
         "file and then you can delete it."},
        {6, "datPeriodTypes", "[Name] = 'Season'",
         "Not deleted- Season is used in at least one item record.  'Search and replace' the period in the "
         "item "
         "file and then you can delete it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criterion);
        open(c.tab);
        goTo(c.data, QString::fromUtf8(c.criterion));
        ui.clearCalls();
        ui.answerMessage(ui::Answer::Yes);
        ui.answerMessage(ui::Answer::OK);
        clickToolBar("cmdToolBarDelete");
        // The question comes first and the warning second; the size is asserted because the next
        // check reads the second message.
        ASSERT_EQ(ui.messages().size(), 2u);
        EXPECT_EQ(
            ui.messages()[1],
            (Message{.title = QString(), .text = QString::fromUtf8(c.warning), .icon = Icon::Exclamation}));
        window().Unload();
        letEventsRun();
    }
}

// New puts the cursor on the grid's new row, also in a table with no rows.
TEST_F(ToolBarTest, NewGoesToTheNewRow)
{
    execute(QStringLiteral("DELETE FROM [Time Periods]"));
    // The report classes have rows, so the cursor has to leave them for the new one. The time
    // periods have none, so the new row is the only one in the grid.
    for (const auto& [tab, name] : {std::pair{0, "grdReportClasses"}, std::pair{7, "grdTimePeriods"}}) {
        SCOPED_TRACE(name);
        open(tab);
        // Puts the focus outside the grid, so that the last check shows New bringing it back.
        findBox().setFocus();
        clickToolBar("cmdToolBarNew");
        ui::DataGrid& shown = grid(name);
        EXPECT_TRUE(shown.isOnAddNewRow());
        EXPECT_EQ(shown.currentColumn(), 0);
        EXPECT_TRUE(shown.hasFocus());
    }
}

// Print opens the file listings window on its tab for the supporting tables; until that window is part
// of the program, the user is told so.
TEST_F(ToolBarTest, PrintOpensTheListingsOnTheirOtherFilesTab)
{
    open(4);
    ui.clearCalls();
    // For the first click no form is registered under the listings window's name, so a message
    // comes up and needs an answer.
    ui.answerMessage(ui::Answer::OK);
    clickToolBar("cmdToolBarPrint");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0],
              (Message{.title = QStringLiteral("Not Available"),
                       .text = QStringLiteral(
                           "\"Print File Listings Setup Window\" is not available in this version "
                           "of Vesk."),
                       .icon = Icon::Information}));
    // A depth of zero means that each hourglass put up during the click was taken down again, also
    // on this path where no window opens.
    EXPECT_EQ(ui.hourglassDepth(), 0);

    shell::registerForm(QStringLiteral("frmPrintListings"),
                        []() -> ui::Form& { return frmListingsStandIn::instance(); });
    clickToolBar("cmdToolBarPrint");
    shell::unregisterForm(QStringLiteral("frmPrintListings"));
    // Asked before instance() is used, because that call would itself create the form and hide
    // that Print had not opened it.
    ASSERT_TRUE(frmListingsStandIn::isLoaded());
    EXPECT_TRUE(frmListingsStandIn::instance().isVisible());
    EXPECT_EQ(control<ui::TabStrip>(frmListingsStandIn::instance(), QStringLiteral("VSIndex")).currentTab(),
              2);
}

TEST_F(ToolBarTest, ExitClosesTheWindowAndHelpOpensTheTopicOfTheTab)
{
    // Indexed by tab. Five tabs share 20006, so a topic that stays behind after a change of tab
    // shows up where the number changes, as from tab 3 to 4.
    const int topics[] = {20006, 20006, 20006, 20006, 20008, 20009, 20006, 20011, 20007, 20012, 80040, 20010};
    open(0);
    for (int tab = 0; tab < 12; ++tab) {
        SCOPED_TRACE(tab);
        chooseTab(tab);
        ui.clearCalls();
        clickToolBar("cmdToolBarHelp");
        // back() on an empty list is undefined, so a click that did nothing has to stop the test
        // here.
        ASSERT_FALSE(ui.calls().empty());
        // Looks at the last call alone, so other calls recorded before it do not matter. The topic
        // is recorded as text, hence the conversion.
        EXPECT_EQ(ui.calls().back(), (ui::testing::UiCall{CallKind::Help, {}, QString::number(topics[tab])}));
    }
    // The window is still on the last tab at this point. clickToolBar lets events run after the
    // click, so the close has been carried through when isLoaded is asked.
    clickToolBar("cmdToolBarExit");
    EXPECT_FALSE(supporting::frmItemSupportingFiles::isLoaded());
}

} // namespace

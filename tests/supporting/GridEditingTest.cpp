// Editing the lookup tables in their grids: the required rows, the delete questions, the database's
// refusals in the window's words, Enter wrapping to the next record, the character filters, the time
// periods' dates and the point-of-sale links' folder button.

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include "SupportingFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "supporting/core/SupportingTables.h"

namespace {

using namespace vesk;
using ui::Icon;
using ui::Message;
using ui::testing::letEventsRun;

const QString Duplicate = db::dberr::message(db::dberr::DuplicateKey);

Message message(const char* title, const QString& text, Icon icon)
{
    return Message{.title = QString::fromUtf8(title), .text = text, .icon = icon};
}

class GridEditingTest : public SupportingTest {
protected:
    // Makes the row of the table meeting the criterion the grid's current row, as a click on it does.
    ui::DataGrid& onRow(const char* gridName, const char* dataName, const QString& criterion)
    {
        ui::DataControl& table = data(dataName);
        table.recordset().findFirst(criterion);
        EXPECT_FALSE(table.recordset().noMatch()) << criterion.toStdString();
        table.repositioned();
        ui::DataGrid& shown = grid(gridName);
        shown.setFocus();
        letEventsRun();
        return shown;
    }
    ui::DataGrid& onNewRow(const char* gridName)
    {
        ui::DataGrid& shown = grid(gridName);
        clickCell(shown, shown.recordsetModel().recordRowCount(), 0);
        return shown;
    }
    // Types into a cell as the user does: a click there, F2, the text over the old one; the cell
    // stays open.
    QLineEdit& typeIntoCell(ui::DataGrid& shown, int row, int column, const QString& text)
    {
        clickCell(shown, row, column);
        ui::testing::pressKey(shown, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor)
            throw std::runtime_error("F2 opened no cell editor");
        ui::testing::replaceText(*editor, text);
        return *editor;
    }
    bool editable(ui::DataGrid& shown, int row, int column)
    {
        return shown.model()->flags(shown.model()->index(row, column)) & Qt::ItemIsEditable;
    }
    // The POS Links tab, with a link "BAR" beside the built-in "UNIV"; answers its grid.
    ui::DataGrid& openLinksWithBar()
    {
        execute(QStringLiteral(
            "INSERT INTO [POS Register Types] ([Register Type], [Module], [Report Class], [Input Path 32]) "
            "VALUES ('BAR', 'Aloha', 'Not Set', 'old')"));
        open(10);
        return grid("grdPOSTypes");
    }
    QString stored(const QString& sql)
    {
        db::Recordset row = company().openRecordset(sql, db::RecordsetType::Snapshot);
        return row.eof() ? QStringLiteral("(none)") : row.value(0).toText();
    }
    // A monthly time period of December 2012.
    void addDecember2012(const QString& name)
    {
        execute(QStringLiteral("INSERT INTO [Time Periods] ([Name], [Type], [Beginning Date], [Ending Date]) "
                               "VALUES ('%1', 'Monthly', #12/1/2012#, #12/31/2012#)")
                    .arg(name));
    }
    // A period's dates as the program writes them, with a time of day where one is stored.
    QString periodDates(const char* name)
    {
        db::Recordset row = company().openRecordset(
            QStringLiteral("SELECT [Beginning Date], [Ending Date] FROM [Time Periods] WHERE [Name] = ?"),
            db::RecordsetType::Snapshot, {Value(name)});
        if (row.eof())
            return QStringLiteral("(none)");
        return vb::dateText(row.value(0).toDate()) + u'-' + vb::dateText(row.value(1).toDate());
    }
};

// Each refusal of the database reaches the user in the table's own words, with the cursor on the
// column to correct; the row stays in the grid for the user to put right.
TEST_F(GridEditingTest, TheDatabasesRefusalsAreToldInTheTablesWords)
{
    struct Case {
        const char* name;
        int tab;
        const char* grid;
        const char* data;
        const char* criterion; // the row changed; none: a new row
        std::vector<std::pair<int, Value>> cells;
        Message expected;
        int column; // -1: wherever the cursor was
        bool databaseMessageFollows = false;
    };
    const Case cases[] = {
        {"duplicate class",
         0,
         "grdReportClasses",
         "datReportClasses",
         nullptr,
         {{0, Value("Food")}, {1, Value("Another food")}},
         message("Data Entry Error", QStringLiteral("This report class name is already in use- try another."),
                 Icon::Critical),
         0},
        {"blank class name",
         1,
         "grdStockClasses",
         "datStockClasses",
         "[Name] = 'Spare'",
         {{0, Value(QString())}},
         message(
             "Record Add or Change Error",
             QStringLiteral("Record not added or changed- the stock class name cannot be blank.  Try again."),
             Icon::Exclamation),
         -1},
        {"class without a name",
         2,
         "grdProductClasses",
         "datProductClasses",
         nullptr,
         {{1, Value("Nameless")}},
         message("Record Add or Change Error",
                 QStringLiteral("Record not added- the product class name cannot be blank.  Try again."),
                 Icon::Exclamation),
         -1},
        {"emptied location description",
         3,
         "grdLocations",
         "datLocations",
         "[Location] = 'BAR'",
         {{1, Value(QString())}},
         message("Record Add or Change Error",
                 QStringLiteral(
                     "Record not added or changed- the location description cannot be blank.  Try again."),
                 Icon::Exclamation),
         1},
        {"location without a name",
         3,
         "grdLocations",
         "datLocations",
         nullptr,
         {{1, Value("Patio")}},
         message("Record Add or Change Error",
                 QStringLiteral("Record not added- the location name cannot be blank.  Try again."),
                 Icon::Exclamation),
         -1},
        {"unknown report class",
         3,
         "grdLocations",
         "datLocations",
         "[Location] = 'BAR'",
         {{2, Value("NOPE")}},
         message("Record Add or Change Error",
                 QStringLiteral(
                     "Record not added or changed- you must select a report class from the pick list.  "
                     "Try again."),
                 Icon::Exclamation),
         2},
        {"blank abbreviation",
         4,
         "grdUnitNames",
         "datUnitNames",
         "[Unit Name] = 'Case'",
         {{1, Value(QString())}},
         message("Record Add or Change Error",
                 QStringLiteral(
                     "Record not added or changed- the unit abbreviation cannot be blank.  Try again."),
                 Icon::Exclamation),
         1},
        {"duplicate account",
         9,
         "grdAccounts",
         "datAccounts",
         nullptr,
         {{0, Value("N/S")}, {1, Value("Again")}},
         message("Data Entry Error", QStringLiteral("This account number is already in use- try another."),
                 Icon::Critical),
         0,
         true},
        {"duplicate rank",
         11,
         "grdPrefRanks",
         "datPrefRanks",
         nullptr,
         {{0, Value("N/S")}, {1, Value("Again")}},
         message("Data Entry Error", QStringLiteral("This preference rank is already in use- try another."),
                 Icon::Critical),
         0},
        {"blank measure abbreviation",
         5,
         "grdUseUnits",
         "datUseUnits",
         "[Unit Name] = 'Cup'",
         {{1, Value(QString())}},
         message("Record Add or Change Error",
                 QStringLiteral(
                     "Record not added or changed- the measure abbreviation cannot be blank.  Try again."),
                 Icon::Exclamation),
         1,
         true},
        {"duplicate measure",
         5,
         "grdUseUnits",
         "datUseUnits",
         nullptr,
         {{0, Value("Ounce")}, {1, Value("Oz")}, {3, Value(1.0)}},
         message("Data Entry Error", QStringLiteral("This measure name is already in use- try another."),
                 Icon::Critical),
         0,
         true},
        {"period length 0",
         6,
         "grdPeriodTypes",
         "datPeriodTypes",
         nullptr,
         {{0, Value("Fortnight")}, {1, Value(qint16(0))}},
         message("Record Add or Change Error",
                 QStringLiteral(
                     "Record not added or changed- the time period length must be a number greater than "
                     "zero.  Try again."),
                 Icon::Exclamation),
         1},
        {"duplicate time period",
         7,
         "grdTimePeriods",
         "datTimePeriods",
         nullptr,
         {{0, Value("Not Set")}},
         message("Data Entry Error", QStringLiteral("This time period name is already in use- try another."),
                 Icon::Critical),
         0},
        {"duplicate link",
         10,
         "grdPOSTypes",
         "datPOSTypes",
         nullptr,
         {{0, Value("UNIV")}, {1, Value("Aloha")}},
         message("Data Entry Error", QStringLiteral("This link name is already in use- try another."),
                 Icon::Critical),
         0},
        {"link with an emptied module",
         10,
         "grdPOSTypes",
         "datPOSTypes",
         nullptr,
         {{0, Value("BAR")}, {1, Value(QString())}},
         message(
             "Record Add or Change Error",
             QStringLiteral("Record not added or changed- the POS Module name cannot be blank.  Try again."),
             Icon::Exclamation),
         1},
    };
    execute(QStringLiteral(
        "INSERT INTO [Stock Classes] ([Name], [Description]) VALUES ('Spare', 'Spare parts')"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.tab);
        ui.clearCalls();
        ui::DataGrid& shown =
            c.criterion ? onRow(c.grid, c.data, QString::fromUtf8(c.criterion)) : onNewRow(c.grid);
        const int row = shown.currentRow();
        for (const auto& [column, value] : c.cells)
            shown.setColumnValue(column, value);
        ui.answerMessage(ui::Answer::OK);
        if (c.databaseMessageFollows)
            ui.answerMessage(ui::Answer::OK);
        clickCell(shown, row == 0 ? 1 : 0, 0);

        ASSERT_EQ(ui.messages().size(), c.databaseMessageFollows ? 2u : 1u);
        EXPECT_EQ(ui.messages()[0], c.expected);
        if (c.databaseMessageFollows) {
            EXPECT_EQ(ui.messages()[1].icon, Icon::Exclamation) << "the database's own message";
        }
        EXPECT_EQ(shown.currentRow(), row) << "the refused row stays current";
        EXPECT_TRUE(shown.hasPendingEdit()) << "with the user's values";
        if (c.column >= 0) {
            EXPECT_EQ(shown.currentColumn(), c.column);
        }
        shown.cancelRow();
        window().Unload();
        letEventsRun();
    }
}

// A refusal no table names passes silently where the window takes over the grid's messages, and
// shows the database's own words where the grid keeps them.
TEST_F(GridEditingTest, ARefusalNoTableNamesIsSilentExceptWhereTheGridShowsItsOwn)
{
    open(3);
    // A description longer than its field, which no message names (typing cannot get there).
    ui::DataGrid& locations = onRow("grdLocations", "datLocations", QStringLiteral("[Location] = 'BAR'"));
    locations.setColumnValue(1, Value("A description far too long for its field"));
    clickCell(locations, rowOf(locations, 0, QStringLiteral("DRY")), 0);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(locations.hasPendingEdit());
    locations.cancelRow();

    chooseTab(9);
    ui::DataGrid& accounts = onRow("grdAccounts", "datAccounts", QStringLiteral("[Account Number] = 'N/S'"));
    accounts.setColumnValue(2, Value("DC"));
    ui.answerMessage(ui::Answer::OK);
    clickCell(accounts, accounts.recordsetModel().recordRowCount(), 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, db::dberr::message(db::dberr::FieldTooSmall));
    accounts.cancelRow();
}

// Text typed into a number or date cell that the database cannot convert.
TEST_F(GridEditingTest, ValuesOfTheWrongKindAreToldInTheTablesWords)
{
    execute(
        QStringLiteral("INSERT INTO [Time Periods] ([Name], [Type], [Beginning Date], [Ending Date]) VALUES "
                       "('P2012', 'Monthly', #12/1/2012#, #12/31/2012#)"));
    open(5);
    ui::DataGrid& measures = onRow("grdUseUnits", "datUseUnits", QStringLiteral("[Unit Name] = 'Cup'"));
    QLineEdit& factor = typeIntoCell(measures, measures.currentRow(), 3, QStringLiteral("1.2.3"));
    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    clickCell(measures, measures.currentRow(), 0);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(
        ui.messages()[0],
        message("Use Units Conversion Factor Invalid Value",
                QStringLiteral("The conversion factor must be a number and cannot be left blank.  Enter a "
                               "number and try again."),
                Icon::Exclamation));
    // The grid names the column; the cell keeps what was typed.
    EXPECT_EQ(
        ui.messages()[1],
        message("Entry Not Stored",
                QStringLiteral("The Conversion Factor '1.2.3' is not a number.  Type a number, or press "
                               "Esc to keep what the cell held."),
                Icon::Exclamation));
    EXPECT_EQ(measures.currentColumn(), 3);
    EXPECT_EQ(stored(QStringLiteral("SELECT [LCD Conversion] FROM [Use Units] WHERE [Unit Name] = 'Cup'")),
              QStringLiteral("8"));
    // Esc gives the cell back what it held; only then may the tab change without the row.
    ui::testing::pressKey(factor, Qt::Key_Escape);
    measures.cancelRow();

    ui.clearCalls();
    chooseTab(7);
    ui::DataGrid& periods = grid("grdTimePeriods");
    const int p2012 = rowOf(periods, 0, QStringLiteral("P2012"));
    typeIntoCell(periods, p2012, 2, QStringLiteral("someday"));
    ui.answerMessage(ui::Answer::OK);
    clickCell(periods, p2012, 4);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0],
        message("Date Data Entry Error",
                QStringLiteral("You must enter valid dates in the beginning and ending date fields using the "
                               "MM/DD/YYYY US-date format.  Try again."),
                Icon::Critical));
}

// The grid's Delete key: the required rows stay, every other row is asked for; a row that items use is
// kept by the database and the window says why.
TEST_F(GridEditingTest, TheDeleteKeyAsksAndKeepsRequiredAndUsedRows)
{
    execute(QStringLiteral(
        "INSERT INTO [Preference Ranks] ([Preference Rank], [Description]) VALUES ('A', 'First')"));
    execute(QStringLiteral("UPDATE Items SET [Preference Rank] = 'A'"));
    execute(QStringLiteral("INSERT INTO [Time Periods] ([Name], [Type]) VALUES ('P2012', 'Monthly')"));
    struct Case {
        int tab;
        const char* grid;
        const char* data;
        const char* criterion;
        const char* table; // where the row is looked for afterwards
        Message first;
        ui::Answer answer;
        const char* inUse; // the second message, when the database keeps the row
        bool deleted;
    };
    const auto question = [](const char* title, const char* key) {
        return Message{
            .title = QString::fromUtf8(title),
            .text = QStringLiteral("Are you sure you want to delete '%1'?").arg(QString::fromUtf8(key)),
            .buttons = ui::Buttons::OKCancel,
            .defaultButton = ui::DefaultButton::Second};
    };
    const auto required = [](const char* text) {
        return message("Can't Delete Required Record", QString::fromUtf8(text), Icon::Critical);
    };
    const Case cases[] = {
        {0, "grdReportClasses", "datReportClasses", "[Name] = 'Not Set'",
         "[Report Classes] WHERE [Name] = 'Not Set'",
         required("Can't delete 'Not Set' record - it is required."), ui::Answer::OK, nullptr, false},
        {11, "grdPrefRanks", "datPrefRanks", "[Preference Rank] = 'N/S'",
         "[Preference Ranks] WHERE [Preference Rank] = 'N/S'",
         required("Can't delete 'N/S' ('Not Set') record - it is required."), ui::Answer::OK, nullptr, false},
        {6, "grdPeriodTypes", "datPeriodTypes", "[Name] = 'Weekly'",
         "[Time Period Types] WHERE [Name] = 'Weekly'",
         required("Can't delete 'Weekly' record - it is required."), ui::Answer::OK, nullptr, false},
        {10, "grdPOSTypes", "datPOSTypes", "[Register Type] = 'UNIV'",
         "[POS Register Types] WHERE [Register Type] = 'UNIV'",
         required("Can't delete 'UNIV' record - it is required."), ui::Answer::OK, nullptr, false},
        // The unit names and accounts guard no row, not even their 'Not Set' and 'N/S'.
        {4, "grdUnitNames", "datUnitNames", "[Unit Name] = 'Not Set'",
         "[Unit Names] WHERE [Unit Name] = 'Not Set'", question("Unit Name Delete", "Not Set"),
         ui::Answer::OK, nullptr, true},
        {9, "grdAccounts", "datAccounts", "[Account Number] = 'N/S'",
         "[Chart of Accounts] WHERE [Account Number] = 'N/S'", question("Chart of Accounts Delete", "N/S"),
         ui::Answer::Cancel, nullptr, false},
        {5, "grdUseUnits", "datUseUnits", "[Unit Name] = 'Ounce'", "[Use Units] WHERE [Unit Name] = 'Ounce'",
         question("Measures Delete", "Ounce"), ui::Answer::OK, nullptr, true},
        {7, "grdTimePeriods", "datTimePeriods", "[Name] = 'P2012'", "[Time Periods] WHERE [Name] = 'P2012'",
         question("Time Period Delete", "P2012"), ui::Answer::OK, nullptr, true},
        {3, "grdLocations", "datLocations", "[Location] = 'BAR'", "[Locations] WHERE [Location] = 'BAR'",
         question("Location Delete", "BAR"), ui::Answer::OK,
         "Not deleted- BAR is used in at least one item record.  'Search and replace' the class in the item "
         "file "
         "and then you can delete it.",
         false},
        {11, "grdPrefRanks", "datPrefRanks", "[Preference Rank] = 'A'",
         "[Preference Ranks] WHERE [Preference Rank] = 'A'", question("Measures Delete", "A"), ui::Answer::OK,
         "Not deleted- 'A' is used in at least one item record.  'Search and replace' the class in the item "
         "file "
         "and then you can delete it.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criterion);
        open(c.tab);
        ui.clearCalls();
        ui::DataGrid& shown = onRow(c.grid, c.data, QString::fromUtf8(c.criterion));
        if (c.first.buttons == ui::Buttons::OKCancel)
            ui.answerMessage(c.answer);
        else
            ui.answerMessage(ui::Answer::OK);
        if (c.inUse)
            ui.answerMessage(ui::Answer::OK);
        ui::testing::pressKey(shown, Qt::Key_Delete);
        letEventsRun();

        ASSERT_EQ(ui.messages().size(), c.inUse ? 2u : 1u);
        EXPECT_EQ(ui.messages()[0], c.first);
        if (c.inUse) {
            EXPECT_EQ(ui.messages()[1],
                      message("Record Delete Error", QString::fromUtf8(c.inUse), Icon::Exclamation));
        }
        EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(c.table)),
                  c.deleted ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_TRUE(shown.hasFocus() || shown.isAncestorOf(QApplication::focusWidget()));
        window().Unload();
        letEventsRun();
    }
}

// A required row can be read and chosen but takes no typing; the new row after it does.
TEST_F(GridEditingTest, RequiredRowsTakeNoTyping)
{
    const struct {
        int tab;
        const char* grid;
        const char* required;
        const char* other; // a row anyone may change; null where the table has none to spare
    } cases[] = {
        {0, "grdReportClasses", "Not Set", "Food"}, {3, "grdLocations", "Not Set", "BAR"},
        {6, "grdPeriodTypes", "Monthly", nullptr},  {10, "grdPOSTypes", "UNIV", nullptr},
        {11, "grdPrefRanks", "N/S", nullptr},       {9, "grdAccounts", nullptr, "N/S"},
        {4, "grdUnitNames", nullptr, "Not Set"},
    };
    execute(QStringLiteral(
        "INSERT INTO [Time Period Types] ([Name], [Length], [Period]) VALUES ('Season', 3, 'M')"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        open(c.tab);
        ui::DataGrid& shown = grid(c.grid);
        const int newRow = shown.recordsetModel().recordRowCount();
        if (c.required) {
            const int row = rowOf(shown, 0, QString::fromUtf8(c.required));
            clickCell(shown, row, 1);
            EXPECT_FALSE(editable(shown, row, 0));
            EXPECT_FALSE(editable(shown, row, 1));
            clickCell(shown, newRow, 1);
            EXPECT_TRUE(editable(shown, newRow, 0)) << "the new row after it";
        }
        if (c.other) {
            const int row = rowOf(shown, 0, QString::fromUtf8(c.other));
            clickCell(shown, row, 1);
            EXPECT_TRUE(editable(shown, row, 1));
        }
        window().Unload();
        letEventsRun();
    }
    // A period type of the user's own is changed like any row.
    open(6);
    ui::DataGrid& types = grid("grdPeriodTypes");
    clickCell(types, rowOf(types, 0, QStringLiteral("Season")), 1);
    EXPECT_TRUE(editable(types, types.currentRow(), 1));
}

// Enter in the last column saves the row and goes on to the first column of the next record; on the
// last row above the new row only when the row is complete.
TEST_F(GridEditingTest, EnterInTheLastColumnGoesOnToTheNextRecord)
{
    execute(QStringLiteral("INSERT INTO Locations ([Location], [Description], [Report Class]) VALUES "
                           "('PATIO', 'Patio', 'Food')"));
    // A window tall enough to show every location and the new row below them.
    mainWindow().resize(1200, 900);
    letEventsRun();
    open(3);
    ui::DataGrid& locations = grid("grdLocations");
    const int bar = rowOf(locations, 0, QStringLiteral("BAR"));
    QLineEdit& editor = typeIntoCell(locations, bar, 2, QStringLiteral("Beer"));
    ui::testing::pressKey(editor, Qt::Key_Return);
    letEventsRun();
    EXPECT_EQ(stored(QStringLiteral("SELECT [Report Class] FROM Locations WHERE [Location] = 'BAR'")),
              QStringLiteral("Beer"));
    EXPECT_EQ(locations.currentRow(), bar + 1);
    EXPECT_EQ(locations.currentColumn(), 0);

    // The last record above the new row, its report class emptied: Enter stays.
    const int last = locations.recordsetModel().recordRowCount() - 1;
    ASSERT_EQ(locations.displayedRow(), locations.currentRow() - locations.rowAt(0));
    clickCell(locations, last, 2);
    ASSERT_EQ(locations.displayedRow(), locations.displayedRowCount() - 2);
    locations.setColumnValue(2, Value::null());
    ui::testing::pressKey(locations, Qt::Key_Return);
    EXPECT_EQ(locations.currentRow(), last);
    EXPECT_EQ(locations.currentColumn(), 2);
    locations.setColumnValue(2, Value("Food"));
    ui::testing::pressKey(locations, Qt::Key_Return);
    EXPECT_TRUE(locations.isOnAddNewRow());
    EXPECT_EQ(locations.currentColumn(), 0);
    EXPECT_TRUE(ui.messages().empty());

    // A row the database refuses keeps the cursor, with the message of the Enter key.
    const int patio = rowOf(locations, 0, QStringLiteral("PATIO"));
    clickCell(locations, patio, 0);
    locations.setColumnValue(0, Value("DRY"));
    clickCell(locations, patio, 2);
    ui.answerMessage(ui::Answer::OK);
    ui::testing::pressKey(locations, Qt::Key_Return);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0],
        message("Report Class Name Already Used",
                QStringLiteral("Can't add this new record- the name is already in use.  Change the name and "
                               "try again."),
                Icon::Exclamation));
    EXPECT_EQ(locations.currentRow(), patio);
    EXPECT_EQ(locations.currentColumn(), 0);
    locations.cancelRow();
}

// A report class that is no report class, typed on a location: Enter in the last column tells it as
// leaving the row does, with the cursor on the report class to choose one from the pick list.
TEST_F(GridEditingTest, EnterOnAnUnknownReportClassAsksForOneFromThePickList)
{
    open(3);
    ui::DataGrid& locations = grid("grdLocations");
    const int bar = rowOf(locations, 0, QStringLiteral("BAR"));
    QLineEdit& editor = typeIntoCell(locations, bar, 2, QStringLiteral("Nonesuch"));
    ui.answerMessage(ui::Answer::OK);
    ui::testing::pressKey(editor, Qt::Key_Return);
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0],
              message("Record Add or Change Error",
                      QStringLiteral("Record not added or changed- you must select a report class from the "
                                     "pick list.  Try again."),
                      Icon::Exclamation));
    EXPECT_EQ(locations.currentRow(), bar);
    EXPECT_EQ(locations.currentColumn(), 2);
    EXPECT_NE(stored(QStringLiteral("SELECT [Report Class] FROM Locations WHERE [Location] = 'BAR'")),
              QStringLiteral("Nonesuch"));
    locations.cancelRow();
}

// A row added through the new row: the cursor waits on the new row below it, and the finder lists it.
TEST_F(GridEditingTest, ARowAddedOnTheNewRowIsListedAndTheCursorWaitsForTheNext)
{
    open(11);
    ui::DataGrid& ranks = grid("grdPrefRanks");
    const int newRow = ranks.recordsetModel().recordRowCount();
    typeIntoCell(ranks, newRow, 0, QStringLiteral("TOP"));
    QLineEdit& editor = typeIntoCell(ranks, newRow, 1, QStringLiteral("Preferred vendor"));
    ui::testing::pressKey(editor, Qt::Key_Return);
    letEventsRun();
    EXPECT_EQ(stored(QStringLiteral(
                  "SELECT [Description] FROM [Preference Ranks] WHERE [Preference Rank] = 'TOP'")),
              QStringLiteral("Preferred vendor"));
    EXPECT_EQ(ranks.currentRow(), newRow + 1);
    EXPECT_TRUE(ranks.isOnAddNewRow());
    EXPECT_EQ(ranks.currentColumn(), 0);
    EXPECT_GE(rowOf(pickList(), 0, QStringLiteral("TOP")), 0) << "the finder lists the new rank";
    EXPECT_EQ(data("datPrefRanks").caption(), QStringLiteral("New of %1").arg(newRow + 1))
        << "the record position counts the stored row";

    // A deleted row leaves the finder and the count.
    clickCell(ranks, rowOf(ranks, 0, QStringLiteral("TOP")), 0);
    ui.answerMessage(ui::Answer::OK);
    ui::testing::pressKey(ranks, Qt::Key_Delete);
    letEventsRun();
    EXPECT_EQ(rowOf(pickList(), 0, QStringLiteral("TOP")), -1);
    EXPECT_TRUE(data("datPrefRanks").caption().endsWith(QStringLiteral(" of %1").arg(newRow)))
        << data("datPrefRanks").caption().toStdString();
}

// A click on a record selector chooses the row, and the grid takes the keys.
TEST_F(GridEditingTest, ARecordSelectorChoosesTheRowForTheDeleteKey)
{
    execute(QStringLiteral(
        "INSERT INTO [Chart of Accounts] ([Account Number], [Description]) VALUES ('Z100', 'Sales')"));
    open(9);
    ui::DataGrid& accounts = grid("grdAccounts");
    findBox().setFocus();
    const int row = rowOf(accounts, 0, QStringLiteral("Z100"));
    ASSERT_NE(row, accounts.currentRow());
    QHeaderView* selectors = accounts.verticalHeader();
    QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {},
                      QPoint(selectors->width() / 2,
                             selectors->sectionViewportPosition(row) + selectors->sectionSize(row) / 2));
    letEventsRun();
    EXPECT_EQ(accounts.currentRow(), row);
    EXPECT_EQ(accounts.selectedRowCount(), 1);
    EXPECT_TRUE(accounts.hasFocus());
    ui.answerMessage(ui::Answer::OK);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    letEventsRun();
    EXPECT_EQ(
        stored(QStringLiteral("SELECT COUNT(*) FROM [Chart of Accounts] WHERE [Account Number] = 'Z100'")),
        QStringLiteral("0"));
}

// A period type's length is a whole number and a measure's conversion factor a number. Typed key by key,
// an entry that holds any other character reaches the cell whole, and storing it is refused in words
// that name the column and what to type: "1,5" is never 15, nor "1a2" 12. The cell keeps the entry, the
// table keeps its value, and Esc gives the cell back. A name takes any character.
TEST_F(GridEditingTest, ALengthOrAConversionFactorThatIsNoNumberIsRefusedWholeAndKeptInItsCell)
{
    execute(QStringLiteral(
        "INSERT INTO [Time Period Types] ([Name], [Length], [Period]) VALUES ('Season', 3, 'M')"));
    const QString length = QStringLiteral("SELECT [Length] FROM [Time Period Types] WHERE [Name] = 'Season'");
    const QString factor =
        QStringLiteral("SELECT [LCD Conversion] FROM [Use Units] WHERE [Unit Name] = 'Cup'");
    const struct {
        int tab;
        const char* grid;
        const char* row;
        int column;
        const char* typed;
        const QString& stored;
        const char* asWhat; // nothing for a cell that takes any text
    } cases[] = {
        {6, "grdPeriodTypes", "Season", 1, "1a2", length, "a whole number"},
        {6, "grdPeriodTypes", "Season", 1, "1.5", length, "a whole number"},
        {5, "grdUseUnits", "Cup", 3, "1,5", factor, "a number"},
        {5, "grdUseUnits", "Cup", 3, "12 oz", factor, "a number"},
        {5, "grdUseUnits", "Cup", 1, "C-p!", factor, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        const QString before = stored(c.stored);
        open(c.tab);
        ui::DataGrid& shown = grid(c.grid);
        ui.clearCalls();
        QLineEdit& editor =
            typeIntoCell(shown, rowOf(shown, 0, QString::fromUtf8(c.row)), c.column, QString());
        ui::testing::typeText(editor, typed);
        EXPECT_EQ(editor.text(), typed);
        if (c.asWhat) {
            ui.answerMessage(ui::Answer::OK);
            QTest::keyClick(&editor, Qt::Key_Return);
            letEventsRun();
            const QString caption = shown.column(c.column).caption;
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(
                ui.messages()[0],
                message("Entry Not Stored",
                        QStringLiteral("The %1 '%2' is not %3.  Type the %4 as %3, or press Esc to keep "
                                       "what the cell held.")
                            .arg(caption, typed, QString::fromUtf8(c.asWhat), caption.toLower()),
                        Icon::Exclamation));
            EXPECT_EQ(beeps(), 1);
            auto* kept = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(kept->text(), typed);
            EXPECT_EQ(stored(c.stored), before);
            ui::testing::pressKey(*kept, Qt::Key_Escape);
        } else {
            EXPECT_TRUE(ui.messages().empty());
            ui::testing::pressKey(editor, Qt::Key_Escape);
        }
        shown.cancelRow();
        EXPECT_EQ(stored(c.stored), before);
        window().Unload();
        letEventsRun();
    }
}

// A paste brings its characters at once: an entry the column cannot take is refused in the same words,
// the cell keeps what was pasted to be mended, and an entry it can take goes in.
TEST_F(GridEditingTest, APastedEntryMeetsTheFigureRule)
{
    execute(QStringLiteral(
        "INSERT INTO [Time Period Types] ([Name], [Length], [Period]) VALUES ('Season', 3, 'M')"));
    open(6);
    ui::DataGrid& types = grid("grdPeriodTypes");
    const int season = rowOf(types, 0, QStringLiteral("Season"));
    typeIntoCell(types, season, 1, QString());
    const auto paste = [&](const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), text) << "the paste reached the cell";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        letEventsRun();
    };
    ui.answerMessage(ui::Answer::OK);
    paste(QStringLiteral("1a2"));
    ASSERT_EQ(ui.messages().size(), 1u);
    const QString caption = types.column(1).caption;
    EXPECT_EQ(ui.messages()[0],
              message("Entry Not Stored",
                      QStringLiteral("The %1 '1a2' is not a whole number.  Type the %2 as a whole number, or "
                                     "press Esc to keep what the cell held.")
                          .arg(caption, caption.toLower()),
                      Icon::Exclamation));
    EXPECT_EQ(beeps(), 1);
    auto* kept = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->text(), QStringLiteral("1a2")) << "the cell keeps the paste";
    EXPECT_EQ(stored(QStringLiteral("SELECT [Length] FROM [Time Period Types] WHERE [Name] = 'Season'")),
              QStringLiteral("3"));

    paste(QStringLiteral("12"));
    types.saveRow();
    EXPECT_EQ(stored(QStringLiteral("SELECT [Length] FROM [Time Period Types] WHERE [Name] = 'Season'")),
              QStringLiteral("12"));
    EXPECT_EQ(ui.messages().size(), 1u);
}

// A time period's dates lose their time of day; an ending before the beginning keeps the row.
TEST_F(GridEditingTest, ATimePeriodEndsNoEarlierThanItBeginsAndHoldsDaysOnly)
{
    // P2012 well above the new row, where Enter in the last column goes on to the next record.
    for (const char* name : {"P2012", "P2013", "P2014"})
        addDecember2012(QString::fromLatin1(name));
    open(7);
    ui::DataGrid& periods = grid("grdTimePeriods");
    const int p2012 = rowOf(periods, 0, QStringLiteral("P2012"));

    typeIntoCell(periods, p2012, 2, QStringLiteral("12/5/2012 14:30"));
    typeIntoCell(periods, p2012, 3, QStringLiteral("12/5/2012"));
    clickCell(periods, rowOf(periods, 0, QStringLiteral("Not Set")), 0);
    EXPECT_EQ(periodDates("P2012"), QStringLiteral("12/5/2012-12/5/2012")) << "one day, no time";

    typeIntoCell(periods, p2012, 3, QStringLiteral("12/4/2012"));
    ui.answerMessage(ui::Answer::OK);
    clickCell(periods, rowOf(periods, 0, QStringLiteral("Not Set")), 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0],
        message("Bad Date or Date Format",
                QStringLiteral("Start date is after the end date- enter new dates in MM/DD/YYYY format."),
                Icon::Exclamation));
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(periods.currentRow(), p2012);
    EXPECT_EQ(periods.currentColumn(), 2);
    EXPECT_EQ(periodDates("P2012"), QStringLiteral("12/5/2012-12/5/2012"));

    // Enter in the last column meets the same check, then tells that the move was cancelled.
    clickCell(periods, p2012, 7);
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    ui::testing::pressKey(periods, Qt::Key_Return);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Bad Date or Date Format"));
    EXPECT_EQ(
        ui.messages()[1],
        message("Bad Record Change",
                QStringLiteral("The name cannot already be in use and the description cannot be blank.  "
                               "Correct and try again"),
                Icon::Critical));
    periods.cancelRow();

    // A new period left with the dates the table gives it is one day, today, without time.
    const int newRow = periods.recordsetModel().recordRowCount();
    typeIntoCell(periods, newRow, 0, QStringLiteral("TODAY1"));
    clickCell(periods, p2012, 0);
    const QString today = vb::dateText(DateTime::today());
    EXPECT_EQ(periodDates("TODAY1"), today + u'-' + today);
    EXPECT_EQ(
        stored(QStringLiteral("SELECT [Class] & [Current Period Flag] & [Prior Period Flag] & [YTD Period "
                              "Flag] FROM [Time Periods] WHERE [Name] = 'TODAY1'")),
        QStringLiteral("UNNN"));
}

// A read-only cell takes no typing: clicks, F2, keys and Enter on every such cell of every grid leave
// the tables as they were, the finder's included.
TEST_F(GridEditingTest, ReadOnlyCellsStoreNothing)
{
    addDecember2012(QStringLiteral("P2012"));
    execute(QStringLiteral("INSERT INTO [POS Register Types] ([Register Type], [Module], [Report Class]) "
                           "VALUES ('BAR', 'Aloha', 'Food')"));
    const auto tryToType = [this](ui::DataGrid& shown, int row, int column) {
        clickCell(shown, row, column);
        ui::testing::pressKey(shown, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Z9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        letEventsRun();
    };
    int lockedCells = 0;
    for (const supporting::SupportingTable& table : supporting::supportingTables()) {
        if (table.tab == supporting::SupportingTab::VendorCustomer)
            continue;
        SCOPED_TRACE(table.grid);
        open(supporting::tabIndex(table.tab));
        const QString source = QString::fromUtf8(table.recordSource);
        const QString tableName =
            source.startsWith(u"SELECT") ? source.section(u'[', 1, 1).section(u']', 0, 0) : source;
        const QStringList before = rowsOf(tableName);
        ui::DataGrid& shown = grid(table.grid);
        for (int row : {0, shown.recordsetModel().recordRowCount() - 1}) {
            for (int column = 0; column < shown.model()->columnCount(); ++column) {
                if (shown.isColumnHidden(column) || editable(shown, row, column))
                    continue;
                SCOPED_TRACE(column);
                ++lockedCells;
                tryToType(shown, row, column);
                EXPECT_FALSE(shown.hasPendingEdit());
            }
        }
        ui::DataGrid& finderGrid = pickList();
        for (int column = 0; column < finderGrid.model()->columnCount(); ++column) {
            if (finderGrid.isColumnHidden(column) || finderGrid.model()->rowCount() == 0)
                continue;
            EXPECT_FALSE(editable(finderGrid, 0, column)) << "finder column " << column;
            tryToType(finderGrid, 0, column);
        }
        EXPECT_EQ(rowsOf(tableName), before);
        EXPECT_TRUE(ui.messages().empty());
        window().Unload();
        letEventsRun();
    }
    EXPECT_GT(lockedCells, 0);
}

// The navigator's arrows leave a time period through its checks as the grid's own moves do.
TEST_F(GridEditingTest, TheNavigatorLeavesATimePeriodThroughItsChecks)
{
    addDecember2012(QStringLiteral("P2012"));
    open(7);
    ui::DataGrid& periods = grid("grdTimePeriods");
    const int p2012 = rowOf(periods, 0, QStringLiteral("P2012"));
    typeIntoCell(periods, p2012, 3, QStringLiteral("11/30/2012"));
    ui.answerMessage(ui::Answer::OK);
    ui::testing::click(*data("datTimePeriods").findChild<QAbstractButton*>(QStringLiteral("first")));
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Bad Date or Date Format"));
    EXPECT_EQ(periods.currentRow(), p2012);
    EXPECT_TRUE(periods.hasPendingEdit()) << "the dates stay for the user to correct";
    EXPECT_EQ(periodDates("P2012"), QStringLiteral("12/1/2012-12/31/2012"));

    typeIntoCell(periods, p2012, 3, QStringLiteral("12/15/2012"));
    ui::testing::click(*data("datTimePeriods").findChild<QAbstractButton*>(QStringLiteral("first")));
    letEventsRun();
    EXPECT_EQ(periodDates("P2012"), QStringLiteral("12/1/2012-12/15/2012"));
    EXPECT_EQ(periods.currentRow(), 0);
}

// Another tab leaves the row being typed as leaving the row does: stored, or the user is taken back to
// put it right.
TEST_F(GridEditingTest, AnotherTabStoresTheRowBeingTyped)
{
    open(3);
    ui::DataGrid& locations = grid("grdLocations");
    typeIntoCell(locations, rowOf(locations, 0, QStringLiteral("BAR")), 1, QStringLiteral("Front Bar"));
    chooseTab(4);
    EXPECT_EQ(stored(QStringLiteral("SELECT [Description] FROM [Locations] WHERE [Location] = 'BAR'")),
              QStringLiteral("Front Bar"));
    EXPECT_EQ(tabs().currentTab(), 4);

    chooseTab(3);
    typeIntoCell(locations, rowOf(locations, 0, QStringLiteral("BAR")), 2, QStringLiteral("NOPE"));
    ui.answerMessage(ui::Answer::OK);
    chooseTab(4);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Record Add or Change Error"));
    EXPECT_EQ(tabs().currentTab(), 3) << "back on the row to correct";
    EXPECT_TRUE(locations.hasPendingEdit());
    EXPECT_EQ(stored(QStringLiteral("SELECT [Report Class] FROM [Locations] WHERE [Location] = 'BAR'")),
              QStringLiteral("Liquor"));
    locations.cancelRow();
}

// Tab in a cell goes on to the next cell of the row: the row being typed is never left behind with the
// focus going elsewhere.
TEST_F(GridEditingTest, TabMovesToTheNextCellAndKeepsTheRowInTheGrid)
{
    open(3);
    ui::DataGrid& locations = grid("grdLocations");
    const int newRow = locations.recordsetModel().recordRowCount();
    QLineEdit& editor = typeIntoCell(locations, newRow, 0, QStringLiteral("PATIO"));
    QTest::keyClick(&editor, Qt::Key_Tab);
    letEventsRun();
    EXPECT_TRUE(locations.isAncestorOf(QApplication::focusWidget()) || locations.hasFocus());
    EXPECT_EQ(locations.currentRow(), newRow);
    EXPECT_EQ(locations.currentColumn(), 1);
    EXPECT_TRUE(locations.hasPendingEdit());
    EXPECT_EQ(stored(QStringLiteral("SELECT [Location] FROM [Locations] WHERE [Location] = 'PATIO'")),
              QStringLiteral("(none)"));
    locations.cancelRow();
}

// A new row typed cell by cell with Tab after each: Tab out of its last cell stores it, and the cursor
// waits on the new row below it, so that the keys typed next begin the next row; no stored row takes
// them.
TEST_F(GridEditingTest, TabOutOfANewRowStoresItAndTheKeysTypedNextBeginTheNextRow)
{
    struct Case {
        int tab;
        const char* grid;
        const char* table;
        QStringList typed;
        QString stored; // the stored row, as rowsOf gives it
    };
    const Case cases[] = {
        {3, "grdLocations", "Locations", {"PATIO", "Patio", "Food"}, "PATIO|Patio|Food"},
        {4, "grdUnitNames", "Unit Names", {"Crate", "Cr"}, "Crate|Cr"},
        {11, "grdPrefRanks", "Preference Ranks", {"TOP", "Preferred vendor"}, "TOP|Preferred vendor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        open(c.tab);
        ui::DataGrid& shown = grid(c.grid);
        const QStringList before = rowsOf(QString::fromLatin1(c.table));
        const int newRow = shown.recordsetModel().recordRowCount();
        clickCell(shown, newRow, 0);
        for (const QString& typed : c.typed) {
            ui::testing::typeWhereFocused(typed);
            ui::testing::pressKeyWhereFocused(Qt::Key_Tab);
            letEventsRun();
        }
        QStringList after = rowsOf(QString::fromLatin1(c.table));
        for (const QString& row : before)
            after.removeOne(row);
        ASSERT_EQ(after.size(), 1);
        EXPECT_TRUE(after[0].contains(c.stored)) << after[0].toStdString();
        EXPECT_TRUE(shown.isOnAddNewRow());
        EXPECT_EQ(shown.currentRow(), newRow + 1);
        EXPECT_EQ(shown.currentColumn(), 0);

        ui::testing::typeWhereFocused(QStringLiteral("NEXT"));
        const auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(shown.isAncestorOf(editor));
        EXPECT_EQ(editor->text(), QStringLiteral("NEXT"));
        EXPECT_EQ(shown.currentRow(), newRow + 1);
        ui::testing::pressKeyWhereFocused(Qt::Key_Escape);
        ui::testing::pressKeyWhereFocused(Qt::Key_Escape);
        letEventsRun();
        EXPECT_EQ(rowsOf(QString::fromLatin1(c.table)).size(), before.size() + 1);
        EXPECT_TRUE(ui.messages().empty());
    }
}

// A location's report class is typed as the finder lists the classes, by its description, or by its
// name; the location stores the class's name. The text is read as the list window's class box reads it:
// a whole description before a name that begins it, the class the location held while the text still
// names it. A text that names no class is refused when the row is stored.
TEST_F(GridEditingTest, ALocationsReportClassIsTypedByItsDescriptionOrItsName)
{
    // "Cellar" is the description of one class and the name of another; "Wine Cellar" is a whole
    // description and the beginning of one listed before it.
    for (const char* values : {"'Aged', 'Wine Cellar Aged', 'Beverage'", "'Cellar', 'Wine Cellar', 'Beverage'",
                               "'Reserve', 'Cellar', 'Beverage'"})
        execute(QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description], [Category]) VALUES (%1)")
                    .arg(QString::fromLatin1(values)));
    struct Case {
        const char* typed;
        const char* stored; // nullptr: refused, the location keeps its class
    };
    const Case cases[] = {
        {"Non-Alcoholic Beverages", "Beverage"},
        {"Beverage", "Beverage"},
        {"paper", "Supplies"},
        {"non-alc", "Beverage"},
        {"li", "Liquor"},
        {"Beer", "Beer"},
        {"Cellar", "Reserve"},
        {"Wine Cellar", "Cellar"},
        {"Nonesuch", nullptr},
    };
    open(3);
    ui::DataGrid& locations = grid("grdLocations");
    const auto barsClass = [this] {
        return stored(QStringLiteral("SELECT [Report Class] FROM Locations WHERE [Location] = 'BAR'"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString before = barsClass();
        clickCell(locations, rowOf(locations, 0, QStringLiteral("BAR")), 2);
        ui::testing::typeWhereFocused(QString::fromLatin1(c.typed));
        if (!c.stored)
            ui.answerMessage(ui::Answer::OK);
        ui::testing::pressKeyWhereFocused(Qt::Key_Return);
        letEventsRun();
        if (c.stored) {
            EXPECT_EQ(barsClass(), QString::fromLatin1(c.stored));
            EXPECT_TRUE(ui.messages().empty());
        } else {
            EXPECT_EQ(barsClass(), before);
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(
                ui.messages()[0].text,
                QStringLiteral("Record not added or changed- you must select a report class from the pick "
                               "list.  Try again."));
            locations.cancelRow();
        }
        ui.clearCalls();
    }
}

// The new row below the records is counted as no record.
TEST_F(GridEditingTest, TheRecordPositionCountsTheNewRowAsNone)
{
    open(3);
    ui::DataGrid& locations = grid("grdLocations");
    clickCell(locations, 1, 0);
    EXPECT_EQ(data("datLocations").caption(), QStringLiteral("2 of 10"));
    onNewRow("grdLocations");
    EXPECT_EQ(data("datLocations").caption(), QStringLiteral("New of 10"));
}

// The input path's button puts the folder of the chosen file, with its closing separator; Cancel
// leaves the path as it was.
TEST_F(GridEditingTest, TheInputPathButtonTakesTheFolderOfTheChosenFile)
{
    ui::DataGrid& links = openLinksWithBar();
    const int bar = rowOf(links, 0, QStringLiteral("BAR"));
    clickCell(links, bar, 3);
    const auto clickButton = [&] {
        const QRect cell = links.visualRect(links.model()->index(bar, 3));
        QTest::mouseClick(links.viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.center().y()));
        letEventsRun();
    };
    const QString sep = QDir::separator();
    const struct {
        std::optional<QString> chosen;
        QString path;
    } cases[] = {
        {QDir::toNativeSeparators(QStringLiteral("/pos/daily/SALES.DBF")), sep + "pos" + sep + "daily" + sep},
        {std::nullopt, sep + "pos" + sep + "daily" + sep},
        {QDir::toNativeSeparators(QDir::rootPath() + QStringLiteral("SALES.DBF")),
         QDir::toNativeSeparators(QDir::rootPath())},
    };
    for (const auto& c : cases) {
        ui.answerFile(c.chosen);
        clickButton();
        EXPECT_EQ(links.columnText(3), c.path);
    }
    clickCell(links, rowOf(links, 0, QStringLiteral("UNIV")), 0);
    EXPECT_EQ(stored(QStringLiteral(
                  "SELECT [Input Path 32] FROM [POS Register Types] WHERE [Register Type] = 'BAR'")),
              QDir::toNativeSeparators(QDir::rootPath()));
}

// The built-in link takes no typing, but its input path is set with the cell's button as any link's is,
// and stored when the row is left.
TEST_F(GridEditingTest, TheBuiltInLinksInputPathIsSetWithTheButton)
{
    ui::DataGrid& links = openLinksWithBar();
    const int univ = rowOf(links, 0, QStringLiteral("UNIV"));
    clickCell(links, univ, 3);
    QTest::keyClicks(links.viewport(), QStringLiteral("typed"));
    letEventsRun();
    EXPECT_FALSE(links.hasPendingEdit());
    const QRect cell = links.visualRect(links.model()->index(univ, 3));
    const QString sep = QDir::separator();
    ui.answerFile(QDir::toNativeSeparators(QStringLiteral("/pos/univ/SALES.TXT")));
    QTest::mouseClick(links.viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.center().y()));
    letEventsRun();
    EXPECT_EQ(links.columnText(3), sep + "pos" + sep + "univ" + sep);
    clickCell(links, rowOf(links, 0, QStringLiteral("BAR")), 0);
    EXPECT_EQ(stored(QStringLiteral(
                  "SELECT [Input Path 32] FROM [POS Register Types] WHERE [Register Type] = 'UNIV'")),
              sep + "pos" + sep + "univ" + sep);
}

} // namespace

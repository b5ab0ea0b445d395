/*
 * Checks the Jet-to-SQLite translation by its results rather than by its SQL text. A test creates
 * its own JetTestDatabase, loads tables with exec in SQLite's own syntax, then passes Jet text to
 * execJet for changes or to rows for reads, and compares the string cells that come back, with
 * "<null>" for Null. The join, update and delete tests share the data of createListTables, so a
 * change to one of its rows shifts expected values in several tests. The last two tests call the
 * translator directly, to look at the files it reports and at the parameters left in its output.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "JetTestDatabase.h"
#include "platform/db/JetSql.h"

// Whole Jet statements run on data through the translation: what they select, change and delete.
namespace {

using vesk::db::jet::translateStatement;
using vesk::db::jet::translateStatementWithFiles;

// The parentheses of this call keep the commas of a nested brace list together, which the
// EXPECT_EQ macro would otherwise split into separate arguments. It also gives the braces a type
// to compare with the result of rows.
QList<QStringList> table(std::initializer_list<QStringList> rows)
{
    return QList<QStringList>(rows);
}

// Lines with and without items, items with and without stats, as the list processing keeps them.
void createListTables(JetTestDatabase& db)
{
    db.exec(QStringLiteral(R"(
        CREATE TABLE [List Bodies]([Line Number] INTEGER PRIMARY KEY, [Type] TEXT COLLATE NOCASE,
            [Item Record Number], [Unit Type] TEXT COLLATE NOCASE, Quantity, [Unit Cost], [Extended Amt]);
        CREATE TABLE Items([Record Number] INTEGER PRIMARY KEY, [Item Name] TEXT COLLATE NOCASE,
            [New File Type], [Stock Unit] TEXT, [Purchase Unit] TEXT, [Sales Unit] TEXT, [Pur Unit Cost],
            [Selling Price], [Stk To Pur Conv], [Standard Order], Location TEXT COLLATE NOCASE, Line);
        CREATE TABLE [Item Stats]([Item Record Number], [Usage Qty]);
        CREATE TABLE [Item Groups]([List Number], [Item Record Number], [Member Type]);
        CREATE TABLE Locations(Location TEXT COLLATE NOCASE, Description TEXT);
        INSERT INTO Items VALUES (10, 'Flour', 1, 'Pound', 'Bag', 'Each', 20, 1.5, 50, 4, 'MAIN', 7),
                                 (11, 'Bread', 3, 'Loaf', 'Case', 'Slice', 12, 3, 1, 2, 'BAR', 8);
        INSERT INTO [Item Stats] VALUES (10, 6);
        INSERT INTO [List Bodies] VALUES (1, 'PO', 10, 'I', 3, 5, 0), (2, 'PO', 99, 'P', 2, 5, 0),
                                         (3, 'PO', 11, 'S', 4, 5, 0), (4, 'IN', 10, 'P', 1, 5, 0);
        INSERT INTO [Item Groups] VALUES (1, 10, 'Member'), (2, 11, 'Member');
        INSERT INTO Locations VALUES ('MAIN', 'Main store');
    )"));
}

// The formula turns a Jet comparison, -1 for true and 0 for false, into a divisor: the stock
// conversion for unit type I, otherwise 1. A line without an item must still be updated, because
// the LEFT JOIN keeps it and its price is Null.
TEST(JetUpdate, LeftJoinUpdatesRowsWithoutPartnerWithNull)
{
    JetTestDatabase db;
    createListTables(db);
    EXPECT_EQ(db.execJet(QStringLiteral(
                  "UPDATE DISTINCTROW [List Bodies] LEFT JOIN Items ON [List Bodies].[Item Record Number] = "
                  "Items.[Record Number] SET [List Bodies].[Unit Cost] = [Pur Unit Cost] / -(([Unit Type] <> "
                  "'I') + "
                  "([Unit Type] = 'I') * [Stk To Pur Conv]) WHERE [List Bodies].Type = 'PO'")),
              3);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [Line Number], [Unit Cost] FROM [List Bodies]")),
              table({{"1", "0.4"}, {"2", "<null>"}, {"3", "12"}, {"4", "5"}}));
}

// The counterpart of the LEFT JOIN case: a line without an item must stay as it was and not be set
// to Null.
TEST(JetUpdate, InnerJoinUpdatesOnlyRowsWithPartner)
{
    JetTestDatabase db;
    createListTables(db);
    EXPECT_EQ(db.execJet(QStringLiteral(
                  "UPDATE DISTINCTROW [List Bodies] INNER JOIN Items ON [List Bodies].[Item Record Number] = "
                  "Items.[Record Number] SET [List Bodies].[Unit Cost] = Items.[Selling Price]")),
              3);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [Unit Cost] FROM [List Bodies]")),
              table({{"1.5"}, {"5"}, {"3"}, {"1.5"}}));
}

// The table written first after UPDATE is not necessarily the target; the column qualifier in SET
// decides. The same join is therefore run twice, once changing each side.
TEST(JetUpdate, SetChoosesTheTableToUpdate)
{
    JetTestDatabase db;
    createListTables(db);
    // The SET names the joined table, which is the one changed.
    db.execJet(QStringLiteral(
        "UPDATE DISTINCTROW [Item Groups] INNER JOIN Items ON [Item Groups].[Item Record Number] "
        "= Items.[Record Number] SET Items.[Location] = 'Unjoined' WHERE [Item Groups].[List "
        "Number]= 2"));
    // Group list 2 holds only item 11, so the WHERE on the unchanged table must still limit which
    // item is updated.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [Record Number], Location FROM Items")),
              table({{"10", "MAIN"}, {"11", "Unjoined"}}));
    // The other side of the join has to come through with both of its rows intact.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT Count(*) FROM [Item Groups] WHERE [Member Type] = 'Member'")),
              table({{"2"}}));
    // An unqualified name that only the other table has; the target's key moves out of the way.
    db.execJet(
        QStringLiteral("UPDATE DISTINCTROW [Item Groups] INNER JOIN Items ON [Item Groups].[Item Record "
                       "Number] = Items.[Record Number] SET [Item Groups].[List Number] = Line + 1000000;"));
    // Line is 7 for item 10 and 8 for item 11, so the list numbers become 1000007 and 1000008,
    // each taken from the row's own partner.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [List Number] FROM [Item Groups]")),
              table({{"1000007"}, {"1000008"}}));
}

// The expression picks a maximum without a function: whichever comparison is true contributes -1
// times its quantity, the other contributes 0, and the leading minus restores the sign. For item
// 10 that is -((4 >= 6) * 4 + (4 < 6) * 6) = -(0 - 6) = 6. A Null on either side makes the whole
// result Null, and with no WHERE all four lines are written.
TEST(JetUpdate, ThreeTableJoinTakesTheLargerQuantity)
{
    JetTestDatabase db;
    createListTables(db);
    db.execJet(QStringLiteral(
        "UPDATE DISTINCTROW ([List Bodies] LEFT JOIN Items ON [List Bodies].[Item Record Number] = "
        "Items.[Record Number]) LEFT JOIN [Item Stats] ON Items.[Record Number] = [Item Stats].[Item Record "
        "Number] "
        "SET [List Bodies].Quantity = -((Items.[Standard Order] >= ([Item Stats].[Usage Qty])) * "
        "Items.[Standard "
        "Order] + (Items.[Standard Order] < ([Item Stats].[Usage Qty])) * [Item Stats].[Usage Qty])"));
    // Item 10 has a usage of 6 over a standard order of 4; item 11 has no stats; line 2 no item.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT Quantity FROM [List Bodies]")),
              table({{"6"}, {"<null>"}, {"<null>"}, {"6"}}));
}

// Jet accepts a star, a field list or nothing between DELETE and FROM, and with a join the rows
// removed belong to the table named there. Whichever form is used, whole rows go, not single
// fields.
TEST(JetDelete, AllFormsDeleteFromTheNamedTable)
{
    struct Case {
        const char* jet;
        const char* remaining; // line numbers left in [List Bodies]
    };
    const Case cases[] = {
        {"DELETE * FROM [List Bodies]", ""},
        {"DELETE *.* FROM [List Bodies] WHERE Type = 'IN'", "1,2,3"},
        {"DELETE FROM [List Bodies] WHERE [List Bodies].[Type] = 'po'", "4"},
        {"DELETE DISTINCTROW [List Bodies].Type, [List Bodies].[Unit Type] FROM [List Bodies] WHERE (([List "
         "Bodies].Type='PO') AND ([List Bodies].[Unit Type]='P'))",
         "1,3,4"},
        {"DELETE [List Bodies].* FROM [List Bodies] INNER JOIN Items ON [List Bodies].[Item Record Number] = "
         "Items.[Record Number] WHERE Items.Location = \"MAIN\"",
         "2,3"},
        {"DELETE DISTINCTROW [List Bodies].Type FROM [List Bodies] LEFT JOIN Items ON [List Bodies].[Item "
         "Record "
         "Number] = Items.[Record Number] WHERE Items.[Record Number] Is Null",
         "1,3,4"},
    };
    // The database is rebuilt for each case, since the first one empties the table and the others
    // expect all four lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        JetTestDatabase db;
        createListTables(db);
        db.execJet(QString::fromUtf8(c.jet));
        QStringList remaining;
        for (const QStringList& row : db.rows(QStringLiteral("SELECT [Line Number] FROM [List Bodies]")))
            remaining << row.front();
        // Converting to std::string makes this a comparison of text; an empty table gives an empty
        // string, which is what the first case expects.
        EXPECT_EQ(remaining.join(u',').toStdString(), c.remaining);
        // A joined delete must not reach the partner table.
        EXPECT_EQ(db.rows(QStringLiteral("SELECT Count(*) FROM Items")), table({{"2"}}));
    }
}

// Each Left gets a length of -8 * condition, so a true condition keeps up to 8 characters and a
// false one keeps none; joining the pieces yields the unit that applies. The outer RIGHT JOIN has
// to keep every line, even where no location matches.
TEST(JetSelect, LinesQueryComputesTheListUnitThroughNestedRightJoins)
{
    JetTestDatabase db;
    createListTables(db);
    const QList<QStringList> rows =
        db.rows(QStringLiteral("SELECT DISTINCTROW [List Bodies].[Line Number], Items.[Item Name], "
                               "Locations.Description AS Location, "
                               "Left([Stock Unit],-8*([Unit Type]='I' Or [New File Type]>2)) & "
                               "Left([Purchase Unit],-8*([Unit Type]='P' "
                               "And [New File Type]<3)) & Left$([Sales Unit],-8*([Unit Type]='S')) AS [List "
                               "Unit] FROM Locations RIGHT "
                               "JOIN (([List Bodies] LEFT JOIN Items ON [List Bodies].[Item Record Number] = "
                               "Items.[Record Number]) LEFT "
                               "JOIN [Item Stats] ON Items.[Record Number] = [Item Stats].[Item Record "
                               "Number]) ON Locations.Location = "
                               "Items.Location ORDER BY [List Bodies].[Line Number];"));
    EXPECT_EQ(rows, table({{"1", "Flour", "Main store", "Pound"},
                           {"2", "<null>", "<null>", "<null>"},
                           {"3", "Bread", "<null>", "LoafSlice"},
                           {"4", "Flour", "Main store", "Bag"}}));
}

TEST(JetSelect, OrderByAComparisonPutsTrueFirst)
{
    JetTestDatabase db;
    createListTables(db);
    EXPECT_EQ(db.rows(QStringLiteral(
                  "SELECT [Line Number], Items.[Record Number] Is Not Null AS Linked FROM [List "
                  "Bodies] LEFT JOIN Items ON [List Bodies].[Item Record Number] = "
                  "Items.[Record Number] ORDER BY Items.[Record Number] Is Not Null, [Line Number] "
                  "DESC")),
              table({{"4", "-1"}, {"3", "-1"}, {"1", "-1"}, {"2", "0"}}));
}

// M1 is declared without NOCASE, so SQLite by itself would separate 'Alpha' from 'ALPHA'. The
// translation must ignore case for the computed value, both when grouping and when sorting.
TEST(JetSelect, ExpressionsSortAndGroupWithoutRegardToCase)
{
    JetTestDatabase db;
    db.exec(QStringLiteral(
        "CREATE TABLE Notes(M1 TEXT); INSERT INTO Notes VALUES ('beta'), ('Alpha'), ('ALPHA'), "
        "('alpha x'), ('Beta');"));
    // Left(M1, 5) makes 'alpha x' join the two alphas, giving a group of 3. Descending order puts
    // the beta group of 2 first.
    EXPECT_EQ(
        db.rows(QStringLiteral("SELECT Count(*) FROM Notes GROUP BY Left(M1, 5) ORDER BY Left(M1, 5) DESC")),
        table({{"2"}, {"3"}}));
}

// SQLite reads a double-quoted word as a column name when one fits, and this table has a Temp
// column for that purpose. Read that way, the first query would compare Group with Temp and return
// only 'b', the row where both are 'x'. Group is also a reserved word, used here with and without
// brackets.
TEST(JetSelect, DoubleQuotedTextIsNeverAField)
{
    JetTestDatabase db;
    db.exec(QStringLiteral(
        "CREATE TABLE Selections([Group] TEXT COLLATE NOCASE, Selection TEXT, Temp TEXT);"
        "INSERT INTO Selections VALUES ('Temp', 'a', 'x'), ('x', 'b', 'x'), ('temp', 'c', 'y');"));
    EXPECT_EQ(db.rows(QStringLiteral(
                  "SELECT Selections.Selection FROM Selections WHERE Selections.Group = \"Temp\"")),
              table({{"a"}, {"c"}}));
    // The pattern is double-quoted too and uses Jet's * wildcard; it matches 'Temp' and 'temp' but
    // not 'x'.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT Count(Group) As GroupCount FROM [Selections] WHERE [Group] Like "
                                     "\"T*\"")),
              table({{"2"}}));
    db.execJet(
        QStringLiteral("DELETE DISTINCTROW Selections.Group FROM Selections WHERE Selections.Group='x'"));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT Count(*) FROM Selections")), table({{"2"}}));
}

// Jet date literals are month first, with or without a time, while the stored values are ISO text.
// Both have to meet in one form, or comparisons at the edges of a day go wrong.
TEST(JetSelect, DateLiteralsMeetStoredDates)
{
    JetTestDatabase db;
    // The quantities are powers of two, so a sum tells exactly which rows matched: 14 is 2 + 4 +
    // 8, the three rows of January 5. The rows at 23:59:59 and 00:00:00 on either side catch a
    // bound that is off by one second.
    db.exec(QStringLiteral(R"(
        CREATE TABLE [Activity File]([Item Record Number], [Posting Date & Time] TEXT, Type TEXT, Quantity);
        INSERT INTO [Activity File] VALUES (1, '2013-01-04 23:59:59', 'RE', 1), (1, '2013-01-05 00:00:00', 'RE', 2),
            (1, '2013-01-05 14:30:00', 'RE', 4), (1, '2013-01-05 23:59:59', 'US', 8),
            (1, '2013-01-06 00:00:00', 'RE', 16), (2, '2013-01-15 09:00:00', 'RE', 32);
    )"));
    const auto sum = [&](const QString& where) {
        return db.rows(QStringLiteral("SELECT Sum(Quantity) FROM [Activity File] WHERE ") + where)
            .front()
            .front();
    };
    EXPECT_EQ(sum(QStringLiteral("[Posting Date & Time] >= #1/5/2013# AND [Posting Date & Time] <= #1/5/2013 "
                                 "23:59:59#")),
              QStringLiteral("14"));
    // 11:59:59 PM has to become 23:59:59 for the row with 8 to count: 1 + 2 + 4 + 8 = 15.
    EXPECT_EQ(sum(QStringLiteral("(([Activity File].[Posting Date & Time]<=#1/5/2013 11:59:59 PM#))")),
              QStringLiteral("15"));
    EXPECT_EQ(
        sum(QStringLiteral("[Posting Date & Time] = #1/5/2013 2:30:00 PM# AND [Item Record Number] = 1")),
        QStringLiteral("4"));
    // Like sees the date as Jet would display it, month/day without leading zeros, not as the
    // stored ISO text. The row of January 15 doesn't match, since its text starts with 1/15.
    EXPECT_EQ(sum(QStringLiteral("[Posting Date & Time] Like '1/5*'")), QStringLiteral("14"));
    // A literal without a time means midnight, and Between includes its bounds, so the row at
    // January 6 00:00:00 counts: 16 + 32 = 48.
    EXPECT_EQ(sum(QStringLiteral("[Posting Date & Time] Between #1/6/2013# And #1/31/2013#")),
              QStringLiteral("48"));
    EXPECT_EQ(sum(QStringLiteral("Year([Posting Date & Time]) = 2013 AND Day([Posting Date & Time]) = 15")),
              QStringLiteral("32"));
    // A HAVING range over posting times, as the group receipts query writes it.
    EXPECT_EQ(
        db.rows(QStringLiteral(
            "SELECT DISTINCTROW [Activity File].[Item Record Number], [Activity File].[Posting Date & Time], "
            "Sum([Activity File].Quantity) AS SumOfQuantity FROM [Activity File] GROUP BY [Activity "
            "File].[Item "
            "Record Number], [Activity File].[Posting Date & Time], [Activity File].Type HAVING (([Activity "
            "File].[Item Record Number]= 1) AND ([Activity File].[Posting Date & Time]>=#1/5/2013 00:00:00# "
            "And "
            "[Activity File].[Posting Date & Time]<#1/6/2013 00:00:00#) AND ([Activity File].Type='RE'))")),
        table({{"1", "2013-01-05 00:00:00", "2"}, {"1", "2013-01-05 14:30:00", "4"}}));
}

// First and Last depend on row order, not on the smallest or largest value, so the rows are first
// written to a work table in sorted order and then grouped from there.
TEST(JetSelect, FirstAndLastTakeTheRowsInTheOrderTheyWereWritten)
{
    JetTestDatabase db;
    db.exec(QStringLiteral(R"(
        CREATE TABLE [Activity File]([Item Record Number], [Posting Date & Time] TEXT, [Transaction Number], Type,
            [Periodic Qty On Hand]);
        CREATE TABLE [Activity FirstLast]([Item Record Number], [Posting Date & Time] TEXT, [Transaction Number], Type,
            [Periodic Qty On Hand]);
        INSERT INTO [Activity File] VALUES (2, '2013-01-03 00:00:00', 1, 'US', 7), (1, '2013-01-02 00:00:00', 1, 'RE', 5),
            (1, '2013-01-01 00:00:00', 2, 'BF', 3), (2, '2013-01-01 00:00:00', 1, 'BF', NULL),
            (1, '2013-01-02 00:00:00', 2, 'US', 4), (2, '2013-01-02 00:00:00', 1, 'RE', 9);
    )"));
    // The ORDER BY of this insert decides what First and Last return below; without it the rows
    // would arrive in the mixed order of the source table.
    db.execJet(
        QStringLiteral("INSERT INTO [Activity FirstLast] SELECT DISTINCTROW [Activity File].* FROM [Activity "
                       "File] ORDER BY [Activity File].[Item Record Number], [Activity File].[Posting Date & "
                       "Time], [Activity File].[Transaction Number];"));
    // Item 2 starts with a BF row whose quantity is Null, and First must return that Null, not
    // skip ahead to 9. For item 1 the last quantity is 4 although 5 is larger.
    EXPECT_EQ(
        db.rows(QStringLiteral(
            "SELECT DISTINCTROW [Activity FirstLast].[Item Record Number], First([Activity FirstLast].Type) "
            "As "
            "[First Type], Last([Activity FirstLast].[Type]) As [Type], First([Activity FirstLast].[Periodic "
            "Qty "
            "On Hand]) As [First Qty], Last([Activity FirstLast].[Periodic Qty On Hand]) As [Last Qty] FROM "
            "[Activity FirstLast] GROUP BY [Activity FirstLast].[Item Record Number]; ")),
        table({{"1", "BF", "US", "3", "4"}, {"2", "BF", "US", "<null>", "7"}}));
    // The groups interleave in the table; each group keeps its own order of rows.
    EXPECT_EQ(
        db.rows(QStringLiteral("SELECT Type, First([Item Record Number]), Last([Periodic Qty On Hand]), "
                               "Count(*) FROM [Activity File] GROUP BY Type ORDER BY Type")),
        table({{"BF", "1", "<null>", "2"}, {"RE", "1", "9", "2"}, {"US", "2", "4", "2"}}));
}

// Last has to work through a join, and grouping by Line Number, which isn't selected, yields one
// row per list line. HAVING tests a grouped column, not an aggregate.
TEST(JetInsert, GroupedSelectWithLastFillsTheWorkTable)
{
    JetTestDatabase db;
    createListTables(db);
    db.exec(QStringLiteral(R"(
        CREATE TABLE [Activity File]([Item Record Number], [Periodic Qty On Hand]);
        CREATE TABLE [Activity FirstLast](Type, [Item Record Number], [Periodic Qty On Hand]);
        INSERT INTO [Activity File] VALUES (10, 1), (11, 2), (10, 3), (11, 4), (10, 5);
    )"));
    db.execJet(QStringLiteral("INSERT INTO [Activity FirstLast] ( Type, [Item Record Number], [Periodic Qty "
                              "On Hand] ) SELECT DISTINCTROW "
                              "[List Bodies].Type, [List Bodies].[Item Record Number], Last([Activity "
                              "File].[Periodic Qty On Hand]) AS "
                              "[LastOfPeriodic Qty On Hand] FROM [List Bodies] INNER JOIN [Activity File] ON "
                              "[List Bodies].[Item Record "
                              "Number] = [Activity File].[Item Record Number] GROUP BY [List Bodies].Type, "
                              "[List Bodies].[Line Number], "
                              "[List Bodies].[Item Record Number] HAVING (([List Bodies].Type='PO'))"));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT * FROM [Activity FirstLast]")),
              table({{"PO", "10", "5"}, {"PO", "11", "4"}}));
}

// The second statement reads the table that the first one creates, so their order matters. TOP
// must apply after sorting: the doubled quantities are 6, 4 and 8, and the two largest remain.
TEST(JetSelect, IntoMakesATableAndTopLimitsTheRows)
{
    JetTestDatabase db;
    createListTables(db);
    db.execJet(
        QStringLiteral("SELECT [Line Number], Quantity * 2 AS Twice INTO [Doubled Lines] FROM [List Bodies] "
                       "WHERE Type = 'PO'"));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT TOP 2 * FROM [Doubled Lines] ORDER BY Twice DESC")),
              table({{"3", "8"}, {"1", "6"}}));
}

// An IN clause names another database file, for the target and the source separately. The
// translation reports each path with a schema name and qualifies the tables with it; the caller
// has to attach the files before running the SQL.
TEST(JetStatement, OtherDatabaseFilesAreAttachedUnderTheirSchema)
{
    const auto translated = translateStatementWithFiles(QStringLiteral(
        "INSERT INTO [Activity File] IN 'C:\\Vesk\\veskarc.mdb' SELECT DISTINCTROW [Activity File].* "
        "FROM [Activity File] IN 'C:\\Vesk\\old.mdb' WHERE [Item Record Number] = 10"));
    // ASSERT ends the test here on a wrong count, before the indexes below could run past the end.
    // The files are listed in the order of the statement, target first.
    ASSERT_EQ(translated.attachedFiles.size(), 2u);
    EXPECT_EQ(translated.attachedFiles[0].path, QStringLiteral("C:\\Vesk\\veskarc.mdb"));
    EXPECT_EQ(translated.attachedFiles[1].path, QStringLiteral("C:\\Vesk\\old.mdb"));

    JetTestDatabase db;
    // In-memory databases stand in for the files, under the schema names the translation chose.
    // Both hold a table of the same name, so only the schema tells source from target.
    for (const auto& file : translated.attachedFiles) {
        db.exec(QStringLiteral("ATTACH ':memory:' AS ") + file.schema +
                QStringLiteral(";CREATE TABLE %1.[Activity File]([Item Record Number], Quantity);")
                    .arg(file.schema));
    }
    db.exec(QStringLiteral("INSERT INTO %1.[Activity File] VALUES (10, 1), (11, 2), (10, 3);")
                .arg(translated.attachedFiles[1].schema));
    db.exec(translated.sql);
    // This read is translated separately and has to arrive at the same schema name for the target
    // path. The sum 4 is 1 + 3, the two rows of item 10.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT Sum(Quantity) FROM [Activity File] IN 'C:\\Vesk\\veskarc.mdb'")),
              table({{"4"}}));
}

// Only the bare question mark is a parameter. The one in double quotes is text, and the one in the
// Like pattern is Jet's wildcard for a single character, so neither may add to the number of
// values to bind.
TEST(JetStatement, QuestionMarksStayPlaceholders)
{
    JetTestDatabase db;
    db.exec(QStringLiteral("CREATE TABLE t(a, b)"));
    // The bytes are held in a variable because sqlite3_prepare_v2 reads them through a raw
    // pointer.
    const QByteArray sql =
        translateStatement(QStringLiteral("SELECT * FROM t WHERE a = ? AND b = \"?\" AND a Like '?*'"))
            .toUtf8();
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.connection(), sql.constData(), -1, &statement, nullptr), SQLITE_OK);
    // EXPECT lets the test carry on after a wrong count, so the statement is still finalized.
    EXPECT_EQ(sqlite3_bind_parameter_count(statement), 1);
    sqlite3_finalize(statement);
}

} // namespace

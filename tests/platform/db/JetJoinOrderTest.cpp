/*
 * Tests how nested joins are rewritten as a left-deep chain, in which SQLite lets a query read the
 * rowids that updatable recordsets need. createTables supplies rows that miss partners on
 * different sides, so that a wrong rewrite changes the result. The nest itself, run as written
 * through sqliteRows, is the standard for the rows and columns of the rewritten text. Later tests
 * go on to the order of columns and to an update and a delete that work through such joins. Rows
 * are sorted before comparison where joining in another order may reorder them.
 */
#include <algorithm>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "JetTestDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"

// Nested joins written left-deep: the same rows as the nest, with the rowid of every table visible.
namespace {

using vesk::db::quoteIdentifier;
using namespace vesk::db::jet;

// The program's list lines query, whose joins Access nests to the right.
const QString listBodiesQuery = QStringLiteral(
    "SELECT DISTINCTROW [List Bodies].[Type], [List Bodies].[Line Number], [List Bodies].[Item Record "
    "Number], [List Bodies].Quantity, [List Bodies].[Unit Type], [List Bodies].[Unit Cost], Items.[New File "
    "Type], Items.[Selling Price], Items.[Pur Unit Cost], [Item Types].Type AS [Item Type], "
    "Locations.Description AS Location, [Report Classes].Description AS [Report Class], "
    "Left([Stock Unit],-8*([Unit Type]='I' Or [New File Type]>2)) & Left([Purchase Unit],-8*([Unit "
    "Type]='P' And [New File Type]<3)) & Left([Sales Unit],-8*([Unit Type]='S')) AS [List Unit] FROM "
    "Locations RIGHT JOIN ([Report Classes] RIGHT JOIN (([List Bodies] LEFT JOIN Items ON [List "
    "Bodies].[Item Record Number] = Items.[Record Number]) LEFT JOIN [Item Types] ON Items.[New File Type] "
    "= [Item Types].Number) ON [Report Classes].Name = Items.[Report Class]) ON Locations.Location = "
    "Items.Location;");

// Every table has a key that is its rowid. Rows miss partners on each side: items without location,
// type or report class, lines without item, locations, types and classes without items.
void createTables(JetTestDatabase& db)
{
    // Each INTEGER PRIMARY KEY is an alias of its table's rowid, so the tests can compare key
    // columns with rowids. The text columns used in joins are NOCASE because Jet ignores case:
    // Wine's 'bar' and 'bev' have to find 'BAR' and 'BEV'. Salt's location 'GONE' and type 9 exist
    // in no other table, and Bread's location is Null, which equals nothing.
    db.exec(QStringLiteral(R"(
        CREATE TABLE Items([Record Number] INTEGER PRIMARY KEY, [Item Name] TEXT COLLATE NOCASE,
            [New File Type], [Report Class] TEXT COLLATE NOCASE, Location TEXT COLLATE NOCASE, [Vendor ID],
            [Stock Class] TEXT COLLATE NOCASE, [Product Class] TEXT COLLATE NOCASE, [Selling Price],
            [Pur Unit Cost], [Stock Unit], [Purchase Unit], [Sales Unit]);
        CREATE TABLE [List Bodies]([Line Number] INTEGER PRIMARY KEY, Type TEXT COLLATE NOCASE,
            [Item Record Number], Quantity, [Unit Type] TEXT COLLATE NOCASE, [Unit Cost]);
        CREATE TABLE Locations([Row Key] INTEGER PRIMARY KEY, Location TEXT COLLATE NOCASE, Description,
            [Report Class] TEXT COLLATE NOCASE);
        CREATE TABLE [Report Classes]([Row Key] INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Description);
        CREATE TABLE [Item Types]([Row Key] INTEGER PRIMARY KEY, Number, Type);
        CREATE TABLE [Name & Addresses]([Row Key] INTEGER PRIMARY KEY, ID, [Company Name]);
        CREATE TABLE [Stock Classes]([Row Key] INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Description);
        CREATE TABLE [Product Classes]([Row Key] INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Description);
        INSERT INTO Items VALUES
            (10, 'Flour', 1, 'FOOD', 'MAIN', 1, 'DRY', 'BAKE', 1.5, 20, 'Pound', 'Bag', 'Each'),
            (11, 'Bread', 3, 'BEV', NULL, 2, 'DRY', NULL, 3, 12, 'Loaf', 'Case', 'Slice'),
            (12, 'Salt', 9, NULL, 'GONE', NULL, NULL, 'BAKE', 0.5, 2, 'Pound', 'Sack', 'Each'),
            (13, 'Wine', 1, 'bev', 'bar', 2, 'COLD', 'DRINK', 9, 60, 'Bottle', 'Case', 'Glass'),
            (14, 'Sugar', 9, 'FOOD', 'SHED', 3, 'DRY', 'BAKE', 1, 10, 'Pound', 'Bag', 'Each');
        INSERT INTO [List Bodies] VALUES (1, '1', 10, 3, 'I', 0), (2, '1', 99, 2, 'P', 0), (3, '1', 11, 4, 'S', 0),
            (4, '2', 12, 1, 'P', 0), (5, '1', NULL, 1, 'P', 0), (6, '1', 13, 2, 'P', 0);
        INSERT INTO Locations VALUES (1, 'MAIN', 'Main store', 'FOOD'), (2, 'BAR', 'Bar', NULL),
            (3, 'SHED', 'Shed', 'MISC'), (4, 'EMPTY', 'Empty', 'BEV');
        INSERT INTO [Report Classes] VALUES (1, 'FOOD', 'Food'), (2, 'BEV', 'Beverage'), (3, 'MISC', 'Other');
        INSERT INTO [Item Types] VALUES (1, 1, 'Ingredient'), (2, 3, 'Recipe'), (3, 5, 'Unused');
        INSERT INTO [Name & Addresses] VALUES (1, 1, 'Mill'), (2, 2, 'Cellar'), (3, 7, 'Nobody');
        INSERT INTO [Stock Classes] VALUES (1, 'DRY', 'Dry goods'), (2, 'COLD', 'Cold'), (3, 'FROZEN', 'Frozen');
        INSERT INTO [Product Classes] VALUES (1, 'BAKE', 'Baking'), (2, 'DRINK', 'Drinks');
    )"));
}

// Names the column that equals the rowid in a table made by createTables. A new table there needs
// a Row Key column or a branch here.
QString keyColumn(const QString& table)
{
    if (table == u"Items")
        return QStringLiteral("[Record Number]");
    if (table == u"List Bodies")
        return QStringLiteral("[Line Number]");
    return QStringLiteral("[Row Key]");
}

// Takes the list by value, so the caller's rows keep their order.
QList<QStringList> sorted(QList<QStringList> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Prepares the statement without stepping it, which is enough to learn the names. Text that SQLite
// rejects gives an empty list, and sqlite3_finalize accepts the null statement that is left then.
QStringList columnNames(JetTestDatabase& db, const QString& sqliteSql)
{
    sqlite3_stmt* statement = nullptr;
    QStringList names;
    if (sqlite3_prepare_v2(db.connection(), sqliteSql.toUtf8().constData(), -1, &statement, nullptr) ==
        SQLITE_OK) {
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            names << QString::fromUtf8(sqlite3_column_name(statement, i));
    }
    sqlite3_finalize(statement);
    return names;
}

TEST(JetJoinOrder, NestedJoinsGiveTheNestsRowsWithEveryRowid)
{
    struct Case {
        const char* from;
        bool everyRowid; // false: the nest must stay, and SQLite hides its rowids
    };
    // Unrolling works when the outer condition reads a table that can be joined first and the
    // inner condition fails on Nulls. Locations LEFT JOIN (Items LEFT JOIN [Item Types]) can
    // become Locations LEFT JOIN Items LEFT JOIN [Item Types]: the location EMPTY has no item,
    // Items is Null there, and so Null = Number finds no type either, just as in the nest.
    const Case cases[] = {
        // The program's two nests.
        {"Locations RIGHT JOIN ([Report Classes] RIGHT JOIN (([List Bodies] LEFT JOIN Items ON [List "
         "Bodies].[Item Record Number] = Items.[Record Number]) LEFT JOIN [Item Types] ON Items.[New File "
         "Type] = [Item Types].Number) ON [Report Classes].Name = Items.[Report Class]) ON "
         "Locations.Location "
         "= Items.Location",
         true},
        {"[Name & Addresses] INNER JOIN (Locations INNER JOIN ([Report Classes] INNER JOIN ([Product "
         "Classes] "
         "INNER JOIN ([Stock Classes] INNER JOIN Items ON [Stock Classes].Name = Items.[Stock Class]) ON "
         "[Product Classes].Name = Items.[Product Class]) ON [Report Classes].Name = Items.[Report Class]) "
         "ON "
         "Locations.Location = Items.Location) ON [Name & Addresses].ID = Items.[Vendor ID]",
         true},
        {"[Report Classes] RIGHT JOIN (Locations RIGHT JOIN (Items LEFT JOIN [Item Types] ON Items.[New File "
         "Type] = [Item Types].Number) ON Locations.Location = Items.Location) ON [Report Classes].Name = "
         "Items.[Report Class]",
         true},
        {"Locations LEFT JOIN (Items LEFT JOIN [Item Types] ON Items.[New File Type] = [Item Types].Number) "
         "ON Locations.Location = Items.Location",
         true},
        {"Locations INNER JOIN (Items LEFT JOIN [Item Types] ON Items.[New File Type] = [Item Types].Number) "
         "ON Locations.Location = Items.Location",
         true},
        {"(Locations LEFT JOIN [Report Classes] ON Locations.[Report Class] = [Report Classes].Name) RIGHT "
         "JOIN (Items LEFT JOIN [Item Types] ON Items.[New File Type] = [Item Types].Number) ON "
         "Locations.Location = Items.Location",
         true},
        {"Locations LEFT JOIN ([Report Classes] RIGHT JOIN Items ON [Report Classes].Name = Items.[Report "
         "Class]) ON Locations.Location = Items.Location",
         true},
        // An inner join inside a LEFT JOIN would drop the Shed, whose only item has no type.
        {"Locations LEFT JOIN (Items INNER JOIN [Item Types] ON Items.[New File Type] = [Item Types].Number) "
         "ON Locations.Location = Items.Location",
         false},
        // A condition that holds on Nulls would give the Empty location, which has no item, every type 1.
        {"Locations LEFT JOIN (Items LEFT JOIN [Item Types] ON [Item Types].Number = 1) ON "
         "Locations.Location = Items.Location",
         false},
        // The outer condition reads the nest's last table.
        {"Locations LEFT JOIN (Items LEFT JOIN [Item Types] ON Items.[New File Type] = [Item Types].Number) "
         "ON Locations.Location = Items.Location AND [Item Types].Type = 'Ingredient'",
         false},
    };
    // One database serves the whole table, as the cases just read from it.
    JetTestDatabase db;
    createTables(db);
    for (const Case& c : cases) {
        const QString from = QString::fromUtf8(c.from);
        SCOPED_TRACE(from.toStdString());
        // A first analysis finds the tables, because the key columns to select depend on them. The
        // instance qualifies the column in the SQL, while the table name decides which column it
        // is.
        const auto tables = analyzeSelect(QStringLiteral("SELECT * FROM ") + from)->tables;
        QStringList keys, rowids;
        for (const FromTable& table : tables) {
            keys << quoteIdentifier(table.instance) + u'.' + keyColumn(table.table);
            rowids << quoteIdentifier(table.instance) + QStringLiteral(".rowid");
        }
        const QString select = QStringLiteral("SELECT ") + keys.join(u", ") + QStringLiteral(" FROM ") + from;
        // The Jet text runs in SQLite as written, nest and all: the rows to keep.
        const QList<QStringList> nestRows = sorted(db.sqliteRows(select));
        // Checked for both kinds of case, since a nest that stays must keep its rows too.
        EXPECT_EQ(sorted(db.rows(select)), nestRows);

        const auto analyzed = analyzeSelect(select);
        ASSERT_TRUE(analyzed);
        // The same joins with rowids in place of the keys. In a nest that stayed the rowids cannot
        // be reached, so the statement must fail to prepare; if it succeeds there, a nest was
        // unrolled that had to stay.
        const QString rowidSelect =
            QStringLiteral("SELECT ") + rowids.join(u", ") + QStringLiteral(" FROM ") + analyzed->from;
        EXPECT_EQ(db.prepareError(rowidSelect).isEmpty(), c.everyRowid);
        if (c.everyRowid) {
            // Key and rowid hold the same number, and both are Null where a partner is missing, so
            // these rows can be set directly against those of the nest.
            EXPECT_EQ(sorted(db.sqliteRows(rowidSelect)), nestRows);
        }
    }
}

TEST(JetJoinOrder, OnlyJoinsWithANestOnTheRightChange)
{
    // The exact text is compared here, so a change in the shape of the chain shows even when the
    // rows would be the same.
    struct Case {
        const char* jet;
        const char* sqlite;
    };
    // A nest on the left just loses its parentheses. With a RIGHT JOIN to a nest, the nest moves
    // to the front and the join turns into a LEFT JOIN of A. An inner join can go either way: if
    // its condition reads B, A stays first; if it reads C, A is added once C has been joined. The
    // last four keep their nest because an inner join would drop rows, because the outer condition
    // reads C or a bare x, or because the inner condition can hold while B is Null.
    const Case cases[] = {
        {"A RIGHT JOIN B ON A.x = B.x", "[A] RIGHT JOIN [B] ON ([A].[x] = [B].[x])"},
        {"(A LEFT JOIN B ON A.x = B.x) RIGHT JOIN C ON B.y = C.y",
         "[A] LEFT JOIN [B] ON ([A].[x] = [B].[x]) RIGHT JOIN [C] ON ([B].[y] = [C].[y])"},
        {"A RIGHT JOIN (B LEFT JOIN C ON B.x = C.x) ON A.x = B.x",
         "[B] LEFT JOIN [C] ON ([B].[x] = [C].[x]) LEFT JOIN [A] ON ([A].[x] = [B].[x])"},
        {"A LEFT JOIN (B LEFT JOIN C ON B.x = C.x) ON A.x = B.x",
         "[A] LEFT JOIN [B] ON ([A].[x] = [B].[x]) LEFT JOIN [C] ON ([B].[x] = [C].[x])"},
        {"A INNER JOIN (B INNER JOIN C ON B.x = C.x) ON A.x = B.x",
         "[A] INNER JOIN [B] ON ([A].[x] = [B].[x]) INNER JOIN [C] ON ([B].[x] = [C].[x])"},
        {"A INNER JOIN (B INNER JOIN C ON B.x = C.x) ON A.x = C.x",
         "[B] INNER JOIN [C] ON ([B].[x] = [C].[x]) INNER JOIN [A] ON ([A].[x] = [C].[x])"},
        {"A LEFT JOIN (B INNER JOIN C ON B.x = C.x) ON A.x = B.x",
         "[A] LEFT JOIN ([B] INNER JOIN [C] ON ([B].[x] = [C].[x])) ON ([A].[x] = [B].[x])"},
        {"A LEFT JOIN (B LEFT JOIN C ON B.x = C.x) ON A.x = C.x",
         "[A] LEFT JOIN ([B] LEFT JOIN [C] ON ([B].[x] = [C].[x])) ON ([A].[x] = [C].[x])"},
        // Unqualified, x might be C's.
        {"A LEFT JOIN (B LEFT JOIN C ON B.x = C.x) ON A.y = x",
         "[A] LEFT JOIN ([B] LEFT JOIN [C] ON ([B].[x] = [C].[x])) ON ([A].[y] = [x])"},
        {"A LEFT JOIN (B LEFT JOIN C ON C.x = 1 OR B.x = C.x) ON A.x = B.x",
         "[A] LEFT JOIN ([B] LEFT JOIN [C] ON (([C].[x] = 1) OR ([B].[x] = [C].[x]))) ON ([A].[x] = "
         "[B].[x])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        const auto select = analyzeSelect(QStringLiteral("SELECT A.x FROM ") + QString::fromUtf8(c.jet));
        ASSERT_TRUE(select);
        EXPECT_EQ(select->from.toStdString(), c.sqlite);
    }
}

TEST(JetJoinOrder, StarKeepsTheColumnsInTheOrderWritten)
{
    const QString from = QStringLiteral("Locations RIGHT JOIN (Items LEFT JOIN [Item Types] ON Items.[New "
                                        "File Type] = [Item Types].Number) ON "
                                        "Locations.Location = Items.Location");
    const QString select = QStringLiteral("SELECT * FROM ") + from;
    JetTestDatabase db;
    createTables(db);
    // The nest lists the columns of Locations first. The rewritten chain begins with Items, so a
    // star left as it is would give the same columns in another order.
    const QStringList nestColumns = columnNames(db, select);
    // Locations has 4 columns, Items 13 and Item Types 3.
    ASSERT_EQ(nestColumns.size(), 20);
    EXPECT_EQ(nestColumns.front(), QStringLiteral("Row Key"));
    const QString translated = translateStatement(select);
    // The translation has to spell out the star in the written order to pass this.
    EXPECT_EQ(columnNames(db, translated), nestColumns);
    EXPECT_EQ(sorted(db.rows(select)), sorted(db.sqliteRows(select)));

    // What an updatable recordset selects.
    const auto analyzed = analyzeSelect(select);
    ASSERT_TRUE(analyzed);
    // The star item's expression must carry the written order as well, because here it is put in
    // front of the rewritten FROM.
    EXPECT_EQ(columnNames(
                  db, QStringLiteral("SELECT %1 FROM %2").arg(analyzed->items[0].expression, analyzed->from)),
              nestColumns);

    // INSERT INTO ... SELECT * fills the columns by position.
    QStringList columns;
    // Names such as c1 and c20 match no source column, so a value can reach its column by position
    // alone.
    for (int i = 1; i <= nestColumns.size(); ++i)
        columns << QStringLiteral("c%1").arg(i);
    db.exec(QStringLiteral("CREATE TABLE Wide(%1)").arg(columns.join(u", ")));
    // The RIGHT JOIN keeps the five items, and none of them has more than one location or type,
    // which makes five rows.
    EXPECT_EQ(db.execJet(QStringLiteral("INSERT INTO Wide ") + select), 5);
    EXPECT_EQ(sorted(db.sqliteRows(QStringLiteral("SELECT * FROM Wide"))), sorted(db.sqliteRows(select)));

    // Unchanged where the order is: a plain RIGHT JOIN keeps "*".
    EXPECT_EQ(translateStatement(QStringLiteral("SELECT * FROM Locations RIGHT JOIN Items ON "
                                                "Locations.Location = Items.Location")),
              QStringLiteral("SELECT * FROM [Locations] RIGHT JOIN [Items] ON ([Locations].[Location] = "
                             "[Items].[Location])"));
}

TEST(JetJoinOrder, UpdateThroughTheListLinesQueryChangesItsLines)
{
    JetTestDatabase db;
    createTables(db);
    db.exec(QStringLiteral("CREATE VIEW ListBodiesQuery AS ") + translateStatement(listBodiesQuery));
    // Knows the one query behind the view; another name is taken for a table.
    const auto storedQuery = [](const QString& name) -> std::optional<QString> {
        if (name.compare(u"ListBodiesQuery", Qt::CaseInsensitive) == 0)
            return listBodiesQuery;
        return std::nullopt;
    };

    // A recordset over the query reads its base tables and selects the rowid of each.
    const QString flatSelect = flattenStoredQueries(
        QStringLiteral("SELECT * FROM ListBodiesQuery WHERE Type = '1' ORDER BY [Line Number]"), storedQuery);
    const auto analyzed = analyzeSelect(flatSelect);
    ASSERT_TRUE(analyzed);
    // The five base tables must be listed in place of the view, because the rowid of each is
    // selected below.
    ASSERT_EQ(analyzed->tables.size(), 5u);
    QStringList items, rowids;
    for (const SelectItem& item : analyzed->items)
        items << item.expression + QStringLiteral(" AS ") + quoteIdentifier(item.name);
    for (const FromTable& table : analyzed->tables)
        rowids << quoteIdentifier(table.instance) + QStringLiteral(".rowid");
    // Built from the analyzed clauses, fields first and rowids after them. It would not run if
    // part of the nest were left, since the rowids inside could not be reached.
    const QList<QStringList> recordset = db.sqliteRows(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %5")
            .arg(items.join(u", "), rowids.join(u", "), analyzed->from, analyzed->where, analyzed->orderBy));
    // Cuts the rowids off again, so that the fields can be compared with the view's rows, in the
    // same order.
    QList<QStringList> recordsetFields;
    for (const QStringList& row : recordset)
        recordsetFields << row.mid(0, items.size());
    EXPECT_EQ(recordsetFields, db.sqliteRows(QStringLiteral(
                                   "SELECT * FROM ListBodiesQuery WHERE Type = '1' ORDER BY [Line Number]")));

    const QString flatUpdate = flattenStoredQueries(
        QStringLiteral("UPDATE DISTINCTROW [ListBodiesQuery] SET [Unit Cost] = -(([Unit Type] = 'S') * "
                       "[Selling Price] + ([Unit Type] <> 'S') * [Pur Unit Cost]) WHERE Type= '1'"),
        storedQuery);
    // The view's name must be gone, since SQLite does not write through a view that has no trigger
    // for it.
    EXPECT_FALSE(flatUpdate.contains(u"ListBodiesQuery"));
    EXPECT_EQ(db.execJet(flatUpdate), 5);
    // Line 4 is of another type; lines 2 and 5 have no item.
    EXPECT_EQ(db.sqliteRows(QStringLiteral("SELECT [Line Number], [Unit Cost] FROM [List Bodies]")),
              (QList<QStringList>{
                  {"1", "20"}, {"2", "<null>"}, {"3", "3"}, {"4", "0"}, {"5", "<null>"}, {"6", "60"}}));
}

TEST(JetJoinOrder, JoinedDeleteRemovesTheLinesTheNestSelects)
{
    // The star after DELETE names List Bodies as the table to delete from; the other tables in the
    // join just decide which lines go.
    JetTestDatabase db;
    createTables(db);
    // Lines whose item has no known location.
    db.execJet(QStringLiteral(
        "DELETE [List Bodies].* FROM Locations RIGHT JOIN ([Report Classes] RIGHT JOIN ([List Bodies] LEFT "
        "JOIN Items ON [List Bodies].[Item Record Number] = Items.[Record Number]) ON [Report Classes].Name "
        "= "
        "Items.[Report Class]) ON Locations.Location = Items.Location WHERE Locations.Location Is Null"));
    EXPECT_EQ(db.sqliteRows(QStringLiteral("SELECT [Line Number] FROM [List Bodies]")),
              (QList<QStringList>{{"1"}, {"6"}}));
}

} // namespace

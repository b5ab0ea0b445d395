/*
 * Tests what analyzeSelect, flattenStoredQueries and referencedNames make of Jet SQL text. The
 * stored queries exist twice: storedQuery hands their Jet text to the flattener, and
 * createItemTables makes views of their translations. A flattened statement that reads the base
 * tables can therefore run beside the text that reads the view, and the two must give the same
 * rows. A test that runs SQL makes its own JetTestDatabase and fills it with createItemTables
 * before the first query.
 */
#include <gtest/gtest.h>

#include "JetTestDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"

// The structure of SELECTs that updatable recordsets need, and the flattening of stored queries.
namespace {

using vesk::db::quoteIdentifier;
using namespace vesk::db::jet;

// Names three columns of Items but takes the extension's through a star, so Shelf Life and Notes
// are output columns that are not written here.
const QString itemExtQuery = QStringLiteral(
    "SELECT DISTINCTROW Items.[Record Number], Items.[Item Name], Items.[New File Type], [Item Extension].* "
    "FROM "
    "Items LEFT JOIN [Item Extension] ON Items.[Record Number] = [Item Extension].[Item Record Number];");
// The product has no alias and is known by the generated name Expr1000. The WHERE and ORDER BY
// belong to the query itself and have to survive when it is merged into another statement.
const QString itemGroupQuery = QStringLiteral(
    "SELECT [Item Groups].[List Number], [Item Groups].[Item Record Number], Items.[Item Name], [Item "
    "Groups].[Member Type] AS [Mem Type], Items.[Selling Price] * 2 FROM [Item Groups] INNER JOIN Items ON "
    "[Item "
    "Groups].[Item Record Number] = Items.[Record Number] WHERE [Item Groups].[Member Type] <> 'Proxy' ORDER "
    "BY "
    "Items.[Item Name]");
// Both joins are LEFT, so a line stays in the result when its item is unknown; its item columns
// are then Null.
const QString listBodiesQuery = QStringLiteral(
    "SELECT DISTINCTROW [List Bodies].[Type], [List Bodies].[Line Number], [List Bodies].[Unit Cost], [List "
    "Bodies].[Unit Type], Items.[Selling Price], Items.[Pur Unit Cost], [Item Types].Type AS [Item Type] "
    "FROM "
    "([List Bodies] LEFT JOIN Items ON [List Bodies].[Item Record Number] = Items.[Record Number]) LEFT JOIN "
    "[Item "
    "Types] ON Items.[New File Type] = [Item Types].Number;");

// The lookup that flattenStoredQueries is given. It answers with Jet text, not SQLite text, and
// nullopt tells that no stored query has the name.
std::optional<QString> storedQuery(const QString& name)
{
    if (name.compare(u"ItemExtQuery", Qt::CaseInsensitive) == 0)
        return itemExtQuery;
    if (name.compare(u"ItemGroupQuery", Qt::CaseInsensitive) == 0)
        return itemGroupQuery;
    if (name.compare(u"ListBodiesQuery", Qt::CaseInsensitive) == 0)
        return listBodiesQuery;
    if (name.compare(u"ExtendedQuery", Qt::CaseInsensitive) == 0) // a query over a query
        return QStringLiteral(
            "SELECT ItemExtQuery.*, [Item Types].Type FROM ItemExtQuery LEFT JOIN [Item Types] ON "
            "ItemExtQuery.[New File Type] = [Item Types].Number");
    return std::nullopt;
}

// The stored queries as views, the way the schema keeps them, over a few rows.
void createItemTables(JetTestDatabase& db)
{
    db.exec(QStringLiteral(R"(
        CREATE TABLE Items([Record Number] INTEGER PRIMARY KEY, [Item Name] TEXT, [New File Type], [Selling Price],
            [Pur Unit Cost]);
        CREATE TABLE [Item Extension]([Item Record Number], [Shelf Life], Notes);
        CREATE TABLE [Item Types](Number, Type TEXT);
        CREATE TABLE [Item Groups]([List Number], [Item Record Number], [Member Type]);
        CREATE TABLE [List Bodies]([Line Number] INTEGER PRIMARY KEY, [Type], [Item Record Number], [Unit Cost],
            [Unit Type]);
        INSERT INTO Items VALUES (10, 'Flour', 1, 1.5, 20), (11, 'Bread', 3, 3, 12), (12, 'Salt', 1, 0.5, 2);
        INSERT INTO [Item Extension] VALUES (10, 90, 'dry'), (12, 999, NULL);
        INSERT INTO [Item Types] VALUES (1, 'Ingredient'), (3, 'Recipe');
        INSERT INTO [Item Groups] VALUES (5, 10, 'Member'), (5, 12, 'Proxy'), (5, 11, 'Master'), (6, 12, 'Member');
        INSERT INTO [List Bodies] VALUES (1, 'PO', 10, 0, 'P'), (2, 'PO', 99, 0, 'P'), (3, 'IN', 11, 0, 'S');
    )"));
    // A name added here needs a branch in storedQuery too, because the answer is dereferenced at
    // once.
    for (const char16_t* name : {u"ItemExtQuery", u"ItemGroupQuery", u"ListBodiesQuery", u"ExtendedQuery"}) {
        const QString query = QString::fromUtf16(name);
        db.exec(QStringLiteral("CREATE VIEW %1 AS %2")
                    .arg(quoteIdentifier(query), translateStatement(*storedQuery(query))));
    }
}

TEST(JetAnalyzeSelect, ReportsItemsTablesAndJoinKeys)
{
    const auto select = analyzeSelect(QStringLiteral("SELECT DISTINCTROW ItemExtQuery.*, [Item Types].Type, "
                                                     "[Name] & '' FROM ItemExtQuery LEFT JOIN [Item Types] "
                                                     "ON ItemExtQuery.[New File Type] = [Item Types].Number "
                                                     "AND [Item Types].Number > 0 WHERE [Item Name] Like "
                                                     "\"F*\" ORDER BY [Item Name] DESC"));
    ASSERT_TRUE(select);
    // DISTINCTROW does not count as DISTINCT, and a top of -1 means that no TOP was written.
    EXPECT_FALSE(select->distinct);
    EXPECT_FALSE(select->aggregate);
    EXPECT_EQ(select->top, -1);
    ASSERT_EQ(select->items.size(), 3u);
    EXPECT_TRUE(select->items[0].star);
    EXPECT_EQ(select->items[0].instance, QStringLiteral("ItemExtQuery"));
    EXPECT_EQ(select->items[1].instance, QStringLiteral("Item Types"));
    EXPECT_EQ(select->items[1].column, QStringLiteral("Type"));
    EXPECT_EQ(select->items[1].name, QStringLiteral("Type"));
    // An item without alias or column gets a generated name, and its empty column marks it as
    // computed.
    EXPECT_EQ(select->items[2].name, QStringLiteral("Expr1000"));
    EXPECT_TRUE(select->items[2].column.isEmpty());
    ASSERT_EQ(select->tables.size(), 2u);
    EXPECT_EQ(select->tables[0].table, QStringLiteral("ItemExtQuery"));
    EXPECT_EQ(select->tables[0].join, FromTable::Join::First);
    EXPECT_EQ(select->tables[1].instance, QStringLiteral("Item Types"));
    EXPECT_EQ(select->tables[1].join, FromTable::Join::Left);
    // Of the two ON conditions, just the equality between columns of two tables is a join key;
    // Number > 0 compares with a constant and is left out.
    ASSERT_EQ(select->joinKeys.size(), 1u);
    EXPECT_EQ(select->joinKeys[0].leftInstance, QStringLiteral("ItemExtQuery"));
    EXPECT_EQ(select->joinKeys[0].leftColumn, QStringLiteral("New File Type"));
    EXPECT_EQ(select->joinKeys[0].rightInstance, QStringLiteral("Item Types"));
    EXPECT_EQ(select->joinKeys[0].rightColumn, QStringLiteral("Number"));
    // The pattern keeps Jet's star, so the LIKE that the connection runs has to understand Jet
    // wildcards.
    EXPECT_EQ(select->where, QStringLiteral("([Item Name] LIKE 'F*')"));
    EXPECT_EQ(select->orderBy, QStringLiteral("[Item Name] DESC"));

    // The clauses are SQLite text that runs.
    JetTestDatabase db;
    createItemTables(db);
    // An empty message means that SQLite accepted the clauses put together; Jet syntax that it
    // does not know would show here.
    EXPECT_EQ(db.prepareError(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3")
                                  .arg(select->from, select->where, select->orderBy)),
              QString());
}

TEST(JetAnalyzeSelect, TellsAggregatesAndRefusesWhatIsNoPlainSelect)
{
    // The alias H becomes the table's instance, while the grouping column keeps the qualifier that
    // the text wrote.
    const auto grouped = analyzeSelect(QStringLiteral(
        "SELECT TOP 3 [List Headers].Type, Count(*) FROM [List Headers] AS H GROUP BY [List Headers].Type"));
    ASSERT_TRUE(grouped);
    EXPECT_TRUE(grouped->aggregate);
    EXPECT_EQ(grouped->top, 3);
    EXPECT_EQ(grouped->tables[0].instance, QStringLiteral("H"));
    EXPECT_EQ(grouped->groupBy, QStringLiteral("[List Headers].[Type]"));
    // Last makes the SELECT an aggregate even without GROUP BY.
    EXPECT_TRUE(analyzeSelect(QStringLiteral("SELECT Last(Quantity) FROM [Activity File]"))->aggregate);
    EXPECT_TRUE(analyzeSelect(QStringLiteral("SELECT DISTINCT Location FROM Items"))->distinct);
    // With a single table in FROM, an unqualified column can be assigned to it.
    EXPECT_EQ(analyzeSelect(QStringLiteral("SELECT [Item Name] FROM Items"))->items[0].instance,
              QStringLiteral("Items"));

    // A UNION, a SELECT INTO, a DELETE and broken text yield an empty optional instead of an
    // exception.
    EXPECT_FALSE(analyzeSelect(QStringLiteral("SELECT a FROM t UNION SELECT b FROM u")));
    EXPECT_FALSE(analyzeSelect(QStringLiteral("SELECT a INTO n FROM t")));
    EXPECT_FALSE(analyzeSelect(QStringLiteral("DELETE * FROM t")));
    EXPECT_FALSE(analyzeSelect(QStringLiteral("SELECT FROM WHERE")));
}

TEST(JetFlatten, ReadsTheBaseTablesWithTheQueriesRows)
{
    // Covers a star beside a join, a star over a filtered query, columns asked for by alias and
    // generated name, a column that comes through the query's own star, and a query built on
    // another query.
    const QString texts[] = {
        QStringLiteral(
            "SELECT DISTINCTROW ItemExtQuery.*, [Item Types].Type FROM ItemExtQuery LEFT JOIN [Item Types] "
            "ON ItemExtQuery.[New File Type] = [Item Types].Number ORDER BY ItemExtQuery.[Record Number]"),
        QStringLiteral("SELECT * FROM [ItemGroupQuery] WHERE [List Number] = 5"),
        QStringLiteral(
            "SELECT [Mem Type], Expr1000, ItemGroupQuery.[Item Name] FROM ItemGroupQuery WHERE [List "
            "Number] = 5 ORDER BY [Mem Type]"),
        QStringLiteral(
            "SELECT ItemExtQuery.[Shelf Life], [Item Name] FROM ItemExtQuery ORDER BY [Item Name]"),
        QStringLiteral("SELECT * FROM ExtendedQuery ORDER BY [Record Number]"),
    };
    JetTestDatabase db;
    createItemTables(db);
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QString flat = flattenStoredQueries(text, storedQuery);
        // The flattener returns its input when it cannot inline, and with equal texts the row
        // comparison below would prove nothing.
        EXPECT_NE(flat, text);
        // No stored query may be left at any depth: ExtendedQuery reads ItemExtQuery, and both
        // have to be gone.
        for (const TableReference& table : referencedNames(flat).tables) {
            EXPECT_FALSE(storedQuery(table.table)) << table.table.toStdString();
        }
        // Compares the order of the rows as well as their content.
        EXPECT_EQ(db.rows(flat), db.rows(text));
        const auto flatSelect = analyzeSelect(flat);
        const auto viewSelect = analyzeSelect(text);
        ASSERT_TRUE(flatSelect && viewSelect);
        QStringList flatNames, viewNames;
        for (const auto& item : flatSelect->items)
            flatNames << item.name;
        // A star is one item however many columns it covers, so it is marked by an empty name, and
        // texts with one skip the name check. In the others the flat text must keep the query's
        // names, such as Mem Type for the column Member Type.
        for (const auto& item : viewSelect->items)
            viewNames << (item.star ? QString() : item.name);
        if (!viewNames.contains(QString())) {
            EXPECT_EQ(flatNames, viewNames);
        }
    }
}

TEST(JetFlatten, UpdatesThroughAQueryChangeItsBaseTable)
{
    JetTestDatabase db;
    createItemTables(db);
    const QString flat = flattenStoredQueries(
        QStringLiteral(
            "UPDATE DISTINCTROW [ListBodiesQuery] SET [Unit Cost] = -(([Unit Type] = 'S') * [Selling "
            "Price] + ([Unit Type] <> 'S') * [Pur Unit Cost]) WHERE Type= 'PO'"),
        storedQuery);
    EXPECT_EQ(db.execJet(flat), 2);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [Unit Cost] FROM [List Bodies]")),
              (QList<QStringList>{{"20"}, {"<null>"}, {"0"}}));
}

// Failure to inline is reported by returning the text character for character, even when it is not
// SQL.
TEST(JetFlatten, LeavesQueriesItCannotInline)
{
    const QString texts[] = {
        // The query's own tables are used again outside it.
        QStringLiteral("SELECT ListBodiesQuery.*, Items.[Item Name] FROM ListBodiesQuery LEFT JOIN Items ON "
                       "ListBodiesQuery.[Line Number] = Items.[Record Number]"),
        // Its WHERE would drop rows that the outer join keeps.
        QStringLiteral("SELECT * FROM Items LEFT JOIN ItemGroupQuery ON Items.[Record Number] = "
                       "ItemGroupQuery.[Item Record Number]"),
        QStringLiteral("SELECT * FROM Items"),
        QStringLiteral("DELETE * FROM ItemExtQuery"),
        QStringLiteral("not sql at all"),
    };
    for (const QString& text : texts)
        EXPECT_EQ(flattenStoredQueries(text, storedQuery), text);
    // A row of a grouped query stands for several base rows, so Totals cannot be replaced by its
    // table.
    const auto grouped = [](const QString& name) -> std::optional<QString> {
        if (name == u"Totals")
            return QStringLiteral("SELECT Type, Count(*) AS N FROM Items GROUP BY Type");
        return std::nullopt;
    };
    EXPECT_EQ(flattenStoredQueries(QStringLiteral("SELECT * FROM Totals"), grouped),
              QStringLiteral("SELECT * FROM Totals"));
}

TEST(JetReferencedNames, ListsTablesAndColumnsAsWritten)
{
    // The tables of the SELECT come first and the INSERT's target last, although it is written
    // first. Columns keep the qualifier of the text, Activity Types instead of the alias T, and an
    // empty one where none was written. Expr1 in ORDER BY is an alias made by the SELECT and is
    // not listed.
    const StatementNames names =
        referencedNames(QStringLiteral("INSERT INTO Selections ( Selection, [Group] ) SELECT DISTINCTROW "
                                       "[Activity Types].Code, 'x' AS Expr1 FROM "
                                       "[Activity Types] AS T WHERE [Available] = TRUE ORDER BY Expr1"));
    ASSERT_EQ(names.tables.size(), 2u);
    EXPECT_EQ(names.tables[0].table, QStringLiteral("Activity Types"));
    EXPECT_EQ(names.tables[0].instance, QStringLiteral("T"));
    EXPECT_EQ(names.tables[1].table, QStringLiteral("Selections"));
    QStringList columns;
    for (const ColumnReference& column : names.columns)
        columns << column.instance + u'.' + column.column;
    EXPECT_EQ(columns,
              (QStringList{"Activity Types.Code", ".Available", "Selections.Selection", "Selections.Group"}));
}

} // namespace

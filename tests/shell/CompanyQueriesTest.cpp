/*
 * Checks that rows opened through the company's stored queries can be edited and that the edits
 * land in the tables underneath. Each test gets a newly built sample company in its own temporary
 * folder, so the rows one test adds can't reach another. A test opens a query, requires it to be
 * updatable, writes through it, and then mostly reads the result back with a separate query on the
 * table itself.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/Recordset.h"
#include "shell/core/DatabaseBuilder.h"

namespace {

using namespace vesk;
using namespace vesk::db;

// The company's stored queries as the windows use them: read and written through, over the sample
// company.
class CompanyQueriesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here also keeps the test body from running, so no test works on a
        // company that was not built.
        ASSERT_TRUE(dir.isValid());
        company = shell::buildSampleCompany(dir.filePath(QStringLiteral("vesk.mdb")));
    }

    // Gives the first column of the first row, so the query must find one. The snapshot is opened
    // at each call and so sees what was written before it.
    Value single(const QString& sql) { return company.openRecordset(sql, RecordsetType::Snapshot).value(0); }

    // Members are destroyed in reverse order: the database, declared after the folder, goes before
    // the folder is deleted with its files.
    QTemporaryDir dir;
    Database company;
};

TEST_F(CompanyQueriesTest, ListLinesAreWrittenThroughTheirNestedQuery)
{
    // Yellow Onions (84) is bought by the sack and stocked by the pound; the Marinara Sauce batch (171).
    company.execute(QStringLiteral(
        "INSERT INTO [List Bodies] (Type, [Serial Number], [Line Number], [Item Record Number], "
        "[Unit Type], Quantity) VALUES ('OH', 1, 10000, 84, 'P', 2)"));
    company.execute(QStringLiteral(
        "INSERT INTO [List Bodies] (Type, [Serial Number], [Line Number], [Item Record Number], "
        "[Unit Type], Quantity) VALUES ('OH', 1, 20000, 171, 'S', 1)"));
    // No item has the number 999, so this line can appear in the query only if the join keeps
    // lines without an item.
    company.execute(QStringLiteral(
        "INSERT INTO [List Bodies] (Type, [Serial Number], [Line Number], [Item Record Number], "
        "[Unit Type], Quantity) VALUES ('OH', 1, 30000, 999, 'I', 1)"));

    // The order by line number matters: the moves below expect the onions, then the sauce, then
    // the line without an item.
    Recordset lines = company.openRecordset(
        QStringLiteral("SELECT * FROM [ListBodiesQuery] WHERE Type = 'OH' ORDER BY [Line Number]"));
    ASSERT_TRUE(lines.updatable());
    ASSERT_EQ(lines.recordCount(), 3);
    EXPECT_EQ(lines.value(u"List Unit").toText(), QStringLiteral("Sack"));
    EXPECT_EQ(lines.value(u"Location").toText(), QStringLiteral("Walk-in Cooler"));
    lines.moveNext();
    EXPECT_EQ(lines.value(u"List Unit").toText(),
              QStringLiteral("BatchBatch")); // stock unit, then sales unit
    lines.edit();
    lines.setValue(u"Quantity", Value(3.5));
    lines.update();
    // Reads the table and not the open recordset, to show that the edit was stored.
    EXPECT_EQ(
        single(QStringLiteral("SELECT Quantity FROM [List Bodies] WHERE [Line Number] = 20000")).toDouble(),
        3.5);
    lines.moveNext();
    EXPECT_TRUE(lines.value(u"Item Type").isNull()); // a line whose item is gone is still a line

    // The bulk cost update of the list window runs through the same query.
    company.execute(QStringLiteral(
        "UPDATE DISTINCTROW [ListBodiesQuery] SET [Unit Cost] = [Pur Unit Cost] WHERE Type = 'OH'"));
    EXPECT_EQ(single(QStringLiteral("SELECT [Unit Cost] FROM [List Bodies] WHERE [Line Number] = 10000")),
              single(QStringLiteral("SELECT [Pur Unit Cost] FROM Items WHERE [Record Number] = 84")));
}

TEST_F(CompanyQueriesTest, TheExtrasQueryCreatesAnItemsExtensionOnItsFirstWrite)
{
    Recordset extras = company.openRecordset(QStringLiteral(
        "SELECT DISTINCTROW ItemExtQuery.*, [Item Types].Type FROM ItemExtQuery LEFT JOIN [Item Types] ON "
        "ItemExtQuery.[New File Type] = [Item Types].Number"));
    ASSERT_TRUE(extras.updatable());
    extras.findFirst(QStringLiteral("[Record Number] = 84"));
    ASSERT_FALSE(extras.noMatch());
    // Null because the item has no extension row yet; the outer join still lists the item.
    EXPECT_TRUE(extras.value(u"Usage Acct").isNull());
    EXPECT_FALSE(extras.value(u"Type").isNull());
    extras.edit();
    extras.setValue(u"Usage Acct", Value(QStringLiteral("5100")));
    extras.update();
    EXPECT_EQ(extras.value(u"Usage Acct").toText(), QStringLiteral("5100"));
    // The test set only the account, so the new row's item number must have been filled in from
    // the item it was joined to.
    EXPECT_EQ(single(QStringLiteral(
                         "SELECT [Item Record Number] FROM [Item Extension] WHERE [Usage Acct] = '5100'"))
                  .toLong(),
              84);
    // A second write goes to the same row.
    extras.edit();
    extras.setValue(u"Usage DbCr", Value(QStringLiteral("D")));
    extras.update();
    // One row in the whole table shows that the second write added none.
    EXPECT_EQ(company.openRecordset(QStringLiteral("Item Extension"), RecordsetType::Table).recordCount(), 1);
}

TEST_F(CompanyQueriesTest, QueriesOverQueriesStayUpdatable)
{
    company.execute(
        QStringLiteral("INSERT INTO [Item Groups] ([List Number], [Line Number], [Item Record Number], "
                       "Status, [Member Type]) VALUES (171, 10000, 84, 'A', 'Normal Member')"));
    Recordset group =
        company.openRecordset(QStringLiteral("SELECT * FROM [ItemGroupQuery] WHERE [List Number] = 171"));
    ASSERT_TRUE(group.updatable());
    ASSERT_EQ(group.recordCount(), 1);
    // The name comes from the item and the status from the group's own row; the edit below changes
    // only the latter.
    EXPECT_EQ(group.value(u"Item Name").toText(), QStringLiteral("Yellow Onions"));
    group.edit();
    group.setValue(u"Status", Value(QStringLiteral("B")));
    group.update();
    // With no condition this reads the first row, which has to be the member inserted above.
    EXPECT_EQ(single(QStringLiteral("SELECT Status FROM [Item Groups]")).toText(), QStringLiteral("B"));

    Recordset settings = company.openRecordset(QStringLiteral("SELECT * FROM [Entry Settings Query]"));
    ASSERT_TRUE(settings.updatable());
    settings.addNew();
    settings.setValue(u"Source", Value(QStringLiteral("99.txtTest")));
    settings.update();
    // The * matches any run of characters, so the pattern finds "99.txtTest". Finding it in the
    // same recordset shows that the added row has joined the open rows.
    settings.findFirst(QStringLiteral("[Source] Like '99.txt*'"));
    EXPECT_FALSE(settings.noMatch());
}

} // namespace

#include "finders/GroupSelectCatalogue.h"

#include <gmock/gmock.h>

#include "finders/GroupSelectLayouts.h"
#include "finders/GroupSelection.h"
#include "finders/KeyRatioGroups.h"
#include "platform/db/Recordset.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using namespace vesk::finders;
using ::testing::ElementsAre;

const QStringList allSources{
    QStringLiteral("Report Classes"),
    QStringLiteral("Locations"),
    QStringLiteral("Stock Classes"),
    QStringLiteral("Product Classes"),
    QStringLiteral("Name & Addresses"),
    QStringLiteral("Time Period Types"),
    QStringLiteral("Ledger Accounts"),
    QStringLiteral("POS Link Types"),
    QStringLiteral("Lists"),
    QStringLiteral("Lists Selected for Deletion"),
    QStringLiteral("Lists by ID"),
    QStringLiteral("Lists by Date"),
    QStringLiteral("Lists Selected for Deletion by Date"),
    QStringLiteral("Lists by Report Class"),
    QStringLiteral("Lists by Title"),
    QStringLiteral("Activity Types by Type"),
    QStringLiteral("Items by Item Name"),
    QStringLiteral("Recipes by Item Name"),
    QStringLiteral("Items by Record Number"),
    QStringLiteral("Recipes by Record Number"),
    QStringLiteral("Items by Report Class"),
    QStringLiteral("Recipes by Report Class"),
    QStringLiteral("Items by Stock Class"),
    QStringLiteral("Recipes by Stock Class"),
    QStringLiteral("Items by Product Class"),
    QStringLiteral("Recipes by Product Class"),
    QStringLiteral("Items by Location"),
    QStringLiteral("Recipes by Location"),
    QStringLiteral("Items by Period"),
    QStringLiteral("Recipes by Period"),
    QStringLiteral("Items by Vendor"),
    QStringLiteral("Recipes by Vendor"),
    QStringLiteral("Items by Vendor Code"),
    QStringLiteral("Recipes by Vendor Code"),
    QStringLiteral("Items by UPC Bar Code"),
    QStringLiteral("Recipes by UPC Bar Code"),
    QStringLiteral("Items by POS Record Number"),
    QStringLiteral("Recipes by POS Record Number"),
};

GroupSource sourceNamed(const QString& name, const QString& filter = QStringLiteral("A"))
{
    const std::optional<GroupSource> source = GetSourceDefinition(name, filter);
    if (!source)
        throw std::runtime_error("no source " + name.toStdString());
    return *source;
}

TEST(GroupSelectCatalogue, ItemSqlIsBuiltFromItsPieces)
{
    EXPECT_EQ(
        sourceNamed(QStringLiteral("Items by Item Name")).sql(),
        QStringLiteral("SELECT DISTINCTROW Items.*, [Item Types].Type, [Report Classes].Description AS RC, "
                       "Locations.Description AS Loc FROM [Report Classes] RIGHT JOIN (Locations RIGHT JOIN "
                       "(Items LEFT JOIN [Item Types] ON Items.[New File Type] = [Item Types].Number) ON "
                       "Locations.Location = Items.Location) ON [Report Classes].Name = Items.[Report Class] "
                       "ORDER BY [Item Name], [Record Number];"));
    EXPECT_EQ(sourceNamed(QStringLiteral("Recipes by Vendor Code")).sql(),
              QStringLiteral(
                  "SELECT DISTINCTROW Items.*, [Item Types].Type, [Report Classes].Description AS RC, "
                  "Locations.Description AS Loc, [Name & Addresses].[Company Name] FROM [Name & "
                  "Addresses] RIGHT JOIN ([Report Classes] RIGHT JOIN (Locations RIGHT JOIN (Items LEFT "
                  "JOIN [Item Types] ON Items.[New File Type] = [Item Types].Number) ON "
                  "Locations.Location = Items.Location) ON [Report Classes].Name = Items.[Report Class]) "
                  "ON [Name & Addresses].ID = Items.[Vendor ID] WHERE [New File Type] BETWEEN 2 AND 4 "
                  "ORDER BY Items.[Vendor Item Part No], [Name & Addresses].[Company Name], [Item Name], "
                  "[Record Number];"));
    EXPECT_THAT(
        sourceNamed(QStringLiteral("Recipes by POS Record Number")).sql().toStdString(),
        ::testing::HasSubstr(" WHERE [New File Type]=2 OR [New File Type]=3 ORDER BY Items.[POS Register "
                             "Type], "));
    EXPECT_EQ(sourceNamed(QStringLiteral("Lists by Title")).sql(),
              QStringLiteral("SELECT * FROM [ListHeadersQuery] ORDER BY [Title], [Combo Number]"));
}

TEST(GroupSelectCatalogue, SourcesCarryTheirKeysTitlesAndLayouts)
{
    struct Case {
        const char* source;
        const char* key;
        bool numeric;
        const char* title;
        const char* layout;
    };
    const Case cases[] = {
        {"Report Classes", "Name", false, "Report Class Selection", ""},
        {"Name & Addresses", "ID", false, "Vendors by Company Name", ""},
        {"Ledger Accounts", "Account Number", false, "Ledger Accounts", ""},
        {"Lists Selected for Deletion", "Combo Number", false, "Lists Selected for Deletion by Serial Number",
         ""},
        {"Lists by Report Class", "Combo Number", false, "Lists by Report Class", ""},
        {"Activity Types by Type", "Code", false, "Activity Types by Type", "Activity Types by Type"},
        {"Items by Location", "Record Number", true, "Items by Location / Bin # /Name / Number",
         "Items by Location"},
        {"Recipes by Vendor", "Record Number", true, "Recipes by Vendor / Bin # / Name / Number",
         "Items by Vendor"},
        {"Recipes by POS Record Number", "Record Number", true, "Recipes by POS Reference",
         "Items by POS Record Number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const GroupSource source = sourceNamed(QString::fromUtf8(c.source));
        EXPECT_EQ(source.keyField, QString::fromUtf8(c.key));
        EXPECT_EQ(source.numericKey, c.numeric);
        EXPECT_EQ(source.title, QString::fromUtf8(c.title));
        EXPECT_EQ(source.layoutName, QString::fromUtf8(c.layout));
    }
}

TEST(GroupSelectCatalogue, NamesOutsideTheCatalogueDefineNothing)
{
    EXPECT_FALSE(GetSourceDefinition(QStringLiteral("items by item name"), {}));
    EXPECT_FALSE(GetSourceDefinition(QStringLiteral("Lists "), {}));
    EXPECT_FALSE(GetSourceDefinition(QStringLiteral("Activity Types by Type"), QStringLiteral("H")));
    EXPECT_TRUE(GetSourceDefinition(QStringLiteral("Activity Types by Type"), QStringLiteral("P")));
}

TEST(GroupSelectCatalogue, ChoicesAreStoredByKey)
{
    EXPECT_EQ(selectionText(Value(qint32(123)), true), QStringLiteral("000000123"));
    EXPECT_EQ(selectionText(Value(QStringLiteral("Food")), false), QStringLiteral("Food"));
    EXPECT_EQ(selectionText(Value(QStringLiteral(" a\"b ")), false), QStringLiteral(" a\"b "));
}

TEST(GroupSelectLayouts, ColumnsFollowTheSource)
{
    auto captions = [](const QString& layout) {
        QStringList found;
        for (const SelectionGridColumn& column : selectionGridLayout(layout))
            found << column.caption;
        return found;
    };
    EXPECT_THAT(captions(QStringLiteral("Stock Classes")), ElementsAre("Stock Class", "Type", "Short Name"));
    EXPECT_EQ(selectionGridLayout(QStringLiteral("Stock Classes")).back().width, 0);
    EXPECT_THAT(
        captions(QStringLiteral("Items by Item Name")),
        ElementsAre("Item Name", "Number", "Type", "Vendor", "Report Class", "Location", "Member Type"));
    EXPECT_THAT(
        captions(QStringLiteral("Items by Record Number")),
        ElementsAre("Number", "Item Name", "Item Type", "Vendor", "Report Class", "Location", "Member Type"));
    EXPECT_THAT(captions(QStringLiteral("Items by POS Record Number")),
                ElementsAre("POS Type", "POS #", "Rec Type", "Rec #", "Item Name", "Number", "Report Class",
                            "Member Type"));
    EXPECT_THAT(captions(QStringLiteral("Lists Selected for Deletion by Date")),
                ElementsAre("Date", "Serial Number", "Type Description", "List Title", "List ID",
                            "Report Class", "Posting Status"));
    EXPECT_TRUE(selectionGridLayout(QStringLiteral("Recipes by Item Name")).empty());
    const SelectionGridColumn number = selectionGridLayout(QStringLiteral("Items by Item Name"))[1];
    EXPECT_EQ(number.dataField, QStringLiteral("Record Number"));
    EXPECT_EQ(number.alignment, QLatin1Char('R'));
}

TEST(GetKeyRatioGroupSQL, GivesTheCriterionHeadAndTheCatalogueJoin)
{
    QString where;
    QString join;
    GetKeyRatioGroupSQL(0, where, join);
    EXPECT_EQ(where + QStringLiteral("12'"), QStringLiteral(" WHERE [Group] = 'KeyRatiosNSC12'"));
    EXPECT_EQ(join,
              QStringLiteral(" INNER JOIN [Stock Classes] ON Selections.Selection = [Stock Classes].Name "));

    const std::pair<qint16, const char*> codes[] = {
        {1, "DSC"}, {2, "NPC"}, {3, "DPC"}, {4, "NAT"}, {5, "DAT"}};
    for (const auto& [kind, code] : codes) {
        GetKeyRatioGroupSQL(kind, where, join);
        EXPECT_EQ(where, QStringLiteral(" WHERE [Group] = 'KeyRatios") + QString::fromLatin1(code)) << kind;
    }
    for (const qint16 kind : {4, 5}) {
        QString whereOld, joinOld, whereNew, joinNew;
        GetKeyRatioGroupSQL(kind, whereOld, joinOld);
        GetKeyRatioGroupSQL(qint16(kind + 2), whereNew, joinNew);
        EXPECT_EQ(whereNew, whereOld);
        EXPECT_EQ(joinNew, joinOld);
        EXPECT_EQ(
            joinNew,
            QStringLiteral(" INNER JOIN [Activity Types] ON Selections.Selection = [Activity Types].Code "));
    }
    for (const qint16 kind : {8, -1}) {
        where = QStringLiteral("XY");
        join = QStringLiteral("kept");
        GetKeyRatioGroupSQL(kind, where, join);
        EXPECT_EQ(where, QStringLiteral(" WHERE [Group] = 'KeyRatiosXY")) << kind;
        EXPECT_EQ(join, QStringLiteral("kept")) << kind;
    }
}

class GroupSelectCompanyTest : public ShellTest {
protected:
    GroupSelectCompanyTest() { openSampleCompany(); }
};

TEST_F(GroupSelectCompanyTest, EverySourceOpensUpdatableWithItsKeysInOrder)
{
    db::Database& company = session.dbCompany;
    company.execute(
        QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Title]) "
                       "VALUES ('RE', 7, 'RE00000007', 'Monday')"));
    // Rows that sort alike must still be numbered in the order the grid shows them.
    for (const char* name : {"Zeta", "Alpha", "Mid"})
        company.execute(
            QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description], [Category]) VALUES "
                           "(?, 'Same', 'Food')"),
            {Value(QString::fromLatin1(name))});
    for (const QString& name : allSources) {
        SCOPED_TRACE(name.toStdString());
        const GroupSource source = sourceNamed(name);
        db::Recordset rows = company.openRecordset(source.sql());
        ASSERT_GT(rows.recordCount(), 0);
        EXPECT_TRUE(rows.fieldInfo(rows.fieldPosition(u"Mark Status")).updatable);
        EXPECT_TRUE(rows.fieldInfo(rows.fieldPosition(u"Line")).updatable);
        db::Recordset keys = company.openRecordset(source.keySql(), db::RecordsetType::Snapshot);
        for (; !rows.eof(); rows.moveNext(), keys.moveNext()) {
            ASSERT_FALSE(keys.eof());
            EXPECT_EQ(keys.value(0), rows.value(source.keyField));
        }
        EXPECT_TRUE(keys.eof());
    }
}

TEST_F(GroupSelectCompanyTest, EverySourceTakesTheBulkCommands)
{
    db::Database& company = session.dbCompany;
    company.execute(
        QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Title]) "
                       "VALUES ('RE', 7, 'RE00000007', 'Monday')"));
    for (const QString& name : allSources) {
        SCOPED_TRACE(name.toStdString());
        const GroupSource source = sourceNamed(name);
        const qint32 rows =
            qint32(company.openRecordset(source.sql(), db::RecordsetType::Snapshot).recordCount());
        GroupSelection selection(company, source, name);
        EXPECT_FALSE(selection.activate());
        selection.chooseAll();
        EXPECT_EQ(selection.selectedCount(), rows);
        GroupSelection reopened(company, source, name);
        reopened.activate();
        EXPECT_EQ(reopened.selectedCount(), rows);
        db::Recordset marked = company.openRecordset(source.sql(), db::RecordsetType::Snapshot);
        qint32 line = 0;
        for (; !marked.eof(); marked.moveNext()) {
            EXPECT_EQ(marked.value(u"Line"), Value(++line));
            EXPECT_EQ(marked.value(u"Mark Status"), Value(QStringLiteral("Y")));
        }
        reopened.unchooseAll();
        EXPECT_EQ(company
                      .openRecordset(QStringLiteral("SELECT * FROM [Selections] WHERE [Group] = ?"),
                                     db::RecordsetType::Snapshot, {Value(name)})
                      .recordCount(),
                  0);
    }
}

TEST_F(GroupSelectCompanyTest, TheCountGoesPast32767)
{
    db::Database& company = session.dbCompany;
    for (int doubling = 0; doubling < 9; ++doubling)
        company.execute(
            QStringLiteral("INSERT INTO Items ([Record Number], [Item Name], [New File Type]) SELECT "
                           "[Record Number] + (SELECT Max([Record Number]) FROM Items), [Item Name], "
                           "[New File Type] FROM Items"),
            db::OnRowError::Fail);
    GroupSelection selection(company, sourceNamed(QStringLiteral("Items by Record Number")),
                             QStringLiteral("Big"));
    selection.activate();
    selection.chooseAll();
    const qint32 items = qint32(company.openRecordset(QStringLiteral("Items")).recordCount());
    ASSERT_GT(items, 32767);
    EXPECT_EQ(selection.selectedCount(), items);
    GroupSelection reopened(company, sourceNamed(QStringLiteral("Items by Record Number")),
                            QStringLiteral("Big"));
    reopened.activate();
    EXPECT_EQ(reopened.selectedCount(), items);
}

} // namespace

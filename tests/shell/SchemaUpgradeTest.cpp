/*
 * Checks that a database with an older layout is brought to the layout held in SchemaCatalogue,
 * and that databases built new already have it. SchemaUpgradeTest gives its tests a Baseline
 * company database with an empty File Log; they run the whole upgrade or single named steps on it
 * and read back the layout, rows, change count and transaction depth. SystemUpgradeTest does the
 * same for the system file, which the upgrade finds by folder, so its helpers open and close the
 * file around each call. The last test uses neither fixture and builds its files directly.
 * expectLayout is the common yardstick, comparing a database with catalogue tables.
 */
#include "shell/core/SchemaUpgrade.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "items/core/CountTypes.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Progress.h"
#include "platform/ui/harness/ScriptedUi.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/Version.h"
#include "support/ErrorNumber.h"

namespace {

using namespace vesk;
using namespace vesk::db;
using namespace vesk::shell;

// A default written "D" and one written "\"D\"" mean the same text.
QString plainDefault(QString text)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    // The three characters "D" become mid(1, 1), which is D, and a pair of quotes with nothing
    // between them becomes empty text.
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = text.mid(1, text.size() - 2);
    return text;
}

// Puts the compared properties of a field into one line of text, so a single comparison covers
// them and a failure prints both fields in full.
std::string describe(const FieldDef& f)
{
    // The three texts go in with one arg call, which replaces %7 to %9 in a single pass. Passed
    // one by one, a default containing something like %8 would be taken for the next marker.
    return QStringLiteral("%1 %2(%3) auto=%4 req=%5 azl=%6 default=[%7] rule=[%8] text=[%9]")
        .arg(f.name, fieldTypeName(f.type))
        .arg(f.size)
        .arg(f.autoIncrement)
        .arg(f.required)
        .arg(f.allowZeroLength)
        .arg(plainDefault(f.defaultValue), f.validationRule, f.validationText)
        .toStdString();
}

// Every table of the catalogue exists with its fields (in order, with their properties) and indexes.
void expectLayout(Database& database, const std::vector<TableDef>& tables)
{
    // The loop runs over the expected tables only, so further tables in the database do not make
    // the check fail.
    for (const TableDef& expected : tables) {
        SCOPED_TRACE(expected.name.toStdString());
        ASSERT_TRUE(database.tableExists(expected.name));
        const TableDef actual = database.tableDef(expected.name);
        // The sizes must agree before the loop below uses one index for both lists. A failed
        // ASSERT leaves only this function: the remaining tables go unchecked, but the calling
        // test carries on.
        ASSERT_EQ(actual.fields.size(), expected.fields.size());
        for (std::size_t i = 0; i < expected.fields.size(); ++i) {
            // A copy, because the next lines may adjust it and the catalogue is const.
            FieldDef want = expected.fields[i];
            if (want.type != FieldType::Text && want.type != FieldType::Memo)
                want.allowZeroLength = actual.fields[i].allowZeroLength; // meaningless off text
            EXPECT_EQ(describe(actual.fields[i]), describe(want));
        }
        for (const IndexDef& index : expected.indexes) {
            // Indexes are looked up by name without regard to case, and their order does not
            // matter. An index the catalogue does not name passes unnoticed here, so a test that
            // expects one to be gone has to ask for it separately.
            const auto found =
                std::find_if(actual.indexes.begin(), actual.indexes.end(), [&](const IndexDef& i) {
                    return i.name.compare(index.name, Qt::CaseInsensitive) == 0;
                });
            // Stops before found is dereferenced below, which would be undefined for the end
            // iterator.
            ASSERT_NE(found, actual.indexes.end()) << index.name.toStdString();
            EXPECT_EQ(found->fields, index.fields);
            // Primary and unique count as the same promise: an index marked primary on one side
            // and only unique on the other still matches.
            EXPECT_EQ(found->unique || found->primary, index.unique || index.primary);
        }
    }
}

// Gives each test its own company database in the Baseline layout, in a temporary folder, with no
// version recorded in File Log. Tests that need the complete layout call UpgradeCompanyDatabase
// first.
class SchemaUpgradeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        company = buildDatabase(dir.filePath(QStringLiteral("vesk.mdb")), catalogue, Layout::Baseline);
        // An earlier version's database carries no row of this version.
        company.execute(QStringLiteral("DELETE FROM [File Log]"));
    }

    // Number of rows a SELECT returns from the company database. Tests often compare two such
    // counts, one with a condition and one without, to show that the condition holds for every row
    // without fixing how many rows there are.
    qint64 count(const QString& sql)
    {
        return company.openRecordset(sql, RecordsetType::Snapshot).recordCount();
    }

    // Declared before company on purpose: members are destroyed in reverse order, so the database
    // object goes before the folder holding its file is removed.
    QTemporaryDir dir;
    const SchemaCatalogue& catalogue = SchemaCatalogue::company();
    Database company;
};

TEST_F(SchemaUpgradeTest, BaselineBecomesTheCompleteLayoutAndASecondRunChangesNothing)
{
    // The log is empty at this point, and an empty log leads to the full upgrade.
    UpgradeCompanyDatabase(company, versionText());
    expectLayout(company, catalogue.tables());
    for (const StoredQuery& query : catalogue.queries())
        EXPECT_EQ(company.querySql(query.name), query.sql) << query.name.toStdString();
    // The record is the version text followed by "Database Upgraded", and it must be there exactly
    // once.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT * FROM [File Log] WHERE Record = '40.0.25 12/10/2012 Database Upgraded'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM [POS Register Types] WHERE [Report Class] = 'Not Set'")),
              count(QStringLiteral("SELECT * FROM [POS Register Types]")));

    // The first run has logged this version, so the second must find nothing to do. The change
    // count catches writes that would leave the layout looking the same.
    const qint64 before = company.changeCount();
    UpgradeCompanyDatabase(company, versionText());
    EXPECT_EQ(company.changeCount(), before);
    // Every step can run again on an upgraded database.
    UpgradeCompanyDatabase(company, QStringLiteral("40.0.26 1/1/2014"));
    expectLayout(company, catalogue.tables());
}

TEST_F(SchemaUpgradeTest, OnlyTheVersionNumberDecides)
{
    // A File Log record and whether a database holding it should be upgraded to the present
    // version, 40.0.25.
    struct Case {
        const char* record;
        bool upgrades;
    };
    // The last part counts as a whole number: 250 is above 25, so that file is left alone although
    // its text begins with 40.0.25, while 2 and 24 are below 25 and lead to an upgrade.
    const Case cases[] = {{"40.0.250 1/1/2013 Database Upgraded", false},
                          {"40.0.2 1/1/2010 Database Upgraded", true},
                          {"40.0.24 1/1/2012 Database Upgraded", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // A new folder for each case, so that every case starts from an untouched Baseline file of
        // the same name.
        QTemporaryDir folder;
        Database database =
            buildDatabase(folder.filePath(QStringLiteral("v.mdb")), catalogue, Layout::Baseline);
        database.execute(QStringLiteral("DELETE FROM [File Log]"));
        // The Date column gets the current time in every case, so the cases differ only in the
        // Record text.
        database.execute(QStringLiteral("INSERT INTO [File Log] ([Date], Record) VALUES (Now(), ?)"),
                         {Value(QString::fromUtf8(c.record))}, db::OnRowError::Fail);
        UpgradeCompanyDatabase(database, versionText());
        // The Baseline layout has no Report Text table, so its presence tells whether the upgrade
        // steps ran.
        EXPECT_EQ(database.tableExists(QStringLiteral("Report Text")), c.upgrades);
    }
}

// The index an earlier layout gave the activity file (item, type, time, line number and three figures),
// as a file written then holds it, and whether the activity file has an index of that name.
const IndexDef ItemType{QStringLiteral("Item Type"),
                        {QStringLiteral("Item Record Number"), QStringLiteral("Type"),
                         QStringLiteral("Posting Date & Time"), QStringLiteral("Transaction Number"),
                         QStringLiteral("Quantity"), QStringLiteral("Value"),
                         QStringLiteral("Cost Or Price 1")}};

// Compares names exactly, case included, unlike the index search in expectLayout.
bool hasIndex(Database& database, const QString& name)
{
    const std::vector<IndexDef> indexes = database.indexes(QStringLiteral("Activity File"));
    return std::any_of(indexes.begin(), indexes.end(),
                       [&](const IndexDef& index) { return index.name == name; });
}

// A file of this very version written by an earlier layout (with "Item Type", without the counts'
// index) is brought to this layout at every opening, whatever its version: the old index dropped, the
// new made, its rows kept, and the window that shows it closed again; a second opening writes nothing.
TEST_F(SchemaUpgradeTest, TheIndexesOfAnEarlierLayoutAreRenewedWhateverTheVersion)
{
    // Logs the present version first. The next call then has no version reason to act, and any
    // change it makes comes from looking at the indexes themselves.
    UpgradeCompanyDatabase(company, versionText());
    const QString activity = QStringLiteral("Activity File");
    // One row, so the later count can show that exchanging the indexes does not lose data.
    company.execute(
        QStringLiteral("INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], "
                       "[Transaction Number], Type, Quantity) VALUES (7, Now(), 1, 'OH', 2)"));
    // These two calls recreate the earlier layout by hand: the index for the counts is missing and
    // the old one is in its place.
    company.dropIndex(activity, QStringLiteral("Counts"));
    company.createIndex(activity, ItemType);

    SilentProgress progress;
    UpgradeCompanyDatabase(company, versionText(), progress);

    // Has to be asked directly, because expectLayout accepts indexes beyond those in the
    // catalogue.
    EXPECT_FALSE(hasIndex(company, ItemType.name));
    expectLayout(company, catalogue.tables());
    const std::vector<IndexDef> indexes = company.indexes(activity);
    const auto counts = std::find_if(indexes.begin(), indexes.end(),
                                     [](const IndexDef& index) { return index.name == u"Counts"; });
    ASSERT_NE(counts, indexes.end());
    // expectLayout compares an index's fields and uniqueness but not its condition, so the
    // condition is checked here.
    EXPECT_EQ(counts->condition, QStringLiteral(VESK_COUNT_TYPES_CONDITION));
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM [Activity File]")), 1);
    // The text can still be read after the window has closed, which shows that something was
    // displayed during the work.
    EXPECT_FALSE(progress.line1().isEmpty());
    EXPECT_EQ(progress.stopButton(), StopButton::Hidden);
    EXPECT_FALSE(progress.isOpen());

    const qint64 before = company.changeCount();
    // A fresh object, since the first one still holds the text of the earlier run and could not
    // show that this run stayed silent.
    SilentProgress again;
    UpgradeCompanyDatabase(company, versionText(), again);
    EXPECT_EQ(company.changeCount(), before);
    EXPECT_TRUE(again.line1().isEmpty()); // nothing to do, nothing shown
}

// A file whose indexes cannot be changed now is used as it is, and the user is told why: it may only
// be read here.
TEST_F(SchemaUpgradeTest, IndexesThatCannotBeRenewedAreToldAndTheFileUsedAsItIs)
{
    UpgradeCompanyDatabase(company, versionText());
    const QString activity = QStringLiteral("Activity File");
    company.dropIndex(activity, QStringLiteral("Counts"));
    company.createIndex(activity, ItemType);
    // The path is needed twice, to open the file again and to look for it in the message, so it is
    // fetched before the database is closed.
    const QString file = company.name();
    company.close();
    OpenOptions reading;
    // Read-only access is what makes the index change fail, while the file itself stays usable.
    reading.readOnly = true;
    company = Database::open(file, reading);

    // The scripted answer must be in place before the upgrade runs, because the upgrade shows its
    // message during the call.
    ui::testing::ScriptedUi ui;
    ui.answerMessage(ui::Answer::OK);
    SilentProgress progress;
    EXPECT_NO_THROW(UpgradeCompanyDatabase(company, versionText(), progress));

    // Exactly one message, and an ASSERT because the lines below read element 0.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Company Database Indexes"));
    EXPECT_TRUE(ui.messages()[0].text.contains(QDir::toNativeSeparators(file)));
    EXPECT_TRUE(ui.messages()[0].text.contains(u"3027")) << ui.messages()[0].text.toStdString();
    // Old index present and new one absent: the failed exchange must not stop halfway, with
    // neither or both in the file.
    EXPECT_TRUE(hasIndex(company, ItemType.name));
    EXPECT_FALSE(hasIndex(company, QStringLiteral("Counts")));
    EXPECT_FALSE(progress.isOpen());
    EXPECT_EQ(company.transactionDepth(), 0);
}

TEST_F(SchemaUpgradeTest, AFailingStepLeavesTheDatabaseAsItWas)
{
    // Removing a table the upgrade needs makes one of its steps fail with ItemNotFound.
    company.dropTable(QStringLiteral("Locations"));
    EXPECT_EQ(errorNumberOf([&] { UpgradeCompanyDatabase(company, versionText()); }), dberr::ItemNotFound);
    // SetUp emptied the log, so zero rows means the failed run recorded no version. Otherwise the
    // next opening would take the file for an upgraded one.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM [File Log]")), 0);
    EXPECT_FALSE(
        company.field(QStringLiteral("Report Classes"), QStringLiteral("ReportClassID")).has_value());
    // The error leaves the function as an exception, and the transaction must be closed by then,
    // or later writes would land inside it.
    EXPECT_EQ(company.transactionDepth(), 0);
}

TEST_F(SchemaUpgradeTest, CountedStepsTakeThePathOfEachCount)
{
    const QString pos = QStringLiteral("POS Register Types");
    // Five fields: the eight settings and the report class, every row "Not Set".
    {
        // The block closes this small database before its folder goes, as folder is declared first
        // and destroyed last.
        QTemporaryDir folder;
        Database database = Database::create(folder.filePath(QStringLiteral("p.mdb")));
        TableDef five{pos, {}, {}, {}};
        for (const char* name : {"Register Type", "Description", "Module", "Input Path", "Notes"}) {
            FieldDef field;
            field.name = QString::fromLatin1(name);
            field.size = 50;
            five.fields.push_back(field);
        }
        database.createTable(five);
        // Only Register Type is given a value, so the "Not Set" read below must come from the
        // step.
        database.execute(QStringLiteral("INSERT INTO [POS Register Types] ([Register Type]) VALUES ('A')"));
        RunUpgradeStep(database, QStringLiteral("POSTable"));
        const TableDef after = database.tableDef(pos);
        // 5 fields plus 8 settings plus the report class make 14. Positions 0 to 4 are the old
        // fields, 5 to 12 the settings and 13 the report class.
        ASSERT_EQ(after.fields.size(), 14u);
        EXPECT_EQ(after.fields[5].name, QStringLiteral("Setting 1"));
        EXPECT_EQ(after.fields[12].size, 20);
        EXPECT_EQ(after.fields[13].name, QStringLiteral("Report Class"));
        EXPECT_EQ(database.openRecordset(pos, RecordsetType::Table).value(u"Report Class").toText(),
                  QStringLiteral("Not Set"));
    }
    // Sixteen fields: nothing; other counts with the report class present: no second field, no reset.
    UpgradeCompanyDatabase(company, versionText());
    // A value the step would not write itself, so a reset to "Not Set" would show.
    company.execute(QStringLiteral("UPDATE [POS Register Types] SET [Report Class] = 'Bar'"));
    RunUpgradeStep(company, QStringLiteral("POSTable"));
    EXPECT_EQ(company.fields(pos).size(), 16u);
    // Takes the table from 16 fields to 15, a count other than the complete one, with Report Class
    // still present. The step must leave it at 15.
    company.deleteField(pos, QStringLiteral("Input Path 32"));
    RunUpgradeStep(company, QStringLiteral("POSTable"));
    EXPECT_EQ(company.fields(pos).size(), 15u);
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM [POS Register Types] WHERE [Report Class] = 'Bar'")),
              count(QStringLiteral("SELECT * FROM [POS Register Types]")));

    // Both tables are complete after the upgrade above, so running their steps again must leave 26
    // and 39 fields.
    for (const auto& [step, table, complete] : {std::tuple{"ListHeadersTable", "List Headers", 26u},
                                                std::tuple{"ListTypesTable", "List Types", 39u}}) {
        SCOPED_TRACE(step);
        RunUpgradeStep(company, QString::fromLatin1(step));
        EXPECT_EQ(company.fields(QString::fromLatin1(table)).size(), complete);
    }
}

TEST_F(SchemaUpgradeTest, StepsKeepWhatIsThereAlready)
{
    // Puts KG in place before the step runs; the count of 1 further down shows that the step does
    // not add a second such row.
    company.execute(
        QStringLiteral("INSERT INTO [Use Units] ([Unit Name], [LCD Unit Abbr]) VALUES ('Kilogram', 'KG')"));
    company.execute(
        QStringLiteral("UPDATE [Use Units] SET [LCD Unit Abbr] = 'g' WHERE [Unit Name] = 'Gram'"));
    RunUpgradeStep(company, QStringLiteral("Use Units 40.0.15"));
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT * FROM [Use Units] WHERE [LCD Unit Abbr] = 'G' AND [Unit Name] = 'Gram'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM [Use Units] WHERE [LCD Unit Abbr] = 'KG'")), 1);

    // A new identity field numbers the rows there are.
    company.execute(
        QStringLiteral("INSERT INTO [Stock Classes] (Name, Description) VALUES ('Dairy', 'Dairy')"));
    AddAutoNumberField(company, QStringLiteral("Stock Classes"), QStringLiteral("StockClassID"));
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM [Stock Classes] WHERE StockClassID IS NULL")), 0);
    // Changes the row between the two calls, so the second call, which finds the field already
    // there, has an edit it could lose.
    company.execute(QStringLiteral("UPDATE [Stock Classes] SET Description = 'Milk' WHERE Name = 'Dairy'"));
    AddAutoNumberField(company, QStringLiteral("Stock Classes"), QStringLiteral("StockClassID"));
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM [Stock Classes] WHERE Description = 'Milk'")), 1);

    // The second input path is filled only when the step adds it.
    company.execute(QStringLiteral("UPDATE [POS Register Types] SET [Input Path] = 'c:\\pos\\'"));
    RunUpgradeStep(company, QStringLiteral("POS Register Types 40.00"));
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM [POS Register Types] WHERE [Input Path 32] = 'c:\\pos\\'")),
              count(QStringLiteral("SELECT * FROM [POS Register Types]")));
    // Overwrites the copied path, so a second copy from Input Path would be noticed when the step
    // runs again.
    company.execute(QStringLiteral("UPDATE [POS Register Types] SET [Input Path 32] = 'kept'"));
    RunUpgradeStep(company, QStringLiteral("POS Register Types 40.00"));
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM [POS Register Types] WHERE [Input Path 32] = 'kept'")),
              count(QStringLiteral("SELECT * FROM [POS Register Types]")));

    const qint64 before = company.changeCount();
    RunUpgradeStep(company, QStringLiteral("List Process Types"));
    // An unknown step name is passed over without an error and without a write.
    RunUpgradeStep(company, QStringLiteral("no such step"));
    EXPECT_EQ(company.changeCount(), before);
}

TEST_F(SchemaUpgradeTest, WideningKeepsTheContents)
{
    company.execute(
        QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES ('ListDelete', 'OH00000001')"));
    // Group is a reserved word in SQL, hence the brackets in the statements, while the function
    // takes the plain name.
    WidenTextField(company, QStringLiteral("Selections"), QStringLiteral("Group"), 21);
    EXPECT_EQ(company.field(QStringLiteral("Selections"), QStringLiteral("Group"))->size, 21);
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM Selections WHERE [Group] = 'ListDelete'")), 1);
}

// Gives each test a folder for a system database. The file is not built in SetUp: makeSystem
// creates it with the number of fields the test wants.
class SystemUpgradeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The space and the apostrophe are deliberate: this path ends up as a value in the table,
        // and an apostrophe would end a quoted SQL text too early.
        folder = dir.filePath(QStringLiteral("it's here"));
        QDir().mkpath(folder);
        file = QDir(folder).filePath(QStringLiteral("vesksys.mdb"));
    }

    // A system database whose companies table has only its first `fields` fields.
    void makeSystem(int fields)
    {
        Database database = buildSystemDatabase(file);
        const QString table = QStringLiteral("User's Companies");
        std::vector<FieldDef> all = database.fields(table);
        // Works from a list read beforehand and removes from the end, so the first fields keep
        // their order. Of 35 fields, makeSystem(30) deletes positions 34 down to 30, and
        // makeSystem(35) deletes none. The cast to int keeps the comparison signed.
        for (int i = int(all.size()) - 1; i >= fields; --i)
            database.deleteField(table, all[i].name);
    }

    QStringList lastFields(int n)
    {
        // Opens the file anew, so the answer comes from what the upgrade wrote to it.
        Database database = Database::open(file);
        QStringList names;
        for (const FieldDef& field : database.fields(QStringLiteral("User's Companies")))
            names << field.name;
        // With 35 names and n = 5, the list starts at position 30.
        return names.mid(names.size() - n);
    }

    QTemporaryDir dir;
    QString folder;
    QString file;
};

TEST_F(SystemUpgradeTest, AddsTheFieldsTheCountCallsFor)
{
    makeSystem(30);
    UpgradeSystemDatabase(QStringLiteral("LinesPerPage"), folder);
    // Comparing lists also fixes the order in which the fields are added.
    EXPECT_EQ(lastFields(5),
              QStringList({QStringLiteral("Lines Per Page - 10 CPI"),
                           QStringLiteral("Lines Per Page - 12 CPI"), QStringLiteral("Purge Mode"),
                           QStringLiteral("Purge Date"), QStringLiteral("Archive Path")}));
    Database database = Database::open(file);
    Recordset companies = database.openRecordset(QStringLiteral("User's Companies"), RecordsetType::Table);
    EXPECT_EQ(companies.value(u"Lines Per Page - 10 CPI").toLong(), 4);
    EXPECT_EQ(companies.value(u"Purge Mode").toLong(), 0);
    // The stored path is the folder in the platform's own notation with a separator at the end.
    EXPECT_EQ(companies.value(u"Archive Path").toText(),
              QDir::toNativeSeparators(folder) + QDir::separator());
}

TEST_F(SystemUpgradeTest, ThirtyTwoToThirtyFourFieldsGetOnlyThePurgeFieldsTheyLack)
{
    makeSystem(33); // Purge Mode is there already: it is not added twice
    UpgradeSystemDatabase(QStringLiteral("LinesPerPage"), folder);
    // Of the 33 fields kept, Purge Mode is the last, at position 32. A second one would push the
    // first out of these three names or repeat it.
    EXPECT_EQ(lastFields(3), QStringList({QStringLiteral("Purge Mode"), QStringLiteral("Purge Date"),
                                          QStringLiteral("Archive Path")}));
}

TEST_F(SystemUpgradeTest, ACompleteTableAndOtherStepNamesChangeNothing)
{
    makeSystem(35);
    // Taken while the file exists; the check at the end confirms there was a real file before it
    // was removed.
    const qint64 size = QFileInfo(file).size();
    UpgradeSystemDatabase(QStringLiteral("LinesPerPage"), folder);
    EXPECT_EQ(Database::open(file).fields(QStringLiteral("User's Companies")).size(), 35u);
    QFile::remove(file);
    UpgradeSystemDatabase(QStringLiteral("linesperpage"), folder); // does not even open it
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_GT(size, 0);
}

TEST(DatabaseBuilder, NewDatabasesHoldTheCompleteLayout)
{
    QTemporaryDir dir;
    Database company = buildSampleCompany(dir.filePath(QStringLiteral("vesk.mdb")));
    expectLayout(company, SchemaCatalogue::company().tables());
    // Built at a path that the last check uses again: the file is already there then, so the
    // second build must fail with DatabaseExists.
    Database system = buildSystemDatabase(dir.filePath(QStringLiteral("vesksys.mdb")));
    expectLayout(system, SchemaCatalogue::system().tables());
    Recordset companies =
        system.openRecordset(QStringLiteral("SELECT * FROM [User's Companies] ORDER BY [Company Name]"));
    // Yes/No fields hold -1 for true in this database format.
    companies.findFirst(QStringLiteral("[Active] = -1"));
    EXPECT_EQ(companies.value(u"Company Name").toText(), QStringLiteral("Vesk Demo Company"));
    // Every stored query runs.
    const SchemaCatalogue& catalogue = SchemaCatalogue::company();
    for (const StoredQuery& query : catalogue.queries()) {
        // Only queries that return rows can be opened as a recordset; the others are skipped.
        if (!query.sql.startsWith(u"SELECT", Qt::CaseInsensitive))
            continue;
        // Selecting from the query by name runs the definition stored in the database rather than
        // the catalogue's text.
        EXPECT_NO_THROW(company.openRecordset(QStringLiteral("SELECT * FROM [%1]").arg(query.name),
                                              RecordsetType::Snapshot))
            << query.name.toStdString();
    }
    // Nothing is left behind when a build fails.
    EXPECT_EQ(errorNumberOf([&] { buildSystemDatabase(dir.filePath(QStringLiteral("vesksys.mdb"))); }),
              dberr::DatabaseExists);
}

} // namespace

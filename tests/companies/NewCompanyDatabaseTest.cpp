// A new company database made from the sample company: what it keeps, what it loses, and that a
// failure leaves the folder's previous file as it was.
#include "companies/core/NewCompanyDatabase.h"

#include <string>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "companies/core/SetupSelections.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/core/ProgramFolder.h"
#include "support/CompanyFixture.h"
#include "support/SqliteFiles.h"

namespace {

using namespace vesk;
using companies::CreationFailure;
using companies::ExampleData;

class NewCompanyDatabaseTest : public ShellTest {
protected:
    QString folder(const QString& name)
    {
        const QString made = QDir(m_dir.path()).filePath(name) + u'/';
        QDir().mkpath(made);
        return made;
    }
    QString sample() const { return shell::sampleCompanyFile(programFolder()); }

    static qint64 count(db::Database& company, const QString& table, const QString& where = {})
    {
        db::Recordset rows = company.openRecordset(
            QStringLiteral("SELECT Count(*) AS N FROM [%1]%2")
                .arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
            db::RecordsetType::Snapshot);
        return rows.value(u"N").toLong();
    }
    // The rows of a selection set, in their order.
    static QStringList selections(db::Database& company, const char* group)
    {
        QStringList rows;
        db::Recordset set = company.openRecordset(
            QStringLiteral("SELECT Selection FROM Selections WHERE [Group] = ? ORDER BY Selection"),
            db::RecordsetType::Snapshot, {Value(QString::fromLatin1(group))});
        for (; !set.eof(); set.moveNext())
            rows << set.value(0).toText();
        return rows;
    }
};

TEST_F(NewCompanyDatabaseTest, WithoutExampleDataOnlyTheNotSetRowsOfTheLookupTablesStay)
{
    const QString target = folder(QStringLiteral("Cafe"));
    ASSERT_TRUE(companies::buildCompanyDatabase(sample(), target, ExampleData::Remove).succeeded());
    db::Database company = db::Database::open(target + QStringLiteral("vesk.mdb"));
    for (const char* table :
         {"Items", "Item Stats", "Item Extension", "Item Groups", "Recipes", "Recipe Additional Classes",
          "List Headers", "List Bodies", "Activity File", "Activity FirstLast", "Key Ratios", "Time Periods",
          "Reference Sections", "Sales Associations", "Substitutes"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(company, QString::fromLatin1(table)), 0);
    }
    struct Survivor {
        const char* table;
        const char* where;
    };
    for (const Survivor& survivor :
         {Survivor{"Locations", "[Location] = 'Not Set'"}, Survivor{"Name & Addresses", "[ID] = 'Generic'"},
          Survivor{"POS Register Types", "[Register Type] = 'UNIV'"},
          Survivor{"Preference Ranks", "[Preference Rank] = 'N/S'"},
          Survivor{"Product Classes", "[Name] = 'Not Set'"}, Survivor{"Report Classes", "[Name] = 'Not Set'"},
          Survivor{"Stock Classes", "[Name] = 'Not Set'"}}) {
        SCOPED_TRACE(survivor.table);
        const QString table = QString::fromLatin1(survivor.table);
        EXPECT_EQ(count(company, table), 1);
        EXPECT_EQ(count(company, table, QString::fromLatin1(survivor.where)), 1);
    }
    // The tables that hold no example data keep the sample's rows.
    EXPECT_GT(count(company, QStringLiteral("List Types")), 0);
    EXPECT_GT(count(company, QStringLiteral("Use Units")), 0);
    EXPECT_EQ(count(company, QStringLiteral("File Log"), QStringLiteral("[Record] = 'Database Created'")), 1);
    // Every text column and index is in the program's text order, as other SQLite tools read the schema.
    company.close();
    EXPECT_TRUE(sqlitefiles::inTheProgramsTextOrder(target + QStringLiteral("vesk.mdb")));
}

// Which sets of a company without the example data choose every record: those that choose items and
// name one it lacks. Sets of what it keeps (activity types, period types, "Not Set", its own items)
// and the sets of lists stay; the key ratios' sets go with the key ratios.
TEST_F(NewCompanyDatabaseTest, WithoutExampleDataASetNamingWhatTheCompanyLacksChoosesEverything)
{
    const QString target = folder(QStringLiteral("Deli"));
    ASSERT_TRUE(companies::buildCompanyDatabase(sample(), target, ExampleData::Remove).succeeded());
    db::Database company = db::Database::open(target + QStringLiteral("vesk.mdb"));
    company.execute(QStringLiteral("INSERT INTO Items ([Item Name]) VALUES ('Rye Flour')"),
                    db::OnRowError::Fail);
    const QString own =
        QStringLiteral("%1").arg(company
                                     .openRecordset(QStringLiteral("SELECT Max([Record Number]) FROM Items"),
                                                    db::RecordsetType::Snapshot)
                                     .value(0)
                                     .toLong(),
                                 9, 10, QLatin1Char('0'));
    struct Case {
        const char* group;
        QStringList rows;
        QStringList after;
    };
    const QStringList all{QStringLiteral("~MARKALL")};
    const std::vector<Case> cases{
        {"ActivitySel 7 0 13", {QStringLiteral("Produce"), QStringLiteral("Not Set")}, all},
        {"ActivitySel 7 0 0", {QStringLiteral("000000123")}, all},
        {"ActivityRC 7", {QStringLiteral("Not Set")}, {QStringLiteral("Not Set")}},
        {"ActTypeNorm 7", {QStringLiteral("US")}, {QStringLiteral("US")}},
        {"ItemListSel 9 1", {own}, {own}},
        {"RecipePrintRC 10", {QStringLiteral("Food")}, all},
        {"ListLineAddVEN 8", {QStringLiteral("PRIMECUT")}, all},
        {"ListLineAddVVP 8", {QStringLiteral("generic")}, {QStringLiteral("generic")}},
        {"ListLineAddPER 8", {QStringLiteral("Weekly")}, {QStringLiteral("Weekly")}},
        {"ListPurchRC 8", {QStringLiteral("~MARKALL"), QStringLiteral("Food")}, all},
        {"ListPurchOpts 8 1", {QStringLiteral("17")}, {QStringLiteral("17")}},
        {"ActivitySelection 7", {QStringLiteral("Produce")}, {QStringLiteral("Produce")}},
        {"KeyRatiosNSC 3", {QStringLiteral("Produce")}, {}},
    };
    for (const Case& c : cases)
        for (const QString& row : c.rows)
            company.execute(QStringLiteral("INSERT INTO Selections ([Group], [Selection]) VALUES (?, ?)"),
                            {Value(QString::fromLatin1(c.group)), Value(row)}, db::OnRowError::Fail);
    companies::fitSetupSelectionsToTheCompany(company);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(selections(company, c.group), c.after);
    }
}

// Making a company fits its setups' sets to what it holds: made without the example data, a set that
// names the sample's items or classes chooses every record and the key ratios' sets go; made with it,
// every set stays as the sample has it.
TEST_F(NewCompanyDatabaseTest, TheMakingFitsTheSetupsSetsToTheCompanysOwnRecords)
{
    struct Case {
        const char* group;
        const char* selection;
        QStringList withoutExamples;
    };
    const QStringList all{QStringLiteral("~MARKALL")};
    // Setups of numbers the sample does not use, so that each set holds its one row alone.
    const Case cases[] = {
        {"ActivitySel 907 0 13", "Produce", all},
        {"ItemListSel 909 1", "000000084", all},
        {"ListLineAddVEN 908", "PRIMECUT", all},
        {"ActivityRC 907", "Not Set", {QStringLiteral("Not Set")}},
        {"ActTypeNorm 907", "US", {QStringLiteral("US")}},
        {"KeyRatiosNSC 903", "Produce", {}},
    };
    {
        db::Database sampleCompany = db::Database::open(sample());
        for (const Case& c : cases)
            sampleCompany.execute(
                QStringLiteral("INSERT INTO Selections ([Group], [Selection]) VALUES (?, ?)"),
                {Value(QString::fromLatin1(c.group)), Value(QString::fromLatin1(c.selection))},
                db::OnRowError::Fail);
    }
    for (const ExampleData examples : {ExampleData::Remove, ExampleData::Keep}) {
        const bool removed = examples == ExampleData::Remove;
        const QString target = folder(removed ? QStringLiteral("Deli") : QStringLiteral("Bakery"));
        ASSERT_TRUE(companies::buildCompanyDatabase(sample(), target, examples).succeeded());
        db::Database company = db::Database::open(target + QStringLiteral("vesk.mdb"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.group) + (removed ? " without" : " with") + " the example data");
            EXPECT_EQ(selections(company, c.group),
                      removed ? c.withoutExamples : QStringList{QString::fromLatin1(c.selection)});
        }
    }
}

TEST_F(NewCompanyDatabaseTest, WithExampleDataTheCopyHoldsTheSamplesItemsAndReplacesAnOldFile)
{
    const QString target = folder(QStringLiteral("Bistro"));
    QFile old(target + QStringLiteral("vesk.mdb"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("no database");
    old.close();
    // A scratch file left by a creation that was cut short is no obstacle.
    QFile stale(companies::scratchCompanyFile(target));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("half a copy");
    stale.close();

    ASSERT_TRUE(companies::buildCompanyDatabase(sample(), target, ExampleData::Keep).succeeded());
    db::Database company = db::Database::open(target + QStringLiteral("vesk.mdb"));
    db::Database original = db::Database::open(sample());
    EXPECT_EQ(count(company, QStringLiteral("Items")), count(original, QStringLiteral("Items")));
    EXPECT_GT(count(company, QStringLiteral("Items")), 0);
    EXPECT_EQ(count(company, QStringLiteral("File Log"), QStringLiteral("[Record] = 'Database Created'")), 1);
    EXPECT_FALSE(QFileInfo::exists(companies::scratchCompanyFile(target)));
}

TEST_F(NewCompanyDatabaseTest, TheSampleCompanyOpenForThisRunIsCopiedThroughItsOwnConnection)
{
    openSampleCompany();
    const QString target = folder(QStringLiteral("Diner"));
    ASSERT_TRUE(
        companies::buildCompanyDatabase(sample(), target, ExampleData::Keep, &session.dbCompany).succeeded());
    db::Database company = db::Database::open(target + QStringLiteral("vesk.mdb"));
    EXPECT_EQ(count(company, QStringLiteral("Items")), count(session.dbCompany, QStringLiteral("Items")));
}

TEST_F(NewCompanyDatabaseTest, AFailureLeavesTheFolderAsItWas)
{
    struct Case {
        const char* name;
        CreationFailure failure;
    };
    for (const Case& c : {Case{"missing sample", CreationFailure::SampleUnusable},
                          Case{"damaged sample", CreationFailure::SampleUnusable},
                          Case{"sample held by another program", CreationFailure::SampleInUse},
                          Case{"target held by another program", CreationFailure::TargetInUse}}) {
        SCOPED_TRACE(c.name);
        const QString target = folder(QString::fromLatin1(c.name));
        const QString sampleFile = QDir(target).filePath(QStringLiteral("sample.mdb"));
        QFile::copy(sample(), sampleFile);
        ASSERT_TRUE(companies::buildCompanyDatabase(sampleFile, target, ExampleData::Keep).succeeded());
        db::Database before = db::Database::open(target + QStringLiteral("vesk.mdb"));
        before.execute(QStringLiteral("DELETE FROM [Items] WHERE [Record Number] = 84"));
        const qint64 items = count(before, QStringLiteral("Items"));
        before.close();

        db::Database holder;
        db::OpenOptions alone;
        alone.exclusive = true;
        switch (c.failure) {
        case CreationFailure::SampleUnusable:
            if (QByteArray(c.name).startsWith("missing")) {
                QFile::remove(sampleFile);
            } else {
                QFile damaged(sampleFile);
                ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
                damaged.write(QByteArray(4096, 'x'));
            }
            break;
        case CreationFailure::SampleInUse:
            holder = db::Database::open(sampleFile, alone);
            break;
        default:
            holder = db::Database::open(target + QStringLiteral("vesk.mdb"), alone);
            break;
        }
        EXPECT_EQ(companies::buildCompanyDatabase(sampleFile, target, ExampleData::Remove).failure,
                  c.failure);
        holder.close();
        db::Database after = db::Database::open(target + QStringLiteral("vesk.mdb"));
        EXPECT_EQ(count(after, QStringLiteral("Items")), items);
        EXPECT_FALSE(QFileInfo::exists(companies::scratchCompanyFile(target)));
    }
}

} // namespace

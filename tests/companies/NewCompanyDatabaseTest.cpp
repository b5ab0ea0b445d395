// A new company database made from the sample company: what it keeps, what it loses, and that a
// failure leaves the folder's previous file as it was.
#include "companies/core/NewCompanyDatabase.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "DriveSeam.h"
#include "companies/core/SetupDates.h"
#include "companies/core/SetupSelections.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/RunLock.h"
#include "shell/core/DatabaseFiles.h"
#include "shell/core/ProgramFolder.h"
#include "support/CompanyFixture.h"
#include "support/PlainUser.h"
#include "support/ShimFile.h"
#include "support/SmallFolder.h"
#include "support/SqliteFiles.h"
#include "support/WriteProtection.h"

namespace {

using namespace vesk;
using companies::CreationFailure;
using companies::ExampleData;

// A disk that takes the new company's log but fails every write into the file under its making name
// once that log holds something: the engine's close cannot write the log into the file, as on a disk
// that fails or fills up at that moment.
class CloseThatCannotWrite {
public:
    CloseThatCannotWrite()
    {
        state().parent = sqlitefiles::registerShimLayer(state().vfs, "vesk-test-close", open);
    }
    ~CloseThatCannotWrite()
    {
        sqlitefiles::unregisterShimLayer(state().vfs, state().parent);
        state().logWritten = false;
    }
    CloseThatCannotWrite(const CloseThatCannotWrite&) = delete;
    CloseThatCannotWrite& operator=(const CloseThatCannotWrite&) = delete;

private:
    struct State {
        sqlite3_vfs vfs{};
        sqlite3_vfs* parent = nullptr;
        bool logWritten = false;
    };
    static State& state()
    {
        static State s;
        return s;
    }
    static bool making(sqlite3_filename name, const char* ending)
    {
        const std::string whole = name ? name : "";
        const std::string end = std::string(".building") + ending;
        return whole.size() > end.size() && whole.compare(whole.size() - end.size(), end.size(), end) == 0;
    }
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        if (making(name, "-wal"))
            return sqlitefiles::openShimFile(state().parent, logMethods(), name, file, flags, outFlags);
        if (making(name, ""))
            return sqlitefiles::openShimFile(state().parent, fileMethods(), name, file, flags, outFlags);
        return state().parent->xOpen(state().parent, name, file, flags, outFlags);
    }
    static const sqlite3_io_methods& logMethods()
    {
        static const sqlite3_io_methods io = [] {
            sqlite3_io_methods m = sqlitefiles::passThroughMethods();
            m.iVersion = 1;
            m.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
                state().logWritten = true;
                sqlite3_file* r = sqlitefiles::realFile(f);
                return r->pMethods->xWrite(r, data, amount, offset);
            };
            return m;
        }();
        return io;
    }
    static const sqlite3_io_methods& fileMethods()
    {
        static const sqlite3_io_methods io = [] {
            sqlite3_io_methods m = sqlitefiles::passThroughMethods();
            m.iVersion = 2;
            m.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
                if (state().logWritten)
                    return SQLITE_IOERR_WRITE;
                sqlite3_file* r = sqlitefiles::realFile(f);
                return r->pMethods->xWrite(r, data, amount, offset);
            };
            return m;
        }();
        return io;
    }
};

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

// A setup dated in the sample's history is made relative to today, its dates moved by whole weeks so
// that its base date is the last day before today of its weekday; names of periods and setups relative
// to today stay as they are.
TEST_F(NewCompanyDatabaseTest, SetupsDatedInTheSamplesHistoryAreDatedInTheCompanysOwnDays)
{
    struct Setup {
        const char* name;
        qint32 relativeTo;
        QStringList boxes; // S1 to S5
    };
    const Setup sampleLastWeek{"Last Week", 25, {"12/25/2023", "12/31/2023", "", "", "12/31/2023"}};
    const Setup sampleWeeks{"13 Weeks", 25, {"10/2/2023", "12/31/2023", "This Year", "Today", "12/31/2023"}};
    const Setup ownToday{"Own, today", 24, {"3/1/2024", "3/31/2024", "", "", "12/31/2023"}};
    const Setup ownNames{"Own, names", 25, {"Last Month", "Yesterday", "", "", "no date"}};
    const struct {
        const char* today;
        Setup setup;
        QStringList boxes;
        qint32 relativeTo;
    } cases[] = {
        // 12/14/2026 is a Monday: the last Sunday before it is 12/13/2026.
        {"12/14/2026", sampleLastWeek, {"12/7/2026", "12/13/2026", "", "", "12/13/2026"}, 24},
        {"12/14/2026", sampleWeeks, {"9/14/2026", "12/13/2026", "This Year", "Today", "12/13/2026"}, 24},
        // On a Sunday the week is not over: the Sunday before.
        {"12/13/2026", sampleLastWeek, {"11/30/2026", "12/6/2026", "", "", "12/6/2026"}, 24},
        {"12/19/2026", sampleLastWeek, {"12/7/2026", "12/13/2026", "", "", "12/13/2026"}, 24},
        // Years on, in a leap year.
        {"3/2/2028", sampleLastWeek, {"2/21/2028", "2/27/2028", "", "", "2/27/2028"}, 24},
        {"12/14/2026", ownToday, ownToday.boxes, 24},
        {"12/14/2026", ownNames, ownNames.boxes, 25},
    };
    db::Database company = db::Database::open(sample());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setup.name) + " on " + c.today);
        company.execute(QStringLiteral("DELETE FROM [Activity Report Setups]"), db::OnRowError::Fail);
        std::vector<Value> values{Value(QString::fromLatin1(c.setup.name)), Value(c.setup.relativeTo)};
        for (const QString& box : c.setup.boxes)
            values.push_back(Value(box));
        company.execute(
            QStringLiteral("INSERT INTO [Activity Report Setups] (Setup, N33, S1, S2, S3, S4, S5) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            values, db::OnRowError::Fail);
        companies::fitSetupDatesToTheCompany(company, *vb::parseDate(QString::fromLatin1(c.today)));
        db::Recordset row = company.openRecordset(
            QStringLiteral("SELECT N33, S1, S2, S3, S4, S5 FROM [Activity Report Setups]"),
            db::RecordsetType::Snapshot);
        QStringList boxes;
        for (int box = 1; box <= 5; ++box)
            boxes << row.value(box).toText();
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(row.value(0).toLong(), c.relativeTo);
    }
}

// Made without the example data, the sample's "Usage by Item - Last Week" reports the company's own last
// week relative to today; made with it, its week in the history.
TEST_F(NewCompanyDatabaseTest, TheMakingDatesTheSetupsInTheCompanysOwnDaysWithoutTheExampleData)
{
    {
        db::Database sampleCompany = db::Database::open(sample());
        sampleCompany.execute(
            QStringLiteral(
                "INSERT INTO [Activity Report Setups] (Setup, N33, S1, S2, S5) VALUES ('Usage by Item "
                "- Last Week', 25, '12/25/2023', '12/31/2023', '12/31/2023')"),
            db::OnRowError::Fail);
    }
    for (const ExampleData examples : {ExampleData::Remove, ExampleData::Keep}) {
        const bool removed = examples == ExampleData::Remove;
        SCOPED_TRACE(removed ? "without the example data" : "with the example data");
        const QString target = folder(removed ? QStringLiteral("Deli") : QStringLiteral("Bakery"));
        ASSERT_TRUE(companies::buildCompanyDatabase(sample(), target, examples).succeeded());
        db::Database company = db::Database::open(target + QStringLiteral("vesk.mdb"));
        db::Recordset setup = company.openRecordset(
            QStringLiteral(
                "SELECT N33, S1, S2 FROM [Activity Report Setups] WHERE Setup = 'Usage by Item - Last "
                "Week'"),
            db::RecordsetType::Snapshot);
        ASSERT_FALSE(setup.eof());
        const DateTime start = *vb::parseDate(setup.value(1).toText());
        const DateTime end = *vb::parseDate(setup.value(2).toText());
        if (!removed) {
            EXPECT_EQ(setup.value(0).toLong(), 25);
            EXPECT_EQ(setup.value(1).toText(), QStringLiteral("12/25/2023"));
            EXPECT_EQ(setup.value(2).toText(), QStringLiteral("12/31/2023"));
            continue;
        }
        EXPECT_EQ(setup.value(0).toLong(), 24);
        // A week Monday to Sunday, the last that ended before today.
        EXPECT_EQ(end.dayNumber() - start.dayNumber(), 6);
        EXPECT_EQ(end.weekday(), DateTime::fromParts(2023, 12, 31)->weekday());
        EXPECT_LT(end.dayNumber(), DateTime::today().dayNumber());
        EXPECT_GE(end.dayNumber(), DateTime::today().dayNumber() - 7);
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

// The disk fails as the new company's close writes its log into the file: the company is not made,
// the file in the folder stays as it was, and nothing is left under the making name.
TEST_F(NewCompanyDatabaseTest, AWriteErrorAtTheNewCompanysCloseLeavesTheFolderAsItWas)
{
    const QString target = folder(QStringLiteral("Grill"));
    ASSERT_TRUE(companies::buildCompanyDatabase(sample(), target, ExampleData::Remove).succeeded());
    const QByteArray before = sqlitefiles::fileBytes(target + QStringLiteral("vesk.mdb"));

    companies::CreationOutcome outcome;
    {
        const CloseThatCannotWrite failing;
        outcome = companies::buildCompanyDatabase(sample(), target, ExampleData::Keep);
    }
    EXPECT_EQ(outcome.failure, CreationFailure::TargetFailed);
    EXPECT_EQ(outcome.number, db::dberr::DiskWriteError);
    EXPECT_EQ(sqlitefiles::fileBytes(target + QStringLiteral("vesk.mdb")), before);
    EXPECT_FALSE(QFileInfo::exists(companies::scratchCompanyFile(target)));
}

// The log the making writes lies in a file of no name: beside the new file where its folder's file system
// makes one, whatever the temporary folder is; else in the temporary folder the user set, of no name where
// that folder's file system makes one, or under a name removed the moment it is made; where neither can
// be made, the making is refused and the folder stays as it was.
TEST_F(NewCompanyDatabaseTest, TheMakingsLogIsAFileOfNoName)
{
    struct Case {
        const char* name;
        bool besideRefused;    // the company's folder makes no file of no name
        bool temporaryRefused; // nor does the temporary folder
        bool namedRefused;     // nor may a file be made there by name
        bool temporaryMissing; // the temporary folder set is not there
    };
    const Case cases[] = {
        {"beside the file, the temporary folder missing", false, false, false, true},
        {"in the temporary folder, of no name", true, false, false, false},
        {"in the temporary folder, under a name removed at once", true, true, false, false},
        {"nowhere", true, true, true, false},
    };
    const QByteArray temporary = qgetenv("TMPDIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = folder(QString::fromLatin1(c.name));
        const QString temporaryFolder = QDir(m_dir.path()).filePath(QStringLiteral("Temporary ") + c.name);
        if (!c.temporaryMissing)
            QDir().mkpath(temporaryFolder);
        qputenv("TMPDIR", QFile::encodeName(temporaryFolder));
        const QString canonicalTarget = QDir(target).canonicalPath();
        QStringList named; // the names made in the temporary folder
        companies::CreationOutcome outcome;
        {
            replacementtest::DriveSeam drive(false);
            drive.refuseOpening = [&](const QString& path, int flags) {
                if ((flags & O_TMPFILE) == O_TMPFILE)
                    return (path == canonicalTarget ? c.besideRefused : c.temporaryRefused) ? EOPNOTSUPP : 0;
                if ((flags & O_CREAT) && path.startsWith(temporaryFolder + u'/')) {
                    named << path;
                    return c.namedRefused ? ENOSPC : 0;
                }
                return 0;
            };
            outcome = companies::buildCompanyDatabase(sample(), target, ExampleData::Remove);
        }
        qputenv("TMPDIR", temporary);
        const bool made = !c.namedRefused;
        EXPECT_EQ(outcome.succeeded(), made) << outcome.text.toStdString();
        EXPECT_EQ(QFileInfo::exists(target + QStringLiteral("vesk.mdb")), made);
        EXPECT_EQ(named.isEmpty(), !c.temporaryRefused) << named.join(u' ').toStdString();
        EXPECT_EQ(QDir(temporaryFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
        EXPECT_FALSE(QFileInfo::exists(companies::scratchCompanyFile(target)));
    }
}

// The making's log is to lie in the temporary folder (the company's folder makes no file of no name), and
// no log can be made there: the folder the user set is not there, or the user may not write in it. The
// making is refused naming the temporary folder and why, not the company's folder, which stays as it was.
TEST_F(NewCompanyDatabaseTest, ATemporaryFolderWhereNoLogCanBeMadeIsNamed)
{
    struct Case {
        const char* name;
        int refused; // what an opening in the temporary folder is refused with; 0: the folder is not there
        int error;
        const char* problem;
    };
    const Case cases[] = {
        {"not there", 0, ENOENT, "is not there (No such file or directory)"},
        {"not to be written", EACCES, EACCES, "is a folder Vesk may not write in (Permission denied)"},
    };
    const QByteArray temporary = qgetenv("TMPDIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = folder(QString::fromLatin1(c.name));
        const QString canonicalTarget = QDir(target).canonicalPath();
        const QString temporaryFolder = QDir(m_dir.path()).filePath(QStringLiteral("Temporary ") + c.name);
        if (c.refused)
            QDir().mkpath(temporaryFolder);
        qputenv("TMPDIR", QFile::encodeName(temporaryFolder));
        companies::CreationOutcome outcome;
        {
            replacementtest::DriveSeam drive(false);
            drive.refuseOpening = [&](const QString& path, int flags) {
                if ((flags & O_TMPFILE) == O_TMPFILE && path == canonicalTarget)
                    return EOPNOTSUPP;
                return path == temporaryFolder || path.startsWith(temporaryFolder + u'/') ? c.refused : 0;
            };
            outcome = companies::buildCompanyDatabase(sample(), target, ExampleData::Remove);
        }
        qputenv("TMPDIR", temporary);
        EXPECT_EQ(outcome.failure, CreationFailure::TargetFailed);
        EXPECT_EQ(outcome.unusableFolder, temporaryFolder);
        EXPECT_EQ(outcome.unusableError, c.error);
        EXPECT_EQ(shell::temporaryFolderProblem(outcome.unusableError), QString::fromLatin1(c.problem));
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }
}

// The making's log lies in the temporary folder (the company's folder makes no file of no name), and
// that folder has no room left: the making fails naming the temporary folder, not the company's, and
// the company's folder stays as it was.
TEST_F(NewCompanyDatabaseTest, ATemporaryFolderWithNoRoomForTheLogIsNamed)
{
    const QString target = folder(QStringLiteral("Grill"));
    const QString small = folder(QStringLiteral("Small Temporary"));
    const QString canonicalTarget = QDir(target).canonicalPath();
    const QByteArray temporary = qgetenv("TMPDIR");
    const int answer = smallfolder::runOnSmallFolder(small, 64 * 1024, [&] {
        qputenv("TMPDIR", QFile::encodeName(small));
        replacementtest::DriveSeam drive(false);
        drive.refuseOpening = [&](const QString& path, int flags) {
            return (flags & O_TMPFILE) == O_TMPFILE && path == canonicalTarget ? EOPNOTSUPP : 0;
        };
        const companies::CreationOutcome outcome =
            companies::buildCompanyDatabase(sample(), target, ExampleData::Remove);
        const bool named = outcome.failure == CreationFailure::TargetFailed &&
                           QDir(outcome.fullFolder).canonicalPath() == QDir(small).canonicalPath();
        return named ? 0 : 1;
    });
    qputenv("TMPDIR", temporary);
    if (answer == smallfolder::NoSmallFolder)
        GTEST_SKIP() << "this system lets the test mount no folder of its own";
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("vesk.mdb")));
    EXPECT_FALSE(QFileInfo::exists(companies::scratchCompanyFile(target)));
}

// Another user's file under the new company's building name, in a folder that lets this user remove it
// and in one with the sticky bit: it stays with its bytes, and the making stops naming it and its owner;
// this user's own file there (what a killed making left) goes, and the company is made. Another user's
// file under the building file's journal or log name is no journal of the run's file (whose journal and
// log have no names): it stays, and the company is made, also by a plain user, who may not write it.
TEST_F(NewCompanyDatabaseTest, AnotherUsersFileUnderTheBuildingNameStaysAndIsNamed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's file needs the administrator to make it";
    constexpr uid_t OtherUserId = 1234;
    struct Case {
        const char* name;
        uid_t owner;
        mode_t mode;
        const char* side = ""; // the ending after the building name
    };
    const Case cases[] = {
        {"another user's, no sticky bit", OtherUserId, 0777},
        {"another user's, the sticky bit", OtherUserId, 01777},
        {"this user's", ::geteuid(), 0777},
        {"another user's journal, no sticky bit", OtherUserId, 0777, "-journal"},
        {"another user's journal, the sticky bit", OtherUserId, 01777, "-journal"},
        {"another user's log, no sticky bit", OtherUserId, 0777, "-wal"},
    };
    // The plain user may read and write the sample company and its folder.
    writeprotection::letEveryoneWriteIn(m_dir.path());
    writeprotection::letEveryoneWriteIn(programFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = folder(QString::fromLatin1(c.name));
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.mode), 0);
        const QString building = companies::scratchCompanyFile(target) + QLatin1String(c.side);
        QFile left(building);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("left");
        left.close();
        ASSERT_EQ(::chown(QFile::encodeName(building).constData(), c.owner, c.owner), 0);

        ASSERT_EQ(::chmod(QFile::encodeName(building).constData(), 0644), 0);

        companies::CreationOutcome outcome;
        {
            const plainuser::AsPlainUser user(*c.side);
            outcome = companies::buildCompanyDatabase(sample(), target, ExampleData::Remove);
        }

        const bool another = c.owner != ::geteuid();
        const bool stops = another && !*c.side;
        EXPECT_EQ(outcome.succeeded(), !stops) << outcome.text.toStdString();
        EXPECT_EQ(QFileInfo::exists(target + QStringLiteral("vesk.mdb")), !stops);
        if (!another) {
            EXPECT_FALSE(QFileInfo::exists(building));
            continue;
        }
        QFile theirs(building);
        ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
        EXPECT_EQ(theirs.readAll(), QByteArray("left"));
        EXPECT_EQ(QFileInfo(building).ownerId(), OtherUserId);
        if (!stops)
            continue;
        EXPECT_TRUE(outcome.text.contains(
            QStringLiteral(
                "'%1' beside it, where Vesk writes its work file, is no file of Vesk's (it is a file "
                "of the user '%2', which Vesk may not remove)")
                .arg(building, runlock::userName(OtherUserId))))
            << outcome.text.toStdString();
    }
}

} // namespace

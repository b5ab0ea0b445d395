#include "shell/core/ProgramFolder.h"

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/runtime/FileSystemCalls.h"
#include "platform/runtime/ScratchFiles.h"
#include "platform/ui/harness/ScriptedUi.h"
#include "shell/Startup.h"
#include "shell/core/Session.h"
#include "support/CompanyFixture.h"
#include "support/PlainUser.h"
#include "support/SmallDisk.h"
#include "support/SqliteFiles.h"

namespace {

using namespace vesk;
using namespace vesk::shell;

// The program folder a case hands to the program, and the folders around it.
class Layout {
public:
    Layout(const QString& root, const char* folder)
        : m_root(root), m_folder(QDir(root).filePath(QString::fromLatin1(folder)))
    {
    }

    const QString& folder() const { return m_folder; }
    QString path(const char* name) const { return QDir(m_folder).filePath(QString::fromLatin1(name)); }

    void makeFolder() const { QDir().mkpath(m_folder); }
    void write(const char* name, const QByteArray& bytes) const
    {
        makeFolder();
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write(bytes);
    }
    void copyInstalled(const char* name) const
    {
        makeFolder();
        ASSERT_TRUE(
            QFile::copy(QDir(templateProgramFolder()).filePath(QString::fromLatin1(name)), path(name)));
    }
    // A company of the user's own, in a folder beside the program folder, made the active company.
    void activateOwnCompany(bool withFolder) const
    {
        const QString own = QDir(m_root).filePath(QStringLiteral("Kitchen")) + u'/';
        if (withFolder) {
            QDir().mkpath(own);
            ASSERT_TRUE(QFile::copy(QDir(templateProgramFolder()).filePath(QStringLiteral("vesk.mdb")),
                                    own + QStringLiteral("vesk.mdb")));
        }
        db::Database system = db::Database::open(path("vesksys.mdb"));
        system.execute(QStringLiteral("UPDATE [User's Companies] SET [Company Name] = 'Harbor Grill', "
                                      "[Data Path] = ? WHERE Active = -1"),
                       {Value(own)});
    }
    QString ownCompanyFile() const { return QDir(m_root).filePath(QStringLiteral("Kitchen/vesk.mdb")); }

    // A program folder the running user may read but not write in.
    void makeReadOnly() const
    {
        QFile::setPermissions(m_root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::ExeOther);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }
    // A folder everyone may write in, holding a file nobody may write to.
    void makeFileReadOnly(const char* name) const
    {
        makeReadOnly();
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
        QFile::setPermissions(path(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // A program folder the running user may neither read nor write in.
    void makeUnreadable() const
    {
        makeReadOnly();
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void makeWritable() const
    {
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QString m_root;
    QString m_folder;
};

using plainuser::AsPlainUser;

const QByteArray NotADatabase = QByteArray("These are my notes, not a database.\n").repeated(200);

// A database file whose header is intact and whose pages are not.
QByteArray damagedDatabase()
{
    QFile file(QDir(templateProgramFolder()).filePath(QStringLiteral("vesk.mdb")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    bytes.replace(100, 3000, QByteArray(3000, '\x5a'));
    return bytes;
}

// Bytes that no program wrote: the same each run.
QByteArray randomBytes()
{
    QByteArray bytes(16384, Qt::Uninitialized);
    quint32 state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    return bytes;
}

// The file of another SQLite program.
QByteArray otherProgramsDatabase()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("other.db"));
    sqlitefiles::writeOtherProgramsDatabase(file);
    return sqlitefiles::fileBytes(file);
}

enum class After { Missing, Present };

struct FolderCase {
    const char* name;
    void (*arrange)(const Layout&);
    bool asPlainUser;
    // The preparation's refusal; "%1" is the folder, "%2" the system database. Nothing when it goes on.
    const char* refusal;
    // The titles of the start-up's messages, in order; its outcome when it runs.
    std::vector<const char*> messages;
    std::optional<StartupOutcome> outcome;
    After system;
    After sample;
    // Files of the folder that must keep their bytes.
    std::vector<const char*> kept;
    // Where the program folder is, inside the case's own folder.
    const char* folder = "Vesk";
};

void PrintTo(const FolderCase& c, std::ostream* stream)
{
    *stream << c.name;
}

#define SystemDatabaseRemedy                                                                                 \
    "Put back a copy from a backup, or move the file out of the folder to have Vesk build a new system "     \
    "database at its next start."

const char* const DamagedSample = "Corrupted Vesk Database File";
const char* const OpenError = "User's Company Database 3049 Error";
const char* const OtherFolderHint =
    "Start Vesk with --program-folder DIR, or set VESK_HOME, to name another program folder.";

const FolderCase folderCases[] = {
    {"EmptyFolder",
     [](const Layout& layout) { layout.makeFolder(); },
     false,
     nullptr,
     {},
     StartupOutcome::Started,
     After::Present,
     After::Present,
     {}},
    {"NoFolderYet",
     [](const Layout&) {},
     false,
     nullptr,
     {},
     StartupOutcome::Started,
     After::Present,
     After::Present,
     {}},
    {"UnrelatedFile",
     [](const Layout& layout) { layout.write("notes.txt", "Order more limes.\n"); },
     false,
     nullptr,
     {},
     StartupOutcome::Started,
     After::Present,
     After::Present,
     {"notes.txt"}},
    {"OnlyTheSample",
     [](const Layout& layout) { layout.copyInstalled("vesk.mdb"); },
     false,
     nullptr,
     {},
     StartupOutcome::Started,
     After::Present,
     After::Present,
     {"vesk.mdb"}},
    {"SampleInUseWentMissing",
     [](const Layout& layout) { layout.copyInstalled("vesksys.mdb"); },
     false,
     nullptr,
     {},
     StartupOutcome::Started,
     After::Present,
     After::Present,
     {}},
    {"SampleMissingBesideAnotherCompany",
     [](const Layout& layout) {
         layout.copyInstalled("vesksys.mdb");
         layout.activateOwnCompany(true);
     },
     false,
     nullptr,
     {},
     StartupOutcome::Started,
     After::Present,
     After::Missing,
     {}},
    {"SampleMissingWhenAnotherCompanyFails",
     [](const Layout& layout) {
         layout.copyInstalled("vesksys.mdb");
         layout.activateOwnCompany(false);
     },
     false,
     nullptr,
     {"User's Company Database Not Found", DamagedSample},
     StartupOutcome::EndProgram,
     After::Present,
     After::Missing,
     {}},
    {"ReadOnlyFolder",
     [](const Layout& layout) {
         layout.write("notes.txt", "Order more limes.\n");
         layout.makeReadOnly();
     },
     true,
     "Vesk cannot write in its program folder '%1', where it keeps the system database and the sample "
     "company.  Allow writing in that folder, or start Vesk with --program-folder DIR (or set VESK_HOME) "
     "to name another one.",
     {},
     std::nullopt,
     After::Missing,
     After::Missing,
     {"notes.txt"}},
    // As on a read-only share: both databases closed cleanly, neither log nor index beside them.
    {"ReadOnlyFolderWithItsDatabases",
     [](const Layout& layout) {
         layout.copyInstalled("vesksys.mdb");
         layout.copyInstalled("vesk.mdb");
         layout.makeReadOnly();
     },
     true,
     "Vesk cannot write in its program folder '%1', where it keeps the system database and the sample "
     "company.  Allow writing in that folder, or start Vesk with --program-folder DIR (or set VESK_HOME) "
     "to name another one.",
     {},
     std::nullopt,
     After::Present,
     After::Present,
     {"vesksys.mdb", "vesk.mdb"}},
    {"ReadOnlySystemDatabase",
     [](const Layout& layout) {
         layout.copyInstalled("vesksys.mdb");
         layout.makeFileReadOnly("vesksys.mdb");
     },
     true,
     "Vesk cannot write to its system database '%2'.  Allow writing to that file, or start Vesk with "
     "--program-folder DIR (or set VESK_HOME) to name another program folder.",
     {},
     std::nullopt,
     After::Present,
     After::Missing,
     {"vesksys.mdb"}},
    {"FolderIsAFile",
     [](const Layout& layout) { QFile(layout.folder()).open(QIODevice::WriteOnly); },
     false,
     "The program folder '%1' is a file, not a folder.  %3",
     {},
     std::nullopt,
     After::Missing,
     After::Missing,
     {}},
    {"FolderBelowAFile",
     [](const Layout& layout) {
         QFile notes(QFileInfo(layout.folder()).path());
         notes.open(QIODevice::WriteOnly);
     },
     false,
     "Vesk could not create its program folder '%1': Not a directory.  %3",
     {},
     std::nullopt,
     After::Missing,
     After::Missing,
     {},
     "notes.txt/Vesk"},
    {"EmptySystemDatabase",
     [](const Layout& layout) { layout.write("vesksys.mdb", QByteArray()); },
     false,
     "The system database '%2' is empty (0 bytes), so it holds no companies, and Vesk leaves it as it is. "
     " " SystemDatabaseRemedy,
     {},
     std::nullopt,
     After::Present,
     After::Missing,
     {"vesksys.mdb"}},
    {"SystemDatabaseIsNoDatabase",
     [](const Layout& layout) { layout.write("vesksys.mdb", NotADatabase); },
     false,
     "The system database '%2' is not a database file, so Vesk leaves it as it is.  " SystemDatabaseRemedy,
     {},
     std::nullopt,
     After::Present,
     After::Missing,
     {"vesksys.mdb"}},
    {"SystemDatabaseOfRandomBytes",
     [](const Layout& layout) { layout.write("vesksys.mdb", randomBytes()); },
     false,
     "The system database '%2' is not a database file, so Vesk leaves it as it is.  " SystemDatabaseRemedy,
     {},
     std::nullopt,
     After::Present,
     After::Missing,
     {"vesksys.mdb"}},
    {"SystemDatabaseOfANewerVersion",
     [](const Layout& layout) {
         layout.copyInstalled("vesksys.mdb");
         sqlitefiles::makeNewerLayout(layout.path("vesksys.mdb"));
     },
     false,
     "The system database '%2' comes from a newer version of Vesk, so Vesk leaves it as it is. "
     " " SystemDatabaseRemedy,
     {},
     std::nullopt,
     After::Present,
     After::Missing,
     {"vesksys.mdb"}},
    {"SystemDatabaseOfAnotherProgram",
     [](const Layout& layout) { layout.write("vesksys.mdb", otherProgramsDatabase()); },
     false,
     "The file '%2' cannot be used as a Vesk system database: it is a database of another program, so Vesk "
     "leaves it as it is.  " SystemDatabaseRemedy,
     {},
     std::nullopt,
     After::Present,
     After::Missing,
     {"vesksys.mdb"}},
    {"SystemDatabaseLostItsCompanies",
     [](const Layout& layout) {
         layout.copyInstalled("vesksys.mdb");
         sqlitefiles::runPlainSqlite(layout.path("vesksys.mdb"), "DROP TABLE [User's Companies];");
     },
     false,
     "The file '%2' cannot be used as a Vesk system database: it is damaged, its table 'User's Companies' "
     "is missing, so Vesk leaves it as it is.  " SystemDatabaseRemedy,
     {},
     std::nullopt,
     After::Present,
     After::Missing,
     {"vesksys.mdb"}},
    {"UnreadableFolder",
     [](const Layout& layout) {
         layout.write("notes.txt", "Order more limes.\n");
         layout.makeUnreadable();
     },
     true,
     "Vesk cannot read its program folder '%1', where it keeps the system database and the sample company.  "
     "Allow reading that folder, or start Vesk with --program-folder DIR (or set VESK_HOME) to name another "
     "one.",
     {},
     std::nullopt,
     After::Missing,
     After::Missing,
     {"notes.txt"}},
    {"EmptySample",
     [](const Layout& layout) {
         layout.copyInstalled("vesksys.mdb");
         layout.write("vesk.mdb", QByteArray());
     },
     false,
     nullptr,
     {OpenError, DamagedSample},
     StartupOutcome::EndProgram,
     After::Present,
     After::Present,
     {"vesk.mdb"}},
    {"SampleIsNoDatabase",
     [](const Layout& layout) {
         layout.copyInstalled("vesksys.mdb");
         layout.write("vesk.mdb", NotADatabase);
     },
     false,
     nullptr,
     {OpenError, DamagedSample},
     StartupOutcome::EndProgram,
     After::Present,
     After::Present,
     {"vesk.mdb"}},
    {"DamagedSample",
     [](const Layout& layout) {
         layout.copyInstalled("vesksys.mdb");
         layout.write("vesk.mdb", damagedDatabase());
     },
     false,
     nullptr,
     {OpenError, DamagedSample},
     StartupOutcome::EndProgram,
     After::Present,
     After::Present,
     {"vesk.mdb"}},
};

class FirstRunTest : public testing::TestWithParam<FolderCase> {
protected:
    // The files of the folder by name, with their bytes.
    static std::map<QString, QByteArray> contents(const QString& folder)
    {
        std::map<QString, QByteArray> files;
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                files[info.fileName()] = file.readAll();
        }
        return files;
    }

    QTemporaryDir root;
    Session session;
    SessionScope scope{session};
    ui::testing::ScriptedUi ui;
};

// What a start of the program does before its main window shows: the folder is prepared, then the
// start-up runs in it. No folder loses a file, and what Vesk cannot use it says so.
TEST_P(FirstRunTest, PreparesTheFolderOrSaysWhy)
{
    const FolderCase& c = GetParam();
    const Layout layout(root.path(), c.folder);
    c.arrange(layout);
    const std::map<QString, QByteArray> before = contents(layout.folder());

    std::optional<QString> refusal;
    {
        const AsPlainUser user(c.asPlainUser);
        refusal = prepareProgramFolder(layout.folder());
    }
    if (c.refusal) {
        ASSERT_TRUE(refusal.has_value());
        const QString expected = QString::fromUtf8(c.refusal)
                                     .replace(QStringLiteral("%1"), layout.folder())
                                     .replace(QStringLiteral("%2"), layout.path("vesksys.mdb"))
                                     .replace(QStringLiteral("%3"), QString::fromUtf8(OtherFolderHint));
        EXPECT_EQ(refusal->toStdString(), expected.toStdString());
        EXPECT_EQ(contents(layout.folder()), before);
    } else {
        ASSERT_FALSE(refusal.has_value()) << refusal->toStdString();
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            ui.answerMessage(ui::Answer::OK);
        struct : StartupDisplay {
            void showActiveCompany(const QString&) override {}
            void showSupportLine(const QString&) override {}
        } display;
        EXPECT_EQ(RunStartup(layout.folder(), display), c.outcome);
        std::vector<QString> titles;
        for (const ui::Message& message : ui.messages())
            titles.push_back(message.title);
        EXPECT_EQ(titles, std::vector<QString>(c.messages.begin(), c.messages.end()));
        session = Session();
    }
    layout.makeWritable();

    EXPECT_EQ(QFileInfo(layout.path("vesksys.mdb")).isFile(), c.system == After::Present);
    EXPECT_EQ(QFileInfo(layout.path("vesk.mdb")).isFile(), c.sample == After::Present);
    const std::map<QString, QByteArray> after = contents(layout.folder());
    for (const char* name : c.kept) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(after.count(QString::fromLatin1(name)));
        EXPECT_EQ(after.at(QString::fromLatin1(name)), before.at(QString::fromLatin1(name)));
    }
    // Nothing of the folder's own went, and no probe of the folder stayed behind.
    for (const auto& [name, bytes] : before)
        EXPECT_TRUE(after.count(name)) << name.toStdString();
    for (const auto& [name, bytes] : after)
        EXPECT_FALSE(name.startsWith(u".vesk")) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Folders, FirstRunTest, testing::ValuesIn(folderCases),
                         [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

TEST(ProgramFolder, ACompanyFileThatIsEmptyIsRefusedAndKept)
{
    QTemporaryDir root;
    Session session;
    SessionScope scope{session};
    ui::testing::ScriptedUi ui;
    const Layout layout(root.path(), "Vesk");
    layout.copyInstalled("vesksys.mdb");
    layout.copyInstalled("vesk.mdb");
    layout.activateOwnCompany(true);
    QFile(layout.ownCompanyFile()).resize(0);

    ASSERT_FALSE(prepareProgramFolder(layout.folder()).has_value());
    ui.answerMessage(ui::Answer::OK);
    struct : StartupDisplay {
        void showActiveCompany(const QString&) override {}
        void showSupportLine(const QString&) override {}
    } display;
    EXPECT_EQ(RunStartup(layout.folder(), display), StartupOutcome::Started);
    // Only the company database's own report: the start-up goes on with the sample company.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("User's Company Database 3049 Error"));
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("An 'Unrecognized database format '%1'.' has occured.").arg(layout.ownCompanyFile()));
    EXPECT_EQ(session.strCompanyDbFile, layout.path("vesk.mdb"));
    EXPECT_EQ(QFileInfo(layout.ownCompanyFile()).size(), 0);
}

// The databases a first start makes name the program's text order as its own: any other SQLite tool
// finds them whole, or refuses what needs that order, and never reads their indexes in another order.
TEST_F(FirstRunTest, AFirstStartsDatabasesAreWholeToEverySqliteTool)
{
    const Layout layout(root.path(), "Vesk");
    layout.makeFolder();
    ASSERT_EQ(prepareProgramFolder(layout.folder()), std::nullopt);
    struct : StartupDisplay {
        void showActiveCompany(const QString&) override {}
        void showSupportLine(const QString&) override {}
    } display;
    EXPECT_EQ(RunStartup(layout.folder(), display), StartupOutcome::Started);
    EXPECT_EQ(session.dbCompany.integrityCheck(), QStringLiteral("ok"));
    session = Session();
    for (const char* name : {"vesk.mdb", "vesksys.mdb"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(sqlitefiles::inTheProgramsTextOrder(layout.path(name)));
        EXPECT_TRUE(sqlitefiles::wholeOrRefusedByPlainSqlite(layout.path(name)));
    }
}

// A disk that fills up while the system database is built leaves no file behind: the next start, with
// room on the disk, builds it.
TEST(ProgramFolder, AFirstStartOnAFullDiskLeavesNoSystemDatabaseAndTheNextStartBuildsIt)
{
    QTemporaryDir root;
    const Layout layout(root.path(), "Vesk");
    layout.makeFolder();
    {
        const sqlitefiles::SmallDisk disk(4096);
        const std::optional<QString> refusal = prepareProgramFolder(layout.folder());
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(*refusal,
                  QStringLiteral("Vesk could not build its system database '%1': the disk is full.  "
                                 "Make room on that disk and start Vesk again.")
                      .arg(QDir::toNativeSeparators(layout.path("vesksys.mdb"))));
    }
    EXPECT_EQ(QDir(layout.folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(prepareProgramFolder(layout.folder()), std::nullopt);
    EXPECT_TRUE(QFileInfo(layout.path("vesksys.mdb")).size() > 0);
}

// A system database on a disk that is full or cannot be read is not called damaged: the cause is named,
// and the advice keeps the file. A full disk is found where the start first needs room: the index of the
// database's log.
TEST(ProgramFolder, ASystemDatabaseOnADiskThatFailsIsKeptWithTheRealCause)
{
    struct Case {
        const char* name;
        sqlitefiles::SmallDisk::Reads reads;
        const char* text; // %1 the system database
    };
    for (const Case& c :
         {Case{"a disk that cannot be read", sqlitefiles::SmallDisk::Reads::Fail,
               "Vesk cannot read '%1': the disk reports an error (Disk I/O error during read.).  Check the "
               "disk or the network connection and start Vesk again; the file stays as it is."},
          Case{"a full disk", sqlitefiles::SmallDisk::Reads::Work,
               "The disk that holds '%1' is full.  Make room on that disk and start Vesk again; the file "
               "stays as it is."}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const Layout layout(root.path(), "Vesk");
        layout.copyInstalled("vesksys.mdb");
        const QByteArray before = sqlitefiles::fileBytes(layout.path("vesksys.mdb"));
        std::optional<QString> refusal;
        {
            const sqlitefiles::SmallDisk disk(0, c.reads, sqlitefiles::SmallDisk::LogIndex::TakesRoom);
            refusal = prepareProgramFolder(layout.folder());
        }
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(*refusal,
                  QString::fromLatin1(c.text).arg(QDir::toNativeSeparators(layout.path("vesksys.mdb"))));
        EXPECT_EQ(sqlitefiles::fileBytes(layout.path("vesksys.mdb")), before);
    }
}

// What a killed backup, restore or archive run left in the folder goes at the next start; the user's own
// files stay.
TEST(ProgramFolder, TheNextStartRemovesTheScratchFilesOfKilledRuns)
{
    QTemporaryDir root;
    const Layout layout(root.path(), "Vesk");
    layout.copyInstalled("vesksys.mdb");
    layout.copyInstalled("vesk.mdb");
    // A restore's copies (the restored file, the kept copy of the one it replaces), a backup's or zipped
    // backup's into the program folder, a first start's build, a compaction's copy.
    const QStringList leftovers = {QStringLiteral("vesk.mdb.copying"),
                                   QStringLiteral("vesk.mdb.copying-wal"),
                                   QStringLiteral("vesksys.mdb.copying"),
                                   QStringLiteral("veskarc.mdb.copying"),
                                   QStringLiteral("vesk.mdb.unzipping"),
                                   QStringLiteral("vesksys.mdb.building"),
                                   QStringLiteral("vesk.001.copying"),
                                   QStringLiteral("Vesk.002.copying-journal"),
                                   QStringLiteral("veskarc.001.copying"),
                                   QStringLiteral("vesk.bak.copying"),
                                   QStringLiteral("vesk.zip.copying"),
                                   QStringLiteral("vesk.zip.zipping"),
                                   QStringLiteral("vesksys.z01.copying"),
                                   QStringLiteral("vesksys.mdb.compacting"),
                                   QStringLiteral("vesksys.mdb.compacting-journal")};
    for (const QString& name : leftovers)
        layout.write(name.toLatin1().constData(), "half written");
    const char* users[] = {"vesk.001",           "notes.copying",   "vesk.mdb.copying.txt", "vesk.bak",
                           "myvesk.mdb.copying", "vesk.z1.copying", "temp.mdb.txt",         "temp.mdb",
                           "TEMP.MDB-journal",   "x.replacing"};
    for (const char* name : users)
        layout.write(name, "the user's own");

    ASSERT_EQ(prepareProgramFolder(layout.folder()), std::nullopt);
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(layout.path(name.toLatin1().constData()))) << name.toStdString();
    for (const char* name : users)
        EXPECT_EQ(sqlitefiles::fileBytes(layout.path(name)), QByteArray("the user's own")) << name;
    for (const char* name : {"vesk.mdb", "vesksys.mdb"})
        EXPECT_TRUE(QFileInfo::exists(layout.path(name))) << name;
}

// A kill in the instant a name is made for a moment leaves it, empty: a log's in the temporary folder, a
// folder's check of whether files may be made in it; a kill while a restore reads a backup leaves the
// folder of its copy in the temporary folder. The next start removes them; a file of the user's named
// alike stays.
TEST(ProgramFolder, TheNextStartRemovesTheMomentaryNamesAKillLeft)
{
    QTemporaryDir root;
    const Layout layout(root.path(), "Vesk");
    layout.copyInstalled("vesksys.mdb");
    layout.copyInstalled("vesk.mdb");
    const QString temporary = QDir(root.path()).filePath(QStringLiteral("temporary"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    const QString log = QDir(temporary).filePath(QStringLiteral(".vesk-log-2bx9k1q0"));
    const QString users = QDir(temporary).filePath(QStringLiteral(".vesk-log-notes.txt"));
    for (const QString& name : {log, users})
        QFile(name).open(QIODevice::WriteOnly);
    layout.write(".vesk-write-check-Qw3Er5", "");
    const QString copyFolder = QDir(temporary).filePath(QStringLiteral("vesk-backup-x8Yq2w"));
    ASSERT_TRUE(QDir().mkpath(copyFolder));
    {
        const scratch::FolderInUse made(copyFolder);
        ASSERT_TRUE(made.held());
    } // its maker gone
    QFile(QDir(copyFolder).filePath(QStringLiteral("vesk.bak"))).open(QIODevice::WriteOnly);
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const std::optional<QString> refusal = prepareProgramFolder(layout.folder());
    qputenv("TMPDIR", before);
    ASSERT_EQ(refusal, std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(log));
    EXPECT_FALSE(QFileInfo::exists(layout.path(".vesk-write-check-Qw3Er5")));
    EXPECT_TRUE(QFileInfo::exists(users));
    EXPECT_FALSE(QFileInfo::exists(copyFolder));
    EXPECT_EQ(QDir(layout.folder()).entryList({QStringLiteral(".vesk-*")}, QDir::Files | QDir::Hidden),
              QStringList());
}

// Another user's file, or a folder, under the name beside the system database's making where a log
// would lie, in a folder every user may make names in: the engine keeps the making's log in a file of
// the run's own, so the first start builds the system database and leaves that name as it is.
TEST(ProgramFolder, ANameBesideTheSystemDatabasesMakingIsNoObstacle)
{
    struct Case {
        const char* name;
        bool folder;
    };
    for (const Case& c : {Case{"another user's file", false}, Case{"a folder", true}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
        const Layout layout(root.path(), "Vesk");
        layout.makeFolder();
        ASSERT_EQ(::chmod(QFile::encodeName(layout.folder()).constData(), 01777), 0);
        const QString log = layout.path("vesksys.mdb.building-wal");
        if (c.folder) {
            ASSERT_TRUE(QDir().mkdir(log));
        } else {
            layout.write("vesksys.mdb.building-wal", "theirs");
            ASSERT_EQ(::chown(QFile::encodeName(log).constData(), 65533, 65533), 0);
        }
        {
            const plainuser::AsPlainUser user;
            EXPECT_EQ(prepareProgramFolder(layout.folder()), std::nullopt);
        }
        EXPECT_GT(QFileInfo(layout.path("vesksys.mdb")).size(), 0);
        EXPECT_EQ(db::Database::open(layout.path("vesksys.mdb")).integrityCheck(), QStringLiteral("ok"));
        if (c.folder)
            EXPECT_TRUE(QFileInfo(log).isDir());
        else
            EXPECT_EQ(sqlitefiles::fileBytes(log), QByteArray("theirs"));
    }
}

// A file system that runs `after` once a rename into `target` has been made: another user at work in the
// folder in the instant after a file took its place.
class AfterRename : public filesystemcalls::FileSystem {
public:
    AfterRename(const QString& target, std::function<void()> after)
        : m_target(QFile::encodeName(target)), m_after(std::move(after))
    {
        filesystemcalls::setForTests(this);
    }
    ~AfterRename() override { filesystemcalls::setForTests(nullptr); }
    AfterRename(const AfterRename&) = delete;
    AfterRename& operator=(const AfterRename&) = delete;

    int renameWithFlags(const char* from, const char* to, unsigned flags) override
    {
        return ran(FileSystem::renameWithFlags(from, to, flags), to);
    }
    int rename(const char* from, const char* to) override { return ran(FileSystem::rename(from, to), to); }

private:
    int ran(int result, const char* to)
    {
        if (result == 0 && m_target == to && m_after)
            std::exchange(m_after, nullptr)();
        return result;
    }
    QByteArray m_target;
    std::function<void()> m_after;
};

// The first start builds the system database under a name of its own and renames it into its place:
// another user's file moved in under that name in the instant after, in a folder every user may write in,
// stays theirs, and the start goes on. A folder or a symbolic link under that name before the start stays
// too: the start says it cannot build the system database there and names it.
TEST(ProgramFolder, TheFirstStartLeavesWhatStandsUnderItsBuildingName)
{
    QTemporaryDir root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const Layout layout(root.path(), "Vesk");
    layout.makeFolder();
    ASSERT_EQ(::chmod(QFile::encodeName(layout.folder()).constData(), 0777), 0);
    const QString building = layout.path("vesksys.mdb.building");
    const QString theirs = QDir(root.path()).filePath(QStringLiteral("theirs"));
    {
        QFile file(theirs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("theirs");
    }
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65533, 65533), 0);
    {
        // Root, as the test runs, moves the other user's file in for them.
        const AfterRename anotherUser(layout.path("vesksys.mdb"), [&] {
            ASSERT_EQ(::seteuid(0), 0);
            EXPECT_EQ(
                ::rename(QFile::encodeName(theirs).constData(), QFile::encodeName(building).constData()), 0);
            ASSERT_EQ(::seteuid(65534), 0);
        });
        const AsPlainUser user;
        EXPECT_EQ(prepareProgramFolder(layout.folder()), std::nullopt);
    }
    EXPECT_EQ(db::Database::open(layout.path("vesksys.mdb")).integrityCheck(), QStringLiteral("ok"));
    EXPECT_EQ(sqlitefiles::fileBytes(building), QByteArray("theirs"));
    EXPECT_EQ(QFileInfo(building).ownerId(), 65533u);

    struct Case {
        const char* name;
        std::function<bool()> put;
        const char* what;
    };
    const Case before[] = {
        {"a folder", [&] { return QDir().mkdir(building); }, "it is a folder, not a file Vesk made"},
        {"a symbolic link", [&] { return QFile::link(layout.path("vesksys.mdb"), building); },
         "it is a symbolic link, which Vesk never writes through nor removes"},
    };
    for (const Case& c : before) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"vesksys.mdb", "vesksys.mdb.building"})
            QFile::remove(layout.path(name));
        ASSERT_TRUE(c.put());
        std::optional<QString> refusal;
        {
            const AsPlainUser user;
            refusal = prepareProgramFolder(layout.folder());
        }
        const QString system = QDir::toNativeSeparators(layout.path("vesksys.mdb"));
        EXPECT_EQ(refusal, QStringLiteral(
                               "Vesk could not build its system database '%1': Vesk cannot replace the file "
                               "'%1': '%2' beside it, where Vesk writes its work file, is no file of Vesk's "
                               "(%3), so Vesk leaves it as it is; the file stays as it was.  Move '%2' out "
                               "of the folder, then try again.")
                               .arg(system, QDir::toNativeSeparators(building), QLatin1String(c.what)));
        EXPECT_TRUE(QFileInfo(building).isSymLink() || QFileInfo(building).isDir());
        QDir().rmdir(building);
    }
}

} // namespace

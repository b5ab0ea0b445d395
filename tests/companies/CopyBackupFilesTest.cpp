// The backup window's copy of the company's files: backing the open company up and restoring it, the
// older copies kept under their numbers, and the runs that end early with nothing lost.
#include "companies/core/CopyBackupFiles.h"

#include <functional>
#include <map>
#include <optional>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include "BackupFixture.h"
#include "DriveSeam.h"
#include "companies/core/BackupFiles.h"
#include "companies/core/DatabaseFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Replacement.h"
#include "shell/core/DatabaseFiles.h"
#include "shell/core/ProgramFolder.h"
#include "support/CompanyFixture.h"
#include "support/HalfMadeChange.h"
#include "support/PlainUser.h"
#include "support/SqliteFiles.h"
#include "support/WriteProtection.h"

namespace {

using namespace vesk;
using companies::BackupFileType;
using companies::BackupFunction;
using vesk::ui::Answer;

class CopyBackupFilesTest : public ShellTest {
protected:
    CopyBackupFilesTest()
    {
        openSampleCompany();
        session.strCompanyDbFile = path(QStringLiteral("vesk.mdb"));
        m_backup = QDir(m_dir.path()).filePath(QStringLiteral("Backup")) + u'/';
    }
    companies::BackupRun workFileRun(BackupFunction function)
    {
        return ::workFileRun(function, programFolder(), m_backup);
    }
    QString itemName() { return itemNameIn(session.dbCompany); }
    // Runs `run` as a user who answers OK to its next `answers` message boxes, each box shown first to
    // `seen`; answers what the run answers.
    int runWatched(companies::BackupRun run, int answers, const std::function<void(const ui::Message&)>& seen)
    {
        WatchedMessages watched(ui, seen);
        ui::Services services = ui.services();
        services.messageBoxes = &watched;
        const ui::ServicesScope watching(services);
        for (int answer = 0; answer < answers; ++answer)
            ui.answerMessage(Answer::OK);
        return companies::CopyBackupFiles(run);
    }
    void renameItem(const QString& name) { renameItemIn(session.dbCompany, name); }
    // Restores the backup in m_backup into the company file `work` of another folder while nobody may
    // change that file: the run is refused, naming the file. `whileProtected` runs before the file may be
    // changed again.
    void restoreIntoAFileNobodyMayChange(const QString& work,
                                         const std::function<void()>& whileProtected = {})
    {
        ui.answerMessage(Answer::OK); // keep the work file as Vesk.001
        ui.answerMessage(Answer::OK); // the summary
        ui.answerMessage(Answer::OK); // not copied
        companies::BackupRun restore{.function = BackupFunction::Restore,
                                     .companyName = QStringLiteral("Other Company"),
                                     .files = {{BackupFileType::Work, m_backup, QFileInfo(work).path()}}};
        {
            WriteProtection protection(work);
            ASSERT_TRUE(protection.holds());
            EXPECT_EQ(companies::CopyBackupFiles(restore), -1);
            if (whileProtected)
                whileProtected();
        }
        EXPECT_EQ(ui.messages().back().title, QStringLiteral("File Not Replaced"));
        EXPECT_EQ(ui.messages().back().text,
                  QStringLiteral("%1 was not copied.  Vesk cannot replace the file '%2' (Operation not "
                                 "permitted); it stays as it was.")
                      .arg(m_backup + QStringLiteral("vesk.bak"), work));
    }
    // Backs the company up into m_backup; answers the company file of another folder, made for it.
    QString backUpTheCompanyForAnother()
    {
        QDir().mkpath(m_backup);
        companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), m_backup + QStringLiteral("vesk.bak"),
                                    &session.dbCompany);
        const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("Other"));
        QDir().mkpath(folder);
        return folder + QStringLiteral("/vesk.mdb");
    }
    QString m_backup;
};

TEST_F(CopyBackupFilesTest, ABackedUpCompanyIsRestoredAsItWasAndTheReplacedFilesAreKeptNumbered)
{
    renameItem(QStringLiteral("Onions Backed Up"));
    companies::BackupRun backup = workFileRun(BackupFunction::Backup);
    ui.answerMessage(Answer::Yes); // create the backup folder
    ui.answerMessage(Answer::OK);  // the summary
    ui.answerMessage(Answer::OK);  // copied
    EXPECT_EQ(companies::CopyBackupFiles(backup), 1);
    EXPECT_EQ(ui.messages()[1].title, QStringLiteral("File Copy Summary"));
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("1 file(s) copied successfully."));
    EXPECT_TRUE(QFileInfo::exists(m_backup + QStringLiteral("vesk.bak")));

    // A second backup keeps the first as Vesk.001.
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    companies::BackupRun again = workFileRun(BackupFunction::Backup);
    EXPECT_EQ(companies::CopyBackupFiles(again), 1);
    EXPECT_TRUE(QFileInfo::exists(m_backup + QStringLiteral("Vesk.001")));

    renameItem(QStringLiteral("Onions Changed"));
    companies::BackupRun restore = workFileRun(BackupFunction::Restore);
    ui.answerMessage(Answer::OK); // keep the work file as Vesk.001
    ui.answerMessage(Answer::OK); // the summary
    ui.answerMessage(Answer::OK); // copied
    EXPECT_EQ(companies::CopyBackupFiles(restore), 1);
    ASSERT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(itemName(), QStringLiteral("Onions Backed Up"));
    db::Database kept = db::Database::open(path(QStringLiteral("Vesk.001")));
    EXPECT_EQ(itemNameIn(kept), QStringLiteral("Onions Changed"));
}

// A backup and a restore first remove what killed runs left in the folder they write in.
TEST_F(CopyBackupFilesTest, ARunRemovesWhatKilledRunsLeftInItsTargetFolder)
{
    leaveScratchAndUsersFilesIn(m_backup);
    companies::BackupRun backup = workFileRun(BackupFunction::Backup);
    ui.answerMessage(Answer::OK); // the summary
    ui.answerMessage(Answer::OK); // copied
    EXPECT_EQ(companies::CopyBackupFiles(backup), 1);
    expectUsersFilesAloneIn(m_backup);

    leaveScratchAndUsersFilesIn(programFolder());
    companies::BackupRun restore = workFileRun(BackupFunction::Restore);
    ui.answerMessage(Answer::OK); // keep the work file as Vesk.001
    ui.answerMessage(Answer::OK); // the summary
    ui.answerMessage(Answer::OK); // copied
    EXPECT_EQ(companies::CopyBackupFiles(restore), 1);
    expectUsersFilesAloneIn(programFolder());
    ASSERT_TRUE(session.dbCompany.isOpen());
}

TEST_F(CopyBackupFilesTest, ARunEndedEarlyCopiesNothingAndLosesNothing)
{
    QDir().mkpath(m_backup);
    QFile::copy(path(QStringLiteral("vesk.mdb")), m_backup + QStringLiteral("vesk.bak"));
    renameItem(QStringLiteral("Onions Kept"));
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        const char* lastTitle;
    };
    for (const Case& c :
         {Case{"existing target declined", {Answer::Cancel}, "File Already Present"},
          Case{"summary declined", {Answer::OK, Answer::Cancel, Answer::OK}, "File Copy Cancelled"}}) {
        SCOPED_TRACE(c.name);
        for (Answer answer : c.answers)
            ui.answerMessage(answer);
        companies::BackupRun restore = workFileRun(BackupFunction::Restore);
        companies::CopyBackupFiles(restore);
        EXPECT_EQ(ui.messages().back().title, QString::fromLatin1(c.lastTitle));
        ASSERT_TRUE(session.dbCompany.isOpen());
        EXPECT_EQ(itemName(), QStringLiteral("Onions Kept"));
    }
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("No file was copied.  The copy of %1vesk.bak to %2/vesk.mdb was cancelled.")
                  .arg(m_backup, programFolder()));

    ui.answerMessage(Answer::OK);
    companies::BackupRun empty = workFileRun(BackupFunction::Backup);
    empty.files[0].targetFolder.clear();
    EXPECT_EQ(companies::CopyBackupFiles(empty), -1);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Invalid Path"));
    EXPECT_EQ(
        ui.messages().back().text,
        QStringLiteral("The Main File (vesk.mdb) path is missing.  Use 'Browse', 'Reset' or enter a path."));
}

// Each file type's existing copy is offered and kept under its own name: the work file's as "Vesk.", the
// archive file's as "veskarc." (a name that differs in case is another file here).
TEST_F(CopyBackupFilesTest, AnExistingCopyIsKeptUnderItsOwnName)
{
    QDir().mkpath(m_backup);
    QFile::copy(path(QStringLiteral("vesk.mdb")), path(QStringLiteral("veskarc.mdb")));
    struct Case {
        const char* name;
        BackupFileType type;
        const char* existing;
        const char* shown;
        const char* kept;
        std::vector<Answer> answers;
    };
    for (const Case& c : {Case{"work file",
                               BackupFileType::Work,
                               "vesk.bak",
                               "Vesk.bak",
                               "Vesk.001",
                               {Answer::OK, Answer::OK, Answer::OK}},
                          Case{"archive file",
                               BackupFileType::Archive,
                               "veskarc.bak",
                               "veskarc.bak",
                               "veskarc.001",
                               {Answer::OK, Answer::OK}}}) {
        SCOPED_TRACE(c.name);
        const QString existing = m_backup + QString::fromLatin1(c.existing);
        QFile::copy(path(QStringLiteral("vesk.mdb")), existing);
        for (Answer answer : c.answers)
            ui.answerMessage(answer);
        const qsizetype first = ui.messages().size();
        companies::BackupRun backup{.function = BackupFunction::Backup,
                                    .companyName = QStringLiteral("Vesk Demo Company"),
                                    .files = {{c.type, programFolder(), m_backup}}};
        EXPECT_EQ(companies::CopyBackupFiles(backup), 1);
        ASSERT_GT(ui.messages().size(), first);
        EXPECT_EQ(ui.messages()[first].title, QStringLiteral("File Already Present"));
        EXPECT_EQ(
            ui.messages()[first].text,
            QStringLiteral("Note:  A %1 is already in \r\n\r\n%2\r\n\r\nIf you proceed, the original "
                           "file in the target path will be saved but renamed \r\n\r\n%3\r\n\r\nContinue?")
                .arg(QString::fromLatin1(c.shown), m_backup, QString::fromLatin1(c.kept)));
        EXPECT_TRUE(QDir(m_backup).entryList(QDir::Files).contains(QString::fromLatin1(c.kept)));
        EXPECT_TRUE(QFileInfo::exists(existing));
    }
}

// A kept copy never writes over a file that took its name after the user was offered it: another run
// that keeps the same target while the user reads the box (a restore, a backup over an older backup),
// a file put under the name after the copy was made, or just before it is named. The copy takes the
// next free number, and the message of the run's end names it.
TEST_F(CopyBackupFilesTest, AKeptCopyNeverWritesOverAFileThatTookItsNameMeanwhile)
{
    const QString theirs = QDir(m_dir.path()).filePath(QStringLiteral("Theirs")) + u'/';
    const QByteArray users = "the user's own";
    // The item the database `file` holds, or the file's bytes when it is none.
    const auto holds = [](const QString& file) {
        if (sqlitefiles::fileBytes(file).startsWith("SQLite format 3")) {
            db::Database database = db::Database::open(file);
            return itemNameIn(database);
        }
        return QString::fromLatin1(sqlitefiles::fileBytes(file));
    };
    const auto backUpAs = [&](const QString& item, const QString& folder) {
        renameItem(item);
        QDir().mkpath(folder);
        companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), folder + QStringLiteral("vesk.bak"),
                                    &session.dbCompany);
    };
    struct Case {
        const char* name;
        BackupFunction function;
        const char* when;                // the box at which the name is taken, or "" at the step
        std::function<void()> meanwhile; // takes the name "Vesk.001"
        const char* taken;               // what Vesk.001 holds after the run
        const char* keptAsSecond;        // what Vesk.002 holds after the run
        int answers;                     // the boxes of the run, and of another run it makes meanwhile
    };
    const Case cases[] = {
        {"another restore, run whole while the user reads the box", BackupFunction::Restore,
         "File Already Present",
         [&] {
             companies::BackupRun other = workFileRun(BackupFunction::Restore);
             other.files[0].sourceFolder = theirs;
             EXPECT_EQ(companies::CopyBackupFiles(other), 1);
         },
         "Onions Before", "Onions Theirs", 6},
        {"another backup over the older backup, run whole while the user reads the box",
         BackupFunction::Backup, "File Already Present",
         [&] {
             companies::BackupRun other = workFileRun(BackupFunction::Backup);
             EXPECT_EQ(companies::CopyBackupFiles(other), 1);
         },
         "Onions Ours", "Onions Before", 6},
        {"a file put under the name after the copy was made", BackupFunction::Restore, "File Copy Summary",
         [&] { ASSERT_TRUE(QFile(path(QStringLiteral("Vesk.001"))).open(QIODevice::WriteOnly)); }, "",
         "Onions Before", 3},
        {"a file put under the name just before the copy is named",
         BackupFunction::Restore,
         "",
         {},
         "the user's own",
         "Onions Before",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool backup = c.function == BackupFunction::Backup;
        const QString folder = backup ? m_backup : programFolder() + u'/';
        for (const QString& name : {QStringLiteral("Vesk.001"), QStringLiteral("Vesk.002")}) {
            QFile::remove(folder + name);
            QFile::remove(programFolder() + u'/' + name);
        }
        backUpAs(QStringLiteral("Onions Theirs"), theirs);
        // A backup case: the older backup in the folder holds "Onions Ours" and the company, backed up by
        // both runs, "Onions Before"; a restore case: the backup restored holds "Onions Ours".
        backUpAs(QStringLiteral("Onions Ours"), m_backup);
        renameItem(QStringLiteral("Onions Before"));
        bool done = false;
        const QString vesk001 = folder + QStringLiteral("Vesk.001");
        const QString target = folder + (backup ? QStringLiteral("vesk.bak") : QStringLiteral("vesk.mdb"));
        if (!*c.when)
            replacement::setStepHook([&] {
                if (!done && QFileInfo::exists(replacement::markFor(target))) {
                    done = true;
                    QFile file(vesk001);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    file.write(users);
                }
            });
        EXPECT_EQ(runWatched(workFileRun(c.function), c.answers,
                             [&](const ui::Message& message) {
                                 if (!done && *c.when && message.title == QLatin1String(c.when)) {
                                     done = true;
                                     c.meanwhile();
                                 }
                             }),
                  1);
        replacement::setStepHook({});
        EXPECT_TRUE(done);
        EXPECT_EQ(ui.messages().back().title, QStringLiteral("File Copy Complete"));
        EXPECT_EQ(
            ui.messages().back().text,
            QStringLiteral("1 file(s) copied successfully.  The original file in the target path %1 was "
                           "saved but renamed Vesk.002: Vesk.001 was taken meanwhile.")
                .arg(folder));
        EXPECT_EQ(holds(vesk001), QString::fromLatin1(c.taken));
        EXPECT_EQ(holds(folder + QStringLiteral("Vesk.002")), QString::fromLatin1(c.keptAsSecond));
        if (!backup) {
            EXPECT_EQ(itemName(), QStringLiteral("Onions Ours"));
        }
    }
}

// A restore with nothing to restore (no backup file in the folder, or no folder given) ends with the
// note alone: the work file is neither kept under a number nor replaced, and nothing is written.
TEST_F(CopyBackupFilesTest, ARestoreWithNoBackupFileEndsWithItsNoteAndWritesNothing)
{
    const QString nowhere = QDir(m_dir.path()).filePath(QStringLiteral("Nowhere")) + u'/';
    QDir().mkpath(nowhere);
    // A backup whose switch a kill stopped, its file left under the name a file is kept aside under.
    const QString keptAside = QDir(m_dir.path()).filePath(QStringLiteral("Kept")) + u'/';
    QDir().mkpath(keptAside);
    const QString keptFile = keptAside + QStringLiteral("vesk.bak.keeping");
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("vesk.mdb")), keptFile));
    struct Case {
        const char* name;
        QString source;
        QString title;
        QString text;
    };
    const auto note = [](const QString& folder) {
        return QStringLiteral("Note:  No Main File (vesk.bak) exists in the %1 path to copy.").arg(folder);
    };
    const Case cases[] = {
        {"a backup folder without the file", nowhere, QStringLiteral("Result: File not found"),
         note(nowhere)},
        {"no backup folder given", QString(), QStringLiteral("Result: Empty Path"), note(QString())},
        {"a backup file kept under another name", keptAside,
         QStringLiteral("Result: File Kept Under Another Name"),
         QStringLiteral("Note:  No Main File (vesk.bak) exists under its name in the %1 path to copy.  "
                        "Nothing has the name '%2', and a file it had is kept beside it as '%3', where Vesk "
                        "keeps a file while it puts a new one in its place.  Rename '%3' to 'vesk.bak' "
                        "(move anything under that name out of the folder first), then open it again.")
             .arg(keptAside, keptAside + QStringLiteral("vesk.bak"), keptFile)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearCalls();
        const QStringList before = QDir(programFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        const QByteArray work = sqlitefiles::fileBytes(path(QStringLiteral("vesk.mdb")));
        companies::BackupRun restore{.function = BackupFunction::Restore,
                                     .companyName = QStringLiteral("Vesk Demo Company"),
                                     .files = {{BackupFileType::Work, c.source, programFolder()}}};
        ui.answerMessage(Answer::OK); // the note
        EXPECT_EQ(companies::CopyBackupFiles(restore), 0);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, c.title);
        EXPECT_EQ(ui.messages()[0].text, c.text);
        EXPECT_FALSE(restore.files[0].ticked);
        EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
        EXPECT_EQ(sqlitefiles::fileBytes(path(QStringLiteral("vesk.mdb"))), work);
        EXPECT_TRUE(session.dbCompany.isOpen());
    }
}

// A restore admits a file only as the program itself would open it in that place: anything else is
// refused before any file is touched, and the company stays open as it was.
TEST_F(CopyBackupFilesTest, ARestoreRefusesAFileTheProgramWouldNotOpenInItsPlace)
{
    QDir().mkpath(m_backup);
    renameItem(QStringLiteral("Onions Kept"));
    const QString other = QDir(m_dir.path()).filePath(QStringLiteral("other.db"));
    sqlitefiles::writeOtherProgramsDatabase(other);
    const QString lostTable = QDir(m_dir.path()).filePath(QStringLiteral("lost.mdb"));
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("vesk.mdb")), lostTable));
    sqlitefiles::runPlainSqlite(lostTable, "DROP TABLE Items;");
    struct Case {
        const char* name;
        BackupFileType type;
        QString offered;
        const char* backupName;
        const char* reason;
        const char* label;
    };
    for (const Case& c : {
             Case{"another program's database as the company", BackupFileType::Work, other, "vesk.bak",
                  "company database: it is a database of another program", "Main File (vesk.bak)"},
             Case{"the system database as the company", BackupFileType::Work,
                  path(QStringLiteral("vesksys.mdb")), "vesk.bak",
                  "company database: it is a Vesk system database", "Main File (vesk.bak)"},
             Case{"a company that lost a table", BackupFileType::Work, lostTable, "vesk.bak",
                  "company database: it is damaged, its table 'Items' is missing", "Main File (vesk.bak)"},
             Case{"a company as the system database", BackupFileType::Settings,
                  path(QStringLiteral("vesk.mdb")), "vesksys.bak",
                  "system database: it is a Vesk company database", "System File (vesksys.bak)"},
             Case{"another program's database as the archive", BackupFileType::Archive, other, "veskarc.bak",
                  "archive database: it holds no 'Activity File' table", "Archive File (veskarc.bak)"},
         }) {
        SCOPED_TRACE(c.name);
        const QString offered = m_backup + QString::fromLatin1(c.backupName);
        QFile::remove(offered);
        ASSERT_TRUE(QFile::copy(c.offered, offered));
        const QStringList before = QDir(programFolder()).entryList(QDir::Files);
        ui.answerMessage(Answer::OK);
        companies::BackupRun restore{.function = BackupFunction::Restore,
                                     .companyName = QStringLiteral("Vesk Demo Company"),
                                     .files = {{c.type, m_backup, programFolder()}}};
        EXPECT_EQ(companies::CopyBackupFiles(restore), -1);
        EXPECT_EQ(ui.messages().back().title, QStringLiteral("Restore Refused"));
        EXPECT_EQ(ui.messages().back().text,
                  QStringLiteral("The file '%1' cannot be used as a Vesk %2.  The %3 was not restored; "
                                 "nothing was replaced.")
                      .arg(QDir::toNativeSeparators(offered), QString::fromLatin1(c.reason),
                           QString::fromLatin1(c.label)));
        EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files), before);
        ASSERT_TRUE(session.dbCompany.isOpen());
        EXPECT_EQ(itemName(), QStringLiteral("Onions Kept"));
    }
}

// A company that a newer version of the program wrote is refused before anything is replaced, and its
// backup keeps every byte: this version would neither read it nor leave it as it is.
TEST_F(CopyBackupFilesTest, ARestoreRefusesACompanyOfANewerVersion)
{
    QDir().mkpath(m_backup);
    renameItem(QStringLiteral("Onions Kept"));
    const QString offered = m_backup + QStringLiteral("vesk.bak");
    companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), offered, &session.dbCompany);
    sqlitefiles::makeNewerLayout(offered);
    const QByteArray before = sqlitefiles::fileBytes(offered);
    const QStringList folder = QDir(programFolder()).entryList(QDir::Files);
    ui.answerMessage(Answer::OK);
    companies::BackupRun restore = workFileRun(BackupFunction::Restore);
    EXPECT_EQ(companies::CopyBackupFiles(restore), -1);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Restore Refused"));
    EXPECT_EQ(
        ui.messages().back().text,
        QStringLiteral("The file '%1' comes from a newer version of Vesk and cannot be used by this one.  "
                       "The Main File (vesk.bak) was not restored; nothing was replaced.")
            .arg(QDir::toNativeSeparators(offered)));
    EXPECT_EQ(sqlitefiles::fileBytes(offered), before);
    EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files), folder);
    ASSERT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(itemName(), QStringLiteral("Onions Kept"));
}

// A restore reads its backup and never writes it: after the restore the backup is the same to the byte.
TEST_F(CopyBackupFilesTest, ARestoreLeavesItsBackupAsItWasToTheByte)
{
    struct Case {
        const char* name;
        BackupFileType type;
        const char* backupName;
        int questions; // keeping the existing file, the summary
    };
    QDir().mkpath(m_backup);
    for (const Case& c : {Case{"the work file", BackupFileType::Work, "vesk.bak", 2},
                          Case{"the archive file", BackupFileType::Archive, "veskarc.bak", 0}}) {
        SCOPED_TRACE(c.name);
        const QString backup = m_backup + QString::fromLatin1(c.backupName);
        companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), backup, &session.dbCompany);
        const QByteArray before = sqlitefiles::fileBytes(backup);
        for (int question = 0; question <= c.questions; ++question)
            ui.answerMessage(Answer::OK); // ... and copied
        companies::BackupRun restore{.function = BackupFunction::Restore,
                                     .companyName = QStringLiteral("Vesk Demo Company"),
                                     .files = {{c.type, m_backup, programFolder()}}};
        ASSERT_EQ(companies::CopyBackupFiles(restore), 1) << ui.messages().back().text.toStdString();
        EXPECT_EQ(sqlitefiles::fileBytes(backup), before);
        EXPECT_FALSE(QFileInfo::exists(backup + QStringLiteral("-wal")));
    }
}

// The files of a folder with their bytes.
std::map<QString, QByteArray> filesIn(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        files[name] = sqlitefiles::fileBytes(QDir(folder).filePath(name));
    return files;
}

// A backup of a company kept with a write-ahead log, as a company copied with its files is: `name` is
// the name of item 84, and only in the log beside the backup ("vesk.bak-wal") when `inLog`; else the
// backup was closed cleanly, its log taken in and gone.
void writeBackupKeptWithLog(db::Database& company, const QString& scratch, const QString& backup,
                            const QString& name, bool inLog)
{
    companies::copyDatabaseFile(company.name(), scratch, &company);
    {
        db::Database copy = db::Database::open(scratch);
        copy.checkpoint();
        renameItemIn(copy, name);
        if (!inLog)
            copy.checkpoint();
        ASSERT_TRUE(QFile::copy(scratch, backup));
        if (inLog) {
            ASSERT_GT(QFileInfo(scratch + QStringLiteral("-wal")).size(), 0);
            ASSERT_TRUE(QFile::copy(scratch + QStringLiteral("-wal"), backup + QStringLiteral("-wal")));
        }
    }
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(scratch + QLatin1String(suffix));
}

// The temporary folder the user set (TMPDIR) is missing: a backup kept with its log, which a restore
// reads from a copy of both in that folder, is refused naming the folder, and the company stays as it
// was; no copy is made in a folder of another choice.
TEST_F(CopyBackupFilesTest, ARestoreCopiesItsBackupIntoTheTemporaryFolderTheUserSet)
{
    renameItem(QStringLiteral("Onions Kept"));
    QDir().mkpath(m_backup);
    writeBackupKeptWithLog(session.dbCompany, QDir(m_dir.path()).filePath(QStringLiteral("scratch.mdb")),
                           m_backup + QStringLiteral("vesk.bak"), QStringLiteral("Onions In The Backup"),
                           true);
    const QString missing = QDir(m_dir.path()).filePath(QStringLiteral("No Such Folder"));
    const QByteArray temporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(missing));
    ui.answerMessage(Answer::OK); // not restored
    companies::BackupRun restore = workFileRun(BackupFunction::Restore);
    const int ran = companies::CopyBackupFiles(restore);
    qputenv("TMPDIR", temporary);
    EXPECT_EQ(ran, -1);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_TRUE(ui.messages().back().text.contains(
        QStringLiteral("the temporary folder '%1'").arg(QDir::toNativeSeparators(missing))))
        << ui.messages().back().text.toStdString();
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Restore Refused"));
    EXPECT_EQ(itemName(), QStringLiteral("Onions Kept"));
}

// A restore over the company and a backup over an older backup, on a drive whose folders make no file of
// no name, so that the log of each file the run writes lies in the temporary folder, which is not there
// or may not be written: the run stops under "File Not Replaced" naming that folder and what to do, and
// the company and the older backup stay as they were. The same on a drive that makes no links and whose
// rename takes no flags (bindfs, NTFS, exFAT).
TEST_F(CopyBackupFilesTest, ALogTheTemporaryFolderCannotHoldNamesThatFolder)
{
    struct Case {
        const char* name;
        BackupFunction function;
        int refused; // what an opening in the temporary folder is refused with; 0: the folder is not there
        const char* problem;
        bool noLinks = false;
        bool olderInLog = false;
    };
    const Case cases[] = {
        {"a restore, the folder not there", BackupFunction::Restore, 0,
         "is not there (No such file or directory)"},
        {"a backup, the folder not there", BackupFunction::Backup, 0,
         "is not there (No such file or directory)"},
        {"a restore, the folder not to be written", BackupFunction::Restore, EACCES,
         "is a folder Vesk may not write in (Permission denied)"},
        {"a backup, the folder not to be written", BackupFunction::Backup, EACCES,
         "is a folder Vesk may not write in (Permission denied)"},
        {"a restore without links, the folder not there", BackupFunction::Restore, 0,
         "is not there (No such file or directory)", true},
        {"a backup without links, the folder not there", BackupFunction::Backup, 0,
         "is not there (No such file or directory)", true},
        {"a restore without links, the folder not to be written", BackupFunction::Restore, EACCES,
         "is a folder Vesk may not write in (Permission denied)", true},
        // The older backup kept with a write-ahead log: its pages are copied first into the compaction's
        // work file, whose own log the temporary folder is then to hold.
        {"a backup over one kept with a log, the folder not there", BackupFunction::Backup, 0,
         "is not there (No such file or directory)", false, true},
        {"a backup without links over one kept with a log, the folder not there", BackupFunction::Backup, 0,
         "is not there (No such file or directory)", true, true},
    };
    const QByteArray before = qgetenv("TMPDIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool backup = c.function == BackupFunction::Backup;
        for (const QString& folder : {programFolder() + u'/', m_backup})
            for (const QString& name : QDir(folder).entryList({QStringLiteral("Vesk.0*")}, QDir::Files))
                QFile::remove(folder + name);
        renameItem(QStringLiteral("Onions Backed Up"));
        QDir().mkpath(m_backup);
        companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), m_backup + QStringLiteral("vesk.bak"),
                                    &session.dbCompany);
        if (c.olderInLog)
            sqlitefiles::runPlainSqlite(m_backup + QStringLiteral("vesk.bak"), "PRAGMA journal_mode = WAL;");
        renameItem(QStringLiteral("Onions Since"));
        const QString missing = QDir(m_dir.path()).filePath(QStringLiteral("Temporary ") + c.name);
        if (c.refused)
            QDir().mkpath(missing);
        const QString target =
            backup ? m_backup + QStringLiteral("vesk.bak") : path(QStringLiteral("vesk.mdb"));
        const QByteArray targetBefore = [&] {
            QFile file(target);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        qputenv("TMPDIR", QFile::encodeName(missing));
        ui.answerMessage(Answer::OK); // keep the file there under its number
        ui.answerMessage(Answer::OK); // not copied: the copy kept has its log there too
        int ran = 0;
        {
            replacementtest::DriveSeam drive(c.noLinks);
            drive.noSecondNames = c.noLinks;
            const QString folder = QFileInfo(target).canonicalPath();
            drive.refuseOpening = [&](const QString& opened, int flags) {
                if ((flags & O_TMPFILE) == O_TMPFILE && QDir(opened).canonicalPath() == folder)
                    return EOPNOTSUPP;
                return opened == missing || opened.startsWith(missing + u'/') ? c.refused : 0;
            };
            companies::BackupRun run = workFileRun(c.function);
            ran = companies::CopyBackupFiles(run);
        }
        qputenv("TMPDIR", before);
        EXPECT_EQ(ran, -1);
        ASSERT_FALSE(ui.messages().empty());
        const ui::Message& told = ui.messages().back();
        EXPECT_EQ(told.title, QStringLiteral("File Not Replaced"));
        // The copy the run keeps of the file it replaces is written first (from the pages of a file kept
        // with a log).
        const QString keeping =
            QFileInfo(target).absolutePath() +
            (c.olderInLog ? QStringLiteral("/Vesk.001.compacting") : QStringLiteral("/Vesk.001.keeping"));
        EXPECT_TRUE(told.text.contains(
            QStringLiteral("the temporary folder '%1', where Vesk keeps the log of its "
                           "work file '%2'")
                .arg(QDir::toNativeSeparators(missing), QDir::toNativeSeparators(keeping))))
            << told.text.toStdString();
        EXPECT_TRUE(
            told.text.contains(QStringLiteral("' while it writes it, %1; the file stays as it was.  %2")
                                   .arg(QLatin1String(c.problem), shell::temporaryFolderAdvice(missing))))
            << told.text.toStdString();
        if (backup) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), targetBefore);
        } else {
            EXPECT_EQ(itemName(), QStringLiteral("Onions Since"));
        }
        ui.clearCalls();
    }
}

// A backup kept with a write-ahead log is restored with what its log holds, and the backup's folder is
// read and never written, whether the restore is made or declined at the summary after its check: no
// log or log index is left beside the backup, and its files keep every byte. A folder nobody may change
// (a medium, a share) is read the same way.
TEST_F(CopyBackupFilesTest, ABackupKeptWithALogIsRestoredWithItAndItsFolderIsNeverWritten)
{
    renameItem(QStringLiteral("Onions Kept"));
    const QString backup = m_backup + QStringLiteral("vesk.bak");
    struct Case {
        const char* name;
        bool inLog;
        bool folderProtected;
        bool restored; // else declined at the summary
    };
    const Case cases[] = {
        {"its log holding a change, restored", true, false, true},
        {"its log holding a change, in a folder nobody may change, restored", true, true, true},
        {"its log holding a change, in a folder nobody may change, declined", true, true, false},
        {"closed cleanly, restored", false, false, true},
        {"closed cleanly, declined", false, false, false},
        {"closed cleanly, in a folder nobody may change, restored", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_backup).removeRecursively();
        QDir().mkpath(m_backup);
        writeBackupKeptWithLog(session.dbCompany, QDir(m_dir.path()).filePath(QStringLiteral("scratch.mdb")),
                               backup, QStringLiteral("Onions In The Backup"), c.inLog);
        std::optional<WriteProtection> protection;
        if (c.folderProtected) {
            protection.emplace(m_backup);
            if (!protection->holds()) {
                ADD_FAILURE() << "this user may write anything, and the file system has no immutable flag";
                continue;
            }
        }
        const std::map<QString, QByteArray> before = filesIn(m_backup);
        ui.answerMessage(Answer::OK);                               // keep the work file as Vesk.001
        ui.answerMessage(c.restored ? Answer::OK : Answer::Cancel); // the summary
        ui.answerMessage(Answer::OK);                               // copied, or not
        companies::BackupRun restore = workFileRun(BackupFunction::Restore);
        EXPECT_EQ(companies::CopyBackupFiles(restore), c.restored ? 1 : 0);
        EXPECT_EQ(ui.messages().back().text,
                  c.restored ? QStringLiteral("1 file(s) copied successfully.")
                             : QStringLiteral("No file was copied.  The copy of %1 to %2/vesk.mdb was "
                                              "cancelled.")
                                   .arg(backup, programFolder()));
        ASSERT_TRUE(session.dbCompany.isOpen());
        EXPECT_EQ(itemName(),
                  c.restored ? QStringLiteral("Onions In The Backup") : QStringLiteral("Onions Kept"));
        EXPECT_EQ(filesIn(m_backup), before);
        protection.reset();
        renameItem(QStringLiteral("Onions Kept"));
        for (const QString& kept : QDir(programFolder()).entryList({QStringLiteral("Vesk.0*")}, QDir::Files))
            QFile::remove(QDir(programFolder()).filePath(kept));
    }
}

// A backup left with a change half made in its rollback journal (a write stopped by a kill) is never read
// as it stands, which would take the half-made change for the backup's rows: the restore is refused,
// saying so, nothing is replaced, and the backup and its journal keep every byte.
TEST_F(CopyBackupFilesTest, ABackupWithAHalfMadeChangeIsRefusedAndKeptWithItsJournal)
{
    renameItem(QStringLiteral("Onions Kept"));
    QDir().mkpath(m_backup);
    const QString backup = m_backup + QStringLiteral("vesk.bak");
    companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), backup, &session.dbCompany);
    halfmade::leaveHalfMadeChange(backup);
    const std::map<QString, QByteArray> before = filesIn(m_backup);
    ui.answerMessage(Answer::OK); // refused
    companies::BackupRun restore = workFileRun(BackupFunction::Restore);
    EXPECT_EQ(companies::CopyBackupFiles(restore), -1);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Restore Refused"));
    EXPECT_EQ(ui.messages().back().text.toStdString(),
              QStringLiteral("A change to '%1' was left half made (Vesk or another program was stopped while "
                             "writing it); its journal '%1-journal' holds what undoes the change, which Vesk "
                             "does not do in a file it only reads.  Keep the file and its journal together.  "
                             "The Main File (vesk.bak) was not restored; nothing was replaced.")
                  .arg(backup)
                  .toStdString());
    EXPECT_EQ(itemName(), QStringLiteral("Onions Kept"));
    EXPECT_EQ(filesIn(m_backup), before);
}

// The names of the files made in `folder` while `work` runs.
QStringList filesMadeIn(const QString& folder, const std::function<void()>& work)
{
    const int watch = inotify_init1(IN_NONBLOCK);
    EXPECT_GE(watch, 0);
    EXPECT_GE(inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE), 0);
    work();
    QStringList made;
    alignas(inotify_event) char buffer[1 << 16];
    for (ssize_t length; (length = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0)
                made << QFile::decodeName(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    return made;
}

// A backup over an earlier one keeps that one's copy, reading it as it is: nothing is made beside it (no
// log, no log index), which a run killed meanwhile would leave there.
TEST_F(CopyBackupFilesTest, TheEarlierBackupIsKeptWithoutAFileMadeBesideIt)
{
    QDir().mkpath(m_backup);
    const QString existing = m_backup + QStringLiteral("vesk.bak");
    // As a copy of a company file is: its header names the write-ahead log.
    session.dbCompany.checkpoint();
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("vesk.mdb")), existing));
    ASSERT_EQ(sqlitefiles::plainSqliteAnswer(existing, "PRAGMA journal_mode"), QStringLiteral("wal"));
    for (Answer answer : {Answer::OK, Answer::OK, Answer::OK}) // keep it as Vesk.001, the summary, copied
        ui.answerMessage(answer);
    companies::BackupRun backup = workFileRun(BackupFunction::Backup);
    const QStringList made = filesMadeIn(m_backup, [&] { EXPECT_EQ(companies::CopyBackupFiles(backup), 1); });
    EXPECT_TRUE(made.contains(QStringLiteral("Vesk.001.keeping"))) << made.join(u' ').toStdString();
    EXPECT_EQ(made.filter(QRegularExpression(QStringLiteral("^vesk\\.bak-"))), QStringList())
        << made.join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(m_backup + QStringLiteral("Vesk.001")));
}

// A restore where the system's temporary folder cannot be used: a backup with no log beside it that holds
// anything is read where it stands and restored without a private copy, whatever its header says; one
// whose log holds a change needs the copy, and the refusal names the temporary folder and the room the
// copy needs.
TEST_F(CopyBackupFilesTest, OnlyABackupWhoseLogHoldsChangesIsCopiedIntoTheTemporaryFolder)
{
    renameItem(QStringLiteral("Onions Kept"));
    const QString backup = m_backup + QStringLiteral("vesk.bak");
    // A temporary folder nobody may write in.
    const QString unusable = QDir(m_dir.path()).filePath(QStringLiteral("Temporary"));
    QDir().mkpath(unusable);
    const WriteProtection protection(unusable);
    ASSERT_TRUE(protection.holds())
        << "this user may write anything, and the file system has no immutable flag";
    const QByteArray temporary = qgetenv("TMPDIR");
    struct Case {
        const char* name;
        bool inLog;
        bool keptWithLog; // else written as the program writes backups
    };
    const Case cases[] = {
        {"written by a backup", false, false},
        {"kept with a log, closed cleanly", false, true},
        {"its log holding a change", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_backup).removeRecursively();
        QDir().mkpath(m_backup);
        if (c.keptWithLog)
            writeBackupKeptWithLog(session.dbCompany,
                                   QDir(m_dir.path()).filePath(QStringLiteral("scratch.mdb")), backup,
                                   QStringLiteral("Onions In The Backup"), c.inLog);
        else {
            renameItem(QStringLiteral("Onions In The Backup"));
            companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), backup, &session.dbCompany);
            renameItem(QStringLiteral("Onions Kept"));
        }
        const qint64 room = QFileInfo(backup).size() + QFileInfo(backup + QStringLiteral("-wal")).size();
        if (!c.inLog) {
            ui.answerMessage(Answer::OK); // keep the work file as Vesk.001
            ui.answerMessage(Answer::OK); // the summary
        }
        ui.answerMessage(Answer::OK); // copied, or refused at the check
        companies::BackupRun restore = workFileRun(BackupFunction::Restore);
        qputenv("TMPDIR", unusable.toLocal8Bit());
        const int copied = companies::CopyBackupFiles(restore);
        qputenv("TMPDIR", temporary);
        if (c.inLog) {
            EXPECT_EQ(copied, -1);
            EXPECT_EQ(ui.messages().back().title, QStringLiteral("Restore Refused"));
            EXPECT_EQ(ui.messages().back().text.toStdString(),
                      QStringLiteral("Vesk cannot read '%1' with its log '%1-wal' without copying both into "
                                     "the temporary folder '%2', which needs %3 free for them, and the copy "
                                     "cannot be made there (%4).  The Main File (vesk.bak) was not restored; "
                                     "nothing was replaced.")
                          .arg(backup, unusable, QLocale::system().formattedDataSize(room),
                               QStringLiteral("Operation not permitted"))
                          .toStdString());
            EXPECT_EQ(itemName(), QStringLiteral("Onions Kept"));
        } else {
            EXPECT_EQ(copied, 1) << ui.messages().back().text.toStdString();
            EXPECT_EQ(itemName(), QStringLiteral("Onions In The Backup"));
            renameItem(QStringLiteral("Onions Kept"));
        }
        for (const QString& kept : QDir(programFolder()).entryList({QStringLiteral("Vesk.0*")}, QDir::Files))
            QFile::remove(QDir(programFolder()).filePath(kept));
    }
}

// A restore into a company file that nobody may change says so, naming that file, and leaves it as it
// was: no numbered copy is left.
TEST_F(CopyBackupFilesTest, ARestoreIntoAFileNobodyMayChangeNamesThatFileAndLeavesItAsItWas)
{
    const QString work = backUpTheCompanyForAnother();
    const QString folder = QFileInfo(work).path();
    companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), work, &session.dbCompany);
    const QByteArray before = sqlitefiles::fileBytes(work);
    restoreIntoAFileNobodyMayChange(work, [&] { EXPECT_EQ(sqlitefiles::fileBytes(work), before); });
    // Beside it at most its own log and index, which reading a file of the write-ahead log that may not
    // be written leaves.
    QStringList beside = QDir(folder).entryList(QDir::Files);
    beside.removeAll(QStringLiteral("vesk.mdb-wal"));
    beside.removeAll(QStringLiteral("vesk.mdb-shm"));
    EXPECT_EQ(beside, QStringList{QStringLiteral("vesk.mdb")});
    EXPECT_EQ(QFileInfo(work + QStringLiteral("-wal")).size(), 0);
    ASSERT_TRUE(session.dbCompany.isOpen());
}

// A company file whose log beside it holds a committed change its file lacks, renamed to `name`: the
// file and its log are copied while the change is still in the log.
void writeCompanyWithAChangeInItsLog(db::Database& company, const QString& file, const QString& name)
{
    const QString scratch = file + QStringLiteral(".made");
    companies::copyDatabaseFile(company.name(), scratch, &company);
    db::Database made = db::Database::open(scratch);
    made.checkpoint();
    renameItemIn(made, name);
    ASSERT_TRUE(QFile::copy(scratch, file));
    ASSERT_TRUE(QFile::copy(scratch + QStringLiteral("-wal"), file + QStringLiteral("-wal")));
    made.close();
    shell::removeDatabaseFile(scratch);
    ASSERT_GT(QFileInfo(file + QStringLiteral("-wal")).size(), 0);
}

// A restore into a company file nobody may change whose log holds a change the file lacks: the change
// cannot be folded into the file, and the file cannot be replaced. The log stays beside it, so the
// file keeps the change, and nothing else is left in its folder.
TEST_F(CopyBackupFilesTest, ARefusedReplacementKeepsTheChangesInTheTargetsLog)
{
    const QString work = backUpTheCompanyForAnother();
    const QString folder = QFileInfo(work).path();
    writeCompanyWithAChangeInItsLog(session.dbCompany, work, QStringLiteral("Onions In The Log"));
    const QStringList listing = QDir(folder).entryList(QDir::Files);
    const QByteArray log = sqlitefiles::fileBytes(work + QStringLiteral("-wal"));
    restoreIntoAFileNobodyMayChange(work);
    // Reading the file with its log leaves the log's index ("-shm") beside it: SQLite makes it, and
    // keeps it while the log cannot be folded in. Nothing else is added.
    QStringList after = QDir(folder).entryList(QDir::Files);
    after.removeAll(QStringLiteral("vesk.mdb-shm"));
    EXPECT_EQ(after, listing);
    EXPECT_EQ(sqlitefiles::fileBytes(work + QStringLiteral("-wal")), log);
    db::Database kept = db::Database::open(work);
    EXPECT_EQ(itemNameIn(kept), QStringLiteral("Onions In The Log"));
}

// A log of the target that cannot be moved aside (nobody may change it) stops the replacement before
// anything is replaced, naming the target and that log; the log moved aside before it is put back.
TEST_F(CopyBackupFilesTest, ATargetWhoseLogCannotBeMovedAsideIsNotReplaced)
{
    const QString backup = path(QStringLiteral("backup.mdb"));
    companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), backup, &session.dbCompany);
    const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("Other"));
    QDir().mkpath(folder);
    const QString work = folder + QStringLiteral("/vesk.mdb");
    writeCompanyWithAChangeInItsLog(session.dbCompany, work, QStringLiteral("Onions In The Log"));
    const QString index = work + QStringLiteral("-shm");
    QFile(index).open(QIODevice::WriteOnly);
    const QStringList listing = QDir(folder).entryList(QDir::Files);
    const QByteArray log = sqlitefiles::fileBytes(work + QStringLiteral("-wal"));
    {
        WriteProtection protection(index);
        ASSERT_TRUE(protection.holds());
        try {
            companies::copyDatabaseFile(backup, work);
            ADD_FAILURE() << "replaced";
        } catch (const RuntimeError& refused) {
            EXPECT_EQ(refused.number(), shell::ReplaceRefused);
            EXPECT_EQ(refused.description(),
                      QStringLiteral("Vesk cannot replace the file '%1': its log '%2' cannot be moved aside "
                                     "(Operation not permitted); it stays as it was.")
                          .arg(work, index));
        }
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), listing);
    EXPECT_EQ(sqlitefiles::fileBytes(work + QStringLiteral("-wal")), log);
    db::Database kept = db::Database::open(work);
    EXPECT_EQ(itemNameIn(kept), QStringLiteral("Onions In The Log"));
}

// A restore into the open company when its file turned into one nobody may change while it was open:
// the file cannot be replaced, and the company, closed for the restore, cannot be opened again. The user
// is told so, naming the file and why.
TEST_F(CopyBackupFilesTest, TheOpenCompanyThatCannotBeOpenedAgainAfterARefusedRestoreIsSaidSo)
{
    QDir().mkpath(m_backup);
    const QString backup = m_backup + QStringLiteral("vesk.bak");
    const QString work = path(QStringLiteral("vesk.mdb"));
    companies::copyDatabaseFile(work, backup, &session.dbCompany);
    renameItem(QStringLiteral("Onions Kept"));
    session.dbCompany.checkpoint();
    const QByteArray before = sqlitefiles::fileBytes(work);
    ui.answerMessage(Answer::OK); // keep the work file as Vesk.001
    ui.answerMessage(Answer::OK); // the summary
    ui.answerMessage(Answer::OK); // not copied
    companies::BackupRun restore = workFileRun(BackupFunction::Restore);
    {
        WriteProtection protection(work);
        ASSERT_TRUE(protection.holds());
        EXPECT_EQ(companies::CopyBackupFiles(restore), -1);
        EXPECT_EQ(sqlitefiles::fileBytes(work), before);
        EXPECT_FALSE(session.dbCompany.isOpen());
    }
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("File Not Replaced"));
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("%1 was not copied.  Vesk cannot replace the file '%2' (Operation not "
                             "permitted); it stays as it was.  Vesk closed the company database '%2' for "
                             "the restore and cannot open it again: Vesk cannot write to the file '%2'.")
                  .arg(backup, work));
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Exclamation);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Vesk.001"))));
}

// A copy of the company whose tables are all there and whose pages are not: the one that holds the
// table Items is overwritten.
void damageInside(const QString& file)
{
    const qint64 pageSize = sqlitefiles::plainSqliteAnswer(file, "PRAGMA page_size").toLongLong();
    const qint64 page =
        sqlitefiles::plainSqliteAnswer(file, "SELECT rootpage FROM sqlite_master WHERE name = 'Items'")
            .toLongLong();
    ASSERT_GT(page, 1);
    QFile bytes(file);
    ASSERT_TRUE(bytes.open(QIODevice::ReadWrite));
    bytes.seek((page - 1) * pageSize);
    bytes.write(QByteArray(int(pageSize), '\x5a'));
}

// A restore that is refused, or fails on a full disk, leaves the company as it was to the byte, open,
// and no numbered copy of it: the user is told what is wrong under a title that says so.
TEST_F(CopyBackupFilesTest, ARefusedOrFailedRestoreLeavesTheCompanyAsItWasAndNoNumberedCopy)
{
    QDir().mkpath(m_backup);
    renameItem(QStringLiteral("Onions Kept"));
    const QString backup = m_backup + QStringLiteral("vesk.bak");
    const QString work = path(QStringLiteral("vesk.mdb"));
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool fullDisk;
        std::vector<Answer> answers;
        const char* title;
        QString text;
    };
    const std::vector<Case> cases = {
        {"a company damaged inside",
         [&] {
             companies::copyDatabaseFile(work, backup, &session.dbCompany);
             damageInside(backup);
         },
         false,
         {Answer::OK},
         "Restore Refused",
         QStringLiteral("The file '%1' cannot be used as a Vesk company database: it is damaged inside")
             .arg(QDir::toNativeSeparators(backup))},
        {"a full disk",
         [&] { companies::copyDatabaseFile(work, backup, &session.dbCompany); },
         true,
         {Answer::OK, Answer::OK},
         "Disk Full Error",
         QStringLiteral("The disk is full and %1 cannot be copied.").arg(work)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(backup);
        c.prepare();
        for (Answer answer : c.answers)
            ui.answerMessage(answer);
        companies::BackupRun restore = workFileRun(BackupFunction::Restore);
        {
            std::optional<sqlitefiles::SmallDisk> disk;
            fillTheDiskWhen(c.fullDisk, programFolder() + u'/', disk);
            // The whole company in its file: a run that closes it writes nothing more into it.
            session.dbCompany.checkpoint();
            const QByteArray before = sqlitefiles::fileBytes(work);
            EXPECT_EQ(companies::CopyBackupFiles(restore), -1);
            EXPECT_EQ(sqlitefiles::fileBytes(work), before);
        }
        EXPECT_EQ(ui.messages().back().title, QString::fromLatin1(c.title));
        EXPECT_TRUE(ui.messages().back().text.startsWith(c.text)) << ui.messages().back().text.toStdString();
        EXPECT_EQ(ui.messages().back().icon, ui::Icon::Exclamation);
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Vesk.001"))));
        EXPECT_EQ(QDir(programFolder()).entryList({QStringLiteral("*.copying*")}, QDir::Files),
                  QStringList());
        ASSERT_TRUE(session.dbCompany.isOpen());
        EXPECT_EQ(itemName(), QStringLiteral("Onions Kept"));
    }
}

// A restored company that passed the check and still does not open is undone: the file as it was is put
// back and opened, and the user is told.
TEST_F(CopyBackupFilesTest, ARestoredCompanyThatDoesNotOpenIsReplacedByThePreviousOne)
{
    renameItem(QStringLiteral("Onions Kept"));
    const QString other = QDir(m_dir.path()).filePath(QStringLiteral("other.db"));
    sqlitefiles::writeOtherProgramsDatabase(other);
    const QString target = path(QStringLiteral("vesk.mdb"));
    ui.answerMessage(Answer::OK); // the company database's own report of the file it cannot open
    try {
        companies::writeBackupTarget(target, {}, [&] { return companies::copyDatabaseFile(other, target); });
        ADD_FAILURE() << "the restore was not refused";
    } catch (const companies::RestoreRefused& refused) {
        EXPECT_TRUE(refused.description().endsWith(QStringLiteral("so the previous one was put back.")))
            << refused.description().toStdString();
    }
    ASSERT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(itemName(), QStringLiteral("Onions Kept"));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".previous")));
}

// A restored company that does not open and whose previous file cannot be put back (the folder turned
// read-only in between): the user is told where the previous one is kept, and that file is still there
// after the next start.
TEST_F(CopyBackupFilesTest, ThePreviousCompanyThatCannotBePutBackIsNamedAsAFileTheNextStartKeeps)
{
    QDir().mkpath(m_backup);
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("vesk.mdb")), m_backup + QStringLiteral("vesk.bak")));
    renameItem(QStringLiteral("Onions Kept"));
    std::optional<plainuser::ReadOnlyFolder> readOnly;
    std::optional<plainuser::AsPlainUser> user;
    // OK to keep the work file as Vesk.001, to the summary, to the company database's own report of the
    // file it cannot open, and to the refusal.
    EXPECT_EQ(runWatched(workFileRun(BackupFunction::Restore), 4,
                         [&](const ui::Message& message) {
                             // After the check, the backup turns into a file the company database cannot
                             // open as one.
                             if (message.title == u"File Copy Summary") {
                                 QFile::remove(m_backup + QStringLiteral("vesk.bak"));
                                 sqlitefiles::writeOtherProgramsDatabase(m_backup +
                                                                         QStringLiteral("vesk.bak"));
                             }
                             if (message.title.startsWith(u"User's Company Database")) {
                                 readOnly.emplace(m_dir.path(), programFolder());
                                 user.emplace();
                             }
                         }),
              -1);
    user.reset();
    readOnly.reset();
    ASSERT_EQ(ui.messages().back().title, QStringLiteral("Restore Refused"));
    const QRegularExpressionMatch named =
        QRegularExpression(QStringLiteral("it is kept as '(.*)'\\.$")).match(ui.messages().back().text);
    ASSERT_TRUE(named.hasMatch()) << ui.messages().back().text.toStdString();
    const QString kept = QDir::fromNativeSeparators(named.captured(1));

    EXPECT_EQ(shell::prepareProgramFolder(programFolder()), std::nullopt);
    ASSERT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
    db::Database previous = db::Database::open(kept);
    EXPECT_EQ(itemNameIn(previous), QStringLiteral("Onions Kept"));
}

// The copy a restore keeps of the company, under its keeping name, is taken away after the copy was made
// and before the restore puts the backup in the company's place: removed, or replaced by a link that
// leads nowhere. Without that copy the company as it was would be in no file, so the restore stops,
// naming the copy, and never says the file was copied. The company stays as it was, with the change in
// its log; nothing of the run is left in its folder (another program's link stays as it is), and the next
// backup is made without a word and holds the company as it is.
TEST_F(CopyBackupFilesTest, ARestoreWhoseKeptCopyIsGoneStopsAndTheCompanyStaysAsItWas)
{
    const QString backup = m_backup + QStringLiteral("vesk.bak");
    const QString work = path(QStringLiteral("vesk.mdb"));
    const QString keeping = path(QStringLiteral("Vesk.001.keeping"));
    struct Case {
        const char* name;
        std::function<void()> takeAway;
        QStringList left; // what stays in the company's folder beside it
    };
    const Case cases[] = {
        {"the copy removed", [&] { ASSERT_TRUE(QFile::remove(keeping)); }, {}},
        {"a link that leads nowhere in its place",
         [&] {
             ASSERT_TRUE(QFile::remove(keeping));
             ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere")), keeping));
         },
         {QStringLiteral("Vesk.001.keeping")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_backup).removeRecursively();
        QDir().mkpath(m_backup);
        renameItem(QStringLiteral("Onions Backed Up"));
        companies::copyDatabaseFile(work, backup, &session.dbCompany);
        renameItem(QStringLiteral("Onions Since The Backup"));
        ASSERT_GT(QFileInfo(work + QStringLiteral("-wal")).size(), 0);
        // OK to keep the work file as Vesk.001, to the summary, and to the words of the copy not made.
        EXPECT_EQ(runWatched(workFileRun(BackupFunction::Restore), 3,
                             [&](const ui::Message& message) {
                                 if (message.title == u"File Copy Summary") {
                                     ASSERT_TRUE(QFileInfo::exists(keeping));
                                     c.takeAway();
                                 }
                             }),
                  -1);

        EXPECT_EQ(ui.messages().back().title, QStringLiteral("File Not Replaced"));
        EXPECT_EQ(
            ui.messages().back().text.toStdString(),
            QStringLiteral("%1 was not copied.  Vesk cannot replace the file '%2': the copy of it that "
                           "Vesk made to keep, '%3', no longer led to the file Vesk made there alone as "
                           "Vesk began to replace the file (another program or user moved, removed, "
                           "linked or replaced it), so Vesk stops; the file stays as it was, and no "
                           "copy of it is kept.  %4")
                .arg(backup, work, keeping, replacement::foldersOwnerAdvice(programFolder()))
                .toStdString());
        for (const ui::Message& message : ui.messages())
            EXPECT_NE(message.title, QStringLiteral("File Copy Complete"));
        ASSERT_TRUE(session.dbCompany.isOpen());
        EXPECT_EQ(itemName(), QStringLiteral("Onions Since The Backup"));
        EXPECT_EQ(session.dbCompany.integrityCheck(), QStringLiteral("ok"));
        EXPECT_EQ(QDir(programFolder())
                      .entryList({QStringLiteral("vesk.mdb.*"), QStringLiteral("Vesk.0*")},
                                 QDir::Files | QDir::Hidden | QDir::System),
                  c.left);

        ui.clearCalls();
        ui.answerMessage(Answer::OK); // keep the older backup as Vesk.001
        ui.answerMessage(Answer::OK); // the summary
        ui.answerMessage(Answer::OK); // copied
        companies::BackupRun next = workFileRun(BackupFunction::Backup);
        EXPECT_EQ(companies::CopyBackupFiles(next), 1);
        EXPECT_EQ(ui.messages().back().text, QStringLiteral("1 file(s) copied successfully."));
        db::Database backedUp = db::Database::open(backup);
        EXPECT_EQ(itemNameIn(backedUp), QStringLiteral("Onions Since The Backup"));
        backedUp.close();
        ui.clearCalls();
        ::unlink(QFile::encodeName(keeping).constData());
    }
}

// A backup folder the program may not write in is named as the cause before anything is copied.
TEST_F(CopyBackupFilesTest, AReadOnlyBackupFolderIsSaidToBeNotWritable)
{
    QDir().mkpath(m_backup);
    ui.answerMessage(Answer::OK);
    companies::BackupRun backup = workFileRun(BackupFunction::Backup);
    int copied = 0;
    {
        const plainuser::ReadOnlyFolder readOnly(m_dir.path(), m_backup);
        const plainuser::AsPlainUser user;
        copied = companies::CopyBackupFiles(backup);
    }
    EXPECT_EQ(copied, -1);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Folder Not Writable"));
    EXPECT_EQ(
        ui.messages().back().text,
        QStringLiteral("The Main File (vesk.bak) cannot be copied: Vesk cannot write in the folder '%1'.  "
                       "Allow writing in that folder, or choose another one.")
            .arg(QDir::toNativeSeparators(m_backup)));
    EXPECT_EQ(QDir(m_backup).entryList(QDir::Files), QStringList());
}

} // namespace

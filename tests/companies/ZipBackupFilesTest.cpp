// The backup window's zipped copy: the company zipped and unzipped as it was, older archives and work
// files kept under their free names, and archives that are missing or damaged.
#include "companies/core/ZipBackupFiles.h"

#include <csignal>
#include <functional>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "BackupFixture.h"
#include "companies/core/DatabaseFiles.h"
#include "companies/core/ZippedBackup.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Replacement.h"
#include "platform/runtime/ScratchFiles.h"
#include "shell/core/DatabaseFiles.h"
#include "shell/core/ProgramFolder.h"
#include "support/CompanyFixture.h"
#include "support/KillSwitch.h"
#include "support/SmallFolder.h"
#include "support/SqliteFiles.h"

namespace {

using namespace vesk;
using companies::BackupFileType;
using companies::BackupFunction;
using vesk::ui::Answer;

std::string named(const QStringList& files)
{
    return files.join(u' ').toStdString();
}

class ZipBackupFilesTest : public ShellTest {
protected:
    ZipBackupFilesTest()
    {
        openSampleCompany();
        session.strCompanyDbFile = path(QStringLiteral("vesk.mdb"));
        m_backup = QDir(m_dir.path()).filePath(QStringLiteral("Zipped")) + u'/';
        QDir().mkpath(m_backup);
    }
    companies::BackupRun workFileRun(BackupFunction function)
    {
        return ::workFileRun(function, programFolder(), m_backup);
    }
    QString itemName() { return itemNameIn(session.dbCompany); }
    void renameItem(const QString& name) { renameItemIn(session.dbCompany, name); }
    QString m_backup;
};

TEST_F(ZipBackupFilesTest, AZippedCompanyIsUnzippedAsItWasAndOlderFilesAreKeptUnderTheirNames)
{
    renameItem(QStringLiteral("Onions Zipped"));
    ui.answerMessage(Answer::OK); // zipped
    companies::BackupRun first = workFileRun(BackupFunction::Backup);
    EXPECT_EQ(companies::ZipOrUnzipFiles(first), 1);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("File Zip Complete"));
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("1 file(s) zipped successfully."));

    // Each later backup keeps the archive before it under the next free name.
    for (const char* kept : {"vesk.z01", "vesk.z02"}) {
        SCOPED_TRACE(kept);
        ui.answerMessage(Answer::OK); // keep the archive
        ui.answerMessage(Answer::OK); // zipped
        companies::BackupRun again = workFileRun(BackupFunction::Backup);
        EXPECT_EQ(companies::ZipOrUnzipFiles(again), 1);
        const auto& offer = ui.messages()[ui.messages().size() - 2];
        EXPECT_EQ(offer.title, QStringLiteral("File Already Present"));
        EXPECT_EQ(offer.text,
                  QStringLiteral("Note:  The Main File (vesk.mdb) is already zipped in %1 !  If you "
                                 "proceed, the original file in the target path will be renamed "
                                 "'%2'.  Continue?")
                      .arg(m_backup, QString::fromLatin1(kept)));
        EXPECT_TRUE(QFileInfo::exists(m_backup + QString::fromLatin1(kept)));
    }

    renameItem(QStringLiteral("Onions Changed"));
    ui.answerMessage(Answer::OK); // keep the work file
    ui.answerMessage(Answer::OK); // unzipped
    companies::BackupRun restore = workFileRun(BackupFunction::Restore);
    EXPECT_EQ(companies::ZipOrUnzipFiles(restore), 1);
    EXPECT_NE(ui.messages()[ui.messages().size() - 2].text.indexOf(QStringLiteral("renamed 'vesk.001'")), -1);
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("1 file(s) unzipped successfully."));
    ASSERT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(itemName(), QStringLiteral("Onions Zipped"));
    db::Database kept = db::Database::open(path(QStringLiteral("vesk.001")));
    EXPECT_EQ(itemNameIn(kept), QStringLiteral("Onions Changed"));
}

// An unzipped company takes the write-ahead log before it takes the company's place, so that its first
// opening there writes no rollback journal (bytes 18 and 19 of a database's header: 1 for a rollback
// journal, 2 for a write-ahead log; an archive holds the engine's copy, of the first kind).
TEST_F(ZipBackupFilesTest, AnUnzippedCompanyTakesTheWriteAheadLogBeforeItsPlace)
{
    ui.answerMessage(Answer::OK); // zipped
    companies::BackupRun backup = workFileRun(BackupFunction::Backup);
    ASSERT_EQ(companies::ZipOrUnzipFiles(backup), 1);
    const QString unzipped = scratch::fileFor(path(QStringLiteral("vesk.mdb")), scratch::Work::Unzipping);
    int atTheSwitch = 0;
    replacement::setStepHook([&] {
        if (QFileInfo::exists(unzipped))
            atTheSwitch = int(sqlitefiles::fileBytes(unzipped).at(18));
    });
    ui.answerMessage(Answer::OK); // keep the work file
    ui.answerMessage(Answer::OK); // unzipped
    companies::BackupRun restore = workFileRun(BackupFunction::Restore);
    const int restored = companies::ZipOrUnzipFiles(restore);
    replacement::setStepHook({});
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(atTheSwitch, 2);
}

TEST_F(ZipBackupFilesTest, AMissingOrDamagedArchiveRestoresNothingAndTheWorkFileStays)
{
    renameItem(QStringLiteral("Onions Kept"));
    ui.answerMessage(Answer::OK); // the note
    companies::BackupRun missing = workFileRun(BackupFunction::Restore);
    EXPECT_EQ(companies::ZipOrUnzipFiles(missing), 0);
    // The note alone ends the run: nothing was unzipped, so nothing is said to have been.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().front().title, QStringLiteral("No Source File to Copy"));
    EXPECT_EQ(ui.messages().front().text,
              QStringLiteral("Note:  No Main File (vesk.zip) exists in the %1 path to copy.").arg(m_backup));
    EXPECT_FALSE(missing.files[0].ticked);

    QFile damaged(m_backup + QStringLiteral("vesk.zip"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("PK\x03\x04 not an archive");
    damaged.close();
    ui.answerMessage(Answer::OK); // keep the work file
    ui.answerMessage(Answer::OK); // not unzipped
    companies::BackupRun restore = workFileRun(BackupFunction::Restore);
    EXPECT_EQ(companies::ZipOrUnzipFiles(restore), -1);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("File Zip Not Complete"));
    ASSERT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(itemName(), QStringLiteral("Onions Kept"));
}

// An archive holding a database the program would not open in that place restores nothing, and the
// refusal names the archive, as a plain restore names its backup: the work file stays in place and open,
// and neither a numbered copy nor the unpacked file is left.
TEST_F(ZipBackupFilesTest, AnArchiveOfADatabaseTheProgramWouldNotOpenIsRefusedByItsName)
{
    renameItem(QStringLiteral("Onions Kept"));
    const QString zipped = m_backup + QStringLiteral("vesk.zip");
    const QString shown = QDir::toNativeSeparators(zipped);
    const QString database = QDir(m_dir.path()).filePath(QStringLiteral("zipped.mdb"));
    struct Case {
        const char* name;
        std::function<void()> zip;
        QString reason;
    };
    const Case cases[] = {
        {"another program's database",
         [&] {
             sqlitefiles::writeOtherProgramsDatabase(database);
             companies::zipDatabaseFile(database, zipped, QStringLiteral("vesk.mdb"));
         },
         QStringLiteral(
             "The file '%1' cannot be used as a Vesk company database: it is a database of another "
             "program.")
             .arg(shown)},
        {"a company of a newer version",
         [&] {
             companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), database, &session.dbCompany);
             // Zipped through a connection opened before the file became newer: this version opens no
             // such file.
             db::Database zipping = db::Database::open(database);
             sqlitefiles::makeNewerLayout(database);
             companies::zipDatabaseFile(database, zipped, QStringLiteral("vesk.mdb"), &zipping);
         },
         QStringLiteral("The file '%1' comes from a newer version of Vesk and cannot be used by this one.")
             .arg(shown)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearCalls();
        shell::removeDatabaseFile(database);
        QFile::remove(zipped);
        c.zip();
        ui.answerMessage(Answer::OK); // keep the work file
        ui.answerMessage(Answer::OK); // refused
        companies::BackupRun restore = workFileRun(BackupFunction::Restore);
        EXPECT_EQ(companies::ZipOrUnzipFiles(restore), -1);
        EXPECT_EQ(ui.messages().back().title, QStringLiteral("Restore Refused"));
        EXPECT_EQ(ui.messages().back().text,
                  c.reason +
                      QStringLiteral("  The Main File (vesk.zip) was not restored; nothing was replaced."));
        ASSERT_TRUE(session.dbCompany.isOpen());
        EXPECT_EQ(itemName(), QStringLiteral("Onions Kept"));
        for (const QString& name : QDir(programFolder()).entryList(QDir::Files)) {
            EXPECT_FALSE(scratch::isScratchName(name)) << name.toStdString();
            EXPECT_NE(name, QStringLiteral("vesk.001"));
        }
    }
}

// A refusal after an earlier file of the run was restored says so: that file stays restored.
TEST_F(ZipBackupFilesTest, ARefusalAfterAnEarlierFileWasRestoredSaysThatFileStaysRestored)
{
    companies::zipDatabaseFile(path(QStringLiteral("vesk.mdb")), m_backup + QStringLiteral("vesk.zip"),
                               QStringLiteral("vesk.mdb"), &session.dbCompany);
    const QString other = QDir(m_dir.path()).filePath(QStringLiteral("other.db"));
    sqlitefiles::writeOtherProgramsDatabase(other);
    companies::zipDatabaseFile(other, m_backup + QStringLiteral("veskarc.zip"),
                               QStringLiteral("veskarc.mdb"));
    companies::BackupRun restore = workFileRun(BackupFunction::Restore);
    restore.files.push_back({BackupFileType::Archive, m_backup, programFolder()});
    ui.answerMessage(Answer::OK); // keep the work file
    ui.answerMessage(Answer::OK); // refused
    EXPECT_EQ(companies::ZipOrUnzipFiles(restore), -1);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Restore Refused"));
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("The file '%1' cannot be used as a Vesk archive database: it holds no 'Activity "
                             "File' table.  The Archive File (veskarc.zip) was not restored and replaced "
                             "nothing; the 1 file(s) before it were restored.")
                  .arg(QDir::toNativeSeparators(m_backup + QStringLiteral("veskarc.zip"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("vesk.001"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("veskarc.mdb"))));
    ASSERT_TRUE(session.dbCompany.isOpen());
}

// Every zipped restore that is refused or fails leaves the company as it was to the byte, open, and no
// numbered copy of it.
TEST_F(ZipBackupFilesTest, ARefusedOrFailedRestoreLeavesTheCompanyAsItWasAndNoNumberedCopy)
{
    renameItem(QStringLiteral("Onions Kept"));
    const QString zipped = m_backup + QStringLiteral("vesk.zip");
    const QString work = path(QStringLiteral("vesk.mdb"));
    const QString other = QDir(m_dir.path()).filePath(QStringLiteral("other.db"));
    sqlitefiles::writeOtherProgramsDatabase(other);
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool fullDisk;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"no archive",
         [&] {
             QFile damaged(zipped);
             ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
             damaged.write("PK\x03\x04 not an archive");
         },
         false, "File Zip Not Complete"},
        {"another program's database",
         [&] { companies::zipDatabaseFile(other, zipped, QStringLiteral("vesk.mdb")); }, false,
         "Restore Refused"},
        {"a full disk",
         [&] { companies::zipDatabaseFile(work, zipped, QStringLiteral("vesk.mdb"), &session.dbCompany); },
         true, "Disk Full Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(zipped);
        c.prepare();
        ui.answerMessage(Answer::OK); // keep the work file
        ui.answerMessage(Answer::OK); // not unzipped
        companies::BackupRun restore = workFileRun(BackupFunction::Restore);
        {
            std::optional<sqlitefiles::SmallDisk> disk;
            fillTheDiskWhen(c.fullDisk, programFolder() + u'/', disk);
            // The whole company in its file: a run that closes it writes nothing more into it.
            session.dbCompany.checkpoint();
            const QByteArray before = sqlitefiles::fileBytes(work);
            EXPECT_EQ(companies::ZipOrUnzipFiles(restore), -1);
            EXPECT_EQ(sqlitefiles::fileBytes(work), before);
        }
        EXPECT_EQ(ui.messages().back().title, QString::fromLatin1(c.title));
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("vesk.001"))));
        ASSERT_TRUE(session.dbCompany.isOpen());
        EXPECT_EQ(itemName(), QStringLiteral("Onions Kept"));
    }
}

// The existing archives of two files backed up into one folder are both kept: the folder is swept of
// what killed runs left once, before either copy is kept there.
TEST_F(ZipBackupFilesTest, TheTargetsOfTwoFilesInOneFolderAreBothKept)
{
    companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), path(QStringLiteral("veskarc.mdb")),
                                &session.dbCompany);
    companies::BackupRun first = workFileRun(BackupFunction::Backup);
    first.files.push_back({BackupFileType::Archive, programFolder(), m_backup});
    ui.answerMessage(Answer::OK); // zipped
    ASSERT_EQ(companies::ZipOrUnzipFiles(first), 2);
    companies::BackupRun again = workFileRun(BackupFunction::Backup);
    again.files.push_back({BackupFileType::Archive, programFolder(), m_backup});
    ui.answerMessage(Answer::OK); // keep vesk.zip
    ui.answerMessage(Answer::OK); // keep veskarc.zip
    ui.answerMessage(Answer::OK); // zipped
    EXPECT_EQ(companies::ZipOrUnzipFiles(again), 2);
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("2 file(s) zipped successfully."));
    EXPECT_EQ(QDir(m_backup).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("vesk.z01"), QStringLiteral("vesk.zip"),
                           QStringLiteral("veskarc.z01"), QStringLiteral("veskarc.zip")}));
}

// Another zipped run that keeps the same target while the user reads the box (a restore, a backup over
// an older archive) takes the name the user was offered: the run's kept copy takes the next free one,
// writes over nothing, and the message of the run's end names it.
TEST_F(ZipBackupFilesTest, AKeptCopyNeverWritesOverOneAnotherRunKeptMeanwhile)
{
    const QString theirs = QDir(m_dir.path()).filePath(QStringLiteral("Theirs")) + u'/';
    // The item the database `file` holds, unzipped first when it is an archive.
    const auto holds = [&](const QString& file, bool zipped) {
        if (!QFileInfo::exists(file))
            return QStringLiteral("(no file)");
        QString database = file;
        if (zipped) {
            database = QDir(m_dir.path()).filePath(QStringLiteral("look.mdb"));
            shell::removeDatabaseFile(database);
            companies::unzipDatabaseFile(file, QStringLiteral("vesk.mdb"), database);
        }
        db::Database opened = db::Database::open(database);
        return itemNameIn(opened);
    };
    const auto zipAs = [&](const QString& item, const QString& folder) {
        renameItem(item);
        QDir().mkpath(folder);
        QFile::remove(folder + QStringLiteral("vesk.zip"));
        companies::zipDatabaseFile(path(QStringLiteral("vesk.mdb")), folder + QStringLiteral("vesk.zip"),
                                   QStringLiteral("vesk.mdb"), &session.dbCompany);
    };
    struct Case {
        const char* name;
        BackupFunction function;
        const char* word;
        const char* offered;
        const char* second;
        const char* taken;        // what the name offered holds after the run
        const char* keptAsSecond; // what the next name holds after the run
    };
    const Case cases[] = {
        {"a restore", BackupFunction::Restore, "unzipped", "vesk.001", "vesk.002", "Onions Before",
         "Onions Theirs"},
        {"a backup over an older archive", BackupFunction::Backup, "zipped", "vesk.z01", "vesk.z02",
         "Onions Ours", "Onions Before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool backup = c.function == BackupFunction::Backup;
        const QString folder = backup ? m_backup : programFolder() + u'/';
        zipAs(QStringLiteral("Onions Theirs"), theirs);
        // A backup: the older archive holds "Onions Ours"; a restore: the archive restored does.
        zipAs(QStringLiteral("Onions Ours"), m_backup);
        renameItem(QStringLiteral("Onions Before"));
        bool done = false;
        WatchedMessages watched(ui, [&](const ui::Message& message) {
            if (done || message.title != u"File Already Present")
                return;
            done = true;
            companies::BackupRun other = workFileRun(c.function);
            if (!backup)
                other.files[0].sourceFolder = theirs;
            EXPECT_EQ(companies::ZipOrUnzipFiles(other), 1);
        });
        ui::Services services = ui.services();
        services.messageBoxes = &watched;
        const ui::ServicesScope watching(services);
        for (int answer = 0; answer < 4; ++answer) // the other run's two boxes, then this run's
            ui.answerMessage(Answer::OK);
        companies::BackupRun run = workFileRun(c.function);
        EXPECT_EQ(companies::ZipOrUnzipFiles(run), 1);
        EXPECT_TRUE(done);
        EXPECT_EQ(ui.messages().back().text,
                  QStringLiteral("1 file(s) %1 successfully.  The original file in the target path %2 was "
                                 "renamed '%3': '%4' was taken meanwhile.")
                      .arg(QLatin1String(c.word), folder, QLatin1String(c.second), QLatin1String(c.offered)));
        EXPECT_EQ(holds(folder + QLatin1String(c.offered), backup), QLatin1String(c.taken));
        EXPECT_EQ(holds(folder + QLatin1String(c.second), backup), QLatin1String(c.keptAsSecond));
        if (!backup) {
            EXPECT_EQ(itemName(), QStringLiteral("Onions Ours"));
        }
    }
}

// A zipped backup over an older archive and a zipped restore over the company, killed at steps of their
// work (SIGKILL in a child process, just before the database engine's step numbered): a target the run did
// not replace is as it was and has no numbered copy beside it, only scratch files and the locks of its
// replacements, which the next start removes; a target it replaced has its numbered copy, holding what it
// replaced. Five killed backups leave no archives "vesk.z01" to "vesk.z05" behind.
TEST_F(ZipBackupFilesTest, AKilledRunLeavesANumberedCopyOnlyOfATargetItReplaced)
{
    renameItem(QStringLiteral("Onions Zipped"));
    companies::zipDatabaseFile(path(QStringLiteral("vesk.mdb")), m_backup + QStringLiteral("vesk.zip"),
                               QStringLiteral("vesk.mdb"), &session.dbCompany);
    renameItem(QStringLiteral("Onions Kept"));
    const QByteArray archive = sqlitefiles::fileBytes(m_backup + QStringLiteral("vesk.zip"));
    struct Case {
        const char* name;
        BackupFunction function;
        QString folder; // the folder written in
        QString target; // its file the run replaces
        QString kept;   // the numbered copy of it
    };
    const Case cases[] = {
        {"a zipped backup over an older archive", BackupFunction::Backup, m_backup,
         QStringLiteral("vesk.zip"), QStringLiteral("vesk.z01")},
        {"a zipped restore over the company", BackupFunction::Restore, programFolder() + u'/',
         QStringLiteral("vesk.mdb"), QStringLiteral("vesk.001")},
    };
    // The files of a folder but the logs of the company and the system database, which are theirs.
    const auto filesIn = [](const QString& folder) {
        QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        files.removeIf([](const QString& name) {
            return QRegularExpression(QStringLiteral("^(vesk|vesksys)\\.mdb-(wal|shm|journal)$"))
                .match(name)
                .hasMatch();
        });
        return files;
    };
    // A run with the company opened first, every step of both counted.
    const auto run = [&](BackupFunction function) {
        qint16 error = 0;
        shell::OpenCompanyDatabase(programFolder() + u'/', error);
        EXPECT_EQ(error, 0);
        ui.answerMessage(Answer::OK); // keep the target
        ui.answerMessage(Answer::OK); // done
        companies::BackupRun files = workFileRun(function);
        return companies::ZipOrUnzipFiles(files);
    };
    shell::CloseCompanyDatabase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool backup = c.function == BackupFunction::Backup;
        const QStringList before = filesIn(c.folder);
        // The steps of a whole run, counted in a run whose outcome is then undone.
        long steps = 0;
        {
            const sqlitefiles::KillSwitch counting;
            ASSERT_EQ(run(c.function), 1);
            steps = sqlitefiles::KillSwitch::steps();
            shell::CloseCompanyDatabase();
        }
        ASSERT_GT(steps, 8);
        const auto undo = [&] {
            shell::removeDatabaseFile(c.folder + c.kept);
            if (backup) {
                QFile older(c.folder + c.target);
                ASSERT_TRUE(older.open(QIODevice::WriteOnly | QIODevice::Truncate));
                older.write(archive);
            } else {
                db::Database company = db::Database::open(c.folder + c.target);
                renameItemIn(company, QStringLiteral("Onions Kept"));
            }
        };
        undo();

        for (const long killAt : {1L, steps / 4, steps / 2, steps * 3 / 4, steps - 1}) {
            SCOPED_TRACE(killAt);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                const sqlitefiles::KillSwitch killing(killAt);
                run(c.function);
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run was not killed";

            QStringList left = filesIn(c.folder);
            for (const QString& name : before)
                left.removeOne(name);
            bool replaced = false;
            if (backup) {
                replaced = sqlitefiles::fileBytes(c.folder + c.target) != archive;
            } else {
                db::Database company = db::Database::open(c.folder + c.target);
                replaced = itemNameIn(company) == u"Onions Zipped";
            }
            if (replaced) {
                ASSERT_TRUE(left.removeOne(c.kept)) << "a replaced target without its numbered copy";
                if (!backup) {
                    db::Database kept = db::Database::open(c.folder + c.kept);
                    EXPECT_EQ(itemNameIn(kept), QStringLiteral("Onions Kept"));
                }
            }
            // The locks of the replacements the run held are the other files a kill leaves.
            for (const QString& name : left)
                EXPECT_TRUE(scratch::isScratchName(name) || name.endsWith(QStringLiteral(".replacing.lock")))
                    << name.toStdString();

            ASSERT_EQ(shell::prepareProgramFolder(programFolder()), std::nullopt);
            scratch::removeLeftIn(c.folder);
            QStringList expected = before;
            if (replaced)
                expected << c.kept;
            expected.sort();
            EXPECT_EQ(named(filesIn(c.folder)), named(expected));
            undo();
        }
    }
    qint16 error = 0;
    shell::OpenCompanyDatabase(programFolder() + u'/', error);
    ASSERT_EQ(error, 0);
}

// A zipped backup and a zipped restore first remove what killed runs left in the folder they write in.
TEST_F(ZipBackupFilesTest, ARunRemovesWhatKilledRunsLeftInItsTargetFolder)
{
    leaveScratchAndUsersFilesIn(m_backup);
    ui.answerMessage(Answer::OK); // zipped
    companies::BackupRun backup = workFileRun(BackupFunction::Backup);
    EXPECT_EQ(companies::ZipOrUnzipFiles(backup), 1);
    expectUsersFilesAloneIn(m_backup);

    leaveScratchAndUsersFilesIn(programFolder());
    ui.answerMessage(Answer::OK); // keep the work file
    ui.answerMessage(Answer::OK); // unzipped
    companies::BackupRun restore = workFileRun(BackupFunction::Restore);
    EXPECT_EQ(companies::ZipOrUnzipFiles(restore), 1);
    expectUsersFilesAloneIn(programFolder());
    ASSERT_TRUE(session.dbCompany.isOpen());
}

// A disk that has no room for what a zipped run writes with the file system (not the engine) is named
// as the full disk, as a copy the engine cannot finish is: an unzipped company, and the copy of an older
// archive kept under its number. The company stays open as it was.
TEST_F(ZipBackupFilesTest, NoRoomForAFileTheRunWritesIsTheFullDisk)
{
    companies::zipDatabaseFile(path(QStringLiteral("vesk.mdb")), m_backup + QStringLiteral("vesk.zip"),
                               QStringLiteral("vesk.mdb"), &session.dbCompany);
    const QString small = QDir(m_dir.path()).filePath(QStringLiteral("Small")) + u'/';
    QDir().mkpath(small);
    struct Case {
        const char* name;
        BackupFunction function;
    };
    for (const Case& c : {Case{"an unzipped company", BackupFunction::Restore},
                          Case{"an older archive kept", BackupFunction::Backup}}) {
        SCOPED_TRACE(c.name);
        const bool backup = c.function == BackupFunction::Backup;
        const int answer = smallfolder::runOnSmallFolder(small, 64 * 1024, [&] {
            companies::BackupRun run =
                ::workFileRun(c.function, backup ? programFolder() : small, backup ? small : m_backup);
            if (backup) {
                // An older archive of 40 KB, which the disk has no room to copy.
                QFile older(small + QStringLiteral("vesk.zip"));
                older.open(QIODevice::WriteOnly);
                older.write(QByteArray(40 * 1024, 'x'));
                older.close();
                ui.answerMessage(Answer::OK); // keep it as vesk.z01
            }
            ui.answerMessage(Answer::OK); // the failure
            const int count = companies::ZipOrUnzipFiles(run);
            const auto& told = ui.messages().back();
            // The message names the archive: the unzipped one, or the older one that was to be kept.
            const QString expected = QStringLiteral("The disk is full and %1 cannot be copied.")
                                         .arg((backup ? small : m_backup) + QStringLiteral("vesk.zip"));
            if (count != -1 || told.title != u"Disk Full Error" || told.text != expected) {
                std::fprintf(stderr, "%d %s: %s\n", count, qPrintable(told.title), qPrintable(told.text));
                return 1;
            }
            const QStringList left = QDir(small).entryList(QDir::Files | QDir::Hidden);
            return left == (backup ? QStringList{QStringLiteral("vesk.zip")} : QStringList()) ? 0 : 3;
        });
        if (answer == smallfolder::NoSmallFolder)
            GTEST_SKIP() << "this system lets no small disk be made";
        EXPECT_EQ(answer, 0) << "1: another message, 3: a file was left";
    }
    ASSERT_TRUE(session.dbCompany.isOpen());
}

TEST_F(ZipBackupFilesTest, AnEmptyTargetFolderEndsTheRunBeforeAnythingIsZipped)
{
    ui.answerMessage(Answer::OK);
    companies::BackupRun run = workFileRun(BackupFunction::Backup);
    run.files[0].targetFolder.clear();
    EXPECT_EQ(companies::ZipOrUnzipFiles(run), -1);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Invalid Path"));
    EXPECT_EQ(QDir(m_backup).entryList(QDir::Files), QStringList());
}

} // namespace

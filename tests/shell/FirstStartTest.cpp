// A first start killed at any of its steps, or on a disk with too little room, and a sample company that
// cannot be opened: the folder is never left in a state that blocks the next start, and the user is told
// what is wrong and what to do.
#include <csignal>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/ui/harness/ScriptedUi.h"
#include "shell/Startup.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/ProgramFolder.h"
#include "shell/core/Session.h"
#include "support/CompanyFixture.h"
#include "support/HalfMadeChange.h"
#include "support/KillSwitch.h"
#include "support/PlainUser.h"
#include "support/SmallDisk.h"
#include "support/SqliteFiles.h"
#include "support/WriteProtection.h"

namespace {

using namespace vesk;
using namespace vesk::shell;

struct QuietDisplay : StartupDisplay {
    void showActiveCompany(const QString&) override {}
    void showSupportLine(const QString&) override {}
};

// The sample company as the program keeps it (a compacted copy, without a log), installed by the engine's
// copy of it, as the program's own builder installs it.
const QByteArray& sampleImage()
{
    static const QByteArray image = [] {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("image.mdb"));
        db::OpenOptions reading;
        reading.readOnly = true;
        db::Database::open(QDir(templateProgramFolder()).filePath(QStringLiteral("vesk.mdb")), reading)
            .compactInto(file);
        return sqlitefiles::fileBytes(file);
    }();
    return image;
}

void installImage(const QString& path)
{
    db::Database::createFromImage(path, sampleImage()).close();
}

// A start as the program makes it: the program folder made ready, then the start-up.
StartupOutcome startIn(const QString& folder)
{
    if (prepareProgramFolder(folder))
        return StartupOutcome::EndProgram;
    QuietDisplay display;
    return RunStartup(folder, display, installImage);
}

// The files of a folder, but for the index a read of a database's log may leave beside it.
QStringList filesIn(const QString& folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    files.removeIf([](const QString& name) { return name.endsWith(u"-shm"); });
    return files;
}

// The kill points: every one of the first steps (the files appear), every one of the last (the closes
// and the renames), and steps spread evenly between.
std::vector<long> killPoints(long steps)
{
    std::vector<long> points;
    for (long step = 1; step <= steps; ++step) {
        if (step <= 12 || step > steps - 12 || step % std::max(1L, steps / 24) == 0)
            points.push_back(step);
    }
    return points;
}

TEST(FirstStart, AFirstStartKilledAtAnyStepLeavesAFolderWhoseNextStartWorks)
{
    ASSERT_FALSE(sampleImage().isEmpty());
    long steps = 0;
    {
        QTemporaryDir root;
        Session session;
        const SessionScope scope{session};
        ui::testing::ScriptedUi ui;
        const sqlitefiles::KillSwitch counting;
        ASSERT_EQ(startIn(root.filePath(QStringLiteral("Vesk"))), StartupOutcome::Started);
        steps = sqlitefiles::KillSwitch::steps();
        CloseCompanyDatabase();
    }
    ASSERT_GT(steps, 24);

    for (const long killAt : killPoints(steps)) {
        SCOPED_TRACE(killAt);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("Vesk"));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Session session;
            const SessionScope scope{session};
            ui::testing::ScriptedUi ui;
            const sqlitefiles::KillSwitch killing(killAt);
            startIn(folder);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the first start was not killed";

        Session session;
        const SessionScope scope{session};
        ui::testing::ScriptedUi ui;
        ASSERT_EQ(startIn(folder), StartupOutcome::Started);
        EXPECT_TRUE(ui.messages().empty())
            << ui.messages().front().title.toStdString() << " | " << ui.messages().front().text.toStdString();
        EXPECT_EQ(session.strCompanyDbFile, QDir(folder).filePath(QStringLiteral("vesk.mdb")));
        EXPECT_EQ(session.dbCompany.integrityCheck(), QStringLiteral("ok"));
        CloseCompanyDatabase();
        EXPECT_EQ(filesIn(folder), QStringList({QStringLiteral("vesk.mdb"), QStringLiteral("vesksys.mdb")}));
    }
}

// Room for the system database but not for the sample company: the start ends with what is wrong and
// what to do, and leaves nothing of the sample; with room on the disk the next start installs it.
TEST(FirstStart, NoRoomForTheSampleCompanyEndsTheStartWithTheReasonAndLeavesNothingOfIt)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Vesk"));
    ASSERT_EQ(prepareProgramFolder(folder), std::nullopt);
    {
        Session session;
        const SessionScope scope{session};
        ui::testing::ScriptedUi ui;
        ui.answerMessage(ui::Answer::OK);
        QuietDisplay display;
        const sqlitefiles::SmallDisk disk(64 * 1024);
        EXPECT_EQ(RunStartup(folder, display, installImage), StartupOutcome::EndProgram);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Sample Company Not Installed"));
        EXPECT_EQ(ui.messages()[0].text,
                  QStringLiteral("Vesk could not install the sample company '%1': the disk is full.  Make "
                                 "room on that disk and start Vesk again.")
                      .arg(QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("vesk.mdb")))));
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Exclamation);
    }
    EXPECT_EQ(filesIn(folder), QStringList({QStringLiteral("vesksys.mdb")}));

    Session session;
    const SessionScope scope{session};
    ui::testing::ScriptedUi ui;
    EXPECT_EQ(startIn(folder), StartupOutcome::Started);
    EXPECT_TRUE(ui.messages().empty());
    CloseCompanyDatabase();
}

// What killed runs left is removed by the next start, which then works: a half-built sample company,
// the scratch files of a restore into the company's data folder (its copy, the kept copy of the
// company), of an archive run in its archive folder, and of backups in the company's backup folders
// and the system file's; the user's own files stay.
TEST(FirstStart, TheNextStartRemovesWhatKilledRunsLeftAndWorks)
{
    struct Case {
        const char* name;
        const char* file; // relative to the program folder
        QByteArray bytes;
    };
    const QStringList folders = {QStringLiteral("Archive"), QStringLiteral("Backup"),
                                 QStringLiteral("Archive Backup"), QStringLiteral("System Backup")};
    for (const Case& c :
         {Case{"a half-built sample company", "vesk.mdb.building", QByteArray("SQLite format 3")},
          Case{"a restore's copy", "vesk.mdb.copying", QByteArray("SQLite format 3")},
          Case{"a restore's kept copy of the company", "Vesk.001.copying", QByteArray()},
          Case{"an archive run's new archive", "Archive/veskarc.mdb.copying", QByteArray()},
          Case{"a backup copy", "Backup/vesk.bak.copying", QByteArray()},
          Case{"a backup copy's log", "Backup/vesk.bak.copying-journal", QByteArray()},
          Case{"a zipped backup's copy", "Backup/vesk.zip.copying", QByteArray()},
          Case{"a zipped backup's archive", "Backup/vesk.zip.zipping", QByteArray("PK")},
          Case{"the zip library's archive", "Backup/vesk.zip.zipping.x0k278", QByteArray("PK")},
          Case{"a zipped backup's kept archive", "Backup/vesk.z01.copying", QByteArray("PK")},
          Case{"an archive backup", "Archive Backup/veskarc.bak.copying", QByteArray()},
          Case{"a system file backup", "System Backup/vesksys.zip.zipping", QByteArray()}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("Vesk"));
        const auto inFolder = [&](const QString& name) { return QDir(folder).filePath(name) + u'/'; };
        {
            Session session;
            const SessionScope scope{session};
            ui::testing::ScriptedUi ui;
            ASSERT_EQ(startIn(folder), StartupOutcome::Started);
            CloseCompanyDatabase();
            db::Database system = db::Database::open(systemDatabaseFile(folder));
            system.execute(
                QStringLiteral("UPDATE [User's Companies] SET [Archive Path] = ?, [Main Copy Path] "
                               "= ?, [Archive Copy Path] = ?"),
                {Value(inFolder(folders[0])), Value(inFolder(folders[1])), Value(inFolder(folders[2]))});
            system.execute(QStringLiteral("UPDATE [System Backup Info] SET [Backup Path] = ?"),
                           {Value(inFolder(folders[3]))});
        }
        // The user's own files beside them.
        const QStringList users = {QStringLiteral("notes.copying"), QStringLiteral("vesk.zip"),
                                   QStringLiteral("vesk.zip.txt")};
        for (const QString& name : folders) {
            QDir().mkpath(inFolder(name));
            for (const QString& user : users) {
                QFile file(inFolder(name) + user);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("the user's own");
            }
        }
        const QString left = QDir(folder).filePath(QString::fromLatin1(c.file));
        QFile::remove(left);
        QFile file(left);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();

        Session session;
        const SessionScope scope{session};
        ui::testing::ScriptedUi ui;
        EXPECT_EQ(startIn(folder), StartupOutcome::Started);
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(session.dbCompany.integrityCheck(), QStringLiteral("ok"));
        CloseCompanyDatabase();
        EXPECT_EQ(filesIn(folder), QStringList({QStringLiteral("vesk.mdb"), QStringLiteral("vesksys.mdb")}));
        for (const QString& name : folders)
            EXPECT_EQ(filesIn(inFolder(name)), users) << name.toStdString();
    }
}

// A sample company that cannot be opened for a cause other than damage is not called damaged: a disk
// with no room, a file that may not be written and one that cannot be brought up to date (two report
// classes that the program's text order takes for one) are named, with the reason and what to do; the
// file stays as it is.
TEST(FirstStart, ASampleCompanyThatCannotBeOpenedIsNamedByItsCause)
{
    enum class Cause { FullDisk, ReadOnlyFile, NoRenewal, JournalNotWritable };
    struct Case {
        const char* name;
        Cause cause;
        const char* text; // %1 the sample company's file, %2 the program folder
    };
    for (const Case& c :
         {Case{"a full disk", Cause::FullDisk,
               "The disk that holds '%1' is full.  Make room on that disk and start Vesk again; the file "
               "stays as it is.  Vesk will now terminate."},
          Case{"a file that may not be written", Cause::ReadOnlyFile,
               "The Vesk.mdb file for the demo company in '%2' can only be read, so Vesk cannot work on it; "
               "the file stays as it is.  Vesk cannot write to the file '%1'.  Once Vesk may write the "
               "file, start Vesk again, or move the file out of the folder to have Vesk install the demo "
               "company again at its next start.  Vesk will now terminate."},
          Case{"a file that cannot be brought up to date", Cause::NoRenewal,
               "The Vesk.mdb file for the demo company in '%2' can only be read, so Vesk cannot work on it; "
               "the file stays as it is.  The file '%1' cannot be brought up to date: its table 'Report "
               "Classes' holds 'Crème' and 'CRÈME' in the field 'Name', which are the same text to Vesk "
               "where each may be there only once.  Vesk reads the file but does not write it until all "
               "but one of them are changed.  Once Vesk may write the file, start Vesk again, or move the "
               "file out of the folder to have Vesk install the demo company again at its next start.  "
               "Vesk will now terminate."},
          Case{
              "a change left half made whose journal may not be written", Cause::JournalNotWritable,
              "The Vesk.mdb file for the demo company in '%2' can only be read, so Vesk cannot work on it; "
              "the file stays as it is.  A change to '%1' was left half made (Vesk or another program was "
              "stopped while writing it); its journal '%1-journal' holds what undoes the change, and Vesk "
              "cannot undo it without writing to its journal, which it may not.  Allow Vesk to write the "
              "journal, and it undoes the change when it next opens the file; keep the file and its journal "
              "together.  Once Vesk may write the file, start Vesk again, or move the file together with its "
              "journal '%1-journal' out of the folder to have Vesk install the demo company again at its "
              "next "
              "start.  Vesk will now terminate."}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("Vesk"));
        const QString sample = sampleCompanyFile(folder);
        {
            Session session;
            const SessionScope scope{session};
            ui::testing::ScriptedUi ui;
            ASSERT_EQ(startIn(folder), StartupOutcome::Started);
            CloseCompanyDatabase();
        }
        if (c.cause == Cause::NoRenewal) {
            db::Database::open(sample).execute(
                QStringLiteral("INSERT INTO [Report Classes] (Name, Description) VALUES ('Crème', "
                               "'Cream')"),
                db::OnRowError::Fail);
            sqlitefiles::makeEarlierLayout(sample, 1);
            sqlitefiles::runPlainSqlite(sample, "REINDEX NOCASE; INSERT INTO [Report Classes] (Name, "
                                                "Description) VALUES ('CRÈME', 'Cream');");
        }
        if (c.cause == Cause::JournalNotWritable)
            halfmade::leaveHalfMadeChange(sample);
        const QByteArray before = sqlitefiles::fileBytes(sample);

        Session session;
        const SessionScope scope{session};
        ui::testing::ScriptedUi ui;
        ui.answerMessage(ui::Answer::OK);
        QuietDisplay display;
        StartupOutcome outcome = StartupOutcome::Started;
        if (c.cause == Cause::FullDisk) {
            // Another run holds the system database, so its log index is there already.
            db::Database other = db::Database::open(systemDatabaseFile(folder));
            const sqlitefiles::SmallDisk disk(0, sqlitefiles::SmallDisk::Reads::Work,
                                              sqlitefiles::SmallDisk::LogIndex::TakesRoom);
            outcome = RunStartup(folder, display, installImage);
        } else if (c.cause == Cause::ReadOnlyFile) {
            const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                  QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                  QFile::ExeOther;
            QFile::setPermissions(root.path(), everyone);
            QFile::setPermissions(folder, everyone);
            QFile::setPermissions(systemDatabaseFile(folder), everyone);
            QFile::setPermissions(sample, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            const plainuser::AsPlainUser user;
            outcome = RunStartup(folder, display, installImage);
        } else if (c.cause == Cause::JournalNotWritable) {
            const WriteProtection protection(sample + QStringLiteral("-journal"));
            if (!protection.holds())
                continue; // this user may write anything, and the file system has no immutable flag
            outcome = RunStartup(folder, display, installImage);
        } else {
            outcome = RunStartup(folder, display, installImage);
        }
        CloseCompanyDatabase();
        EXPECT_EQ(outcome, StartupOutcome::EndProgram);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("User's Company Database Error"));
        const QString text = QString::fromUtf8(c.text).replace(QStringLiteral("%2"), QDir::cleanPath(folder));
        EXPECT_EQ(ui.messages()[0].text.toStdString(),
                  text.arg(QDir::toNativeSeparators(sample)).toStdString());
        EXPECT_EQ(sqlitefiles::fileBytes(sample), before);
    }
}

} // namespace

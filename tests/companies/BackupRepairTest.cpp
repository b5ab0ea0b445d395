// Backup and restore copies and the repair and compaction of the databases: what they leave behind,
// and that the active company is open again afterwards.
#include <functional>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "BackupFixture.h"
#include "companies/core/CopyBackupFiles.h"
#include "companies/core/DatabaseFiles.h"
#include "companies/core/RepairDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/ScratchFiles.h"
#include "shell/core/DatabaseFiles.h"
#include "support/CompanyFixture.h"
#include "support/PlainUser.h"
#include "support/SqliteFiles.h"
#include "support/WriteProtection.h"

namespace {

using namespace vesk;

class BackupRepairTest : public ShellTest {
protected:
    BackupRepairTest()
    {
        openSampleCompany();
        session.strCompanyDbFile = path(QStringLiteral("vesk.mdb"));
    }
    QString backupFolder()
    {
        const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("Backup")) + u'/';
        QDir().mkpath(folder);
        return folder;
    }
    static QString itemName(db::Database& company, qint32 item)
    {
        db::Recordset row =
            company.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items WHERE [Record Number] = ?"),
                                  db::RecordsetType::Snapshot, {Value(item)});
        return row.eof() ? QString() : row.value(u"Item Name").toText();
    }
    // The backup window's restore of the work file from the backup folder, its questions answered OK.
    int restore()
    {
        ui.answerMessage(ui::Answer::OK); // keep the work file under its number
        ui.answerMessage(ui::Answer::OK); // the summary
        ui.answerMessage(ui::Answer::OK); // copied
        companies::BackupRun run =
            workFileRun(companies::BackupFunction::Restore, programFolder(), backupFolder());
        return companies::CopyBackupFiles(run);
    }
    void renameItem(qint32 item, const QString& name)
    {
        session.dbCompany.execute(
            QStringLiteral("UPDATE Items SET [Item Name] = ? WHERE [Record Number] = ?"),
            {Value(name), Value(item)}, db::OnRowError::Fail);
    }
};

TEST_F(BackupRepairTest, ABackupOfTheOpenCompanyRestoresItsItemsAndKeepsTheReplacedFileNumbered)
{
    const QString backup = backupFolder() + QStringLiteral("vesk.bak");
    // Work written since the last checkpoint sits in the log: the copy must hold it.
    renameItem(84, QStringLiteral("Onions Before Backup"));
    companies::copyDatabaseFile(session.strCompanyDbFile, backup, &session.dbCompany);
    renameItem(84, QStringLiteral("Onions After Backup"));

    EXPECT_EQ(restore(), 1);
    ASSERT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(itemName(session.dbCompany, 84), QStringLiteral("Onions Before Backup"));
    db::Database previous = db::Database::open(path(QStringLiteral("Vesk.001")));
    EXPECT_EQ(itemName(previous, 84), QStringLiteral("Onions After Backup"));
    previous.close();

    // The next restore keeps the file it replaces under the next number; the backup stays.
    EXPECT_EQ(restore(), 1);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Vesk.002"))));
    EXPECT_TRUE(QFileInfo::exists(backup));
}

// A backup the program would not open as a company is refused before anything is written: the work
// file stays in place and open, and no numbered copy is made.
TEST_F(BackupRepairTest, ARestoreOfAFileThatIsNoCompanyIsRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        std::function<void(const QString& file)> write;
    };
    for (const Case& c : {
             Case{"a damaged file",
                  [](const QString& file) {
                      QFile broken(file);
                      ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
                      broken.write(QByteArray(8192, 'x'));
                  }},
             Case{"another program's database",
                  [](const QString& file) { sqlitefiles::writeOtherProgramsDatabase(file); }},
         }) {
        SCOPED_TRACE(c.name);
        renameItem(84, QStringLiteral("Onions Kept"));
        const QString offered = backupFolder() + QStringLiteral("vesk.bak");
        QFile::remove(offered);
        c.write(offered);
        ui.answerMessage(ui::Answer::OK);
        companies::BackupRun run =
            workFileRun(companies::BackupFunction::Restore, programFolder(), backupFolder());
        EXPECT_EQ(companies::CopyBackupFiles(run), -1);
        EXPECT_EQ(ui.messages().back().title, QStringLiteral("Restore Refused"));
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Vesk.001"))));
        ASSERT_TRUE(session.dbCompany.isOpen());
        EXPECT_EQ(session.dbCompany.name(), path(QStringLiteral("vesk.mdb")));
        EXPECT_EQ(itemName(session.dbCompany, 84), QStringLiteral("Onions Kept"));
    }
}

TEST_F(BackupRepairTest, CompactionReplacesTheFileWholeAndReopensTheActiveCompany)
{
    // A stale scratch file from an earlier run is no obstacle, and a file of the user's that a compaction
    // never makes stays as it is.
    for (const char* name : {"vesk.mdb.compacting", "temp.mdb"}) {
        QFile left(path(QString::fromLatin1(name)));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("left over");
    }
    session.dbCompany.execute(QStringLiteral("DELETE FROM [Activity File]"));
    renameItem(85, QStringLiteral("Garlic Compacted"));

    const companies::RepairOutcome outcome = companies::RunRepairProcesses(session.strCompanyDbFile, {});
    EXPECT_TRUE(outcome.succeeded) << outcome.problem.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("vesk.mdb.compacting"))));
    QFile users(path(QStringLiteral("temp.mdb")));
    ASSERT_TRUE(users.open(QIODevice::ReadOnly));
    EXPECT_EQ(users.readAll(), QByteArray("left over"));
    ASSERT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(itemName(session.dbCompany, 85), QStringLiteral("Garlic Compacted"));
    EXPECT_EQ(session.dbCompany.integrityCheck(), QStringLiteral("ok"));
}

TEST_F(BackupRepairTest, RepairingAnotherCompanysFileLeavesTheActiveCompanyOpen)
{
    const QString other = backupFolder() + QStringLiteral("vesk.mdb");
    companies::copyDatabaseFile(session.strCompanyDbFile, other, &session.dbCompany);
    EXPECT_TRUE(companies::RunRepairProcesses(other, {}).succeeded);
    EXPECT_EQ(session.dbCompany.name(), path(QStringLiteral("vesk.mdb")));

    // A file another program holds is left alone, and the active company is open again.
    db::OpenOptions alone;
    alone.exclusive = true;
    db::Database held = db::Database::open(other, alone);
    const companies::RepairOutcome refused = companies::RunRepairProcesses(other, {});
    EXPECT_FALSE(refused.succeeded);
    EXPECT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(session.dbCompany.name(), path(QStringLiteral("vesk.mdb")));
}

// A file the program may not write, in its folder or itself, is neither repaired nor compacted: the problem
// names the file and says why it can only be read (in the words its opening gives), and the file keeps
// every byte.
TEST_F(BackupRepairTest, AFileThatCannotBeWrittenIsSaidSoAndLeftAsItWas)
{
    const QString folder = backupFolder();
    const QString other = folder + QStringLiteral("vesk.mdb");
    for (const ProtectedPlace& place : protectedPlaces) {
        SCOPED_TRACE(place.name);
        shell::removeDatabaseFile(other);
        companies::copyDatabaseFile(session.strCompanyDbFile, other, &session.dbCompany);
        const QByteArray before = sqlitefiles::fileBytes(other);
        WriteProtection protection(place.folderProtected ? folder : other);
        if (!protection.holds()) {
            ADD_FAILURE() << "this user may write anything, and the file system has no immutable flag";
            continue;
        }
        // Why the file can only be read, as its opening for this program alone tells it.
        QString work = QStringLiteral("compacted");
        QString why;
        try {
            db::OpenOptions alone;
            alone.exclusive = true;
            why = db::Database::open(other, alone).whyReadOnly();
        } catch (const db::DbError& error) {
            EXPECT_EQ(error.number(), db::dberr::ReadOnly);
            work = QStringLiteral("repaired or compacted");
            why = error.description();
        }
        EXPECT_TRUE(why.contains(QDir::toNativeSeparators(place.folderProtected ? folder.chopped(1) : other)))
            << why.toStdString();
        const companies::RepairOutcome outcome = companies::RunRepairProcesses(other, {});
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.problem.toStdString(),
                  QStringLiteral("The file '%1' was not %2.  %3").arg(other, work, why).toStdString());
        EXPECT_EQ(sqlitefiles::fileBytes(other), before);
        EXPECT_FALSE(QFileInfo::exists(scratch::fileFor(other, scratch::Work::Compacting)));
        EXPECT_TRUE(session.dbCompany.isOpen());
    }
}

// A file held alone may be written with its log in a folder that may not be written, yet its compacted
// copy cannot be made beside it: the compaction is refused naming the folder, in the words an opening
// gives for such a folder, and the file keeps every row.
TEST_F(BackupRepairTest, ACompactionInAFolderThatMayNotBeWrittenNamesTheFolder)
{
    const QString folder = backupFolder();
    const QString other = folder + QStringLiteral("vesk.mdb");
    companies::copyDatabaseFile(session.strCompanyDbFile, other, &session.dbCompany);
    {
        // A log that holds a change beside the file.
        db::Database::open(other).close();
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(other).constData(), &raw), SQLITE_OK);
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        EXPECT_EQ(
            sqlite3_exec(raw, "CREATE TABLE [In The Log] (Row INTEGER); INSERT INTO [In The Log] VALUES (7);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(raw);
    }
    ASSERT_GT(QFileInfo(other + QStringLiteral("-wal")).size(), 0);
    writeprotection::letEveryoneWriteIn(m_dir.path());
    writeprotection::letEveryoneWriteIn(folder);
    companies::RepairOutcome outcome;
    QFile::setPermissions(folder, writeprotection::folderReadOnly);
    {
        const plainuser::AsPlainUser user;
        outcome = companies::RepairDatabaseFile(other, {});
    }
    QFile::setPermissions(folder, writeprotection::folderReadWrite);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.problem.toStdString(),
              QStringLiteral("The file '%1' was not compacted.  Vesk cannot write in the folder '%2' that "
                             "holds '%1'.")
                  .arg(QDir::toNativeSeparators(other), QDir::toNativeSeparators(folder.chopped(1)))
                  .toStdString());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("temp.mdb")));
    db::Database kept = db::Database::open(other);
    EXPECT_EQ(sqlitefiles::plainSqliteAnswer(other, "SELECT Row FROM [In The Log]"), QStringLiteral("7"));
    EXPECT_EQ(kept.integrityCheck(), QStringLiteral("ok"));
}

} // namespace

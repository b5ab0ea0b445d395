// The backup window's zipped copy: the company zipped and unzipped as it was, older archives and work
// files kept under their free names, and archives that are missing or damaged.
#include "companies/core/ZipBackupFiles.h"

#include <functional>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "BackupFixture.h"
#include "companies/core/DatabaseFiles.h"
#include "companies/core/ZippedBackup.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/CompanyFixture.h"
#include "support/SmallFolder.h"
#include "support/SqliteFiles.h"

namespace {

using namespace vesk;
using companies::BackupFileType;
using companies::BackupFunction;
using vesk::ui::Answer;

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

TEST_F(ZipBackupFilesTest, AMissingOrDamagedArchiveRestoresNothingAndTheWorkFileStays)
{
    renameItem(QStringLiteral("Onions Kept"));
    ui.answerMessage(Answer::OK); // the note
    ui.answerMessage(Answer::OK); // unzipped
    companies::BackupRun missing = workFileRun(BackupFunction::Restore);
    EXPECT_EQ(companies::ZipOrUnzipFiles(missing), 0);
    EXPECT_EQ(ui.messages().front().title, QStringLiteral("No Source File to Copy"));
    EXPECT_EQ(ui.messages().front().text,
              QStringLiteral("Note:  No Main File (vesk.zip) exists in the %1 path to copy.").arg(m_backup));
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("0 file(s) unzipped successfully."));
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

// An archive holding a database the program would not open in that place restores nothing: the work
// file stays in place and open.
TEST_F(ZipBackupFilesTest, AnArchiveOfAnotherProgramsDatabaseRestoresNothing)
{
    renameItem(QStringLiteral("Onions Kept"));
    const QString other = QDir(m_dir.path()).filePath(QStringLiteral("other.db"));
    sqlitefiles::writeOtherProgramsDatabase(other);
    companies::zipDatabaseFile(other, m_backup + QStringLiteral("vesk.zip"), QStringLiteral("vesk.mdb"));
    ui.answerMessage(Answer::OK); // keep the work file
    ui.answerMessage(Answer::OK); // not unzipped
    companies::BackupRun restore = workFileRun(BackupFunction::Restore);
    EXPECT_EQ(companies::ZipOrUnzipFiles(restore), -1);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("File Zip Not Complete"));
    EXPECT_TRUE(ui.messages().back().text.contains(
        QStringLiteral("cannot be used as a Vesk company database: it is a database of another program")))
        << ui.messages().back().text.toStdString();
    ASSERT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(itemName(), QStringLiteral("Onions Kept"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("vesk.mdb.unzipping"))));
}

// An archive of a company that a newer version of the program wrote restores nothing, and says why.
TEST_F(ZipBackupFilesTest, AnArchiveOfANewerVersionsCompanyRestoresNothing)
{
    renameItem(QStringLiteral("Onions Kept"));
    const QString newer = QDir(m_dir.path()).filePath(QStringLiteral("newer.mdb"));
    companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), newer, &session.dbCompany);
    {
        // Zipped through a connection opened before the file became newer: this version opens no such
        // file.
        db::Database zipping = db::Database::open(newer);
        sqlitefiles::makeNewerLayout(newer);
        companies::zipDatabaseFile(newer, m_backup + QStringLiteral("vesk.zip"), QStringLiteral("vesk.mdb"),
                                   &zipping);
    }
    ui.answerMessage(Answer::OK); // keep the work file
    ui.answerMessage(Answer::OK); // not unzipped
    companies::BackupRun restore = workFileRun(BackupFunction::Restore);
    EXPECT_EQ(companies::ZipOrUnzipFiles(restore), -1);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("File Zip Not Complete"));
    EXPECT_TRUE(ui.messages().back().text.contains(
        QStringLiteral("comes from a newer version of Vesk and cannot be used by this one")))
        << ui.messages().back().text.toStdString();
    ASSERT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(itemName(), QStringLiteral("Onions Kept"));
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
         "File Zip Not Complete"},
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
            companies::BackupRun run = ::workFileRun(c.function, backup ? programFolder() : small,
                                                     backup ? small : m_backup);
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

// A restore's reading of its backup and of the company it replaces: a backup cut short while it is read,
// an empty one, a target left with a change half made, and the size of the restored file.
#include <map>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "BackupFixture.h"
#include "companies/core/BackupFiles.h"
#include "companies/core/DatabaseFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/core/DatabaseFiles.h"
#include "support/CompanyFixture.h"
#include "support/CutFile.h"
#include "support/HalfMadeChange.h"
#include "support/PlainUser.h"
#include "support/SqliteFiles.h"
#include "support/WriteProtection.h"

namespace {

using namespace vesk;
using companies::BackupFileType;
using companies::BackupFunction;
using sqlitefiles::fileBytes;
using vesk::ui::Answer;

class RestoreReadingTest : public ShellTest {
protected:
    RestoreReadingTest()
    {
        openSampleCompany();
        session.strCompanyDbFile = path(QStringLiteral("vesk.mdb"));
        m_backupFolder = QDir(m_dir.path()).filePath(QStringLiteral("Backup")) + u'/';
        m_otherFolder = QDir(m_dir.path()).filePath(QStringLiteral("Other")) + u'/';
        QDir().mkpath(m_backupFolder);
        QDir().mkpath(m_otherFolder);
    }
    QString backup() const { return m_backupFolder + QStringLiteral("vesk.bak"); }
    QString other() const { return m_otherFolder + QStringLiteral("vesk.mdb"); }
    // The open company backed up, with the item named `name` in the backup.
    void backUpTheCompany(const QString& name)
    {
        const QString before = itemNameIn(session.dbCompany);
        renameItemIn(session.dbCompany, name);
        companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), backup(), &session.dbCompany);
        renameItemIn(session.dbCompany, before);
    }
    // The company of another folder, not open, with the item named `name`.
    void makeTheOtherCompany(const QString& name)
    {
        const QString before = itemNameIn(session.dbCompany);
        renameItemIn(session.dbCompany, name);
        companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), other(), &session.dbCompany);
        renameItemIn(session.dbCompany, before);
    }
    companies::BackupRun restoreIntoTheOther() const
    {
        return {.function = BackupFunction::Restore,
                .companyName = QStringLiteral("Other Company"),
                .files = {{BackupFileType::Work, m_backupFolder, m_otherFolder}}};
    }
    QString itemNameOf(const QString& file)
    {
        db::Database company = db::Database::open(file);
        return itemNameIn(company);
    }

    QString m_backupFolder;
    QString m_otherFolder;
};

// A backup cut short while the restore reads it (overwritten in place, a medium that fails), while its
// check reads it and while its copy does, and one written over while its copy reads it: the run says so
// in words, naming the backup, the process goes on (no signal ends it), and the company it would have
// replaced stays as it was, with no numbered copy and no scratch file left. The restore runs in a child
// process, which a signal would end.
TEST_F(RestoreReadingTest, ABackupCutShortWhileItIsReadIsToldInWordsAndReplacesNothing)
{
    backUpTheCompany(QStringLiteral("Onions Restored"));
    makeTheOtherCompany(QStringLiteral("Onions Kept"));
    const qint64 size = QFileInfo(backup()).size();
    const long pages = long(size / 4096);
    ASSERT_GT(pages, 100);
    using Change = sqlitefiles::CutFile::Change;
    struct Case {
        const char* name;
        int opening; // the check reads the backup on its first opening, the copy on its second
        Change change;
        const char* title;
        const char* text; // %1 the backup
    };
    for (const Case& c :
         {Case{"cut while the check reads it", 1, Change::Cut, "Restore Refused",
               "Vesk could not read the file '%1': Disk I/O error during read.  The Main File (vesk.bak) was "
               "not restored; nothing was replaced."},
          Case{"cut while the copy reads it", 2, Change::Cut, "Disk Read Error",
               "%1 was not copied.  Vesk could not read the file '%1': Disk I/O error during read."},
          Case{
              "written over while the copy reads it", 2, Change::WrittenOver, "File Not Copied",
              "%1 was not copied.  What Vesk read of the file '%1' is no whole database: it was written over "
              "while Vesk copied it, or it is damaged.  Copy it again once nothing else writes it; if it "
              "still fails, the file is damaged."}}) {
        SCOPED_TRACE(c.name);
        const QString cutCopy = m_dir.path() + QStringLiteral("/cut.bak");
        QFile::remove(cutCopy);
        ASSERT_TRUE(QFile::copy(backup(), cutCopy));
        const QByteArray target = fileBytes(other());
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = fork();
        if (child == 0) {
            ::close(pipe[0]);
            for (int answer = 0; answer < 3; ++answer) // keep the target, the summary, the failure
                ui.answerMessage(Answer::OK);
            companies::BackupRun restore = restoreIntoTheOther();
            int ran = 0;
            {
                const sqlitefiles::CutFile cut(QStringLiteral("vesk.bak"), c.opening, pages / 2, size / 4,
                                               c.change);
                ran = companies::CopyBackupFiles(restore);
                if (!sqlitefiles::CutFile::cut())
                    _exit(3);
            }
            const QByteArray told = (QString::number(ran) + u'\n' + ui.messages().back().title + u'\n' +
                                     ui.messages().back().text)
                                        .toUtf8();
            if (::write(pipe[1], told.constData(), size_t(told.size())) != told.size())
                _exit(4);
            _exit(0);
        }
        ::close(pipe[1]);
        QByteArray told;
        char buffer[4096];
        for (ssize_t length; (length = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
            told.append(buffer, length);
        ::close(pipe[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        const QStringList lines = QString::fromUtf8(told).split(u'\n');
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], QStringLiteral("-1"));
        EXPECT_EQ(lines[1], QString::fromLatin1(c.title));
        EXPECT_EQ(lines[2].toStdString(), QString::fromLatin1(c.text).arg(backup()).toStdString());
        EXPECT_EQ(fileBytes(other()), target);
        EXPECT_EQ(QDir(m_otherFolder).entryList(QDir::Files), QStringList({QStringLiteral("vesk.mdb")}));
        QFile::remove(backup());
        ASSERT_TRUE(QFile::rename(cutCopy, backup()));
    }
}

// An empty file in the backup's place holds no database at all, and is said to be empty.
TEST_F(RestoreReadingTest, AnEmptyBackupIsSaidToBeEmpty)
{
    makeTheOtherCompany(QStringLiteral("Onions Kept"));
    {
        QFile empty(backup());
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    const QByteArray target = fileBytes(other());
    ui.answerMessage(Answer::OK); // refused
    companies::BackupRun restore = restoreIntoTheOther();
    EXPECT_EQ(companies::CopyBackupFiles(restore), -1);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Restore Refused"));
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("The file '%1' is empty (0 bytes): it holds no Vesk company database.  The Main "
                             "File (vesk.bak) was not restored; nothing was replaced.")
                  .arg(backup()));
    EXPECT_EQ(fileBytes(other()), target);
}

// A company left with a change half made in its rollback journal (a write stopped by a kill) takes a
// restore as its opening takes it: the change is undone first, so the copy kept of it has every committed
// row and none of the change, and the backup is restored. Where the journal may not be written, the
// run says so, naming the journal and what to allow, and the company and its journal stay as they were.
TEST_F(RestoreReadingTest, ARestoreIntoACompanyLeftWithAHalfMadeChangeUndoesItFirstOrSaysWhyNot)
{
    backUpTheCompany(QStringLiteral("Onions Restored"));
    for (const bool journalProtected : {false, true}) {
        SCOPED_TRACE(journalProtected ? "a journal nobody may change" : "a journal that may be written");
        ui.clearCalls();
        for (const QString& name : QDir(m_otherFolder).entryList(QDir::Files))
            QFile::remove(m_otherFolder + name);
        makeTheOtherCompany(QStringLiteral("Onions Kept"));
        halfmade::leaveHalfMadeChange(other());
        const QString journal = other() + QStringLiteral("-journal");
        companies::BackupRun restore = restoreIntoTheOther();
        if (!journalProtected) {
            for (int answer = 0; answer < 3; ++answer) // keep the target, the summary, copied
                ui.answerMessage(Answer::OK);
            EXPECT_EQ(companies::CopyBackupFiles(restore), 1);
            EXPECT_EQ(ui.messages().back().text, QStringLiteral("1 file(s) copied successfully."));
            EXPECT_EQ(itemNameOf(other()), QStringLiteral("Onions Restored"));
            db::Database kept = db::Database::open(m_otherFolder + QStringLiteral("Vesk.001"));
            EXPECT_EQ(itemNameIn(kept), QStringLiteral("Onions Kept"));
            EXPECT_FALSE(kept.tableExists(halfmade::Filler));
            EXPECT_EQ(kept.integrityCheck(), QStringLiteral("ok"));
            continue;
        }
        const QByteArray file = fileBytes(other());
        const QByteArray journalBytes = fileBytes(journal);
        {
            const WriteProtection protection(journal);
            if (!protection.holds())
                GTEST_SKIP() << "this user may write anything, and the file system has no immutable flag";
            for (int answer = 0; answer < 2; ++answer) // keep the target, not copied
                ui.answerMessage(Answer::OK);
            EXPECT_EQ(companies::CopyBackupFiles(restore), -1);
        }
        EXPECT_EQ(ui.messages().back().title, QStringLiteral("File Not Copied"));
        EXPECT_EQ(
            ui.messages().back().text.toStdString(),
            QStringLiteral("%1 was not copied.  A change to '%1' was left half made (Vesk or another "
                           "program was stopped while writing it); its journal '%2' holds what undoes "
                           "the change, and Vesk cannot undo it without writing to its journal, which "
                           "it may not.  Allow Vesk to write the journal, and it undoes the change when "
                           "it next opens the file; keep the file and its journal together.")
                .arg(other(), journal)
                .toStdString());
        EXPECT_EQ(fileBytes(other()), file);
        EXPECT_EQ(fileBytes(journal), journalBytes);
        EXPECT_FALSE(QFileInfo::exists(m_otherFolder + QStringLiteral("Vesk.001")));
    }
}

// A restore from a backup with free and half-filled pages (a company file copied as the backup after
// half its history was removed) writes a file no larger than a compaction of itself, reading the backup
// without writing it, and leaves no scratch file beside the restored company.
TEST_F(RestoreReadingTest, ARestoredCompanyIsNoLargerThanACompactionOfIt)
{
    const QString loose = m_dir.path() + QStringLiteral("/loose.mdb");
    companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), loose, &session.dbCompany);
    {
        // A history whose older half is removed: its pages go free, and its indexes' pages half fill.
        db::Database company = db::Database::open(loose);
        company.beginTrans();
        for (int record = 0; record < 20000; ++record)
            company.execute(
                QStringLiteral("INSERT INTO [Activity File] ([Item Record Number], [Posting Date & "
                               "Time], [Transaction Number], [Type], Quantity, [Value]) VALUES "
                               "(?, ?, ?, 'SA', 1, 1)"),
                {Value(1 + record % 97),
                 Value(*DateTime::fromParts(2024, 1 + record % 12, 1 + record % 28, 12)),
                 Value(qint32(1000000 + record))},
                db::OnRowError::Fail);
        company.commitTrans();
        company.execute(QStringLiteral("DELETE FROM [Activity File] WHERE [Transaction Number] < 1010000"),
                        db::OnRowError::Fail);
    }
    ASSERT_TRUE(QFile::copy(loose, backup()));
    ASSERT_GT(sqlitefiles::plainSqliteAnswer(backup(), "PRAGMA freelist_count").toInt(), 0);
    const QByteArray backupBytes = fileBytes(backup());
    makeTheOtherCompany(QStringLiteral("Onions Kept"));
    for (int answer = 0; answer < 3; ++answer) // keep the target, the summary, copied
        ui.answerMessage(Answer::OK);
    companies::BackupRun restore = restoreIntoTheOther();
    EXPECT_EQ(companies::CopyBackupFiles(restore), 1);
    EXPECT_EQ(fileBytes(backup()), backupBytes);
    EXPECT_EQ(QDir(m_backupFolder).entryList(QDir::Files), QStringList({QStringLiteral("vesk.bak")}));
    EXPECT_EQ(QDir(m_otherFolder).entryList(QDir::Files),
              QStringList({QStringLiteral("Vesk.001"), QStringLiteral("vesk.mdb")}));
    const qint64 restored = QFileInfo(other()).size();
    const QString compacted = m_dir.path() + QStringLiteral("/compacted.mdb");
    {
        db::Database company = db::Database::open(other());
        company.compactInto(compacted);
    }
    EXPECT_LE(restored, QFileInfo(compacted).size());
}

// A company its own user may not read (its permissions withhold reading from its owner) is to be
// replaced by a restore, or a backup its user may not read is to be restored: the run says the file
// cannot be read, naming it and what to allow, and the company stays as it was.
TEST_F(RestoreReadingTest, AFileItsUserMayNotReadIsSaidToBeUnreadable)
{
    for (const bool theBackup : {false, true}) {
        SCOPED_TRACE(theBackup ? "the backup" : "the company");
        backUpTheCompany(QStringLiteral("Onions Restored"));
        makeTheOtherCompany(QStringLiteral("Onions Kept"));
        const QByteArray target = fileBytes(other());
        for (const QString& folder : {m_dir.path(), m_backupFolder, m_otherFolder})
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(backup()).constData(), 0644), 0);
        ASSERT_EQ(::chown(QFile::encodeName(other()).constData(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(other()).constData(), 0600), 0);
        const QString unreadable = theBackup ? backup() : other();
        ASSERT_EQ(::chown(QFile::encodeName(unreadable).constData(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(unreadable).constData(), 0200), 0);
        for (int answer = 0; answer < (theBackup ? 1 : 2); ++answer) // keep the target, the failure
            ui.answerMessage(Answer::OK);
        companies::BackupRun restore = restoreIntoTheOther();
        int ran = 0;
        {
            const plainuser::AsPlainUser user;
            ran = companies::CopyBackupFiles(restore);
        }
        EXPECT_EQ(ran, -1);
        ASSERT_FALSE(ui.messages().empty());
        const QString mayNotRead =
            QStringLiteral("Vesk may not read the file '%1': allow your user to read it, then try again.")
                .arg(unreadable);
        EXPECT_EQ(ui.messages().back().title,
                  theBackup ? QStringLiteral("Restore Refused") : QStringLiteral("File Not Copied"));
        EXPECT_EQ(ui.messages().back().text.toStdString(),
                  (theBackup
                       ? mayNotRead + QStringLiteral("  The Main File (vesk.bak) was not restored; nothing "
                                                     "was replaced.")
                       : QStringLiteral("%1 was not copied.  %2").arg(unreadable, mayNotRead))
                      .toStdString());
        ui.clearCalls();
        for (const QString& file : {other(), backup()})
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
        EXPECT_EQ(fileBytes(other()), target);
    }
}

} // namespace

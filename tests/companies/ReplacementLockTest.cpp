// Whose a replacement's lock is: a lock no process holds the system's lock on is no run's, whether or not
// this run may remove it, and never keeps a company closed; only a run that must take it and cannot is
// refused, in words that name the lock and what to do with it. A lock naming another computer is that
// computer's run's until it is older than a live run's lock may be.
#include <chrono>
#include <filesystem>

#include <sys/stat.h>

#include "DriveSeam.h"
#include "ReplacementFixture.h"
#include "companies/core/NewCompanyDatabase.h"
#include "platform/db/DbError.h"
#include "platform/runtime/RunLock.h"
#include "support/PlainUser.h"
#include "support/SqliteFiles.h"
#include "support/WriteProtection.h"

namespace {

using namespace vesk;
using namespace vesk::replacementtest;

constexpr uid_t PlainUserId = 65534;

class ReplacementLockTest : public ReplacementFixture {
protected:
    // The lock of `target`'s replacement as a run killed while it held it leaves it: made by a child
    // process that ends without letting it go.
    static void leaveLockOfAKilledRun(const QString& target)
    {
        const pid_t child = fork();
        if (child == 0) {
            const replacement::Hold hold(target);
            _exit(hold.held() && QFileInfo::exists(replacement::lockFor(target)) ? 0 : 1);
        }
        ASSERT_EQ(exitOf(child), 0);
        ASSERT_TRUE(QFileInfo::exists(replacement::lockFor(target)));
    }

    // The words a restore of the backup into the work file is refused with; empty when it restored.
    QString refusalOfRestore() const
    {
        try {
            companies::copyDatabaseFile(backup(), work(), nullptr);
        } catch (const RuntimeError& refusal) {
            return refusal.description();
        }
        return QString();
    }

    // The folder as one a plain user shares with the administrator, letting only a file's owner remove
    // it (the sticky bit), its files the plain user's but the lock, the administrator's.
    void shareTheFolderWithAPlainUser(QFile::Permissions lock)
    {
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 01777), 0);
        QStringList names = files();
        names << QStringLiteral("vesk.mdb-wal") << QStringLiteral("vesk.mdb-shm");
        for (const QString& name : names) {
            const QString file = path(name.toLatin1().constData());
            if (!QFileInfo::exists(file))
                continue;
            if (name.endsWith(QStringLiteral(".lock"))) {
                ASSERT_TRUE(QFile::setPermissions(file, lock));
            } else {
                ASSERT_EQ(::chown(QFile::encodeName(file).constData(), PlainUserId, PlainUserId), 0);
            }
        }
    }
};

// A lock a killed run left in a folder that has turned read-only, or in a folder that lets only a file's
// owner remove it (another user's lock): opening the company, reading it and sweeping its folder go on,
// and so does a restore from a backup beside such a lock. A run that must take the lock and may not write it
// (another user's, which only its owner may change: a restore, a new company) is refused in words that
// name it and what to do; one that may write it takes it as it stands and goes on.
TEST_F(ReplacementLockTest, ALockNoRunHoldsNeverKeepsACompanyClosed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's lock needs the administrator to make it";
    {
        SCOPED_TRACE("a folder turned read-only");
        prepare();
        EXPECT_EQ(rowNow(), InTheLog); // the log folded into the file, which is then whole alone
        leaveLockOfAKilledRun(work());
        leaveLockOfAKilledRun(backup());
        // As on a medium mounted read-only: nothing in the folder may be written, the locks neither.
        const WriteProtection workLock(replacement::lockFor(work()));
        const WriteProtection backupLock(replacement::lockFor(backup()));
        const WriteProtection readOnly(m_dir.path());
        ASSERT_TRUE(readOnly.holds() && workLock.holds() && backupLock.holds());
        EXPECT_EQ(rowNow(), InTheLog);
        QTemporaryDir elsewhere;
        const QString restored = QDir(elsewhere.path()).filePath(QStringLiteral("vesk.mdb"));
        companies::BackupReading reading(backup());
        db::Database source = reading.open({});
        EXPECT_NO_THROW(companies::copyDatabaseFile(backup(), restored, &source));
        source.close();
        db::Database company = db::Database::open(restored);
        db::Recordset row = company.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items"),
                                                  db::RecordsetType::Snapshot);
        EXPECT_EQ(row.value(u"Item Name").toText(), Restored);
    }
    {
        SCOPED_TRACE("another user's lock in a folder that lets only its owner remove it");
        prepare();
        EXPECT_EQ(rowNow(), InTheLog);
        leaveLockOfAKilledRun(work());
        // The new file of a restore killed before its switch, which no run holds either.
        const QString leftNewFile = scratch::fileFor(work(), scratch::Work::Copying);
        ASSERT_TRUE(QFile::copy(backup(), leftNewFile));
        shareTheFolderWithAPlainUser(writeprotection::readOnly | QFile::WriteOwner);
        const QByteArray before = sqlitefiles::fileBytes(work());
        {
            const plainuser::AsPlainUser plain;
            scratch::removeLeftIn(m_dir.path());
            EXPECT_FALSE(QFileInfo::exists(leftNewFile));
            EXPECT_EQ(rowNow(), InTheLog);
            const QString refused =
                QStringLiteral(
                    "Vesk cannot replace the file '%1': the lock '%2' beside it, which a run of Vesk "
                    "left as it ended and no run holds, can neither be removed nor taken by Vesk "
                    "(Operation not permitted); the file stays as it was.  Have the user 'root', "
                    "whose file it is, or an administrator remove it, then try again.")
                    .arg(work(), replacement::lockFor(work()));
            EXPECT_EQ(refusalOfRestore(), refused);
            const companies::CreationOutcome made =
                companies::buildCompanyDatabase(backup(), m_dir.path() + u'/', companies::ExampleData::Keep);
            EXPECT_EQ(made.failure, companies::CreationFailure::TargetFailed);
            EXPECT_EQ(made.text, refused);
        }
        EXPECT_EQ(sqlitefiles::fileBytes(work()), before);
    }
    {
        SCOPED_TRACE("another user's lock that every user may write, in such a folder");
        prepare();
        EXPECT_EQ(rowNow(), InTheLog);
        leaveLockOfAKilledRun(work());
        shareTheFolderWithAPlainUser(writeprotection::readWrite);
        {
            const plainuser::AsPlainUser plain;
            EXPECT_EQ(refusalOfRestore(), QString());
            EXPECT_EQ(rowNow(), Restored);
        }
        // Taken as it stood and emptied when let go: it names no run, and the next run that may remove it
        // does.
        EXPECT_EQ(QFileInfo(replacement::lockFor(work())).size(), 0);
        scratch::removeLeftIn(m_dir.path());
        EXPECT_FALSE(QFileInfo::exists(replacement::lockFor(work())));
    }
}

// The same lock on a drive that shows every file as one owner's (here the administrator's, as a medium
// mounted for everyone with uid=0) and makes no file of no name (exFAT, FAT): the user's own files show that
// owner too, so the lock cannot be told another user's, and the words name no user as its owner.
TEST_F(ReplacementLockTest, ALeftOverLockOnADriveOfOneOwnerNamesNoUserAsItsOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's lock needs the administrator to make it";
    prepare();
    EXPECT_EQ(rowNow(), InTheLog);
    leaveLockOfAKilledRun(work());
    shareTheFolderWithAPlainUser(writeprotection::readOnly | QFile::WriteOwner);
    const QByteArray before = sqlitefiles::fileBytes(work());
    {
        const plainuser::AsPlainUser plain;
        DriveSeam drive(false);
        drive.shownOwner = 0;
        drive.noFilesOfNoName = true;
        EXPECT_EQ(
            refusalOfRestore().toStdString(),
            QStringLiteral("Vesk cannot replace the file '%1': the lock '%2' beside it, which a run of "
                           "Vesk left as it ended and no run holds, can neither be removed nor taken by "
                           "Vesk (Operation not permitted); the file stays as it was.  Have an "
                           "administrator remove it, then try again.")
                .arg(work(), replacement::lockFor(work()))
                .toStdString());
    }
    EXPECT_EQ(sqlitefiles::fileBytes(work()), before);
    EXPECT_EQ(QDir(m_dir.path())
                  .entryList({QLatin1String(scratch::WriteCheckPrefix) + u'*'}, QDir::Files | QDir::Hidden),
              QStringList());
}

// What lies under the lock's name and is no file of the program's (a link to a file of the user's
// elsewhere, a named pipe) is never written, emptied or waited on: the company opens as it is, and a
// restore, which must take the lock, is refused in words that say what lies there and what to do.
TEST_F(ReplacementLockTest, ANameOfTheLockThatHoldsNoFileIsToldAndTheCompanyStillOpens)
{
    struct Case {
        const char* name;
        const char* what;
    };
    const Case cases[] = {
        {"a symbolic link to a file elsewhere",
         "it is a symbolic link, which Vesk never writes through nor removes"},
        {"a named pipe", "it is a named pipe, not a file Vesk made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        const QString lock = replacement::lockFor(work());
        QTemporaryDir elsewhere;
        const QString notes = QDir(elsewhere.path()).filePath(QStringLiteral("notes.txt"));
        {
            QFile file(notes);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("the user's own notes\n");
        }
        QFile::remove(lock);
        if (QByteArray(c.what).contains("link")) {
            ASSERT_TRUE(QFile::link(notes, lock));
        } else {
            ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0666), 0);
        }
        EXPECT_EQ(rowNow(), InTheLog);
        EXPECT_EQ(
            refusalOfRestore(),
            QStringLiteral("Vesk cannot replace the file '%1': '%2' beside it, where Vesk keeps the lock "
                           "of a replacement under way, is no lock (%3), so Vesk leaves it as it is; the "
                           "file stays as it was.  Move '%2' out of the folder, then try again.")
                .arg(work(), lock, QString::fromLatin1(c.what)));
        EXPECT_EQ(rowNow(), InTheLog);
        EXPECT_EQ(sqlitefiles::fileBytes(notes), QByteArray("the user's own notes\n"));
        QFile::remove(lock);
    }
}

// A lock naming another computer, which no system's lock of this one may show held, is that computer's
// run's while it is no older than a live run's lock may be (its run renews it): an opening is refused
// as the file in use and a restore changes nothing, both naming the computer and the lock. Once older,
// it is taken over.
TEST_F(ReplacementLockTest, ALockOfAnotherComputerIsItsRunsUntilItIsOlderThanALiveRunsLock)
{
    prepare();
    const QString lock = replacement::lockFor(work());
    const auto leaveLockOfAnotherComputer = [&](std::chrono::minutes age) {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("4242\nvesk\nthe-office-pc\n0123456789abcdef\n");
        file.close();
        const std::filesystem::path place(lock.toStdString());
        std::filesystem::last_write_time(place, std::filesystem::file_time_type::clock::now() - age);
    };
    const QString renewed = QStringLiteral("A run there renews its lock while it works: should it have been "
                                           "stopped, the lock is taken over once it is %1 minutes old.")
                                .arg(runlock::RunLock::OldestLive.count());

    leaveLockOfAnotherComputer(std::chrono::minutes(4));
    const QByteArray before = sqlitefiles::fileBytes(work());
    try {
        db::Database::open(work());
        ADD_FAILURE() << "opened while another computer's run replaces it";
    } catch (const RuntimeError& refusal) {
        EXPECT_EQ(refusal.number(), db::dberr::ExclusiveUse);
        EXPECT_EQ(
            refusal.description(),
            QStringLiteral("A run of Vesk on the computer 'the-office-pc' is putting a file in the place "
                           "of '%1' now, by its lock '%2', so Vesk leaves it alone until that run has "
                           "finished.  Try again in a moment.  %3")
                .arg(work(), lock, renewed));
    }
    EXPECT_EQ(
        refusalOfRestore(),
        QStringLiteral("Vesk cannot replace the file '%1': a run of Vesk on the computer 'the-office-pc' "
                       "is putting a file in its place now, by its lock '%2'; it stays as it was.  %3")
            .arg(work(), lock, renewed));
    EXPECT_EQ(sqlitefiles::fileBytes(work()), before);
    EXPECT_TRUE(QFileInfo::exists(lock));

    leaveLockOfAnotherComputer(runlock::RunLock::OldestLive + std::chrono::minutes(1));
    EXPECT_EQ(rowNow(), InTheLog);
    EXPECT_FALSE(QFileInfo::exists(lock));
}

} // namespace

// A backup, a restore and a repair on a drive that shows every file as one owner's (exFAT or NTFS mounted
// by an administrator for everyone, with uid=0 and umask=000: every file shows as root's), run by a user
// who is not that owner, killed at each step in turn: each step of the engine's writing (the process
// killed, as a crash stops it) and each step of the replacement. The user's next start (a sweep of the
// company's and the backup's folders, then the company opened) and the next backup leave none of the
// killed run's scratch files, mark or lock: they are the user's own, though the drive shows them as
// root's. The backup is made without a word, and every committed row is kept. So too what a kill leaves
// for a moment only: a momentary name on such a drive that makes no file of no name (exFAT, FAT), and the
// folder a restore copies a backup into, in a temporary folder of one owner. The drive is a child
// process of a plain user whose files are made as the administrator's (its file system user), so that
// each file shows another owner than the user it runs as.
#include <sys/fsuid.h>
#include <unistd.h>

#include <QRegularExpression>

#include "DriveSeam.h"
#include "ReplacementFixture.h"
#include "companies/core/BackupFiles.h"
#include "companies/core/RepairDatabase.h"
#include "support/KillSwitch.h"

namespace {

using namespace vesk;
using namespace vesk::replacementtest;

constexpr uid_t DriveUserId = 65534;
const QString Killed = QStringLiteral("killed");
const QString Done = QStringLiteral("done");

enum class Road { Backup, Restore, Repair };

// Where the run is killed: before a step of the engine's writing, or before a step of the replacement.
enum class KillAt { EnginesWrite, ReplacementsStep };

class OneOwnerDriveKillTest : public ReplacementFixture {
protected:
    QString company() const { return work(); }
    QString backupFolder() const { return path("Backup"); }
    QString savedBackup() const { return QDir(backupFolder()).filePath(QStringLiteral("vesk.bak")); }

    static QString rowOf(const QString& file)
    {
        db::Database open = db::Database::open(file);
        EXPECT_EQ(open.integrityCheck(), QStringLiteral("ok")) << file.toStdString();
        db::Recordset row =
            open.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items"), db::RecordsetType::Snapshot);
        return row.eof() ? QString() : row.value(u"Item Name").toText();
    }

    // The company, whose row's new name is committed in its log alone, and its older backup, made once.
    void SetUp() override
    {
        makeDatabase(made("vesk.bak"), Restored);
        makeDatabase(made("vesk.mdb"), QStringLiteral("In The File"));
        db::Database open = db::Database::open(made("vesk.mdb"));
        open.checkpoint();
        open.execute(QStringLiteral("UPDATE Items SET [Item Name] = ?"), {Value(InTheLog)});
        ASSERT_TRUE(QFile::copy(made("vesk.mdb"), made("company")));
        ASSERT_TRUE(QFile::copy(made("vesk.mdb-wal"), made("company-wal")));
    }
    QString made(const char* name) const { return QDir(m_made.path()).filePath(QString::fromLatin1(name)); }

    // The folders afresh, as the drive holds them, every file open to every user: the company with its
    // log, and its older backup in a folder of its own.
    void prepareTheDrive()
    {
        QDir(backupFolder()).removeRecursively();
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(QDir(m_dir.path()).filePath(name));
        ASSERT_TRUE(QDir().mkpath(backupFolder()));
        ASSERT_TRUE(QFile::copy(made("vesk.bak"), savedBackup()));
        ASSERT_TRUE(QFile::copy(made("company"), company()));
        ASSERT_TRUE(QFile::copy(made("company-wal"), company() + QStringLiteral("-wal")));
        for (const QString& folder : {m_dir.path(), backupFolder()}) {
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                ASSERT_EQ(::chmod(QFile::encodeName(QDir(folder).filePath(name)).constData(), 0666), 0);
        }
    }

    // The road's run, as the user starts it: a backup sweeps the backup folder first and keeps the
    // older backup as "Vesk.001"; a restore keeps the company as "Vesk.001".
    void run(Road road) const
    {
        if (road == Road::Repair) {
            const companies::RepairOutcome outcome = companies::RepairDatabaseFile(company(), {true, true});
            if (!outcome.succeeded)
                throw RuntimeError(75, outcome.problem);
            return;
        }
        const bool backingUp = road == Road::Backup;
        const QString target = backingUp ? savedBackup() : company();
        companies::FolderSweep sweep;
        sweep.sweep(QFileInfo(target).absolutePath());
        companies::KeptTargets kept(1);
        kept.keep(0, target, QDir(QFileInfo(target).absolutePath()).filePath(QStringLiteral("Vesk.001")));
        companies::copyDatabaseFile(backingUp ? company() : savedBackup(), target, nullptr, kept[0]);
    }

    // Runs `work` in a child process as the user at work on the drive: a plain user whose files the
    // drive shows as the administrator's (its file system user). Its words, or "killed".
    static QString asTheDrivesUser(const std::function<QString()>& work)
    {
        return wordsOfChild(work, [] {
            if (::setresuid(DriveUserId, DriveUserId, 0) != 0)
                return false;
            ::setfsuid(0);
            return ::setfsuid(uid_t(-1)) == 0;
        });
    }

    // The names in both folders.
    QStringList names() const
    {
        QStringList all;
        for (const QString& folder : {m_dir.path(), backupFolder()})
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
                all << QDir(folder).filePath(name);
        return all;
    }

    // The places of a kill in the road: each step of its replacement, and each step of the engine's
    // writing before which the folders hold other names than before the one ahead of it (a kill at a step
    // between leaves what a kill at the step ahead of it leaves, but for what the file written holds).
    std::vector<std::pair<KillAt, long>> placesOfAKill(Road road) const
    {
        const QString counted = asTheDrivesUser([&] {
            QStringList steps;
            QStringList before;
            {
                int replacementSteps = 0;
                replacement::setStepHook([&] { ++replacementSteps; });
                const sqlitefiles::KillSwitch counting(0, [&](long step) {
                    const QStringList now = names();
                    if (step == 1 || now != before)
                        steps << QString::number(step);
                    before = now;
                });
                run(road);
                replacement::setStepHook({});
                steps.prepend(QString::number(replacementSteps));
            }
            return steps.join(u' ');
        });
        std::vector<std::pair<KillAt, long>> places;
        const QStringList numbers = counted.split(u' ');
        for (long step = 1; step <= numbers.value(0).toLong(); ++step)
            places.emplace_back(KillAt::ReplacementsStep, step);
        for (qsizetype at = 1; at < numbers.size(); ++at)
            places.emplace_back(KillAt::EnginesWrite, numbers[at].toLong());
        return places;
    }

    // The road run as the drive's user, killed before its step `step` of the kind `at`: whether it was
    // killed there.
    bool killedBefore(Road road, KillAt at, long step) const
    {
        return asTheDrivesUser([&] {
                   if (at == KillAt::EnginesWrite) {
                       const sqlitefiles::KillSwitch killing(step);
                       run(road);
                       return Done;
                   }
                   long steps = 0;
                   replacement::setStepHook([&] {
                       if (++steps == step)
                           _exit(KilledExit);
                   });
                   run(road);
                   return Done;
               }) == Killed;
    }

    // The names in the folders that are neither a database, its log and log index, nor a numbered copy.
    QStringList leftOver() const
    {
        static const QRegularExpression kept(
            QStringLiteral("/(vesk\\.(mdb|bak)(-wal|-shm)?|Vesk\\.[0-9]{3})$"));
        QStringList left = names();
        left.removeIf([](const QString& name) { return kept.match(name).hasMatch(); });
        return left;
    }

    // The company's row now, where the row its log held is kept: in the company, or in the copy a restore
    // kept of it ("Vesk.001", beside the restored company). The next backup holds what the company holds.
    void expectEveryCommittedRowKept(Road road)
    {
        const QString row = rowOf(company());
        if (road == Road::Restore && row == Restored) {
            EXPECT_EQ(rowOf(kept()), InTheLog);
        } else {
            EXPECT_EQ(row, InTheLog);
        }
        EXPECT_EQ(rowOf(savedBackup()), row);
    }

    // The momentary names (platform/runtime/ScratchFiles.h) in the company's folder.
    QStringList momentaryNames() const
    {
        return QDir(m_dir.path())
            .entryList({QLatin1String(scratch::LogNamePrefix) + u'*',
                        QLatin1String(scratch::WriteCheckPrefix) + u'*'},
                       QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir m_made;
};

TEST_F(OneOwnerDriveKillTest, ARunKilledAtAnyStepLeavesNothingOfTheUsersAndTheNextBackupIsMade)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a drive of one owner needs the administrator to stand for it";
    const std::pair<const char*, Road> roads[] = {
        {"a backup", Road::Backup},
        {"a restore", Road::Restore},
        {"a repair", Road::Repair},
    };
    for (const auto& [name, road] : roads) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(prepareTheDrive());
        const std::vector<std::pair<KillAt, long>> places = placesOfAKill(road);
        bool leftSomething = false; // a kill left a scratch file, a mark or a lock for the next start
        for (const auto& [at, step] : places) {
            SCOPED_TRACE(testing::Message()
                         << (at == KillAt::EnginesWrite ? "the engine's step " : "the replacement's step ")
                         << step);
            ASSERT_NO_FATAL_FAILURE(prepareTheDrive());
            ASSERT_TRUE(killedBefore(road, at, step));
            leftSomething = leftSomething || !leftOver().isEmpty();
            // The next start: the folders swept, the company opened.
            EXPECT_EQ(asTheDrivesUser([&] {
                          scratch::removeLeftIn(m_dir.path());
                          scratch::removeLeftIn(backupFolder());
                          db::Database::open(company()).close();
                          return Done;
                      }).toStdString(),
                      Done.toStdString());
            EXPECT_EQ(leftOver().join(u' ').toStdString(), "");
            // The next backup, without a word.
            EXPECT_EQ(asTheDrivesUser([&] {
                          run(Road::Backup);
                          return Done;
                      }).toStdString(),
                      Done.toStdString());
            EXPECT_EQ(leftOver().join(u' ').toStdString(), "");
            expectEveryCommittedRowKept(road);
        }
        EXPECT_GT(places.size(), 2u);
        EXPECT_TRUE(leftSomething);
    }
}

// A momentary name (a log's, a folder's write check) a kill left in the instant between its making and
// its removal, on a drive that shows every file as one owner's and makes no file of no name: the next
// start's sweep (of the temporary folder, or of a folder of the company's files) finds it the user's own by
// a file it makes there for a moment, removes it, and leaves no name of its own behind.
TEST_F(OneOwnerDriveKillTest, AMomentaryNameAKillLeftIsSweptOnADriveThatMakesNoFileOfNoName)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a drive of one owner needs the administrator to stand for it";
    for (const char* prefix : {scratch::LogNamePrefix, scratch::WriteCheckPrefix}) {
        for (const bool temporaryFolder : {true, false}) {
            SCOPED_TRACE(prefix);
            SCOPED_TRACE(temporaryFolder ? "the temporary folder's sweep"
                                         : "a folder's sweep of scratch files");
            ASSERT_NO_FATAL_FAILURE(prepareTheDrive());
            EXPECT_EQ(asTheDrivesUser([&] {
                          DriveSeam drive(false);
                          drive.noFilesOfNoName = true;
                          drive.before = [](const QString& call, const QString&, const QString&) {
                              if (call == u"unlink")
                                  _exit(KilledExit);
                          };
                          scratch::makeFileOfNoName(m_dir.path(), prefix);
                          return Done;
                      }).toStdString(),
                      Killed.toStdString());
            ASSERT_EQ(momentaryNames().size(), 1);
            EXPECT_EQ(asTheDrivesUser([&] {
                          DriveSeam drive(false);
                          drive.noFilesOfNoName = true;
                          if (temporaryFolder)
                              scratch::removeMomentaryLeftIn(m_dir.path());
                          else
                              scratch::removeLeftIn(m_dir.path());
                          return Done;
                      }).toStdString(),
                      Done.toStdString());
            EXPECT_EQ(momentaryNames().join(u' ').toStdString(), "");
        }
    }
}

// A restore killed while it reads a backup whose log holds transactions leaves the copy it reads in a
// folder of its own in the temporary folder; where that folder is on a drive that shows every file as one
// owner's, the next start's sweep of it finds that folder and each file in it the user's own, and removes
// it.
TEST_F(OneOwnerDriveKillTest, ACopyFolderAKilledRestoreLeftInATemporaryFolderOfOneOwnerIsSwept)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a drive of one owner needs the administrator to stand for it";
    ASSERT_NO_FATAL_FAILURE(prepareTheDrive());
    const QString temporary = path("Temporary");
    ASSERT_TRUE(QDir().mkpath(temporary));
    ASSERT_EQ(::chmod(QFile::encodeName(temporary).constData(), 0777), 0);
    const auto copyFolders = [&] {
        return QDir(temporary).entryList({QLatin1String(scratch::CopyFolderPrefix) + u'*'},
                                         QDir::Dirs | QDir::Hidden);
    };
    // The restore is the administrator's here: its files are as the drive shows those of the user's run,
    // the administrator's, and the system lets it read its copy back, which it checks by the user's
    // identity, not by the drive's owner.
    EXPECT_EQ(wordsOfChild([&] {
                  qputenv("TMPDIR", QFile::encodeName(temporary));
                  companies::BackupReading reading(company());
                  reading.open({}).close();
                  _exit(KilledExit); // killed with the copy made, before the reading is let go
                  return Done;
              }).toStdString(),
              Killed.toStdString());
    ASSERT_EQ(copyFolders().size(), 1);
    EXPECT_EQ(asTheDrivesUser([&] {
                  scratch::removeCopyFoldersLeftIn(temporary);
                  return Done;
              }).toStdString(),
              Done.toStdString());
    EXPECT_EQ(copyFolders(), QStringList());
    EXPECT_EQ(rowOf(company()), InTheLog);
}

} // namespace

// A restore and a compaction killed at any moment (SIGKILL, as a crash or a power cut of the program
// alone would stop them) leave the company database whole: as it was, or as restored. What a killed
// backup or restore leaves beside its target is a scratch file, which the next start and the next run
// of the same work remove.
#include <csignal>
#include <functional>
#include <random>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include "companies/core/DatabaseFiles.h"
#include "companies/core/RepairDatabase.h"
#include "companies/core/ZippedBackup.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/ScratchFiles.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/ProgramFolder.h"
#include "support/KillSwitch.h"

namespace {

using namespace vesk;

class CrashSafetyTest : public testing::Test {
protected:
    CrashSafetyTest()
    {
        m_folder = m_dir.path() + u'/';
        // Two states told apart by an item's name: the work file and its backup.
        shell::buildSampleCompany(work()).close();
        rename(QStringLiteral("Work State"));
        companies::copyDatabaseFile(work(), backup());
        db::Database restored = db::Database::open(backup());
        restored.execute(
            QStringLiteral("UPDATE Items SET [Item Name] = 'Backup State' WHERE [Record Number] = 84"));
        restored.close();
    }
    QString work() const { return m_folder + QStringLiteral("vesk.mdb"); }
    QString backup() const { return m_folder + QStringLiteral("vesk.bak"); }
    void rename(const QString& name)
    {
        db::Database company = db::Database::open(work());
        company.execute(QStringLiteral("UPDATE Items SET [Item Name] = ? WHERE [Record Number] = 84"),
                        {Value(name)});
    }

    // Runs `work` again and again in a child process and kills it after `delayMicroseconds`.
    template <class Work> void killDuring(Work work, int delayMicroseconds)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;)
                work();
        }
        QThread::usleep(static_cast<unsigned long>(delayMicroseconds));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
    }

    // The work file opens, passes the engine's check and is one of the two states.
    void expectWhole()
    {
        db::Database company = db::Database::open(work());
        EXPECT_EQ(company.integrityCheck(), QStringLiteral("ok"));
        db::Recordset row =
            company.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items WHERE [Record Number] = 84"),
                                  db::RecordsetType::Snapshot);
        ASSERT_FALSE(row.eof());
        const QString name = row.value(u"Item Name").toText();
        EXPECT_TRUE(name == u"Work State" || name == u"Backup State") << name.toStdString();
    }

    QTemporaryDir m_dir;
    QString m_folder;
};

TEST_F(CrashSafetyTest, ARestoreKilledAnywhereLeavesTheWorkFileWhole)
{
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> delay(1000, 60000);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        killDuring([this] { companies::copyDatabaseFile(backup(), work()); }, delay(random));
        expectWhole();
    }
}

TEST_F(CrashSafetyTest, ACompactionKilledAnywhereLeavesTheWorkFileWhole)
{
    std::mt19937 random(12122026);
    std::uniform_int_distribution<int> delay(1000, 60000);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        killDuring([this] { companies::RepairDatabaseFile(work(), {}); }, delay(random));
        expectWhole();
    }
}

// The files of the folder, but for the log files SQLite keeps beside the work file and the system
// database while they are read: they are those files' own.
QStringList filesIn(const QString& folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    files.removeIf([](const QString& name) {
        return QRegularExpression(QStringLiteral("^(vesk|vesksys)\\.mdb-(wal|shm)$")).match(name).hasMatch();
    });
    return files;
}

std::string named(const QStringList& files)
{
    return files.join(u' ').toStdString();
}

// A backup copy, the copy of the company a restore keeps, and a zipped backup, each killed in the middle
// of the engine's copy and near its end, into the program folder beside files of the user's: all they
// leave but their whole target is named by the scratch rule or is the lock of their replacement, and both the
// next start and the next run of the same work remove it; the user's files stay as they were.
TEST_F(CrashSafetyTest, WhatAKilledBackupLeavesGoesAtTheNextStartAndTheNextRun)
{
    ASSERT_EQ(shell::prepareProgramFolder(m_folder), std::nullopt);
    const QStringList users = {QStringLiteral("notes.copying"), QStringLiteral("vesk.zip.mdb.txt")};
    for (const QString& name : users) {
        QFile file(m_folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own");
    }
    struct Case {
        const char* name;
        const char* target;
        std::function<void()> work;
    };
    const Case cases[] = {
        {"a backup copy", "vesk.bak", [&] { companies::copyDatabaseFile(work(), backup()); }},
        {"a restore's kept copy", "Vesk.001",
         [&] { companies::copyDatabaseFile(work(), m_folder + QStringLiteral("Vesk.001")); }},
        {"a zipped backup", "vesk.zip",
         [&] {
             companies::zipDatabaseFile(work(), m_folder + QStringLiteral("vesk.zip"),
                                        QStringLiteral("vesk.mdb"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = QString::fromLatin1(c.target);
        QFile::remove(m_folder + target);
        QStringList before = filesIn(m_folder);
        long steps = 0;
        {
            const sqlitefiles::KillSwitch counting;
            c.work();
            steps = sqlitefiles::KillSwitch::steps();
        }
        ASSERT_GT(steps, 4);
        QStringList after = before;
        after << target;
        after.sort();
        ASSERT_EQ(named(filesIn(m_folder)), named(after));

        enum class Next { Start, Run };
        for (const Next next : {Next::Start, Next::Run})
            for (const long killAt : {steps / 2, steps - 1}) {
                SCOPED_TRACE(killAt);
                QFile::remove(m_folder + target);
                const pid_t child = fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    const sqlitefiles::KillSwitch killing(killAt);
                    c.work();
                    _exit(0);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run was not killed";
                QStringList left = filesIn(m_folder);
                for (const QString& name : before)
                    left.removeOne(name);
                left.removeOne(target);
                ASSERT_FALSE(left.isEmpty()) << "the killed run left nothing to remove";
                // A replacement's lock is the other file a kill leaves, for the next run to take over.
                for (const QString& name : left)
                    EXPECT_TRUE(scratch::isScratchName(name) ||
                                name == target + QStringLiteral(".replacing.lock"))
                        << name.toStdString();

                if (next == Next::Start) {
                    ASSERT_EQ(shell::prepareProgramFolder(m_folder), std::nullopt);
                    QStringList files = filesIn(m_folder);
                    files.removeOne(target);
                    EXPECT_EQ(named(files), named(before));
                } else {
                    c.work();
                    EXPECT_EQ(named(filesIn(m_folder)), named(after));
                }
            }
        for (const QString& name : users) {
            QFile file(m_folder + name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("the user's own")) << name.toStdString();
        }
    }
}

// What a run killed in the middle of taking a replacement's lock leaves goes at the next start: a lock it
// made and had not yet written itself into (empty: the start waits a moment for an owner to be written,
// then takes it over), and the file an earlier version made while it took a lock over (".rmlock"),
// beside the lock it was taking over or alone.
TEST_F(CrashSafetyTest, WhatARunKilledWhileTakingALockLeavesGoesAtTheNextStart)
{
    ASSERT_EQ(shell::prepareProgramFolder(m_folder), std::nullopt);
    const QStringList before = filesIn(m_folder);
    const QString lock = QStringLiteral("vesk.zip.replacing.lock");
    const QString takeover = lock + QStringLiteral(".rmlock");
    const QByteArray leftOwner = "999999999\nvesk\n" + QSysInfo::machineHostName().toUtf8() + '\n';
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QByteArray>> left;
    };
    const Case cases[] = {
        {"an empty lock", {{lock, {}}}},
        {"a lock being taken over", {{lock, leftOwner}, {takeover, leftOwner}}},
        {"the file of a takeover alone", {{takeover, leftOwner}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, owner] : c.left) {
            QFile file(m_folder + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(owner);
        }
        ASSERT_EQ(shell::prepareProgramFolder(m_folder), std::nullopt);
        EXPECT_EQ(named(filesIn(m_folder)), named(before));
    }
}

// A zipped backup killed at any moment, in SQLite's copy or while the zip library writes the archive,
// leaves only files of the scratch rule and the lock of its replacement beside its archive, which the
// next start removes.
TEST_F(CrashSafetyTest, AZippedBackupKilledAnywhereLeavesOnlyScratchFiles)
{
    ASSERT_EQ(shell::prepareProgramFolder(m_folder), std::nullopt);
    const QString zip = m_folder + QStringLiteral("vesk.zip");
    const QStringList before = filesIn(m_folder);
    // The kills fall anywhere in a backup: the child takes longer than the time measured here.
    QElapsedTimer timer;
    timer.start();
    companies::zipDatabaseFile(work(), zip, QStringLiteral("vesk.mdb"));
    const int micro = int(timer.nsecsElapsed() / 1000);
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> delay(1000, 1000 + micro * 3);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        killDuring([&] { companies::zipDatabaseFile(work(), zip, QStringLiteral("vesk.mdb")); },
                   delay(random));
        QStringList left = filesIn(m_folder);
        for (const QString& name : before)
            left.removeOne(name);
        left.removeOne(QStringLiteral("vesk.zip"));
        // A replacement's lock is the other file a kill leaves, for the next run to take over.
        for (const QString& name : left)
            EXPECT_TRUE(scratch::isScratchName(name) || name == QStringLiteral("vesk.zip.replacing.lock"))
                << name.toStdString();
        ASSERT_EQ(shell::prepareProgramFolder(m_folder), std::nullopt);
        QStringList files = filesIn(m_folder);
        files.removeOne(QStringLiteral("vesk.zip"));
        EXPECT_EQ(named(files), named(before));
    }
}

} // namespace

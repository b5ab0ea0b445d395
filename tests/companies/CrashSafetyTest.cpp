// A restore and a compaction killed at any moment (SIGKILL, as a crash or a power cut of the program
// alone would stop them) leave the company database whole: as it was, or as restored.
#include <csignal>
#include <random>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include "companies/core/DatabaseFiles.h"
#include "companies/core/RepairDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/core/DatabaseBuilder.h"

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

} // namespace

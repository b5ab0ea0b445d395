// A company file put in its place again on a drive whose rename takes no flags and that gives a file no
// second name (exFAT or FAT, the usual USB drive), where the switch renames the company aside for a
// moment: a child process ends itself before each step of the replacement in turn (the replacement's own
// step hook), and the program's next start, or a restore into the folder, finds the company whole under
// its name with every row; nothing sweeps its file away. So too where the company and the file that is to
// take its place look alike, of one size and one time (a drive that keeps times to the second: a company
// compacted before and little changed since, a restore of the backup it was made from).
#include <filesystem>
#include <optional>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "BackupFixture.h"
#include "DriveSeam.h"
#include "companies/core/BackupFiles.h"
#include "companies/core/DatabaseFiles.h"
#include "companies/core/RepairDatabase.h"
#include "platform/runtime/Replacement.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/ScratchFiles.h"
#include "shell/Startup.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using companies::BackupFileType;
using companies::BackupFunction;
using vesk::replacementtest::DriveSeam;
using vesk::ui::Answer;

constexpr int KilledExit = 97;
// The row the company holds that its backup lacks.
const QString RowSinceTheBackup = QStringLiteral("Onions Since The Backup");

struct Display : shell::StartupDisplay {
    void showActiveCompany(const QString&) override {}
    void showSupportLine(const QString&) override {}
};

// The work that puts a file in the company's place.
enum class Road {
    Compaction,          // a repair and compaction of the closed company: no log moved, no copy kept
    RestoreKeepingACopy, // a restore that keeps the company as "Vesk.001"
};

// What follows the kill.
enum class Next { Start, Restore };

class NoFlagsKillTest : public ShellTest {
protected:
    QString folder(const char* name) const { return QDir(m_dir.path()).filePath(QLatin1String(name)) + u'/'; }
    QString company() const { return folder("Kitchen") + QStringLiteral("vesk.mdb"); }
    QString backup() const { return folder("Backup") + QStringLiteral("vesk.bak"); }

    // The folders afresh: "Harbor Grill", the active company, in a folder of its own, with a row changed
    // since its backup; where `compacted`, compacted before the row changed.
    void prepare(bool compacted)
    {
        for (const char* name : {"Kitchen", "Backup"}) {
            QDir(folder(name)).removeRecursively();
            QDir().mkpath(folder(name));
        }
        ASSERT_TRUE(QFile::copy(path(QStringLiteral("vesk.mdb")), backup()));
        ASSERT_TRUE(QFile::copy(path(QStringLiteral("vesk.mdb")), company()));
        if (compacted)
            companies::RepairDatabaseFile(company(), {});
        {
            db::Database open = db::Database::open(company());
            renameItemIn(open, RowSinceTheBackup);
        }
        makeHarborGrillActive([&](const QString& sql) { onSystem(sql); }, folder("Kitchen"));
    }

    // The file that is to take the company's place, under its scratch name.
    QString newFile(Road road) const
    {
        return scratch::fileFor(company(), road == Road::Compaction ? scratch::Work::Compacting
                                                                    : scratch::Work::Copying);
    }

    // Runs the road in a child process on the drive, which ends itself before the replacement's step
    // `step`; whether it was ended there (else it ran to its end). Where `alike`, the new file is given
    // the company's time until the mark of the replacement is written, as a drive that keeps times to the
    // second gives two files written within one second.
    bool endedBefore(Road road, int step, bool alike)
    {
        const pid_t child = fork();
        if (child == 0) {
            DriveSeam drive(true);
            drive.noSecondNames = true;
            if (alike)
                drive.beforeLooking = [&](const QString& looked) {
                    if (looked != company() || QFileInfo::exists(replacement::markFor(company())) ||
                        !QFileInfo::exists(newFile(road)) || !QFileInfo::exists(company()))
                        return;
                    std::filesystem::last_write_time(
                        newFile(road).toStdString(),
                        std::filesystem::last_write_time(company().toStdString()));
                };
            int steps = 0;
            replacement::setStepHook([&] {
                if (++steps == step)
                    _exit(KilledExit);
            });
            try {
                if (road == Road::Compaction) {
                    companies::RepairDatabaseFile(company(), {});
                } else {
                    companies::KeptTargets kept(1);
                    kept.keep(0, company(), folder("Kitchen") + QStringLiteral("Vesk.001"));
                    companies::copyDatabaseFile(backup(), company(), nullptr, kept[0]);
                }
            } catch (const RuntimeError&) {
            }
            _exit(0);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        return WIFEXITED(status) && WEXITSTATUS(status) == KilledExit;
    }

    // The name of the row the file holds, its engine's check passed.
    static QString rowIn(const QString& file)
    {
        db::Database open = db::Database::open(file);
        EXPECT_EQ(open.integrityCheck(), QStringLiteral("ok"));
        return itemNameIn(open);
    }

    // The names of the files of the company's folder that hold the row since the backup.
    QStringList holdingTheRow() const
    {
        QStringList holding;
        for (const QString& name :
             QDir(folder("Kitchen"))
                 .entryList({QStringLiteral("vesk.mdb"), QStringLiteral("Vesk.0*")}, QDir::Files))
            if (rowIn(folder("Kitchen") + name) == RowSinceTheBackup)
                holding << name;
        return holding;
    }

    // The stamps (size and time) the mark of the company's replacement gives the new file and the company
    // as it was, "new" and "old"; none where there is no mark.
    std::optional<std::pair<QString, QString>> markedStamps() const
    {
        QFile mark(replacement::markFor(company()));
        if (!mark.open(QIODevice::ReadOnly))
            return std::nullopt;
        std::pair<QString, QString> stamps;
        for (const QString& line : QString::fromUtf8(mark.readAll()).split(u'\n')) {
            if (line.startsWith(QStringLiteral("new ")))
                stamps.first = line.section(u' ', 2);
            else if (line.startsWith(QStringLiteral("old ")))
                stamps.second = line.section(u' ', 1);
        }
        return stamps;
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const ui::Message& message : ui.messages())
            texts << message.title + QStringLiteral(" | ") + message.text;
        return texts;
    }
};

TEST_F(NoFlagsKillTest, ASwitchKilledAtAnyStepLeavesTheCompanyWholeUnderItsName)
{
    struct Case {
        const char* name;
        Road road;
        Next next;
        int steps;  // the steps of the replacement, each of them a place of a kill
        bool alike; // the company and the new file of one size and one time
    };
    // The compaction: the switch, the mark, a second name (which the drive refuses), a rename that refuses
    // a name taken (which the drive knows not), the company renamed onto the keeping name once that is
    // claimed as the run's own, the compacted file renamed over the company, the company's aside name
    // gone, the mark gone. The restore: the mark, the kept copy named, then as the compaction with its mark written
    // already.
    const Case cases[] = {
        {"a compaction, then the next start", Road::Compaction, Next::Start, 8, false},
        {"a compaction, then a restore", Road::Compaction, Next::Restore, 8, false},
        {"a restore keeping a copy, then the next start", Road::RestoreKeepingACopy, Next::Start, 9, false},
        {"a restore keeping a copy, then a restore", Road::RestoreKeepingACopy, Next::Restore, 9, false},
        {"a compaction alike, then the next start", Road::Compaction, Next::Start, 8, true},
        {"a compaction alike, then a restore", Road::Compaction, Next::Restore, 8, true},
        {"a restore keeping a copy alike, then the next start", Road::RestoreKeepingACopy, Next::Start, 9,
         true},
        {"a restore keeping a copy alike, then a restore", Road::RestoreKeepingACopy, Next::Restore, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ended = true;
        int step = 1;
        bool aside = false; // a kill came with the company renamed aside and its name free
        for (; ended; ++step) {
            SCOPED_TRACE(step);
            prepare(c.alike);
            ended = endedBefore(c.road, step, c.alike);
            if (c.alike) {
                // The files look alike by the stamps the mark gives them.
                if (const auto stamps = markedStamps()) {
                    EXPECT_EQ(stamps->first.toStdString(), stamps->second.toStdString());
                }
            }
            if (ended && !QFileInfo::exists(company()) &&
                QFileInfo::exists(scratch::fileFor(company(), scratch::Work::Keeping)) &&
                QFileInfo::exists(newFile(c.road)))
                aside = true;
            if (c.next == Next::Start) {
                Display display;
                EXPECT_EQ(shell::RunStartup(programFolder(), display), shell::StartupOutcome::Started);
                EXPECT_EQ(messageTexts().join(u'\n').toStdString(), "");
                EXPECT_EQ(session.strCompanyDbFile, company());
                shell::CloseCompanyDatabase();
            } else {
                ui.answerMessage(Answer::OK); // keep the company as a numbered copy
                ui.answerMessage(Answer::OK); // the summary
                ui.answerMessage(Answer::OK); // copied
                companies::BackupRun restore{
                    .function = BackupFunction::Restore,
                    .companyName = QStringLiteral("Harbor Grill"),
                    .files = {{BackupFileType::Work, folder("Backup"), folder("Kitchen")}}};
                EXPECT_EQ(companies::CopyBackupFiles(restore), 1) << messageTexts().join(u'\n').toStdString();
            }
            ui.clearCalls();
            // The company under its name, and the row since the backup in it or in a copy kept of it; the
            // name the switch kept it under meanwhile is gone, and so is the mark.
            if (!QFileInfo::exists(company())) {
                ADD_FAILURE() << "nothing has the company's name";
                continue;
            }
            const QStringList holding = holdingTheRow();
            EXPECT_FALSE(holding.isEmpty());
            if (c.road == Road::Compaction && c.next == Next::Start) {
                EXPECT_EQ(holding, QStringList{QStringLiteral("vesk.mdb")});
            }
            EXPECT_FALSE(QFileInfo::exists(scratch::fileFor(company(), scratch::Work::Keeping)));
            EXPECT_FALSE(QFileInfo::exists(replacement::markFor(company())));
        }
        EXPECT_EQ(step - 2, c.steps);
        EXPECT_TRUE(aside);
    }
}

} // namespace

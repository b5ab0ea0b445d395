// A run holds the replacement of its target from before it first writes the target's scratch file to the
// end of its work: meanwhile another run's sweep of the folder leaves that scratch file, an opening of the
// target is refused as the file in use, and another run that would replace the same target is refused
// in words and changes nothing; the first run ends whole.
#include <optional>

#include "ReplacementFixture.h"
#include "companies/core/BackupFiles.h"
#include "companies/core/NewCompanyDatabase.h"
#include "companies/core/RepairDatabase.h"
#include "companies/core/ZippedBackup.h"
#include "platform/db/DbError.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/ProgramFolder.h"
#include "support/SqliteFiles.h"

namespace {

using namespace vesk;
using namespace vesk::replacementtest;

const QString Second = QStringLiteral("Second");

class ReplacementHoldTest : public ReplacementFixture {
protected:
    void SetUp() override
    {
        m_held = QDir(m_signals.path()).filePath(QStringLiteral("held"));
        m_go = QDir(m_signals.path()).filePath(QStringLiteral("go"));
    }

    QString zip() const { return path("vesk.zip"); }
    QString secondBackup() const { return path("second.bak"); }

    // Called by the child's work where it is to stop: it says so, then waits until the test lets it go.
    void holdHere() const
    {
        if (QFileInfo::exists(m_held))
            return;
        QFile held(m_held);
        if (!held.open(QIODevice::WriteOnly))
            _exit(3);
        held.close();
        for (int wait = 0; wait < 6000 && QFileInfo::exists(m_go); ++wait)
            ::usleep(10000);
    }

    // Starts a child process that runs `work` (true: it succeeded) and is held where it calls holdHere;
    // returns once it is held there.
    pid_t startHeld(const std::function<bool()>& work)
    {
        QFile::remove(m_held);
        QFile go(m_go);
        EXPECT_TRUE(go.open(QIODevice::WriteOnly));
        go.close();
        const pid_t child = fork();
        if (child == 0) {
            bool succeeded = false;
            try {
                succeeded = work();
            } catch (const RuntimeError&) {
            }
            _exit(succeeded ? 0 : 2);
        }
        for (int wait = 0; wait < 6000 && !QFileInfo::exists(m_held); ++wait)
            ::usleep(10000);
        EXPECT_TRUE(QFileInfo::exists(m_held)) << "the child was not held";
        return child;
    }

    // Lets the held child go on; whether its work succeeded.
    bool letGo(pid_t child)
    {
        QFile::remove(m_go);
        return exitOf(child) == 0;
    }

    // The words the opening of `file` is refused with; empty when it opened.
    static QString refusalOfOpening(const QString& file)
    {
        try {
            db::Database::open(file).close();
        } catch (const RuntimeError& refusal) {
            EXPECT_EQ(refusal.number(), db::dberr::ExclusiveUse);
            return refusal.description();
        }
        return QString();
    }

    // No scratch file, mark or lock of a replacement is left in the folder.
    void expectNoWorkLeft() const
    {
        for (const QString& name : files())
            EXPECT_FALSE(scratch::isScratchName(name) || name.endsWith(QStringLiteral(".replacing")) ||
                         name.endsWith(QStringLiteral(".replacing.lock")))
                << name.toStdString();
    }

    // The restore a child makes: the target's copy kept as Vesk.001 as a restore keeps it, then the
    // backup copied in, held once its scratch file is written.
    bool heldRestore()
    {
        companies::KeptTargets keptTargets(1);
        keptTargets.keep(0, work(), kept());
        shell::writeDatabaseFileWhole(work(),
                                      [&](const QString& scratch) {
                                          companies::copyDatabaseInto(backup(), scratch, nullptr);
                                          holdHere();
                                      },
                                      scratch::Work::Copying, {keptTargets[0], {}});
        keptTargets.replaced(0);
        return true;
    }

    QTemporaryDir m_signals;
    QString m_held;
    QString m_go;
};

// Each work that puts a file in a target's place, held while its scratch file is there: another run
// sweeps the folder and opens the target meanwhile; the scratch file stays, the opening is refused as
// the file in use, and once let go the work ends whole, leaving no scratch file nor lock.
TEST_F(ReplacementHoldTest, AScratchFileOfARunThatHoldsItsTargetStaysThroughAnotherRunsSweep)
{
    const QString sampleFolder = path("sample") + u'/';
    struct Case {
        const char* name;
        const char* scratch;
        std::function<void()> prepare;
        std::function<bool()> work;
        std::function<void()> check;
        bool targetThere; // the target is there while the work runs, to be opened
    };
    const Case cases[] = {
        {"the sample company being installed", "vesk.mdb.building",
         [&] { shell::removeDatabaseFile(work()); },
         [&] {
             return !shell::installSampleCompanyIn(m_dir.path(), [&](const QString& building) {
                         makeDatabase(building, Restored);
                         holdHere();
                     }).has_value();
         },
         [&] { EXPECT_EQ(rowNow(), Restored); }, false},
        {"a restore by copy, keeping the target's copy", "vesk.mdb.copying", [] {},
         [&] { return heldRestore(); },
         [&] {
             EXPECT_EQ(rowNow(), Restored);
             EXPECT_TRUE(QFileInfo::exists(kept()));
         },
         true},
        {"a zipped restore", "vesk.mdb.unzipping",
         [&] { companies::zipDatabaseFile(backup(), zip(), QStringLiteral("vesk.mdb")); },
         [&] {
             companies::unzipDatabaseFile(zip(), QStringLiteral("vesk.mdb"), work(),
                                          [&](db::Database&) { holdHere(); });
             return true;
         },
         [&] { EXPECT_EQ(rowNow(), Restored); }, true},
        {"a repair's compaction", "vesk.mdb.compacting", [] {},
         [&] {
             replacement::setStepHook([&] { holdHere(); });
             return companies::RepairDatabaseFile(work(), {}).succeeded;
         },
         [&] { EXPECT_EQ(rowNow(), InTheLog); }, true},
        {"a new company", "vesk.mdb.building",
         [&] {
             shell::removeDatabaseFile(work());
             QDir().mkpath(sampleFolder);
             if (!QFileInfo::exists(sampleFolder + QStringLiteral("vesk.mdb")))
                 shell::buildSampleCompany(sampleFolder + QStringLiteral("vesk.mdb")).close();
         },
         [&] {
             replacement::setStepHook([&] { holdHere(); });
             return companies::buildCompanyDatabase(sampleFolder + QStringLiteral("vesk.mdb"),
                                                    m_dir.path() + u'/', companies::ExampleData::Keep)
                 .succeeded();
         },
         [&] {
             db::Database company = db::Database::open(work());
             EXPECT_EQ(company.integrityCheck(), QStringLiteral("ok"));
         },
         false},
        {"a zipped backup", "vesk.zip.zipping", [] {},
         [&] {
             replacement::setStepHook([&] { holdHere(); });
             companies::zipDatabaseFile(backup(), zip(), QStringLiteral("vesk.mdb"));
             return true;
         },
         [&] {
             shell::removeDatabaseFile(work());
             companies::unzipDatabaseFile(zip(), QStringLiteral("vesk.mdb"), work());
             EXPECT_EQ(rowNow(), Restored);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        c.prepare();
        const QString scratch = path(c.scratch);
        const pid_t child = startHeld(c.work);
        ASSERT_TRUE(QFileInfo::exists(scratch));

        scratch::removeLeftIn(m_dir.path());
        EXPECT_TRUE(QFileInfo::exists(scratch));
        if (c.targetThere) {
            EXPECT_EQ(
                refusalOfOpening(work()),
                QStringLiteral("Another run of Vesk is putting a file in the place of '%1' now, so Vesk "
                               "leaves it alone until that run has finished.  Try again in a moment.")
                    .arg(work()));
        }

        EXPECT_TRUE(letGo(child));
        EXPECT_NO_THROW(c.check());
        expectNoWorkLeft();
    }
}

// One run restores, held while its copy's scratch file is there; another run would replace the same
// target meanwhile, by each work in turn: it is refused in words (or the target is in use) and changes
// nothing, and once let go the first run's restore is whole, its copy of the target kept.
TEST_F(ReplacementHoldTest, ASecondRunReplacingTheSameTargetIsRefusedAndTheFirstEndsWhole)
{
    const QString refused =
        QStringLiteral("Vesk cannot replace the file '%1': another run of Vesk is putting "
                       "a file in its place now; it stays as it was.")
            .arg(work());
    struct Case {
        const char* name;
        std::function<QString()> second; // the second run's words of refusal
    };
    const auto words = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const RuntimeError& refusal) {
            return refusal.description();
        }
        return QString();
    };
    const Case cases[] = {
        {"a restore by copy",
         [&] { return words([&] { companies::copyDatabaseFile(secondBackup(), work(), nullptr); }); }},
        {"a restore keeping the target's copy first",
         [&] {
             companies::KeptTargets keptTargets(1);
             return words([&] { keptTargets.keep(0, work(), path("Vesk.002")); });
         }},
        {"a zipped restore",
         [&] {
             return words([&] { companies::unzipDatabaseFile(zip(), QStringLiteral("vesk.mdb"), work()); });
         }},
        {"a new company",
         [&] {
             return companies::buildCompanyDatabase(secondBackup(), m_dir.path() + u'/',
                                                    companies::ExampleData::Keep)
                 .text;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        makeDatabase(secondBackup(), Second);
        companies::zipDatabaseFile(secondBackup(), zip(), QStringLiteral("vesk.mdb"));
        const pid_t child = startHeld([&] { return heldRestore(); });
        const QString scratch = scratch::fileFor(work(), scratch::Work::Copying);
        const QStringList before = files();
        const QByteArray scratchBytes = sqlitefiles::fileBytes(scratch);
        ASSERT_FALSE(scratchBytes.isEmpty());

        EXPECT_EQ(c.second(), refused);
        EXPECT_EQ(files(), before);
        EXPECT_EQ(sqlitefiles::fileBytes(scratch), scratchBytes);

        EXPECT_TRUE(letGo(child));
        EXPECT_NO_THROW(EXPECT_EQ(rowNow(), Restored));
        EXPECT_TRUE(QFileInfo::exists(kept()));
        expectNoWorkLeft();
    }
}

// A replacement begun by itself while another run holds its target (a run that would replace it without
// holding it first) is refused as the target in use, and moves nothing: no mark written, the target's log
// where it was.
TEST_F(ReplacementHoldTest, AReplacementBegunWhileAnotherRunHoldsItsTargetMovesNothing)
{
    prepare();
    const pid_t child = startHeld([&] {
        const replacement::Hold hold(work());
        holdHere();
        return hold.held();
    });
    const QString newFile = scratch::fileFor(work(), scratch::Work::Copying);
    ASSERT_TRUE(QFile::copy(backup(), newFile));
    const QStringList before = files();
    {
        replacement::Replacement steps(work(), newFile, QString());
        std::error_code error;
        EXPECT_FALSE(steps.begin(error));
        EXPECT_EQ(error, std::errc::device_or_resource_busy);
        EXPECT_EQ(steps.refusal(), QStringLiteral("Vesk cannot replace the file '%1': another run of Vesk is "
                                                  "putting a file in its place now; it stays as it was.")
                                       .arg(work()));
    }
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(QFileInfo::exists(work() + QStringLiteral("-wal")));
    EXPECT_TRUE(letGo(child));
}

// An opening waits a moment for another run that holds its target, whose last steps may be just ending:
// once that run lets go, the file opens with its rows.
TEST_F(ReplacementHoldTest, AnOpeningWaitsAMomentForARunThatHoldsItsTarget)
{
    prepare();
    QFile::remove(m_held);
    const pid_t child = fork();
    if (child == 0) {
        {
            const replacement::Hold hold(work());
            QFile held(m_held);
            if (!hold.held() || !held.open(QIODevice::WriteOnly))
                _exit(2);
            held.close();
            ::usleep(700000);
        }
        _exit(0);
    }
    for (int wait = 0; wait < 6000 && !QFileInfo::exists(m_held); ++wait)
        ::usleep(10000);
    ASSERT_TRUE(QFileInfo::exists(m_held));
    EXPECT_EQ(refusalOfOpening(work()), QString());
    EXPECT_EQ(exitOf(child), 0);
    EXPECT_EQ(rowNow(), InTheLog);
}

// Two runs in one folder keep their targets' copies (a restore of the company and a backup beside it,
// both named "Vesk."): the number the other run holds for its copy in the making is passed over, and
// each copy keeps what its run replaced.
TEST_F(ReplacementHoldTest, ANumberAnotherRunKeepsItsCopyUnderIsPassedOver)
{
    prepare();
    QFile::remove(scratch::fileFor(kept(), scratch::Work::Keeping));
    const auto itemIn = [](const QString& file) {
        db::Database database = db::Database::open(file);
        db::Recordset row = database.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items"),
                                                   db::RecordsetType::Snapshot);
        return row.value(u"Item Name").toText();
    };
    // The other run backs the company up over vesk.bak, kept as Vesk.001, held once its copy is made.
    const pid_t child = startHeld([&] {
        companies::KeptTargets keptTargets(1);
        keptTargets.keep(0, backup(), kept());
        holdHere();
        keptTargets.replaced(0, companies::copyDatabaseFile(work(), backup(), nullptr, keptTargets[0]));
        return keptTargets.keptAs(0) == kept();
    });
    // This run restores the company over vesk.mdb meanwhile, and ends.
    makeDatabase(secondBackup(), Second);
    {
        companies::KeptTargets keptTargets(1);
        keptTargets.keep(0, work(), kept());
        EXPECT_EQ(keptTargets[0], path("Vesk.002"));
        keptTargets.replaced(0, companies::copyDatabaseFile(secondBackup(), work(), nullptr, keptTargets[0]));
        EXPECT_EQ(keptTargets.keptAs(0), path("Vesk.002"));
    }
    EXPECT_TRUE(letGo(child));
    EXPECT_EQ(itemIn(kept()), Restored);
    EXPECT_EQ(itemIn(path("Vesk.002")), InTheLog);
    EXPECT_EQ(rowNow(), Second);
}

} // namespace

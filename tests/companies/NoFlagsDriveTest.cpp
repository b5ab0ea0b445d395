// A drive whose rename takes no flags (an NTFS drive mounted by ntfs-3g, a bindfs folder), or that gives
// no second names either (exFAT, FAT): a restore that keeps a copy and a backup over an older backup go
// through as on a local disk, though such a drive reports a file named by a second name, whose first name
// then went, as having two names; another user who swaps the restore's file in the instant before it
// takes the company's name never leaves the company lost, nor its name a link, nor their own file
// without its name, and the run says where the company is, which it is when the user reads it; and the
// company renamed aside for the switch is never swept away.
#include <cerrno>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DriveSeam.h"
#include "ReplacementFixture.h"
#include "companies/core/BackupFiles.h"
#include "companies/core/RepairDatabase.h"
#include "platform/runtime/FileSystemCalls.h"

namespace {

using namespace vesk;
using namespace vesk::replacementtest;

bool isLink(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The row of the database `file` and the engine's integrity check of it.
std::pair<QString, QString> rowAndCheckOf(const QString& file)
{
    db::Database database = db::Database::open(file);
    db::Recordset row =
        database.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items"), db::RecordsetType::Snapshot);
    return {row.eof() ? QString() : row.value(u"Item Name").toText(), database.integrityCheck()};
}

class NoFlagsDriveTest : public ReplacementFixture {
protected:
    QString copying() const { return scratch::fileFor(work(), scratch::Work::Copying); }
    QString held() const { return scratch::fileFor(work(), scratch::Work::Keeping); }
    QString elsewhere() const { return QDir(m_other.path()).filePath(QStringLiteral("ours.db")); }

    // Restores the backup over the work file, keeping its copy: the refusal's words, empty when done.
    QString restoreKeepingACopy()
    {
        try {
            companies::KeptTargets keptCopies(1);
            keptCopies.keep(0, work(), kept());
            companies::copyDatabaseFile(backup(), work(), nullptr, keptCopies[0]);
        } catch (const RuntimeError& refusal) {
            return refusal.description();
        }
        return QString();
    }

    // Another user moves the run's file out of the folder and puts a link in its place.
    void swapForALink(const QString& scratchName)
    {
        QFile::remove(elsewhere());
        ASSERT_TRUE(QFile::rename(scratchName, elsewhere()));
        ASSERT_TRUE(QFile::link(elsewhere(), scratchName));
    }

    // A restore keeping a copy, on a drive whose rename takes no flags and that gives a file no second
    // name, killed before the drive's first call `call` of `from` (to `to`, where given).
    void killARestoreBefore(const char* call, const QString& from, const QString& to = {})
    {
        const pid_t child = fork();
        if (child == 0) {
            DriveSeam drive(true);
            drive.noSecondNames = true;
            drive.before = [&](const QString& made, const QString& of, const QString& onto) {
                if (made == QLatin1String(call) && of == from && (to.isEmpty() || onto == to))
                    _exit(KilledExit);
            };
            restoreKeepingACopy();
            _exit(0);
        }
        ASSERT_EQ(exitOf(child), KilledExit);
    }

    // Such a restore killed with the company's file renamed aside and the restore's not yet in its place.
    void killARestoreWithTheCompanyAside()
    {
        ASSERT_NO_FATAL_FAILURE(killARestoreBefore("rename", copying(), work()));
        ASSERT_FALSE(QFileInfo::exists(work()));
        ASSERT_TRUE(QFileInfo::exists(held()));
    }

    QTemporaryDir m_other;
};

// The roads that keep a copy of the file they replace, on such a drive with nobody else at work: the new
// file takes its place, the copy kept holds the file as it was, and nothing of the work is left.
TEST_F(NoFlagsDriveTest, EveryRoadThatKeepsACopyWorksAsOnALocalDisk)
{
    struct Case {
        const char* name;
        bool noFlags;
        bool backupOverAnOlderOne;
    };
    const Case cases[] = {
        {"a restore that keeps a copy", true, false},
        {"a backup over an older backup", true, true},
        {"a restore on a local disk", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        QFile::remove(scratch::fileFor(kept(), scratch::Work::Keeping));
        const QString target = c.backupOverAnOlderOne ? backup() : work();
        const QString source = c.backupOverAnOlderOne ? work() : backup();
        const QString newRow = c.backupOverAnOlderOne ? InTheLog : Restored;
        const QString oldRow = c.backupOverAnOlderOne ? Restored : InTheLog;
        const DriveSeam drive(c.noFlags);
        QString said;
        QString keptAs;
        try {
            companies::KeptTargets keptCopies(1);
            keptCopies.keep(0, target, kept());
            keptAs = companies::copyDatabaseFile(source, target, nullptr, keptCopies[0]);
        } catch (const RuntimeError& refusal) {
            said = refusal.description();
        }
        EXPECT_EQ(said, QString());
        EXPECT_EQ(keptAs, kept());
        EXPECT_EQ(rowAndCheckOf(target), std::make_pair(newRow, QStringLiteral("ok")));
        EXPECT_EQ(rowAndCheckOf(kept()), std::make_pair(oldRow, QStringLiteral("ok")));
        EXPECT_FALSE(QFileInfo::exists(held()));
        EXPECT_FALSE(QFileInfo::exists(replacement::markFor(target)));
    }
}

// Another user swaps a link in for the restore's file in the instant between its check and its rename
// into the company's name, on such a drive: the company gets its own file back under its name, which is
// never left a link, the copy kept goes only once it is back, and the run says so. Where that user also
// takes away the name the company's file kept meanwhile, the run says where the company as it was is
// kept and keeps that copy.
TEST_F(NoFlagsDriveTest, ARacedSwitchNeverLosesTheCompany)
{
    struct Case {
        const char* name;
        bool heldNameTakenAway;
        bool noSecondNames = false; // a drive that gives a file no second name
    };
    const Case cases[] = {
        {"the link swapped in", false},
        {"the link swapped in and the company's second name taken away", true},
        {"on a drive without second names, the link swapped in, its own name taken again and the "
         "company's other name taken away",
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        QFile::remove(scratch::fileFor(kept(), scratch::Work::Keeping));
        DriveSeam drive(true);
        drive.noSecondNames = c.noSecondNames;
        bool swapped = false;
        drive.before = [&](const QString& call, const QString& from, const QString& to) {
            if (call == u"rename" && from == copying() && to == work() && !swapped) {
                swapped = true;
                swapForALink(copying());
            }
            // The link cannot take its own name back: another file of that user's has it.
            if (c.noSecondNames && swapped && call == u"link" && from == work() && to == copying()) {
                QFile theirs(copying());
                theirs.open(QIODevice::WriteOnly);
            }
            if (c.heldNameTakenAway && swapped && call == u"rename" && from == held())
                QFile::remove(held());
        };
        const QString said = restoreKeepingACopy();
        drive.before = nullptr;

        ASSERT_TRUE(swapped);
        EXPECT_FALSE(isLink(work()));
        EXPECT_TRUE(said.contains(QStringLiteral("Let no other program or user move or make files in the "
                                                 "folder")))
            << said.toStdString();
        if (!c.heldNameTakenAway) {
            EXPECT_TRUE(said.contains(QStringLiteral("the file stays as it was."))) << said.toStdString();
            EXPECT_EQ(rowNow(), InTheLog);
            EXPECT_FALSE(QFileInfo::exists(kept()));
            EXPECT_FALSE(QFileInfo::exists(held()));
            EXPECT_FALSE(QFileInfo::exists(replacement::markFor(work())));
        } else {
            EXPECT_FALSE(said.contains(QStringLiteral("stays as it was"))) << said.toStdString();
            EXPECT_TRUE(
                said.contains(QStringLiteral("'%1' as it was is kept as '%2'")
                                  .arg(QDir::toNativeSeparators(work()), QDir::toNativeSeparators(kept()))))
                << said.toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("nothing has the name"))) << said.toStdString();
            EXPECT_FALSE(QFileInfo::exists(work()));
            EXPECT_EQ(rowAndCheckOf(kept()), std::make_pair(InTheLog, QStringLiteral("ok")));
        }
        QFile::remove(copying());
    }
}

// A restore killed in the middle of its switch on a drive whose rename takes no flags and that gives a
// file no second name, with the company's file renamed aside and the restore's not yet in its place: the
// next opening gives the company its own file back, with the row its log held.
TEST_F(NoFlagsDriveTest, ASwitchKilledHalfWayLeavesTheCompanyToItsNextOpening)
{
    prepare();
    killARestoreWithTheCompanyAside();

    EXPECT_EQ(rowNow(), InTheLog);
    EXPECT_FALSE(QFileInfo::exists(held()));
    EXPECT_FALSE(QFileInfo::exists(replacement::markFor(work())));
}

// Such a restore killed just after its switch, the restored file in the company's place and the company as
// it was still under the name it kept through the switch: the next opening finishes the replacement and
// removes that name only while it is a file of the user's own. Another user's file moved in under it
// meanwhile (in a folder without the sticky bit, where every user who may write it may rename a file of
// theirs over any name in it), here in the instant before that removal, stays, with its bytes and its
// owner.
TEST_F(NoFlagsDriveTest, TheSettlingLeavesAnotherUsersFileUnderTheKeptNameAsItIs)
{
    constexpr uid_t OtherUserId = 65533;
    const QByteArray theirs = "a file of another user's";
    prepare();
    ASSERT_NO_FATAL_FAILURE(killARestoreBefore("unlink", held()));
    ASSERT_TRUE(QFileInfo::exists(held()));
    ASSERT_TRUE(QFileInfo::exists(replacement::markFor(work())));
    const QString made = QDir(m_other.path()).filePath(QStringLiteral("theirs"));
    bool movedIn = false;
    replacement::setStepHook([&] {
        if (movedIn || !QDir(m_dir.path()).entryList({QStringLiteral("*.aside")}, QDir::Files).isEmpty())
            return;
        movedIn = true;
        QFile file(made);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(theirs);
        file.close();
        ASSERT_EQ(::chown(QFile::encodeName(made).constData(), OtherUserId, OtherUserId), 0);
        ASSERT_EQ(::rename(QFile::encodeName(made).constData(), QFile::encodeName(held()).constData()), 0);
    });
    const QString row = rowNow();
    replacement::setStepHook({});

    EXPECT_TRUE(movedIn);
    EXPECT_EQ(row, Restored);
    QFile file(held());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), theirs);
    struct stat status = {};
    ASSERT_EQ(::lstat(QFile::encodeName(held()).constData(), &status), 0);
    EXPECT_EQ(status.st_uid, OtherUserId);
    EXPECT_FALSE(QFileInfo::exists(replacement::markFor(work())));
    EXPECT_EQ(rowAndCheckOf(kept()), std::make_pair(InTheLog, QStringLiteral("ok")));
}

// On a disk whose rename exchanges two names in one step, a link swapped in for the restore's file is
// exchanged into the company's name and at once exchanged back: the company is its own file again.
TEST_F(NoFlagsDriveTest, ABadExchangeIsUndone)
{
    prepare();
    QFile::remove(scratch::fileFor(kept(), scratch::Work::Keeping));
    DriveSeam drive(false);
    bool swapped = false;
    drive.before = [&](const QString& call, const QString& from, const QString& to) {
        if (call == u"exchange" && from == copying() && to == work() && !swapped) {
            swapped = true;
            swapForALink(copying());
        }
    };
    const QString said = restoreKeepingACopy();
    drive.before = nullptr;

    ASSERT_TRUE(swapped);
    EXPECT_TRUE(said.contains(QStringLiteral("the file stays as it was."))) << said.toStdString();
    EXPECT_FALSE(isLink(work()));
    EXPECT_EQ(rowNow(), InTheLog);
    EXPECT_TRUE(isLink(copying()));
    QFile::remove(copying());
}

// Something another user puts under a new company's free name while the run is at work is named.
TEST_F(NoFlagsDriveTest, ANameTakenMeanwhileIsNamed)
{
    struct Case {
        const char* name;
        bool noFlags;
        std::function<void(const QString&)> take;
        const char* what;
    };
    const Case cases[] = {
        {"a link, where rename keeps a name", false,
         [](const QString& name) { QFile::link(QStringLiteral("/nonexistent"), name); }, "a symbolic link"},
        {"a folder, where rename keeps a name", false, [](const QString& name) { QDir().mkdir(name); },
         "a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        shell::removeDatabaseFile(work());
        DriveSeam drive(c.noFlags);
        drive.before = [&](const QString&, const QString& from, const QString& to) {
            if (from == copying() && to == work() && !vesk::scratch::nameTaken(work()))
                c.take(work());
        };
        QString said;
        try {
            companies::copyDatabaseFile(backup(), work());
        } catch (const RuntimeError& refusal) {
            said = refusal.description();
        }
        drive.before = nullptr;
        EXPECT_TRUE(said.contains(
            QStringLiteral("another program or user put %1 under that name").arg(QLatin1String(c.what))))
            << said.toStdString();
        QFile::remove(work());
        QDir().rmdir(work());
    }
}

// Another user swaps a file of theirs in for the restore's file in the instant before it takes the
// company's name: it gets its own name back, with what it holds, and the company keeps its file, on a
// drive that gives second names and on one that gives none.
TEST_F(NoFlagsDriveTest, AnotherUsersFileMovedInGetsItsNameBack)
{
    for (const bool noSecondNames : {false, true}) {
        SCOPED_TRACE(noSecondNames ? "no second names" : "second names");
        prepare();
        QFile::remove(scratch::fileFor(kept(), scratch::Work::Keeping));
        const QString theirs = QDir(m_other.path()).filePath(QStringLiteral("theirs.db"));
        shell::removeDatabaseFile(theirs);
        makeDatabase(theirs, QStringLiteral("Theirs"));
        DriveSeam drive(true);
        drive.noSecondNames = noSecondNames;
        bool swapped = false;
        drive.before = [&](const QString& call, const QString& from, const QString& to) {
            if (call == u"rename" && from == copying() && to == work() && !swapped) {
                swapped = true;
                QFile::remove(elsewhere());
                QFile::rename(copying(), elsewhere());
                QFile::rename(theirs, copying());
            }
        };
        const QString said = restoreKeepingACopy();
        drive.before = nullptr;

        ASSERT_TRUE(swapped);
        EXPECT_TRUE(said.contains(QStringLiteral("the file stays as it was."))) << said.toStdString();
        EXPECT_EQ(rowNow(), InTheLog);
        ASSERT_TRUE(QFileInfo::exists(copying()));
        EXPECT_EQ(rowAndCheckOf(copying()), std::make_pair(QStringLiteral("Theirs"), QStringLiteral("ok")));
        EXPECT_FALSE(QFileInfo::exists(held()));
        EXPECT_FALSE(QFileInfo::exists(replacement::markFor(work())));
        shell::removeDatabaseFile(copying());
    }
}

// On a drive that gives no second names, the company renamed aside, the new file cannot be renamed
// over it (the drive fails) nor the company renamed back (the drive refuses, as a folder with the sticky
// bit refuses a rename over another user's file): the words name where the company is kept, and it is
// there after the run's own clean-up, with its mark, for the next opening to give it its name back.
TEST_F(NoFlagsDriveTest, TheFileTheWordsSayToRenameIsThere)
{
    prepare();
    QFile::remove(scratch::fileFor(kept(), scratch::Work::Keeping));
    DriveSeam drive(true);
    drive.noSecondNames = true;
    drive.refuseCall = [&](const QString& call, const QString& from, const QString& to) {
        if (call == u"rename" && from == copying() && to == work())
            return EIO;
        return call == u"rename" && from == held() ? EPERM : 0;
    };
    const QString said = restoreKeepingACopy();
    drive.refuseCall = nullptr;

    EXPECT_TRUE(
        said.contains(QStringLiteral("Rename '%1' to 'vesk.mdb'").arg(QDir::toNativeSeparators(held()))))
        << said.toStdString();
    EXPECT_EQ(rowAndCheckOf(held()), std::make_pair(InTheLog, QStringLiteral("ok")));
    EXPECT_TRUE(QFileInfo::exists(replacement::markFor(work())));

    scratch::removeLeftIn(m_dir.path());
    EXPECT_EQ(rowNow(), InTheLog);
    EXPECT_FALSE(QFileInfo::exists(held()));
}

// Another user swaps a file of theirs in for a repair's compacted copy in the instant before it takes
// the company's name, on a drive that gives no second names, and the company's file, renamed aside,
// cannot take its own name back (the drive refuses, as a folder with the sticky bit would): the repair's
// problem is the switch's own words, which say where the company is kept and what to do, never that the
// file stays as it was; their file has its own name back.
TEST_F(NoFlagsDriveTest, ARepairWhoseCompanyCannotTakeItsNameBackSaysWhereItIsKept)
{
    prepare();
    const QString compacting = scratch::fileFor(work(), scratch::Work::Compacting);
    DriveSeam drive(true);
    drive.noSecondNames = true;
    bool swapped = false;
    drive.before = [&](const QString& call, const QString& from, const QString& to) {
        if (call == u"rename" && from == compacting && to == work() && !swapped) {
            swapped = true;
            QFile::remove(elsewhere());
            QFile::rename(compacting, elsewhere());
            QFile theirs(compacting);
            theirs.open(QIODevice::WriteOnly);
            theirs.write("theirs");
        }
    };
    drive.refuseCall = [&](const QString& call, const QString& from, const QString& to) {
        return swapped && call == u"rename" && from == held() && to == work() ? EPERM : 0;
    };
    const companies::RepairOutcome outcome = companies::RepairDatabaseFile(work(), {false, true});
    drive.before = nullptr;
    drive.refuseCall = nullptr;

    ASSERT_TRUE(swapped);
    EXPECT_FALSE(outcome.succeeded);
    const std::string said = outcome.problem.toStdString();
    EXPECT_TRUE(outcome.problem.contains(
        QStringLiteral("'%1' as it was is kept as '%2', and nothing has the name '%1' now.  Rename '%2' to "
                       "'vesk.mdb'")
            .arg(QDir::toNativeSeparators(work()), QDir::toNativeSeparators(held()))))
        << said;
    EXPECT_FALSE(outcome.problem.contains(QStringLiteral("stays as it was"))) << said;
    EXPECT_FALSE(QFileInfo::exists(work()));
    EXPECT_TRUE(QFileInfo::exists(held()));
    QFile theirs(compacting);
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
    EXPECT_EQ(theirs.readAll(), QByteArray("theirs"));
}

// A mark that cannot be written before the company is renamed aside (a full disk) refuses the switch
// before anything moves: the company stays as it was, under its name.
TEST_F(NoFlagsDriveTest, NoSwitchRenamesTheCompanyAsideUnmarked)
{
    prepare();
    DriveSeam drive(true);
    drive.noSecondNames = true;
    drive.refuseOpening = [&](const QString& path, int flags) {
        return path == replacement::markFor(work()) && (flags & O_ACCMODE) != O_RDONLY ? ENOSPC : 0;
    };
    QString said;
    try {
        companies::copyDatabaseFile(backup(), work());
    } catch (const RuntimeError& refusal) {
        said = refusal.description();
    }
    drive.refuseOpening = nullptr;
    EXPECT_EQ(
        said.toStdString(),
        QStringLiteral("Vesk cannot replace the file '%1': it cannot write '%2' beside it (No space left on "
                       "device); it stays as it was.")
            .arg(QDir::toNativeSeparators(work()), QDir::toNativeSeparators(replacement::markFor(work())))
            .toStdString());
    EXPECT_EQ(rowNow(), InTheLog);
    EXPECT_FALSE(QFileInfo::exists(held()));
    EXPECT_FALSE(QFileInfo::exists(replacement::markFor(work())));
}

// A restore killed with the company renamed aside, after which another program puts a folder under the
// company's name: the opening cannot give the company its name back and says where it is, the sweep
// leaves it there, and once the folder is gone the next opening finds the company with its row.
TEST_F(NoFlagsDriveTest, ACompanyRenamedAsideIsNeverSweptAway)
{
    prepare();
    killARestoreWithTheCompanyAside();
    ASSERT_TRUE(QDir().mkpath(work() + QStringLiteral("/theirs")));

    QString said;
    try {
        db::Database::open(work());
    } catch (const RuntimeError& refusal) {
        said = refusal.description();
    }
    EXPECT_TRUE(said.startsWith(QStringLiteral("'%1' as it was is kept as '%2'")
                                    .arg(QDir::toNativeSeparators(work()), QDir::toNativeSeparators(held()))))
        << said.toStdString();
    scratch::removeLeftIn(m_dir.path());
    EXPECT_EQ(rowAndCheckOf(held()), std::make_pair(InTheLog, QStringLiteral("ok")));

    ASSERT_TRUE(QDir(work()).removeRecursively());
    EXPECT_EQ(rowNow(), InTheLog);
    EXPECT_FALSE(QFileInfo::exists(held()));
    EXPECT_FALSE(QFileInfo::exists(replacement::markFor(work())));
}

// Another user's second name of a file of theirs stands under the name the company's file is to keep
// during the switch, and may not be removed (as in a folder with the sticky bit): the run names it for
// what it is and stops, the company as it was.
TEST_F(NoFlagsDriveTest, AnotherUsersSecondNameInTheWayIsNamedForWhatItIs)
{
    prepare();
    const QString theirs = QDir(m_other.path()).filePath(QStringLiteral("theirs.txt"));
    QFile file(theirs);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(::link(QFile::encodeName(theirs).constData(), QFile::encodeName(held()).constData()), 0);
    DriveSeam drive(true);
    drive.refuseCall = [&](const QString& call, const QString& from, const QString&) {
        return call == u"unlink" && from == held() ? EPERM : 0;
    };
    QString said;
    try {
        companies::copyDatabaseFile(backup(), work());
    } catch (const RuntimeError& refusal) {
        said = refusal.description();
    }
    drive.refuseCall = nullptr;
    EXPECT_EQ(
        said.toStdString(),
        QStringLiteral("Vesk cannot replace the file '%1': '%2' beside it, where Vesk keeps the file as it "
                       "was while it puts the new one in its place, is no file of Vesk's (it is a file "
                       "with more than one name, which Vesk never writes nor removes), so Vesk leaves it "
                       "as it is; the file stays as it was.  Move '%2' out of the folder, then try again.")
            .arg(QDir::toNativeSeparators(work()), QDir::toNativeSeparators(held()))
            .toStdString());
    EXPECT_EQ(rowNow(), InTheLog);
    EXPECT_TRUE(QFileInfo::exists(held()));
    QFile::remove(held());
}

} // namespace

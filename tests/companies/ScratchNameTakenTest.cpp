// A scratch name the run made its own file under, taken by another program or user while the run works
// in a folder others may write in (no sticky bit): another user's file moved in under it stays theirs
// and is named, the run stops before it replaces anything, and the file it was to replace stays as it
// was. The same for a zipped backup's copy and archive, for the name the target's file keeps through a
// switch where rename takes no flags, and for a work file taken away at the switch.
#include <cerrno>
#include <functional>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DriveSeam.h"
#include "ReplacementFixture.h"
#include "companies/core/RepairDatabase.h"
#include "companies/core/ZippedBackup.h"
#include "support/ShimFile.h"

namespace {

using namespace vesk;
using namespace vesk::replacementtest;

constexpr uid_t OtherUserId = 65533;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

uid_t ownerOf(const QString& path)
{
    struct stat status = {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_uid;
}

// While it lives, the engine's first write into a file whose name ends with `ending` runs `hook` first:
// another user at work in the folder in the middle of the run's copy. With `closings`, the hook runs
// instead once such files were closed that many times: another user at work once the run read its copy.
class BeforeFirstWrite {
public:
    BeforeFirstWrite(std::string ending, std::function<void()> hook, int closings = 0)
    {
        state().ending = std::move(ending);
        state().hook = std::move(hook);
        state().closings = closings;
        state().parent = sqlitefiles::registerShimLayer(state().vfs, "vesk-test-before-first-write", open);
    }
    ~BeforeFirstWrite()
    {
        sqlitefiles::unregisterShimLayer(state().vfs, state().parent);
        state().hook = nullptr;
    }
    BeforeFirstWrite(const BeforeFirstWrite&) = delete;
    BeforeFirstWrite& operator=(const BeforeFirstWrite&) = delete;

private:
    struct State {
        sqlite3_vfs vfs{};
        sqlite3_vfs* parent = nullptr;
        std::string ending;
        std::function<void()> hook;
        int closings = 0;
    };
    static State& state()
    {
        static State s;
        return s;
    }
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        const std::string whole = name ? name : "";
        const std::string& ending = state().ending;
        if (whole.size() > ending.size() &&
            whole.compare(whole.size() - ending.size(), ending.size(), ending) == 0)
            return sqlitefiles::openShimFile(state().parent, methods(), name, file, flags, outFlags);
        return state().parent->xOpen(state().parent, name, file, flags, outFlags);
    }
    static const sqlite3_io_methods& methods()
    {
        static const sqlite3_io_methods io = [] {
            sqlite3_io_methods m = sqlitefiles::passThroughMethods();
            m.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
                if (state().closings == 0)
                    if (const std::function<void()> hook = std::exchange(state().hook, nullptr))
                        hook();
                sqlite3_file* r = sqlitefiles::realFile(f);
                return r->pMethods->xWrite(r, data, amount, offset);
            };
            m.xClose = [](sqlite3_file* f) {
                sqlite3_file* r = sqlitefiles::realFile(f);
                const int closed = r->pMethods->xClose(r);
                f->pMethods = nullptr;
                if (state().closings > 0 && --state().closings == 0)
                    if (const std::function<void()> hook = std::exchange(state().hook, nullptr))
                        hook();
                return closed;
            };
            return m;
        }();
        return io;
    }
};

class ScratchNameTakenTest : public ReplacementFixture {
protected:
    // Another user's file, made outside the folder, moved in under `name` (as a user who may write the
    // folder may rename a file of theirs over any name in it).
    void moveInAnotherUsersFile(const QString& name)
    {
        const QString theirs = QDir(m_other.path()).filePath(QStringLiteral("theirs"));
        QFile file(theirs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Theirs);
        file.close();
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), OtherUserId, OtherUserId), 0);
        ASSERT_EQ(::rename(QFile::encodeName(theirs).constData(), QFile::encodeName(name).constData()), 0);
    }

    // The words a copy of the backup over the work file ends with, empty where it replaced the file.
    QString wordsOfCopy()
    {
        try {
            companies::copyDatabaseFile(backup(), work());
        } catch (const RuntimeError& error) {
            return error.description();
        }
        return QString();
    }

    // Another user's file under the keeping name `held` stays as it was, and the words name whose it is
    // and who may move it; the company keeps its row.
    void expectAnotherUsersKeepingFileNamed(const QString& words, const QString& held)
    {
        EXPECT_TRUE(
            words.startsWith(QStringLiteral("Vesk cannot replace the file '%1': '%2' beside it, where Vesk "
                                            "keeps the file as it was while it puts the new one in its "
                                            "place, is no file of Vesk's (it is a file of the user '")
                                 .arg(work(), held)))
            << words.toStdString();
        EXPECT_TRUE(words.contains(QStringLiteral("', whose file it is, or an administrator move '%1' out of "
                                                  "the folder, then try again.")
                                       .arg(held)))
            << words.toStdString();
        EXPECT_EQ(bytesOf(held), Theirs);
        EXPECT_EQ(ownerOf(held), OtherUserId);
        EXPECT_EQ(rowNow(), InTheLog);
    }

    const QByteArray Theirs = "a file of another user's";
    QTemporaryDir m_other{QDir(QDir::tempPath()).filePath(QStringLiteral("theirs-XXXXXX"))};
};

// Another user's file moved in under the compaction's name while the run copies: the pages a backup or a
// restore copies first, or a repair's compacted copy. The run's pages reach its own file all the same, but
// the name is no longer the run's: what is there stays, with its bytes and its owner, the run stops and
// names it, and the file it was to replace keeps what it held.
TEST_F(ScratchNameTakenTest, AnotherUsersFileMovedInUnderTheCompactionsNameStaysAndIsNamed)
{
    struct Case {
        const char* name;
        const char* scratchName;      // the name taken, written first by the run
        const char* replaced;         // the file the run was to replace
        std::function<QString()> run; // the words the run ends with, empty where it replaced
    };
    const auto copy = [](const QString& from, const QString& to) {
        return [from, to]() -> QString {
            try {
                companies::copyDatabaseFile(from, to);
            } catch (const RuntimeError& error) {
                EXPECT_EQ(error.number(), shell::ReplaceRefused);
                return error.description();
            }
            return QString();
        };
    };
    const Case cases[] = {
        {"a backup", "vesk.bak.compacting", "vesk.bak", copy(work(), backup())},
        {"a restore", "vesk.mdb.compacting", "vesk.mdb", copy(backup(), work())},
        {"a repair's compaction", "vesk.mdb.compacting", "vesk.mdb",
         [this] {
             return companies::RepairDatabaseFile(work(), {false, true}).problem;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(path(name.toLatin1().constData()));
        makeDatabase(backup(), Restored);
        makeDatabase(work(), InTheLog);
        const QString taken = path(c.scratchName);
        const QString replaced = path(c.replaced);
        const QByteArray before = bytesOf(replaced);
        QString words;
        {
            const BeforeFirstWrite anotherUser(c.scratchName, [&] { moveInAnotherUsersFile(taken); });
            words = c.run();
        }
        EXPECT_EQ(bytesOf(taken), Theirs);
        EXPECT_EQ(ownerOf(taken), OtherUserId);
        EXPECT_EQ(bytesOf(replaced), before);
        EXPECT_TRUE(
            words.contains(QStringLiteral("'%1' beside it, where Vesk writes its work file, no longer "
                                          "leads to the file Vesk made there alone")
                               .arg(taken)))
            << words.toStdString();
        EXPECT_TRUE(
            words.contains(QStringLiteral("What stands under '%1' now, a file of the user '").arg(taken)))
            << words.toStdString();
        EXPECT_TRUE(
            words.contains(QStringLiteral("Let no other program or user move or make files in the folder")))
            << words.toStdString();
        // Nothing of the run's is left: its pages and its copy went with it.
        EXPECT_EQ(QDir(m_dir.path())
                      .entryList({QStringLiteral("*.copying*"), QStringLiteral("*.compacting?*")},
                                 QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

// A repair's compacted copy, checked whole, and another user's file moved in under its name before the
// switch, in a folder others may write in: the repair looks at the name before its switch and stops,
// naming what stands there, whose it is (where the drive tells it: on a drive that shows every file as one
// owner's, another user's file cannot be told from the user's own, and no owner is named) and what to do.
// Their file keeps its bytes and its owner, and the company stays as it was.
TEST_F(ScratchNameTakenTest, AnotherUsersFileMovedInUnderARepairsCopyBeforeItsSwitchIsNamed)
{
    const QString taken = path("vesk.mdb.compacting");
    for (const bool oneOwner : {false, true}) {
        SCOPED_TRACE(oneOwner ? "a drive that shows every file as one owner's"
                              : "a drive that shows each owner");
        shell::removeDatabaseFile(work());
        QFile::remove(taken);
        makeDatabase(work(), InTheLog);
        const QByteArray before = bytesOf(work());
        QString words;
        {
            DriveSeam drive(false);
            if (oneOwner)
                drive.shownOwner = OtherUserId + 1;
            // The copy is closed twice: once written, and once the repair has checked it.
            const BeforeFirstWrite anotherUser(
                "vesk.mdb.compacting", [&] { moveInAnotherUsersFile(taken); }, 2);
            words = companies::RepairDatabaseFile(work(), {true, true}).problem;
        }
        EXPECT_EQ(bytesOf(taken), Theirs);
        EXPECT_EQ(ownerOf(taken), OtherUserId);
        EXPECT_EQ(bytesOf(work()), before);
        EXPECT_EQ(
            words.toStdString(),
            QStringLiteral("Vesk cannot replace the file '%1': '%2' beside it, where Vesk writes its work "
                           "file, no longer leads to the file Vesk made there alone (another program or user "
                           "moved, linked or replaced it), so Vesk stops; the file stays as it was.  What "
                           "stands under '%2' now, %3, is not Vesk's work, so Vesk leaves it as it is.  %4")
                .arg(work(), taken,
                     oneOwner ? QStringLiteral("a file")
                              : QStringLiteral("a file of the user '%1'").arg(OtherUserId),
                     replacement::foldersOwnerAdvice(m_dir.path()))
                .toStdString());
    }
}

// A zipped backup's work names taken by another user's file while the run works: the copy it packs
// ("vesk.zip.copying", at the engine's first write into it) and the archive it writes ("vesk.zip.zipping",
// in the instant before the archive's switch into its place). The run's clean-up runs while it still keeps
// its files, so what moved in stays, with its bytes and its owner; the run stops, says so, and the older
// archive stays as it was.
TEST_F(ScratchNameTakenTest, AnotherUsersFileMovedInUnderAZippedBackupsNamesStays)
{
    const QString zip = path("vesk.zip");
    const QString copy = scratch::fileFor(zip, scratch::Work::Copying);
    const QString writing = scratch::fileFor(zip, scratch::Work::Zipping);
    for (const QString& taken : {copy, writing}) {
        SCOPED_TRACE(taken.toStdString());
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(path(name.toLatin1().constData()));
        makeDatabase(work(), Restored);
        companies::zipDatabaseFile(work(), zip, QStringLiteral("vesk.mdb"));
        const QByteArray older = bytesOf(zip);
        shell::removeDatabaseFile(work());
        makeDatabase(work(), InTheLog);
        QString words;
        {
            const BeforeFirstWrite atTheCopy(QFileInfo(copy).fileName().toStdString(), [&] {
                if (taken == copy)
                    moveInAnotherUsersFile(copy);
            });
            DriveSeam drive(false);
            bool moved = false;
            drive.before = [&](const QString& call, const QString& from, const QString&) {
                if (taken == writing && call == u"exchange" && from == writing && !std::exchange(moved, true))
                    moveInAnotherUsersFile(writing);
            };
            try {
                companies::zipDatabaseFile(work(), zip, QStringLiteral("vesk.mdb"));
            } catch (const RuntimeError& error) {
                EXPECT_EQ(error.number(), scratch::OwnFileRefused);
                words = error.description();
            }
        }
        EXPECT_EQ(bytesOf(taken), Theirs);
        EXPECT_EQ(ownerOf(taken), OtherUserId);
        EXPECT_EQ(bytesOf(zip), older);
        EXPECT_TRUE(
            words.startsWith(QStringLiteral("Vesk cannot replace the file '%1': '%2' beside it, where Vesk "
                                            "writes its work file, no longer leads to the file Vesk made "
                                            "there alone")
                                 .arg(zip, taken)))
            << words.toStdString();
        EXPECT_TRUE(
            words.contains(QStringLiteral("Let no other program or user move or make files in the folder")))
            << words.toStdString();
        // Nothing of the run's is left beside it.
        for (const QString& own : {copy, writing}) {
            if (own != taken) {
                EXPECT_FALSE(scratch::nameTaken(own)) << own.toStdString();
            }
        }
    }
}

// In a folder without the sticky bit the run could remove another user's file under the keeping name, or
// rename the company's file over it on a drive that gives no second names: it does neither. The file
// stays theirs, the words say whose it is and who may move it, and the company keeps its row.
TEST_F(ScratchNameTakenTest, AnotherUsersFileUnderTheKeepingNameStaysInAFolderAnyUserMayWrite)
{
    for (const bool noSecondNames : {false, true}) {
        SCOPED_TRACE(noSecondNames ? "no second names" : "second names");
        prepare();
        const QString held = scratch::fileFor(work(), scratch::Work::Keeping);
        moveInAnotherUsersFile(held);
        QString words;
        {
            DriveSeam drive(true);
            drive.noSecondNames = noSecondNames;
            words = wordsOfCopy();
        }
        expectAnotherUsersKeepingFileNamed(words, held);
    }
}

// The run's work file taken away between the look before the switch and the switch itself, on a drive that
// exchanges names and on one whose rename takes no flags: the words say what happened and what to do,
// and the company keeps its row.
TEST_F(ScratchNameTakenTest, AWorkFileTakenAwayAtTheSwitchIsToldSo)
{
    for (const bool noFlags : {false, true}) {
        SCOPED_TRACE(noFlags ? "rename takes no flags" : "names exchanged");
        prepare();
        const QString copying = scratch::fileFor(work(), scratch::Work::Copying);
        QString words;
        {
            DriveSeam drive(noFlags);
            drive.before = [&](const QString& call, const QString& from, const QString&) {
                if ((call == u"exchange" || call == u"rename") && from == copying)
                    QFile::remove(copying);
            };
            words = wordsOfCopy();
        }
        EXPECT_EQ(words,
                  QStringLiteral("Vesk cannot replace the file '%1': '%2' beside it, where Vesk writes "
                                 "its work file, was taken away (another program or user moved or "
                                 "removed it) as Vesk was putting it in the file's place, so Vesk "
                                 "stops; the file stays as it was.  %3")
                      .arg(work(), copying, replacement::foldersOwnerAdvice(m_dir.path())));
        EXPECT_EQ(rowNow(), InTheLog);
    }
}

// Where rename takes no flags and the drive gives no second names, the company's file is renamed to
// "vesk.mdb.keeping" for the instant of the switch. Another user's file there, which the run may not
// remove nor rename over (a folder with the sticky bit), stays, and the words say whose it is and who may
// move it; the company keeps its row.
TEST_F(ScratchNameTakenTest, AnotherUsersFileUnderTheKeepingNameIsNamed)
{
    prepare();
    const QString held = scratch::fileFor(work(), scratch::Work::Keeping);
    moveInAnotherUsersFile(held);
    QString words;
    {
        DriveSeam drive(true);
        drive.noSecondNames = true;
        // As a folder with the sticky bit answers a plain user for another user's file.
        drive.refuseCall = [&](const QString& call, const QString& from, const QString& to) {
            return (call == u"unlink" && from == held) || (call == u"rename" && to == held) ? EPERM : 0;
        };
        words = wordsOfCopy();
    }
    expectAnotherUsersKeepingFileNamed(words, held);
}

// Where rename takes no flags and the drive gives no second names, the company's file is renamed to
// "vesk.mdb.keeping" only while nothing has that name: the name is first made the run's own, exclusive,
// and the company's file renamed onto it only while it still leads there. Another user who moves a file
// of theirs in under the name in the instant it is free, in a folder with the sticky bit (the rename over
// their file refused) or without it, or who renames a file of theirs over the run's own in a folder
// without it before the run's last look, has it named with whose it is and who may move it; their file
// keeps its bytes and the company its row.
TEST_F(ScratchNameTakenTest, AnotherUsersFileMovedInUnderTheKeepingNameBeforeTheRenameIsNamed)
{
    enum class When { WhileFree, OverTheRunsOwn };
    struct Case {
        const char* name;
        When when;
        bool sticky;
    };
    const Case cases[] = {
        {"moved in while the name is free, a folder with the sticky bit", When::WhileFree, true},
        {"moved in while the name is free, a folder without it", When::WhileFree, false},
        {"renamed over the run's own before its look, a folder without the sticky bit", When::OverTheRunsOwn,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        const QString held = scratch::fileFor(work(), scratch::Work::Keeping);
        QString words;
        {
            DriveSeam drive(true);
            drive.noSecondNames = true;
            const auto moveInWhileFree = [&](const QString& to) {
                if (c.when == When::WhileFree && to == held && !scratch::nameTaken(held))
                    moveInAnotherUsersFile(held);
            };
            drive.before = [&](const QString& call, const QString&, const QString& to) {
                if (call == u"rename")
                    moveInWhileFree(to);
            };
            drive.refuseOpening = [&](const QString& path, int flags) {
                if (flags & O_CREAT)
                    moveInWhileFree(path);
                return 0;
            };
            drive.beforeLooking = [&](const QString& path) {
                if (c.when == When::OverTheRunsOwn && path == held && scratch::nameTaken(held) &&
                    ownerOf(held) == ::geteuid())
                    moveInAnotherUsersFile(held);
            };
            // As a folder with the sticky bit answers a plain user for another user's file.
            drive.refuseCall = [&](const QString& call, const QString&, const QString& to) {
                return c.sticky && call == u"rename" && to == held && scratch::nameTaken(held) &&
                               ownerOf(held) == OtherUserId
                           ? EPERM
                           : 0;
            };
            words = wordsOfCopy();
        }
        expectAnotherUsersKeepingFileNamed(words, held);
    }
}

} // namespace

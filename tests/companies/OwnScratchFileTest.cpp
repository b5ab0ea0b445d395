// The files a run writes beside a company or a backup are its own: each is made new as the run's own
// file before anything writes it, a name another user took (a link, even one that leads nowhere, a pipe,
// a folder) stays as it is and is named, the engine writes the file the run made whatever its name
// leads to meanwhile, only that file ever takes the company's or the backup's name, and a run that no
// longer holds its lock stops before it replaces anything.
#include <functional>
#include <optional>

#include <fcntl.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/stat.h>

#include "ReplacementFixture.h"
#include "companies/core/BackupFiles.h"
#include "companies/core/RepairDatabase.h"
#include "companies/core/ZippedBackup.h"
#include "platform/db/DbError.h"
#include "platform/runtime/OwnFile.h"
#include "platform/runtime/RunLock.h"

namespace {

using namespace vesk;
using namespace vesk::replacementtest;

constexpr uid_t PlainUserId = 65534;
constexpr uid_t OtherUserId = 65533;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct stat statusOf(const QString& path)
{
    struct stat status = {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

void giveTo(const QString& path, uid_t user, gid_t group, mode_t mode)
{
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, group), 0) << path.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// Sets the user's file mask while it lives.
class FileMask {
public:
    explicit FileMask(mode_t mask) : m_before(::umask(mask)) {}
    ~FileMask() { ::umask(m_before); }
    FileMask(const FileMask&) = delete;
    FileMask& operator=(const FileMask&) = delete;

private:
    mode_t m_before;
};

bool isLink(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

class OwnScratchFileTest : public ReplacementFixture {
protected:
    QString elsewhere(const char* name) const
    {
        return QDir(m_other.path()).filePath(QString::fromLatin1(name));
    }

    // Runs `work` in a child process (as `user` where given), which ends within a minute: its words, or
    // "done" when it raised nothing.
    static QString wordsOfChild(const std::function<void()>& work, std::optional<uid_t> user = std::nullopt)
    {
        return ReplacementFixture::wordsOfChild(
            [&] {
                work();
                return QStringLiteral("done");
            },
            user ? std::function<bool()>([&] { return ::setresuid(*user, *user, *user) == 0; })
                 : std::function<bool()>());
    }

    QTemporaryDir m_other;
};

// Another user's name under a scratch name, in a folder every user may make names in: the run writes
// nothing there nor where it leads, leaves it as it is, and names it in its refusal. The same in a
// folder that lets only a file's owner remove it (the sticky bit), the run a plain user's and the name
// another's.
TEST_F(OwnScratchFileTest, AScratchNameAnotherUserTookIsLeftAsItIsAndNamed)
{
    struct Case {
        const char* name;
        const char* scratchName;
        // What the run does: a backup of the company, a restore, the copy a restore keeps, a compaction.
        std::function<void()> work;
        const char* words;
        bool asPlainUser = false;
    };
    const auto backUp = [this] { companies::copyDatabaseFile(work(), backup()); };
    const auto restore = [this] { companies::copyDatabaseFile(backup(), work()); };
    const auto keep = [this] {
        companies::KeptTargets keptCopies(1);
        keptCopies.keep(0, work(), kept());
    };
    const auto compact = [this] {
        const companies::RepairOutcome outcome = companies::RepairDatabaseFile(work(), {false, true});
        if (!outcome.succeeded)
            throw RuntimeError(75, outcome.problem);
    };
    const char* const link =
        "is no file of Vesk's (it is a symbolic link, which Vesk never writes through nor removes), so "
        "Vesk leaves it as it is; the file stays as it was.";
    const Case cases[] = {
        {"a link that leads nowhere under the backup's copy", "vesk.bak.copying", backUp, link},
        {"a link under the pages a backup copies first", "vesk.bak.compacting", backUp, link},
        {"a link under a restore's copy", "vesk.mdb.copying", restore, link},
        {"a link under the copy a restore keeps", "Vesk.001.keeping", keep, link},
        {"a link under a compaction's copy", "vesk.mdb.compacting", compact, link},
        {"a named pipe under a restore's copy", "vesk.mdb.copying", restore,
         "is no file of Vesk's (it is a named pipe, not a file Vesk made), so Vesk leaves it as it is"},
        {"a folder under the backup's copy", "vesk.bak.copying", backUp,
         "is no file of Vesk's (it is a folder, not a file Vesk made), so Vesk leaves it as it is"},
        {"another user's link, the run a plain user's, in a folder only a file's owner may remove from",
         "vesk.bak.copying", backUp, link, true},
        {"another user's file, the run a plain user's, in a folder only a file's owner may remove from",
         "vesk.bak.copying", backUp,
         "is no file of Vesk's (it is a file of the user '65533', which Vesk may not remove)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asPlainUser && geteuid() != 0)
            continue; // another user's file needs the administrator to make it
        prepare();
        QFile::remove(scratch::fileFor(kept(), scratch::Work::Keeping));
        const QString name = path(c.scratchName);
        const QString stolen = elsewhere("stolen.db");
        QFile::remove(stolen);
        const QByteArray backupBefore = bytesOf(backup());
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 01777), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(m_other.path()).constData(), 0777), 0);
        const QString words(c.words);
        const QString made = wordsOfChild(
            [&] {
                if (words.contains(QStringLiteral("a named pipe"))) {
                    if (::mkfifo(QFile::encodeName(name).constData(), 0666) != 0)
                        throw RuntimeError(1, QStringLiteral("no pipe"));
                } else if (words.contains(QStringLiteral("a folder,"))) {
                    if (!QDir().mkdir(name))
                        throw RuntimeError(1, QStringLiteral("no folder"));
                } else if (words.contains(QStringLiteral("a file of the user"))) {
                    QFile file(name);
                    if (!file.open(QIODevice::WriteOnly) || file.write("theirs") != 6 ||
                        !file.setPermissions(QFile::Permissions(0x6666)))
                        throw RuntimeError(1, QStringLiteral("no file"));
                } else if (!QFile::link(stolen, name)) {
                    throw RuntimeError(1, QStringLiteral("no link"));
                }
            },
            geteuid() == 0 ? std::optional<uid_t>(OtherUserId) : std::nullopt);
        ASSERT_EQ(made, QStringLiteral("done"));
        if (c.asPlainUser) {
            for (const QString& file : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
                if (path(file.toLatin1().constData()) != name)
                    ::lchown(QFile::encodeName(path(file.toLatin1().constData())).constData(), PlainUserId,
                             PlainUserId);
        }
        struct stat before = {};
        ASSERT_EQ(::lstat(QFile::encodeName(name).constData(), &before), 0);

        const QString said =
            wordsOfChild(c.work, c.asPlainUser ? std::optional<uid_t>(PlainUserId) : std::nullopt);

        EXPECT_TRUE(said.contains(QStringLiteral("'%1' beside it, where Vesk writes").arg(name)))
            << said.toStdString();
        EXPECT_TRUE(said.contains(words)) << said.toStdString();
        // Another user's file is theirs to move, or an administrator's.
        const QString advice =
            words.contains(QStringLiteral("a file of the user '65533'"))
                ? QStringLiteral("Have the user '65533', whose file it is, or an administrator "
                                 "move '%1' out of the folder, then try again.")
                : QStringLiteral("Move '%1' out of the folder, then try again.");
        EXPECT_TRUE(said.contains(advice.arg(name))) << said.toStdString();
        struct stat after = {};
        ASSERT_EQ(::lstat(QFile::encodeName(name).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_FALSE(QFileInfo::exists(stolen));
        EXPECT_EQ(bytesOf(backup()), backupBefore);
        EXPECT_EQ(rowNow(), InTheLog);
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0700), 0);
        if (QFileInfo(name).isDir() && !isLink(name))
            QDir().rmdir(name);
        else
            ::unlink(QFile::encodeName(name).constData());
    }
}

// The engine writes the run's own file through the descriptor the run keeps, not by its name: another
// user who moves it away and puts a link (or a file of theirs) under its name meanwhile gets nothing.
TEST_F(OwnScratchFileTest, TheEngineWritesTheRunsOwnFileWhateverItsNameLeadsTo)
{
    makeDatabase(work(), QStringLiteral("Ours"));
    const QString scratchName = scratch::fileFor(backup(), scratch::Work::Copying);
    const QString moved = path("moved.mdb");
    const QString stolen = elsewhere("stolen.db");
    const scratch::OwnFile own(scratchName, backup());
    ASSERT_TRUE(QFile::rename(scratchName, moved));
    ASSERT_TRUE(QFile::link(stolen, scratchName));
    EXPECT_FALSE(own.stillNamed());

    {
        db::OpenOptions reading;
        reading.readOnly = true;
        db::Database company = db::Database::open(work(), reading);
        company.compactInto(scratchName);
    }
    EXPECT_FALSE(QFileInfo::exists(stolen));
    EXPECT_TRUE(isLink(scratchName));
    for (const char* side : {"-journal", "-wal", "-shm"})
        EXPECT_FALSE(QFileInfo::exists(scratchName + QLatin1String(side))) << side;
    db::Database copy = db::Database::open(moved);
    EXPECT_EQ(copy.integrityCheck(), QStringLiteral("ok"));
    db::Recordset row =
        copy.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items"), db::RecordsetType::Snapshot);
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.value(u"Item Name").toText(), QStringLiteral("Ours"));
}

// Another user swaps something else under the scratch name of a restore's copy or of the copy it keeps,
// between its writing and its rename: the run moves nothing of theirs into the company's name nor a kept
// name, says so, and the company is as it was. A second name given to the run's file leaves it the run's
// file (known by its device and number, not by a count of its names), which takes the company's place.
TEST_F(OwnScratchFileTest, OnlyTheFileTheRunWroteTakesTheCompanysName)
{
    struct Case {
        const char* name;
        bool atTheKeptCopy;
        std::function<void(const QString& scratchName, const QString& elsewhere)> swap;
        bool stillTheRunsFile = false;
    };
    const Case cases[] = {
        {"a link put in its place", false,
         [](const QString& scratchName, const QString& elsewhere) {
             QFile::rename(scratchName, elsewhere + QStringLiteral(".ours"));
             QFile::link(elsewhere, scratchName);
         }},
        {"a file of theirs put in its place", false,
         [](const QString& scratchName, const QString& elsewhere) {
             QFile::rename(scratchName, elsewhere + QStringLiteral(".ours"));
             QFile::copy(scratchName + QStringLiteral(".theirs"), scratchName);
         }},
        {"a second name given to it", false,
         [](const QString& scratchName, const QString& elsewhere) {
             ::link(QFile::encodeName(scratchName).constData(), QFile::encodeName(elsewhere).constData());
         },
         true},
        {"a link put in the kept copy's place", true,
         [](const QString& scratchName, const QString& elsewhere) {
             QFile::rename(scratchName, elsewhere + QStringLiteral(".ours"));
             QFile::link(elsewhere, scratchName);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        const QString keeping = scratch::fileFor(kept(), scratch::Work::Keeping);
        QFile::remove(keeping);
        const QString copying = scratch::fileFor(work(), scratch::Work::Copying);
        makeDatabase(copying + QStringLiteral(".theirs"), QStringLiteral("Theirs"));
        const QString other = elsewhere("theirs.db");
        QFile::remove(other);
        QFile::remove(other + QStringLiteral(".ours"));
        bool swapped = false;
        const auto swap = [&](const QString& scratchName) {
            if (!swapped) {
                swapped = true;
                c.swap(scratchName, other);
            }
        };
        if (c.atTheKeptCopy)
            replacement::setNamingHook([&](const QString&) { swap(keeping); });
        else
            replacement::setStepHook([&] {
                if (QFileInfo::exists(copying) && !QFileInfo::exists(keeping))
                    swap(copying);
            });
        QString said;
        try {
            companies::KeptTargets keptCopies(1);
            keptCopies.keep(0, work(), kept());
            companies::copyDatabaseFile(backup(), work(), nullptr, keptCopies[0]);
        } catch (const RuntimeError& refusal) {
            said = refusal.description();
        }
        replacement::setStepHook({});
        replacement::setNamingHook({});

        ASSERT_TRUE(swapped);
        EXPECT_FALSE(isLink(work()));
        EXPECT_FALSE(isLink(kept()));
        if (c.stillTheRunsFile) {
            EXPECT_EQ(said, QString());
            EXPECT_EQ(rowNow(), Restored);
            EXPECT_TRUE(QFileInfo::exists(kept()));
            QFile::remove(kept());
        } else {
            EXPECT_TRUE(said.contains(QStringLiteral("to the file Vesk made there alone")))
                << said.toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("stays as it was"))) << said.toStdString();
            EXPECT_EQ(rowNow(), InTheLog);
            EXPECT_FALSE(QFileInfo::exists(kept()));
        }
        QFile::remove(copying + QStringLiteral(".theirs"));
        ::unlink(QFile::encodeName(copying).constData());
        ::unlink(QFile::encodeName(keeping).constData());
    }
}

// The lock of a replacement under way is removed, renamed or replaced under the run that holds it, and
// another run may then take it: the run stops before it replaces anything, naming its lock.
TEST_F(OwnScratchFileTest, ARunWhoseLockIsTakenAwayStopsBeforeItReplacesAnything)
{
    struct Case {
        const char* name;
        std::function<void(const QString& lock)> change;
    };
    std::optional<runlock::Attempt> another;
    const Case cases[] = {
        {"removed", [](const QString& lock) { QFile::remove(lock); }},
        {"renamed", [](const QString& lock) { QFile::rename(lock, lock + QStringLiteral(".old")); }},
        {"removed and taken by another run",
         [&](const QString& lock) {
             QFile::remove(lock);
             another.emplace(runlock::RunLock::take(lock));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        const QString lock = replacement::lockFor(work());
        int steps = 0;
        replacement::setStepHook([&] {
            if (++steps == 1)
                c.change(lock);
        });
        QString said;
        try {
            companies::copyDatabaseFile(backup(), work(), nullptr, kept());
        } catch (const RuntimeError& refusal) {
            said = refusal.description();
        }
        replacement::setStepHook({});
        if (another) {
            EXPECT_EQ(another->outcome, runlock::Attempt::Outcome::Taken);
        }
        another.reset();

        EXPECT_TRUE(
            said.contains(QStringLiteral("its lock '%1', which this run of Vesk holds while it replaces "
                                         "the file, no longer leads to the file Vesk locked")
                              .arg(lock)))
            << said.toStdString();
        EXPECT_EQ(rowNow(), InTheLog);
        EXPECT_FALSE(QFileInfo::exists(kept()));
        QFile::remove(lock + QStringLiteral(".old"));
    }
}

// A second name of a user's file under the mark's name is not the program's to write: the replacement
// is refused naming it, and the file is as it was.
TEST_F(OwnScratchFileTest, AMarkThatIsASecondNameOfAUsersFileIsNeverWritten)
{
    prepare();
    const QString notes = elsewhere("notes.txt");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the user's notes\n");
    file.close();
    ASSERT_EQ(::link(QFile::encodeName(notes).constData(),
                     QFile::encodeName(replacement::markFor(work())).constData()),
              0);
    QString said;
    try {
        companies::copyDatabaseFile(backup(), work(), nullptr, kept());
    } catch (const RuntimeError& refusal) {
        said = refusal.description();
    }
    EXPECT_TRUE(
        said.contains(QStringLiteral("is a file with more than one name, which Vesk never writes, so Vesk "
                                     "leaves it as it is")))
        << said.toStdString();
    EXPECT_EQ(bytesOf(notes), QByteArray("the user's notes\n"));
    EXPECT_EQ(rowNow(), InTheLog);
}

// The kept copy's name is taken between its choice and the rename: the copy takes the next number and
// the file that took the name stays as it is.
TEST_F(OwnScratchFileTest, AKeptNameTakenBetweenItsChoiceAndTheRenameMovesTheCopyToTheNextNumber)
{
    const QString keeping = scratch::fileFor(kept(), scratch::Work::Keeping);
    QFile copy(keeping);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("the copy");
    copy.close();
    replacement::setNamingHook([&](const QString& chosen) {
        replacement::setNamingHook({});
        QFile taken(chosen);
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.write("taken meanwhile");
    });
    std::error_code error;
    const QString named = replacement::nameKeptCopy(keeping, kept(), error);
    replacement::setNamingHook({});

    EXPECT_EQ(named, path("Vesk.002"));
    EXPECT_FALSE(error);
    EXPECT_EQ(bytesOf(kept()), QByteArray("taken meanwhile"));
    EXPECT_EQ(bytesOf(path("Vesk.002")), QByteArray("the copy"));
}

// A numbered name a link has, one that leads nowhere too, is no free name.
TEST_F(OwnScratchFileTest, ANumberedNameALinkHasIsTaken)
{
    ASSERT_TRUE(QFile::link(elsewhere("nowhere"), path("vesk.001")));
    EXPECT_EQ(companies::firstFreeNumberedName(m_dir.path() + u'/', QStringLiteral("vesk.")),
              path("vesk.002"));
}

// A company shared with a group is restored: the restored company and the copy kept of the one it
// replaced keep its group and its mode, whatever the user's own group and file mask (the groups here
// are none of the test user's own).
TEST_F(OwnScratchFileTest, ARestoredCompanyAndItsKeptCopyKeepTheCompanysGroupAndMode)
{
    struct Case {
        gid_t group;
        mode_t mode;
        mode_t restored; // the company's owner may always read and write it
    };
    const FileMask mask(077);
    for (const Case& c : {Case{65533, 0660, 0660}, Case{65532, 0640, 0640}, Case{65533, 0444, 0644},
                          Case{::getegid(), 0600, 0600}}) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << ", mode " << std::oct << c.mode);
        prepare();
        QFile::remove(scratch::fileFor(kept(), scratch::Work::Keeping));
        giveTo(work(), ::geteuid(), c.group, c.mode);
        QString keptAs;
        {
            companies::KeptTargets keptCopies(1);
            keptCopies.keep(0, work(), kept());
            keptAs = companies::copyDatabaseFile(backup(), work(), nullptr, keptCopies[0]);
        }
        ASSERT_EQ(keptAs, kept());
        EXPECT_EQ(rowNow(), Restored);
        for (const QString& file : {work(), kept()}) {
            SCOPED_TRACE(file.toStdString());
            EXPECT_EQ(statusOf(file).st_gid, c.group);
            EXPECT_EQ(statusOf(file).st_mode & 07777, c.restored);
        }
    }
}

// A backup made into a folder that holds no older backup, plain or zipped, takes the group and mode of the
// company it copies, whatever the user's file mask: a company only its owner may read has a backup only
// its owner may read.
TEST_F(OwnScratchFileTest, ABackupWhereThereWasNoneTakesTheCompanysGroupAndMode)
{
    struct Case {
        const char* name;
        gid_t group;
        mode_t mode;
        bool zipped;
    };
    const FileMask mask(022);
    const QString folder = path("Backup");
    for (const Case& c : {Case{"the owner's alone", ::getegid(), 0600, false},
                          Case{"shared with a group", 65533, 0640, false},
                          Case{"the owner's alone, zipped", ::getegid(), 0600, true}}) {
        SCOPED_TRACE(c.name);
        prepare();
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        giveTo(work(), ::geteuid(), c.group, c.mode);
        const QString made = folder + (c.zipped ? QStringLiteral("/vesk.zip") : QStringLiteral("/vesk.bak"));
        if (c.zipped)
            companies::zipDatabaseFile(work(), made, QStringLiteral("vesk.mdb"));
        else
            companies::copyDatabaseFile(work(), made);
        EXPECT_EQ(statusOf(made).st_gid, c.group);
        EXPECT_EQ(statusOf(made).st_mode & 07777, c.mode);
    }
}

// A plain user restores a company whose group the user is no member of, and so may not give: the
// restored company and the kept copy are of the user's own group, which may do no more with them than
// every other user may, never what the company's group could.
TEST_F(OwnScratchFileTest, AGroupTheUserMayNotGiveLeavesTheFilesNoMoreOpenThanTheCompany)
{
    prepare();
    QFile::remove(scratch::fileFor(kept(), scratch::Work::Keeping));
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0777), 0);
    for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
        giveTo(path(name.toLatin1().constData()), PlainUserId, ::getegid(), 0644);
    giveTo(work(), PlainUserId, 65533, 0664);
    EXPECT_EQ(wordsOfChild(
                  [&] {
                      companies::KeptTargets keptCopies(1);
                      keptCopies.keep(0, work(), kept());
                      companies::copyDatabaseFile(backup(), work(), nullptr, keptCopies[0]);
                  },
                  PlainUserId),
              QStringLiteral("done"));
    EXPECT_EQ(rowNow(), Restored);
    for (const QString& file : {work(), kept()}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(statusOf(file).st_uid, PlainUserId);
        EXPECT_EQ(statusOf(file).st_gid, ::getegid());
        EXPECT_EQ(statusOf(file).st_mode & 07777, mode_t(0644));
    }
}

// A file the run makes as its own is readable and writable by its user alone while it is written,
// whatever the user's file mask; in its place it takes the mode of the file it replaces (its owner may
// always read and write it), or, where there is none, the mode of a new database less the file mask.
TEST_F(OwnScratchFileTest, AnOwnFileIsTheUsersAloneUntilItTakesTheModeOfItsPlace)
{
    struct Case {
        mode_t mask;
        std::optional<mode_t> replaced; // the mode of the file it replaces, if any
        mode_t inPlace;
    };
    const QString made = path("vesk.mdb.copying");
    for (const Case& c :
         {Case{0, std::nullopt, 0644}, Case{022, std::nullopt, 0644}, Case{027, std::nullopt, 0640},
          Case{077, std::nullopt, 0600}, Case{077, 0664, 0664}, Case{0, 0400, 0600}, Case{022, 0606, 0606}}) {
        SCOPED_TRACE(testing::Message()
                     << "mask " << std::oct << c.mask << ", replaced "
                     << (c.replaced ? QString::number(*c.replaced, 8).toStdString() : "none"));
        QFile::remove(work());
        if (c.replaced) {
            makeDatabase(work(), QStringLiteral("Old"));
            ASSERT_EQ(::chmod(QFile::encodeName(work()).constData(), *c.replaced), 0);
        }
        const FileMask mask(c.mask);
        const scratch::OwnFile own(made, work());
        EXPECT_EQ(statusOf(made).st_mode & 07777, mode_t(0600));
        own.takeModeOf(work());
        EXPECT_EQ(statusOf(made).st_mode & 07777, c.inPlace);
        shell::removeDatabaseFile(made);
    }
}

// A zipped backup on a drive that shows every file as one user's (FAT, exFAT or NTFS mounted with uid=, a
// bindfs folder mapping owners), run by another user: here a plain user whose files are made as the
// administrator's (its file system user), so that each file the run makes shows another owner than the
// user it runs as. The archive is made as it is everywhere else, and nothing of the run's is left beside it.
TEST_F(OwnScratchFileTest, AZippedBackupOnADriveOfOneOwnerIsMadeAndLeavesNothing)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a drive of one owner needs the administrator to stand for it";
    makeDatabase(work(), Restored);
    // Such a drive lets every user read and write every file (mounted with umask=0).
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(work()).constData(), 0666), 0);
    const QString zip = path("vesk.zip");
    const QString said = wordsOfChild([&] {
        if (::setresuid(PlainUserId, PlainUserId, 0) != 0)
            throw RuntimeError(1, QStringLiteral("no plain user"));
        ::setfsuid(0);
        if (::setfsuid(uid_t(-1)) != 0)
            throw RuntimeError(1, QStringLiteral("no file system user"));
        companies::zipDatabaseFile(work(), zip, QStringLiteral("vesk.mdb"));
    });
    EXPECT_EQ(said.toStdString(), "done");
    QStringList left;
    for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
        if (scratch::isScratchName(name))
            left << name;
    EXPECT_EQ(left.join(u' ').toStdString(), "");
    companies::unzipDatabaseFile(zip, QStringLiteral("vesk.mdb"), path("unzipped.mdb"), {});
    db::Database unzipped = db::Database::open(path("unzipped.mdb"));
    db::Recordset row =
        unzipped.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items"), db::RecordsetType::Snapshot);
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.value(u"Item Name").toText(), Restored);
}

// Another user's file under a zipped backup's work names before it starts, in a folder where the run's
// user may remove it (no sticky bit): the archive it writes, and the copy it packs with that copy's journal
// and logs. The run removes none of them: each stays with its bytes and its owner, and a name the run
// needs stops it, naming the file, its owner and who may move it; the older archive stays as it was.
TEST_F(OwnScratchFileTest, AnotherUsersFileUnderAZippedBackupsNamesStays)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's file needs the administrator to make it";
    struct Case {
        const char* name;
        bool needed; // the run writes under that name
    };
    const Case cases[] = {
        {"vesk.zip.zipping", true},      {"vesk.zip.copying", true},      {"vesk.zip.copying-journal", false},
        {"vesk.zip.copying-wal", false}, {"vesk.zip.copying-shm", false},
    };
    const QString zip = path("vesk.zip");
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0777), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(path(name.toLatin1().constData()));
        makeDatabase(work(), Restored);
        companies::zipDatabaseFile(work(), zip, QStringLiteral("vesk.mdb"));
        giveTo(zip, PlainUserId, PlainUserId, 0644);
        giveTo(work(), PlainUserId, PlainUserId, 0644);
        const QByteArray older = bytesOf(zip);
        const QString theirs = path(c.name);
        {
            QFile file(theirs);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.name);
        }
        giveTo(theirs, OtherUserId, OtherUserId, 0644);

        const QString said = wordsOfChild(
            [&] { companies::zipDatabaseFile(work(), zip, QStringLiteral("vesk.mdb")); }, PlainUserId);

        EXPECT_EQ(bytesOf(theirs), QByteArray(c.name));
        EXPECT_EQ(statusOf(theirs).st_uid, OtherUserId);
        if (!c.needed) {
            EXPECT_EQ(said.toStdString(), "done");
            continue;
        }
        EXPECT_TRUE(said.contains(
            QStringLiteral(
                "is no file of Vesk's (it is a file of the user '%1', which Vesk may not remove), so "
                "Vesk leaves it as it is; the file stays as it was.  Have the user '%1', whose file "
                "it is, or an administrator move '%2' out of the folder, then try again.")
                .arg(runlock::userName(OtherUserId), theirs)))
            << said.toStdString();
        EXPECT_EQ(bytesOf(zip), older);
    }
}

// Another user's file under the name of a work file's journal, which a plain user running the work may not
// write: it is no journal of the run's file (whose journal and log have no names), so no change is left half
// made there. The backup, the restore, the copy a restore keeps and the repair are made, and it stays with
// its bytes and its owner.
TEST_F(OwnScratchFileTest, AnotherUsersFileUnderAWorkFilesJournalNameIsNoJournalOfIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's file needs the administrator to make it";
    struct Case {
        const char* journal;
        std::function<void()> work;
    };
    const Case cases[] = {
        {"vesk.bak.copying-journal", [this] { companies::copyDatabaseFile(work(), backup()); }},
        {"vesk.mdb.copying-journal", [this] { companies::copyDatabaseFile(backup(), work()); }},
        {"Vesk.001.keeping-journal",
         [this] {
             companies::KeptTargets keptCopies(1);
             keptCopies.keep(0, work(), kept());
         }},
        {"vesk.mdb.compacting-journal",
         [this] {
             const companies::RepairOutcome outcome = companies::RepairDatabaseFile(work(), {false, true});
             if (!outcome.succeeded)
                 throw RuntimeError(75, outcome.problem);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.journal);
        prepare();
        QFile::remove(scratch::fileFor(kept(), scratch::Work::Keeping));
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0777), 0);
        for (const QString& file : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            giveTo(path(file.toLatin1().constData()), PlainUserId, PlainUserId, 0644);
        const QString theirs = path(c.journal);
        {
            QFile file(theirs);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("theirs");
        }
        giveTo(theirs, OtherUserId, OtherUserId, 0644);

        EXPECT_EQ(wordsOfChild(c.work, PlainUserId).toStdString(), "done");

        EXPECT_EQ(bytesOf(theirs), QByteArray("theirs"));
        EXPECT_EQ(statusOf(theirs).st_uid, OtherUserId);
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0700), 0);
        QFile::remove(theirs);
    }
}

// The bytes the program copies itself go into the file the run made, whatever its name leads to by
// then: another user's file put under the name stays as it was.
TEST_F(OwnScratchFileTest, ACopyIsWrittenIntoTheRunsOwnFileNotByItsName)
{
    makeDatabase(backup(), Restored);
    const QString scratchName = scratch::fileFor(work(), scratch::Work::Copying);
    const QString moved = path("moved.mdb");
    const scratch::OwnFile own(scratchName, work());
    ASSERT_TRUE(QFile::rename(scratchName, moved));
    QFile theirs(scratchName);
    ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    theirs.write("theirs");
    theirs.close();

    companies::copyFileInto(backup(), scratchName);
    EXPECT_EQ(bytesOf(scratchName), QByteArray("theirs"));
    EXPECT_EQ(bytesOf(moved), bytesOf(backup()));
}

// A disk with no room left under the run's own file is told as a full disk (the engine's 3026, which
// the program tells as "Disk Full Error"), not as a disk that failed.
TEST_F(OwnScratchFileTest, AFullDiskUnderAnOwnFileIsToldAsAFullDisk)
{
    makeDatabase(backup(), Restored);
    const QString scratchName = scratch::fileFor(work(), scratch::Work::Copying);
    const scratch::OwnFile own(scratchName, work());
    // The descriptor the run keeps now leads to a device that has no room for any byte.
    const int full = ::open("/dev/full", O_RDWR | O_CLOEXEC);
    ASSERT_GE(full, 0);
    ASSERT_GE(::dup3(full, own.descriptor(), O_CLOEXEC), 0);
    ::close(full);
    std::optional<int> failure;
    try {
        db::OpenOptions reading;
        reading.readOnly = true;
        db::Database source = db::Database::open(backup(), reading);
        source.compactInto(scratchName);
    } catch (const RuntimeError& error) {
        failure = error.number();
    }
    EXPECT_EQ(failure, db::dberr::DiskFull);
}

} // namespace

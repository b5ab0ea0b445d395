// A run lock: only a regular file the program made is a lock; a run holds it only while its name leads
// to the file it locked; whose computer a lock is comes from the machine id; and the system's lock is
// one that other computers' runs on a shared folder see.
#include "platform/runtime/RunLock.h"

#include <chrono>
#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <QTemporaryDir>

namespace {

using namespace vesk;

constexpr uid_t PlainUserId = 65534;
using runlock::Attempt;
using runlock::RunLock;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// What `work` comes to in a child process, which ends it should it not come back within ten seconds: a
// take that waits on something for good fails the test instead of hanging it.
int exitOfChild(const std::function<int()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(10);
        _exit(work());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

class RunLockTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return QDir(m_dir.path()).filePath(QString::fromLatin1(name)); }
    QString lock() const { return path("vesk.mdb.replacing.lock"); }

    QTemporaryDir m_dir;
};

// Under the lock's name lies no file the program made: it is neither followed, written, emptied nor
// removed, a pipe is not waited on, and the run is told what lies there.
TEST_F(RunLockTest, OnlyARegularFileIsTakenAsALock)
{
    const QByteArray users = "the notes of another user, 37 bytes.\n";
    ASSERT_EQ(users.size(), 37);
    struct Case {
        const char* name;
        std::function<void(const QString& lock, const QString& elsewhere)> make;
        const char* words;
        // Taken by a plain user, in a folder shared with the sticky bit (every user may make a file in
        // it, only its owner remove it), where what lies there is another user's.
        bool shared = false;
    };
    const Case cases[] = {
        {"a link to a file of the user's",
         [](const QString& lock, const QString& elsewhere) { ASSERT_TRUE(QFile::link(elsewhere, lock)); },
         "it is a symbolic link, which Vesk never writes through nor removes"},
        {"another user's link in a shared folder to a file every user may write",
         [](const QString& lock, const QString& elsewhere) {
             ASSERT_TRUE(QFile::link(elsewhere, lock));
             ASSERT_TRUE(QFile::setPermissions(elsewhere, QFile::Permissions(0x6666)));
         },
         "it is a symbolic link, which Vesk never writes through nor removes", true},
        {"a link to no file",
         [](const QString& lock, const QString& elsewhere) {
             ASSERT_TRUE(QFile::remove(elsewhere));
             ASSERT_TRUE(QFile::link(elsewhere, lock));
         },
         "it is a symbolic link, which Vesk never writes through nor removes"},
        {"a named pipe",
         [](const QString& lock, const QString&) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0666), 0);
         },
         "it is a named pipe, not a file Vesk made"},
        {"another user's named pipe in a shared folder",
         [](const QString& lock, const QString&) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0644), 0);
         },
         "it is a named pipe, not a file Vesk made", true},
        {"a folder", [](const QString& lock, const QString&) { ASSERT_TRUE(QDir().mkdir(lock)); },
         "it is a folder, not a file Vesk made"},
        {"a second name of a file of the user's",
         [](const QString& lock, const QString& elsewhere) {
             ASSERT_EQ(::link(QFile::encodeName(elsewhere).constData(), QFile::encodeName(lock).constData()),
                       0);
         },
         "it is a file with more than one name, which Vesk never writes nor removes"},
        {"another user's second name in a shared folder of a file every user may write",
         [](const QString& lock, const QString& elsewhere) {
             ASSERT_TRUE(QFile::setPermissions(elsewhere, QFile::Permissions(0x6666)));
             ASSERT_EQ(::link(QFile::encodeName(elsewhere).constData(), QFile::encodeName(lock).constData()),
                       0);
         },
         "it is a file with more than one name, which Vesk never writes nor removes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        QTemporaryDir other;
        const QString lock = QDir(folder.path()).filePath(QStringLiteral("vesk.mdb.replacing.lock"));
        const QString elsewhere = QDir(other.path()).filePath(QStringLiteral("notes.txt"));
        writeFile(elsewhere, users);
        c.make(lock, elsewhere);
        const bool linked = QFileInfo(lock).isSymLink();
        const bool wasThere = QFileInfo::exists(elsewhere);
        struct stat before = {};
        ::lstat(QFile::encodeName(lock).constData(), &before);

        if (c.shared) {
            if (geteuid() != 0)
                continue; // another user's file needs the administrator to make it
            ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 01777), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(other.path()).constData(), 0777), 0);
        }
        const int taken = exitOfChild([&] {
            if (c.shared && ::setresuid(PlainUserId, PlainUserId, PlainUserId) != 0)
                return 3;
            const Attempt attempt = RunLock::take(lock);
            if (attempt.outcome != Attempt::Outcome::LeftOver)
                return 1;
            return attempt.error.message() == c.words ? 0 : 2;
        });
        EXPECT_EQ(taken, 0);
        EXPECT_FALSE(RunLock::holderOf(lock).has_value());

        EXPECT_EQ(QFileInfo(lock).isSymLink(), linked);
        EXPECT_TRUE(linked || QFileInfo::exists(lock));
        struct stat after = {};
        EXPECT_EQ(::lstat(QFile::encodeName(lock).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(QFileInfo::exists(elsewhere), wasThere);
        if (wasThere) {
            EXPECT_EQ(bytesOf(elsewhere), users);
        }
    }
}

// What an earlier version left while it took a lock over goes with the next take only where it is a
// file; a link under that name stays, and so does the file it leads to.
TEST_F(RunLockTest, ALinkUnderTheNameOfAnEarlierTakeoverStays)
{
    const QString takeover = lock() + QStringLiteral(".rmlock");
    const QString elsewhere = path("notes.txt");
    writeFile(elsewhere, "notes");
    ASSERT_TRUE(QFile::link(elsewhere, takeover));
    {
        const Attempt attempt = RunLock::take(lock());
        ASSERT_EQ(attempt.outcome, Attempt::Outcome::Taken);
    }
    EXPECT_TRUE(QFileInfo(takeover).isSymLink());
    EXPECT_EQ(bytesOf(elsewhere), QByteArray("notes"));
}

// A run that made the lock file stalls before it locks it, long enough for another run to take the file
// for one left over, remove it and make its own: the first then locks a file the name no longer leads
// to, which is nobody's lock, and finds the second run's.
TEST_F(RunLockTest, ARunThatLockedAFileNoLongerNamedHoldsNoLock)
{
    Attempt second;
    runlock::setMadeHook([&] {
        runlock::setMadeHook({});
        second = RunLock::take(lock());
    });
    const Attempt first = RunLock::take(lock());
    runlock::setMadeHook({});

    ASSERT_EQ(second.outcome, Attempt::Outcome::Taken);
    EXPECT_EQ(first.outcome, Attempt::Outcome::InUse);
    EXPECT_EQ(first.lock, nullptr);
}

// A run that found a lock left over stalls after it opened it, long enough for another run to remove it
// and make and lock its own: the first then locks the file no longer named, which is nobody's lock, and
// must find the second run's rather than take the name for the left-over file's and remove it.
TEST_F(RunLockTest, ARunThatLockedAFoundLockNoLongerNamedLeavesTheNewOneAlone)
{
    writeFile(lock(), "4242\nvesk\n" + QSysInfo::machineHostName().toUtf8() + "\n" +
                          QSysInfo::machineUniqueId() + "\n");
    Attempt second;
    struct stat made = {};
    runlock::setFoundHook([&] {
        runlock::setFoundHook({});
        ASSERT_TRUE(QFile::remove(lock()));
        second = RunLock::take(lock());
        ::lstat(QFile::encodeName(lock()).constData(), &made);
    });
    const Attempt first = RunLock::take(lock());
    runlock::setFoundHook({});

    ASSERT_EQ(second.outcome, Attempt::Outcome::Taken);
    EXPECT_EQ(first.outcome, Attempt::Outcome::InUse);
    EXPECT_EQ(first.lock, nullptr);
    struct stat now = {};
    ASSERT_EQ(::lstat(QFile::encodeName(lock()).constData(), &now), 0);
    EXPECT_EQ(now.st_ino, made.st_ino);
}

// A lock names its run by four lines: the process, the program, the computer's name and its machine id,
// by which another computer's run tells whose lock it is.
TEST_F(RunLockTest, ALockNamesItsProcessProgramComputerAndMachine)
{
    const Attempt taken = RunLock::take(lock());
    ASSERT_EQ(taken.outcome, Attempt::Outcome::Taken);
    const QList<QByteArray> lines = bytesOf(lock()).split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0].toLongLong(), qint64(::getpid()));
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_EQ(lines[2], QSysInfo::machineHostName().toUtf8());
    EXPECT_EQ(lines[3], QSysInfo::machineUniqueId());
}

// A lock's name that another program or user removed, renamed or replaced under its holder no longer
// leads to the file the run locked: the run knows it no longer holds the lock (another run may now take
// the name as its own).
TEST_F(RunLockTest, AHolderKnowsWhenItsLocksNameNoLongerLeadsToItsFile)
{
    struct Case {
        const char* name;
        std::function<void(const QString& lock)> change;
    };
    const Case cases[] = {
        {"removed", [](const QString& lock) { ASSERT_TRUE(QFile::remove(lock)); }},
        {"renamed",
         [](const QString& lock) { ASSERT_TRUE(QFile::rename(lock, lock + QStringLiteral(".old"))); }},
        {"replaced by another file",
         [](const QString& lock) {
             ASSERT_TRUE(QFile::remove(lock));
             writeFile(lock, "4711\nvesk\nthe-office-pc\n");
         }},
        {"given a second name",
         [](const QString& lock) {
             ASSERT_EQ(::link(QFile::encodeName(lock).constData(),
                              QFile::encodeName(lock + QStringLiteral(".second")).constData()),
                       0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString lock = QDir(folder.path()).filePath(QStringLiteral("vesk.mdb.replacing.lock"));
        const Attempt taken = RunLock::take(lock);
        ASSERT_EQ(taken.outcome, Attempt::Outcome::Taken);
        EXPECT_TRUE(taken.lock->stillNamed());
        c.change(lock);
        EXPECT_FALSE(taken.lock->stillNamed());
    }
}

// Whose computer a lock no process holds is: by the machine id, whatever the computer is called now;
// by the computer's name for a lock without one. Another computer's lock is its run's while young.
TEST_F(RunLockTest, ALockIsThisComputersByItsMachineId)
{
    const QByteArray machine = QSysInfo::machineUniqueId();
    if (machine.isEmpty())
        GTEST_SKIP() << "this computer has no machine id";
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    struct Case {
        const char* name;
        QByteArray text;
        Attempt::Outcome outcome;
        const char* otherComputer;
    };
    const Case cases[] = {
        {"this machine under the name it had", "4242\nvesk\nold-name-of-this-pc\n" + machine + "\n",
         Attempt::Outcome::Taken, ""},
        {"another machine under this computer's name", "4242\nvesk\n" + host + "\n0123456789abcdef\n",
         Attempt::Outcome::InUse, host.constData()},
        {"another machine under another name", "4242\nvesk\nthe-office-pc\n0123456789abcdef\n",
         Attempt::Outcome::InUse, "the-office-pc"},
        {"no machine id, this computer's name", "4242\nvesk\n" + host + "\n", Attempt::Outcome::Taken, ""},
        {"no machine id, another name", "4242\nvesk\nthe-office-pc\n", Attempt::Outcome::InUse,
         "the-office-pc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(lock(), c.text);
        const Attempt attempt = RunLock::take(lock());
        EXPECT_EQ(attempt.outcome, c.outcome);
        EXPECT_EQ(attempt.otherComputer, QString::fromUtf8(c.otherComputer));
        const std::optional<runlock::Holder> holder = RunLock::holderOf(lock());
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(holder->ofThisComputer, c.outcome == Attempt::Outcome::Taken);
        QFile::remove(lock());
    }
}

// Who holds a lock, as the start tells it of another computer's: the computer, the process, the user
// whose file it is and the time it was last renewed.
TEST_F(RunLockTest, TheHolderOfALockIsReadWithoutTakingIt)
{
    writeFile(lock(), "4242\nvesk\nthe-office-pc\n0123456789abcdef\n");
    const auto renewed = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    std::filesystem::last_write_time(lock().toStdString(), renewed);
    const std::optional<runlock::Holder> holder = RunLock::holderOf(lock());
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->process, 4242);
    EXPECT_EQ(holder->program, QStringLiteral("vesk"));
    EXPECT_EQ(holder->computer, QStringLiteral("the-office-pc"));
    EXPECT_EQ(holder->user, QFileInfo(lock()).owner());
    EXPECT_FALSE(holder->ofThisComputer);
    EXPECT_EQ(holder->renewed.toSecsSinceEpoch(), QFileInfo(lock()).lastModified().toSecsSinceEpoch());
    EXPECT_EQ(RunLock::take(lock()).outcome, Attempt::Outcome::InUse);
}

// The system's lock is one a shared folder's file system carries between computers, a record lock: a
// run of another computer holding it there shows here as a process's record lock on the file. And it
// belongs to the open file: this process opening and closing the file again lets nothing go.
TEST_F(RunLockTest, TheSystemsLockIsARecordLockThatStaysWithTheOpenFile)
{
    {
        SCOPED_TRACE("another process's record lock");
        writeFile(lock(), "4242\nvesk\n" + QSysInfo::machineHostName().toUtf8() + "\n" +
                              QSysInfo::machineUniqueId() + "\n");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t holder = fork();
        if (holder == 0) {
            alarm(30);
            const int descriptor = ::open(QFile::encodeName(lock()).constData(), O_RDWR);
            struct flock record = {};
            record.l_type = F_WRLCK;
            record.l_whence = SEEK_SET;
            const char locked = ::fcntl(descriptor, F_SETLK, &record) == 0 ? 'y' : 'n';
            (void)::write(ready[1], &locked, 1);
            pause();
            _exit(0);
        }
        char locked = 0;
        ASSERT_EQ(::read(ready[0], &locked, 1), 1);
        ASSERT_EQ(locked, 'y');
        EXPECT_EQ(RunLock::take(lock()).outcome, Attempt::Outcome::InUse);
        EXPECT_TRUE(QFileInfo::exists(lock()));
        ::kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        QFile::remove(lock());
    }
    {
        SCOPED_TRACE("the file opened and closed again by the run that holds it");
        const Attempt held = RunLock::take(lock());
        ASSERT_EQ(held.outcome, Attempt::Outcome::Taken);
        const int again = ::open(QFile::encodeName(lock()).constData(), O_RDWR);
        ASSERT_GE(again, 0);
        ::close(again);
        const int other = exitOfChild([&] {
            // A child of its own: the locks the parent holds are not its own to hold.
            return RunLock::take(lock()).outcome == Attempt::Outcome::InUse ? 0 : 1;
        });
        EXPECT_EQ(other, 0);
    }
}

} // namespace

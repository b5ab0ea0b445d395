#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>

#include <sys/stat.h>

#include <QDateTime>
#include <QString>

// A lock file that tells every run of the program, of any user and on any computer that shares its
// folder, that one run holds what the file stands for. It holds the run's process number, program,
// computer name and machine id, a line each:
//
//   4711
//   vesk
//   kitchen-pc
//   3f2a...
//
// and the run holds the system's lock on it (a record lock of the open file, which local file systems
// and shared folders' file systems alike honour and carry to other computers) from the moment it makes
// it, as long as the name still leads to the file it locked. Who finds the file decides whose it is:
// - a lock on which a process holds the system's lock is that process's run's;
// - a lock that names another computer (by its machine id; one without, by the computer's name) is that
//   computer's run's while its time is no older than a live
//   run's lock may be (RunLock::OldestLive): the run renews its lock's time every RunLock::RenewEvery
//   while it holds it, and the system's lock of another computer may not reach this one;
// - any other lock is left over (a run killed, or one that could not remove it as it ended), whether or
//   not this run may remove it: it is removed and made anew, or, where it cannot be removed but may be
//   written, taken as it stands (this run's owner written into it; it is emptied when let go). A lock
//   without an owner (a run killed between making it and writing itself into it) is looked at again a
//   quarter of a second later.
// The file is never removed without the system's lock on it, which a live owner holds, and only once
// it is known to be the file found (a run may have made it anew meanwhile). Its permissions let every
// user write it, so that a run of another user may take it over. Only a regular file of one name is a
// lock: a symbolic link is never followed, written nor removed, a named pipe is not waited on, and a file
// with another name beside it (a hard link of a file of the user's) is never opened to be emptied nor
// written; each is no run's, and a run that must take the lock is refused, in words that say what lies
// there. A run that holds a lock looks, before each step that replaces anything, whether the lock's name
// still leads to its file (RunLock::stillNamed): another program or user may have removed, renamed or
// replaced it, and another run may hold a lock of its own then; the run stops before that step.
namespace vesk::runlock {

class RunLock;

// What trying to take a lock came to.
struct Attempt {
    enum class Outcome {
        Taken,    // this run holds it (`lock`)
        InUse,    // another run holds it
        LeftOver, // no run holds it, but this run can neither remove it nor write it (`error` says why)
        NotMade,  // there is none, and none can be made there (a folder that may not be written: `error`)
    };
    Outcome outcome = Outcome::NotMade;
    std::unique_ptr<RunLock> lock;
    // With InUse: the other computer whose run holds it, by its name; empty for a run of this computer.
    QString otherComputer;
    std::error_code error;
};

// Who a lock names, as its file tells, and when its run last renewed it.
struct Holder {
    qint64 process = 0;
    QString program;
    QString computer;
    QString user; // whose file it is
    QDateTime renewed;
    bool ofThisComputer = true;
};

// A lock this run holds; it goes (removed, or emptied where it may not be removed) with the object.
class RunLock {
public:
    // How often a run renews the time of the locks it holds.
    static constexpr std::chrono::seconds RenewEvery{30};
    // The age past which a lock of another computer is no live run's: its run renews it ten times meanwhile,
    // and the computers' clocks may differ by a minute or two.
    static constexpr std::chrono::minutes OldestLive{5};

    // Tries once to take the lock `path`, taking over one that is left over.
    static Attempt take(const QString& path);

    // Who the lock `path` names, read without taking it; nothing where no regular file there names a run.
    static std::optional<Holder> holderOf(const QString& path);

    // Whether the lock's name still leads to the file this run locked, and to it alone: another program
    // or user may have removed, renamed or replaced it, and another run may then hold a lock of its own.
    bool stillNamed() const;

    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

private:
    RunLock(QString path, int descriptor, bool adopted);

    QString m_path;
    int m_descriptor;
    bool m_adopted; // taken as it stood: it could not be removed
};

// What stands under a name that is no regular file of one name (`status`, not following a link: a
// symbolic link, a named pipe, a folder, a device, a file with another name beside it), as the error a
// run that must take it is refused with; its message says what it is ("it is a symbolic link, which Vesk
// never writes through nor removes").
std::error_code whatLiesUnder(const struct stat& status);

// The name of the user `user`, or its number where the system knows no name for it.
QString userName(uid_t user);

// Whether `why`, the error of an attempt left over, says that what lies under the lock's name is no
// regular file (a link, a named pipe, a folder, a device), which no run may take as its lock.
bool isNoLockFile(const std::error_code& why);

// For tests alone: `hook` runs once a run has made a lock file and before it takes the system's lock on
// it, so that a test can act as another run does meanwhile. An empty function removes it.
void setMadeHook(std::function<void()> hook);

// For tests alone: `hook` runs once a run has opened a lock file it found and before it takes the
// system's lock on it. An empty function removes it.
void setFoundHook(std::function<void()> hook);

} // namespace vesk::runlock

#include "platform/runtime/RunLock.h"

#include <cerrno>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QSysInfo>

namespace vesk::runlock {

namespace {

// Longer than a run takes between making a lock file and writing its owner into it, under any load.
constexpr std::chrono::milliseconds OwnerBeingWritten{250};
// How long a run that made a lock waits for the system's lock on it, which another run looking at the
// new file holds for a moment.
constexpr int LockTries = 50;
constexpr std::chrono::milliseconds LockTryEvery{10};

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// The system's lock on a lock file: flock, which every process of this computer sees, and where the file
// is open for writing a POSIX record lock too, which a shared folder's file system may carry to other
// computers (one without record locks has the flock alone). False when another process holds either.
bool lockSystem(int descriptor, bool writable)
{
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        return false;
    if (!writable)
        return true;
    struct flock record = {};
    record.l_type = F_WRLCK;
    record.l_whence = SEEK_SET;
    if (::fcntl(descriptor, F_SETLK, &record) != 0 && (errno == EACCES || errno == EAGAIN)) {
        ::flock(descriptor, LOCK_UN);
        return false;
    }
    return true;
}

bool sameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether `descriptor` is the file named `name` now: a run may have removed the one opened and made
// another meanwhile.
bool isStillNamed(int descriptor, const QByteArray& name)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(descriptor, &opened) == 0 && ::stat(name.constData(), &named) == 0 &&
           sameFile(opened, named);
}

// Who a lock names; a lock of an earlier version names the same three first lines.
struct Owner {
    qint64 process = 0;
    QString computer;
    QByteArray machine;

    bool ofThisComputer() const
    {
        if (computer.isEmpty())
            return true;
        const QByteArray thisMachine = QSysInfo::machineUniqueId();
        return computer == QSysInfo::machineHostName() &&
               (machine.isEmpty() || thisMachine.isEmpty() || machine == thisMachine);
    }
};

std::optional<Owner> readOwner(int descriptor)
{
    char text[1024];
    const ssize_t read = ::pread(descriptor, text, sizeof text, 0);
    if (read <= 0)
        return std::nullopt;
    const QList<QByteArray> lines = QByteArray(text, int(read)).split('\n');
    Owner owner;
    bool numbered = false;
    owner.process = lines.value(0).toLongLong(&numbered);
    if (!numbered || owner.process <= 0 || lines.size() < 3)
        return std::nullopt;
    owner.computer = QString::fromUtf8(lines.value(2));
    owner.machine = lines.value(3);
    return owner;
}

QByteArray ownerText()
{
    QString program = QCoreApplication::applicationName();
    if (program.isEmpty())
        program = QStringLiteral("vesk");
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n';
}

bool writeOwner(int descriptor)
{
    const QByteArray text = ownerText();
    return ::ftruncate(descriptor, 0) == 0 &&
           ::pwrite(descriptor, text.constData(), size_t(text.size()), 0) == ssize_t(text.size());
}

// How long ago the file was last written (its run renews that time while it holds it).
std::chrono::seconds age(int descriptor)
{
    struct stat file = {};
    if (::fstat(descriptor, &file) != 0)
        return std::chrono::seconds::max();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now) - std::chrono::seconds(file.st_mtim.tv_sec);
}

// The file an earlier version made while it took a lock over ("<lock>.rmlock"), which a kill in the
// middle left: it goes once no process holds the system's lock on it.
void removeTakeoverLeftOf(const QByteArray& lock)
{
    const QByteArray name = lock + ".rmlock";
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && isStillNamed(descriptor, name))
        ::unlink(name.constData());
    ::close(descriptor);
}

// The locks this run holds, by their descriptors, whose time the renewing thread renews. The guard is a
// plain mutex that a fork takes and gives back on both sides, so that a child never starts with it held
// by a thread it does not have; the child starts a renewing thread of its own when it takes a lock.
pthread_mutex_t heldGuard = PTHREAD_MUTEX_INITIALIZER;

struct Held {
    std::set<int> descriptors;
    bool renewing = false;
};

// Never destroyed: the renewing thread may still run while the program ends.
Held& held()
{
    static Held* locks = new Held;
    return *locks;
}

[[noreturn]] void renewForEver()
{
    for (;;) {
        std::this_thread::sleep_for(RunLock::RenewEvery);
        pthread_mutex_lock(&heldGuard);
        for (const int descriptor : held().descriptors)
            ::futimens(descriptor, nullptr);
        pthread_mutex_unlock(&heldGuard);
    }
}

void hold(int descriptor)
{
    static const int forks =
        pthread_atfork([] { pthread_mutex_lock(&heldGuard); }, [] { pthread_mutex_unlock(&heldGuard); },
                       [] {
                           held().renewing = false;
                           pthread_mutex_unlock(&heldGuard);
                       });
    (void)forks;
    pthread_mutex_lock(&heldGuard);
    held().descriptors.insert(descriptor);
    if (!held().renewing) {
        try {
            std::thread(renewForEver).detach();
            held().renewing = true;
        } catch (const std::system_error&) {
            // No thread to be had: the locks are not renewed, which only another computer's run notices.
        }
    }
    pthread_mutex_unlock(&heldGuard);
}

Attempt outcome(Attempt::Outcome outcome, std::error_code error = {}, QString otherComputer = {})
{
    Attempt attempt;
    attempt.outcome = outcome;
    attempt.error = error;
    attempt.otherComputer = std::move(otherComputer);
    return attempt;
}

} // namespace

RunLock::RunLock(QString path, int descriptor, bool adopted)
    : m_path(std::move(path)), m_descriptor(descriptor), m_adopted(adopted)
{
    hold(m_descriptor);
}

RunLock::~RunLock()
{
    pthread_mutex_lock(&heldGuard);
    held().descriptors.erase(m_descriptor);
    // Removed while the system's lock still keeps every other run off it; one that cannot be removed is
    // emptied, so that it names no run that another computer would wait for.
    if (m_adopted || ::unlink(QFile::encodeName(m_path).constData()) != 0)
        (void)::ftruncate(m_descriptor, 0);
    ::close(m_descriptor);
    pthread_mutex_unlock(&heldGuard);
}

Attempt RunLock::take(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    bool lookedAgain = false;
    // A lock removed or made anew by another run meanwhile is looked at again, a few times.
    for (int round = 0; round < 8; ++round) {
        const int made = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (made >= 0) {
            ::fchmod(made, 0666);
            bool locked = lockSystem(made, true);
            for (int tries = 0; !locked && tries < LockTries; ++tries) {
                std::this_thread::sleep_for(LockTryEvery);
                locked = lockSystem(made, true);
            }
            if (!locked) {
                ::close(made);
                return outcome(Attempt::Outcome::InUse);
            }
            if (!writeOwner(made)) {
                const std::error_code why = lastError();
                ::unlink(name.constData());
                ::close(made);
                return outcome(Attempt::Outcome::NotMade, why);
            }
            removeTakeoverLeftOf(name);
            Attempt taken = outcome(Attempt::Outcome::Taken);
            taken.lock.reset(new RunLock(path, made, false));
            return taken;
        }
        if (errno != EEXIST)
            return outcome(Attempt::Outcome::NotMade, lastError());

        // A lock is there: opened for writing where this user may, so that the system's lock reaches
        // other computers and an owner can be written into it.
        bool writable = true;
        int found = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        if (found < 0 && errno != ENOENT) {
            writable = false;
            found = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        }
        if (found < 0) {
            if (errno == ENOENT)
                continue;
            return outcome(Attempt::Outcome::LeftOver, lastError());
        }
        const std::optional<Owner> named = readOwner(found);
        if (!lockSystem(found, writable)) {
            ::close(found);
            return outcome(Attempt::Outcome::InUse, {},
                           named && !named->ofThisComputer() ? named->computer : QString());
        }
        if (!isStillNamed(found, name)) {
            ::close(found);
            continue;
        }
        const std::optional<Owner> owner = readOwner(found);
        if (!owner && !lookedAgain) {
            ::close(found);
            std::this_thread::sleep_for(OwnerBeingWritten);
            lookedAgain = true;
            continue;
        }
        if (owner && !owner->ofThisComputer() && age(found) <= OldestLive) {
            ::close(found);
            return outcome(Attempt::Outcome::InUse, {}, owner->computer);
        }
        // Left over: removed and made anew, or taken as it stands where it may not be removed.
        removeTakeoverLeftOf(name);
        if (::unlink(name.constData()) == 0) {
            ::close(found);
            continue;
        }
        const std::error_code why = lastError();
        if (writable && writeOwner(found)) {
            Attempt taken = outcome(Attempt::Outcome::Taken);
            taken.lock.reset(new RunLock(path, found, true));
            return taken;
        }
        ::close(found);
        return outcome(Attempt::Outcome::LeftOver, why);
    }
    return outcome(Attempt::Outcome::InUse);
}

} // namespace vesk::runlock

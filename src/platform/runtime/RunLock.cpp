#include "platform/runtime/RunLock.h"

#include <cerrno>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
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

// What runs once a lock file is made, before it is locked (setMadeHook, for tests alone).
std::function<void()>& madeHook()
{
    static std::function<void()> hook;
    return hook;
}

// What runs once a lock file found is opened, before it is locked (setFoundHook, for tests alone).
std::function<void()>& foundHook()
{
    static std::function<void()> hook;
    return hook;
}

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// What lies under a lock's name that is no file this program made there.
enum class NotALock { Link = 1, Pipe, Folder, Other, Linked };

// Why such a name is not taken as a lock, in words that say what it is.
class NotALockCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "vesk.runlock"; }
    std::string message(int condition) const override
    {
        switch (NotALock(condition)) {
        case NotALock::Link:
            return "it is a symbolic link, which Vesk never writes through nor removes";
        case NotALock::Pipe:
            return "it is a named pipe, not a file Vesk made";
        case NotALock::Folder:
            return "it is a folder, not a file Vesk made";
        case NotALock::Linked:
            return "it is a file with more than one name, which Vesk never writes nor removes";
        case NotALock::Other:
            break;
        }
        return "it is a device or socket, not a file Vesk made";
    }
};

const NotALockCategory& notALockCategory()
{
    static const NotALockCategory category;
    return category;
}

} // namespace

bool isNoLockFile(const std::error_code& why)
{
    return why.category() == notALockCategory();
}

QString userName(uid_t user)
{
    struct passwd entry = {};
    struct passwd* found = nullptr;
    char names[4096];
    if (::getpwuid_r(user, &entry, names, sizeof names, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(user);
}

namespace {

std::error_code notALock(const struct stat& file)
{
    NotALock kind = NotALock::Other;
    if (S_ISREG(file.st_mode))
        kind = NotALock::Linked;
    else if (S_ISLNK(file.st_mode))
        kind = NotALock::Link;
    else if (S_ISFIFO(file.st_mode))
        kind = NotALock::Pipe;
    else if (S_ISDIR(file.st_mode))
        kind = NotALock::Folder;
    return {int(kind), notALockCategory()};
}

// Opens the file named `name` as a lock, without following a symbolic link and without waiting on a
// named pipe, for writing where this user may (`writable` says whether it is). Answers the descriptor of
// a regular file, or -1 with `why` set: the system's error, or, for anything else under that name (a
// link, a pipe, a folder, a device), what it is.
int openLock(const QByteArray& name, bool& writable, std::error_code& why)
{
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    writable = true;
    int descriptor = ::open(name.constData(), O_RDWR | flags);
    if (descriptor < 0 && errno != ENOENT && errno != ELOOP) {
        writable = false;
        descriptor = ::open(name.constData(), O_RDONLY | flags);
    }
    if (descriptor < 0) {
        why = lastError();
        struct stat named = {};
        if (errno != ENOENT && ::lstat(name.constData(), &named) == 0 && !S_ISREG(named.st_mode))
            why = notALock(named);
        return -1;
    }
    struct stat opened = {};
    if (::fstat(descriptor, &opened) != 0) {
        why = lastError();
        ::close(descriptor);
        return -1;
    }
    if (!S_ISREG(opened.st_mode)) {
        why = notALock(opened);
        ::close(descriptor);
        return -1;
    }
    // A file with another name beside it (a hard link of a file of the user's) is no file this program
    // made: it is never written, emptied nor removed.
    if (opened.st_nlink > 1) {
        why = notALock(opened);
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Whether the open file has one name alone, so that the program may write it.
bool ofOneName(int descriptor)
{
    struct stat opened = {};
    return ::fstat(descriptor, &opened) == 0 && opened.st_nlink == 1;
}

// The system's lock on a lock file: one lock of the open file, of one kind that local file systems and
// shared folders' file systems (NFS, SMB) alike honour and carry to other computers: an open file
// description's record lock on the whole file (exclusive where the file is open for writing, shared
// where it may only be read, which still meets a run's exclusive one). Like flock it belongs to the open
// file, not to the process, so no other opening and closing of the file in this process lets it go;
// it meets the POSIX record lock of an earlier version too. A system without such locks has flock. A
// file system that holds no locks at all (it answers that it has none) holds none. Any other failure
// (a lock of a kind the open file does not allow) is no lock: the run does not hold it.
enum class SystemLock { Taken, HeldByAnother, Failed };

SystemLock lockSystem(int descriptor, bool writable)
{
    struct flock record = {};
    record.l_type = writable ? F_WRLCK : F_RDLCK;
    record.l_whence = SEEK_SET;
    if (::fcntl(descriptor, F_OFD_SETLK, &record) == 0)
        return SystemLock::Taken;
    if (errno == EACCES || errno == EAGAIN)
        return SystemLock::HeldByAnother;
    if (errno == EINVAL) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return SystemLock::Taken;
        if (errno == EWOULDBLOCK)
            return SystemLock::HeldByAnother;
    }
    return errno == ENOLCK || errno == EOPNOTSUPP ? SystemLock::Taken : SystemLock::Failed;
}

bool sameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether `descriptor` is the file named `name` now (the name itself, never a link's target): a run may
// have removed the one opened and made another meanwhile.
bool isStillNamed(int descriptor, const QByteArray& name)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(name.constData(), &named) == 0 &&
           sameFile(opened, named);
}

// Who a lock names; a lock of an earlier version names the same three first lines.
struct Owner {
    qint64 process = 0;
    QString program;
    QString computer;
    QByteArray machine;

    // A lock is this computer's by its machine id, which stays when the computer is renamed and differs
    // between two computers given one name; a lock without one (an earlier version's), or one read on a
    // computer that has none, by the computer's name.
    bool ofThisComputer() const
    {
        if (computer.isEmpty())
            return true;
        const QByteArray thisMachine = QSysInfo::machineUniqueId();
        if (!machine.isEmpty() && !thisMachine.isEmpty())
            return machine == thisMachine;
        return computer == QSysInfo::machineHostName();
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
    owner.program = QString::fromUtf8(lines.value(1));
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
    return ofOneName(descriptor) && ::ftruncate(descriptor, 0) == 0 &&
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
    const int descriptor =
        ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat opened = {};
    if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && isStillNamed(descriptor, name))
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
    const QByteArray name = QFile::encodeName(m_path);
    if ((m_adopted || !isStillNamed(m_descriptor, name) || ::unlink(name.constData()) != 0) &&
        ofOneName(m_descriptor))
        (void)::ftruncate(m_descriptor, 0);
    ::close(m_descriptor);
    pthread_mutex_unlock(&heldGuard);
}

bool RunLock::stillNamed() const
{
    return isStillNamed(m_descriptor, QFile::encodeName(m_path)) && ofOneName(m_descriptor);
}

std::optional<Holder> RunLock::holderOf(const QString& path)
{
    bool writable = false;
    std::error_code unopened;
    const int descriptor = openLock(QFile::encodeName(path), writable, unopened);
    if (descriptor < 0)
        return std::nullopt;
    const std::optional<Owner> owner = readOwner(descriptor);
    struct stat file = {};
    const bool known = ::fstat(descriptor, &file) == 0;
    ::close(descriptor);
    if (!owner || !known)
        return std::nullopt;
    Holder holder;
    holder.process = owner->process;
    holder.program = owner->program;
    holder.computer = owner->computer;
    holder.user = userName(file.st_uid);
    holder.renewed = QDateTime::fromMSecsSinceEpoch(qint64(file.st_mtim.tv_sec) * 1000 +
                                                    file.st_mtim.tv_nsec / 1000000);
    holder.ofThisComputer = owner->ofThisComputer();
    return holder;
}

Attempt RunLock::take(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    bool lookedAgain = false;
    // A lock removed or made anew by another run meanwhile is looked at again, a few times.
    for (int round = 0; round < 8; ++round) {
        // O_EXCL makes a file of its own or fails, whatever the name is now (a link is never followed).
        const int made =
            ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (made >= 0) {
            ::fchmod(made, 0666);
            if (const std::function<void()> hook = madeHook())
                hook();
            SystemLock locked = lockSystem(made, true);
            for (int tries = 0; locked == SystemLock::HeldByAnother && tries < LockTries; ++tries) {
                std::this_thread::sleep_for(LockTryEvery);
                locked = lockSystem(made, true);
            }
            if (locked == SystemLock::Failed) {
                const std::error_code why = lastError();
                if (isStillNamed(made, name))
                    ::unlink(name.constData());
                ::close(made);
                return outcome(Attempt::Outcome::NotMade, why);
            }
            if (locked != SystemLock::Taken) {
                ::close(made);
                return outcome(Attempt::Outcome::InUse);
            }
            // Another run that found the file without an owner for long may have taken it for a left
            // over one and removed it before this run locked it: the lock of a file no longer named is
            // nobody's, and this run looks again.
            if (!isStillNamed(made, name)) {
                ::close(made);
                continue;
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

        // A lock is there: opened for writing where this user may, so that an owner can be written into
        // it. Anything but a regular file under the lock's name (a link, a pipe) is no lock this program
        // made: it is neither written nor removed, and no run holds it.
        bool writable = true;
        std::error_code unopened;
        const int found = openLock(name, writable, unopened);
        if (found < 0) {
            if (unopened == std::errc::no_such_file_or_directory)
                continue;
            return outcome(Attempt::Outcome::LeftOver, unopened);
        }
        if (const std::function<void()> hook = foundHook())
            hook();
        const std::optional<Owner> named = readOwner(found);
        const SystemLock locked = lockSystem(found, writable);
        if (locked == SystemLock::Failed) {
            const std::error_code why = lastError();
            ::close(found);
            return outcome(Attempt::Outcome::LeftOver, why);
        }
        if (locked == SystemLock::HeldByAnother) {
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

std::error_code whatLiesUnder(const struct stat& status)
{
    return notALock(status);
}

void setMadeHook(std::function<void()> hook)
{
    madeHook() = std::move(hook);
}

void setFoundHook(std::function<void()> hook)
{
    foundHook() = std::move(hook);
}

} // namespace vesk::runlock

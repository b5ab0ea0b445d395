#include "platform/runtime/OwnFile.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/runtime/FileOwner.h"
#include "platform/runtime/RunLock.h"
#include "platform/runtime/RuntimeError.h"

namespace vesk::scratch {

namespace {

struct Registry {
    std::mutex guard;
    std::map<QString, OwnFile::Found> byKey;
    quint64 lastSerial = 0;
};

// Never destroyed: the engine may look a file up while the program ends.
Registry& registry()
{
    static Registry* known = new Registry;
    return *known;
}

// A path by its folder's canonical path (where it has one) and its name, so that two spellings of one
// folder name one file.
QString keyOf(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : folder + u'/' + file.fileName();
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// What stands under the name `path` that is no file this run may take as its own, `status`, in words:
// anything but a regular file of one name in the words of a lock's name (runlock::whatLiesUnder), else whose
// file it is where it is truly another user's (otherUserOf).
QString whatItIs(const QString& path, const struct stat& status)
{
    if (!S_ISREG(status.st_mode) || status.st_nlink > 1)
        return QString::fromStdString(runlock::whatLiesUnder(status).message());
    if (const QString user = otherUserOf(path); !user.isEmpty())
        return QStringLiteral("it is a file of the user '%1', which Vesk may not remove").arg(user);
    return QStringLiteral("it is a file Vesk may not remove");
}

// Where the work writes the file, as the refusals say it.
QString whereItWrites(const QString& path)
{
    return path.endsWith(u'.' + QStringLiteral("keeping"))
               ? QStringLiteral("where Vesk writes the copy it keeps")
               : QStringLiteral("where Vesk writes its work file");
}

[[noreturn]] void refuseTaken(const QString& path, const QString& replaced, const struct stat& status)
{
    throw RuntimeError(
        OwnFileRefused,
        QStringLiteral("Vesk cannot replace the file '%1': '%2' beside it, %3, is no file of "
                       "Vesk's (%4), so Vesk leaves it as it is; the file stays as it was.  %5")
            .arg(shown(replaced), shown(path), whereItWrites(path), whatItIs(path, status),
                 moveOutAdvice(path)));
}

[[noreturn]] void refuseUnmade(const QString& path, const QString& replaced, int error)
{
    throw RuntimeError(
        OwnFileRefused,
        QStringLiteral("Vesk cannot replace the file '%1': it cannot write '%2' beside it (%3); "
                       "it stays as it was.")
            .arg(shown(replaced), shown(path),
                 QString::fromStdString(std::generic_category().message(error))));
}

// The user's file mask, read without changing it where the system tells it (another thread may make a
// file meanwhile).
mode_t fileMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            bool read = false;
            const uint mask = line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&read, 8) : 0;
            if (read)
                return mode_t(mask);
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool sameFile(const struct stat& one, dev_t device, ino_t number)
{
    return one.st_dev == device && one.st_ino == number;
}

class NotOwnCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "vesk.ownfile"; }
    std::string message(int) const override
    {
        return "it no longer leads to the file Vesk made there alone (another program or user moved, "
               "linked or replaced it)";
    }
};

} // namespace

std::error_code notOwnError()
{
    static const NotOwnCategory category;
    return {1, category};
}

bool nameTaken(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

QString whatIsNoOwnFile(const QString& path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QString();
    return whatItIs(path, status);
}

void removeLeftOver(const QString& path)
{
    if (isOwnRegularFile(path))
        ::unlink(QFile::encodeName(path).constData());
}

void removeWithItsLogs(const QString& file)
{
    if (removeOwnName(file) != OwnNameRemoval::NoOwnFile)
        return;
    const OwnerLook owners;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        removeLeftOver(file + QLatin1String(suffix));
}

QString moveOutAdvice(const QString& path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode))
        if (const QString user = otherUserOf(path); !user.isEmpty())
            return QStringLiteral(
                       "Have the user '%1', whose file it is, or an administrator move '%2' out of the "
                       "folder, then try again.")
                .arg(user, shown(path));
    return QStringLiteral("Move '%1' out of the folder, then try again.").arg(shown(path));
}

OwnNameRemoval removeOwnName(const QString& path)
{
    const std::optional<OwnFile::Found> own = OwnFile::find(path);
    if (!own)
        return OwnNameRemoval::NoOwnFile;
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
        !sameFile(status, own->device, own->number))
        return OwnNameRemoval::Left;
    ::unlink(name.constData());
    return OwnNameRemoval::Removed;
}

OwnFile::OwnFile(const QString& path, const QString& replaced) : m_path(path), m_replaced(replaced)
{
    const QByteArray name = QFile::encodeName(path);
    // Exclusive: a file of its own or nothing, whatever the name is now (a link is never followed).
    m_descriptor =
        ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (m_descriptor < 0) {
        const int error = errno;
        struct stat status = {};
        if (error == EEXIST && ::lstat(name.constData(), &status) == 0)
            refuseTaken(path, replaced, status);
        refuseUnmade(path, replaced, error);
    }
    // The user's file mask may not widen it; nobody else reads the work until it takes its place.
    ::fchmod(m_descriptor, 0600);
    enter();
}

void OwnFile::enter()
{
    struct stat status = {};
    ::fstat(m_descriptor, &status);
    m_device = status.st_dev;
    m_number = status.st_ino;
    m_key = keyOf(m_path);
    Registry& known = registry();
    const std::lock_guard lock(known.guard);
    m_serial = ++known.lastSerial;
    known.byKey[m_key] = Found{m_descriptor, m_serial, m_device, m_number, m_key};
}

OwnFile::OwnFile(OwnFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_replaced(std::move(other.m_replaced)), m_key(std::move(other.m_key)),
      m_descriptor(other.m_descriptor), m_serial(other.m_serial), m_device(other.m_device),
      m_number(other.m_number)
{
    other.m_descriptor = -1;
    other.m_serial = 0;
}

OwnFile::~OwnFile()
{
    if (m_descriptor < 0)
        return;
    {
        Registry& known = registry();
        const std::lock_guard lock(known.guard);
        if (const auto found = known.byKey.find(m_key);
            found != known.byKey.end() && found->second.serial == m_serial)
            known.byKey.erase(found);
    }
    ::close(m_descriptor);
}

bool OwnFile::stillNamed() const
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(m_path).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_nlink == 1 && sameFile(status, m_device, m_number);
}

bool OwnFile::leadsHere() const
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(m_path).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           sameFile(status, m_device, m_number);
}

void OwnFile::requireNamed() const
{
    if (!stillNamed())
        throw RuntimeError(OwnFileRefused, lostWords(m_path, m_replaced));
}

QString OwnFile::lostWords(const QString& path, const QString& replaced)
{
    return QStringLiteral(
               "Vesk cannot replace the file '%1': '%2' beside it, %3, no longer leads to the file "
               "Vesk made there alone (another program or user moved, linked or replaced it), so "
               "Vesk stops; the file stays as it was.")
        .arg(shown(replaced), shown(path), whereItWrites(path));
}

void OwnFile::takeModeOf(const QString& replaced, const QString& copied) const
{
    struct stat status = {};
    const bool replacing =
        ::lstat(QFile::encodeName(replaced).constData(), &status) == 0 && S_ISREG(status.st_mode);
    // The file copied is followed where it is a link: its mode is the one the company's file has.
    if (!replacing && (copied.isEmpty() || ::stat(QFile::encodeName(copied).constData(), &status) != 0 ||
                       !S_ISREG(status.st_mode))) {
        ::fchmod(m_descriptor, 0644 & ~fileMask());
        return;
    }
    mode_t mode = (status.st_mode & 0777) | S_IRUSR | S_IWUSR;
    // The group first, for a change of group may clear bits of the mode. A group the user may not give
    // the file (one the user is no member of) leaves it in the user's own group, which then has no more
    // than every other user has: the file is never more open than the one it replaces or copies.
    struct stat own = {};
    if (::fstat(m_descriptor, &own) != 0 ||
        (own.st_gid != status.st_gid && ::fchown(m_descriptor, uid_t(-1), status.st_gid) != 0))
        mode = (mode & ~mode_t(S_IRWXG)) | ((mode & S_IRWXO) << 3);
    ::fchmod(m_descriptor, mode);
}

std::optional<OwnFile::Found> OwnFile::find(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    Registry& known = registry();
    {
        const std::lock_guard lock(known.guard);
        if (known.byKey.empty())
            return std::nullopt;
    }
    const QString key = keyOf(path);
    const std::lock_guard lock(known.guard);
    if (const auto found = known.byKey.find(key); found != known.byKey.end())
        return found->second;
    return std::nullopt;
}

bool OwnFile::lives(quint64 serial)
{
    Registry& known = registry();
    const std::lock_guard lock(known.guard);
    for (const auto& [key, found] : known.byKey)
        if (found.serial == serial)
            return true;
    return false;
}

} // namespace vesk::scratch

#include "platform/runtime/FileOwner.h"

#include <map>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "platform/runtime/FileSystemCalls.h"
#include "platform/runtime/RunLock.h"
#include "platform/runtime/ScratchFiles.h"

namespace vesk::scratch {

namespace {

using Owners = std::map<QString, std::optional<uid_t>>;

// The owners found while the first OwnerLook of this thread lives; none without one.
thread_local Owners* lookedAt = nullptr;

// The owner a file this run makes in `folder` shows (a file of no name, or one under a write check's name
// for a moment: makeFileOfNoName); nothing where none can be made there.
std::optional<uid_t> ownerOfFilesMadeIn(const QString& folder)
{
    const int made = makeFileOfNoName(folder, WriteCheckPrefix);
    if (made < 0)
        return std::nullopt;
    struct stat status {};
    const bool read = filesystemcalls::current().fstat(made, &status) == 0;
    ::close(made);
    return read ? std::optional<uid_t>(status.st_uid) : std::nullopt;
}

// Known by the folder as it is spelled: a question asked for each file of a folder of many is answered
// without a look at the disk.
std::optional<uid_t> ownerShownIn(const QString& folder)
{
    if (!lookedAt)
        return ownerOfFilesMadeIn(folder);
    if (const auto known = lookedAt->find(folder); known != lookedAt->end())
        return known->second;
    return lookedAt->emplace(folder, ownerOfFilesMadeIn(folder)).first->second;
}

// The folder that holds the name `path`, as it is spelled ("." for a bare name).
QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

bool isOwn(const struct stat& status, const QString& folder)
{
    if (status.st_uid == ::geteuid())
        return true;
    const std::optional<uid_t> shown = ownerShownIn(folder);
    return shown && *shown == status.st_uid;
}

bool isOwnRegularFile(const QString& path)
{
    struct stat status {};
    return filesystemcalls::current().lstat(QFile::encodeName(path).constData(), &status) == 0 &&
           S_ISREG(status.st_mode) && isOwn(status, folderOf(path));
}

QString otherUserOf(const QString& path)
{
    struct stat status {};
    if (filesystemcalls::current().lstat(QFile::encodeName(path).constData(), &status) != 0 ||
        isOwn(status, folderOf(path)))
        return QString();
    return runlock::userName(status.st_uid);
}

OwnerLook::OwnerLook() : m_first(lookedAt == nullptr)
{
    if (m_first)
        lookedAt = new Owners;
}

OwnerLook::~OwnerLook()
{
    if (m_first) {
        delete lookedAt;
        lookedAt = nullptr;
    }
}

} // namespace vesk::scratch

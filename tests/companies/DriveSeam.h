#pragma once

// A drive as a replacement meets it, put in the way of its calls (filesystemcalls::setForTests) while a
// DriveSeam lives: one whose rename takes no flags (an NTFS drive mounted by ntfs-3g, a bindfs folder),
// which may give a file no second name either (exFAT or FAT, the usual USB drive), one that makes no file
// of no name (exFAT or FAT too), one that shows every file as one owner's, and another user at work in the
// folder between two calls.
#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>

#include <QFile>
#include <QString>

#include "platform/runtime/FileSystemCalls.h"

namespace vesk::replacementtest {

// The calls of a replacement, passed to the system, with `before` run before each one (another user at
// work in the folder). Where `noFlags`, it behaves as ntfs-3g does: renameat2 answers EINVAL to its
// flags, and a file given a second name keeps reporting it once the first name has gone.
class DriveSeam : public filesystemcalls::FileSystem {
public:
    explicit DriveSeam(bool noFlags) : m_noFlags(noFlags) { filesystemcalls::setForTests(this); }
    ~DriveSeam() override { filesystemcalls::setForTests(nullptr); }
    DriveSeam(const DriveSeam&) = delete;
    DriveSeam& operator=(const DriveSeam&) = delete;

    std::function<void(const QString& call, const QString& from, const QString& to)> before;
    // The error a rename, link or removal is refused with (as another user's file in a folder with the
    // sticky bit refuses them), after `before`; 0 where it is made.
    std::function<int(const QString& call, const QString& from, const QString& to)> refuseCall;
    // A drive that gives a file no second name (a FAT medium, some shares).
    bool noSecondNames = false;
    // A drive that makes no file of no name: O_TMPFILE is refused, as exFAT and FAT refuse it.
    bool noFilesOfNoName = false;
    // The error an opening of the path with the flags is refused with (a full disk, a folder the user
    // may not write, a file system that makes no file of no name); 0 where it is opened.
    std::function<int(const QString& path, int flags)> refuseOpening;
    // Run before each look at a name (lstat), as another user or the drive's clock at work.
    std::function<void(const QString& path)> beforeLooking;
    // The owner every file shows, where the drive shows every file as one owner's (FAT, exFAT or NTFS
    // mounted with an owner given, a folder whose owners bindfs maps); none where each shows its own.
    std::optional<uid_t> shownOwner;

    int renameWithFlags(const char* from, const char* to, unsigned flags) override
    {
        if (!call(flags == RENAME_EXCHANGE ? "exchange" : "rename no replace", from, to))
            return -1;
        if (m_noFlags) {
            errno = EINVAL;
            return -1;
        }
        return FileSystem::renameWithFlags(from, to, flags);
    }
    int rename(const char* from, const char* to) override
    {
        if (!call("rename", from, to))
            return -1;
        return FileSystem::rename(from, to);
    }
    int link(const char* from, const char* to) override
    {
        if (!call("link", from, to))
            return -1;
        if (noSecondNames) {
            errno = EPERM;
            return -1;
        }
        const int linked = FileSystem::link(from, to);
        struct stat status {};
        if (linked == 0 && ::lstat(to, &status) == 0)
            m_named.insert(idOf(status));
        return linked;
    }
    int unlink(const char* path) override
    {
        if (!call("unlink", path, ""))
            return -1;
        struct stat status {};
        const bool there = ::lstat(path, &status) == 0;
        const int unlinked = FileSystem::unlink(path);
        if (m_noFlags && unlinked == 0 && there && m_named.count(idOf(status)))
            ++m_stale[idOf(status)];
        return unlinked;
    }
    int lstat(const char* path, struct stat* status) override
    {
        if (beforeLooking)
            beforeLooking(QFile::decodeName(path));
        const int read = FileSystem::lstat(path, status);
        if (read == 0)
            status->st_nlink += m_stale[idOf(*status)];
        if (read == 0 && shownOwner)
            status->st_uid = *shownOwner;
        return read;
    }
    int fstat(int descriptor, struct stat* status) override
    {
        const int read = FileSystem::fstat(descriptor, status);
        if (read == 0 && shownOwner)
            status->st_uid = *shownOwner;
        return read;
    }
    int open(const char* path, int flags, mode_t mode) override
    {
        if (noFilesOfNoName && (flags & O_TMPFILE) == O_TMPFILE) {
            errno = EOPNOTSUPP;
            return -1;
        }
        if (const int refused = refuseOpening ? refuseOpening(QFile::decodeName(path), flags) : 0) {
            errno = refused;
            return -1;
        }
        return FileSystem::open(path, flags, mode);
    }

private:
    using Id = std::pair<dev_t, ino_t>;
    static Id idOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }
    // Runs `before`; false, with errno set, where the call is refused.
    bool call(const char* name, const char* from, const char* to)
    {
        if (before)
            before(QString::fromLatin1(name), QFile::decodeName(from), QFile::decodeName(to));
        if (const int refused = refuseCall ? refuseCall(QString::fromLatin1(name), QFile::decodeName(from),
                                                        QFile::decodeName(to))
                                           : 0) {
            errno = refused;
            return false;
        }
        return true;
    }

    bool m_noFlags;
    std::set<Id> m_named;
    std::map<Id, int> m_stale;
};

} // namespace vesk::replacementtest

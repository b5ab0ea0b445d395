#pragma once

// A folder on a disk of its own with little room, for the writes that are not SQLite's (SmallDisk
// covers those): a child process mounts a memory file system (tmpfs) of the given size on the folder,
// in a mount namespace of its own, runs the work there and ends with the work's answer. The mount goes
// with the child; the folder is left empty as it was. It takes root, or a system that lets a user make
// namespaces (Linux); elsewhere the answer is NoSmallFolder and the test is to be skipped.

#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>

namespace smallfolder {

inline constexpr int NoSmallFolder = 77;

namespace detail {

inline bool writeProcFile(const char* path, const QByteArray& text)
{
    const int descriptor = ::open(path, O_WRONLY);
    if (descriptor < 0)
        return false;
    const bool written = ::write(descriptor, text.constData(), size_t(text.size())) == text.size();
    ::close(descriptor);
    return written;
}

// A mount namespace of the child's own: as root directly, else inside a user namespace where the user is
// root.
inline bool enterOwnMountNamespace()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return true;
    const uid_t user = ::getuid();
    const gid_t group = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    return writeProcFile("/proc/self/setgroups", "deny") &&
           writeProcFile("/proc/self/uid_map", QByteArray("0 ") + QByteArray::number(user) + " 1") &&
           writeProcFile("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(group) + " 1");
}

} // namespace detail

// Runs `work` in a child process while the empty folder `folder` is a disk of `bytes` bytes; answers the
// child's exit status: what `work` answered (0 for what the test expects), 2 when it threw, or
// NoSmallFolder.
inline int runOnSmallFolder(const QString& folder, long bytes, const std::function<int()>& work)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // Mounts made here must not reach the rest of the system: the namespace's own tree is private.
        if (!detail::enterOwnMountNamespace() ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(NoSmallFolder);
        const QByteArray size = "size=" + QByteArray::number(qint64(bytes));
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    size.constData()) != 0)
            ::_exit(NoSmallFolder);
        int answer = 2;
        try {
            answer = work();
        } catch (...) {
        }
        std::fflush(nullptr);
        ::_exit(answer);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace smallfolder

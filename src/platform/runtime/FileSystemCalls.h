#pragma once

#include <sys/stat.h>

// The calls a replacement (platform/runtime/Replacement.h) makes on the names of its folder, in one
// place: renaming (with the flags that keep a name or exchange two, and without), giving a file a second
// name, removing a name, reading what a name or an open file leads to, and opening a file (a
// replacement's mark, a log of no name beside a scratch file). The program makes them of the system
// itself; a test may put a file system of its own in their way, one that behaves as a drive of another
// kind does (one whose rename takes no flags, one that reports a stale count of a file's names, one that
// shows every file as one owner's) and that acts as another user between two calls. Each answers as the system call does: 0, or -1 with errno set.
namespace vesk::filesystemcalls {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // renameat2 of two names of the current folder (or full paths), with its flags (RENAME_NOREPLACE,
    // RENAME_EXCHANGE); EINVAL where the file system cannot rename so.
    virtual int renameWithFlags(const char* from, const char* to, unsigned flags);
    virtual int rename(const char* from, const char* to);
    // A second name `to` for what `from` is (a link itself, never the file it leads to).
    virtual int link(const char* from, const char* to);
    virtual int unlink(const char* path);
    // What the name leads to, not following a link.
    virtual int lstat(const char* path, struct stat* status);
    // What the open file `descriptor` is (its owner as the drive shows it too).
    virtual int fstat(int descriptor, struct stat* status);
    // open(2): a descriptor, or -1 with errno set (EOPNOTSUPP for O_TMPFILE where the file system makes
    // no file of no name).
    virtual int open(const char* path, int flags, mode_t mode);
};

// The file system the calls go to: the system's, unless a test put its own in the way.
FileSystem& current();

// For tests alone: makes the calls go to `fileSystem` (which the test keeps) until it is called with
// nullptr, which gives them back to the system.
void setForTests(FileSystem* fileSystem);

} // namespace vesk::filesystemcalls

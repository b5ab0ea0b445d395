/*
 * Hands file calls to the system functions through virtual methods a test can override, and picks
 * on each call to current() between the test's object and the one built-in object, so a caller
 * that keeps the returned reference does not notice a later setForTests.
 */
#include "platform/runtime/FileSystemCalls.h"

#include <cerrno>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace vesk::filesystemcalls {

namespace {

FileSystem*& testFileSystem()
{
    static FileSystem* fileSystem = nullptr;
    return fileSystem;
}

} // namespace

int FileSystem::renameWithFlags(const char* from, const char* to, unsigned flags)
{
#if defined(__linux__)
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
#else
    (void)from;
    (void)to;
    (void)flags;
    // Answers as a file system that refuses the flags would, so callers need just one path for
    // both cases.
    errno = EINVAL;
    return -1;
#endif
}

int FileSystem::rename(const char* from, const char* to)
{
    return ::rename(from, to);
}

int FileSystem::link(const char* from, const char* to)
{
    return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int FileSystem::unlink(const char* path)
{
    return ::unlink(path);
}

int FileSystem::lstat(const char* path, struct stat* status)
{
    return ::lstat(path, status);
}

int FileSystem::fstat(int descriptor, struct stat* status)
{
    return ::fstat(descriptor, status);
}

int FileSystem::open(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

FileSystem& current()
{
    static FileSystem system;
    FileSystem* const test = testFileSystem();
    return test ? *test : system;
}

void setForTests(FileSystem* fileSystem)
{
    testFileSystem() = fileSystem;
}

} // namespace vesk::filesystemcalls

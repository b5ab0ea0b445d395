#pragma once

#include <functional>

#include <QString>

#include "platform/runtime/ScratchFiles.h"

namespace vesk {
class RuntimeError;
}

// Database files written whole or not at all: a copy is made beside its target under its scratch name
// (platform/runtime/ScratchFiles.h), written to the disk, then renamed over the target, so that a cut at any
// moment (a crash, a killed program, a power cut) leaves either the old file or the new one, never a mix.
namespace vesk::shell {

// The number of the error raised when a file may not be replaced (a path or file access error).
inline constexpr int ReplaceRefused = 75;

// Removes a database file with the files SQLite keeps beside it while it is open.
void removeDatabaseFile(const QString& file);

// Puts the whole file `scratch` in the place of `target` (replacing it): the scratch file is written to
// the disk first, the target's log files are moved aside in its folder (as "<log>.aside": beside the new
// file they would be read as its own), and the rename is the one step that switches; the logs moved
// aside are removed after it, and the folder is written to the disk. `beforeRename`, when given, runs
// just before that rename, and what it raises stops the replacement. Raises ReplaceRefused, naming the
// target and why, when a log cannot be moved aside or the rename fails (the target may not be replaced:
// the file system's immutable flag, a folder turned read-only); the logs are then put back, and the
// target is as it was, with every commit its log holds.
void replaceDatabaseFile(const QString& scratch, const QString& target,
                         const std::function<void()>& beforeRename = {});

// Writes the database file `target` whole or not at all: `write` makes it under its scratch name for
// `work` beside it (a stale scratch file is removed first), which then replaces the target (with
// `beforeRename` as replaceDatabaseFile runs it); a failure removes the scratch file and is raised, the
// target as it was.
void writeDatabaseFileWhole(const QString& target, const std::function<void(const QString& scratch)>& write,
                            scratch::Work work = scratch::Work::Copying,
                            const std::function<void()>& beforeRename = {});

// Raises the failure of a write into `file` that left `unwritten` bytes unwritten. The disk is full when
// it has less room left than those bytes: then the engine's full-disk error (3026, "Not enough space on
// disk."), which the backup window tells as "Disk Full Error", as it tells a copy the engine could not
// finish; else `otherwise`.
[[noreturn]] void raiseWriteFailure(const QString& file, qint64 unwritten, const RuntimeError& otherwise);

} // namespace vesk::shell

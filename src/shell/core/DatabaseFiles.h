#pragma once

#include <functional>

#include <QString>

#include "platform/runtime/OwnFile.h"
#include "platform/runtime/Replacement.h"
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

// The files a replacement of a target works with beside the new file, where it has them.
struct ReplacementFiles {
    // The target's kept copy, named from its keeping scratch name just before the switch.
    QString keptCopy;
    // The file the new one is a copy of (a backup's company, a restore's backup): where there is no
    // target, the new file takes its group and mode (scratch::OwnFile::takeModeOf).
    QString copiedFrom;
};

// Removes a database file with the files SQLite keeps beside it while it is open, each only where it is a
// regular file of this user's own, by the one rule of the database layer's removals
// (scratch::removeWithItsLogs, platform/runtime/OwnFile.h): another user's file, a link, a pipe, a folder
// or a device under such a name stays as it is, and a run's own file goes only while its name leads to it.
void removeDatabaseFile(const QString& file);

// Puts the whole file `scratch`, the run's own scratch file (scratch::OwnFile: its name must still lead to
// it), in the place of `target` (replacing it), in steps a kill may stop at any one
// (platform/runtime/Replacement.h): the scratch file is given the target's permissions, or where there is
// no target those of `files.copiedFrom` (OwnFile::takeModeOf), and written to the disk first, a log beside
// the target is folded into its file where it may be written, the replacement is held (with the caller's
// hold, which a caller takes before it writes the scratch file: holdReplacementOf) and its mark written, the
// target's log files are moved aside (as "<log>.aside": beside the new file they would be read as its own),
// `files.keptCopy`, when given, takes its name from its keeping scratch name ("Vesk.001.keeping" to
// "Vesk.001"), and the rename is the one step that switches, moving only the file the run wrote
// (Replacement::switchFiles); then the logs aside and the mark go. A replacement a kill stopped is settled
// first (settleReplacementOf). Raises ReplaceRefused, naming the target and why, when the replacement cannot
// be held (holdReplacementOf's words), the mark cannot be written (the system's reason), a log cannot be
// moved aside, the kept copy cannot be named or the rename fails (the target may not be replaced: the file
// system's immutable flag, a folder turned read-only), the scratch file's name no longer leads to the file
// the run wrote, the replacement's lock no longer leads to the file the run locked, or the kept copy is no
// longer there as it was made when the replacement begins (removed, a link in its place, even one that
// leads nowhere: the target as it was would be in no file; replacement::Replacement::begin's words name the
// copy); the logs are then put back, the kept copy goes, and the target is as it was, with every commit
// its log holds. The kept copy never writes over a file: where a file has its name by then, it takes the
// next free number (replacement::freeKeptName). Raises the engine's disk error (3043, "Disk or network
// error."), replacing nothing, when the engine kept a log beside the scratch file that its close could not
// write into it (db::logLeftBeside): the file alone would be a damaged database. Answers the name the kept
// copy took (empty when none was given).
QString replaceDatabaseFile(const scratch::OwnFile& scratch, const QString& target,
                            const ReplacementFiles& files = {});

// Finishes or undoes a replacement of `target` that a kill or a power cut stopped on its way, by its mark
// beside the target. Raises ReplaceRefused when it is not settled: another run is replacing the target
// now, a log moved aside cannot be put back, or its target cannot be told (the words name the logs);
// the target is then not to be read.
void settleReplacementOf(const QString& target);

// This run's hold on the replacement of `target` (platform/runtime/Replacement.h), which a work that
// puts a file in the target's place takes before it first writes the target's scratch file and keeps to
// the end of its clean-up. Raises ReplaceRefused when it cannot be held (replacement::Hold::refusal):
// another run holds it, after a moment's wait ("Vesk cannot replace the file '...': another run of Vesk
// is putting a file in its place now; it stays as it was."; a run of another computer is named), or a
// lock no run holds can be neither removed nor taken (the words name the lock and what to do with it).
replacement::Hold holdReplacementOf(const QString& target);

// What is wrong with the temporary folder where a journal or log of a work file could not be made, by the
// system's reason `error` (db::logFolderRefusal): "is not there (No such file or directory)", "is a folder
// Vesk may not write in (Permission denied)", else "cannot hold it (...)".
QString temporaryFolderProblem(int error);

// What the user does about that folder: "Make the folder '...' and allow your user to write in it, or
// start Vesk with TMPDIR set to a folder your user may write in, then try again."
QString temporaryFolderAdvice(const QString& folder);

// The words of a work on `target` that failed because a journal or log of its scratch file `scratch` (the
// run's own file, still kept) could not be made in the temporary folder: "Vesk cannot replace the file
// '...': the temporary folder '/tmp/x', where Vesk keeps the log of its work file '...' while it writes
// it, is not there (No such file or directory); the file stays as it was.  Make the folder ..."; empty
// where no log failed so. writeDatabaseFileWhole, a repair and the copy a backup or restore keeps of the
// file it replaces (companies::KeptTargets::keep) raise them (ReplaceRefused) in the place of the engine's
// "Could not find file.", which would name the target's folder.
QString logFolderRefusalWords(const QString& scratch, const QString& target);

// The words of a run that stops because its own scratch file `scratch` of `target` no longer leads to the
// file it made there (OwnFile::lostWords): what stands under the name now (another user's file, a link)
// is named and stays as it is, and what to do ("Let no other program or user move or make files in the
// folder ...": replacement::foldersOwnerAdvice).
QString takenScratchNameWords(const QString& scratch, const QString& target);

// Removes the scratch file `scratch` of `target` with the files beside it, once the replacement of the
// target a kill or a failure stopped is settled: a new file that a mark still there names stays, for
// it tells the next opening how far that replacement went (platform/runtime/Replacement.h), and so does
// the scratch file of a target whose replacement another run holds now. Every work that writes a file
// under its scratch name removes it this way, while it still keeps that file (scratch::OwnFile): only
// then can a name that no longer leads to it be told from it, and stay (another user's file moved in).
void removeScratchFile(const QString& scratch, const QString& target);

// Writes the database file `target` whole or not at all, holding its replacement throughout
// (holdReplacementOf, which may refuse): `write` makes it under its scratch name for `work` beside it,
// made first as the run's own file (scratch::OwnFile: a stale scratch file is removed first, once a
// stopped replacement is settled; a link or anything else there is named in the refusal), which the
// engine writes through the run's descriptor. It then replaces the target (with `files` as
// replaceDatabaseFile takes them, answering the name it took); a failure removes the scratch file and is
// raised, the target as it was.
QString writeDatabaseFileWhole(const QString& target,
                               const std::function<void(const QString& scratch)>& write,
                               scratch::Work work = scratch::Work::Copying,
                               const ReplacementFiles& files = {});

// Raises the failure of a write into `file` that left `unwritten` bytes unwritten. The disk is full when
// it has less room left than those bytes: then the engine's full-disk error (3026, "Not enough space on
// disk."), which the backup window tells as "Disk Full Error", as it tells a copy the engine could not
// finish; else `otherwise`.
[[noreturn]] void raiseWriteFailure(const QString& file, qint64 unwritten, const RuntimeError& otherwise);

} // namespace vesk::shell

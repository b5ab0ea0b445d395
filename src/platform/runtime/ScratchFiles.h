#pragma once

#include <QString>

// The scratch files of the program's own file work. A copy, a zip or an unzip, a restore, a backup, an
// archive run, a new company and a first start write each file beside its place under a scratch name and
// rename it into that place only when it is whole: one still there is what a killed run left. Every
// scratch name follows one rule:
//
//   the name of the file it is to become (its target) + "." + the work: "vesk.mdb.copying",
//   "vesk.001.copying", "vesk.zip.zipping", "vesksys.mdb.building", "vesk.z01.keeping"
//
// and a target is always one of the program's own files: "vesk.", "veskarc." or "vesksys." (in any case)
// followed by "mdb", "bak", "zip", a kept copy's number ("001", "002", ...) or a kept archive's ("z01",
// "z02", ...). A scratch database may have SQLite's "-wal", "-shm" or "-journal" file beside it, and an
// earlier version's zip library wrote an archive first under its scratch name + "." + six letters or
// digits ("vesk.zip.zipping.x0k278"). A zipped backup's copy and archive are also scratch files under the
// names "vesk.zip.mdb" and "vesk.zip.writing". A name of the user's never has that form, so a folder is
// swept of them without asking, once the replacements a kill stopped there are settled
// (platform/runtime/Replacement.h); a scratch file that a replacement left unsettled still relies on
// stays, and so do those of a target whose replacement a run holds: a run takes that hold before it
// first writes a scratch file of the target and keeps it to the end of its work.
namespace vesk::scratch {

// The work a scratch file is made for: its name's last part.
enum class Work {
    Copying,   // a database copied by the engine, or a file copied as it is (".copying")
    Unzipping, // a database taken out of a zip archive (".unzipping")
    Zipping,   // a zip archive being written (".zipping")
    Building,  // a database built new: the system database, the sample company, a new company (".building")
    Keeping, // the copy of a file that a backup or restore replaces, until the file is replaced (".keeping")
    Compacting, // a database compacted by a repair (".compacting")
};

// The scratch name of `target` (a path) for `work`: the target's path + "." + the work.
QString fileFor(const QString& target, Work work);

// Whether `fileName` (a name without its folder) is a scratch file's name by the rule above, or the
// name of a SQLite file or the zip library's file beside one.
bool isScratchName(const QString& fileName);

// The name of the file whose scratch file is named `fileName` (both without their folder):
// "vesk.mdb" for "vesk.mdb.copying-wal", "vesk.zip" for "vesk.zip.zipping.x0k278" or "vesk.zip.mdb";
// empty when `fileName` is no scratch file's name.
QString targetOf(const QString& fileName);

// Whether `fileName` (a name without its folder) is the name of one of the program's own files, in any
// case: "vesk.", "veskarc." or "vesksys." followed by "mdb", "bak", "zip", a kept copy's number or a
// kept archive's ("Vesk.001", "vesk.z01").
bool isProgramFileName(const QString& fileName);

// Whether `fileName` is a kept copy's name: a program file's name with a number ("Vesk.001", "vesk.z01").
bool isKeptCopyName(const QString& fileName);

// Whether `fileName` is the scratch name of the file named `targetName` (both without their folder) for
// some work: `targetName` + "." + the work, exactly.
bool isScratchNameOf(const QString& fileName, const QString& targetName);

// Names the program gives a file of its own for a moment only, where it needs one and the folder's file
// system makes no file of no name: a journal or log of a scratch file in the temporary folder
// (LogNamePrefix and random letters, platform/db/OwnFileLayer), and the check that a folder lets files be
// made in it (WriteCheckPrefix and random letters). The maker makes the name exclusive, only its user's,
// takes the system's lock on the file (lockMomentaryFile) and removes the name at once; a kill in that
// instant leaves the name, of an empty file, which removeMomentaryLeftIn sweeps.
inline constexpr char LogNamePrefix[] = ".vesk-log-";
inline constexpr char WriteCheckPrefix[] = ".vesk-write-check-";

// A new momentary name in `folder`: `prefix` and random letters and digits that nobody can guess.
QString momentaryName(const QString& folder, const char* prefix);

// Takes the system's lock (an open file's record lock, the kind a replacement's lock takes:
// platform/runtime/RunLock) on the file of a momentary name just made, through its maker's `descriptor`
// (open for writing), so that a sweep leaves the name while the maker keeps the file open.
void lockMomentaryFile(int descriptor);

// A file of this user's made in `folder` for a moment, open for reading and writing: of no name where the
// folder's file system makes such files (O_TMPFILE: nothing is left, even by a kill), else under a new
// momentary name of `prefix` (LogNamePrefix, WriteCheckPrefix), exclusive and only this user's, locked
// (lockMomentaryFile) and that name removed at once; a name another user took by chance is passed over.
// Made through platform/runtime/FileSystemCalls. Its descriptor, or -1 with errno set where none can be
// made.
int makeFileOfNoName(const QString& folder, const char* prefix);

// Removes from `folder` the momentary names (above) a kill left: each that is a regular file of this
// user's own (platform/runtime/FileOwner.h) with one name, empty, on which no process holds the system's lock
// (its maker is gone, or has removed the name). Another user's, one with content or a second name, a link, a
// folder under such a name stays, and so does the name a running program is making (this one or another): a
// sweep removing it in the instant before its maker locks it would take nothing from the maker, which keeps
// its file by its descriptor and removes the name itself. A folder that is missing or cannot be read is left
// alone.
void removeMomentaryLeftIn(const QString& folder);

// The folder of its own a restore copies a backup and its log into, in the temporary folder, to read
// them privately (CopyFolderPrefix and QTemporaryDir's random letters: "vesk-backup-a1B2c3"), holds in
// it the file FolderInUseName, on which the run holds the system's lock (as lockMomentaryFile) from
// before anything is copied in until the folder has gone. A kill leaves the folder and the lock with it.
inline constexpr char CopyFolderPrefix[] = "vesk-backup-";
inline constexpr char FolderInUseName[] = ".vesk-in-use";

// The lock on a folder of the program's own just made (above), held while the object lives: it must
// outlive the folder's removal.
class FolderInUse {
public:
    // Makes the lock file in `folder` (exclusive, under another name first, locked, then renamed to
    // FolderInUseName, so that no sweep ever finds it unlocked while its maker lives). held() is false
    // where it could not be made: the folder is then never swept.
    explicit FolderInUse(const QString& folder);
    ~FolderInUse();
    FolderInUse(const FolderInUse&) = delete;
    FolderInUse& operator=(const FolderInUse&) = delete;
    bool held() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

// Removes from `folder` (the temporary folder) the copy folders a killed restore left: each a real folder
// of this user's own (platform/runtime/FileOwner.h), named CopyFolderPrefix and letters, whose
// FolderInUseName no process holds the lock on (its maker is gone), holding nothing but regular files of
// this user's own with one name. One a running
// program uses (this one or another), one without the lock file (made in the instant before a kill, or by
// an earlier version of the program), another user's, one with anything else in it stays as it is.
void removeCopyFoldersLeftIn(const QString& folder);

// Removes every regular file of this user's own in `folder` (platform/runtime/FileOwner.h: on a drive that
// shows every file as one owner's, every file there) whose name is a scratch file's: what killed runs of
// this user's left there (removeLeftOver). The owner such a drive shows this user's files as is looked for
// once in the sweep, and only where a scratch file's owner is not the user. Another user's file under such a
// name stays, also in a folder that lets this user remove it (one without the sticky bit): it is no work of
// this user's runs, and a run that needs the name stops, naming it and its owner. A link, a pipe, a folder or
// a device under such a name is no work of the program's and stays too. The scratch files of a target whose
// replacement a run holds now (this run or another: replacement::Hold) are that run's work and stay; so does
// a new file that a mark still there relies on, once the replacements a kill stopped are settled. A target
// with nothing of this user's beside it (no scratch file of this user's, no mark nor lock of a replacement)
// is passed over before its replacement is held or settled, so that a folder of many files of other users is
// swept as fast as it is listed. The momentary names a kill left there go too (removeMomentaryLeftIn). A
// folder that is missing or cannot be read is left alone.
void removeLeftIn(const QString& folder);

} // namespace vesk::scratch

#pragma once

#include <functional>
#include <optional>
#include <system_error>

#include <QString>
#include <QStringList>

// A file put in the place of another (its target) in steps that a kill or a power cut may stop at any
// one of them. The target's log files ("-wal", "-shm", "-journal") must not lie beside the new file, which
// would read them as its own, yet they may hold commits the old file lacks, so they are moved aside
// ("vesk.mdb-wal" to "vesk.mdb-wal.aside") until the new file has taken the target's place. Before the
// first of those steps, and before the target is renamed aside where rename takes no flags (its file
// under "vesk.mdb.keeping" for a moment), a mark of the replacement under way is written beside the
// target, whole and to the disk: "<target>.replacing" ("vesk.mdb.replacing"), a text of lines
//
//   Vesk replacement
//   new vesk.mdb.copying 135168 1797245136123456789
//                               the file that takes the target's place (the target's scratch name), its
//                               size in bytes and the time it was last written, in the file clock's ticks
//   old 131072 1797245001987654321
//                               the target as it was then, by the same two numbers ("-1 0": none)
//   log vesk.mdb-wal            each log moved aside, one line each
//   kept Vesk.001 4096          the target's kept copy named on the way (from "Vesk.001.keeping"), if
//                               any, and its size in bytes: the first name free when the mark is written
//                               (a name a file took after the copy was made stays that file's)
//   end
//   undo                        added when the replacement is being undone
//
// Every name is a bare file name of the target's folder of the one shape the program gives it: the new
// file is the target's name and a work (platform/runtime/ScratchFiles.h), a log the target's name and
// "-wal", "-shm" or "-journal", the kept copy a numbered program file ("Vesk.001"). A mark of any other
// text is not obeyed; lines may end in CRLF. The run that replaces holds the replacement (Hold) from
// before it first writes the new file to its last step and its clean-up: a lock file beside the target,
// "<target>.replacing.lock", which a kill leaves for the next run, of any user, to take over. Whoever next
// opens the target or sweeps its folder settles a mark no run holds (one a run still holds is left alone,
// and the target is in use; a sweep leaves the new file too): the replacement is finished (the
// logs aside are removed, then the mark) only where the target is the new file the mark names, by its
// size and time; it is undone (each log is put back beside the target, then the mark goes) while the
// mark says "undo", where the target is still the file it was, or while the new file is still there
// as the mark names it. A target that is neither, whose file as it was lies under "vesk.mdb.keeping",
// takes that file back under its name first: by the stamp the mark gives it, or, while nothing has the
// target's name, also where the new file and the target had the same stamp and where the new file is
// still there as the mark names it (the switch never gave it the target's name then, whatever the stamps
// say); where it cannot, the mark stays and the opening is refused
// naming where the file is ("'.../vesk.mdb' as it was is kept as '.../vesk.mdb.keeping', ... Rename
// '.../vesk.mdb.keeping' to 'vesk.mdb' ..."), and no sweep removes that name meanwhile. Where neither
// can be told (the target is neither, its new file gone), a log aside stays aside and the opening is
// refused naming it. A kept copy is the user's once it has its
// name: only the run that named it removes it, when it undoes; a settling never does. A mark without its
// last line was cut while it was written, before anything moved, and goes, unless logs of the target
// lie aside after all: they are put back while the new file it names is still there, else the opening
// is refused naming them. So the target is found with every commit its file and log held, or wholly
// replaced, and a log is never beside a file that is not its own, nor lost. The mark is written, read,
// emptied and removed only as a regular file: a symbolic link, a named pipe or a folder under its name is
// never followed, opened to wait on nor removed; a replacement that needs a mark is refused naming it, and
// a settling reads no mark there, looking only for the target's own logs aside.
namespace vesk::replacement {

// A file as a mark names it: its size in bytes (-1: no file) and the time it was last written.
struct Stamp {
    qint64 size = -1;
    qint64 time = 0;
    bool operator==(const Stamp&) const = default;
};

// A run's hold on the replacement of a file (its target): the lock "<target>.replacing.lock"
// (platform/runtime/RunLock.h), taken before the run first writes the target's scratch file
// (platform/runtime/ScratchFiles.h) and kept until the target is replaced or the attempt is undone and
// cleaned up, so that no other run settles, sweeps or replaces meanwhile what this one is making. Holds of
// one run on one target nest: the first takes the lock, the others share it, and the lock goes with the
// last. A lock no run holds (its run killed) is taken over. Where no lock can be made (a folder that may
// not be written) the hold is taken without one, and the steps tell what they cannot do; where a lock no
// run holds can neither be removed nor written (a folder turned read-only, another user's lock in a
// folder that lets only a file's owner remove it) the hold is not taken, yet no run holds the target:
// reading, opening and settling it go on, and only a run that must hold it is refused (refusal()).
class Hold {
public:
    enum class Wait {
        AMoment, // waits three seconds for another run that holds it, whose last steps may be just ending
        No,      // tries once
    };
    explicit Hold(const QString& target, Wait wait = Wait::AMoment);
    ~Hold();
    Hold(Hold&& other) noexcept;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    Hold& operator=(Hold&&) = delete;

    // Whether this run holds it.
    bool held() const { return !m_key.isEmpty(); }
    // Whether another run holds it: a run of this computer, or of another computer that shares the folder.
    bool inUse() const { return m_inUse; }
    // Whether this run still holds it: its lock's name still leads to the file the run locked (another
    // program or user may have removed, renamed or replaced it, which lets another run take it). A hold
    // without a lock file (none could be made) still holds.
    bool stillHeld() const;
    // Why a run that must hold it to replace the target is refused, in words that name the target and,
    // for a lock no run holds, the lock and what to do with it; empty when held. The refusal of a run of
    // this computer that holds it: "Vesk cannot replace the file '...': another run of Vesk is putting a
    // file in its place now; it stays as it was."
    QString refusal() const;
    // Why an opening or a settling leaves the target alone while another run holds it: "Another run of
    // Vesk is putting a file in the place of '...' now, so Vesk leaves it alone until that run has
    // finished.  Try again in a moment." (a run of another computer is named, with its lock).
    QString inUseWords() const;

private:
    static QString lockOfAnotherComputer();
    QString leftOverLockAdvice() const;

    QString m_key; // the target as this run's holds know it; empty when not held
    QString m_target;
    bool m_inUse = false;
    QString m_otherComputer;     // the computer whose run holds it; empty for this computer
    std::error_code m_lockError; // why a lock no run holds can be neither removed nor written
};

// Whether this run holds the replacement of `target`.
bool heldByThisRun(const QString& target);

// The steps of a replacement, in their order.
class Replacement {
public:
    // A replacement of `target` by `newFile` (in the same folder); `kept`, when not empty, is the
    // target's kept copy, to be named from its keeping name (`kept` + ".keeping") on the way.
    Replacement(QString target, QString newFile, QString kept);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Holds the replacement (the caller's hold, when it took one, is shared), then writes the mark
    // (whole, to the disk) naming the target's logs that are there now, when there is anything to mark (a
    // log beside the target or a kept copy to name). False (with `error`) when the replacement cannot be
    // held (std::errc::device_or_resource_busy: another run holds it, after a moment's wait, or a lock no
    // run holds is in the way; refusal() says which), when the kept copy is no longer there as it was
    // made (scratch::notOwnError(): keptCopyThere), or when the mark cannot be written; nothing moved then,
    // and no mark is left.
    bool begin(std::error_code& error);
    // Why begin() could not hold the replacement (Hold::refusal()), why it stopped at a kept copy no longer
    // there ("Vesk cannot replace the file '...': the copy of it that Vesk made to keep,
    // '.../Vesk.001.keeping', no longer led to the file Vesk made there alone as Vesk began to replace the
    // file (another program or user moved, removed, linked or replaced it), so Vesk stops; the file stays
    // as it was, and no copy of it is kept.  Let no other program ..."), why it would not write the mark
    // (something other than a file of Vesk's stands under the mark's name: a symbolic link, a named pipe,
    // a folder, which is named and left as it is) or could not ("Vesk cannot replace the file '...': it
    // cannot write '.../vesk.mdb.replacing' beside it (No space left on device); it stays as it was."), or
    // why switchFiles did not switch.
    const QString& refusal() const { return m_refusal; }
    // Whether the run no longer holds the replacement (Hold::stillHeld): it stops before the next step
    // that moves anything, and refusal() says why. nameKept and switchFiles look first themselves.
    bool lockLost(std::error_code& error);
    // Moves the next log aside; false with `error` when it cannot be moved (the caller undoes).
    // `failedLog` names it then.
    bool moveLogsAside(std::error_code& error, QString& failedLog);
    // Names the kept copy: its keeping file takes the first of the kept name and the names numbered after
    // it that is free (freeKeptName), never one a file has taken meanwhile (nameKeptCopy); false with
    // `error` when the rename fails.
    bool nameKept(std::error_code& error);
    // The name the kept copy has, or is to take: the one the mark gives, once named the name it took;
    // empty when there is none.
    const QString& kept() const { return m_kept; }
    // Puts the new file in the target's place; false with `error` when the target may not be replaced. A
    // new file this run made as its own (scratch::OwnFile) is moved only while its name leads to it, and
    // is checked to have been moved: where the system can, by an exchange of the two names that is undone
    // when what moved was not the run's file; where rename takes no flags, the mark is written first where
    // none was (markBeforeAside: a mark that cannot be written refuses the switch before anything moves),
    // the target keeps a second name ("vesk.mdb.keeping", renamed to it on a drive that gives no second
    // names) while the new file is renamed over it, what moved in when it was not the run's file gets its
    // former name back where that is free, and the target takes its own name back. refusal() says so when
    // it was not, and where the target's file is
    // when it could not be given its name back ("... '.../vesk.mdb' as it was is kept as
    // '.../vesk.mdb.keeping' and as '.../Vesk.001' ..."); something that took the target's free name
    // meanwhile is named ("... another program or user put a symbolic link under that name ...").
    bool switchFiles(std::error_code& error);
    // After the switch: the logs aside go, then the second name the target's file kept where this
    // replacement gave it (a file under that name it did not give, as a company a kill left there, stays;
    // so does another user's file moved in under it: only a regular file of this user's own goes,
    // scratch::removeLeftOver), then the mark, then this replacement's hold.
    void finish();
    // Before the switch, or after one that did not take place: the mark is given its "undo" line, the
    // logs go back, the kept copy this run named goes, then the mark and this replacement's hold. Returns
    // the words of why a log could not be put back (the mark then stays and says which way the
    // replacement goes), else empty. Where the target's name no longer leads to the file it was (a switch
    // raced by another user, whose file could not be given its name back), nothing goes back and nothing
    // goes: the logs stay aside, the kept copy and the mark stay, so that the next opening settles it;
    // this run's own settling (its clean-up) leaves that mark while the run holds the target, so that
    // the file the refusal names is where it says when the user reads it.
    QString undo();

private:
    friend struct Settler;
    Replacement() = default;
    bool needsMark() const { return !m_logs.isEmpty() || !m_kept.isEmpty(); }
    // Whether the kept copy is there under its keeping name as it was made: the file this run made there
    // (scratch::OwnFile), by its device and number, or, for a copy made otherwise, a regular file of this
    // user's own (scratch::isOwnRegularFile). A copy removed, or a link, even one that leads nowhere, or
    // another user's file in its place is not: the replacement stops before anything moves, since the
    // target as it was would then be in no file.
    bool keptCopyThere() const;
    // Writes the mark (whole, to the disk); false with `error`, and refusal() saying why, where it cannot.
    bool writeMark(std::error_code& error);
    // Where the target is to be renamed aside (a drive whose rename takes no flags) and no mark was
    // needed so far, the mark is written first: should a kill come before the new file has the target's
    // name, the next opening gives the target's file its name back by it, and no sweep takes that file
    // for a killed run's scratch file. False with `error` where it cannot be written: nothing moved.
    bool markBeforeAside(bool targetThere, std::error_code& error);
    // Why the switch did not take place, in words (empty where the system's reason says it).
    QString switchRefusal(const std::error_code& error, const QString& leftAt, const QString& inTheWay) const;
    void removeMark();
    void markUndoing();
    QString putLogsBack();

    QString m_target;
    QString m_newFile;
    QString m_kept;         // the kept copy's name: the one asked for, then the one it takes
    QString m_keeping;      // the kept copy as it was made, under its keeping name
    qint64 m_keptSize = -1; // the kept copy's size when the mark was written
    QStringList m_logs;     // the full paths of the target's logs
    bool m_keptNamed = false;
    bool m_marked = false;  // the mark was written
    bool m_undoing = false; // the mark says "undo"
    // A settling of a mark a kill left: only a log aside of this user's own is put back or removed.
    bool m_settling = false;
    // The target's file has a second name (heldNameOf) that finish removes: one the run a kill stopped
    // gave it, by the stamp its mark gives the target as it was. A run's own switch removes the one it gave.
    bool m_heldNamed = false;
    std::optional<Hold> m_hold;
    QString m_refusal;
    // What the target's name led to when the replacement began: whether anything, and which file.
    struct FileId {
        bool exists = false;
        quint64 device = 0;
        quint64 number = 0;
        bool operator==(const FileId&) const = default;
    };
    static FileId idOf(const QString& path);
    QString lostTargetWords() const;
    std::optional<FileId> m_was;
    QByteArray m_markText; // the mark as written, or as it would be where nothing needed one
};

// Why the kept copy `keeping` of `target` could not take its kept name from `wanted` on (nameKeptCopy's
// `error`), in words that name the target and the copy, and what to do: the copy is no longer the file
// the run made there, or the system's reason. No kept copy is left then, and the target stays as it was.
QString keptCopyRefusal(const QString& target, const QString& keeping, const QString& wanted,
                        const std::error_code& error);

// What the user does where another program or user moved, linked or replaced a file Vesk made in
// `folder` while it was at work there.
QString foldersOwnerAdvice(const QString& folder);

// The mark of a replacement of `target`: its path + ".replacing".
QString markFor(const QString& target);

// The lock the run that replaces `target` holds: its mark's path + ".lock".
QString lockFor(const QString& target);

// The name a log is moved aside under: the log's path + ".aside".
QString asideFor(const QString& log);

// The name a kept copy takes, from `wanted` ("Vesk.001", "vesk.z01", a full path) on, numbered upwards
// ("Vesk.002", ... "Vesk.1000"): the first that no file has (nor anything else: a link, a folder) and that
// no other run holds (Hold: its copy is in the making). A run chooses it while it holds the replacement of
// the target it keeps.
QString freeKeptName(const QString& wanted);

// The kept copy's name numbered after `kept`: "Vesk.002" after "Vesk.001", "vesk.z10" after "vesk.z09".
QString nextKeptName(const QString& kept);

// Renames `from` to `to` only while no file has the name `to` (nor a link, a folder...), in one step
// where the file system allows it (no other process can take the name in between); false with `error`
// when it cannot (std::errc::file_exists: the name is taken), nothing moved.
bool renameNoReplace(const QString& from, const QString& to, std::error_code& error);

// Gives the file `keeping` (a kept copy under its keeping name) the kept name `wanted`, or the first name
// numbered after it that is free (freeKeptName) where a file has taken that one meanwhile: a kept copy is
// never written over. A copy this run made as its own (scratch::OwnFile) is the only file renamed so: the
// keeping name must lead to it before, the kept name after (else it is renamed back and the error is
// scratch::notOwnError()). Answers the name it took; empty, with `error`, when it could not be named.
QString nameKeptCopy(const QString& keeping, const QString& wanted, std::error_code& error);

// What stands under `path` when it is not a regular file, in words ("a symbolic link", "a named pipe",
// "a folder", ...), not following a link; empty for a regular file and for nothing there.
QString whatIsNotAFile(const QString& path);

// What stands under `path`, in words: whatIsNotAFile's, or "a file".
QString whatStandsUnder(const QString& path);

// What settling a replacement came to.
struct Settling {
    QString words;      // why it is not settled; empty when it is, or nothing was to be settled
    bool inUse = false; // another run holds the mark: it is replacing the target now
    bool settled() const { return words.isEmpty(); }
};

// Settles a replacement of `target` a kill stopped on its way (see above): finishes or undoes it by its
// mark, when one is there and no other run holds the replacement. Not settled: another run holds it
// (after a moment's wait), a log cannot be put back, or logs lie aside whose target cannot be told; the
// mark then stays for the next opening.
Settling settle(const QString& target);

// Settles the replacement of `target` a kill stopped, as settle does, and returns the bare name of the
// new file that a mark still there relies on (empty when none): that file stays.
QString settleForNewFile(const QString& target);

// The bare names of the targets of the marks and locks in `folder` ("vesk.mdb" for "vesk.mdb.replacing",
// "vesk.mdb.replacing.lock" or the file an earlier version made while it took a lock over,
// "vesk.mdb.replacing.lock.rmlock") that are of the program's own files.
QStringList targetsMarkedIn(const QString& folder);

// Writes the file or folder `path` to the disk: the data reaches it before the file takes another's
// place, and a rename in a folder is made lasting by writing the folder.
void syncToDisk(const QString& path);

// For tests alone: `hook` runs before each step of a replacement that changes its folder (the mark
// written, a log moved aside, the kept copy named, the switch, a log aside removed, the mark removed),
// so that a test's child process can end itself there. An empty function removes it.
void setStepHook(std::function<void()> hook);

// For tests alone: `hook` runs each time a kept copy's name is chosen, before the copy is renamed to it, so
// that a test can take the name meanwhile. An empty function removes it.
void setNamingHook(std::function<void(const QString& chosen)> hook);

} // namespace vesk::replacement

#pragma once

#include <functional>
#include <system_error>

#include <QString>
#include <QStringList>

// A file put in the place of another (its target) in steps that a kill or a power cut may stop at any
// one of them. The target's log files ("-wal", "-shm", "-journal") must not lie beside the new file, which
// would read them as its own, yet they may hold commits the old file lacks, so they are moved aside
// ("vesk.mdb-wal" to "vesk.mdb-wal.aside") until the new file has taken the target's place. Before the
// first of those steps a mark of the replacement under way is written beside the target, whole and to
// the disk: "<target>.replacing" ("vesk.mdb.replacing"), a text of lines
//
//   Vesk replacement
//   new vesk.mdb.copying        the file that takes the target's place (the target's scratch name)
//   log vesk.mdb-wal            each log moved aside, one line each
//   kept Vesk.001 4096          the target's kept copy named on the way (from "Vesk.001.keeping"), if
//                               any, and its size in bytes
//   end
//   undo                        added when the replacement is being undone
//
// Every name is a bare file name of the target's folder of the one shape the program gives it: the new
// file is the target's name and a work (platform/runtime/ScratchFiles.h), a log the target's name and
// "-wal", "-shm" or "-journal", the kept copy a numbered program file ("Vesk.001"). A mark of any other
// text is not obeyed; lines may end in CRLF. Whoever next opens the target or sweeps its folder settles
// a mark left there: while it says "undo", or while the new file is still there under its own name, the
// target was not replaced, and the replacement is undone (each log is put back beside the target; the
// kept copy, the same file once more, is removed when it is still the size the mark gives); once the new
// file is gone it took the target's place, and the replacement is finished (the logs aside are removed,
// the kept copy stays). Either way the mark goes last. A mark without its last line was cut while it was
// written, before anything moved, and goes, unless logs of the target lie aside after all: they are put
// back while the new file it names is still there, else the opening is refused naming them. So the
// target is found with every commit its file and log held, or wholly replaced, and a log is never beside
// a file that is not its own, nor hidden aside.
namespace vesk::replacement {

// The steps of a replacement, in their order.
class Replacement {
public:
    // A replacement of `target` by `newFile` (in the same folder); `kept`, when not empty, is the
    // target's kept copy, to be named from its keeping name (`kept` + ".keeping") on the way.
    Replacement(QString target, QString newFile, QString kept);

    // Writes the mark (whole, to the disk) naming the target's logs that are there now. False (with
    // `error`) when it cannot be written; nothing moved then, and no mark is left.
    bool begin(std::error_code& error);
    // Moves the next log aside; false with `error` when it cannot be moved (the caller undoes).
    // `failedLog` names it then.
    bool moveLogsAside(std::error_code& error, QString& failedLog);
    // Names the kept copy; false with `error` when the rename fails.
    bool nameKept(std::error_code& error);
    // Renames the new file over the target; false with `error` when the target may not be replaced.
    bool switchFiles(std::error_code& error);
    // After the switch: the logs aside go, then the mark.
    void finish();
    // Before the switch: the mark is given its "undo" line, the logs go back, the kept copy named on the
    // way goes, then the mark. Returns the words of why a log could not be put back (the mark then stays
    // and says which way the replacement goes), else empty.
    QString undo();

    // Whether anything is to be marked: a log beside the target or a kept copy to name.
    bool needsMark() const { return !m_logs.isEmpty() || !m_kept.isEmpty(); }

private:
    friend QString settle(const QString& target);
    Replacement() = default;
    void removeMark();
    void markUndoing();
    QString putLogsBack();

    QString m_target;
    QString m_newFile;
    QString m_kept;
    qint64 m_keptSize = -1; // the kept copy's size when the mark was written
    QStringList m_logs;     // the full paths of the target's logs
    bool m_keptNamed = false;
    bool m_marked = false;  // the mark was written
    bool m_undoing = false; // the mark says "undo"
};

// The mark of a replacement of `target`: its path + ".replacing".
QString markFor(const QString& target);

// The name a log is moved aside under: the log's path + ".aside".
QString asideFor(const QString& log);

// Settles a replacement of `target` a kill stopped on its way (see above): finishes or undoes it by its
// mark, when one is there. Returns the words of why it could not be settled (a log that cannot be put
// back, or logs aside beside a mark that is not whole whose new file is gone), empty when it was or
// nothing was to be settled; the mark then stays for the next opening.
QString settle(const QString& target);

// Settles every replacement marked in `folder` whose target is one of the program's files. Returns the
// names of the files that marks still there rely on (the new files of replacements not settled).
QStringList settleIn(const QString& folder);

// Writes the file or folder `path` to the disk: the data reaches it before the file takes another's
// place, and a rename in a folder is made lasting by writing the folder.
void syncToDisk(const QString& path);

// For tests alone: `hook` runs before each step of a replacement that changes its folder (the mark
// written, a log moved aside, the kept copy named, the switch, a log aside removed, the mark removed),
// so that a test's child process can end itself there. An empty function removes it.
void setStepHook(std::function<void()> hook);

} // namespace vesk::replacement

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "companies/core/CopyBackupFiles.h"
#include "platform/runtime/FileOwner.h"
#include "platform/runtime/OwnFile.h"
#include "platform/runtime/Replacement.h"
#include "platform/runtime/RuntimeError.h"

namespace vesk::db {
class Database;
}

namespace vesk::companies {
class BackupReading;
}

// What the backup window's plain and zipped copies share: the names and labels of the file types, the
// program's own company database as a source or a target, and the system database let go around a run.
namespace vesk::companies {

// "vesk.", "veskarc." or "vesksys.".
QString backupBaseName(BackupFileType type);
// "Main File (vesk.mdb)", "Archive File (veskarc.bak)", "System File (vesksys.zip)", by the extension.
QString backupFileLabel(BackupFileType type, const QString& extension);

// The program's connection to its company database when `file` is that database (copies of it are made
// through that connection, which holds it for this run alone); nullptr otherwise.
db::Database* companyConnectionFor(const QString& file);

// The check a file passes before a restore puts it in the place of the file of `type`: the one the
// program makes before it opens a company, archive or system database. Raises the refusal (3343 a file
// of another program or no database, 3049 a damaged one), which names the file and why.
std::function<void(db::Database& reading)> admissionFor(BackupFileType type);
// Opens the backup `file`, as `backup` reads it, for reading alone and admits it as the file of `type`;
// nothing is written into it or beside it (BackupReading).
void admitRestoredFile(BackupFileType type, BackupReading& backup, const QString& file);

// A restore that left the target as it was: refused before anything was replaced, or undone because the
// restored company database could not be opened. Its text says what happened and what the user has.
class RestoreRefused : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

// Runs `write`, which replaces the file `target` and answers the name its kept copy took; `kept` is the
// copy of the target made before for its numbered name (KeptTargets), empty when there was none. When the
// target is the program's company database, that database is closed around the write and open again
// afterwards (one not kept by the caller is kept here first, under the first free number, chosen while
// the run holds the target); a restored file that cannot be opened is replaced by a copy of the kept one,
// as it was named, which is opened, and RestoreRefused is raised. The kept file stays either way. When
// `write` fails, its error is raised once the company is open again; when the company cannot be opened
// again (its file turned into one nobody may change while it was open), the error keeps its number and
// its words add that the company database, named, was closed and cannot be opened again, and why.
// Answers the name the kept copy took.
QString writeBackupTarget(const QString& target, const QString& kept, const std::function<QString()>& write);

// The copies a run keeps of the existing targets it is to replace, by the file's place in the run. A
// copy is made before anything is replaced, under the scratch name of its kept name ("vesk.z01.keeping"
// for "vesk.z01"), as the run's own file (scratch::OwnFile), which the run keeps open until the copy has
// taken its name and which alone ever takes it. The kept name is chosen while the run holds the target
// (the first free one from the name the user was offered: replacement::freeKeptName), and is never one a
// file has: should a file take it before the switch, the copy takes the next free number, and the run
// tells the name it took (keptAs). It takes its kept name as a step of the replacement of the target,
// just before the new file takes its place (shell::replaceDatabaseFile, which is given the kept name): a
// run killed before the switch leaves its target as it was, and beside it its scratch files, which the
// next start and the next run into the folder remove. A kept copy the kill found already named stays
// under its name: once named it is the user's, and only the run that named it removes it
// (platform/runtime/Replacement.h), so such a kill leaves a numbered copy of the target as it still is. A
// target the run did not replace in the end (the run was refused, failed or stopped before its copy) is
// as it was, so its kept copy is the same file once more: it goes when the run ends. The copy of a
// replaced target stays; so does the one a refused restore put back (RestoreRefused). From the copy on to
// the run's end the run holds the replacement of the target and of its kept name (replacement::Hold), so
// that no other run sweeps the copy or replaces the same target meanwhile.
class KeptTargets {
public:
    explicit KeptTargets(std::size_t files) : m_kept(files), m_keptAs(files), m_replaced(files, false) {}
    ~KeptTargets();
    KeptTargets(const KeptTargets&) = delete;
    KeptTargets& operator=(const KeptTargets&) = delete;

    // Copies the existing file `target` of the run's file at `file` for keeping under the first free name
    // from `wanted` on, chosen once the run holds the target: a database by the engine, a file that is
    // none (an archive, a damaged old backup) as it is. Raises a RuntimeError when the copy cannot be
    // made (another run is replacing the target: shell::holdReplacementOf's words); nothing is left of it
    // then.
    void keep(std::size_t file, const QString& target, const QString& wanted);
    // The name the file's target is to be kept under; empty when it has none.
    const QString& operator[](std::size_t file) const { return m_kept[file]; }
    // The file's target was replaced, its kept copy named `keptAs`.
    void replaced(std::size_t file, const QString& keptAs = {})
    {
        m_replaced[file] = true;
        m_keptAs[file] = keptAs;
    }
    // The name the file's kept copy took when its target was replaced; empty when none.
    const QString& keptAs(std::size_t file) const { return m_keptAs[file]; }

private:
    std::vector<QString> m_kept;
    std::vector<QString> m_keptAs;
    std::vector<bool> m_replaced;
    std::vector<replacement::Hold> m_holds;
    std::vector<std::unique_ptr<scratch::OwnFile>> m_own; // the copies as made, kept open
};

// Sweeps a run's target folders of what killed runs left there (scratch::removeLeftIn) before the run
// writes in them, each folder once: a second sweep would take the copies the run keeps there itself. While
// it lives (the whole run), the owner each folder's drive shows this user's files as is looked for once
// (scratch::OwnerLook).
class FolderSweep {
public:
    void sweep(const QString& folder);

private:
    scratch::OwnerLook m_owners;
    QStringList m_swept;
};

// The check of the target folder of `file` for its target file of `extension` ("bak", "zip", "mdb"), as
// both copies make it: the folder must be named (else "Invalid Path", which names the file by `label`) and
// usable (else the folder check has told why), and a ticked file's folder writable; that folder is then
// swept. `result` is the folder check's answer for the target file (CheckBackupPath). False when the run
// ends here.
bool checkTargetFolder(BackupFile& file, const QString& extension, const QString& label, FolderSweep& sweep,
                       QString& result);

// Whether the run may write in the target folder of `file`; when not, the user is told that the folder
// cannot be written (not that a file is in use). `label` names the file ("Main File (vesk.bak)").
bool targetFolderWritable(const BackupFile& file, const QString& label);

// Closes the program's other windows (the run's closeOtherWindows) once the run's checks are done, before
// it copies. A restore stops where one stayed open, told in the company switch's words: it would replace
// the files that window works on, and what the window holds would be lost as its user mends it. A backup
// replaces nothing of the company and goes on. False when the run ends here.
bool closeOtherWindowsFor(const BackupRun& run);

// A beep and a warning with an OK button.
void warnUser(const QString& text, const QString& title);

// Tells that a restore refused the backup `label` names ("Main File (vesk.bak)") in the refusal's own
// words, and that it replaced nothing; `restoredBefore` files of the run were restored before it.
void tellRestoreRefused(const RuntimeError& refusal, const QString& label, int restoredBefore = 0);

// Tells that the file `file` could not be copied: another program holds it, the disk is full, its target
// may not be replaced (naming the target), or the error's own words; a refused restore in its own words.
void tellWriteFailure(const RuntimeError& error, const QString& file);

// The window's hold on the system database, let go for the settings file's copy and taken again when the
// run ends, however it ends.
class SystemDatabaseHold {
public:
    explicit SystemDatabaseHold(const BackupRun& run) : m_run(run) {}
    ~SystemDatabaseHold();
    SystemDatabaseHold(const SystemDatabaseHold&) = delete;
    SystemDatabaseHold& operator=(const SystemDatabaseHold&) = delete;
    void release();

private:
    const BackupRun& m_run;
    bool m_released = false;
};

} // namespace vesk::companies

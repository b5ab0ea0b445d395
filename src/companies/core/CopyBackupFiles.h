#pragma once

#include <functional>
#include <vector>

#include <QString>

// The backup window's copy of the company's files to and from their backup folders.
namespace vesk::companies {

// Checks the folder `strFolder` (normalised in place: absolute, ending with the separator) and the
// file `strFileName` in it. `strResult`: "Empty Path", "File Exists", "Path created" (the user agreed to
// create the missing folder and it was made), "Invalid Path Syntax" (it could not be made: told), or
// "File not found", "Path not found", "Device unavailable" (a drive letter), "Bad file name or number".
// `offerToCreate` false: a missing folder is not offered (the archive file's source).
void CheckBackupPath(QString& strFolder, const QString& strFileName, QString& strResult,
                     bool offerToCreate = true);

enum class BackupFunction { Backup = 0, Restore = 1 };
// The index of each file type's check box and target folder box.
enum class BackupFileType { Work = 0, Settings = 1, Archive = 2 };

struct BackupFile {
    BackupFileType type;
    QString sourceFolder;
    QString targetFolder; // normalised in place by the run
    bool ticked = true;   // cleared by the run when the source is missing
};

struct BackupRun {
    BackupFunction function = BackupFunction::Backup;
    QString companyName;
    std::vector<BackupFile> files; // in the order work file, archive file, settings file
    // Closes the program's other windows before the files are copied; false when one stayed open.
    std::function<bool()> closeOtherWindows{};
    // The window lets go of the system database before the settings file is copied, and takes it
    // again afterwards.
    std::function<void()> releaseSystemDatabase{};
    std::function<void()> attachSystemDatabase{};
};

// Copies the ticked files: the check phase tests every source and target folder (ending the run at the
// first unusable one) and keeps an existing target under its free number ("Vesk.001"), the copy phase
// asks before the work file is copied and tells how many files were copied. A restore admits a backup
// only when the program would open it in its place and the engine finds every page of it sound; it
// reads the backup and never writes it; it stops, told, before anything is replaced where another window
// could not be closed (closeOtherWindowsFor). An existing target is replaced only once its new copy is whole;
// the kept copy of a target the run did not replace goes again (KeptTargets), and the company database
// is open again afterwards whatever happens. Answers the number of files copied, or -1 when the run
// ended early.
int CopyBackupFiles(BackupRun& run);

} // namespace vesk::companies

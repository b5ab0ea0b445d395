#include "companies/core/CopyBackupFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "companies/core/BackupFiles.h"
#include "companies/core/DatabaseFiles.h"
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/core/Services.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/Session.h"

namespace vesk::companies {

namespace {

const QString TwoBreaks = QStringLiteral("\r\n\r\n");

// One file's copy; the company database the program works on is copied through its own connection.
// The target's numbered copy, if any, takes its name just before the copy replaces the target.
void copyOne(const QString& source, const QString& target, KeptTargets& kept, std::size_t place)
{
    writeBackupTarget(target, kept[place], [&] {
        copyDatabaseFile(source, target, companyConnectionFor(source), [&] { kept.nameKeptCopy(place); });
    });
}

} // namespace

void CheckBackupPath(QString& strFolder, const QString& strFileName, QString& strResult, bool offerToCreate)
{
    if (strFolder.trimmed().isEmpty()) {
        strResult = QStringLiteral("Empty Path");
        return;
    }
    QString file = strFileName;
    shell::CheckPath(strFolder, file, strResult);
    if (strResult == u"No Error") {
        strResult = QStringLiteral("File Exists");
        return;
    }
    if (strResult == u"Bad file name") {
        strResult = QStringLiteral("Bad file name or number");
        warnUser(
            QStringLiteral(
                "The '%1' folder path is invalid.  Browse for an existing folder or enter a properly formed "
                "folder path.")
                .arg(strFolder),
            QStringLiteral("Bad Data Path - Bad File Name"));
    } else if (strResult == u"Device unavailable") {
        warnUser(
            QStringLiteral(
                "The device in the path '%1' is unavailable or not valid.  Browse for an existing path or "
                "enter an existing path by this example:  /home/user/Vesk Backup/")
                .arg(strFolder),
            QStringLiteral("Device Unavailable"));
    } else if (strResult == u"Path not found" && offerToCreate) {
        ui::beep();
        if (ui::msgBox(QStringLiteral("Vesk can't find the '%1' data path.  Do you want to create it now?")
                           .arg(strFolder),
                       ui::Buttons::YesNo, ui::Icon::Question,
                       QStringLiteral("Path Not Found")) != ui::Answer::Yes)
            return;
        QString created = strFolder;
        QString made;
        shell::CreateFolderPath(created, made);
        if (!made.isEmpty()) {
            // A folder that could not be made stops the run here, not at its copy.
            strResult = made;
            warnUser(QStringLiteral(
                         "The '%1' folder could not be created.  Browse for an existing folder or enter a "
                         "folder you may create.")
                         .arg(strFolder),
                     QStringLiteral("Invalid Path"));
            return;
        }
        strResult = QStringLiteral("Path created");
    }
}

int CopyBackupFiles(BackupRun& run)
{
    const bool backup = run.function == BackupFunction::Backup;
    const QString sourceExtension = backup ? QStringLiteral("mdb") : QStringLiteral("bak");
    const QString targetExtension = backup ? QStringLiteral("bak") : QStringLiteral("mdb");
    int count = 0;
    SystemDatabaseHold systemHold(run);
    // Each file's existing target as kept under its numbered name, by the file's place in the run.
    KeptTargets kept(run.files.size());
    FolderSweep sweep;

    // The check phase.
    for (BackupFile& file : run.files) {
        if (!file.ticked)
            continue;
        ++count;
        const QString base = backupBaseName(file.type);
        const QString fileLabel = backupFileLabel(file.type, sourceExtension);
        QString result;
        CheckBackupPath(file.sourceFolder, base + sourceExtension, result,
                        file.type != BackupFileType::Archive);
        if (result == u"Bad file name or number")
            return -1;
        if (result != u"File Exists" && !result.isEmpty()) {
            ui::beep();
            ui::msgBox(QStringLiteral("Note:  No %1 exists in the %2 path to copy.")
                           .arg(fileLabel, file.sourceFolder),
                       ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Result: ") + result);
            file.ticked = false;
            --count;
            if (file.type == BackupFileType::Archive && result == u"File not found")
                continue;
        } else if (!backup) {
            // A file the program would not open in its place is refused before anything is replaced.
            try {
                admitRestoredFile(file.type, file.sourceFolder + base + sourceExtension);
            } catch (const RuntimeError& error) {
                tellRestoreRefused(error, fileLabel);
                return -1;
            }
        }
        CheckBackupPath(file.targetFolder, base + targetExtension, result);
        if (result == u"Empty Path") {
            warnUser(QStringLiteral("The %1 path is missing.  Use 'Browse', 'Reset' or enter a path.")
                         .arg(fileLabel),
                     QStringLiteral("Invalid Path"));
            return -1;
        }
        if (result == u"Bad file name or number" || result == u"Device unavailable" ||
            result == u"Path not found" || result == u"Disk not ready" || result == u"Invalid Path Syntax")
            return -1;
        if (file.ticked && !targetFolderWritable(file, backupFileLabel(file.type, targetExtension)))
            return -1;
        // What a killed run left in the folder goes before this run writes there.
        if (file.ticked)
            sweep.sweep(file.targetFolder);
        if (result == u"File Exists") {
            // The work file's copies are named "Vesk.": the kept one "Vesk.001", the archive's "veskarc.001".
            const QString named = file.type == BackupFileType::Work ? QStringLiteral("Vesk.") : base;
            const QString free = firstFreeNumberedName(file.targetFolder, named);
            ui::beep();
            if (ui::msgBox(QStringLiteral(
                               "Note:  An %1 is already in %2%3%2If you proceed, the original file in the "
                               "target path will be saved but renamed %2%4%2Continue?")
                               .arg(named + targetExtension, TwoBreaks, file.targetFolder,
                                    QFileInfo(free).fileName()),
                           ui::Buttons::OKCancel, ui::Icon::Information,
                           QStringLiteral("File Already Present"),
                           ui::DefaultButton::Second) != ui::Answer::OK)
                return -1;
            try {
                kept.keep(std::size_t(&file - run.files.data()), file.targetFolder + base + targetExtension,
                          free);
            } catch (const RuntimeError& error) {
                tellWriteFailure(error, file.targetFolder + base + targetExtension);
                return -1;
            }
        }
        if (file.type == BackupFileType::Settings)
            systemHold.release();
    }
    if (run.closeOtherWindows)
        run.closeOtherWindows();

    // The copy phase.
    for (const BackupFile& file : run.files) {
        if (!file.ticked)
            continue;
        const QString base = backupBaseName(file.type);
        const QString source = file.sourceFolder + base + sourceExtension;
        const QString target = file.targetFolder + base + targetExtension;
        if (file.type == BackupFileType::Work) {
            const QString summary =
                (backup ? QStringLiteral("The Vesk work file (Vesk.mdb) for User's Company")
                        : QStringLiteral("The Vesk work backup file (Vesk.bak) for User's Company")) +
                TwoBreaks + run.companyName + TwoBreaks + QStringLiteral("will be copied from ") + TwoBreaks +
                file.sourceFolder + TwoBreaks +
                (backup ? QStringLiteral("as a backup file (Vesk.bak) to ")
                        : QStringLiteral("as a regular work file (Vesk.mdb) to ")) +
                TwoBreaks + file.targetFolder;
            ui::beep();
            if (ui::msgBox(summary + TwoBreaks + QStringLiteral("Continue?"), ui::Buttons::OKCancel,
                           ui::Icon::Information, QStringLiteral("File Copy Summary"),
                           ui::DefaultButton::Second) != ui::Answer::OK) {
                --count;
                continue;
            }
        }
        const std::size_t place = std::size_t(&file - run.files.data());
        try {
            const ui::Hourglass hourglass;
            copyOne(source, target, kept, place);
            kept.replaced(place);
        } catch (const RuntimeError& error) {
            if (dynamic_cast<const RestoreRefused*>(&error))
                kept.replaced(place);
            tellWriteFailure(error, source);
            return -1;
        }
    }
    ui::beep();
    ui::msgBox(QStringLiteral("%1 file(s) copied successfully.").arg(count), ui::Buttons::OK,
               ui::Icon::Information, QStringLiteral("File Copy Complete"));
    return count;
}

} // namespace vesk::companies

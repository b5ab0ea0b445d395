#include "companies/core/CopyBackupFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "companies/core/BackupCopy.h"
#include "companies/core/DatabaseFiles.h"
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/core/Services.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/Session.h"

namespace vesk::companies {

namespace {

const QString TwoBreaks = QStringLiteral("\r\n\r\n");

void warn(const QString& text, const QString& title)
{
    ui::beep();
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, title);
}

QString baseName(BackupFileType type)
{
    switch (type) {
    case BackupFileType::Work:
        return QStringLiteral("vesk.");
    case BackupFileType::Archive:
        return QStringLiteral("veskarc.");
    case BackupFileType::Settings:
        break;
    }
    return QStringLiteral("vesksys.");
}

QString label(BackupFileType type, const QString& extension)
{
    switch (type) {
    case BackupFileType::Work:
        return QStringLiteral("Main File (vesk.%1)").arg(extension);
    case BackupFileType::Archive:
        return QStringLiteral("Archive File (veskarc.%1)").arg(extension);
    case BackupFileType::Settings:
        break;
    }
    return QStringLiteral("System File (vesksys.%1)").arg(extension);
}

bool sameFile(const QString& one, const QString& other)
{
    const QString canonical = QFileInfo(one).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

// The program's own company database when `file` is it: copies of it are made through its connection.
db::Database* openCompany(const QString& file)
{
    shell::Session& s = shell::session();
    return s.dbCompany.isOpen() && sameFile(file, s.dbCompany.name()) ? &s.dbCompany : nullptr;
}

// Keeps an existing target under its free number: a copy, so that the target stays until its new copy
// replaces it whole. A file that is no database (an old backup damaged) is copied as it is.
void keepExistingTarget(const QString& target, const QString& base)
{
    try {
        keepUnderNumberedName(target, base, openCompany(target));
    } catch (const RuntimeError& error) {
        if (error.number() == 3000)
            throw;
        const QString kept = firstFreeNumberedName(QFileInfo(target).absolutePath() + u'/', base);
        if (!QFile::copy(target, kept))
            throw RuntimeError(70, QStringLiteral("Permission denied"));
    }
}

// One file's copy; the company database the program works on is copied through its own connection,
// and replaced with the database closed around it, open again afterwards, restored or as it was.
void copyOne(const QString& source, const QString& target)
{
    if (!openCompany(target)) {
        copyDatabaseFile(source, target, openCompany(source));
        return;
    }
    shell::CloseCompanyDatabase();
    const struct Reopen {
        ~Reopen()
        {
            qint16 error = 0;
            shell::OpenCompanyDatabase(QFileInfo(shell::session().strCompanyDbFile).absolutePath() + u'/',
                                       error);
        }
    } reopen;
    copyDatabaseFile(source, target);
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
        warn(QStringLiteral(
                 "The '%1' folder path is invalid.  Browse for an existing folder or enter a properly formed "
                 "folder path.")
                 .arg(strFolder),
             QStringLiteral("Bad Data Path - Bad File Name"));
    } else if (strResult == u"Device unavailable") {
        warn(QStringLiteral(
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
            warn(QStringLiteral(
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
    bool systemReleased = false;
    const struct AttachAgain {
        const BackupRun& run;
        const bool& released;
        ~AttachAgain()
        {
            if (released && run.attachSystemDatabase)
                run.attachSystemDatabase();
        }
    } attachAgain{run, systemReleased};

    // The check phase.
    for (BackupFile& file : run.files) {
        if (!file.ticked)
            continue;
        ++count;
        const QString base = baseName(file.type);
        const QString fileLabel = label(file.type, sourceExtension);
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
        }
        CheckBackupPath(file.targetFolder, base + targetExtension, result);
        if (result == u"Empty Path") {
            warn(QStringLiteral("The %1 path is missing.  Use 'Browse', 'Reset' or enter a path.")
                     .arg(fileLabel),
                 QStringLiteral("Invalid Path"));
            return -1;
        }
        if (result == u"Bad file name or number" || result == u"Device unavailable" ||
            result == u"Path not found" || result == u"Disk not ready" || result == u"Invalid Path Syntax")
            return -1;
        if (result == u"File Exists") {
            const QString free = firstFreeNumberedName(file.targetFolder, base.at(0).toUpper() + base.mid(1));
            ui::beep();
            if (ui::msgBox(QStringLiteral(
                               "Note:  An %1 is already in %2%3%2If you proceed, the original file in the "
                               "target path will be saved but renamed %2%4%2Continue?")
                               .arg(base + targetExtension, TwoBreaks, file.targetFolder,
                                    QFileInfo(free).fileName()),
                           ui::Buttons::OKCancel, ui::Icon::Information,
                           QStringLiteral("File Already Present"),
                           ui::DefaultButton::Second) != ui::Answer::OK)
                return -1;
            try {
                keepExistingTarget(file.targetFolder + base + targetExtension,
                                   base.at(0).toUpper() + base.mid(1));
            } catch (const RuntimeError& error) {
                warn(QStringLiteral("The folder name is bad or some other problem and %1 cannot be copied.")
                         .arg(file.targetFolder + base + targetExtension),
                     error.description() + QStringLiteral(" Error"));
                return -1;
            }
        }
        if (file.type == BackupFileType::Settings && run.releaseSystemDatabase) {
            run.releaseSystemDatabase();
            systemReleased = true;
        }
    }
    if (run.closeOtherWindows)
        run.closeOtherWindows();

    // The copy phase.
    for (const BackupFile& file : run.files) {
        if (!file.ticked)
            continue;
        const QString base = baseName(file.type);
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
        try {
            const ui::Hourglass hourglass;
            copyOne(source, target);
        } catch (const RuntimeError& error) {
            if (error.number() == 3000 || error.number() == 70)
                warn(
                    QStringLiteral(
                        "A file is currently in use and cannot be copied.  Close all other Vesk sessions and "
                        "try again."),
                    QStringLiteral("Permission Denied Error"));
            else
                warn(QStringLiteral("The folder name is bad or some other problem and %1 cannot be copied.")
                         .arg(source),
                     error.description() + QStringLiteral(" Error"));
            return -1;
        }
    }
    ui::beep();
    ui::msgBox(QStringLiteral("%1 file(s) copied successfully.").arg(count), ui::Buttons::OK,
               ui::Icon::Information, QStringLiteral("File Copy Complete"));
    return count;
}

} // namespace vesk::companies

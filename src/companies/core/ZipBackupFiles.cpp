#include "companies/core/ZipBackupFiles.h"

#include <QFileInfo>

#include "companies/core/BackupFiles.h"
#include "companies/core/DatabaseFiles.h"
#include "companies/core/ZippedBackup.h"
#include "platform/db/DbError.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/core/Services.h"

namespace vesk::companies {

namespace {

// The check of one file (at `place` in the run): its source, then its target folder, which is swept once
// per run; the existing target is kept in `kept` (from the name `offered`, the one the user agreed to;
// the number is taken once the run holds the target). False when the run ends here.
bool checkFile(BackupFile& file, std::size_t place, bool backup, int& count, KeptTargets& kept,
               FolderSweep& sweep, QString& offered)
{
    const QString base = backupBaseName(file.type);
    const QString sourceExtension = backup ? QStringLiteral("mdb") : QStringLiteral("zip");
    const QString targetExtension = backup ? QStringLiteral("zip") : QStringLiteral("mdb");
    const QString label = backupFileLabel(file.type, sourceExtension);
    ++count;
    QString result;
    CheckBackupPath(file.sourceFolder, base + sourceExtension, result, file.type != BackupFileType::Archive);
    if (result != u"File Exists") {
        ui::beep();
        ui::msgBox(
            QStringLiteral("Note:  No %1 exists in the %2 path to copy.").arg(label, file.sourceFolder),
            ui::Buttons::OK, ui::Icon::Information, QStringLiteral("No Source File to Copy"));
        file.ticked = false;
        --count;
    }
    if (!checkTargetFolder(file, targetExtension, label, sweep, result))
        return false;
    if (result != u"File Exists" || !file.ticked)
        return true;
    const QString target = file.targetFolder + base + targetExtension;
    const QString free =
        backup ? firstFreeZipName(file.targetFolder, base) : firstFreeNumberedName(file.targetFolder, base);
    ui::beep();
    if (ui::msgBox(
            QStringLiteral("Note:  The %1 is already %2 in %3 !  If you proceed, the original file in the "
                           "target path will be renamed '%4'.  Continue?")
                .arg(label, backup ? QStringLiteral("zipped") : QStringLiteral("unzipped"), file.targetFolder,
                     QFileInfo(free).fileName()),
            ui::Buttons::OKCancel, ui::Icon::Exclamation, QStringLiteral("File Already Present"),
            ui::DefaultButton::Second) != ui::Answer::OK)
        return false;
    offered = free;
    try {
        kept.keep(place, target, free);
    } catch (const RuntimeError& error) {
        tellWriteFailure(error, target);
        return false;
    }
    return true;
}

// An unzipped database the program would not open in its place (unzipDatabaseFile).
bool isRefusal(const RuntimeError& error)
{
    return dynamic_cast<const db::DbError*>(&error) &&
           (error.number() == db::dberr::UnrecognizedFormat || error.number() == db::dberr::DatabaseDamaged);
}

// One file's zip or unzip; the target's numbered copy, if any, takes its name just before the new file
// replaces the target. Answers the name it took.
QString zipOrUnzip(const BackupFile& file, bool backup, KeptTargets& kept, std::size_t place)
{
    const QString base = backupBaseName(file.type);
    const QString entry = base + QStringLiteral("mdb");
    if (backup) {
        const QString source = file.sourceFolder + entry;
        return zipDatabaseFile(source, file.targetFolder + base + QStringLiteral("zip"), entry,
                               companyConnectionFor(source), kept[place]);
    }
    const QString target = file.targetFolder + entry;
    return writeBackupTarget(target, kept[place], [&] {
        return unzipDatabaseFile(file.sourceFolder + base + QStringLiteral("zip"), entry, target,
                                 admissionFor(file.type), kept[place]);
    });
}

// The kept copies that took another name than the one the user was offered (a file or another run took
// that one meanwhile), each told with its folder: "  The original file in the target path /backup/ was
// renamed 'vesk.z02': 'vesk.z01' was taken meanwhile."
QString keptElsewhere(const BackupRun& run, const KeptTargets& kept, const std::vector<QString>& offered)
{
    QString told;
    for (std::size_t place = 0; place < run.files.size(); ++place) {
        const QString& keptAs = kept.keptAs(place);
        if (keptAs.isEmpty() || keptAs == offered[place])
            continue;
        told += QStringLiteral("  The original file in the target path %1 was renamed '%2': '%3' was taken "
                               "meanwhile.")
                    .arg(run.files[place].targetFolder, QFileInfo(keptAs).fileName(),
                         QFileInfo(offered[place]).fileName());
    }
    return told;
}

} // namespace

int ZipOrUnzipFiles(BackupRun& run)
{
    const bool backup = run.function == BackupFunction::Backup;
    const QString word = backup ? QStringLiteral("zipped") : QStringLiteral("unzipped");
    SystemDatabaseHold systemHold(run);
    int count = 0;
    // Each file's existing target as kept under its numbered name, by the file's place in the run.
    KeptTargets kept(run.files.size());
    std::vector<QString> offered(run.files.size());
    FolderSweep sweep;
    for (BackupFile& file : run.files) {
        if (!file.ticked)
            continue;
        const std::size_t place = std::size_t(&file - run.files.data());
        if (!checkFile(file, place, backup, count, kept, sweep, offered[place]))
            return -1;
        if (file.type == BackupFileType::Settings && file.ticked)
            systemHold.release();
    }
    // Nothing is left to zip or unzip: the notes said why, and nothing more is done or said.
    if (count == 0)
        return 0;
    if (!closeOtherWindowsFor(run))
        return -1;

    int done = 0;
    for (const BackupFile& file : run.files) {
        if (!file.ticked)
            continue;
        const std::size_t place = std::size_t(&file - run.files.data());
        try {
            const ui::Hourglass hourglass;
            kept.replaced(place, zipOrUnzip(file, backup, kept, place));
            ++done;
        } catch (const RuntimeError& error) {
            if (dynamic_cast<const RestoreRefused*>(&error))
                kept.replaced(place);
            if (!backup && isRefusal(error)) {
                tellRestoreRefused(error, backupFileLabel(file.type, QStringLiteral("zip")), done);
            } else if (error.number() == 3000 || error.number() == 70 ||
                       error.number() == db::dberr::DiskFull || dynamic_cast<const RestoreRefused*>(&error)) {
                tellWriteFailure(error, file.sourceFolder + backupBaseName(file.type) +
                                            (backup ? QStringLiteral("mdb") : QStringLiteral("zip")));
            } else {
                warnUser(QStringLiteral("%1  The %2 was not %3.")
                             .arg(error.description(),
                                  backupFileLabel(file.type,
                                                  backup ? QStringLiteral("mdb") : QStringLiteral("zip")),
                                  word),
                         QStringLiteral("File Zip Not Complete"));
            }
            return -1;
        }
    }
    ui::beep();
    ui::msgBox(QStringLiteral("%1 file(s) %2 successfully.").arg(count).arg(word) +
                   keptElsewhere(run, kept, offered),
               ui::Buttons::OK, ui::Icon::Information, QStringLiteral("File Zip Complete"));
    return count;
}

} // namespace vesk::companies

#include "companies/core/CopyBackupFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "companies/core/BackupFiles.h"
#include "companies/core/BackupReading.h"
#include "companies/core/DatabaseFiles.h"
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/core/Services.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/Session.h"

namespace vesk::companies {

namespace {

const QString TwoBreaks = QStringLiteral("\r\n\r\n");

// One run of the plain copy, split into its steps: the check phase tests each ticked file's source and
// target folder and keeps an existing target; the copy phase asks before the work file is copied and
// copies each file. A step that answers false ends the run (-1).
class CopyRun {
public:
    explicit CopyRun(BackupRun& run)
        : m_run(run), m_backup(run.function == BackupFunction::Backup),
          m_sourceExtension(m_backup ? QStringLiteral("mdb") : QStringLiteral("bak")),
          m_targetExtension(m_backup ? QStringLiteral("bak") : QStringLiteral("mdb")), m_systemHold(run),
          m_kept(run.files.size()), m_offered(run.files.size()), m_readings(run.files.size())
    {
    }

    int run()
    {
        for (BackupFile& file : m_run.files) {
            if (file.ticked && !checkFile(file))
                return -1;
        }
        // Nothing is left to copy: the notes said why, and nothing more is done or said.
        if (m_count == 0)
            return 0;
        if (!closeOtherWindowsFor(m_run))
            return -1;
        // The work file, when the user declined its copy at the summary.
        const BackupFile* declined = nullptr;
        for (const BackupFile& file : m_run.files) {
            if (!file.ticked)
                continue;
            if (file.type == BackupFileType::Work && !confirmWorkFileCopy(file)) {
                --m_count;
                declined = &file;
                continue;
            }
            if (!copyFile(file))
                return -1;
        }
        ui::beep();
        if (m_count == 0 && declined)
            ui::msgBox(QStringLiteral("No file was copied.  The copy of %1 to %2 was cancelled.")
                           .arg(sourceOf(*declined), targetOf(*declined)),
                       ui::Buttons::OK, ui::Icon::Information, QStringLiteral("File Copy Cancelled"));
        else
            ui::msgBox(QStringLiteral("%1 file(s) copied successfully.").arg(m_count) + keptElsewhere(),
                       ui::Buttons::OK, ui::Icon::Information, QStringLiteral("File Copy Complete"));
        return m_count;
    }

private:
    enum class Source { Found, LeftOut, EndRun };

    std::size_t placeOf(const BackupFile& file) const { return std::size_t(&file - m_run.files.data()); }
    QString sourceOf(const BackupFile& file) const
    {
        return file.sourceFolder + backupBaseName(file.type) + m_sourceExtension;
    }
    QString targetOf(const BackupFile& file) const
    {
        return file.targetFolder + backupBaseName(file.type) + m_targetExtension;
    }
    QString labelOf(const BackupFile& file) const { return backupFileLabel(file.type, m_sourceExtension); }

    // The check phase for one ticked file: its source, its target folder, its existing target; the
    // system database is let go once the settings file is checked.
    bool checkFile(BackupFile& file)
    {
        ++m_count;
        const Source source = checkSource(file);
        if (source == Source::EndRun)
            return false;
        // A file that is not copied has no target to check, nor to keep.
        if (source != Source::Found)
            return true;
        QString result;
        if (!checkTargetFolder(file, m_targetExtension, labelOf(file), m_sweep, result))
            return false;
        if (result == u"File Exists" && !keepExistingTarget(file))
            return false;
        if (file.type == BackupFileType::Settings)
            m_systemHold.release();
        return true;
    }

    // A source that is not there (or whose folder is not: an empty path, one not found) is noted and
    // left out of the run; a restore admits its source only when the program would open it in
    // its place, before anything is replaced.
    Source checkSource(BackupFile& file)
    {
        QString result;
        CheckBackupPath(file.sourceFolder, backupBaseName(file.type) + m_sourceExtension, result,
                        file.type != BackupFileType::Archive);
        if (result == u"Bad file name or number")
            return Source::EndRun;
        if (result != u"File Exists" && !result.isEmpty()) {
            ui::beep();
            // A file a killed switch left under another name: the words say where it is and what to do.
            if (result != u"Empty Path" && shell::isFileKeptElsewhere(result))
                ui::msgBox(QStringLiteral("Note:  No %1 exists under its name in the %2 path to copy.  %3")
                               .arg(labelOf(file), file.sourceFolder, result),
                           ui::Buttons::OK, ui::Icon::Information,
                           QStringLiteral("Result: File Kept Under Another Name"));
            else
                ui::msgBox(QStringLiteral("Note:  No %1 exists in the %2 path to copy.")
                               .arg(labelOf(file), file.sourceFolder),
                           ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Result: ") + result);
            file.ticked = false;
            --m_count;
            return Source::LeftOut;
        }
        if (m_backup)
            return Source::Found;
        m_readings[placeOf(file)] = std::make_unique<BackupReading>(sourceOf(file));
        try {
            admitRestoredFile(file.type, *m_readings[placeOf(file)], sourceOf(file));
        } catch (const RuntimeError& error) {
            tellRestoreRefused(error, labelOf(file));
            return Source::EndRun;
        }
        return Source::Found;
    }

    // The kept copies that took another name than the one the user was offered (a file or another run
    // took that one meanwhile), each told with its folder: "  The original file in the target path
    // /backup/ was saved but renamed Vesk.002: Vesk.001 was taken meanwhile."
    QString keptElsewhere() const
    {
        QString told;
        for (std::size_t place = 0; place < m_run.files.size(); ++place) {
            const QString& keptAs = m_kept.keptAs(place);
            if (keptAs.isEmpty() || keptAs == m_offered[place])
                continue;
            told +=
                QStringLiteral("  The original file in the target path %1 was saved but renamed %2: %3 was "
                               "taken meanwhile.")
                    .arg(m_run.files[place].targetFolder, QFileInfo(keptAs).fileName(),
                         QFileInfo(m_offered[place]).fileName());
        }
        return told;
    }

    // The user agrees to keep the existing target under its free number, and it is kept; the number is
    // taken once the run holds the target, so it may be a later one than offered (told at the end).
    bool keepExistingTarget(const BackupFile& file)
    {
        // The work file's copies are named "Vesk.": the kept one "Vesk.001", the archive's "veskarc.001".
        const QString named =
            file.type == BackupFileType::Work ? QStringLiteral("Vesk.") : backupBaseName(file.type);
        const QString free = firstFreeNumberedName(file.targetFolder, named);
        const QString target = named + m_targetExtension;
        // "An" before a vowel, "A" before any other letter: "A Vesk.mdb", "An archive.zip".
        const QString article = QStringLiteral("AEIOUaeiou").contains(target.front()) ? QStringLiteral("An")
                                                                                      : QStringLiteral("A");
        ui::beep();
        if (ui::msgBox(
                QStringLiteral("Note:  %5 %1 is already in %2%3%2If you proceed, the original file in the "
                               "target path will be saved but renamed %2%4%2Continue?")
                    .arg(target, TwoBreaks, file.targetFolder, QFileInfo(free).fileName(), article),
                ui::Buttons::OKCancel, ui::Icon::Information, QStringLiteral("File Already Present"),
                ui::DefaultButton::Second) != ui::Answer::OK)
            return false;
        m_offered[placeOf(file)] = free;
        try {
            m_kept.keep(placeOf(file), targetOf(file), free);
        } catch (const RuntimeError& error) {
            tellWriteFailure(error, targetOf(file));
            return false;
        }
        return true;
    }

    // The summary of the work file's copy; false when the user declines it (the file is left out).
    bool confirmWorkFileCopy(const BackupFile& file) const
    {
        const QString summary =
            (m_backup ? QStringLiteral("The Vesk work file (Vesk.mdb) for User's Company")
                      : QStringLiteral("The Vesk work backup file (Vesk.bak) for User's Company")) +
            TwoBreaks + m_run.companyName + TwoBreaks + QStringLiteral("will be copied from ") + TwoBreaks +
            file.sourceFolder + TwoBreaks +
            (m_backup ? QStringLiteral("as a backup file (Vesk.bak) to ")
                      : QStringLiteral("as a regular work file (Vesk.mdb) to ")) +
            TwoBreaks + file.targetFolder;
        ui::beep();
        return ui::msgBox(summary + TwoBreaks + QStringLiteral("Continue?"), ui::Buttons::OKCancel,
                          ui::Icon::Information, QStringLiteral("File Copy Summary"),
                          ui::DefaultButton::Second) == ui::Answer::OK;
    }

    // The copy of one file; the company database the program works on is copied through its own
    // connection, and the target's numbered copy, if any, takes its name just before the copy replaces
    // the target. A failure is told.
    bool copyFile(const BackupFile& file)
    {
        const std::size_t place = placeOf(file);
        const QString source = sourceOf(file);
        const QString target = targetOf(file);
        try {
            const ui::Hourglass hourglass;
            const QString keptAs = writeBackupTarget(target, m_kept[place], [&] {
                if (m_backup)
                    return copyDatabaseFile(source, target, companyConnectionFor(source), m_kept[place]);
                // The backup as its check read it: a private copy made for that check is read again.
                db::Database reading = m_readings[place]->open({});
                return copyDatabaseFile(source, target, &reading, m_kept[place]);
            });
            m_kept.replaced(place, keptAs);
        } catch (const RuntimeError& error) {
            if (dynamic_cast<const RestoreRefused*>(&error))
                m_kept.replaced(place);
            tellWriteFailure(error, source);
            return false;
        }
        return true;
    }

    BackupRun& m_run;
    const bool m_backup;
    const QString m_sourceExtension;
    const QString m_targetExtension;
    int m_count = 0;
    SystemDatabaseHold m_systemHold;
    // Each file's existing target as kept under its numbered name, by the file's place in the run.
    KeptTargets m_kept;
    // The name each file's existing target was offered to be kept under, by the file's place in the run.
    std::vector<QString> m_offered;
    // Each restored file's backup as its check and its copy read it, by the file's place in the run.
    std::vector<std::unique_ptr<BackupReading>> m_readings;
    FolderSweep m_sweep;
};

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
    return CopyRun(run).run();
}

} // namespace vesk::companies

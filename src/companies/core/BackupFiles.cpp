#include "companies/core/BackupFiles.h"

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "companies/core/ActivityArchive.h"
#include "companies/core/BackupReading.h"
#include "companies/core/CompanySwitch.h"
#include "companies/core/DatabaseFiles.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/ScratchFiles.h"
#include "platform/ui/core/Services.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/DatabaseAdmission.h"
#include "shell/core/DatabaseFiles.h"
#include "shell/core/ProgramFolder.h"
#include "shell/core/Session.h"

namespace vesk::companies {

namespace {

bool sameFile(const QString& one, const QString& other)
{
    const QString canonical = QFileInfo(one).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

// The database a file of the type is, as the refusals name it.
QString kindName(BackupFileType type)
{
    switch (type) {
    case BackupFileType::Work:
        return QStringLiteral("company");
    case BackupFileType::Archive:
        return QStringLiteral("archive");
    case BackupFileType::Settings:
        break;
    }
    return QStringLiteral("system");
}

// The words of a file that could not be read: the disk or the medium failed, or it was cut short.
QString couldNotRead(const QString& file, const RuntimeError& error)
{
    return QStringLiteral("Vesk could not read the file '%1': %2")
        .arg(QDir::toNativeSeparators(file), error.description());
}

} // namespace

QString backupBaseName(BackupFileType type)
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

QString backupFileLabel(BackupFileType type, const QString& extension)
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

db::Database* companyConnectionFor(const QString& file)
{
    shell::Session& s = shell::session();
    return s.dbCompany.isOpen() && sameFile(file, s.dbCompany.name()) ? &s.dbCompany : nullptr;
}

std::function<void(db::Database& reading)> admissionFor(BackupFileType type)
{
    switch (type) {
    case BackupFileType::Work:
        return shell::admitCompanyDatabase;
    case BackupFileType::Archive:
        return admitArchiveDatabase;
    case BackupFileType::Settings:
        break;
    }
    return shell::admitSystemDatabase;
}

void admitRestoredFile(BackupFileType type, BackupReading& backup, const QString& file)
{
    // An empty file holds no database at all (SQLite would read it as one without tables, and the
    // admission as another program's); one whose log holds the whole database is no such file.
    if (QFileInfo(file).size() == 0 && QFileInfo(file + QStringLiteral("-wal")).size() == 0)
        throw db::DbError(db::dberr::UnrecognizedFormat,
                          QStringLiteral("The file '%1' is empty (0 bytes): it holds no Vesk %2 database")
                              .arg(QDir::toNativeSeparators(file), kindName(type)));
    db::OpenOptions reading;
    reading.admit = admissionFor(type);
    // The disk or the medium failed, or the file was cut short while it was read.
    const auto unread = [&](const db::DbError& error) {
        return db::DbError(error.number(), couldNotRead(file, error));
    };
    db::Database database;
    try {
        database = backup.open(reading);
    } catch (const db::DbError& error) {
        if (error.number() == db::dberr::DiskReadError)
            throw unread(error);
        throw;
    }
    // A file with every table in place may still be damaged inside, where its copy would fail: the
    // engine reads every page first.
    QString finding;
    try {
        finding = database.integrityCheck();
    } catch (const db::DbError& error) {
        if (error.number() == db::dberr::DiskReadError)
            throw unread(error);
        if (error.number() != db::dberr::DatabaseDamaged && error.number() != db::dberr::UnrecognizedFormat)
            throw;
        finding = error.description();
    }
    if (finding != u"ok")
        throw db::DbError(db::dberr::DatabaseDamaged,
                          QStringLiteral("The file '%1' cannot be used as a Vesk %2 database: it is "
                                         "damaged inside (%3)")
                              .arg(QDir::toNativeSeparators(file), kindName(type), finding));
}

QString writeBackupTarget(const QString& target, const QString& kept, const std::function<QString()>& write)
{
    db::Database* open = companyConnectionFor(target);
    if (!open)
        return write();
    // The company database as it was stays under its numbered name, put back when the restored file
    // does not open; one the caller did not keep is kept here the same way, under a name chosen while the
    // run holds the target.
    KeptTargets own(1);
    QString previous = kept;
    if (kept.isEmpty()) {
        own.keep(0, target,
                 firstFreeNumberedName(QFileInfo(target).absolutePath() + u'/', QStringLiteral("vesk.")));
        std::error_code naming;
        const QString keeping = scratch::fileFor(own[0], scratch::Work::Keeping);
        previous = replacement::nameKeptCopy(keeping, own[0], naming);
        if (previous.isEmpty())
            throw RuntimeError(shell::ReplaceRefused,
                               replacement::keptCopyRefusal(target, keeping, own[0], naming));
        own.replaced(0, previous);
    }
    const QString folder = QFileInfo(shell::session().strCompanyDbFile).absolutePath() + u'/';
    shell::CloseCompanyDatabase();
    qint16 error = 0;
    try {
        const QString keptAs = write();
        if (!kept.isEmpty() && !keptAs.isEmpty())
            previous = keptAs;
    } catch (const RuntimeError& failure) {
        // The target is as it was, and the company is open again; one that cannot be opened any more
        // (it turned into a file nobody may change while it was open) is said so, naming the file.
        QString why;
        shell::OpenCompanyDatabase(folder, error, &why);
        if (error == 0)
            throw;
        const QString stop = failure.description().endsWith(u'.') ? QString() : QStringLiteral(".");
        throw RuntimeError(failure.number(),
                           QStringLiteral("%1%2  Vesk closed the company database '%3' for the restore and "
                                          "cannot open it again: %4")
                               .arg(failure.description(), stop, QDir::toNativeSeparators(target), why));
    } catch (...) {
        shell::OpenCompanyDatabase(folder, error);
        throw;
    }
    QString why;
    shell::OpenCompanyDatabase(folder, error, &why);
    if (error == 0)
        return previous;
    const QString shown = QDir::toNativeSeparators(target);
    try {
        copyDatabaseFile(previous, target);
    } catch (const RuntimeError&) {
        throw RestoreRefused(error, QStringLiteral("The restored file '%1' cannot be opened as the company "
                                                   "database (%2), and the previous one could not be put "
                                                   "back: it is kept as '%3'.")
                                        .arg(shown, why, QDir::toNativeSeparators(previous)));
    }
    qint16 reopened = 0;
    shell::OpenCompanyDatabase(folder, reopened);
    throw RestoreRefused(error, QStringLiteral("The restored file '%1' cannot be opened as the company "
                                               "database (%2), so the previous one was put back.")
                                    .arg(shown, why));
}

void KeptTargets::keep(std::size_t file, const QString& target, const QString& wanted)
{
    m_holds.push_back(shell::holdReplacementOf(target));
    // Chosen while the run holds the target, so that no other run keeps the same target under it; a name
    // a file or another run's copy has is passed over.
    const QString kept = replacement::freeKeptName(wanted);
    const QString keeping = scratch::fileFor(kept, scratch::Work::Keeping);
    m_holds.push_back(shell::holdReplacementOf(kept));
    shell::removeDatabaseFile(keeping);
    // Made as the run's own before anything writes it, and kept open until the copy has taken its name.
    m_own.push_back(std::make_unique<scratch::OwnFile>(keeping, target));
    db::Database* open = companyConnectionFor(target);
    try {
        try {
            if (open) {
                copyDatabaseInto(target, keeping, open, target);
            } else {
                // A change a kill left half made in the target is undone first, as its opening undoes
                // it, so that the copy kept has every committed row; where it cannot be, the words say
                // why and what to allow.
                db::undoHalfMadeChange(target);
                // A file with neither log nor journal beside it is open nowhere (a connection keeps the
                // log of a file written through one): it is read as it is, writing nothing beside it (no
                // log, no log index), which a kill would leave there.
                db::OpenOptions reading;
                reading.readOnly = true;
                reading.asItIs = !QFileInfo::exists(target + QStringLiteral("-wal")) &&
                                 !QFileInfo::exists(target + QStringLiteral("-journal"));
                db::Database kept = db::Database::open(target, reading);
                copyDatabaseInto(target, keeping, &kept, target);
            }
        } catch (const RuntimeError& error) {
            // Only a file the engine cannot read as a database at all (an archive, a damaged old backup)
            // is copied as it is; a database, the open company's above all, only through the engine: its
            // bytes alone may lack what its log holds. Every other failure (a full disk, a file in use) is
            // raised.
            const bool noDatabase = error.number() == db::dberr::UnrecognizedFormat ||
                                    error.number() == db::dberr::DatabaseDamaged;
            if (!noDatabase || open)
                throw;
            if (::ftruncate(m_own.back()->descriptor(), 0) != 0)
                throw;
            copyFileInto(target, keeping);
        }
        // The copy kept has the group and mode of the file it is a copy of.
        m_own.back()->takeModeOf(target);
    } catch (const RuntimeError&) {
        // A log that the temporary folder could not hold is told by that folder, as the copy's own is.
        const QString words = shell::logFolderRefusalWords(keeping, target);
        shell::removeDatabaseFile(keeping);
        if (!words.isEmpty())
            throw RuntimeError(shell::ReplaceRefused, words);
        throw;
    } catch (...) {
        shell::removeDatabaseFile(keeping);
        throw;
    }
    m_kept[file] = kept;
}

KeptTargets::~KeptTargets()
{
    for (std::size_t file = 0; file < m_kept.size(); ++file) {
        if (m_kept[file].isEmpty() || m_replaced[file])
            continue;
        // The replacement named the kept copy only on its way to replacing the target, and removed it
        // when it did not; the name was free when the copy was made.
        shell::removeDatabaseFile(scratch::fileFor(m_kept[file], scratch::Work::Keeping));
    }
}

void FolderSweep::sweep(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString known = canonical.isEmpty() ? folder : canonical;
    if (m_swept.contains(known))
        return;
    m_swept << known;
    scratch::removeLeftIn(folder);
}

bool checkTargetFolder(BackupFile& file, const QString& extension, const QString& label, FolderSweep& sweep,
                       QString& result)
{
    CheckBackupPath(file.targetFolder, backupBaseName(file.type) + extension, result);
    if (result == u"Empty Path") {
        warnUser(QStringLiteral("The %1 path is missing.  Use 'Browse', 'Reset' or enter a path.").arg(label),
                 QStringLiteral("Invalid Path"));
        return false;
    }
    if (result == u"Bad file name or number" || result == u"Device unavailable" ||
        result == u"Path not found" || result == u"Disk not ready" || result == u"Invalid Path Syntax")
        return false;
    if (!file.ticked)
        return true;
    if (!targetFolderWritable(file, backupFileLabel(file.type, extension)))
        return false;
    // What a killed run left in the folder goes before this run writes there.
    sweep.sweep(file.targetFolder);
    return true;
}

bool targetFolderWritable(const BackupFile& file, const QString& label)
{
    if (shell::canCreateFilesIn(file.targetFolder))
        return true;
    warnUser(
        QStringLiteral("The %1 cannot be copied: Vesk cannot write in the folder '%2'.  Allow writing in "
                       "that folder, or choose another one.")
            .arg(label, QDir::toNativeSeparators(file.targetFolder)),
        QStringLiteral("Folder Not Writable"));
    return false;
}

bool closeOtherWindowsFor(const BackupRun& run)
{
    if (!run.closeOtherWindows || run.closeOtherWindows() || run.function == BackupFunction::Backup)
        return true;
    tellAnotherWindowStayedOpen();
    return false;
}

void warnUser(const QString& text, const QString& title)
{
    ui::beep();
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, title);
}

void tellRestoreRefused(const RuntimeError& refusal, const QString& label, int restoredBefore)
{
    const QString reason = refusal.description();
    const QString stop = reason.endsWith(u'.') ? QString() : QStringLiteral(".");
    if (restoredBefore == 0)
        warnUser(
            QStringLiteral("%1%2  The %3 was not restored; nothing was replaced.").arg(reason, stop, label),
            QStringLiteral("Restore Refused"));
    else
        warnUser(
            QStringLiteral("%1%2  The %3 was not restored and replaced nothing; the %4 file(s) before it "
                           "were restored.")
                .arg(reason, stop, label)
                .arg(restoredBefore),
            QStringLiteral("Restore Refused"));
}

void tellWriteFailure(const RuntimeError& error, const QString& file)
{
    if (dynamic_cast<const RestoreRefused*>(&error)) {
        warnUser(error.description(), QStringLiteral("Restore Refused"));
        return;
    }
    // A file its user may not read (its permissions withhold reading from its own owner too): named, with
    // what to allow, whatever the engine made of it.
    if (QFileInfo(file).isFile() &&
        ::faccessat(AT_FDCWD, QFile::encodeName(file).constData(), R_OK, AT_EACCESS) != 0 &&
        errno == EACCES) {
        warnUser(
            QStringLiteral("%1 was not copied.  Vesk may not read the file '%2': allow your user to read "
                           "it, then try again.")
                .arg(file, QDir::toNativeSeparators(file)),
            QStringLiteral("File Not Copied"));
        return;
    }
    if (error.number() == 3000 || error.number() == 70)
        warnUser(
            QStringLiteral("A file is currently in use and cannot be copied.  Close all other Vesk sessions "
                           "and try again."),
            QStringLiteral("Permission Denied Error"));
    else if (error.number() == db::dberr::DiskFull)
        warnUser(QStringLiteral("The disk is full and %1 cannot be copied.").arg(file),
                 QStringLiteral("Disk Full Error"));
    // The target may not be replaced (nobody may change it): its words name the target.
    else if (error.number() == shell::ReplaceRefused)
        warnUser(QStringLiteral("%1 was not copied.  %2").arg(file, error.description()),
                 QStringLiteral("File Not Replaced"));
    // A file that may not be written, or a change left half made in it that cannot be undone: its words
    // name the file and what to allow.
    else if (error.number() == db::dberr::ReadOnly)
        warnUser(QStringLiteral("%1 was not copied.  %2").arg(file, error.description()),
                 QStringLiteral("File Not Copied"));
    // The disk or the medium failed, or the file was cut short while it was read.
    else if (error.number() == db::dberr::DiskReadError)
        warnUser(QStringLiteral("%1 was not copied.  %2").arg(file, couldNotRead(file, error)),
                 QStringLiteral("Disk Read Error"));
    // What was read of the file makes no whole database: it was written over while it was copied (another
    // program, another run of Vesk), or it is damaged.
    else if (error.number() == db::dberr::DatabaseDamaged || error.number() == db::dberr::UnrecognizedFormat)
        warnUser(
            QStringLiteral("%1 was not copied.  What Vesk read of the file '%1' is no whole database: it "
                           "was written over while Vesk copied it, or it is damaged.  Copy it again once "
                           "nothing else writes it; if it still fails, the file is damaged.")
                .arg(file),
            QStringLiteral("File Not Copied"));
    else
        warnUser(
            QStringLiteral("The folder name is bad or some other problem and %1 cannot be copied.").arg(file),
            error.description() + QStringLiteral(" Error"));
}

SystemDatabaseHold::~SystemDatabaseHold()
{
    if (m_released && m_run.attachSystemDatabase)
        m_run.attachSystemDatabase();
}

void SystemDatabaseHold::release()
{
    if (m_released || !m_run.releaseSystemDatabase)
        return;
    m_run.releaseSystemDatabase();
    m_released = true;
}

} // namespace vesk::companies

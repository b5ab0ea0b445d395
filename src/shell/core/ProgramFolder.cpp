#include "shell/core/ProgramFolder.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/ScratchFiles.h"
#include "platform/runtime/TemporaryFolder.h"
#include "shell/core/DatabaseAdmission.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/DatabaseFiles.h"

namespace vesk::shell {

namespace {

const QString SystemDatabaseRemedy = QStringLiteral(
    "Put back a copy from a backup, or move the file out of the folder to have Vesk build a new "
    "system database at its next start.");

const QString OtherFolderHint =
    QStringLiteral("Start Vesk with --program-folder DIR, or set VESK_HOME, to name another program folder.");

// What makes a system database unusable, read without writing anything: no database at all, a damaged
// one, one of another program, one that lost a table, or a disk that fails. A file in use is left to
// the start-up, whose report says so.
std::optional<QString> unusableSystemDatabase(const QString& system)
{
    const QString shown = QDir::toNativeSeparators(system);
    db::OpenOptions reading;
    reading.readOnly = true;
    // Reading a file kept with a write-ahead log makes its log files when they are missing: no one else
    // has it open then, and a refused file is left as it was found.
    const QString log = system + QStringLiteral("-wal");
    const QString index = system + QStringLiteral("-shm");
    const bool logsThere = QFileInfo::exists(log) || QFileInfo::exists(index);
    QString problem;
    try {
        db::Database database = db::Database::open(system, reading);
        try {
            admitSystemDatabase(database);
            return std::nullopt;
        } catch (const db::DbError& refusal) {
            if (refusal.number() != db::dberr::UnrecognizedFormat &&
                refusal.number() != db::dberr::DatabaseDamaged)
                throw;
            problem = refusal.description();
        }
    } catch (const db::NewerLayoutError&) {
        problem = QStringLiteral("The system database '%1' comes from a newer version of Vesk").arg(shown);
    } catch (const RuntimeError& error) {
        if (std::optional<QString> disk = diskProblem(error, system))
            return disk;
        if (error.number() == db::dberr::UnrecognizedFormat)
            problem = QStringLiteral("The system database '%1' is not a database file").arg(shown);
        else if (error.number() == db::dberr::DatabaseDamaged)
            problem = QStringLiteral("The system database '%1' is damaged").arg(shown);
        else
            return std::nullopt;
    }
    if (!logsThere && QFileInfo(log).size() == 0) {
        QFile::remove(log);
        QFile::remove(index);
    }
    return QStringLiteral("%1, so Vesk leaves it as it is.  %2").arg(problem, SystemDatabaseRemedy);
}

// Builds a database file beside its place, writes it to the disk and renames it whole into it: a build
// that fails (a full disk) or is cut short (a killed program, a power cut) leaves no file that a later
// start would take for a damaged one, only a scratch file that the next start removes.
void buildDatabaseFileWhole(const QString& file, const std::function<void(const QString& building)>& build)
{
    // Held to the last removal: another start may be building the same file.
    const replacement::Hold hold = holdReplacementOf(file);
    // The file built took its place; anything under its scratch name now is not the run's and stays.
    writeDatabaseFileWhole(file, build, scratch::Work::Building);
}

// Whether the folder's names can be read, tried as the program runs (the user it runs as, not the one
// that started it).
bool canReadFolder(const QString& folder)
{
    std::error_code error;
    std::filesystem::directory_iterator(std::filesystem::path(folder.toStdU16String()), error);
    return !error;
}

// Why a database file could not be written whole: a full disk with what to do, else the error's text.
QString buildFailure(const QString& what, const QString& file, const RuntimeError& error)
{
    if (error.number() == db::dberr::DiskFull)
        return QStringLiteral("Vesk could not %1 '%2': the disk is full.  Make room on that disk and start "
                              "Vesk again.")
            .arg(what, QDir::toNativeSeparators(file));
    return QStringLiteral("Vesk could not %1 '%2': %3")
        .arg(what, QDir::toNativeSeparators(file), error.description());
}

} // namespace

std::optional<QString> diskProblem(const RuntimeError& error, const QString& file)
{
    const QString shown = QDir::toNativeSeparators(file);
    switch (error.number()) {
    case db::dberr::DiskFull:
        return QStringLiteral("The disk that holds '%1' is full.  Make room on that disk and start Vesk "
                              "again; the file stays as it is.")
            .arg(shown);
    case db::dberr::DiskReadError:
        return QStringLiteral("Vesk cannot read '%1': the disk reports an error (%2).  Check the disk or "
                              "the network connection and start Vesk again; the file stays as it is.")
            .arg(shown, error.description());
    case db::dberr::DiskWriteError:
        return QStringLiteral("Vesk cannot write to '%1': the disk reports an error (%2).  Check the disk "
                              "or the network connection and start Vesk again; the file stays as it is.")
            .arg(shown, error.description());
    default:
        return std::nullopt;
    }
}

std::optional<QString> installSampleCompanyIn(const QString& programFolder, const SampleCompanyBuilder& build)
{
    const QString sample = sampleCompanyFile(programFolder);
    try {
        buildDatabaseFileWhole(sample, [&](const QString& building) {
            if (build)
                build(building);
            else
                buildSampleCompany(building).close();
        });
    } catch (const RuntimeError& error) {
        return buildFailure(QStringLiteral("install the sample company"), sample, error);
    }
    return std::nullopt;
}

// The databases need it for their journals even when the database files themselves are there and
// writable.
bool canCreateFilesIn(const QString& folder)
{
    // A name made for a moment (scratch::WriteCheckPrefix), locked while it is there and removed at once;
    // should a kill fall in between, the next sweep of the folder removes it. A name another user took by
    // chance is passed over.
    for (int tried = 0; tried < 8; ++tried) {
        const QByteArray name = QFile::encodeName(scratch::momentaryName(folder, scratch::WriteCheckPrefix));
        const int made = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (made >= 0) {
            scratch::lockMomentaryFile(made);
            ::unlink(name.constData());
            ::close(made);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

QString systemDatabaseFile(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("vesksys.mdb"));
}

QString sampleCompanyFile(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("vesk.mdb"));
}

std::optional<QString> prepareProgramFolder(const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("The program folder '%1' is a file, not a folder.  %2")
            .arg(shown, OtherFolderHint);
    if (!info.exists()) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), error);
        if (error)
            return QStringLiteral("Vesk could not create its program folder '%1': %2.  %3")
                .arg(shown, QString::fromLocal8Bit(error.message()), OtherFolderHint);
    }
    // Checked first: a folder that cannot be read cannot be written in either, and the user must be
    // told what is wrong.
    if (!canReadFolder(folder))
        return QStringLiteral(
                   "Vesk cannot read its program folder '%1', where it keeps the system database and the "
                   "sample company.  Allow reading that folder, or start Vesk with --program-folder DIR "
                   "(or set VESK_HOME) to name another one.")
            .arg(shown);
    if (!canCreateFilesIn(folder))
        return QStringLiteral(
                   "Vesk cannot write in its program folder '%1', where it keeps the system database and "
                   "the sample company.  Allow writing in that folder, or start Vesk with "
                   "--program-folder DIR (or set VESK_HOME) to name another one.")
            .arg(shown);

    // What a killed first start, backup, restore or archive run left here is no file of the user's; nor is
    // a momentary name or a restore's copy folder a kill left in the temporary folder.
    scratch::removeLeftIn(folder);
    scratch::removeMomentaryLeftIn(temporaryFolder());
    scratch::removeCopyFoldersLeftIn(temporaryFolder());

    const QString system = systemDatabaseFile(folder);
    const QFileInfo systemInfo(system);
    if (!systemInfo.exists()) {
        try {
            buildDatabaseFileWhole(system,
                                   [](const QString& building) { buildSystemDatabase(building).close(); });
        } catch (const RuntimeError& error) {
            return buildFailure(QStringLiteral("build its system database"), system, error);
        }
        return std::nullopt;
    }
    if (systemInfo.isFile() && systemInfo.size() == 0)
        return QStringLiteral(
                   "The system database '%1' is empty (0 bytes), so it holds no companies, and Vesk leaves "
                   "it as it is.  %2")
            .arg(QDir::toNativeSeparators(system), SystemDatabaseRemedy);
    // Opened as the database engine opens it, which asks what the permission bits alone do not (the
    // user the program runs as, a read-only file system); nothing is written.
    if (QFile file(system); !file.open(QIODevice::ReadWrite))
        return QStringLiteral(
                   "Vesk cannot write to its system database '%1'.  Allow writing to that file, or "
                   "start Vesk with --program-folder DIR (or set VESK_HOME) to name another "
                   "program folder.")
            .arg(QDir::toNativeSeparators(system));
    return unusableSystemDatabase(system);
}

} // namespace vesk::shell

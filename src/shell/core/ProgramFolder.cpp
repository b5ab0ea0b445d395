#include "shell/core/ProgramFolder.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/runtime/RuntimeError.h"
#include "shell/core/DatabaseAdmission.h"
#include "shell/core/DatabaseBuilder.h"

namespace vesk::shell {

namespace {

const QString SystemDatabaseRemedy = QStringLiteral(
    "Put back a copy from a backup, or move the file out of the folder to have Vesk build a new "
    "system database at its next start.");

const QString OtherFolderHint =
    QStringLiteral("Start Vesk with --program-folder DIR, or set VESK_HOME, to name another program folder.");

// Whether a file can be made in the folder: the databases need it for their journals even when the
// database files themselves are there and writable.
bool canCreateFilesIn(const QString& folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".vesk-write-check-XXXXXX")));
    return probe.open();
}

// What makes a system database unusable, read without writing anything: no database at all, a damaged
// one, one of another program, or one that lost a table. A file in use or one that cannot be read is
// left to the start-up, whose report says so.
std::optional<QString> unusableSystemDatabase(const QString& system)
{
    const QString shown = QDir::toNativeSeparators(system);
    db::OpenOptions reading;
    reading.readOnly = true;
    db::Database database;
    try {
        database = db::Database::open(system, reading);
    } catch (const RuntimeError& error) {
        if (error.number() == db::dberr::UnrecognizedFormat)
            return QStringLiteral("The system database '%1' is not a database file").arg(shown);
        if (error.number() == db::dberr::DatabaseDamaged)
            return QStringLiteral("The system database '%1' is damaged").arg(shown);
        return std::nullopt;
    }
    try {
        admitSystemDatabase(database);
    } catch (const RuntimeError& error) {
        return error.description();
    }
    return std::nullopt;
}

// Whether the folder's names can be read, tried as the program runs (the user it runs as, not the one
// that started it).
bool canReadFolder(const QString& folder)
{
    std::error_code error;
    std::filesystem::directory_iterator(std::filesystem::path(folder.toStdU16String()), error);
    return !error;
}

} // namespace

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

    const QString system = systemDatabaseFile(folder);
    const QFileInfo systemInfo(system);
    if (!systemInfo.exists()) {
        try {
            buildSystemDatabase(system);
        } catch (const RuntimeError& error) {
            return QStringLiteral("Vesk could not build its system database '%1': %2")
                .arg(QDir::toNativeSeparators(system), error.description());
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
    if (const std::optional<QString> problem = unusableSystemDatabase(system))
        return QStringLiteral("%1, so Vesk leaves it as it is.  %2").arg(*problem, SystemDatabaseRemedy);
    return std::nullopt;
}

} // namespace vesk::shell

#include "companies/core/BackupReading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "companies/core/DatabaseFiles.h"
#include "platform/db/DbError.h"
#include "platform/runtime/RuntimeError.h"

namespace vesk::companies {

namespace {

const QString WriteAheadLog = QStringLiteral("-wal");

// Bytes 18 and 19 of a SQLite file's header, the versions that write and read it, are 2 for a file kept
// with a write-ahead log and 1 for one kept with a rollback journal.
bool keptWithWriteAheadLog(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = in.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") &&
           (header[18] == 2 || header[19] == 2);
}

// Whether SQLite reads the file without writing beside it. A log beside a file is read whatever its
// header says.
bool readsInPlace(const QString& backup)
{
    return !keptWithWriteAheadLog(backup) && !QFileInfo::exists(backup + WriteAheadLog);
}

// The words of an error about the private copy `copy` of `backup`, naming the backup and its folder.
QString namingTheBackup(QString words, const QString& copy, const QString& backup)
{
    const QString copyFolder = QFileInfo(copy).absolutePath();
    const QString backupFolder = QFileInfo(backup).absolutePath();
    return words.replace(QDir::toNativeSeparators(copy), QDir::toNativeSeparators(backup))
        .replace(copy, backup)
        .replace(QDir::toNativeSeparators(copyFolder), QDir::toNativeSeparators(backupFolder))
        .replace(copyFolder, backupFolder);
}

} // namespace

void readBackup(const QString& backup, const std::function<void(const QString& file)>& read)
{
    if (readsInPlace(backup)) {
        read(backup);
        return;
    }
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw RuntimeError(70, QStringLiteral("Permission denied"));
    const QString copy = folder.filePath(QFileInfo(backup).fileName());
    copyFileInto(backup, copy);
    if (QFileInfo(backup + WriteAheadLog).size() > 0)
        copyFileInto(backup + WriteAheadLog, copy + WriteAheadLog);
    try {
        read(copy);
    } catch (const db::NewerLayoutError& error) {
        throw db::NewerLayoutError(error.number(), namingTheBackup(error.description(), copy, backup),
                                   error.statement());
    } catch (const db::DbError& error) {
        throw db::DbError(error.number(), namingTheBackup(error.description(), copy, backup),
                          error.statement());
    } catch (const RuntimeError& error) {
        throw RuntimeError(error.number(), namingTheBackup(error.description(), copy, backup));
    }
}

} // namespace vesk::companies

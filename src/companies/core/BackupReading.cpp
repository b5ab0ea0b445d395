#include "companies/core/BackupReading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include "companies/core/DatabaseFiles.h"
#include "platform/db/DbError.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/ScratchFiles.h"
#include "platform/runtime/TemporaryFolder.h"

namespace vesk::companies {

namespace {

const QString WriteAheadLog = QStringLiteral("-wal");

bool holdsTransactions(const QString& log)
{
    return QFileInfo(log).size() > 0;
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

// Why the private copy of `backup` and its log `log` could not be made in `folder`: the folder and the
// room the copy needs are named.
RuntimeError copyNotMade(const QString& backup, const QString& log, const QString& folder, int number,
                         const QString& why)
{
    const qint64 room = QFileInfo(backup).size() + QFileInfo(log).size();
    return RuntimeError(
        number, QStringLiteral("Vesk cannot read '%1' with its log '%2' without copying both into the "
                               "temporary folder '%3', which needs %4 free for them, and the copy cannot be "
                               "made there (%5)")
                    .arg(QDir::toNativeSeparators(backup), QDir::toNativeSeparators(log),
                         QDir::toNativeSeparators(folder), QLocale::system().formattedDataSize(room), why));
}

} // namespace

BackupReading::BackupReading(QString backup) : m_backup(std::move(backup)) {}

BackupReading::~BackupReading() = default;

QString BackupReading::readable()
{
    const QString log = m_backup + WriteAheadLog;
    if (!holdsTransactions(log))
        return m_backup;
    if (!m_copy.isEmpty())
        return m_copy;
    // The folder's lock is held from before anything is copied in until the folder has gone (it is made
    // first and goes last), so that a start sweeps the folder only once its maker is gone.
    std::unique_ptr<scratch::FolderInUse> inUse;
    auto folder = std::make_unique<QTemporaryDir>(
        temporaryTemplate(QString::fromLatin1(scratch::CopyFolderPrefix).chopped(1)));
    if (!folder->isValid())
        throw copyNotMade(m_backup, log, temporaryFolder(), 70, folder->errorString());
    inUse = std::make_unique<scratch::FolderInUse>(folder->path());
    const QString copy = folder->filePath(QFileInfo(m_backup).fileName());
    try {
        copyFileInto(m_backup, copy);
        copyFileInto(log, copy + WriteAheadLog);
    } catch (const RuntimeError& error) {
        throw copyNotMade(m_backup, log, temporaryFolder(), error.number(), error.description());
    }
    m_inUse = std::move(inUse);
    m_folder = std::move(folder);
    m_copy = copy;
    return m_copy;
}

db::Database BackupReading::open(db::OpenOptions options)
{
    const QString file = readable();
    options.readOnly = true;
    // A journal to be undone is SQLite's to take in or refuse: the file is then not read as it is.
    options.asItIs = file == m_backup && !db::journalHoldsHalfMadeChange(m_backup);
    if (file == m_backup)
        return db::Database::open(file, options);
    try {
        return db::Database::open(file, options);
    } catch (const db::NewerLayoutError& error) {
        throw db::NewerLayoutError(error.number(), namingTheBackup(error.description(), file, m_backup),
                                   error.statement());
    } catch (const db::DbError& error) {
        throw db::DbError(error.number(), namingTheBackup(error.description(), file, m_backup),
                          error.statement());
    } catch (const RuntimeError& error) {
        throw RuntimeError(error.number(), namingTheBackup(error.description(), file, m_backup));
    }
}

} // namespace vesk::companies

#include "shell/core/DatabaseFiles.h"

#include <filesystem>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/runtime/RuntimeError.h"

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vesk::shell {

namespace {

// The data reaches the disk before the file takes another's place: a rename may otherwise outlive the
// contents after a power cut.
void syncToDisk(const QString& path)
{
#if defined(Q_OS_UNIX)
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
#else
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.flush();
#endif
}

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

void removeDatabaseFile(const QString& file)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
}

void replaceDatabaseFile(const QString& scratch, const QString& target,
                         const std::function<void()>& beforeRename)
{
    syncToDisk(scratch);
    // A log left beside the target holds commits its file lacks: folded in first, so that a cut before
    // the rename leaves the old database whole.
    if (QFileInfo::exists(target + QStringLiteral("-wal"))) {
        try {
            db::Database::open(target).close();
        } catch (const RuntimeError&) {
            // A target that is no database is replaced as it is.
        }
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(target + QLatin1String(suffix));
    if (beforeRename)
        beforeRename();
    std::error_code error;
    std::filesystem::rename(fsPath(scratch), fsPath(target), error);
    if (error)
        throw RuntimeError(
            ReplaceRefused,
            QStringLiteral("Vesk cannot replace the file '%1' (%2); it stays as it was.")
                .arg(QDir::toNativeSeparators(target), QString::fromStdString(error.message())));
    syncToDisk(QFileInfo(target).absolutePath());
}

void writeDatabaseFileWhole(const QString& target, const std::function<void(const QString& scratch)>& write,
                            scratch::Work work, const std::function<void()>& beforeRename)
{
    const QString scratch = scratch::fileFor(target, work);
    removeDatabaseFile(scratch);
    try {
        write(scratch);
        replaceDatabaseFile(scratch, target, beforeRename);
    } catch (...) {
        removeDatabaseFile(scratch);
        throw;
    }
}

void raiseWriteFailure(const QString& file, qint64 unwritten, const RuntimeError& otherwise)
{
    // A disk whose room cannot be told is not taken for a full one.
    const QStorageInfo disk(QFileInfo(file).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < unwritten)
        throw db::DbError::of(db::dberr::DiskFull);
    throw otherwise;
}

} // namespace vesk::shell

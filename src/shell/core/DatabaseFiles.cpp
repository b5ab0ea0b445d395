#include "shell/core/DatabaseFiles.h"

#include <filesystem>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringList>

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

// The name a log file of a target is moved aside under while the target is replaced: the log's name +
// ".aside" ("vesk.mdb-wal.aside"). It is no scratch name (platform/runtime/ScratchFiles.h) on purpose: a
// folder's sweep removes those without asking, and a run killed before it put the log back leaves there
// the only copy of commits the target's file lacks. SQLite never takes it for the target's log either.
QString asideName(const QString& log)
{
    return log + QStringLiteral(".aside");
}

// The target's log files ("-wal", "-shm", "-journal"), moved aside in their folder while the target is
// replaced: beside the new file they would be read as its own, and beside the old one they may hold
// commits that could not be folded into it (a file nobody may change opens only for reading).
class LogsAside {
public:
    // Moves each log of `target` aside; one that cannot be moved puts the others back and raises
    // ReplaceRefused, naming the target.
    explicit LogsAside(const QString& target)
    {
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            const QString log = target + QLatin1String(suffix);
            if (!QFileInfo::exists(log))
                continue;
            std::error_code error;
            std::filesystem::rename(fsPath(log), fsPath(asideName(log)), error);
            if (error) {
                putBack();
                throw RuntimeError(ReplaceRefused,
                                   QStringLiteral("Vesk cannot replace the file '%1': its log '%2' cannot be "
                                                  "moved aside (%3); it stays as it was.")
                                       .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(log),
                                            QString::fromStdString(error.message())));
            }
            m_moved << log;
        }
    }
    // The target was not replaced: its logs are its own again.
    void putBack()
    {
        for (const QString& log : std::as_const(m_moved)) {
            std::error_code error;
            std::filesystem::rename(fsPath(asideName(log)), fsPath(log), error);
        }
        m_moved.clear();
    }
    // The target was replaced: its old logs go.
    void remove()
    {
        for (const QString& log : std::as_const(m_moved))
            QFile::remove(asideName(log));
        m_moved.clear();
    }

private:
    QStringList m_moved;
};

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
    LogsAside logs(target);
    try {
        if (beforeRename)
            beforeRename();
        std::error_code error;
        std::filesystem::rename(fsPath(scratch), fsPath(target), error);
        if (error)
            throw RuntimeError(
                ReplaceRefused,
                QStringLiteral("Vesk cannot replace the file '%1' (%2); it stays as it was.")
                    .arg(QDir::toNativeSeparators(target), QString::fromStdString(error.message())));
    } catch (...) {
        logs.putBack();
        throw;
    }
    logs.remove();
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

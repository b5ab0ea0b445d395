#include "shell/core/DatabaseFiles.h"

#include <cerrno>
#include <optional>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/OwnFileLayer.h"
#include "platform/runtime/FileOwner.h"
#include "platform/runtime/OwnFile.h"
#include "platform/runtime/Replacement.h"
#include "platform/runtime/RunLock.h"
#include "platform/runtime/RuntimeError.h"

namespace vesk::shell {

namespace {

// What a replacement that did not take place says: it was undone, and the words of a log that could
// not be put back are added.
[[noreturn]] void refuse(replacement::Replacement& steps, const QString& words)
{
    const QString notBack = steps.undo();
    throw RuntimeError(ReplaceRefused, notBack.isEmpty() ? words : words + QStringLiteral("  ") + notBack);
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString reason(const std::error_code& error)
{
    return QString::fromStdString(error.message());
}

} // namespace

void removeDatabaseFile(const QString& file)
{
    scratch::removeWithItsLogs(file);
}

QString replaceDatabaseFile(const scratch::OwnFile& scratch, const QString& target,
                            const ReplacementFiles& files)
{
    settleReplacementOf(target);
    scratch.requireNamed();
    // A log the engine kept beside the scratch file holds what its close could not write into it (the
    // disk refused it): the file alone is damaged, and never takes the target's place.
    if (db::logLeftBeside(scratch.path()))
        throw db::DbError::of(db::dberr::DiskWriteError);
    scratch.takeModeOf(target, files.copiedFrom);
    if (::fsync(scratch.descriptor()) != 0)
        throw RuntimeError(
            ReplaceRefused,
            QStringLiteral("Vesk cannot replace the file '%1': '%2' cannot be written to the disk "
                           "(%3); it stays as it was.")
                .arg(shown(target), shown(scratch.path()), reason({errno, std::generic_category()})));
    // A log left beside the target holds commits its file lacks: folded in first where the file may be
    // written, so that the logs to move aside are empty or gone.
    if (QFileInfo::exists(target + QStringLiteral("-wal"))) {
        try {
            db::Database::open(target).close();
        } catch (const RuntimeError&) {
            // A target that is no database is replaced as it is.
        }
    }
    replacement::Replacement steps(target, scratch.path(), files.keptCopy);
    std::error_code error;
    if (!steps.begin(error))
        throw RuntimeError(ReplaceRefused, steps.refusal());
    QString log;
    if (steps.lockLost(error))
        refuse(steps, steps.refusal());
    if (!steps.moveLogsAside(error, log))
        refuse(steps, QStringLiteral("Vesk cannot replace the file '%1': its log '%2' cannot be moved aside "
                                     "(%3); it stays as it was.")
                          .arg(shown(target), shown(log), reason(error)));
    if (!steps.nameKept(error))
        refuse(steps,
               !steps.refusal().isEmpty()
                   ? steps.refusal()
                   : QStringLiteral("Vesk cannot replace the file '%1': its copy cannot be kept as '%2' "
                                    "(%3); it stays as it was.")
                         .arg(shown(target), shown(steps.kept()), reason(error)));
    if (!steps.switchFiles(error))
        refuse(steps, !steps.refusal().isEmpty()
                          ? steps.refusal()
                          : QStringLiteral("Vesk cannot replace the file '%1' (%2); it stays as it was.")
                                .arg(shown(target), reason(error)));
    steps.finish();
    return steps.kept();
}

void settleReplacementOf(const QString& target)
{
    const replacement::Settling settling = replacement::settle(target);
    if (!settling.settled())
        throw RuntimeError(ReplaceRefused, settling.words);
}

replacement::Hold holdReplacementOf(const QString& target)
{
    replacement::Hold hold(target);
    if (!hold.held())
        throw RuntimeError(ReplaceRefused, hold.refusal());
    return hold;
}

QString temporaryFolderProblem(int error)
{
    const QString reason = QString::fromStdString(std::generic_category().message(error));
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("is not there (%1)").arg(reason);
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("is a folder Vesk may not write in (%1)").arg(reason);
    default:
        return QStringLiteral("cannot hold it (%1)").arg(reason);
    }
}

QString temporaryFolderAdvice(const QString& folder)
{
    return QStringLiteral("Make the folder '%1' and allow your user to write in it, or start Vesk with "
                          "TMPDIR set to a folder your user may write in, then try again.")
        .arg(shown(folder));
}

QString logFolderRefusalWords(const QString& scratch, const QString& target)
{
    const db::LogFolderRefusal refusal = db::logFolderRefusal(scratch);
    if (refusal.folder.isEmpty())
        return QString();
    return QStringLiteral(
               "Vesk cannot replace the file '%1': the temporary folder '%2', where Vesk keeps the "
               "log of its work file '%3' while it writes it, %4; the file stays as it was.  %5")
        .arg(shown(target), shown(refusal.folder), shown(scratch), temporaryFolderProblem(refusal.error),
             temporaryFolderAdvice(refusal.folder));
}

QString takenScratchNameWords(const QString& scratch, const QString& target)
{
    QString words = scratch::OwnFile::lostWords(scratch, target);
    struct stat status {};
    if (::lstat(QFile::encodeName(scratch).constData(), &status) == 0) {
        const QString user = scratch::otherUserOf(scratch);
        const QString what = !S_ISREG(status.st_mode) ? replacement::whatStandsUnder(scratch)
                             : !user.isEmpty()        ? QStringLiteral("a file of the user '%1'").arg(user)
                                                      : QStringLiteral("a file");
        words +=
            QStringLiteral("  What stands under '%1' now, %2, is not Vesk's work, so Vesk leaves it as it "
                           "is.")
                .arg(shown(scratch), what);
    }
    return words + QStringLiteral("  ") + replacement::foldersOwnerAdvice(QFileInfo(target).absolutePath());
}

void removeScratchFile(const QString& scratch, const QString& target)
{
    // A name that no longer leads to the file this run made there is another user's (one a raced switch
    // gave its name back): it stays theirs.
    struct stat status {};
    if (const std::optional<scratch::OwnFile::Found> own = scratch::OwnFile::find(scratch);
        own && ::lstat(QFile::encodeName(scratch).constData(), &status) == 0 &&
        (status.st_dev != own->device || status.st_ino != own->number))
        return;
    // Another run's scratch file while it holds the target's replacement.
    const replacement::Hold hold(target, replacement::Hold::Wait::No);
    if (!hold.inUse() && replacement::settleForNewFile(target) != QFileInfo(scratch).fileName())
        removeDatabaseFile(scratch);
}

QString writeDatabaseFileWhole(const QString& target,
                               const std::function<void(const QString& scratch)>& write, scratch::Work work,
                               const ReplacementFiles& files)
{
    const QString scratch = scratch::fileFor(target, work);
    // The owner the folder's drive shows this user's files as is looked for once, for the whole work.
    const scratch::OwnerLook owners;
    const replacement::Hold hold = holdReplacementOf(target);
    // A replacement a kill stopped is settled before its new file, which tells how far it went, goes.
    settleReplacementOf(target);
    removeDatabaseFile(scratch);
    // Made as the run's own before anything writes it: a name another user took stays theirs.
    const scratch::OwnFile own(scratch, target);
    try {
        write(scratch);
        return replaceDatabaseFile(own, target, files);
    } catch (const RuntimeError&) {
        // A log that could not be made in the temporary folder is told by that folder, not the target's.
        const QString words = logFolderRefusalWords(scratch, target);
        removeScratchFile(scratch, target);
        if (!words.isEmpty())
            throw RuntimeError(ReplaceRefused, words);
        throw;
    } catch (...) {
        removeScratchFile(scratch, target);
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

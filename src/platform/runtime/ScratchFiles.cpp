#include "platform/runtime/ScratchFiles.h"

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include "platform/runtime/FileOwner.h"
#include "platform/runtime/FileSystemCalls.h"
#include "platform/runtime/OwnFile.h"
#include "platform/runtime/Replacement.h"

namespace vesk::scratch {

namespace {

QString workName(Work work)
{
    switch (work) {
    case Work::Copying:
        return QStringLiteral("copying");
    case Work::Unzipping:
        return QStringLiteral("unzipping");
    case Work::Zipping:
        return QStringLiteral("zipping");
    case Work::Keeping:
        return QStringLiteral("keeping");
    case Work::Compacting:
        return QStringLiteral("compacting");
    case Work::Building:
        break;
    }
    return QStringLiteral("building");
}

// The name of one of the program's own files: its base name, then its kind or its kept copy's number.
const QString ProgramFile = QStringLiteral("(vesk|veskarc|vesksys)\\.(mdb|bak|zip|[0-9]{3,}|z[0-9]{2,})");

// A program file's name and the work, then a SQLite file's ending, or for an archive the temporary name
// an earlier version's zip library gave it (six letters or digits).
const QRegularExpression& scratchName()
{
    static const QRegularExpression pattern = [] {
        QStringList works;
        for (const Work work :
             {Work::Copying, Work::Unzipping, Work::Building, Work::Keeping, Work::Compacting})
            works << workName(work);
        return QRegularExpression(
            QStringLiteral("^(%1)\\.((%2)(-wal|-shm|-journal)?|%3(\\.[A-Za-z0-9]{6})?)$")
                .arg(ProgramFile, works.join(u'|'), workName(Work::Zipping)),
            QRegularExpression::CaseInsensitiveOption);
    }();
    return pattern;
}

// A zipped backup's database copy and archive under their other names: "vesk.zip.mdb" (with its log
// files and its own ".copying" copy) and "vesk.zip.writing" (with the zip library's six letters or
// digits). They too are only ever the program's own scratch files.
const QRegularExpression& otherZipScratchName()
{
    static const QRegularExpression pattern(
        QStringLiteral("^((vesk|veskarc|vesksys)\\.zip)\\."
                       "(mdb(\\.copying)?(-wal|-shm|-journal)?|writing(\\.[A-Za-z0-9]{6})?)$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

QString fileFor(const QString& target, Work work)
{
    return target + u'.' + workName(work);
}

bool isScratchName(const QString& fileName)
{
    return !targetOf(fileName).isEmpty();
}

QString targetOf(const QString& fileName)
{
    for (const QRegularExpression* pattern : {&scratchName(), &otherZipScratchName()})
        if (const QRegularExpressionMatch match = pattern->match(fileName); match.hasMatch())
            return match.captured(1);
    return QString();
}

bool isProgramFileName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^%1$").arg(ProgramFile),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
}

bool isKeptCopyName(const QString& fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(vesk|veskarc|vesksys)\\.([0-9]{3,}|z[0-9]{2,})$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
}

bool isScratchNameOf(const QString& fileName, const QString& targetName)
{
    for (const Work work :
         {Work::Copying, Work::Unzipping, Work::Zipping, Work::Building, Work::Keeping, Work::Compacting})
        if (fileName == fileFor(targetName, work))
            return true;
    return false;
}

QString momentaryName(const QString& folder, const char* prefix)
{
    return QDir(folder).filePath(QLatin1String(prefix) +
                                 QString::number(QRandomGenerator::system()->generate64(), 36));
}

void lockMomentaryFile(int descriptor)
{
    // A file system that keeps no locks holds none: the name goes at once all the same.
    struct flock record = {};
    record.l_type = F_WRLCK;
    record.l_whence = SEEK_SET;
    ::fcntl(descriptor, F_OFD_SETLK, &record);
}

int makeFileOfNoName(const QString& folder, const char* prefix)
{
    filesystemcalls::FileSystem& calls = filesystemcalls::current();
    const int made = calls.open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (made >= 0)
        return made;
    // A few names are tried: one another user took by chance is passed over.
    for (int tried = 0; tried < 8; ++tried) {
        const QByteArray name = QFile::encodeName(momentaryName(folder, prefix));
        const int named =
            calls.open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (named >= 0) {
            lockMomentaryFile(named);
            calls.unlink(name.constData());
            return named;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

void removeMomentaryLeftIn(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return;
    static const QRegularExpression pattern(
        QStringLiteral("^(%1|%2)[0-9A-Za-z]{1,16}$")
            .arg(QRegularExpression::escape(QLatin1String(LogNamePrefix)),
                 QRegularExpression::escape(QLatin1String(WriteCheckPrefix))));
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QLatin1String(LogNamePrefix) + u'*', QLatin1String(WriteCheckPrefix) + u'*'},
                      QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!pattern.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int descriptor =
            ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        // Taken only where no process holds the lock: a maker at work holds it, a killed one no longer.
        struct stat opened = {};
        struct flock record = {};
        record.l_type = F_RDLCK;
        record.l_whence = SEEK_SET;
        if (filesystemcalls::current().fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
            opened.st_nlink == 1 && opened.st_size == 0 && isOwn(opened, folder) &&
            ::fcntl(descriptor, F_OFD_SETLK, &record) == 0) {
            // Still the file opened: nothing else was put under the name meanwhile.
            struct stat named = {};
            if (::lstat(path.constData(), &named) == 0 && named.st_dev == opened.st_dev &&
                named.st_ino == opened.st_ino)
                ::unlink(path.constData());
        }
        ::close(descriptor);
    }
}

FolderInUse::FolderInUse(const QString& folder)
{
    const QString making = QDir(folder).filePath(QLatin1String(FolderInUseName) + QStringLiteral("-making"));
    const QByteArray name = QFile::encodeName(making);
    const int made = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made < 0)
        return;
    struct flock record = {};
    record.l_type = F_WRLCK;
    record.l_whence = SEEK_SET;
    if (::fcntl(made, F_OFD_SETLK, &record) != 0 ||
        ::rename(name.constData(),
                 QFile::encodeName(QDir(folder).filePath(QLatin1String(FolderInUseName))).constData()) != 0) {
        ::unlink(name.constData());
        ::close(made);
        return;
    }
    m_descriptor = made;
}

FolderInUse::~FolderInUse()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

namespace {

// Removes the copy folder `name` of the temporary folder `temporary`, open as `parent`, as
// removeCopyFoldersLeftIn says. Whose each file is is told by the temporary folder's drive, which holds the
// copy folder too.
void removeCopyFolderLeft(const QString& temporary, int parent, const QByteArray& name)
{
    const int folder = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    struct stat opened = {};
    const int lock = filesystemcalls::current().fstat(folder, &opened) == 0 && isOwn(opened, temporary)
                         ? ::openat(folder, FolderInUseName, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                         : -1;
    struct stat locked = {};
    struct flock record = {};
    record.l_type = F_WRLCK;
    record.l_whence = SEEK_SET;
    // Taken only where no process holds it: a running program holds it, a killed one no longer.
    if (lock >= 0 && filesystemcalls::current().fstat(lock, &locked) == 0 && S_ISREG(locked.st_mode) &&
        isOwn(locked, temporary) && ::fcntl(lock, F_OFD_SETLK, &record) == 0) {
        QList<QByteArray> files;
        bool ownAlone = true;
        if (DIR* entries = ::fdopendir(::fcntl(folder, F_DUPFD_CLOEXEC, 0))) {
            while (const dirent* entry = ::readdir(entries)) {
                const QByteArray file(entry->d_name);
                if (file == "." || file == "..")
                    continue;
                struct stat status = {};
                if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
                    !S_ISREG(status.st_mode) || !isOwn(status, temporary) || status.st_nlink != 1)
                    ownAlone = false;
                files << file;
            }
            ::closedir(entries);
        } else {
            ownAlone = false;
        }
        if (ownAlone) {
            for (const QByteArray& file : std::as_const(files))
                ::unlinkat(folder, file.constData(), 0);
            // Still the folder opened: nothing else was put under its name meanwhile.
            struct stat named = {};
            if (::fstatat(parent, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
                ::unlinkat(parent, name.constData(), AT_REMOVEDIR);
        }
    }
    if (lock >= 0)
        ::close(lock);
    ::close(folder);
}

} // namespace

void removeCopyFoldersLeftIn(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return;
    static const QRegularExpression pattern(
        QStringLiteral("^%1[0-9A-Za-z]{6,16}$")
            .arg(QRegularExpression::escape(QLatin1String(CopyFolderPrefix))));
    const QDir dir(folder);
    const QStringList names = dir.entryList({QLatin1String(CopyFolderPrefix) + u'*'},
                                            QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (names.isEmpty())
        return;
    const int parent = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return;
    const OwnerLook owners;
    for (const QString& name : names)
        if (pattern.match(name).hasMatch())
            removeCopyFolderLeft(folder, parent, QFile::encodeName(name));
    ::close(parent);
}

void removeLeftIn(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return;
    // The owner the folder's drive shows this user's files as is looked for once, for the whole sweep.
    const OwnerLook owners;
    removeMomentaryLeftIn(folder);
    const QDir dir(folder);
    // The scratch files by their targets, and the targets of replacements marked here.
    QMap<QString, QStringList> byTarget;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (const QString target = targetOf(name); !target.isEmpty())
            byTarget[target] << name;
    const QStringList marked = replacement::targetsMarkedIn(folder);
    for (const QString& target : marked)
        byTarget[target];
    const QSet<QString> markedTargets(marked.cbegin(), marked.cend());
    for (auto target = byTarget.cbegin(); target != byTarget.cend(); ++target) {
        // Nothing to settle or remove: no mark or lock of a replacement, and no scratch file of this user's.
        // Another user's files are passed over before the target's replacement is held (which makes and
        // removes a lock file) or settled: a folder of many of them is swept as fast as it is read.
        if (!markedTargets.contains(target.key()) &&
            std::none_of(target.value().cbegin(), target.value().cend(),
                         [&](const QString& name) { return isOwnRegularFile(dir.filePath(name)); }))
            continue;
        const QString targetPath = dir.filePath(target.key());
        // What a run is making now (this one or another, which holds the target's replacement) is its
        // own, not what a kill left.
        if (replacement::heldByThisRun(targetPath))
            continue;
        const replacement::Hold hold(targetPath, replacement::Hold::Wait::No);
        if (hold.inUse())
            continue;
        // A replacement a kill stopped is settled first: whether its new file, a scratch file, is still
        // there tells how far it went. One that stays unsettled keeps that file, and the files beside it.
        const QString reliedOn = replacement::settleForNewFile(targetPath);
        // The name a switch keeps the target's file under while it puts a new file in its place
        // ("vesk.mdb.keeping") may be the only one that file has: it stays while a mark of that switch is
        // left, or while nothing has the target's own name. A kept copy's keeping file is no such name.
        const QString held = fileFor(target.key(), Work::Keeping);
        const bool heldStays =
            !isKeptCopyName(target.key()) &&
            (!reliedOn.isEmpty() || nameTaken(replacement::markFor(targetPath)) || !nameTaken(targetPath));
        for (const QString& name : target.value()) {
            if (name == held && heldStays)
                continue;
            if (reliedOn.isEmpty() || (name != reliedOn && !name.startsWith(reliedOn + u'-')))
                removeLeftOver(dir.filePath(name));
        }
    }
}

} // namespace vesk::scratch

#include "platform/runtime/Replacement.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/runtime/FileOwner.h"
#include "platform/runtime/FileSystemCalls.h"
#include "platform/runtime/OwnFile.h"
#include "platform/runtime/RunLock.h"
#include "platform/runtime/ScratchFiles.h"

namespace vesk::replacement {

namespace {

const QString FirstLine = QStringLiteral("Vesk replacement");
const QString LastLine = QStringLiteral("end");
const QString UndoLine = QStringLiteral("undo");
const char* const LogSuffixes[] = {"-wal", "-shm", "-journal"};
// How long a run waits for another that holds a replacement: long enough for its last steps (renames),
// not for a copy, which the user is told to try again after.
constexpr std::chrono::milliseconds WaitForAnotherRun{3000};
// How often a run that waits for another looks at the lock again.
constexpr std::chrono::milliseconds LookAgainEvery{100};

std::function<void()>& stepHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void(const QString&)>& namingHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

void step()
{
    if (stepHook())
        stepHook()();
}

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

Stamp stampOf(const QString& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(fsPath(path), error);
    if (error)
        return {};
    const auto time = std::filesystem::last_write_time(fsPath(path), error);
    if (error)
        return {};
    return {qint64(size), qint64(time.time_since_epoch().count())};
}

// Opens the regular file `path` with `flags`, never through a symbolic link and never waiting on a
// named pipe: anything but a regular file there is not opened (std::errc::invalid_argument, or the
// system's reason: a link is refused as one). -1 with `error` where it cannot be.
int openRegular(const QString& path, int flags, std::error_code& error)
{
    const int descriptor = filesystemcalls::current().open(QFile::encodeName(path).constData(),
                                                           flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = {errno, std::generic_category()};
        return -1;
    }
    // A file with another name beside (a hard link of a file of the user's) is not the program's to write.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        ((flags & O_ACCMODE) != O_RDONLY && status.st_nlink > 1)) {
        ::close(descriptor);
        error = std::make_error_code(std::errc::invalid_argument);
        return -1;
    }
    return descriptor;
}

// How reading a mark went.
enum class MarkRead {
    Read,       // a regular file, read whole
    Missing,    // nothing under its name
    NotAFile,   // something else under its name (a link, a named pipe, a folder): left unread
    Unreadable, // a file that may not be read
};

// Reads the mark `path` into `bytes`, only where it is a regular file; `status` (where given) is what
// the file read is, its owner as the drive shows it.
MarkRead readMarkFile(const QString& path, QByteArray& bytes, struct stat* status = nullptr)
{
    if (!whatIsNotAFile(path).isEmpty())
        return MarkRead::NotAFile;
    std::error_code error;
    const int descriptor = openRegular(path, O_RDONLY, error);
    if (descriptor < 0) {
        if (error == std::errc::no_such_file_or_directory)
            return MarkRead::Missing;
        return error == std::errc::invalid_argument || error == std::errc::too_many_symbolic_link_levels
                   ? MarkRead::NotAFile
                   : MarkRead::Unreadable;
    }
    if (status && filesystemcalls::current().fstat(descriptor, status) != 0) {
        ::close(descriptor);
        return MarkRead::Unreadable;
    }
    QFile file;
    const bool read = file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (read)
        bytes = file.readAll();
    else
        ::close(descriptor);
    return read ? MarkRead::Read : MarkRead::Unreadable;
}

// Writes `bytes` as the whole file `path`, to the disk; the system's reason where it cannot (a file or a
// folder that may not be written, a full disk, anything but a regular file under that name). `made`: the
// file was opened, and may be left part written.
std::error_code writeToDisk(const QString& path, const QByteArray& bytes, bool& made)
{
    std::error_code opening;
    // Emptied only once it is known to be a file of one name: opening it never empties it.
    const int descriptor = openRegular(path, O_WRONLY | O_CREAT, opening);
    made = descriptor >= 0;
    if (!made)
        return opening;
    std::error_code error;
    if (::ftruncate(descriptor, 0) != 0)
        error = {errno, std::generic_category()};
    for (qsizetype written = 0; written < bytes.size() && !error;) {
        const ssize_t wrote =
            ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (wrote > 0)
            written += wrote;
        else if (wrote == 0 || errno != EINTR)
            error = {wrote == 0 ? EIO : errno, std::generic_category()};
    }
    if (!error && ::fsync(descriptor) != 0)
        error = {errno, std::generic_category()};
    ::close(descriptor);
    return error;
}

QString stampText(const Stamp& stamp)
{
    return QStringLiteral("%1 %2").arg(stamp.size).arg(stamp.time);
}

// A stamp as the mark gives it ("135168 1797245136123456789"); nothing for any other text.
std::optional<Stamp> readStamp(const QString& text)
{
    const QStringList numbers = text.split(u' ');
    if (numbers.size() != 2)
        return std::nullopt;
    Stamp stamp;
    bool sized = false;
    bool timed = false;
    stamp.size = numbers[0].toLongLong(&sized);
    stamp.time = numbers[1].toLongLong(&timed);
    if (!sized || !timed || stamp.size < -1)
        return std::nullopt;
    return stamp;
}

// The replacements this run holds, by their targets as keyOf gives them: each one's lock, and how many
// holds share it.
struct HeldTarget {
    std::unique_ptr<runlock::RunLock> lock; // none where no lock can be made: the steps tell
    int holds = 0;
    // Why this run left the replacement's mark for the next opening (a switch raced by another user,
    // which the run could not undo): while the run holds the target, its own settling leaves the mark.
    QString leftForNextOpening;
};

std::mutex& heldTargetsGuard()
{
    static std::mutex guard;
    return guard;
}

std::map<QString, HeldTarget>& heldTargets()
{
    static std::map<QString, HeldTarget> held;
    return held;
}

// A target by its folder's canonical path (where it has one) and its name, so that two spellings of one
// folder are one target.
QString keyOf(const QString& target)
{
    const QFileInfo file(target);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : folder + u'/' + file.fileName();
}

// Leaves the mark of the replacement of `target`, which this run holds, to the next opening, for `why`.
void leaveForNextOpening(const QString& target, const QString& why)
{
    const std::lock_guard guard(heldTargetsGuard());
    if (const auto held = heldTargets().find(keyOf(target)); held != heldTargets().end())
        held->second.leftForNextOpening = why;
}

// Why this run left the mark of the replacement of `target` to the next opening; empty where it did not.
QString leftForNextOpening(const QString& target)
{
    const std::lock_guard guard(heldTargetsGuard());
    const auto held = heldTargets().find(keyOf(target));
    return held == heldTargets().end() ? QString() : held->second.leftForNextOpening;
}

bool renameFile(const QString& from, const QString& to, std::error_code& error)
{
    step();
    std::filesystem::rename(fsPath(from), fsPath(to), error);
    return !error;
}

void removeFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return;
    step();
    QFile::remove(path);
}

QString keepingFor(const QString& kept)
{
    return scratch::fileFor(kept, scratch::Work::Keeping);
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The words of a replacement that stops because the kept copy `keeping` of `target` no longer leads to the
// file the run made there, found `when` ("as Vesk gave it its kept name"), by what another did to it
// (`how`): the target stays as it was, and no copy of it is kept.
QString keptCopyLostWords(const QString& target, const QString& keeping, const QString& when,
                          const QString& how)
{
    return QStringLiteral(
               "Vesk cannot replace the file '%1': the copy of it that Vesk made to keep, '%2', no "
               "longer led to the file Vesk made there alone %3 (another program or user %4), so "
               "Vesk stops; the file stays as it was, and no copy of it is kept.  %5")
        .arg(shown(target), shown(keeping), when, how, foldersOwnerAdvice(folderOf(target)));
}

// A mark as read: what it names, by their bare names, and how much of it there is.
struct MarkText {
    enum class State {
        Whole,   // the program's text to its "end" line
        Cut,     // the program's text without its end: cut while it was written
        Foreign, // any other text: not obeyed
    };
    State state = State::Foreign;
    QString newFile;
    std::optional<Stamp> newStamp; // the new file as the run wrote it
    std::optional<Stamp> oldStamp; // the target as it was
    QStringList logs;
    QString kept;
    qint64 keptSize = -1;
    bool undoing = false;
};

// Whether `line` is the start of a line the program writes (a mark cut in the middle of it).
bool startsAMarkLine(const QString& line)
{
    for (const QString& whole : {FirstLine, LastLine})
        if (whole.startsWith(line))
            return true;
    for (const QString& word :
         {QStringLiteral("new "), QStringLiteral("old "), QStringLiteral("log "), QStringLiteral("kept ")})
        if (word.startsWith(line) || line.startsWith(word))
            return true;
    return false;
}

// Reads the mark `bytes` of the replacement of the file named `targetName`; a name of any other shape
// than the program gives it makes the mark foreign (the new file's name is kept when it was of its shape).
MarkText readMark(const QByteArray& bytes, const QString& targetName)
{
    MarkText mark;
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    // The text after the last line break: empty, or a line cut while it was written.
    const QString unended = lines.takeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    enum class Next { First, New, Old, LogKeptOrEnd, KeptOrEnd, Undo, Nothing } next = Next::First;
    for (const QString& line : std::as_const(lines)) {
        const QString word = line.section(u' ', 0, 0);
        const QString name = line.section(u' ', 1, 1);
        const QString rest = line.section(u' ', 2);
        if (next == Next::First && line == FirstLine) {
            next = Next::New;
        } else if (next == Next::New && word == u"new" && scratch::isScratchNameOf(name, targetName)) {
            mark.newFile = name;
            // A mark of an earlier version names the new file alone.
            if (rest.isEmpty()) {
                next = Next::LogKeptOrEnd;
            } else {
                mark.newStamp = readStamp(rest);
                if (!mark.newStamp)
                    return mark;
                next = Next::Old;
            }
        } else if (next == Next::Old && word == u"old") {
            mark.oldStamp = readStamp(line.section(u' ', 1));
            if (!mark.oldStamp)
                return mark;
            next = Next::LogKeptOrEnd;
        } else if (next == Next::LogKeptOrEnd && word == u"log" && rest.isEmpty() &&
                   !mark.logs.contains(name) &&
                   std::any_of(std::begin(LogSuffixes), std::end(LogSuffixes), [&](const char* suffix) {
                       return name == targetName + QLatin1String(suffix);
                   })) {
            mark.logs << name;
        } else if (next == Next::LogKeptOrEnd && word == u"kept" && scratch::isKeptCopyName(name)) {
            bool sized = false;
            mark.kept = name;
            mark.keptSize = rest.isEmpty() ? -1 : rest.toLongLong(&sized);
            if (!rest.isEmpty() && !sized)
                return mark;
            next = Next::KeptOrEnd;
        } else if ((next == Next::LogKeptOrEnd || next == Next::KeptOrEnd) && line == LastLine) {
            next = Next::Undo;
        } else if (next == Next::Undo && line == UndoLine) {
            mark.undoing = true;
            next = Next::Nothing;
        } else {
            return mark;
        }
    }
    if (next == Next::Undo || next == Next::Nothing) {
        // An "undo" cut while it was added still says which way the replacement goes.
        if (!unended.isEmpty()) {
            if (next == Next::Nothing || !UndoLine.startsWith(unended))
                return mark;
            mark.undoing = true;
        }
        mark.state = MarkText::State::Whole;
        return mark;
    }
    if (unended.isEmpty() || startsAMarkLine(unended))
        mark.state = MarkText::State::Cut;
    return mark;
}

bool sameFile(const struct stat& status, dev_t device, ino_t number)
{
    return status.st_dev == device && status.st_ino == number;
}

filesystemcalls::FileSystem& calls()
{
    return filesystemcalls::current();
}

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// Whether the name `path` leads to a regular file of the device and file number given: the file itself,
// whatever other names it has. A count of its names is never asked: a file system whose rename takes no
// flags (NTFS through ntfs-3g, bindfs) names a file by a second name and then removes the first, and may
// go on reporting both, even on the open descriptor of the run that named it.
bool leadsTo(const QByteArray& path, dev_t device, ino_t number)
{
    struct stat status {};
    return calls().lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           sameFile(status, device, number);
}

// Whether the name `path` leads to the own file `own`.
bool leadsTo(const QByteArray& path, const scratch::OwnFile::Found& own)
{
    return leadsTo(path, own.device, own.number);
}

// Whether the log aside `aside` of `target` may be put back or removed by a settling: a regular file of
// this user's own (scratch::isOwn), or of the owner of the target's file, whose log it may be (a log keeps
// its owner as it is moved aside, and the run that moved it may be another user's who shares the company).
// The other user who may make files in the folder may replace neither the company nor its log then.
bool logAsideOf(const QString& aside, const QString& target)
{
    struct stat log {};
    struct stat file {};
    if (calls().lstat(QFile::encodeName(aside).constData(), &log) != 0 || !S_ISREG(log.st_mode))
        return false;
    return scratch::isOwn(log, QFileInfo(aside).absolutePath()) ||
           (calls().lstat(QFile::encodeName(target).constData(), &file) == 0 && S_ISREG(file.st_mode) &&
            file.st_uid == log.st_uid);
}

// Whose file `path` is, in words: "a file of the user 'alice'".
QString anotherUsersFile(const QString& path)
{
    struct stat status {};
    calls().lstat(QFile::encodeName(path).constData(), &status);
    return QStringLiteral("a file of the user '%1'").arg(runlock::userName(status.st_uid));
}

// What stands under the mark's name that the program may not write as its mark, in words; empty for a
// file of one name and for nothing there.
QString whatIsNoMark(const QString& path)
{
    if (const QString what = whatIsNotAFile(path); !what.isEmpty())
        return what + QStringLiteral(", not a file of Vesk's");
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && status.st_nlink > 1)
        return QStringLiteral("a file with more than one name, which Vesk never writes");
    // Another user's file there is their mark, never obeyed nor written.
    if (scratch::nameTaken(path) && !scratch::isOwnRegularFile(path))
        return anotherUsersFile(path) + QStringLiteral(", which Vesk never writes");
    return QString();
}

// The name the target keeps while the own file is renamed over it where rename takes no flags: a
// scratch name of the target's (platform/runtime/ScratchFiles.h), "vesk.mdb.keeping".
QString heldNameOf(const QString& target)
{
    return scratch::fileFor(target, scratch::Work::Keeping);
}

// A switch of the run's own file `from` into the place of `to`, and how it ended where it did not.
struct Move {
    QString from;
    QString to;
    scratch::OwnFile::Found own;
    std::optional<struct stat> old; // what `to` led to when the switch began; none where nothing
    // Why it did not switch: scratch::notOwnError() where what moved was not the run's file, else the
    // system's reason.
    std::error_code error;
    QString leftAt;   // where the file `to` was is kept, where it could not be given its name back
    QString inTheWay; // with std::errc::file_exists: the name something else took meanwhile
};

QByteArray nameOf(const QString& path)
{
    return QFile::encodeName(path);
}

// Whether the name `path` leads to the file the target was.
bool leadsToOld(const QString& path, const Move& move)
{
    return move.old && leadsTo(nameOf(path), move.old->st_dev, move.old->st_ino);
}

// Where the system can, the two names are exchanged in one step (or, with no file at `to`, `from` is
// renamed only while `to` is free), and undone at once where what moved in was not the run's file; the
// file `to` was, now under `from`, goes. Nothing where the file system cannot rename so.
std::optional<bool> exchangeOwnFile(Move& move)
{
#if defined(Q_OS_LINUX)
    const QByteArray source = nameOf(move.from);
    const QByteArray target = nameOf(move.to);
    if (calls().renameWithFlags(source.constData(), target.constData(),
                                move.old ? RENAME_EXCHANGE : RENAME_NOREPLACE) == 0) {
        if (leadsTo(target, move.own)) {
            if (leadsToOld(move.from, move))
                calls().unlink(source.constData());
            return true;
        }
        if (move.old)
            calls().renameWithFlags(source.constData(), target.constData(), RENAME_EXCHANGE);
        else
            calls().renameWithFlags(target.constData(), source.constData(), RENAME_NOREPLACE);
        move.error = scratch::notOwnError();
        return false;
    }
    // A file system that cannot exchange names (EINVAL) is renamed in the portable way.
    if (errno != EINVAL && errno != ENOSYS) {
        move.error = lastError();
        if (move.error == std::errc::file_exists)
            move.inTheWay = move.to;
        return false;
    }
#else
    (void)move;
#endif
    return std::nullopt;
}

// Whether what stands under the held name `held` is what a killed run of the program left there: a
// second name of the target's own file, or a regular file of this run's user. Another user's file (moved
// in by a user who may write a folder without the sticky bit), a link, a folder stay.
bool leftByAKill(const QString& held, const Move& move)
{
    struct stat status {};
    if (calls().lstat(nameOf(held).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return leadsToOld(held, move) || scratch::isOwn(status, folderOf(held));
}

// Renames `from` to `to` with the flag that refuses a name taken, where the drive knows it: true where
// renamed, false with `error` where refused (std::errc::file_exists: the name is taken), nothing where the
// drive renames with no flags.
std::optional<bool> renameWithNoReplaceFlag(const QByteArray& from, const QByteArray& to,
                                            std::error_code& error)
{
#if defined(Q_OS_LINUX)
    if (calls().renameWithFlags(from.constData(), to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) {
        error = lastError();
        return false;
    }
#else
    (void)from;
    (void)to;
    (void)error;
#endif
    return std::nullopt;
}

// Renames `from` to `to` only where nothing has the name `to`, on a drive that renames with no flags and
// gives no second names: `to` is first made new and exclusive as an empty file of this run's, a claim
// that fails where anything has the name, and `from` is renamed onto it only while the name still leads
// to that claim. No other user may replace the claim in a folder with the sticky bit; in one without it,
// where any user may rename or remove any file, one who renames a file of theirs over the claim in the
// instant between that last look and the rename loses it. False with `error` where it is not renamed
// (std::errc::file_exists: something has the name); the claim goes again then, only while it is there.
bool renameOntoClaim(const QByteArray& from, const QByteArray& to, std::error_code& error)
{
    const int claim =
        calls().open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (claim < 0) {
        error = lastError();
        return false;
    }
    struct stat claimed {};
    const bool known = calls().fstat(claim, &claimed) == 0;
    ::close(claim);
    step();
    if (!known || !leadsTo(to, claimed.st_dev, claimed.st_ino)) {
        error = std::make_error_code(std::errc::file_exists);
        return false;
    }
    if (calls().rename(from.constData(), to.constData()) == 0)
        return true;
    error = lastError();
    if (leadsTo(to, claimed.st_dev, claimed.st_ino))
        calls().unlink(to.constData());
    return false;
}

// The target's file takes its held name (heldNameOf) as a second name, or is renamed to it where the
// drive gives none, so that it never loses its last name. What a killed run left under the held name
// goes first (leftByAKill); anything else there stays, is never renamed over, and is named: the rename
// refuses a name taken (renameWithNoReplaceFlag, else renameOntoClaim).
bool keepTargetAside(Move& move)
{
    const QString held = heldNameOf(move.to);
    if (leftByAKill(held, move)) {
        step();
        calls().unlink(nameOf(held).constData());
    }
    step();
    bool named = calls().link(nameOf(move.to).constData(), nameOf(held).constData()) == 0;
    if (!named && errno == EEXIST) {
        move.error = lastError();
    } else if (!named) {
        step();
        const std::optional<bool> flagged =
            renameWithNoReplaceFlag(nameOf(move.to), nameOf(held), move.error);
        named = flagged ? *flagged : renameOntoClaim(nameOf(move.to), nameOf(held), move.error);
    }
    if (!named) {
        if (move.error == std::errc::file_exists)
            move.inTheWay = held;
        return false;
    }
    if (leadsToOld(held, move))
        return true;
    // Another user swapped the held name: the target keeps its file where it was not renamed.
    if (leadsToOld(move.to, move)) {
        move.error = std::make_error_code(std::errc::file_exists);
        move.inTheWay = held;
    } else {
        move.error = scratch::notOwnError();
        move.leftAt = held;
    }
    return false;
}

// How what another user moved into the target's name, in the instant before the rename, got its former
// name back.
enum class Back {
    No,           // its former name was taken, or could not be given
    AsSecondName, // it has both names: the target's is to go
    Renamed,      // it has its former name alone, and the target's name is free
};

// What moved into the target's name, another user's, gets its former name back where that is free: as a
// second name, or, on a drive that gives none, by a rename back.
Back giveBackWhatMovedIn(const Move& move)
{
    step();
    if (calls().link(nameOf(move.to).constData(), nameOf(move.from).constData()) == 0)
        return Back::AsSecondName;
    if (errno == EEXIST || scratch::nameTaken(move.from))
        return Back::No;
    step();
    return calls().rename(nameOf(move.to).constData(), nameOf(move.from).constData()) == 0 ? Back::Renamed
                                                                                           : Back::No;
}

// The target's file, under its held name, takes its own name back (over what is under it now), and the
// held name goes where it is a second name of the target's. Whether the target leads to its file again.
bool giveTargetItsFileBack(const Move& move)
{
    const QString held = heldNameOf(move.to);
    if (!leadsToOld(held, move))
        return false;
    if (!leadsToOld(move.to, move)) {
        step();
        if (calls().rename(nameOf(held).constData(), nameOf(move.to).constData()) != 0 ||
            !leadsToOld(move.to, move))
            return false;
    }
    if (leadsToOld(held, move)) {
        step();
        calls().unlink(nameOf(held).constData());
    }
    return true;
}

// Where the target's file cannot be given its name back, that name never stays another user's: what
// moved in goes from it where it has its former name as well, and a symbolic link goes.
void clearTargetName(const Move& move, Back back)
{
    if (back == Back::AsSecondName || whatIsNotAFile(move.to) == QStringLiteral("a symbolic link")) {
        step();
        calls().unlink(nameOf(move.to).constData());
    }
}

// Where rename takes no flags, the own file is renamed over the target, whose file first keeps a second
// name (keepTargetAside). The rename is checked afterwards: where what moved was not the run's file
// (another user swapped it in the instant between), what moved in gets its former name back
// (giveBackWhatMovedIn), and the target's file its own (giveTargetItsFileBack); where that cannot be,
// `leftAt` says where the target's file is.
bool moveWithoutFlags(Move& move)
{
    if (move.old && !keepTargetAside(move))
        return false;
    step();
    const bool moved = calls().rename(nameOf(move.from).constData(), nameOf(move.to).constData()) == 0;
    move.error = moved ? scratch::notOwnError() : lastError();
    if (moved && leadsTo(nameOf(move.to), move.own)) {
        move.error.clear();
        if (leadsToOld(heldNameOf(move.to), move)) {
            step();
            calls().unlink(nameOf(heldNameOf(move.to)).constData());
        }
        return true;
    }
    const Back back = moved ? giveBackWhatMovedIn(move) : Back::No;
    if (move.old && giveTargetItsFileBack(move))
        return false;
    if (moved)
        clearTargetName(move, back);
    if (move.old)
        move.leftAt = heldNameOf(move.to);
    return false;
}

} // namespace

QString markFor(const QString& target)
{
    return target + QStringLiteral(".replacing");
}

QString lockFor(const QString& target)
{
    return markFor(target) + QStringLiteral(".lock");
}

QString asideFor(const QString& log)
{
    return log + QStringLiteral(".aside");
}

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

void setStepHook(std::function<void()> hook)
{
    stepHook() = std::move(hook);
}

void setNamingHook(std::function<void(const QString& chosen)> hook)
{
    namingHook() = std::move(hook);
}

Hold::Hold(const QString& target, Wait wait) : m_target(target)
{
    const QString key = keyOf(target);
    const std::lock_guard guard(heldTargetsGuard());
    std::map<QString, HeldTarget>& held = heldTargets();
    if (const auto shared = held.find(key); shared != held.end()) {
        ++shared->second.holds;
        m_key = key;
        return;
    }
    // Another run that holds it is waited for as `wait` says; a lock no run holds is nothing to wait for.
    const auto until = std::chrono::steady_clock::now() +
                       (wait == Wait::AMoment ? WaitForAnotherRun : std::chrono::milliseconds(0));
    runlock::Attempt attempt = runlock::RunLock::take(lockFor(target));
    while (attempt.outcome == runlock::Attempt::Outcome::InUse && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(LookAgainEvery);
        attempt = runlock::RunLock::take(lockFor(target));
    }
    switch (attempt.outcome) {
    case runlock::Attempt::Outcome::Taken:
    case runlock::Attempt::Outcome::NotMade:
        held[key] = {std::move(attempt.lock), 1, {}};
        m_key = key;
        return;
    case runlock::Attempt::Outcome::InUse:
        m_inUse = true;
        m_otherComputer = attempt.otherComputer;
        return;
    case runlock::Attempt::Outcome::LeftOver:
        m_lockError = attempt.error;
        return;
    }
}

Hold::~Hold()
{
    if (m_key.isEmpty())
        return;
    const std::lock_guard guard(heldTargetsGuard());
    std::map<QString, HeldTarget>& held = heldTargets();
    if (const auto shared = held.find(m_key); shared != held.end() && --shared->second.holds == 0)
        held.erase(shared);
}

Hold::Hold(Hold&& other) noexcept
    : m_key(std::exchange(other.m_key, QString())), m_target(other.m_target), m_inUse(other.m_inUse),
      m_otherComputer(other.m_otherComputer), m_lockError(other.m_lockError)
{
}

QString Hold::refusal() const
{
    if (held())
        return QString();
    if (m_inUse && m_otherComputer.isEmpty())
        return QStringLiteral(
                   "Vesk cannot replace the file '%1': another run of Vesk is putting a file in its "
                   "place now; it stays as it was.")
            .arg(shown(m_target));
    if (m_inUse)
        return QStringLiteral("Vesk cannot replace the file '%1': a run of Vesk on the computer '%2' is "
                              "putting a file in its place now, by its lock '%3'; it stays as it was.  %4")
            .arg(shown(m_target), m_otherComputer, shown(lockFor(m_target)), lockOfAnotherComputer());
    if (runlock::isNoLockFile(m_lockError))
        return QStringLiteral(
                   "Vesk cannot replace the file '%1': '%2' beside it, where Vesk keeps the lock of "
                   "a replacement under way, is no lock (%3), so Vesk leaves it as it is; the file "
                   "stays as it was.  Move '%2' out of the folder, then try again.")
            .arg(shown(m_target), shown(lockFor(m_target)), QString::fromStdString(m_lockError.message()));
    return QStringLiteral("Vesk cannot replace the file '%1': the lock '%2' beside it, which a run of Vesk "
                          "left as it ended and no run holds, can neither be removed nor taken by Vesk (%3); "
                          "the file stays as it was.  %4")
        .arg(shown(m_target), shown(lockFor(m_target)), QString::fromStdString(m_lockError.message()),
             leftOverLockAdvice());
}

QString Hold::inUseWords() const
{
    if (m_otherComputer.isEmpty())
        return QStringLiteral(
                   "Another run of Vesk is putting a file in the place of '%1' now, so Vesk leaves "
                   "it alone until that run has finished.  Try again in a moment.")
            .arg(shown(m_target));
    return QStringLiteral("A run of Vesk on the computer '%1' is putting a file in the place of '%2' now, by "
                          "its lock '%3', so Vesk leaves it alone until that run has finished.  Try again in "
                          "a moment.  %4")
        .arg(m_otherComputer, shown(m_target), shown(lockFor(m_target)), lockOfAnotherComputer());
}

QString Hold::lockOfAnotherComputer()
{
    return QStringLiteral("A run there renews its lock while it works: should it have been stopped, the lock "
                          "is taken over once it is %1 minutes old.")
        .arg(runlock::RunLock::OldestLive.count());
}

QString Hold::leftOverLockAdvice() const
{
    const QString folder = folderOf(m_target);
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK, AT_EACCESS) != 0)
        return QStringLiteral("Once Vesk may write in the folder '%1', it takes the lock over itself.")
            .arg(shown(folder));
    const QString owner = scratch::otherUserOf(lockFor(m_target));
    if (owner.isEmpty())
        return QStringLiteral("Have an administrator remove it, then try again.");
    return QStringLiteral(
               "Have the user '%1', whose file it is, or an administrator remove it, then try again.")
        .arg(owner);
}

bool Hold::stillHeld() const
{
    if (!held())
        return false;
    const std::lock_guard guard(heldTargetsGuard());
    const auto shared = heldTargets().find(m_key);
    return shared != heldTargets().end() && (!shared->second.lock || shared->second.lock->stillNamed());
}

bool heldByThisRun(const QString& target)
{
    const std::lock_guard guard(heldTargetsGuard());
    return heldTargets().count(keyOf(target)) > 0;
}

Replacement::Replacement(QString target, QString newFile, QString kept)
    : m_target(std::move(target)), m_newFile(std::move(newFile)), m_kept(std::move(kept)),
      m_keeping(m_kept.isEmpty() ? QString() : keepingFor(m_kept))
{
}

Replacement::~Replacement() = default;

bool Replacement::begin(std::error_code& error)
{
    // Held from here to the last step, so that no other run settles the mark as a kill's meanwhile.
    m_hold.emplace(m_target);
    if (!m_hold->held()) {
        m_refusal = m_hold->refusal();
        m_hold.reset();
        error = std::make_error_code(std::errc::device_or_resource_busy);
        return false;
    }
    m_was = idOf(m_target);
    for (const char* suffix : LogSuffixes) {
        const QString log = m_target + QLatin1String(suffix);
        if (QFileInfo::exists(log))
            m_logs << log;
    }
    // The kept copy is the target as it was: a replacement without it would leave that in no file.
    if (!m_kept.isEmpty() && !keptCopyThere()) {
        m_refusal =
            keptCopyLostWords(m_target, m_keeping, QStringLiteral("as Vesk began to replace the file"),
                              QStringLiteral("moved, removed, linked or replaced it"));
        m_hold.reset();
        error = scratch::notOwnError();
        return false;
    }
    if (!m_kept.isEmpty()) {
        m_keptSize = QFileInfo(m_keeping).size();
        // The name a file has taken since it was chosen stays that file's: the copy takes the next free one.
        m_kept = freeKeptName(m_kept);
    }
    QString text = FirstLine + u'\n';
    text += QStringLiteral("new %1 %2\n").arg(QFileInfo(m_newFile).fileName(), stampText(stampOf(m_newFile)));
    text += QStringLiteral("old %1\n").arg(stampText(stampOf(m_target)));
    for (const QString& log : std::as_const(m_logs))
        text += QStringLiteral("log ") + QFileInfo(log).fileName() + u'\n';
    if (!m_kept.isEmpty())
        text += QStringLiteral("kept %1 %2\n").arg(QFileInfo(m_kept).fileName()).arg(m_keptSize);
    text += LastLine + u'\n';
    m_markText = text.toUtf8();
    if (!needsMark())
        return true;
    if (lockLost(error) || !writeMark(error)) {
        m_hold.reset();
        return false;
    }
    return true;
}

bool Replacement::keptCopyThere() const
{
    if (const std::optional<scratch::OwnFile::Found> own = scratch::OwnFile::find(m_keeping))
        return leadsTo(nameOf(m_keeping), *own);
    return scratch::isOwnRegularFile(m_keeping);
}

bool Replacement::writeMark(std::error_code& error)
{
    // Only a file the program makes is written under the mark's name: anything else there is left as it is.
    if (const QString what = whatIsNoMark(markFor(m_target)); !what.isEmpty()) {
        m_refusal = QStringLiteral("Vesk cannot replace the file '%1': '%2' beside it, where Vesk marks the "
                                   "replacement under way, is %3, so Vesk leaves it as it is; the file stays "
                                   "as it was.  %4")
                        .arg(shown(m_target), shown(markFor(m_target)), what,
                             scratch::moveOutAdvice(markFor(m_target)));
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    step();
    bool made = false;
    error = writeToDisk(markFor(m_target), m_markText, made);
    if (error) {
        // A mark this run began to write goes; one it could not open is not its own.
        if (made)
            QFile::remove(markFor(m_target));
        m_refusal =
            QStringLiteral("Vesk cannot replace the file '%1': it cannot write '%2' beside it (%3); it "
                           "stays as it was.")
                .arg(shown(m_target), shown(markFor(m_target)), QString::fromStdString(error.message()));
        return false;
    }
    syncToDisk(folderOf(m_target));
    m_marked = true;
    return true;
}

bool Replacement::moveLogsAside(std::error_code& error, QString& failedLog)
{
    for (const QString& log : std::as_const(m_logs)) {
        if (!renameFile(log, asideFor(log), error)) {
            failedLog = log;
            return false;
        }
    }
    return true;
}

bool Replacement::lockLost(std::error_code& error)
{
    if (!m_hold || m_hold->stillHeld())
        return false;
    m_refusal =
        QStringLiteral("Vesk cannot replace the file '%1': its lock '%2', which this run of Vesk holds "
                       "while it replaces the file, no longer leads to the file Vesk locked (another "
                       "program or user removed, renamed or replaced it), so Vesk stops before it "
                       "replaces anything; the file stays as it was.  Try again.")
            .arg(shown(m_target), shown(lockFor(m_target)));
    error = std::make_error_code(std::errc::device_or_resource_busy);
    return true;
}

bool Replacement::nameKept(std::error_code& error)
{
    if (m_kept.isEmpty())
        return true;
    if (lockLost(error))
        return false;
    step();
    const QString named = nameKeptCopy(m_keeping, m_kept, error);
    if (named.isEmpty()) {
        m_refusal = keptCopyRefusal(m_target, m_keeping, m_kept, error);
        return false;
    }
    m_kept = named;
    m_keptNamed = true;
    return true;
}

bool Replacement::switchFiles(std::error_code& error)
{
    if (lockLost(error))
        return false;
    const std::optional<scratch::OwnFile::Found> own = scratch::OwnFile::find(m_newFile);
    if (!own) {
        if (!renameFile(m_newFile, m_target, error))
            return false;
        syncToDisk(folderOf(m_target));
        return true;
    }
    step();
    // Another user who may write the folder may swap another file under the new file's name at any
    // moment: the name is checked to lead to the run's file first, and the move to have moved it after.
    Move move{m_newFile, m_target, *own, std::nullopt, {}, {}, {}};
    if (!leadsTo(nameOf(m_newFile), *own)) {
        error = scratch::notOwnError();
        m_refusal = switchRefusal(error, {}, {});
        return false;
    }
    if (struct stat old{}; calls().lstat(nameOf(m_target).constData(), &old) == 0)
        move.old = old;
    const std::optional<bool> exchanged = exchangeOwnFile(move);
    const bool moved =
        exchanged ? *exchanged : markBeforeAside(move.old.has_value(), move.error) && moveWithoutFlags(move);
    if (!moved) {
        error = move.error;
        if (m_refusal.isEmpty())
            m_refusal = switchRefusal(error, move.leftAt, move.inTheWay);
        return false;
    }
    syncToDisk(folderOf(m_target));
    return true;
}

bool Replacement::markBeforeAside(bool targetThere, std::error_code& error)
{
    return !targetThere || m_marked || writeMark(error);
}

QString Replacement::switchRefusal(const std::error_code& error, const QString& leftAt,
                                   const QString& inTheWay) const
{
    if (!leftAt.isEmpty())
        return lostTargetWords();
    if (error == scratch::notOwnError())
        return scratch::OwnFile::lostWords(m_newFile, m_target) + QStringLiteral("  ") +
               foldersOwnerAdvice(folderOf(m_target));
    // The new file's name was taken away between the look and the rename: nothing of Vesk's moved.
    const std::optional<scratch::OwnFile::Found> own = scratch::OwnFile::find(m_newFile);
    if (error == std::errc::no_such_file_or_directory && !(own && leadsTo(nameOf(m_newFile), *own)))
        return QStringLiteral(
                   "Vesk cannot replace the file '%1': '%2' beside it, where Vesk writes its work file, "
                   "was taken away (another program or user moved or removed it) as Vesk was putting it "
                   "in the file's place, so Vesk stops; the file stays as it was.  %3")
            .arg(shown(m_target), shown(m_newFile), foldersOwnerAdvice(folderOf(m_target)));
    if (error == std::errc::file_exists && inTheWay == m_target)
        return QStringLiteral(
                   "Vesk cannot put its new file in the place of '%1': another program or user put "
                   "%2 under that name while Vesk was at work, which Vesk leaves as it is.  Move "
                   "'%1' out of the folder, then try again.")
            .arg(shown(m_target), whatStandsUnder(m_target));
    // What another program or user put under the name the target's file keeps through the switch
    // ("vesk.mdb.keeping"), which the run could not remove (another user's file in a folder with the
    // sticky bit): named, with whose it is and who may move it.
    const QString held = heldNameOf(m_target);
    const bool heldTaken = scratch::nameTaken(held) && !(m_was && idOf(held) == *m_was);
    if ((error == std::errc::file_exists && !inTheWay.isEmpty()) ||
        (heldTaken && error != std::errc::no_such_file_or_directory)) {
        const QString taken = inTheWay.isEmpty() ? held : inTheWay;
        return QStringLiteral(
                   "Vesk cannot replace the file '%1': '%2' beside it, where Vesk keeps the file as "
                   "it was while it puts the new one in its place, is no file of Vesk's (%3), so "
                   "Vesk leaves it as it is; the file stays as it was.  %4")
            .arg(shown(m_target), shown(taken), scratch::whatIsNoOwnFile(taken),
                 scratch::moveOutAdvice(taken));
    }
    return QString();
}

Replacement::FileId Replacement::idOf(const QString& path)
{
    struct stat status {};
    if (calls().lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, quint64(status.st_dev), quint64(status.st_ino)};
}

QString Replacement::lostTargetWords() const
{
    QStringList keptAs;
    if (m_was && idOf(heldNameOf(m_target)) == *m_was)
        keptAs << QStringLiteral("'%1'").arg(shown(heldNameOf(m_target)));
    if (m_keptNamed && QFileInfo::exists(m_kept))
        keptAs << QStringLiteral("'%1'").arg(shown(m_kept));
    const QString where = keptAs.isEmpty()
                              ? QStringLiteral("Vesk cannot tell where '%1' as it was is now")
                              : QStringLiteral("'%1' as it was is kept as %2")
                                    .arg(shown(m_target), keptAs.join(QStringLiteral(" and as ")));
    const QString now = idOf(m_target).exists
                            ? QStringLiteral("'%1' is now %2 that is not Vesk's")
                                  .arg(shown(m_target), whatStandsUnder(m_target))
                            : QStringLiteral("nothing has the name '%1' now").arg(shown(m_target));
    const QString advice =
        keptAs.isEmpty()
            ? QString()
            : QStringLiteral("  Rename %1 to '%2' (move anything under that name out of the folder "
                             "first), then open it again.")
                  .arg(keptAs.first(), QFileInfo(m_target).fileName());
    return QStringLiteral(
               "Vesk cannot replace the file '%1': '%2' beside it, where Vesk writes its work file, "
               "no longer led to the file Vesk made there alone as Vesk put it in the file's place "
               "(another program or user moved, linked or replaced it), and Vesk could not give "
               "'%1' its own file back: %3, and %4.%5  %6")
        .arg(shown(m_target), shown(m_newFile), where, now, advice, foldersOwnerAdvice(folderOf(m_target)));
}

void Replacement::finish()
{
    // A settling removes only a log aside of this user's own or the target's owner's: another user's
    // under that name stays.
    for (const QString& log : std::as_const(m_logs))
        if (!m_settling || logAsideOf(asideFor(log), m_target))
            removeFile(asideFor(log));
    // The target's file as it was, under the second name the switch gave it, is replaced. A file under
    // that name this replacement did not name stays: it may be a company whose own name a kill took (a
    // run that finds no target puts its file under the free name, and never gave that name). So does
    // another user's file moved in under it meanwhile: only a file of this user's own goes, as in every
    // removal of what a killed run left.
    if (m_heldNamed && QFileInfo::exists(heldNameOf(m_target))) {
        step();
        scratch::removeLeftOver(heldNameOf(m_target));
    }
    if (m_marked)
        removeMark();
    m_hold.reset();
}

void Replacement::markUndoing()
{
    if (m_undoing || !m_marked)
        return;
    // The mark says which way the replacement goes before anything goes back: should a log not go back,
    // the next opening still undoes.
    step();
    std::error_code error;
    const int descriptor = openRegular(markFor(m_target), O_WRONLY | O_APPEND, error);
    if (descriptor < 0)
        return;
    const QByteArray line = (UndoLine + u'\n').toUtf8();
    if (::write(descriptor, line.constData(), size_t(line.size())) == ssize_t(line.size()) &&
        ::fsync(descriptor) == 0)
        m_undoing = true;
    ::close(descriptor);
}

QString Replacement::putLogsBack()
{
    QString notBack;
    for (const QString& log : std::as_const(m_logs)) {
        // A settling puts back only a log aside of this user's own or the target's owner's: another
        // user's file under that name is never taken for the log a killed run moved aside, nor renamed
        // over the log.
        if (m_settling && QFileInfo::exists(asideFor(log)) && !logAsideOf(asideFor(log), m_target)) {
            if (notBack.isEmpty())
                notBack = QStringLiteral(
                              "Vesk cannot put the log '%1' of '%2' back in its place from '%3': it is %4, "
                              "which Vesk never takes for a log it moved aside, so Vesk leaves it as it "
                              "is.  %5")
                              .arg(shown(log), shown(m_target), shown(asideFor(log)),
                                   anotherUsersFile(asideFor(log)), scratch::moveOutAdvice(asideFor(log)));
            continue;
        }
        std::error_code error;
        if (QFileInfo::exists(asideFor(log)) && !renameFile(asideFor(log), log, error) && notBack.isEmpty())
            notBack = QStringLiteral("Vesk cannot put the log '%1' of '%2' back in its place from '%3' (%4).")
                          .arg(shown(log), shown(m_target), shown(asideFor(log)),
                               QString::fromStdString(error.message()));
    }
    return notBack;
}

QString Replacement::undo()
{
    if (m_was && idOf(m_target) != *m_was) {
        // The target's file, kept under the held name (its mark written before it was renamed there) or
        // as the kept copy, is given its name back by the next opening's settling, not by this run's
        // clean-up: the words of the refusal name where it is until then.
        if (m_marked)
            leaveForNextOpening(m_target, m_refusal);
        m_hold.reset();
        return QString();
    }
    markUndoing();
    const QString notBack = putLogsBack();
    // A second name the target's file kept through the switch goes.
    if (const FileId held = idOf(heldNameOf(m_target)); held.exists && held == idOf(m_target))
        removeFile(heldNameOf(m_target));
    // The kept copy this run named goes once the target's own file is back under its name (checked
    // above); a file of that name of another size is not the one it named.
    if (m_keptNamed && QFileInfo(m_kept).size() == m_keptSize)
        removeFile(m_kept);
    syncToDisk(folderOf(m_target));
    // A log still aside keeps its mark, so that the next opening tries again.
    if (notBack.isEmpty() && m_marked)
        removeMark();
    m_hold.reset();
    return notBack;
}

void Replacement::removeMark()
{
    // Only the program's own file goes: a link or a pipe put under its name meanwhile stays.
    if (whatIsNotAFile(markFor(m_target)).isEmpty())
        removeFile(markFor(m_target));
    syncToDisk(folderOf(m_target));
}

// The settling of a mark that no run holds, in its steps.
struct Settler {
    static Settling settle(const QString& target);

private:
    // What the target's name leads to now, by the size and time the mark gives the files.
    enum class TargetIs { TheNewFile, TheFileItWas, Neither };

    Settler(const QString& target, const MarkText& mark, bool marked);
    Settling settleWhole();
    Settling settleNotWhole(const QString& notAFile);
    QString anotherUsersFileUnderTheTarget() const;
    TargetIs whatTheTargetIs() const;
    bool bothAlike() const;
    bool heldIsTheFileItWas() const;
    bool newFileAsMarked() const;
    QStringList logsAside(const QStringList& logs) const;
    QString heldFileWords(const std::error_code& error) const;
    static QString whoseLogs(const QString& target, const QStringList& logs, const QString& why);

    const MarkText& m_mark;
    Replacement m_replacement;
    bool m_newFileThere = false;
};

Settler::Settler(const QString& target, const MarkText& mark, bool marked) : m_mark(mark)
{
    m_replacement.m_target = target;
    m_replacement.m_marked = marked;
    m_replacement.m_settling = true;
    if (!mark.newFile.isEmpty())
        m_replacement.m_newFile = QDir(folderOf(target)).filePath(mark.newFile);
    m_newFileThere = !mark.newFile.isEmpty() && QFileInfo::exists(m_replacement.m_newFile);
}

Settling Settler::settle(const QString& target)
{
    const QString markName = markFor(target);
    if (!QFileInfo::exists(markName) && !QFileInfo::exists(lockFor(target)))
        return {};
    // The owner the folder's drive shows this user's files as is looked for once, for the whole settling.
    const scratch::OwnerLook owners;
    // A mark this run left for the next opening stays while the run holds the target.
    if (const QString left = leftForNextOpening(target); !left.isEmpty())
        return {left};
    // A mark whose run still holds it is that run's: the replacement is under way, not stopped. A lock no
    // run holds is no run's, also where this run can neither remove nor take it: the mark is settled all
    // the same.
    const Hold hold(target);
    if (hold.inUse())
        return {hold.inUseWords(), true};
    QByteArray bytes;
    struct stat markFile {};
    const MarkRead read = readMarkFile(markName, bytes, &markFile);
    if (read == MarkRead::Missing)
        return {};
    if (read == MarkRead::Unreadable)
        return {QStringLiteral("Vesk cannot read '%1'.").arg(shown(markName))};
    // A mark that is not this user's own (scratch::isOwn) is no killed run's of this user: it is never
    // obeyed.
    const bool ownMark = read == MarkRead::Read && scratch::isOwn(markFile, folderOf(target));
    const MarkText mark = ownMark ? readMark(bytes, QFileInfo(target).fileName()) : MarkText{};
    Settler settler(target, mark, ownMark);
    if (mark.state == MarkText::State::Whole)
        return settler.settleWhole();
    // Anything but a file of this user's under the mark's name (a link, a named pipe, another user's file)
    // is not obeyed, nor written, nor removed: it is no mark of Vesk's, and only the target's logs aside
    // are looked for.
    if (read == MarkRead::Read && !ownMark)
        return settler.settleNotWhole(
            QStringLiteral("a file of the user '%1'").arg(runlock::userName(markFile.st_uid)));
    return settler.settleNotWhole(read == MarkRead::NotAFile ? whatIsNotAFile(markName) : QString());
}

bool Settler::bothAlike() const
{
    return m_mark.newStamp && m_mark.oldStamp && *m_mark.newStamp == *m_mark.oldStamp;
}

Settler::TargetIs Settler::whatTheTargetIs() const
{
    // Where both files were alike, neither is told.
    if (bothAlike())
        return TargetIs::Neither;
    const Stamp now = stampOf(m_replacement.m_target);
    // The new file is always one this user made: another user's file of its stamp is not it.
    if (m_mark.newStamp && now == *m_mark.newStamp && scratch::isOwnRegularFile(m_replacement.m_target))
        return TargetIs::TheNewFile;
    if (m_mark.oldStamp && now == *m_mark.oldStamp)
        return TargetIs::TheFileItWas;
    return TargetIs::Neither;
}

// A switch stopped (or raced) where rename takes no flags may have left the target's file under the
// second name it kept meanwhile (heldNameOf), a regular file; the mark says the target was there.
bool Settler::heldIsTheFileItWas() const
{
    const QString& target = m_replacement.m_target;
    const QString held = heldNameOf(target);
    const Stamp stamp = stampOf(held);
    if (!m_mark.oldStamp || m_mark.oldStamp->size < 0 || stamp.size < 0 || !whatIsNotAFile(held).isEmpty())
        return false;
    // The switch gives that name only the target's file as this user's run found it, and a killed run of
    // this user's leaves its own file there: another user's file of the stamp is never taken for it.
    if (!scratch::isOwnRegularFile(held) &&
        !(scratch::nameTaken(target) && Replacement::idOf(held) == Replacement::idOf(target)))
        return false;
    // While nothing has the target's name, the file under its second name is the one the target had: the
    // switch gives that name only the target's file, and the new file the target's name only as its last
    // move. The new file still under its scratch name as the mark names it then tells that the switch never
    // took place, whatever the stamps say: alike (a compacted company little changed since, a restore of
    // the backup it was made from, on a drive that keeps times to the second), they tell neither file.
    if (!scratch::nameTaken(target))
        return stamp == *m_mark.oldStamp || newFileAsMarked();
    // Where the target has a file, it may be the new one: the second name is the file it was only by a
    // stamp the new file did not share.
    return !bothAlike() && stamp == *m_mark.oldStamp;
}

bool Settler::newFileAsMarked() const
{
    return m_newFileThere && (!m_mark.newStamp || stampOf(m_replacement.m_newFile) == *m_mark.newStamp);
}

QStringList Settler::logsAside(const QStringList& logs) const
{
    QStringList aside;
    for (const QString& log : logs)
        if (QFileInfo::exists(asideFor(log)))
            aside << log;
    return aside;
}

Settling Settler::settleWhole()
{
    const QString& target = m_replacement.m_target;
    for (const QString& log : m_mark.logs)
        m_replacement.m_logs << QDir(folderOf(target)).filePath(log);
    // Another user's file that took the target's name while the target's file had its second name alone
    // is neither renamed over nor taken for the target.
    if (const QString words = anotherUsersFileUnderTheTarget(); !words.isEmpty())
        return {words};
    TargetIs is = whatTheTargetIs();
    // The target's file kept under its second name takes its own name back; where it cannot, the mark
    // stays, and so does that name, which no sweep removes then.
    if (is == TargetIs::Neither && heldIsTheFileItWas()) {
        std::error_code back;
        if (!renameFile(heldNameOf(target), target, back))
            return {heldFileWords(back)};
        is = TargetIs::TheFileItWas;
    }
    if (!m_mark.undoing && is == TargetIs::TheNewFile) {
        // The second name the stopped run gave the target's file goes with the finish; any other file
        // under that name stays.
        m_replacement.m_heldNamed = heldIsTheFileItWas();
        m_replacement.finish();
        return {};
    }
    // A kept copy named on the way stays: it is the user's.
    m_replacement.m_undoing = m_mark.undoing;
    if (m_mark.undoing || is == TargetIs::TheFileItWas || newFileAsMarked())
        return {m_replacement.undo()};
    const QStringList aside = logsAside(m_replacement.m_logs);
    if (aside.isEmpty()) {
        m_replacement.removeMark();
        return {};
    }
    return {whoseLogs(target, aside,
                      QStringLiteral("the file is neither the one it was nor the one that was to replace it, "
                                     "by the size and time its replacement's mark gives them, and the file "
                                     "that was to replace it is not there as the mark names it"))};
}

// A mark cut while it was written, or of a text the program does not write: its names are not taken,
// only the target's own logs aside are looked for, which it never leaves hidden.
Settling Settler::settleNotWhole(const QString& notAFile)
{
    const QString& target = m_replacement.m_target;
    QStringList ownLogs;
    for (const char* suffix : LogSuffixes)
        ownLogs << target + QLatin1String(suffix);
    m_replacement.m_logs = logsAside(ownLogs);
    const bool cut = m_mark.state == MarkText::State::Cut;
    if (m_replacement.m_logs.isEmpty()) {
        if (cut)
            m_replacement.removeMark();
        return {};
    }
    if (!notAFile.isEmpty())
        return {whoseLogs(target, m_replacement.m_logs,
                          QStringLiteral("where its replacement's mark would be, '%1' is %2, not a file of "
                                         "Vesk's")
                              .arg(shown(markFor(target)), notAFile))};
    if (!m_newFileThere)
        return {whoseLogs(target, m_replacement.m_logs,
                          QStringLiteral("its replacement's mark is not whole, and the file that was to "
                                         "replace it is gone"))};
    // The new file is still there: nothing was replaced, and the logs go back.
    const QString notBack = m_replacement.putLogsBack();
    syncToDisk(folderOf(target));
    if (notBack.isEmpty() && cut)
        m_replacement.removeMark();
    return {notBack};
}

// Where the target's file is kept under its second name alone (a file of this user's own there, not a
// second name of what the target's name leads to, of the stamp the mark gives the target as it was) and
// the target's name leads to a regular file of another user's, who took the name while it was free: the
// words that say so; else empty.
QString Settler::anotherUsersFileUnderTheTarget() const
{
    const QString& target = m_replacement.m_target;
    const QString held = heldNameOf(target);
    if (m_mark.oldStamp && whatIsNotAFile(target).isEmpty() && scratch::nameTaken(target) &&
        !scratch::isOwnRegularFile(target) && Replacement::idOf(held) != Replacement::idOf(target) &&
        whatIsNotAFile(held).isEmpty() && stampOf(held) == *m_mark.oldStamp &&
        scratch::isOwnRegularFile(held))
        return QStringLiteral(
                   "'%1' as it was is kept as '%2', where Vesk kept it while it put a new file in "
                   "its place, and '%1' is now %3, which Vesk leaves as it is.  %4  Then rename '%2' "
                   "to '%5' and open it again.")
            .arg(shown(target), shown(held), anotherUsersFile(target), scratch::moveOutAdvice(target),
                 QFileInfo(target).fileName());
    return QString();
}

QString Settler::heldFileWords(const std::error_code& error) const
{
    const QString& target = m_replacement.m_target;
    return QStringLiteral("'%1' as it was is kept as '%2', where Vesk kept it while it put a new file in its "
                          "place, and Vesk cannot give it its own name back (%3).  Rename '%2' to '%4' (move "
                          "anything under that name out of the folder first), then open it again.")
        .arg(shown(target), shown(heldNameOf(target)), QString::fromStdString(error.message()),
             QFileInfo(target).fileName());
}

QString Settler::whoseLogs(const QString& target, const QStringList& logs, const QString& why)
{
    QStringList aside;
    for (const QString& log : logs)
        aside << QStringLiteral("'%1'").arg(shown(asideFor(log)));
    return QStringLiteral("Vesk cannot tell whether the logs %1 belong to '%2': %3.  Move the logs back "
                          "beside the file (without \".aside\") if it was not replaced, else move them out, "
                          "then remove the mark '%4'.")
        .arg(aside.join(QStringLiteral(", ")), shown(target), why, shown(markFor(target)));
}

Settling settle(const QString& target)
{
    return Settler::settle(target);
}

QString settleForNewFile(const QString& target)
{
    settle(target);
    QByteArray left;
    struct stat markFile {};
    // Another user's mark relies on nothing.
    if (readMarkFile(markFor(target), left, &markFile) != MarkRead::Read ||
        !scratch::isOwn(markFile, folderOf(target)))
        return QString();
    return readMark(left, QFileInfo(target).fileName()).newFile;
}

QString whatStandsUnder(const QString& path)
{
    const QString what = whatIsNotAFile(path);
    return what.isEmpty() ? QStringLiteral("a file") : what;
}

QString foldersOwnerAdvice(const QString& folder)
{
    return QStringLiteral(
               "Let no other program or user move or make files in the folder '%1' while Vesk works "
               "there (keep the file in a folder of your own, or have the folder's owner set its "
               "sticky bit, so that each user may move only their own files), then try again.")
        .arg(shown(folder));
}

QString keptCopyRefusal(const QString& target, const QString& keeping, const QString& wanted,
                        const std::error_code& error)
{
    if (error == scratch::notOwnError())
        return keptCopyLostWords(target, keeping, QStringLiteral("as Vesk gave it its kept name"),
                                 QStringLiteral("moved, linked or replaced it"));
    return QStringLiteral(
               "Vesk cannot replace the file '%1': the copy of it that Vesk made to keep, '%2', "
               "cannot be given the name '%3' or a number after it (%4); the file stays as it was, "
               "and no copy of it is kept.")
        .arg(shown(target), shown(keeping), QFileInfo(wanted).fileName(),
             QString::fromStdString(error.message()));
}

QString whatIsNotAFile(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return QString();
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("a symbolic link");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("a named pipe");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("a folder");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

namespace {

// Whether anything stands under the name `path`, a link that leads nowhere too.
bool taken(const QString& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(fsPath(path), error));
}

} // namespace

QString nextKeptName(const QString& kept)
{
    static const QRegularExpression number(QStringLiteral("([0-9]+)$"));
    const QRegularExpressionMatch found = number.match(kept);
    if (!found.hasMatch())
        return kept + QStringLiteral("1");
    const QString digits = found.captured(1);
    return kept.left(found.capturedStart(1)) +
           QStringLiteral("%1").arg(digits.toLongLong() + 1, int(digits.size()), 10, QChar(u'0'));
}

QString freeKeptName(const QString& wanted)
{
    // Names are looked at up to a bound, past which the rename itself still never writes over a file.
    constexpr int Looked = 100000;
    QString name = wanted;
    for (int looked = 0; looked < Looked; ++looked, name = nextKeptName(name)) {
        if (taken(name))
            continue;
        // A name another run holds is that run's kept copy in the making; the keeping file of a name no
        // run holds is one a killed run left, which goes.
        if (heldByThisRun(name) || Hold(name, Hold::Wait::No).held())
            return name;
    }
    return name;
}

bool renameNoReplace(const QString& from, const QString& to, std::error_code& error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // A file system that cannot rename so is renamed in the portable ways below.
    if (const std::optional<bool> flagged = renameWithNoReplaceFlag(source, target, error))
        return *flagged;
#if defined(Q_OS_UNIX)
    // A second name given to the file fails where the name is taken; the first then goes.
    if (calls().link(source.constData(), target.constData()) == 0) {
        calls().unlink(source.constData());
        return true;
    }
    if (errno == EEXIST || errno == ENOENT || errno == EACCES || errno == EROFS || errno == ENOSPC) {
        error = {errno, std::generic_category()};
        return false;
    }
    // A file system without such names (a FAT medium, some shares) is renamed in the portable way below:
    // a claim of the name would be left empty under a kept copy's name by a kill.
#endif
    if (taken(to)) {
        error = std::make_error_code(std::errc::file_exists);
        return false;
    }
    std::filesystem::rename(fsPath(from), fsPath(to), error);
    return !error;
}

QString nameKeptCopy(const QString& keeping, const QString& wanted, std::error_code& error)
{
    // The copy the run made and keeps open is the only file that takes a kept name: the keeping name is
    // checked to lead to it before the rename, and the kept name after.
    const std::optional<scratch::OwnFile::Found> own = scratch::OwnFile::find(keeping);
    for (QString name = freeKeptName(wanted);; name = freeKeptName(nextKeptName(name))) {
        error.clear();
        if (namingHook())
            namingHook()(name);
        if (own && !leadsTo(QFile::encodeName(keeping), *own)) {
            error = scratch::notOwnError();
            return QString();
        }
        if (renameNoReplace(keeping, name, error)) {
            if (!own || leadsTo(QFile::encodeName(name), *own))
                return name;
            std::error_code back;
            renameNoReplace(name, keeping, back);
            error = scratch::notOwnError();
            return QString();
        }
        if (error != std::errc::file_exists)
            return QString();
    }
}

QStringList targetsMarkedIn(const QString& folder)
{
    const QString mark = QStringLiteral(".replacing");
    const QString lock = mark + QStringLiteral(".lock");
    // What an earlier version made while it took a lock over, which a kill may have left alone.
    const QString takeover = lock + QStringLiteral(".rmlock");
    QStringList targetNames;
    for (const QString& name : QDir(folder).entryList(
             {QStringLiteral("*") + mark, QStringLiteral("*") + lock, QStringLiteral("*") + takeover},
             QDir::Files | QDir::Hidden)) {
        const QString& ending = name.endsWith(takeover) ? takeover : name.endsWith(lock) ? lock : mark;
        const QString targetName = name.chopped(int(ending.size()));
        // Only a mark of a replacement of one of the program's files is the program's.
        if (scratch::isProgramFileName(targetName) && !targetNames.contains(targetName))
            targetNames << targetName;
    }
    return targetNames;
}

} // namespace vesk::replacement

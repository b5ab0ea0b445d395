#include "platform/runtime/Replacement.h"

#include <algorithm>
#include <filesystem>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/runtime/ScratchFiles.h"

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vesk::replacement {

namespace {

const QString FirstLine = QStringLiteral("Vesk replacement");
const QString LastLine = QStringLiteral("end");
const QString UndoLine = QStringLiteral("undo");
const char* const LogSuffixes[] = {"-wal", "-shm", "-journal"};

std::function<void()>& stepHook()
{
    static std::function<void()> hook;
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

// A mark as read: what it names, by their bare names, and how much of it there is.
struct MarkText {
    enum class State {
        Whole,   // the program's text to its "end" line
        Cut,     // the program's text without its end: cut while it was written
        Foreign, // any other text: not obeyed
    };
    State state = State::Foreign;
    QString newFile;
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
    for (const QString& word : {QStringLiteral("new "), QStringLiteral("log "), QStringLiteral("kept ")})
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
    enum class Next { First, New, LogKeptOrEnd, KeptOrEnd, Undo, Nothing } next = Next::First;
    for (const QString& line : std::as_const(lines)) {
        const QString word = line.section(u' ', 0, 0);
        const QString name = line.section(u' ', 1, 1);
        const QString rest = line.section(u' ', 2);
        if (next == Next::First && line == FirstLine) {
            next = Next::New;
        } else if (next == Next::New && word == u"new" && rest.isEmpty() &&
                   scratch::isScratchNameOf(name, targetName)) {
            mark.newFile = name;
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

} // namespace

QString markFor(const QString& target)
{
    return target + QStringLiteral(".replacing");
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

Replacement::Replacement(QString target, QString newFile, QString kept)
    : m_target(std::move(target)), m_newFile(std::move(newFile)), m_kept(std::move(kept))
{
    for (const char* suffix : LogSuffixes) {
        const QString log = m_target + QLatin1String(suffix);
        if (QFileInfo::exists(log))
            m_logs << log;
    }
    if (!m_kept.isEmpty() && !QFileInfo::exists(keepingFor(m_kept)))
        m_kept.clear();
    if (!m_kept.isEmpty())
        m_keptSize = QFileInfo(keepingFor(m_kept)).size();
}

bool Replacement::begin(std::error_code& error)
{
    QString text = FirstLine + u'\n';
    text += QStringLiteral("new ") + QFileInfo(m_newFile).fileName() + u'\n';
    for (const QString& log : std::as_const(m_logs))
        text += QStringLiteral("log ") + QFileInfo(log).fileName() + u'\n';
    if (!m_kept.isEmpty())
        text += QStringLiteral("kept %1 %2\n").arg(QFileInfo(m_kept).fileName()).arg(m_keptSize);
    text += LastLine + u'\n';
    step();
    QFile mark(markFor(m_target));
    const QByteArray bytes = text.toUtf8();
    if (!mark.open(QIODevice::WriteOnly | QIODevice::Truncate) || mark.write(bytes) != bytes.size() ||
        !mark.flush()) {
        error = std::make_error_code(std::errc::io_error);
        mark.close();
        QFile::remove(markFor(m_target));
        return false;
    }
    mark.close();
    syncToDisk(markFor(m_target));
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

bool Replacement::nameKept(std::error_code& error)
{
    if (m_kept.isEmpty())
        return true;
    if (!renameFile(keepingFor(m_kept), m_kept, error))
        return false;
    m_keptNamed = true;
    return true;
}

bool Replacement::switchFiles(std::error_code& error)
{
    if (!renameFile(m_newFile, m_target, error))
        return false;
    syncToDisk(folderOf(m_target));
    return true;
}

void Replacement::finish()
{
    for (const QString& log : std::as_const(m_logs))
        removeFile(asideFor(log));
    removeMark();
}

void Replacement::markUndoing()
{
    if (m_undoing || !m_marked)
        return;
    // The mark says which way the replacement goes before anything goes back: should a log not go back,
    // the new file it relies on may go (the caller's clean-up), and the next opening still undoes.
    step();
    QFile mark(markFor(m_target));
    if (mark.open(QIODevice::WriteOnly | QIODevice::Append) && mark.write((UndoLine + u'\n').toUtf8()) > 0 &&
        mark.flush()) {
        mark.close();
        syncToDisk(markFor(m_target));
        m_undoing = true;
    }
}

QString Replacement::putLogsBack()
{
    QString notBack;
    for (const QString& log : std::as_const(m_logs)) {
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
    markUndoing();
    const QString notBack = putLogsBack();
    // The kept copy named on the way is the target's file once more; a file of that name of another
    // size is not the one this replacement named.
    if (m_keptNamed && QFileInfo(m_kept).size() == m_keptSize)
        removeFile(m_kept);
    syncToDisk(folderOf(m_target));
    // A log still aside keeps its mark, so that the next opening tries again.
    if (notBack.isEmpty())
        removeMark();
    return notBack;
}

void Replacement::removeMark()
{
    removeFile(markFor(m_target));
    syncToDisk(folderOf(m_target));
}

QString settle(const QString& target)
{
    const QString markName = markFor(target);
    QFile markFile(markName);
    if (!markFile.exists())
        return QString();
    if (!markFile.open(QIODevice::ReadOnly))
        return QStringLiteral("Vesk cannot read '%1'.").arg(shown(markName));
    const MarkText mark = readMark(markFile.readAll(), QFileInfo(target).fileName());
    markFile.close();
    Replacement replacement;
    replacement.m_target = target;
    replacement.m_marked = true;
    const QDir folder(folderOf(target));
    if (!mark.newFile.isEmpty())
        replacement.m_newFile = folder.filePath(mark.newFile);
    const bool newFileThere = !mark.newFile.isEmpty() && QFileInfo::exists(replacement.m_newFile);
    if (mark.state == MarkText::State::Whole) {
        for (const QString& log : mark.logs)
            replacement.m_logs << folder.filePath(log);
        if (!mark.undoing && !newFileThere) {
            replacement.finish();
            return QString();
        }
        // Not replaced: a kept copy named on the way is the target's file once more.
        replacement.m_undoing = mark.undoing;
        replacement.m_kept = mark.kept.isEmpty() ? QString() : folder.filePath(mark.kept);
        replacement.m_keptSize = mark.keptSize;
        replacement.m_keptNamed = !mark.kept.isEmpty() && !QFileInfo::exists(keepingFor(replacement.m_kept));
        return replacement.undo();
    }
    // A mark cut while it was written, or of a text the program does not write: its names are not
    // taken, only the target's own logs aside are looked for, which it never leaves hidden.
    for (const char* suffix : LogSuffixes)
        if (QFileInfo::exists(asideFor(target + QLatin1String(suffix))))
            replacement.m_logs << target + QLatin1String(suffix);
    if (replacement.m_logs.isEmpty()) {
        if (mark.state == MarkText::State::Cut)
            replacement.removeMark();
        return QString();
    }
    if (!newFileThere) {
        QStringList aside;
        for (const QString& log : std::as_const(replacement.m_logs))
            aside << QStringLiteral("'%1'").arg(shown(asideFor(log)));
        return QStringLiteral("Vesk cannot tell whether the logs %1 belong to '%2': the mark '%3' of its "
                              "replacement is not whole, and the file that was to replace it is gone.  Move "
                              "the logs back beside the file (without \".aside\") if it was not replaced, "
                              "else remove them, then remove the mark.")
            .arg(aside.join(QStringLiteral(", ")), shown(target), shown(markName));
    }
    // The new file is still there: nothing was replaced, and the logs go back.
    const QString notBack = replacement.putLogsBack();
    syncToDisk(folderOf(target));
    if (notBack.isEmpty() && mark.state == MarkText::State::Cut)
        replacement.removeMark();
    return notBack;
}

QStringList settleIn(const QString& folder)
{
    const QDir dir(folder);
    const QString suffix = QStringLiteral(".replacing");
    QStringList reliedOn;
    for (const QString& name : dir.entryList({QStringLiteral("*") + suffix}, QDir::Files | QDir::Hidden)) {
        const QString targetName = name.chopped(int(suffix.size()));
        // Only a mark of a replacement of one of the program's files is the program's.
        if (!scratch::isProgramFileName(targetName))
            continue;
        const QString target = dir.filePath(targetName);
        settle(target);
        QFile left(markFor(target));
        if (!left.open(QIODevice::ReadOnly))
            continue;
        const MarkText mark = readMark(left.readAll(), targetName);
        if (!mark.newFile.isEmpty())
            reliedOn << mark.newFile;
    }
    return reliedOn;
}

} // namespace vesk::replacement

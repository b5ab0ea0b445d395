#include "platform/runtime/Replacement.h"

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
}

bool Replacement::begin(std::error_code& error)
{
    QString text = FirstLine + u'\n';
    text += QStringLiteral("new ") + QFileInfo(m_newFile).fileName() + u'\n';
    for (const QString& log : std::as_const(m_logs))
        text += QStringLiteral("log ") + QFileInfo(log).fileName() + u'\n';
    if (!m_kept.isEmpty())
        text += QStringLiteral("kept ") + QFileInfo(m_kept).fileName() + u'\n';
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
    return true;
}

bool Replacement::moveLogsAside(std::error_code& error, QString& failedLog)
{
    for (const QString& log : std::as_const(m_logs)) {
        if (!renameFile(log, asideFor(log), error)) {
            failedLog = log;
            return false;
        }
        m_moved << log;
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

QString Replacement::undo()
{
    QString notBack;
    for (const QString& log : std::as_const(m_logs)) {
        std::error_code error;
        if (QFileInfo::exists(asideFor(log)) && !renameFile(asideFor(log), log, error) && notBack.isEmpty())
            notBack =
                QStringLiteral("Vesk cannot put the log '%1' of '%2' back in its place from '%3' (%4).")
                    .arg(QDir::toNativeSeparators(log), QDir::toNativeSeparators(m_target),
                         QDir::toNativeSeparators(asideFor(log)), QString::fromStdString(error.message()));
    }
    if (m_keptNamed)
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
    QFile mark(markName);
    if (!mark.exists())
        return QString();
    if (!mark.open(QIODevice::ReadOnly))
        return QStringLiteral("Vesk cannot read '%1'.").arg(QDir::toNativeSeparators(markName));
    const QStringList lines = QString::fromUtf8(mark.readAll()).split(u'\n', Qt::SkipEmptyParts);
    mark.close();
    Replacement replacement;
    replacement.m_target = target;
    const QDir folder(folderOf(target));
    // Cut while it was written: nothing moved yet.
    if (lines.size() < 3 || lines.front() != FirstLine || lines.back() != LastLine) {
        replacement.removeMark();
        return QString();
    }
    for (const QString& line : lines) {
        const QString name = line.section(u' ', 1);
        if (line.startsWith(QStringLiteral("new ")))
            replacement.m_newFile = folder.filePath(name);
        else if (line.startsWith(QStringLiteral("log ")))
            replacement.m_logs << folder.filePath(name);
        else if (line.startsWith(QStringLiteral("kept ")))
            replacement.m_kept = folder.filePath(name);
    }
    if (!replacement.m_newFile.isEmpty() && !QFileInfo::exists(replacement.m_newFile)) {
        replacement.finish();
        return QString();
    }
    // Not replaced: a kept copy named on the way is the target's file once more.
    replacement.m_keptNamed = !replacement.m_kept.isEmpty();
    return replacement.undo();
}

void settleIn(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.replacing")}, QDir::Files | QDir::Hidden)) {
        const QString markName = dir.filePath(name);
        settle(markName.chopped(int(QStringLiteral(".replacing").size())));
    }
}

} // namespace vesk::replacement

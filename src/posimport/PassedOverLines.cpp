#include "posimport/PassedOverLines.h"

#include <QStringList>

#include "platform/runtime/WordLists.h"

namespace vesk::posimport {

namespace {

// The line numbers a file's line names; the others are counted.
constexpr std::size_t NamedLines = 5;

} // namespace

void PassedOverLines::add(const QString& posType, const QString& file, qsizetype line)
{
    if (m_files.empty() || m_files.back().posType != posType || m_files.back().file != file)
        m_files.push_back({.posType = posType, .file = file, .count = 0, .first = {}});
    File& at = m_files.back();
    ++at.count;
    if (at.first.size() < NamedLines)
        at.first.push_back(line);
}

void PassedOverLines::addUnendedLastLine(const QString& posType, const QString& file, qsizetype line)
{
    m_unended.push_back({.posType = posType, .file = file, .line = line});
}

void PassedOverLines::append(const PassedOverLines& other)
{
    m_files.insert(m_files.end(), other.m_files.begin(), other.m_files.end());
    m_unended.insert(m_unended.end(), other.m_unended.begin(), other.m_unended.end());
}

QString PassedOverLines::text() const
{
    QStringList lines;
    for (const File& file : m_files) {
        QStringList numbers;
        for (const qsizetype line : file.first)
            numbers << QString::number(line);
        if (qsizetype(file.first.size()) < file.count)
            numbers << QStringLiteral("%1 more").arg(file.count - qsizetype(file.first.size()));
        const QString named = andList(numbers);
        const bool one = file.count == 1;
        lines << QStringLiteral("%1 %2 of the '%3' POS file '%4' %5 no sale and %6 passed over: %7 %8.")
                     .arg(file.count)
                     .arg(one ? QStringLiteral("line") : QStringLiteral("lines"), file.posType, file.file,
                          one ? QStringLiteral("holds") : QStringLiteral("hold"),
                          one ? QStringLiteral("was") : QStringLiteral("were"),
                          one ? QStringLiteral("line") : QStringLiteral("lines"), named);
    }
    for (const UnendedLine& unended : m_unended)
        lines << QStringLiteral(
                     "The last line of the '%1' POS file '%2', line %3, had no line end: its sale was "
                     "read as it stands, and is cut short if the file was copied while it was still "
                     "being written.")
                     .arg(unended.posType, unended.file)
                     .arg(unended.line);
    return lines.join(u'\n');
}

} // namespace vesk::posimport

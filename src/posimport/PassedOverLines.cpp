#include "posimport/PassedOverLines.h"

#include <utility>

#include "platform/runtime/WordLists.h"

namespace vesk::posimport {

namespace {

// The line numbers a file's line names; the others are counted.
constexpr std::size_t NamedLines = 5;
// The files of a kind of notice that the box names; the details list the others.
constexpr std::size_t NamedFiles = 3;

// The first files of a kind, named by their links: "the 'UNIV' POS files 'a.txt', 'b.txt' and the 'SABL'
// POS file 'c.OUT'", and how many more there are: "... and 28 more files".
QString namedFiles(const std::vector<std::pair<QString, QString>>& files)
{
    QStringList groups;
    for (std::size_t at = 0; at < files.size() && at < NamedFiles;) {
        const QString& posType = files[at].first;
        QStringList names;
        for (; at < files.size() && at < NamedFiles && files[at].first == posType; ++at)
            names << u'\'' + files[at].second + u'\'';
        groups << QStringLiteral("the '%1' POS %2 %3")
                      .arg(posType, names.size() == 1 ? QStringLiteral("file") : QStringLiteral("files"),
                           names.join(QStringLiteral(", ")));
    }
    const qsizetype more = qsizetype(files.size()) - qsizetype(std::min(files.size(), NamedFiles));
    QString named = groups.join(QStringLiteral(", "));
    if (more > 0)
        named += QStringLiteral(" and %1 more %2")
                     .arg(more)
                     .arg(more == 1 ? QStringLiteral("file") : QStringLiteral("files"));
    return named;
}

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

QStringList PassedOverLines::passedOverLines() const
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
    return lines;
}

QStringList PassedOverLines::unendedLines() const
{
    QStringList lines;
    for (const UnendedLine& unended : m_unended)
        lines << QStringLiteral(
                     "The last line of the '%1' POS file '%2', line %3, had no line end: its sale was "
                     "read as it stands, and is cut short if the file was copied while it was still "
                     "being written.")
                     .arg(unended.posType, unended.file)
                     .arg(unended.line);
    return lines;
}

bool PassedOverLines::summed() const
{
    return m_files.size() > NamedFiles || m_unended.size() > NamedFiles;
}

QString PassedOverLines::text() const
{
    QStringList paragraphs;
    if (m_files.size() > NamedFiles) {
        std::vector<std::pair<QString, QString>> files;
        qsizetype lines = 0;
        for (const File& file : m_files) {
            files.emplace_back(file.posType, file.file);
            lines += file.count;
        }
        paragraphs << QStringLiteral(
                          "%1 lines of %2 POS files hold no sale and were passed over: those of %3. "
                          "The details list every file and line.")
                          .arg(lines)
                          .arg(m_files.size())
                          .arg(namedFiles(files));
    } else if (!m_files.empty()) {
        paragraphs << passedOverLines().join(u'\n');
    }
    if (m_unended.size() > NamedFiles) {
        std::vector<std::pair<QString, QString>> files;
        for (const UnendedLine& unended : m_unended)
            files.emplace_back(unended.posType, unended.file);
        paragraphs << QStringLiteral(
                          "The last lines of %1 POS files had no line end: those of %2. Their sales "
                          "were read as they stand, and are cut short where a file was copied "
                          "while it was still being written. The details list every file and line.")
                          .arg(m_unended.size())
                          .arg(namedFiles(files));
    } else if (!m_unended.empty()) {
        paragraphs << unendedLines().join(u'\n');
    }
    return paragraphs.join(u'\n');
}

QString PassedOverLines::details() const
{
    if (!summed())
        return {};
    return (passedOverLines() + unendedLines()).join(u'\n');
}

} // namespace vesk::posimport

#include "posimport/PassedOverLines.h"

#include <algorithm>
#include <utility>

namespace vesk::posimport {

namespace {

// The runs of lines a file's line in the box names; the details name them all.
constexpr qsizetype NamedRuns = 5;
// The files of a kind of notice that the box names; the details list the others.
constexpr std::size_t NamedFiles = 3;

QString plural(qsizetype count, const char* one, const char* many)
{
    return QLatin1StringView(count == 1 ? one : many);
}

// The first files of a kind, named by their links: "the 'UNIV' POS files 'a.txt', 'b.txt' and the 'SABL'
// POS file 'c.OUT'", and how many more there are: "... and 28 more files".
template <class Entries> QString namedFiles(const Entries& entries)
{
    QStringList groups;
    for (std::size_t at = 0; at < entries.size() && at < NamedFiles;) {
        const QString& posType = entries[at].posType;
        QStringList names;
        for (; at < entries.size() && at < NamedFiles && entries[at].posType == posType; ++at)
            names << u'\'' + entries[at].file + u'\'';
        groups << QStringLiteral("the '%1' POS %2 %3")
                      .arg(posType, plural(names.size(), "file", "files"), names.join(QStringLiteral(", ")));
    }
    const qsizetype more = qsizetype(entries.size()) - qsizetype(std::min(entries.size(), NamedFiles));
    QString named = groups.join(QStringLiteral(", "));
    if (more > 0)
        named += QStringLiteral(" and %1 more %2").arg(more).arg(plural(more, "file", "files"));
    return named;
}

const QString detailsListEveryFileAndLine = QStringLiteral(" The details list every file and line.");

} // namespace

PassedOverLines::Entry& PassedOverLines::entry(Kind kind, const QString& posType, const QString& file)
{
    std::vector<Entry>& entries = m_kinds[kind];
    if (entries.empty() || entries.back().posType != posType || entries.back().file != file)
        entries.push_back({.posType = posType, .file = file});
    return entries.back();
}

void PassedOverLines::add(const QString& posType, const QString& file, qsizetype line)
{
    entry(PassedOver, posType, file).lines.add(line);
}

void PassedOverLines::addUnread(const QString& posType, const QString& file, const QuotedLines& quote)
{
    entry(Unread, posType, file).quotes.add(quote);
}

void PassedOverLines::addReadOverLines(const QString& posType, const QString& file, const QuotedLines& field)
{
    entry(OverLines, posType, file).quotes.add(field);
}

void PassedOverLines::addUnendedLastLine(const QString& posType, const QString& file, qsizetype line)
{
    m_kinds[Unended].push_back({.posType = posType, .file = file, .line = line});
}

void PassedOverLines::addTextNotes(const QString& posType, const QString& file, const TextFileNotes& notes)
{
    if (!notes.nulLines.empty())
        m_kinds[NulLines].push_back({.posType = posType, .file = file, .lines = notes.nulLines});
    if (notes.tailNuls > 0)
        m_kinds[NulTail].push_back(
            {.posType = posType, .file = file, .line = notes.lastTextLine, .count = notes.tailNuls});
    if (notes.tailBlanks > 0)
        m_kinds[BlankTail].push_back(
            {.posType = posType, .file = file, .line = notes.lastTextLine, .count = notes.tailBlanks});
    if (!notes.linesAfterLastMark.empty())
        m_kinds[AfterLastMark].push_back(
            {.posType = posType, .file = file, .lines = notes.linesAfterLastMark});
}

void PassedOverLines::append(const PassedOverLines& other)
{
    for (int kind = 0; kind < KindCount; ++kind)
        m_kinds[kind].insert(m_kinds[kind].end(), other.m_kinds[kind].begin(), other.m_kinds[kind].end());
}

bool PassedOverLines::empty() const
{
    return std::ranges::all_of(m_kinds, [](const std::vector<Entry>& entries) { return entries.empty(); });
}

QString PassedOverLines::entryText(Kind kind, const Entry& entry, qsizetype most)
{
    const qsizetype count = entry.lines.count();
    const QString lines = plural(count, "line ", "lines ") + entry.lines.text(most);
    const QString more = entry.lines.longerThan(most) && most > 0
                             ? QStringLiteral(" The details list every line.")
                             : QString();
    const QString file = QStringLiteral("the '%1' POS file '%2'").arg(entry.posType, entry.file);
    const qsizetype quoted = entry.quotes.lines();
    const qsizetype fields = entry.quotes.quotes();
    const QString quotesMore =
        entry.quotes.longerThan(most) ? QStringLiteral(" The details list every line.") : QString();
    switch (kind) {
    case Unread:
        return QStringLiteral("%1 %2 of %3 %4, as %5: %6.")
                   .arg(QString::number(quoted), plural(quoted, "line", "lines"), file,
                        plural(quoted, "holds a sale that was not read", "hold sales that were not read"),
                        plural(quoted, "it opens a quote that is never closed",
                               "they open quotes that are never closed"),
                        entry.quotes.text(most)) +
               quotesMore;
    case OverLines:
        return QStringLiteral("In %1, %2 quoted %3 over line ends and %4 read whole, as a spreadsheet "
                              "writes a name over lines: %5.")
                   .arg(file, QString::number(fields), plural(fields, "field runs", "fields run"),
                        plural(fields, "was", "were"), entry.quotes.text(most)) +
               quotesMore;
    case PassedOver:
        return QStringLiteral("%1 %2 of %3 %4 no sale and %5 passed over: %6.")
                   .arg(QString::number(count), plural(count, "line", "lines"), file,
                        plural(count, "holds", "hold"), plural(count, "was", "were"), lines) +
               more;
    case Unended:
        return QStringLiteral("The last line of %1, line %2, had no line end: its sale was read as it "
                              "stands, and is cut short if the file was copied while it was still being "
                              "written.")
            .arg(file)
            .arg(entry.line);
    case NulLines:
        return QStringLiteral("In %1, %2 %3 NUL bytes (character 0), which hold no sale: %4 text was lost "
                              "if the computer stopped while the file was being written.")
                   .arg(file, lines, plural(count, "is", "are"), plural(count, "its", "their")) +
               more;
    case NulTail:
        if (entry.line == 0)
            return QStringLiteral("The '%1' POS file '%2' holds no text, only %3 NUL %4 (character 0): its "
                                  "lines were lost if the computer stopped while the file was being "
                                  "written.")
                .arg(entry.posType, entry.file, QString::number(entry.count),
                     plural(entry.count, "byte", "bytes"));
        return QStringLiteral("The '%1' POS file '%2' ends in %3 NUL %4 after line %5: %6 no text "
                              "(character 0) and %7 no sale, and the file's lines after line %5 were lost "
                              "if the computer stopped while it was being written.")
            .arg(entry.posType, entry.file, QString::number(entry.count),
                 plural(entry.count, "byte", "bytes"), QString::number(entry.line),
                 plural(entry.count, "it is", "they are"), plural(entry.count, "holds", "hold"));
    case BlankTail: {
        const QString blanks = QStringLiteral("%1 %2 without a line end")
                                   .arg(entry.count)
                                   .arg(plural(entry.count, "blank", "blanks"));
        const QString why =
            QStringLiteral(": %1 no sale, and %2 the beginning of a sale cut short if the "
                           "file was copied while it was still being written.")
                .arg(plural(entry.count, "it holds", "they hold"), plural(entry.count, "is", "are"));
        if (entry.line == 0)
            return QStringLiteral("The '%1' POS file '%2' holds nothing but %3")
                       .arg(entry.posType, entry.file, blanks) +
                   why;
        return QStringLiteral("The '%1' POS file '%2' ends in %3 after line %4")
                   .arg(entry.posType, entry.file, blanks, QString::number(entry.line)) +
               why;
    }
    case AfterLastMark:
        return QStringLiteral("In %1, %2 %3 its last end-of-file mark (Ctrl+Z), where a file's text ends: "
                              "%4 read as the file's other lines are, and %5 sales counted twice if an "
                              "earlier, longer file left %6 there rather than a day put after it.")
                   .arg(file, lines, plural(count, "follows", "follow"), plural(count, "it was", "they were"),
                        plural(count, "holds", "hold"), plural(count, "it", "them")) +
               more;
    case KindCount:
        break;
    }
    return {};
}

QString PassedOverLines::summaryText(Kind kind, const std::vector<Entry>& entries)
{
    qsizetype lines = 0;
    qsizetype fields = 0;
    for (const Entry& entry : entries) {
        lines += entry.lines.count() + entry.quotes.lines();
        fields += entry.quotes.quotes();
    }
    const QString files = QString::number(entries.size());
    switch (kind) {
    case Unread:
        return QStringLiteral("%1 lines of %2 POS files hold sales that were not read, as they open quotes "
                              "that are never closed: those of %3.")
                   .arg(QString::number(lines), files, namedFiles(entries)) +
               detailsListEveryFileAndLine;
    case OverLines:
        return QStringLiteral("%1 quoted fields of %2 POS files run over line ends and were read whole, as a "
                              "spreadsheet writes a name over lines: those of %3.")
                   .arg(QString::number(fields), files, namedFiles(entries)) +
               detailsListEveryFileAndLine;
    case PassedOver:
        return QStringLiteral("%1 lines of %2 POS files hold no sale and were passed over: those of %3.")
                   .arg(QString::number(lines), files, namedFiles(entries)) +
               detailsListEveryFileAndLine;
    case Unended:
        return QStringLiteral("The last lines of %1 POS files had no line end: those of %2. Their sales were "
                              "read as they stand, and are cut short where a file was copied while it was "
                              "still being written.")
                   .arg(files, namedFiles(entries)) +
               detailsListEveryFileAndLine;
    case NulLines:
        return QStringLiteral(
                   "%1 lines of %2 POS files are NUL bytes (character 0), which hold no sale: those "
                   "of %3. Their text was lost if the computer stopped while the files were being "
                   "written.")
                   .arg(QString::number(lines), files, namedFiles(entries)) +
               detailsListEveryFileAndLine;
    case NulTail:
        return QStringLiteral(
                   "%1 POS files end in NUL bytes after their last lines: %2. The bytes are no text "
                   "(character 0) and hold no sale, and lines were lost where the computer stopped "
                   "while a file was being written.")
                   .arg(files, namedFiles(entries)) +
               detailsListEveryFileAndLine;
    case BlankTail:
        return QStringLiteral(
                   "%1 POS files end in blanks without a line end: %2. The blanks hold no sale, and "
                   "are the beginning of a sale cut short where a file was copied while it was "
                   "still being written.")
                   .arg(files, namedFiles(entries)) +
               detailsListEveryFileAndLine;
    case AfterLastMark:
        return QStringLiteral("%1 lines of %2 POS files follow their last end-of-file marks (Ctrl+Z), where "
                              "a file's text ends: those of %3. They were read as the files' other lines "
                              "are, and hold sales counted twice where an earlier, longer file left them "
                              "there rather than a day put after it.")
                   .arg(QString::number(lines), files, namedFiles(entries)) +
               detailsListEveryFileAndLine;
    case KindCount:
        break;
    }
    return {};
}

QString PassedOverLines::text() const
{
    QStringList lines;
    for (int kind = 0; kind < KindCount; ++kind) {
        const std::vector<Entry>& entries = m_kinds[kind];
        if (entries.size() > NamedFiles) {
            lines << summaryText(Kind(kind), entries);
            continue;
        }
        for (const Entry& entry : entries)
            lines << entryText(Kind(kind), entry, NamedRuns);
    }
    return lines.join(u'\n');
}

bool PassedOverLines::shortened() const
{
    for (const std::vector<Entry>& entries : m_kinds) {
        if (entries.size() > NamedFiles)
            return true;
        for (const Entry& entry : entries)
            if (entry.lines.longerThan(NamedRuns) || entry.quotes.longerThan(NamedRuns))
                return true;
    }
    return false;
}

QString PassedOverLines::details() const
{
    if (!shortened())
        return {};
    QStringList lines;
    for (int kind = 0; kind < KindCount; ++kind)
        for (const Entry& entry : m_kinds[kind])
            lines << entryText(Kind(kind), entry, 0);
    return lines.join(u'\n');
}

} // namespace vesk::posimport

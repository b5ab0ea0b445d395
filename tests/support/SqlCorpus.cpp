/*
 * Builds the SQL texts from two data files: one head per line, and a tab-separated table of
 * continuations keyed by the head's line number. A head with a continuation gets it appended as it
 * stands; the others are scanned by completeHead and closed with sample values. Both files are
 * read again on each call, and one that cannot be opened throws.
 */
#include "support/SqlCorpus.h"

#include <stdexcept>

#include <QFile>
#include <QHash>
#include <QTextStream>

namespace {

QString dataFile(const QString& name)
{
    return QStringLiteral(VESK_TESTS_DIR "/platform/db/data/") + name;
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    QStringList lines = QTextStream(&file).readAll().split(u'\n');
    // Only empty lines at the end go; one in the middle stays, since the continuations are found
    // by line number.
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Line number -> the SQL the program appends to that head.
QHash<int, QString> readContinuations()
{
    QHash<int, QString> continuations;
    for (const QString& line : readLines(dataFile(QStringLiteral("jet-sql-completions.tsv")))) {
        if (line.startsWith(u'#') || line.isEmpty())
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        // The text after the first tab is kept untrimmed, leading space included; a later entry
        // for the same line replaces the earlier.
        continuations.insert(line.left(tab).toInt(), line.mid(tab + 1));
    }
    return continuations;
}

// Closes what a head leaves open: a text or date literal gets a sample value and its closing mark,
// a trailing operator an operand, and open parentheses their closing ones.
QString completeHead(const QString& head)
{
    // Holds the mark that will close the current literal or bracketed name, null outside one.
    QChar open;
    int depth = 0;
    for (const QChar c : head) {
        // Parentheses inside a literal are not counted. A doubled quote, as in 'O''Brien', closes
        // and at once reopens, so the state still ends right.
        if (!open.isNull()) {
            if (c == open)
                open = QChar();
            continue;
        }
        if (c == u'[')
            open = u']';
        else if (c == u'\'' || c == u'"' || c == u'#')
            open = c;
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
    }
    QString text = head;
    if (open == u'#') {
        text += QStringLiteral("1/5/2013#");
    } else if (!open.isNull()) {
        text += QStringLiteral("1") + open;
    } else {
        // The tail is trimmed only for the test: "WHERE (Id = " ends in an operator, gets "1" and
        // then, with depth 1, ")", giving "WHERE (Id = 1)".
        const QString tail = head.trimmed();
        if (tail.endsWith(u"Like", Qt::CaseInsensitive))
            text += QStringLiteral(" '1*'");
        else if (tail.endsWith(u'=') || tail.endsWith(u'<') || tail.endsWith(u'>') || tail.endsWith(u'+') ||
                 tail.endsWith(u'-') || tail.endsWith(u'*') || tail.endsWith(u'/') || tail.endsWith(u'('))
            text += QStringLiteral("1");
    }
    return text + QString(depth, u')');
}

} // namespace

std::vector<CorpusText> programSqlTexts()
{
    const QStringList heads = readLines(dataFile(QStringLiteral("jet-sql-texts.txt")));
    const QHash<int, QString> continuations = readContinuations();
    std::vector<CorpusText> texts;
    for (qsizetype i = 0; i < heads.size(); ++i) {
        // Lines count from 1, as the keys of the continuations do.
        const int line = int(i + 1);
        texts.push_back({line, continuations.contains(line) ? heads[i] + continuations.value(line)
                                                            : completeHead(heads[i])});
    }
    return texts;
}

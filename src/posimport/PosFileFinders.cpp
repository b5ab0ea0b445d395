#include "posimport/PosFileFinders.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

namespace vesk::posimport {

namespace {

bool sameLetter(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// Whether the rest of the pattern from `at` is question marks up to its end or its next dot: such
// question marks may stand for nothing.
bool onlyQuestionMarksToDot(QStringView pattern, qsizetype at)
{
    for (; at < pattern.size() && pattern[at] != u'.'; ++at)
        if (pattern[at] != u'?')
            return false;
    return true;
}

bool matchesFrom(QStringView pattern, qsizetype p, QStringView name, qsizetype n)
{
    while (p < pattern.size()) {
        const QChar c = pattern[p];
        if (c == u'*') {
            while (p < pattern.size() && pattern[p] == u'*')
                ++p;
            if (p == pattern.size())
                return true;
            for (qsizetype from = n; from <= name.size(); ++from)
                if (matchesFrom(pattern, p, name, from))
                    return true;
            return false;
        }
        if (c == u'?') {
            const bool nameAtBreak = n == name.size() || name[n] == u'.';
            if (nameAtBreak && onlyQuestionMarksToDot(pattern, p)) {
                ++p;
                continue;
            }
            if (n == name.size())
                return false;
            ++p;
            ++n;
            continue;
        }
        // ".*" at the end takes a name that has no extension at all.
        if (c == u'.' && n == name.size() && pattern.mid(p) == u".*")
            return true;
        if (n == name.size() || !sameLetter(c, name[n]))
            return false;
        ++p;
        ++n;
    }
    return n == name.size();
}

QStringList listMatching(const QString& folder, const QString& pattern, QDir::Filters kind)
{
    QStringList names;
    const QDir directory(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (const QString& name : directory.entryList(kind | QDir::NoDotAndDotDot))
        if (wildcardMatches(pattern, name))
            names.append(name);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

} // namespace

bool wildcardMatches(const QString& pattern, const QString& name)
{
    return matchesFrom(pattern, 0, name, 0);
}

QStringList ListMatchingFiles(const QString& folder, const QString& pattern)
{
    return listMatching(folder, pattern, QDir::Files);
}

QStringList ListSubfolders(const QString& folder, const QString& pattern)
{
    return listMatching(folder, pattern, QDir::Dirs);
}

} // namespace vesk::posimport

#include "posimport/LineRanges.h"

#include <QStringList>

#include "platform/runtime/WordLists.h"

namespace vesk::posimport {

void LineRanges::add(qsizetype line)
{
    if (!m_runs.empty() && m_runs.back().last + 1 == line)
        m_runs.back().last = line;
    else
        m_runs.push_back({.first = line, .last = line});
    ++m_count;
}

void LineRanges::dropAfter(qsizetype line)
{
    while (!m_runs.empty() && m_runs.back().last > line) {
        Run& run = m_runs.back();
        if (run.first > line) {
            m_count -= run.last - run.first + 1;
            m_runs.pop_back();
        } else {
            m_count -= run.last - line;
            run.last = line;
        }
    }
}

bool LineRanges::longerThan(qsizetype most) const
{
    qsizetype items = 0;
    for (const Run& run : m_runs) {
        items += run.last - run.first >= 2 ? 1 : run.last - run.first + 1;
        if (items > most)
            return true;
    }
    return false;
}

QString LineRanges::text(qsizetype most) const
{
    QStringList items;
    qsizetype named = 0;
    const auto full = [&] { return most > 0 && items.size() >= most; };
    for (const Run& run : m_runs) {
        if (full())
            break;
        if (run.last - run.first >= 2) {
            items << QStringLiteral("%1 to %2").arg(run.first).arg(run.last);
            named += run.last - run.first + 1;
            continue;
        }
        for (qsizetype line = run.first; line <= run.last && !full(); ++line, ++named)
            items << QString::number(line);
    }
    if (named < m_count)
        items << QStringLiteral("%1 more").arg(m_count - named);
    return andList(items);
}

} // namespace vesk::posimport

/*
 * Words the places of quoted fields for a message and keeps a running total of their lines as
 * quotes are added.
 */
#include "posimport/QuotedLines.h"

#include <QStringList>

#include "platform/runtime/WordLists.h"

namespace vesk::posimport {

QString QuotedLines::text() const
{
    if (first == last)
        return QStringLiteral("line %1 (field %2)").arg(first).arg(field);
    return QStringLiteral("lines %1 to %2 (field %3 of line %4)")
        .arg(first)
        .arg(last)
        .arg(field)
        .arg(quoteLine);
}

void QuotedLinesList::add(const QuotedLines& quote)
{
    m_quotes.push_back(quote);
    m_lines += quote.last - quote.first + 1;
}

QString QuotedLinesList::text(qsizetype most) const
{
    QStringList items;
    for (const QuotedLines& quote : m_quotes) {
        // With five quotes and `most` 3, the fourth pass adds "2 more" and stops.
        if (longerThan(most) && items.size() == most) {
            items << QStringLiteral("%1 more").arg(quotes() - most);
            break;
        }
        items << quote.text();
    }
    return andList(items);
}

} // namespace vesk::posimport

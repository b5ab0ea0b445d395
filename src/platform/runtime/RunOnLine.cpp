/*
 * Splits a line too wide for its report row into several, working on views of the text and copying
 * only the finished rows.
 */
#include "platform/runtime/RunOnLine.h"

namespace vesk {

namespace {

QStringView withoutTrailingBlanks(QStringView text)
{
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

QStringView withoutLeadingBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.mid(1);
    return text;
}

} // namespace

QStringList runOnRows(QStringView line, qsizetype width)
{
    if (withoutTrailingBlanks(line).size() <= width)
        return {line.left(width).toString()};
    QStringList rows;
    QStringView rest = withoutTrailingBlanks(line);
    while (rest.size() > width) {
        // The search starts at index width itself: with width 5, "abcde fgh" breaks at index 5 and
        // fills the row with "abcde".
        const qsizetype blank = rest.lastIndexOf(u' ', width);
        QStringView row = blank > 0 ? withoutTrailingBlanks(rest.left(blank)) : QStringView();
        // Also empty when only indentation precedes the blank; cutting at the width then avoids an
        // empty row.
        if (row.isEmpty()) {
            row = rest.left(width);
            rest = rest.mid(width);
        } else {
            rest = rest.mid(blank);
        }
        rows << (rows.isEmpty() ? row.toString() : row.toString().rightJustified(width, u' '));
        rest = withoutLeadingBlanks(rest);
    }
    if (!rest.isEmpty())
        rows << rest.toString().rightJustified(width, u' ');
    return rows;
}

} // namespace vesk

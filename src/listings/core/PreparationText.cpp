#include "listings/core/PreparationText.h"

namespace vesk::listings {

namespace {

constexpr qsizetype lineWidth = 56;

} // namespace

QStringList wrapPreparation(const QString& text)
{
    QStringList lines;
    // p is 0-based here: the character at p begins the next piece.
    qsizetype p = 0;
    while (p < text.size()) {
        const qsizetype n = qMin(lineWidth, text.size() - p);
        const QStringView piece = QStringView(text).mid(p, n);
        const qsizetype lineEnd = [&] {
            for (qsizetype i = 0; i < piece.size(); ++i)
                if (piece[i] == u'\r' || piece[i] == u'\n')
                    return i;
            return qsizetype(-1);
        }();
        if (lineEnd >= 0) {
            lines << piece.left(lineEnd).toString();
            p += lineEnd + 1;
            if (piece[lineEnd] == u'\r' && p < text.size() && text[p] == u'\n')
                ++p;
            continue;
        }
        // From the character just after the piece back to its second: the last blank to break at. A
        // piece without a blank, or whose only blank is its first character, is cut where it ends, so
        // that the text always moves on.
        qsizetype blank = -1;
        if (piece.contains(u' '))
            for (qsizetype at = p + n; at > p; --at)
                if (at < text.size() && text[at] == u' ') {
                    blank = at;
                    break;
                }
        if (blank < 0) {
            lines << piece.toString();
            p += lineWidth;
            continue;
        }
        lines << text.mid(p, blank - p);
        p = blank + 1;
    }
    return lines;
}

} // namespace vesk::listings

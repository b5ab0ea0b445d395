/*
 * Collects a line's parts in order and leaves padding and separating blanks to `text()`, which can
 * be called repeatedly.
 */
#include "reports/core/FigureLine.h"

namespace vesk::reports {

FigureLine& FigureLine::addText(const QString& text)
{
    m_parts.push_back({text, 0});
    return *this;
}

FigureLine& FigureLine::addFigure(const QString& figure, int width)
{
    m_parts.push_back({figure, width});
    return *this;
}

QString FigureLine::text() const
{
    QString line;
    for (const Part& part : m_parts) {
        // After "ab:", a figure "12345" of width 5 gives "ab: 12345", while "123" is merely padded
        // to "ab:  123".
        const bool fillsItsColumn = part.width > 0 && !part.text.isEmpty() && part.text.size() >= part.width;
        if (fillsItsColumn && !line.isEmpty() && !line.endsWith(u' '))
            line += u' ';
        line += part.text.rightJustified(part.width, u' ', false);
    }
    return line;
}

} // namespace vesk::reports

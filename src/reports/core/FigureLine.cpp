#include "reports/core/FigureLine.h"

#include <algorithm>

namespace vesk::reports {

namespace {

bool fillsItsColumn(const QString& figure, int width)
{
    return width > 0 && !figure.isEmpty() && figure.size() >= width;
}

} // namespace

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

QString FigureLine::text(int room) const
{
    qsizetype length = 0;
    qsizetype full = 0;
    for (const Part& part : m_parts) {
        length += std::max(part.text.size(), qsizetype(part.width));
        if (fillsItsColumn(part.text, part.width))
            ++full;
    }
    qsizetype blanks = std::clamp(room - length, qsizetype(0), full);
    QString line;
    line.reserve(length + blanks);
    for (const Part& part : m_parts) {
        if (fillsItsColumn(part.text, part.width) && blanks > 0) {
            line += u' ';
            --blanks;
        }
        line += part.text.rightJustified(part.width, u' ', false);
    }
    return line;
}

} // namespace vesk::reports

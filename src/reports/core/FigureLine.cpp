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

qsizetype FigureLine::tightLength() const
{
    qsizetype length = 0;
    for (const Part& part : m_parts)
        length += std::max(part.text.size(), qsizetype(part.width));
    return length;
}

qsizetype FigureLine::fullFigures() const
{
    return std::count_if(m_parts.cbegin(), m_parts.cend(),
                         [](const Part& part) { return fillsItsColumn(part.text, part.width); });
}

QString FigureLine::withBlanks(qsizetype blanks) const
{
    QString line;
    line.reserve(tightLength() + blanks);
    for (const Part& part : m_parts) {
        if (fillsItsColumn(part.text, part.width) && blanks > 0) {
            line += u' ';
            --blanks;
        }
        line += part.text.rightJustified(part.width, u' ', false);
    }
    return line;
}

QString FigureLine::tightText(int room) const
{
    return withBlanks(std::clamp(room - tightLength(), qsizetype(0), fullFigures()));
}

QString FigureLine::spreadText() const
{
    return withBlanks(fullFigures());
}

QString FigureLine::text(int room) const
{
    return tightLength() > room ? spreadText() : tightText(room);
}

} // namespace vesk::reports

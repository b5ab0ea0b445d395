#pragma once

#include <vector>

#include <QString>

#include "reports/core/ReportPages.h"

namespace vesk::reports {

// A report line made from left to right of texts, which stand as they are, and figures, each
// right-aligned in its column with blanks on the left. A figure that fills its column, or is wider, is
// never cut: it pushes the rest of the line to the right. Such a figure keeps one blank before it, so
// that it does not run into the figure before it, while the line has room for the blank within the
// characters it may take; where it has not, it touches the figure before it, and no figure, nor the
// text after the figures ("Avg KR"), is pushed past the end of the line and cut. The blanks go to
// the full figures from the left.
class FigureLine {
public:
    FigureLine() = default;
    explicit FigureLine(const QString& start) { addText(start); }

    FigureLine& addText(const QString& text);
    FigureLine& addFigure(const QString& figure, int width);

    // The line in at most `room` characters where the figures leave room for their blanks: a line that
    // is kept to the report's width, or that keeps room after it for what a later pass writes there.
    QString text(int room = reportLineWidth) const;

private:
    struct Part {
        QString text;
        int width = 0; // a figure's column; 0 for a text
    };
    std::vector<Part> m_parts;
};

} // namespace vesk::reports

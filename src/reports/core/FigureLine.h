#pragma once

#include <vector>

#include <QString>

#include "reports/core/ReportPages.h"

namespace vesk::reports {

// A report line made from left to right of texts, which stand as they are, and figures, each
// right-aligned in its column with blanks on the left. A figure that fills its column, or is wider, is
// never cut: it pushes the rest of the line to the right, and it keeps one blank before it wherever
// the line does not end in a blank already, so that every two figures of a line stand apart. A line
// that comes out wider than the report runs on to a further row when it is written (see runOnRows): it
// breaks between figures, and each figure stands whole on its row.
class FigureLine {
public:
    FigureLine() = default;
    explicit FigureLine(const QString& start) { addText(start); }

    FigureLine& addText(const QString& text);
    FigureLine& addFigure(const QString& figure, int width);

    QString text() const;

private:
    struct Part {
        QString text;
        int width = 0; // a figure's column; 0 for a text
    };

    std::vector<Part> m_parts;
};

} // namespace vesk::reports

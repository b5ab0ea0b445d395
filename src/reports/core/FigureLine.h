#pragma once

#include <vector>

#include <QString>

#include "reports/core/ReportPages.h"

namespace vesk::reports {

// A report line made from left to right of texts, which stand as they are, and figures, each
// right-aligned in its column with blanks on the left. A figure that fills its column, or is wider, is
// never cut: it pushes the rest of the line to the right. Such a figure keeps one blank before it, so
// that it does not run into the figure before it, while the line has room for the blank within the
// characters it may take; where it has not, it touches the figure before it. The blanks go to the full
// figures from the left. A line that is wider than its room even so runs on to a further row (see
// runOnRows): then every full figure keeps its blank, so that the line breaks between figures and
// each figure stands whole on its row.
class FigureLine {
public:
    FigureLine() = default;
    explicit FigureLine(const QString& start) { addText(start); }

    FigureLine& addText(const QString& text);
    FigureLine& addFigure(const QString& figure, int width);

    // The line in at most `room` characters where the figures leave room for their blanks; a line that
    // does not fit gives every full figure its blank and runs on when it is written.
    QString text(int room = reportLineWidth) const;
    // As text(), but a line wider than `room` keeps its figures as close as they go: the start of a
    // line that a later pass completes, which is measured whole then.
    QString tightText(int room) const;
    // The line with a blank before every full figure: a line that runs on.
    QString spreadText() const;

private:
    struct Part {
        QString text;
        int width = 0; // a figure's column; 0 for a text
    };
    qsizetype tightLength() const;
    qsizetype fullFigures() const;
    QString withBlanks(qsizetype blanks) const;

    std::vector<Part> m_parts;
};

} // namespace vesk::reports

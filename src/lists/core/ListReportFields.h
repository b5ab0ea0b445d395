#pragma once

#include <QString>
#include <QStringView>

#include "platform/runtime/Value.h"

// The fixed-width pieces of the list report's lines: texts placed in fields, numbers in the company's
// quantity and money formats, and the heading words of a list type.
namespace vesk::lists {

// The report's lines are at most this wide (ten characters per inch across the page).
inline constexpr int listReportWidth = 75;

// A text placed right in `width` positions. A longer text keeps every character (a figure is never
// shown cut); the line's own cut at the report width applies.
QString rightIn(int width, const QString& text);
// A figure placed right in `width` positions after another figure: one that fills them, or is wider,
// keeps a blank before it, so that the two never run together ("149" and "2,380.0000" as
// "1492,380.0000"). It pushes the rest of its line to the right, which runs on where it must.
QString figureAfterFigure(int width, const QString& text);
// A text placed left in `width` positions, cut to them: the columns after it stay where they are.
QString leftIn(int width, const QString& text);
// A field's text: Null is the empty text.
QString textOf(const Value& field);

// The company's patterns for quantities and money amounts.
struct ListReportFormats {
    QString quantity;
    QString money;
    int linesPerPage = 57;

    // A number in the pattern; Null shows nothing.
    QString inQuantity(const Value& number) const;
    QString inMoney(const Value& number) const;
};

// The words of the page header's column headings that depend on the list's type: the quantity
// heading (17 characters, empty for a type without one), the cost heading and the cost word.
struct ListHeadingWords {
    QString quantity;
    QString cost;
    QString costWord;
};
ListHeadingWords headingWordsOf(QStringView listType, bool netCost);

} // namespace vesk::lists

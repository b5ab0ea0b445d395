#pragma once

#include <QString>
#include <QStringView>

namespace vesk::ui {

enum class ColumnAlignment { Left, Right, Centre };

// The program gives alignments as "L", "R" or "C" (saved layouts keep them so); any other text is Left.
ColumnAlignment columnAlignment(QStringView code);

// One column of a grid's layout. Widths are in twips, as the program sets them; a width under half a
// pixel (the program uses 0 or 1 twip) hides the column as surely as `visible` does. Every member has
// an initializer so that code can name just the ones it sets ({.caption = ..., .dataField = ...}).
struct GridColumn {
    QString caption{};
    QString dataField{}; // a field of the bound recordset; empty for a column no field fills
    ColumnAlignment alignment = ColumnAlignment::Left;
    int widthTwips = 1440;
    bool visible = true;
    bool locked = false;     // shown, never edited
    QString numberFormat{};  // a Format pattern ("$#,##0.00", "00000000"); empty shows the value as text
    bool button = false;     // its cells show a button that raises ButtonClick
    bool allowSizing = true; // the user may drag the column's width
    bool wrapText = false;   // text longer than the width continues on the next line of a tall row
};

} // namespace vesk::ui

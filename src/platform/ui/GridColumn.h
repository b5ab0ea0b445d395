#pragma once

#include <vector>

#include <QString>
#include <QStringView>

namespace vesk::ui {

enum class ColumnAlignment { Left, Right, Centre };

// The program gives alignments as "L", "R" or "C" (saved layouts keep them so); any other text is Left.
ColumnAlignment columnAlignment(QStringView code);

// An entry of a column's value list: the value stored in the field and the text the cell shows for it.
struct ValueItem {
    QString value;
    QString displayValue;
};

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
    // A list cell: the cell shows the display text of its stored value and is edited by choosing an
    // entry from a drop-down list, in the order given; empty for a cell typed into.
    std::vector<ValueItem> valueItems{};
    int maxLength = 0; // the most characters a typed cell takes; 0 leaves it to the text field's size
    bool sizedByUser = false; // the user dragged the width: the grid keeps it as it is
};

// The display text of a stored value in a column's value list (case ignored, as the database
// compares text), or nothing when the list has no such entry.
const ValueItem* findValueItem(const GridColumn& column, const QString& value);

} // namespace vesk::ui

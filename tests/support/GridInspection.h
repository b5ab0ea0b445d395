#pragma once

#include <QString>
#include <QStringList>

namespace vesk::ui {
class DataControl;
class DataGrid;
} // namespace vesk::ui

// Reading what a window's grids and data controls show, for the window tests.

// The layout of a grid, one "caption/field/width/alignment" text per column, hidden ones marked
// "/hidden"; widths in twips, alignments "L", "R" or "C".
QStringList gridLayoutOf(const vesk::ui::DataGrid& grid);

// A field of the data control's current row, as text: "(none)" without a current row, "(null)" for
// Null.
QString currentField(vesk::ui::DataControl& data, const char* field);

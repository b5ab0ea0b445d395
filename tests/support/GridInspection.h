#pragma once

#include <QString>
#include <QStringList>

namespace vesk::db {
class Database;
}

namespace vesk::ui {
class DataControl;
class DataGrid;
} // namespace vesk::ui

// Reading what a window's grids and data controls show, for the window tests.

// The layout of a grid, one "caption/field/width/alignment" text per column, hidden ones marked
// "/hidden"; widths in twips, alignments "L", "R" or "C".
QStringList gridLayoutOf(const vesk::ui::DataGrid& grid);

// The captions of the shown columns narrower than their heading or the rows in view need: the columns
// a user sees cut.
QStringList cutColumns(const vesk::ui::DataGrid& grid);
// The same once the window has laid itself out anew: a window widened for its grid takes a few passes
// of the event loop to settle.
QStringList cutColumnsOnceLaidOut(const vesk::ui::DataGrid& grid);

// The captions of the shown columns narrower than their heading or the rows on screen need, once the
// window has laid itself out: what a user sees cut without scrolling down (a column scrolled out of
// view sideways is whole).
QStringList cutColumnsOnScreenOnceLaidOut(const vesk::ui::DataGrid& grid);

// A field of the data control's current row, as text: "(none)" without a current row, "(null)" for
// Null.
QString currentField(vesk::ui::DataControl& data, const char* field);

// A user who takes the grid for a form: clicks each shown cell of its first `rows` rows in turn, types
// `text` there and presses Enter.
void typeIntoEveryCell(vesk::ui::DataGrid& grid, const QString& text, int rows = 2);
// The same in the shown cells of the one column showing `field`.
void typeIntoColumn(vesk::ui::DataGrid& grid, const QString& field, const QString& text, int rows = 2);

// Every row of the grid's record source as the database holds it now (read afresh), each row's fields
// joined by "|".
QStringList storedRows(vesk::db::Database& database, const vesk::ui::DataGrid& grid);

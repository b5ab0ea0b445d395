#pragma once

#include <QList>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace vesk::ui {
class ComboBox;
class DataControl;
class DataGrid;
class TextBox;
} // namespace vesk::ui

// What the selection windows share (the group selection window, the list selection window): their
// arrangement, and the grid's first and last buttons, arrow keys and search as the user types.
namespace vesk::finders {

// A bold heading with what stands at its end (counts, Help, Exit), the panel of the grid that grows
// with the window, a row of the window's commands and the search row: "Search Column:" and "Search
// Text:" with what follows them (a find button, the first and last buttons).
struct SelectionWindowLayout {
    QLabel* heading;
    QList<QWidget*> headingEnd;
    QFrame* panel;
    // The panel's contents top to bottom; the grid takes the room.
    QList<QWidget*> panelContents;
    QWidget* grid;
    QList<QWidget*> commands;
    ui::ComboBox* searchColumn;
    ui::TextBox* searchText;
    QList<QWidget*> searchEnd;
};
// The window's least size is fixed: its controls may narrow below their natural width, and the panel
// takes what the window gives it without pushing the window larger.
void layOutSelectionWindow(QWidget& window, const SelectionWindowLayout& parts);

// The first (or last) row of the grid's rows; nothing when there is none.
void moveToEnd(ui::DataControl& rows, bool last);
// The Up and Down arrows of the search box step one row (see stepWithArrow); false for any other key.
bool stepWithArrowKey(ui::DataControl& rows, int keyCode);
// The search as the user types, in the field of the grid's column `column` (see findStartingWith).
void searchGridColumn(ui::DataControl& rows, const ui::DataGrid& grid, int column, const QString& text,
                      QString& lastMatch);

} // namespace vesk::finders

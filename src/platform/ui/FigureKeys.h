#pragma once

#include "platform/ui/core/FigureEntry.h"

class QLineEdit;

// The keys of the figure boxes and cells of the windows (FigureEntry.h has the rules and the words).
namespace vesk::ui {

class DataGrid;

// A figure box's KeyPress: a character that cannot be part of the box's figure, or that would break its
// shape (a second point, a minus after the start), is refused at once, with a beep and a message naming
// the box, what it would have held and how to type the figure; the key is discarded and the box keeps
// its text. Keys that type nothing pass.
void filterFigureKey(QLineEdit& box, const FigureField& field, int& keyAscii);
// Installs filterFigureKey as the box's KeyPress, and the same rule on every other road into the box
// (guardFigureEdits: paste, drop, input method).
void onFigureKeys(QLineEdit* box, FigureField field);

// Inside BeforeColUpdate: the text typed into the grid's cell `column` is refused as no figure, with a
// beep and cellRefusal's message; `cancel` is set and the cell stays open with the text, to be mended or
// given back with Esc.
void refuseCellFigure(DataGrid& grid, int column, const QString& asWhat, bool& cancel);

} // namespace vesk::ui

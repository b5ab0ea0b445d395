#include "platform/ui/FigureKeys.h"

#include <QLineEdit>

#include "platform/ui/DataGrid.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/core/Services.h"

namespace vesk::ui {

void filterFigureKey(QLineEdit& box, const FigureField& field, int& keyAscii)
{
    if (takesCharacter(field.kind, keyAscii))
        return;
    // The key takes the place of the selection, or goes in at the cursor.
    const QChar key{char16_t(keyAscii)};
    QString typed = box.text();
    if (box.hasSelectedText())
        typed.replace(box.selectionStart(), box.selectedText().size(), key);
    else
        typed.insert(box.cursorPosition(), key);
    keyAscii = 0;
    beep();
    msgBox(keyRefusal(field, typed, key));
}

void onFigureKeys(QLineEdit* box, FigureField field)
{
    onKeyPress(box,
               [box, field = std::move(field)](int& keyAscii) { filterFigureKey(*box, field, keyAscii); });
}

void refuseCellFigure(DataGrid& grid, int column, const QString& asWhat, bool& cancel)
{
    cancel = true;
    grid.keepTypedText();
    beep();
    msgBox(cellRefusal(grid.column(column).caption, grid.columnValue(column).toText(), asWhat));
}

} // namespace vesk::ui

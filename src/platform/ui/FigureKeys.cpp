/*
 * Tests a typed character by building the whole text the box would then hold and asking
 * editRefusal about it. onFigureKeys puts that test on key presses and hands the other ways in to
 * guardFigureEdits. For a grid cell, refuseCellFigure only cancels and tells the user; its caller
 * has done the judging.
 */
#include "platform/ui/FigureKeys.h"

#include <QLineEdit>

#include "platform/ui/DataGrid.h"
#include "platform/ui/FigureBoxEdits.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/core/Services.h"

namespace vesk::ui {

void filterFigureKey(QLineEdit& box, const FigureField& field, int& keyAscii)
{
    constexpr int firstPrintable = 32;
    constexpr int deleteCharacter = 127;
    // Control codes such as Backspace (8) pass unchecked, as do codes above 0xFFFF, which one
    // char16_t cannot hold.
    if (keyAscii < firstPrintable || keyAscii == deleteCharacter || keyAscii > 0xFFFF)
        return;
    // The key takes the place of the selection, or goes in at the cursor.
    const QString key{QChar(char16_t(keyAscii))};
    QString typed = box.text();
    if (box.hasSelectedText())
        typed.replace(box.selectionStart(), box.selectedText().size(), key);
    else
        typed.insert(box.cursorPosition(), key);
    const std::optional<Message> refusal = editRefusal(field, box.text(), typed, key);
    if (!refusal)
        return;
    keyAscii = 0;
    beep();
    msgBox(*refusal);
}

void onFigureKeys(QLineEdit* box, FigureField field)
{
    // This must come before the lambda below, which moves the field away.
    guardFigureEdits(box, field);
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

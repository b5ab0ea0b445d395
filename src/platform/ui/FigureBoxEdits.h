#pragma once

#include "platform/ui/core/FigureEntry.h"

class QLineEdit;

namespace vesk::ui {

// The roads besides a typed key by which the user puts text into a figure box: a paste (Ctrl+V,
// Shift+Insert, the context menu's Paste, the middle mouse button), a drop, an input method's text, a key
// that types more than one character.
// Each meets the rule of a typed key (editRefusal): what the box would hold is checked whole, and a
// refusal comes at once with a beep and boxRefusal's message, the box keeping the text it had. Undo and
// redo go back only to texts the box held, and text that code sets is no road. onFigureKeys installs it.
void guardFigureEdits(QLineEdit* box, FigureField field);

} // namespace vesk::ui

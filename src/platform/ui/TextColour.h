#pragma once

class QColor;
class QWidget;

namespace vesk::ui {

// The colour of a control's text (a caption, a frame's title, a box's text). Option windows draw the
// texts of options that do not apply grey and the others black; nothing is disabled by it.
void setTextColour(QWidget* control, const QColor& colour);

} // namespace vesk::ui

#pragma once

class QApplication;

namespace vesk::ui {

// The mouse wheel acts only on the control the keyboard is in. A drop-down box, a number box or a tab
// strip that the pointer merely passes over while the user types elsewhere would otherwise take the turn
// as a choice (an item's type changed and stored at once, a backup's Backup turned into Restore, another
// tab shown whose first box then takes the next keys), and the wheel would take the keyboard there: so
// such a control without the keyboard changes nothing, the wheel going on to the list or page under it,
// which scrolls; a drop-down the user is in chooses as the platform does. The wheel never moves the
// keyboard to another control either (no control takes the focus from it): the box the user types in is
// left only by the user's own moves. Installed once, by the program's application object.
void installWheelRule(QApplication& application);

} // namespace vesk::ui

#pragma once

class QMenuBar;

namespace vesk::ui {

// The menu bar by keyboard, as the platform's programs offer it: F10 opens the bar's first menu (the
// arrow keys then go from menu to menu), and Alt pressed and released alone selects the bar, so that a
// letter then opens the menu it marks. Both reach the menus also where the active window's controls
// take Alt with the menu's letter for themselves (WindowAccessKeys).
void enableMenuBarKeys(QMenuBar& bar);

} // namespace vesk::ui

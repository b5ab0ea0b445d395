#pragma once

class QMenuBar;

namespace vesk::ui {

// The menu bar by keyboard, as the platform's programs offer it: F10 opens the bar's first menu (the
// arrow keys then go from menu to menu), and Alt pressed and released alone selects the bar, so that a
// letter then opens the menu it marks. Both reach the menus also where the active window's controls
// take Alt with the menu's letter for themselves (WindowAccessKeys). While the bar holds the keys its
// current title is drawn highlighted; Escape (or Alt again) gives them back to the box or cell the user
// was typing in, which kept its text, caret and selection meanwhile (TypedPlace.h).
void enableMenuBarKeys(QMenuBar& bar);

} // namespace vesk::ui

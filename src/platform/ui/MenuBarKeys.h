#pragma once

class QMenuBar;

namespace vesk::ui {

// The menu bar by keyboard, as the platform's programs offer it: F10, or Alt pressed and released alone,
// selects the bar, its first title highlighted and no menu dropped down, so that a letter then opens the menu
// it marks (the arrow keys go from title to title, Down opens the menu). Both reach the menus also where the
// active window's controls take Alt with the menu's letter for themselves (WindowAccessKeys). While the bar
// holds the keys its current title is drawn highlighted; Escape (or Alt again) gives them back to the box or
// cell the user was typing in, which kept its text, caret and selection meanwhile (TypedPlace.h). The hold
// ends when the bar's window loses the keyboard (another program): the window's focus goes back to that box
// or cell.
void enableMenuBarKeys(QMenuBar& bar);

} // namespace vesk::ui

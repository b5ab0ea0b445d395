#pragma once

#include <functional>

class QWidget;

// The key events of a control, for the handlers that keep its names:
//
//     onKeyDown(grdLists, [this](int& keyCode, int shift) { grdLists_KeyDown(keyCode, shift); });
//
// KeyDown and KeyUp get the key code (KeyCodes.h) and the shift state (1 Shift, 2 Ctrl, 4 Alt);
// KeyPress gets the character code of a key that types one. A handler sets the code to 0 to discard
// the key, or to another code to have the control receive that key instead; a code that names no key
// (31, say) discards it too. KeyDown runs first; a key it discards or replaces raises no KeyPress.
// Tab moves the focus without raising anything.
namespace vesk::ui {

using KeyCodeHandler = std::function<void(int& keyCode, int shift)>;
using KeyAsciiHandler = std::function<void(int& keyAscii)>;

// One handler of each kind per control; installing another replaces it.
void onKeyDown(QWidget* control, KeyCodeHandler handler);
void onKeyPress(QWidget* control, KeyAsciiHandler handler);
void onKeyUp(QWidget* control, KeyCodeHandler handler);

} // namespace vesk::ui

#pragma once

#include <QtCore/qnamespace.h>

// Key codes (the physical key: 65 for A with or without Shift, 13 Enter, 38 Up) and
// shift states, which the windows' key handlers compare with, mapped to and from Qt's keys.
namespace vesk::ui {

inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyDown = 40;

// 1 Shift, 2 Ctrl, 4 Alt, added up.
int vbShiftState(Qt::KeyboardModifiers modifiers);
// 0 for a key that has no code here.
int vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The Qt key of a code and whether it sits on the numeric keypad; Qt::Key_unknown for a code that
// names no key.
struct QtKey {
    int key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
};
QtKey qtKeyOf(int vbKeyCode);

} // namespace vesk::ui

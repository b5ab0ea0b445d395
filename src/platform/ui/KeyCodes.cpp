/*
 * Translates between Qt's keys and the numeric codes the key handlers use. Digits, letters and
 * function keys run in step and are computed; other keys go through two tables, which vbKeyCode
 * reads from key to code and qtKeyOf from code to key. The keypad flag can give one Qt key two
 * codes. Keys that share a code do not survive the round trip: Backtab gives 9, which comes back
 * as Tab.
 */
#include "platform/ui/KeyCodes.h"

#include <array>
#include <utility>

namespace vesk::ui {

namespace {

// Keys whose code is not their character. Punctuation is coded by the key that carries it, so the
// shifted and unshifted characters of one key share a code.
constexpr std::array<std::pair<int, int>, 42> namedKeys{{
    {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},   {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},     {Qt::Key_Enter, 13},       {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},        {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},      {Qt::Key_PageUp, 33},      {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},       {Qt::Key_Left, 37},        {Qt::Key_Up, 38},       {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},       {Qt::Key_Select, 41},      {Qt::Key_Print, 44},    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},     {Qt::Key_Help, 47},        {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},   {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},     {Qt::Key_Less, 188},       {Qt::Key_Minus, 189},   {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},    {Qt::Key_Greater, 190},    {Qt::Key_Slash, 191},   {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_Apostrophe, 222},
}};

// The keypad's operators have codes of their own.
constexpr std::array<std::pair<int, int>, 5> keypadOperators{{
    {Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, 107},
    {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},
    {Qt::Key_Slash, 111},
}};

} // namespace

int vbShiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) +
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) + (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

int vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Qt numbers these keys by their characters, so the main 5 stays 53, while the keypad 5 gives
    // 96 + 5 = 101.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? 96 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
        return 112 + (qtKey - Qt::Key_F1);
    // Looked up before namedKeys, which lists some of the same keys: keypad plus must give 107,
    // not 187. A keypad key that is no operator, such as Enter, falls through to namedKeys.
    if (keypad) {
        for (const auto& [key, code] : keypadOperators)
            if (key == qtKey)
                return code;
    }
    for (const auto& [key, code] : namedKeys)
        if (key == qtKey)
            return code;
    return 0;
}

QtKey qtKeyOf(int vbKeyCode)
{
    if ((vbKeyCode >= '0' && vbKeyCode <= '9') || (vbKeyCode >= 'A' && vbKeyCode <= 'Z'))
        return {vbKeyCode, Qt::NoModifier};
    // A lower-case character code is not a letter here: 97 is the keypad's 1.
    if (vbKeyCode >= 96 && vbKeyCode <= 105)
        return {Qt::Key_0 + (vbKeyCode - 96), Qt::KeypadModifier};
    // Sixteen codes, F1 to F16, the same span as in vbKeyCode: 116 is F5.
    if (vbKeyCode >= 112 && vbKeyCode <= 127)
        return {Qt::Key_F1 + (vbKeyCode - 112), Qt::NoModifier};
    for (const auto& [key, code] : keypadOperators)
        if (code == vbKeyCode)
            return {key, Qt::KeypadModifier};
    // The first key listed for a code is its unshifted one.
    for (const auto& [key, code] : namedKeys)
        if (code == vbKeyCode)
            return {key, Qt::NoModifier};
    return {};
}

} // namespace vesk::ui

#pragma once

#include <functional>

class QWidget;

// The GotFocus and LostFocus events of a control, for the handlers that keep its names:
//
//     onGotFocus(txtListTitle, [this] { runHandler([this] { txtListTitle_GotFocus(); }); });
//
// They follow the focus moving between the controls of the program's windows, by the user or by code. A
// message box, a dialog or another program taking the focus for a while raises neither: handlers that ask the
// user must not see their own question as the control being left.
namespace vesk::ui {

using FocusHandler = std::function<void()>;

// One handler of each kind per control; installing another replaces it.
void onGotFocus(QWidget* control, FocusHandler handler);
void onLostFocus(QWidget* control, FocusHandler handler);

} // namespace vesk::ui

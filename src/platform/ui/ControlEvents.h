#pragma once

#include <functional>

class QWidget;

// The focus and mouse events of a control, for the handlers that keep its names:
//
//     onGotFocus(txtClassesStock, [this] { runHandler([this] { txtClassesStock_GotFocus(); }); });
//
// GotFocus and LostFocus follow the focus from control to control inside one window: the control left gets
// LostFocus, then the control entered GotFocus. The focus leaving with its window (to another window of the
// program, a message box, a dialog or a list that drops down) and coming back with it to the same control
// raises neither: windows taking turns raise no focus events; coming back to another control (clicked in the
// window that was not active) is a move from the control the window had the focus in last. When the LostFocus
// of the control left shows a message box, the control entered gets its GotFocus as the focus comes back to
// it from the box, so that it serves what is typed into it next. DblClick is a double-click of the left
// button; MouseUp a button released over the control, with the button (1 left, 2 right, 4 middle), the shift
// state (1 Shift, 2 Ctrl, 4 Alt) and the pointer's place in twips. One handler of each kind per control;
// installing another replaces it.
namespace vesk::ui {

using FocusHandler = std::function<void()>;
using MouseHandler = std::function<void(int button, int shift, double x, double y)>;

void onGotFocus(QWidget* control, FocusHandler handler);
void onLostFocus(QWidget* control, FocusHandler handler);
void onDblClick(QWidget* control, FocusHandler handler);
void onMouseUp(QWidget* control, MouseHandler handler);

// Raises the GotFocus of the control, as the focus entering it does. A window coming back calls it for the
// control its focus is in when that control serves something all windows share (the pick list) and another
// window took it meanwhile: the focus coming back with its window raises nothing by itself, and the control
// must serve what is typed into it next.
void enterAgain(QWidget* control);

} // namespace vesk::ui

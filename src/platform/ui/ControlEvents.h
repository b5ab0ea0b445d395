#pragma once

#include <functional>

class QObject;
class QWidget;

namespace vesk::ui {
class Form;
}

// The focus and mouse events of a control, for the handlers that keep its names:
//
//     onGotFocus(txtClassesStock, [this] { runHandler([this] { txtClassesStock_GotFocus(); }); });
//
// GotFocus and LostFocus follow the focus from control to control inside one window: the control left gets
// LostFocus, then the control entered GotFocus; each control is entered once before it is left once. The
// focus leaving with its window for a message box, a dialog or a list that drops down and coming back to
// the same control raises neither. A window left for another window of the program, closed, or storing its
// record by a command that takes no focus (a tool bar button, a navigator arrow, a menu) leaves its control
// first, as Tab does (leaveFocusedControl); the control is entered again as the user types or clicks into
// it, and the focus moving on from it raises no second LostFocus. Coming back to another control (clicked
// in the window that was not active) enters that control, after the window's Activate. When the LostFocus
// of the control left shows a message box, the control entered gets its GotFocus as the focus comes back
// to it from the box, so that it serves what is typed into it next. DblClick is a double-click of the left
// button; MouseUp a button released over the control, with the button (1 left, 2 right, 4 middle), the
// shift state (1 Shift, 2 Ctrl, 4 Alt) and the pointer's place in twips. One handler of each kind per
// control; installing another replaces it.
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

// Leaves the control the window's focus is in as Tab leaves it: its LostFocus runs under the window's
// guard, before the window is left for another, closed, or stores its record (the workspace and the data
// control call it). A control already left, one being entered, or one without a LostFocus is not left
// again. False when the LostFocus kept the entry: it put the focus back into the window, or said
// refuseLeaving. The control then keeps the focus and the user's text, still entered, and the window
// stays as it was: not left, not closed, its record not stored. Asked again before the user has typed or
// clicked anywhere, the refusal is not told a second time. Until the user types or clicks in the program's
// windows again, the focus coming to another control of the window by anything but the user (the window
// system activating the window as the refusal's message closes, the workspace giving the window the
// control it had the focus in last) goes on into the control: the keys typed next go there.
bool leaveFocusedControl(Form& window);

// Said while a box is being left (by its LostFocus, or anything the LostFocus calls) that refuses the box's
// text, leaves it there for the user to mend and has told the user why: the box being left is refused,
// whichever box the words were about (a LostFocus that checks a date and a time together refuses the box
// the user was in), and whatever took the focus from it. The box keeps the focus and the user's text,
// still entered, and the keys typed next go into it: after a button's click (which presses nothing) or
// access key, a menu, another window, the close box, the window system; a click on the window's frame
// leaves the box as it is (frameMovesFocus). A window being left, closed or storing with the focus in the box
// stays. The focus goes on only by Tab (a Tab pressed, not a move made as by Tab) or into another box (a
// click, an access key, the program's own move): what is typed next goes where it landed. Said outside a
// box's leaving (a check as a record is stored), it keeps nothing.
void refuseLeaving();

// Said by a LostFocus that leaves its box's text undecided because the focus went into a part of the same
// window that serves the box (its pick list), where the user is about to choose. The box is left again, its
// LostFocus run once more, as the focus leaves the part for another control of the window, or as the window
// is left for another, closed or stores its record while the focus is in the part (leaveFocusedControl): the
// window holds the focus meanwhile, and the box takes the text or refuses it; a refusal keeps the window, the
// focus back in the box with the text, still entered. The focus coming back to the box itself, or
// dropDeferredLeaving (a choice made in the part), ends the deferral. A box refusing as a click or a key
// gives a button the focus from the part takes the focus back. A box being left with its window defers
// nothing: it decides there and then.
void deferLeaving(QWidget* box, const QWidget* part);
void dropDeferredLeaving(const QWidget* box);

// A button pressed by its access key leaves the control the window's focus is in first, as a click on the
// button does (the user acts: a refusal is told again). False when the control refuses its text: the
// button is not pressed, and the window stays with the control. The framework calls it for every button of
// a window pressed by its key; nothing else need.
bool leaveForButton(QWidget& button);

// Whether the move of the focus from `old` to `now` is a window frame's own (a click on its title bar or
// border, a change of its size), never the user's: the control the user is in keeps the focus, its text,
// caret and selection, and sees no focus event (FrameHold.h). Those who follow the focus from
// QApplication::focusChanged pass such moves over.
bool frameMovesFocus(const QWidget* old, const QWidget* now);

// Whether `control` is being left with its window (leaveFocusedControl): its LostFocus is running, or the
// focus is going back into it from the window that held it meanwhile. Those moves are the leave's own, not
// the user's: the control keeps what the user typed in it as left.
bool beingLeftWithItsWindow(const QWidget& control);

// Whether the focus came to `now` by the user's own act: a click into it, its access key, Tab pressed. A move
// the program, the window system or a window's frame makes (a window coming back gives the focus to the
// control it had last, or to its first) is not the user's.
bool focusMovedByUser(const QWidget* now);

// Whether an event sent to `watched` goes into the top level window `top`: the window, its window system
// window or one of its controls. A user's key or click sent there acts in that window; one sent to a message
// box or another window does not.
bool sentIntoWindow(const QWidget& top, const QObject& watched);

// The workspace has made the window the active one (after its Activate): the focus that came into it
// meanwhile raises the control events of a move inside it.
void followActivatedWindow(const Form& window);

} // namespace vesk::ui

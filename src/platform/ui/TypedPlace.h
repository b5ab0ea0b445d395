#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace vesk::ui {

// A typed cell or box is left only by the user's own move: a click, Tab, Shift+Tab or a key that takes the
// keyboard to another control or cell of the window, or to another window of the program; the window or the
// program closing, and the user's Enter or Escape in it, end it too (the cell and the box take those keys
// themselves). Everything else that takes the keyboard takes it for a while: the menu bar (clicked, F10, an
// Alt+letter or Alt alone), a context menu, the window's system menu, a drop-down list, a message box or a
// dialog, another program. The cell or box stays as it was, its text, caret and selection, and the keys go
// into it again as they come back (Escape or Alt where the menu bar holds them, the window active again).

// Whether `now`, where the keyboard is, is a place of the program's windows in the top level window `top`:
// a control or cell of one of its windows. The menu bar, a popup, a message box, a dialog and another
// program are not.
bool keyboardInWindows(const QWidget* now, const QWidget& top);

// Asked as the keyboard leaves `place` (its FocusOut: the focus is where it went already): whether the user
// left it, the keyboard gone to another place of the program's windows.
bool userLeaves(const QWidget& place);

// A typed box as the keyboard leaves it and comes back. The box calls keyboardLeaves in its FocusOut before
// its own handling, and keyboardComesBack in its FocusIn after it:
// - taken for a while, the box's caret and selection come back with the keyboard, as long as its text is
//   the one the user left;
// - left for another window of the program, whose LostFocus may make of the text what it stores ("1." read
//   as 1), the text as typed comes back with the window, caret and selection as left, as long as the box
//   shows what its leave made of it (leftWithWindow); also where the user comes back by a click into the
//   box itself. The window left by a command (a menu, a tool bar button) holds the focus while the box's
//   LostFocus runs: that hold is no move of the user's, and what the box holds is noted before the
//   LostFocus runs (leavingWithWindow);
// - the user's own move into the box (a click, Tab, its access key) places the caret as it always does.
class TypedPlace : public QObject {
public:
    // `typed`: the box's text as the user typed it (a masked box's without its display format).
    TypedPlace(QLineEdit& box, std::function<QString()> typed);

    void keyboardLeaves();
    void keyboardComesBack();

    // Told as the LostFocus of `control` is about to run as its window is left (leaveFocusedControl): the
    // box as the user left it, or as it was when the keyboard went out for a while before (the menu bar).
    static void leavingWithWindow(QWidget& control);
    // Told once the LostFocus of `control` has run as its window was left: the text the box shows now is
    // what the leave made of the user's.
    static void leftWithWindow(QWidget& control);
    // Told once `window` was left for another (after its Deactivate, which may store its record and show
    // it again): what each box left with it shows now is what the leave made of the user's typing.
    static void windowLeft(QWidget& window);
    // Told once the window the user comes back to is back (after its Activate, which may show its record
    // again), with the control its focus is in; and once the GotFocus of `control` has run as the user goes
    // on in it: the text typed, put back as the user came back to the box, is put back once more where the
    // window showed the value stored again.
    static void windowIsBack(QWidget& focus);
    static void entered(QWidget& control);

private:
    struct Left {
        QString typed;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
        // What the window's leave made of the text, once its LostFocus has run.
        std::optional<QString> shownAfterLeave;
        // Left for another window of the program, rather than for a while.
        bool forAnotherWindow = false;
    };

    static TypedPlace* of(QWidget& control);
    Left leftNow() const;
    void putBackUnchanged();
    void putBack();
    void forgetOnUsersMoveElsewhere(QWidget* now);

    QLineEdit& m_box;
    std::function<QString()> m_typed;
    std::optional<Left> m_left;
    // The keyboard left the box and has not come back yet.
    bool m_out = false;
    // The box as the user left it for another window, put back as the user came back, until the box is
    // entered again: its shownAfterLeave is what the window's leave made of the text.
    std::optional<Left> m_putBack;
};

} // namespace vesk::ui

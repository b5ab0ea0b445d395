#pragma once

#include <vector>

#include <QObject>
#include <QPointer>

class QEvent;
class QMdiSubWindow;
class QWidget;

namespace vesk::ui {

// A window's frame (its title bar and border, the buttons that maximize, restore and minimize it, the same
// buttons on the main window's menu bar while it is maximized, a double click on its title bar) moves the
// keyboard focus for reasons of its own: a click on it takes the focus for a moment and gives it back, and a
// change of its size hides the window meanwhile, which sends the focus on to the next control as Tab does
// (a restore leaves it there; a minimize takes it into the frame until the window shows again). None of those
// moves is the user's. While the frame holds the focus so, the controls of its window see no focus event: the
// control the user is in keeps its text, caret and selection, a grid's open cell stays open with its typing,
// no LostFocus or GotFocus runs; once the frame is done (a window minimized: once it shows again), the focus is
// in that control again and the keys typed next go there. The focus going to another window meanwhile (the
// user clicks one while this one is minimized, a message comes up) ends the hold where it stands, and the
// control loses the focus then.
//
// The focus follower (ControlEvents.cpp) owns it and asks it first, before any other part of the program sees
// a focus event or a move of the focus.
class FrameHold : public QObject {
public:
    explicit FrameHold(QObject* parent);

    // An event on its way: true when it goes no further (a focus event of a control whose frame holds the
    // focus; a change of the frame's size, which this has handed to the frame itself).
    bool filter(QObject& watched, QEvent& event);
    // Whether the move of the focus from `old` to `now` is a frame's own.
    bool framesMove(const QWidget* old, const QWidget* now) const;
    // The focus has moved to `now`: a move out of a window held (the user went to another window, a message
    // came up) ends its hold.
    void focusMoved(const QWidget* now);
    // The window is left for another, closed or stores its record by the user's command: its frame is done.
    void release(const QWidget& window);

private:
    struct Hold {
        QPointer<QMdiSubWindow> frame;
        // The control the user is in, which keeps the focus.
        QPointer<QWidget> control;
        // A click on the frame has given the focus back to the control; the signals of its moves are still
        // on their way, and the controls see every focus event again.
        bool returned = false;
    };

    bool focusEvent(QWidget& control, const QEvent& event);
    bool frameChangesSize(QMdiSubWindow& frame, QEvent& event);
    Hold& begin(QMdiSubWindow& frame, QWidget& control);
    // Where the focus is once the frame is done: back in the control, or where it went. A window minimized
    // waits to show again, unless `now`.
    void end(const Hold& hold, bool now);
    void endReturned();
    Hold* holdOf(const QMdiSubWindow* frame);
    // The hold whose frame `control` stands in, while it keeps the focus events from the controls.
    const Hold* heldAround(const QWidget* control) const;

    std::vector<Hold> m_holds;
    // The frame whose change of size is being handled.
    QPointer<QMdiSubWindow> m_changing;
};

} // namespace vesk::ui

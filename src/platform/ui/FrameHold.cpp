#include "platform/ui/FrameHold.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QTimer>

namespace vesk::ui {

namespace {

bool inside(const QWidget* frame, const QWidget* control)
{
    return frame && control && frame->isAncestorOf(control);
}

// A change of the window's size (maximized, restored, minimized), not of its activation, which changes its
// state too.
bool sizeChanges(const QMdiSubWindow& frame, const QEvent& event)
{
    const Qt::WindowStates before = static_cast<const QWindowStateChangeEvent&>(event).oldState();
    const Qt::WindowStates sizes = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    return ((before ^ frame.windowState()) & sizes) != Qt::WindowStates();
}

// The frame a click has just given the focus, taken from the control the focus event leaves: a click on the
// frame, or on a part of the window that takes no focus. (The window's activation also gives its frame the
// focus for a moment, to hand it to the control the window's code chose: that move is the program's.)
QMdiSubWindow* frameClickedFrom(const QWidget& control, const QEvent& event)
{
    if (event.type() != QEvent::FocusOut || static_cast<const QFocusEvent&>(event).reason() != Qt::MouseFocusReason)
        return nullptr;
    auto* frame = qobject_cast<QMdiSubWindow*>(QApplication::focusWidget());
    return inside(frame, &control) ? frame : nullptr;
}

} // namespace

FrameHold::FrameHold(QObject* parent) : QObject(parent) {}

bool FrameHold::filter(QObject& watched, QEvent& event)
{
    switch (event.type()) {
    case QEvent::WindowStateChange: {
        auto* frame = qobject_cast<QMdiSubWindow*>(&watched);
        return frame && frame != m_changing && sizeChanges(*frame, event) && frameChangesSize(*frame, event);
    }
    case QEvent::FocusOut:
    case QEvent::FocusIn:
    case QEvent::FocusAboutToChange:
        return watched.isWidgetType() && focusEvent(static_cast<QWidget&>(watched), event);
    default:
        return false;
    }
}

bool FrameHold::focusEvent(QWidget& control, const QEvent& event)
{
    // A click's moves are over once another move begins.
    endReturned();
    if (QMdiSubWindow* frame = frameClickedFrom(control, event); frame && !holdOf(frame))
        begin(*frame, control);
    const Hold* held = heldAround(&control);
    if (!held)
        return false;
    // Back in the control after a click on the frame, which has changed no size: the control never lost it.
    if (event.type() == QEvent::FocusIn && &control == held->control && held->frame != m_changing)
        holdOf(held->frame)->returned = true;
    return true;
}

bool FrameHold::framesMove(const QWidget* old, const QWidget* now) const
{
    return std::any_of(m_holds.begin(), m_holds.end(), [old, now](const Hold& hold) {
        if (!hold.frame)
            return false;
        if (hold.returned)
            return old == hold.frame || now == hold.frame;
        return now == hold.frame || inside(hold.frame, now);
    });
}

void FrameHold::focusMoved(const QWidget* now)
{
    if (!now)
        return;
    for (const Hold& hold : std::vector<Hold>(m_holds))
        if (!hold.returned && hold.frame && now != hold.frame && !inside(hold.frame, now))
            end(hold, true);
}

void FrameHold::release(const QWidget& window)
{
    for (const Hold& hold : std::vector<Hold>(m_holds))
        if (hold.frame && (hold.frame == &window || inside(hold.frame, &window)))
            end(hold, true);
}

bool FrameHold::frameChangesSize(QMdiSubWindow& frame, QEvent& event)
{
    Hold* hold = holdOf(&frame);
    if (hold) {
        hold->returned = false;
    } else if (QWidget* focus = QApplication::focusWidget(); inside(&frame, focus)) {
        hold = &begin(frame, *focus);
    } else {
        // A window whose frame has the focus itself (minimized), or that has none, keeps no control.
        return false;
    }
    // The frame acts on the change now (it hides the window, changes its size and shows it again), and is
    // done when it returns.
    {
        const QScopedValueRollback<QPointer<QMdiSubWindow>> changing(m_changing, &frame);
        QCoreApplication::sendEvent(&frame, &event);
    }
    if (const Hold* changed = holdOf(&frame))
        end(*changed, false);
    return true;
}

FrameHold::Hold& FrameHold::begin(QMdiSubWindow& frame, QWidget& control)
{
    m_holds.push_back({&frame, &control, false});
    // A click on the frame that gives the focus back at once is over with its moves; one that does not, once
    // it has been handled whole.
    QTimer::singleShot(0, this, [this, framed = QPointer<QMdiSubWindow>(&frame)] {
        if (const Hold* hold = holdOf(framed); hold && framed != m_changing)
            end(*hold, false);
    });
    return m_holds.back();
}

void FrameHold::end(const Hold& ending, bool now)
{
    const Hold hold = ending;
    if (!now && !hold.returned && hold.frame && (hold.frame->isMinimized() || !hold.frame->isVisible()))
        return;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const bool focusInWindow = focus && (focus == hold.frame || inside(hold.frame, focus));
    // Back into the control the user is in, still held: the control sees nothing of the frame's moves.
    if (!hold.returned && focusInWindow && hold.control && hold.control->isVisible() &&
        hold.control->isEnabled() && focus != hold.control)
        hold.control->setFocus(Qt::OtherFocusReason);
    std::erase_if(m_holds, [&](const Hold& kept) { return kept.frame == hold.frame || !kept.frame; });
    if (hold.returned || !hold.control || QApplication::focusWidget() == hold.control)
        return;
    // The focus went elsewhere meanwhile (another window, a message, another program): the control loses it
    // now, as it would have then.
    const bool otherWindow = !focus || focus->window() != hold.control->window();
    QFocusEvent left(QEvent::FocusOut, otherWindow ? Qt::ActiveWindowFocusReason : Qt::OtherFocusReason);
    QCoreApplication::sendEvent(hold.control, &left);
    // A control of the window the frame gave the focus to, where the control the user was in is gone or
    // hidden: it takes the focus as from the program, with the events of such a move.
    if (focusInWindow && focus && focus != hold.frame && QApplication::focusWidget() == focus) {
        focus->clearFocus();
        focus->setFocus(Qt::OtherFocusReason);
    }
}

void FrameHold::endReturned()
{
    std::erase_if(m_holds, [](const Hold& hold) { return hold.returned || !hold.frame; });
}

FrameHold::Hold* FrameHold::holdOf(const QMdiSubWindow* frame)
{
    const auto found =
        std::find_if(m_holds.begin(), m_holds.end(), [frame](const Hold& hold) { return frame && hold.frame == frame; });
    return found != m_holds.end() ? &*found : nullptr;
}

const FrameHold::Hold* FrameHold::heldAround(const QWidget* control) const
{
    const auto found = std::find_if(m_holds.begin(), m_holds.end(), [control](const Hold& hold) {
        return !hold.returned && inside(hold.frame, control);
    });
    return found != m_holds.end() ? &*found : nullptr;
}

} // namespace vesk::ui

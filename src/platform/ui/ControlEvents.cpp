#include "platform/ui/ControlEvents.h"

#include <map>
#include <optional>
#include <utility>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QShortcutEvent>
#include <QWidget>
#include <QWindow>

#include "platform/ui/Form.h"
#include "platform/ui/FrameHold.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedPlace.h"
#include "platform/ui/Workspace.h"

namespace vesk::ui {

namespace {

class ControlEventHandlers : public QObject {
public:
    explicit ControlEventHandlers(QWidget* control) : QObject(control), m_control(control) {}

    static ControlEventHandlers* find(const QWidget* control)
    {
        if (!control)
            return nullptr;
        for (QObject* child : control->children())
            if (auto* handlers = dynamic_cast<ControlEventHandlers*>(child))
                return handlers;
        return nullptr;
    }

    static ControlEventHandlers& of(QWidget* control)
    {
        if (ControlEventHandlers* found = find(control))
            return *found;
        return *new ControlEventHandlers(control);
    }

    FocusHandler gotFocus;
    FocusHandler lostFocus;
    FocusHandler dblClick;
    MouseHandler mouseUp;

    // The mouse reaches a scrolling control (a text box of several lines) through its viewport.
    void watchMouse()
    {
        if (m_watchingMouse)
            return;
        m_watchingMouse = true;
        auto* scrolling = qobject_cast<QAbstractScrollArea*>(m_control);
        (scrolling ? scrolling->viewport() : m_control)->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick && dblClick) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                runGuarded(m_control, dblClick);
        } else if (event->type() == QEvent::MouseButtonRelease && mouseUp) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int button = mouse->button() == Qt::LeftButton     ? 1
                               : mouse->button() == Qt::RightButton  ? 2
                               : mouse->button() == Qt::MiddleButton ? 4
                                                                     : 0;
            const QPointF place = mouse->position();
            const int shift = vbShiftState(mouse->modifiers());
            runGuarded(m_control, [&] {
                mouseUp(button, shift, pixelsToTwips(qRound(place.x())), pixelsToTwips(qRound(place.y())));
            });
        }
        return false;
    }

private:
    QWidget* m_control;
    bool m_watchingMouse = false;
};

// One listener for the whole program: Qt tells it every move of the focus with both ends. It keeps, for
// each window, the control the window had the focus in last and how far that control is entered, so that
// each control raises its GotFocus once as it is entered and its LostFocus once as it is left:
// - a move inside the active window leaves the control left (LostFocus, when it was entered) and enters
//   the control the focus is in (GotFocus);
// - a control the focus goes on to while the LostFocus of the control left shows a message (or another
//   window) is not entered yet: the focus coming back to it from the message raises its GotFocus, once;
// - a window left for another, closed or storing its record leaves its control (leaveFocusedControl): the
//   control is entered again when the user types or clicks into it; the focus coming back to it with its
//   window raises nothing, and the focus moving on from it only enters the next control;
// - the focus that comes into a window before the window is made the active one (a click into a window
//   that was not active, a window shown) is followed once the workspace has made it active
//   (followActivatedWindow): the window left is left first, then the window entered raises its events.
// A box whose LostFocus says refuseLeaving, whatever took the focus from it, is the refused box: see
// Refusal below for where the focus goes then.
class FocusFollower : public QObject {
public:
    static FocusFollower* instance()
    {
        static QPointer<FocusFollower> follower;
        if (!follower && qApp) {
            follower = new FocusFollower(qApp);
            connect(qApp, &QApplication::focusChanged, follower.data(), &FocusFollower::focusChanged);
            qApp->installEventFilter(follower.data());
        }
        return follower.data();
    }

    static void runGotFocus(QWidget* control)
    {
        if (ControlEventHandlers* handlers = ControlEventHandlers::find(control);
            handlers && handlers->gotFocus)
            runGuarded(control, handlers->gotFocus);
    }

    void enterAgain(QWidget* control)
    {
        if (const Form* window = formOf(control)) {
            Followed& followed = m_followed[window];
            followed.last = control;
            followed.state = Entry::Entering;
        }
        enter(control);
    }

    void followActivatedWindow(const Form& window)
    {
        QWidget* now = QApplication::focusWidget();
        if (now && window.isAncestorOf(now))
            follow(window, now);
    }

    bool leave(Form& window);
    bool leaveDeferred(Form& window);

    // Said while a box is being left: the box refuses, whichever box the words were about.
    void refuseLeaving()
    {
        if (m_leaving.box)
            m_leaving.refused = true;
    }

    void deferLeaving(QWidget* box, const QWidget* part)
    {
        // A box left with its window decides there and then: it has nothing to defer to.
        const Form* window = formOf(box);
        if (!window || !part || (m_leaving.withWindow && box == m_leaving.box))
            return;
        Followed& followed = m_followed[window];
        followed.deferred = box;
        followed.deferredTo = part;
    }

    void dropDeferredLeaving(const QWidget* box)
    {
        for (auto& [window, followed] : m_followed)
            if (followed.deferred == box) {
                followed.deferred = nullptr;
                followed.deferredTo = nullptr;
            }
    }

    // A button pressed by its access key: the user acts, and the window's control is left first.
    bool leaveForButton(QWidget& button)
    {
        userActsIn(button);
        Form* window = formOf(&button);
        return !window || awaitsActivation(*window) || leave(*window);
    }

    bool userMovedFocusTo(const QWidget* now) const { return movedByUser(now); }

    bool beingLeftWithItsWindow(const QWidget& control) const
    {
        return m_leaving.withWindow && m_leaving.box == &control;
    }

    // Whether the move of the focus from `old` to `now` is a window frame's own (FrameHold.h).
    bool framesMove(const QWidget* old, const QWidget* now) const { return m_frames->framesMove(old, now); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The frame's own moves of the focus reach no control, nor any of the rules below.
        if (m_frames->filter(*watched, *event))
            return true;
        switch (event->type()) {
        case QEvent::FocusIn:
            if (watched->isWidgetType())
                focusMoved(static_cast<QWidget&>(*watched), static_cast<QFocusEvent*>(event)->reason());
            return false;
        case QEvent::Shortcut: {
            // A button pressed by its access key leaves the control the user is in first, as a click on it
            // does; a control that refuses its text keeps the window, and the button is not pressed. A key
            // that several controls share only moves the focus, which leaves the control as Tab does.
            auto* button = qobject_cast<QAbstractButton*>(watched);
            if (button && !static_cast<QShortcutEvent*>(event)->isAmbiguous() && button->isEnabled())
                return !leaveForButton(*button);
            return false;
        }
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return keyOrClick(*watched, *event);
        default:
            return false;
        }
    }

private:
    using QObject::QObject;

    enum class Entry {
        // The focus came to the control and its GotFocus has not run yet (the LostFocus of the control
        // left runs first).
        Entering,
        // The control's GotFocus is owed: the focus went to a message as the control was entered.
        Owed,
        Entered,
        // The control was left as its window was left, closed or stored its record.
        Left
    };
    struct Followed {
        QPointer<QWidget> last;
        Entry state = Entry::Entered;
        // A box whose LostFocus deferred its text to a part of the window that serves it (its pick list),
        // while the focus is in that part: it is left again as the focus or the window leaves the part.
        QPointer<QWidget> deferred;
        QPointer<const QWidget> deferredTo;
    };

    // The box whose LostFocus is running, and whether it said refuseLeaving meanwhile. `withWindow`: the
    // box is left with its window (leaveFocusedControl), which holds the focus meanwhile.
    struct BoxLeaving {
        QPointer<QWidget> box;
        QPointer<Form> withWindow;
        bool refused = false;
    };

    // A box whose leaving was refused in words, whatever took the focus from it (a click or a key onto a
    // button, the close box, Exit, Close All, a menu, another window, the window system), unless the focus
    // went on by Tab or into another box (focusGoesOn): the box keeps the focus of its window, still entered,
    // with the user's text, and the keys typed next go into it, until the user types or clicks in the
    // program's windows again. The refusal is told once meanwhile.
    struct Refusal {
        QPointer<QWidget> box;
        // The control a click was giving the focus to as the box refused, until the click reaches it.
        QPointer<QWidget> clicked;
        std::optional<quint64> clickedAt;
    };

    static bool awaitsActivation(const Form& window)
    {
        const Workspace* workspace = Workspace::current();
        return workspace && workspace->awaitsActivation(window);
    }

    void focusChanged(QWidget* old, QWidget* now)
    {
        if (m_frames->framesMove(old, now))
            return;
        m_frames->focusMoved(now);
        const Form* window = formOf(now);
        if (!window)
            return;
        // The moves of a leave in progress: the window holding the focus, and the focus back in the control.
        if (m_leaving.withWindow && (now == m_leaving.box || now == m_leaving.withWindow))
            return;
        if (focusComesBackToRefusedBox(*window, now))
            return;
        if (awaitsActivation(*window))
            return;
        follow(*window, now);
    }

    // The last move of the focus, and what made it: a click, a key (Tab, an access key) or the program.
    void focusMoved(QWidget& control, Qt::FocusReason reason)
    {
        m_focusedLast = &control;
        m_focusedLastBy = reason;
        if (reason == Qt::MouseFocusReason)
            m_clickedInto = &control;
    }

    // A key pressed or a click, wherever it goes. True: the event goes no further.
    bool keyOrClick(QObject& watched, QEvent& event)
    {
        if (const std::optional<bool> stopped = refusedClickArrives(watched, event))
            return *stopped;
        m_tabPressed =
            event.type() == QEvent::KeyPress && (static_cast<QKeyEvent&>(event).key() == Qt::Key_Tab ||
                                                 static_cast<QKeyEvent&>(event).key() == Qt::Key_Backtab);
        userActsIn(watched);
        m_focusedLast = nullptr;
        m_clickedInto = nullptr;
        if (!watched.isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(&watched);
        const Form* window = formOf(widget);
        if (!window || awaitsActivation(*window))
            return false;
        // The user goes on in a control left with its window: it is entered again before it takes the key
        // or the click.
        if (const auto found = m_followed.find(window);
            found != m_followed.end() && found->second.state == Entry::Left && found->second.last &&
            (found->second.last == widget || found->second.last->isAncestorOf(widget))) {
            found->second.state = Entry::Entering;
            enter(found->second.last);
        }
        return false;
    }

    // A click, Tab or an access key: the user puts the focus where it goes. A move the program or the
    // window system makes for reasons of its own (a control hidden or disabled with the focus in it sends the
    // focus on as Tab does) is not the user's.
    bool movedByUser(const QWidget* now) const
    {
        if (now != m_focusedLast)
            return false;
        switch (m_focusedLastBy) {
        case Qt::MouseFocusReason:
        case Qt::ShortcutFocusReason:
            return true;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            return m_tabPressed;
        default:
            return false;
        }
    }

    // The control a click is giving the focus to, before the click itself reaches it, if any (a window's
    // frame clicked gives the focus on to the window's control).
    QWidget* clickedInto() const { return m_clickedInto.data(); }

    // The refused box's steps, in a user's words.

    // The box refuses: it keeps the focus of its window, still entered, with the user's text, and what the
    // user types next goes into it. The focus goes back into it now where `moveFocus`. `clicked`: the
    // control a click was giving the focus to; the click, refused, presses nothing.
    void boxRefuses(const Form& window, QWidget& box, QWidget* clicked, bool moveFocus)
    {
        Followed& followed = m_followed[&window];
        followed.last = &box;
        followed.state = Entry::Entered;
        m_refusal = {&box, nullptr, std::nullopt};
        if (clicked && clicked != &box && !box.isAncestorOf(clicked))
            m_refusal.clicked = clicked;
        if (moveFocus && box.window()->focusWidget() != &box)
            box.setFocus(Qt::OtherFocusReason);
    }

    // Asked again before the user acts (the next step of the same command, the window system), the box
    // refuses without a word.
    bool refusedAlready(const QWidget* box) const { return box && box == m_refusal.box; }

    // The focus goes on from the box refused when the user moved it by Tab, or when it went into another
    // box (a click, an access key, the program's own move): what is typed next goes where it landed. Onto a
    // button (a click, an access key), or moved on as by Tab with no Tab pressed (a control hidden or
    // disabled with the focus in it), it comes back into the box.
    bool focusGoesOn(const QWidget* now) const
    {
        if (now == m_focusedLast &&
            (m_focusedLastBy == Qt::TabFocusReason || m_focusedLastBy == Qt::BacktabFocusReason))
            return m_tabPressed;
        return !qobject_cast<const QAbstractButton*>(now);
    }

    // The focus coming to another control of the refused box's window before the user acts again, not by
    // the user (the window system activating the window as the refusal's message closes, the workspace
    // giving the window the control it had the focus in last): it goes on into the box, which stays
    // entered. A box hidden meanwhile (its window minimized) takes it once it shows again.
    bool focusComesBackToRefusedBox(const Form& window, QWidget* now)
    {
        QWidget* box = m_refusal.box;
        if (!box || now == box || m_leaving.withWindow || !window.isAncestorOf(box))
            return false;
        if (movedByUser(now) || window.isUnloading() || !box->isEnabled()) {
            m_refusal = {};
            return false;
        }
        Followed& followed = m_followed[&window];
        followed.last = box;
        followed.state = Entry::Entered;
        box->setFocus(Qt::OtherFocusReason);
        return true;
    }

    // The click the refusal met reaches the control clicked once the refusal has been told, and the
    // control's parents as the control passes it on: it is the act just refused, not a new one, and a
    // button it reaches is not pressed. Empty for any other key or click; else whether the event goes no
    // further.
    std::optional<bool> refusedClickArrives(const QObject& watched, const QEvent& event)
    {
        if (event.type() != QEvent::MouseButtonPress || !m_refusal.clicked || !watched.isWidgetType())
            return std::nullopt;
        const quint64 at = static_cast<const QMouseEvent&>(event).timestamp();
        if (m_refusal.clickedAt)
            return *m_refusal.clickedAt == at ? std::optional<bool>(false) : std::nullopt;
        const auto& widget = static_cast<const QWidget&>(watched);
        if (&widget != m_refusal.clicked && !m_refusal.clicked->isAncestorOf(&widget))
            return std::nullopt;
        m_refusal.clickedAt = at;
        return qobject_cast<QAbstractButton*>(m_refusal.clicked.data()) != nullptr;
    }

    // The user types or clicks in the program's windows again (a message's keys and clicks are no such
    // act): the refusal is over. The focus goes where the user puts it, and the box left anew asks again.
    void userActsIn(const QObject& watched)
    {
        if (!m_refusal.box || sentIntoWindow(*m_refusal.box->window(), watched))
            m_refusal = {};
    }

    // Runs the LostFocus of `box` as the box is left; true when it refused (said refuseLeaving). Left
    // `withWindow`, the window holds the focus while it runs where `holdFocus`, so that a handler putting
    // the focus back into a control of the window is seen.
    bool leftRefusing(QWidget* box, Form* withWindow = nullptr, bool holdFocus = false)
    {
        ControlEventHandlers* handlers = ControlEventHandlers::find(box);
        if (!handlers || !handlers->lostFocus)
            return false;
        const BoxLeaving previous = std::exchange(m_leaving, BoxLeaving{box, withWindow, false});
        const auto restore = qScopeGuard([&] { m_leaving = previous; });
        if (withWindow && holdFocus)
            withWindow->setFocus(Qt::OtherFocusReason);
        runGuarded(box, handlers->lostFocus);
        return m_leaving.refused;
    }

    // A box that deferred its text to the part of the window the focus was in: the focus back in the box
    // enters it as usual; a move inside the part keeps it deferred; a move anywhere else in the window
    // leaves it now (returned).
    static QPointer<QWidget> deferredBoxLeft(Followed& followed, const QWidget* now)
    {
        if (!followed.deferred ||
            (followed.deferredTo && followed.deferredTo->isAncestorOf(now) && followed.deferred != now))
            return nullptr;
        QPointer<QWidget> left = followed.deferred != now ? followed.deferred : nullptr;
        followed.deferred = nullptr;
        followed.deferredTo = nullptr;
        return left;
    }

    void follow(const Form& window, QWidget* now)
    {
        std::erase_if(m_followed, [](const auto& entry) { return entry.second.last.isNull(); });
        Followed& followed = m_followed[&window];
        if (followed.last == now) {
            if (followed.state == Entry::Owed) {
                followed.state = Entry::Entering;
                enter(now);
            }
            return;
        }
        const QPointer<QWidget> left = followed.state == Entry::Entered ? followed.last : nullptr;
        const QPointer<QWidget> deferredLeft = deferredBoxLeft(followed, now);
        const QPointer<QWidget> clicked = clickedInto();
        // Read before the control left says anything: a message's keys and clicks are no move of the user's.
        const bool goesOn = focusGoesOn(now);
        // Whatever the control left was owed goes with it: the control entered starts afresh.
        followed.last = now;
        followed.state = Entry::Entering;
        // The handlers of the control left may move the focus again; the control entered is asked for by
        // its pointer afterwards, in case they removed it. The control left, then a box whose text waited
        // in the part the focus was in, decide.
        const QPointer<QWidget> entered(now);
        QPointer<QWidget> refused;
        if (left && leftRefusing(left))
            refused = left;
        if (deferredLeft && entered && stillEntering(window, entered) && leftRefusing(deferredLeft))
            refused = deferredLeft;
        // A LostFocus that moved the focus on to another control: that move raised the events.
        if (!entered || !stillEntering(window, entered))
            return;
        if (refused && !goesOn && refused->isEnabled()) {
            boxRefuses(window, *refused, clicked, true);
            return;
        }
        if (entered->hasFocus()) {
            enter(entered);
            return;
        }
        // The focus is in another window (a message the handler showed): the control is entered when the
        // focus comes back to it, unless it moves on to another control of this window meanwhile.
        m_followed[&window].state = Entry::Owed;
    }

    // The focus that came to the control is still the window's last move: no handler moved it on.
    bool stillEntering(const Form& window, const QWidget* control) const
    {
        const auto found = m_followed.find(&window);
        return found != m_followed.end() && found->second.last == control &&
               found->second.state == Entry::Entering;
    }

    // Runs the GotFocus of the control the window's focus came to; entered once it has run, unless the
    // focus moved on meanwhile.
    void enter(QWidget* control)
    {
        QPointer<QWidget> entered(control);
        runGotFocus(control);
        if (!entered)
            return;
        TypedPlace::entered(*entered);
        if (const auto found = m_followed.find(formOf(entered)); found != m_followed.end() &&
                                                                 found->second.last == entered &&
                                                                 found->second.state == Entry::Entering)
            found->second.state = Entry::Entered;
    }

    enum class Leaving { Gone, Left, Kept };
    Leaving leaveWithWindow(Form& window, const QPointer<QWidget>& box, bool holdFocus);

    FrameHold* m_frames = new FrameHold(this);
    std::map<const Form*, Followed> m_followed;
    BoxLeaving m_leaving;
    Refusal m_refusal;
    // The control the focus went to last, and why, and the one a click gave it to, until the user's next
    // key or click; whether that key was Tab.
    QPointer<QWidget> m_focusedLast;
    Qt::FocusReason m_focusedLastBy = Qt::OtherFocusReason;
    QPointer<QWidget> m_clickedInto;
    bool m_tabPressed = false;
};

// Runs the LostFocus of `box` as its window is left. With `holdFocus` the window itself holds the focus
// while it runs. Kept: the handler refused in words, or put the focus back into a control of the window
// (the window's own focus is read, the main window's also while a message it showed has left the main
// window inactive).
FocusFollower::Leaving FocusFollower::leaveWithWindow(Form& window, const QPointer<QWidget>& box,
                                                      bool holdFocus)
{
    const bool refused = leftRefusing(box, &window, holdFocus);
    if (!box)
        return Leaving::Gone;
    QWidget* focus = window.window()->focusWidget();
    const bool focusPutBack = focus && focus != &window && window.isAncestorOf(focus);
    return refused || focusPutBack ? Leaving::Kept : Leaving::Left;
}

bool FocusFollower::leaveDeferred(Form& window)
{
    const auto found = m_followed.find(&window);
    if (found == m_followed.end() || !found->second.deferred)
        return true;
    const QPointer<QWidget> box = std::exchange(found->second.deferred, nullptr);
    found->second.deferredTo = nullptr;
    ControlEventHandlers* handlers = ControlEventHandlers::find(box);
    if (!handlers || !handlers->lostFocus)
        return true;
    const QPointer<QWidget> clicked = clickedInto();
    QWidget& topLevel = *window.window();
    // The control of the part the focus is in, which the box deferred to.
    QPointer<QWidget> holder = topLevel.focusWidget();
    if (holder && (holder == &window || !window.isAncestorOf(holder)))
        holder = nullptr;
    // The window holds the focus while the box's LostFocus runs: the box is left with its window now, not
    // for the part, and decides.
    const Leaving left = leaveWithWindow(window, box, holder != nullptr);
    if (left == Leaving::Gone)
        return true;
    if (left == Leaving::Kept) {
        // The box takes the focus back from the part, still entered, with the text for the user to mend.
        boxRefuses(window, *box, clicked, true);
        return false;
    }
    if (holder && topLevel.focusWidget() == &window)
        holder->setFocus(Qt::OtherFocusReason);
    return true;
}

bool FocusFollower::leave(Form& window)
{
    // The user leaves the window, closes it or stores its record: a frame holding its focus is done.
    m_frames->release(window);
    // A box that deferred its text to the part the focus is in decides first.
    if (!leaveDeferred(window))
        return false;
    const auto found = m_followed.find(&window);
    if (found == m_followed.end() || !found->second.last || found->second.state != Entry::Entered)
        return true;
    QPointer<QWidget> control = found->second.last;
    if (refusedAlready(control))
        return false;
    ControlEventHandlers* handlers = ControlEventHandlers::find(control);
    if (!handlers || !handlers->lostFocus)
        return true;
    found->second.state = Entry::Left;
    QWidget& topLevel = *window.window();
    const bool hadFocus = control->hasFocus();
    const QPointer<QWidget> clicked = clickedInto();
    TypedPlace::leavingWithWindow(*control);
    // As Tab does, the control loses the focus while its LostFocus runs (a masked box shows its format).
    const Leaving left = leaveWithWindow(window, control, hadFocus);
    if (left == Leaving::Gone)
        return true;
    if (left == Leaving::Kept) {
        // Back into the control from the window's hold, or from the control of the window the focus came
        // to meanwhile; the focus gone to another window comes back with the window kept.
        const QWidget* focus = topLevel.focusWidget();
        boxRefuses(window, *control, clicked, focus && (focus == &window || window.isAncestorOf(focus)));
        return false;
    }
    // Out of the window's hold, back into the control: still the leave's own move.
    if (hadFocus && topLevel.focusWidget() == &window) {
        const BoxLeaving previous = std::exchange(m_leaving, BoxLeaving{control, &window, false});
        const auto restore = qScopeGuard([&] { m_leaving = previous; });
        control->setFocus(Qt::OtherFocusReason);
    }
    TypedPlace::leftWithWindow(*control);
    return true;
}

} // namespace

bool frameMovesFocus(const QWidget* old, const QWidget* now)
{
    const FocusFollower* follower = FocusFollower::instance();
    return follower && follower->framesMove(old, now);
}

bool sentIntoWindow(const QWidget& top, const QObject& watched)
{
    if (&watched == &top || &watched == static_cast<const QObject*>(top.windowHandle()))
        return true;
    return watched.isWidgetType() && static_cast<const QWidget&>(watched).window() == &top;
}

bool beingLeftWithItsWindow(const QWidget& control)
{
    const FocusFollower* follower = FocusFollower::instance();
    return follower && follower->beingLeftWithItsWindow(control);
}

bool focusMovedByUser(const QWidget* now)
{
    const FocusFollower* follower = FocusFollower::instance();
    return follower && now && follower->userMovedFocusTo(now);
}

bool leaveFocusedControl(Form& window)
{
    FocusFollower* follower = FocusFollower::instance();
    return !follower || follower->leave(window);
}

void refuseLeaving()
{
    if (FocusFollower* follower = FocusFollower::instance())
        follower->refuseLeaving();
}

void deferLeaving(QWidget* box, const QWidget* part)
{
    if (FocusFollower* follower = FocusFollower::instance())
        follower->deferLeaving(box, part);
}

void dropDeferredLeaving(const QWidget* box)
{
    if (FocusFollower* follower = FocusFollower::instance())
        follower->dropDeferredLeaving(box);
}

bool leaveForButton(QWidget& button)
{
    FocusFollower* follower = FocusFollower::instance();
    return !follower || follower->leaveForButton(button);
}

void followActivatedWindow(const Form& window)
{
    if (FocusFollower* follower = FocusFollower::instance())
        follower->followActivatedWindow(window);
}

void onGotFocus(QWidget* control, FocusHandler handler)
{
    FocusFollower::instance();
    ControlEventHandlers::of(control).gotFocus = std::move(handler);
}

void onLostFocus(QWidget* control, FocusHandler handler)
{
    FocusFollower::instance();
    ControlEventHandlers::of(control).lostFocus = std::move(handler);
}

void enterAgain(QWidget* control)
{
    if (FocusFollower* follower = FocusFollower::instance())
        follower->enterAgain(control);
    else
        FocusFollower::runGotFocus(control);
}

void onDblClick(QWidget* control, FocusHandler handler)
{
    ControlEventHandlers& handlers = ControlEventHandlers::of(control);
    handlers.dblClick = std::move(handler);
    handlers.watchMouse();
}

void onMouseUp(QWidget* control, MouseHandler handler)
{
    ControlEventHandlers& handlers = ControlEventHandlers::of(control);
    handlers.mouseUp = std::move(handler);
    handlers.watchMouse();
}

} // namespace vesk::ui

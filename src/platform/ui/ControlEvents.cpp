#include "platform/ui/ControlEvents.h"

#include <map>
#include <optional>
#include <utility>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QShortcutEvent>
#include <QWidget>
#include <QWindow>

#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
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

    enum class Leaving { Gone, Left, Kept };
    Leaving runLeaving(Form& window, const QPointer<QWidget>& control, const std::function<void()>& lostFocus,
                       bool holdFocus);

    void refuseLeaving(const QWidget* control)
    {
        if (!control)
            return;
        m_saidRefusing = control;
        if (control == m_leaving)
            m_refusalSaid = true;
    }

    void deferLeaving(QWidget* box, const QWidget* part)
    {
        // A box left with its window decides there and then: it has nothing to defer to.
        const Form* window = formOf(box);
        if (!window || !part || box == m_leaving)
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
        m_refused = nullptr;
        Form* window = formOf(&button);
        return !window || awaitsActivation(*window) || leave(*window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // The last move of the focus, and what made it: a click, a key (Tab, an access key) or the program.
        if (type == QEvent::FocusIn && watched->isWidgetType()) {
            m_focusedLast = static_cast<QWidget*>(watched);
            m_focusedLastBy = static_cast<QFocusEvent*>(event)->reason();
            if (m_focusedLastBy == Qt::MouseFocusReason)
                m_clickedInto = m_focusedLast;
            return false;
        }
        // A button pressed by its access key leaves the control the user is in first, as a click on it
        // does; a control that refuses its text keeps the window, and the button is not pressed. A key
        // that several controls share only moves the focus, which leaves the control as Tab does.
        if (type == QEvent::Shortcut && watched->isWidgetType()) {
            auto* button = qobject_cast<QAbstractButton*>(watched);
            if (button && !static_cast<QShortcutEvent*>(event)->isAmbiguous() && button->isEnabled())
                return !leaveForButton(*button);
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress &&
            type != QEvent::MouseButtonDblClick)
            return false;
        // The click whose focus a box refused reaches the control clicked once the refusal is over, and the
        // control's parents as the control passes it on: it is the act just refused, not a new one, and a
        // button it reaches is not pressed.
        bool refused = false;
        if (type == QEvent::MouseButtonPress && m_refusingClick && watched->isWidgetType()) {
            const quint64 at = static_cast<QMouseEvent*>(event)->timestamp();
            if (m_refusingClickAt)
                refused = *m_refusingClickAt == at;
            else if (watched == m_refusingClick ||
                     m_refusingClick->isAncestorOf(static_cast<QWidget*>(watched))) {
                refused = true;
                m_refusingClickAt = at;
                if (qobject_cast<QAbstractButton*>(m_refusingClick.data()))
                    return true;
            }
        }
        if (!refused) {
            m_refusingClick = nullptr;
            m_refusingClickAt.reset();
            // The user acts again in the program's windows (a message's keys and clicks are no such act):
            // the focus goes where the user puts it, and a refusal told for a control is told again when
            // the window is left anew.
            if (m_returnTo && actsIn(*m_returnTo->window(), *watched))
                m_returnTo = nullptr;
            m_refused = nullptr;
        }
        m_focusedLast = nullptr;
        m_clickedInto = nullptr;
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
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

    static bool awaitsActivation(const Form& window)
    {
        const Workspace* workspace = Workspace::current();
        return workspace && workspace->awaitsActivation(window);
    }

    void focusChanged(QWidget*, QWidget* now)
    {
        const Form* window = formOf(now);
        if (!window)
            return;
        // The moves of a leave in progress: the window holding the focus, and the focus back in the control.
        if (m_leaving && (now == m_leaving || now == m_leavingWindow))
            return;
        if (returnToRefusingBox(*window, now))
            return;
        if (awaitsActivation(*window))
            return;
        follow(*window, now);
    }

    // A click, Tab or an access key: the user puts the focus where it goes.
    bool movedByUser(const QWidget* now) const
    {
        return now == m_focusedLast &&
               (m_focusedLastBy == Qt::MouseFocusReason || m_focusedLastBy == Qt::TabFocusReason ||
                m_focusedLastBy == Qt::BacktabFocusReason || m_focusedLastBy == Qt::ShortcutFocusReason);
    }

    // The control a click is giving the focus to, before the click itself reaches it, if any (a window's
    // frame clicked gives the focus on to the window's control).
    QWidget* clickedInto() const { return m_clickedInto.data(); }

    // The user's keys and clicks into the top level window `top` (its own window system window included).
    static bool actsIn(const QWidget& top, const QObject& watched)
    {
        if (&watched == &top || &watched == static_cast<const QObject*>(top.windowHandle()))
            return true;
        return watched.isWidgetType() && static_cast<const QWidget&>(watched).window() == &top;
    }

    // The focus coming to another control of the window whose box refused to be left, before the user
    // acts again, and not by the user (the window system activating the window as the refusal's message
    // closes, the workspace giving the window the control it had the focus in last): it goes on into the
    // box, which stays entered.
    bool returnToRefusingBox(const Form& window, QWidget* now)
    {
        if (!m_returnTo || now == m_returnTo || m_leaving || !window.isAncestorOf(m_returnTo))
            return false;
        if (movedByUser(now) || window.isUnloading() || !m_returnTo->isVisible() ||
            !m_returnTo->isEnabled()) {
            m_returnTo = nullptr;
            return false;
        }
        Followed& followed = m_followed[&window];
        followed.last = m_returnTo;
        followed.state = Entry::Entered;
        m_returnTo->setFocus(Qt::OtherFocusReason);
        return true;
    }

    // A box that refused its text keeps the focus of its window, still entered, with the user's text: what
    // the user types next goes into it. The focus goes back into it now where `moveFocus`, and whenever
    // something other than the user gives another control of the window the focus before the user acts
    // again. `clicked`: the control a click was giving the focus to; the click, refused, presses no button.
    void keepInBox(const Form& window, QWidget& box, QWidget* clicked, bool moveFocus)
    {
        Followed& followed = m_followed[&window];
        followed.last = &box;
        followed.state = Entry::Entered;
        m_returnTo = &box;
        if (clicked && clicked != &box && !box.isAncestorOf(clicked)) {
            m_refusingClick = clicked;
            m_refusingClickAt.reset();
        }
        if (moveFocus && box.window()->focusWidget() != &box)
            box.setFocus(Qt::OtherFocusReason);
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
        QPointer<QWidget> left = followed.last;
        const bool leftWasEntered = followed.state == Entry::Entered;
        const bool byTab = now == m_focusedLast && (m_focusedLastBy == Qt::TabFocusReason ||
                                                    m_focusedLastBy == Qt::BacktabFocusReason);
        const QPointer<QWidget> clicked = clickedInto();
        // A box that deferred its text to the part of the window the focus was in: the focus back in the
        // box enters it as usual; a move inside the part keeps it deferred; a move anywhere else in the
        // window leaves it now.
        QPointer<QWidget> deferredLeft;
        if (followed.deferred &&
            !(followed.deferredTo && followed.deferredTo->isAncestorOf(now) && followed.deferred != now)) {
            if (followed.deferred != now)
                deferredLeft = followed.deferred;
            followed.deferred = nullptr;
            followed.deferredTo = nullptr;
        }
        // Whatever the control left was owed goes with it: the control entered starts afresh.
        followed.last = now;
        followed.state = Entry::Entering;
        // The handlers of the control left may move the focus again; the control entered is asked for by
        // its pointer afterwards, in case they removed it.
        QPointer<QWidget> entered(now);
        m_saidRefusing = nullptr;
        if (leftWasEntered)
            if (ControlEventHandlers* handlers = ControlEventHandlers::find(left);
                handlers && handlers->lostFocus)
                runGuarded(left, handlers->lostFocus);
        const bool leftRefused = left && m_saidRefusing == left;
        bool deferredRefused = false;
        if (deferredLeft && entered && stillEntering(window, entered))
            if (ControlEventHandlers* handlers = ControlEventHandlers::find(deferredLeft);
                handlers && handlers->lostFocus) {
                m_saidRefusing = nullptr;
                runGuarded(deferredLeft, handlers->lostFocus);
                deferredRefused = deferredLeft && m_saidRefusing == deferredLeft;
            }
        if (!entered)
            return;
        const auto found = m_followed.find(&window);
        // The LostFocus moved the focus on to another control: that move raised the events.
        if (found == m_followed.end() || found->second.last != entered ||
            found->second.state != Entry::Entering)
            return;
        // After a refusal the keys typed next go into a box, never onto a button: a box that refuses as a
        // click or a key (not Tab) gives a button the focus, from the box or from the pick list the box's
        // text waited in, keeps it. Left for another box, or by Tab, a box lets the focus go on, and what
        // is typed next goes where it lands.
        const bool ontoButton = !byTab && qobject_cast<QAbstractButton*>(entered.data()) != nullptr;
        QWidget* keeping = !ontoButton       ? nullptr
                           : deferredRefused ? deferredLeft.data()
                           : leftRefused     ? left.data()
                                             : nullptr;
        if (keeping && keeping->isVisible() && keeping->isEnabled()) {
            keepInBox(window, *keeping, clicked, true);
            return;
        }
        if (entered->hasFocus()) {
            enter(entered);
            return;
        }
        // The focus is in another window (a message the handler showed): the control is entered when the
        // focus comes back to it, unless it moves on to another control of this window meanwhile.
        found->second.state = Entry::Owed;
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
        if (const auto found = m_followed.find(formOf(entered)); found != m_followed.end() &&
                                                                 found->second.last == entered &&
                                                                 found->second.state == Entry::Entering)
            found->second.state = Entry::Entered;
    }

    std::map<const Form*, Followed> m_followed;
    // The control being left by leave(), and its window, which holds the focus meanwhile.
    QPointer<QWidget> m_leaving;
    QPointer<Form> m_leavingWindow;
    bool m_refusalSaid = false;
    // A control whose LostFocus refused to let its window go, until the user acts again: the refusal is
    // told once however many steps of one command leave the window (a store, then the switch that stores).
    QPointer<QWidget> m_refused;
    // The control whose LostFocus said refuseLeaving last.
    QPointer<const QWidget> m_saidRefusing;
    // A box that refused to be left, which keeps its window's focus until the user acts again.
    QPointer<QWidget> m_returnTo;
    // The control a click gave the focus to as a box refused, until the click reaches it.
    QPointer<QWidget> m_refusingClick;
    std::optional<quint64> m_refusingClickAt;
    // The control the focus went to last, and why, and the one a click gave it to, until the user's next
    // key or click.
    QPointer<QWidget> m_focusedLast;
    Qt::FocusReason m_focusedLastBy = Qt::OtherFocusReason;
    QPointer<QWidget> m_clickedInto;
};

// Runs the LostFocus of `control` as its window is left. With `holdFocus` the window itself holds the
// focus while it runs, so that a handler putting the focus back into a control of the window is seen. Kept:
// the handler refused in words, or put the focus back into a control of the window (the window's own
// focus is read, the main window's also while a message it showed has left the main window inactive).
FocusFollower::Leaving FocusFollower::runLeaving(Form& window, const QPointer<QWidget>& control,
                                                 const std::function<void()>& lostFocus, bool holdFocus)
{
    const QPointer<QWidget> previousLeaving = std::exchange(m_leaving, control);
    const QPointer<Form> previousWindow = std::exchange(m_leavingWindow, &window);
    const bool previousSaid = std::exchange(m_refusalSaid, false);
    const auto restore = qScopeGuard([&] {
        m_leaving = previousLeaving;
        m_leavingWindow = previousWindow;
        m_refusalSaid = previousSaid;
    });
    if (holdFocus)
        window.setFocus(Qt::OtherFocusReason);
    runGuarded(control, lostFocus);
    if (!control)
        return Leaving::Gone;
    QWidget* focus = window.window()->focusWidget();
    const bool focusPutBack = focus && focus != &window && window.isAncestorOf(focus);
    return m_refusalSaid || focusPutBack ? Leaving::Kept : Leaving::Left;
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
    const Leaving left = runLeaving(window, box, handlers->lostFocus, holder != nullptr);
    if (left == Leaving::Gone)
        return true;
    if (left == Leaving::Kept) {
        // The box takes the focus back from the part, still entered, with the text for the user to mend.
        m_refused = box;
        keepInBox(window, *box, clicked, true);
        return false;
    }
    if (holder && topLevel.focusWidget() == &window)
        holder->setFocus(Qt::OtherFocusReason);
    return true;
}

bool FocusFollower::leave(Form& window)
{
    // A box that deferred its text to the part the focus is in decides first.
    if (!leaveDeferred(window))
        return false;
    const auto found = m_followed.find(&window);
    if (found == m_followed.end() || !found->second.last || found->second.state != Entry::Entered)
        return true;
    QPointer<QWidget> control = found->second.last;
    if (control == m_refused)
        return false;
    ControlEventHandlers* handlers = ControlEventHandlers::find(control);
    if (!handlers || !handlers->lostFocus)
        return true;
    found->second.state = Entry::Left;
    QWidget& topLevel = *window.window();
    const bool hadFocus = control->hasFocus();
    const QPointer<QWidget> clicked = clickedInto();
    // As Tab does, the control loses the focus while its LostFocus runs (a masked box shows its format).
    const Leaving left = runLeaving(window, control, handlers->lostFocus, hadFocus);
    if (left == Leaving::Gone)
        return true;
    if (left == Leaving::Kept) {
        m_refused = control;
        // Back into the control from the window's hold, or from the control of the window the focus came
        // to meanwhile; the focus gone to another window comes back with the window kept.
        const QWidget* focus = topLevel.focusWidget();
        keepInBox(window, *control, clicked, focus && (focus == &window || window.isAncestorOf(focus)));
        return false;
    }
    // Out of the window's hold, back into the control.
    if (hadFocus && topLevel.focusWidget() == &window)
        control->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace

bool leaveFocusedControl(Form& window)
{
    FocusFollower* follower = FocusFollower::instance();
    return !follower || follower->leave(window);
}

void refuseLeaving(const QWidget* control)
{
    if (FocusFollower* follower = FocusFollower::instance())
        follower->refuseLeaving(control);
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

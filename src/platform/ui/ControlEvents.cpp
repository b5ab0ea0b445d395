#include "platform/ui/ControlEvents.h"

#include <map>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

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

// One listener for the whole program: Qt tells it every move of the focus with both ends. It keeps the
// control each window had the focus in last, so that the focus coming back with its window to the
// same control raises nothing, and coming back to another control (the user clicked it in the window
// that was not active) raises the events of a move inside the window. A control the focus went on to
// while the LostFocus of the control left showed a message (or another window) is not entered yet: the
// focus coming back to it from the message raises its GotFocus, once.
class FocusFollower : public QObject {
public:
    static void runGotFocus(QWidget* control)
    {
        if (ControlEventHandlers* handlers = ControlEventHandlers::find(control);
            handlers && handlers->gotFocus)
            runGuarded(control, handlers->gotFocus);
    }

    static void ensure()
    {
        static QPointer<FocusFollower> follower;
        if (!follower && qApp) {
            follower = new FocusFollower(qApp);
            connect(qApp, &QApplication::focusChanged, follower.data(), &FocusFollower::focusChanged);
        }
    }

private:
    using QObject::QObject;

    struct Followed {
        QPointer<QWidget> last;
        // The last control, while its GotFocus is still owed.
        QPointer<QWidget> notEntered;
    };

    void focusChanged(QWidget*, QWidget* now)
    {
        const Form* window = formOf(now);
        if (!window)
            return;
        std::erase_if(m_followed, [](const auto& entry) { return entry.second.last.isNull(); });
        Followed& followed = m_followed[window];
        if (followed.last == now) {
            if (followed.notEntered == now) {
                followed.notEntered = nullptr;
                runGotFocus(now);
            }
            return;
        }
        QPointer<QWidget> left = followed.last;
        followed.last = now;
        followed.notEntered = nullptr;
        // The handlers of the control left may move the focus again; the control entered is asked
        // for by its pointer afterwards, in case they removed it.
        QPointer<QWidget> entered(now);
        if (ControlEventHandlers* handlers = ControlEventHandlers::find(left);
            handlers && handlers->lostFocus)
            runGuarded(left, handlers->lostFocus);
        if (!entered)
            return;
        if (entered->hasFocus()) {
            runGotFocus(entered);
            return;
        }
        // The focus is in another window (a message the handler showed): the control is entered when
        // it comes back, unless it has moved on to another control of this window meanwhile.
        if (const auto found = m_followed.find(window);
            found != m_followed.end() && found->second.last == entered)
            found->second.notEntered = entered;
    }

    std::map<const Form*, Followed> m_followed;
};

} // namespace

void onGotFocus(QWidget* control, FocusHandler handler)
{
    FocusFollower::ensure();
    ControlEventHandlers::of(control).gotFocus = std::move(handler);
}

void onLostFocus(QWidget* control, FocusHandler handler)
{
    FocusFollower::ensure();
    ControlEventHandlers::of(control).lostFocus = std::move(handler);
}

void enterAgain(QWidget* control)
{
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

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
// that was not active) raises the events of a move inside the window.
class FocusFollower : public QObject {
public:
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

    void focusChanged(QWidget*, QWidget* now)
    {
        const Form* window = formOf(now);
        if (!window)
            return;
        std::erase_if(m_lastFocused, [](const auto& entry) { return entry.second.isNull(); });
        QPointer<QWidget>& last = m_lastFocused[window];
        QPointer<QWidget> left = last;
        if (left == now)
            return;
        last = now;
        // The handlers of the control left may move the focus again; the control entered is asked
        // for by its pointer afterwards, in case they removed it.
        QPointer<QWidget> entered(now);
        if (ControlEventHandlers* handlers = ControlEventHandlers::find(left);
            handlers && handlers->lostFocus)
            runGuarded(left, handlers->lostFocus);
        if (entered && entered->hasFocus())
            if (ControlEventHandlers* handlers = ControlEventHandlers::find(entered);
                handlers && handlers->gotFocus)
                runGuarded(entered, handlers->gotFocus);
    }

    std::map<const Form*, QPointer<QWidget>> m_lastFocused;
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

/*
 * Calls one handler when a control gains the keyboard focus and another when it loses it. Both
 * installers go through FocusEventFilter::of, which finds the control's filter or makes one, so
 * the two handlers share a single object. That object watches the control's events and passes over
 * focus changes that come from window activation or popups.
 */
#include "platform/ui/FocusHandling.h"

#include <QFocusEvent>
#include <QWidget>

namespace vesk::ui {

namespace {

class FocusEventFilter : public QObject {
public:
    explicit FocusEventFilter(QWidget* control) : QObject(control), m_control(control)
    {
        control->installEventFilter(this);
    }

    static FocusEventFilter& of(QWidget* control)
    {
        for (QObject* child : control->children())
            if (auto* filter = dynamic_cast<FocusEventFilter*>(child))
                return *filter;
        // The control is the filter's parent and deletes it, so the pointer need not be kept.
        return *new FocusEventFilter(control);
    }

    void setGotFocus(FocusHandler handler) { m_gotFocus = std::move(handler); }
    void setLostFocus(FocusHandler handler) { m_lostFocus = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_control)
            return false;
        const bool in = event->type() == QEvent::FocusIn;
        if (!in && event->type() != QEvent::FocusOut)
            return false;
        // The window losing the focus to a box or another program, or a popup list opening, is no
        // move of the focus between the program's controls.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        const FocusHandler& handler = in ? m_gotFocus : m_lostFocus;
        // Perhaps just one of the two handlers was installed, and calling an empty std::function
        // throws.
        if (handler)
            handler();
        // The control still receives the event for its own focus handling.
        return false;
    }

private:
    QWidget* m_control;
    FocusHandler m_gotFocus;
    FocusHandler m_lostFocus;
};

} // namespace

void onGotFocus(QWidget* control, FocusHandler handler)
{
    FocusEventFilter::of(control).setGotFocus(std::move(handler));
}

void onLostFocus(QWidget* control, FocusHandler handler)
{
    FocusEventFilter::of(control).setLostFocus(std::move(handler));
}

} // namespace vesk::ui

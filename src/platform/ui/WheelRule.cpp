#include "platform/ui/WheelRule.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QTabBar>
#include <QWidget>

namespace vesk::ui {

namespace {

// The control that would take a turn of the wheel over `widget` as a choice: the drop-down box, number
// box or tab bar (a tab strip's too) that `widget` is or stands in, within its window; null elsewhere.
QWidget* choosingControlAt(QWidget* widget)
{
    for (QWidget* part = widget; part; part = part->isWindow() ? nullptr : part->parentWidget()) {
        if (qobject_cast<QComboBox*>(part) || qobject_cast<QAbstractSpinBox*>(part) ||
            qobject_cast<QTabBar*>(part))
            return part;
    }
    return nullptr;
}

// Whether the keyboard is in `control`: it has the focus, itself or in one of its parts (a drop-down's
// text box).
bool keyboardIn(const QWidget& control)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == &control || control.isAncestorOf(focused));
}

class WheelRule final : public QObject {
public:
    explicit WheelRule(QApplication& application) : QObject(&application)
    {
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            // Qt gives a control of wheel focus (a drop-down, a number box) the keyboard as the wheel turns
            // over it, before any filter sees the turn: such a control takes the focus by a click and Tab
            // alone, as every other.
            if (auto* widget = qobject_cast<QWidget*>(watched);
                widget && widget->focusPolicy() == Qt::WheelFocus)
                widget->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (event->type() != QEvent::Wheel)
            return false;
        QWidget* control = choosingControlAt(qobject_cast<QWidget*>(watched));
        if (!control || keyboardIn(*control))
            return false;
        // Left unaccepted, the turn goes on to the widget under the control, as over a label: a list or
        // page that scrolls takes it.
        event->ignore();
        return true;
    }
};

} // namespace

void installWheelRule(QApplication& application)
{
    new WheelRule(application);
}

} // namespace vesk::ui

#include "platform/ui/MenuBarKeys.h"

#include <utility>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>

namespace vesk::ui {

namespace {

// Alt alone selects the menu bar whatever the style's habit on this platform, and the bar holding the keys
// shows it.
class MenuBarStyle : public QProxyStyle {
public:
    // The program's style, with these habits changed.
    MenuBarStyle() : QProxyStyle(QApplication::style()->name()) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // While the bar holds the keys (Alt, F10, a menu closed by Escape) its current title is drawn
    // highlighted as an open menu's is: the user sees where the keys go, and that Escape or Alt gives them
    // back to the box or cell the user was typing in.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && widget && widget->hasFocus() &&
            (item->state & State_Selected)) {
            QStyleOptionMenuItem held(*item);
            held.state |= State_Sunken;
            QProxyStyle::drawControl(element, &held, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The bar's hold on the keys ends when its window loses the keyboard (another program, a click on its task
// bar entry): the window's focus goes back to the box or cell the bar took the keys from, so that the keys
// are there again as the user comes back, rather than on a bar no longer drawn as holding them.
class MenuBarHold : public QObject {
public:
    explicit MenuBarHold(QMenuBar& bar) : QObject(&bar), m_bar(bar)
    {
        bar.installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (now == &m_bar && old && old != &m_bar && old->window() == m_bar.window())
                m_from = old;
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_bar && event->type() == QEvent::FocusOut) {
            const QPointer<QWidget> from = std::exchange(m_from, nullptr);
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason && from &&
                from->isVisible() && from->isEnabled())
                from->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }

private:
    QMenuBar& m_bar;
    QPointer<QWidget> m_from;
};

QAction* firstMenu(const QMenuBar& bar)
{
    for (QAction* action : bar.actions())
        if (action->isVisible() && action->isEnabled() && !action->isSeparator())
            return action;
    return nullptr;
}

} // namespace

void enableMenuBarKeys(QMenuBar& bar)
{
    auto* style = new MenuBarStyle;
    style->setParent(&bar);
    bar.setStyle(style);
    new MenuBarHold(bar);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar.window());
    QObject::connect(f10, &QShortcut::activated, &bar, [&bar] {
        QAction* first = firstMenu(bar);
        if (!first || !bar.isVisible())
            return;
        // F10 gives the keys to the bar as Alt does: its first title highlighted, no menu dropped down. The
        // menu the title opens is closed at once as Escape closes it, which leaves the bar holding the keys.
        bar.setActiveAction(first);
        if (QMenu* menu = first->menu(); menu && menu->isVisible()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &escape);
        }
    });
}

} // namespace vesk::ui

#include "platform/ui/MenuBarKeys.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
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
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar.window());
    QObject::connect(f10, &QShortcut::activated, &bar, [&bar] {
        if (QAction* first = firstMenu(bar); first && bar.isVisible())
            bar.setActiveAction(first);
    });
}

} // namespace vesk::ui

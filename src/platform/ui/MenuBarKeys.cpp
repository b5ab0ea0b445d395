#include "platform/ui/MenuBarKeys.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>

namespace vesk::ui {

namespace {

// Alt alone selects the menu bar whatever the style's habit on this platform.
class MenuBarStyle : public QProxyStyle {
public:
    // The program's style, with this one habit changed.
    MenuBarStyle() : QProxyStyle(QApplication::style()->name()) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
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

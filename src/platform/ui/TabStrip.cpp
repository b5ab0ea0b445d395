#include "platform/ui/TabStrip.h"

namespace vesk::ui {

TabStrip::TabStrip(QWidget* parent) : QTabWidget(parent)
{
    // A tab's caption is never cut short: tabs that do not fit scroll, with arrows at the strip's end.
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const bool firstTab = m_shownTab < 0;
        m_shownTab = index;
        if (!firstTab && index >= 0)
            Q_EMIT clicked();
    });
}

} // namespace vesk::ui

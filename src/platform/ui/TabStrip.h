#pragma once

#include <QTabWidget>

namespace vesk::ui {

// A tab strip whose Click (`clicked`) is raised when the current tab changes, by the user or by code
// setting the current tab; not when the first tab is added, nor when code sets the tab already shown.
// Its tabs never cut a caption short nor hide behind scroll arrows: tabs that do not fit in one row
// wrap into more rows, the row of the current tab next to the page.
class TabStrip : public QTabWidget {
    Q_OBJECT

public:
    explicit TabStrip(QWidget* parent = nullptr);

    int currentTab() const { return currentIndex(); }
    void setCurrentTab(int index) { setCurrentIndex(index); }
    // Where the tab shows on the strip's tab bar, in the bar's coordinates; empty for a hidden tab.
    QRect shownTabRect(int index) const;

Q_SIGNALS:
    void clicked();

private:
    int m_shownTabIndex = -1;
};

} // namespace vesk::ui

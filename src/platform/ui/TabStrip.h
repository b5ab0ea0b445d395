#pragma once

#include <QTabWidget>

namespace vesk::ui {

// A tab strip whose Click (`clicked`) is raised when the current tab changes, by the user or by code
// setting the current tab; not when the first tab is added, nor when code sets the tab already shown.
class TabStrip : public QTabWidget {
    Q_OBJECT

public:
    explicit TabStrip(QWidget* parent = nullptr);

    int currentTab() const { return currentIndex(); }
    void setCurrentTab(int index) { setCurrentIndex(index); }

Q_SIGNALS:
    void clicked();

private:
    int m_shownTab = -1;
};

} // namespace vesk::ui

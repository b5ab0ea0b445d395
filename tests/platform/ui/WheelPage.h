#pragma once

#include <QWidget>

class QScrollArea;
class QSpinBox;

namespace vesk::ui {
class ComboBox;
class TabStrip;
class TextBox;
} // namespace vesk::ui

namespace vesk::ui::testing {

// A window whose page, taller than the window, scrolls: a text box, a drop-down (its second entry
// chosen), a number box (5) and a tab strip (its second tab shown) at the page's top, as `reset` leaves
// them, the page scrolled to its top. Shown and active once made.
class WheelPage : public QWidget {
public:
    WheelPage();

    void reset();
    // Whether the page scrolled down from its top.
    bool scrolled() const;

    TextBox* box;
    ComboBox* combo;
    QSpinBox* spin;
    TabStrip* tabs;
    QScrollArea* area;
};

} // namespace vesk::ui::testing

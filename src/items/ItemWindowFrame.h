#pragma once

#include <initializer_list>

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace vesk::finders {
class FinderPanel;
}

// The frame the item windows share: the finder at the left, and at the right the tool bar, the item's
// header, the tabs and the help strip under them.
namespace vesk::items {

// The finder's own buttons, stacked under its grid.
struct ItemFinderButtons {
    QPushButton* insert = nullptr; // "&Select"
    QPushButton* size = nullptr;   // "&View"
};

// The finder panel of an item window ("fraPickListGrid") with its sort captioned `sortCaption`, and its
// Select and View buttons stacked from `buttonsAt` (0 above its Edit button, 1 below it). Every part may
// narrow with the window.
finders::FinderPanel* buildItemFinder(QWidget* window, const QString& sortCaption, ItemFinderButtons& buttons,
                                      int buttonsAt);

// The help strip's panels: the "?" that opens the help, and the panel that shows a control's help text.
inline constexpr int QuestionMarkWidthTwips = 390;
QLabel* buildQuestionMark(QWidget* window);
QLabel* buildAutoHelp(QWidget* window, const QString& caption, int minimumHeightTwips);

struct ItemWindowParts {
    QWidget* finder = nullptr;
    QWidget* toolBar = nullptr;
    QWidget* besideToolBar = nullptr; // the item number where it stands beside the tool bar; may be none
    QWidget* header = nullptr;
    QWidget* tabs = nullptr;
    QLabel* questionMark = nullptr; // may be none
    QLabel* autoHelp = nullptr;
    std::initializer_list<QWidget*> unseen{}; // data controls and hidden bound fields
};

// The keyboard order of the window's controls, in the order given.
void setKeyboardOrder(std::initializer_list<QWidget*> order);

// Lays the window out: the finder at the left; at the right the tool bar row, the header, the tabs (which
// take the height) and the help strip.
void layOutItemWindow(QWidget& window, const ItemWindowParts& parts);

} // namespace vesk::items

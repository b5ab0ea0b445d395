#pragma once

#include <optional>

#include <QSize>

class QTabWidget;
class QWidget;

namespace vesk::ui {
class DataGrid;
class Form;
} // namespace vesk::ui

// How the program's list and selection windows size themselves against the main window.
namespace vesk::shell {

// A window's design size in twips: the size it was drawn at, and the least it may take.
struct DesignSize {
    int width;
    int height;
};

// The size a window takes when it loads: a share (three quarters unless told) of the main window's
// width where the main window is wider than the design, else the design width; the height likewise.
// Sizes in twips, 32-bit: a wide screen gives a window more than 32767 twips.
void sizeOnLoad(ui::Form& window, DesignSize design, double shareOfMain = 0.75);
// The same with one share of the main window's width and another of its height.
void sizeOnLoad(ui::Form& window, DesignSize design, double widthShare, double heightShare);
QSize loadSizeTwips(QSize mainWindow, DesignSize design, double shareOfMain = 0.75);

// The rule after a resize: nothing while the window is minimised (no answer); a window narrower or
// lower than its design is set back to the design size. The answer is what the window then has over its
// design, width and height in twips, for its layout. Called again from the window's resize handling
// while it sets the window back, it answers nothing: the outer call lays the window out.
std::optional<QSize> keepDesignSize(ui::Form& window, DesignSize design);

// Once the grid has laid out its rows, widens `window` by what the grid lacks to show its columns whole
// (headings and the rows on screen), as far as the workspace allows, moving it left where its right
// edge would leave the workspace; the window's layout gives the extra width to the grid. A maximised
// or minimised window, one outside a workspace or resized before the grid laid out its rows, a hidden
// grid and a grid that shows its columns whole leave the window as it is.
void widenForWholeColumns(ui::Form& window, const ui::DataGrid& grid);
// The same at once, for a grid that has laid out its rows.
void widenForWholeColumnsNow(ui::Form& window, const ui::DataGrid& grid);
// Widens `window` by `pixels` as far as the workspace allows, moving it left where its right edge would
// leave the workspace; a maximised or minimised window and one outside a workspace stay as they are.
void widenBy(ui::Form& window, int pixels);

// A double-click on a window's background: a window at least 1000 twips narrower and lower than the
// main window returns to its design size; any other window stays as it is.
void returnToDesignSize(ui::Form& window, DesignSize design);
bool hasRoomForDesignSize(QSize mainWindow, QSize window);

// The width a pick list takes beside a tab strip whose pages scroll where the window is small:
// `ruleWidth` as the window's resize rule gives it, less what the tab strip would then lack for its
// widest page to show whole, never under `least` (pixels). The rule was made for a smaller font: the
// pages' captions come first. Asked from the window's resize handling, once its layout has placed the
// two for the window's new size.
int pickListWidthBesideTabs(const QWidget& pickList, const QTabWidget& tabs, int ruleWidth, int least);
// The same where the pick list and the tab strip share `room` pixels side by side (the window's width
// less its margins and the spacing between the two): worked out from the window's own width, so that it
// holds while the window's children are still being placed for a new size.
int pickListWidthInRoom(const QTabWidget& tabs, int room, int ruleWidth, int least);

} // namespace vesk::shell

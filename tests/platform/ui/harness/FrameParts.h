#pragma once

#include <QPoint>
#include <QPointer>
#include <QStyle>

class QMdiSubWindow;
class QWidget;

namespace vesk::ui::testing {

// Where the user clicks a part of a window's frame: its title bar's minimize, maximize or restore button or
// its caption (QStyle::SC_TitleBarLabel). A window maximized under a main window with a menu bar shows no title
// bar: its minimize, restore and close buttons stand at the menu bar's right end, where this finds them.
struct FramePart {
    QPointer<QWidget> widget;
    // The place in `widget`.
    QPoint at;
};
FramePart framePart(const QMdiSubWindow& frame, QStyle::SubControl part);

// A click (`clicks` 2: a double click) of the left button on the part of the window's frame, as the window
// system delivers it (a press, a release, a double click), on any platform; returns once the events it caused
// have been handled.
void clickFrame(const QMdiSubWindow& frame, QStyle::SubControl part, int clicks = 1);

} // namespace vesk::ui::testing

#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStyle>

class QMdiSubWindow;
class QWidget;

// Tests of what only the window system's own events show (the order in which a real click's focus,
// press and release arrive): they run on an X display, under xvfb-run, and click with xdotool.
namespace vesk::ui::testing {

// Why the test cannot run here (no X display, no xdotool); empty when it can.
QString realDisplayMissing();
// A click of the window system's mouse button (1 left, 2 middle) at the middle of `control`; returns
// once the events it caused have been handled.
void realClick(const QWidget& control, int button = 1);
// The same at the point `at` of `control` (a grid's viewport at one row's place); `clicks` of them in a
// row (2: a double click).
void realClickAt(const QWidget& control, const QPoint& at, int button = 1, int clicks = 1);
// Clicks (`clicks` of them: 2, a double click) on the part of a window's frame (FrameParts.h): its title bar's
// minimize, maximize or restore button or its caption (QStyle::SC_TitleBarLabel); a window maximized under a
// menu bar has its buttons there.
void realClickTitleBar(const QMdiSubWindow& frame, QStyle::SubControl part, int clicks = 1);
// The roads by a window's frame a user takes while typing: its maximize button; its restore button (the window
// maximized first); its minimize button, then the restore button of the window minimized; a double click on its
// title bar (the window maximized by it).
enum class FrameRoad { Maximize, Restore, MinimizeAndShow, TitleBarDoubleClick };
// The window's size before the road: maximized for the restore button, else as it is.
void sizeBeforeFrameRoad(QMdiSubWindow& frame, FrameRoad road);
// Takes the road with the window system's clicks; true when the window has the size the road leaves it at.
bool realFrameRoad(const QMdiSubWindow& frame, FrameRoad road);
const char* frameRoadName(FrameRoad road);
// Keys of the window system, as xdotool's commands give them ("keydown", "Return", "sleep", "0.3",
// "keyup", "Return"); events run meanwhile (a key may open a box whose own loop takes the next ones), and
// it returns once the events they caused have been handled.
void realKeys(const QStringList& xdotoolCommands);
// Text typed on the window system's keyboard, as a user types it (a key every 40 ms).
void realType(const QString& text);

} // namespace vesk::ui::testing

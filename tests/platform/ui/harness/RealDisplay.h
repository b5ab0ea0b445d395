#pragma once

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QStyle>

class QMdiSubWindow;
class QWidget;

namespace vesk::ui {
class Form;
}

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
// Clicks (`clicks` of them: 2, a double click) on the part of a window's frame (FrameParts.h): its title
// bar's minimize, maximize or restore button or its caption (QStyle::SC_TitleBarLabel); a window maximized
// under a menu bar has its buttons there.
void realClickTitleBar(const QMdiSubWindow& frame, QStyle::SubControl part, int clicks = 1);
// The roads by a window's frame a user takes while typing: its maximize button; its restore button (the
// window maximized first); its minimize button, then the restore button of the window minimized; a double
// click on its title bar (the window maximized by it).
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

// Another program on the same desktop, its window beside the program's main window: where the user goes
// meanwhile, by Alt+Tab or a click, and comes back from. A process of its own (this executable started again,
// showing one window with a box), which takes the keyboard from the program's windows while the user is
// there. Shown by the constructor, ended by the destructor.
class AnotherProgram {
public:
    AnotherProgram();
    ~AnotherProgram();
    AnotherProgram(const AnotherProgram&) = delete;
    AnotherProgram& operator=(const AnotherProgram&) = delete;

    // The window manager's Alt+Tab, to the other program: true once it has the keyboard, the program's
    // windows none.
    bool altTabTo();
    // Alt+Tab from the other program back: true once a window of the program has the keyboard.
    bool altTabBack();
    // A click into the other program's window: true once it has the keyboard.
    bool clickInto();

private:
    QProcess m_process;
    // The window system's number of its window.
    QString m_window;
};

// The roads by which the keyboard goes out of the window the user types in and comes back, the user choosing
// no control on the way back: Alt+Tab to another program and Alt+Tab back; a click on another program's
// window, then a click on the window's title bar; a click on the title bar of another window of the program,
// then one on the window's title bar.
enum class AwayRoad { AltTabToAnotherProgram, ClickOnAnotherProgram, AnotherWindowOfTheProgram };
const char* awayRoadName(AwayRoad road);
// Takes the road from `window`, where the user types, with the window system's keys and clicks; true once the
// keyboard went out of the window and is back in it. The other window of the program is showAnotherWindow's.
bool realAwayAndBack(AwayRoad road, ui::Form& window, AnotherProgram& program);
// The last of those roads, which needs no other program.
bool realToAnotherWindowAndBack(ui::Form& window);

// The program's main window minimized by the window system and shown again, as the user does from the
// desktop's task list: true once it has the keyboard again.
bool realMinimizeAndShow(QWidget& topLevel);

// Another window of the program, with a box, shown in the workspace's lower right corner, beside the windows
// opened at its upper left; the window that was active is active again.
ui::Form& showAnotherWindow();

// Runs this executable as the other program (`AnotherProgram`), when it is started with this argument.
inline constexpr const char* beAnotherProgram = "--be-another-program";
int runAsAnotherProgram(int argc, char* argv[]);

} // namespace vesk::ui::testing

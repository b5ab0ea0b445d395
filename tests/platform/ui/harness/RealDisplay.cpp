/*
 * Acts on the program from outside: clicks and keys go to the X server through xdotool and come
 * back as ordinary window system events. After sending them the code runs Qt's event loop for a
 * while, or waits on a condition, before it judges the outcome. A second process of the same
 * executable, started by AnotherProgram and run by runAsAnotherProgram, plays a program that takes
 * the keyboard away. The road functions join these steps and tell by a bool whether the windows
 * and the keyboard ended where they should.
 */
#include "platform/ui/harness/RealDisplay.h"

#include <algorithm>
#include <stdexcept>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/FrameParts.h"
#include "platform/ui/harness/WindowDriver.h"

namespace vesk::ui::testing {

// An empty answer means that nothing is missing; otherwise it is the reason to show, the display
// before the tool.
QString realDisplayMissing()
{
    if (QGuiApplication::platformName() != u"xcb")
        return QStringLiteral("needs an X display (run under xvfb-run; install xvfb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("needs xdotool");
    return {};
}

namespace {

// The pointer is moved to `at` and waited for there before it clicks; one already there is not moved, since
// a move that changes nothing never ends its wait.
void clickAt(const QPoint& at, int button, int clicks)
{
    // Move and click go in one xdotool call, so the click follows the finished move. A double
    // click at (120, 45) becomes "mousemove --sync 120 45 click --repeat 2 1", or just "click
    // --repeat 2 1" with the pointer already there.
    QStringList command;
    if (QCursor::pos() != at)
        command << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(at.x())
                << QString::number(at.y());
    command << QStringLiteral("click") << QStringLiteral("--repeat") << QString::number(clicks)
            << QString::number(button);
    // execute blocks without handling events and gives a negative number if xdotool cannot start
    // or crashes, so that throws too. The callers let the events run afterwards.
    if (QProcess::execute(QStringLiteral("xdotool"), command) != 0)
        throw std::runtime_error("xdotool could not click");
}

} // namespace

void realClick(const QWidget& control, int button)
{
    realClickAt(control, control.rect().center(), button);
}

void realClickAt(const QWidget& control, const QPoint& point, int button, int clicks)
{
    clickAt(control.mapToGlobal(point), button, clicks);
    // The click reaches the program through the X server: its events are handled as they come.
    QTest::qWait(300);
}

void realClickTitleBar(const QMdiSubWindow& frame, QStyle::SubControl part, int clicks)
{
    // For a maximized window this may be a button on the menu bar, not on the frame, so the point
    // is mapped from the widget found.
    const FramePart target = framePart(frame, part);
    clickAt(target.widget->mapToGlobal(target.at), 1, clicks);
    QTest::qWait(500);
}

// Restore is the one road that needs the window maximized first; the wait lets the restore button
// appear before it is looked for.
void sizeBeforeFrameRoad(QMdiSubWindow& frame, FrameRoad road)
{
    if (road != FrameRoad::Restore)
        return;
    frame.showMaximized();
    QTest::qWait(100);
}

bool realFrameRoad(const QMdiSubWindow& frame, FrameRoad road)
{
    switch (road) {
    case FrameRoad::Maximize:
        realClickTitleBar(frame, QStyle::SC_TitleBarMaxButton);
        return frame.isMaximized();
    case FrameRoad::Restore:
        realClickTitleBar(frame, QStyle::SC_TitleBarNormalButton);
        return !frame.isMaximized() && !frame.isMinimized();
    case FrameRoad::MinimizeAndShow:
        realClickTitleBar(frame, QStyle::SC_TitleBarMinButton);
        // Without this check a failed minimize could pass as success, as a window that was never
        // minimized may already be in its normal state.
        if (!frame.isMinimized())
            return false;
        realClickTitleBar(frame, QStyle::SC_TitleBarNormalButton);
        return !frame.isMaximized() && !frame.isMinimized();
    case FrameRoad::TitleBarDoubleClick:
        realClickTitleBar(frame, QStyle::SC_TitleBarLabel, 2);
        return frame.isMaximized();
    }
    return false;
}

const char* frameRoadName(FrameRoad road)
{
    switch (road) {
    case FrameRoad::Maximize:
        return "the maximize button";
    case FrameRoad::Restore:
        return "the restore button";
    case FrameRoad::MinimizeAndShow:
        return "a minimize, then the restore button";
    case FrameRoad::TitleBarDoubleClick:
        return "a double click on the title bar";
    }
    return "";
}

// Unlike QProcess::execute, this keeps the event loop running while xdotool works, so the program
// handles the keys as they arrive. The loop has no time limit: it ends when xdotool does.
void realKeys(const QStringList& xdotoolCommands)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), xdotoolCommands);
    if (!xdotool.waitForStarted())
        throw std::runtime_error("xdotool could not start");
    while (xdotool.state() != QProcess::NotRunning)
        QTest::qWait(50);
    if (xdotool.exitCode() != 0)
        throw std::runtime_error("xdotool could not press the keys");
    QTest::qWait(300);
}

void realType(const QString& text)
{
    // 40 milliseconds between keys: a text of 25 characters takes about a second. The text is one
    // argument, so its spaces need no quoting.
    realKeys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

namespace {

// Used by both processes: the child takes this size, and the parent reckons with it to place the
// window and to click its middle.
constexpr QSize anotherProgramsSize(240, 120);

// Whether a window of the program has the keyboard.
bool programHasTheKeyboard()
{
    return QApplication::activeWindow() != nullptr;
}

// Waits as the user does for the keyboard to go where it was sent.
bool keyboardGoes(bool toTheProgram)
{
    // Returns as soon as the keyboard is where it is asked for, at once if it is there already,
    // and false after five seconds.
    return QTest::qWaitFor([toTheProgram] { return programHasTheKeyboard() == toTheProgram; }, 5000);
}

// Handles no events until xdotool ends, so what the command caused is seen only in a wait after
// it.
void xdotool(const QStringList& arguments)
{
    if (QProcess::execute(QStringLiteral("xdotool"), arguments) != 0)
        throw std::runtime_error("xdotool failed");
}

// Where the other program's window stands: beside the program's main window, on the same screen, where
// no window of the program covers it.
QPoint besideTheProgram()
{
    const QWidget* main = QApplication::activeWindow();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = main ? main->frameGeometry() : QRect();
    // On a screen 1280 wide, whose right() is 1279, a main window ending at 899 gives 899 + 20 +
    // 240 = 1159, which fits, and the place is x 919. With no active window the empty rectangle's
    // right() is -1, which gives x 19.
    if (frame.right() + 20 + anotherProgramsSize.width() < screen.right())
        return {frame.right() + 20, screen.top() + 40};
    // No room at the right: the window goes below the main one, but no lower than leaves 40 pixels
    // under it on the screen.
    return {screen.left() + 40,
            std::min(frame.bottom() + 40, screen.bottom() - anotherProgramsSize.height() - 40)};
}

} // namespace

AnotherProgram::AnotherProgram()
{
    // Remembered before the child starts, since activeWindow() is null once the other program has
    // the keyboard.
    QWidget* const main = QApplication::activeWindow();
    const QPoint place = besideTheProgram();
    m_process.start(
        QCoreApplication::applicationFilePath(),
        {QString::fromLatin1(beAnotherProgram), QString::number(place.x()), QString::number(place.y())});
    // The child prints its window's id as one line after showing the window, so a complete line
    // means that it is up.
    if (!m_process.waitForStarted() || !QTest::qWaitFor([this] { return m_process.canReadLine(); }, 10000))
        throw std::runtime_error("the other program did not show its window");
    m_window = QString::fromLatin1(m_process.readLine()).trimmed();
    // Shown, it takes the keyboard; the user goes back to the program's window before anything else.
    keyboardGoes(false);
    // The wait before this is not checked, as a window manager may leave the keyboard here; the
    // one after it decides.
    if (main)
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(main->winId())});
    if (!keyboardGoes(true))
        throw std::runtime_error("the program did not get the keyboard back from the other program");
}

AnotherProgram::~AnotherProgram()
{
    // The child's event loop does not end by itself; waiting here lets the process be gone before
    // m_process is destroyed.
    m_process.kill();
    m_process.waitForFinished();
}

bool AnotherProgram::altTabTo()
{
    xdotool({QStringLiteral("key"), QStringLiteral("alt+Tab")});
    return keyboardGoes(false);
}

bool AnotherProgram::altTabBack()
{
    xdotool({QStringLiteral("key"), QStringLiteral("alt+Tab")});
    // Taken before the last wait, which only lets the remaining focus events be handled.
    const bool back = keyboardGoes(true);
    QTest::qWait(300);
    return back;
}

bool AnotherProgram::clickInto()
{
    // With --window the point counts from the other window's corner: the middle of 240 by 120 is
    // (120, 60).
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), m_window,
             QString::number(anotherProgramsSize.width() / 2),
             QString::number(anotherProgramsSize.height() / 2), QStringLiteral("click"),
             QStringLiteral("1")});
    return keyboardGoes(false);
}

bool realMinimizeAndShow(QWidget& topLevel)
{
    const QString id = QString::number(topLevel.winId());
    xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), id});
    // The keyboard is waited for only once the window is minimized; each wait may take five
    // seconds.
    if (!QTest::qWaitFor([&topLevel] { return topLevel.isMinimized(); }, 5000) || !keyboardGoes(false))
        return false;
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
    const bool back =
        QTest::qWaitFor([&topLevel] { return !topLevel.isMinimized(); }, 5000) && keyboardGoes(true);
    QTest::qWait(300);
    return back;
}

namespace {

// realToAnotherWindowAndBack finds this window by its title, so the two texts must stay the same.
class frmAnotherWindow : public Form, public DefaultInstance<frmAnotherWindow> {
public:
    frmAnotherWindow()
    {
        setWindowTitle(QStringLiteral("Another Window"));
        auto* layout = new QVBoxLayout(this);
        auto* box = new TextBox(this);
        box->setObjectName(QStringLiteral("txtAnother"));
        layout->addWidget(box);
        resize(260, 90);
    }
};

} // namespace

ui::Form& showAnotherWindow()
{
    Workspace& workspace = Workspace::requireCurrent();
    // Noted before the other window is shown, which may become the active one; the QPointer turns
    // null if the form is destroyed meanwhile.
    const QPointer<Form> active = workspace.activeForm();
    frmAnotherWindow& other = frmAnotherWindow::instance();
    other.Show();
    letEventsRun();
    QMdiSubWindow& frame = *other.subWindow();
    const QRect area = workspace.viewport()->rect();
    // Puts the frame in the viewport's bottom right corner: in 800 by 600, where right() is 799
    // and bottom() 599, a frame of 270 by 130 goes to (529, 469).
    frame.move(area.right() - frame.width(), area.bottom() - frame.height());
    if (active)
        active->Show();
    letEventsRun();
    return other;
}

const char* awayRoadName(AwayRoad road)
{
    switch (road) {
    case AwayRoad::AltTabToAnotherProgram:
        return "Alt+Tab to another program and back";
    case AwayRoad::ClickOnAnotherProgram:
        return "a click on another program, and on the window's title bar";
    case AwayRoad::AnotherWindowOfTheProgram:
        return "a click on another window's title bar, and on the window's";
    }
    return "";
}

bool realAwayAndBack(AwayRoad road, ui::Form& window, AnotherProgram& program)
{
    QMdiSubWindow& frame = *window.subWindow();
    switch (road) {
    case AwayRoad::AltTabToAnotherProgram:
        return program.altTabTo() && program.altTabBack() &&
               Workspace::requireCurrent().activeForm() == &window;
    case AwayRoad::ClickOnAnotherProgram:
        if (!program.clickInto())
            return false;
        realClickTitleBar(frame, QStyle::SC_TitleBarLabel);
        // The wait comes first, so the active form is asked for only once the program has the
        // keyboard again.
        return keyboardGoes(true) && Workspace::requireCurrent().activeForm() == &window;
    case AwayRoad::AnotherWindowOfTheProgram:
        return realToAnotherWindowAndBack(window);
    }
    return false;
}

bool realToAnotherWindowAndBack(ui::Form& window)
{
    // showAnotherWindow has to have opened it; otherwise the answer is false.
    Form* other = Workspace::requireCurrent().FindOpenWindow(QStringLiteral("Another Window"));
    if (!other)
        return false;
    realClickTitleBar(*other->subWindow(), QStyle::SC_TitleBarLabel);
    // Without this check two clicks that did nothing would pass, as `window` could have been
    // active all along.
    if (Workspace::requireCurrent().activeForm() != other)
        return false;
    realClickTitleBar(*window.subWindow(), QStyle::SC_TitleBarLabel);
    return Workspace::requireCurrent().activeForm() == &window;
}

int runAsAnotherProgram(int argc, char* argv[])
{
    // Set before the QApplication is made, which picks its platform as it is constructed.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Another Program"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit(&window));
    window.resize(anotherProgramsSize);
    // The arguments are the program's path, the switch, x and y, so the place starts at the third.
    const QStringList place = QCoreApplication::arguments().mid(2);
    if (place.size() == 2)
        window.move(place[0].toInt(), place[1].toInt());
    window.show();
    // Qt::endl also flushes; left in the buffer, the id would not reach the parent waiting for the
    // line.
    QTextStream(stdout) << window.winId() << Qt::endl;
    return application.exec();
}

} // namespace vesk::ui::testing

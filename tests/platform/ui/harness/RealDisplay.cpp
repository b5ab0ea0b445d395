#include "platform/ui/harness/RealDisplay.h"

#include <stdexcept>

#include <QCursor>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include "platform/ui/harness/FrameParts.h"

namespace vesk::ui::testing {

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
    QStringList command;
    if (QCursor::pos() != at)
        command << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(at.x())
                << QString::number(at.y());
    command << QStringLiteral("click") << QStringLiteral("--repeat") << QString::number(clicks)
            << QString::number(button);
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
    const FramePart target = framePart(frame, part);
    clickAt(target.widget->mapToGlobal(target.at), 1, clicks);
    QTest::qWait(500);
}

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
    realKeys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

} // namespace vesk::ui::testing

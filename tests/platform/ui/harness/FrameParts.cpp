#include "platform/ui/harness/FrameParts.h"

#include <stdexcept>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyleOptionComplex>
#include <QStyleOptionTitleBar>
#include <QTest>

#include "platform/ui/harness/WindowDriver.h"

namespace vesk::ui::testing {

namespace {

// The buttons of a maximized window on the main window's menu bar, where it has one.
QWidget* menuBarButtons(const QMdiSubWindow& frame)
{
    if (!frame.isMaximized())
        return nullptr;
    const auto* main = qobject_cast<const QMainWindow*>(frame.window());
    const QMenuBar* bar = main ? qobject_cast<const QMenuBar*>(main->menuWidget()) : nullptr;
    QWidget* corner = bar ? bar->cornerWidget(Qt::TopRightCorner) : nullptr;
    return corner && corner->isVisible() ? corner : nullptr;
}

QStyle::SubControl menuBarButton(QStyle::SubControl part)
{
    switch (part) {
    case QStyle::SC_TitleBarMinButton:
        return QStyle::SC_MdiMinButton;
    case QStyle::SC_TitleBarNormalButton:
        return QStyle::SC_MdiNormalButton;
    case QStyle::SC_TitleBarCloseButton:
        return QStyle::SC_MdiCloseButton;
    default:
        throw std::runtime_error("a maximized window's menu bar buttons have no such part");
    }
}

} // namespace

FramePart framePart(const QMdiSubWindow& frame, QStyle::SubControl part)
{
    if (QWidget* buttons = menuBarButtons(frame)) {
        QStyleOptionComplex option;
        option.initFrom(buttons);
        option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        return {buttons, buttons->style()->subControlRect(QStyle::CC_MdiControls, &option, menuBarButton(part),
                                                          buttons).center()};
    }
    // The title bar as the frame lays it out: across the top, inside the frame's border, which a window
    // minimized or maximized in the workspace has not.
    QStyleOptionTitleBar option;
    option.initFrom(&frame);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = frame.windowFlags();
    option.titleBarState = frame.windowState();
    const int height = frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame);
    const int border =
        frame.isMaximized() ? 0 : frame.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &frame);
    option.rect = QRect(border, border, frame.width() - 2 * border, height - border);
    return {const_cast<QMdiSubWindow*>(&frame),
            frame.style()->subControlRect(QStyle::CC_TitleBar, &option, part, &frame).center()};
}

void clickFrame(const QMdiSubWindow& frame, QStyle::SubControl part, int clicks)
{
    const FramePart target = framePart(frame, part);
    // The frame acts on the part the pointer went over before the press: the pointer comes to it from beside
    // (a move to where it already stands would be no move).
    QTest::mouseMove(target.widget, target.at + QPoint(0, 1));
    QTest::mouseMove(target.widget, target.at);
    // A double click is a click and then the second press, as the window system gives it.
    QTest::mouseClick(target.widget, Qt::LeftButton, {}, target.at);
    if (clicks == 2)
        QTest::mouseDClick(target.widget, Qt::LeftButton, {}, target.at);
    letEventsRun();
}

} // namespace vesk::ui::testing

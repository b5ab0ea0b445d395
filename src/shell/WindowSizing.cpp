/*
 * Turns sizes measured in pixels into twips, compares them with a window's design size and resizes
 * the window or answers a width. The load, resize and double-click rules work in twips and go
 * through the form's resizeTwips. The widening for a grid and the pick list widths work in pixels,
 * the first setting the subwindow's geometry directly. Widening for a grid runs in two stages: a
 * deferred call checks that nothing changed, then the immediate one measures and widens.
 */
#include "shell/WindowSizing.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVariant>

#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Twips.h"
#include "shell/WindowOpener.h"

namespace vesk::shell {

namespace {

constexpr int roomAroundTwips = 1000;

QSize mainSizeTwips()
{
    QWidget* main = mainWindow();
    // A default QSize is -1 by -1, so without a main window loadSizeTwips falls back to the design
    // size and hasRoomForDesignSize answers false.
    if (!main)
        return {};
    return {ui::pixelsToTwips(main->frameGeometry().width()),
            ui::pixelsToTwips(main->frameGeometry().height())};
}

QSize frameSizeTwips(const QMdiSubWindow& frame)
{
    return {ui::pixelsToTwips(frame.width()), ui::pixelsToTwips(frame.height())};
}

} // namespace

// Width and height are decided apart. With a main window of 16000 by 9000, a design of 6000 by
// 10000 and a share of 0.75, the width is 12000 and the height stays 10000.
QSize loadSizeTwips(QSize mainWindow, DesignSize design, double shareOfMain)
{
    return {mainWindow.width() > design.width ? int(mainWindow.width() * shareOfMain) : design.width,
            mainWindow.height() > design.height ? int(mainWindow.height() * shareOfMain) : design.height};
}

void sizeOnLoad(ui::Form& window, DesignSize design, double shareOfMain)
{
    sizeOnLoad(window, design, shareOfMain, shareOfMain);
}

void sizeOnLoad(ui::Form& window, DesignSize design, double widthShare, double heightShare)
{
    const QSize main = mainSizeTwips();
    // Each call works out both dimensions with one share, and only the dimension that share
    // belongs to is taken.
    window.resizeTwips(loadSizeTwips(main, design, widthShare).width(),
                       loadSizeTwips(main, design, heightShare).height());
}

std::optional<QSize> keepDesignSize(ui::Form& window, DesignSize design)
{
    QMdiSubWindow* frame = window.subWindow();
    if (!frame || frame->isMinimized())
        return std::nullopt;
    // The resize this rule makes comes back through the window's own resize handling: that one is left
    // to the call that made it.
    static constexpr const char* resizingProperty = "veskKeepingDesignSize";
    if (window.property(resizingProperty).toBool())
        return std::nullopt;
    QSize size = frameSizeTwips(*frame);
    // One short side sets both back: with a design of 6000 by 4000, a window of 5000 by 7000 is
    // asked to become 6000 by 4000, losing its extra height.
    if (size.width() < design.width || size.height() < design.height) {
        // The mark is kept on the window itself, so a nested call finds it and one window's resize
        // does not silence another's.
        window.setProperty(resizingProperty, true);
        window.resizeTwips(design.width, design.height);
        window.setProperty(resizingProperty, false);
        // Measured again, so the answer rests on the size the frame really took.
        size = frameSizeTwips(*frame);
    }
    return QSize(size.width() - design.width, size.height() - design.height);
}

void widenForWholeColumns(ui::Form& window, const ui::DataGrid& grid)
{
    // The grid measures its rows once it has laid them out. A window resized meanwhile keeps the size
    // it was given.
    const QWidget* frame = window.subWindow();
    // Without a frame this is an invalid size, which no real frame size equals, so the deferred
    // call then does nothing.
    const QSize asked = frame ? frame->size() : QSize();
    // A zero timer fires only once control is back in the event loop. The window as context drops
    // the call if it is destroyed first, and the guarded pointers turn null for a form or grid
    // that is gone.
    QTimer::singleShot(
        0, &window, [form = QPointer<ui::Form>(&window), shown = QPointer<const ui::DataGrid>(&grid), asked] {
            if (form && shown && form->subWindow() && form->subWindow()->size() == asked)
                widenForWholeColumnsNow(*form, *shown);
        });
}

void widenForWholeColumnsNow(ui::Form& window, const ui::DataGrid& grid)
{
    // A grid with room to spare gives zero or a negative number, which widenBy ignores.
    if (grid.isVisible())
        widenBy(window, grid.wholeColumnsWidth() - grid.viewport()->width());
}

void widenBy(ui::Form& window, int pixels)
{
    QMdiSubWindow* frame = window.subWindow();
    if (pixels <= 0 || !frame || !frame->mdiArea() || frame->isMaximized() || frame->isMinimized())
        return;
    const int workspace = frame->mdiArea()->viewport()->width();
    const int width = std::min(frame->width() + pixels, workspace);
    // A frame already as wide as the workspace, or wider, would otherwise be narrowed here.
    if (width <= frame->width())
        return;
    // In a workspace of 1000, a frame at x 500 and 400 wide that gains 200 becomes 600 wide and
    // moves to x 400. The outer max keeps the left edge from going below 0.
    frame->setGeometry(std::max(0, std::min(frame->x(), workspace - width)), frame->y(), width,
                       frame->height());
}

void returnToDesignSize(ui::Form& window, DesignSize design)
{
    QMdiSubWindow* frame = window.subWindow();
    if (!frame)
        return;
    if (hasRoomForDesignSize(mainSizeTwips(), frameSizeTwips(*frame)))
        window.resizeTwips(design.width, design.height);
}

bool hasRoomForDesignSize(QSize mainWindow, QSize window)
{
    // The bounds are inclusive: a main window of 16000 by 9000 has room for a window of exactly
    // 15000 by 8000.
    return mainWindow.height() >= window.height() + roomAroundTwips &&
           mainWindow.width() >= window.width() + roomAroundTwips;
}

namespace {

// The least width the widest page of the tab strip shows whole in (a scrolling page's content).
int widestPageWidth(const QTabWidget& tabs)
{
    int widestPage = 0;
    for (int index = 0; index < tabs.count(); ++index) {
        const QWidget* page = tabs.widget(index);
        // A scroll area can be far smaller than what it holds, so its content is measured in its
        // place.
        if (const auto* scrolling = qobject_cast<const QScrollArea*>(page); scrolling && scrolling->widget())
            page = scrolling->widget();
        widestPage = std::max(widestPage, page->minimumSizeHint().width());
    }
    return widestPage;
}

} // namespace

int pickListWidthBesideTabs(const QWidget& pickList, const QTabWidget& tabs, int ruleWidth, int least)
{
    const int widestPage = widestPageWidth(tabs);
    const QWidget* shown = tabs.currentWidget();
    // Frame width is read from the current page as laid out, hence the need for a finished layout;
    // with no page it counts as 0.
    const int tabFrame = shown ? tabs.width() - shown->width() : 0;
    // The two share the width they have now, whatever the pick list's share.
    const int tabsWidth = tabs.width() + pickList.width() - ruleWidth;
    // With tabs 500 wide, a pick list of 300 and a rule width of 300, the tabs keep 500. A widest
    // page of 520 plus a frame of 10 lacks 30, so the pick list gets 270 unless `least` is more.
    const int lacking = std::max(0, widestPage + tabFrame - tabsWidth);
    return std::max(least, ruleWidth - lacking);
}

int pickListWidthInRoom(const QTabWidget& tabs, int room, int ruleWidth, int least)
{
    // What the tab strip's frame takes of its width, as its style draws it around a page.
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(&tabs);
    frame.lineWidth = tabs.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &tabs);
    frame.shape = tabs.tabBar()->shape();
    frame.tabBarSize = tabs.tabBar()->sizeHint();
    frame.rect = QRect(QPoint(0, 0), QSize(room, tabs.height()));
    // The style is asked for the contents of a strip as wide as the whole room; what it leaves out
    // is the frame, whatever width the strip has now.
    const int tabFrame =
        room - tabs.style()->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, &tabs).width();
    return std::max(least, std::min(ruleWidth, room - widestPageWidth(tabs) - tabFrame));
}

} // namespace vesk::shell

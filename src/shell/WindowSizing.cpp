#include "shell/WindowSizing.h"

#include <QMdiSubWindow>
#include <QVariant>

#include "platform/ui/Form.h"
#include "platform/ui/Twips.h"
#include "shell/WindowOpener.h"

namespace vesk::shell {

namespace {

constexpr int roomAroundTwips = 1000;

QSize mainSizeTwips()
{
    QWidget* main = mainWindow();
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

void sizeOnLoad(ui::Form& window, DesignSize design, double shareOfMain)
{
    const QSize main = mainSizeTwips();
    window.resizeTwips(main.width() > design.width ? int(main.width() * shareOfMain) : design.width,
                       main.height() > design.height ? int(main.height() * shareOfMain) : design.height);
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
    if (size.width() < design.width || size.height() < design.height) {
        window.setProperty(resizingProperty, true);
        window.resizeTwips(design.width, design.height);
        window.setProperty(resizingProperty, false);
        size = frameSizeTwips(*frame);
    }
    return QSize(size.width() - design.width, size.height() - design.height);
}

void returnToDesignSize(ui::Form& window, DesignSize design)
{
    QMdiSubWindow* frame = window.subWindow();
    if (!frame)
        return;
    const QSize main = mainSizeTwips();
    const QSize size = frameSizeTwips(*frame);
    if (main.height() >= size.height() + roomAroundTwips && main.width() >= size.width() + roomAroundTwips)
        window.resizeTwips(design.width, design.height);
}

} // namespace vesk::shell

#include "items/core/ItemMainGeometry.h"

namespace vesk::items {

namespace {

// A minimized child window's size.
constexpr int minimizedWidth = 2400;
constexpr int minimizedHeight = 360;

} // namespace

TwipsSize itemMainLoadSize(TwipsSize mainWindow)
{
    return {mainWindow.width > itemMainDesignWidth ? mainWindow.width * 3 / 4 : itemMainDesignWidth,
            mainWindow.height > itemMainDesignHeight ? mainWindow.height * 3 / 4 : itemMainDesignHeight};
}

int pickListNarrowWidth(int extraWidth)
{
    return extraWidth + 1815;
}

int pickListWideWidth(int extraWidth)
{
    return extraWidth + 8775;
}

ItemMainResize itemMainResize(TwipsSize window)
{
    ItemMainResize resize;
    resize.extraWidth = window.width - itemMainDesignWidth;
    const int extraHeight = window.height - itemMainDesignHeight;
    if (window.width == minimizedWidth || window.height == minimizedHeight) {
        resize.step = ResizeStep::Minimized;
        return resize;
    }
    if (window.width < itemMainDesignWidth || window.height < itemMainDesignHeight) {
        resize.step = ResizeStep::SnapToDesign;
        return resize;
    }
    const int x = resize.extraWidth;
    const int e = extraHeight;
    resize.layout = {.tabStripLeft = x + 2115,
                     .tabStripHeight = e + 3885,
                     .pickListWidth = pickListNarrowWidth(x),
                     .pickListHeight = e + 3855,
                     .autoHelpTop = e + 5325,
                     .autoHelpLeft = x + 2520,
                     .questionMarkTop = e + 5325,
                     .questionMarkLeft = x + 2130,
                     .pickListControlsTop = e + 5340,
                     .notesHeight = e + 1365,
                     .toolBarLeft = x + 2055,
                     .headerLeft = x + 2070};
    return resize;
}

bool doubleClickRestoresDesignSize(TwipsSize mainWindow, TwipsSize window)
{
    return mainWindow.height - window.height >= 1000 && mainWindow.width - window.width >= 1000;
}

} // namespace vesk::items

/*
 * Lays out the item main window by adding the extra size to fixed offsets, so horizontal values
 * follow extraWidth alone and vertical ones extraHeight alone.
 */
#include "items/core/ItemMainGeometry.h"

namespace vesk::items {

int pickListNarrowWidth(int extraWidth)
{
    return extraWidth + 1815;
}

int pickListWideWidth(int extraWidth)
{
    return extraWidth + 8775;
}

ItemMainLayout itemMainLayout(int extraWidth, int extraHeight)
{
    const int x = extraWidth;
    const int e = extraHeight;
    // Designated initializers must keep the order in which ItemMainLayout declares its fields, or
    // this does not compile.
    return {.tabStripLeft = x + 2115,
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
}

} // namespace vesk::items

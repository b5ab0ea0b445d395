/*
 * Checks the item window's layout arithmetic on plain numbers, without opening a window: extra
 * width and height over the design size go in, positions and sizes come out.
 */
#include "items/core/ItemMainGeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace vesk::items;

TEST(ItemMainGeometry, TheLayoutFollowsTheExtraSize)
{
    const ItemMainLayout expected{.tabStripLeft = 3115,
                                  .tabStripHeight = 4385,
                                  .pickListWidth = 2815,
                                  .pickListHeight = 4355,
                                  .autoHelpTop = 5825,
                                  .autoHelpLeft = 3520,
                                  .questionMarkTop = 5825,
                                  .questionMarkLeft = 3130,
                                  .pickListControlsTop = 5840,
                                  .notesHeight = 1865,
                                  .toolBarLeft = 3055,
                                  .headerLeft = 3070};
    // The extra width moves the tab strip one for one: 2115 with none, 3115 with 1000.
    EXPECT_EQ(itemMainLayout(1000, 500), expected);
    EXPECT_EQ(itemMainLayout(0, 0).tabStripLeft, 2115);
}

TEST(ItemMainGeometry, WideScreensNeedMoreThanSixteenBits)
{
    // A main window 3840 pixels wide gives the item window 43200 twips at load, 33905 over its design.
    const int extraWidth = 43200 - itemMainDesignWidth;
    // With 33905 extra, 2520 + 33905 = 36425, past the 32767 a signed 16-bit number holds. The
    // narrow width grows alike: 1815 + 33905 = 35720.
    EXPECT_EQ(itemMainLayout(extraWidth, 24300 - itemMainDesignHeight).autoHelpLeft, 36425);
    EXPECT_EQ(pickListWideWidth(extraWidth), 42680);
    EXPECT_EQ(pickListNarrowWidth(extraWidth), 35720);
}

} // namespace

#include "items/core/ItemMainGeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace vesk::items;

TEST(ItemMainGeometry, ThreeQuartersOfALargerMainWindowAtLoad)
{
    struct Case {
        TwipsSize main;
        TwipsSize window;
    };
    for (const Case& c : {Case{{16000, 10000}, {12000, 7500}}, Case{{9000, 6000}, {9295, 6460}},
                          Case{{9300, 6461}, {6975, 4845}}, Case{{57600, 32400}, {43200, 24300}}}) {
        SCOPED_TRACE(testing::Message() << c.main.width << " x " << c.main.height);
        EXPECT_EQ(itemMainLoadSize(c.main), c.window);
    }
}

TEST(ItemMainGeometry, TheLayoutFollowsTheExtraSize)
{
    const ItemMainResize resize = itemMainResize({9295 + 1000, 6460 + 500});
    EXPECT_EQ(resize.step, ResizeStep::Layout);
    EXPECT_EQ(resize.extraWidth, 1000);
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
    EXPECT_EQ(resize.layout, expected);
    EXPECT_EQ(itemMainResize({9295, 6460}).layout.tabStripLeft, 2115);
}

TEST(ItemMainGeometry, SmallerThanTheDesignSnapsBackAndMinimizedMovesNothing)
{
    struct Case {
        const char* name;
        TwipsSize window;
        ResizeStep step;
        int extraWidth;
    };
    for (const Case& c : {Case{"narrower, higher", {9000, 9000}, ResizeStep::SnapToDesign, -295},
                          Case{"lower", {12000, 6000}, ResizeStep::SnapToDesign, 2705},
                          Case{"minimized", {2400, 360}, ResizeStep::Minimized, -6895},
                          Case{"minimized width", {2400, 7000}, ResizeStep::Minimized, -6895},
                          Case{"the design size", {9295, 6460}, ResizeStep::Layout, 0}}) {
        SCOPED_TRACE(c.name);
        const ItemMainResize resize = itemMainResize(c.window);
        EXPECT_EQ(resize.step, c.step);
        EXPECT_EQ(resize.extraWidth, c.extraWidth);
    }
}

TEST(ItemMainGeometry, WideScreensNeedMoreThanSixteenBits)
{
    // A main window 3840 pixels wide gives the item window 43200 twips at load.
    const ItemMainResize resize = itemMainResize(itemMainLoadSize({57600, 32400}));
    EXPECT_EQ(resize.step, ResizeStep::Layout);
    EXPECT_EQ(resize.extraWidth, 33905);
    EXPECT_EQ(resize.layout.autoHelpLeft, 36425);
    EXPECT_EQ(pickListWideWidth(resize.extraWidth), 42680);
    EXPECT_EQ(pickListNarrowWidth(resize.extraWidth), 35720);
}

TEST(ItemMainGeometry, DoubleClickRestoresTheDesignSizeWithRoomAround)
{
    EXPECT_TRUE(doubleClickRestoresDesignSize({15000, 10000}, {14000, 9000}));
    EXPECT_FALSE(doubleClickRestoresDesignSize({15000, 9900}, {14000, 9000}));
    EXPECT_FALSE(doubleClickRestoresDesignSize({14900, 10000}, {14000, 9000}));
}

} // namespace

// The sizes the program's windows take against the main window: at load, and on a double-click.

#include "shell/WindowSizing.h"

#include <gtest/gtest.h>

namespace {

using namespace vesk::shell;

TEST(WindowSizing, AWindowLoadsAtThreeQuartersOfALargerMainWindow)
{
    constexpr DesignSize design{9295, 6460};
    struct Case {
        QSize main;
        QSize window;
    };
    for (const Case& c : {Case{{16000, 10000}, {12000, 7500}}, Case{{9000, 6000}, {9295, 6460}},
                          // Larger by a little: three quarters of it, which the resize rule then
                          // sets back to the design size.
                          Case{{9300, 6461}, {6975, 4845}},
                          // A main window 3840 pixels wide: more than 16 bits of twips.
                          Case{{57600, 32400}, {43200, 24300}}}) {
        SCOPED_TRACE(testing::Message() << c.main.width() << " x " << c.main.height());
        EXPECT_EQ(loadSizeTwips(c.main, design), c.window);
    }
    EXPECT_EQ(loadSizeTwips({16000, 10000}, design, 0.6), QSize(9600, 6000));
}

TEST(WindowSizing, ADoubleClickNeedsRoomAroundTheWindow)
{
    EXPECT_TRUE(hasRoomForDesignSize({15000, 10000}, {14000, 9000}));
    EXPECT_FALSE(hasRoomForDesignSize({15000, 9900}, {14000, 9000}));
    EXPECT_FALSE(hasRoomForDesignSize({14900, 10000}, {14000, 9000}));
}

} // namespace

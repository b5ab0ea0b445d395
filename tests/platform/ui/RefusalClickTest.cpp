// A box that refuses its text, with the window system's own keys and clicks (xdotool, under xvfb-run): the
// refusal's message is a real box, and the window system gives the keyboard back as it closes. The keys
// typed next go into the box refused. A click on the window's frame leaves the box as it is.

#include <functional>
#include <string>

#include <gmock/gmock.h>

#include <QApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

#include "platform/ui/Form.h"
#include "platform/ui/PickingWindow.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/RealDisplay.h"
#include "platform/ui/harness/WindowDriver.h"
#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

using ::testing::IsEmpty;

class RefusalClickTest : public WindowTest {
protected:
    void SetUp() override
    {
        if (const QString missing = realDisplayMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
};

// A click on the window's frame (its maximize, restore or minimize button, a double click on its title bar)
// is no leave of the box the user is in: with "bad" typed, nothing is told, and "xyz" typed next goes into
// the box after "bad". A refusal told before (the box left for Add, which is not pressed) is not told again,
// and the keys go into the box refused. The window takes the size asked; a window minimized takes no key
// until it shows again, with the focus in the box.
TEST_F(RefusalClickTest, AClickOnTheWindowsFrameLeavesTheKeysInTheBoxAndTellsNoRefusalAgain)
{
    struct Road {
        const char* name;
        bool maximizedFirst;
        QStyle::SubControl part;
        int clicks;
        Qt::WindowState then;
    };
    const Road roads[] = {
        {"the maximize button", false, QStyle::SC_TitleBarMaxButton, 1, Qt::WindowMaximized},
        {"a double click on the title bar", false, QStyle::SC_TitleBarLabel, 2, Qt::WindowMaximized},
        {"the restore button", true, QStyle::SC_TitleBarNormalButton, 1, Qt::WindowNoState},
        {"a double click on the maximized title bar", true, QStyle::SC_TitleBarLabel, 2, Qt::WindowNoState},
        {"the minimize button", false, QStyle::SC_TitleBarMinButton, 1, Qt::WindowMinimized},
    };
    for (const Road& road : roads)
        for (const bool refusedFirst : {false, true}) {
            SCOPED_TRACE(std::string(road.name) + (refusedFirst ? ", refused by Add first" : ""));
            frmPicking& window = frmPicking::instance();
            window.Show();
            letEventsRun();
            QMdiSubWindow& frame = *window.subWindow();
            if (road.maximizedFirst) {
                frame.showMaximized();
                letEventsRun();
            }
            realClick(*window.txtCode);
            realType(QStringLiteral("bad"));
            const KeyAnsweredBoxes boxes(ui);
            if (refusedFirst) {
                realClick(*window.cmdAdd);
                ASSERT_TRUE(boxes.focusBack());
                letEventsRun();
                ASSERT_EQ(boxes.answered().size(), 1u);
            }
            events().clear();
            realClickTitleBar(frame, road.part, road.clicks);
            letEventsRun();
            EXPECT_EQ(boxes.answered().size(), refusedFirst ? 1u : 0u);
            EXPECT_THAT(events(), IsEmpty()) << "the box was left or entered";
            ASSERT_TRUE(frmPicking::isLoaded());
            EXPECT_EQ(frame.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), road.then);
            if (road.then == Qt::WindowMinimized) {
                realType(QStringLiteral("xyz"));
                EXPECT_EQ(window.txtCode->text(), QStringLiteral("bad")) << "typed into a window minimized";
                realClickTitleBar(frame, QStyle::SC_TitleBarNormalButton);
                EXPECT_FALSE(frame.isMinimized());
            }
            EXPECT_EQ(workspace().activeForm(), &window);
            realType(QStringLiteral("xyz"));
            EXPECT_EQ(window.txtCode->text(), QStringLiteral("badxyz"));
            EXPECT_EQ(window.txtOther->text(), QString());
            EXPECT_THAT(events().filter(QStringLiteral("pressed")), IsEmpty());
            window.txtCode->setText(QStringLiteral("ALOH"));
            workspace().unloadAll(UnloadMode::Code);
            letEventsRun();
        }
}

// The refusal met by a button's access key (Alt+A, which two buttons share, and Alt+X), a click on Add, a
// click into another window or on its background, with the box left for its pick list first or not: once the
// message is answered, "xyz" typed goes into the box after "bad", no button is pressed and the window stays
// the active one. Left by Tab, the keys go into the next box.
TEST_F(RefusalClickTest, TheKeysTypedAfterARefusalGoIntoTheBoxRefused)
{
    using Take = std::function<void(frmPicking & window, frmBeside & other)>;
    struct Road {
        const char* name;
        Take take;
    };
    const Road roads[] = {
        {"Alt+A, the key of Add and Select All",
         [](frmPicking&, frmBeside&) {
             realKeys({QStringLiteral("key"), QStringLiteral("alt+a")});
         }},
        {"Alt+X, Exit's key",
         [](frmPicking&, frmBeside&) {
             realKeys({QStringLiteral("key"), QStringLiteral("alt+x")});
         }},
        {"a click on Add", [](frmPicking& window, frmBeside&) { realClick(*window.cmdAdd); }},
        {"a click into another window", [](frmPicking&, frmBeside& other) { realClick(*other.txtBeside); }},
        {"a click on another window's background",
         [](frmPicking&, frmBeside& other) {
             realClickAt(other, QPoint(other.width() / 2, other.height() - 4));
         }},
    };
    const auto check = [this](const std::string& road, bool viaPickList, const Take& take, bool intoBox) {
        SCOPED_TRACE(road + (viaPickList ? ", left for the pick list first" : ""));
        frmBeside& other = frmBeside::instance();
        other.Show();
        frmPicking& window = frmPicking::instance();
        window.Show();
        letEventsRun();
        // Beside the window, where a click reaches it.
        other.subWindow()->move(window.subWindow()->geometry().topRight() + QPoint(20, 0));
        letEventsRun();
        realClick(*window.txtCode);
        realType(QStringLiteral("bad"));
        if (viaPickList)
            realClickAt(*window.lstRows->viewport(), QPoint(window.lstRows->viewport()->width() / 2,
                                                            window.lstRows->viewport()->height() - 4));
        events().clear();
        {
            const KeyAnsweredBoxes boxes(ui);
            take(window, other);
            ASSERT_TRUE(boxes.focusBack());
            letEventsRun();
            ASSERT_EQ(boxes.answered().size(), 1u);
            EXPECT_EQ(boxes.answered()[0].text, QStringLiteral("No row is named 'bad'."));
        }
        ASSERT_TRUE(frmPicking::isLoaded());
        EXPECT_EQ(workspace().activeForm(), &window);
        realType(QStringLiteral("xyz"));
        if (intoBox) {
            EXPECT_EQ(window.txtCode->text(), QStringLiteral("badxyz"));
            EXPECT_EQ(window.txtOther->text(), QString());
        } else {
            EXPECT_EQ(window.txtCode->text(), QStringLiteral("bad"));
            EXPECT_EQ(window.txtOther->text(), QStringLiteral("xyz"));
        }
        EXPECT_EQ(other.txtBeside->text(), QString());
        EXPECT_THAT(events().filter(QStringLiteral("pressed")), IsEmpty());
        window.txtCode->setText(QStringLiteral("ALOH"));
        workspace().unloadAll(UnloadMode::Code);
        letEventsRun();
    };
    for (const Road& road : roads)
        for (const bool viaPickList : {false, true})
            check(road.name, viaPickList, road.take, true);
    check(
        "Tab", false,
        [](frmPicking&, frmBeside&) {
            realKeys({QStringLiteral("key"), QStringLiteral("Tab")});
        },
        false);
}

// The user has gone round the window once by Tab, or by Shift+Tab, from the last control to the first: "bad"
// typed, then Tab tells the refusal, and once it is answered the keys go into the next box, where Tab put the
// focus, not one control further on or back.
TEST_F(RefusalClickTest, TabAfterARefusalGoesOnToTheNextBoxAlsoOnceTheUserHasGoneRoundTheWindow)
{
    for (const char* round : {"Tab", "shift+Tab"}) {
        SCOPED_TRACE(std::string("round by ") + round);
        frmPicking& window = frmPicking::instance();
        window.Show();
        letEventsRun();
        realClick(*window.txtCode);
        int keys = 0;
        do {
            realKeys({QStringLiteral("key"), QString::fromLatin1(round)});
        } while (QApplication::focusWidget() != window.txtCode && ++keys < 12);
        ASSERT_EQ(QApplication::focusWidget(), window.txtCode) << "Tab did not go round the window";
        realType(QStringLiteral("bad"));
        {
            const KeyAnsweredBoxes boxes(ui);
            realKeys({QStringLiteral("key"), QStringLiteral("Tab")});
            ASSERT_TRUE(boxes.focusBack());
            letEventsRun();
            ASSERT_EQ(boxes.answered().size(), 1u);
        }
        realType(QStringLiteral("xyz"));
        EXPECT_EQ(window.txtCode->text(), QStringLiteral("bad"));
        EXPECT_EQ(window.txtOther->text(), QStringLiteral("xyz"));
        EXPECT_EQ(window.txtFind->text(), QString());
        window.txtCode->setText(QStringLiteral("ALOH"));
        workspace().unloadAll(UnloadMode::Code);
        letEventsRun();
    }
}

} // namespace
} // namespace vesk::ui::testing

// The mouse wheel acts only on the control the keyboard is in: a drop-down, a number box or a tab strip the
// pointer passes over changes nothing and takes no keyboard, the page under it scrolling instead.

#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>

#include "WheelPage.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

class WheelRule : public WindowTest {
protected:
    WheelPage page;
};

TEST_F(WheelRule, ActsOnlyOnTheControlTheKeyboardIsIn)
{
    struct Case {
        const char* control;
        QWidget* over;
        bool keyboardInIt;
        // Each control's value after one notch down: the list index, the number, the tab.
        int combo;
        int spin;
        int tab;
        bool pageScrolls;
    };
    const Case cases[] = {
        {"drop-down", page.combo, false, 1, 5, 1, true},
        {"number box", page.spin, false, 1, 5, 1, true},
        {"tab strip", page.tabs->tabBar(), false, 1, 5, 1, true},
        // The keyboard in it: the platform's choice, the page stays.
        {"drop-down", page.combo, true, 2, 5, 1, false},
        {"number box", page.spin, true, 1, 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.control << (c.keyboardInIt ? " with" : " without") << " the keyboard");
        page.reset();
        QWidget& typing = c.keyboardInIt ? *c.over : *page.box;
        typing.setFocus(Qt::TabFocusReason);
        letEventsRun();
        QSignalSpy choices(page.combo, &ComboBox::clicked);
        QSignalSpy tabClicks(page.tabs, &TabStrip::clicked);

        turnWheel(*c.over, -1);
        letEventsRun();

        EXPECT_EQ(page.combo->listIndex(), c.combo);
        EXPECT_EQ(choices.size(), c.combo == 1 ? 0 : 1);
        EXPECT_EQ(page.spin->value(), c.spin);
        EXPECT_EQ(page.tabs->currentTab(), c.tab);
        EXPECT_EQ(tabClicks.size(), 0);
        EXPECT_EQ(page.scrolled(), c.pageScrolls);
        // The keyboard stays where the user put it.
        EXPECT_TRUE(typing.hasFocus());
    }
}

} // namespace
} // namespace vesk::ui::testing

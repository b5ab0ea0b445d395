// The window system's own mouse wheel over a drop-down, a number box and a tab strip the keyboard is not
// in: nothing changes, the keyboard stays in the box, and the page under them scrolls.

#include <gtest/gtest.h>

#include <QSpinBox>
#include <QTabBar>
#include <QTest>

#include "WheelPage.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/RealDisplay.h"

namespace vesk::ui::testing {
namespace {

// X's fifth button is a notch of the wheel down.
constexpr int wheelDown = 5;

TEST(WheelClicks, TheWheelOverAControlTheKeyboardIsNotInScrollsThePageInstead)
{
    if (const QString missing = realDisplayMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    WheelPage page;
    for (QWidget* over : std::initializer_list<QWidget*>{page.combo, page.spin, page.tabs->tabBar()}) {
        SCOPED_TRACE(over->metaObject()->className());
        page.reset();
        page.box->setFocus(Qt::TabFocusReason);
        QTest::qWait(50);

        realClick(*over, wheelDown);

        EXPECT_EQ(page.combo->listIndex(), 1);
        EXPECT_EQ(page.spin->value(), 5);
        EXPECT_EQ(page.tabs->currentTab(), 1);
        EXPECT_TRUE(page.scrolled());
        EXPECT_TRUE(page.box->hasFocus());
    }

    // In the drop-down, the wheel chooses.
    page.reset();
    page.combo->setFocus(Qt::TabFocusReason);
    QTest::qWait(50);
    realClick(*page.combo, wheelDown);
    EXPECT_EQ(page.combo->listIndex(), 2);
}

} // namespace
} // namespace vesk::ui::testing

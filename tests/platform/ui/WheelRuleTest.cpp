// The mouse wheel acts only on the control the keyboard is in: a drop-down, a number box or a tab strip the
// pointer passes over changes nothing and takes no keyboard, the page under it scrolling instead.

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/ComboBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

// A page taller than its window, in a scrolling area: a text box, a drop-down, a number box and a tab
// strip at its top.
class WheelRule : public WindowTest {
protected:
    WheelRule()
    {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        box = new TextBox;
        combo = new ComboBox;
        combo->addItems({QStringLiteral("Non-Sale Stock"), QStringLiteral("For-Sale Stock"),
                         QStringLiteral("For-Sale Menu Item")});
        spin = new QSpinBox;
        tabs = new TabStrip;
        tabs->addTab(new QWidget, QStringLiteral("General"));
        tabs->addTab(new QWidget, QStringLiteral("Pricing"));
        tabs->addTab(new QWidget, QStringLiteral("Purchase"));
        for (QWidget* control : std::initializer_list<QWidget*>{box, combo, spin, tabs})
            layout->addWidget(control);
        layout->addStretch();
        page->setMinimumHeight(2000);
        area = new QScrollArea(&window);
        area->setWidget(page);
        area->setWidgetResizable(true);
        (new QVBoxLayout(&window))->addWidget(area);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    TextBox* box;
    ComboBox* combo;
    QSpinBox* spin;
    TabStrip* tabs;
    QScrollArea* area;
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
        {"drop-down", combo, false, 1, 5, 1, true},
        {"number box", spin, false, 1, 5, 1, true},
        {"tab strip", tabs->tabBar(), false, 1, 5, 1, true},
        // The keyboard in it: the platform's choice, the page stays.
        {"drop-down", combo, true, 2, 5, 1, false},
        {"number box", spin, true, 1, 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.control << (c.keyboardInIt ? " with" : " without") << " the keyboard");
        combo->setListIndex(1);
        spin->setValue(5);
        tabs->setCurrentTab(1);
        area->verticalScrollBar()->setValue(0);
        QWidget& typing = c.keyboardInIt ? *c.over : *box;
        typing.setFocus(Qt::TabFocusReason);
        letEventsRun();
        QSignalSpy choices(combo, &ComboBox::clicked);
        QSignalSpy tabClicks(tabs, &TabStrip::clicked);

        turnWheel(*c.over, -1);
        letEventsRun();

        EXPECT_EQ(combo->listIndex(), c.combo);
        EXPECT_EQ(choices.size(), c.combo == 1 ? 0 : 1);
        EXPECT_EQ(spin->value(), c.spin);
        EXPECT_EQ(tabs->currentTab(), c.tab);
        EXPECT_EQ(tabClicks.size(), 0);
        EXPECT_EQ(area->verticalScrollBar()->value() > 0, c.pageScrolls);
        // The keyboard stays where the user put it.
        EXPECT_TRUE(typing.hasFocus());
    }
}

} // namespace
} // namespace vesk::ui::testing

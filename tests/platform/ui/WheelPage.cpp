/*
 * Fills a small window with a tall scrolling page, so that a wheel notch shows either in a
 * control's value or in the scroll bar. The constructor builds the page and sets the starting
 * values before the window is shown; later calls to reset() undo what an earlier notch did.
 */
#include "WheelPage.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/ComboBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

namespace vesk::ui::testing {

WheelPage::WheelPage()
    : box(new TextBox), combo(new ComboBox), spin(new QSpinBox), tabs(new TabStrip), area(new QScrollArea)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    combo->addItems({QStringLiteral("Non-Sale Stock"), QStringLiteral("For-Sale Stock"),
                     QStringLiteral("For-Sale Menu Item")});
    tabs->addTab(new QWidget, QStringLiteral("General"));
    tabs->addTab(new QWidget, QStringLiteral("Pricing"));
    tabs->addTab(new QWidget, QStringLiteral("Purchase"));
    for (QWidget* control : std::initializer_list<QWidget*>{box, combo, spin, tabs})
        layout->addWidget(control);
    layout->addStretch();
    // A resizable page would otherwise shrink to fit the area; 2000 against a window 300 high
    // leaves a range to scroll.
    page->setMinimumHeight(2000);
    area->setWidget(page);
    area->setWidgetResizable(true);
    (new QVBoxLayout(this))->addWidget(area);
    reset();
    resize(400, 300);
    show();
    activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(this));
}

void WheelPage::reset()
{
    // The middle of three entries, so a notch either way has somewhere to go.
    combo->setListIndex(1);
    spin->setValue(5);
    tabs->setCurrentTab(1);
    area->verticalScrollBar()->setValue(0);
}

bool WheelPage::scrolled() const
{
    return area->verticalScrollBar()->value() > 0;
}

} // namespace vesk::ui::testing

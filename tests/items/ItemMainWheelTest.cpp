// The item main window under the mouse wheel: the Item Type drop-down and the tab strip the pointer passes
// over while the user types in another box change nothing, and the keys typed next go on into that box.

#include <QTabBar>

#include "ItemMainFixture.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TabStrip.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmItemMain;

class ItemMainWheelTest : public ItemMainTest {
protected:
    ui::TabStrip& tabs() { return find<ui::TabStrip>(QStringLiteral("VSIndexMain")); }
    // One notch of the wheel down over the tab of `tab` on the strip.
    void wheelOverTab(int tab)
    {
        turnWheel(*tabs().tabBar(), -1, tabs().shownTabRect(tab).center());
        letEventsRun();
    }
};

TEST_F(ItemMainWheelTest, TheWheelOverTheItemTypeChangesNothingWhileTheUserTypesInAnotherBox)
{
    store(84, QStringLiteral("[New File Type] = 0, [File Type] = '2'"));
    openOn(84);
    auto& type = find<ui::ComboBox>(QStringLiteral("cboItemType"));
    ASSERT_EQ(type.currentText(), QStringLiteral("Non-Sale Stock"));
    enter(QStringLiteral("txtNameName"));

    turnWheel(type, -1);
    letEventsRun();

    EXPECT_EQ(type.currentText(), QStringLiteral("Non-Sale Stock"));
    EXPECT_EQ(stored(84, QStringLiteral("New File Type")).toDouble(), 0);
    EXPECT_EQ(text(QStringLiteral("fraNameType")), QStringLiteral("Non-Sale Stock"));
    EXPECT_TRUE(find(QStringLiteral("txtNameName")).hasFocus());
    EXPECT_TRUE(ui.messages().empty());

    // In the drop-down, the wheel chooses, as the platform's drop-downs do.
    type.setFocus(Qt::TabFocusReason);
    letEventsRun();
    turnWheel(type, -1);
    letEventsRun();
    EXPECT_EQ(type.currentText(), QStringLiteral("For-Sale Stock"));
    EXPECT_EQ(stored(84, QStringLiteral("New File Type")).toDouble(), 1);
}

// Cost per case "1", a turn of the wheel over the tab strip, "2": the cost is 12, the tab stays.
TEST_F(ItemMainWheelTest, TheWheelOverTheTabStripKeepsTheTabAndTheKeysInTheBox)
{
    openOn(84);
    showTab(frmItemMain::PurchaseTab);
    const QString purchaseUnit = text(QStringLiteral("txtPurchPurchaseUnit"));
    replaceText(find(QStringLiteral("txtPurchCost")), QStringLiteral("1"));

    wheelOverTab(frmItemMain::ConversionsTab);
    typeWhereFocused(QStringLiteral("2"));

    EXPECT_EQ(tabs().currentTab(), int(frmItemMain::PurchaseTab));
    EXPECT_EQ(text(QStringLiteral("txtPurchCost")), QStringLiteral("12"));
    EXPECT_EQ(text(QStringLiteral("txtPurchPurchaseUnit")), purchaseUnit);
    EXPECT_TRUE(find(QStringLiteral("txtPurchCost")).hasFocus());
}

} // namespace

// A purchasing setup run from the list window's Process Setups tab.

#include "lists/ListFixture.h"
#include "lists/frmListMain.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/harness/WindowDriver.h"

namespace {

using namespace vesk;
using ui::testing::control;

class PurchasingRunTest : public ListWindowTest {};

TEST_F(PurchasingRunTest, RunFillsTheCurrentListWithWhatItsItemsLack)
{
    const QString list = addStockList(QStringLiteral("BU"), 1);
    company().execute(QStringLiteral("UPDATE Items SET [Min Par Level] = 5, [Stock On Hand Qty] = 1.5 WHERE "
                                     "[Record Number] = 84"));
    company().execute(QStringLiteral("UPDATE Items SET [Min Par Level] = 1, [Stock On Hand Qty] = 4 WHERE "
                                     "[Record Number] = 85"));
    company().execute(QStringLiteral("UPDATE [List Bodies] SET [Unit Type] = 'P'"));
    company().execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Type] = 'Process'"));
    const qint32 options = addBuildToParOptions();
    company().execute(
        QStringLiteral("INSERT INTO [General Setups] ([Number], [Setup], [Type], [Process], [N20], "
                       "[Options Set]) VALUES (61, 'Weekly order', 'Process', 2, ?, True)"),
        {Value(options)});
    lists::frmListMain& window = openListWindow(list);
    ui::testing::chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")), 3);
    ui::testing::letEventsRun();
    ui.clearCalls();

    clickButton(window, "cmdStartProcess");

    EXPECT_EQ(lineColumn(list, QStringLiteral("[Item Record Number] & ':' & Quantity")),
              (QStringList{"84:4", "0:0"}));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

} // namespace

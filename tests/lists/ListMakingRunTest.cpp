// A list-making setup run from the list processing window's Process Setups tab.

#include "lists/ListMakingFixture.h"
#include "lists/frmListMain.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/harness/WindowDriver.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::testing::control;

// Drives a merge through the window's own controls: the list is opened, the setups tab chosen and
// the start button pressed, and the merged lines are then read from the database.
constexpr int ProcessSetupsTab = 3;

TEST_F(ListMakingTest, RunFromTheProcessSetupsMergesIntoTheCurrentList)
{
    // Removes the other process setups, so the one added next is the only one the tab can run.
    company().execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Type] = 'Process'"));
    const qint32 options = addSetup(QStringLiteral("N10 = 201, N29 = True, N14 = 4, N9 = False"));
    select(itemSet(options), {QStringLiteral("~MARKALL")});
    select(reportClassSet(options), {QStringLiteral("Food")});
    const QString combo =
        addList({.type = QStringLiteral("OH"),
                 .serial = 1,
                 .lines = {{.item = 9001, .name = QStringLiteral("Apples"), .quantity = 2}}});
    frmListMain& window = openListWindow(combo);
    ui::testing::chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")), ProcessSetupsTab);
    ui::testing::letEventsRun();
    // Drops what opening the window recorded, so the message check below covers only the run.
    ui.clearCalls();

    clickButton(window, "cmdStartProcess");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(namesAndQuantities(combo), QStringList({"Apples|2", "Apples|0", "Beans|0", "Dip|0"}));
    // The wait cursor must be given back once the run ends.
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

} // namespace

// The pick list's context is one for the whole program. The statistics and extras windows serve the item
// list from their name field; when the user leaves one with the focus there, enters a lookup field of the
// item window (which takes the pick list), and comes back, the item the user then finds and chooses in
// the window's finder is shown. On the sample company's Avocados (90) and Cabernet (143).

#include <QApplication>
#include <QPushButton>

#include "items/ItemWindows.h"
#include "items/frmItemMain.h"
#include "itemstats/ItemStatsWindows.h"
#include "itemstats/frmItemExtras.h"
#include "itemstats/frmItemStats.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/WindowDriver.h"
#include "recipes/RecipeWindows.h"
#include "shell/WindowOpener.h"
#include "support/CompanyFixture.h"
#include "support/ItemWindowDriver.h"

namespace {

using namespace vesk;
using ui::testing::control;

constexpr qint32 avocados = 90;

struct ItemWindow {
    const char* caption;
    ui::Form& (*instance)();
};

const ItemWindow itemWindows[] = {
    {"Item Statistics Window", []() -> ui::Form& { return itemstats::frmItemStats::instance(); }},
    {"Item Extras Window", []() -> ui::Form& { return itemstats::frmItemExtras::instance(); }}};

class PickListBackFromItemWindowTest : public ShellWindowTest,
                                       public ::testing::WithParamInterface<ItemWindow> {
protected:
    PickListBackFromItemWindowTest()
    {
        openSampleCompany();
        items::registerItemWindows();
        recipes::registerRecipeWindows();
        itemstats::registerItemStatsWindows();
    }

    // The user brings the window to the front and puts the focus in the field.
    static void enter(ui::Form& window, QWidget& field)
    {
        window.Show();
        ui::testing::letEventsRun();
        field.setFocus(Qt::TabFocusReason);
        ui::testing::letEventsRun();
    }
};

TEST_P(PickListBackFromItemWindowTest, TheItemFoundInTheFinderAfterTheItemWindowTookThePickListIsShown)
{
    vesk::testing::openItemWindowOn(QString::fromLatin1(GetParam().caption), avocados,
                                    QStringLiteral("frmItemMain"));
    ui::Form* window = &GetParam().instance();
    auto& name = control<QWidget>(*window, QStringLiteral("txtNameName"));
    enter(*window, name);

    shell::OpenItemWindow(QStringLiteral("Item Main Window"), QStringLiteral("frmItemStats"), avocados);
    ui::testing::letEventsRun();
    items::frmItemMain& item = items::frmItemMain::instance();
    ui::testing::chooseTab(control<ui::TabStrip>(item, QStringLiteral("VSIndexMain")),
                           items::frmItemMain::ClassesTab);
    enter(item, control<QWidget>(item, QStringLiteral("txtLocLocation")));

    const ui::testing::KeyAnsweredBoxes boxes(ui);
    window->Show();
    ui::testing::letEventsRun();
    ASSERT_EQ(QApplication::focusWidget(), &name);
    // Back from the name field to the finder, the start of an item's name, and Enter to choose it.
    ui::testing::pressKeyWhereFocused(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), &control<QWidget>(*window, QStringLiteral("txtPickListFind")));
    ui::testing::typeWhereFocused(QStringLiteral("Cabernet, H"));
    ui::testing::pressKeyWhereFocused(Qt::Key_Return);
    ui::testing::letEventsRun();

    EXPECT_EQ(ui::testing::controlText(*window, QStringLiteral("fraItemNumber")), QStringLiteral("143"));
    EXPECT_EQ(ui::testing::controlText(*window, QStringLiteral("txtNameName")),
              QStringLiteral("Cabernet, House 750ml"));
    EXPECT_TRUE(boxes.answered().empty()) << boxes.answered().front().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ItemWindows, PickListBackFromItemWindowTest, ::testing::ValuesIn(itemWindows),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "Statistics" : "Extras");
                         });

} // namespace

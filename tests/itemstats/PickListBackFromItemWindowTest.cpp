// The pick list's context is one for the whole program, and the statistics and extras windows serve it
// from their fields. Left with the focus in the name field or in one of the extras window's measure boxes,
// and come back to after another window (the item main window's location box takes the pick list), the
// window serves what the user typed: the item then found and chosen in its finder is shown, and a measure
// typed before leaving is the measure found as typed. On the sample company's Avocados (90) and
// Cabernet (143).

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
#include "support/ValuePrint.h"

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

class ItemWindowsBackTest : public ShellWindowTest {
protected:
    ItemWindowsBackTest()
    {
        openSampleCompany();
        items::registerItemWindows();
        recipes::registerRecipeWindows();
        itemstats::registerItemStatsWindows();
    }

    // The user opens the item main window on the item and enters its location box, which takes the pick
    // list.
    void enterTheItemWindowsLocation()
    {
        shell::OpenItemWindow(QStringLiteral("Item Main Window"), QStringLiteral("frmItemStats"), avocados);
        ui::testing::letEventsRun();
        items::frmItemMain& item = items::frmItemMain::instance();
        ui::testing::chooseTab(control<ui::TabStrip>(item, QStringLiteral("VSIndexMain")),
                               items::frmItemMain::ClassesTab);
        enter(item, control<QWidget>(item, QStringLiteral("txtLocLocation")));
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

class PickListBackFromItemWindowTest : public ItemWindowsBackTest,
                                       public ::testing::WithParamInterface<ItemWindow> {};

TEST_P(PickListBackFromItemWindowTest, TheItemFoundInTheFinderAfterTheItemWindowTookThePickListIsShown)
{
    vesk::testing::openItemWindowOn(QString::fromLatin1(GetParam().caption), avocados,
                                    QStringLiteral("frmItemMain"));
    ui::Form* window = &GetParam().instance();
    auto& name = control<QWidget>(*window, QStringLiteral("txtNameName"));
    enter(*window, name);
    enterTheItemWindowsLocation();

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

// The user types the start of a measure into a measure box and goes to another window before leaving the
// box; back in the extras window, the keys are in the box holding what the user typed, and the item stores
// the measure the finder finds as typed.
struct Away {
    const char* name;
    bool takesPickList;
};

TEST_F(ItemWindowsBackTest, TheMeasureFoundAsTypedIsKept)
{
    for (const Away away : {Away{"another window", false}, Away{"the item window's location box", true}}) {
        SCOPED_TRACE(away.name);
        vesk::testing::openItemWindowOn(QStringLiteral("Item Extras Window"), avocados,
                                        QStringLiteral("frmItemMain"));
        auto& extras = itemstats::frmItemExtras::instance();
        ui::testing::chooseTab(control<ui::TabStrip>(extras, QStringLiteral("VSIndexMain")),
                               itemstats::frmItemExtras::YieldTab);
        enter(extras, control<QWidget>(extras, QStringLiteral("txtYieldBegMeas1")));
        ui::testing::pressKeyWhereFocused(Qt::Key_A, Qt::ControlModifier);
        ui::testing::typeWhereFocused(QStringLiteral("Po"));
        if (away.takesPickList)
            enterTheItemWindowsLocation();
        else
            vesk::testing::activateAnotherWindow();

        const ui::testing::KeyAnsweredBoxes boxes(ui);
        extras.Show();
        ui::testing::letEventsRun();
        EXPECT_EQ(ui::testing::controlText(extras, QStringLiteral("txtYieldBegMeas1")), QStringLiteral("Po"));
        EXPECT_EQ(QApplication::focusWidget(), &control<QWidget>(extras, QStringLiteral("txtYieldBegMeas1")));
        ASSERT_TRUE(extras.Unload());
        ui::testing::letEventsRun();
        db::Recordset extension = session.dbCompany.openRecordset(
            QStringLiteral("SELECT [SYC Raw Wt 1] FROM [Item Extension] WHERE [Item Record Number] = ?"),
            db::RecordsetType::Snapshot, {Value(avocados)});
        ASSERT_FALSE(extension.eof());
        EXPECT_EQ(extension.value(0), Value(QStringLiteral("Pound")));
        EXPECT_TRUE(boxes.answered().empty()) << boxes.answered().front().text.toStdString();
    }
}

} // namespace

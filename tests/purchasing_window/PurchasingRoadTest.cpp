// A buyer's weekly order as the buyer makes it, through the program's own menus and windows: a
// purchasing setup made on the list window's Process Setups tab, its options reached by Alt+O, one
// vendor chosen in the group selection window, Run, and a new buy list holding what that vendor's items
// lack.

#include <cmath>
#include <map>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "finders/frmGroupSelect.h"
#include "lists/ListWindows.h"
#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "purchasing/window/PurchasingWindows.h"
#include "purchasing/window/frmPurchasingOptions.h"
#include "shell/frmMainMenuMDI.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using ui::Answer;
using ui::testing::control;
using ui::testing::letEventsRun;

class PurchasingRoadTest : public ShellTest {
protected:
    PurchasingRoadTest()
    {
        main = std::make_unique<shell::frmMainMenuMDI>(programFolder());
        main->show();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        EXPECT_TRUE(main->startUp());
        lists::registerListWindows();
        purchasing::registerPurchasingWindows();
        ui.clearCalls();
    }
    ~PurchasingRoadTest() override
    {
        main->workspace().unloadAll(ui::UnloadMode::Code);
        letEventsRun();
    }

    static void press(QWidget& window, const QString& button, int index = -1)
    {
        ui::testing::click(index < 0 ? control<QPushButton>(window, button)
                                     : control<QPushButton>(window, button, index));
        letEventsRun();
    }
    // What each of the vendor's items lacks of its minimum par, in whole purchase units, from the item
    // file; items that lack nothing are not ordered.
    std::map<qint32, double> lacking(const QString& vendor)
    {
        std::map<qint32, double> need;
        for (db::Recordset items = session.dbCompany.openRecordset(
                 QStringLiteral(
                     "SELECT [Record Number], [Min Par Level], [Stock On Hand Qty] FROM Items WHERE "
                     "[Vendor ID] = ?"),
                 db::RecordsetType::Snapshot, {Value(vendor)});
             !items.eof(); items.moveNext()) {
            const double lack = items.value(1).orIfNull(Value(0.0)).toDouble() -
                                items.value(2).orIfNull(Value(0.0)).toDouble();
            if (lack > 0)
                need[items.value(0).toLong()] = std::ceil(lack);
        }
        return need;
    }
    std::map<qint32, double> orderedOn(const QString& type)
    {
        std::map<qint32, double> ordered;
        for (db::Recordset lines = session.dbCompany.openRecordset(
                 QStringLiteral(
                     "SELECT [Item Record Number], Quantity FROM [List Bodies] WHERE [Type] = ? AND "
                     "[Item Record Number] > 0"),
                 db::RecordsetType::Snapshot, {Value(type)});
             !lines.eof(); lines.moveNext())
            ordered[lines.value(0).toLong()] = lines.value(1).toDouble();
        return ordered;
    }

    std::unique_ptr<shell::frmMainMenuMDI> main;
};

TEST_F(PurchasingRoadTest, AWeeklyOrderForOneVendorIsSetUpAndRunThroughTheWindows)
{
    const std::map<qint32, double> need = lacking(QStringLiteral("PRIMECUT"));
    ASSERT_GE(need.size(), 2u) << "the sample's vendor should lack several items";
    ASSERT_TRUE(orderedOn(QStringLiteral("BU")).empty());

    // Worklists > List Process Setups: a new setup, named and typed by the buyer.
    QAction* entry = main->menuEntry(QStringLiteral("mnuLists_MultiListFunctions"));
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    letEventsRun();
    ASSERT_TRUE(lists::frmListMain::isLoaded());
    lists::frmListMain& window = lists::frmListMain::instance();
    ASSERT_EQ(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")).currentTab(), 3);
    ui.answerMessage(Answer::Yes);
    press(window, QStringLiteral("cmdNewProcess"));
    auto& name = control<ui::TextBox>(window, QStringLiteral("txtProcessName"));
    name.setFocus();
    name.selectAll();
    QTest::keyClicks(&name, QStringLiteral("Weekly order"));
    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboProcessType")),
                             QStringLiteral("Make Buy Lists or POs with Build-To-Par and Forecasting"));
    letEventsRun();

    // Alt+O reaches Set Options (the process name sort takes Alt+A).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    // A button's access key presses it as a click shown on screen, which ends a moment later.
    EXPECT_TRUE(QTest::qWaitFor([] { return purchasing::frmPurchasingOptions::isLoaded(); }));
    letEventsRun();
    ASSERT_TRUE(purchasing::frmPurchasingOptions::isLoaded());
    purchasing::frmPurchasingOptions& options = purchasing::frmPurchasingOptions::instance();
    EXPECT_EQ(control<QLabel>(options, QStringLiteral("lblProcessName")).text(),
              QStringLiteral("Weekly order"));

    // Items by vendor; the range is one vendor, chosen in the group selection window.
    ui::testing::chooseEntry(control<ui::ComboBox>(options, QStringLiteral("cbo"), 100), 6);
    letEventsRun();
    press(options, QStringLiteral("cmd"), 100);
    ASSERT_TRUE(finders::frmGroupSelect::isLoaded());
    finders::frmGroupSelect& vendors = finders::frmGroupSelect::instance();
    auto& grid = control<ui::DataGrid>(vendors, QStringLiteral("grdSelections"));
    int row = 0;
    db::Recordset rows = grid.recordset().clone();
    for (rows.moveFirst(); !rows.eof() && rows.value(u"ID").toText() != QStringLiteral("PRIMECUT");
         rows.moveNext())
        ++row;
    ASSERT_FALSE(rows.eof());
    grid.setCurrentRow(row);
    press(vendors, QStringLiteral("cmdSelect"));
    press(vendors, QStringLiteral("cmdExit"));
    ASSERT_FALSE(finders::frmGroupSelect::isLoaded());
    EXPECT_EQ(control<QLabel>(options, QStringLiteral("lblSelections"), 0).text(),
              QStringLiteral("1 Selected"));

    // Every report class, and Run: a new buy list of what the vendor's items lack.
    ui::testing::click(control<QCheckBox>(options, QStringLiteral("chk"), 101));
    const std::size_t shown = ui.messages().size();
    press(options, QStringLiteral("cmdExecute"));
    EXPECT_EQ(ui.messages().size(), shown);
    EXPECT_EQ(orderedOn(QStringLiteral("BU")), need);
}

} // namespace

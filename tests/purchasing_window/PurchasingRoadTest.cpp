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
#include "purchasing_window/PurchasingWindowFixture.h"
#include "shell/frmMainMenuMDI.h"

namespace {

using namespace vesk;
using ui::Answer;
using ui::testing::control;
using ui::testing::letEventsRun;

class PurchasingRoadTest : public ShellTest {
protected:
    explicit PurchasingRoadTest(SampleCompany sample = SampleCompany::WithoutHistory) : ShellTest(sample)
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

    // The options row of the sample's order to par, set to order what the vendor's items were used from
    // "Start at:" to "End at:" as the options window stored them: the texts typed, the bounds made of them.
    qint32 forecastSampleOrder(const QString& start, const QString& end, const QString& notes)
    {
        const qint32 optionsRow =
            session.dbCompany
                .openRecordset(
                    QStringLiteral(
                        "SELECT N20 FROM [General Setups] WHERE [Type] = 'Process' AND [Setup] Like ?"),
                    db::RecordsetType::Snapshot, {Value(QStringLiteral("*:  Order to Par - Prime Cut Meat"))})
                .value(0)
                .toLong();
        QString flags(9, QChar(0));
        flags[7] = QChar(1);
        session.dbCompany.execute(
            QStringLiteral(
                "UPDATE [Activity Report Setups] SET S3 = ?, D4 = 100, N21 = 400, N22 = 403, N24 = "
                "407, N25 = 409, S1 = ?, S2 = ?, Notes = ? WHERE [Number] = ?"),
            {Value(flags), Value(start), Value(end), Value(notes), Value(optionsRow)}, db::OnRowError::Fail);
        return optionsRow;
    }
    Currency valueOn(const QString& type)
    {
        return session.dbCompany
            .openRecordset(QStringLiteral("SELECT Sum([Extended Amt]) FROM [List Bodies] WHERE [Type] = ?"),
                           db::RecordsetType::Snapshot, {Value(type)})
            .value(0)
            .orIfNull(Value(Currency()))
            .toCurrency();
    }
    // The list window on its Process Setups tab, the setup whose name holds `name` chosen in its pick list.
    lists::frmListMain& chooseProcessSetup(const QString& name)
    {
        main->menuEntry(QStringLiteral("mnuLists_MultiListFunctions"))->trigger();
        letEventsRun();
        lists::frmListMain& window = lists::frmListMain::instance();
        auto& grid = control<ui::DataGrid>(window, QStringLiteral("grdPickList"));
        const QAbstractItemModel& rows = *grid.model();
        for (int row = 0; row < rows.rowCount(); ++row)
            for (int column = 0; column < rows.columnCount(); ++column) {
                const QModelIndex cell = rows.index(row, column);
                if (!rows.data(cell).toString().contains(name))
                    continue;
                grid.scrollTo(cell);
                QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
                letEventsRun();
                return window;
            }
        ADD_FAILURE() << "no setup " << name.toStdString();
        return window;
    }

    std::unique_ptr<shell::frmMainMenuMDI> main;
};

TEST_F(PurchasingRoadTest, AWeeklyOrderForOneVendorIsSetUpAndRunThroughTheWindows)
{
    const std::map<qint32, double> need = lacking(QStringLiteral("PRIMECUT"));
    ASSERT_GE(need.size(), 2u) << "the sample's vendor should lack several items";
    ASSERT_TRUE(orderedOn(QStringLiteral("BU")).empty());
    session.dbCompany.execute(
        QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Posted "
                       "Status]) VALUES ('OH', 1, 'OH00000001', 0)"));

    // Worklists > List Process Setups: a new setup, named and typed by the buyer.
    QAction* entry = main->menuEntry(QStringLiteral("mnuLists_MultiListFunctions"));
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    letEventsRun();
    ASSERT_TRUE(lists::frmListMain::isLoaded());
    lists::frmListMain& window = lists::frmListMain::instance();
    ASSERT_EQ(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")).currentTab(), 3);
    // A list of the company looked at first: the window shows it as the current list.
    ui::testing::chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")), 0);
    letEventsRun();
    ASSERT_EQ(control<ui::TextBox>(window, QStringLiteral("txtCombo")).text(), QStringLiteral("OH00000001"));
    ui::testing::chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")), 3);
    letEventsRun();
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

    // Every report class, and Run: a new buy list of what the vendor's items lack, told in the Process
    // Setups tab's words.
    ui::testing::click(control<QCheckBox>(options, QStringLiteral("chk"), 101));
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    press(options, QStringLiteral("cmdExecute"));
    EXPECT_EQ(orderedOn(QStringLiteral("BU")), need);
    const QString made = buyListOnFile(session.dbCompany);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], oneListCreated(made));

    // Back in the list window, the list made is the current list.
    press(options, QStringLiteral("cmdExit"));
    ASSERT_FALSE(purchasing::frmPurchasingOptions::isLoaded());
    ASSERT_EQ(main->workspace().activeForm(), &window);
    ui::testing::chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")), 0);
    letEventsRun();
    EXPECT_EQ(control<ui::TextBox>(window, QStringLiteral("txtCombo")).text(), made);
}

// The sample company with its history and setups, as the program's first run makes it.
class SampleOrderRoadTest : public PurchasingRoadTest {
protected:
    SampleOrderRoadTest() : PurchasingRoadTest(SampleCompany::AsFirstRunMakesIt) {}
};

// The sample's order to par stored with its forecast's end mistyped, run from the list window's Process
// Setups tab: refused in words naming the end, and no list is made. Stored with the end as it should be,
// the same road orders December's use.
TEST_F(SampleOrderRoadTest, ASavedSetupWithAnEndOfNoDateIsRefusedOnTheProcessSetupsTab)
{
    forecastSampleOrder(QStringLiteral("12/1/2023"), QStringLiteral("12/41/2023"),
                        QStringLiteral("= 12/1/2023,= (No Date)"));
    lists::frmListMain& window = chooseProcessSetup(QStringLiteral("Order to Par - Prime Cut Meat"));
    ASSERT_TRUE(control<ui::TextBox>(window, QStringLiteral("txtProcessName"))
                    .text()
                    .contains(QStringLiteral("Order to Par - Prime Cut Meat")));
    ui.clearCalls();
    ui.answerMessage(Answer::OK);

    press(window, QStringLiteral("cmdStartProcess"));

    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0],
        (ui::Message{QStringLiteral("Purchasing Process Error"),
                     QStringLiteral("Can't forecast- the end of the forecast period, '12/41/2023', gives no "
                                    "date: it is not a date or the name of a time period that has one.  In "
                                    "this setup's options (4 Forecasting), type a date or the name of a time "
                                    "period in 'End at:', or choose 'End at the end'."),
                     ui::Icon::Exclamation, ui::Buttons::OK}));
    EXPECT_TRUE(orderedOn(QStringLiteral("BU")).empty());

    forecastSampleOrder(QStringLiteral("12/1/2023"), QStringLiteral("12/31/2023"),
                        QStringLiteral("= 12/1/2023,= 12/31/2023"));
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    press(window, QStringLiteral("cmdStartProcess"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Process Completed"));
    EXPECT_EQ(valueOn(QStringLiteral("BU")), Currency::fromDouble(7484.35));
}

} // namespace

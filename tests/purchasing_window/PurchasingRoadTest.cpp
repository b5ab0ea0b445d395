// A buyer's weekly order as the buyer makes it, through the program's own menus and windows: a
// purchasing setup made on the list window's Process Setups tab, its options reached by Alt+O, one
// vendor chosen in the group selection window, Run, and a new buy list holding what that vendor's items
// lack.

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "companies/CompanyWindows.h"
#include "companies/frmBackup.h"
#include "finders/frmGroupSelect.h"
#include "lists/ListWindows.h"
#include "lists/core/ListLines.h"
#include "lists/core/NewListHeaders.h"
#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateFunctions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "posting/core/FloatingPeriods.h"
#include "posting/core/PostingRun.h"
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

    // What each of the vendor's items used over the period, summed by hand and rounded up to a whole unit;
    // items that used nothing are not ordered.
    std::map<QString, double> useOver(const DateTime& from, const DateTime& to)
    {
        std::map<QString, double> use;
        for (db::Recordset items = session.dbCompany.openRecordset(
                 QStringLiteral(
                     "SELECT Items.[Item Name], Sum([Activity File].Quantity) FROM [Activity File] "
                     "INNER JOIN Items ON Items.[Record Number] = [Activity File].[Item Record "
                     "Number] WHERE Items.[Vendor ID] = 'PRIMECUT' AND [Activity File].Type = 'US' "
                     "AND [Activity File].[Posting Date & Time] >= ? AND [Activity "
                     "File].[Posting Date & Time] < ? GROUP BY Items.[Item Name]"),
                 db::RecordsetType::Snapshot,
                 {Value(from), Value(*DateTime::fromDayNumber(to.dayNumber() + 1))});
             !items.eof(); items.moveNext())
            if (const double used = items.value(1).orIfNull(Value(0.0)).toDouble(); used > 0)
                use[items.value(0).toText()] = std::ceil(used - 1e-9);
        return use;
    }
    std::map<QString, double> orderedByName()
    {
        std::map<QString, double> ordered;
        for (db::Recordset lines = session.dbCompany.openRecordset(
                 QStringLiteral("SELECT [Item Name], Quantity FROM [List Bodies] WHERE [Type] = 'BU' AND "
                                "[Item Record Number] > 0 AND Quantity <> 0"),
                 db::RecordsetType::Snapshot);
             !lines.eof(); lines.moveNext())
            ordered[lines.value(0).toText()] = lines.value(1).toDouble();
        return ordered;
    }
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

// The sample's order to par forecasting the use over a period its boxes name, as the buyer measures the
// buy list: each item ordered what its use over the period's dates (as they stand at the run) sums to,
// rounded up to a whole unit. Between the options window showing the period and the run, the next week's
// receipt is posted (an RE list dated 1/2/2024): the weekly periods roll a week on.
enum class Road { ProcessSetupsTab, OptionsWindowRun };
struct PeriodCase {
    const char* name;
    const char* start;
    const char* end;
    // The date the floating periods are relative to: "Today" (none), or "This date:" and the date.
    const char* asOfDate;
    // The bounds stored, as the options window last showed them before the run.
    QString notes;
    // The period's dates as they stand at the run, worked out by hand; none where the run is refused.
    std::optional<std::pair<DateTime, DateTime>> period;
    // The words of the refusal.
    const char* refusal = nullptr;
};

// A case's name: its road and its own name.
template <class Test> std::string caseName(const testing::TestParamInfo<typename Test::ParamType>& info)
{
    return std::string(std::get<0>(info.param) == Road::ProcessSetupsTab ? "ProcessSetupsTab_"
                                                                         : "OptionsWindowRun_") +
           std::get<1>(info.param).name;
}

DateTime day(int year, int month, int date)
{
    return *DateTime::fromParts(year, month, date);
}

QString notesOf(const DateTime& start, const DateTime& end)
{
    return QStringLiteral("= %1,= %2").arg(vb::dateText(start), vb::dateText(end));
}

class NamedPeriodRoadTest : public SampleOrderRoadTest,
                            public testing::WithParamInterface<std::tuple<Road, PeriodCase>> {
protected:
    // The next week's receipt of one of the vendor's items, posted on 1/2/2024; meanwhile the month
    // turned.
    void postNextWeeksReceipt()
    {
        db::Database& company = session.dbCompany;
        const qint32 item =
            company
                .openRecordset(QStringLiteral("SELECT [Record Number] FROM Items WHERE [Vendor "
                                              "ID] = 'PRIMECUT' ORDER BY [Record Number]"),
                               db::RecordsetType::Snapshot)
                .value(0)
                .toLong();
        const DateTime on = day(2024, 1, 2);
        const lists::NewList list =
            lists::CreateListHeader(company, {.typeCode = QStringLiteral("RE"),
                                              .reportClassDescription = QStringLiteral("Food"),
                                              .date = Value(on)});
        company.execute(
            QStringLiteral("INSERT INTO [List Bodies] (Type, [Serial Number], [Line Number], [Item "
                           "Name], [Item Record Number], Quantity, [Unit Type], [Unit Cost], "
                           "[Extended Amt], [Logical Field], [Mark Status], [Repost Status], "
                           "[Actual Line Number]) SELECT 'RE', ?, 10000, [Item Name], [Record "
                           "Number], 1, 'P', [Pur Unit Cost], [Pur Unit Cost], 'Y', 'N', 'N', 1 "
                           "FROM Items WHERE [Record Number] = ?"),
            {Value(list.serialNumber), Value(item)}, db::OnRowError::Fail);
        lists::StoreListTotals(company, list.listCounter);
        SilentProgress progress;
        const posting::ListPostingResult posted = posting::postList(
            company,
            {posting::PostingMode::Post, Value(*DateTime::fromDayNumber(on.dayNumber(), 10 * 3600)),
             list.listCounter, list.comboNumber},
            progress);
        ASSERT_EQ(posted.outcome, ProcessOutcome::Done) << qPrintable(posted.failure);
        useAfterTheHistory();
    }

    // The setup as the case has it, its bounds as the options window last showed them.
    void storeCase(qint32 optionsRow, const PeriodCase& c)
    {
        forecastSampleOrder(QString::fromUtf8(c.start), QString::fromUtf8(c.end), c.notes);
        session.dbCompany.execute(
            QStringLiteral("UPDATE [Activity Report Setups] SET N26 = ?, S5 = ? WHERE [Number] = ?"),
            {Value(c.asOfDate ? 411.0 : 410.0), Value(QString::fromUtf8(c.asOfDate ? c.asOfDate : "")),
             Value(optionsRow)},
            db::OnRowError::Fail);
    }

    // Runs the case on the road: the Process Setups tab runs the stored setup after the posting; the
    // options window, opened before the posting, runs it after.
    void run(Road road, const PeriodCase& c)
    {
        const qint32 optionsRow = forecastSampleOrder(QString(), QString(), QString());
        storeCase(optionsRow, c);
        lists::frmListMain& window = chooseProcessSetup(QStringLiteral("Order to Par - Prime Cut Meat"));
        if (road == Road::ProcessSetupsTab) {
            postNextWeeksReceipt();
            ui.clearCalls();
            ui.answerMessage(Answer::OK);
            press(window, QStringLiteral("cmdStartProcess"));
            return;
        }
        press(window, QStringLiteral("cmdSetProcessOptions"));
        ASSERT_TRUE(purchasing::frmPurchasingOptions::isLoaded());
        purchasing::frmPurchasingOptions& options = purchasing::frmPurchasingOptions::instance();
        postNextWeeksReceipt();
        // The bounds the window showed stay in the setup until it shows them again.
        storeCase(optionsRow, c);
        ui.clearCalls();
        // The refusal, or what the run made, is told once.
        ui.answerMessage(Answer::OK);
        press(options, QStringLiteral("cmdExecute"));
    }

    void check(Road road, const PeriodCase& c)
    {
        run(road, c);
        if (!c.period) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0],
                      (ui::Message{QStringLiteral("Purchasing Process Error"), QString::fromUtf8(c.refusal),
                                   ui::Icon::Exclamation, ui::Buttons::OK}));
            EXPECT_TRUE(orderedOn(QStringLiteral("BU")).empty());
            if (road == Road::OptionsWindowRun) {
                // The user is put in "Start at:", where the period is mended: emptied, it lets the
                // window go.
                auto& start = control<ui::TextBox>(purchasing::frmPurchasingOptions::instance(),
                                                   QStringLiteral("txtDate"), 0);
                EXPECT_EQ(QApplication::focusWidget(), &start);
                ui::testing::replaceText(start, QString());
            }
            return;
        }
        for (const ui::Message& message : ui.messages())
            EXPECT_NE(message.title, QStringLiteral("Purchasing Process Error")) << qPrintable(message.text);
        const std::map<QString, double> use = useOver(c.period->first, c.period->second);
        ASSERT_FALSE(use.empty()) << "the period should hold some use";
        EXPECT_EQ(orderedByName(), use);
    }

    // Use after the history: in the week the receipt starts, in this month and in the month before (for
    // the periods that move with today); entered after the posting, which would carry its balances
    // through them.
    void useAfterTheHistory()
    {
        const DateTime today = DateTime::today();
        int number = 900000;
        for (const auto& [when, quantity] : {std::pair{day(2024, 1, 3), 2.0}, std::pair{today, 3.0},
                                             std::pair{vb::DateAdd(u"m", -1, today), 5.0}})
            session.dbCompany.execute(
                QStringLiteral("INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], "
                               "[Transaction Number], Type, Quantity, [Value], [Cost or Price 1]) SELECT "
                               "[Record Number], ?, ?, 'US', ?, 0, 0 FROM Items WHERE [Vendor ID] = "
                               "'PRIMECUT'"),
                {Value(*DateTime::fromDayNumber(when.dayNumber(), 12 * 3600)), Value(++number),
                 Value(quantity)},
                db::OnRowError::Fail);
    }
};

std::vector<PeriodCase> periodCases()
{
    const DateTime today = DateTime::today();
    const DateTime monthAgo = vb::DateAdd(u"m", -1, today);
    const auto monthOf = [](const DateTime& date) {
        return std::pair{day(date.year(), date.month(), 1),
                         day(date.year(), date.month(), DateTime::daysInMonth(date.year(), date.month()))};
    };
    const auto [lastMonthStart, lastMonthEnd] = monthOf(monthAgo);
    const std::pair<DateTime, DateTime> priorWeek{day(2023, 12, 25), day(2023, 12, 31)};
    return {
        {"PriorWeekAsOfToday", "Prior Weekly Period", "Prior Weekly Period", nullptr,
         notesOf(day(2023, 12, 18), day(2023, 12, 24)), priorWeek},
        {"PriorWeekAsOfThisDate", "Prior Weekly Period", "Prior Weekly Period", "12/15/2023",
         notesOf(day(2023, 12, 18), day(2023, 12, 24)), priorWeek},
        {"CurrentWeekAsOfToday", "Current Weekly Period", "Current Weekly Period", nullptr,
         notesOf(day(2023, 12, 25), day(2023, 12, 31)), std::pair{day(2024, 1, 1), day(2024, 1, 7)}},
        {"DatedStartToThePriorWeekAsOfThisDate", "12/1/2023", "Prior Weekly Period", "1/2/2024",
         notesOf(day(2023, 12, 1), day(2023, 12, 24)), std::pair{day(2023, 12, 1), day(2023, 12, 31)}},
        {"ThisMonthAsOfTodayAfterTheMonthTurned", "This Month", "This Month", nullptr,
         notesOf(lastMonthStart, lastMonthEnd), monthOf(today)},
        {"LastMonthAsOfThisDate", "Last Month", "Last Month", "1/2/2024",
         notesOf(day(2023, 11, 1), day(2023, 11, 30)), std::pair{day(2023, 12, 1), day(2023, 12, 31)}},
        {"TheYearPostingNamedClickedWithItsBlanks", "Y2023     ", "Y2023     ", "12/15/2023",
         QStringLiteral("= (No Date),= (No Date)"), std::pair{day(2023, 1, 1), day(2023, 12, 31)}},
        {"TheYearPostingNamedTyped", "Y2023", "Y2023", nullptr, QStringLiteral("= (No Date),= (No Date)"),
         std::pair{day(2023, 1, 1), day(2023, 12, 31)}},
        {"TheCurrentWeekStartsAfterThePriorEnds", "Current Weekly Period", "Prior Weekly Period",
         "12/15/2023", notesOf(day(2023, 12, 25), day(2023, 12, 24)), std::nullopt,
         "Can't forecast- the forecast period starts on 1/1/2024 ('Current Weekly Period'), after it ends "
         "on 12/31/2023 ('Prior Weekly Period').  In this setup's options (4 Forecasting), type a date or "
         "the name of a time period in 'Start at:' on or before the end, or in 'End at:' on or after the "
         "start."},
        {"TypedDatesStartAfterTheyEnd", "12/25/2023", "12/24/2023", nullptr,
         notesOf(day(2023, 12, 25), day(2023, 12, 24)), std::nullopt,
         "Can't forecast- the forecast period starts on 12/25/2023, after it ends on 12/24/2023.  In this "
         "setup's options (4 Forecasting), type a date or the name of a time period in 'Start at:' on or "
         "before the end, or in 'End at:' on or after the start."},
    };
}

// Run after the periods moved on, each bound that names a time period counts at its dates of the
// moment; a period that now starts after it ends is refused in words and no list is made.
TEST_P(NamedPeriodRoadTest, ThePeriodNamedCountsAsItStandsAtTheRun)
{
    const auto& [road, c] = GetParam();
    check(road, c);
}

INSTANTIATE_TEST_SUITE_P(Cases, NamedPeriodRoadTest,
                         testing::Combine(testing::Values(Road::ProcessSetupsTab, Road::OptionsWindowRun),
                                          testing::ValuesIn(periodCases())),
                         caseName<NamedPeriodRoadTest>);

// The sample's order to par, its forecast period moved by the manager one bound at a time in the options
// window: forward (the start first) or back (the end first), typed and left by Tab, or chosen by a row
// double-clicked in the pick list (the periods as of "This date: 12/15/2023": "This Month" is December 2023,
// "Last Month" November). No word is said on the way, though the period starts after it ends until the
// other bound follows; Run then counts the new period, from the options window or, the window closed, from
// the Process Setups tab: each item ordered its use over the period, summed by hand.
struct MoveStep {
    int bound; // 0 "Start at:", 1 "End at:"
    const char* text;
    bool clicked; // a row of the pick list double-clicked, else typed and left by Tab
};
struct MoveCase {
    const char* name;
    const char* start; // the period stored before
    const char* end;
    std::vector<MoveStep> steps;
    std::pair<DateTime, DateTime> period; // the new period, by hand
};

std::vector<MoveCase> moveCases()
{
    const std::pair december{day(2023, 12, 1), day(2023, 12, 31)};
    const std::pair november{day(2023, 11, 1), day(2023, 11, 30)};
    return {
        {"ForwardTyped",
         "11/1/2023",
         "11/30/2023",
         {{0, "12/1/2023", false}, {1, "12/31/2023", false}},
         december},
        {"BackTyped",
         "12/1/2023",
         "12/31/2023",
         {{1, "11/30/2023", false}, {0, "11/1/2023", false}},
         november},
        {"ForwardClicked",
         "11/1/2023",
         "11/30/2023",
         {{0, "This Month", true}, {1, "This Month", true}},
         december},
        {"BackClicked",
         "12/1/2023",
         "12/31/2023",
         {{1, "Last Month", true}, {0, "Last Month", true}},
         november},
    };
}

class PeriodMoveRoadTest : public SampleOrderRoadTest {
protected:
    // The list window on the setup, and its options window opened on "4 Forecasting" with the period
    // stored from `start` to `end`, the floating periods as of 12/15/2023.
    purchasing::frmPurchasingOptions& openOptionsOn(const QString& start, const QString& end)
    {
        optionsRow = forecastSampleOrder(start, end, QString());
        session.dbCompany.execute(
            QStringLiteral(
                "UPDATE [Activity Report Setups] SET N26 = 411, S5 = '12/15/2023' WHERE [Number] = ?"),
            {Value(optionsRow)}, db::OnRowError::Fail);
        lists::frmListMain& window = chooseProcessSetup(QStringLiteral("Order to Par - Prime Cut Meat"));
        press(window, QStringLiteral("cmdSetProcessOptions"));
        EXPECT_TRUE(purchasing::frmPurchasingOptions::isLoaded());
        purchasing::frmPurchasingOptions& options = purchasing::frmPurchasingOptions::instance();
        ui::testing::chooseTab(control<QTabWidget>(options, QStringLiteral("VSIndexTab1")), 3);
        letEventsRun();
        return options;
    }
    // A bound typed over and left by Tab, or a row of its pick list double-clicked.
    static void moveBound(purchasing::frmPurchasingOptions& options, const MoveStep& step)
    {
        auto& box = control<ui::TextBox>(options, QStringLiteral("txtDate"), step.bound);
        box.setFocus();
        letEventsRun();
        if (step.clicked) {
            ASSERT_TRUE(ui::testing::doubleClickRowShowing(
                control<ui::DataGrid>(options, QStringLiteral("grdPickList")), QString::fromUtf8(step.text)));
            return;
        }
        box.selectAll();
        QTest::keyClicks(&box, QString::fromUtf8(step.text));
        QTest::keyClick(&box, Qt::Key_Tab);
        letEventsRun();
    }
    // The period as the options row stores it: "S1|S2|Notes".
    QString storedPeriod()
    {
        db::Recordset row = session.dbCompany.openRecordset(
            QStringLiteral("SELECT S1, S2, Notes FROM [Activity Report Setups] WHERE [Number] = ?"),
            db::RecordsetType::Snapshot, {Value(optionsRow)});
        QStringList fields;
        for (int field = 0; field < 3; ++field)
            fields << row.value(field).orIfNull(Value(QString())).toText();
        return fields.join(u'|');
    }
    // Run by the road, its message answered: the options window's Run, or its Exit and then the Process
    // Setups tab's Start.
    void runBy(Road road, purchasing::frmPurchasingOptions& options)
    {
        ui.answerMessage(Answer::OK);
        if (road == Road::OptionsWindowRun) {
            press(options, QStringLiteral("cmdExecute"));
            return;
        }
        press(options, QStringLiteral("cmdExit"));
        ASSERT_FALSE(purchasing::frmPurchasingOptions::isLoaded());
        press(lists::frmListMain::instance(), QStringLiteral("cmdStartProcess"));
    }
    // The bounds the options row keeps, start|end.
    QString storedBounds()
    {
        return session.dbCompany
            .openRecordset(
                QStringLiteral("SELECT S1 & '|' & S2 FROM [Activity Report Setups] WHERE [Number] = ?"),
                db::RecordsetType::Snapshot, {Value(optionsRow)})
            .value(0)
            .toText();
    }

    qint32 optionsRow = 0;
};

class MovedPeriodRoadTest : public PeriodMoveRoadTest,
                            public testing::WithParamInterface<std::tuple<Road, MoveCase>> {};

TEST_P(MovedPeriodRoadTest, APeriodMovedABoundAtATimeIsCountedAtRun)
{
    const auto& [road, c] = GetParam();
    purchasing::frmPurchasingOptions& options =
        openOptionsOn(QString::fromUtf8(c.start), QString::fromUtf8(c.end));
    ui.clearCalls();
    for (const MoveStep& step : c.steps) {
        moveBound(options, step);
        EXPECT_TRUE(ui.messages().empty()) << step.text << ": " << ui.messages().front().text.toStdString();
    }
    EXPECT_EQ(control<QLabel>(options, QStringLiteral("lblSetup"), 11).text(),
              QStringLiteral("= ") + vb::dateText(c.period.first));
    EXPECT_EQ(control<QLabel>(options, QStringLiteral("lblSetup"), 12).text(),
              QStringLiteral("= ") + vb::dateText(c.period.second));

    runBy(road, options);

    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Process Completed"))
        << ui.messages()[0].text.toStdString();
    const std::map<QString, double> use = useOver(c.period.first, c.period.second);
    ASSERT_FALSE(use.empty()) << "the period should hold some use";
    EXPECT_EQ(orderedByName(), use);
    if (c.period.first == day(2023, 12, 1)) {
        EXPECT_EQ(valueOn(QStringLiteral("BU")), Currency::fromDouble(7484.35));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MovedPeriodRoadTest,
                         testing::Combine(testing::Values(Road::ProcessSetupsTab, Road::OptionsWindowRun),
                                          testing::ValuesIn(moveCases())),
                         caseName<MovedPeriodRoadTest>);

// The sample's order to par over "Prior Weekly Period" in both bounds (12/18/2023 to 12/24/2023; Run orders
// $1,780.25), the floating periods as of 12/15/2023 ("Last Month" is November). The buyer types into the
// options' boxes and confirms each text by Enter, or leaves it by Tab: either way the box takes the text
// typed, shows it as taken, the focus staying in the box after Enter, and Run orders for it. A date stays
// that date, a row's whole name and a code or a name the box takes name their row; Enter never chooses the
// row the pick list only stands on (where typing "12/1/2023" left it, "PO" on "Production Log", "Supplies"
// on "Beer"), and with nothing typed keeps the bound. Sums by hand from the use over each period.
enum class Confirm { Enter, Tab };
struct TypedStep {
    const char* box; // "txtDate" 0 "Start at:", 1 "End at:"; "txt" 200 the list type, 201 the report class
    int index;
    const char* typed;
    const char* shown; // the box's text once taken
};
struct TypedCase {
    const char* name;
    std::vector<TypedStep> steps;
    const char* bounds; // S1|S2 as stored
    const char* made;   // the list Run makes: its type and report class, "type|class"
    double value;
};

std::vector<TypedCase> typedCases()
{
    return {
        {"DateInTheStart",
         {{"txtDate", 0, "12/1/2023", "12/1/2023"}},
         "12/1/2023|Prior Weekly Period",
         "BU|Not Set",
         6438.55},
        {"DatesInBothBounds",
         {{"txtDate", 0, "12/1/2023", "12/1/2023"}, {"txtDate", 1, "12/31/2023", "12/31/2023"}},
         "12/1/2023|12/31/2023",
         "BU|Not Set",
         7484.35},
        {"NamedStartAndADateInTheEnd",
         {{"txtDate", 0, "Last Month", "Last Month"}, {"txtDate", 1, "12/10/2023", "12/10/2023"}},
         "Last Month|12/10/2023",
         "BU|Not Set",
         9092.80},
        {"APeriodsWholeName",
         {{"txtDate", 0, "Last Month", "Last Month"}},
         "Last Month|Prior Weekly Period",
         "BU|Not Set",
         12027.00},
        // With nothing typed the bound stays: the pick list opens on its first period, which is no choice.
        {"NothingTypedInTheStart",
         {{"txtDate", 0, "", "Prior Weekly Period"}},
         "Prior Weekly Period|Prior Weekly Period",
         "BU|Not Set",
         1780.25},
        {"ATypesCode",
         {{"txt", 200, "PO", "Purchase Order"}},
         "Prior Weekly Period|Prior Weekly Period",
         "PO|Not Set",
         1780.25},
        {"AClasssName",
         {{"txt", 201, "Supplies", "Paper & Supplies"}},
         "Prior Weekly Period|Prior Weekly Period",
         "BU|Supplies",
         1780.25},
    };
}

class TypedTextRoadTest : public PeriodMoveRoadTest,
                          public testing::WithParamInterface<std::tuple<Confirm, TypedCase>> {
protected:
    // The list Run made, named in its message: "type|report class", and its value.
    std::pair<QString, Currency> listMade(const ui::Message& told)
    {
        const QString combo = told.text.section(QStringLiteral("The current list is "), 1).chopped(1);
        db::Recordset header = session.dbCompany.openRecordset(
            QStringLiteral(
                "SELECT [Type] & '|' & [Report Class], [Type], [Serial Number] FROM [List Headers] "
                "WHERE [Combo Number] = ?"),
            db::RecordsetType::Snapshot, {Value(combo)});
        if (header.eof())
            return {QStringLiteral("no list ") + combo, Currency()};
        const Currency value =
            session.dbCompany
                .openRecordset(
                    QStringLiteral("SELECT Sum([Extended Amt]) FROM [List Bodies] WHERE [Type] = ? "
                                   "AND [Serial Number] = ?"),
                    db::RecordsetType::Snapshot, {header.value(1), header.value(2)})
                .value(0)
                .orIfNull(Value(Currency()))
                .toCurrency();
        return {header.value(0).toText(), value};
    }
};

TEST_P(TypedTextRoadTest, WhatIsTypedIsWhatRunCounts)
{
    const auto& [confirm, c] = GetParam();
    purchasing::frmPurchasingOptions& options =
        openOptionsOn(QStringLiteral("Prior Weekly Period"), QStringLiteral("Prior Weekly Period"));
    ui.clearCalls();
    for (const TypedStep& step : c.steps) {
        SCOPED_TRACE(step.typed);
        ui::testing::chooseTab(control<QTabWidget>(options, QStringLiteral("VSIndexTab1")),
                               QByteArrayView(step.box) == "txtDate" ? 3 : 1);
        letEventsRun();
        auto& box = control<ui::TextBox>(options, QString::fromLatin1(step.box), step.index);
        box.setFocus();
        letEventsRun();
        box.selectAll();
        QTest::keyClicks(&box, QString::fromUtf8(step.typed));
        QTest::keyClick(&box, confirm == Confirm::Enter ? Qt::Key_Return : Qt::Key_Tab);
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
        EXPECT_EQ(box.text(), QString::fromUtf8(step.shown));
        if (confirm == Confirm::Enter) {
            EXPECT_EQ(QApplication::focusWidget(), &box);
        }
    }
    EXPECT_EQ(storedBounds(), QString::fromUtf8(c.bounds));

    runBy(Road::OptionsWindowRun, options);

    ASSERT_EQ(ui.messages().size(), 1u);
    ASSERT_EQ(ui.messages()[0].title, QStringLiteral("Process Completed"))
        << ui.messages()[0].text.toStdString();
    const auto [made, value] = listMade(ui.messages()[0]);
    EXPECT_EQ(made, QString::fromUtf8(c.made));
    EXPECT_EQ(value, Currency::fromDouble(c.value));
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedTextRoadTest,
                         testing::Combine(testing::Values(Confirm::Enter, Confirm::Tab),
                                          testing::ValuesIn(typedCases())),
                         [](const testing::TestParamInfo<TypedTextRoadTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param) == Confirm::Enter ? "Enter_"
                                                                                          : "Tab_") +
                                    std::get<1>(info.param).name;
                         });

// The sample's order to par, its forecast period December 2023, the manager in one of its bounds with nothing
// typed clicks a row of the pick list once, to look at it: "W231225-31" (the last week of 2023) in "Start
// at:", "Last Month" (November, as of "This date: 12/15/2023") in "End at:". That is no choice: the box and
// the dates beside it show the bound as it was and the options keep it, whether the manager runs at once or
// goes on to the other bound first, and no word is said; Run, from the options window or from the Process
// Setups tab, counts December.
struct LookCase {
    const char* name;
    int bound; // 0 "Start at:", 1 "End at:"
    const char* row;
    bool otherBoundEntered;
};

std::vector<LookCase> lookCases()
{
    return {
        {"StartLookedAt", 0, "W231225-31", false},
        {"StartLookedAtThenTheEndEntered", 0, "W231225-31", true},
        {"EndLookedAt", 1, "Last Month", false},
        {"EndLookedAtThenTheStartEntered", 1, "Last Month", true},
    };
}

class LookedAtPeriodRoadTest : public PeriodMoveRoadTest,
                               public testing::WithParamInterface<std::tuple<Road, LookCase>> {};

TEST_P(LookedAtPeriodRoadTest, ARowLookedAtWithNothingTypedMovesNoBound)
{
    const auto& [road, c] = GetParam();
    purchasing::frmPurchasingOptions& options =
        openOptionsOn(QStringLiteral("12/1/2023"), QStringLiteral("12/31/2023"));
    auto& box = control<ui::TextBox>(options, QStringLiteral("txtDate"), c.bound);
    QTest::mouseClick(&box, Qt::LeftButton);
    letEventsRun();
    ui.clearCalls();
    ASSERT_TRUE(ui::testing::clickRowShowing(control<ui::DataGrid>(options, QStringLiteral("grdPickList")),
                                             QString::fromLatin1(c.row)));
    if (c.otherBoundEntered) {
        QTest::mouseClick(&control<ui::TextBox>(options, QStringLiteral("txtDate"), 1 - c.bound),
                          Qt::LeftButton);
        letEventsRun();
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
    EXPECT_EQ(box.text(), c.bound == 0 ? QStringLiteral("12/1/2023") : QStringLiteral("12/31/2023"));
    EXPECT_EQ(control<QLabel>(options, QStringLiteral("lblSetup"), 11).text(), QStringLiteral("= 12/1/2023"));
    EXPECT_EQ(control<QLabel>(options, QStringLiteral("lblSetup"), 12).text(),
              QStringLiteral("= 12/31/2023"));
    EXPECT_EQ(storedBounds(), QStringLiteral("12/1/2023|12/31/2023"));

    runBy(road, options);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Process Completed"))
        << ui.messages()[0].text.toStdString();
    EXPECT_EQ(storedBounds(), QStringLiteral("12/1/2023|12/31/2023"));
    EXPECT_EQ(orderedByName(), useOver(day(2023, 12, 1), day(2023, 12, 31)));
    EXPECT_EQ(valueOn(QStringLiteral("BU")), Currency::fromDouble(7484.35));
}

INSTANTIATE_TEST_SUITE_P(Cases, LookedAtPeriodRoadTest,
                         testing::Combine(testing::Values(Road::ProcessSetupsTab, Road::OptionsWindowRun),
                                          testing::ValuesIn(lookCases())),
                         caseName<LookedAtPeriodRoadTest>);

// The user is in "Start at:" of the options window, as of 12/15/2023, when another window writes the floating
// periods as of today (a report run, say, while the user looked at it): "This Month" typed and left by Tab
// still shows December 2023 beside the box, as the run counts it.
TEST_F(PeriodMoveRoadTest, ANamedPeriodShowsTheDatesOfTheWindowsOwnAsOfChoice)
{
    purchasing::frmPurchasingOptions& options =
        openOptionsOn(QStringLiteral("11/1/2023"), QStringLiteral("12/31/2023"));
    auto& start = control<ui::TextBox>(options, QStringLiteral("txtDate"), 0);
    start.setFocus();
    letEventsRun();
    posting::RebuildFloatingPeriods(session.dbCompany, true, QString());
    ui.clearCalls();
    start.selectAll();
    QTest::keyClicks(&start, QStringLiteral("This Month"));
    QTest::keyClick(&start, Qt::Key_Tab);
    letEventsRun();
    ASSERT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
    EXPECT_EQ(control<QLabel>(options, QStringLiteral("lblSetup"), 11).text(), QStringLiteral("= 12/1/2023"));
    EXPECT_EQ(control<QLabel>(options, QStringLiteral("lblSetup"), 12).text(),
              QStringLiteral("= 12/31/2023"));
    ui.answerMessage(Answer::OK);
    press(options, QStringLiteral("cmdExecute"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Process Completed"))
        << ui.messages()[0].text.toStdString();
    EXPECT_EQ(valueOn(QStringLiteral("BU")), Currency::fromDouble(7484.35));
}

// The start moved on and the end left as it was: the period starts after it ends. Run is refused in words
// naming both dates, from the options window and from the Process Setups tab with the options window still
// open, and nothing is made; Close All closes the options window without a word, the period stored as the
// user left it, and the Process Setups tab's Run refuses it again. The end typed in the options window
// opened again, the Process Setups tab counts December.
TEST_F(PeriodMoveRoadTest, APeriodLeftStartingAfterItEndsIsRefusedAtRunAndStoredAsTheWindowCloses)
{
    purchasing::frmPurchasingOptions& options =
        openOptionsOn(QStringLiteral("11/1/2023"), QStringLiteral("11/30/2023"));
    ui.clearCalls();
    moveBound(options, {0, "12/1/2023", false});
    ASSERT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
    const ui::Message refusedRun{
        QStringLiteral("Purchasing Process Error"),
        QStringLiteral(
            "Can't forecast- the forecast period starts on 12/1/2023, after it ends on 11/30/2023.  "
            "In this setup's options (4 Forecasting), type a date or the name of a time period in "
            "'Start at:' on or before the end, or in 'End at:' on or after the start."),
        ui::Icon::Exclamation, ui::Buttons::OK};

    const std::pair<QWidget*, const char*> runs[] = {{&options, "cmdExecute"},
                                                     {&lists::frmListMain::instance(), "cmdStartProcess"}};
    for (const auto& [window, run] : runs) {
        SCOPED_TRACE(run);
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        press(*window, QString::fromLatin1(run));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0], refusedRun);
        EXPECT_TRUE(orderedOn(QStringLiteral("BU")).empty());
        // Refused in the options window, the user is in the bound not moved yet, its text to type over.
        if (window == &options) {
            auto& end = control<ui::TextBox>(options, QStringLiteral("txtDate"), 1);
            EXPECT_EQ(QApplication::focusWidget(), &end);
            EXPECT_EQ(end.selectedText(), QStringLiteral("11/30/2023"));
        }
    }

    ui.clearCalls();
    main->menuEntry(QStringLiteral("mnu_Close_All"))->trigger();
    letEventsRun();
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
    ASSERT_FALSE(purchasing::frmPurchasingOptions::isLoaded());
    EXPECT_EQ(storedPeriod(), QStringLiteral("12/1/2023|11/30/2023|= 12/1/2023,= 11/30/2023"));

    lists::frmListMain& again = chooseProcessSetup(QStringLiteral("Order to Par - Prime Cut Meat"));
    ui.answerMessage(Answer::OK);
    press(again, QStringLiteral("cmdStartProcess"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], refusedRun);
    EXPECT_TRUE(orderedOn(QStringLiteral("BU")).empty());

    // The end typed in the options window opened again, the period counts December.
    press(again, QStringLiteral("cmdSetProcessOptions"));
    ASSERT_TRUE(purchasing::frmPurchasingOptions::isLoaded());
    purchasing::frmPurchasingOptions& reopened = purchasing::frmPurchasingOptions::instance();
    ui::testing::chooseTab(control<QTabWidget>(reopened, QStringLiteral("VSIndexTab1")), 3);
    letEventsRun();
    moveBound(reopened, {1, "12/31/2023", false});
    press(reopened, QStringLiteral("cmdExit"));
    ASSERT_FALSE(purchasing::frmPurchasingOptions::isLoaded());
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    press(again, QStringLiteral("cmdStartProcess"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Process Completed"));
    EXPECT_EQ(valueOn(QStringLiteral("BU")), Currency::fromDouble(7484.35));
}

// The options window open beside the list window with its period left starting after it ends: the
// program's Exit closes every window and the program, and the Backup window, as it opens, closes the
// other windows; either way the options window goes with them, the period stored as the user left it.
TEST_F(PeriodMoveRoadTest, TheProgramsExitClosesTheOptionsWindowWithItsPeriodAsLeft)
{
    purchasing::frmPurchasingOptions& options =
        openOptionsOn(QStringLiteral("11/1/2023"), QStringLiteral("11/30/2023"));
    moveBound(options, {0, "12/1/2023", false});
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    main->menuEntry(QStringLiteral("mnuExit"))->trigger();
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Main Menu Exit"));
    EXPECT_FALSE(purchasing::frmPurchasingOptions::isLoaded());
    EXPECT_FALSE(lists::frmListMain::isLoaded());
    EXPECT_TRUE(main->workspace().forms().isEmpty());
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(storedPeriod(), QStringLiteral("12/1/2023|11/30/2023|= 12/1/2023,= 11/30/2023"));
}

TEST_F(PeriodMoveRoadTest, TheBackupWindowClosesTheOptionsWindowWithItsPeriodAsLeft)
{
    companies::registerCompanyWindows();
    purchasing::frmPurchasingOptions& options =
        openOptionsOn(QStringLiteral("11/1/2023"), QStringLiteral("11/30/2023"));
    moveBound(options, {1, "10/31/2023", false});
    ui.clearCalls();
    main->menuEntry(QStringLiteral("mnuFiles_Backup"))->trigger();
    letEventsRun();
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
    ASSERT_TRUE(companies::frmBackup::isLoaded());
    EXPECT_FALSE(purchasing::frmPurchasingOptions::isLoaded());
    EXPECT_FALSE(lists::frmListMain::isLoaded());
    EXPECT_EQ(storedPeriod(), QStringLiteral("11/1/2023|10/31/2023|= 11/1/2023,= 10/31/2023"));
}

} // namespace

// A manager's food cost percent as the manager makes it, through the program's own menus and windows:
// the key ratio set up in Reports > Key Ratio Setups with its classes and activity types chosen in the
// group selection window, the sample company's weeks posted, and a weekly key ratio report run from
// Reports > Activity. Each week's ratio is the one worked out again from the KR records and from the
// items' own records.

#include <memory>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "finders/frmGroupSelect.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "posting/core/SampleCompanyHistory.h"
#include "reports/ActivityReportWindows.h"
#include "reports/core/KeyRatios.h"
#include "reports/frmActivityReportSetup.h"
#include "reports/keyratios/KeyRatioWindows.h"
#include "reports/keyratios/frmKeyRatioSetup.h"
#include "shell/frmMainMenuMDI.h"
#include "support/CompanyFixture.h"
#include "support/KeyRatioRecompute.h"

namespace {

using namespace vesk;
using reports::KeyRatioSet;
using ui::testing::control;
using ui::testing::letEventsRun;

// Holds the program's main window and the moves a manager makes in it: choosing a menu entry,
// pressing a button, picking rows in the selection window. Each move lets the events run before it
// returns, so the next one finds the windows it opened or closed.
class KeyRatioReportRoadTest : public ShellTest {
protected:
    KeyRatioReportRoadTest()
    {
        main = std::make_unique<shell::frmMainMenuMDI>(programFolder());
        main->show();
        main->activateWindow();
        // Waited for because the test moves the focus between boxes and relies on what happens as
        // a box loses it, which needs an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        EXPECT_TRUE(main->startUp());
        reports::registerKeyRatioWindows();
        reports::registerActivityReportWindows();
        // Clears what was noted during start-up, so that the later check for no messages speaks of
        // the test's own steps.
        ui.clearCalls();
    }
    ~KeyRatioReportRoadTest() override
    {
        // The windows are unloaded while the main window still exists; the member is destroyed
        // only after this body has run.
        main->workspace().unloadAll(ui::UnloadMode::Code);
        letEventsRun();
    }

    db::Database& company() { return session.dbCompany; }
    void choose(const char* menuEntry)
    {
        QAction* entry = main->menuEntry(QString::fromLatin1(menuEntry));
        // Ends only this method when the entry is missing. The test's own check that the window is
        // loaded then stops it.
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        letEventsRun();
    }
    // An index of -1 means a button that stands alone under its name; 0 or more picks one from a
    // group sharing the name, as the "cmd" buttons do with a KeyRatioSet value as index.
    static void press(QWidget& window, const QString& button, int index = -1)
    {
        ui::testing::click(index < 0 ? control<QPushButton>(window, button)
                                     : control<QPushButton>(window, button, index));
        letEventsRun();
    }
    // In the group selection window the set's button opened: every row whose `field` is one of
    // `keys`, then Exit.
    static void selectRows(const char* field, const QStringList& keys)
    {
        ASSERT_TRUE(finders::frmGroupSelect::isLoaded());
        finders::frmGroupSelect& selection = finders::frmGroupSelect::instance();
        auto& grid = control<ui::DataGrid>(selection, QStringLiteral("grdSelections"));
        // The walk uses a clone so that it does not move the grid's own recordset while rows are
        // being chosen.
        db::Recordset rows = grid.recordset().clone();
        int row = 0;
        int chosen = 0;
        // `row` is raised in the loop's header, so it also counts the records that `continue`
        // passes over and stays equal to the grid's row. If the first and fourth records match,
        // rows 0 and 3 are made current.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++row) {
            if (!keys.contains(rows.value(QString::fromLatin1(field)).toText()))
                continue;
            grid.setCurrentRow(row);
            // The button takes the current row, so setCurrentRow has to come first, once for each
            // key.
            press(selection, QStringLiteral("cmdSelect"));
            ++chosen;
        }
        // Catches a key that no row carries: six menu classes must give six chosen rows. As an
        // expectation it does not stop the method, so the window is still closed.
        EXPECT_EQ(chosen, keys.size());
        press(selection, QStringLiteral("cmdExit"));
        // The window must be gone before the next set's button is pressed, or its rows would be
        // taken for those of the new set.
        ASSERT_FALSE(finders::frmGroupSelect::isLoaded());
    }
    // Answers the first column of each row as text, the form in which selectRows compares keys. An
    // empty result gives an empty list, so callers check the size.
    QStringList keysOf(const QString& sql)
    {
        QStringList keys;
        for (db::Recordset rows = company().openRecordset(sql, db::RecordsetType::Snapshot); !rows.eof();
             rows.moveNext())
            keys << rows.value(0).toText();
        return keys;
    }

    std::unique_ptr<shell::frmMainMenuMDI> main;
};

// The steps build on each other: the setup is made and closed, the weeks are posted, the weekly
// periods are made, and only then is the report run. Each week is checked twice, the recorded
// ratio against a fresh calculation and the printed column against the recorded ratio.
TEST_F(KeyRatioReportRoadTest, AFoodCostPercentSetUpInTheWindowIsReportedByWeek)
{
    // Reports > Key Ratio Setups: the key ratio the first opening makes, named, in the food class.
    choose("mnuReports_Key_Ratios");
    ASSERT_TRUE(reports::frmKeyRatioSetup::isLoaded());
    reports::frmKeyRatioSetup& setup = reports::frmKeyRatioSetup::instance();
    // Kept from the start: it shows later that the selections did not move to another setup, and
    // it finds this setup's recorded ratios.
    const qint32 number = setup.currentNumber();
    auto& name = control<ui::TextBox>(setup, QStringLiteral("txt"), 0);
    auto& reportClass = control<ui::TextBox>(setup, QStringLiteral("txt"), 1);
    ui::testing::replaceText(name, QStringLiteral("Food Cost %"));
    // Moving the focus ends the edit of the name. The class is then selected whole, so that the
    // typed letters replace what stood there, and only "Foo" is typed: the full "Food" is expected
    // once the focus has left the box.
    reportClass.setFocus();
    letEventsRun();
    reportClass.selectAll();
    QTest::keyClicks(&reportClass, QStringLiteral("Foo"));
    name.setFocus();
    letEventsRun();
    EXPECT_EQ(reportClass.text(), QStringLiteral("Food"));

    // The food stock classes used, over the menu's product classes sold.
    const QStringList foodStock =
        keysOf(QStringLiteral("SELECT [Name] FROM [Stock Classes] WHERE [Category] = 'Food'"));
    const QStringList menu = {QStringLiteral("Starters"), QStringLiteral("Salads"),
                              QStringLiteral("Burgers"),  QStringLiteral("Entrees"),
                              QStringLiteral("Pizza"),    QStringLiteral("Desserts")};
    // Stops here if the sample company has too few food classes for the selection to mean much.
    ASSERT_GE(foodStock.size(), 5);
    press(setup, QStringLiteral("cmd"), int(KeyRatioSet::NumeratorStockClasses));
    // The classes are matched by their Name and the activity types by their Code, so the field
    // must suit the set whose button was pressed.
    selectRows("Name", foodStock);
    press(setup, QStringLiteral("cmd"), int(KeyRatioSet::NumeratorActivityTypes));
    selectRows("Code", {QStringLiteral("US")});
    press(setup, QStringLiteral("cmd"), int(KeyRatioSet::DenominatorProductClasses));
    selectRows("Name", menu);
    press(setup, QStringLiteral("cmd"), int(KeyRatioSet::DenominatorActivityTypes));
    selectRows("Code", {QStringLiteral("SP")});
    EXPECT_EQ(setup.currentNumber(), number);
    // The label counts the rows chosen for the first set: five classes read "5 Selected".
    EXPECT_EQ(control<QLabel>(setup, QStringLiteral("lbl"), 0).text(),
              QStringLiteral("%1 Selected").arg(foodStock.size()));
    EXPECT_EQ(control<QLabel>(setup, QStringLiteral("lbl"), 7).text(), QStringLiteral("OK"));
    press(setup, QStringLiteral("cmdExit"));

    // The sample company's thirteen weeks are posted, and read back by week.
    posting::addSampleCompanyHistory(company());
    // The first day and the count of 13 must match the loop below, which works out the same weeks
    // to look up their ratios.
    keyratios::makeWeeklyPeriods(company(), posting::sampleHistoryFirstDay(), 13);

    // Reports > Activity: a key ratio report of period summaries over the whole file.
    choose("mnuReports_Activity");
    ASSERT_TRUE(reports::frmActivityReportSetup::isLoaded());
    reports::frmActivityReportSetup& activity = reports::frmActivityReportSetup::instance();
    ui::testing::replaceText(control<ui::TextBox>(activity, QStringLiteral("txtSetupName")),
                             QStringLiteral("Weekly food cost"));
    ui::testing::chooseTab(control<QTabWidget>(activity, QStringLiteral("VSIndexMain")), 2);
    letEventsRun();
    ui::testing::chooseEntry(control<ui::ComboBox>(activity, QStringLiteral("cboLines"), 0),
                             QStringLiteral("19.1 Key Ratio Report"));
    letEventsRun();
    ui::testing::chooseEntry(control<ui::ComboBox>(activity, QStringLiteral("cboLines"), 1),
                             QStringLiteral("Period Summaries"));
    letEventsRun();
    press(activity, QStringLiteral("cmdStartProcess"));
    EXPECT_TRUE(ui.messages().empty());

    QStringList lines;
    for (db::Recordset report = company().openRecordset(QStringLiteral("SELECT [Line] FROM [Report Text]"),
                                                        db::RecordsetType::Snapshot);
         !report.eof(); report.moveNext())
        lines << report.value(0).toText();
    const QString food = QStringLiteral("[Items].[Report Class] = 'Food'");
    // The join puts quotes and commas between the names and the outer text adds the first and last
    // quote, as in IN ('Starters', 'Salads'). Usage is filtered by stock class and sales by
    // product class, both within the report class typed into the setup.
    const QString used = food + QStringLiteral(" AND [Items].[Stock Class] IN ('") + foodStock.join(u"', '") +
                         QStringLiteral("')");
    const QString sold = food + QStringLiteral(" AND [Items].[Product Class] IN ('") + menu.join(u"', '") +
                         QStringLiteral("')");
    const qint64 firstDay = posting::sampleHistoryFirstDay().dayNumber();
    int weeksReported = 0;
    for (int week = 0; week < 13; ++week) {
        SCOPED_TRACE(week);
        // Each week runs from its first day to the first day of the next: week 0 covers days 0 to
        // 7 counted from the start, week 12 days 84 to 91.
        const DateTime first = *DateTime::fromDayNumber(firstDay + 7 * week);
        const DateTime next = *DateTime::fromDayNumber(firstDay + 7 * week + 7);
        const double sales = keyratios::activityValue(company(), sold, QStringLiteral("SP"), first, next);
        // A week without sales has no ratio, as the division below would be by zero. The count
        // after the loop keeps such weeks from emptying the test.
        if (sales == 0)
            continue;
        const std::optional<double> recorded = keyratios::recordedRatio(company(), number, first, next);
        ASSERT_TRUE(recorded);
        // The ratio is a fraction, not a percent: usage of 300 over sales of 1000 is 0.3. The
        // small tolerance allows for rounding in the two ways of adding up.
        EXPECT_NEAR(*recorded, keyratios::countedUsageValue(company(), used, first, next) / sales, 1e-6);
        const std::optional<QString> line = keyratios::periodLine(lines, first);
        ASSERT_TRUE(line);
        // The recorded ratio is put through the session's percent format and compared as text, so
        // the report must show the same digits and sign.
        EXPECT_EQ(keyratios::ratioColumn(*line),
                  keyratios::ratioText(*recorded, session.formats.strPercentFormat))
            << qPrintable(*line);
        ++weeksReported;
    }
    // At least 11 of the 13 weeks must have been compared, so no more than two may be passed over
    // for want of sales.
    EXPECT_GT(weeksReported, 10);
}

} // namespace

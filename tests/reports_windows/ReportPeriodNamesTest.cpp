// A period named in the Activity Reports Setup Window, as a manager names it: typed or clicked, with the
// blanks posting stores in its names or without them, and counted as of the setup's own base date
// whatever another window (a purchasing run) wrote in the floating periods meanwhile. Each report is
// checked against the history summed by hand over the period meant.

#include <optional>

#include <QScrollBar>
#include <QTest>

#include "SampleReportSetupsFixture.h"
#include "finders/FinderPanel.h"
#include "lists/core/ListLines.h"
#include "lists/core/NewListHeaders.h"
#include "platform/runtime/Conversions.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/harness/WindowDriver.h"
#include "posting/core/PostingRun.h"
#include "purchasing/PurchasingProcess.h"
#include "sample/SampleCompanySetups.h"

namespace {

using namespace activity_windows;

DateTime day(int year, int month, int date)
{
    return *DateTime::fromParts(year, month, date);
}

using Period = std::pair<DateTime, DateTime>;

Period monthOf(const DateTime& date)
{
    return {day(date.year(), date.month(), 1),
            day(date.year(), date.month(), DateTime::daysInMonth(date.year(), date.month()))};
}

QString labelOf(const DateTime& date)
{
    return QStringLiteral("= ") + vb::dateText(date);
}

class ReportPeriodNamesTest : public SampleReportSetupsTest {
protected:
    // The sample's usage report set to count from `start` to `end`, its floating periods dated from
    // today or from `asOf`.
    void setUsageDates(const QString& start, const QString& end, const char* asOf)
    {
        company().execute(
            QStringLiteral("UPDATE [Activity Report Setups] SET S1 = ?, S2 = ?, N29 = 27, N30 = 29, N33 = ?, "
                           "S5 = ? WHERE Number = ?"),
            {Value(start), Value(end), Value(asOf ? 25.0 : 24.0),
             Value(QString::fromLatin1(asOf ? asOf : "")), Value(setupNamed(sample::usageByItemLastWeek))},
            db::OnRowError::Fail);
    }
    // Use after the history, today: so that this month, whenever the test runs, holds some.
    void useToday()
    {
        company().execute(
            QStringLiteral("INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], "
                           "[Transaction Number], Type, Quantity, [Value], [Cost or Price 1]) SELECT "
                           "[Record Number], ?, 900001, 'US', 3, 7.5, 2.5 FROM Items WHERE [Vendor ID] = "
                           "'PRIMECUT'"),
            {Value(*DateTime::fromDayNumber(DateTime::today().dayNumber(), 12 * 3600))},
            db::OnRowError::Fail);
    }
    // Another window's purchasing run: the sample's order to par forecasting this month's use, its
    // floating periods dated from today or from `asOf`, run as both purchasing roads run it.
    void runPurchasingAsOf(const char* asOf)
    {
        const qint32 optionsRow =
            company()
                .openRecordset(
                    QStringLiteral(
                        "SELECT N20 FROM [General Setups] WHERE [Type] = 'Process' AND [Setup] Like ?"),
                    db::RecordsetType::Snapshot,
                    {Value(QStringLiteral("*:  ") + QString::fromUtf8(sample::orderToPar))})
                .value(0)
                .toLong();
        ASSERT_NE(optionsRow, 0);
        QString flags(9, QChar(0));
        flags[7] = QChar(1);
        company().execute(
            QStringLiteral(
                "UPDATE [Activity Report Setups] SET S3 = ?, D4 = 100, N21 = 400, N22 = 403, N24 = "
                "407, N25 = 409, S1 = 'This Month', S2 = 'This Month', N26 = ?, S5 = ? WHERE "
                "[Number] = ?"),
            {Value(flags), Value(asOf ? 411.0 : 410.0), Value(QString::fromLatin1(asOf ? asOf : "")),
             Value(optionsRow)},
            db::OnRowError::Fail);
        QString current = QStringLiteral("Combo #");
        SilentProgress progress;
        ASSERT_EQ(purchasing::RunPurchasingProcess(company(), optionsRow, current, progress).outcome,
                  ProcessOutcome::Done);
        ui.clearCalls();
    }
    // A receipt of one item posted on the day: the weeks roll on to it.
    void postReceipt(const DateTime& on)
    {
        const lists::NewList list =
            lists::CreateListHeader(company(), {.typeCode = QStringLiteral("RE"),
                                                .reportClassDescription = QStringLiteral("Food"),
                                                .date = Value(on)});
        company().execute(
            QStringLiteral(
                "INSERT INTO [List Bodies] (Type, [Serial Number], [Line Number], [Item Name], [Item "
                "Record Number], Quantity, [Unit Type], [Unit Cost], [Extended Amt], [Logical Field], "
                "[Mark Status], [Repost Status], [Actual Line Number]) SELECT TOP 1 'RE', ?, 10000, "
                "[Item Name], [Record Number], 1, 'P', [Pur Unit Cost], [Pur Unit Cost], 'Y', 'N', "
                "'N', 1 FROM Items WHERE [Vendor ID] = 'PRIMECUT' ORDER BY [Record Number]"),
            {Value(list.serialNumber)}, db::OnRowError::Fail);
        lists::StoreListTotals(company(), list.listCounter);
        SilentProgress progress;
        const posting::ListPostingResult posted = posting::postList(
            company(),
            {posting::PostingMode::Post, Value(*DateTime::fromDayNumber(on.dayNumber(), 10 * 3600)),
             list.listCounter, list.comboNumber},
            progress);
        ASSERT_EQ(posted.outcome, ProcessOutcome::Done) << qPrintable(posted.failure);
    }
    // The dates the floating period of the name stands for in the table now.
    std::optional<Period> floatingPeriod(const QString& name)
    {
        const db::Recordset row = company().openRecordset(
            QStringLiteral(
                "SELECT [Beginning Date], [Ending Date] FROM [Time Periods] WHERE [Class] = 'F' AND "
                "[Name] = ?"),
            db::RecordsetType::Snapshot, {Value(name)});
        if (row.eof())
            return std::nullopt;
        return Period{row.value(0).toDate(), row.value(1).toDate()};
    }
    // From the report's start box, the period list in its Period Name sort: the row showing `shown` is
    // clicked and double-clicked, as a user chooses it. Answers how far the list was scrolled to show it.
    int doubleClickPeriod(frmActivityReportSetup& window, const char* shown)
    {
        auto& start = control<ui::TextBox>(window, QStringLiteral("txtDate"), 0);
        start.setFocus();
        letEventsRun();
        auto& list = control<finders::FinderPanel>(window, QStringLiteral("fraPickListGrid"));
        ui::testing::chooseEntry(list.cboPickListSort(), QStringLiteral("Period Name"));
        start.setFocus();
        letEventsRun();
        ui::DataGrid& grid = list.grdPickList();
        const std::optional<QPoint> row = ui::testing::rowShowing(grid, QString::fromLatin1(shown));
        if (!row) {
            ADD_FAILURE() << "no row " << shown;
            return 0;
        }
        const int scrolled = grid.verticalScrollBar()->value();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, *row);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, *row);
        letEventsRun();
        return scrolled;
    }
    // Runs the report shown and checks it against the usage of the period summed by hand: its grand
    // total, the dates beside the boxes, and no question about the dates on the way.
    void checkRunCounts(frmActivityReportSetup& window, const Period& period)
    {
        clickRun(window);
        EXPECT_EQ(label(window, 11), labelOf(period.first));
        EXPECT_EQ(label(window, 12), labelOf(period.second));
        const QStringList lines = closeWithReport(window);
        for (const ui::Message& message : ui.messages())
            EXPECT_NE(message.title, QStringLiteral("Invalid Date Warning")) << qPrintable(message.text);
        const double usage =
            sum(QStringLiteral("[Value]"), QStringLiteral("'US'"), period.first, period.second);
        ASSERT_GT(usage, 0) << "the period should hold some use";
        const QString totals = lineStarting(lines, QStringLiteral("Grand Totals:"));
        EXPECT_TRUE(totals.endsWith(u' ' + money(usage)))
            << qPrintable(totals) << " for " << qPrintable(money(usage));
    }
};

struct AsOfCase {
    const char* name;
    const char* reportAsOf;     // nullptr: "Today's Date"
    const char* purchasingAsOf; // nullptr: "Today"
    Period (*meant)();
};

void PrintTo(const AsOfCase& c, std::ostream* out)
{
    *out << c.name;
}

class ThisMonthAfterAPurchasingRunTest : public ReportPeriodNamesTest,
                                         public testing::WithParamInterface<AsOfCase> {};

// "This Month" is the month of the report's own base date, though a purchasing run as of another date
// wrote the floating periods after the window showed the setup: the Dates tab shown again and Run count
// the report's month.
TEST_P(ThisMonthAfterAPurchasingRunTest, TheReportCountsTheMonthOfItsOwnBaseDate)
{
    const AsOfCase& c = GetParam();
    setUsageDates(QStringLiteral("This Month"), QStringLiteral("This Month"), c.reportAsOf);
    useToday();
    frmActivityReportSetup& window = show(sample::usageByItemLastWeek);
    runPurchasingAsOf(c.purchasingAsOf);
    // The purchasing run left the floating periods as of its own date.
    const Period purchasingMonth =
        monthOf(c.purchasingAsOf ? *vb::parseDate(QString::fromLatin1(c.purchasingAsOf)) : DateTime::today());
    ASSERT_EQ(floatingPeriod(QStringLiteral("This Month")), purchasingMonth);
    ASSERT_NE(purchasingMonth, c.meant());
    showTab(window, 4);
    checkRunCounts(window, c.meant());
}

INSTANTIATE_TEST_SUITE_P(BothWays, ThisMonthAfterAPurchasingRunTest,
                         testing::Values(AsOfCase{"AsOfTodayAfterARunAsOf12_31_2023", nullptr, "12/31/2023",
                                                  [] { return monthOf(DateTime::today()); }},
                                         AsOfCase{"AsOf12_15_2023AfterARunAsOfToday", "12/15/2023", nullptr,
                                                  [] { return monthOf(day(2023, 12, 15)); }}),
                         [](const testing::TestParamInfo<AsOfCase>& info) {
                             return std::string(info.param.name);
                         });

// A posting that rolls the weeks on moves "Prior Weekly Period": Run, pressed from another tab, counts
// the week as it stands then, though the labels were read before the posting.
TEST_F(ReportPeriodNamesTest, RunCountsThePriorWeekAsItStandsAtTheRun)
{
    setUsageDates(QStringLiteral("Prior Weekly Period"), QStringLiteral("Prior Weekly Period"), nullptr);
    frmActivityReportSetup& window = show(sample::usageByItemLastWeek);
    showTab(window, 4);
    EXPECT_EQ(label(window, 11), labelOf(day(2023, 12, 18)));
    EXPECT_EQ(label(window, 12), labelOf(day(2023, 12, 24)));
    showTab(window, 0);
    postReceipt(day(2024, 1, 2));
    checkRunCounts(window, {day(2023, 12, 25), day(2023, 12, 31)});
}

// The labels are read afresh as a date box is left, also for a click into the period list; reading them
// writes nothing where the floating periods stand as of the window's base date already, so the list
// keeps its rows and its place under the user's click.
TEST_F(ReportPeriodNamesTest, ARowFarDownThePeriodListIsTheOneChosen)
{
    frmActivityReportSetup& window = show(sample::usageByItemLastWeek);
    showTab(window, 4);
    enterDate(window, 1, QStringLiteral("This Month"));
    const int scrolled = doubleClickPeriod(window, "Y2023     ");
    EXPECT_GT(scrolled, 0) << "the row should lie past the first rows shown";
    EXPECT_EQ(control<ui::TextBox>(window, QStringLiteral("txtDate"), 0).text(),
              QStringLiteral("Y2023     "));
    EXPECT_EQ(label(window, 11), labelOf(day(2023, 1, 1)));
}

struct NamedCase {
    const char* name;
    const char* start;
    const char* end; // nullptr: the start's row clicked in the pick list, which fills the end box too
};

void PrintTo(const NamedCase& c, std::ostream* out)
{
    *out << c.name;
}

class PeriodNamedInTheWindowTest : public ReportPeriodNamesTest,
                                   public testing::WithParamInterface<NamedCase> {};

// A period posting named, with the blanks it pads its names with: typed without them, or with one blank
// where the name holds several, or its row double-clicked in the pick list, the label shows its dates
// when the labels are read again, and Run counts it without asking to start at the file's beginning.
TEST_P(PeriodNamedInTheWindowTest, ThePeriodIsTakenAndCounted)
{
    const NamedCase& c = GetParam();
    frmActivityReportSetup& window = show(sample::usageByItemLastWeek);
    showTab(window, 4);
    if (c.end) {
        enterDate(window, 0, QString::fromLatin1(c.start));
        enterDate(window, 1, QString::fromLatin1(c.end));
    } else {
        enterDate(window, 0, QString());
        enterDate(window, 1, QString());
        doubleClickPeriod(window, c.start);
        EXPECT_EQ(control<ui::TextBox>(window, QStringLiteral("txtDate"), 1).text(),
                  QString::fromLatin1(c.start));
    }
    // The labels read again.
    showTab(window, 0);
    showTab(window, 4);
    checkRunCounts(window, {day(2023, 1, 1), day(2023, 12, 31)});
}

INSTANTIATE_TEST_SUITE_P(
    TypedAndClicked, PeriodNamedInTheWindowTest,
    testing::Values(NamedCase{"TheYearTyped", "Y2023", "y2023"},
                    NamedCase{"TheYearToDateTypedWithOneBlank", "Year-To-Date ANNUAL Period",
                              "year-to-date annual  period"},
                    NamedCase{"TheYearClicked", "Y2023     ", nullptr},
                    NamedCase{"TheYearToDateClicked", "Year-To-Date ANNUAL     Period", nullptr}),
    [](const testing::TestParamInfo<NamedCase>& info) { return std::string(info.param.name); });

} // namespace

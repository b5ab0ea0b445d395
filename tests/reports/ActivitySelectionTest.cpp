// The selection of an activity report on a small company: four items of the sample company with a
// known history, chosen by row format, item and report class sets, item kind, activity status, dates
// and sort method.

#include "reports/core/ActivitySelection.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/db/Recordset.h"
#include "reports/ActivityFixture.h"
#include "reports/core/ReportRunChecks.h"
#include "reports/core/ReportRunState.h"

namespace {

using namespace vesk;
using namespace vesk::reports;

class ActivitySelectionTest : public ActivityCompanyTest {
protected:
    // The report's rows as "item type m/d value-of-field", in the order selected.
    ActivitySelection select(qint32 number, SelectionRequest request, QStringList* rows,
                             const char* field = "Quantity")
    {
        request.setupNumber = number;
        ReportRunState run;
        run.rsReportSetup = company().openRecordset(
            QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE [Number] = ?"),
            db::RecordsetType::Dynaset, {Value(number)});
        const ActivitySelection selection = SelectActivityRecords(company(), run, request);
        if (rows && run.rsReportRows.isOpen()) {
            for (; !run.rsReportRows.eof(); run.rsReportRows.moveNext()) {
                const db::Recordset& row = run.rsReportRows;
                const DateTime time = row.value(u"Posting Date & Time").toDate();
                *rows << QStringLiteral("%1 %2 %3/%4 %5")
                             .arg(row.value(u"Record Number").toLong())
                             .arg(row.value(u"Type").toText())
                             .arg(time.month())
                             .arg(time.day())
                             .arg(row.value(QString::fromLatin1(field)).toDouble());
            }
        }
        CloseReportRecordsets(run);
        return selection;
    }
    QStringList rowsOf(qint32 number, const SelectionRequest& request, const char* field = "Quantity")
    {
        QStringList rows;
        const ActivitySelection selection = select(number, request, &rows, field);
        EXPECT_EQ(selection.outcome, rows.isEmpty() ? SelectionOutcome::NoRows : SelectionOutcome::Rows);
        return rows;
    }
    static SelectionRequest rowFormat(const char* text, const QString& dates = january)
    {
        SelectionRequest request;
        request.rowFormat = QString::fromLatin1(text);
        request.costMethod = QStringLiteral("Current Cost");
        request.dateClause = dates;
        return request;
    }
};

TEST_F(ActivitySelectionTest, EachRowFormatSelectsItsRecordsOrItsOneRowPerItem)
{
    const qint32 setup = addReportSetup();
    struct Case {
        const char* rowFormat;
        QStringList rows;
    } cases[] = {
        {"Log Records",
         {"85 RE 1/4 5", "85 SS 1/15 -2", "86 RE 1/5 8", "86 US 1/25 -1", "87 RE 1/6 3", "84 RE 1/3 10",
          "84 US 1/10 -4", "84 US 1/20 -3"}},
        {"Change",
         {"85 RE 1/4 5", "85 SS 1/15 -2", "86 RE 1/5 8", "86 US 1/25 -1", "87 RE 1/6 3", "84 RE 1/3 10",
          "84 US 1/10 -4", "84 US 1/20 -3"}},
        // Summed quantities with the last record's type and time.
        {"Summary Totals", {"85 SS 1/15 3", "86 US 1/25 7", "87 RE 1/6 3", "84 US 1/20 3"}},
        {"Summary Averages", {"85 SS 1/15 1.5", "86 US 1/25 3.5", "87 RE 1/6 3", "84 US 1/20 1"}},
        {"First Instances Only", {"85 RE 1/4 5", "86 RE 1/5 8", "87 RE 1/6 3", "84 RE 1/3 10"}},
        {"First Instance Only", {"85 RE 1/4 5", "86 RE 1/5 8", "87 RE 1/6 3", "84 RE 1/3 10"}},
        {"Last Instances Only", {"85 SS 1/15 -2", "86 US 1/25 -1", "87 RE 1/6 3", "84 US 1/20 -3"}},
        {"Last Instance Only", {"85 SS 1/15 -2", "86 US 1/25 -1", "87 RE 1/6 3", "84 US 1/20 -3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowFormat);
        EXPECT_EQ(rowsOf(setup, rowFormat(c.rowFormat)), c.rows);
        EXPECT_TRUE(company().queryExists(QStringLiteral("Activity Core")));
        EXPECT_FALSE(company().queryExists(QStringLiteral("RCFilter")));
    }
}

// The report reads its rows one at a time as it moves on to them, so that a report of every record of
// the history holds one row in memory, not all of them: once selected, one row of the eight is read,
// and the rest as the run moves on. A snapshot of them would have read all eight at once.
TEST_F(ActivitySelectionTest, TheReportsRowsAreReadOneAtATimeAsTheRunMovesOnToThem)
{
    SelectionRequest request = rowFormat("Log Records");
    request.setupNumber = addReportSetup();
    ReportRunState run;
    run.rsReportSetup =
        company().openRecordset(QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE [Number] = ?"),
                                db::RecordsetType::Dynaset, {Value(request.setupNumber)});
    ASSERT_EQ(SelectActivityRecords(company(), run, request).outcome, SelectionOutcome::Rows);
    EXPECT_EQ(run.rsReportRows.recordCount(), 1);
    run.rsReportRows.moveNext();
    run.rsReportRows.moveNext();
    EXPECT_EQ(run.rsReportRows.recordCount(), 3);
    while (!run.rsReportRows.eof())
        run.rsReportRows.moveNext();
    EXPECT_EQ(run.rsReportRows.recordCount(), 8);
    CloseReportRecordsets(run);
}

TEST_F(ActivitySelectionTest, ARowFormatWithoutASelectionIsRefusedBeforeAnythingIsWritten)
{
    const qint32 setup = addReportSetup();
    company().execute(QStringLiteral("INSERT INTO [Activity FirstLast] ([Item Record Number]) VALUES (1)"));
    QStringList rows;
    EXPECT_EQ(select(setup, rowFormat("Comparison to Average"), &rows).outcome,
              SelectionOutcome::RowFormatRefused);
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_FALSE(company().queryExists(QStringLiteral("Activity Core")));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [Activity FirstLast]")).toLong(), 1);
}

TEST_F(ActivitySelectionTest, TheLastInstanceIsTheLatestByTimeAndThenByTransaction)
{
    const qint32 setup = addReportSetup();
    record(garlic, 1, 15, 2, "US", -1, -2, 2, 2, 4);  // the same time as the SS, a later transaction
    record(garlic, 1, 15, 0, "RE", 9, 18, 2, 12, 24); // the same time, an earlier one
    EXPECT_EQ(rowsOf(setup, rowFormat("Last Instances Only")).first(), u"85 US 1/15 -1");
    EXPECT_EQ(rowsOf(setup, rowFormat("First Instances Only")).first(), u"85 RE 1/4 5");
}

// Over the whole history (no dates) the records reach the summary in time order whatever order they
// were written in: a record posted into the past, written last, is not the last one.
TEST_F(ActivitySelectionTest, WithoutDatesTheSummarysLastValuesAreTheLatestRecords)
{
    const qint32 setup = addReportSetup();
    record(garlic, 1, 15, 2, "US", -1, -2, 2, 2, 4);  // the same time as the SS, a later transaction
    record(garlic, 1, 2, 0, "RE", 9, 18, 2, 12, 24);  // written last, dated first
    record(romaine, 1, 1, 0, "SS", -1, -2, 2, 7, 14); // the same
    struct Case {
        const char* rowFormat;
        QStringList rows;
    } cases[] = {
        {"Summary Totals", {"85 US 1/15 11", "86 US 1/25 6", "87 US 2/10 2", "84 RE 2/5 9"}},
        {"Last Instances Only", {"85 US 1/15 -1", "86 US 1/25 -1", "87 US 2/10 -1", "84 RE 2/5 6"}},
        {"First Instances Only", {"85 RE 1/2 9", "86 SS 1/1 -1", "87 RE 1/6 3", "84 RE 1/3 10"}},
    };
    // Both ends of the range left open, as the setup window's checks make the date clause.
    const QString wholeHistory = CheckReportDateRanges(0, {}, {}).left.clause;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowFormat);
        EXPECT_EQ(rowsOf(setup, rowFormat(c.rowFormat, wholeHistory)), c.rows);
    }
}

// Where nothing was on hand after a record, its own cost stands in for the average.
TEST_F(ActivitySelectionTest, TheWeightedAverageCostColumnSumsEachRecordsShare)
{
    const qint32 setup = addReportSetup();
    company().execute(
        QStringLiteral("UPDATE [Activity File] SET [Periodic Qty On Hand] = 0, [Perpetual Qty On Hnd] = "
                       "0 WHERE [Item Record Number] = 85 AND [Type] = 'SS'"));
    SelectionRequest request = rowFormat("Summary Totals");
    request.costMethod = QStringLiteral("Historic Periodic WA");
    // Garlic: 5 x 10/5 + (-2) x 2 = 6.
    EXPECT_EQ(rowsOf(setup, request, "TtlPrdVal").first(), u"85 SS 1/15 6");
    request.costMethod = QStringLiteral("Historic Perpetual WA");
    EXPECT_EQ(rowsOf(setup, request, "TtlPptVal").first(), u"85 SS 1/15 6");
    // "Change" reads single records: no summed column, and the query runs.
    request.rowFormat = QStringLiteral("Change");
    EXPECT_EQ(rowsOf(setup, request).size(), 8);
}

TEST_F(ActivitySelectionTest, ItemsAreChosenByKindStatusAndDates)
{
    struct Case {
        const char* name;
        Fields fields;
        QString dates;
        QStringList items; // the items of the Summary Totals rows, in order
    } cases[] = {
        {"every item", {}, january, {"85", "86", "87", "84"}},
        {"proxies only", {{"N4", Value(0)}, {"N6", Value(-1)}}, january, {"84"}},
        {"unjoined and members",
         {{"N4", Value(0)}, {"N5", Value(-1)}, {"N7", Value(-1)}},
         january,
         {"85", "86", "87"}},
        {"no kind chosen", {{"N4", Value(0)}}, january, {}},
        {"active items",
         {{"N4", Value(0)}, {"N5", Value(-1)}, {"N6", Value(-1)}, {"N7", Value(-1)}, {"N3", Value(2)}},
         january,
         {"85", "86", "84"}},
        {"inactive items",
         {{"N4", Value(0)}, {"N5", Value(-1)}, {"N6", Value(-1)}, {"N7", Value(-1)}, {"N3", Value(3)}},
         january,
         {"87"}},
        {"include all reads no status", {{"N3", Value(3)}}, january, {"85", "86", "87", "84"}},
        {"february",
         {},
         QStringLiteral(
             "AND [Posting Date & Time] >= #2/1/2013# AND [Posting Date & Time] <= #2/28/2013 23:59:59#"),
         {"87", "84"}},
        {"up to a date",
         {},
         QStringLiteral("AND [Posting Date & Time] <= #1/4/2013 23:59:59#"),
         {"85", "84"}},
        {"the whole history", {}, QString(), {"85", "86", "87", "84"}},
        {"nothing in the range", {}, QStringLiteral("AND [Posting Date & Time] >= #3/1/2013#"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 setup = addReportSetup(c.fields);
        QStringList items;
        for (const QString& row : rowsOf(setup, rowFormat("Summary Totals", c.dates)))
            items << row.section(u' ', 0, 0);
        EXPECT_EQ(items, c.items);
    }
}

TEST_F(ActivitySelectionTest, ItemAndReportClassSetsChooseTogether)
{
    struct Case {
        const char* name;
        qint32 method;
        QStringList itemSet;
        QStringList classSet; // empty: all report classes
        QStringList items;
    } cases[] = {
        {"items by name", 0, {"000000084", "000000086"}, {}, {"86", "84"}},
        {"items by number", 1, {"000000086", "000000084", "000000087"}, {}, {"84", "86", "87"}},
        {"all items of two classes", 0, {}, {"Food", "Beer"}, {"85", "87", "84"}},
        {"items of a class", 0, {"000000084", "000000086"}, {"Food"}, {"84"}},
        {"an item not in the class set", 0, {"000000086"}, {"Food"}, {}},
        {"report classes chosen by code", 11, {"Wine", "Beer"}, {}, {"87", "86"}},
        {"by report class, all items", 10, {}, {}, {"87", "85", "84", "86"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 method = c.method;
        const qint32 setup = addReportSetup({{QStringLiteral("N2"), Value(method)}});
        addSet(QStringLiteral("ActivitySel %1 0 %2").arg(setup).arg(method), c.itemSet);
        addSet(QStringLiteral("ActivityRC %1").arg(setup), c.classSet);
        SelectionRequest request = rowFormat("Summary Totals");
        request.allItems = c.itemSet.isEmpty();
        request.allReportClasses = c.classSet.isEmpty();
        QStringList items;
        for (const QString& row : rowsOf(setup, request))
            items << row.section(u' ', 0, 0);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(company().queryExists(QStringLiteral("RCFilter")), !c.classSet.isEmpty());
        if (company().queryExists(QStringLiteral("RCFilter")))
            company().deleteQuery(QStringLiteral("RCFilter"));
    }
}

TEST_F(ActivitySelectionTest, SortsWithoutAQueryAreToldApart)
{
    struct Case {
        const char* name;
        Fields fields;
    } cases[] = {
        {"ledger accounts", {{"N2", Value(2)}}},
        {"by numeric rank", {{"N1", Value(1)}, {"N11", Value(0)}}},
        {"by activity date", {{"N1", Value(8)}, {"N12", Value(15)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 setup = addReportSetup(c.fields);
        EXPECT_EQ(select(setup, rowFormat("Log Records"), nullptr).outcome, SelectionOutcome::NoQuery);
        // The stored query exists all the same, for the caller to delete.
        EXPECT_TRUE(company().queryExists(QStringLiteral("Activity Core")));
    }
}

// The stock on hand log listings read every available, standard type that is no balance forward, and
// leave the setup's own choice of activity types as it was.
TEST_F(ActivitySelectionTest, StockOnHandLogsReadEveryStandardTypeAndKeepTheSetupsTypes)
{
    record(romaine, 1, 25, 1, "AG", 1, 2, 2, 8, 16); // available, not standard
    record(romaine, 1, 25, 1, "DE", -2, -4, 2, 5, 10);
    for (qint32 format : {37, 38}) {
        SCOPED_TRACE(format);
        const qint32 setup = addReportSetup({{QStringLiteral("N13"), Value(format)}});
        company().execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ?"),
                          {Value(QStringLiteral("ActTypeNorm %1").arg(setup))});
        addSet(QStringLiteral("ActTypeNorm %1").arg(setup), {QStringLiteral("US")});
        QStringList romaineRows =
            rowsOf(setup, rowFormat("Log Records")).filter(QRegularExpression(u"^86 "_qs));
        // Records of one time come by type, descending.
        EXPECT_EQ(romaineRows, (QStringList{"86 RE 1/5 8", "86 US 1/25 -1", "86 DE 1/25 -2"}));
        EXPECT_EQ(column(QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ?"),
                         {Value(QStringLiteral("ActTypeNorm %1").arg(setup))}),
                  QStringList{"US"});
    }
}

TEST_F(ActivitySelectionTest, ASetupNumberAbove16BitsNamesItsSets)
{
    company().execute(
        QStringLiteral("INSERT INTO [Activity Report Setups] ([Number], [Type], [N3], [N4]) VALUES "
                       "(40000, 'Activity', 4, -1)"));
    addSet(QStringLiteral("ActTypeNorm 40000"), {QStringLiteral("SS")});
    addSet(QStringLiteral("ActivitySel 40000 0 0"), {QStringLiteral("000000085")});
    SelectionRequest request = rowFormat("Log Records");
    request.allItems = false;
    EXPECT_EQ(rowsOf(40000, request), QStringList{"85 SS 1/15 -2"});
}

} // namespace

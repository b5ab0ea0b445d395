/*
 * Runs the whole purchasing process against a small company and checks its outcome, the lists it
 * leaves and the messages it shows. Each run writes a new options row from the case's fields,
 * hands its number to RunPurchasingProcess and then reads the list lines back. The current list
 * goes in and out through one string, which names the copy when the process makes one. The tests
 * cover refusals, the warning about missing methods, order quantities, copying, forecasting and
 * stopping partway.
 */
#include "purchasing/PurchasingProcess.h"

#include "PurchasingFixture.h"
#include "lists/core/ListBuildingOptions.h"

using namespace vesk;
using purchasing::RunPurchasingProcess;

namespace {

// Passed as the current list when none is selected; the process answers it with its message about
// a missing current list.
const QString noList = QStringLiteral("Combo #");

class PurchasingRun : public PurchasingTest {
protected:
    // Milk has a par of 10 and 4 on hand, so a minimum par order comes to 6 before any quantity
    // already on the list is added.
    PurchasingRun()
    {
        milk = addItem(QStringLiteral("Milk"),
                       {{"Min Par Level", 10.0}, {"Stock On Hand Qty", 4.0}, {"Ing LCD Cost", 0.2}});
    }
    ProcessOutcome run(const Fields& options, QString& current) { return run(options, current, progress); }
    // Every call makes its own options row, so nothing set for one run carries over to the next.
    // `current` may be changed by the run.
    ProcessOutcome run(const Fields& options, QString& current, Progress& stopping)
    {
        return RunPurchasingProcess(company, addOptions(options), current, stopping).outcome;
    }
    QStringList quantities(const QString& list) { return lineValues(list, QStringLiteral("Quantity")); }

    qint32 milk = 0;
};

// Each case must fail with exactly one message and leave the list and its quantity alone.
TEST_F(PurchasingRun, RefusesBeforeTouchingAnyList)
{
    struct RefusalCase {
        const char* name;
        Fields options;
        bool withCurrentList;
        QStringList itemSet;
        const char* text;
    };
    // Where two things are missing, the case fixes which is reported: without a current list,
    // choosing the forecast from it gives the forecast message, while the later case without a
    // forecast gives the plain one.
    const RefusalCase cases[] = {
        {"ForecastListsMissing",
         {{"S3", methods({1, 8})}, {"N21", 401}, {"N10", 201}},
         true,
         {},
         "Can't process lists- no forecast lists are selected!"},
        {"NothingToForecastFromComesFirst",
         {{"S3", methods({8})}, {"N21", 402}, {"N10", 201}},
         false,
         {},
         "Can't forecast- no current list is selected to forecast from!"},
        {"ForecastPeriodEndMistyped",
         {{"S3", methods({8})},
          {"N10", 201},
          {"N24", 407},
          {"N25", 409},
          {"S1", "12/1/2023"},
          {"S2", "12/41/2023"},
          {"Notes", "= 12/1/2023,= (No Date)"}},
         true,
         {},
         "Can't forecast- the end of the forecast period, '12/41/2023', gives no date: it is not a date or "
         "the "
         "name of a time period that has one.  In this setup's options (4 Forecasting), type a date or the "
         "name "
         "of a time period in 'End at:', or choose 'End at the end'."},
        {"NewListWithoutItems", {}, true, {}, "Can't create lists- no current item sources are selected!"},
        {"NewListWithoutReportClasses",
         {{"N3", 4}},
         true,
         {"~MARKALL"},
         "Can't create lists- no current item source report classes are selected!"},
        {"NoCurrentList", {{"N10", 201}}, false, {}, "Can't process- no current list is selected!"},
        {"NoTargetLists", {{"N10", 202}}, true, {}, "Can't create lists- no target lists are selected!"},
    };
    // One list serves all the cases, since a refusal may not change it.
    const QString list = addList(QStringLiteral("BU"), 1, {{milk, 2}});
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before selected, so that an empty item set really is empty.
        company.execute(QStringLiteral("DELETE FROM Selections"), db::OnRowError::Fail);
        select(QStringLiteral("ListLineAddName 7"), c.itemSet);
        ui.clearCalls();
        // The answer is queued before the run because the message is shown, and answered, inside
        // it.
        ui.answerMessage(ui::Answer::OK);
        QString current = c.withCurrentList ? list : noList;

        EXPECT_EQ(run(c.options, current), ProcessOutcome::Failed);

        // Stops the test here if no message came, as the next check reads the first one.
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0],
                  (ui::Message{QStringLiteral("Purchasing Process Error"), QString::fromUtf8(c.text),
                               ui::Icon::Exclamation, ui::Buttons::OK}));
        EXPECT_EQ(column(QStringLiteral("SELECT [Combo Number] FROM [List Headers]")), QStringList{list});
        EXPECT_EQ(quantities(list), QStringList{"2"});
    }
}

// Cancel ends the run as failed with 2.5 still on the line. With OK the process goes on without a
// method and whole-number rounding makes it 3.
TEST_F(PurchasingRun, WithoutMethodsAsksAndGoesOnOnlyWithOk)
{
    const QString list = addList(QStringLiteral("BU"), 1, {{milk, 2.5}});
    const Fields noMethods{{"S3", methods({})}, {"N10", 201}};
    QString current = list;

    ui.answerMessage(ui::Answer::Cancel);
    EXPECT_EQ(run(noMethods, current), ProcessOutcome::Failed);
    EXPECT_EQ(quantities(list), QStringList{"2.5"});
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0],
        (ui::Message{QStringLiteral("Purchasing Process Warning"),
                     QStringLiteral("No order quantity calculation methods are selected!  Click 'OK' to "
                                    "continue this process."),
                     ui::Icon::Exclamation, ui::Buttons::OKCancel}));

    ui.answerMessage(ui::Answer::OK);
    EXPECT_EQ(run(noMethods, current), ProcessOutcome::Done);
    EXPECT_EQ(quantities(list), QStringList{"3"}) << "the quantity is only rounded";
}

TEST_F(PurchasingRun, CurrentListGetsItsOrderAndItsCheapestMarked)
{
    const qint32 dearMilk = addItem(QStringLiteral("Milk"), {{"Min Par Level", 1.0}, {"Ing LCD Cost", 0.3}});
    const QString list = addList(QStringLiteral("BU"), 1, {{dearMilk, 0}, {milk, 1}});
    QString current = list;

    EXPECT_EQ(run({{"N10", 201}, {"N31", 30}}, current), ProcessOutcome::Done);

    EXPECT_EQ(current, list);
    EXPECT_EQ(quantities(list), (QStringList{"1", "7"}));
    EXPECT_EQ(lineValues(list, QStringLiteral("[Logical Field]")), (QStringList{"N", "Y"}));
}

// The copy takes the next serial number and gets 10 less 4 on hand plus its own 2, which is 8. The
// list it came from keeps its 2.
TEST_F(PurchasingRun, CopyFirstLeavesTheCurrentListAndHandsBackTheCopy)
{
    const QString list = addList(QStringLiteral("BU"), 1, {{milk, 2}});
    QString current = list;

    EXPECT_EQ(run({{"N10", 201}, {"N28", -1}}, current), ProcessOutcome::Done);

    EXPECT_EQ(current, QStringLiteral("BU00000002"));
    EXPECT_EQ(quantities(list), QStringList{"2"});
    EXPECT_EQ(quantities(current), QStringList{"8"}) << "the copy's own quantity is added back";
}

// The current list is read for the forecast before it is copied and its copy emptied for the order.
TEST_F(PurchasingRun, CurrentListThatIsItsOwnForecastIsReadBeforeItIsPrepared)
{
    // A starting value far from the expected 6 shows that the run itself wrote the forecast to
    // this field.
    setItemFields(milk, {{"Standard Cost", 99.0}});
    const QString list = addList(QStringLiteral("BU"), 1, {{milk, 6}});
    QString current = list;

    EXPECT_EQ(run({{"S3", methods({8})}, {"N21", 402}, {"N10", 201}, {"N28", -1}}, current),
              ProcessOutcome::Done);

    EXPECT_EQ(itemField(milk, QStringLiteral("Standard Cost")).toDouble(), 6);
    // The order is 6 and not 12, so the quantity read for the forecast is not added to the order a
    // second time.
    EXPECT_EQ(quantities(current), QStringList{"6"});
    EXPECT_EQ(quantities(list), QStringList{"6"});
}

// The forecast of 5 comes from the one US record. Two of the three lists get it before the stop,
// and the third keeps its 1.
TEST_F(PurchasingRun, SelectedTargetsShareOneForecastAndAStopLeavesTheRest)
{
    QStringList targets;
    for (qint32 serial = 1; serial <= 3; ++serial)
        targets << addList(QStringLiteral("BU"), serial, {{milk, 1}});
    // The targets are found through this named selection set and not through `current`, which
    // names no list here.
    select(lists::targetListsSetName(setupNumber), targets);
    addActivity(milk, "US", 5, *DateTime::fromParts(2024, 2, 1));
    StopAtStepProgress stopAfterTwo(2);
    QString current = noList;

    EXPECT_EQ(run({{"S3", methods({8})}, {"N10", 202}, {"N17", 307}}, current, stopAfterTwo),
              ProcessOutcome::Stopped);

    QStringList results;
    for (const QString& target : targets)
        results << quantities(target);
    // Sorted because the test fixes how many lists were finished, not which ones.
    results.sort();
    EXPECT_EQ(results, (QStringList{"1", "5", "5"}));
    EXPECT_TRUE(ui.messages().empty());
}

// A perpetual order works out each item's stock once, a progress step each, and can be stopped then:
// the list stays as it was (a copy asked for is not made), and the run's work table is gone.
TEST_F(PurchasingRun, APerpetualOrderStoppedWhileEstimatingLeavesTheListUntouched)
{
    const qint32 flour = addItem(QStringLiteral("Flour"), {{"Min Par Level", 8.0}});
    const qint32 sugar = addItem(QStringLiteral("Sugar"), {{"Min Par Level", 6.0}});
    // The count goes in before the receipt, so the receipt's balance is 4 plus 3, or 7. The stock
    // field on the item says 4, which would give an order of 6, so the 3 expected below shows that
    // the activity was used.
    addActivity(milk, "OH", 4, *DateTime::fromParts(2024, 1, 31));
    addActivity(milk, "RE", 3, *DateTime::fromParts(2024, 2, 1));
    const Fields perpetual{{"S3", methods({1})}, {"N18", 301}, {"N10", 201}, {"N17", 307}};
    struct Case {
        const char* name;
        Fields options;
        int stopAfterItems; // 0: never stopped
        QStringList quantities;
        QString current;
    };
    const QString list = QStringLiteral("BU00000001");
    // In the finished case the results replace the starting quantities: milk gets 3, not 3 plus 1,
    // and flour and sugar get their full pars of 8 and 6.
    const Case cases[] = {
        {"stopped", perpetual, 2, {"1", "2", "3"}, list},
        {"stopped with a copy asked for", with(perpetual, {{"N28", -1}}), 2, {"1", "2", "3"}, list},
        // 10 less 4 counted and 3 received; nothing on file for the others.
        {"not stopped", perpetual, 0, {"3", "8", "6"}, list},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is removed and built again for each case, so serial 1 is free and the
        // quantities start at 1, 2 and 3.
        company.execute(QStringLiteral("DELETE FROM [List Bodies]"));
        company.execute(QStringLiteral("DELETE FROM [List Headers]"));
        addList(QStringLiteral("BU"), 1, {{milk, 1}, {flour, 2}, {sugar, 3}});
        // 1000 is far beyond the steps a run over three items takes, so that case is never
        // stopped.
        StopAtStepProgress stopping(c.stopAfterItems > 0 ? c.stopAfterItems : 1000);
        QString current = list;

        EXPECT_EQ(run(c.options, current, stopping),
                  c.stopAfterItems > 0 ? ProcessOutcome::Stopped : ProcessOutcome::Done);

        EXPECT_EQ(current, c.current);
        EXPECT_EQ(quantities(list), c.quantities);
        // A single header proves that no copy was left behind, even where one was asked for.
        EXPECT_EQ(column(QStringLiteral("SELECT [Combo Number] FROM [List Headers]")), QStringList{list});
        EXPECT_FALSE(company.tableExists(QStringLiteral("Estimated Stock")));
        // The progress has to be closed on both ways out, finished or stopped.
        EXPECT_FALSE(stopping.isOpen());
    }
}

} // namespace

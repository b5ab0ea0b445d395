/*
 * Checks how forecast quantities are worked out for purchasing and when a forecast is refused or
 * skipped. A test puts items, lists and activity records into the company, writes a setup's
 * options row, reads it back as purchasing options and runs the calculation on it. The result is
 * read from the item's Standard Cost field, where the calculation leaves the forecast, so a cost
 * given beforehand shows whether a run replaced, cleared or kept it. Sets of selected lists belong
 * to a setup number and are stored before the run that reads them.
 */
#include "purchasing/ForecastQuantities.h"

#include "PurchasingFixture.h"
#include "purchasing/PurchasingOptions.h"

using namespace vesk;
using namespace vesk::purchasing;

namespace {

// The parts must form a real date, as the result is dereferenced unchecked. Left at its defaults
// the time is midnight, the first moment of the day, which matters where a record sits on the edge
// of a period.
DateTime on(int month, int day, int hour = 0, int minute = 0, int year = 2012)
{
    return *DateTime::fromParts(year, month, day, hour, minute);
}

// Passed as the current list when there is none, so a forecast that takes its quantities from the
// current list finds no data.
const QString noList = QStringLiteral("Combo #");

class Forecast : public PurchasingTest {
protected:
    // The options go through the stored row and its reader rather than being built by hand, so a
    // test also covers how the field codes are read.
    ForecastOutcome forecast(const Fields& fields, const QString& target, const QString& current = noList)
    {
        return CalculateForecastQuantities(company, ReadPurchasingOptions(company, addOptions(fields)),
                                           target, current, progress);
    }
    double forecastOf(qint32 item) { return itemField(item, QStringLiteral("Standard Cost")).toDouble(); }
};

// The least that orders a forecast. Tests lay further fields over it with with(), so each one
// shows just the settings it is about.
const Fields forecastMethod{{"S3", methods({8})}};

// Method 8 forecasts by itself. With N19 at -1, method 5 forecasts too, while method 4 does not.
TEST_F(Forecast, RunsOnlyForTheMethodsThatOrderIt)
{
    struct NeedCase {
        const char* name;
        Fields options;
        ForecastOutcome outcome;
    };
    const NeedCase cases[] = {
        {"NoForecastMethod", {{"S3", methods({1})}}, ForecastOutcome::NotNeeded},
        {"ForecastVersionOfANonParMethod", {{"S3", methods({4})}, {"N19", -1}}, ForecastOutcome::NotNeeded},
        {"ForecastVersionOfAParMethod", {{"S3", methods({5})}, {"N19", -1}}, ForecastOutcome::Forecast},
        {"ForecastMethod", forecastMethod, ForecastOutcome::Forecast},
    };
    for (const NeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 item = addItem(QStringLiteral("Milk"), {{"Standard Cost", 42.0}});
        // The cases run in one fixture, so the new item's number also serves as the list's number
        // and keeps this list apart from those of earlier passes.
        const QString list = addList(QStringLiteral("BU"), item, {{item, 1}});
        addActivity(item, "US", 3, on(1, 5));

        EXPECT_EQ(forecast(c.options, list), c.outcome);
        // A run that is not needed must leave the 42 alone; one that forecasts replaces it with
        // the single use of 3.
        EXPECT_EQ(forecastOf(item), c.outcome == ForecastOutcome::NotNeeded ? 42 : 3);
    }
    EXPECT_TRUE(ui.messages().empty());
}

// Start 407 and end 409 apply a date, while 406 and 408 leave that side open. The notes carry the
// two dates as "= start,= end", with (No Date) for a bound that has none.
struct PeriodCase {
    const char* name;
    int start;
    int end;
    const char* notes;
    double forecast;
};

class ForecastPeriod : public Forecast, public testing::WithParamInterface<PeriodCase> {};

// The US amounts are powers of ten, so the sum tells which records were counted. For January, 110
// is 10 + 100: 31 January counts up to 23:59, while 31 December at 23:59 (1) and 1 February at
// midnight (1000) fall outside. A 5 in any sum would mean the DE record had slipped in.
TEST_P(ForecastPeriod, CountsTheActivityOfTheChosenTypeWithinWholeDays)
{
    const PeriodCase& c = GetParam();
    const qint32 item = addItem(QStringLiteral("Milk"));
    const QString list = addList(QStringLiteral("BU"), 1, {{item, 1}});
    addActivity(item, "US", 1, on(12, 31, 23, 59, 2011));
    addActivity(item, "US", 10, on(1, 15));
    addActivity(item, "US", 100, on(1, 31, 23, 59));
    addActivity(item, "US", 1000, on(2, 1));
    addActivity(item, "DE", 5, on(1, 15));

    forecast({{"S3", methods({8})}, {"N24", c.start}, {"N25", c.end}, {"Notes", c.notes}}, list);

    EXPECT_EQ(forecastOf(item), c.forecast);
}

// A bound is applied only if it is both chosen and dated. WholeHistory has dates but chooses
// neither, giving 1111; the start alone drops the 1 (1110) and the end alone drops the 1000 (111).
// A chosen end without a date, or empty notes, leaves the period open again.
const PeriodCase periodCases[] = {
    {"WholeHistory", 406, 408, "= 1/1/2012,= 1/31/2012", 1111},
    {"WholeMonth", 407, 409, "= 1/1/2012,= 1/31/2012", 110},
    {"FromTheStartDate", 407, 408, "= 1/1/2012,= (No Date)", 1110},
    {"ToTheEndDate", 406, 409, "= (No Date),= 1/31/2012", 111},
    {"EndWantedButMissing", 406, 409, "= 1/1/2012,= (No Date)", 1111},
    {"NotesNeverWritten", 407, 409, "", 1111},
};

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ForecastPeriod, testing::ValuesIn(periodCases),
                         [](const testing::TestParamInfo<PeriodCase>& info) { return info.param.name; });

// S1 and S2 hold the bounds as the user typed them, and Notes the dates they came to. A mistyped
// bound therefore shows as text in S1 or S2 beside (No Date) in Notes.
struct PeriodRefusalCase {
    const char* name;
    Fields options;
    // The words refusing the period; none where it is counted.
    const char* refusal;
    // The options row's field of the box the refusal names, where the user mends it.
    const char* box = "";
};

// Quotes the typed end, so each case that expects it must have 12/41/2023 in S2.
const char* const endSlip =
    "Can't forecast- the end of the forecast period, '12/41/2023', gives no date: it is not a date or the "
    "name "
    "of a time period that has one.  In this setup's options (4 Forecasting), type a date or the name of a "
    "time period in 'End at:', or choose 'End at the end'.";

// Only chosen bounds are judged. Typed text that gives no date is refused even when the other side
// is open, but an empty box only when the other bound has a date: both empty counts the whole
// history. A start after the end is refused if both are chosen, and the same day for both is a
// valid period of one day. With N21 at 401 the quantities come from lists, so even a mistyped end
// is ignored.
const PeriodRefusalCase periodRefusalCases[] = {
    {"EndMistypedBesideAValidStart",
     {{"N24", 407},
      {"N25", 409},
      {"S1", "12/1/2023"},
      {"S2", "12/41/2023"},
      {"Notes", "= 12/1/2023,= (No Date)"}},
     endSlip,
     "S2"},
    {"StartMistypedBesideAValidEnd",
     {{"N24", 407},
      {"N25", 409},
      {"S1", "Last Wek"},
      {"S2", "12/31/2023"},
      {"Notes", "= (No Date),= 12/31/2023"}},
     "Can't forecast- the start of the forecast period, 'Last Wek', gives no date: it is not a date or the "
     "name "
     "of a time period that has one.  In this setup's options (4 Forecasting), type a date or the name of a "
     "time period in 'Start at:', or choose 'Start at the start'.",
     "S1"},
    {"TheOnlyBoundChosenMistyped",
     {{"N24", 406},
      {"N25", 409},
      {"S1", "12/1/2023"},
      {"S2", "12/41/2023"},
      {"Notes", "= 12/1/2023,= (No Date)"}},
     endSlip,
     "S2"},
    {"StartEmptyBesideAValidEnd",
     {{"N24", 407}, {"N25", 409}, {"S1", ""}, {"S2", "12/31/2023"}, {"Notes", "= (No Date),= 12/31/2023"}},
     "Can't forecast- 'Start at:' is chosen for the forecast period but its box is empty, while the period's "
     "end is 12/31/2023.  In this setup's options (4 Forecasting), type a date or the name of a time period "
     "in 'Start at:', or choose 'Start at the start'.",
     "S1"},
    {"AMistypedBoundNotChosen",
     {{"N24", 406},
      {"N25", 409},
      {"S1", "Last Wek"},
      {"S2", "12/31/2023"},
      {"Notes", "= (No Date),= 12/31/2023"}},
     nullptr},
    {"BothChosenAndEmpty",
     {{"N24", 407}, {"N25", 409}, {"S1", ""}, {"S2", ""}, {"Notes", "= (No Date),= (No Date)"}},
     nullptr},
    {"BothDates",
     {{"N24", 407},
      {"N25", 409},
      {"S1", "12/1/2023"},
      {"S2", "12/31/2023"},
      {"Notes", "= 12/1/2023,= 12/31/2023"}},
     nullptr},
    {"StartAfterTheEnd",
     {{"N24", 407},
      {"N25", 409},
      {"S1", "12/25/2023"},
      {"S2", "12/24/2023"},
      {"Notes", "= 12/25/2023,= 12/24/2023"}},
     "Can't forecast- the forecast period starts on 12/25/2023, after it ends on 12/24/2023.  In this "
     "setup's options (4 Forecasting), type a date or the name of a time period in 'Start at:' on or before "
     "the end, or in 'End at:' on or after the start.",
     "S1"},
    {"StartOnTheEndDay",
     {{"N24", 407},
      {"N25", 409},
      {"S1", "12/5/2023"},
      {"S2", "12/5/2023"},
      {"Notes", "= 12/5/2023,= 12/5/2023"}},
     nullptr},
    {"StartAfterAnEndNotChosen",
     {{"N24", 407},
      {"N25", 408},
      {"S1", "12/1/2023"},
      {"S2", "11/1/2023"},
      {"Notes", "= 12/1/2023,= 11/1/2023"}},
     nullptr},
    {"AListSourceReadsNoPeriod",
     {{"N21", 401}, {"N24", 407}, {"N25", 409}, {"S2", "12/41/2023"}, {"Notes", "= 12/1/2023,= (No Date)"}},
     nullptr},
};

// A chosen bound that gives no date is refused where counting without it would widen the period: the
// forecast counts nothing and leaves every forecast as it stood.
TEST_F(Forecast, APeriodBoundThatGivesNoDateIsRefusedRatherThanWidened)
{
    for (const PeriodRefusalCase& c : periodRefusalCases) {
        SCOPED_TRACE(c.name);
        const qint32 item = addItem(QStringLiteral("Milk"), {{"Standard Cost", 42.0}});
        // The list holds what the period's use comes to, for the source that reads the list.
        const QString list = addList(QStringLiteral("BU"), item, {{item, 3}});
        // 5 December 2023 lies inside the period of every case that is counted, including the one
        // that starts and ends on that day, so those cases all come to 3.
        addActivity(item, "US", 3, on(12, 5, 0, 0, 2023));
        // Needed only by the case with the list source; the others count the activity record.
        select(lists::forecastListsSetName(setupNumber), {list});
        // Read once and given to both calls below, so the check and the calculation judge the same
        // setup.
        const PurchasingOptions options =
            ReadPurchasingOptions(company, addOptions(with(forecastMethod, c.options)));

        const std::optional<RunRefusal> refusal = ForecastPeriodRefusal(options);
        // A missing refusal is compared as an empty one, so a case without a refusal expects both
        // the text and the field to be empty.
        EXPECT_EQ(refusal.value_or(RunRefusal{}).text, c.refusal ? QString::fromUtf8(c.refusal) : QString());
        EXPECT_EQ(refusal.value_or(RunRefusal{}).field, QString::fromUtf8(c.box));
        // The calculation must refuse on its own, not rely on the caller having asked for the
        // refusal first.
        EXPECT_EQ(CalculateForecastQuantities(company, options, list, noList, progress),
                  c.refusal ? ForecastOutcome::PeriodRefused : ForecastOutcome::Forecast);
        // A refused run keeps the 42; it does not clear forecasts to zero as a run without source
        // data does.
        EXPECT_EQ(forecastOf(item), c.refusal ? 42 : 3);
    }
    EXPECT_TRUE(ui.messages().empty());
}

// N22 picks the activity type: 404 sums DE and 405 sums RE. The second run has to replace the
// first result, giving 300 and not 320.
TEST_F(Forecast, PerpetualUseAndReceivingSumTheirOwnActivity)
{
    const qint32 item = addItem(QStringLiteral("Milk"));
    const QString list = addList(QStringLiteral("BU"), 1, {{item, 1}});
    addActivity(item, "US", 1, on(1, 5));
    addActivity(item, "DE", 20, on(1, 5));
    addActivity(item, "RE", 300, on(1, 5));

    forecast(with(forecastMethod, {{"N22", 404}}), list);
    EXPECT_EQ(forecastOf(item), 20);
    forecast(with(forecastMethod, {{"N22", 405}}), list);
    EXPECT_EQ(forecastOf(item), 300);
}

// Summing the activity once for each line would give 20 instead of 4 + 6 = 10.
TEST_F(Forecast, ItemOnTwoMarkedLinesCountsItsActivityOnce)
{
    const qint32 item = addItem(QStringLiteral("Milk"));
    // Starts at 9 so that the zero expected below proves the run clears old forecasts, even for
    // items outside the list.
    const qint32 other = addItem(QStringLiteral("Eggs"), {{"Standard Cost", 9.0}});
    const QString list = addList(QStringLiteral("BU"), 1, {{item, 1}, {item, 2}});
    addActivity(item, "US", 4, on(1, 5));
    addActivity(item, "US", 6, on(1, 6));
    addActivity(other, "US", 50, on(1, 6));

    EXPECT_EQ(forecast(forecastMethod, list), ForecastOutcome::Forecast);

    EXPECT_EQ(forecastOf(item), 10);
    EXPECT_EQ(forecastOf(other), 0) << "an item on no marked line has no forecast";
}

TEST_F(Forecast, SelectedTargetListsAreTheBasisOfTheActivity)
{
    const qint32 milk = addItem(QStringLiteral("Milk"));
    const qint32 eggs = addItem(QStringLiteral("Eggs"));
    select(lists::targetListsSetName(setupNumber),
           {addList(QStringLiteral("BU"), 1, {{milk, 1}}), addList(QStringLiteral("BU"), 2, {{eggs, 1}})});
    addActivity(milk, "US", 4, on(1, 5));
    addActivity(eggs, "US", 6, on(1, 5));

    // N10 at 202 takes the target lists from the selected set; the call names no target, so both
    // items can only be found through that set.
    forecast(with(forecastMethod, {{"N10", 202}}), QString());

    EXPECT_EQ(forecastOf(milk), 4);
    EXPECT_EQ(forecastOf(eggs), 6);
}

TEST_F(Forecast, ListSourcesSumQuantitiesInPurchaseUnits)
{
    const qint32 item = addItem(QStringLiteral("Milk"), {{"Stk To Pur Conv", 12.0}});
    // 8 purchase units plus 24 stock units at 12 to the purchase unit make 8 + 2 = 10. The line
    // with item number 0 adds nothing.
    const QString basis = addList(QStringLiteral("BU"), 1, {{item, 8, "P"}, {item, 24, "I"}, {0, 5}});
    const QString elsewhere = addList(QStringLiteral("BU"), 2, {{item, 1000}});
    const QString target = addList(QStringLiteral("BU"), 3, {{item, 0}});

    select(lists::forecastListsSetName(setupNumber), {basis});
    forecast(with(forecastMethod, {{"N21", 401}}), target);
    EXPECT_EQ(forecastOf(item), 10);
    // The run marks the lines of its source lists in Duplicated, the line without an item
    // included, and leaves other lists unmarked.
    EXPECT_EQ(lineValues(basis, QStringLiteral("Duplicated")), (QStringList{"True", "True", "True"}));
    EXPECT_EQ(lineValues(elsewhere, QStringLiteral("Duplicated")), QStringList{"False"});

    // The source is now the current list. Marks left from the first run would bring the basis
    // list's 10 in again and give 1010, so they must be cleared.
    forecast(with(forecastMethod, {{"N21", 402}}), target, elsewhere);
    EXPECT_EQ(forecastOf(item), 1000);
    EXPECT_EQ(lineValues(basis, QStringLiteral("Duplicated")), (QStringList{"False", "False", "False"}));
}

// The same list is both target and source here. The old 99 must be neither kept nor added to: the
// result is the list's own 6.
TEST_F(Forecast, CurrentListSourceForTheCurrentListIsForecastAfresh)
{
    const qint32 item = addItem(QStringLiteral("Milk"), {{"Standard Cost", 99.0}});
    const QString list = addList(QStringLiteral("BU"), 1, {{item, 6}});

    forecast(with(forecastMethod, {{"N21", 402}, {"N10", 201}}), list, list);

    EXPECT_EQ(forecastOf(item), 6);
}

TEST_F(Forecast, AllListsStandsForEveryListOnFile)
{
    const qint32 item = addItem(QStringLiteral("Milk"));
    addList(QStringLiteral("BU"), 1, {{item, 2}});
    addList(QStringLiteral("OR"), 1, {{item, 3}});
    // This entry takes the place of list numbers in the set and covers lists of different types: 2
    // from the BU list and 3 from the OR list.
    select(lists::forecastListsSetName(setupNumber), {QStringLiteral("~MARKALL")});

    forecast(with(forecastMethod, {{"N21", 401}}), QString());

    EXPECT_EQ(forecastOf(item), 5);
}

TEST_F(Forecast, NoSourceDataWarnsAndLeavesEveryForecastAtZero)
{
    const qint32 item = addItem(QStringLiteral("Milk"), {{"Standard Cost", 42.0}});
    const qint32 other = addItem(QStringLiteral("Eggs"), {{"Standard Cost", 7.0}});
    const QString list = addList(QStringLiteral("BU"), 1, {{item, 1}});
    // Activity is on file but must not stand in for the missing current list, which is the chosen
    // source.
    addActivity(item, "US", 4, on(3, 5));
    // The answer is queued before the run because the warning comes up during it.
    ui.answerMessage(ui::Answer::OK);

    EXPECT_EQ(forecast(with(forecastMethod, {{"N21", 402}}), list, noList), ForecastOutcome::NoSourceData);

    // Unlike a refused period, this outcome does clear the forecasts, including that of the item
    // on no list.
    EXPECT_EQ(forecastOf(item), 0);
    EXPECT_EQ(forecastOf(other), 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("No Forecasting Source Data Warning"));
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("Warning:  no forecast source data is available but the current list will be "
                       "processed without forecasting.  To correct this, try changing the forecast settings "
                       "or unselect forecasting."));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(progress.line1(), QStringLiteral("Calculating Forecast Quantities . . ."));
}

} // namespace

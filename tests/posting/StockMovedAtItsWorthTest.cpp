#include <optional>

#include <gtest/gtest.h>

#include "CostMethods.h"
#include "PostingHistoryFixture.h"
#include "items/core/StockEstimate.h"
#include "recipes/core/CostArithmetic.h"

// Every line moves the stock by what it is worth: lines of one item at two costs by what they add up
// to, and stock wasted or transferred at no cost by what it stood at under the company's cost method.
// Checked on the records posting writes and on the stock estimated on hand (the last record's balance),
// under each cost method.
namespace {

using namespace vesk;

// Flour by the case of 32 ounces at 16.00; a batch of dough is 16 ounces of it, 8.00.
enum class Stock { Flour, Dough };

struct Line {
    Stock stock;
    double quantity;
    double unitCost;
};

struct Posted {
    const char* type;
    std::vector<Line> lines;
};

struct Case {
    const char* name;
    std::vector<Posted> postings; // a list each, a day apart
    Stock checked;
    double onHand;                                 // the checked stock's quantity after the lists
    double dollars[4];                             // its value, by cost method
    double recordValue[4];                         // the value of the checked stock's record of the last list
    std::optional<double> lastCost = std::nullopt; // the checked stock's `Pur Unit Cost` after
    // The usage of a count of the checked stock the day after, at what the book says it is worth.
    std::optional<double> nextCountUsage = std::nullopt;
};

// The waste and transfer cases by each method: 2 cases received at 12.00, 1 wasted at 20.00 (so the
// perpetual balance, 1 case worth 4.00, and the periodic one, 2 cases worth 24.00, part), 2 received at
// 20.00: the last cost 20.00, the periodic average 64.00 / 4 = 16.00, the perpetual average 44.00 / 3 =
// 14.666667; then a case goes at no cost out of 3 cases worth 44.00.
const Posted divergingCosts[] = {
    {"RE", {{Stock::Flour, 2, 12}}}, {"WS", {{Stock::Flour, 1, 20}}}, {"RE", {{Stock::Flour, 2, 20}}}};

std::vector<Posted> divergedThen(const Posted& last)
{
    std::vector<Posted> postings(std::begin(divergingCosts), std::end(divergingCosts));
    postings.push_back(last);
    return postings;
}

const Case cases[] = {
    // A case at the regular and a case at the promotion price: the invoice's $60.00, not 2 x 36.00.
    {"TwoCostsOnOneReceipt",
     {{"RE", {{Stock::Flour, 1, 24}, {Stock::Flour, 1, 36}}}},
     Stock::Flour,
     2,
     {60, 60, 60, 60},
     {60, 60, 60, 60},
     36},
    {"TwoCostsOnAReceiptAfterACount",
     {{"OH", {{Stock::Flour, 4, 16}}}, {"RE", {{Stock::Flour, 1, 24}, {Stock::Flour, 1, 36}}}},
     Stock::Flour,
     6,
     {124, 124, 124, 124},
     {60, 60, 60, 60},
     36},
    // 3 cases in at 24.00, 1 back at 36.00: 2 cases worth 36.00. The case sent back is no price paid:
    // the last cost is the 24.00 of the cases that came in.
    {"AReceiptAndAReturnAtTwoCosts",
     {{"RE", {{Stock::Flour, 3, 24}, {Stock::Flour, -1, 36}}}},
     Stock::Flour,
     2,
     {36, 36, 36, 36},
     {36, 36, 36, 36},
     24},
    // A return on the next line sets no cost: 2 cases in at 24.00, 1 back at 30.00 leave 1 case worth
    // 18.00 and the last cost at 24.00 (30.00 before, at which the next count valued the stock).
    {"AReceiptThenAReturnOnTheNextLine",
     {{"RE", {{Stock::Flour, 2, 24}, {Stock::Flour, -1, 30}}}},
     Stock::Flour,
     1,
     {18, 18, 18, 18},
     {18, 18, 18, 18},
     24},
    // Nor on a list of its own.
    {"AReturnOnAListOfItsOwn",
     {{"RE", {{Stock::Flour, 2, 24}}}, {"RE", {{Stock::Flour, -1, 30}}}},
     Stock::Flour,
     1,
     {18, 18, 18, 18},
     {-30, -30, -30, -30},
     24},
    {"TwoBatchesMadeAtTwoCosts",
     {{"PR", {{Stock::Dough, 1, 8}, {Stock::Dough, 1, 12}}}},
     Stock::Dough,
     2,
     {20, 20, 20, 20},
     {20, 20, 20, 20}},
    // Counted 4 cases at 16.00, one case goes at no cost: 3 cases worth 48.00 (64.00 kept before).
    {"FlourWastedAtNoCost",
     {{"OH", {{Stock::Flour, 4, 16}}}, {"WS", {{Stock::Flour, 1, 0}}}},
     Stock::Flour,
     3,
     {48, 48, 48, 48},
     {16, 16, 16, 16}},
    {"FlourTransferredAtNoCost",
     {{"OH", {{Stock::Flour, 4, 16}}}, {"TS", {{Stock::Flour, 1, 0}}}},
     Stock::Flour,
     3,
     {48, 48, 48, 48},
     {16, 16, 16, 16}},
    // A batch counted, then wasted at no cost: nothing left, worth nothing (8.00 kept before).
    {"ABatchWastedAtNoCost",
     {{"OH", {{Stock::Dough, 1, 8}}}, {"WS", {{Stock::Dough, 1, 0}}}},
     Stock::Dough,
     0,
     {0, 0, 0, 0},
     {8, 8, 8, 8}},
    {"ABatchTransferredAtNoCost",
     {{"OH", {{Stock::Dough, 1, 8}}}, {"TS", {{Stock::Dough, 1, 0}}}},
     Stock::Dough,
     0,
     {0, 0, 0, 0},
     {8, 8, 8, 8}},
    // A batch's costs, its averages too, are what costing its recipe makes them: 8.00 under every
    // method. Counted 1 at 8.00, 1 made at 12.00: 2 worth 20.00; one wasted leaves 1 worth 12.00.
    {"ABatchMadeDearerThenWastedAtNoCost",
     {{"OH", {{Stock::Dough, 1, 8}}}, {"PR", {{Stock::Dough, 1, 12}}}, {"WS", {{Stock::Dough, 1, 0}}}},
     Stock::Dough,
     1,
     {12, 12, 12, 12},
     {8, 8, 8, 8}},
    // Out of 3 cases worth 44.00: at 20.00 (last cost, average purchase), 16.00 (periodic average),
    // 14.6667 (perpetual average).
    {"FlourWastedAtNoCostByEachMethod",
     divergedThen({"WS", {{Stock::Flour, 1, 0}}}),
     Stock::Flour,
     2,
     {24, 28, 29.3333, 24},
     {20, 16, 14.6667, 20}},
    {"FlourTransferredAtNoCostByEachMethod",
     divergedThen({"TS", {{Stock::Flour, 1, 0}}}),
     Stock::Flour,
     2,
     {24, 28, 29.3333, 24},
     {20, 16, 14.6667, 20}},
    // Each line is valued by its own rules before the lines are added up: the case at no cost leaves at
    // its worth beside the one at 16.00, 2 cases worth 32.00 stay (taken at 0 with it, 48.00 stayed).
    {"FlourWastedAtNoCostBesideACostedCase",
     {{"OH", {{Stock::Flour, 4, 16}}}, {"WS", {{Stock::Flour, 1, 16}, {Stock::Flour, 1, 0}}}},
     Stock::Flour,
     2,
     {32, 32, 32, 32},
     {32, 32, 32, 32}},
    {"FlourTransferredAtNoCostBesideACostedCase",
     {{"OH", {{Stock::Flour, 4, 16}}}, {"TS", {{Stock::Flour, 1, 16}, {Stock::Flour, 1, 0}}}},
     Stock::Flour,
     2,
     {32, 32, 32, 32},
     {32, 32, 32, 32}},
    // Out of 3 cases worth 44.00, a case at no cost at its worth by each method (20.00, 16.00, 14.6667,
    // 20.00) and one at 10.00 after it.
    {"FlourWastedAtNoCostBesideACostedCaseByEachMethod",
     divergedThen({"WS", {{Stock::Flour, 1, 0}, {Stock::Flour, 1, 10}}}),
     Stock::Flour,
     1,
     {14, 18, 19.3333, 14},
     {30, 26, 24.6667, 30}},
    {"FlourTransferredAtNoCostBesideACostedCaseByEachMethod",
     divergedThen({"TS", {{Stock::Flour, 1, 0}, {Stock::Flour, 1, 10}}}),
     Stock::Flour,
     1,
     {14, 18, 19.3333, 14},
     {30, 26, 24.6667, 30}},
    // A batch made at no cost comes in at its last cost, 8.00, beside one made at 12.00: 20.00 (taken
    // at 0 with it, 2 batches worth 12.00 would stand for 16.00 of flour used).
    {"ABatchMadeAtNoCostBesideOneAt12",
     {{"PR", {{Stock::Dough, 1, 12}, {Stock::Dough, 1, 0}}}},
     Stock::Dough,
     2,
     {20, 20, 20, 20},
     {20, 20, 20, 20}},
    // Counted 4 cases at 24.00 (96.00); one delivery takes a case in at 24.00 and sends one back at
    // 36.00: no quantity, a credit of 12.00. The stock is worth 84.00, and a count of the 4 cases at
    // 21.00 the next day finds no usage (kept at 96.00, the count would turn the 12.00 into usage). The
    // price paid is the 24.00 of the case that came in.
    {"AnExchangeOnOneDelivery",
     {{"OH", {{Stock::Flour, 4, 24}}}, {"RE", {{Stock::Flour, 1, 24}, {Stock::Flour, -1, 36}}}},
     Stock::Flour,
     4,
     {84, 84, 84, 84},
     {-12, -12, -12, -12},
     24,
     0},
    // 0.1 + 0.2 - 0.3 cases are no quantity at the record's 6 decimals, not a remainder of 5.55E-17
    // that a unit cost divides by: the lines' 2.40 + 4.80 - 10.80 move the stock by -3.60.
    {"QuantitiesThatComeToAlmostNothing",
     {{"OH", {{Stock::Flour, 4, 16}}},
      {"RE", {{Stock::Flour, 0.1, 24}, {Stock::Flour, 0.2, 24}, {Stock::Flour, -0.3, 36}}}},
     Stock::Flour,
     4,
     {60.4, 60.4, 60.4, 60.4},
     {-3.6, -3.6, -3.6, -3.6},
     24,
     0},
};

using Param = std::tuple<Case, CostMethod>;

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class StockMovedAtItsWorth : public PostingHistoryTest, public testing::WithParamInterface<Param> {};

TEST_P(StockMovedAtItsWorth, ThroughPostingAndTheEstimate)
{
    const auto& [c, method] = GetParam();
    setCompanyCostMethod(method.method);
    const FlourAndDough made = addFlourAndDough();
    const auto itemOf = [&](Stock stock) { return stock == Stock::Flour ? made.flour : made.dough; };
    const qint32 checked = itemOf(c.checked);

    int day = 0;
    ListRef last;
    for (const Posted& posted : c.postings) {
        std::vector<ListLine> lines;
        for (const Line& line : posted.lines)
            lines.push_back(lineOf(itemOf(line.stock), line.quantity, line.unitCost));
        ++day;
        last = addList(QString::fromLatin1(posted.type), at(2012, 3, day), lines);
        post(last, at(2012, 3, day, 9));
    }

    // One record of the last list for the checked stock, worth what the lines add up to.
    const DateTime time = headerField(last, QStringLiteral("Posting Date & Time")).toDate();
    std::vector<ActivityRow> records;
    for (const ActivityRow& row : activityOf(checked))
        if (row.time == time && row.type == last.type)
            records.push_back(row);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NEAR(records[0].value.toDouble(), c.recordValue[method.method], 1e-9);
    // The record's quantity is at the record's decimals, and its cost column says what one unit moved
    // at, or for lines that came to no quantity the price last paid.
    EXPECT_EQ(records[0].quantity, recipes::RoundToDecimals(records[0].quantity, 6));
    if (records[0].quantity != 0) {
        EXPECT_NEAR(records[0].costOrPrice1 * records[0].quantity, c.recordValue[method.method], 0.0001);
    } else if (c.lastCost) {
        EXPECT_EQ(records[0].costOrPrice1, *c.lastCost);
    }

    const ActivityRow lastRecord = activityOf(checked).back();
    EXPECT_NEAR(lastRecord.perpetualQty, c.onHand, 1e-9);
    EXPECT_NEAR(lastRecord.perpetualVal.toDouble(), c.dollars[method.method], 1e-9);
    const items::Stock estimate = items::estimatedStock(company, checked, {});
    EXPECT_NEAR(estimate.quantity, c.onHand, 1e-9);
    EXPECT_NEAR(estimate.value.toDouble(), c.dollars[method.method], 1e-9);

    // The item's last cost is the price last paid.
    if (c.lastCost) {
        EXPECT_EQ(itemField(checked, QStringLiteral("Pur Unit Cost")).toDouble(), *c.lastCost);
    }

    if (c.nextCountUsage) {
        const double worth = c.dollars[method.method];
        ++day;
        post(addList(QStringLiteral("OH"), at(2012, 3, day), {lineOf(checked, c.onHand, worth / c.onHand)}),
             at(2012, 3, day, 9));
        std::optional<ActivityRow> usage;
        for (const ActivityRow& row : activityOf(checked))
            if (row.type == u"US")
                usage = row;
        ASSERT_TRUE(usage);
        EXPECT_NEAR(usage->value.toDouble(), *c.nextCountUsage, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(CasesByCostMethod, StockMovedAtItsWorth,
                         testing::Combine(testing::ValuesIn(cases), testing::ValuesIn(costMethods)),
                         CaseByMethodName<Case>);

// A corrected list stands as the same lines posted fresh. Flour counted 2 cases at 12.00, 1 wasted at
// 20.00 and 2 received at 20.00 (3 cases worth 44.00, the periodic balance 4 worth 64.00: the last cost
// 20.00, the periodic average 16.00, the perpetual 14.6667); then a transfer of a case at 10.00 and one
// at no cost, reposted unchanged or with the first case at 12.00. Posted fresh, the case at no cost leaves
// at 20.00, 16.00, 14.6667 or 20.00 by the method. Looked up with the transfer's own record on file, the
// averages were those the transfer had left (38.00 / 2 and 19.3333 / 1): reposted unchanged, the stock
// moved from 18.00 to 15.00 and from 19.3333 to 14.6667.
struct Correction {
    const char* name;
    double firstCost;     // of the transfer's case at a cost, as reposted (10.00 when first posted)
    double dollars[4];    // the perpetual balance after the repost, 1 case
    double periodic[4];   // the periodic balance, 2 cases
    double countUsage[4]; // the usage of a count of 1 case at 10.00 after: 64.00 - the transfer - 10.00
};

const Correction corrections[] = {
    // The transfer is worth 30.00, 26.00, 24.6667 and 30.00.
    {"RepostedUnchanged", 10, {14, 18, 19.3333, 14}, {34, 38, 39.3333, 34}, {24, 28, 29.3333, 24}},
    // 32.00, 28.00, 26.6667 and 32.00: where the case at no cost left at 19.00 or 19.3333, the stock kept
    // 13.00 for 16.00 and 12.6667 for 17.3333.
    {"CorrectedTo12", 12, {12, 16, 17.3333, 12}, {32, 36, 37.3333, 32}, {22, 26, 27.3333, 22}},
};

void PrintTo(const Correction& c, std::ostream* out)
{
    *out << c.name;
}

class ACorrectedList : public PostingHistoryTest,
                       public testing::WithParamInterface<std::tuple<Correction, CostMethod>> {};

TEST_P(ACorrectedList, StandsAsTheSameLinesPostedFresh)
{
    const auto& [c, method] = GetParam();
    setCompanyCostMethod(method.method);
    const qint32 flour = addFlourAndDough().flour;
    const Posted history[] = {{"OH", {{Stock::Flour, 2, 12}}}, divergingCosts[1], divergingCosts[2]};
    int day = 0;
    for (const Posted& posted : history) {
        std::vector<ListLine> lines;
        for (const Line& line : posted.lines)
            lines.push_back(lineOf(flour, line.quantity, line.unitCost));
        ++day;
        post(addList(QString::fromLatin1(posted.type), at(2012, 3, day), lines), at(2012, 3, day, 9));
    }
    const ListRef transfer =
        addList(QStringLiteral("TS"), at(2012, 3, 4), {lineOf(flour, 1, 10), lineOf(flour, 1, 0)});
    keepCompany();
    const auto countAfter = [&] {
        post(addList(QStringLiteral("OH"), at(2012, 3, 5), {lineOf(flour, 1, 10)}), at(2012, 3, 5, 9));
        ActivityRow usage; // the last US, the count's
        for (const ActivityRow& row : activityOf(flour))
            if (row.type == u"US")
                usage = row;
        return usage;
    };

    post(transfer, at(2012, 3, 4, 9));
    setLineField(transfer, 10000, QStringLiteral("Unit Cost"), Value(c.firstCost));
    setLineField(transfer, 10000, QStringLiteral("Extended Amt"), Value(money(c.firstCost)));
    markChanged(transfer, {10000, 20000});
    post(transfer, at(2012, 3, 4, 9));
    const ActivityRow after = activityOf(flour).back();
    EXPECT_EQ(after.type, u"TS");
    EXPECT_DOUBLE_EQ(after.perpetualQty, 1);
    EXPECT_NEAR(after.perpetualVal.toDouble(), c.dollars[method.method], 1e-9);
    EXPECT_DOUBLE_EQ(after.periodicQty, 2);
    EXPECT_NEAR(after.periodicVal.toDouble(), c.periodic[method.method], 1e-9);
    const ActivityRow usage = countAfter();
    EXPECT_NEAR(usage.value.toDouble(), c.countUsage[method.method], 1e-9);
    const State corrected = state();

    // The same lines posted fresh leave the same history, the statistics with it.
    restoreCompany();
    setLineField(transfer, 10000, QStringLiteral("Unit Cost"), Value(c.firstCost));
    setLineField(transfer, 10000, QStringLiteral("Extended Amt"), Value(money(c.firstCost)));
    post(transfer, at(2012, 3, 4, 9));
    countAfter();
    expectSameState(state(), corrected);
}

std::string correctionName(const testing::TestParamInfo<std::tuple<Correction, CostMethod>>& info)
{
    const auto& [c, method] = info.param;
    return std::string(c.name) + "_" + method.name;
}

INSTANTIATE_TEST_SUITE_P(CorrectionsByCostMethod, ACorrectedList,
                         testing::Combine(testing::ValuesIn(corrections), testing::ValuesIn(costMethods)),
                         correctionName);

// A transfer at no cost reposted unchanged stands as the same list posted fresh, also where the item's
// averages do not come from the history before it: flour bought 2 cases at 12.00 and 2 at 20.00 and
// counted 3 cases at 18.00 after the transfer, whose balances start afresh (the transfer leaves at
// what the item holds after the count: 20.00 by its last cost and the average purchase, 18.00 by its
// averages); and flour with no stock before the transfer (its last cost 5.00 set by hand), which has
// no average: it leaves at its last cost 5.00 by every method.
struct Unchanged {
    const char* name;
    std::vector<ListLine> bought; // a receipt before the transfer
    bool countedAfter;            // 3 cases at 18.00 the day after it
    double worth[4];              // of the case the transfer takes out, by cost method
};

const Unchanged unchangedReposts[] = {
    {"WithACountAfterIt", {lineOf(0, 2, 12), lineOf(0, 2, 20)}, true, {20, 18, 18, 20}},
    {"WithNothingBeforeIt", {}, false, {5, 5, 5, 5}},
};

void PrintTo(const Unchanged& c, std::ostream* out)
{
    *out << c.name;
}

class ATransferRepostedUnchanged : public PostingHistoryTest,
                                   public testing::WithParamInterface<std::tuple<Unchanged, CostMethod>> {};

TEST_P(ATransferRepostedUnchanged, StandsAsTheSameListPostedFresh)
{
    const auto& [c, method] = GetParam();
    setCompanyCostMethod(method.method);
    const qint32 flour = addFlourAndDough().flour;
    setItemField(flour, QStringLiteral("Pur Unit Cost"), Value(5.0));
    if (!c.bought.empty()) {
        std::vector<ListLine> lines = c.bought;
        for (ListLine& line : lines)
            line.item = flour;
        post(addList(QStringLiteral("RE"), at(2012, 3, 1), lines), at(2012, 3, 1, 9));
    }
    const ListRef transfer = addList(QStringLiteral("TS"), at(2012, 3, 2), {lineOf(flour, 1, 0)});
    const ListRef count = addList(QStringLiteral("OH"), at(2012, 3, 3), {lineOf(flour, 3, 18)});
    keepCompany();

    post(transfer, at(2012, 3, 2, 9));
    if (c.countedAfter)
        post(count, at(2012, 3, 3, 9));
    markChanged(transfer, {10000});
    post(transfer, at(2012, 3, 2, 9));
    EXPECT_NEAR(onlyRow(flour, QStringLiteral("TS")).value.toDouble(), c.worth[method.method], 1e-9);
    const State reposted = state();

    restoreCompany();
    if (c.countedAfter)
        post(count, at(2012, 3, 3, 9));
    post(transfer, at(2012, 3, 2, 9));
    expectSameState(state(), reposted);
}

INSTANTIATE_TEST_SUITE_P(RepostsByCostMethod, ATransferRepostedUnchanged,
                         testing::Combine(testing::ValuesIn(unchangedReposts),
                                          testing::ValuesIn(costMethods)),
                         CaseByMethodName<Unchanged>);

} // namespace

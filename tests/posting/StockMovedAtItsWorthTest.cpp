#include <optional>

#include <gtest/gtest.h>

#include "PostingHistoryFixture.h"
#include "items/core/StockEstimate.h"

// Every line moves the stock by what it is worth: lines of one item at two costs by what they add up
// to, and stock wasted or transferred at no cost by what it stood at under the company's cost method.
// Checked on the records posting writes and on the stock estimated on hand (the last record's balance),
// under each cost method.
namespace {

using namespace vesk;

// The company's cost methods: last cost, periodic average, perpetual average, average purchase.
struct CostMethod {
    const char* name;
    qint16 method; // also its column in a case's figures
};
constexpr CostMethod costMethods[] = {
    {"LastCost", 0}, {"PeriodicAverage", 1}, {"PerpetualAverage", 2}, {"AveragePurchase", 3}};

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
    // 3 cases in at 24.00, 1 back at 36.00: 2 cases worth 36.00.
    {"AReceiptAndAReturnAtTwoCosts",
     {{"RE", {{Stock::Flour, 3, 24}, {Stock::Flour, -1, 36}}}},
     Stock::Flour,
     2,
     {36, 36, 36, 36},
     {36, 36, 36, 36},
     36},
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
};

using Param = std::tuple<Case, CostMethod>;

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}
void PrintTo(const CostMethod& method, std::ostream* out)
{
    *out << method.name;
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
    // The record's cost column says what one unit moved at.
    if (records[0].quantity != 0) {
        EXPECT_NEAR(records[0].costOrPrice1 * records[0].quantity, c.recordValue[method.method], 0.0001);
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
}

std::string caseName(const testing::TestParamInfo<Param>& info)
{
    const auto& [c, method] = info.param;
    return std::string(c.name) + "_" + method.name;
}

INSTANTIATE_TEST_SUITE_P(CasesByCostMethod, StockMovedAtItsWorth,
                         testing::Combine(testing::ValuesIn(cases), testing::ValuesIn(costMethods)),
                         caseName);

} // namespace

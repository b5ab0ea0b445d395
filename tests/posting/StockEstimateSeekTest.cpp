#include <vector>

#include <gtest/gtest.h>

#include "PostingFixture.h"
#include "items/core/StockEstimate.h"

// Which record the estimate takes as the item's last: records written straight into the activity file,
// in the order given, so that the order of writing and the keys disagree where a posting can make them.
namespace {

using namespace vesk;

struct Written {
    int hour;           // on the history's one day
    qint32 transaction; // 0: a key ratio's totals, filed under a key ratio number that is the item's too
    const char* type;
    double perpetualQty; // the key ratio's denominator quantity on a totals record
    double perpetualVal;
};

struct Case {
    const char* name;
    std::vector<Written> records;
    items::Stock counted; // the item's last count
    items::Stock expected;
};

const Case cases[] = {
    // A list posted at 9 feeds key ratio 1 with 700 cases worth 7,000.00: totals, not the item's stock.
    {"KeyRatioTotalsUnderTheItemsNumber",
     {{8, 1, "OH", 2, 48}, {9, 0, "KR", 700, 7000}},
     {.quantity = 2, .value = money(48)},
     {.quantity = 2, .value = money(48)}},
    {"NothingButKeyRatioTotals",
     {{9, 0, "KR", 700, 7000}},
     {.quantity = 5, .value = money(120)},
     {.quantity = 5, .value = money(120)}},
    // A receipt's two lines posted at 8, the first posted again afterwards: its record is written after
    // the second's, which still holds the stock both lines make.
    {"ALinePostedAgainAfterALaterLine",
     {{8, 2, "RE", 4, 96}, {8, 1, "RE", 3, 72}},
     {.quantity = 2, .value = money(48)},
     {.quantity = 4, .value = money(96)}},
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class StockEstimateSeek : public PostingTest, public testing::WithParamInterface<Case> {};

TEST_P(StockEstimateSeek, TakesTheItemsLastRecordByItsKey)
{
    const Case& c = GetParam();
    const qint32 item = addItem();
    for (const Written& record : c.records)
        addActivity(historyRow(item, at(2012, 3, 1, record.hour), record.transaction, record.type, 0, 0, 0, 0,
                               record.perpetualQty, record.perpetualVal));

    const items::Stock estimate = items::estimatedStock(company, item, c.counted);
    EXPECT_DOUBLE_EQ(estimate.quantity, c.expected.quantity);
    EXPECT_EQ(estimate.value, c.expected.value)
        << estimate.value.toDouble() << " instead of " << c.expected.value.toDouble();
}

INSTANTIATE_TEST_SUITE_P(Records, StockEstimateSeek, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

#include <vector>

#include <gtest/gtest.h>

#include "CostMethods.h"
#include "PostingHistoryFixture.h"

// The item's last cost is the price last paid: the cost of the last line that brought stock in at a
// price. A case given free (a line at no cost) or sent back pays none, in whichever order it stands
// beside a paid one, so the bottles sold next leave at what the stock cost. Each case posts a delivery
// after 2 cases received at 24.00, then a sale of half a case (12 bottles), under each cost method.
namespace {

using namespace vesk;

struct Line {
    double quantity;
    double unitCost;
};

struct Case {
    const char* name;
    std::vector<Line> delivery;
    double lastCost;   // `Pur Unit Cost` after the delivery
    double onHand;     // cases after the sale
    double dollars[4]; // what they are worth, by cost method
};

// Beer by the case of 24 bottles; the averages are the stock's value over its quantity after the
// delivery, and the average purchase cost is the last cost.
const Case cases[] = {
    // 4 cases worth 78.00; half a case leaves at 15.00 (last cost) or 9.75 (78.00 / 4 / 2). Taken as a
    // price, the free case made the last cost 0.00 and the bottles left at nothing.
    {"AFreeCaseAfterAPaidOne", {{1, 30}, {1, 0}}, 30, 3.5, {63, 68.25, 68.25, 63}},
    {"AFreeCaseBeforeAPaidOne", {{1, 0}, {1, 30}}, 30, 3.5, {63, 68.25, 68.25, 63}},
    // 3 cases worth 48.00: half a case at 12.00, or at 8.00 (48.00 / 3 / 2).
    {"AFreeCaseOnADeliveryOfItsOwn", {{1, 0}}, 24, 2.5, {36, 40, 40, 36}},
    // A case sent back at 30.00 and one given free: 2 cases worth 18.00, and no price paid on either
    // line, the first no more than the second.
    {"AReturnThenAFreeCase", {{-1, 30}, {1, 0}}, 24, 1.5, {6, 13.5, 13.5, 6}},
    // The same, the free case first: it sets no price either.
    {"AFreeCaseThenAReturn", {{1, 0}, {-1, 30}}, 24, 1.5, {6, 13.5, 13.5, 6}},
};

using Param = std::tuple<Case, CostMethod>;

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class PriceLastPaid : public PostingHistoryTest, public testing::WithParamInterface<Param> {};

TEST_P(PriceLastPaid, IsThatOfTheLastLineBoughtAtAPrice)
{
    const auto& [c, method] = GetParam();
    setCompanyCostMethod(method.method);
    const qint32 beer = addItem({{QStringLiteral("New File Type"), Value(qint16(1))},
                                 {QStringLiteral("Pur Unit Cost"), Value(24.0)},
                                 {QStringLiteral("Selling Price"), Value(5.0)}},
                                24);
    post(addList(QStringLiteral("RE"), at(2012, 3, 1), {lineOf(beer, 2, 24)}), at(2012, 3, 1, 9));
    std::vector<ListLine> lines;
    for (const Line& line : c.delivery)
        lines.push_back(lineOf(beer, line.quantity, line.unitCost));
    post(addList(QStringLiteral("RE"), at(2012, 3, 2), lines), at(2012, 3, 2, 9));
    EXPECT_EQ(itemField(beer, QStringLiteral("Pur Unit Cost")).toDouble(), c.lastCost);

    post(addList(QStringLiteral("SS"), at(2012, 3, 3), {lineOf(beer, 0.5, 60)}), at(2012, 3, 3, 9));
    const ActivityRow sale = activityOf(beer).back();
    EXPECT_EQ(sale.type, u"SS");
    EXPECT_NEAR(sale.perpetualQty, c.onHand, 1e-9);
    EXPECT_NEAR(sale.perpetualVal.toDouble(), c.dollars[method.method], 1e-9);
}

INSTANTIATE_TEST_SUITE_P(CasesByCostMethod, PriceLastPaid,
                         testing::Combine(testing::ValuesIn(cases), testing::ValuesIn(costMethods)),
                         CaseByMethodName<Case>);

} // namespace

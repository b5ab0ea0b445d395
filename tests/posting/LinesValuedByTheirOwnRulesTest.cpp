#include <vector>

#include <gtest/gtest.h>

#include "PostingHistoryFixture.h"

// Each line is valued by its own rules before an item's lines on one list are added up: what moves at
// no cost at what such a line takes on its own, in purchase units; the costed lines' worth net of the
// item's discount; a weighed line's container at that line's cost. One list each, its record checked
// under each cost method.
namespace {

using namespace vesk;

const char* const methodNames[] = {"LastCost", "PeriodicAverage", "PerpetualAverage", "AveragePurchase"};
constexpr qint16 costMethods[] = {0, 1, 2, 3};

enum class Stock {
    // Dough is 16 ounces of flour, whose ounce costs 0.50 last, 0.25 on the periodic and 0.375 on the
    // perpetual average: costing its recipe makes a batch 8.00, 4.00 and 6.00.
    Dough,
    // 4 units to the case, counted 4 cases at 16.00 (64.00): every cost method makes a case 16.00.
    CountedByTheCaseOf4,
    WithADiscountOf10,
    // 4 pounds to the case, counted by the pound, 16 ounces to the pound, in containers of 2 ounces: a
    // container is an eighth of a pound, 0.03125 of a case.
    WeighedByTheCaseOf4,
    // The same, less a discount of 10% on a count of gross costs.
    WeighedWithADiscountOf10,
};

struct Case {
    const char* name;
    Stock stock;
    const char* listType;
    std::vector<ListLine> lines; // of the item, which the test fills in
    double quantity;             // the record's, in purchase units
    double value[4];             // by cost method
};

ListLine line(double quantity, double unitCost, const char* unit = "P")
{
    return lineOf(0, quantity, unitCost, unit);
}

const Case cases[] = {
    // A batch made at no cost comes in at its last cost, 8.00, whatever the company's cost method (at
    // the method's cost it would be 4.00 or 6.00 under the averages).
    {"ABatchMadeAtNoCost", Stock::Dough, "PR", {line(1, 0)}, 1, {8, 8, 8, 8}},
    // 4 units at 1.00 and 4 at no cost make 2 cases; the 4 units at no cost are 1 case, which leaves at
    // 16.00: 4.00 + 16.00. Taken as 4 cases they came to 68.00.
    {"UnitsWastedAtNoCostBesideCostedOnes",
     Stock::CountedByTheCaseOf4,
     "WS",
     {line(4, 1, "I"), line(4, 0, "I")},
     2,
     {20, 20, 20, 20}},
    // 1 at 10.00 and 1 at 20.00 on a list of gross costs: 30.00 less 10%.
    {"TwoCostsLessTheItemsDiscount",
     Stock::WithADiscountOf10,
     "RE",
     {line(1, 10), line(1, 20)},
     2,
     {27, 27, 27, 27}},
    // 5 units at 1.00 and 3 at 2.00 weighed, a container (an eighth of a unit) off each at its line's
    // cost: 2 cases less 2 x 0.03125, worth 11.00 less 0.125 x 1.00 and 0.125 x 2.00 = 10.625 (taken at
    // the cost of a case, the containers came to 0.09375 and the count to 10.9063).
    {"WeighedUnitsOnTwoLinesAtTwoCosts",
     Stock::WeighedByTheCaseOf4,
     "OH",
     {line(5, 1, "I"), line(3, 2, "I")},
     1.9375,
     {10.625, 10.625, 10.625, 10.625}},
    // A line that weighs exactly a container (an eighth of a unit) is the empty container: 0.
    {"ALineOfOneContainer", Stock::WeighedByTheCaseOf4, "OH", {line(0.125, 8, "I")}, 0, {0, 0, 0, 0}},
    // So it is beside another line: 0.125 at 8.00 and 5 at 1.00 less a container each leave 4.875 units,
    // worth 6.00 less 1.00 and 0.125 (the first line kept, 5 units worth 5.875).
    {"ALineOfOneContainerBesideAnother",
     Stock::WeighedByTheCaseOf4,
     "OH",
     {line(0.125, 8, "I"), line(5, 1, "I")},
     1.21875,
     {4.875, 4.875, 4.875, 4.875}},
    // The containers taken off are worth their lines' costs less the discount too: 10.625 less 10%
    // (taken off at the gross 0.375, the count came to 9.525).
    {"WeighedUnitsLessTheItemsDiscount",
     Stock::WeighedWithADiscountOf10,
     "OH",
     {line(5, 1, "I"), line(3, 2, "I")},
     1.9375,
     {9.5625, 9.5625, 9.5625, 9.5625}},
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class LinesValuedByTheirOwnRules : public PostingHistoryTest,
                                   public testing::WithParamInterface<std::tuple<Case, qint16>> {
protected:
    static Fields weighed()
    {
        return {{QStringLiteral("File Type"), Value(QStringLiteral("2"))},
                {QStringLiteral("Purchase Unit"), Value(QStringLiteral("Case"))},
                {QStringLiteral("Stock Unit"), Value(QStringLiteral("Pound"))},
                {QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))},
                {QStringLiteral("Container Wts Unit"), Value(QStringLiteral("Ounce"))},
                {QStringLiteral("Empty Container Wt Qty"), Value(2.0)},
                {QStringLiteral("Use LCD Conv"), Value(16.0)}};
    }

    qint32 make(Stock stock)
    {
        switch (stock) {
        case Stock::Dough:
            return addFlourAndDough({{QStringLiteral("Ing LCD Prd Cost"), Value(0.25)},
                                     {QStringLiteral("Ing LCD Ppt Cost"), Value(0.375)}})
                .dough;
        case Stock::CountedByTheCaseOf4: {
            const qint32 item = addItem({{QStringLiteral("Pur Unit Cost"), Value(16.0)}}, 4);
            post(addList(QStringLiteral("OH"), at(2012, 3, 1), {lineOf(item, 4, 16)}), at(2012, 3, 1, 9));
            return item;
        }
        case Stock::WithADiscountOf10:
            return addItem({{QStringLiteral("Discount Percent"), Value(10.0f)}});
        case Stock::WeighedByTheCaseOf4:
            return addItem(weighed(), 4);
        case Stock::WeighedWithADiscountOf10: {
            Fields fields = weighed();
            fields.emplace_back(QStringLiteral("Discount Percent"), Value(10.0f));
            setListTypeField(QStringLiteral("OH"), QStringLiteral("Net Cost"), Value(false));
            return addItem(fields, 4);
        }
        }
        return 0;
    }
};

TEST_P(LinesValuedByTheirOwnRules, BeforeTheyAreAddedUp)
{
    const auto& [c, method] = GetParam();
    setCompanyCostMethod(method);
    const qint32 item = make(c.stock);
    std::vector<ListLine> lines = c.lines;
    for (ListLine& l : lines)
        l.item = item;
    const ListRef list = addList(QString::fromLatin1(c.listType), at(2012, 3, 2), lines);
    post(list, at(2012, 3, 2, 9));

    const DateTime time = headerField(list, QStringLiteral("Posting Date & Time")).toDate();
    std::vector<ActivityRow> records;
    for (const ActivityRow& row : activityOf(item))
        if (row.time == time && row.type == list.type)
            records.push_back(row);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_DOUBLE_EQ(records[0].quantity, c.quantity);
    EXPECT_EQ(records[0].value, money(c.value[method]));
}

std::string caseName(const testing::TestParamInfo<std::tuple<Case, qint16>>& info)
{
    const auto& [c, method] = info.param;
    return std::string(c.name) + "_" + methodNames[method];
}

INSTANTIATE_TEST_SUITE_P(CasesByCostMethod, LinesValuedByTheirOwnRules,
                         testing::Combine(testing::ValuesIn(cases), testing::ValuesIn(costMethods)),
                         caseName);

} // namespace

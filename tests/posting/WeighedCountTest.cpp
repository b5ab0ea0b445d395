#include <vector>

#include <gtest/gtest.h>

#include "PostingFixture.h"

// A weighed count: each line of an item weighed in containers is one container weighed, and the empty
// container's weight comes off a line that weighs at least one. A lighter line (an empty shelf counted 0)
// counts as it stands, and a container whose weight cannot be brought to the item's stock unit (no weight
// per stock unit) takes nothing off and is named to the user: weighing never counts below nothing.
namespace {

using namespace vesk;

// The company's cost methods: last cost, periodic average, perpetual average, average purchase.
constexpr qint16 costMethods[] = {0, 1, 2, 3};

enum class Weighed {
    // By the case, 16 ounces to the case (`Use LCD Conv`), in containers of 2 ounces: a container is an
    // eighth of a case. 5 cases received at 4.00.
    In2OzContainers,
    // By the bottle, full 40 ounces and empty 14 ounces, with no weight per bottle on its conversions:
    // what part of a bottle 14 ounces are cannot be told. 2 bottles received at 20.00.
    WithoutAWeightPerStockUnit,
    // By the bottle, set up as the item window stores it: 26 ounces to the bottle, used by the ounce
    // (one ounce to the use unit), full 40 and empty 14 ounces: a container is 14/26 = 0.538462 bottle.
    // 2 bottles received at 20.00.
    ByTheBottleUsedByTheOunce,
    // Bought by the case of 4 bottles, stocked by the bottle, 26 ounces to the bottle used by the ounce,
    // empty 13 ounces: half a bottle, an eighth of a case. 2 cases received at 80.00.
    ByTheCaseOfFourBottles,
};

struct Case {
    const char* name;
    Weighed item;
    std::vector<double> counted; // the count's lines, at the cost received
    double quantity, value;      // the count's record
    double usageQuantity, usageValue;
};

// The figures are the same under every cost method: the receipt and the count are both at the lines'
// costs, and the first count's usage is what came in less what it finds.
const Case cases[] = {
    // An empty shelf is no container: 0, where taking one off made -0.125 cases worth -0.50 (and a usage
    // of 5.125 cases, 20.50, out of the 5 received).
    {"AnEmptyShelf", Weighed::In2OzContainers, {0}, 0, 0, 5, 20},
    // 0.1 of a case is lighter than a container (0.125): counted as it stands, where it came to -0.025.
    {"ALineLighterThanItsContainer", Weighed::In2OzContainers, {0.1}, 0.1, 0.4, 4.9, 19.6},
    // One container off the 5 (4.875 at 4.00: 19.50); the empty shelf beside it took off a second one,
    // 4.75 worth 19.00.
    {"AnEmptyShelfBesideALineOf5", Weighed::In2OzContainers, {5, 0}, 4.875, 19.5, 0.125, 0.5},
    // 1.5 bottles worth 30.00, as the list shows them. With `Use LCD Conv` taken as 1 the 14 ounces came
    // off as 14 bottles a line: -26.5 bottles worth -530.00, a usage of 28.5 bottles, 570.00.
    {"ABottleAndAHalfWithoutAWeightPerBottle",
     Weighed::WithoutAWeightPerStockUnit,
     {1, 0.5},
     1.5,
     30,
     0.5,
     10},
    // One line, -13 bottles worth -260.00 before.
    {"ABottleWithoutAWeightPerBottle", Weighed::WithoutAWeightPerStockUnit, {1}, 1, 20, 1, 20},
    // 1 - 0.538462 on the first line; the half bottle (13 ounces) is lighter than its container and
    // counts as it stands: 0.961538 bottle worth 19.2308. Brought from ounces to bottles twice, the
    // container came off as 0.020710 bottle a line: 1.45858 bottles worth 29.17.
    {"ABottleAndAHalfUsedByTheOunce",
     Weighed::ByTheBottleUsedByTheOunce,
     {1, 0.5},
     0.961538,
     19.2308,
     1.038462,
     20.7692},
    // A case less half a bottle, 0.875 case at 80.00.
    {"ACaseOfBottlesUsedByTheOunce", Weighed::ByTheCaseOfFourBottles, {1}, 0.875, 70, 1.125, 90},
};

using Param = std::tuple<Case, qint16>;

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class WeighedCount : public PostingTest, public testing::WithParamInterface<Param> {
protected:
    qint32 addWeighed(Weighed weighed)
    {
        if (weighed == Weighed::ByTheBottleUsedByTheOunce || weighed == Weighed::ByTheCaseOfFourBottles) {
            const bool byTheCase = weighed == Weighed::ByTheCaseOfFourBottles;
            return addItem({{QStringLiteral("Item Name"), Value(QStringLiteral("Vodka"))},
                            {QStringLiteral("File Type"), Value(QStringLiteral("2"))},
                            {QStringLiteral("Purchase Unit"),
                             Value(byTheCase ? QStringLiteral("Case") : QStringLiteral("Bottle"))},
                            {QStringLiteral("Stock Unit"), Value(QStringLiteral("Bottle"))},
                            {QStringLiteral("Use Unit"), Value(QStringLiteral("Ounce"))},
                            {QStringLiteral("Ing Use Abbr"), Value(QStringLiteral("Oz"))},
                            {QStringLiteral("Ing LCD-2-Use Conv"), Value(1.0)},
                            {QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))},
                            {QStringLiteral("Wgt LCD To Stk Conv"), Value(26.0)},
                            {QStringLiteral("Use LCD Conv"), Value(26.0)},
                            {QStringLiteral("Container Wts Unit"), Value(QStringLiteral("Ounce"))},
                            {QStringLiteral("Full Container Wt Qty"), Value(40.0)},
                            {QStringLiteral("Empty Container Wt Qty"), Value(byTheCase ? 13.0 : 14.0)}},
                           byTheCase ? 4 : 1);
        }
        if (weighed == Weighed::In2OzContainers)
            return addItem({{QStringLiteral("Item Name"), Value(QStringLiteral("Gin"))},
                            {QStringLiteral("File Type"), Value(QStringLiteral("2"))},
                            {QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))},
                            {QStringLiteral("Container Wts Unit"), Value(QStringLiteral("Ounce"))},
                            {QStringLiteral("Empty Container Wt Qty"), Value(2.0)},
                            {QStringLiteral("Use LCD Conv"), Value(16.0)}});
        return addItem({{QStringLiteral("Item Name"), Value(QStringLiteral("Vodka"))},
                        {QStringLiteral("File Type"), Value(QStringLiteral("2"))},
                        {QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))},
                        {QStringLiteral("Container Wts Unit"), Value(QStringLiteral("Ounce"))},
                        {QStringLiteral("Full Container Wt Qty"), Value(40.0)},
                        {QStringLiteral("Empty Container Wt Qty"), Value(14.0)},
                        {QStringLiteral("Use LCD Conv"), Value(0.0)}});
    }
};

TEST_P(WeighedCount, TakesAContainerOffALineThatWeighsOneAndNeverCountsBelowNothing)
{
    const auto& [c, costMethod] = GetParam();
    setCompanyCostMethod(costMethod);
    const qint32 item = addWeighed(c.item);
    const bool unweighed = c.item == Weighed::WithoutAWeightPerStockUnit;
    const double cost = c.item == Weighed::In2OzContainers          ? 4
                        : c.item == Weighed::ByTheCaseOfFourBottles ? 80
                                                                    : 20;
    post(addList(QStringLiteral("RE"), at(2012, 3, 1),
                 {lineOf(item, c.item == Weighed::In2OzContainers ? 5 : 2, cost)}),
         at(2012, 3, 1, 9));

    std::vector<ListLine> lines;
    for (const double quantity : c.counted)
        lines.push_back(lineOf(item, quantity, cost));
    const posting::ListPostingResult result =
        post(addList(QStringLiteral("OH"), at(2012, 3, 2), lines), at(2012, 3, 2, 9));

    const ActivityRow count = onlyRow(item, QStringLiteral("OH"));
    EXPECT_DOUBLE_EQ(count.quantity, c.quantity);
    EXPECT_EQ(count.value, money(c.value));
    EXPECT_DOUBLE_EQ(count.perpetualQty, c.quantity);
    EXPECT_EQ(count.perpetualVal, money(c.value));
    const ActivityRow usage = onlyRow(item, QStringLiteral("US"));
    EXPECT_DOUBLE_EQ(usage.quantity, c.usageQuantity);
    EXPECT_EQ(usage.value, money(c.usageValue));
    // The item whose containers could not be taken off is named for the completion, once.
    EXPECT_EQ(result.itemsWithoutStockWeight, unweighed ? std::vector<qint32>{item} : std::vector<qint32>{});
}

std::string caseName(const testing::TestParamInfo<Param>& info)
{
    const auto& [c, costMethod] = info.param;
    const char* methods[] = {"LastCost", "PeriodicAverage", "PerpetualAverage", "AveragePurchase"};
    return std::string(c.name) + "_" + methods[costMethod];
}

INSTANTIATE_TEST_SUITE_P(CasesByCostMethod, WeighedCount,
                         testing::Combine(testing::ValuesIn(cases), testing::ValuesIn(costMethods)),
                         caseName);

} // namespace

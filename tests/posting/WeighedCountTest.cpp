#include <vector>

#include <gtest/gtest.h>

#include "PostingFixture.h"

// A weighed count: a line counted in a weight unit (a Pound, a Kilo) is a gross weight read off a scale,
// one container weighed, and the empty container's weight comes off a line that weighs at least one. A
// lighter line (an empty shelf counted 0) counts as it stands, and a container whose weight cannot be
// brought to the item's stock unit (no weight per stock unit) takes nothing off and is named to the user:
// weighing never counts below nothing. A line counted in bottles or cases holds no glass: it counts as
// typed.
namespace {

using namespace vesk;

// The company's cost methods: last cost, periodic average, perpetual average, average purchase.
constexpr qint16 costMethods[] = {0, 1, 2, 3};

enum class Weighed {
    // Bought and stocked by the pound, 16 ounces to the pound (`Use LCD Conv`), in jars of 2 ounces: a
    // jar is an eighth of a pound. 5 pounds received at 4.00.
    ByThePoundIn2OzJars,
    // Bought by the pound, full 40 ounces and empty 14 ounces, with no weight per pound on its
    // conversions: what part of a pound 14 ounces are is not told. 2 pounds received at 20.00.
    ByThePoundWithoutAWeightPerPound,
    // Bought by the case of 4 pounds, stocked and counted by the pound, 16 ounces to the pound, in tubs
    // of 8 ounces: half a pound, an eighth of a case. 2 cases received at 80.00.
    ByTheCaseCountedByThePound,
    // By the bottle, set up as the item window stores it: 26 ounces to the bottle, used by the ounce
    // (one ounce to the use unit), full 40 and empty 14 ounces. 2 bottles received at 20.00.
    ByTheBottleUsedByTheOunce,
    // Bought by the case of 4 bottles, stocked by the bottle, 26 ounces to the bottle used by the ounce,
    // empty 13 ounces. 2 cases received at 80.00.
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
    // An empty shelf is no container: 0. Taking one off would make -0.125 pound worth -0.50 (and a
    // usage of 5.125 pounds, 20.50, out of the 5 received).
    {"AnEmptyShelf", Weighed::ByThePoundIn2OzJars, {0}, 0, 0, 5, 20},
    // 0.1 pound is lighter than a jar (0.125): counted as it stands, not -0.025.
    {"ALineLighterThanItsContainer", Weighed::ByThePoundIn2OzJars, {0.1}, 0.1, 0.4, 4.9, 19.6},
    // One jar off the 5 (4.875 at 4.00: 19.50); none off the empty shelf beside it (4.75 worth 19.00
    // with a second one).
    {"AnEmptyShelfBesideALineOf5", Weighed::ByThePoundIn2OzJars, {5, 0}, 4.875, 19.5, 0.125, 0.5},
    // 1.5 pounds worth 30.00, as the list shows them. With `Use LCD Conv` taken as 1 the 14 ounces would
    // come off as 14 pounds a line: -26.5 pounds worth -530.00, a usage of 28.5 pounds, 570.00.
    {"APoundAndAHalfWithoutAWeightPerPound",
     Weighed::ByThePoundWithoutAWeightPerPound,
     {1, 0.5},
     1.5,
     30,
     0.5,
     10},
    // One line: not -13 pounds worth -260.00.
    {"APoundWithoutAWeightPerPound", Weighed::ByThePoundWithoutAWeightPerPound, {1}, 1, 20, 1, 20},
    // 2 pounds weighed are half a case; the tub's half pound is an eighth of a case, brought from ounces
    // to pounds and from pounds to cases once each: 0.375 case worth 30.00. Brought from ounces twice
    // (to pounds, then as ounces again), a tub would be 0.0078125 case.
    {"TwoPoundsOfACaseOfFour", Weighed::ByTheCaseCountedByThePound, {2}, 0.375, 30, 1.625, 130},
    // A bottle and a half counted in bottles are 1.5 bottles worth 30.00: a line in bottles holds no
    // glass. Taking the empty bottle off the full one would make 0.961538 bottle worth 19.2308 and a
    // usage of 1.038462 bottle that never happened.
    {"ABottleAndAHalfCountedInBottles", Weighed::ByTheBottleUsedByTheOunce, {1, 0.5}, 1.5, 30, 0.5, 10},
    // 0.6 and 0.5 bottle are 1.1 bottles, more than 0.5 and 0.5 are; taking a bottle off the 0.6 would
    // make 0.561538.
    {"ABottleAndAHalfCountedAsTwoPartBottles",
     Weighed::ByTheBottleUsedByTheOunce,
     {0.6, 0.5},
     1.1,
     22,
     0.9,
     18},
    // A case counted in cases is a case, 80.00, not 0.875 case with half a bottle off.
    {"ACaseOfBottlesCountedInCases", Weighed::ByTheCaseOfFourBottles, {1}, 1, 80, 1, 80},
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
        if (weighed == Weighed::ByTheCaseCountedByThePound)
            return addItem({{QStringLiteral("Item Name"), Value(QStringLiteral("Olives"))},
                            {QStringLiteral("File Type"), Value(QStringLiteral("2"))},
                            {QStringLiteral("Purchase Unit"), Value(QStringLiteral("Case"))},
                            {QStringLiteral("Stock Unit"), Value(QStringLiteral("Pound"))},
                            {QStringLiteral("Use Unit"), Value(QStringLiteral("Ounce"))},
                            {QStringLiteral("Ing LCD-2-Use Conv"), Value(1.0)},
                            {QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))},
                            {QStringLiteral("Wgt LCD To Stk Conv"), Value(16.0)},
                            {QStringLiteral("Use LCD Conv"), Value(16.0)},
                            {QStringLiteral("Container Wts Unit"), Value(QStringLiteral("Ounce"))},
                            {QStringLiteral("Empty Container Wt Qty"), Value(8.0)}},
                           4);
        if (weighed == Weighed::ByThePoundIn2OzJars)
            return addItem({{QStringLiteral("Item Name"), Value(QStringLiteral("Capers"))},
                            {QStringLiteral("File Type"), Value(QStringLiteral("2"))},
                            {QStringLiteral("Purchase Unit"), Value(QStringLiteral("Pound"))},
                            {QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))},
                            {QStringLiteral("Container Wts Unit"), Value(QStringLiteral("Ounce"))},
                            {QStringLiteral("Empty Container Wt Qty"), Value(2.0)},
                            {QStringLiteral("Use LCD Conv"), Value(16.0)}});
        return addItem({{QStringLiteral("Item Name"), Value(QStringLiteral("Honey"))},
                        {QStringLiteral("File Type"), Value(QStringLiteral("2"))},
                        {QStringLiteral("Purchase Unit"), Value(QStringLiteral("Pound"))},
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
    const bool unweighed = c.item == Weighed::ByThePoundWithoutAWeightPerPound;
    const bool byTheCase =
        c.item == Weighed::ByTheCaseOfFourBottles || c.item == Weighed::ByTheCaseCountedByThePound;
    const double cost = c.item == Weighed::ByThePoundIn2OzJars ? 4 : byTheCase ? 80 : 20;
    post(addList(QStringLiteral("RE"), at(2012, 3, 1),
                 {lineOf(item, c.item == Weighed::ByThePoundIn2OzJars ? 5 : 2, cost)}),
         at(2012, 3, 1, 9));

    // The case of pounds is counted in its stock unit, the pound, at a quarter of the case's cost.
    const bool inPounds = c.item == Weighed::ByTheCaseCountedByThePound;
    std::vector<ListLine> lines;
    for (const double quantity : c.counted)
        lines.push_back(inPounds ? lineOf(item, quantity, cost / 4, "I") : lineOf(item, quantity, cost));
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

// A case's name and the cost method's, for a table of cases under each cost method.
template <typename Case> std::string caseName(const testing::TestParamInfo<std::tuple<Case, qint16>>& info)
{
    const auto& [c, costMethod] = info.param;
    const char* methods[] = {"LastCost", "PeriodicAverage", "PerpetualAverage", "AveragePurchase"};
    return std::string(c.name) + "_" + methods[costMethod];
}

INSTANTIATE_TEST_SUITE_P(CasesByCostMethod, WeighedCount,
                         testing::Combine(testing::ValuesIn(cases), testing::ValuesIn(costMethods)),
                         caseName<Case>);

// A line of a count as the user typed it: a quantity in the item's purchase unit ("P") or, turned by the
// list window's Units button, in its stock unit ("I").
struct Counted {
    double quantity;
    const char* unit;
};

// Vodka bought by the Bottle of 26 ounces and stocked by the Ounce, full 40 and empty 14 ounces: 3
// bottles received at 20.00. A count by the bottle beside opened bottles weighed, as a bar counts: a line
// typed in ounces is a gross weight and loses its bottle's 14 ounces (0.538462 bottle); a line typed in
// bottles counts as typed, whichever line the count's lines are taken together in.
struct TwoUnitsCase {
    const char* name;
    std::vector<Counted> counted;
    double quantity, value; // the count's record, in bottles
};

const TwoUnitsCase twoUnitsCases[] = {
    // 1 full bottle and 40 - 14 = 26 ounces: 2 bottles. Taken together in bottles, no bottle came off the
    // weighed line (2.538462 worth 50.77); in ounces, one came off each line (1.461556 worth 29.23).
    {"AFullBottleThenOneWeighed", {{1, "P"}, {40, "I"}}, 2, 40},
    {"AWeighedBottleThenAFullOne", {{40, "I"}, {1, "P"}}, 2, 40},
    // (40 - 14) + (30 - 14) ounces and a bottle: 68 / 26 = 2.615385 bottles, worth 52.3077; the bottle
    // taken off the full one too made 2.076948.
    {"TwoWeighedThenAFullOne", {{40, "I"}, {30, "I"}, {1, "P"}}, 2.615385, 52.3077},
    {"AFullOneThenTwoWeighed", {{1, "P"}, {40, "I"}, {30, "I"}}, 2.615385, 52.3077},
    // One opened bottle weighed: 26 ounces are a bottle, not 1.000012 by the conversion rounded to 6
    // places.
    {"OneWeighed", {{40, "I"}}, 1, 20},
    // 10 ounces are lighter than a bottle: they count as they stand, beside the 40 that lose one.
    {"TwoWeighedOneLighterThanItsBottle", {{40, "I"}, {10, "I"}}, 1.384615, 27.6923},
    // An empty shelf weighed beside a full bottle takes nothing off.
    {"AFullBottleBesideAnEmptyShelfWeighed", {{1, "P"}, {0, "I"}}, 1, 20},
};

using TwoUnitsParam = std::tuple<TwoUnitsCase, qint16>;

void PrintTo(const TwoUnitsCase& c, std::ostream* out)
{
    *out << c.name;
}

class WeighedCountInTwoUnits : public PostingTest, public testing::WithParamInterface<TwoUnitsParam> {};

TEST_P(WeighedCountInTwoUnits, EachLineTypedInAWeightLosesItsContainerWhateverLineTakesThemTogether)
{
    const auto& [c, costMethod] = GetParam();
    setCompanyCostMethod(costMethod);
    const qint32 item = addItem({{QStringLiteral("Item Name"), Value(QStringLiteral("Vodka"))},
                                 {QStringLiteral("File Type"), Value(QStringLiteral("2"))},
                                 {QStringLiteral("Purchase Unit"), Value(QStringLiteral("Bottle"))},
                                 {QStringLiteral("Stock Unit"), Value(QStringLiteral("Ounce"))},
                                 {QStringLiteral("Use Unit"), Value(QStringLiteral("Ounce"))},
                                 {QStringLiteral("Ing Use Abbr"), Value(QStringLiteral("Oz"))},
                                 {QStringLiteral("Ing LCD-2-Use Conv"), Value(1.0)},
                                 {QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))},
                                 {QStringLiteral("Wgt LCD To Stk Conv"), Value(1.0)},
                                 {QStringLiteral("Use LCD Conv"), Value(1.0)},
                                 {QStringLiteral("Container Wts Unit"), Value(QStringLiteral("Ounce"))},
                                 {QStringLiteral("Full Container Wt Qty"), Value(40.0)},
                                 {QStringLiteral("Empty Container Wt Qty"), Value(14.0)}},
                                26);
    post(addList(QStringLiteral("RE"), at(2012, 3, 1), {lineOf(item, 3, 20)}), at(2012, 3, 1, 9));

    // The Units button turns a line's quantity and cost into stock units: 20.00 a bottle is 20 / 26 an
    // ounce.
    std::vector<ListLine> lines;
    for (const Counted& counted : c.counted)
        lines.push_back(*counted.unit == 'I' ? lineOf(item, counted.quantity, 20.0 / 26, "I")
                                             : lineOf(item, counted.quantity, 20));
    post(addList(QStringLiteral("OH"), at(2012, 3, 2), lines), at(2012, 3, 2, 9));

    const ActivityRow count = onlyRow(item, QStringLiteral("OH"));
    EXPECT_DOUBLE_EQ(count.quantity, c.quantity);
    EXPECT_EQ(count.value, money(c.value));
    EXPECT_DOUBLE_EQ(count.perpetualQty, c.quantity);
    const ActivityRow usage = onlyRow(item, QStringLiteral("US"));
    EXPECT_NEAR(usage.quantity, 3 - c.quantity, 1e-9);
    EXPECT_EQ(usage.value, money(60) - money(c.value));
}

INSTANTIATE_TEST_SUITE_P(CasesByCostMethod, WeighedCountInTwoUnits,
                         testing::Combine(testing::ValuesIn(twoUnitsCases), testing::ValuesIn(costMethods)),
                         caseName<TwoUnitsCase>);

// Whether a line is counted in a weight is asked of the unit it counts in, by its measure type in `Use
// Units`: honey bought by the Quart (a volume) counted 2 quarts is 2 quarts, its jar's 2 ounces kept on,
// where any unit `Use Units` knows would take them off (1.875); a batch counted in its sales unit, the
// Pound, is weighed: 1 pound less its 2-ounce tub is 0.875 batch of a pound, where asking its purchase
// or stock unit (a Batch) would keep the tub on (1).
class WeighedCountRule : public PostingTest {};

TEST_F(WeighedCountRule, AWeightIsTheMeasureTypeOfTheUnitTheLineCountsIn)
{
    struct Case {
        const char* name;
        Fields fields;
        ListLine counted;
        double quantity;
    };
    const Fields weighed{{QStringLiteral("File Type"), Value(QStringLiteral("1"))},
                         {QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))},
                         {QStringLiteral("Container Wts Unit"), Value(QStringLiteral("Ounce"))},
                         {QStringLiteral("Empty Container Wt Qty"), Value(2.0)},
                         {QStringLiteral("Use LCD Conv"), Value(16.0)}};
    const auto with = [&](Fields more) {
        more.insert(more.begin(), weighed.begin(), weighed.end());
        return more;
    };
    const Case cases[] = {
        {"a volume unit",
         with({{QStringLiteral("Purchase Unit"), Value(QStringLiteral("Quart"))},
               {QStringLiteral("Stock Unit"), Value(QStringLiteral("Quart"))}}),
         lineOf(0, 2, 4), 2},
        {"a sales unit that is a weight",
         with({{QStringLiteral("New File Type"), Value(qint16(4))},
               {QStringLiteral("Purchase Unit"), Value(QStringLiteral("Batch"))},
               {QStringLiteral("Stock Unit"), Value(QStringLiteral("Batch"))},
               {QStringLiteral("Sales Unit"), Value(QStringLiteral("Pound"))}}),
         lineOf(0, 1, 4, "S"), 0.875},
    };
    int day = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 item = addItem(c.fields);
        day += 2;
        post(addList(QStringLiteral("RE"), at(2012, 3, day), {lineOf(item, 5, 4)}), at(2012, 3, day, 9));
        ListLine counted = c.counted;
        counted.item = item;
        post(addList(QStringLiteral("OH"), at(2012, 3, day + 1), {counted}), at(2012, 3, day + 1, 9));
        EXPECT_DOUBLE_EQ(onlyRow(item, QStringLiteral("OH")).quantity, c.quantity);
    }
}

} // namespace

#include "purchasing/OrderQuantities.h"

#include <algorithm>
#include <optional>

#include "PurchasingFixture.h"
#include "platform/db/Recordset.h"
#include "purchasing/PurchasingOptions.h"

using namespace vesk;
using purchasing::CalculateOrderQuantities;
using purchasing::EarlierQuantities;
using purchasing::ReadPurchasingOptions;

namespace {

struct OrderCase {
    const char* name;
    Fields item;
    // The item's last usage in its statistics row; none: the item has no statistics row.
    std::optional<double> lastUsage;
    TestLine line;
    Fields options;
    // The line's quantity afterwards; none: the line was deleted.
    std::optional<QString> quantity;
};

// The first method chosen alone, the target a new list (the line's own quantity is not added back).
const Fields minimumParOnly{{"S3", methods({1})}};
const Fields keepEmpty{{"N27", -1}};

const OrderCase orderCases[] = {
    {"MinimumParInPurchaseUnits",
     {{"Min Par Level", 10.0}, {"Stock On Hand Qty", 4.0}},
     {},
     {0, 0},
     minimumParOnly,
     "6"},
    {"MinimumParInStockUnits",
     {{"Min Par Level", 10.0}, {"Stock On Hand Qty", 4.0}, {"Stk To Pur Conv", 12.0}},
     {},
     {0, 0, "I"},
     minimumParOnly,
     "72"},
    // A stock unit without its conversion (Null or 0, as the item file stores a missing one) counts one
    // to the purchase unit.
    {"MinimumParInStockUnitsWithoutConversion",
     {{"Min Par Level", 10.0}, {"Stock On Hand Qty", 4.0}, {"Stk To Pur Conv", Value::null()}},
     {},
     {0, 0, "I"},
     minimumParOnly,
     "6"},
    {"MinimumParInStockUnitsWithAConversionOf0",
     {{"Min Par Level", 10.0}, {"Stock On Hand Qty", 4.0}, {"Stk To Pur Conv", 0.0}},
     {},
     {0, 0, "I"},
     minimumParOnly,
     "6"},
    {"MinimumAndMaximumParTakeTheLarger",
     {{"Min Par Level", 10.0}, {"Max Par Level", 20.0}, {"Stock On Hand Qty", 4.0}},
     {},
     {0, 0},
     {{"S3", methods({1, 2})}},
     "16"},
    // The perpetual stock is the last count plus what moved after it in the history; the current
    // period's totals in the item record, part of which the count may hold already, do not count.
    {"PerpetualStockWithForecast",
     {{"Min Par Level", 10.0},
      {"Stock On Hand Qty", 4.0},
      {"Transfers Qty Curr", 1.0},
      {"Depletions Qty Curr", 3.0},
      {"Receipts Qty Curr", 2.0},
      {"Raw Waste Qty Curr", 1.0},
      {"Standard Cost", 5.0}},
     {},
     {0, 0},
     {{"S3", methods({1})}, {"N18", 301}, {"N19", -1}},
     "11"},
    {"ZeroStockLevel",
     {{"Min Par Level", 10.0}, {"Stock On Hand Qty", 4.0}},
     {},
     {0, 0},
     with(minimumParOnly, {{"N18", 302}}),
     "10"},
    {"MaximumParWhenBelowMinimum",
     {{"Min Par Level", 10.0}, {"Max Par Level", 20.0}, {"Stock On Hand Qty", 4.0}},
     {},
     {0, 0},
     {{"S3", methods({3})}},
     "16"},
    {"MaximumParAboveMinimumNeedsNothingAndGoes",
     {{"Min Par Level", 10.0}, {"Max Par Level", 20.0}, {"Stock On Hand Qty", 15.0}},
     {},
     {0, 0},
     {{"S3", methods({3})}},
     std::nullopt},
    {"NothingNeededKeptWhenAsked",
     {{"Min Par Level", 10.0}, {"Max Par Level", 20.0}, {"Stock On Hand Qty", 15.0}},
     {},
     {0, 0},
     {{"S3", methods({3})}, {"N27", -1}},
     "0"},
    {"PercentOfMinimumParNeed",
     {{"Min Par Level", 10.0}, {"Stock On Hand Qty", 4.0}},
     {},
     {0, 0},
     {{"S3", methods({5})}, {"D1", 50.0}},
     "3"},
    {"ItemPercentOfLastUse", {{"Sugg Order Percent", 50.0}}, 20.0, {0, 0}, {{"S3", methods({4})}}, "10"},
    {"PercentOfLastUsage", {}, 20.0, {0, 0}, {{"S3", methods({6})}, {"D2", 25.0}}, "5"},
    {"PercentOfStandardOrder",
     {{"Standard Order", 6.0}},
     {},
     {0, 0},
     {{"S3", methods({7})}, {"D3", 150.0}},
     "9"},
    {"PercentOfForecast", {{"Standard Cost", 7.0}}, {}, {0, 0}, {{"S3", methods({8})}, {"D4", 200.0}}, "14"},
    {"MissingStatisticsCountZeroForTheirMethodOnly",
     {{"Min Par Level", 10.0}, {"Stock On Hand Qty", 4.0}},
     {},
     {0, 0},
     {{"S3", methods({1, 4, 6})}},
     "6"},
    {"EarlierQuantityAddedBack",
     {{"Min Par Level", 10.0}, {"Stock On Hand Qty", 4.0}},
     {},
     {0, 2},
     with(minimumParOnly, {{"N10", 201}}),
     "8"},
    {"EarlierQuantityReplaced",
     {{"Min Par Level", 10.0}, {"Stock On Hand Qty", 4.0}},
     {},
     {0, 2},
     with(minimumParOnly, {{"N10", 201}, {"N17", 307}}),
     "6"},
    {"NewListTakesTheOrderAlone",
     {{"Min Par Level", 10.0}, {"Stock On Hand Qty", 4.0}},
     {},
     {0, 2},
     minimumParOnly,
     "6"},
    {"NoMethodKeepsTheQuantityAndStillRounds",
     {{"Min Par Level", 10.0}},
     {},
     {0, 2.5},
     {{"S3", methods({})}, {"N10", 201}},
     "3"},
    {"NoMethodNegativeQuantityDeleted", {}, {}, {0, -2}, {{"S3", methods({})}, {"N10", 201}}, std::nullopt},
    // Whole numbers: a fraction goes away from zero.
    {"WholeKeepsWhole", {}, {}, {0, 3}, {{"S3", methods({})}, {"N10", 201}}, "3"},
    {"WholeRoundsUp", {}, {}, {0, 3.01}, {{"S3", methods({})}, {"N10", 201}}, "4"},
    {"WholeRoundsNegativeDown",
     {},
     {},
     {0, -0.5},
     with({{"S3", methods({})}, {"N10", 201}}, keepEmpty),
     "-1"},
    {"WholeKeepsZero", {}, {}, {0, 0}, with({{"S3", methods({})}, {"N10", 201}}, keepEmpty), "0"},
    {"PreciseKeepsFraction", {}, {}, {0, 3.01}, {{"S3", methods({})}, {"N10", 201}, {"N20", 303}}, "3.01"},
    // Whole packs of the standard order, never one more than needed.
    {"PackForZeroNeedsNone",
     {{"Standard Order", 12.0}},
     {},
     {0, 0},
     with({{"S3", methods({})}, {"N10", 201}, {"N20", 305}}, keepEmpty),
     "0"},
    {"PackRoundsUp",
     {{"Standard Order", 12.0}},
     {},
     {0, 5},
     {{"S3", methods({})}, {"N10", 201}, {"N20", 305}},
     "12"},
    {"PackRoundsFractionUp",
     {{"Standard Order", 12.0}},
     {},
     {0, 11.6},
     {{"S3", methods({})}, {"N10", 201}, {"N20", 305}},
     "12"},
    {"PackKeepsExactMultiple",
     {{"Standard Order", 12.0}},
     {},
     {0, 24},
     {{"S3", methods({})}, {"N10", 201}, {"N20", 305}},
     "24"},
    {"PackKeepsNegative",
     {{"Standard Order", 12.0}},
     {},
     {0, -3},
     with({{"S3", methods({})}, {"N10", 201}, {"N20", 305}}, keepEmpty),
     "-3"},
    {"NoPackKeepsQuantity",
     {{"Standard Order", 0.0}},
     {},
     {0, 5},
     {{"S3", methods({})}, {"N10", 201}, {"N20", 305}},
     "5"},
    {"PackSmallerThanOneUnit",
     {{"Standard Order", 0.5}},
     {},
     {0, 1.2},
     {{"S3", methods({})}, {"N10", 201}, {"N20", 305}},
     "1.5"},
    {"PackInStockUnits",
     {{"Standard Order", 2.0}, {"Stk To Pur Conv", 6.0}},
     {},
     {0, 13, "I"},
     {{"S3", methods({})}, {"N10", 201}, {"N20", 305}},
     "24"},
    {"PackOfTenthsKeepsItsMultiple",
     {{"Standard Order", 1.1}},
     {},
     {0, 3.3},
     {{"S3", methods({})}, {"N10", 201}, {"N20", 305}},
     "3.3"},
};

class OrderQuantities : public PurchasingTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(OrderQuantities, GivesTheLineItsOrder)
{
    const OrderCase& c = GetParam();
    const qint32 item = addItem(QStringLiteral("Tomatoes"), c.item);
    if (c.lastUsage)
        company.execute(
            QStringLiteral("INSERT INTO [Item Stats] ([Stat Record Number], [Item Record Number], "
                           "[Usage Qty Last]) VALUES (?, ?, ?)"),
            {Value(item), Value(item), Value(*c.lastUsage)}, db::OnRowError::Fail);
    TestLine line = c.line;
    line.item = item;
    const QString list = addList(QStringLiteral("BU"), 1, {line});
    const qint32 options = addOptions(c.options);

    CalculateOrderQuantities(company, ReadPurchasingOptions(company, options), list, progress);

    const QStringList quantities = lineValues(list, QStringLiteral("Quantity"));
    if (c.quantity)
        EXPECT_EQ(quantities, QStringList{*c.quantity});
    else
        EXPECT_TRUE(quantities.isEmpty()) << quantities.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderQuantities, testing::ValuesIn(orderCases),
                         [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// Milk comes by the Case of 4 Each, a quart each (32 fl oz): it is sold by the each and used by the
// ounce; a batch line of a bought item counts as it stands. Min par 10, max par 20, 4 on hand, a
// forecast of 5, a standard order of 3, last used 12 at an ordering percentage of 50.
const Fields milkFields{
    {"New File Type", 0},          {"Min Par Level", 10.0},      {"Max Par Level", 20.0},
    {"Stock On Hand Qty", 4.0},    {"Stk To Pur Conv", 4.0},     {"Standard Cost", 5.0},
    {"Standard Order", 3.0},       {"Sugg Order Percent", 50.0}, {"Use Measure WVU Type", "V"},
    {"Vol LCD To Stk Conv", 32.0}, {"Ing LCD-2-Use Conv", 1.0},  {"Yield Percent", 100.0}};

// A line of Milk in one unit: what it holds, and its units in one case.
struct MilkLine {
    char unit;
    double held;
    double perCase;
};
constexpr MilkLine inCases{'P', 1, 1}, inEach{'I', 2, 4}, soldEach{'S', 4, 4}, inOunces{'U', 64, 128},
    inBatches{'B', 1, 1};

class OrderQuantityList : public PurchasingTest {
protected:
    // Milk with its fields, then `more`, with its last usage; answers its number.
    qint32 addMilk(const Fields& more = {})
    {
        const qint32 milk = addItem(QStringLiteral("Milk"), with(milkFields, more));
        company.execute(QStringLiteral("INSERT INTO [Item Stats] ([Stat Record Number], [Item Record "
                                       "Number], [Usage Qty Last]) VALUES (?, ?, 12)"),
                        {Value(milk), Value(milk)}, db::OnRowError::Fail);
        return milk;
    }
    void clear()
    {
        company.execute(QStringLiteral("DELETE FROM [List Bodies]"));
        company.execute(QStringLiteral("DELETE FROM [List Headers]"));
        company.execute(QStringLiteral("DELETE FROM [Item Stats]"));
        company.execute(QStringLiteral("DELETE FROM Items"));
    }
    // The list's lines, "quantity unit" in list order.
    QString sheet(const QString& list)
    {
        return lineValues(list, QStringLiteral("Quantity & ' ' & [Unit Type]")).join(u"; ");
    }
};

// An item is ordered once a list, however many lines hold it and in whatever units: what its lines
// order, each in its own unit, comes in cases to what it lacks, and, added back, to what it lacks and
// what the lines held, as one line holding them all would order; over its par, to the surplus. The
// order goes on its first line in cases or each; its other lines order nothing (replaced: 0, added: what
// they held, less the surplus the first line could not take). Every method, in every unit and every
// order of the units, over par and under, replaced and added; precise quantities, every line kept.
TEST_F(OrderQuantityList, AnItemOnLinesOfEveryUnitIsOrderedOnceByEveryMethod)
{
    struct MethodCase {
        const char* name;
        Fields options;
        double lacking; // cases, worked out by hand
        Fields item{};  // the item's fields that differ
    };
    const MethodCase methodCases[] = {
        {"minimum par", {{"S3", methods({1})}}, 6},
        {"maximum par", {{"S3", methods({2})}}, 16},
        {"maximum par below the minimum", {{"S3", methods({3})}}, 16},
        {"percent of last use", {{"S3", methods({4})}}, 6},
        {"minimum par times 50 %", {{"S3", methods({5})}, {"D1", 50.0}}, 3},
        {"last usage times 150 %", {{"S3", methods({6})}, {"D2", 150.0}}, 18},
        {"standard order times 200 %", {{"S3", methods({7})}, {"D3", 200.0}}, 6},
        {"forecast times 100 %", {{"S3", methods({8})}}, 5},
        {"minimum and maximum par: the larger", {{"S3", methods({1, 2})}}, 16},
        {"forecast version of the maximum par", {{"S3", methods({2})}, {"N19", -1}}, 21},
        {"perpetual stock, nothing on file: the stock on hand", {{"S3", methods({1})}, {"N18", 301}}, 6},
        {"zero stock", {{"S3", methods({1})}, {"N18", 302}}, 10},
        {"minimum par, 1.5 cases too many", {{"S3", methods({1})}}, -1.5, {{"Min Par Level", 2.5}}},
        {"maximum par, 2 cases too many", {{"S3", methods({2})}}, -2, {{"Max Par Level", 2.0}}},
        {"maximum par, 9 cases too many",
         {{"S3", methods({2})}},
         -9,
         {{"Max Par Level", 2.0}, {"Stock On Hand Qty", 11.0}}},
    };
    const std::vector<std::vector<MilkLine>> someOrders{
        {inCases, inEach},
        {inEach, inCases},
        {soldEach, inCases},
        {inCases, soldEach},
        {inOunces, inEach},
        {inEach, inOunces},
        {inBatches, inCases},
        {inCases, inBatches},
        // No line in cases or each: the first line takes the order in its own unit.
        {soldEach},
        {inOunces},
        {inBatches},
        {soldEach, inOunces, inBatches},
        {inBatches, soldEach},
        {inCases, inEach, soldEach, inOunces, inBatches},
        {inEach, soldEach, inOunces, inBatches, inCases},
        {soldEach, inOunces, inBatches, inCases, inEach},
        {inOunces, inBatches, inCases, inEach, soldEach},
        {inBatches, inCases, inEach, soldEach, inOunces}};
    // The five units in each of their orders.
    std::vector<std::vector<MilkLine>> arrangements = someOrders;
    std::vector<MilkLine> units{inBatches, inEach, inCases, soldEach, inOunces};
    const auto byLetter = [](const MilkLine& a, const MilkLine& b) { return a.unit < b.unit; };
    do
        arrangements.push_back(units);
    while (std::next_permutation(units.begin(), units.end(), byLetter));
    // One Milk for each arrangement, its lines one after the other on one list.
    std::vector<qint32> milks;
    std::vector<TestLine> written;
    db::Transaction adding(company);
    for (const std::vector<MilkLine>& lines : arrangements) {
        milks.push_back(addMilk());
        for (const MilkLine& line : lines)
            written.push_back({milks.back(), line.held, QString(QChar(line.unit))});
    }
    adding.commit();
    for (const MethodCase& method : methodCases) {
        for (const auto& [field, value] : with(milkFields, method.item))
            company.execute(QStringLiteral("UPDATE Items SET %1 = ?").arg(db::quoteIdentifier(field)),
                            {value}, db::OnRowError::Fail);
        for (EarlierQuantities earlier : {EarlierQuantities::Replace, EarlierQuantities::Add}) {
            SCOPED_TRACE(std::string(method.name) +
                         (earlier == EarlierQuantities::Add ? ", added" : ", replaced"));
            company.execute(QStringLiteral("DELETE FROM [List Bodies]"));
            company.execute(QStringLiteral("DELETE FROM [List Headers]"));
            db::Transaction listing(company);
            const QString list = addList(QStringLiteral("BU"), 1, written);
            listing.commit();
            const qint32 options = addOptions(
                with(method.options, {{"N10", 201}, {"N17", int(earlier)}, {"N20", 303}, {"N27", -1}}));

            CalculateOrderQuantities(company, ReadPurchasingOptions(company, options), list, progress);

            const QStringList quantities = lineValues(list, QStringLiteral("Quantity"));
            ASSERT_EQ(quantities.size(), qsizetype(written.size()));
            qsizetype at = 0;
            for (const std::vector<MilkLine>& lines : arrangements) {
                std::string units;
                for (const MilkLine& line : lines)
                    units += line.unit;
                SCOPED_TRACE(units);
                const auto first = std::find_if(lines.begin(), lines.end(), [](const MilkLine& line) {
                    return line.unit == 'P' || line.unit == 'I';
                });
                const std::size_t orderLine = first == lines.end() ? 0 : std::size_t(first - lines.begin());
                const auto perCase = [&](std::size_t line) { return lines[line].perCase; };
                double ordered = 0;
                double held = 0;
                for (std::size_t line = 0; line < lines.size(); ++line) {
                    const double quantity = quantities[at + qsizetype(line)].toDouble();
                    ordered += quantity / perCase(line);
                    held += lines[line].held / perCase(line);
                    if (line == orderLine)
                        continue;
                    // A line that orders nothing keeps what it held at most, and gives up no more than
                    // the item has too many.
                    if (earlier == EarlierQuantities::Replace) {
                        EXPECT_EQ(quantity, 0) << line;
                    } else if (method.lacking + lines[orderLine].held / perCase(orderLine) >= 0) {
                        EXPECT_EQ(quantity, lines[line].held) << line;
                    } else {
                        EXPECT_TRUE(quantity >= 0 && quantity <= lines[line].held)
                            << line << ": " << quantity;
                    }
                }
                const double expected = method.lacking + (earlier == EarlierQuantities::Add ? held : 0);
                EXPECT_NEAR(ordered, expected, 1e-9);
                if (earlier == EarlierQuantities::Replace || expected < 0) {
                    EXPECT_NEAR(quantities[at + qsizetype(orderLine)].toDouble(),
                                (expected < 0 ? expected : method.lacking) * perCase(orderLine), 1e-9);
                }
                at += qsizetype(lines.size());
            }
        }
    }
}

// What a buyer reads: the lines an item is left on, rounded and cleaned up as the options say. Milk as
// above; Apples come by the Case of 4 Each, a maximum par of 10 cases with 12 on hand (2 too many).
TEST_F(OrderQuantityList, AnItemsLinesOrderWhatOneLineHoldingThemAllWould)
{
    struct Case {
        const char* name;
        std::vector<TestLine> lines; // item 0: Milk, 1: Apples
        Fields options;
        const char* sheet;
    };
    const std::pair<QString, Value> minimumPar{"S3", methods({1})};
    const std::pair<QString, Value> maximumPar{"S3", methods({2})};
    const std::pair<QString, Value> added{"N17", 306};
    const std::pair<QString, Value> replaced{"N17", 307};
    const std::pair<QString, Value> precise{"N20", 303};
    const std::pair<QString, Value> packs{"N20", 305};
    const std::pair<QString, Value> keepEmpty{"N27", -1};
    // Flour: 2 bags of 50 lb (800 oz) a case; Apples 4 each a case. Each 2 cases on hand, 8 short of
    // their minimum par.
    const Fields flour{{"Min Par Level", 10.0},       {"Max Par Level", 1.0},
                       {"Stock On Hand Qty", 2.0},    {"Stk To Pur Conv", 2.0},
                       {"Use Measure WVU Type", "W"}, {"Wgt LCD To Stk Conv", 800.0},
                       {"Ing LCD-2-Use Conv", 16.0},  {"Standard Order", 5.0}};
    const Fields apples{{"New File Type", 0},
                        {"Min Par Level", 10.0},
                        {"Stock On Hand Qty", 2.0},
                        {"Stk To Pur Conv", 4.0},
                        {"Standard Order", 3.0}};
    const Case cases[] = {
        // 2.75 cases on one line order 0.75: the surplus comes off the cases the each line could not
        // give up, whichever line comes first.
        {"apples over par, each first, added",
         {{1, 3, "I"}, {1, 2, "P"}},
         {maximumPar, added, precise},
         "0.75 P"},
        {"apples over par, cases first, added",
         {{1, 2, "P"}, {1, 3, "I"}},
         {maximumPar, added, precise},
         "3 I"},
        {"apples over par on three lines, added",
         {{1, 1, "P"}, {1, 2, "I"}, {1, 1, "P"}},
         {maximumPar, added, precise},
         "0.5 P"},
        {"apples over par, added, whole", {{1, 3, "I"}, {1, 2, "P"}}, {maximumPar, added}, "1 P"},
        {"apples over par, added, packs of 3", {{1, 3, "I"}, {1, 2, "P"}}, {maximumPar, added, packs}, "3 P"},
        {"apples over par, added, empty lines kept",
         {{1, 3, "I"}, {1, 2, "P"}},
         {maximumPar, added, precise, keepEmpty},
         "0 I; 0.75 P"},
        // 1.5 cases on one line are 0.5 too many.
        {"apples over par by more than they held, kept",
         {{1, 2, "I"}, {1, 1, "P"}},
         {maximumPar, added, precise, keepEmpty},
         "-2 I; 0 P"},
        {"apples over par by more than they held", {{1, 2, "I"}, {1, 1, "P"}}, {maximumPar, added}, ""},
        {"apples over par, replaced", {{1, 3, "I"}, {1, 2, "P"}}, {maximumPar, replaced}, ""},
        // Milk 6 short held in its sales unit, then in cases: the case line takes the order.
        {"milk sold each first, replaced", {{0, 2, "S"}, {0, 1, "P"}}, {minimumPar, replaced}, "6 P"},
        {"milk sold each first, replaced, kept",
         {{0, 2, "S"}, {0, 1, "P"}},
         {minimumPar, replaced, keepEmpty},
         "0 S; 6 P"},
        {"milk sold each first, added", {{0, 2, "S"}, {0, 1, "P"}}, {minimumPar, added}, "2 S; 7 P"},
        {"milk in ounces first, replaced", {{0, 64, "U"}, {0, 2, "I"}}, {minimumPar, replaced}, "24 I"},
        {"milk in batches first, added", {{0, 1, "B"}, {0, 1, "P"}}, {minimumPar, added}, "1 B; 7 P"},
        // Held in no unit a vendor sells: the first line takes the order in its own unit (6 cases are 24
        // each, 768 fl oz); a batch line of a bought item counts as it stands.
        {"milk sold each alone", {{0, 2, "S"}}, {minimumPar, replaced}, "24 S"},
        {"milk in ounces alone", {{0, 2, "U"}}, {minimumPar, replaced}, "768 U"},
        {"milk in batches alone", {{0, 2, "B"}}, {minimumPar, replaced}, "6 B"},
        // Flour comes by the case of 100 lb, 8 cases short; Apples by the case of 4 each, 8 cases short.
        {"flour in pounds alone, replaced", {{2, 50, "U"}}, {minimumPar, replaced, precise}, "800 U"},
        {"flour in pounds alone, added", {{2, 50, "U"}}, {minimumPar, added, precise}, "850 U"},
        {"apples sold each alone, replaced", {{4, 4, "S"}}, {minimumPar, replaced, precise}, "32 S"},
        {"apples sold each alone, added", {{4, 4, "S"}}, {minimumPar, added, precise}, "36 S"},
        // Rounded, an order in pounds is rounded as the cases it stands for: 8.5 cases are 9.
        {"flour in pounds alone, added, whole", {{2, 50, "U"}}, {minimumPar, added}, "900 U"},
        {"flour in pounds alone, replaced, packs of 5 cases",
         {{2, 50, "U"}},
         {minimumPar, replaced, packs},
         "1000 U"},
        // Over its maximum par by a case, held as 0.5 and 1.5 cases: 1 case on one line.
        {"flour over par in pounds on two lines, added",
         {{2, 50, "U"}, {2, 150, "U"}},
         {maximumPar, added, precise, keepEmpty},
         "0 U; 100 U"},
        // A unit the item holds no conversion for: the figure in cases as it stands.
        {"flour in pounds without a use conversion", {{3, 50, "U"}}, {minimumPar, replaced, precise}, "8 U"},
        {"apples sold each without a stock conversion",
         {{5, 4, "S"}},
         {minimumPar, replaced, precise},
         "8 S"},
        {"apples sold each without a stock conversion, added",
         {{5, 4, "S"}},
         {minimumPar, added, precise},
         "12 S"},
        // Rounded to packs of 3 cases: the order's line alone.
        {"milk under par, added, packs", {{0, 2, "S"}, {0, 1, "P"}}, {minimumPar, added, packs}, "2 S; 9 P"},
        {"milk sold each alone, packs", {{0, 2, "S"}}, {minimumPar, added, packs}, "36 S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        const qint32 items[] = {
            addMilk(),
            addItem(QStringLiteral("Apples"), {{"Max Par Level", 10.0},
                                               {"Stock On Hand Qty", 12.0},
                                               {"Stk To Pur Conv", 4.0},
                                               {"Standard Order", 3.0}}),
            addItem(QStringLiteral("Flour"), flour),
            addItem(QStringLiteral("Flour"), with(flour, {{"Ing LCD-2-Use Conv", 0.0}})),
            addItem(QStringLiteral("Apples"), apples),
            addItem(QStringLiteral("Apples"), with(apples, {{"Stk To Pur Conv", Value::null()}}))};
        std::vector<TestLine> lines = c.lines;
        for (TestLine& line : lines)
            line.item = items[line.item];
        const QString list = addList(QStringLiteral("BU"), 1, lines);
        const qint32 options = addOptions(with(c.options, {{"N10", 201}}));

        CalculateOrderQuantities(company, ReadPurchasingOptions(company, options), list, progress);

        EXPECT_EQ(sheet(list), QString::fromLatin1(c.sheet));
    }
}

// The order of an item on two lines is rounded, and the lines that order nothing go, as on one line. The
// rounding is the order's: a line that orders nothing keeps what it held. Milk lacks 6 cases of 4 Each,
// bought in packs of 3 cases; the list holds 1 case and 2 each.
TEST_F(OrderQuantityList, AnItemOnTwoLinesIsRoundedAndCleanedUpOnItsFirstLine)
{
    struct Case {
        const char* name;
        Fields options;
        QStringList quantities; // cases, then each
    };
    const std::pair<QString, Value> minimumPar{"S3", methods({1})};
    const std::pair<QString, Value> currentList{"N10", 201};
    const Case cases[] = {
        {"replaced: the each line orders nothing and goes", {{"N17", 307}, minimumPar, currentList}, {"6"}},
        {"replaced, empty lines kept", {{"N17", 307}, {"N27", -1}, minimumPar, currentList}, {"6", "0"}},
        // 45 % of 6 is 2.7 cases: 3; added back, 3.7 cases: 4, and the 2 each stay.
        {"whole, replaced", {{"N17", 307}, {"S3", methods({5})}, {"D1", 45.0}, currentList}, {"3"}},
        {"whole, added", {{"N17", 306}, {"S3", methods({5})}, {"D1", 45.0}, currentList}, {"4", "2"}},
        // 6 cases are two packs; added back, 7 cases are three, and the 2 each stay 2 each.
        {"packs, replaced", {{"N17", 307}, {"N20", 305}, minimumPar, currentList}, {"6"}},
        {"packs, added", {{"N17", 306}, {"N20", 305}, minimumPar, currentList}, {"9", "2"}},
        {"a new list takes the order alone", {{"N10", 200}, minimumPar}, {"6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company.execute(QStringLiteral("DELETE FROM [List Bodies]"));
        company.execute(QStringLiteral("DELETE FROM [List Headers]"));
        const qint32 milk = addItem(QStringLiteral("Milk"), {{"Min Par Level", 10.0},
                                                             {"Stock On Hand Qty", 4.0},
                                                             {"Stk To Pur Conv", 4.0},
                                                             {"Standard Order", 3.0}});
        const QString list = addList(QStringLiteral("BU"), 1, {{milk, 1, "P"}, {milk, 2, "I"}});
        const qint32 options = addOptions(c.options);

        CalculateOrderQuantities(company, ReadPurchasingOptions(company, options), list, progress);

        EXPECT_EQ(lineValues(list, QStringLiteral("Quantity")), c.quantities);
    }
}

// Each item is ordered on its first line in list order, whatever order the lines were written in; a line
// of another item between its lines changes nothing. Added back, every line keeps what it held.
TEST_F(OrderQuantityList, EachItemIsOrderedOnItsFirstLineInListOrder)
{
    const qint32 flour =
        addItem(QStringLiteral("Flour"), {{"Min Par Level", 10.0}, {"Stock On Hand Qty", 4.0}});
    const qint32 sugar =
        addItem(QStringLiteral("Sugar"), {{"Min Par Level", 5.0}, {"Stock On Hand Qty", 1.0}});
    const QString list = addList(QStringLiteral("BU"), 1,
                                 {{0, 0}, {flour, 1}, {sugar, 2}, {flour, 3}, {sugar, 4}, {flour, 5}});
    // The flour line written first is moved to the end of the list.
    company.execute(
        QStringLiteral("UPDATE [List Bodies] SET [Line Number] = 65000 WHERE [Line Number] = 20000"),
        db::OnRowError::Fail);
    const qint32 options = addOptions({{"S3", methods({1})}, {"N10", 201}});

    CalculateOrderQuantities(company, ReadPurchasingOptions(company, options), list, progress);

    // Sugar lacks 4, flour 6.
    auto line = [](qint32 item, int quantity) { return QStringLiteral("%1:%2").arg(item).arg(quantity); };
    EXPECT_EQ(
        lineValues(list, QStringLiteral("[Item Record Number] & ':' & Quantity")),
        (QStringList{"0:0", line(sugar, 6), line(flour, 9), line(sugar, 4), line(flour, 5), line(flour, 1)}));
}

TEST_F(OrderQuantityList, PostedListMarksItsItemLinesForRepostingAndKeepsItsAmounts)
{
    const qint32 item = addItem(QStringLiteral("Flour"), {{"Min Par Level", 10.0}});
    const QString list = addList(QStringLiteral("BU"), 1, {{0, 0}, {item, 0, "P", 12.5}}, 1);
    const qint32 options = addOptions({{"S3", methods({1})}, {"N10", 201}});

    CalculateOrderQuantities(company, ReadPurchasingOptions(company, options), list, progress);

    EXPECT_EQ(lineValues(list, QStringLiteral("[Repost Status]")), (QStringList{"N", "Y"}));
    EXPECT_EQ(lineValues(list, QStringLiteral("[Extended Amt]")), (QStringList{"0", "12.5"}));
    EXPECT_EQ(column(QStringLiteral("SELECT [Posted Status] FROM [List Headers]")), QStringList{"1"});
    EXPECT_EQ(progress.line1(), QStringLiteral("Calculating Order Quantities . . ."));
    EXPECT_EQ(progress.line2(), QStringLiteral("List #: ") + list);
}

// The perpetual stock level orders from the stock estimated as every window shows it: the balance posting
// keeps on the item's last record, the last count plus the receipts and production after it, less the
// transfers, raw waste, sales and depletions after it. What moved before the count, or with it, is in the
// count. A count brought in without its record (the item's stock on hand and last count date alone) is
// not in the balance posting carried forward from the records it has: the balance holds, as the next
// count's adjustment is worked out from it.
TEST_F(OrderQuantityList, PerpetualStockIsTheBalancePostingKeeps)
{
    struct Record {
        const char* type;
        double quantity;
        int day; // of March 2026
    };
    struct Case {
        const char* name;
        std::vector<Record> history;
        Value lastCountDate;  // the item's, as a count brought in without its history leaves it
        const char* quantity; // ordered to the minimum par of 10 (the item's stock on hand is 4)
    };
    const Value third(*DateTime::fromParts(2026, 3, 3));
    const Case cases[] = {
        {"a mid-week count after a receipt", {{"RE", 2, 1}, {"OH", 4, 3}, {"RE", 1, 4}}, third, "5"},
        {"the count's own usage lies with it", {{"RE", 2, 1}, {"OH", 4, 3}, {"US", 3, 3}}, third, "6"},
        {"every kind after the count",
         {{"OH", 4, 1}, {"RE", 3, 2}, {"PR", 1, 2}, {"TS", 1, 2}, {"WS", 1, 3}, {"SS", 1, 3}, {"DE", 2, 4}},
         Value::null(),
         "7"},
        {"orders and adjustments move nothing", {{"OH", 4, 1}, {"OR", 5, 2}, {"SA", 2, 2}}, third, "6"},
        {"no count on file: the records, not the count date", {{"RE", 2, 3}, {"RE", 3, 4}}, third, "5"},
        {"no count and no date: the whole history", {{"RE", 2, 3}, {"DE", 1, 4}}, Value::null(), "9"},
        {"no record at all: the stock on hand", {}, third, "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 item = addItem(QStringLiteral("Flour"), {{"Min Par Level", 10.0},
                                                              {"Stock On Hand Qty", 4.0},
                                                              {"Last Count Date", c.lastCountDate},
                                                              {"Receipts Qty Curr", 3.0},
                                                              {"Depletions Qty Curr", 1.0}});
        for (const Record& record : c.history)
            addActivity(item, record.type, record.quantity, *DateTime::fromParts(2026, 3, record.day));
        const QString list = addList(QStringLiteral("BU"), item, {{item, 0}});
        const qint32 options = addOptions({{"S3", methods({1})}, {"N18", 301}});

        CalculateOrderQuantities(company, ReadPurchasingOptions(company, options), list, progress);

        EXPECT_EQ(lineValues(list, QStringLiteral("Quantity")), QStringList{QString::fromLatin1(c.quantity)});
    }
}

TEST_F(OrderQuantityList, ListWithoutItemLinesIsLeftAlone)
{
    const QString list = addList(QStringLiteral("BU"), 1, {{0, 0}, {0, -1}});
    const qint32 options = addOptions({{"S3", methods({1})}});

    CalculateOrderQuantities(company, ReadPurchasingOptions(company, options), list, progress);

    EXPECT_EQ(lineValues(list, QStringLiteral("Quantity")), (QStringList{"0", "-1"}));
    EXPECT_TRUE(progress.line1().isEmpty());
}

} // namespace

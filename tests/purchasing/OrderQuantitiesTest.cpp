#include "purchasing/OrderQuantities.h"

#include <optional>

#include "PurchasingFixture.h"
#include "platform/db/Recordset.h"
#include "purchasing/PurchasingOptions.h"

using namespace vesk;
using purchasing::CalculateOrderQuantities;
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

class OrderQuantityList : public PurchasingTest {};

TEST_F(OrderQuantityList, TwoLinesOfOneItemEachGetTheOrderAndAddTheirOwnQuantity)
{
    const qint32 item =
        addItem(QStringLiteral("Flour"), {{"Min Par Level", 10.0}, {"Stock On Hand Qty", 4.0}});
    const QString list = addList(QStringLiteral("BU"), 1, {{item, 1}, {item, 3}});
    const qint32 options = addOptions({{"S3", methods({1})}, {"N10", 201}});

    CalculateOrderQuantities(company, ReadPurchasingOptions(company, options), list, progress);

    EXPECT_EQ(lineValues(list, QStringLiteral("Quantity")), (QStringList{"7", "9"}));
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

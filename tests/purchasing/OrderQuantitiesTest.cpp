#include "purchasing/OrderQuantities.h"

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

// An item is ordered once a list, however many lines hold it: its first line takes the order in its own
// unit, the others order nothing and, added back, keep what they held. What the lines order, in purchase
// units, is what the item lacks (and, added back, what the list held). Milk comes by the Case of 4 Each:
// min par 10, max par 20, 4 on hand, a forecast of 5, a standard order of 3, last used 12 at an ordering
// percentage of 50. The list holds it as 1 case and 2 each (1.5 cases), or the other way round.
TEST_F(OrderQuantityList, AnItemOnTwoLinesIsOrderedOnceByEveryMethod)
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
        {"more on hand than the maximum par", {{"S3", methods({2})}}, -2, {{"Max Par Level", 2.0}}},
    };
    struct Arrangement {
        const char* name;
        std::vector<TestLine> lines;
        EarlierQuantities earlier;
        const char* secondLine; // what the second line holds afterwards
    };
    const Arrangement arrangements[] = {
        {"cases first, replaced", {{0, 1, "P"}, {0, 2, "I"}}, EarlierQuantities::Replace, "0"},
        {"each first, replaced", {{0, 2, "I"}, {0, 1, "P"}}, EarlierQuantities::Replace, "0"},
        {"cases first, added", {{0, 1, "P"}, {0, 2, "I"}}, EarlierQuantities::Add, "2"},
        {"each first, added", {{0, 2, "I"}, {0, 1, "P"}}, EarlierQuantities::Add, "1"},
    };
    for (const MethodCase& method : methodCases)
        for (const Arrangement& arrangement : arrangements) {
            SCOPED_TRACE(std::string(method.name) + ", " + arrangement.name);
            company.execute(QStringLiteral("DELETE FROM [List Bodies]"));
            company.execute(QStringLiteral("DELETE FROM [List Headers]"));
            company.execute(QStringLiteral("DELETE FROM [Item Stats]"));
            const qint32 milk = addItem(QStringLiteral("Milk"), with({{"Min Par Level", 10.0},
                                                                      {"Max Par Level", 20.0},
                                                                      {"Stock On Hand Qty", 4.0},
                                                                      {"Stk To Pur Conv", 4.0},
                                                                      {"Standard Cost", 5.0},
                                                                      {"Standard Order", 3.0},
                                                                      {"Sugg Order Percent", 50.0}},
                                                                     method.item));
            company.execute(QStringLiteral("INSERT INTO [Item Stats] ([Stat Record Number], [Item Record "
                                           "Number], [Usage Qty Last]) VALUES (?, ?, 12)"),
                            {Value(milk), Value(milk)}, db::OnRowError::Fail);
            std::vector<TestLine> lines = arrangement.lines;
            for (TestLine& line : lines)
                line.item = milk;
            const QString list = addList(QStringLiteral("BU"), 1, lines);
            // Precise quantities, every line kept.
            const qint32 options = addOptions(
                with(method.options,
                     {{"N10", 201}, {"N17", int(arrangement.earlier)}, {"N20", 303}, {"N27", -1}}));

            CalculateOrderQuantities(company, ReadPurchasingOptions(company, options), list, progress);

            const QStringList quantities = lineValues(list, QStringLiteral("Quantity"));
            const QStringList units = lineValues(list, QStringLiteral("[Unit Type]"));
            ASSERT_EQ(quantities.size(), 2);
            double ordered = 0;
            for (qsizetype line = 0; line < quantities.size(); ++line)
                ordered += quantities[line].toDouble() / (units[line] == u"I" ? 4 : 1);
            const double held = arrangement.earlier == EarlierQuantities::Add ? 1.5 : 0;
            EXPECT_DOUBLE_EQ(ordered, method.lacking + held);
            EXPECT_EQ(quantities[1], QString::fromLatin1(arrangement.secondLine));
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

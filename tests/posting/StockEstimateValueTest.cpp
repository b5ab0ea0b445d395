#include <optional>

#include <gtest/gtest.h>

#include "PostingHistoryFixture.h"
#include "items/core/StockEstimate.h"

// The stock estimated on hand is the stock posting keeps: its quantity the perpetual quantity, its dollars
// the perpetual value, whatever the company's cost method and the vendor's discount or surcharge; and the
// Order page's rows (the count and what moved after it) add up to it.
namespace {

using namespace vesk;

constexpr qint16 ForSaleStock = 1;

// The company's cost methods: last cost, periodic average, perpetual average, average purchase.
struct CostMethod {
    const char* name;
    qint16 method; // also its column in a history's dollars
};
constexpr CostMethod costMethods[] = {
    {"LastCost", 0}, {"PeriodicAverage", 1}, {"PerpetualAverage", 2}, {"AveragePurchase", 3}};

// The vendor's terms on every item: percentages off and on the purchase cost.
struct Terms {
    const char* name;
    float discount;
    float surcharge;
    int column; // in a history's dollars
};
constexpr Terms terms[] = {{"List", 0, 0, 0}, {"Discount10", 10, 0, 1}, {"Surcharge5", 0, 5, 2}};

enum class Stock { Beer, Dough, Flour };

struct Posted {
    const char* type;
    double quantity;
    double unitCost;
    const char* unitType = "P";
    int day = 0; // days from the history's first day; the item's postings follow one another
};

struct History {
    const char* name;
    Stock stock;
    std::vector<Posted> postings;
    // The estimate's dollars for each cost method, without and with the vendor's terms (the last cost
    // and average purchase methods value a sale at the net last cost, the averages at the average
    // cost); none where posting's balance alone says it.
    std::optional<double> dollars[std::size(costMethods)][std::size(terms)] = {};
};

// Beer by the case of 24 at 24.00, sold by the bottle; flour by the case of 32 ounces at 16.00, and a
// batch of dough of 16 ounces of it. Counted, the beer is 2 cases at 24.00.
const History histories[] = {
    {"TheCountAlone", Stock::Beer, {{"OH", 2, 24}}},
    {"ReceiptsAtTwoCosts", Stock::Beer, {{"OH", 2, 24}, {"RE", 1, 24, "P", 1}, {"RE", 1, 36, "P", 2}}},
    // Counted 2 cases at 24.00, received 1 at 24.00 and 1 at 36.00, half a case sold by the bottle.
    {"ReceiptsAndASale",
     Stock::Beer,
     {{"OH", 2, 24}, {"RE", 1, 24, "P", 1}, {"RE", 1, 36, "P", 2}, {"SS", 12, 5, "S", 3}},
     {{90, 81, 94.5}, {94.5, 85.05, 99.225}, {94.5, 85.05, 99.225}, {90, 81, 94.5}}},
    // Six batches of dough made come in at what their flour cost, 8.00 a batch ...
    {"ProductionOfTheBatch", Stock::Dough, {{"OH", 2, 8}, {"PR", 6, 8, "P", 1}}},
    // ... and the flour goes out as their depletion, 3 cases.
    {"DepletionOfTheIngredient", Stock::Flour, {{"OH", 2, 16}, {"PR", 6, 8, "P", 1}}},
    {"ATransfer", Stock::Beer, {{"OH", 2, 24}, {"RE", 1, 36, "P", 1}, {"TS", 0.5, 24, "P", 2}}},
    {"RawWaste", Stock::Beer, {{"OH", 2, 24}, {"RE", 1, 36, "P", 1}, {"WS", 0.25, 24, "P", 2}}},
    // A delivery of the day before the count, entered after it: the count found it on the shelf.
    {"AReceiptDatedBeforeTheCount",
     Stock::Beer,
     {{"OH", 2, 24, "P", 1}, {"RE", 1, 36, "P", 2}, {"RE", 1, 30, "P", 0}}},
    {"NeverCounted",
     Stock::Beer,
     {{"RE", 1, 24}, {"RE", 1, 36, "P", 1}, {"SS", 12, 5, "S", 2}},
     {{42, 37.8, 44.1}, {45, 40.5, 47.25}, {45, 40.5, 47.25}, {42, 37.8, 44.1}}},
};

using Case = std::tuple<History, CostMethod, Terms>;

void PrintTo(const History& history, std::ostream* out)
{
    *out << history.name;
}
void PrintTo(const CostMethod& method, std::ostream* out)
{
    *out << method.name;
}
void PrintTo(const Terms& vendor, std::ostream* out)
{
    *out << vendor.name;
}

class StockEstimateValue : public PostingHistoryTest, public testing::WithParamInterface<Case> {
protected:
    qint32 addStock(Stock stock, const Terms& vendor)
    {
        const Fields common = {{QStringLiteral("Discount Percent"), Value(vendor.discount)},
                               {QStringLiteral("Surcharge Percent"), Value(vendor.surcharge)}};
        if (stock == Stock::Beer) {
            Fields beer = common;
            beer.push_back({QStringLiteral("New File Type"), Value(ForSaleStock)});
            beer.push_back({QStringLiteral("Pur Unit Cost"), Value(24.0)});
            beer.push_back({QStringLiteral("Selling Price"), Value(5.0)});
            return addItem(beer, 24);
        }
        const FlourAndDough made = addFlourAndDough(common);
        m_dough = made.dough;
        return stock == Stock::Dough ? made.dough : made.flour;
    }

    qint32 m_dough = 0;
};

TEST_P(StockEstimateValue, IsTheStockPostingKeeps)
{
    const auto& [history, method, vendor] = GetParam();
    setCompanyCostMethod(method.method);
    // The lines' costs are the vendor's list costs: posting takes the discount off and puts the
    // surcharge on.
    for (const char* type : {"OH", "RE"})
        setListTypeField(QString::fromLatin1(type), QStringLiteral("Net Cost"), Value(false));
    const qint32 item = addStock(history.stock, vendor);
    int order = 0;
    for (const Posted& posted : history.postings) {
        const ListLine line = lineOf(posted.type == std::string_view("PR") ? m_dough : item, posted.quantity,
                                     posted.unitCost, posted.unitType);
        post(addList(QString::fromLatin1(posted.type), at(2012, 3, 1 + posted.day), {line}),
             at(2012, 3, 1 + posted.day, 8 + ++order));
    }

    const ActivityRow last = activityOf(item).back();
    const Value countedQuantity = itemField(item, QStringLiteral("Stock On Hand Qty"));
    const Value countedValue = itemField(item, QStringLiteral("Stock On Hand Val"));
    const items::Stock counted{.quantity = countedQuantity.isNull() ? 0 : countedQuantity.toDouble(),
                               .value = countedValue.isNull() ? Currency() : countedValue.toCurrency()};
    const items::Stock estimate = items::estimatedStock(company, item, counted);
    EXPECT_NEAR(estimate.quantity, last.perpetualQty, 1e-9);
    EXPECT_EQ(estimate.value, last.perpetualVal)
        << estimate.value.toDouble() << " instead of " << last.perpetualVal.toDouble();
    if (const std::optional<double> dollars = history.dollars[method.method][vendor.column]) {
        EXPECT_NEAR(estimate.value.toDouble(), *dollars, 0.005);
    }

    // The Order page: the count, less what went out after it, plus what came in, is the estimate.
    const items::MovedSinceCount moved =
        items::movedSinceLastCount(company, item, itemField(item, QStringLiteral("Last Count Date")));
    items::Stock sum = counted;
    for (int kind = 0; kind < items::MovementKinds; ++kind) {
        const items::Moved& figures = moved.byKind[std::size_t(kind)];
        const int sign = kind == int(items::Movement::Received) ? 1 : -1;
        sum.quantity += sign * figures.quantity;
        sum.value = sign > 0 ? sum.value + figures.value : sum.value - figures.value;
    }
    EXPECT_NEAR(sum.quantity, estimate.quantity, 1e-9);
    EXPECT_EQ(sum.value, estimate.value)
        << sum.value.toDouble() << " instead of " << estimate.value.toDouble();
}

std::string caseName(const testing::TestParamInfo<Case>& info)
{
    const auto& [history, method, vendor] = info.param;
    return std::string(history.name) + "_" + method.name + "_" + vendor.name;
}

INSTANTIATE_TEST_SUITE_P(HistoriesByCostMethodAndTerms, StockEstimateValue,
                         testing::Combine(testing::ValuesIn(histories), testing::ValuesIn(costMethods),
                                          testing::ValuesIn(terms)),
                         caseName);

} // namespace

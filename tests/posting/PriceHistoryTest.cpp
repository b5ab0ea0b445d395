#include <map>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "PostingHistoryFixture.h"

// What an item's statistics keep of the prices it was bought and made at, when a list's lines of the
// item come to no quantity (an exchange of a case for a case, a batch made and unmade on one log) or
// take stock out (a return, credits beyond what a delivery brings): what was bought at a price is a
// purchase at that price, whatever is credited beside it, and a return alone or a batch made and
// unmade is none, so the purchase and production cost histories keep what was paid. Lists posted as a
// user posts them, under each cost method, then unposted and posted again.
namespace {

using namespace vesk;

struct CostMethod {
    const char* name;
    qint16 method;
};
constexpr CostMethod costMethods[] = {
    {"LastCost", 0}, {"PeriodicAverage", 1}, {"PerpetualAverage", 2}, {"AveragePurchase", 3}};

// The sample's lager: a case at 31.20 (its regular price) and at 43.20 (a dearer delivery); its vodka,
// bought by the case at 288.00 less a discount of 2% (282.24); wine by the case of 4 bottles at 40.00;
// dough is a batch of 16 ounces of flour, 8.00 as its recipe costs it.
enum class Stock { Lager, Vodka, Wine, Dough };

struct Line {
    double quantity;
    double unitCost;
    const char* unitType = "P";
};

struct Posted {
    const char* type;
    std::vector<Line> lines;
};

// A history figure: its date as the day of March 2012 the list was posted on (0: none) and its cost.
struct Figure {
    int day;
    double cost;
};

struct Case {
    const char* name;
    Stock stock;
    std::vector<Posted> postings; // one list a day from the 1st of March; the last is unposted again
    // The purchase history after the lists: last, second and third to last, highest and lowest.
    Figure last, second, third, high, low;
    int firstPurchaseDay;
    // The last receipt: the last list's own record, whatever it brought in.
    int lastReceiptDay;
    double lastReceiptQuantity;
    double lastReceiptValue;
    // The year's totals of the category (Receipts, or Production).
    double quantity;
    double value;
    // Whether the last list is a purchase at a price: posted again after it was unposted, it enters the
    // purchase history once more, at the same price (unposting leaves the history as it stands).
    bool lastIsAPurchase = false;
};

// Receipts and batches are valued at their lines' own costs (a batch at no cost at its last cost,
// which its recipe makes 8.00 under every method), so no figure here depends on the cost method; each
// case runs under every method all the same, as a user's company may use any.
const Case cases[] = {
    // 2 cases bought at 31.20, then one delivered at 31.20 and one sent back at 43.20: no quantity and
    // a credit of 12.00, and a case bought at 31.20 (not one at 0.00).
    {"AnExchangeOnOneDelivery",
     Stock::Lager,
     {{"RE", {{2, 31.20}}}, {"RE", {{1, 31.20}, {-1, 43.20}}}},
     {2, 31.20},
     {1, 31.20},
     {0, 0},
     {1, 31.20},
     {1, 31.20},
     1,
     2,
     0,
     -12,
     2,
     50.40,
     true},
    {"AnExchangeAfterTwoPurchases",
     Stock::Lager,
     {{"RE", {{2, 31.20}}}, {"RE", {{1, 43.20}}}, {"RE", {{1, 31.20}, {-1, 43.20}}}},
     {3, 31.20},
     {2, 43.20},
     {1, 31.20},
     {2, 43.20},
     {1, 31.20},
     1,
     3,
     0,
     -12,
     3,
     93.60,
     true},
    // A case sent back alone: its price is what was credited, not paid.
    {"AReturnAlone",
     Stock::Lager,
     {{"RE", {{2, 31.20}}}, {"RE", {{-1, 43.20}}}},
     {1, 31.20},
     {0, 0},
     {0, 0},
     {1, 31.20},
     {1, 31.20},
     1,
     2,
     -1,
     -43.20,
     1,
     19.20},
    // 2 cases bought at 31.20 beside an older one credited at 43.20: the cases were bought at 31.20,
    // not at the 19.20 the three come to.
    {"PurchasesBesideACredit",
     Stock::Lager,
     {{"RE", {{2, 31.20}}}, {"RE", {{2, 31.20}, {-1, 43.20}}}},
     {2, 31.20},
     {1, 31.20},
     {0, 0},
     {1, 31.20},
     {1, 31.20},
     1,
     2,
     1,
     19.20,
     3,
     81.60,
     true},
    // Bought less the discount: 2 cases at 282.24 beside one credited at 294.00 (300.00 less 2%), not
    // 270.48 for the one case the three come to.
    {"APurchaseBesideACreditLessTheDiscount",
     Stock::Vodka,
     {{"RE", {{2, 288}, {-1, 300}}}},
     {1, 282.24},
     {0, 0},
     {0, 0},
     {1, 282.24},
     {1, 282.24},
     1,
     1,
     1,
     270.48,
     1,
     270.48,
     true},
    // A case given free beside one bought at 43.20 was no purchase at 21.60; nor a case given free alone
    // one at 0.00.
    {"AFreeCaseBesideAPaidOne",
     Stock::Lager,
     {{"RE", {{2, 31.20}}}, {"RE", {{1, 0}, {1, 43.20}}}},
     {2, 43.20},
     {1, 31.20},
     {0, 0},
     {2, 43.20},
     {1, 31.20},
     1,
     2,
     2,
     43.20,
     4,
     105.60,
     true},
    // A delivery whose credits take out more than it brings: a case bought at 24.00 beside two credited
    // at 36.00 is a purchase at 24.00, though the record takes a case out.
    {"APurchaseBesideCreditsBeyondIt",
     Stock::Lager,
     {{"RE", {{2, 31.20}}}, {"RE", {{1, 24}, {-2, 36}}}},
     {2, 24},
     {1, 31.20},
     {0, 0},
     {1, 31.20},
     {2, 24},
     1,
     2,
     -1,
     -48,
     1,
     14.40,
     true},
    // 8 bottles of wine bought at 10.00 beside a case credited at 44.00: 2 cases at 40.00 (80.00 / 2),
    // not 8 at 10.00.
    {"BottlesBoughtBesideACredit",
     Stock::Wine,
     {{"RE", {{2, 40}}}, {"RE", {{8, 10, "I"}, {-1, 44}}}},
     {2, 40},
     {1, 40},
     {0, 0},
     {1, 40},
     {1, 40},
     1,
     2,
     1,
     36,
     3,
     116,
     true},
    {"AFreeCaseAlone",
     Stock::Lager,
     {{"RE", {{2, 31.20}}}, {"RE", {{1, 0}}}},
     {1, 31.20},
     {0, 0},
     {0, 0},
     {1, 31.20},
     {1, 31.20},
     1,
     2,
     1,
     0,
     3,
     62.40},
    // A batch made at 8.00, then one made at 12.00 and one unmade at 8.00 on one log: 4.00 and no batch.
    {"AProductionLogThatNetsToNothing",
     Stock::Dough,
     {{"PR", {{1, 8}}}, {"PR", {{1, 12}, {-1, 8}}}},
     {1, 8},
     {0, 0},
     {0, 0},
     {1, 8},
     {1, 8},
     0,
     0,
     0,
     0,
     1,
     12},
    // The batch unmade at no cost goes at its last cost, 8.00.
    {"AProductionLogThatNetsToNothingAtNoCost",
     Stock::Dough,
     {{"PR", {{1, 8}}}, {"PR", {{1, 12}, {-1, 0}}}},
     {1, 8},
     {0, 0},
     {0, 0},
     {1, 8},
     {1, 8},
     0,
     0,
     0,
     0,
     1,
     12},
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

class PriceHistory : public PostingHistoryTest, public testing::WithParamInterface<Param> {
protected:
    PriceHistory() { addMarchPeriods(); }

    // Every field of the item's `Item Stats` row.
    std::map<QString, Value> statsRow(qint32 item)
    {
        std::map<QString, Value> fields;
        db::Recordset row =
            company.openRecordset(QStringLiteral("SELECT * FROM [Item Stats] WHERE [Item Record Number] = ?"),
                                  db::RecordsetType::Snapshot, {Value(item)});
        if (!row.eof())
            for (int field = 0; field < row.fieldCount(); ++field)
                fields[row.fieldInfo(field).name] = row.value(field);
        return fields;
    }

    void expectFigure(qint32 item, const QString& date, const QString& cost, const Figure& expected)
    {
        SCOPED_TRACE(cost.toStdString());
        const DateTime day = statsField(item, date).toDate().datePart();
        if (expected.day == 0)
            EXPECT_LE(day.year(), 1900);
        else
            EXPECT_EQ(day, at(2012, 3, expected.day));
        EXPECT_NEAR(statsField(item, cost).toDouble(), expected.cost, 1e-9);
    }
};

TEST_P(PriceHistory, KeepsWhatWasPaidThroughPostingUnpostingAndPostingAgain)
{
    const auto& [c, method] = GetParam();
    setCompanyCostMethod(method.method);
    const FlourAndDough made =
        addFlourAndDough({{QStringLiteral("Period Type"), Value(QStringLiteral("Monthly"))}});
    const qint32 lager = addItem({{QStringLiteral("Period Type"), Value(QStringLiteral("Monthly"))},
                                  {QStringLiteral("Pur Unit Cost"), Value(31.20)}},
                                 24);
    const qint32 vodka = addItem({{QStringLiteral("Period Type"), Value(QStringLiteral("Monthly"))},
                                  {QStringLiteral("Pur Unit Cost"), Value(288.0)},
                                  {QStringLiteral("Discount Percent"), Value(2.0f)}},
                                 6);
    const qint32 wine = addItem({{QStringLiteral("Period Type"), Value(QStringLiteral("Monthly"))},
                                 {QStringLiteral("Pur Unit Cost"), Value(40.0)}},
                                4);
    const qint32 item = c.stock == Stock::Lager   ? lager
                        : c.stock == Stock::Vodka ? vodka
                        : c.stock == Stock::Wine  ? wine
                                                  : made.dough;

    int day = 0;
    ListRef last;
    State before;
    for (const Posted& posted : c.postings) {
        std::vector<ListLine> lines;
        for (const Line& line : posted.lines)
            lines.push_back(lineOf(item, line.quantity, line.unitCost, line.unitType));
        ++day;
        before = state();
        last = addList(QString::fromLatin1(posted.type), at(2012, 3, day), lines);
        post(last, at(2012, 3, day, 9));
    }

    const bool receipts = c.stock != Stock::Dough;
    const auto check = [&](const Figure& second, const Figure& third) {
        if (receipts) {
            expectFigure(item, QStringLiteral("Last Purch Date"), QStringLiteral("Last Purch Cost"), c.last);
            expectFigure(item, QStringLiteral("2nd Last Purch Date"), QStringLiteral("2nd Last Purch Cost"),
                         second);
            expectFigure(item, QStringLiteral("3rd Last Purch Date"), QStringLiteral("3rd Last Purch Cost"),
                         third);
            expectFigure(item, QStringLiteral("High Purch Date"), QStringLiteral("High Purch Cost"), c.high);
            expectFigure(item, QStringLiteral("Low Purch Date"), QStringLiteral("Low Purch Cost"), c.low);
            EXPECT_EQ(statsField(item, QStringLiteral("First Purch Date")).toDate().datePart(),
                      at(2012, 3, c.firstPurchaseDay));
            EXPECT_EQ(statsField(item, QStringLiteral("Last Recpt Date")).toDate().datePart(),
                      at(2012, 3, c.lastReceiptDay));
            EXPECT_EQ(statsField(item, QStringLiteral("Last Recpt Quantity")).toDouble(),
                      c.lastReceiptQuantity);
            EXPECT_EQ(statsField(item, QStringLiteral("Last Recpt Value")).toCurrency(),
                      money(c.lastReceiptValue));
            EXPECT_EQ(statsField(item, QStringLiteral("Receipts Qty YTD")).toDouble(), c.quantity);
            EXPECT_EQ(statsField(item, QStringLiteral("Purchases Val YTD")).toCurrency(), money(c.value));
        } else {
            expectFigure(item, QStringLiteral("Last Prodctn Date"), QStringLiteral("Last Prodctn Cost"),
                         c.last);
            expectFigure(item, QStringLiteral("First Prodctn Date"), QStringLiteral("First Prodctn Cost"),
                         c.last);
            expectFigure(item, QStringLiteral("High Prodctn Date"), QStringLiteral("High Prodctn Cost"),
                         c.high);
            expectFigure(item, QStringLiteral("Low Prodctn Date"), QStringLiteral("Low Prodctn Cost"), c.low);
            EXPECT_EQ(statsField(item, QStringLiteral("Production Qty YTD")).toDouble(), c.quantity);
            EXPECT_EQ(statsField(item, QStringLiteral("Production Val YTD")).toCurrency(), money(c.value));
        }
    };
    {
        SCOPED_TRACE("posted");
        check(c.second, c.third);
    }
    const std::map<QString, Value> posted = statsRow(item);

    // Unposted, the last list takes its amounts out of every total again; the price history is as
    // the earlier lists left it.
    unpost(last);
    expectSameState(before, state());
    {
        SCOPED_TRACE("unposted");
        if (receipts)
            expectFigure(item, QStringLiteral("Last Purch Date"), QStringLiteral("Last Purch Cost"), c.last);
        else
            expectFigure(item, QStringLiteral("Last Prodctn Date"), QStringLiteral("Last Prodctn Cost"),
                         c.last);
    }

    // Posted again, the statistics are those of the first posting, field for field.
    post(last, at(2012, 3, day, 9));
    {
        SCOPED_TRACE("posted again");
        if (c.lastIsAPurchase)
            check(c.last, c.second);
        else
            check(c.second, c.third);
    }
    if (!c.lastIsAPurchase) {
        EXPECT_EQ(statsRow(item), posted);
    }
}

std::string caseName(const testing::TestParamInfo<Param>& info)
{
    const auto& [c, method] = info.param;
    return std::string(c.name) + "_" + method.name;
}

INSTANTIATE_TEST_SUITE_P(CasesByCostMethod, PriceHistory,
                         testing::Combine(testing::ValuesIn(cases), testing::ValuesIn(costMethods)),
                         caseName);

} // namespace

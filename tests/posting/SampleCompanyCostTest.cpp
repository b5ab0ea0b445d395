// The sample company's weekly cost percentages as a manager reads them in the key ratios, against the
// same figures worked out by hand from its lists, counts and recipes: the actual cost from the counts
// and the deliveries, the ideal cost from each sale's recipe costed at the ingredients' costs of the
// sale's day. Nothing here goes through the key ratio or costing code: the file is read with SQLite.

#include <iterator>
#include <map>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <QStringList>

#include "SampleCompanyFiles.h"

namespace {

using namespace sampletest;

constexpr int weeks = 13;

struct Item {
    QString reportClass;
    int type = 0;
    double stockPerPurchase = 1;
    double lcdPerStock[3] = {0, 0, 0}; // weight, volume, unit; a batch's recipe totals
    double yield = 100;                // a purchased item's yield, a batch's production yield
    double servings = 1;
    double netPerGross = 1; // what is left of a cost after discount and surcharge
};

struct RecipeLine {
    qint32 ingredient = 0;
    int measure = 0; // 0 weight, 1 volume, 2 unit
    double quantity = 0;
};

// The fields of a query's rows.
std::vector<QStringList> table(const RawFile& file, const QString& sql)
{
    std::vector<QStringList> rows;
    for (const QString& row : file.rows(sql))
        rows.push_back(row.split(u'|'));
    return rows;
}

double number(const QString& field)
{
    return field == u"<null>" ? 0 : field.toDouble();
}

// The history's day of a date: 0 the opening count's Sunday, 91 the last count's.
const QString dayOf = QStringLiteral("CAST(julianday(date(%1)) - julianday('2023-10-01') AS INTEGER)");

class SampleCompanyCosts : public testing::Test {
protected:
    static void SetUpTestSuite() { s_hand = new ByHand(RawFile(sampleCompanyFile())); }
    static void TearDownTestSuite() { delete s_hand; }

    // Everything worked out by hand, read once.
    struct ByHand {
        std::map<qint32, Item> items;
        std::map<qint32, std::vector<RecipeLine>> recipes;
        std::map<int, std::map<qint32, double>> counts;             // day, item: the count's value
        std::map<qint32, std::map<int, double>> costs;              // item, day: net cost per purchase unit
        std::vector<std::tuple<int, qint32, double>> receipts;      // day, item, value
        std::vector<std::tuple<int, qint32, double, double>> sales; // day, item, quantity, value

        explicit ByHand(const RawFile& file)
        {
            for (const QStringList& row :
                 table(file,
                       "SELECT [Record Number], [Report Class], [New File Type], [Stk To Pur Conv], "
                       "[Wgt LCD To Stk Conv], [Vol LCD To Stk Conv], [Unit LCD To Stk Conv], "
                       "[Yield Percent], [Prod Yield Percent], [Recipe Servings], [Discount Percent], "
                       "[Surcharge Percent], [Recipe Total Wgt LCD], [Recipe Total Vol LCD] FROM Items")) {
                Item item;
                item.reportClass = row[1];
                item.type = int(number(row[2]));
                item.stockPerPurchase = number(row[3]) > 0 ? number(row[3]) : 1;
                for (int measure = 0; measure < 3; ++measure)
                    item.lcdPerStock[measure] = number(row[4 + measure]);
                // A batch's LCD units are what its lines add up to, before its production yield.
                if (item.type == 3 || item.type == 4)
                    for (int measure = 0; measure < 2; ++measure)
                        item.lcdPerStock[measure] = number(row[12 + measure]);
                const double yield = number(row[item.type == 3 || item.type == 4 ? 8 : 7]);
                item.yield = yield > 0 ? yield : 100;
                item.servings = number(row[9]) > 0 ? number(row[9]) : 1;
                item.netPerGross = 1 - number(row[10]) / 100 + number(row[11]) / 100;
                items[row[0].toInt()] = item;
            }
            for (const QStringList& row :
                 table(file,
                       "SELECT [List Number], [Item Record Number], [Weight LCD Quantity], [Volume LCD "
                       "Quantity], [Unit LCD Quantity] FROM Recipes ORDER BY [List Number], [Line Number]")) {
                RecipeLine line;
                line.ingredient = row[1].toInt();
                for (int measure = 0; measure < 3; ++measure)
                    if (number(row[2 + measure]) != 0) {
                        line.measure = measure;
                        line.quantity = number(row[2 + measure]);
                    }
                recipes[row[0].toInt()].push_back(line);
            }
            for (const QStringList& row :
                 table(file,
                       QStringLiteral("SELECT h.Type, %1, b.[Item Record Number], b.Quantity, b.[Unit Cost], "
                                      "b.[Extended Amt] FROM [List Bodies] b JOIN [List Headers] h ON h.Type "
                                      "= b.Type AND h.[Serial Number] = b.[Serial Number] WHERE h.[Posted "
                                      "Status] = 1 ORDER BY h.[Posting Date & Time]")
                           .arg(dayOf.arg(QStringLiteral("h.[Date]"))))) {
                const int day = row[1].toInt();
                const qint32 item = row[2].toInt();
                const double quantity = number(row[3]);
                const double unitCost = number(row[4]);
                const double value = number(row[5]);
                // Counts and deliveries are entered at the vendor's price, before discount and
                // surcharge: a count per stock unit, a delivery per purchase unit. What they are
                // worth is net of both.
                const double net = items[item].netPerGross;
                if (row[0] == u"OH") {
                    counts[day][item] = value * net;
                    if (!costs[item].count(day))
                        costs[item][day] = unitCost * items[item].stockPerPurchase * net;
                } else if (row[0] == u"RE") {
                    receipts.emplace_back(day, item, value * net);
                    costs[item][day] = unitCost * net;
                } else if (row[0] == u"SS") {
                    sales.emplace_back(day, item, quantity, value);
                }
            }
        }

        double costOn(qint32 item, int day) const
        {
            const std::map<int, double>& byDay = costs.at(item);
            auto found = byDay.upper_bound(day);
            return found == byDay.begin() ? byDay.begin()->second : std::prev(found)->second;
        }

        // What one LCD unit of the measure costs on the day: a purchased item's net cost at its yield,
        // a batch's recipe at its production yield.
        double lcdCost(qint32 number, int measure, int day) const
        {
            const Item& item = items.at(number);
            const double cost =
                item.type == 3 || item.type == 4 ? recipeCost(number, day) : costOn(number, day);
            return cost / (item.lcdPerStock[measure] * item.stockPerPurchase) * 100 / item.yield;
        }

        double recipeCost(qint32 recipe, int day) const
        {
            double cost = 0;
            for (const RecipeLine& line : recipes.at(recipe))
                cost += line.quantity * lcdCost(line.ingredient, line.measure, day);
            return cost;
        }

        // A sale's cost: a menu item's recipe for one serving, a stock item's net cost per stock unit.
        double saleCost(qint32 number, int day) const
        {
            const Item& item = items.at(number);
            return item.type == 2 ? recipeCost(number, day) / item.servings
                                  : costOn(number, day) / item.stockPerPurchase;
        }

        struct Week {
            double sales = 0, actual = 0, ideal = 0;
        };
        // The week's sales, the cost of what the counts say was used (the purchased items' opening count
        // plus deliveries less closing count, and the change of the batches' stock), and the ideal cost.
        Week week(int number, const QString& reportClass) const
        {
            const int opening = 7 * (number - 1);
            const int closing = 7 * number;
            Week week;
            for (const auto& [item, it] : items) {
                if (it.reportClass != reportClass || !(it.type <= 1 || it.type == 4))
                    continue;
                const auto valueOf = [&](int day) {
                    const auto found = counts.at(day).find(item);
                    return found == counts.at(day).end() ? 0.0 : found->second;
                };
                week.actual += valueOf(opening) - valueOf(closing);
            }
            for (const auto& [day, item, value] : receipts)
                if (day > opening && day <= closing && items.at(item).reportClass == reportClass)
                    week.actual += value;
            for (const auto& [day, item, quantity, value] : sales)
                if (day > opening && day <= closing && items.at(item).reportClass == reportClass) {
                    week.sales += value;
                    week.ideal += quantity * saleCost(item, day);
                }
            return week;
        }
    };
    static ByHand* s_hand;

    // The key ratio's numerator and denominator, week by week.
    static std::map<int, std::pair<double, double>> keyRatioWeeks(const QString& name)
    {
        std::map<int, std::pair<double, double>> byWeek;
        for (const QStringList& row :
             table(RawFile(sampleCompanyFile()),
                   QStringLiteral(
                       "SELECT (%1 + 6) / 7, sum(a.[Periodic Val On Hand]), sum(a.[Perpetual Val On "
                       "Hnd]) FROM [Activity File] a JOIN [Key Ratios] k ON k.Number = a.[Item Record "
                       "Number] WHERE a.Type = 'KR' AND k.Name = '%2' GROUP BY 1")
                       .arg(dayOf.arg(QStringLiteral("a.[Posting Date & Time]")), name)))
            byWeek[row[0].toInt()] = {number(row[1]), number(row[2])};
        return byWeek;
    }
};

SampleCompanyCosts::ByHand* SampleCompanyCosts::s_hand = nullptr;

// The key ratio setup wizard's actual and ideal cost ratios of each class the sample sells.
struct ClassRatios {
    const char* reportClass;
    const char* actual;
    const char* ideal;
};
constexpr ClassRatios classRatios[] = {
    {"Food", "Food Cost- Act.: Food", "Food Cst- Ideal: Food"},
    {"Liquor", "Bev. Cost- Act.: Liquor", "Bev. Cst- Ideal: Liquor"},
    {"Beer", "Bev. Cost- Act.: Beer", "Bev. Cst- Ideal: Beer"},
    {"Wine", "Bev. Cost- Act.: Wine", "Bev. Cst- Ideal: Wine"},
    {"Beverage", "Bev. Cost- Act.: Beverage", "Bev. Cst- Ideal: Beverage"},
};

// Each week's cost percentages of each class in the key ratio totals are what the counts, the deliveries
// and the recipes give, to a hundredth of a point.
TEST_F(SampleCompanyCosts, TheWeeksCostOfEachClassIsWhatTheCountsAndRecipesSay)
{
    for (const ClassRatios& c : classRatios) {
        const auto actual = keyRatioWeeks(QString::fromLatin1(c.actual));
        const auto ideal = keyRatioWeeks(QString::fromLatin1(c.ideal));
        for (int week = 1; week <= weeks; ++week) {
            SCOPED_TRACE(testing::Message() << c.reportClass << " week " << week);
            const ByHand::Week hand = s_hand->week(week, QString::fromLatin1(c.reportClass));
            ASSERT_GT(hand.sales, 0);
            ASSERT_TRUE(actual.count(week) && ideal.count(week));
            EXPECT_NEAR(actual.at(week).second, hand.sales, 0.005);
            EXPECT_NEAR(ideal.at(week).second, hand.sales, 0.005);
            EXPECT_NEAR(100 * actual.at(week).first / actual.at(week).second, 100 * hand.actual / hand.sales,
                        0.01);
            EXPECT_NEAR(100 * ideal.at(week).first / ideal.at(week).second, 100 * hand.ideal / hand.sales,
                        0.01);
        }
    }
}

// Over the thirteen weeks each class's actual cost % comes within a point of its ideal: what a class's
// recipes take (the cocktails' garnish and the mix's seasonings included) is bought, counted and costed
// in the class itself.
TEST_F(SampleCompanyCosts, EachClassActualCostIsWithinAPointOfItsIdeal)
{
    const auto percent = [](const std::map<int, std::pair<double, double>>& byWeek) {
        double cost = 0, sales = 0;
        for (const auto& [week, totals] : byWeek)
            if (week >= 1 && week <= weeks) {
                cost += totals.first;
                sales += totals.second;
            }
        return sales > 0 ? 100 * cost / sales : 0.0;
    };
    for (const ClassRatios& c : classRatios) {
        SCOPED_TRACE(c.reportClass);
        const double ideal = percent(keyRatioWeeks(QString::fromLatin1(c.ideal)));
        EXPECT_GT(ideal, 0);
        EXPECT_NEAR(percent(keyRatioWeeks(QString::fromLatin1(c.actual))), ideal, 1);
    }
}

// A vendor that keeps its prices has its items delivered and counted at them all along: posting takes a
// delivery's discount and surcharge off once, as the delivery is entered at the vendor's price, and the
// item's price stays what it was. (The produce house prices by the week's market.)
TEST_F(SampleCompanyCosts, ItemsOfAVendorThatKeepsItsPricesAreDeliveredAndCountedAtThem)
{
    const RawFile file(sampleCompanyFile());
    EXPECT_GT(
        file.number("SELECT count(*) FROM Items WHERE [Vendor ID] <> 'GREENVAL' AND [New File Type] = 0 "
                    "AND ([Discount Percent] > 0 OR [Surcharge Percent] > 0)"),
        0);
    EXPECT_EQ(
        file.rows("SELECT i.[Item Name], b.Type, count(DISTINCT b.[Unit Cost]) FROM [List Bodies] b JOIN "
                  "Items i ON i.[Record Number] = b.[Item Record Number] WHERE b.Type IN ('OH', 'RE') AND "
                  "i.[Vendor ID] <> 'GREENVAL' AND i.[New File Type] = 0 GROUP BY 1, 2 HAVING "
                  "count(DISTINCT b.[Unit Cost]) > 1")
            .join(u'\n')
            .toStdString(),
        "");
}

// No day's key ratio totals come to less than nothing: the opening count is stock, not usage.
TEST_F(SampleCompanyCosts, NoDaysKeyRatioTotalIsNegative)
{
    EXPECT_EQ(
        RawFile(sampleCompanyFile())
            .rows("SELECT [Item Record Number], date([Posting Date & Time]), sum([Periodic Val On Hand]), "
                  "sum([Perpetual Val On Hnd]) FROM [Activity File] WHERE Type = 'KR' GROUP BY 1, 2 HAVING "
                  "sum([Periodic Val On Hand]) < 0 OR sum([Perpetual Val On Hnd]) < 0"),
        QStringList());
    EXPECT_EQ(
        RawFile(sampleCompanyFile())
            .rows("SELECT [Item Record Number], Quantity, Value FROM [Activity File] WHERE Type = 'US' AND "
                  "date([Posting Date & Time]) = '2023-10-01' AND (Quantity <> 0 OR Value <> 0)"),
        QStringList());
}

} // namespace

#include <optional>

#include <gtest/gtest.h>

#include "PostingFixture.h"

// Posting one line: its quantity and cost in purchase units, its value, and its item's balances.
namespace {

using namespace vesk;

class LinePosting : public PostingTest {
protected:
    // An item whose latest record, on 3/1/2012, left periodic 3 / 30.00 and perpetual 5 / 40.00.
    qint32 itemWithHistory(const Fields& fields, double stockPerCase = 1)
    {
        const qint32 item = addItem(fields, stockPerCase);
        addActivity(historyRow(item, at(2012, 3, 1, 10), 10000, "RE", 3, 30, 3, 30, 5, 40));
        return item;
    }
    // The record the posting on 3/3 wrote.
    ActivityRow postedRow(qint32 item, const QString& type)
    {
        std::vector<ActivityRow> found;
        for (const ActivityRow& row : activityOf(item))
            if (row.type == type && row.time > at(2012, 3, 2))
                found.push_back(row);
        EXPECT_EQ(found.size(), 1u) << "records of type " << type.toStdString();
        return found.empty() ? ActivityRow() : found.front();
    }
};

TEST_F(LinePosting, ALineBecomesARecordInPurchaseUnitsWithItsValueAndBalances)
{
    using F = Fields;
    const Value menuItem = Value(qint16(2));
    struct Expected {
        const char* type;
        double quantity;
        double value;
        double periodicQty, periodicVal, perpetualQty, perpetualVal;
    };
    struct Case {
        const char* name;
        const char* listType;
        F item;
        double stockPerCase;
        F listTypeFields;
        ListLine line;
        Expected expected;
        std::vector<ListLine> moreLines = {}; // more lines of the item on the list
        bool underEachCostMethod = false;     // posted under each of the company's cost methods
    };
    auto line = [](double quantity, const char* unit, double unitCost, std::optional<double> extended = {}) {
        ListLine l = lineOf(0, quantity, unitCost, unit);
        if (extended)
            l.extendedAmt = money(*extended);
        return l;
    };
    const F noFields;
    // A stock item bought and counted by the pound, weighed in containers of 2 oz, 16 oz to its use unit
    // and its pound: a container is an eighth of a pound.
    const F weighedIn2OzContainers{{"File Type", "2"},
                                   {"Purchase Unit", "Pound"},
                                   {"Use Measure WVU Type", "W"},
                                   {"Container Wts Unit", "Ounce"},
                                   {"Empty Container Wt Qty", 2.0},
                                   {"Use LCD Conv", 16.0}};
    const Case cases[] = {
        {"a receipt of 2 cases at 24.00",
         "RE",
         noFields,
         1,
         noFields,
         line(2, "P", 24),
         {"RE", 2, 48, 5, 78, 7, 88}},
        {"6 stock units at 1.50, 4 to the case",
         "RE",
         noFields,
         4,
         noFields,
         line(6, "I", 1.5),
         {"RE", 1.5, 9, 4.5, 39, 6.5, 49}},
        {"a sale of 3 at 5.00 of an item costing 1.20",
         "SS",
         {{"Pur Unit Cost", 1.2}},
         1,
         noFields,
         line(3, "S", 5),
         {"SS", 3, 15, 3, 30, 2, 36.4}},
        // A financial item costs a share of what it sells for: 30% of the 15.00.
        {"a financial item sold",
         "SS",
         {{"New File Type", Value(qint16(5))}, {"Financial Cost Perc", 30.0f}},
         1,
         noFields,
         line(3, "S", 5),
         {"SS", 3, 15, 3, 30, 2, 35.5}},
        // Bought by the case of 20 at 30.00, sold by the bottle at 5.00: 12 bottles sold are 0.6 of a
        // case, which cost 18.00.
        {"12 bottles sold, 20 to the case",
         "SS",
         {{"Pur Unit Cost", 30.0}},
         20,
         noFields,
         line(12, "S", 5),
         {"SS", 0.6, 60, 3, 30, 4.4, 22}},
        {"12 bottles sold at the item's price",
         "SS",
         {{"Pur Unit Cost", 30.0}, {"Selling Price", 5.0}},
         20,
         {{"Value Source", qint16(0)}},
         line(12, "S", 0),
         {"SS", 0.6, 60, 3, 30, 4.4, 22}},
        {"a whole case sold at the item's price",
         "SS",
         {{"Pur Unit Cost", 30.0}, {"Selling Price", 5.0}},
         20,
         {{"Value Source", qint16(0)}},
         line(1, "P", 0),
         {"SS", 1, 100, 3, 30, 4, 10}},
        {"a menu item sold",
         "SS",
         {{"New File Type", menuItem}},
         1,
         noFields,
         line(3, "S", 5),
         {"SP", 3, 15, 3, 30, 5, 40}},
        {"a menu item transferred",
         "TS",
         {{"New File Type", menuItem}},
         1,
         noFields,
         line(3, "P", 5),
         {"TP", 3, 15, 3, 30, 5, 40}},
        {"a menu item wasted",
         "WS",
         {{"New File Type", menuItem}},
         1,
         noFields,
         line(3, "P", 5),
         {"WP", 3, 15, 3, 30, 5, 40}},
        // Stock wasted or transferred at no cost leaves at its worth, but a financial item's cost is a
        // share of a value, not what a unit is worth: it stays at 0 under every cost method, though its
        // last cost is 2.00 and its balance says 10.00 (periodic) or 8.00 (perpetual) a unit.
        {"a financial item wasted at no cost",
         "WS",
         {{"New File Type", Value(qint16(5))}, {"Financial Cost Perc", 30.0f}, {"Pur Unit Cost", 2.0}},
         1,
         noFields,
         line(2, "P", 0),
         {"WS", 2, 0, 3, 30, 3, 40},
         {},
         true},
        {"a financial item transferred at no cost",
         "TS",
         {{"New File Type", Value(qint16(5))}, {"Financial Cost Perc", 30.0f}, {"Pur Unit Cost", 2.0}},
         1,
         noFields,
         line(2, "P", 0),
         {"TS", 2, 0, 1, 30, 3, 40},
         {},
         true},
        {"a transfer out", "TS", noFields, 1, noFields, line(2, "P", 4), {"TS", 2, 8, 1, 22, 3, 32}},
        {"a waste of stock", "WS", noFields, 1, noFields, line(2, "P", 4), {"WS", 2, 8, 3, 30, 3, 32}},
        {"a count", "OH", noFields, 1, noFields, line(8, "P", 5), {"OH", 8, 40, 8, 40, 8, 40}},
        {"a production", "PR", noFields, 1, noFields, line(2, "P", 4), {"PR", 2, 8, 5, 38, 7, 48}},
        {"an order", "PO", noFields, 1, noFields, line(4, "P", 2), {"OR", 4, 8, 3, 30, 5, 40}},
        {"a gross cost net of the item's discount",
         "RE",
         {{"Discount Percent", 10.0f}},
         1,
         noFields,
         line(10, "P", 10),
         {"RE", 10, 90, 13, 120, 15, 130}},
        {"a list of net costs",
         "RE",
         {{"Discount Percent", 10.0f}},
         1,
         {{"Net Cost", true}},
         line(10, "P", 10),
         {"RE", 10, 100, 13, 130, 15, 140}},
        {"valued at the item's last cost",
         "RE",
         {{"Pur Unit Cost", 2.5}},
         1,
         {{"Value Source", qint16(0)}},
         line(4, "P", 99),
         {"RE", 4, 10, 7, 40, 9, 50}},
        {"valued at the line's amount",
         "RE",
         noFields,
         1,
         {{"Value Source", qint16(2)}},
         line(4, "P", 1, 7.77),
         {"RE", 4, 7.77, 7, 37.77, 9, 47.77}},
        {"a bottle count with 2 opened bottles weighing 40",
         "BC",
         {{"Pur Unit Cost", 10.0}, {"Dead Bottle Wgt", 8.0}, {"Full Bottle Wgt", 33.0}},
         1,
         noFields,
         line(3, "I", 2, 40),
         {"OH", 3.96, 39.6, 3.96, 39.6, 3.96, 39.6}},
        {"opened bottles lighter than empty ones",
         "BC",
         {{"Pur Unit Cost", 10.0}, {"Dead Bottle Wgt", 8.0}, {"Full Bottle Wgt", 33.0}},
         1,
         noFields,
         line(3, "I", 2, 15),
         {"OH", 3, 30, 3, 30, 3, 30}},
        {"a weighed count less its containers",
         "OH",
         weighedIn2OzContainers,
         1,
         noFields,
         line(5, "P", 4),
         {"OH", 4.875, 19.5, 4.875, 19.5, 4.875, 19.5}},
        // Each line is one container weighed: 10 less 2 containers of 2 oz (an eighth of a case each).
        {"a weighed count on two lines less a container each",
         "OH",
         weighedIn2OzContainers,
         1,
         noFields,
         line(5, "P", 4),
         {"OH", 9.75, 39, 9.75, 39, 9.75, 39},
         {line(5, "P", 4)}},
        // A container off each line at the line's cost: 4.875 at 4.00 and 2.875 at 6.00.
        {"a weighed count on two lines at two costs",
         "OH",
         weighedIn2OzContainers,
         1,
         noFields,
         line(5, "P", 4),
         {"OH", 7.75, 36.75, 7.75, 36.75, 7.75, 36.75},
         {line(3, "P", 6)}},
        {"a sold item's containers are not weighed",
         "OH",
         {{"File Type", "3"},
          {"Use Measure WVU Type", "W"},
          {"Container Wts Unit", "Ounce"},
          {"Empty Container Wt Qty", 2.0}},
         1,
         noFields,
         line(5, "P", 4),
         {"OH", 5, 20, 5, 20, 5, 20}},
    };
    const std::vector<qint16> lastCostOnly{0};
    const std::vector<qint16> everyCostMethod{0, 1, 2, 3};
    for (const Case& c : cases) {
        for (const qint16 costMethod : c.underEachCostMethod ? everyCostMethod : lastCostOnly) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(costMethod);
            setCompanyCostMethod(costMethod);
            const QString listType = QString::fromLatin1(c.listType);
            const qint32 item = itemWithHistory(c.item, c.stockPerCase);
            F saved;
            for (const auto& [field, value] : c.listTypeFields) {
                saved.emplace_back(field, listTypeField(listType, field));
                setListTypeField(listType, field, value);
            }
            std::vector<ListLine> lines{c.line};
            lines.insert(lines.end(), c.moreLines.begin(), c.moreLines.end());
            for (ListLine& l : lines)
                l.item = item;
            post(addList(listType, at(2012, 3, 3), lines), at(2012, 3, 3, 10));
            for (const auto& [field, value] : saved)
                setListTypeField(listType, field, value);

            const ActivityRow row = postedRow(item, QString::fromLatin1(c.expected.type));
            EXPECT_DOUBLE_EQ(row.quantity, c.expected.quantity);
            EXPECT_EQ(row.value, money(c.expected.value));
            EXPECT_DOUBLE_EQ(row.periodicQty, c.expected.periodicQty);
            EXPECT_EQ(row.periodicVal, money(c.expected.periodicVal));
            EXPECT_DOUBLE_EQ(row.perpetualQty, c.expected.perpetualQty);
            EXPECT_EQ(row.perpetualVal, money(c.expected.perpetualVal));
            EXPECT_EQ(row.transaction, c.moreLines.empty() ? 10000 : 10000 * (lines.size() + 1));
        }
    }
}

TEST_F(LinePosting, CostsOfTheRecordAreTheLinesAndTheItemsInPurchaseUnits)
{
    // A case of 4 at 8.00 last cost (net of 25% off), sold at 3.00 a unit.
    const qint32 item = itemWithHistory({{QStringLiteral("Pur Unit Cost"), 8.0},
                                         {QStringLiteral("Discount Percent"), 25.0f},
                                         {QStringLiteral("Selling Price"), 3.0}},
                                        4);
    const ListLine receipt = lineOf(item, 6, 1.5, "I");
    setListTypeField(QStringLiteral("RE"), QStringLiteral("Net Cost"), Value(true));
    post(addList(QStringLiteral("RE"), at(2012, 3, 3), {receipt}), at(2012, 3, 3, 10));

    const ActivityRow row = postedRow(item, QStringLiteral("RE"));
    EXPECT_EQ(row.costOrPrice1, 6); // the line's cost per case
    EXPECT_EQ(row.costOrPrice2, 3); // the selling price as the item keeps it
    EXPECT_DOUBLE_EQ(row.quantity, 1.5);

    // A sale's price is that of its quantity: 2 units sold are half a case, at 12.00 a case.
    post(addList(QStringLiteral("SS"), at(2012, 3, 4), {lineOf(item, 2, 3, "S")}), at(2012, 3, 4, 22));
    const ActivityRow sale = postedRow(item, QStringLiteral("SS"));
    EXPECT_EQ(sale.costOrPrice2, 12);
    EXPECT_DOUBLE_EQ(sale.quantity, 0.5);
    EXPECT_EQ(sale.value, money(6));
}

TEST_F(LinePosting, ActivitySettingsSwitchTheItemAndPostOneOrNothing)
{
    struct Case {
        const char* logical;
        double quantity;
        const char* status;
    };
    const Case cases[] = {{"N", 0, "2"}, {"Y", 1, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logical);
        const qint32 item = itemWithHistory({{QStringLiteral("Activity Status"), QStringLiteral("9")}});
        ListLine line = lineOf(item, 5);
        line.logical = QString::fromLatin1(c.logical);
        post(addList(QStringLiteral("AG"), at(2012, 3, 3), {line}), at(2012, 3, 3, 10));
        const ActivityRow row = postedRow(item, QStringLiteral("AG"));
        EXPECT_EQ(row.quantity, c.quantity);
        EXPECT_EQ(row.value, Currency());
        EXPECT_EQ(row.costOrPrice1, 0);
        EXPECT_EQ(row.perpetualQty, 5);
        EXPECT_EQ(itemField(item, QStringLiteral("Activity Status")).toText(), QString::fromLatin1(c.status));
    }
}

} // namespace

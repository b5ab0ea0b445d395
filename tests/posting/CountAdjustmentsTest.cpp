#include <optional>

#include <gtest/gtest.h>

#include "PostingFixture.h"

// A count line writes, under its own key and before its own record, the stock adjustment (SA: counted
// minus the book balance) and the usage since the previous count (US).
namespace {

using namespace vesk;

const DateTime CountDay = at(2012, 3, 6);

// Counts are posted at 23:59:00 of their day, and each later one of the day a second after.
bool atCountTime(const ActivityRow& row)
{
    return row.time.datePart() == CountDay && row.time.hour() == 23 && row.time.minute() == 59;
}

class CountAdjustments : public PostingTest {
protected:
    // Rows whose value equals their quantity, with the perpetual balance after each.
    struct Past {
        const char* type;
        double quantity;
        double perpetual;
        int day; // of March 2012, negative for February
    };

    qint32 itemWith(const std::vector<Past>& history)
    {
        const qint32 item = addItem({{QStringLiteral("Pur Unit Cost"), 1.0}});
        for (const Past& p : history) {
            addActivity(historyRow(item, p.day > 0 ? at(2012, 3, p.day, 12) : at(2012, 2, -p.day, 12), 10000,
                                   p.type, p.quantity, p.quantity, p.perpetual, p.perpetual, p.perpetual,
                                   p.perpetual));
        }
        return item;
    }

    ListRef count(qint32 item, double quantity, double unitCost = 1)
    {
        const ListRef list = addList(QStringLiteral("OH"), CountDay, {lineOf(item, quantity, unitCost)});
        post(list, at(2012, 3, 6, 9));
        return list;
    }

    // The types of the records under the count's key, in their order.
    QStringList typesAtCount(qint32 item)
    {
        QStringList types;
        for (const ActivityRow& row : activityOf(item))
            if (atCountTime(row))
                types << row.type;
        return types;
    }

    std::optional<ActivityRow> atCount(qint32 item, const char* type)
    {
        for (const ActivityRow& row : activityOf(item))
            if (atCountTime(row) && row.type == QString::fromLatin1(type))
                return row;
        return std::nullopt;
    }
};

TEST_F(CountAdjustments, ACountWritesItsAdjustmentAndTheUsageSinceThePreviousCount)
{
    struct Case {
        const char* name;
        std::vector<Past> history;
        double counted;
        double adjustment; // quantity and value alike
        double usage;
    };
    const Case cases[] = {
        {"a count of 10 on a book of 12", {{"RE", 12, 12, 1}}, 10, -2, 2},
        // Written at zero too: a list posted later before the count may move them.
        {"a count equal to the book and no usage: both at zero", {{"RE", 12, 12, 1}}, 12, 0, 0},
        {"20 + 24 + 5 - 6 - 10 = 33, sales not counted",
         {{"OH", 20, 20, 1}, {"RE", 24, 44, 2}, {"PR", 5, 49, 3}, {"TS", 6, 43, 4}, {"SS", 30, 13, 5}},
         10,
         -3,
         33},
        {"the walk stops at the previous count",
         {{"OH", 50, 50, -1}, {"RE", 7, 57, -2}, {"OH", 20, 20, 1}, {"RE", 24, 44, 2}},
         10,
         -34,
         34},
        {"without an earlier count it runs over the whole history",
         {{"RE", 24, 24, 1}, {"PR", 5, 29, 2}, {"TS", 6, 23, 3}},
         10,
         -13,
         13},
        // Nothing moved its stock before: the count found what was there when the history began.
        {"an item's first count with no activity before it is its opening stock, not usage", {}, 10, 10, 0},
        {"nor do sales before it make usage", {{"SS", 4, -4, 1}}, 10, 14, 0},
        // What a first count finds beyond what came in was there before the history began.
        {"a first count finding more than came in: the excess is opening stock, no usage",
         {{"RE", 2, 2, 1}},
         5,
         3,
         0},
        {"nor after receipts, production and transfers", {{"RE", 4, 4, 1}, {"PR", 2, 6, 2}, {"TS", 1, 5, 3}}, 8, 3, 0},
        {"a first count finding all that came in used none of it", {{"RE", 2, 2, 1}}, 2, 0, 0},
        // Between two counts a count that finds more than came in is a counting error, shown as it is.
        {"a later count finding more than came in keeps its usage below zero",
         {{"OH", 2, 2, -1}, {"RE", 2, 4, 1}},
         5,
         1,
         -1},
    };
    // Each item's neighbour has a count and a receipt of its own that the walk must not reach.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        itemWith({{"OH", 500, 500, 1}, {"RE", 100, 600, 2}});
        const qint32 item = itemWith(c.history);
        itemWith({{"RE", 100, 100, 5}});
        count(item, c.counted);

        const std::optional<ActivityRow> adjustment = atCount(item, "SA");
        const std::optional<ActivityRow> usage = atCount(item, "US");
        ASSERT_TRUE(adjustment.has_value());
        ASSERT_TRUE(usage.has_value());
        EXPECT_DOUBLE_EQ(adjustment->quantity, c.adjustment);
        EXPECT_EQ(adjustment->value, money(c.adjustment));
        EXPECT_EQ(adjustment->perpetualQty, c.counted); // the count's balances
        EXPECT_DOUBLE_EQ(usage->quantity, c.usage);
        EXPECT_EQ(usage->value, money(c.usage));
        EXPECT_EQ(typesAtCount(item), (QStringList{"SA", "US", "OH"}));
        EXPECT_EQ(atCount(item, "OH")->quantity, c.counted);
    }
}

TEST_F(CountAdjustments, AFirstCountHasNoUsageValueWithoutAUsageQuantityAndNoneBelowZero)
{
    struct Case {
        const char* name;
        double counted;
        double unitCost;
        double usageQuantity;
        double usageValue;
        double adjustmentValue;
    };
    // 2 cases of flour came in at 16.00.
    const Case cases[] = {
        {"5 cases counted at 16.00: 3 cases of opening stock", 5, 16, 0, 0, 48},
        {"1.5 cases counted at 16.00: half a case used", 1.5, 16, 0.5, 8, -8},
        // Valued at a dearer cost than came in, the count finds more value than the receipt brought.
        {"1.9 cases counted at 18.00: a tenth of a case used, at no cost", 1.9, 18, 0.1, 0, 2.2},
        // All that came in is found, at a cheaper cost: no case used, so no usage value either.
        {"2 cases counted at 15.00: nothing used", 2, 15, 0, 0, -2},
        {"2.5 cases counted at 12.00: half a case of opening stock, nothing used", 2.5, 12, 0, 0, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 flour = addItem({{QStringLiteral("Pur Unit Cost"), 16.0}});
        addActivity(historyRow(flour, at(2012, 3, 1, 12), 10000, "RE", 2, 32, 2, 32, 2, 32));
        count(flour, c.counted, c.unitCost);
        EXPECT_NEAR(atCount(flour, "US")->quantity, c.usageQuantity, 1e-9);
        EXPECT_EQ(atCount(flour, "US")->value, money(c.usageValue));
        EXPECT_NEAR(atCount(flour, "SA")->quantity, c.counted - 2, 1e-9);
        EXPECT_EQ(atCount(flour, "SA")->value, money(c.adjustmentValue));
        EXPECT_EQ(atCount(flour, "OH")->perpetualVal, money(c.counted * c.unitCost));
    }
}

// A receipt dated before an item's first count, posted after it, works the count's usage out again by
// the same rule; every record's balances, and the count's adjustment, follow.
TEST_F(CountAdjustments, AReceiptPostedBeforeAFirstCountWorksItsUsageOutAgainByTheSameRule)
{
    const qint32 flour = addItem({{QStringLiteral("Pur Unit Cost"), 16.0}});
    count(flour, 5, 16); // the opening stock: SA 5, no usage
    EXPECT_EQ(atCount(flour, "SA")->value, money(80));
    EXPECT_EQ(atCount(flour, "US")->quantity, 0);

    struct Step {
        const char* name;
        int day;
        double received;
        double adjustment; // quantity; at 16.00 each
        double usage;
    };
    const Step steps[] = {
        {"2 cases come in before it: 3 cases of opening stock", 2, 2, 3, 0},
        {"4 more: a case used", 3, 4, -1, 1},
    };
    double book = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        post(addList(QStringLiteral("RE"), at(2012, 3, step.day), {lineOf(flour, step.received, 16)}),
             at(2012, 3, step.day, 9));
        book += step.received;
        EXPECT_EQ(typesAtCount(flour), (QStringList{"SA", "US", "OH"}));
        EXPECT_DOUBLE_EQ(atCount(flour, "SA")->quantity, step.adjustment);
        EXPECT_EQ(atCount(flour, "SA")->value, money(step.adjustment * 16));
        EXPECT_DOUBLE_EQ(atCount(flour, "US")->quantity, step.usage);
        EXPECT_EQ(atCount(flour, "US")->value, money(step.usage * 16));
        // The receipts' running balances, and the count's, which stay what it found.
        double received = 0;
        for (const ActivityRow& row : activityOf(flour)) {
            if (row.type == u"RE") {
                received += row.quantity;
                EXPECT_DOUBLE_EQ(row.periodicQty, received);
                EXPECT_EQ(row.periodicVal, money(received * 16));
                EXPECT_DOUBLE_EQ(row.perpetualQty, received);
                EXPECT_EQ(row.perpetualVal, money(received * 16));
            } else {
                EXPECT_DOUBLE_EQ(row.perpetualQty, 5);
                EXPECT_EQ(row.perpetualVal, money(80));
                EXPECT_DOUBLE_EQ(row.periodicQty, 5);
                EXPECT_EQ(row.periodicVal, money(80));
            }
        }
        EXPECT_DOUBLE_EQ(received, book);
    }
}

TEST_F(CountAdjustments, ACountEqualToTheBookInQuantityKeepsTheDifferenceInValue)
{
    // 12 on the book at 1, counted 12 at 1.50.
    const qint32 item = itemWith({{"RE", 12, 12, 1}});
    count(item, 12, 1.5);
    ASSERT_TRUE(atCount(item, "SA").has_value());
    EXPECT_EQ(atCount(item, "SA")->quantity, 0);
    EXPECT_EQ(atCount(item, "SA")->value, money(6));
    EXPECT_EQ(atCount(item, "OH")->perpetualVal, money(18));
}

TEST_F(CountAdjustments, ARepostReplacesTheAdjustmentsInPlaceAndKeepsThemAtZero)
{
    const qint32 item = itemWith({{"RE", 12, 12, 1}});
    const ListRef list = count(item, 10); // SA -2, US 2
    setHeaderField(list, QStringLiteral("Posted Status"), Value(qint16(2)));
    setLineField(list, 10000, QStringLiteral("Quantity"), Value(12.0));
    setLineField(list, 10000, QStringLiteral("Repost Status"), Value(QStringLiteral("Y")));
    post(list, at(2012, 3, 20, 9));

    EXPECT_EQ(typesAtCount(item), (QStringList{"SA", "US", "OH"}));
    EXPECT_EQ(atCount(item, "SA")->quantity, 0);
    EXPECT_EQ(atCount(item, "US")->quantity, 0);
    EXPECT_EQ(atCount(item, "OH")->quantity, 12);
    EXPECT_EQ(atCount(item, "OH")->perpetualQty, 12);
}

TEST_F(CountAdjustments, AnAdjustmentFirstWrittenInARepostKeepsItsPlaceBeforeTheCount)
{
    // Counted 40 on a book of 40, 4 used since the count of 20; posted before every count kept its SA
    // and US, the count has no SA.
    const qint32 item = itemWith({{"OH", 20, 20, 1}, {"RE", 24, 44, 2}, {"SS", 4, 40, 3}});
    const ListRef list = count(item, 40);
    company.execute(
        QStringLiteral("DELETE FROM [Activity File] WHERE [Item Record Number] = ? AND [Type] = 'SA'"),
        {Value(item)}, db::OnRowError::Fail);
    ASSERT_EQ(typesAtCount(item), (QStringList{"US", "OH"}));

    // The count is corrected to 37: an SA of -3 appears, and the usage is 20 + 24 - 37.
    setHeaderField(list, QStringLiteral("Posted Status"), Value(qint16(2)));
    setLineField(list, 10000, QStringLiteral("Quantity"), Value(37.0));
    setLineField(list, 10000, QStringLiteral("Repost Status"), Value(QStringLiteral("Y")));
    post(list, at(2012, 3, 20, 9));
    EXPECT_EQ(typesAtCount(item), (QStringList{"SA", "US", "OH"}));
    EXPECT_EQ(atCount(item, "SA")->quantity, -3);
    EXPECT_EQ(atCount(item, "US")->quantity, 7);

    // A receipt of 5 before the count reaches the new SA, as it reaches the US.
    post(addList(QStringLiteral("RE"), at(2012, 3, 4), {lineOf(item, 5)}), at(2012, 3, 4, 9));
    EXPECT_EQ(atCount(item, "SA")->quantity, -8);
    EXPECT_EQ(atCount(item, "SA")->value, money(-8));
    EXPECT_EQ(atCount(item, "US")->quantity, 12);
    EXPECT_EQ(atCount(item, "OH")->perpetualQty, 37);
}

TEST_F(CountAdjustments, ACountPostedWithoutAdjustmentsGetsThemFromAListPostedBeforeIt)
{
    // Counted 12 on a book of 12 with no usage, posted before every count kept its SA and US.
    const qint32 item = itemWith({{"RE", 12, 12, 1}});
    count(item, 12);
    company.execute(QStringLiteral("DELETE FROM [Activity File] WHERE [Item Record Number] = ? AND [Type] IN "
                                   "('SA', 'US')"),
                    {Value(item)}, db::OnRowError::Fail);
    ASSERT_EQ(typesAtCount(item), (QStringList{"OH"}));

    // A receipt of 5 dated before the count: 5 more on the book than counted, 5 more used.
    const ListRef receipt = addList(QStringLiteral("RE"), at(2012, 3, 4), {lineOf(item, 5)});
    post(receipt, at(2012, 3, 4, 9));
    EXPECT_EQ(typesAtCount(item), (QStringList{"SA", "US", "OH"}));
    EXPECT_EQ(atCount(item, "SA")->quantity, -5);
    EXPECT_EQ(atCount(item, "SA")->value, money(-5));
    EXPECT_EQ(atCount(item, "US")->quantity, 5);
    EXPECT_EQ(atCount(item, "US")->value, money(5));
    EXPECT_EQ(atCount(item, "OH")->perpetualQty, 12);
}

} // namespace

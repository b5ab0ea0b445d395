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

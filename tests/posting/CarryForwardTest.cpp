#include <gtest/gtest.h>

#include "PostingFixture.h"

// A line posted before later records of its item: the change runs through them up to the next count,
// whose stock adjustment and usage move, and the item's average costs follow when no count stops it.
namespace {

using namespace vesk;

class CarryForward : public PostingTest {
protected:
    ActivityRow row(const DateTime& time, qint32 transaction, const char* type, double qty, double value,
                    double periodicQty, double periodicVal, double perpetualQty, double perpetualVal)
    {
        return historyRow(m_item, time, transaction, type, qty, value, periodicQty, periodicVal, perpetualQty,
                          perpetualVal);
    }

    // A receipt, a sale, a key-ratio total of the key ratio with the item's number, a count (SA, US,
    // OH under one key) and a receipt after it; the average costs stand at 99.
    void addHistory()
    {
        m_item = addItem({{QStringLiteral("Pur Unit Cost"), 1.0},
                          {QStringLiteral("Pur Unit Cost Prd"), 99.0},
                          {QStringLiteral("Pur Unit Cost Ppt"), 99.0}});
        for (const ActivityRow& r : {row(at(2012, 3, 1, 10), 10000, "RE", 10, 100, 10, 100, 10, 100),
                                     row(at(2012, 3, 5, 10), 10000, "SS", 2, 30, 10, 100, 8, 80),
                                     row(at(2012, 3, 7), 0, "KR", 0, 0, 1, 2, 3, 4),
                                     row(at(2012, 3, 10, 23, 59), 10000, "SA", -1, -10, 7, 70, 7, 70),
                                     row(at(2012, 3, 10, 23, 59), 10000, "US", 3, 30, 7, 70, 7, 70),
                                     row(at(2012, 3, 10, 23, 59), 10000, "OH", 7, 70, 7, 70, 7, 70),
                                     row(at(2012, 3, 12, 10), 10000, "RE", 5, 50, 12, 120, 12, 120)})
            addActivity(r);
    }

    void postLine(const char* listType, double quantity, double unitCost, const DateTime& day)
    {
        post(addList(QString::fromLatin1(listType), day, {lineOf(m_item, quantity, unitCost)}),
             at(day.year(), day.month(), day.day(), 10));
    }

    ActivityRow rowOn(const std::vector<ActivityRow>& rows, const DateTime& time, const char* type)
    {
        for (const ActivityRow& r : rows)
            if (r.time == time && r.type == QString::fromLatin1(type))
                return r;
        ADD_FAILURE() << "no " << type << " record at " << time.toIso().toStdString();
        return {};
    }

    qint32 m_item = 0;
};

TEST_F(CarryForward, AnEarlierLineMovesTheRecordsUpToTheNextCountAndItsAdjustments)
{
    struct Case {
        const char* name;
        const char* listType;
        double quantity;
        double unitCost;
        // The sale of 3/5 afterwards.
        double periodicQty, periodicVal, perpetualQty, perpetualVal;
        // The next count's stock adjustment and usage afterwards.
        double adjustmentQty, adjustmentVal, usageQty, usageVal;
    };
    const Case cases[] = {
        {"a receipt of 10 raises the usage by 10", "RE", 10, 1, 20, 110, 18, 90, -11, -20, 13, 40},
        // The count is the item's first: it finds 7 where nothing is left of what came in, its opening
        // stock, and its usage stops at 0; with no quantity used it has no value used either.
        {"a transfer of 10 lowers it by 10", "TS", 10, 1, 0, 90, -2, 70, 9, 0, 0, 0},
        {"a sale of 10 leaves it, and the adjustment moves against the perpetual balance", "SS", 10, 5, 10,
         100, -2, 70, 9, 0, 3, 30},
        // The new count's own usage is the receipt of 3/1 less its 6: 4 and 94. The next count's usage
        // then runs from the new count (6 down to 7 with only a sale between): 3 - 4 and 30 - 94.
        {"a new count takes the usage up to it from the next count", "OH", 6, 1, 6, 6, 4, -14, 3, 84, -1,
         -64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company.execute(QStringLiteral("DELETE FROM [Activity File]"));
        addHistory();
        const std::vector<ActivityRow> before = activityOf(m_item);
        postLine(c.listType, c.quantity, c.unitCost, at(2012, 3, 3));
        const std::vector<ActivityRow> after = activityOf(m_item);

        const ActivityRow sale = rowOn(after, at(2012, 3, 5, 10), "SS");
        EXPECT_DOUBLE_EQ(sale.periodicQty, c.periodicQty);
        EXPECT_EQ(sale.periodicVal, money(c.periodicVal));
        EXPECT_DOUBLE_EQ(sale.perpetualQty, c.perpetualQty);
        EXPECT_EQ(sale.perpetualVal, money(c.perpetualVal));
        EXPECT_EQ(sale.quantity, 2); // a later record's own figures never move
        const ActivityRow adjustment = rowOn(after, at(2012, 3, 10, 23, 59), "SA");
        EXPECT_DOUBLE_EQ(adjustment.quantity, c.adjustmentQty);
        EXPECT_EQ(adjustment.value, money(c.adjustmentVal));
        EXPECT_EQ(adjustment.perpetualQty, 7);
        const ActivityRow usage = rowOn(after, at(2012, 3, 10, 23, 59), "US");
        EXPECT_DOUBLE_EQ(usage.quantity, c.usageQty);
        EXPECT_EQ(usage.value, money(c.usageVal));

        // The count, the receipt after it and the key-ratio total stay as they were.
        for (const auto& [time, type] :
             {std::pair{at(2012, 3, 10, 23, 59), "OH"}, std::pair{at(2012, 3, 12, 10), "RE"},
              std::pair{at(2012, 3, 7), "KR"}}) {
            SCOPED_TRACE(type);
            const ActivityRow was = rowOn(before, time, type);
            const ActivityRow is = rowOn(after, time, type);
            EXPECT_EQ(is.quantity, was.quantity);
            EXPECT_EQ(is.periodicQty, was.periodicQty);
            EXPECT_EQ(is.periodicVal, was.periodicVal);
            EXPECT_EQ(is.perpetualQty, was.perpetualQty);
            EXPECT_EQ(is.perpetualVal, was.perpetualVal);
        }
        // A later count stopped the walk: the average costs are not derived again.
        EXPECT_EQ(itemField(m_item, QStringLiteral("Pur Unit Cost Prd")).toDouble(), 99);
        EXPECT_EQ(itemField(m_item, QStringLiteral("Pur Unit Cost Ppt")).toDouble(), 99);
    }
}

TEST_F(CarryForward, WithoutALaterCountTheAverageCostsComeFromTheItemsLastRecord)
{
    struct Case {
        const char* name;
        const char* listType;
        double quantity;
        double unitCost;
        DateTime day;
        double periodicCost, perpetualCost;
    };
    const Case cases[] = {
        {"the latest record: from the new record itself", "RE", 5, 2, at(2012, 3, 15), 130.0 / 17,
         130.0 / 17},
        {"after the last count: walked to the last record", "RE", 3, 1, at(2012, 3, 11), 123.0 / 15,
         123.0 / 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company.execute(QStringLiteral("DELETE FROM [Activity File]"));
        addHistory();
        postLine(c.listType, c.quantity, c.unitCost, c.day);
        EXPECT_DOUBLE_EQ(itemField(m_item, QStringLiteral("Pur Unit Cost Prd")).toDouble(), c.periodicCost);
        EXPECT_DOUBLE_EQ(itemField(m_item, QStringLiteral("Pur Unit Cost Ppt")).toDouble(), c.perpetualCost);
    }
}

TEST_F(CarryForward, ARepostThatChangesNothingStillDerivesTheAverageCosts)
{
    addHistory();
    const ListRef list = addList(QStringLiteral("RE"), at(2012, 3, 11), {lineOf(m_item, 3)});
    post(list, at(2012, 3, 11, 10));
    setItemField(m_item, QStringLiteral("Pur Unit Cost Prd"), Value(99.0));
    setHeaderField(list, QStringLiteral("Posted Status"), Value(qint16(2)));
    setLineField(list, 10000, QStringLiteral("Repost Status"), Value(QStringLiteral("Y")));
    post(list, at(2012, 3, 20, 10));
    EXPECT_DOUBLE_EQ(itemField(m_item, QStringLiteral("Pur Unit Cost Prd")).toDouble(), 123.0 / 15);
}

TEST_F(CarryForward, AQuantityOfZeroOnHandGivesAnAverageCostOfZero)
{
    // Counted out, then a return of 5 raises the perpetual balance alone.
    m_item = addItem({{QStringLiteral("Pur Unit Cost"), 1.0}});
    addActivity(row(at(2012, 3, 1, 23, 59), 10000, "OH", 0, 0, 0, 0, 0, 0));
    postLine("SS", -5, 2, at(2012, 3, 3));
    EXPECT_EQ(itemField(m_item, QStringLiteral("Pur Unit Cost Prd")).toDouble(), 0);
    EXPECT_EQ(itemField(m_item, QStringLiteral("Pur Unit Cost Ppt")).toDouble(), 1);
}

// The balances, adjustment and usage a change moves keep the 6 places of every quantity: 1.1 received
// before 0.6 received, 0.3 sold and a count of 0.5 makes the sale's balances 1.7 and 1.4, the count's
// adjustment -0.9 and its usage 1.2, not 1.7000000000000002, 1.4000000000000001, -0.9000000000000001 and
// 1.2000000000000002.
TEST_F(CarryForward, TheFiguresACarryMovesKeepSixPlaces)
{
    m_item = addItem({{QStringLiteral("Pur Unit Cost"), 10.0}});
    for (const ActivityRow& r : {row(at(2012, 3, 1, 10), 10000, "RE", 0.6, 6, 0.6, 6, 0.6, 6),
                                 row(at(2012, 3, 5, 10), 10000, "SS", 0.3, 6, 0.6, 6, 0.3, 3),
                                 row(at(2012, 3, 10, 23, 59), 10000, "SA", 0.2, 2, 0.5, 5, 0.5, 5),
                                 row(at(2012, 3, 10, 23, 59), 10000, "US", 0.1, 1, 0.5, 5, 0.5, 5),
                                 row(at(2012, 3, 10, 23, 59), 10000, "OH", 0.5, 5, 0.5, 5, 0.5, 5)})
        addActivity(r);
    postLine("RE", 1.1, 10, at(2012, 3, 3));
    const std::vector<ActivityRow> after = activityOf(m_item);
    const ActivityRow sale = rowOn(after, at(2012, 3, 5, 10), "SS");
    EXPECT_EQ(sale.periodicQty, 1.7);
    EXPECT_EQ(sale.perpetualQty, 1.4);
    EXPECT_EQ(sale.perpetualVal, money(14));
    const ActivityRow adjustment = rowOn(after, at(2012, 3, 10, 23, 59), "SA");
    EXPECT_EQ(adjustment.quantity, -0.9);
    EXPECT_EQ(adjustment.value, money(-9));
    const ActivityRow usage = rowOn(after, at(2012, 3, 10, 23, 59), "US");
    EXPECT_EQ(usage.quantity, 1.2);
    EXPECT_EQ(usage.value, money(12));
}

} // namespace

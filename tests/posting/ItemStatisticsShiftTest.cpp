#include "posting/core/ItemStatisticsShift.h"

#include <gtest/gtest.h>

#include "TimePeriodsFixture.h"

// When periods start, the items' statistics totals follow them: the current totals carried into the
// prior ones, the totals of each new period set to 0.
namespace {

using namespace vesk;
using posting::ShiftItemStats;

class ItemStatisticsShift : public TimePeriodsTest {
protected:
    void shift(qint16 mask, const char* periodType)
    {
        ShiftItemStats(mask, QString::fromLatin1(periodType), company);
    }

    // Receipts keep their current pair in `Items`, sales theirs in `Item Stats`.
    void giveTotals(qint32 item)
    {
        setTotal(item, QStringLiteral("Receipts Qty Curr"), 12);
        setTotal(item, QStringLiteral("Receipts Val Curr"), 30);
        setTotal(item, QStringLiteral("Sales Qty Curr"), 5);
        setTotal(item, QStringLiteral("Receipts Qty Last"), 4);
        setTotal(item, QStringLiteral("Sales Qty Last"), 3);
        setTotal(item, QStringLiteral("Receipts Qty YTD"), 9);
        setTotal(item, QStringLiteral("Sales Val YTD"), 7);
    }

    std::vector<double> totals(qint32 item)
    {
        std::vector<double> figures;
        for (const char* field :
             {"Receipts Qty Curr", "Receipts Val Curr", "Sales Qty Curr", "Receipts Qty Last",
              "Receipts Val Last", "Sales Qty Last", "Receipts Qty YTD", "Sales Val YTD"})
            figures.push_back(total(item, QString::fromLatin1(field)).value_or(-1));
        return figures;
    }
};

TEST_F(ItemStatisticsShift, EachBitCarriesOrClearsItsTotalsForTheItemsItConcerns)
{
    //                          Curr: Rq  Rv  Sq   Last: Rq  Rv  Sq   YTD: Rq Sv
    const std::vector<double> before{12, 30, 5, 4, 0, 3, 9, 7};
    struct Case {
        const char* name;
        qint16 mask;
        std::vector<double> weekly; // an item of the period type shifted
        bool othersChange;          // the items of another or no period type
    };
    const Case cases[] = {
        {"rolled: the current totals become the prior ones", 9, {0, 0, 0, 12, 30, 5, 9, 7}, false},
        {"a new current period", 1, {0, 0, 0, 4, 0, 3, 9, 7}, false},
        {"a new prior period", 2, {12, 30, 5, 0, 0, 0, 9, 7}, false},
        {"new current and prior periods", 3, {0, 0, 0, 0, 0, 0, 9, 7}, false},
        {"a new year-to-date period, for every item", 4, {12, 30, 5, 4, 0, 3, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 weekly = addItemOfType("Weekly");
        const qint32 monthly = addItemOfType("Monthly");
        const qint32 untyped = addItemOfType(nullptr);
        for (const qint32 item : {weekly, monthly, untyped})
            giveTotals(item);

        shift(c.mask, "Weekly");

        EXPECT_EQ(totals(weekly), c.weekly);
        for (const qint32 other : {monthly, untyped})
            EXPECT_EQ(totals(other), c.othersChange ? c.weekly : before);
        company.execute(QStringLiteral("DELETE FROM Items"));
        company.execute(QStringLiteral("DELETE FROM [Item Stats]"));
    }
}

TEST_F(ItemStatisticsShift, ItemsWithoutAPeriodTypeShiftWithTheEmptyOne)
{
    const qint32 weekly = addItemOfType("Weekly");
    const qint32 untyped = addItemOfType(nullptr);
    for (const qint32 item : {weekly, untyped})
        giveTotals(item);

    shift(9, "");

    EXPECT_EQ(totals(untyped), (std::vector<double>{0, 0, 0, 12, 30, 5, 9, 7}));
    EXPECT_EQ(totals(weekly), (std::vector<double>{12, 30, 5, 4, 0, 3, 9, 7}));
}

TEST_F(ItemStatisticsShift, AnItemWithoutStatisticsGetsARowNumberedAfterTheHighest)
{
    const qint32 counted = addItemOfType("Monthly");
    setTotal(counted, QStringLiteral("Sales Qty Curr"), 1);
    company.execute(QStringLiteral("UPDATE [Item Stats] SET [Stat Record Number] = 7"));
    const qint32 first = addItemOfType("Weekly");
    const qint32 second = addItemOfType("Weekly");
    setTotal(second, QStringLiteral("Usage Qty Curr"), 6); // kept in `Items`

    shift(9, "Weekly");

    EXPECT_EQ(statsField(first, QStringLiteral("Stat Record Number")).toLong(), 8);
    EXPECT_EQ(statsField(second, QStringLiteral("Stat Record Number")).toLong(), 9);
    EXPECT_EQ(total(second, QStringLiteral("Usage Qty Last")), 6.0);
    EXPECT_EQ(total(second, QStringLiteral("Usage Qty Curr")), 0.0);
    // Every other field holds its type's initial value, the "0" fill over it.
    EXPECT_EQ(statsField(first, QStringLiteral("Last Purch Date")).toDate(), DateTime::emptyDate());
    EXPECT_EQ(statsField(first, QStringLiteral("Last Purch Cost")), Value(0.0));
    EXPECT_EQ(statsField(first, QStringLiteral("Last Recpt RR No")), Value(QStringLiteral("0")));
    EXPECT_EQ(statsField(first, QStringLiteral("Ave Time to Receive")), Value(QStringLiteral("0")));
    EXPECT_EQ(statsField(first, QStringLiteral("Last Prodctn Cost")), Value(0.0));

    shift(1, "Daily"); // no item has it
    EXPECT_EQ(company
                  .openRecordset(QStringLiteral("SELECT Count(*) AS N FROM [Item Stats]"),
                                 db::RecordsetType::Snapshot)
                  .value(u"N")
                  .toLong(),
              3);
}

TEST_F(ItemStatisticsShift, EmptyReferenceFieldsReadZeroAfterAShiftAndFilledOnesStay)
{
    const qint32 item = addItemOfType("Weekly");
    setTotal(item, QStringLiteral("Sales Qty Curr"), 1);
    company.execute(
        QStringLiteral("UPDATE [Item Stats] SET [Last Recpt RR No] = Null, [Lead Time To Order] = '', "
                       "[Last Order PO No] = 'PO17', [First Prodctn Cost] = 2.5"));

    shift(2, "Weekly");

    EXPECT_EQ(statsField(item, QStringLiteral("Last Recpt RR No")), Value(QStringLiteral("0")));
    EXPECT_EQ(statsField(item, QStringLiteral("Lead Time To Order")), Value(QStringLiteral("0")));
    EXPECT_EQ(statsField(item, QStringLiteral("Last Order PO No")), Value(QStringLiteral("PO17")));
    EXPECT_EQ(statsField(item, QStringLiteral("First Prodctn Cost")), Value(2.5));
    EXPECT_EQ(statsField(item, QStringLiteral("Last Prodctn Cost")), Value(0.0));
}

} // namespace

/*
 * Runs the shift of item statistics directly against a test company and compares the stored totals
 * before and after. Each test adds items with or without a period type, gives them totals through
 * the fixture's helpers, calls the shift with a bit mask and a period type, then reads the fields
 * back. Totals lie partly in `Items` and partly in `Item Stats`, so the tests look at both tables.
 * They also cover the rows the shift has to add, the empty fields it fills and an item that has
 * two rows.
 */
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
    // Goes straight to the shift without rolling any period over, so a test picks mask and period
    // type freely.
    void shift(qint16 mask, const char* periodType)
    {
        ShiftItemStats(mask, QString::fromLatin1(periodType), company);
    }
};

TEST_F(ItemStatisticsShift, EachBitCarriesOrClearsItsTotalsForTheItemsItConcerns)
{
    struct Case {
        const char* name;
        qint16 mask;
        std::vector<double> weekly; // an item of the period type shifted
        bool othersChange;          // the items of another or no period type
    };
    // The mask is a sum of bits: 1 clears the current totals, 2 the prior ones, 4 the year-to-date
    // ones, and 8 carries current into prior. So 9 is 8 + 1: the prior totals take the current
    // figures, which then become 0. Carrying has to come before clearing, or the prior totals
    // would receive zeros.
    const Case cases[] = {
        {"rolled: the current totals become the prior ones", 9, shifted::Rolled, false},
        {"a new current period", 1, shifted::NewCurrent, false},
        {"a new prior period", 2, shifted::NewPrior, false},
        {"new current and prior periods", 3, shifted::NewBoth, false},
        {"a new year-to-date period, for every item", 4, shifted::NewYear, true},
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
        // Only the year-to-date bit disregards the period type; with the other masks the monthly
        // and untyped items must keep their totals.
        for (const qint32 other : {monthly, untyped})
            EXPECT_EQ(totals(other), c.othersChange ? c.weekly : shifted::Unchanged);
        // Both tables are emptied because items hold totals in each; the next case then starts
        // with its own three items alone.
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

    EXPECT_EQ(totals(untyped), shifted::Rolled);
    EXPECT_EQ(totals(weekly), shifted::Unchanged);
}

TEST_F(ItemStatisticsShift, AnItemWithoutStatisticsGetsARowNumberedAfterTheHighest)
{
    const qint32 counted = addItemOfType("Monthly");
    setTotal(counted, QStringLiteral("Sales Qty Curr"), 1);
    // Has no WHERE, so it must run while the monthly item's row is the only one. With 7 as the
    // highest number, the two weekly items get 8 and 9.
    company.execute(QStringLiteral("UPDATE [Item Stats] SET [Stat Record Number] = 7"));
    const qint32 first = addItemOfType("Weekly");
    const qint32 second = addItemOfType("Weekly");
    setTotal(second, QStringLiteral("Usage Qty Curr"), 6); // kept in `Items`

    shift(9, "Weekly");

    EXPECT_EQ(statsField(first, QStringLiteral("Stat Record Number")).toLong(), 8);
    EXPECT_EQ(statsField(second, QStringLiteral("Stat Record Number")).toLong(), 9);
    // The 6 set in `Items` is carried into the prior total even though the item had no statistics
    // row when the shift began.
    EXPECT_EQ(total(second, QStringLiteral("Usage Qty Last")), 6.0);
    EXPECT_EQ(total(second, QStringLiteral("Usage Qty Curr")), 0.0);
    // Every other field holds its type's initial value, the "0" fill over it.
    EXPECT_EQ(statsField(first, QStringLiteral("Last Purch Date")).toDate(), DateTime::emptyDate());
    EXPECT_EQ(statsField(first, QStringLiteral("Last Purch Cost")), Value(0.0));
    EXPECT_EQ(statsField(first, QStringLiteral("Last Recpt RR No")), Value(QStringLiteral("0")));
    EXPECT_EQ(statsField(first, QStringLiteral("Ave Time to Receive")), Value(QStringLiteral("0")));
    EXPECT_EQ(statsField(first, QStringLiteral("Last Prodctn Cost")), Value(0.0));

    shift(1, "Daily"); // no item has it
    // Three rows are the monthly item's and the two added by the first shift; a shift that matches
    // no item adds none.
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
    // Setting a total gives the item its statistics row, which the UPDATE below needs in order to
    // have something to change.
    setTotal(item, QStringLiteral("Sales Qty Curr"), 1);
    company.execute(
        QStringLiteral("UPDATE [Item Stats] SET [Last Recpt RR No] = Null, [Lead Time To Order] = '', "
                       "[Last Order PO No] = 'PO17', [First Prodctn Cost] = 2.5"));

    // Mask 2 only clears prior totals, yet the Null and the empty text are still filled with "0",
    // while PO17 and 2.5 stay.
    shift(2, "Weekly");

    EXPECT_EQ(statsField(item, QStringLiteral("Last Recpt RR No")), Value(QStringLiteral("0")));
    EXPECT_EQ(statsField(item, QStringLiteral("Lead Time To Order")), Value(QStringLiteral("0")));
    EXPECT_EQ(statsField(item, QStringLiteral("Last Order PO No")), Value(QStringLiteral("PO17")));
    EXPECT_EQ(statsField(item, QStringLiteral("First Prodctn Cost")), Value(2.5));
    EXPECT_EQ(statsField(item, QStringLiteral("Last Prodctn Cost")), Value(0.0));
}

// A file the program did not write may hold two statistics rows for an item: the first, in the order
// of the item's index, takes the shift, the other stays as it was, as do the items around it.
TEST_F(ItemStatisticsShift, AnItemWithTwoStatisticsRowsShiftsTheFirstOfThem)
{
    // The items on either side show that the surplus row does not push the shift onto a
    // neighbour's row.
    const qint32 before = addItemOfType("Weekly");
    const qint32 doubled = addItemOfType("Weekly");
    const qint32 after = addItemOfType("Weekly");
    for (const qint32 item : {before, doubled, after})
        giveTotals(item);
    company.execute(QStringLiteral("INSERT INTO [Item Stats] ([Stat Record Number], [Item Record Number], "
                                   "[Sales Qty Curr], [Sales Qty Last]) VALUES (90, ?, 11, 13)"),
                    {Value(doubled)});

    shift(9, "Weekly");

    // Reads by statistics row number, since the item number would match two rows here.
    auto salesOf = [&](qint32 statRow) {
        db::Recordset row = company.openRecordset(
            QStringLiteral("SELECT [Sales Qty Curr], [Sales Qty Last] FROM [Item Stats] WHERE "
                           "[Stat Record Number] = ?"),
            db::RecordsetType::Snapshot, {Value(statRow)});
        return std::vector<double>{row.value(0).toDouble(), row.value(1).toDouble()};
    };
    db::Recordset first = company.openRecordset(
        QStringLiteral("SELECT [Stat Record Number] FROM [Item Stats] WHERE [Item Record Number] = ? AND "
                       "[Stat Record Number] <> 90"),
        db::RecordsetType::Snapshot, {Value(doubled)});
    // The first row's current 5 moved to prior, leaving 0 and 5; had row 90 been shifted, it would
    // read 0 and 11 instead of 11 and 13.
    EXPECT_EQ(salesOf(first.value(0).toLong()), (std::vector<double>{0, 5}));
    EXPECT_EQ(salesOf(90), (std::vector<double>{11, 13}));
    for (const qint32 item : {before, after})
        EXPECT_EQ(totals(item), shifted::Rolled);
}

} // namespace

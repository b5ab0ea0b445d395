#include "posting/core/ItemStatistics.h"

#include <gtest/gtest.h>

#include "PostingHistoryFixture.h"

// An activity added to or removed from its item's statistics: the history fields of its type, and the
// totals of its category in each flagged period that holds its date.
namespace {

using namespace vesk;

class ItemStatistics : public PostingHistoryTest {
protected:
    ItemStatistics() { addMarchPeriods(); }

    qint32 monthlyItem(double stockPerCase = 1)
    {
        return addItem({{QStringLiteral("Period Type"), Value(QStringLiteral("Monthly"))}}, stockPerCase);
    }

    // Books one activity of the item straight into its statistics, as the record operations do.
    void book(qint32 item, const char* type, const DateTime& date, double quantity, double value,
              bool remove = false)
    {
        OpenContext open(company);
        open.context.strPostListType = QStringLiteral("RE");
        open.context.lngPostSerialNumber = 7;
        posting::ActivityRecord record;
        record.itemRecordNumber = item;
        posting::UpdateItemStats(open.context, record, remove, 0, QString::fromLatin1(type), Value(date),
                                 quantity, money(value));
    }

    double number(qint32 item, const char* field, bool inItems = false)
    {
        const QString name = QString::fromLatin1(field);
        return (inItems ? itemField(item, name) : statsField(item, name)).toDouble();
    }
    DateTime date(qint32 item, const char* field)
    {
        return statsField(item, QString::fromLatin1(field)).toDate();
    }
    int statsRows()
    {
        return company
            .openRecordset(QStringLiteral("SELECT * FROM [Item Stats]"), db::RecordsetType::Snapshot)
            .recordCount();
    }
};

TEST_F(ItemStatistics, AReceiptEntersThePurchaseHistoryAndTheTotalsOfEachPeriodHoldingIt)
{
    // Another item's row stands at 41: a new row takes the next number.
    company.execute(QStringLiteral("INSERT INTO [Item Stats] ([Stat Record Number], [Item Record Number]) "
                                   "VALUES (41, 999)"));
    const qint32 item = monthlyItem();
    const DateTime received = at(2012, 3, 14, 10);
    book(item, "RE", received, 10, 25);

    EXPECT_EQ(statsField(item, QStringLiteral("Stat Record Number")).toLong(), 42);
    EXPECT_EQ(number(item, "Receipts Qty Curr", true), 10);
    EXPECT_EQ(itemField(item, QStringLiteral("Receipts Val Curr")).toCurrency(), money(25));
    for (const char* field : {"Receipts Qty YTD", "Purchases Qty Curr", "Purchases Qty YTD"})
        EXPECT_EQ(number(item, field), 10) << field;
    for (const char* field : {"Receipts Val YTD", "Purchases Val Curr", "Purchases Val YTD"})
        EXPECT_EQ(statsField(item, QString::fromLatin1(field)).toCurrency(), money(25)) << field;
    EXPECT_EQ(number(item, "Receipts Qty Last"), 0); // not in the prior period

    EXPECT_EQ(number(item, "Last Recpt Quantity"), 10);
    EXPECT_EQ(statsField(item, QStringLiteral("Last Recpt Value")).toCurrency(), money(25));
    EXPECT_EQ(statsField(item, QStringLiteral("Last Recpt RR No")).toText(), QStringLiteral("RE00000007"));
    for (const char* field :
         {"Last Recpt Date", "First Purch Date", "Last Purch Date", "High Purch Date", "Low Purch Date"})
        EXPECT_EQ(date(item, field), received) << field;
    for (const char* field : {"Last Purch Cost", "High Purch Cost", "Low Purch Cost"})
        EXPECT_EQ(number(item, field), 2.5) << field;
    // The rest of the new row as a new row holds it, its empty texts filled with "0".
    EXPECT_EQ(date(item, "2nd Last Purch Date"), DateTime::emptyDate());
    EXPECT_EQ(number(item, "2nd Last Purch Cost"), 0);
    EXPECT_EQ(date(item, "Last Order Date"), DateTime::emptyDate());
    for (const char* field : {"Last Order PO No", "Lead Time To Order", "Ave Time to Receive"})
        EXPECT_EQ(statsField(item, QString::fromLatin1(field)).toText(), QStringLiteral("0")) << field;

    // Two more receipts shift the cost history.
    book(item, "RE", at(2012, 3, 15), 4, 12);
    book(item, "RE", at(2012, 3, 16), 2, 7);
    EXPECT_EQ(number(item, "Last Purch Cost"), 3.5);
    EXPECT_EQ(number(item, "2nd Last Purch Cost"), 3);
    EXPECT_EQ(number(item, "3rd Last Purch Cost"), 2.5);
    EXPECT_EQ(date(item, "3rd Last Purch Date"), received);
    EXPECT_EQ(number(item, "High Purch Cost"), 3.5);
    EXPECT_EQ(number(item, "Low Purch Cost"), 2.5);
    EXPECT_EQ(date(item, "First Purch Date"), received);

    // Taking the first receipt out again takes out its amounts and nothing else.
    book(item, "RE", received, 10, 25, true);
    EXPECT_EQ(number(item, "Receipts Qty Curr", true), 6);
    EXPECT_EQ(itemField(item, QStringLiteral("Receipts Val Curr")).toCurrency(), money(19));
    EXPECT_EQ(number(item, "Purchases Qty YTD"), 6);
    EXPECT_EQ(statsField(item, QStringLiteral("Purchases Val YTD")).toCurrency(), money(19));
    EXPECT_EQ(number(item, "Last Purch Cost"), 3.5);
    EXPECT_EQ(number(item, "Low Purch Cost"), 2.5);
    EXPECT_EQ(date(item, "First Purch Date"), received);
}

TEST_F(ItemStatistics, EachCategoryKeepsItsCurrentTotalsInItsOwnTable)
{
    struct Case {
        const char* type;
        const char* category;
        bool currentInItems;
    };
    const Case cases[] = {
        {"OR", "Orders ", false},     {"TS", "Transfers ", true},  {"TP", "Transfers ", true},
        {"WS", "Raw Waste ", true},   {"US", "Usage ", true},      {"DE", "Depletions ", true},
        {"SA", "Stock Adj ", false},  {"SS", "Sales ", false},     {"SP", "Sales ", false},
        {"PR", "Production ", false}, {"WP", "Fin Waste ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const qint32 item = monthlyItem();
        book(item, c.type, at(2012, 3, 20), 3, 6);
        const QString category = QString::fromLatin1(c.category);
        const Value current = c.currentInItems ? itemField(item, category + QStringLiteral("Qty Curr"))
                                               : statsField(item, category + QStringLiteral("Qty Curr"));
        EXPECT_EQ(current.toDouble(), 3);
        EXPECT_EQ(statsField(item, category + QStringLiteral("Qty YTD")).toDouble(), 3);
        EXPECT_EQ(statsField(item, category + QStringLiteral("Val YTD")).toCurrency(), money(6));
        EXPECT_EQ(statsField(item, category + QStringLiteral("Qty Last")).toDouble(), 0);
    }
}

TEST_F(ItemStatistics, APeriodHoldsTheActivitiesOfItsDaysWhateverTheirTime)
{
    // A year-to-date row of another type sorts after the year's: the first one decides for every item.
    addPeriod(QStringLiteral("Z2013"), QStringLiteral("Zeta"), at(2013, 1, 1), at(2013, 12, 31), "Y");
    // A period flagged for another type does not count for monthly items.
    addPeriod(QStringLiteral("W1204"), QStringLiteral("Weekly"), at(2012, 4, 1), at(2012, 4, 7), "C");
    // The period rollover writes the periods of items without a period type under the empty type.
    addPeriod(QStringLiteral("W120305-11"), QStringLiteral(""), at(2012, 3, 5), at(2012, 3, 11), "C");
    struct Case {
        const char* name;
        const char* periodType;
        DateTime date;
        double current, prior, yearToDate;
    };
    const Case cases[] = {
        {"the last minute of the current period", "Monthly", at(2012, 3, 31, 23, 59), 2, 0, 2},
        {"the first day of the current period", "Monthly", at(2012, 3, 1), 2, 0, 2},
        {"the next day", "Monthly", at(2012, 4, 1), 0, 0, 2},
        {"the prior period", "Monthly", at(2012, 2, 29, 12), 0, 2, 2},
        {"a weekly item's own current period", "Weekly", at(2012, 4, 2), 2, 0, 2},
        {"an item without flagged periods of its type", "Daily", at(2012, 3, 5), 0, 0, 2},
        {"an item without a period type", nullptr, at(2012, 3, 6), 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 item = addItem({{QStringLiteral("Period Type"),
                                      c.periodType ? Value(QString::fromLatin1(c.periodType)) : Value()}});
        book(item, "SA", c.date, 2, 1);
        EXPECT_EQ(number(item, "Stock Adj Qty Curr"), c.current);
        EXPECT_EQ(number(item, "Stock Adj Qty Last"), c.prior);
        EXPECT_EQ(number(item, "Stock Adj Qty YTD"), c.yearToDate);
    }
}

TEST_F(ItemStatistics, AnActivityThatChangesNothingStoresNothing)
{
    const qint32 item = monthlyItem();
    for (const char* type : {"QU", "RQ", "DC", "AG", "AL", "KR"})
        book(item, type, at(2012, 3, 5), 1, 1);
    book(item, "SA", at(2011, 12, 31), 1, 1); // outside every period
    EXPECT_EQ(statsRows(), 0);

    // Removing an activity of an item without a row changes nothing, not even the totals in `Items`.
    book(item, "US", at(2012, 3, 5), 4, 8, true);
    EXPECT_EQ(statsRows(), 0);
    EXPECT_EQ(number(item, "Usage Qty Curr", true), 0);

    // Two items that get rows one after the other get consecutive numbers, from 1.
    const qint32 other = monthlyItem();
    book(item, "SA", at(2012, 3, 5), 1, 1);
    book(other, "SA", at(2012, 3, 5), 1, 1);
    EXPECT_EQ(statsField(item, QStringLiteral("Stat Record Number")).toLong(), 1);
    EXPECT_EQ(statsField(other, QStringLiteral("Stat Record Number")).toLong(), 2);
}

TEST_F(ItemStatistics, SalesAndProductionKeepTheirFirstLastHighAndLowFigures)
{
    // Four stock units to the case: a sale of 2 cases for 40.00 is 8 units at 5.00.
    const qint32 item = monthlyItem(4);
    const DateTime first = at(2012, 3, 2);
    book(item, "SS", first, 2, 40);
    book(item, "SP", at(2012, 3, 3), 1, 16); // 4.00
    book(item, "SS", at(2012, 3, 4), 1, 20); // 5.00 again: a tie replaces no high
    EXPECT_EQ(date(item, "First Sale Date"), first);
    EXPECT_EQ(number(item, "First Sale Price"), 5);
    EXPECT_EQ(date(item, "High Sale Date"), first);
    EXPECT_EQ(number(item, "Low Sale Price"), 4);
    EXPECT_EQ(date(item, "Low Sale Date"), at(2012, 3, 3));
    EXPECT_EQ(number(item, "Last Sale Price"), 5);
    EXPECT_EQ(date(item, "Last Sale Date"), at(2012, 3, 4));
    EXPECT_EQ(number(item, "Sales Qty Curr"), 4); // the activity's own quantity, not the sales units

    // A date of 1900 or before is not set yet; one of 1901 is.
    company.execute(QStringLiteral("UPDATE [Item Stats] SET [High Sale Date] = ?, [Low Sale Date] = ?"),
                    {Value(at(1900, 12, 31)), Value(at(1901, 1, 1))});
    book(item, "SS", at(2012, 3, 5), 1, 18); // 4.50
    EXPECT_EQ(number(item, "High Sale Price"), 4.5);
    EXPECT_EQ(number(item, "Low Sale Price"), 4);

    // Production at its unit cost, rounded to 6 decimals.
    book(item, "PR", at(2012, 3, 6), 3, 10);
    EXPECT_EQ(number(item, "First Prodctn Cost"), 3.333333);
    EXPECT_EQ(number(item, "Low Prodctn Cost"), 3.333333);
    EXPECT_EQ(number(item, "Production Qty Curr"), 3);

    // An order and a count each set their own history; the count adds to no total.
    book(item, "OR", at(2012, 3, 7), 6, 30);
    EXPECT_EQ(number(item, "Last Order Quantity"), 6);
    EXPECT_EQ(statsField(item, QStringLiteral("Last Order Value")).toCurrency(), money(30));
    book(item, "OH", at(2012, 3, 8, 23, 59), 9, 45);
    book(item, "OH", at(2012, 3, 8, 23, 59), 7, 35); // a second count of the same time replaces it
    EXPECT_EQ(number(item, "Stock On Hand Qty", true), 7);
    EXPECT_EQ(itemField(item, QStringLiteral("Stock On Hand Val")).toCurrency(), money(35));
    EXPECT_EQ(itemField(item, QStringLiteral("Last Count Date")).toDate(), at(2012, 3, 8, 23, 59));
}

} // namespace

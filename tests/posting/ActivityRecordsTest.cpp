/*
 * Exercises the functions that read and write single rows of the activity table: looking up prior
 * balances, adding, finding and updating. Rows reach the table either directly through the fixture
 * or through the posting functions, and each test then opens a context and passes in a record
 * carrying item, time, transaction and type. Results come back by three routes: in the record
 * passed in, in the context's udtActivityOnFile and rsActivity, or from the table read afresh.
 * Several rows may share item, time and transaction, so the type tells them apart and the order of
 * writing matters.
 */
#include "posting/core/ActivityRecords.h"

#include <gtest/gtest.h>

#include "PostingFixture.h"

namespace {

using namespace vesk;
using posting::ActivityRecord;
using posting::RecordUpdate;

// recordAt builds the in-memory argument for a posting function, with its figures left for the
// test to set; rowAt builds a table row that addActivity stores without going through the
// functions under test.
class ActivityRecords : public PostingTest {
protected:
    static ActivityRecord recordAt(qint32 item, const DateTime& time, qint32 transaction,
                                   const char* type = "RE")
    {
        ActivityRecord record;
        record.itemRecordNumber = item;
        record.postingDateTime = Value(time);
        record.transactionNumber = transaction;
        record.type = QString::fromLatin1(type);
        return record;
    }
    // Balances told apart: perpetual one more than periodic.
    static ActivityRow rowAt(qint32 item, const DateTime& time, qint32 transaction, const char* type,
                             double qty, double val)
    {
        // Quantity and value stay 0, so a balance taken from the wrong column shows up: rowAt with
        // 5 and 50 stores 0, 0, 5, 50, 6, 51.
        return historyRow(item, time, transaction, type, 0, 0, qty, val, qty + 1, val + 1);
    }
};

TEST_F(ActivityRecords, PriorBalancesComeFromTheItemsLatestRecordBeforeTheKey)
{
    // Item 7's history, with a key-ratio total of key ratio 7 among it and item 6 before it.
    addActivity(rowAt(6, at(2012, 3, 1), 10000, "RE", 80, 800));
    addActivity(rowAt(7, at(2012, 3, 2), 10000, "RE", 5, 50));
    // Sits between the receipt of 3/2 and the first case's time, noon on 3/3, so a search by item
    // number and time alone would return 99 and 999 instead of 5 and 50.
    addActivity(rowAt(7, at(2012, 3, 3), 0, "KR", 99, 999));
    addActivity(rowAt(7, at(2012, 3, 4), 10000, "SA", 33, 330)); // a count's adjustment, under its key
    addActivity(rowAt(7, at(2012, 3, 4), 10000, "OH", 33, 330));
    addActivity(rowAt(9, at(2012, 3, 5), 10000, "DE", -1, -10)); // one ingredient depleted by two lines
    addActivity(rowAt(8, at(2012, 3, 1), 0, "KR", 12, 120));

    struct Case {
        const char* name;
        ActivityRecord record;
        double periodicQty; // the others follow from it as the rows were written
        double periodicVal;
    };
    const Case cases[] = {
        {"a key-ratio total just before is passed over", recordAt(7, at(2012, 3, 3, 12), 10000), 5, 50},
        {"a count's own rows are never its prior", recordAt(7, at(2012, 3, 4), 10000, "US"), 5, 50},
        {"the count is prior to what follows it", recordAt(7, at(2012, 3, 4), 20000), 33, 330},
        {"the first record of an item after another item's", recordAt(7, at(2012, 3, 1), 10000), 0, 0},
        {"an item with only key-ratio totals", recordAt(8, at(2012, 4, 1), 10000), 0, 0},
        {"an item with no records", recordAt(3, at(2012, 4, 1), 10000), 0, 0},
        {"an earlier line of the same list", recordAt(9, at(2012, 3, 5), 20000, "DE"), -1, -10},
    };
    OpenContext open(company);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityRecord record = c.record;
        // A leftover item number, so that the -1 expected below must have been set by
        // GetPriorBalances, whether or not it found a prior.
        open.context.udtActivityOnFile.itemRecordNumber = 7;
        posting::GetPriorBalances(open.context, record);
        EXPECT_EQ(record.periodicQtyOnHand, c.periodicQty);
        EXPECT_EQ(record.periodicValOnHand, money(c.periodicVal));
        // A periodic quantity of 0 marks a case without a prior, where the perpetual figures are 0
        // too; this works because no row above has a periodic quantity of 0. Item 9's -1 gives a
        // perpetual quantity of 0 and a value of -9.
        EXPECT_EQ(record.perpetualQtyOnHnd, c.periodicQty == 0 ? 0 : c.periodicQty + 1);
        EXPECT_EQ(record.perpetualValOnHnd, c.periodicQty == 0 ? Currency() : money(c.periodicVal + 1));
        EXPECT_EQ(open.context.udtActivityOnFile.itemRecordNumber, -1);
    }
}

TEST_F(ActivityRecords, RowsOfOneKeyAreFoundByTypeAndWalkInTheOrderWritten)
{
    // Adding a record books it into its item's statistics: the item is on file.
    const qint32 item = addItem();
    OpenContext open(company);
    // Not in alphabetical order, so an index that sorted by type within the key would fail the
    // walks below.
    const char* const types[] = {"SA", "US", "OH"};
    double quantity = 1;
    for (const char* type : types) {
        ActivityRecord record = recordAt(item, at(2012, 5, 1, 23, 59), 10000, type);
        record.quantity = quantity++;
        posting::AddActivityRecord(open.context, record);
        // The table stays on the row just written.
        EXPECT_EQ(open.context.rsActivity.value(u"Type").toText(), QString::fromLatin1(type));
    }
    // A later record of the item, so the backward walk starts past the key.
    posting::AddActivityRecord(open.context, recordAt(item, at(2012, 5, 2), 10000, "RE"));

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(types[i]);
        EXPECT_TRUE(posting::FindActivityRecord(open.context,
                                                recordAt(item, at(2012, 5, 1, 23, 59), 10000, types[i])));
        // The quantities 1, 2 and 3 were given in writing order, so this proves the find loaded
        // the row of the requested type and not merely the first one under the key.
        EXPECT_EQ(open.context.udtActivityOnFile.quantity, i + 1.0);
        EXPECT_EQ(open.context.rsActivity.value(u"Type").toText(), QString::fromLatin1(types[i]));
    }
    // Both halves must match: first the key exists without this type, then the type exists but
    // under another transaction.
    EXPECT_FALSE(
        posting::FindActivityRecord(open.context, recordAt(item, at(2012, 5, 1, 23, 59), 10000, "DE")));
    EXPECT_FALSE(
        posting::FindActivityRecord(open.context, recordAt(item, at(2012, 5, 1, 23, 59), 20000, "OH")));

    QStringList forwards;
    for (const ActivityRow& row : activityOf(item))
        forwards << row.type;
    EXPECT_EQ(forwards, (QStringList{"SA", "US", "OH", "RE"}));

    QStringList backwards;
    db::Recordset& table = open.context.rsActivity;
    table.setIndex(QStringLiteral("Item"));
    // Transaction 0 sorts before the receipt's 10000 on 5/2, so the seek lands on the last row of
    // 5/1, the OH. Stepping back from there must give the exact reverse of the writing order.
    table.seek(u"<", {Value(item), Value(at(2012, 5, 2)), Value(qint32(0))});
    for (; !table.bof() && table.value(u"Item Record Number").toLong() == item; table.movePrevious())
        backwards << table.value(u"Type").toText();
    EXPECT_EQ(backwards, (QStringList{"OH", "US", "SA"}));
}

TEST_F(ActivityRecords, UpdateAddsToTotalsOrReplacesFiguresOfTheRowFound)
{
    ActivityRow onFile = rowAt(5, at(2012, 6, 1), 0, "KR", 10, 100);
    onFile.quantity = 2;
    onFile.value = money(20);
    onFile.costOrPrice1 = 7;
    addActivity(onFile);

    struct Case {
        const char* name;
        RecordUpdate mode;
        double quantity, periodicQty, perpetualQty;
        double value, periodicVal, perpetualVal;
    };
    const Case cases[] = {
        {"add", RecordUpdate::Add, 2 + 1, 10 + 3, 11 + 5, 20 + 1.5, 100 + 2.25, 101 + 0.0001},
        {"replace", RecordUpdate::Replace, 1, 3, 5, 1.5, 2.25, 0.0001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each mode starts from the same stored row; otherwise replace would work on the sums left
        // by add.
        company.execute(QStringLiteral("DELETE FROM [Activity File]"));
        addActivity(onFile);
        OpenContext open(company);
        ActivityRecord change = recordAt(5, at(2012, 6, 1), 0, "KR");
        change.quantity = 1;
        change.value = money(1.5);
        // Zero against the 7 on file: the cost must be overwritten in both modes, neither added
        // nor skipped for being zero.
        change.costOrPrice1 = 0;
        change.costOrPrice2 = 9;
        change.periodicQtyOnHand = 3;
        change.periodicValOnHand = money(2.25);
        change.perpetualQtyOnHnd = 5;
        // One raw unit is 0.0001, the smallest step of a Currency, so adding it to 101 must give
        // exactly 101.0001.
        change.perpetualValOnHnd = Currency::fromRaw(1);
        posting::UpdateActivityRecord(open.context, change, c.mode);

        const ActivityRow row = onlyRow(5, QStringLiteral("KR"));
        EXPECT_EQ(row.quantity, c.quantity);
        EXPECT_EQ(row.value, money(c.value));
        EXPECT_EQ(row.periodicQty, c.periodicQty);
        EXPECT_EQ(row.periodicVal, money(c.periodicVal));
        EXPECT_EQ(row.perpetualQty, c.perpetualQty);
        EXPECT_EQ(row.perpetualVal, money(c.perpetualVal));
        EXPECT_EQ(row.costOrPrice1, 0); // the costs are always the record's
        EXPECT_EQ(row.costOrPrice2, 9);
    }

    // A record that is not on file writes nothing.
    OpenContext open(company);
    // Same item, time and transaction as the KR row, differing only in type; the count of 1 shows
    // that the update neither inserts a row nor falls back on a neighbour.
    posting::UpdateActivityRecord(open.context, recordAt(5, at(2012, 6, 1), 0, "KB"), RecordUpdate::Replace);
    EXPECT_EQ(allActivity().size(), 1u);
}

TEST_F(ActivityRecords, ARowReadsBackAsWrittenAndANullSpecialDataAsEmpty)
{
    // The time has seconds and the amounts use all four decimals, so any rounding on the way in or
    // out breaks the exact comparisons.
    ActivityRow row = rowAt(2, at(2012, 7, 1, 13, 5, 7), 30000, "SS", 4.25, 12.3456);
    row.quantity = -0.125;
    row.value = money(-99.9999);
    row.costOrPrice1 = 1.234567;
    addActivity(row);
    OpenContext open(company);
    // Fatal on failure, because the checks below read what the find loaded into the context.
    ASSERT_TRUE(
        posting::FindActivityRecord(open.context, recordAt(2, at(2012, 7, 1, 13, 5, 7), 30000, "SS")));
    const ActivityRecord& read = open.context.udtActivityOnFile;
    EXPECT_EQ(read.postingDateTime.toDate(), at(2012, 7, 1, 13, 5, 7));
    EXPECT_EQ(read.quantity, -0.125);
    EXPECT_EQ(read.value, money(-99.9999));
    EXPECT_EQ(read.costOrPrice1, 1.234567);
    EXPECT_EQ(read.periodicValOnHand, money(12.3456));
    EXPECT_EQ(read.perpetualValOnHnd, money(13.3456));
    EXPECT_TRUE(read.specialData.isEmpty());
}

} // namespace

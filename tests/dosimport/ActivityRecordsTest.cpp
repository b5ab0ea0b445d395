/*
 * Writes small ACTIVITY.TMP files byte by byte, has ReadActivityFileRecords convert them into the
 * Activity File table, and compares the stored rows with the expected values. Records are built by
 * activity(), written by writeRecordFile, converted by the fixture's read() and fetched again by
 * transaction number, so the records of one test need distinct numbers. The file must be written
 * before read() is called. Covered are the rescaling to use units, special records, posting times,
 * records without a date and a missing file.
 */
#include "dosimport/ActivityRecords.h"

#include "dosimport/DosImportFixture.h"
#include "dosimport/RecordWriter.h"
#include "platform/binfmt/BinaryFields.h"

using namespace vesk;
using namespace vesk::dosimport;

namespace {

// The amounts of one record in file order. Those left out of a braced list are zero, so {2, 24}
// sets only quantity and value, and {} sets none.
struct Amounts {
    double quantity = 0;
    double value = 0;
    double cost1 = 0;
    double cost2 = 0;
    double periodicQty = 0;
    double periodicVal = 0;
    double perpetualQty = 0;
    double perpetualVal = 0;
};

// Builds one record with a fixed posting date and the time 10:30, leaving seconds and hundredths
// to the caller. The first argument of each writer call is the byte offset in the record: the type
// takes bytes 16 and 17, and the eight amounts follow from 18 in steps of 8.
RecordWriter activity(qint32 item, const char* type, qint32 transaction, const Amounts& a, int second = 0,
                      int hundredths = 0)
{
    RecordWriter record(ActivityRecordLength);
    record.int32(0, item)
        .date(4, 3, 4, 2005)
        .time(8, 10, 30, second, hundredths)
        .int32(12, transaction)
        .text(16, 2, QString::fromLatin1(type))
        .real(18, a.quantity)
        .currency(26, a.value)
        .real(34, a.cost1)
        .real(42, a.cost2)
        .real(50, a.periodicQty)
        .currency(58, a.periodicVal)
        .real(66, a.perpetualQty)
        .currency(74, a.perpetualVal);
    return record;
}

class ActivityRecordsTest : public DosImportTest {
protected:
    // Item 5 is the only item staged here, so records of other items show what happens without a
    // conversion. The factor is stored as 1/24: quantities are divided by it and costs multiplied.
    ActivityRecordsTest()
    {
        // A staged item whose use units are 24 to its purchase unit.
        company.execute(
            QStringLiteral("INSERT INTO [Items_New] ([Record Number], [Stk To Pur Conv]) VALUES (5, ?)"),
            {Value(1.0 / 24)}, db::OnRowError::Fail);
    }
    void read()
    {
        ReadActivityFileRecords(dosFile(QStringLiteral("ACTIVITY.TMP")), company, progress, skipped);
    }
    // Returns the columns in the order of the SELECT, which the tests index by position, or an
    // empty vector when no row was stored. Callers assert the size of 11 before indexing.
    std::vector<Value> row(qint32 transaction)
    {
        const auto found = rows(
            QStringLiteral("SELECT [Item Record Number], [Type], [Quantity], [Value], [Cost Or Price 1], "
                           "[Cost Or Price 2], [Periodic Qty On Hand], [Periodic Val On Hand], "
                           "[Perpetual Qty On Hnd], [Perpetual Val On Hnd], [Special Data] "
                           "FROM [Activity File] WHERE [Transaction Number] = %1")
                .arg(transaction));
        return found.empty() ? std::vector<Value>{} : found.front();
    }
};

TEST_F(ActivityRecordsTest, QuantitiesAndCostsRescaledByTheStagedItem)
{
    // For item 5 the quantity 2 becomes 2 * 24 = 48, the on-hand quantities 4 and 8 become 96 and
    // 192, and the costs 12 and 6 become 12 / 24 = 0.5 and 6 / 24 = 0.25.
    const Amounts read{2, 24, 12, 6, 4, 48, 8, 96};
    writeRecordFile(dosFile(QStringLiteral("ACTIVITY.TMP")),
                    {activity(5, "SP", 1, read, 1), activity(5, "TP", 2, read, 2),
                     activity(5, "KR", 3, read, 3), activity(0, "PU", 4, read, 4),
                     activity(77, "PU", 5, read, 5), activity(5, "PU", 6, read, 6)},
                    QByteArray(36, ' '));
    // The local variable named read hides the method, hence the explicit this.
    this->read();

    struct Case {
        const char* name;
        qint32 transaction;
        const char* type;
        double quantity, cost1, cost2, periodicQty, perpetualQty;
    };
    // Types SP and TP are stored as SS and TS. Only the sale also replaces cost 2 by the rescaled
    // cost 1, giving 0.5 where the transfer keeps 6 / 24 = 0.25.
    const Case cases[] = {
        {"a prepared item's sale: cost 2 is the new cost 1", 1, "SS", 48, 0.5, 0.5, 96, 192},
        {"a prepared item's transfer keeps its own cost 2", 2, "TS", 48, 0.5, 0.25, 96, 192},
        {"a key ratio record is not rescaled", 3, "KR", 2, 12, 6, 4, 8},
        {"item 0 is not rescaled", 4, "PU", 2, 12, 6, 4, 8},
        {"an item that is not staged is not rescaled", 5, "PU", 2, 12, 6, 4, 8},
        {"a purchase", 6, "PU", 48, 0.5, 0.25, 96, 192},
    };
    for (const Case& c : cases) {
        const auto stored = row(c.transaction);
        ASSERT_EQ(stored.size(), 11u) << c.name;
        EXPECT_EQ(stored[1], Value(QString::fromLatin1(c.type))) << c.name;
        EXPECT_DOUBLE_EQ(stored[2].toDouble(), c.quantity) << c.name;
        // Raw currency counts ten-thousandths, so 24 is 240000; unlike the quantities, it is not
        // multiplied by 24.
        EXPECT_EQ(stored[3].toCurrency(), Currency::fromRaw(240000)) << c.name << ": amounts stay as read";
        EXPECT_DOUBLE_EQ(stored[4].toDouble(), c.cost1) << c.name;
        EXPECT_DOUBLE_EQ(stored[5].toDouble(), c.cost2) << c.name;
        EXPECT_DOUBLE_EQ(stored[6].toDouble(), c.periodicQty) << c.name;
        EXPECT_EQ(stored[7].toCurrency(), Currency::fromRaw(480000)) << c.name;
        EXPECT_DOUBLE_EQ(stored[8].toDouble(), c.perpetualQty) << c.name;
        EXPECT_EQ(stored[9].toCurrency(), Currency::fromRaw(960000)) << c.name;
        EXPECT_EQ(stored[10], Value(QString())) << c.name;
    }
    EXPECT_EQ(count(QStringLiteral("Activity File")), 6) << "the last 36 bytes are no record";
}

TEST_F(ActivityRecordsTest, ASpecialRecordCarriesTextsAndAnAmount)
{
    RecordWriter record = activity(5, "SP", -1, {2, 24, 12, 6, 4, 48, 8, 96});
    // The two texts and the amount overlay bytes 18 to 45, where an ordinary record has its
    // quantity, value, cost 1 and the first half of cost 2. Compared with a plain sale, the record
    // also has a negative transaction number.
    record.text(18, 10, QStringLiteral("FIRST")).text(28, 10, QStringLiteral("SECOND")).currency(38, 1.2345);
    writeRecordFile(dosFile(QStringLiteral("ACTIVITY.TMP")), {record});
    read();

    const auto stored = row(-1);
    ASSERT_EQ(stored.size(), 11u);
    // Columns 2 to 9 are the eight amounts. The on-hand figures 4, 48, 8 and 96 are still in the
    // record's bytes, yet they must be stored as zero.
    for (int amount = 2; amount <= 9; ++amount)
        EXPECT_EQ(stored[amount].toDouble(), 0.0) << amount;
    const QString special = stored[10].toText();
    ASSERT_EQ(special.size(), 28);
    EXPECT_EQ(special.left(20), QStringLiteral("FIRST     SECOND    "));
    // Special Data is 10 + 10 + 8 = 28 characters long. The last eight are the raw bytes of the
    // amount, one per character, so Latin-1 turns them back unchanged for CVC.
    EXPECT_EQ(binfmt::CVC(special.mid(20).toLatin1()), Currency::fromRaw(12345));
}

TEST_F(ActivityRecordsTest, RecordsOfOneMomentShareTheirPostingTime)
{
    // The first two records agree down to the hundredth and share 10:30:40, although their items
    // differ. The third, at 40.20 seconds, is another moment and is stored one second later, at
    // 41.
    writeRecordFile(dosFile(QStringLiteral("ACTIVITY.TMP")),
                    {activity(5, "PU", 1, {}, 40, 10), activity(6, "PU", 2, {}, 40, 10),
                     activity(5, "PU", 3, {}, 40, 20)});
    read();
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT [Posting Date & Time] FROM [Activity File] ORDER BY [Transaction Number]")),
              (std::vector<std::vector<Value>>{
                  {at(2005, 4, 3, 10, 30, 40)}, {at(2005, 4, 3, 10, 30, 40)}, {at(2005, 4, 3, 10, 30, 41)}}));
}

// A record without a posting date names no moment of the history (an empty slot, all zeros, is one of
// no item): it is told and left out. Item 0 with a date is converted here; the relinking leaves it out.
TEST_F(ActivityRecordsTest, ARecordWithoutAPostingDateIsToldAndLeftOut)
{
    struct Case {
        const char* name;
        QByteArray record;
        const char* told; // "" when converted
        DateTime posted;  // when converted
    };
    const QByteArray zeroDate(4, '\0');
    const char* const noItemNoDate = "it names no item and no posting date; it was left out.";
    // The bytes(4, ...) calls overwrite the date field that activity() filled in. Without a date,
    // the message depends on the item: item 0 gets the shorter text, any other is named with its
    // type as converted, so SP is told as SS.
    const Case cases[] = {
        {"all zeros", RecordWriter(ActivityRecordLength, '\0'), noItemNoDate, {}},
        {"item 0 and a blank date", activity(0, "PU", 12, {2, 24}).bytes(4, QByteArray(4, ' ')), noItemNoDate,
         {}},
        {"item 0 and a zero date", activity(0, "PU", 13, {2, 24}).bytes(4, zeroDate), noItemNoDate, {}},
        {"item 0 with a date", activity(0, "PU", 14, {2, 24}), "", at(2005, 4, 3, 10, 30, 0)},
        {"an item with a zero date", activity(5, "PU", 15, {2, 24}).bytes(4, zeroDate),
         "it has no posting date (item 5, type \"PU\"); it was left out.", {}},
        {"an item with a blank date", activity(5, "SP", 16, {2, 24}).bytes(4, QByteArray(4, ' ')),
         "it has no posting date (item 5, type \"SS\"); it was left out.", {}},
        {"a key ratio total with a blank date", activity(3, "KR", 17, {2, 24}).bytes(4, zeroDate),
         "it has no posting date (item 3, type \"KR\"); it was left out.", {}},
    };
    std::vector<QByteArray> records;
    for (const Case& c : cases)
        records.push_back(c.record);
    writeRecordFile(dosFile(QStringLiteral("ACTIVITY.TMP")), records);
    read();

    QStringList told;
    for (std::size_t number = 0; number < std::size(cases); ++number) {
        const Case& c = cases[number];
        // The transaction number is read back from offset 12 of the record itself; for the
        // all-zeros record this gives 0.
        const qint32 transaction = binfmt::CVL(QByteArrayView(c.record).sliced(12, 4));
        const auto stored = rows(QStringLiteral("SELECT [Item Record Number], [Posting Date & Time] FROM "
                                                "[Activity File] WHERE [Transaction Number] = %1")
                                     .arg(transaction));
        if (*c.told) {
            EXPECT_TRUE(stored.empty()) << c.name;
            // Records are numbered from 1 in the messages, by their place in the file, so
            // converted ones count too: the item after the fourth record is told as record 5.
            told << QStringLiteral("ACTIVITY.TMP, record %1: ").arg(number + 1) + QString::fromUtf8(c.told);
            continue;
        }
        ASSERT_EQ(stored.size(), 1u) << c.name;
        EXPECT_EQ(stored[0][1], Value(c.posted)) << c.name;
    }
    // Comparing the joined lists checks the order and number of the messages as well as their
    // texts, and that the converted record caused none.
    EXPECT_EQ(skipped.join(u'\n').toStdString(), told.join(u'\n').toStdString());
    EXPECT_EQ(count(QStringLiteral("Activity File")), 1);
}

// A missing file is no error: the reader returns normally, stores no row and must not create the
// file by opening it.
TEST_F(ActivityRecordsTest, AMissingFileAddsNothing)
{
    read();
    EXPECT_EQ(count(QStringLiteral("Activity File")), 0);
    EXPECT_FALSE(QFile::exists(dosFile(QStringLiteral("ACTIVITY.TMP"))));
}

} // namespace

/*
 * Checks how the list headers of LISTHEAD.TMP and the list lines of LISTBODY.TMP become rows of
 * [List Headers] and [List Bodies]. A test builds its records with RecordWriter, writes them into
 * the fixture's folder, runs one reader and compares the stored rows through queries. Reader and
 * checks share the fixture's company database and its skipped list, so what a test stores first,
 * such as the next serial number of a type, decides what it must find afterwards. The serial
 * number in a header record ends up in [Line], while [Serial Number] is given out anew from [List
 * Types].
 */
#include "dosimport/ListRecords.h"

#include "dosimport/DosImportFixture.h"
#include "dosimport/RecordWriter.h"

using namespace vesk;
using namespace vesk::dosimport;

namespace {

// Builds one header record whose fields join without gaps, each starting where the one before
// ends, up to the ten characters at offset 313; widening one shifts all that follow. ID and title
// are derived from the serial, so that serial 7 gives "ID7" and "Title 7" and a stored row can be
// traced back to its record.
RecordWriter header(const char* type, qint32 serial, int status = 0)
{
    // Bytes that no field below covers stay blank, because the record starts out filled with
    // blanks.
    RecordWriter record(ListHeaderRecordLength);
    record.text(0, 2, QString::fromLatin1(type))
        .int32(2, serial)
        .text(6, 10, QStringLiteral("ID%1").arg(serial))
        .text(16, 25, QStringLiteral("Title %1").arg(serial))
        .date(41, 2, 1, 2004)
        .time(45, 8, 15, 0)
        .text(49, 10, QStringLiteral("CUST"))
        .text(59, 10, QStringLiteral("BILL"))
        .text(69, 10, QStringLiteral("SHIP"))
        .text(79, 20, QStringLiteral("Net 30"))
        .text(99, 175, QStringLiteral("Reference"))
        .date(274, 3, 1, 2004)
        .time(278, 17, 45, 12, 50)
        .byte(282, quint8(status))
        .int32(283, 3)
        .real(287, 7.5)
        .currency(295, 99.99)
        .text(303, 10, QStringLiteral("FROM"))
        .text(313, 10, QStringLiteral("TO"));
    return record;
}

class ListRecordsTest : public DosImportTest {
protected:
    void readHeaders()
    {
        ReadListHeaderRecords(dosFile(QStringLiteral("LISTHEAD.TMP")), company, progress, skipped);
    }
    void readBodies()
    {
        ReadListBodyRecords(dosFile(QStringLiteral("LISTBODY.TMP")), company, progress, skipped);
    }
    // This is an UPDATE, so the type needs its row in [List Types] beforehand; no row is added for
    // a code that is not there.
    void setNextSerial(const char* type, qint32 next)
    {
        company.execute(QStringLiteral("UPDATE [List Types] SET [Next Serial Numbers] = ? WHERE [Code] = ?"),
                        {Value(next), Value(QString::fromLatin1(type))}, db::OnRowError::Fail);
    }
    // Stores a list that was there before the import. The combo number is the type and the serial
    // padded to eight digits, so "SS" and 12 give "SS00000012". [Line] is not set, which lets a
    // query tell these rows from the converted ones.
    void addList(const char* type, qint32 serial)
    {
        company.execute(
            QStringLiteral(
                "INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number]) VALUES (?, ?, ?)"),
            {Value(QString::fromLatin1(type)), Value(serial),
             Value(QString::fromLatin1(type) + QString::number(serial).rightJustified(8, u'0'))},
            db::OnRowError::Fail);
    }
    Value nextSerial(const char* type)
    {
        return single(QStringLiteral("SELECT [Next Serial Numbers] FROM [List Types] WHERE [Code] = '%1'")
                          .arg(QString::fromLatin1(type)));
    }
};

// Both records must come out as type SS, although the first is written as SP, so they draw on one
// run of serial numbers. Their own serials, 301 and 302, must not show up in the new numbers.
TEST_F(ListRecordsTest, SerialNumbersGoOnFromTheListType)
{
    struct Case {
        const char* name;
        qint32 next;
        std::vector<qint32> existing;
        std::vector<QString> combos; // of the two converted lists
        qint32 nextAfter;
    };
    // In the first case 5 is free, so the lists get 5 and 6 and the type goes on at 7, even though
    // 12 exists further up. In the second case 5 is taken, so numbering jumps past the highest,
    // 12, to 13 and 14, and the type goes on at 15.
    const Case cases[] = {
        {"the next serial is free", 5, {12}, {QStringLiteral("SS00000005"), QStringLiteral("SS00000006")}, 7},
        {"the next serial is taken: after the highest",
         5,
         {5, 12},
         {QStringLiteral("SS00000013"), QStringLiteral("SS00000014")},
         15},
    };
    for (const Case& c : cases) {
        // The cases share one database: without this, lists 5, 6 and 12 of the first case would
        // still be there when the second one stores its own 5 and 12.
        company.execute(QStringLiteral("DELETE FROM [List Headers]"));
        setNextSerial("SS", c.next);
        for (const qint32 serial : c.existing)
            addList("SS", serial);
        writeRecordFile(dosFile(QStringLiteral("LISTHEAD.TMP")), {header("SP", 301), header("SS", 302)});
        readHeaders();
        // Converted lists have their old serial in [Line], so the condition drops the rows that
        // addList stored. The expected serial is read out of the combo number: "SS00000013"
        // without its first two characters is 13.
        EXPECT_EQ(rows(QStringLiteral("SELECT [Combo Number], [Serial Number], [Type] FROM [List Headers] "
                                      "WHERE [Line] > 0 ORDER BY [Line]")),
                  (std::vector<std::vector<Value>>{
                      {c.combos[0], c.combos[0].mid(2).toInt(), QStringLiteral("SS")},
                      {c.combos[1], c.combos[1].mid(2).toInt(), QStringLiteral("SS")}}))
            << c.name;
        // The type must be left at the number after the last one given out, or the next new list
        // would meet a number already in use.
        EXPECT_EQ(nextSerial("SS"), Value(c.nextAfter)) << c.name;
    }
}

TEST_F(ListRecordsTest, HeaderFieldsAndPostingTimes)
{
    // The three statuses 0, 1 and 2 cover one unposted and two posted lists, all with the same
    // posting moment of 17:45:12.50. The blanks at the end are too short for a record and must not
    // add a fourth row.
    writeRecordFile(dosFile(QStringLiteral("LISTHEAD.TMP")),
                    {header("PO", 7, 0), header("WP", 8, 1), header("RE", 9, 2)}, QByteArray(374, ' '));
    readHeaders();

    const auto stored = rows(QStringLiteral(
        "SELECT [Type], [Line], [ID], [Title], [Date], [Session ID], [Customer ID], [Bill To ID], [Ship To "
        "ID], "
        "[Terms], [Reference Section], [Posting Date & Time], [Posted Status], [Total Lines], [Total "
        "Quantity], "
        "[Total Value], [Transfer Source ID], [Transfer Target ID] FROM [List Headers] ORDER BY [Line]"));
    ASSERT_EQ(stored.size(), 3u);
    const std::vector<Value> first = stored[0];
    EXPECT_EQ(first[0], Value(QStringLiteral("PO")));
    EXPECT_EQ(first[1], Value(qint32(7)));
    // Texts keep the blanks that fill their field, so the ID comes back ten characters wide and
    // the title 25.
    EXPECT_EQ(first[2], Value(QStringLiteral("ID7       ")));
    EXPECT_EQ(first[3], Value(QStringLiteral("Title 7").leftJustified(25)));
    EXPECT_EQ(first[4], Value(at(2004, 1, 2)));
    // Only the time of day is compared here: 8:15 is 29700 seconds after midnight.
    EXPECT_EQ(first[5].toDate().secondOfDay(), 8 * 3600 + 15 * 60);
    EXPECT_EQ(first[6], Value(QStringLiteral("CUST      ")));
    EXPECT_EQ(first[9], Value(QStringLiteral("Net 30").leftJustified(20)));
    EXPECT_EQ(first[10].toText().size(), 175);
    EXPECT_EQ(first[11], Value(at(2004, 1, 3, 17, 45, 12))) << "unposted: straight from its fields";
    EXPECT_EQ(first[12].toInteger(), 0);
    EXPECT_EQ(first[13].toLong(), 0) << "the stated totals are not read: the relinking works them out";
    EXPECT_EQ(first[14].toDouble(), 0);
    // Currency counts in ten-thousandths, so 99.99 is 999900 raw. Unlike the line count of 3 and
    // the quantity of 7.5 in the same record, the stated value is taken over.
    EXPECT_EQ(first[15].toCurrency(), Currency::fromRaw(999900));
    EXPECT_EQ(first[16], Value(QStringLiteral("FROM      ")));
    EXPECT_EQ(first[17], Value(QStringLiteral("TO        ")));

    // A list written as WP is stored as WS.
    EXPECT_EQ(stored[1][0], Value(QStringLiteral("WS")));
    EXPECT_EQ(stored[1][11], Value(at(2004, 1, 3, 17, 45, 12))) << "the first posted list keeps its moment";
    EXPECT_EQ(stored[2][11], Value(at(2004, 1, 3, 17, 45, 12)))
        << "the same moment to the hundredth is the same posting";
    EXPECT_EQ(count(QStringLiteral("Posting Times")), 1) << "only posted lists are mapped";
}

// The unknown type is placed between two good records to show that it neither stops the reading
// nor uses up a serial number: the PO lists get 3 and 4 without a gap, and the report gives the
// record's place in the file, counted from 1, beside its serial.
TEST_F(ListRecordsTest, AListOfAnUnknownTypeIsLeftOutAndReported)
{
    setNextSerial("PO", 3);
    writeRecordFile(dosFile(QStringLiteral("LISTHEAD.TMP")),
                    {header("PO", 7), header("QQ", 8), header("PO", 9)});
    readHeaders();
    EXPECT_EQ(rows(QStringLiteral("SELECT [Line], [Serial Number] FROM [List Headers] ORDER BY [Line]")),
              (std::vector<std::vector<Value>>{{qint32(7), qint32(3)}, {qint32(9), qint32(4)}}));
    EXPECT_EQ(
        skipped,
        QStringList{QStringLiteral(
            "LISTHEAD.TMP, record 2: list 8 of type \"QQ\" was not converted: the list type is unknown.")});
}

// No LISTHEAD.TMP is written here, so the old row must go even when there are no headers to read.
// Left behind, it could be taken for a posting moment of this import.
TEST_F(ListRecordsTest, ListHeadersEmptyThePostingTimesFirst)
{
    company.execute(
        QStringLiteral("INSERT INTO [Posting Times] ([Original Date And Time], [Hundredths of Second], "
                       "[New Date And Time]) VALUES (#1/1/2000#, 0, #1/1/2000#)"));
    readHeaders();
    EXPECT_EQ(count(QStringLiteral("Posting Times")), 0);
}

// The 14 bytes at offset 56 have two readings, chosen by the list type, and the three lines cover
// both. A body line keeps the serial of its record, which is the number its header holds in
// [Line].
TEST_F(ListRecordsTest, BodyLines)
{
    // The lambda returns a copy of the writer, not a reference to its local record, so a test can
    // go on writing fields over the result.
    const auto line = [](const char* type, qint32 serial, qint32 lineNumber) {
        RecordWriter record(ListBodyRecordLength);
        return record.text(0, 2, QString::fromLatin1(type))
            .int32(2, serial)
            .int32(6, lineNumber)
            .text(10, 25, QStringLiteral("Flour"))
            .int32(35, 12)
            .real(39, 2.5)
            .text(47, 1, QStringLiteral("P"))
            .real(48, 3.25)
            .currency(56, 0.0)
            .text(70, 1, QStringLiteral("Y"))
            .text(71, 1, QStringLiteral("M"))
            .text(72, 1, QStringLiteral("N"));
    };
    // The BC line puts a 14-character text over the amount at 56. The OH line puts an amount in
    // the first eight of those bytes and text in the other six, which must be ignored. The four
    // blanks at the end make no line.
    writeRecordFile(dosFile(QStringLiteral("LISTBODY.TMP")),
                    {line("BC", 4, 10000).text(56, 14, QStringLiteral("Half bottle")),
                     line("OH", 4, 20000).currency(56, 8.125).text(64, 6, QStringLiteral("ignore")),
                     line("WP", 5, 30000)},
                    QByteArray(4, ' '));
    readBodies();

    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT [Type], [Serial Number], [Line Number], [Item Name], [Item Record Number], "
                  "[Quantity], [Unit Type], [Unit Cost], [Extended Amt], [Extended Desc], "
                  "[Logical Field], [Mark Status], [Repost Status] FROM [List Bodies] "
                  "ORDER BY [Line Number]")),
              (std::vector<std::vector<Value>>{
                  {QStringLiteral("BC"), qint32(4), 10000.0, QStringLiteral("Flour").leftJustified(25),
                   qint32(12), 2.5, QStringLiteral("P"), 3.25, Currency(), QStringLiteral("Half bottle   "),
                   QStringLiteral("Y"), QStringLiteral("M"), QStringLiteral("N")},
                  {QStringLiteral("OH"), qint32(4), 20000.0, QStringLiteral("Flour").leftJustified(25),
                   qint32(12), 2.5, QStringLiteral("P"), 3.25, Currency::fromRaw(81250), QString(),
                   QStringLiteral("Y"), QStringLiteral("M"), QStringLiteral("N")},
                  {QStringLiteral("WS"), qint32(5), 30000.0, QStringLiteral("Flour").leftJustified(25),
                   qint32(12), 2.5, QStringLiteral("P"), 3.25, Currency(), QString(), QStringLiteral("Y"),
                   QStringLiteral("M"), QStringLiteral("N")}}));
}

} // namespace

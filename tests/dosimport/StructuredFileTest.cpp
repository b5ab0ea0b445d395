/*
 * Checks two layers of the DOS import: the decoding of single Btrieve fields from raw bytes, and
 * the reading of whole fixed-width record files into staging tables whose names end in _Old. The
 * file tests add layout rows, write a .TXT file into the DOS folder, then call read() and query
 * the staging table. The layout is stored under the .DAT name of the same file. Layout positions
 * count from one while RecordWriter offsets count from zero, so position 9 is offset 8.
 */
#include "dosimport/StructuredFile.h"

#include "dosimport/DosImportFixture.h"
#include "dosimport/RecordWriter.h"
#include "platform/runtime/RuntimeError.h"

using namespace vesk;
using namespace vesk::dosimport;

namespace {

// Members that are not set here keep the defaults of FieldDef. A size of 0 suits types without a
// text width, such as Long and Date.
db::FieldDef fieldOf(const QString& name, db::FieldType type, int size = 0, bool required = false)
{
    db::FieldDef field;
    field.name = name;
    field.type = type;
    field.size = size;
    field.required = required;
    return field;
}

// The type code and the number of bytes together choose the result: type 1 gives a 16-bit value
// for one byte, a 32-bit one for four, and an empty value for three, a width it has no number for.
TEST(DecodeBtrieveField, ByTypeAndWidth)
{
    struct Case {
        const char* name;
        int type;
        QByteArray bytes;
        Value expected;
    };
    // Numbers are little-endian: {1, 0, 1, 0} is 1 + 65536 = 65537, and {0x39, 0x30, ...} is
    // 0x3039 = 12345 raw currency units. A date is day, month and a two-byte year, so 0xD0, 0x07
    // is 0x07D0 = 2000. In a time the second byte holds the seconds, the third the minutes and the
    // last the hours, here 13:15:30.
    const Case cases[] = {
        {"byte", 1, bytesOf({200}), Value(qint16(200))},
        {"word", 15, bytesOf({0xFF, 0xFF}), Value(qint16(-1))},
        {"long", 1, bytesOf({1, 0, 1, 0}), Value(qint32(65537))},
        {"integer of three bytes", 1, bytesOf({1, 2, 3}), Value()},
        {"single", 2, bytesOf({0, 0, 0xA0, 0x42}), Value(80.0f)},
        {"double", 2, bytesOf({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}), Value(1.0)},
        {"real of two bytes", 2, bytesOf({1, 2}), Value()},
        {"date", 3, bytesOf({15, 6, 0xD0, 0x07}), Value(*DateTime::fromParts(2000, 6, 15))},
        {"time", 4, bytesOf({0, 30, 15, 13}),
         Value(*DateTime::fromSecondsSinceZero(13 * 3600 + 15 * 60 + 30))},
        {"currency", 9, bytesOf({0x39, 0x30, 0, 0, 0, 0, 0, 0}), Value(Currency::fromRaw(12345))},
        {"empty text", 13, "ABC", Value(QString())},
        {"text keeps its blanks", 0, "AB  ", Value(QStringLiteral("AB  "))},
        {"unknown type is text", 16, "X", Value(QStringLiteral("X"))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeBtrieveField(c.type, c.bytes), c.expected) << c.name;
}

TEST(DecodeBtrieveField, ImpossibleDatesAndTimesAreErrors)
{
    // 0xCE, 0x07 is 1998, so this is 30 February. Unlike a number of odd width, which decodes to
    // an empty value, a date or time out of range throws.
    EXPECT_THROW(DecodeBtrieveField(3, bytesOf({30, 2, 0xCE, 0x07})), RuntimeError);
    EXPECT_THROW(DecodeBtrieveField(4, bytesOf({0, 0, 0, 24})), RuntimeError);
}

class StructuredFileTest : public DosImportTest {
protected:
    // The folder, the databases and the progress and skipped objects come from the fixture; a test
    // chooses just the file name. The fixed title is what the first progress line is expected to
    // show.
    void read(const QString& name)
    {
        ReadStructuredFile(dosFolder, name, QStringLiteral("Converting Stock Class File"), system, company,
                           progress, skipped);
    }
};

TEST_F(StructuredFileTest, WholeRecordsGoToTheStagingTableItsLayoutNames)
{
    // A record of 300 bytes; the class and its category, the description without a layout row.
    addLayout(QStringLiteral("STKCLASS.DAT"), QStringLiteral("Stock Classes"),
              {{QStringLiteral("Stock Class"), 1, 8, 0},
               {QStringLiteral("Category"), 9, 1, 0},
               {QStringLiteral("Filler"), 10, 291, 13}});
    // The filler row ends at 10 + 291 - 1 = 300, so the layout covers the record to its last byte.
    // The names are shorter than their 8 bytes and are filled up with blanks.
    std::vector<QByteArray> records;
    for (const char* name : {"PRODUCE", "MEAT", "DAIRY"})
        records.push_back(
            RecordWriter(300).text(0, 8, QString::fromLatin1(name)).text(8, 1, QStringLiteral("F")));
    // The file is 3 * 300 + 100 = 1000 bytes long; the tail is too short for a fourth record and
    // must be passed over without an error.
    writeRecordFile(dosFile(QStringLiteral("STKCLASS.TXT")), records, QByteArray(100, 'x'));

    // The lower case name must still find both the upper case file and its layout.
    read(QStringLiteral("stkclass.txt"));

    // The sort puts DAIRY first although it was written last, so the checks below don't depend on
    // the order of insertion.
    const auto staged =
        rows(QStringLiteral("SELECT [Stock Class], [Category], [Description] FROM [Stock Classes_Old] "
                            "ORDER BY [Stock Class]"));
    ASSERT_EQ(staged.size(), 3u) << "the last 100 bytes are no record";
    EXPECT_EQ(staged[0][0], Value(QStringLiteral("DAIRY   "))) << "texts keep their width";
    EXPECT_EQ(staged[0][1], Value(QStringLiteral("F")));
    EXPECT_TRUE(staged[0][2].isNull()) << "a field without a layout row stays empty";
    EXPECT_EQ(progress.line1(), QStringLiteral("Converting Stock Class File"));
    // The count in the second line has stopped at the last whole record, so the tail isn't counted
    // either.
    EXPECT_EQ(progress.line2(), QStringLiteral("Record #: 3"));
}

TEST_F(StructuredFileTest, AFileWithoutLayoutIsNotRead)
{
    // No addLayout call comes first. The missing layout must be no error: read() returns and the
    // staging table stays empty.
    writeRecordFile(dosFile(QStringLiteral("STKCLASS.TXT")), {RecordWriter(300)});
    read(QStringLiteral("STKCLASS.TXT"));
    EXPECT_EQ(count(QStringLiteral("Stock Classes_Old")), 0);
}

TEST_F(StructuredFileTest, ARecordRefusedForItsKeyIsLeftOutAndTheNextRead)
{
    // A staging table keyed by a required number: an empty key and a repeated key are refused.
    company.createTable({QStringLiteral("Keyed_Old"),
                         {fieldOf(QStringLiteral("Number"), db::FieldType::Long, 0, true),
                          fieldOf(QStringLiteral("Name"), db::FieldType::Text, 10)},
                         {{QStringLiteral("PrimaryKey"), {QStringLiteral("Number")}, true, true}},
                         {}});
    // Both layouts name the same table, so the two files below are appended to Keyed_Old one after
    // the other. They differ in the width of the number, 3 bytes against 4, which moves the name
    // by one position and makes the records 13 and 14 bytes long.
    addLayout(QStringLiteral("KEYED.DAT"), QStringLiteral("Keyed"),
              {{QStringLiteral("Number"), 1, 3, 1}, {QStringLiteral("Name"), 4, 10, 0}});
    // The number is three bytes wide: it decodes to an empty value.
    addLayout(QStringLiteral("KEYED2.DAT"), QStringLiteral("Keyed"),
              {{QStringLiteral("Number"), 1, 4, 1}, {QStringLiteral("Name"), 5, 10, 0}});
    writeRecordFile(dosFile(QStringLiteral("KEYED.TXT")),
                    {RecordWriter(13).text(3, 10, QStringLiteral("No key"))});
    // The second record repeats key 1 and is refused. The third must still arrive, which shows
    // that a refusal ends neither the file nor the import.
    writeRecordFile(dosFile(QStringLiteral("KEYED2.TXT")),
                    {RecordWriter(14).int32(0, 1).text(4, 10, QStringLiteral("First")),
                     RecordWriter(14).int32(0, 1).text(4, 10, QStringLiteral("Again")),
                     RecordWriter(14).int32(0, 2).text(4, 10, QStringLiteral("Second"))});

    read(QStringLiteral("KEYED.TXT"));
    read(QStringLiteral("KEYED2.TXT"));

    // Of the four records in the two files two remain: the one without a key and the repeated one
    // are missing. "First" rather than "Again" under number 1 shows that the earlier record is
    // kept.
    const auto staged = rows(QStringLiteral("SELECT [Number], [Name] FROM [Keyed_Old] ORDER BY [Number]"));
    ASSERT_EQ(staged.size(), 2u);
    EXPECT_EQ(staged[0][1], Value(QStringLiteral("First     ")));
    EXPECT_EQ(staged[1][1], Value(QStringLiteral("Second    ")));
}

TEST_F(StructuredFileTest, RecallDateAndTimeJoinsADateAndTheTimeAfterIt)
{
    company.createTable({QStringLiteral("Recalls_Old"),
                         {fieldOf(QStringLiteral("Recall Date & Time"), db::FieldType::Date)},
                         {},
                         {}});
    // The layout row is 4 bytes wide and covers just the date. The time lies in the next 4 bytes
    // of the record, which no layout row describes, and must still end up in the same field.
    addLayout(QStringLiteral("RECALLS.DAT"), QStringLiteral("Recalls"),
              {{QStringLiteral("Recall Date & Time"), 1, 4, 3}});
    writeRecordFile(dosFile(QStringLiteral("RECALLS.TXT")),
                    {RecordWriter(8).date(0, 15, 6, 2000).time(4, 13, 15, 30)});
    read(QStringLiteral("RECALLS.TXT"));
    EXPECT_EQ(single(QStringLiteral("SELECT [Recall Date & Time] FROM [Recalls_Old]")),
              Value(*DateTime::fromParts(2000, 6, 15, 13, 15, 30)));
}

TEST_F(StructuredFileTest, AnImpossibleDateEndsTheReaderNamingTheRecord)
{
    addLayout(QStringLiteral("PERIOD.DAT"), QStringLiteral("Time Periods"),
              {{QStringLiteral("Beginning Date"), 1, 4, 3}});
    // The first date is valid and the second is 31 April, so the error must name record 2, counted
    // from one.
    writeRecordFile(dosFile(QStringLiteral("PERIOD.TXT")),
                    {RecordWriter(4).date(0, 1, 1, 2001), RecordWriter(4).date(0, 31, 4, 2001)});
    // The error is caught by hand because its text is checked as well as its type; FAIL covers the
    // case that nothing is thrown.
    try {
        read(QStringLiteral("PERIOD.TXT"));
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("PERIOD.TXT, record 2")))
            << error.description().toStdString();
        // The message shows the date month first, although the bytes are stored day first.
        EXPECT_TRUE(error.description().contains(QStringLiteral("04/31/2001")))
            << error.description().toStdString();
    }
}

} // namespace

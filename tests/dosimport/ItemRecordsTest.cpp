/*
 * Writes ITEM.TMP files byte by byte, runs `ReadItemRecords` on them and checks the rows it stores
 * in `Items_New`, `Item Stats` and `Item Extension`. One test drives writing and checking from the
 * reader's own layout, so it covers the fields that are read; another uses literal offsets, so a
 * wrong offset in that layout shows up. The rest deal with repeated numbers, a cut file and a
 * missing one.
 */
#include "dosimport/ItemRecords.h"

#include "dosimport/DosImportFixture.h"
#include "dosimport/ItemRecordLayout.h"
#include "dosimport/RecordWriter.h"

using namespace vesk;
using namespace vesk::dosimport;

namespace {

using Kind = ItemRecordField::Kind;
using Target = ItemRecordField::Target;

// A value of its own for the i-th field, written into the record; answers what the reader must store.
Value writeField(RecordWriter& record, const ItemRecordField& field, int i)
{
    switch (field.kind) {
    case Kind::Text: {
        // Cut to the field's width so that it cannot run into the next field: for field 12, a
        // width of 2 leaves "F1".
        const QString text = QStringLiteral("F%1").arg(i).left(field.width);
        record.text(field.offset, field.width, text);
        // Plain text is stored with its padding, so the expected value is filled with blanks to
        // the full width.
        return text.leftJustified(field.width);
    }
    case Kind::TrimmedText:
        // The blanks around the text are there to be removed: field 5 is written as " 5-40 " and
        // must be stored as "5-40".
        record.text(field.offset, field.width, QStringLiteral(" %1-40 ").arg(i));
        return QStringLiteral("%1-40").arg(i);
    case Kind::Long:
        record.int32(field.offset, 7000 + i);
        return qint32(7000 + i);
    case Kind::Single:
        // Halves are exact in a float, as multiples of 1.25 are in a double, so the values can be
        // compared for equality.
        record.single(field.offset, float(i) + 0.5f);
        return double(float(i) + 0.5f);
    case Kind::Double:
        record.real(field.offset, i * 1.25);
        return i * 1.25;
    case Kind::Currency:
        // A raw unit is a ten-thousandth, so field 2 holds 2.0002 and a loss in the fourth decimal
        // would show.
        record.currency(field.offset, Currency::fromRaw(i * 10001));
        return Currency::fromRaw(i * 10001);
    case Kind::PackedDate:
        // The remainders keep the date valid in any month: the day runs from 1 to 28 and the month
        // from 1 to 12. Field 30 gives 3 July 1930. The writer takes the day first, `at` the year
        // first.
        record.date(field.offset, 1 + i % 28, 1 + i % 12, 1900 + i);
        return at(1900 + i, 1 + i % 12, 1 + i % 28);
    case Kind::PackedDateTime:
        // The time follows the 4-byte date directly, hence the offset plus 4.
        record.date(field.offset, 1 + i % 28, 1 + i % 12, 1900 + i).time(field.offset + 4, i % 24, i % 60, 7);
        return at(1900 + i, 1 + i % 12, 1 + i % 28, i % 24, i % 60, 7);
    case Kind::Unread:
        break;
    }
    return {};
}

// The stored value in the form the test wrote it.
Value asWritten(const Value& stored, const Value& expected)
{
    // The expected value's type picks the conversion, because a column may return a number in
    // another type than the one written. Dates and text pass unchanged.
    switch (expected.type()) {
    case ValueType::Double:
        return stored.toDouble();
    case ValueType::Currency:
        return stored.toCurrency();
    case ValueType::Long:
        return stored.toLong();
    default:
        return stored;
    }
}

QString tableOf(Target target)
{
    switch (target) {
    case Target::Item:
        return QStringLiteral("Items_New");
    case Target::Stats:
        return QStringLiteral("Item Stats");
    case Target::Extension:
        return QStringLiteral("Item Extension");
    case Target::None:
        break;
    }
    return {};
}

class ItemRecordsTest : public DosImportTest {
protected:
    void read() { ReadItemRecords(dosFile(QStringLiteral("ITEM.TMP")), company, progress, skipped); }
    Value field(const QString& table, const QString& name, qint32 item)
    {
        // The staging table is keyed by the item's own number, while the other two tables refer to
        // it under another column name.
        const QString key =
            table == u"Items_New" ? QStringLiteral("Record Number") : QStringLiteral("Item Record Number");
        return single(
            QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3] = %4").arg(name, table, key).arg(item));
    }
};

TEST(ItemRecordLayout, FieldsCoverTheRecordWithoutGapOrOverlap)
{
    // Holds the end of the fields seen so far. A gap or an overlap shows at the first field that
    // does not start there, and the last end must equal the record length. Unread fields count
    // too, so they must stay in the layout.
    int next = 0;
    for (const ItemRecordField& field : itemRecordLayout()) {
        EXPECT_EQ(field.offset, next) << QString::fromUtf16(field.field).toStdString();
        next = field.offset + field.width;
    }
    EXPECT_EQ(next, ItemRecordLength);
}

TEST_F(ItemRecordsTest, EveryFieldLandsInItsColumn)
{
    RecordWriter record(ItemRecordLength);
    std::vector<std::pair<const ItemRecordField*, Value>> expected;
    int i = 0;
    for (const ItemRecordField& field : itemRecordLayout()) {
        // Counts unread fields as well, so a value depends on the field's place in the layout,
        // whether or not its neighbours are read.
        ++i;
        if (field.kind != Kind::Unread)
            expected.emplace_back(&field, writeField(record, field, i));
    }
    writeRecordFile(dosFile(QStringLiteral("ITEM.TMP")), {record});
    read();

    // `writeField` stores 7000 plus the field's index in a Long. The record number comes first,
    // with index 1, so the rows are looked up under 7001.
    const qint32 item = 7001; // the first field
    for (const auto& [layout, value] : expected) {
        const QString name = QString::fromUtf16(layout->field);
        EXPECT_EQ(asWritten(field(tableOf(layout->target), name, item), value), value)
            << name.toStdString() << " at " << layout->offset;
    }
    EXPECT_EQ(count(QStringLiteral("Items_New")), 1);
    EXPECT_EQ(count(QStringLiteral("Item Stats")), 1);
    EXPECT_EQ(count(QStringLiteral("Item Extension")), 1);
}

// The offsets are spelled out here because a test that writes through the layout would move along
// with a wrong offset and still pass.
TEST_F(ItemRecordsTest, FieldsAtTheirOffsets)
{
    // Written without the reader's layout, from the record's description.
    writeRecordFile(dosFile(QStringLiteral("ITEM.TMP")), {RecordWriter(ItemRecordLength)
                                                              .int32(0, 12)
                                                              .text(4, 25, QStringLiteral("Flour"))
                                                              .text(169, 30, QStringLiteral("2 LB 8 OZ"))
                                                              .single(329, 80.0f)
                                                              .real(333, 43.2)
                                                              .date(433, 3, 4, 1996)
                                                              .currency(445, 123.4567)
                                                              .currency(381, -1.5)
                                                              .text(1292, 14, QStringLiteral("  4000-10  "))
                                                              .text(1306, 1, QStringLiteral("C"))
                                                              .date(1645, 5, 6, 1997)
                                                              .time(1649, 14, 30, 15, 50)
                                                              .real(1676, 9.75)
                                                              .currency(1637, 2.0)});
    read();
    struct Case {
        const char* table;
        const char* field;
        Value expected;
    };
    // The time written ends in 50 below the second, which is dropped: 14:30:15 remains. Currency
    // is compared in raw units, 123.4567 being 1234567. The test sets nothing for the first sale
    // price, the production costs or the last order date, yet the row must hold 0 and 31 December
    // 9999.
    const Case cases[] = {
        {"Items_New", "Item Name", QStringLiteral("Flour").leftJustified(25)},
        {"Items_New", "Use To Stk Conv Desc", QStringLiteral("2 LB 8 OZ").leftJustified(30)},
        {"Items_New", "Yield Percent", 80.0},
        {"Items_New", "Pur Unit Cost", 43.2},
        {"Items_New", "Last Count Date", at(1996, 4, 3)},
        {"Items_New", "Stock On Hand Val", Currency::fromRaw(1234567)},
        {"Items_New", "Recipe Update Date & Time", at(1997, 6, 5, 14, 30, 15)},
        {"Items_New", "Dead Bottle Revenue", 9.75},
        {"Item Stats", "Ave Pur Cost Pur Val", Currency::fromRaw(-15000)},
        {"Item Stats", "Stock Adj Val YTD", Currency::fromRaw(20000)},
        {"Item Stats", "First Sale Price", 0.0},
        {"Item Stats", "First Prodctn Cost", 0.0},
        {"Item Stats", "Last Prodctn Cost", 0.0},
        {"Item Stats", "Last Order Date", at(9999, 12, 31)},
        {"Item Extension", "Sales Account", QStringLiteral("4000-10")},
        {"Item Extension", "Sales DbCr", QStringLiteral("C")},
    };
    for (const Case& c : cases) {
        const Value stored = field(QString::fromLatin1(c.table), QString::fromLatin1(c.field), 12);
        EXPECT_EQ(asWritten(stored, c.expected), c.expected) << c.field;
    }
}

TEST_F(ItemRecordsTest, WholeRecordsOnlyAndNumbersAsRecorded)
{
    // The second record repeats the first's number and is refused; the third is all zeros; a tail
    // follows, told as a cut.
    writeRecordFile(dosFile(QStringLiteral("ITEM.TMP")),
                    {RecordWriter(ItemRecordLength).int32(0, 40), RecordWriter(ItemRecordLength).int32(0, 40),
                     RecordWriter(ItemRecordLength, '\0')},
                    QByteArray(1905, ' '));
    // Occupies statistics number 17 before the read, so the reader has to continue from there.
    company.execute(QStringLiteral(
        "INSERT INTO [Item Stats] ([Stat Record Number], [Item Record Number]) VALUES (17, 1)"));
    read();

    EXPECT_EQ(rows(QStringLiteral("SELECT [Record Number] FROM [Items_New] ORDER BY [Record Number]")),
              (std::vector<std::vector<Value>>{{qint32(0)}, {qint32(40)}}));
    // Two items are stored, 40 and then 0, and they take 18 and 19. The refused record uses up no
    // number.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [Stat Record Number] FROM [Item Stats] WHERE [Stat Record Number] > 17 "
                            "ORDER BY [Stat Record Number]")),
        (std::vector<std::vector<Value>>{{qint32(18)}, {qint32(19)}}))
        << "numbered on from the highest";
    EXPECT_EQ(count(QStringLiteral("Item Extension")), 2);
    EXPECT_EQ(skipped,
              (QStringList{
                  QStringLiteral("ITEM.TMP, record 2: item 40 was not converted: record 1 holds an item of "
                                 "that number."),
                  QStringLiteral("ITEM.TMP is cut short: 1905 bytes are left after its last whole record "
                                 "(record 3), a record is %1 bytes. They were not converted.")
                      .arg(ItemRecordLength)}));
    EXPECT_EQ(field(QStringLiteral("Items_New"), QStringLiteral("Item Name"), 0), Value(QString(25, u' ')))
        << "unwritten characters read as blanks";
    // The progress line counts records read, not items stored: it reaches 3 although only two were
    // kept.
    EXPECT_EQ(progress.line2(), QStringLiteral("Record #: 3"));
}

TEST_F(ItemRecordsTest, AMissingFileIsEmptyAndStaysMissing)
{
    // No file was written beforehand. The read must neither add rows nor create the file by
    // opening it.
    read();
    EXPECT_EQ(count(QStringLiteral("Items_New")), 0);
    EXPECT_FALSE(QFile::exists(dosFile(QStringLiteral("ITEM.TMP"))));
}

} // namespace

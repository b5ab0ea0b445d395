/*
 * Checks how notes reach the rows they belong to, and how sales associations are converted. A note
 * is split over two files: an index record gives a key and a number of lines, and the lines follow
 * one another in a .NOT file without any key. The reader therefore has to walk both files in step,
 * and a line count used wrongly shifts the notes of all later records. Item and product notes go
 * into rows of [Items_New] that must be staged first, while key ratios are staged together with
 * their notes.
 */
#include "dosimport/NoteRecords.h"

#include "dosimport/DosImportFixture.h"
#include "dosimport/RecordWriter.h"

using namespace vesk;
using namespace vesk::dosimport;

namespace {

// The text is padded with blanks, or cut, to the fixed length of a note line.
QByteArray noteLine(const QString& text)
{
    return RecordWriter(NoteLineLength).text(0, NoteLineLength, text);
}
// An index record is eight bytes: the key, then the number of lines that belong to it.
QByteArray noteIndex(qint32 key, qint32 lines)
{
    return RecordWriter(8).int32(0, key).int32(4, lines);
}

TEST(ConvertNoteMarkers, Markers)
{
    struct Case {
        const char* name;
        const char* note;
        const char* expected;
    };
    // The number of markers in a row decides: a single one becomes a blank, while two or more
    // become as many line breaks. A marker at the end still counts, so "cold~" keeps a blank.
    const Case cases[] = {
        {"one marker is a blank", "Keep~cold", "Keep cold"},
        {"two are two line breaks", "Keep~~cold", "Keep\r\n\r\ncold"},
        {"three are three", "a~~~b", "a\r\n\r\n\r\nb"},
        {"at the very end", "cold~", "cold "},
        {"none", "plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertNoteMarkers(QString::fromLatin1(c.note)), QString::fromLatin1(c.expected)) << c.name;
}

class NoteRecordsTest : public DosImportTest {
protected:
    // Notes are stored only for items with a row here, so a test leaves a number out to get a
    // missing item.
    void stageItems(std::initializer_list<qint32> numbers)
    {
        for (const qint32 number : numbers)
            company.execute(QStringLiteral("INSERT INTO [Items_New] ([Record Number]) VALUES (?)"),
                            {Value(number)}, db::OnRowError::Fail);
    }
    // The field name is put into the statement as text because a column name cannot be a bound
    // parameter.
    Value notes(const char* field, qint32 item)
    {
        return single(QStringLiteral("SELECT [%1] FROM [Items_New] WHERE [Record Number] = %2")
                          .arg(QString::fromLatin1(field))
                          .arg(item));
    }
    void read(const QString& name) { ReadNoteRecords(dosFolder, name, system, company, progress, skipped); }
};

// The counts 2, 0, 1, 1, 1 and 1 add up to the six lines written. If the line of the missing item
// 4 were not consumed, the first record of item 5 would take "For item four" as its note.
TEST_F(NoteRecordsTest, EachIndexRecordOwnsItsLines)
{
    stageItems({1, 2, 3, 5});
    // Counts 2, 0, 1 for items 1 to 3; then item 4, which is not staged, and a record of blank lines for 5;
    // then item 5 again after them.
    writeRecordFile(dosFile(QStringLiteral("ITEMNOTE.TXT")),
                    {noteIndex(1, 2), noteIndex(2, 0), noteIndex(3, 1), noteIndex(4, 1), noteIndex(5, 1),
                     noteIndex(5, 1)});
    writeRecordFile(dosFile(QStringLiteral("ITEMNOTE.NOT")),
                    {noteLine(QStringLiteral("Line one ")), noteLine(QStringLiteral("line two")),
                     noteLine(QStringLiteral("Line three")), noteLine(QStringLiteral("For item four")),
                     noteLine(QString()), noteLine(QStringLiteral("Item five"))});
    read(QStringLiteral("ITEMNOTE.TXT"));

    // The blank typed after "Line one" goes along with the padding, so the two lines join without
    // a gap.
    EXPECT_EQ(notes("Item Notes", 1), Value(QStringLiteral("Line oneline two")))
        << "joined without trailing blanks";
    EXPECT_TRUE(notes("Item Notes", 2).isNull());
    EXPECT_EQ(notes("Item Notes", 3), Value(QStringLiteral("Line three")));
    EXPECT_EQ(notes("Item Notes", 5), Value(QStringLiteral("Item five")))
        << "the lines of a missing item and of a blank note are consumed";
    EXPECT_TRUE(notes("Product Notes", 1).isNull());
}

// The pair of markers at the end of the first line must become two line breaks. Splitting there
// gives the x's, an empty string and "Third line", hence three parts.
TEST_F(NoteRecordsTest, MarkersAcrossLinesAndProductNotes)
{
    stageItems({8});
    writeRecordFile(dosFile(QStringLiteral("PRODNOTE.TXT")), {noteIndex(8, 2)});
    writeRecordFile(
        dosFile(QStringLiteral("PRODNOTE.NOT")),
        {noteLine(QString(248, u'x') + QStringLiteral("~~")), noteLine(QStringLiteral("Third line"))});
    read(QStringLiteral("PRODNOTE.TXT"));
    const QStringList lines = notes("Product Notes", 8).toText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2], QStringLiteral("Third line"));
    EXPECT_TRUE(notes("Item Notes", 8).isNull());
}

TEST_F(NoteRecordsTest, KeyRatiosAreStagedWithTheirNotes)
{
    // The layout describes the whole record, up to the line count that no staged field takes.
    addLayout(QStringLiteral("KEYRATIO.DAT"), QStringLiteral("Key Ratios"),
              {{QStringLiteral("Number"), 1, 4, 1},
               {QStringLiteral("Name"), 5, 20, 0},
               {QStringLiteral("Note Lines"), 1408, 4, 1}});
    const auto keyRatio = [](qint32 number, const char* name, qint32 lines) -> QByteArray {
        return RecordWriter(1411).int32(0, number).text(4, 20, QString::fromLatin1(name)).int32(1407, lines);
    };
    writeRecordFile(dosFile(QStringLiteral("KEYRATIO.TXT")),
                    {keyRatio(1, "Food cost", 1), keyRatio(2, "Bar cost", 0)});

    read(QStringLiteral("KEYRATIO.TXT"));
    // The first ratio claims one note line but has no file to take it from; its record must still
    // be staged.
    EXPECT_EQ(count(QStringLiteral("Key Ratios_Old")), 2) << "staged without a note line file";
    EXPECT_FALSE(QFile::exists(dosFile(QStringLiteral("KEYRATIO.NOT")))) << "a missing file is not created";

    // The second run reads the same index file again, so the rows of the first run have to go or
    // each ratio would appear twice.
    company.execute(QStringLiteral("DELETE FROM [Key Ratios_Old]"));
    writeRecordFile(dosFile(QStringLiteral("KEYRATIO.NOT")), {noteLine(QStringLiteral("Sales~over~cost"))});
    read(QStringLiteral("KEYRATIO.TXT"));
    // The ratio with a count of 0 gets a null note, not an empty text.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [Number], [Name], [Notes] FROM [Key Ratios_Old] ORDER BY [Number]")),
        (std::vector<std::vector<Value>>{
            {qint32(1), QStringLiteral("Food cost").leftJustified(20), QStringLiteral("Sales over cost")},
            {qint32(2), QStringLiteral("Bar cost").leftJustified(20), Value::null()}}));
}

// The amounts test the scale of Currency: 1.5 is 15000 raw, and 0.0001 is 1, the smallest step,
// which must survive. The ten blanks after the records must not become a third row.
TEST_F(NoteRecordsTest, SalesAssociations)
{
    writeRecordFile(
        dosFile(QStringLiteral("SLSASSOC.TMP")),
        {RecordWriter(SalesAssocRecordLength).int32(0, 30).int32(4, 2).int32(8, 41).currency(12, 1.5),
         RecordWriter(SalesAssocRecordLength).int32(0, 30).int32(4, 3).int32(8, 42).currency(12, 0.0001)},
        QByteArray(10, ' '));
    ReadSalesAssocRecords(dosFile(QStringLiteral("SLSASSOC.TMP")), company, progress, skipped);
    EXPECT_EQ(rows(QStringLiteral("SELECT [List Number], [Line Number], [Item Record Number], [Quantity] "
                                  "FROM [Sales Associations] ORDER BY [Line Number]")),
              (std::vector<std::vector<Value>>{{qint32(30), qint32(2), qint32(41), Currency::fromRaw(15000)},
                                               {qint32(30), qint32(3), qint32(42), Currency::fromRaw(1)}}));
    EXPECT_EQ(progress.line1(), QStringLiteral("Converting Sales Association File"));
}

} // namespace

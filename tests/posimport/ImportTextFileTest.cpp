// Reading comma-delimited point-of-sale text field by field, and its code page.

#include "posimport/ImportTextFile.h"

#include <ostream>

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/runtime/RuntimeError.h"

namespace {

using namespace vesk;
using posimport::InputFieldReader;

struct RecordCase {
    const char* name;
    const char* text;
    int fieldsPerRecord;
    std::vector<QStringList> records;
    // The fields (counted from 1) a line's record reads as figures.
    std::vector<int> figures{};
};

// Named by its case, for the test names.
void PrintTo(const RecordCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class InputFieldRecords : public testing::TestWithParam<RecordCase> {};

TEST_P(InputFieldRecords, ReadsTheRecordsOfTheText)
{
    const RecordCase& c = GetParam();
    InputFieldReader reader(QString::fromUtf8(c.text), {},
                            {.fields = c.fieldsPerRecord, .figures = c.figures});
    std::vector<QStringList> records;
    while (!reader.atEnd()) {
        const std::optional<QStringList> record = reader.readRecord(c.fieldsPerRecord);
        if (!record) {
            records.push_back({QStringLiteral("no record: ") + reader.unclosedQuote().text()});
            continue;
        }
        records.push_back(*record);
        for (const posimport::QuotedLines& field : reader.takeFieldsOverLines())
            records.back().append(QStringLiteral("over ") + field.text());
    }
    EXPECT_EQ(records, c.records);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldRecords,
    testing::Values(
        RecordCase{"PlainFields", "a,b,c\n", 3, {{"a", "b", "c"}}},
        RecordCase{"QuotedCommaBelongsToTheField", "\"1,5\",x\n", 2, {{"1,5", "x"}}},
        RecordCase{"BlanksAroundAnUnquotedFieldDropped", "  a  , b\t\n", 2, {{"a", "b"}}},
        RecordCase{"BlanksInsideQuotesKept", "\" a \",b\n", 2, {{" a ", "b"}}},
        RecordCase{"EmptyFields", ",,\n", 3, {{"", "", ""}}},
        RecordCase{"WindowsLineBreaks", "a,b\r\nc,d\r\n", 2, {{"a", "b"}, {"c", "d"}}},
        RecordCase{"LastLineWithoutABreak", "a,b\nc,d", 2, {{"a", "b"}, {"c", "d"}}},
        RecordCase{
            "AShortLineTakesFieldsFromTheNext", "a,b\nc,d,e,f\n", 3, {{"a", "b", "c"}, {"d", "e", "f"}}},
        RecordCase{
            "BlankLinesBetweenRecordsPassedOver", "a,b\r\n\r\n\r\nc,d\r\n\r\n", 2, {{"a", "b"}, {"c", "d"}}},
        RecordCase{"LinesOfOtherBlanksPassedOver",
                   "a,b\r\n\f\r\n\u00a0\t\r\nc,d\r\n\f",
                   2,
                   {{"a", "b"}, {"c", "d"}}},
        RecordCase{"TextAfterTheClosingQuoteDropped", "\"a\"x,b\n", 2, {{"a", "b"}}},
        // A quote its line does not close, where the next line holds a record, ends with its line, which
        // is no record; a record that began on a line before it takes that line with it. A last line takes
        // in no other and keeps its field.
        RecordCase{"AQuoteTheLineDoesNotCloseEndsWithIt",
                   "a,\"b,c\nd,e\n\"f\r\ng,\"h\"\ni\n\"j,k\nl,\"m",
                   2,
                   {{"no record: line 1 (field 2)"},
                    {"d", "e"},
                    {"no record: line 3 (field 1)"},
                    {"g", "h"},
                    {"no record: lines 5 to 6 (field 1 of line 6)"},
                    {"l", "m"}}},
        // A quote closed on a later line before its field's delimiter, the lines it takes in holding no
        // record, is one field (a name a spreadsheet wrote over lines), each line end in it a blank, and
        // told with its lines.
        RecordCase{"AQuoteClosedOnALaterLineBeforeItsDelimiterIsOneField",
                   "a,\"b\r\nc\",d\r\ne,f,g\r\n",
                   3,
                   {{"a", "b c", "d", "over lines 1 to 2 (field 2 of line 1)"}, {"e", "f", "g"}}},
        RecordCase{"ANameOverThreeLines",
                   "\"x\n\ny z\" ,w\n",
                   2,
                   {{"x  y z", "w", "over lines 1 to 3 (field 1 of line 1)"}}},
        RecordCase{"ANameClosedAtTheEndOfTheText",
                   "a,\"b\nc\"",
                   2,
                   {{"a", "b c", "over lines 1 to 2 (field 2 of line 1)"}}},
        RecordCase{
            "ANameClosedOnItsThirdLineWithCrLineEnds",
            "1,\"Big\rBurger\rDeluxe\",4\r2,x,1\r",
            3,
            {{"1", "Big Burger Deluxe", "4", "over lines 1 to 3 (field 2 of line 1)"}, {"2", "x", "1"}}},
        // A comma inside a name quoted over lines is part of it: its quote closes before its delimiter.
        RecordCase{"ACommaInsideANameOverLinesIsPartOfIt",
                   "a,\"b\nc,12\",d\n",
                   3,
                   {{"a", "b c,12", "d", "over lines 1 to 2 (field 2 of line 1)"}}},
        RecordCase{"ANameOverLinesWithACommaAndFieldsAfterIt",
                   "\"Cheese Pizza\r\n103, Large\",13,172.25\r\n104,1,2\r\n",
                   3,
                   {{"Cheese Pizza 103, Large", "13", "172.25", "over lines 1 to 2 (field 1 of line 1)"},
                    {"104", "1", "2"}}},
        // A doubled quote inside quotes is one quote of the field, on one line or over lines, at a later
        // line's beginning and after its comma too, as a spreadsheet writes the names 'Pizza' / '"Big"
        // Large' and 'Pizza' / '103, "Large"'.
        RecordCase{"ADoubledQuoteIsOneQuote",
                   "\"12\"\" Pizza, Large\",x\n\"\"\"Big\"\"\",\"\"\n\"a\"\"\nb\"\"\",c\n",
                   2,
                   {{"12\" Pizza, Large", "x"},
                    {"\"Big\"", ""},
                    {"a\" b\"", "c", "over lines 3 to 4 (field 1 of line 3)"}}},
        RecordCase{"ADoubledQuoteBeginningALaterLineIsOneQuote",
                   "102,\"Pizza\r\n\"\"Big\"\" Large\",13,172.25\r\n103,Fries,1,2.50\r\n",
                   4,
                   {{"102", "Pizza \"Big\" Large", "13", "172.25", "over lines 1 to 2 (field 2 of line 1)"},
                    {"103", "Fries", "1", "2.50"}}},
        RecordCase{
            "ADoubledQuoteAfterALaterLinesCommaIsOneQuote",
            "102,\"Pizza\r\n103, \"\"Large\"\"\",13,172.25\r\n",
            4,
            {{"102", "Pizza 103, \"Large\"", "13", "172.25", "over lines 1 to 2 (field 2 of line 1)"}}},
        RecordCase{"ADoubledQuoteOpeningALaterLinesFieldIsOneQuote",
                   "102,\"Pizza\r\n\"\", Large\",13,172.25\r\n",
                   4,
                   {{"102", "Pizza \", Large", "13", "172.25", "over lines 1 to 2 (field 2 of line 1)"}}},
        // A quote that would take in a later line holding a record is never closed: a quote opening a
        // later field, a quote inside a record's text (an inch mark).
        RecordCase{"TheNextQuoteOpeningAFieldAfterACommaClosesNothing",
                   "a,\"b\nc,\"d\"\n",
                   2,
                   {{"no record: line 1 (field 2)"}, {"c", "d"}}},
        RecordCase{"ALaterLineHoldingARecordWithAQuoteInItsTextIsARecord",
                   "a,\"b\n\nc\"x,d\ne,f\n",
                   2,
                   {{"no record: line 1 (field 2)"}, {"c\"x", "d"}, {"e", "f"}}},
        // A stray quote in a whole record, lines above a name ending in an inch mark or just above it: its
        // line is passed over, and every other record read as it stands.
        RecordCase{"AStrayQuoteLinesAboveAnInchMark",
                   "101,Burger,2,10.00\r\n102,\"Big Burger,4,44.00\r\n103,Fries,1,2.50\r\n"
                   "106,Pizza 12\",3,30.00\r\n",
                   4,
                   {{"101", "Burger", "2", "10.00"},
                    {"no record: line 2 (field 2)"},
                    {"103", "Fries", "1", "2.50"},
                    {"106", "Pizza 12\"", "3", "30.00"}}},
        RecordCase{"AStrayQuoteJustAboveAnInchMark",
                   "102,\"Big Burger,4,44.00\n106,Pizza 12\",3,30.00\n",
                   4,
                   {{"no record: line 1 (field 2)"}, {"106", "Pizza 12\"", "3", "30.00"}}},
        RecordCase{"AStrayQuoteInALineCutShortAboveARecord",
                   "102,\"Big\n103,Fries,1,2.50\n104,Wings 12\",3,37.50\n",
                   4,
                   {{"no record: line 1 (field 2)"},
                    {"103", "Fries", "1", "2.50"},
                    {"104", "Wings 12\"", "3", "37.50"}}},
        // The lines after a quote never closed that hold no record go with it, up to the next record.
        RecordCase{"ACutNameLinesAboveARecord",
                   "102,\"Wrap\n103\" x,13,1.25\n\n104,Soda,1,2\n",
                   4,
                   {{"no record: lines 1 to 2 (field 2 of line 1)"}, {"104", "Soda", "1", "2"}}},
        // A quote whose closing quote and delimiter stand on a later line closes there, whatever the
        // field's length: over two lines, and over three where the lines before the closing one are no
        // longer than any name.
        RecordCase{
            "ALongNameClosedOnItsSecondLine",
            "105,\"Margherita with Buffalo Mozzarella and Fresh Basil, thin\r\n103, Large\",13,172.25\r\n"
            "103,Fries,1,2.50\r\n",
            4,
            {{"105", "Margherita with Buffalo Mozzarella and Fresh Basil, thin 103, Large", "13", "172.25",
              "over lines 1 to 2 (field 2 of line 1)"},
             {"103", "Fries", "1", "2.50"}},
            {3, 4}},
        RecordCase{"ANameLongerThanAnyClosedOnItsThirdLine",
                   "102,\"Big Burger Deluxe With Cheese\nand Bacon and Onions and Pickles\nand Fries\",4,44\n"
                   "103,Fries,1,2.50\n",
                   4,
                   {{"102", "Big Burger Deluxe With Cheese and Bacon and Onions and Pickles and Fries", "4",
                     "44", "over lines 1 to 3 (field 2 of line 1)"},
                    {"103", "Fries", "1", "2.50"}},
                   {3, 4}},
        // The search for a closing quote stops where the field has grown longer than any name without
        // one: its lines are passed over with the line its quote closes on, whatever that line holds,
        // and the reading goes on after it, never inside the field.
        RecordCase{"AFieldLongerThanAnyNameBeforeItsClosingLine",
                   "102,\"Big Burger Deluxe With Cheese\nand Bacon and Onions and Pickles and Olives\n"
                   "103, Large\",13,172.25\n104,Soda,1,2\n",
                   4,
                   {{"no record: lines 1 to 3 (field 2 of line 1)"}, {"104", "Soda", "1", "2"}},
                   {3, 4}},
        RecordCase{"AFieldLongerThanAnyNameWithoutAClosingQuote",
                   "102,\"Big Burger Deluxe With Cheese\nand Bacon and Onions and Pickles and Olives\n"
                   "and Fries\n104,Soda,1,2\n",
                   4,
                   {{"no record: lines 1 to 3 (field 2 of line 1)"}, {"104", "Soda", "1", "2"}},
                   {3, 4}},
        // A line holds a record only where its figure fields read as figures: a name's first half with
        // commas in it as many fields as a record has is no record, and the name closes on its second
        // line; a stray quote in a whole record, above a line whose name ends in an inch mark, is passed
        // over with its own line alone.
        RecordCase{"ANameWithCommasInBothHalves",
                   "105,\"Pizza, 14 in, thin\r\n103, Large\",13,172.25\r\n",
                   4,
                   {{"105", "Pizza, 14 in, thin 103, Large", "13", "172.25",
                     "over lines 1 to 2 (field 2 of line 1)"}},
                   {3, 4}},
        RecordCase{"AStrayQuoteInARecordWithFiguresAboveAnInchMark",
                   "102,\"Big Burger,4,$44.00\r\n106,Pizza 12\",3,30.00\r\n",
                   4,
                   {{"no record: line 1 (field 2)"}, {"106", "Pizza 12\"", "3", "30.00"}},
                   {3, 4}},
        RecordCase{"QuotedFiguresReadAsFigures",
                   "102,\"Big Burger,4,44.00\r\n106,Pizza 12\",3,\"1,030.00\"\r\n",
                   4,
                   {{"no record: line 1 (field 2)"}, {"106", "Pizza 12\"", "3", "1,030.00"}},
                   {3, 4}},
        RecordCase{"ANameAsLongAsAnyName",
                   "102,\"Big Burger Deluxe With Cheese\nand Bacon and Onions\",4,44\n",
                   4,
                   {{"102", "Big Burger Deluxe With Cheese and Bacon and Onions", "4", "44",
                     "over lines 1 to 2 (field 2 of line 1)"}}},
        // The text ends inside the quote after a line end: its lines go with it.
        RecordCase{"TheTextEndingInsideAQuoteAfterALineEnd",
                   "101,a,1,1\n102,\"Big\nBurger\n",
                   4,
                   {{"101", "a", "1", "1"}, {"no record: lines 2 to 3 (field 2 of line 2)"}}},
        // Every blank character around a field is no part of it, as a line of them holds no record.
        RecordCase{"OtherBlanksAroundAFieldDropped",
                   "\f\u00a0a\v,\u00a0b\f\r\n\vPLU\u2003,\fc\r\n",
                   2,
                   {{"a", "b"}, {"PLU", "c"}}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(InputFieldReader, AFileEndingInsideARecordIsAnErrorNamingTheFileAndTheLine)
{
    InputFieldReader reader(QStringLiteral("1,2,3\r\n\r4,5"), QStringLiteral("sales.txt"));
    EXPECT_EQ(reader.readRecord(3), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(reader.recordLine(), 1);
    ASSERT_FALSE(reader.atEnd());
    try {
        reader.readRecord(3);
        FAIL() << "a record cut short was read";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), 62);
        EXPECT_EQ(error.description(),
                  QStringLiteral("Input past end of file: the record that begins on line 3 "
                                 "of the file 'sales.txt' has 2 of its 3 fields"));
    }
}

// A file's text as it is read: end-of-file marks end nothing, NUL bytes where lines were are dropped
// and noted with the lines they stand on, blanks without a line end after the last line are noted,
// and a mark or a NUL byte inside a line's text is refused naming the file and the line.
struct TextFileCase {
    const char* name;
    QByteArray bytes;
    QByteArray text;
    std::vector<qsizetype> nulLines{};
    qsizetype lastTextLine = 0;
    qsizetype tailNuls = 0;
    qsizetype tailBlanks = 0;
    const char* refused = nullptr;
    std::vector<qsizetype> linesAfterLastMark{};
};

void PrintTo(const TextFileCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class TextFileReading : public testing::TestWithParam<TextFileCase> {};

TEST_P(TextFileReading, ReadsTheTextAndNotesWhatStandsWhereLinesWere)
{
    const TextFileCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sales.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    if (c.refused) {
        try {
            posimport::readImportTextFile(path);
            FAIL() << "the file was read";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), errors::TypeMismatch);
            EXPECT_EQ(error.description(), QString::fromUtf8(c.refused));
        }
        return;
    }
    const posimport::ImportText read = posimport::readImportTextFile(path);
    EXPECT_EQ(read.text, QString::fromUtf8(c.text));
    posimport::LineRanges nulLines;
    for (const qsizetype line : c.nulLines)
        nulLines.add(line);
    EXPECT_EQ(read.notes.nulLines.text(), nulLines.text());
    EXPECT_EQ(read.notes.lastTextLine, c.lastTextLine);
    EXPECT_EQ(read.notes.tailNuls, c.tailNuls);
    EXPECT_EQ(read.notes.tailBlanks, c.tailBlanks);
    posimport::LineRanges afterMark;
    for (const qsizetype line : c.linesAfterLastMark)
        afterMark.add(line);
    EXPECT_EQ(read.notes.linesAfterLastMark.text(), afterMark.text());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFileReading,
    testing::Values(
        TextFileCase{"MarksBetweenDaysEndNothing",
                     "a,b\r\n\x1a"
                     "c,d\r\n\x1a",
                     "a,b\r\nc,d\r\n",
                     {},
                     2},
        TextFileCase{"AMarkAfterALinesTextIsDropped", "a,b\x1a\r\nc", "a,b\r\nc", {}, 2, 0, 0, nullptr, {2}},
        TextFileCase{
            "ALineOfMarksIsBlank", "a\r\n\x1a\x1a\r\nb\n", "a\r\n\r\nb\n", {}, 3, 0, 0, nullptr, {3}},
        TextFileCase{"NulLinesBetweenLinesAreNoted",
                     QByteArray("a\r\n\0\0\r\nb\r\n\0 \0\r\n\0\nc", 18),
                     "a\r\n\r\nb\r\n \r\n\nc",
                     {2, 4, 5},
                     6},
        TextFileCase{"ALoneCarriageReturnEndsALine", QByteArray("a\r\0\nb", 5), "a\r \nb", {2}, 3},
        TextFileCase{
            "NulBytesAfterTheLastLine", "a\r\nb\r\n" + QByteArray(4096, '\0'), "a\r\nb\r\n", {}, 2, 4096},
        TextFileCase{"NothingButNulBytes", QByteArray("\0\r\n\0", 4), "\r\n", {}, 0, 2},
        TextFileCase{"BlanksWithoutALineEndAfterTheLastLine", "a\r\n   ", "a\r\n   ", {}, 1, 0, 3},
        // A tab, a no-break space or a page's form feed begins no line: the tail is no line cut short.
        TextFileCase{"OtherBlanksAfterTheLastLineBeginNoLine", "a\r\n \t\xA0", "a\r\n \t\xC2\xA0", {}, 1},
        // Spaces after a tab or a no-break space are no line's beginning either.
        TextFileCase{"SpacesAfterATabAfterTheLastLine", "a\r\n\t  ", "a\r\n\t  ", {}, 1},
        TextFileCase{"SpacesAfterANoBreakSpaceAfterTheLastLine", "a\r\n\xA0 ", "a\r\n\xC2\xA0 ", {}, 1},
        TextFileCase{"AFormFeedAfterTheLastLine", "a\r\n\f", "a\r\n\f", {}, 1},
        TextFileCase{"BlanksAfterAFormFeed", "a\r\n\f  ", "a\r\n\f  ", {}, 1, 0, 2},
        // Page controls before and after a line's text take no column; other blanks before it are blanks.
        TextFileCase{"PageControlsAroundALinesTextAreDropped", "\f  a,b\v\r\n\v\fc\f", "  a,b\r\nc", {}, 2},
        TextFileCase{"ANoBreakSpaceBeforeALinesTextIsABlank",
                     "\xA0\xA0"
                     "a\xA0"
                     "b\xA0\r\n",
                     "  a\xC2\xA0"
                     "b\xC2\xA0\r\n",
                     {},
                     1},
        TextFileCase{"LinesAfterTheLastMarkAreNoted",
                     "a\r\n\x1a"
                     "b\r\n\r\nc\r\nd\r\n",
                     "a\r\nb\r\n\r\nc\r\nd\r\n",
                     {},
                     5,
                     0,
                     0,
                     nullptr,
                     {2, 4, 5}},
        TextFileCase{"ALineAfterAMarkAtItsEnd",
                     "a\r\nb\x1a\r\nc\x1a\r\nd",
                     "a\r\nb\r\nc\r\nd",
                     {},
                     4,
                     0,
                     0,
                     nullptr,
                     {4}},
        TextFileCase{"NoLineAfterTheLastMark",
                     "\x1a"
                     "a\r\n\x1a"
                     "b\r\n\x1a\r\n   \r\n",
                     "a\r\nb\r\n\r\n   \r\n",
                     {},
                     2},
        TextFileCase{"BlanksAfterAMarkWithoutALineEnd", "a\r\n\x1a  ", "a\r\n  ", {}, 1, 0, 2},
        TextFileCase{"BlanksBeforeAClosingMark", "a\r\n  \x1a", "a\r\n  ", {}, 1},
        TextFileCase{"BlanksAfterTheLastLinesTextAreItsOwn", "a  ", "a  ", {}, 1},
        TextFileCase{"ANulByteInsideALinesText",
                     QByteArray("a\r\nb\0c\r\n", 8),
                     "",
                     {},
                     0,
                     0,
                     0,
                     "Line 2 of the file 'sales.txt' holds a NUL byte (character 0), which is no text: the "
                     "file is damaged or is no export of sales"},
        TextFileCase{"NulBytesAfterALinesText",
                     QByteArray("a\r\nb,c\0\0\0", 9),
                     "",
                     {},
                     0,
                     0,
                     0,
                     "Line 2 of the file 'sales.txt' holds NUL bytes (character 0) after its text, where the "
                     "rest of the line was lost: the file was cut while it was being written. If it was "
                     "copied while it was still being written, copy it again once it is whole, then import "
                     "again"},
        TextFileCase{"ANulByteBeforeALinesText",
                     QByteArray("\0a\r\n", 4),
                     "",
                     {},
                     0,
                     0,
                     0,
                     "Line 1 of the file 'sales.txt' holds a NUL byte (character 0), which is no text: the "
                     "file is damaged or is no export of sales"},
        TextFileCase{"AMarkInsideALinesText",
                     "a\r\nb\x1a"
                     "c\r\n",
                     "",
                     {},
                     0,
                     0,
                     0,
                     "Line 2 of the file 'sales.txt' holds an end-of-file mark (Ctrl+Z) inside its text, "
                     "where two files were put together without a line end between them: put a line end "
                     "in the mark's place, then import again"},
        TextFileCase{"Utf16Text",
                     QByteArray("\xFF\xFE"
                                "a\0,\0b\0",
                                8),
                     "",
                     {},
                     0,
                     0,
                     0,
                     "The file 'sales.txt' is UTF-16 text (it begins with UTF-16's byte-order mark), which "
                     "the import does not read: open it in a text editor, save it as ANSI (Windows-1252) or "
                     "UTF-8 text under the same name, then import again"},
        TextFileCase{"Utf16TextWithoutItsMark",
                     QByteArray("3\0/\0"
                                "5\0,\0\r\0\n\0",
                                12),
                     "",
                     {},
                     0,
                     0,
                     0,
                     "The file 'sales.txt' is UTF-16 text (a NUL byte stands beside each of its letters, "
                     "without UTF-16's byte-order mark), which the import does not read: open it in a text "
                     "editor, save it as ANSI (Windows-1252) or UTF-8 text under the same name, then import "
                     "again"},
        TextFileCase{"BigEndianUtf16TextWithoutItsMark",
                     QByteArray("\0"
                                "1\0"
                                "0\0"
                                "1\0,",
                                8),
                     "",
                     {},
                     0,
                     0,
                     0,
                     "The file 'sales.txt' is UTF-16 text (a NUL byte stands beside each of its letters, "
                     "without UTF-16's byte-order mark), which the import does not read: open it in a text "
                     "editor, save it as ANSI (Windows-1252) or UTF-8 text under the same name, then import "
                     "again"}),
    [](const testing::TestParamInfo<TextFileCase>& info) { return std::string(info.param.name); });

TEST(Windows1252, HighCharactersDecodeToTheirLetters)
{
    EXPECT_EQ(posimport::decodeWindows1252(QByteArray("Cr\xe8me \x80 \x93"
                                                      "a\x94")),
              QString::fromUtf8("Crème € “a”"));
}

} // namespace

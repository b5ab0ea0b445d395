// Reading comma-delimited point-of-sale text field by field, and its code page.

#include "posimport/ImportTextFile.h"

#include <ostream>

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/runtime/RuntimeError.h"

namespace {

using namespace vesk;
using posimport::InputFieldReader;

struct RecordCase {
    const char* name;
    const char* text;
    int fieldsPerRecord;
    std::vector<QStringList> records;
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
    InputFieldReader reader(QString::fromUtf8(c.text));
    std::vector<QStringList> records;
    while (!reader.atEnd())
        records.push_back(reader.readRecord(c.fieldsPerRecord));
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
        RecordCase{"TextAfterTheClosingQuoteDropped", "\"a\"x,b\n", 2, {{"a", "b"}}},
        RecordCase{"EndOfFileMarkEndsTheText",
                   "a,b\n\x1a"
                   "garbage",
                   2,
                   {{"a", "b"}}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(InputFieldReader, AFileEndingInsideARecordIsAnErrorNamingTheFileAndTheLine)
{
    InputFieldReader reader(QStringLiteral("1,2,3\r\n\r4,5"), QStringLiteral("sales.txt"));
    reader.readRecord(3);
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

TEST(Windows1252, HighCharactersDecodeToTheirLetters)
{
    EXPECT_EQ(posimport::decodeWindows1252(QByteArray("Cr\xe8me \x80 \x93"
                                                      "a\x94")),
              QString::fromUtf8("Crème € “a”"));
}

} // namespace

// What the closing message and its details say of the lines a run's files held no sale on, or a sale that
// was not read: every line is named, in the box or in the details, runs of lines as ranges, and the box
// keeps its height.

#include "posimport/PassedOverLines.h"

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

namespace {

using vesk::posimport::PassedOverLines;
using vesk::posimport::TextFileNotes;

struct NoticeCase {
    const char* name;
    std::function<void(PassedOverLines&)> fill;
    const char* text;
    const char* details;
};

void PrintTo(const NoticeCase& c, std::ostream* stream)
{
    *stream << c.name;
}

void passOver(PassedOverLines& lines, const char* file, std::initializer_list<qsizetype> numbers)
{
    for (const qsizetype line : numbers)
        lines.add(QStringLiteral("UNIV"), QString::fromUtf8(file), line);
}

// A quote in field `field` of line `quoteLine` (the first line when none), concerning lines `first` to
// `last`.
vesk::posimport::QuotedLines quote(qsizetype first, qsizetype last, qsizetype field, qsizetype quoteLine = 0)
{
    return {.first = first, .last = last, .quoteLine = quoteLine > 0 ? quoteLine : first, .field = field};
}

TextFileNotes nulLines(std::initializer_list<qsizetype> numbers, qsizetype lastTextLine)
{
    TextFileNotes notes;
    for (const qsizetype line : numbers)
        notes.nulLines.add(line);
    notes.lastTextLine = lastTextLine;
    return notes;
}

class PassedOverLinesWords : public testing::TestWithParam<NoticeCase> {};

TEST_P(PassedOverLinesWords, NameEveryLineInTheBoxOrInTheDetails)
{
    PassedOverLines lines;
    GetParam().fill(lines);
    EXPECT_EQ(lines.text(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(lines.details(), QString::fromUtf8(GetParam().details));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PassedOverLinesWords,
    testing::Values(
        NoticeCase{"ARunOfLinesIsARange",
                   [](PassedOverLines& lines) {
                       for (qsizetype line = 1; line <= 1000; ++line)
                           lines.add(QStringLiteral("UNIV"), QStringLiteral("A.OUT"), line);
                   },
                   "1000 lines of the 'UNIV' POS file 'A.OUT' hold no sale and were passed over: lines 1 to "
                   "1000.",
                   ""},
        NoticeCase{"TwoLinesThatRunOnAreNamedOneByOne",
                   [](PassedOverLines& lines) {
                       passOver(lines, "A.OUT", {4, 5, 7, 8, 9});
                   },
                   "5 lines of the 'UNIV' POS file 'A.OUT' hold no sale and were passed over: lines 4, 5 and "
                   "7 to 9.",
                   ""},
        NoticeCase{
            "BeyondFiveRunsTheBoxSaysHowManyMoreAndTheDetailsListThem",
            [](PassedOverLines& lines) {
                passOver(lines, "A.OUT", {1, 3, 5, 7, 9, 11, 13, 15, 16, 17});
                passOver(lines, "B.OUT", {2});
            },
            "10 lines of the 'UNIV' POS file 'A.OUT' hold no sale and were passed over: lines 1, 3, 5, "
            "7, 9 and 5 more. The details list every line.\n1 line of the 'UNIV' POS file 'B.OUT' holds "
            "no sale and was passed over: line 2.",
            "10 lines of the 'UNIV' POS file 'A.OUT' hold no sale and were passed over: lines 1, 3, 5, "
            "7, 9, 11, 13 and 15 to 17.\n1 line of the 'UNIV' POS file 'B.OUT' holds no sale and was "
            "passed over: line 2."},
        // Lines of sales not read (a quote never closed) come first, then names read over lines, told
        // apart from lines of no sale.
        NoticeCase{
            "LinesOfSalesNotReadAreToldApartFromLinesOfNoSale",
            [](PassedOverLines& lines) {
                passOver(lines, "A.OUT", {1});
                lines.addUnread(QStringLiteral("UNIV"), QStringLiteral("A.OUT"), quote(4, 4, 2));
                lines.addUnread(QStringLiteral("UNIV"), QStringLiteral("B.OUT"), quote(2, 2, 3));
                lines.addUnread(QStringLiteral("UNIV"), QStringLiteral("B.OUT"), quote(5, 7, 2, 6));
                lines.addReadOverLines(QStringLiteral("UNIV"), QStringLiteral("A.OUT"), quote(2, 3, 2));
            },
            "1 line of the 'UNIV' POS file 'A.OUT' holds a sale that was not read, as it opens a quote "
            "that is never closed: line 4 (field 2).\n4 lines of the 'UNIV' POS file 'B.OUT' hold sales "
            "that were not read, as they open quotes that are never closed: line 2 (field 3) and lines 5 "
            "to 7 (field 2 of line 6).\nIn the 'UNIV' POS file 'A.OUT', 1 quoted field runs over line ends "
            "and was read whole, as a spreadsheet writes a name over lines: lines 2 to 3 (field 2 of line "
            "2).\n1 line of the 'UNIV' POS file 'A.OUT' holds no sale and was passed over: line 1.",
            ""},
        // Names read over lines are told with their lines and fields; beyond five of a file the details
        // list them.
        NoticeCase{
            "NamesReadOverLines",
            [](PassedOverLines& lines) {
                for (qsizetype line = 1; line <= 12; line += 2)
                    lines.addReadOverLines(QStringLiteral("UNIV"), QStringLiteral("B.OUT"),
                                           quote(line, line + 1, 4));
            },
            "In the 'UNIV' POS file 'B.OUT', 6 quoted fields run over line ends and were read whole, as a "
            "spreadsheet writes a name over lines: lines 1 to 2 (field 4 of line 1), lines 3 to 4 (field 4 "
            "of line 3), lines 5 to 6 (field 4 of line 5), lines 7 to 8 (field 4 of line 7), lines 9 to 10 "
            "(field 4 of line 9) and 1 more. The details list every line.",
            "In the 'UNIV' POS file 'B.OUT', 6 quoted fields run over line ends and were read whole, as a "
            "spreadsheet writes a name over lines: lines 1 to 2 (field 4 of line 1), lines 3 to 4 (field 4 "
            "of line 3), lines 5 to 6 (field 4 of line 5), lines 7 to 8 (field 4 of line 7), lines 9 to 10 "
            "(field 4 of line 9) and lines 11 to 12 (field 4 of line 11)."},
        NoticeCase{
            "FourFilesOfSalesNotReadAreToldInOneLine",
            [](PassedOverLines& lines) {
                for (const char* file : {"d1.txt", "d2.txt", "d3.txt", "d4.txt"})
                    lines.addUnread(QStringLiteral("UNIV"), QString::fromUtf8(file), quote(7, 7, 1));
            },
            "4 lines of 4 POS files hold sales that were not read, as they open quotes that are never "
            "closed: those of the 'UNIV' POS files 'd1.txt', 'd2.txt', 'd3.txt' and 1 more file. The "
            "details list every file and line.",
            "1 line of the 'UNIV' POS file 'd1.txt' holds a sale that was not read, as it opens a quote "
            "that is never closed: line 7 (field 1).\n1 line of the 'UNIV' POS file 'd2.txt' holds a sale "
            "that was not read, as it opens a quote that is never closed: line 7 (field 1).\n1 line of the "
            "'UNIV' POS file 'd3.txt' holds a sale that was not read, as it opens a quote that is never "
            "closed: line 7 (field 1).\n1 line of the 'UNIV' POS file 'd4.txt' holds a sale that was not "
            "read, as it opens a quote that is never closed: line 7 (field 1)."},
        NoticeCase{
            "LinesOfNulBytesAndTails",
            [](PassedOverLines& lines) {
                lines.addTextNotes(QStringLiteral("UNIV"), QStringLiteral("u.txt"), nulLines({33}, 96));
                TextFileNotes tails = nulLines({10, 11, 12, 20}, 64);
                tails.tailNuls = 4096;
                tails.tailBlanks = 1;
                lines.addTextNotes(QStringLiteral("UNIV"), QStringLiteral("v.txt"), tails);
                TextFileNotes none;
                none.tailNuls = 7;
                lines.addTextNotes(QStringLiteral("UNIV"), QStringLiteral("w.txt"), none);
            },
            "In the 'UNIV' POS file 'u.txt', line 33 is NUL bytes (character 0), which hold no sale: "
            "its text was lost if the computer stopped while the file was being written.\nIn the "
            "'UNIV' POS file 'v.txt', lines 10 to 12 and 20 are NUL bytes (character 0), which hold no "
            "sale: their text was lost if the computer stopped while the file was being written.\nThe "
            "'UNIV' POS file 'v.txt' ends in 4096 NUL bytes after line 64: they are no text (character "
            "0) and hold no sale, and the file's lines after line 64 were lost if the computer stopped "
            "while it was being written.\nThe 'UNIV' POS file 'w.txt' holds no text, only 7 NUL bytes "
            "(character 0): its lines were lost if the computer stopped while the file was being "
            "written.\nThe 'UNIV' POS file 'v.txt' ends in 1 blank without a line end after line 64: "
            "it holds no sale, and is the beginning of a sale cut short if the file was copied while "
            "it was still being written.",
            ""},
        NoticeCase{
            "LinesAfterTheLastMark",
            [](PassedOverLines& lines) {
                TextFileNotes one;
                one.linesAfterLastMark.add(9);
                lines.addTextNotes(QStringLiteral("UNIV"), QStringLiteral("a.txt"), one);
                TextFileNotes many;
                for (const qsizetype line : {3, 4, 5, 7})
                    many.linesAfterLastMark.add(line);
                lines.addTextNotes(QStringLiteral("UNIV"), QStringLiteral("b.txt"), many);
            },
            "In the 'UNIV' POS file 'a.txt', line 9 follows its last end-of-file mark (Ctrl+Z), where a "
            "file's text ends: it was read as the file's other lines are, and holds sales counted twice if "
            "an earlier, longer file left it there rather than a day put after it.\nIn the 'UNIV' POS file "
            "'b.txt', lines 3 to 5 and 7 follow its last end-of-file mark (Ctrl+Z), where a file's text "
            "ends: they were read as the file's other lines are, and hold sales counted twice if an "
            "earlier, longer file left them there rather than a day put after it.",
            ""},
        NoticeCase{
            "FourFilesWithLinesAfterTheirLastMarksAreToldInOneLine",
            [](PassedOverLines& lines) {
                for (const char* file : {"d1.txt", "d2.txt", "d3.txt", "d4.txt"}) {
                    TextFileNotes notes;
                    notes.linesAfterLastMark.add(5);
                    notes.linesAfterLastMark.add(6);
                    lines.addTextNotes(QStringLiteral("UNIV"), QString::fromUtf8(file), notes);
                }
            },
            "8 lines of 4 POS files follow their last end-of-file marks (Ctrl+Z), where a file's text ends: "
            "those of the 'UNIV' POS files 'd1.txt', 'd2.txt', 'd3.txt' and 1 more file. They were read as "
            "the files' other lines are, and hold sales counted twice where an earlier, longer file left "
            "them there rather than a day put after it. The details list every file and line.",
            "In the 'UNIV' POS file 'd1.txt', lines 5 and 6 follow its last end-of-file mark (Ctrl+Z), "
            "where a file's text ends: they were read as the file's other lines are, and hold sales counted "
            "twice if an earlier, longer file left them there rather than a day put after it.\nIn the "
            "'UNIV' POS file 'd2.txt', lines 5 and 6 follow its last end-of-file mark (Ctrl+Z), where a "
            "file's text ends: they were read as the file's other lines are, and hold sales counted twice "
            "if an earlier, longer file left them there rather than a day put after it.\nIn the 'UNIV' POS "
            "file 'd3.txt', lines 5 and 6 follow its last end-of-file mark (Ctrl+Z), where a file's text "
            "ends: they were read as the file's other lines are, and hold sales counted twice if an "
            "earlier, longer file left them there rather than a day put after it.\nIn the 'UNIV' POS file "
            "'d4.txt', lines 5 and 6 follow its last end-of-file mark (Ctrl+Z), where a file's text ends: "
            "they were read as the file's other lines are, and hold sales counted twice if an earlier, "
            "longer file left them there rather than a day put after it."},
        NoticeCase{
            "FourFilesOfATailAreToldInOneLine",
            [](PassedOverLines& lines) {
                for (const char* file : {"d1.txt", "d2.txt", "d3.txt", "d4.txt"}) {
                    TextFileNotes notes;
                    notes.lastTextLine = 2;
                    notes.tailBlanks = 11;
                    lines.addTextNotes(QStringLiteral("UNIV"), QString::fromUtf8(file), notes);
                }
            },
            "4 POS files end in blanks without a line end: the 'UNIV' POS files 'd1.txt', 'd2.txt', "
            "'d3.txt' and 1 more file. The blanks hold no sale, and are the beginning of a sale cut "
            "short where a file was copied while it was still being written. The details list every "
            "file and line.",
            "The 'UNIV' POS file 'd1.txt' ends in 11 blanks without a line end after line 2: they hold "
            "no sale, and are the beginning of a sale cut short if the file was copied while it was "
            "still being written.\nThe 'UNIV' POS file 'd2.txt' ends in 11 blanks without a line end "
            "after line 2: they hold no sale, and are the beginning of a sale cut short if the file was "
            "copied while it was still being written.\nThe 'UNIV' POS file 'd3.txt' ends in 11 blanks "
            "without a line end after line 2: they hold no sale, and are the beginning of a sale cut "
            "short if the file was copied while it was still being written.\nThe 'UNIV' POS file "
            "'d4.txt' ends in 11 blanks without a line end after line 2: they hold no sale, and are the "
            "beginning of a sale cut short if the file was copied while it was still being written."}),
    [](const testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

} // namespace

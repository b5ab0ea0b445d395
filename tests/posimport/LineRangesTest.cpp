// The numbers of lines a message names, as runs: how many there are, the words naming them, and whether
// the words leave some out, as lines are added and dropped.

#include "posimport/LineRanges.h"

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace {

using vesk::posimport::LineRanges;

struct RangesCase {
    const char* name;
    std::vector<qsizetype> lines;
    // Lines after this one are dropped; 0 drops none.
    qsizetype dropAfter;
    qsizetype count;
    // The words naming every line, and the first `most` items of them.
    const char* text;
    qsizetype most;
    const char* shortText;
    bool longerThanMost;
};

void PrintTo(const RangesCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class LineRangesWords : public testing::TestWithParam<RangesCase> {};

TEST_P(LineRangesWords, CountAndNameTheirLines)
{
    const RangesCase& c = GetParam();
    LineRanges ranges;
    for (const qsizetype line : c.lines)
        ranges.add(line);
    if (c.dropAfter > 0)
        ranges.dropAfter(c.dropAfter);
    EXPECT_EQ(ranges.count(), c.count);
    EXPECT_EQ(ranges.text(), QString::fromUtf8(c.text));
    EXPECT_EQ(ranges.text(c.most), QString::fromUtf8(c.shortText));
    EXPECT_EQ(ranges.longerThan(c.most), c.longerThanMost);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineRangesWords,
    testing::Values(
        // A run cut inside keeps the lines up to the cut, and counts them alone.
        RangesCase{"ARunCutInside", {1, 2, 3, 4, 5, 6, 7, 8}, 5, 5, "1 to 5", 1, "1 to 5", false},
        RangesCase{"RunsAfterTheCutDropped",
                   {1, 2, 3, 7, 9, 10, 11, 12},
                   7,
                   4,
                   "1 to 3 and 7",
                   1,
                   "1 to 3 and 1 more",
                   true},
        RangesCase{"ARunCutToTwoLines", {4, 5, 6, 7}, 5, 2, "4 and 5", 2, "4 and 5", false},
        // Two lines that run on are two items, three or more one.
        RangesCase{"TwoLinesAreTwoItems", {1, 2}, 0, 2, "1 and 2", 1, "1 and 1 more", true},
        RangesCase{"TwoLinesFitTwoItems", {1, 2}, 0, 2, "1 and 2", 2, "1 and 2", false},
        RangesCase{"ThreeLinesAreOneItem", {1, 2, 3}, 0, 3, "1 to 3", 1, "1 to 3", false},
        RangesCase{
            "ARunAndTwoLines", {1, 2, 3, 5, 6}, 0, 5, "1 to 3, 5 and 6", 2, "1 to 3, 5 and 1 more", true},
        RangesCase{"ARunAndTwoLinesInThreeItems",
                   {1, 2, 3, 5, 6},
                   0,
                   5,
                   "1 to 3, 5 and 6",
                   3,
                   "1 to 3, 5 and 6",
                   false}),
    [](const testing::TestParamInfo<RangesCase>& info) { return std::string(info.param.name); });

} // namespace

// The rows a report line takes: one as it is where it fits, more where it runs on, and never a
// character lost.

#include "platform/runtime/RunOnLine.h"

#include <gtest/gtest.h>

namespace {

using vesk::runOnRows;

// Each case gives a line, a width and the rows expected from runOnRows; the loop compares those
// rows and then checks two rules that hold for all cases: no row is longer than the width, and the
// characters other than blanks come through complete and in order. A row after the first is padded
// on the left to the full width, so "$1,000" at width 10 gets four blanks before it.
TEST(RunOnLine, ALineRunsOnAtItsLastBlankWithinTheWidthAndLosesNoCharacter)
{
    struct Case {
        const char* name;
        const char* line;
        qsizetype width;
        QStringList rows;
    } cases[] = {
        {"a line that fits is one row, its blanks kept", "ab  cd  ", 8, {"ab  cd  "}},
        {"blanks past the width are cut as before", "ab  cd    ", 8, {"ab  cd  "}},
        {"the figure that crosses the width goes to the next row, at its right end",
         "ab 12345 $1,000",
         10,
         {"ab 12345", "    $1,000"}},
        {"a blank right at the width breaks there", "ab 12345 $1,000", 8, {"ab 12345", "  $1,000"}},
        {"the blanks at the break are dropped", "ab      1,000,000", 10, {"ab", " 1,000,000"}},
        {"a rest still too wide breaks again", "a1 b2 c3 d4", 3, {"a1", " b2", " c3", " d4"}},
        {"a stretch without a blank breaks at the width", "abcdefghij", 4, {"abcd", "efgh", "  ij"}},
        {"leading blanks are no place to break", "    abcdefgh", 6, {"    ab", "cdefgh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString line = QString::fromLatin1(c.line);
        const QStringList rows = runOnRows(line, c.width);
        EXPECT_EQ(rows, c.rows);
        QString kept;
        for (const QString& row : rows) {
            EXPECT_LE(row.size(), c.width);
            kept += row;
        }
        // Blanks can't be compared: those at a break are dropped and padding adds others, so both
        // sides are stripped of them first.
        kept.remove(u' ');
        EXPECT_EQ(kept, QString(line).remove(u' '));
    }
}

} // namespace

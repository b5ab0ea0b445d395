#include "platform/ui/ColumnFit.h"

#include <algorithm>

namespace vesk::ui {

namespace {

int wholeOf(const ColumnNeed& need)
{
    return need.whole > 0 ? need.whole : std::max(need.least, need.wanted);
}

// The set widths are wider than the grid: the columns set wider than their heading and rows give up
// what they do not show, so that the columns beside them come into view; if that is still too wide,
// the grid scrolls sideways with every column as wide as its heading and rows.
std::vector<int> fitOverflowing(const std::vector<ColumnNeed>& needs, int available)
{
    std::vector<int> widths;
    widths.reserve(needs.size());
    long long used = 0;
    long long spare = 0;
    for (const ColumnNeed& need : needs) {
        const int whole = wholeOf(need);
        widths.push_back(whole);
        used += whole;
        spare += std::max(0, need.least - whole);
    }
    if (used > available)
        return widths;
    // The room left goes back to the columns that gave some up, in proportion to what they gave.
    const long long room = available - used;
    for (std::size_t i = 0; i < needs.size() && spare > 0; ++i) {
        const long long gave = std::max(0, needs[i].least - widths[i]);
        widths[i] += int(gave * room / spare);
    }
    return widths;
}

} // namespace

std::vector<int> fitColumnWidths(const std::vector<ColumnNeed>& needs, int available)
{
    std::vector<int> widths;
    widths.reserve(needs.size());
    long long used = 0;
    long long lacking = 0;
    for (const ColumnNeed& need : needs) {
        widths.push_back(need.least);
        used += need.least;
        lacking += std::max(0, need.wanted - need.least);
    }
    const long long room = available - used;
    if (room < 0)
        return fitOverflowing(needs, available);
    if (room == 0 || lacking == 0)
        return widths;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        const long long lacks = std::max(0, needs[i].wanted - needs[i].least);
        widths[i] += int(room >= lacking ? lacks : lacks * room / lacking);
    }
    return widths;
}

} // namespace vesk::ui

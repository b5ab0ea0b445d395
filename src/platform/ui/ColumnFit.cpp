#include "platform/ui/ColumnFit.h"

#include <algorithm>
#include <numeric>

namespace vesk::ui {

namespace {

int wholeOf(const ColumnNeed& need)
{
    return need.whole > 0 ? need.whole : std::max(need.least, need.wanted);
}

// What each column lacks of `wanted` at width `have`, and the sum of all.
long long sumOfLacks(const std::vector<int>& have, const std::vector<int>& wanted)
{
    long long sum = 0;
    for (std::size_t i = 0; i < have.size(); ++i)
        sum += std::max(0, wanted[i] - have[i]);
    return sum;
}

long long sumOf(const std::vector<int>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0LL);
}

// Adds `room` to the columns short of what they want: all they lack when it suffices, else in
// proportion to what each lacks.
void shareRoom(std::vector<int>& widths, const std::vector<int>& wanted, long long room)
{
    const long long lacking = sumOfLacks(widths, wanted);
    if (room <= 0 || lacking == 0)
        return;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const long long lacks = std::max(0, wanted[i] - widths[i]);
        widths[i] += int(room >= lacking ? lacks : lacks * room / lacking);
    }
}

// The set widths are wider than the grid: the columns set wider than their heading and rows give up
// what they do not show, so that the columns beside them come into view, and get back the room left
// over; if that is still too wide, the grid scrolls sideways with every column as wide as its
// heading and rows, but none wider than the grid: a column wider than the grid is never seen whole,
// and at the grid's width its heading, centred, stays in view.
std::vector<int> fitOverflowing(const std::vector<ColumnNeed>& needs, int available)
{
    std::vector<int> widths;
    std::vector<int> least;
    for (const ColumnNeed& need : needs) {
        widths.push_back(wholeOf(need));
        least.push_back(need.least);
    }
    const long long used = sumOf(widths);
    if (used <= available) {
        shareRoom(widths, least, available - used);
        return widths;
    }
    if (available > 0)
        for (int& width : widths)
            width = std::min(width, available);
    return widths;
}

} // namespace

std::vector<int> fitColumnWidths(const std::vector<ColumnNeed>& needs, int available)
{
    std::vector<int> widths;
    std::vector<int> wanted;
    for (const ColumnNeed& need : needs) {
        widths.push_back(need.least);
        wanted.push_back(need.wanted);
    }
    const long long room = available - sumOf(widths);
    if (room < 0)
        return fitOverflowing(needs, available);
    shareRoom(widths, wanted, room);
    return widths;
}

std::vector<int> fitColumnWidthsScrolling(const std::vector<ColumnNeed>& needs, int available)
{
    long long wanted = 0;
    for (const ColumnNeed& need : needs)
        wanted += std::max(need.least, need.wanted);
    return wanted <= available ? fitColumnWidths(needs, available) : fitOverflowing(needs, available);
}

} // namespace vesk::ui

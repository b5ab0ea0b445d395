#include "platform/ui/ColumnFit.h"

#include <algorithm>

namespace vesk::ui {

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
    if (lacking == 0 || room == 0)
        return widths;
    // A grid that scrolls sideways already loses nothing by scrolling a little further: its columns
    // show their whole heading and rows rather than cut them.
    if (room < 0) {
        for (std::size_t i = 0; i < needs.size(); ++i)
            widths[i] = std::max(needs[i].least, needs[i].wanted);
        return widths;
    }
    for (std::size_t i = 0; i < needs.size(); ++i) {
        const long long lacks = std::max(0, needs[i].wanted - needs[i].least);
        widths[i] += int(room >= lacking ? lacks : lacks * room / lacking);
    }
    return widths;
}

} // namespace vesk::ui

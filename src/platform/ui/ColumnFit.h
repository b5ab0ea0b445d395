#pragma once

#include <vector>

namespace vesk::ui {

// What a grid column needs, in pixels: the least it takes (its set width, never under its heading)
// and the width that shows all of its heading and its rows on screen.
struct ColumnNeed {
    int least = 0;
    int wanted = 0;
    // The width that shows its heading and rows, which may be under its set width; 0: as wanted.
    int whole = 0;
};

// The widths the columns take in a grid `available` pixels wide: each its least, and the room the
// least widths leave goes to the columns that want more, all they want when it suffices, else shared
// in proportion to what each lacks. The room is never taken from a column, only added. When the
// least widths are wider than the grid, a column set wider than it shows gives up the rest so that
// its neighbours come into view; when that does not suffice either, the grid scrolls sideways with
// each column as wide as it shows.
std::vector<int> fitColumnWidths(const std::vector<ColumnNeed>& needs, int available);
// The same for a grid that never cuts a column to fit: where the columns do not all show what they
// want in `available` pixels, each is as wide as its heading and rows (the grid's width at most) and
// the grid scrolls sideways.
std::vector<int> fitColumnWidthsScrolling(const std::vector<ColumnNeed>& needs, int available);

} // namespace vesk::ui

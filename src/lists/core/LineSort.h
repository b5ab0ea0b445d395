#pragma once

#include <optional>

#include <QString>

#include "lists/core/ListLines.h"

namespace vesk::db {
class Database;
}

// The line sort of a list, and the section lines (page feeds, blank lines and headings) it and the
// other block functions put above a line.
namespace vesk::lists {

class ListLineOrder;

// A range of lines by their Actual Line Number, both ends included.
struct LineRange {
    qint32 first = 0;
    qint32 last = 0;
};

// The marked block: from the first to the last marked line, the unmarked lines between included.
// Nothing when no line, or a single line, is marked.
std::optional<LineRange> markedBlock(db::Database& company, const ListKey& list);

struct LineSortOptions {
    int key = 0; // 0 to 10, the item sort orders
    bool descending = false;
    LineRange range{};
    bool makeHeadings = false;
    bool makePageFeeds = false;
};

// Sorts the lines of the range by the key's values of their items. Lines keep their places (Line
// Number, Actual Line Number, Mark Status and Extended Desc stay) and take the contents of the sorted
// lines: Item Name, Item Record Number, Quantity, Unit Type, Unit Cost, Unit Name, Extended Amt,
// Logical Field and Repost Status. Lines without the key's value (text lines, items without a class)
// come first ascending and last descending. With sections asked for and a key that has a section
// column, every line of the range but the last whose value differs from the last value met starts a
// section. The Actual Line Numbers must be those of the last body refresh; the caller refreshes after.
// One transaction: an error leaves the list as it was.
void SortListLines(db::Database& company, const ListKey& list, const LineSortOptions& options);

// Puts a section's lines directly above the line at `position`: a page-feed line and a heading group
// (a blank line and the heading), in the order blank, page feed, heading, at m, m + 1 and m + 2 from
// the midpoint m of that line's number and the number of the line before it. The list is renumbered
// first when that gap leaves no room for them.
void InsertSectionLines(db::Database& company, ListLineOrder& order, qint32 position, bool pageFeed,
                        const std::optional<QString>& heading);

} // namespace vesk::lists

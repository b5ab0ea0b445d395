#pragma once

#include <optional>

#include <QString>

#include "lists/core/ListLines.h"

namespace vesk::db {
class Database;
}

// What the line commands of the list processing window do to a list's lines. A line is named by its
// position in list order (0 the first line), which is its Actual Line Number less 1 after a body
// refresh.
namespace vesk::lists {

enum class LineMove { Up, Down };

// Moves the line one place up or down by exchanging its Line Number with its neighbour's (a neighbour
// of the same number gives the moved line that number less or more 100). Answers the number the
// moved line took; nothing when there is no neighbour that way (the first line up, the last down).
std::optional<qint64> MoveListLine(db::Database& company, const ListKey& list, qint32 position,
                                   LineMove move);

// Deletes the line at the position. Line numbers are not closed up.
void DeleteListLine(db::Database& company, const ListKey& list, qint32 position);
// Deletes every marked line; answers the Actual Line Number of the last of them (0 when none was
// marked), the place the list is shown at afterwards.
qint32 DeleteMarkedLines(db::Database& company, const ListKey& list);

enum class UnitChange {
    Changed,     // a purchase-unit line now in stock units, or the other way round
    Unchanged,   // a text line, or a line in another unit: nothing to change
    NotStockItem // a menu item, batch or financial item: its units do not switch
};
// Switches the line between purchase ("P") and stock units ("I"): the quantity and cost follow the
// item's stock units per purchase unit (0 or none counting 1), the value stays. On a count of a
// weighed item the quantity keeps what the line counts: a line turned to a weight is a gross weight,
// its container on (1 Bottle of 26 ounces in 14 ounces of glass becomes 40 ounces), and a weight turned
// to bottles loses its container where it weighs one.
UnitChange ChangeLineUnits(db::Database& company, const ListKey& list, qint32 position);

// Flips the line's mark ("Y" becomes "N", anything else "Y"); answers whether it is marked now.
bool FlipLineMark(db::Database& company, const ListKey& list, qint32 position);
// Gives every line strictly between two Actual Line Numbers (either order) the mark.
void MarkLinesBetween(db::Database& company, const ListKey& list, qint32 oneLine, qint32 otherLine,
                      bool marked);

} // namespace vesk::lists

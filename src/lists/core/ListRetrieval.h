#pragma once

#include <QString>

namespace vesk::db {
class Database;
}

// What a list's retrieval (the list becoming the current list of the list processing window) does to
// its lines, by its type's settings and the user's answers.
namespace vesk::lists {

struct RetrievalSteps {
    bool updateCosts = false;     // unit costs and prices from the lines' items
    bool netCost = false;         // the purchase cost net of the item's discount and surcharge
    bool resetQuantities = false; // quantities and values to zero
    bool recomputeValues = false; // every value as quantity x unit cost
};

// Whether retrieval may change the lines at all: a posted list's lines are what its activity records
// were made from, and changing them here would leave the list marked as posted unchanged.
bool retrievalMayChangeLines(qint16 postedStatus);

// Runs the steps on the lines of one list, in their fixed order (costs, then the zeroing, then the
// values), in one transaction. The cost update takes a sale line ("S") to the item's selling price, a
// stock-unit line ("I") to the purchase cost over the stock units per purchase unit (a conversion of
// 0 or none counts as 1), any other line to the purchase cost; it passes over the text lines (blank,
// page and heading lines), which have no item to take a cost from. An empty quantity or cost counts as
// 0 in the values.
void ApplyRetrievalSteps(db::Database& company, const QString& listType, qint32 serialNumber,
                         const RetrievalSteps& steps);

// Gives the lines of an unposted list whose quantities were written outside the list window the values
// its type's settings give them: a type with `Value Reset` extends every line as quantity x unit cost, as
// opening the list would; another keeps the values the lines hold. A list printed or posted straight after
// such a run then carries the values the window shows.
void ExtendValuesByListType(db::Database& company, const QString& listType, qint32 serialNumber);

} // namespace vesk::lists

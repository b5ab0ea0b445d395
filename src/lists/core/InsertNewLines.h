#pragma once

#include <optional>

#include <QString>

#include "lists/core/ListLines.h"

namespace vesk::db {
class Database;
class Recordset;
} // namespace vesk::db

// Insert New Lines: one line for every item of a chosen item range, kept to chosen report classes, in
// the order of the range's sort, with a page feed, a blank line and a heading at the start of every
// section of the sort where the options ask for them.
namespace vesk::lists {

struct InsertNewLinesOptions {
    int criterion = 0; // item criterion and sort, 0 to 10
    bool makeHeadings = false;
    bool makePageFeeds = false;
    int activity = 0; // 0 active items only, 1 inactive only, 2 both
    bool onlyItemsOnNoList = false;
};
// The options as the 'Line Controls' row holds them.
InsertNewLinesOptions readInsertNewLinesOptions(const db::Recordset& lineControls);

// Where the new lines go: after the last line, or directly above the line at a position (0 the first),
// each new line below the ones the run wrote before it.
struct InsertPlace {
    std::optional<qint32> abovePosition;
};

// What a run wrote: every line (text lines included), and how many of the item lines were for items
// the list already had, of another report class than the list's, or inactive.
struct InsertCounts {
    qint32 alreadyOnList = 0;
    qint32 otherReportClass = 0;
    qint32 inactive = 0;
    qint32 linesAdded = 0;
};

enum class InsertOutcome {
    Done,
    NoItemRange,    // the item range's set has no rows: nothing written
    NoReportClasses // the report class set has no rows: nothing written
};

struct InsertResult {
    InsertOutcome outcome = InsertOutcome::Done;
    InsertCounts counts{};
};

// Runs Insert New Lines on a list (its report class is the list header's) in one transaction: an
// error leaves the list as it was. Items the list's type does not take, items refused by the activity
// and "on no list" options, and items of report classes left out are passed over silently.
InsertResult InsertNewLines(db::Database& company, const ListKey& list, const QString& listReportClass,
                            const InsertNewLinesOptions& options, const InsertPlace& place);

// What the user is told at the end of a run: "12 new lines have been added. " followed by the counts
// above that are not 0.
QString InsertNewLinesSummary(const InsertCounts& counts);

} // namespace vesk::lists

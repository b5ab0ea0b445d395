#pragma once

#include <array>
#include <functional>

#include <QChar>
#include <QString>

namespace vesk::db {
class Database;
}

// What the setup window's Run checks before a report runs: the date range (or the two ranges of a
// comparative format) with the date conditions the engine appends to its queries, the selection sets,
// and the range the user is asked to confirm. Headless: the messages go through the ui services.
namespace vesk::reports {

// How a column format position reports: positions 0 to 54 one range, 55 to 59 a left and a right
// side, anything else (no format chosen) neither.
enum class ReportSides { None, Normal, Comparative };
ReportSides sidesOfFormat(int formatPosition);

// One bound of a range: open (its "at the start" / "at the end" option chosen) or given by the label
// beside its date box ("= 1/5/2012", "= (No Date)").
struct DateBound {
    bool open = true;
    QString label;
};
// The report's (or left side's) start and end, then the right side's start and end.
using RangeBounds = std::array<DateBound, 4>;

struct SideRange {
    QString clause; // "AND [Posting Date & Time] >= #1/1/2012# AND [Posting Date & Time] <= #...#"; an open
                    // start is #1/1/100#, the first day there can be
    QString start; // "1/1/2012", empty when open
    QString end;   // "1/31/2012 23:59:59", empty when open
};

struct DateRangeCheck {
    bool cancel = false;
    SideRange left;  // the report's range, or the left side's
    SideRange right; // the right side's (comparative formats only)
};

// Checks each given bound (a label that is no date asks whether to leave the bound open: OK calls
// `openBound` with the box index 0 to 3 and goes on with the bound open, Cancel stops at once), the
// order of each side's dates ("Invalid Date Order"; the clauses are still built), and builds each
// side's clause.
DateRangeCheck CheckReportDateRanges(int formatPosition, RangeBounds bounds,
                                     const std::function<void(int box)>& openBound);

struct SelectionCheck {
    qint32 setupNumber = 0;
    QString itemSetName; // the item set of the method the window shows
    QChar kind;          // the column format's kind letter; "H" needs no selection
    int formatPosition = -1;
    bool anyItemType = false; // "Include All Types Regardless", "Unjoined", "Proxies" or "Members"
};
// Every check runs and each failing one shows its message; true when one failed.
bool CheckReportSelections(db::Database& company, const SelectionCheck& check);

// The range text of the confirmation: "1/1/2012 to 1/31/2012", "open start to 1/31/2012", ...; for a
// comparative format both sides ("left side ...; right side ...").
QString rangeConfirmationText(const DateRangeCheck& range, ReportSides sides);

inline constexpr const char16_t* selectionErrorTitle = u"Activity Report Setup Error";

} // namespace vesk::reports

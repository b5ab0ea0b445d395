#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

namespace vesk::posting {

// A time period's dates, each Null where the period has none.
struct TimePeriodDates {
    Value beginning;
    Value ending;
};

// The time period a user names by its `Listing` (typed into a box, or handed over by a pick list), as
// the table holds it now: the first such row in the order the rows were written. The name and the stored
// listing are compared without the blanks around them, each run of blanks inside taken as one, and case
// ignored: posting stores the names it makes padded with blanks to ten characters ("Y2023     ", and
// "Year-To-Date ANNUAL     Period" for a period type so padded), and a user types the name either way.
// A double quote in the name is looked up as a question mark, which is a character, not a wildcard:
// 'Say "Hi"' finds the period listed "Say ?Hi?", never one listed 'Say "Hi"'. Nothing when no period
// is so named. Every window and run that finds a period by its name finds it here.
std::optional<TimePeriodDates> FindNamedTimePeriod(db::Database& company, const QString& listing);

// Named periods read as of a date, one a name in the order given, and whether reading them wrote the
// table.
struct NamedPeriodsAsOf {
    std::vector<std::optional<TimePeriodDates>> dates;
    bool periodsRewritten = false; // the floating periods changed: a list of them open elsewhere is stale
};

// Writes the floating periods again as of today (`asOfToday`) or `asOfDate` (RebuildFloatingPeriods),
// once for all the names, then finds each period named (FindNamedTimePeriod): "This Month" is the month
// of that date whatever another window, as of another date, left in the floating rows. A blank name
// names nothing; where every name is blank, nothing is written.
NamedPeriodsAsOf RebuildFloatingPeriodsAndFind(db::Database& company, bool asOfToday, const QString& asOfDate,
                                               const QStringList& listings);

} // namespace vesk::posting

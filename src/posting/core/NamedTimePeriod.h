#pragma once

#include <optional>

#include <QString>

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
// A double quote is a character like any other. Nothing when no period is so named. Every window and
// run that finds a period by its name finds it here.
std::optional<TimePeriodDates> FindNamedTimePeriod(db::Database& company, const QString& listing);

} // namespace vesk::posting

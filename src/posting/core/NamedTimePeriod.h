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

// The time period a chooser names by its `Listing`, as the table holds it now. The name and the stored
// listing are compared without the blanks around them, case ignored: posting stores the names it makes
// padded with blanks to ten characters ("Y2023     "), and a user types or a pick list hands over the
// name either way. Nothing when no period is so named.
std::optional<TimePeriodDates> FindNamedTimePeriod(db::Database& company, const QString& listing);

} // namespace vesk::posting

#pragma once

#include <optional>

#include <QString>

#include "platform/runtime/DateTime.h"

namespace vesk::db {
class Recordset;
}

// The flagged periods of `Time Periods` by which the statistics are kept: the current and the prior
// period of each period type, and the year to date.
namespace vesk::posting {

// The days of one flagged period, both ends included.
struct StatisticsPeriod {
    qint64 firstDay = 0;
    qint64 lastDay = 0;
    bool contains(const DateTime& time) const;
};

enum class PeriodFlag { Current, Prior, YearToDate };

// The period flagged `flag` as posting finds it in the `Time Periods` table `timePeriods` (a table
// recordset): the current and the prior period by their flag and the exact `periodType` (an item without
// a period type has the periods of the empty type), the year to date by its flag alone, the first in
// its index whatever its type. A period without both its dates is none. Moves the table's index.
std::optional<StatisticsPeriod> FindFlaggedPeriod(db::Recordset& timePeriods, PeriodFlag flag,
                                                  const QString& periodType);

} // namespace vesk::posting

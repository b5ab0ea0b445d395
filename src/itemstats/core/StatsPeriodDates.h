#pragma once

#include <QString>

#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

namespace vesk::itemstats {

// The dates of an item's current, prior and year-to-date periods as the statistics pages head their
// columns: "m/d/yyyy - m/d/yyyy", or "Not Set" for a period that is not flagged.
struct PeriodDateTexts {
    QString current;
    QString prior;
    QString yearToDate;
};

// The periods are those by which posting keeps the item's statistics: the current and prior periods of
// exactly the item's period type, and the year to date; the page's figures are their totals.
PeriodDateTexts SetStatsPeriodDates(db::Database& company, const Value& periodType);

// Whether the item's last count was taken on (or after) the last day of its current period: the count
// closed the period, whose use is then the last use the item main window shows.
bool countClosesCurrentPeriod(db::Database& company, const Value& periodType, const Value& lastCountDate);

} // namespace vesk::itemstats

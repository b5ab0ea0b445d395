#pragma once

#include <QString>

#include "platform/db/Database.h"

namespace vesk::posting {

// The bits of a statistics shift, as the period rollover sums them.
namespace shift {
inline constexpr qint16 NewCurrent = 1;    // the current totals start at 0
inline constexpr qint16 NewPrior = 2;      // the prior ("Last") totals start at 0
inline constexpr qint16 NewYearToDate = 4; // the year-to-date totals of every item start at 0
inline constexpr qint16 CurrentRolled = 8; // the prior totals take the current ones first
} // namespace shift

// Brings the period totals of the items of `strPeriodType` (an empty one: the items without a period
// type; with NewYearToDate every item, whatever its period type) in line with new periods: for each of the
// eleven categories the current totals are carried into the prior ones (CurrentRolled) before the
// totals of each period that starts afresh are set to 0. An item without an `Item Stats` row gets one
// (every field at its type's initial value, the next `Stat Record Number`, in the order of the items'
// period types and numbers), and a stored row's empty reference fields read "0". A Null total is
// carried as it is.
void ShiftItemStats(qint16 intShiftMask, const QString& strPeriodType, db::Database& dbCompany);

} // namespace vesk::posting

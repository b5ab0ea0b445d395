#pragma once

#include <QString>

#include "platform/db/Database.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Value.h"

namespace vesk::posting {

// The flagged periods of `Time Periods`: a current and a prior period per period type, one
// year-to-date period for the whole table.
enum class PeriodKind : qint16 { Current = 1, Prior = 2, YearToDate = 3 };

// Makes the flagged periods hold the posting date before a list's records are written, for every
// period type of the list's items (in correction mode, of its changed lines): a missing current,
// prior or year-to-date period is written, and a current or year-to-date period that ended before
// the posting date is followed by the period of its calendar that holds the date (the old current
// period becoming the prior one). The flags move to the new rows and `ShiftItemStats` carries or
// resets the totals of the items concerned. Nothing changes for a list without such lines.
//
// The year-to-date period is treated with the last period type of the list (in the order the types
// first occur on it), once per posting, in the calendar of the period type "ANNUAL    ".
//
// `intCancel` is set to 0 once there is a period type to treat; nothing sets it otherwise. Database
// errors pass to the caller, whose transaction takes back what was written.
void RollOverTimePeriods(const QString& strPostListType, qint32 lngPostSerialNumber,
                         const Value& varPostingDate, bool blnCorrectionMode, db::Database& dbCompany,
                         qint16& intCancel);

// The last day of the period of `intLength` units that begins on `varBegin`. Units: "D" days, "W"
// weeks, "M" months, "Q" quarters, "Y" years, any other days; months, quarters and years keep the
// day of the month, or take the month's last day when it has no such day.
DateTime GetPeriodEnd(const QString& strPeriodUnit, qint16 intLength, const DateTime& varBegin);

// The period's name, exactly 10 characters: "A2012" (a year; "Y2012" as the year-to-date period),
// "A2012-2013" (years), "M121201-31" (a month), "M1201-0228" (months), "W121203-09" (the unit letter,
// the beginning, the ending's day: every other unit).
QString MakePeriodName(const QString& strPeriodUnit, qint16 intLength, const DateTime& varBegin,
                       const DateTime& varEnd, PeriodKind intPeriodKind);

} // namespace vesk::posting

#pragma once

#include <QString>

#include "platform/db/Database.h"

namespace vesk::posting {

// Writes the floating periods of `Time Periods` ([Class] "F", [Type] "Generic") again relative to a
// reference date: today when `blnUseToday` is set or `strAsOfDate` reads as no date, else that date.
// They are "Today", "Yesterday", "This Month", "Last Month", "Last Year" and "This Year", then for each
// period type (in order of name) the dates of its flagged current, prior and year-to-date periods
// ("CP", "PP" and "CY" and the type's first 8 characters; listed as "Current <type> Period", "Prior
// <type> Period" and "Year-To-Date <type> Period"). Every other row's [Listing] becomes its [Name].
//
// Names are unique in the table: a fixed row whose name a user's period holds is not written (that
// period is what a chooser finds under the name), and a period type row whose name is taken is
// written under the name with its end numbered ("CPWEEKLYAB" then "CPWEEKLYA1"). One transaction: a
// failure leaves the table as it was, and so does a rebuild that would write every row as it stands
// (the rows keep their keys, so a list of them open elsewhere stays as it is). True when the table
// changed.
bool RebuildFloatingPeriods(db::Database& dbCompany, bool blnUseToday, const QString& strAsOfDate);

} // namespace vesk::posting

#pragma once

#include "platform/runtime/DateTime.h"

namespace vesk::db {
class Database;
}

// The date ranges of a new company's report setups once the example data is gone.
namespace vesk::companies {

// The sample's activity report setups are dated in its history: their ranges are dates of its weeks,
// and their floating periods are relative to "This date:", the history's last day. A company made
// without the example data has no such history, so each setup relative to a date of its own is made
// relative to today (the day the company is made), as a new setup is, and the dates of its ranges and
// its base date move by whole weeks, the base date landing on the last day before `today` of its
// weekday: the week the sample's "Last Week" reported becomes the company's own last week, and thirteen
// weeks the thirteen before it, each running on the weekdays it ran on. A range box holding a period's
// name keeps it (the floating periods follow today). Setups relative to today are left as they are.
void fitSetupDatesToTheCompany(db::Database& company, const DateTime& today);

} // namespace vesk::companies

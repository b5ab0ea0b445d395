#pragma once

#include "platform/db/Database.h"
#include "platform/runtime/Value.h"

namespace vesk::posting {

// Rolls the time periods forward to the posting date before a list's records are written, with the
// item statistics of each rolled period type; `intCancel` non-zero stops the posting. Periods are not
// rolled yet: it sets `intCancel` to 0 and changes nothing.
void RollOverTimePeriods(const Value& varPostingDate, bool blnCorrectionMode, db::Database& dbCompany,
                         qint16& intCancel);

} // namespace vesk::posting

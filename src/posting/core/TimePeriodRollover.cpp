#include "posting/core/TimePeriodRollover.h"

namespace vesk::posting {

void RollOverTimePeriods(const Value& /*varPostingDate*/, bool /*blnCorrectionMode*/,
                         db::Database& /*dbCompany*/, qint16& intCancel)
{
    intCancel = 0;
}

} // namespace vesk::posting

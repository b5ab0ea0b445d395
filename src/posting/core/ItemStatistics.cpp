#include "posting/core/ItemStatistics.h"

namespace vesk::posting {

void UpdateItemStats(PostingContext& /*context*/, const recipes::ActivityRecord& /*udtActivity*/,
                     bool /*blnRemove*/, qint16 /*intOption*/, const QString& /*strType*/,
                     const Value& /*varPostingDate*/, double /*dblQuantity*/, Currency /*curValue*/)
{
}

} // namespace vesk::posting

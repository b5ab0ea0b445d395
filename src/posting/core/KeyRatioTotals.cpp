#include "posting/core/KeyRatioTotals.h"

#include "posting/core/PostingContext.h"

namespace vesk::posting {

void LoadKeyRatioAccumulators(PostingContext& context, const QString& /*strActivityTypes*/)
{
    context.udtKeyRatioTotals.clear();
}

void AccumulateKeyRatios(PostingContext& /*context*/, const QString& /*strType*/, double /*dblQuantity*/,
                         Currency /*curValue*/)
{
}

void WriteKeyRatioRecords(PostingContext& /*context*/) {}

} // namespace vesk::posting

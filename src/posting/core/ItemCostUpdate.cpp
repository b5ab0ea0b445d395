#include "posting/core/ItemCostUpdate.h"

namespace vesk::posting {

void UpdateItemCostFromLine(PostingContext& /*context*/, double /*dblUnitCost*/,
                            const QString& /*strUnitType*/)
{
}

} // namespace vesk::posting

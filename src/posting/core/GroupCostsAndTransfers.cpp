#include "posting/core/GroupCostsAndTransfers.h"

namespace vesk::posting {

void ApplyGroupCostsAndTransfers(db::Database& /*dbCompany*/, const QString& /*strComboNumber*/,
                                 qint32& lngListsMade)
{
    lngListsMade = 0;
}

} // namespace vesk::posting

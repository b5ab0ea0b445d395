#pragma once

#include <QString>

#include "platform/db/Database.h"

namespace vesk::posting {

// For a list whose header asks for group costs or group transfers, run before its lines are prepared:
// rolls the lines' costs down to the other items of each line item's group and makes and posts the
// transfer lists of the group members; `lngListsMade` returns how many lists it made. Groups are not
// handled yet: it makes no list and changes nothing.
void ApplyGroupCostsAndTransfers(db::Database& dbCompany, const QString& strComboNumber,
                                 qint32& lngListsMade);

} // namespace vesk::posting

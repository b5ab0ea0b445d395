#pragma once

#include <QString>

#include "platform/db/Database.h"
#include "platform/runtime/Progress.h"
#include "posting/core/GroupTransferLists.h"

namespace vesk::posting {

// For a list whose header asks for group costs or group transfers, run before its lines are prepared
// and posted, inside the list's transaction. The lines it works on are every item line of a list
// posted for the first time, and only the changed lines (`Repost Status` "Y") of a list posted again.
//
// Group costs: each such line's unit cost is rolled down to every item of its item's group (the
// proxy and all members), in the lines' order, so a group ends with the cost of its last line. By the
// list type's `Cost Source`: "L" or "G" set each item's `Pur Unit Cost` (gross of the item's own
// discount and surcharge) and its `Ing LCD Cost` (net, at the item's yield, per LCD unit); "P" sets
// `Selling Price`; any other source changes nothing.
//
// Group transfers: the mirror lists of MakeGroupTransferLists; `lngListsMade` is how many it posted
// (left as it was without group transfers).
GroupListsOutcome ApplyGroupCostsAndTransfers(db::Database& dbCompany, const QString& strComboNumber,
                                              qint32& lngListsMade, Progress& progress);

} // namespace vesk::posting

#pragma once

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Value.h"
#include "posting/core/TemporaryLines.h"

namespace vesk::posting {

struct ListKey;

// The last step of a list's preparation: every line of a group member (its consolidated line when the
// item stands on the list more than once) is rolled into one temporary line of the group's master
// item, added to the list through `bodies`. On most lists the master line is the sum of its members'
// lines. On a stock on hand list ("OH") it is a count of the whole group: the master's balance just
// before the count less the usage of the members counted, or, when the master has no earlier record
// or no posting time is given (an unposting), the sum of the members' counts. Lines of a master item
// itself are passed over: nothing is ever rolled into a line the list holds of its own. A sum of the
// members' lines is the lines taken together (`LinesTakenTogether`); a count from the history is valued
// at what one unit of the members' lines taken together came to, whatever their order. The master
// lines are numbered, written and their last prices kept through `temporaryLines`, and, but on a
// count, what their lines were (`TakenLines`: a consolidated member line as its own lines, and the
// members' lines, whose posted values the master's record adds up).
void RollUpGroupLines(db::Database& dbCompany, const ListKey& key, const Value& varPostingDate,
                      TemporaryLines temporaryLines);

} // namespace vesk::posting

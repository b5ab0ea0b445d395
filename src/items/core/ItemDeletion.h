#pragma once

#include <QtGlobal>

namespace vesk::db {
class Database;
}

namespace vesk::items {

// Deletes an item and every row of the company that refers to it: its extension, group, statistics
// and additional recipe class rows, its sales associations and substitutes, its own recipe lines and
// its lines in every recipe that uses it, and its worklist lines. An item with activity history, or the
// proxy of a group, is deleted only after the user confirms the warning (the history goes with it, the
// group is dissolved); Cancel deletes nothing. The deletions are one transaction: an error leaves the
// file as it was and reaches the caller. Answers whether the item was deleted.
bool DeleteItem(db::Database& company, qint32 varItemNumber);

} // namespace vesk::items

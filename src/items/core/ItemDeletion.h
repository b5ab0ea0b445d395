#pragma once

#include <QtGlobal>

namespace vesk::db {
class Database;
}

namespace vesk::items {

// Deletes item `itemNumber` and every row of the company database that refers to it: its extension,
// group line, statistics, recipe classes, sales links, substitutes, its own recipe lines and every
// recipe line that uses it, and its lines in every worklist. An item with activity history, or the
// proxy of a group, is deleted only after the user agreed to a warning (the history goes with it; the
// group is dissolved, its members left unjoined). The deletion is one transaction: it happens whole or
// not at all. Answers whether the item was deleted; the user has been told either way, and an error of
// the database reaches the caller with nothing deleted.
bool DeleteItem(db::Database& company, qint32 itemNumber);

} // namespace vesk::items

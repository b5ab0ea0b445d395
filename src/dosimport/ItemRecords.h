#pragma once

#include <QString>

#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

namespace vesk::dosimport {

// Reads ITEM.TMP (`path`) into three rows per item: the staged item in `Items_New` under the
// predecessor's number, its `Item Stats` row (numbered on from the highest `Stat Record Number`, with
// `First Sale Price`, `First Prodctn Cost` and `Last Prodctn Cost` 0) and its `Item Extension` row.
// Texts keep their full width, the ledger accounts are trimmed; nothing is translated or scaled.
void ReadItemRecords(const QString& path, db::Database& company, Progress& progress);

} // namespace vesk::dosimport

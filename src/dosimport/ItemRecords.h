#pragma once

#include <QString>
#include <QStringList>

#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

namespace vesk::dosimport {

// Reads ITEM.TMP (`path`) into three rows per item: the staged item in `Items_New` under the
// predecessor's number, its `Item Stats` row (numbered on from the highest `Stat Record Number`, with
// `First Sale Price`, `First Prodctn Cost` and `Last Prodctn Cost` 0) and its `Item Extension` row.
// Texts keep their full width, the ledger accounts are trimmed; nothing is translated or scaled. A
// record whose item number an earlier record took, or with a value its field cannot hold, is left out
// whole (no rows of it), with a line in `skipped` naming the record; so is a file cut short.
void ReadItemRecords(const QString& path, db::Database& company, Progress& progress, QStringList& skipped);

} // namespace vesk::dosimport

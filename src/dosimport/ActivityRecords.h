#pragma once

#include <QString>
#include <QStringList>

#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

namespace vesk::dosimport {

// ACTIVITY.TMP: records of 82 bytes.
inline constexpr int ActivityRecordLength = 82;

// Reads ACTIVITY.TMP (`path`) into `Activity File`, one row per record, under the predecessor's item
// numbers. Each row's posting date-time comes from the posting-time map; the types of prepared items
// are renamed. Quantities are rescaled from the predecessor's use units to purchase units by the
// conversion of the staged item (`Items_New`, the item under its predecessor's number), costs divided
// by it; amounts stay as read. A record of transaction -1 carries special data instead of amounts. A
// record with an amount its field cannot hold (not a number, infinite, too large) is left out, and it
// and a file cut short are told by lines in `skipped`. A record whose posting date does not exist is
// converted at 12/31/2099 and told there too. A record whose posting date is blank (an empty slot of
// the file among them) is left out and told there too: it names no moment of the history. A record of
// item 0 with a date is converted here and left out by the relinking, which leaves out the activity of
// every item not imported.
void ReadActivityFileRecords(const QString& path, db::Database& company, Progress& progress,
                             QStringList& skipped);

} // namespace vesk::dosimport

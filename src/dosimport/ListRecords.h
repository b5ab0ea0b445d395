#pragma once

#include <QString>
#include <QStringList>

#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

namespace vesk::dosimport {

// LISTHEAD.TMP and LISTBODY.TMP: records of 375 and 73 bytes.
inline constexpr int ListHeaderRecordLength = 375;
inline constexpr int ListBodyRecordLength = 73;

// Reads LISTHEAD.TMP (`path`) into `List Headers`. Each list takes the next serial number of its list
// type (or, when that list number is taken, the one after the highest of the type), and the list type
// keeps the next free one; the predecessor's serial number stays in `Line`. Empties the posting-time
// map first; a posted list takes its posting date-time from it. The stated line count and quantity
// are not read (both are stored as 0): RelinkDOSRecords works every imported list's totals out from
// its lines. A list whose type `List Types` does not hold and a second list of one type and number
// are left out, each with a line for the user in `skipped`, as is a file cut short.
void ReadListHeaderRecords(const QString& path, db::Database& company, Progress& progress,
                           QStringList& skipped);

// Reads LISTBODY.TMP (`path`) into `List Bodies`, under the predecessor's serial and item numbers. A
// bottle count line ("BC") keeps the extended field as a description, every other line as an amount.
// A line whose quantity or cost its field cannot hold is left out with a line in `skipped`; lines of a
// list that was not converted are left out when the rows are relinked.
void ReadListBodyRecords(const QString& path, db::Database& company, Progress& progress,
                         QStringList& skipped);

} // namespace vesk::dosimport

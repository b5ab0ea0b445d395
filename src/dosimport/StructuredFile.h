#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

namespace vesk::dosimport {

// A field of a structure-driven file by its type code:
//   1 and 15: an unsigned byte, a 16-bit or a 32-bit integer by the width (1, 2, 4), else empty;
//   2: a single (4 bytes) or a double (8), else empty;
//   3: a date of 4 bytes (day, month, 16-bit year), 4: a time of day (byte 2 seconds, 3 minutes,
//      4 hours), each raising an error naming the bytes when it is no valid date or time;
//   9: a currency; 13: the empty text; any other code: the bytes as text.
Value DecodeBtrieveField(int type, QByteArrayView bytes);

// Reads a structure-driven file (CHART.TXT, ...) of `folder` into the staging table that its layout in
// `Btrieve Table Structures` of the system database names (its `TableName` followed by "_Old"), one row
// per whole record. A file without layout rows is not read; a staging field without a layout row stays
// empty; a record refused for a missing or repeated key, or holding a number its field cannot hold, is
// left out with a line in `skipped` and the next one read; a file cut short is told there too. The field
// "Recall Date & Time" takes a date from its bytes and the time of day from the bytes that follow them.
// `caption` is the progress display's first line while the file is read.
void ReadStructuredFile(const QString& folder, const QString& fileName, const QString& caption,
                        db::Database& system, db::Database& company, Progress& progress,
                        QStringList& skipped);

} // namespace vesk::dosimport

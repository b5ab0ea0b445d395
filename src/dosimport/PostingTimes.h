#pragma once

#include <QByteArrayView>

#include "platform/runtime/DateTime.h"

namespace vesk::db {
class Database;
class Recordset;
} // namespace vesk::db

namespace vesk::dosimport {

// The predecessor kept posting times to the hundredth of a second, this program keeps them to the
// second: `Posting Times` maps each predecessor moment (its date-time to the second and its hundredths)
// to a posting date-time of its own. The first moment of a second keeps its date-time; another moment
// that would take a date-time already given moves forward by whole seconds, as posting moves colliding
// postings, to the first free one; a moment met again (a posted list, then its activity) gets its
// first answer.
//
// `postingTimes` is a table recordset over `Posting Times`, open for a whole file.
DateTime MapPostingTime(db::Recordset& postingTimes, QByteArrayView packedDate, QByteArrayView packedTime);

// Empties the map.
void ClearPostingTimes(db::Database& database);

} // namespace vesk::dosimport

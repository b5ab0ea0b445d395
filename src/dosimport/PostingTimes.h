#pragma once

#include <QByteArrayView>

#include "platform/db/Recordset.h"
#include "platform/runtime/DateTime.h"

namespace vesk::db {
class Database;
} // namespace vesk::db

namespace vesk::dosimport {

// The predecessor kept posting times to the hundredth of a second, this program keeps them to the
// second: `Posting Times` maps each predecessor moment (its date-time to the second and its hundredths)
// to a posting date-time of its own. The first moment of a second keeps its date-time; another moment
// that would take a date-time already given moves forward by whole seconds, as posting moves colliding
// postings, to the first free one; a moment met again (a posted list, then its activity) gets its
// first answer.
//
//
// The map is open for a whole file: a cursor over `Posting Times` on each of its two indexes, so that
// a moment looked up by its original time and then by the new times it may take moves no cursor to
// another index (each change of index seeks the first row again: a quarter of the activity file's
// reading, when every record changed it twice).
class PostingTimeMap {
public:
    explicit PostingTimeMap(db::Database& company);

    DateTime map(QByteArrayView packedDate, QByteArrayView packedTime);

private:
    db::Recordset m_byOriginal;
    db::Recordset m_byNew;
};

// Empties the map.
void ClearPostingTimes(db::Database& database);

} // namespace vesk::dosimport

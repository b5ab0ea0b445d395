/*
 * Moves a cursor along a list of rows by number: -1 stands before the first row, rowCount() after
 * the last. The moves check that the cursor is open, then go through setPlace(), the one place
 * here that changes m_place. Deriving classes supply the row count and the search.
 */
#include "platform/db/PositionalCursor.h"

#include <algorithm>

#include "platform/db/DbError.h"

namespace vesk::db {

bool PositionalCursor::bof() const
{
    return rowCount() == 0 || m_place < 0;
}

bool PositionalCursor::eof() const
{
    return rowCount() == 0 || m_place >= rowCount();
}

qint64 PositionalCursor::recordCount()
{
    checkOpen();
    return rowCount();
}

void PositionalCursor::setPlace(qint64 place)
{
    leaveRow();
    // An empty list allows -1 and 0, and bof() and eof() both hold at either.
    m_place = std::clamp<qint64>(place, -1, rowCount());
    positionChanged();
}

void PositionalCursor::moveFirst()
{
    checkOpen();
    setPlace(0);
}

void PositionalCursor::moveLast()
{
    checkOpen();
    setPlace(rowCount() - 1);
}

void PositionalCursor::moveNext()
{
    checkOpen();
    if (eof())
        throw DbError::of(dberr::NoCurrentRecord);
    setPlace(m_place + 1);
}

void PositionalCursor::movePrevious()
{
    checkOpen();
    if (bof())
        throw DbError::of(dberr::NoCurrentRecord);
    setPlace(m_place - 1);
}

void PositionalCursor::move(qint64 rows)
{
    checkOpen();
    if (rows == 0)
        return;
    if (!onRow())
        throw DbError::of(dberr::NoCurrentRecord);
    // Overshooting is no error: of 10 rows, move(5) from place 7 gives 12, clamped to 10, which is
    // eof().
    setPlace(m_place + rows);
}

qint64 PositionalCursor::absolutePosition() const
{
    return onRow() ? m_place : -1;
}

void PositionalCursor::setAbsolutePosition(qint64 position)
{
    checkOpen();
    if (position < 0 || position >= rowCount())
        throw DbError::of(dberr::InvalidArgument);
    setPlace(position);
}

void PositionalCursor::find(Find direction, const QString& criteria)
{
    checkOpen();
    const qint64 count = rowCount();
    std::optional<qint64> found;
    switch (direction) {
    case Find::First:
        found = findPlace(0, true, criteria);
        break;
    case Find::Last:
        found = findPlace(count - 1, false, criteria);
        break;
    case Find::Next:
        found = findPlace(std::max<qint64>(m_place + 1, 0), true, criteria);
        break;
    case Find::Previous:
        // From after the last of 5 rows the search starts at 4; from the first row it starts at -1
        // and finds nothing.
        found = findPlace(std::min<qint64>(m_place - 1, count - 1), false, criteria);
        break;
    }
    setNoMatch(!found);
    // Without a match setPlace() is not called, so the current row is not left.
    if (found)
        setPlace(*found);
}

} // namespace vesk::db

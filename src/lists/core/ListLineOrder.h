#pragma once

#include <vector>

#include <QString>

#include "lists/core/ListLines.h"
#include "platform/db/Database.h"

// The order of a list's lines: their Line Number, whole numbers 10000 apart as a list is built or
// renumbered, a new line put between two lines taking the midpoint of their numbers.
namespace vesk::lists {

inline constexpr qint32 LineSpacing = 10000;
// Numbers stay within the signed 32-bit range: 214,748 lines at 10000 apart.
inline constexpr qint32 MostListLines = 214748;

// The gap between two line numbers that one new line needs, and that a section group needs (a blank
// or page-feed line at the midpoint m and a heading at m + 2, both strictly between the two lines).
inline constexpr qint64 GapForOneLine = 3;
inline constexpr qint64 GapForSectionLines = 5;

// The line numbers of one list in list order (Line Number, lines of equal numbers in the order they
// were written), read once and kept in step with the database while one command writes lines into the
// list. Nothing else may write the list's lines meanwhile.
class ListLineOrder {
public:
    ListLineOrder(db::Database& company, ListKey list);

    const ListKey& list() const { return m_list; }
    qint32 lineCount() const { return qint32(m_numbers.size()); }
    qint64 lineNumber(qint32 position) const { return m_numbers[std::size_t(position)]; }

    // The number of a line appended after the last: (lines + 1) x 10000 as appending numbers a list. A
    // list whose lines were deleted can hold that number already, or higher ones; the line then goes
    // 10000 past the highest. When that leaves the 32-bit range the list is renumbered first, and a
    // list already holding the most lines refuses the line (error 6, "Overflow").
    qint32 numberForAppend();
    // The number of a line put directly above the line at `position` (0 the first): the midpoint of
    // its number and the number of the line before it (0 above the first line), the fraction dropped.
    // When the two numbers are closer than `gapNeeded`, the whole list is renumbered first and the
    // number is the line's new number less 5000.
    qint32 numberAbove(qint32 position, qint64 gapNeeded = GapForOneLine);

    // Notes a line written at `number`, which now stands at `position` (the lines from there move
    // one place down), or after the last line.
    void insertedAt(qint32 position, qint64 number);
    void appended(qint64 number);

    // Gives the lines 10000, 20000, 30000 ... in list order, reading them afresh from the database.
    void renumber();

private:
    db::Database& m_company;
    ListKey m_list;
    std::vector<qint64> m_numbers;
};

} // namespace vesk::lists

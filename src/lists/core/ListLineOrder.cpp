/*
 * Hands out line numbers for new lines from an in-memory copy of the list's numbers, and spreads
 * the stored numbers out again when there is no room. A caller asks numberForAppend or
 * numberAbove, writes the line itself and then reports it through appended or insertedAt; without
 * that report the next number is worked out from a stale copy.
 */
#include "lists/core/ListLineOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"

namespace vesk::lists {

namespace {

constexpr qint64 HighestNumber = std::numeric_limits<qint32>::max();

// The lines of a list in list order; the Line index ends in the order of writing, so equal numbers
// come back as they were written.
db::Recordset openLineNumbers(db::Database& company, const ListKey& list, db::RecordsetType type)
{
    return company.openRecordset(QStringLiteral("SELECT [Line Number] FROM [List Bodies] WHERE [Type] = ? "
                                                "AND [Serial Number] = ? ORDER BY [Line Number]"),
                                 type, {Value(list.type), Value(list.serial)});
}

qint64 wholeNumber(const Value& number)
{
    return number.isNull() ? 0 : std::llround(number.toDouble());
}

} // namespace

ListLineOrder::ListLineOrder(db::Database& company, ListKey list)
    : m_company(company), m_list(std::move(list))
{
    db::Recordset lines = openLineNumbers(m_company, m_list, db::RecordsetType::Snapshot);
    for (; !lines.eof(); lines.moveNext())
        m_numbers.push_back(wholeNumber(lines.value(0)));
}

qint32 ListLineOrder::numberForAppend()
{
    const qint64 count = lineCount();
    if (count >= MostListLines)
        errors::raise(errors::Overflow);
    const qint64 highest = m_numbers.empty() ? 0 : *std::max_element(m_numbers.begin(), m_numbers.end());
    // Lines at 10000, 20000 and 50000 make 40000 the first choice; that is not past the highest,
    // so the new line gets 60000.
    qint64 number = (count + 1) * LineSpacing;
    if (number <= highest)
        number = highest + LineSpacing;
    if (number > HighestNumber) {
        // The check above leaves room for one more line, so the new number is at most 214748 x
        // 10000 = 2147480000, which fits 32 bits.
        renumber();
        number = (count + 1) * LineSpacing;
    }
    return qint32(number);
}

// For position 1 between 10000 and 10002 the gap is 2, under the default 3: after renumbering the
// line holds 20000 and the answer is 15000. `position` must name an existing line.
qint32 ListLineOrder::numberAbove(qint32 position, qint64 gapNeeded)
{
    const qint64 current = m_numbers[std::size_t(position)];
    const qint64 previous = position > 0 ? m_numbers[std::size_t(position) - 1] : 0;
    if (current - previous < gapNeeded) {
        renumber();
        return qint32(m_numbers[std::size_t(position)] - LineSpacing / 2);
    }
    // Both numbers fit 32 bits, their sum does not always: it is taken in 64.
    return qint32((previous + current) / 2);
}

void ListLineOrder::insertedAt(qint32 position, qint64 number)
{
    m_numbers.insert(m_numbers.begin() + position, number);
}

void ListLineOrder::appended(qint64 number)
{
    m_numbers.push_back(number);
}

void ListLineOrder::renumber()
{
    if (qint64(m_numbers.size()) > MostListLines)
        errors::raise(errors::Overflow);
    db::Recordset lines = openLineNumbers(m_company, m_list, db::RecordsetType::Dynaset);
    m_numbers.clear();
    qint64 number = 0;
    for (; !lines.eof(); lines.moveNext()) {
        number += LineSpacing;
        m_numbers.push_back(number);
        const Value stored = lines.value(0);
        // The stored value is compared unrounded, so a fractional number is replaced as well; rows
        // already correct are not written.
        if (!stored.isNull() && stored.toDouble() == double(number))
            continue;
        lines.edit();
        lines.setValue(0, Value(double(number)));
        lines.update();
    }
}

} // namespace vesk::lists

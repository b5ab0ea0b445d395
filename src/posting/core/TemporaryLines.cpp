/*
 * Writes a temporary line to the list's bodies, then files its last price and any source lines
 * under the line's number.
 */
#include "posting/core/TemporaryLines.h"

namespace vesk::posting {

void TemporaryLines::add(const ListKey& key, const LinesTakenTogether& lines, CarriedMarks marks,
                         const TakenLines* taken)
{
    AddTemporaryLine(bodies, key, lines.line, marks);
    lastPrices.emplace(qint32(lines.line.lineNumber), lines.lastPrice);
    if (taken)
        takenLines.emplace(qint32(lines.line.lineNumber), *taken);
}

} // namespace vesk::posting

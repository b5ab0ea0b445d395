#include "posting/core/TemporaryLines.h"

namespace vesk::posting {

void TemporaryLines::add(const ListKey& key, const LinesTakenTogether& lines, CarriedMarks marks)
{
    AddTemporaryLine(bodies, key, lines.line, marks);
    lastPrices.emplace(qint32(lines.line.lineNumber), lines.lastPrice);
}

} // namespace vesk::posting

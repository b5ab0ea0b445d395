#include "posting/core/TemporaryLines.h"

namespace vesk::posting {

TemporaryLines::TemporaryLines(db::Database& dbCompany, double firstLineNumber)
    : numbers(firstLineNumber), conversions(dbCompany),
      m_bodies(dbCompany.openRecordset(QStringLiteral("List Bodies"), db::RecordsetType::Table))
{
}

void TemporaryLines::add(const ListKey& key, const LinesTakenTogether& lines, CarriedMarks marks)
{
    AddTemporaryLine(m_bodies, key, lines.line, marks);
    m_lastPrices.emplace(qint32(lines.line.lineNumber), lines.lastPrice);
}

} // namespace vesk::posting

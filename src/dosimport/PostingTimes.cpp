/*
 * Gives each old posting moment a second of its own, stored in `Posting Times`, so that a repeated
 * moment gets the same answer. Rows are added through one cursor and must be found through the
 * other.
 */
#include "dosimport/PostingTimes.h"

#include "dosimport/PackedDates.h"
#include "platform/binfmt/BinaryFields.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::dosimport {

namespace {
// Each name serves both as an index and as a field of the table.
const QString OriginalIndex = QStringLiteral("Original Date And Time");
const QString NewIndex = QStringLiteral("New Date And Time");
} // namespace

PostingTimeMap::PostingTimeMap(db::Database& company)
    : m_byOriginal(company.openRecordset(QStringLiteral("Posting Times"), db::RecordsetType::Table)),
      m_byNew(company.openRecordset(QStringLiteral("Posting Times"), db::RecordsetType::Table))
{
    m_byOriginal.setIndex(OriginalIndex);
    m_byNew.setIndex(NewIndex);
}

DateTime PostingTimeMap::map(QByteArrayView packedDate, QByteArrayView packedTime)
{
    const DateTime original = decodePackedDateTime(packedDate, packedTime);
    const auto hundredths = qint16(binfmt::byteAt(packedTime, 0));

    m_byOriginal.seek(u"=", {Value(original), Value(hundredths)});
    if (!m_byOriginal.noMatch())
        return m_byOriginal.value(NewIndex).toDate();

    // If 10:15:30 and 20 hundredths holds 10:15:30, then 10:15:30 and 70 hundredths gets 10:15:31,
    // and a later 10:15:31 exactly moves on to 10:15:32.
    DateTime candidate = original;
    for (;;) {
        m_byNew.seek(u"=", {Value(candidate)});
        if (m_byNew.noMatch())
            break;
        const auto later = DateTime::fromSecondsSinceZero(candidate.secondsSinceZero() + 1);
        if (!later)
            break; // the last second of 12/31/9999: the unique index refuses the row and says so
        candidate = *later;
    }
    // Stored before returning, so the next call sees this second as taken.
    m_byNew.addNew();
    m_byNew.setValue(OriginalIndex, original);
    m_byNew.setValue(u"Hundredths of Second", hundredths);
    m_byNew.setValue(NewIndex, candidate);
    m_byNew.update();
    return candidate;
}

void ClearPostingTimes(db::Database& database)
{
    database.execute(QStringLiteral("DELETE FROM [Posting Times]"));
}

} // namespace vesk::dosimport

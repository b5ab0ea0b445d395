#include "dosimport/PostingTimes.h"

#include "dosimport/PackedDates.h"
#include "platform/binfmt/BinaryFields.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::dosimport {

namespace {
const QString OriginalIndex = QStringLiteral("Original Date And Time");
const QString NewIndex = QStringLiteral("New Date And Time");
} // namespace

DateTime MapPostingTime(db::Recordset& postingTimes, QByteArrayView packedDate, QByteArrayView packedTime)
{
    const DateTime original = decodePackedDateTime(packedDate, packedTime);
    const auto hundredths = qint16(binfmt::byteAt(packedTime, 0));

    postingTimes.setIndex(OriginalIndex);
    postingTimes.seek(u"=", {Value(original), Value(hundredths)});
    if (!postingTimes.noMatch())
        return postingTimes.value(NewIndex).toDate();

    postingTimes.setIndex(NewIndex);
    DateTime candidate = original;
    for (;;) {
        postingTimes.seek(u"=", {Value(candidate)});
        if (postingTimes.noMatch())
            break;
        const auto later = DateTime::fromSecondsSinceZero(candidate.secondsSinceZero() + 1);
        if (!later)
            break; // the last second of 12/31/9999: the unique index refuses the row and says so
        candidate = *later;
    }
    postingTimes.addNew();
    postingTimes.setValue(OriginalIndex, original);
    postingTimes.setValue(u"Hundredths of Second", hundredths);
    postingTimes.setValue(NewIndex, candidate);
    postingTimes.update();
    return candidate;
}

void ClearPostingTimes(db::Database& database)
{
    database.execute(QStringLiteral("DELETE FROM [Posting Times]"));
}

} // namespace vesk::dosimport

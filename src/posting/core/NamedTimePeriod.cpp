#include "posting/core/NamedTimePeriod.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::posting {

std::optional<TimePeriodDates> FindNamedTimePeriod(db::Database& company, const QString& listing)
{
    const QString name = listing.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    db::Recordset period = company.openRecordset(
        QStringLiteral("SELECT [Beginning Date], [Ending Date] FROM [Time Periods] WHERE Trim([Listing]) = ? "
                       "ORDER BY [TimePeriodID]"),
        db::RecordsetType::Snapshot, {Value(name)});
    if (period.eof())
        return std::nullopt;
    return TimePeriodDates{period.value(u"Beginning Date"), period.value(u"Ending Date")};
}

} // namespace vesk::posting

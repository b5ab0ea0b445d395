#include "posting/core/NamedTimePeriod.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::posting {

namespace {

// A name as it is compared: without the blanks around it, each run of blanks inside taken as one.
QString comparedName(const QString& name)
{
    return name.simplified();
}

} // namespace

std::optional<TimePeriodDates> FindNamedTimePeriod(db::Database& company, const QString& listing)
{
    const QString name = comparedName(listing);
    if (name.isEmpty())
        return std::nullopt;
    // The table is small (a few rows a period type and year), and the blanks inside a stored listing are
    // taken as one only here: its rows are read in one pass and compared as they come.
    db::Recordset periods = company.openRecordset(
        QStringLiteral(
            "SELECT [Listing], [Beginning Date], [Ending Date] FROM [Time Periods] WHERE [Listing] "
            "Is Not Null ORDER BY [TimePeriodID]"),
        db::RecordsetType::ForwardOnly);
    for (; !periods.eof(); periods.moveNext())
        if (comparedName(periods.value(0).toText()).compare(name, Qt::CaseInsensitive) == 0)
            return TimePeriodDates{periods.value(1), periods.value(2)};
    return std::nullopt;
}

} // namespace vesk::posting

#include "posting/core/NamedTimePeriod.h"

#include <algorithm>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "posting/core/FloatingPeriods.h"

namespace vesk::posting {

namespace {

// A stored listing as it is compared: without the blanks around it, each run of blanks inside taken as
// one.
QString comparedListing(const QString& listing)
{
    return listing.simplified();
}

// The name a user gives as it is sought: compared as a listing, each double quote read as "?".
QString soughtName(const QString& name)
{
    return comparedListing(name).replace(u'"', u'?');
}

} // namespace

std::optional<TimePeriodDates> FindNamedTimePeriod(db::Database& company, const QString& listing)
{
    const QString name = soughtName(listing);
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
        if (comparedListing(periods.value(0).toText()).compare(name, Qt::CaseInsensitive) == 0)
            return TimePeriodDates{periods.value(1), periods.value(2)};
    return std::nullopt;
}

NamedPeriodsAsOf RebuildFloatingPeriodsAndFind(db::Database& company, bool asOfToday, const QString& asOfDate,
                                               const QStringList& listings)
{
    NamedPeriodsAsOf named;
    named.dates.resize(std::size_t(listings.size()));
    const bool anyNamed = std::any_of(listings.begin(), listings.end(),
                                      [](const QString& listing) { return !soughtName(listing).isEmpty(); });
    if (!anyNamed)
        return named;
    named.periodsRewritten = RebuildFloatingPeriods(company, asOfToday, asOfDate);
    for (qsizetype at = 0; at < listings.size(); ++at)
        named.dates[std::size_t(at)] = FindNamedTimePeriod(company, listings[at]);
    return named;
}

} // namespace vesk::posting

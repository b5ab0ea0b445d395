/*
 * Finds an item's flagged statistics periods in the Time Periods table, and either writes their
 * date ranges as texts or compares the last count date with the end of the current one. Both entry
 * points open the table for themselves and close it before returning, and both pass a Null period
 * type on as empty text.
 */
#include "itemstats/core/StatsPeriodDates.h"

#include <optional>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateText.h"
#include "posting/core/FlaggedPeriods.h"

namespace vesk::itemstats {

namespace {

QString periodText(const std::optional<posting::StatisticsPeriod>& period)
{
    if (!period)
        return QStringLiteral("Not Set");
    const std::optional<DateTime> first = DateTime::fromDayNumber(period->firstDay);
    const std::optional<DateTime> last = DateTime::fromDayNumber(period->lastDay);
    // A period that was found still reads "Not Set" when either of its day numbers does not
    // convert to a date.
    if (!first || !last)
        return QStringLiteral("Not Set");
    return shortDateText(*first) + QStringLiteral(" - ") + shortDateText(*last);
}

} // namespace

PeriodDateTexts SetStatsPeriodDates(db::Database& company, const Value& periodType)
{
    db::Recordset periods = company.openRecordset(QStringLiteral("Time Periods"), db::RecordsetType::Table);
    const QString type = periodType.isNull() ? QString() : periodType.toText();
    // The three lookups share one open recordset, so it may be closed only after the last of them.
    PeriodDateTexts texts{
        .current = periodText(posting::FindFlaggedPeriod(periods, posting::PeriodFlag::Current, type)),
        .prior = periodText(posting::FindFlaggedPeriod(periods, posting::PeriodFlag::Prior, type)),
        .yearToDate = periodText(posting::FindFlaggedPeriod(periods, posting::PeriodFlag::YearToDate, type))};
    periods.close();
    return texts;
}

bool countClosesCurrentPeriod(db::Database& company, const Value& periodType, const Value& lastCountDate)
{
    // A Null or other non-date value means no count to compare, so the answer is false without
    // opening the table.
    if (!lastCountDate.isDate())
        return false;
    db::Recordset periods = company.openRecordset(QStringLiteral("Time Periods"), db::RecordsetType::Table);
    const std::optional<posting::StatisticsPeriod> current = posting::FindFlaggedPeriod(
        periods, posting::PeriodFlag::Current, periodType.isNull() ? QString() : periodType.toText());
    periods.close();
    // Without a current period the answer is false. For a period ending 3/31, a count on 3/31 or
    // 4/2 gives true and one on 3/30 gives false.
    return current && lastCountDate.toDate().dayNumber() >= current->lastDay;
}

} // namespace vesk::itemstats

#include "posting/core/FlaggedPeriods.h"

#include <vector>

#include "platform/db/Recordset.h"
#include "posting/core/PostingContext.h"

namespace vesk::posting {

bool StatisticsPeriod::contains(const DateTime& time) const
{
    const qint64 day = time.dayNumber();
    return day >= firstDay && day <= lastDay;
}

std::optional<StatisticsPeriod> FindFlaggedPeriod(db::Recordset& timePeriods, PeriodFlag flag,
                                                  const QString& periodType)
{
    const Value yes(QStringLiteral("Y"));
    const QString index = flag == PeriodFlag::Current ? QStringLiteral("Current Period")
                          : flag == PeriodFlag::Prior ? QStringLiteral("Prior Period")
                                                      : QStringLiteral("YTD Period");
    UseIndex(timePeriods, index);
    // The year to date is one period for every item: the first at or after "Y".
    if (flag == PeriodFlag::YearToDate)
        timePeriods.seek(u">=", {yes});
    else
        timePeriods.seek(u"=", std::vector<Value>{yes, Value(periodType)});
    if (timePeriods.noMatch() || TextOf(timePeriods.value(index + QStringLiteral(" Flag"))) != u"Y")
        return std::nullopt;
    const Value beginning = timePeriods.value(u"Beginning Date");
    const Value ending = timePeriods.value(u"Ending Date");
    // A period without its dates holds no day (rather than stopping every posting with an error).
    if (beginning.isNull() || ending.isNull())
        return std::nullopt;
    return StatisticsPeriod{beginning.toDate().dayNumber(), ending.toDate().dayNumber()};
}

} // namespace vesk::posting

/*
 * Turns the texts of a setup's date boxes into report labels and checks the base date that
 * floating periods count from. `ResolveDateLabels` labels texts that read as dates at once,
 * gathers the others and looks them up together in a single call. Both base date functions fall
 * back on today's date where the text is no date.
 */
#include "reports/core/DateLabels.h"

#include <optional>
#include <vector>

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/core/Services.h"
#include "posting/core/NamedTimePeriod.h"

namespace vesk::reports {

namespace {

const QString noDate = QStringLiteral("= (No Date)");

bool isStartBox(int box)
{
    return box % 2 == 0;
}

QString periodLabel(const std::optional<posting::TimePeriodDates>& period, bool start)
{
    if (!period)
        return noDate;
    return periodDateLabel(start ? period->beginning : period->ending);
}

std::optional<QString> normalizedDate(const QString& text)
{
    Value date(text);
    if (!vb::IsDate(date))
        return std::nullopt;
    return NormalizeDateText(date);
}

} // namespace

ResolvedDateLabels ResolveDateLabels(db::Database& company, const FloatingBase& base, DateBoxes& boxes)
{
    ResolvedDateLabels resolved;
    // The boxes that name a period, their texts in the same order.
    std::vector<int> named;
    QStringList names;
    for (int box = 0; box < rangeDateBoxCount; ++box) {
        QString& text = boxes[std::size_t(box)];
        if (const std::optional<QString> date = normalizedDate(text)) {
            // The box is rewritten first, so that box and label show the same text.
            text = *date;
            resolved.labels[std::size_t(box)] = QStringLiteral("= ") + text;
            continue;
        }
        named.push_back(box);
        names << text;
    }
    // A period is read as of the setup's own base, whatever another window left in the floating rows
    // meanwhile.
    const posting::NamedPeriodsAsOf periods =
        posting::RebuildFloatingPeriodsAndFind(company, base.today, base.date, names);
    resolved.periodsRewritten = periods.periodsRewritten;
    // Answers come in the order of `names`, not of the boxes: when boxes 1 and 3 name periods,
    // `named` is {1, 3} and `dates[1]` belongs to box 3, an end.
    for (std::size_t at = 0; at < named.size(); ++at)
        resolved.labels[std::size_t(named[at])] = periodLabel(periods.dates[at], isStartBox(named[at]));
    return resolved;
}

QString periodDateLabel(const Value& date)
{
    // Both tests stand before `toDate`, so that only a value that reads as a date is converted.
    if (date.isNull() || !vb::IsDate(date))
        return noDate;
    return QStringLiteral("= ") + shortDateText(date.toDate());
}

bool CheckBaseDateBox(QString& text)
{
    if (const std::optional<QString> date = normalizedDate(text)) {
        text = *date;
        return true;
    }
    // Taken once, so that the message and the box agree even across midnight.
    const QString today = shortDateText(DateTime::today());
    ui::beep();
    ui::msgBox(QStringLiteral("Invalid date- enter a date like '") + today + QStringLiteral("'."),
               ui::Buttons::OK, ui::Icon::Exclamation, QString::fromUtf16(invalidDateWarningTitle));
    text = today;
    return false;
}

QString savedBaseDate(const QString& text)
{
    // Unlike `CheckBaseDateBox`, this leaves the box's own text as it is.
    return normalizedDate(text).value_or(shortDateText(DateTime::today()));
}

} // namespace vesk::reports

#include "reports/core/DateLabels.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/core/Services.h"

namespace vesk::reports {

namespace {

const QString noDate = QStringLiteral("= (No Date)");

bool isStartBox(int box)
{
    return box % 2 == 0;
}

QString periodLabel(db::Database& company, const QString& listing, bool start)
{
    QString wanted = listing.trimmed();
    wanted.replace(u'"', u'?');
    db::Recordset period = company.openRecordset(
        QStringLiteral("SELECT [Beginning Date], [Ending Date] FROM [Time Periods] WHERE [Listing] = ?"),
        db::RecordsetType::Snapshot, {Value(wanted)});
    if (period.eof())
        return noDate;
    return periodDateLabel(period.value(start ? 0 : 1));
}

std::optional<QString> normalizedDate(const QString& text)
{
    Value date(text);
    if (!vb::IsDate(date))
        return std::nullopt;
    return NormalizeDateText(date);
}

} // namespace

DateBoxes ResolveDateLabels(db::Database& company, DateBoxes& boxes)
{
    DateBoxes labels;
    for (int box = 0; box < rangeDateBoxCount; ++box) {
        QString& text = boxes[std::size_t(box)];
        if (const std::optional<QString> date = normalizedDate(text)) {
            text = *date;
            labels[std::size_t(box)] = QStringLiteral("= ") + text;
        } else {
            labels[std::size_t(box)] = periodLabel(company, text, isStartBox(box));
        }
    }
    return labels;
}

QString periodDateLabel(const Value& date)
{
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
    const QString today = shortDateText(DateTime::today());
    ui::beep();
    ui::msgBox(QStringLiteral("Invalid date- enter a date like '") + today + QStringLiteral("'."),
               ui::Buttons::OK, ui::Icon::Exclamation, QString::fromUtf16(invalidDateWarningTitle));
    text = today;
    return false;
}

QString savedBaseDate(const QString& text)
{
    return normalizedDate(text).value_or(shortDateText(DateTime::today()));
}

} // namespace vesk::reports

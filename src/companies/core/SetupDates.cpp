#include "companies/core/SetupDates.h"

#include <optional>

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"

namespace vesk::companies {

namespace {

// The setup row's base date option: 24 today, 25 the date of its base date box `S5`.
constexpr qint32 relativeToToday = 24;
constexpr qint32 relativeToThisDate = 25;
// The range boxes: the report's (or left side's) start and end, the right side's start and end.
constexpr const char16_t* rangeBoxes[] = {u"S1", u"S2", u"S3", u"S4"};
constexpr const char16_t* baseDateBox = u"S5";

std::optional<DateTime> dateIn(const Value& box)
{
    if (box.isNull())
        return std::nullopt;
    const std::optional<DateTime> date = vb::parseDate(box.toText().trimmed());
    if (!date)
        return std::nullopt;
    return date->datePart();
}

QString movedDateText(const DateTime& date, qint64 days)
{
    return vb::Format(Value(*DateTime::fromDayNumber(date.dayNumber() + days)), u"m/d/yyyy");
}

} // namespace

void fitSetupDatesToTheCompany(db::Database& company, const DateTime& today)
{
    db::Recordset setups = company.openRecordset(
        QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE N33 = ?"), db::RecordsetType::Dynaset,
        {Value(relativeToThisDate)});
    for (; !setups.eof(); setups.moveNext()) {
        const std::optional<DateTime> base = dateIn(setups.value(baseDateBox));
        if (!base)
            continue;
        // The last day before today on the base date's weekday.
        qint64 lastSameDay = today.dayNumber() - 1;
        lastSameDay -= ((lastSameDay - base->dayNumber()) % 7 + 7) % 7;
        const qint64 days = lastSameDay - base->dayNumber();
        setups.edit();
        for (const char16_t* field : rangeBoxes)
            if (const std::optional<DateTime> date = dateIn(setups.value(field)))
                setups.setValue(field, Value(movedDateText(*date, days)));
        setups.setValue(baseDateBox, Value(movedDateText(*base, days)));
        setups.setValue(u"N33", Value(relativeToToday));
        setups.update();
    }
}

} // namespace vesk::companies

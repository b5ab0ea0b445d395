/*
 * Imports daily sales files whose day is told by their names alone. The files in the folder are
 * first narrowed to those whose name gives a date within the two settings, both ends included.
 * Each remaining file is then read record by record, and its sales are sent to the sink under that
 * date.
 */
#include "posimport/DorvaReader.h"

#include <cmath>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Currency.h"
#include "posimport/PosFileFinders.h"
#include "posimport/RecordFiles.h"

namespace vesk::posimport {

// Reads the year from characters 2 and 3, the month from 5 and 6, and the day from the two before
// the dot. "122-1-31.csv" gives "22", "1-" and "31", so "1/31/2022"; "122-12-5.csv" gives "-5" for
// the day, so "12/5/2022".
std::optional<QString> dorvaFileDate(const QString& name)
{
    const qsizetype dot = name.indexOf(u'.');
    // Also covers a name without a dot, where the position is -1, and keeps the day's start from
    // falling before the name.
    if (dot < 2)
        return std::nullopt;
    // A one-digit month is ended by its "-"; a one-digit day follows one, which reads as a sign.
    const double month = vb::Val(name.mid(4, 2));
    const double day = std::abs(vb::Val(name.mid(dot - 2, 2)));
    const QString text =
        vb::numberText(month) + u'/' + vb::numberText(day) + QStringLiteral("/20") + name.mid(1, 2);
    if (!vb::parseDate(text))
        return std::nullopt;
    return text;
}

NotFoundText ReadDorvaCustomFiles(const ReaderInput& input, RowSink& sink)
{
    const DateTime first = settingDate(input.link, 1);
    const DateTime last = settingDate(input.link, 2);
    std::vector<std::pair<QString, QString>> files;
    for (const QString& name : ListMatchingFiles(input.folder, QStringLiteral("1*.csv"))) {
        const std::optional<QString> date = dorvaFileDate(name);
        if (!date)
            continue;
        // The result is used without a test because dorvaFileDate returns only text that parseDate
        // accepts.
        const DateTime day = vb::parseDate(*date)->datePart();
        if (first <= day && day <= last)
            files.emplace_back(name, *date);
    }
    if (files.empty())
        return QStringLiteral("Vesk can't find any 1YY-M-D.CSV files for dates in the range from ") +
               input.link.setting(1) + QStringLiteral(" to ") + input.link.setting(2);
    sink.setMatchingFlags({.useRecordType = false, .useRegisterNumber = false, .keepFilePrice = false});
    // A sales record, with the fields it reads as the quantity and value.
    static const RecordShape records{.fields = 4, .figures = {3, 4}};
    // Files are passed one at a time, so that each one's records get its own date.
    for (const auto& [name, date] : files)
        forEachRecord(input, sink, {name}, records, [&](const SalePlace& place, const QStringList& fields) {
            // recordFigure and recordAmount count fields from 1, while the list counts from 0:
            // fields[0] is the item code and 3 is the quantity.
            sink.append({.date = date,
                         .posNumber = {},
                         .recordType = {},
                         .recordNumber = fields[0],
                         .quantity = Value(recordFigure(fields, 3, place, "quantity")),
                         .price = Value(Currency()),
                         .value = recordAmount(fields, 4, place, "value"),
                         .place = place});
        });
    return std::nullopt;
}

} // namespace vesk::posimport

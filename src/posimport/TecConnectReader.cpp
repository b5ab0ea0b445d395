/*
 * Finds the polling files whose names match the link's setting and hold a day, and gives the sink
 * one row for each record it is handed. A file's day is worked out once, while the files are
 * chosen, and travels beside its name to date its rows.
 */
#include "posimport/TecConnectReader.h"

#include "platform/runtime/DateText.h"
#include "posimport/PosFileFinders.h"
#include "posimport/RecordFiles.h"

namespace vesk::posimport {

std::optional<QString> tecConnectFileDate(const QString& name)
{
    // Counted from 0, the year is at 1, the month at 3 and the day at 5: P1203051.TXT gives
    // "03/05/12". On a short name mid gives less text or none, so this may come before the length
    // is checked.
    Value date(name.mid(3, 2) + u'/' + name.mid(5, 2) + u'/' + name.mid(1, 2));
    // The length must be checked before name[7] is read.
    if (!name.startsWith(u'P') || name.size() < 8 || name[7] < u'0' || name[7] > u'9' || !vb::IsDate(date))
        return std::nullopt;
    return NormalizeDateText(date);
}

NotFoundText ReadTecConnectPolling(const ReaderInput& input, RowSink& sink)
{
    std::vector<std::pair<QString, QString>> files;
    for (const QString& name :
         ListMatchingFiles(input.folder, input.link.setting(1) + QStringLiteral(".TXT")))
        if (const std::optional<QString> date = tecConnectFileDate(name))
            files.emplace_back(name, *date);
    if (files.empty())
        return QStringLiteral("Vesk can't find any Pyymmddx.TXT files with yymmddx='") +
               input.link.setting(1) + QStringLiteral("' or a valid date");
    sink.setMatchingFlags({.useRecordType = false, .useRegisterNumber = true, .keepFilePrice = false});
    // A sales record, with the fields it reads as the quantity and value.
    static const RecordShape records{.fields = 4, .figures = {3, 4}};
    // The files are read one at a time, so that the rows of each take its own date.
    for (const auto& [name, date] : files)
        forEachRecord(input, sink, {name}, records, [&](const SalePlace& place, const QStringList& fields) {
            // A quantity field of 250 becomes 2.5.
            sink.append({.date = date,
                         .posNumber = recordCode(fields, 2, place, "register number"),
                         .recordType = {},
                         .recordNumber = recordCode(fields, 1, place, "item number"),
                         .quantity = Value(recordFigure(fields, 3, place, "quantity") / 100),
                         .price = Value(Currency()),
                         .value = recordHundredths(fields, 4, place, "value"),
                         .place = place});
        });
    return std::nullopt;
}

} // namespace vesk::posimport

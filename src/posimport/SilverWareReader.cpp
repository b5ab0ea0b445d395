/*
 * Picks the summaries whose names date them within the link's two date settings, then gives the
 * sink one row for each record it is handed. The file's name supplies the day both times: first to
 * choose the files, then to date their rows. When no file is listed, or none falls in the range,
 * the refusal text is returned before the sink is touched.
 */
#include "posimport/SilverWareReader.h"

#include "posimport/PosFileFinders.h"
#include "posimport/RecordFiles.h"

namespace vesk::posimport {

std::optional<QString> silverWareFileDate(const QString& name)
{
    // Counted from 0, the year starts at 9, the month at 13 and the day at 15:
    // INVENTEX_20120305_101500.TXT gives "03/05/2012".
    const QString text = name.mid(13, 2) + u'/' + name.mid(15, 2) + u'/' + name.mid(9, 4);
    if (!vb::parseDate(text))
        return std::nullopt;
    return text;
}

NotFoundText ReadSilverWareSummaries(const ReaderInput& input, RowSink& sink)
{
    const QStringList listed = ListMatchingFiles(input.folder, QStringLiteral("INVENTEX*.TXT"));
    if (listed.isEmpty())
        return QStringLiteral("Vesk can't find any INVENTEX*.TXT sales export files in the ") + input.folder +
               QStringLiteral(" path.");
    const DateTime first = settingDate(input.link, 1);
    const DateTime last = settingDate(input.link, 2);
    QStringList files;
    for (const QString& name : listed) {
        const std::optional<QString> date = silverWareFileDate(name);
        if (!date)
            continue;
        const DateTime day = vb::parseDate(*date)->datePart();
        // Both ends of the range count, so equal settings take the files of that one day.
        if (first <= day && day <= last)
            files.append(name);
    }
    if (files.isEmpty())
        return QStringLiteral(
                   "Vesk can't find any INVENTEX_YYYYMMDD_HHMMSS.TXT sales summary files for dates "
                   "in the range from ") +
               input.link.setting(1) + QStringLiteral(" to ") + input.link.setting(2);
    sink.setMatchingFlags({.useRecordType = false, .useRegisterNumber = false, .keepFilePrice = false});
    // A sales record, with the fields it reads as the quantity and value.
    static const RecordShape records{.fields = 11, .figures = {5, 6}};
    forEachRecord(input, sink, files, records, [&](const SalePlace& place, const QStringList& fields) {
        // The date can be read without a check, as a name without a day was left out of the files
        // above.
        sink.append({.date = *silverWareFileDate(place.file),
                     .posNumber = {},
                     .recordType = {},
                     .recordNumber = fields[2],
                     .quantity = Value(recordFigure(fields, 5, place, "quantity")),
                     .price = Value(Currency()),
                     .value = recordAmount(fields, 6, place, "value"),
                     .place = place});
    });
    return std::nullopt;
}

} // namespace vesk::posimport

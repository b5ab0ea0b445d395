#include "posimport/InfoGenesisReader.h"

#include "posimport/FieldText.h"
#include "posimport/PosFileFinders.h"
#include "posimport/RecordFiles.h"

namespace vesk::posimport {

NotFoundText ReadInfoGenesisExport(const ReaderInput& input, RowSink& sink)
{
    const QStringList files =
        ListMatchingFiles(input.folder, QStringLiteral("ZXPACPMX.") + input.link.setting(1));
    if (files.isEmpty())
        return QStringLiteral("Vesk can't find any zxpacpmx.??"
                              "? files with ??"
                              "?='") +
               input.link.setting(1) + u'\'';
    sink.setMatchingFlags({.useRecordType = false, .useRegisterNumber = true, .keepFilePrice = true});
    // A sales record, with the fields it reads as the price, quantity and value.
    static const RecordShape records{.fields = 9, .figures = {6, 7, 8}};
    forEachRecord(input, sink, files, records, [&](const SalePlace& place, const QStringList& fields) {
        sink.append({.date = saleDateText(fields[0]),
                     .posNumber = recordCode(fields, 2, place, "register number"),
                     .recordType = {},
                     .recordNumber = recordCode(fields, 5, place, "item number"),
                     .quantity = Value(recordFigure(fields, 7, place, "quantity")),
                     .price = recordAmount(fields, 6, place, "price"),
                     .value = recordAmount(fields, 8, place, "value"),
                     .place = place});
    });
    return std::nullopt;
}

} // namespace vesk::posimport

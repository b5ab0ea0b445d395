#include "posimport/RightTouchReader.h"

#include "posimport/PosFileFinders.h"
#include "posimport/RecordFiles.h"

namespace vesk::posimport {

NotFoundText ReadRightTouchPolling(const ReaderInput& input, RowSink& sink)
{
    const QStringList files = ListMatchingFiles(input.folder, input.link.setting(1));
    if (files.isEmpty())
        return QStringLiteral("Vesk can't find any '") + input.link.setting(1) + QStringLiteral("' files");
    sink.setMatchingFlags({.useRecordType = false, .useRegisterNumber = false, .keepFilePrice = true});
    // A sales record, with the fields it reads as the price, quantity and value.
    static const RecordShape records{.fields = 10, .figures = {8, 9, 10}};
    forEachRecord(input, sink, files, records, [&](const SalePlace& place, const QStringList& fields) {
        sink.append({.date = input.link.setting(2),
                     .posNumber = {},
                     .recordType = {},
                     // The item code's first 10 characters, the length of a record number.
                     .recordNumber = withoutBlanks(withoutBlanks(fields[1]).left(10)).toString(),
                     .quantity = Value(recordFigure(fields, 9, place, "quantity")),
                     .price = recordAmount(fields, 8, place, "price"),
                     .value = recordAmount(fields, 10, place, "value"),
                     .place = place});
    });
    return std::nullopt;
}

} // namespace vesk::posimport

#include "posimport/DigitalDiningReader.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/RuntimeError.h"
#include "posimport/PosFileFinders.h"
#include "posimport/XlsSheet.h"

namespace vesk::posimport {

namespace {

constexpr int dateRow = 7;
constexpr int dateColumn = 6; // F
constexpr int firstSalesRow = 34;
constexpr int lastSalesRow = 2000;
constexpr int itemColumn = 1;     // A
constexpr int quantityColumn = 5; // E
constexpr int priceColumn = 6;    // F
constexpr int valueColumn = 7;    // G

// A sales row's number: an empty cell or a text that is no number fails the link.
double numberCell(const Value& cell)
{
    if (cell.isNull())
        errors::raise(errors::InvalidUseOfNull);
    if (cell.isText()) {
        const std::optional<double> number = vb::parseNumber(cell.toText());
        if (!number)
            errors::raise(errors::TypeMismatch);
        return *number;
    }
    if (cell.isDate())
        errors::raise(errors::TypeMismatch);
    return cell.toDouble();
}

} // namespace

NotFoundText ReadDigitalDiningWorkbook(const ReaderInput& input, RowSink& sink)
{
    const QStringList files = ListMatchingFiles(input.folder, QStringLiteral("ORCOST.XLS"));
    if (files.isEmpty())
        return QStringLiteral("Vesk can't find any ORCOST.XLS sales export files ");
    const XlsSheet sheet(input.folder + files.first());
    const Value dateCell = sheet.cell(dateRow, dateColumn);
    if (dateCell.isNull())
        return QStringLiteral("Vesk can't find a valid (date cell is null) ORCOST.XLS sales export file ");
    const QString date = cellText(dateCell).right(10);
    if (!vb::parseDate(date))
        return QStringLiteral("Vesk can't find a valid (bad date cell format) ORCOST.XLS sales export file ");
    ShowImportingFile(input.progress, files.first());
    // The rows carry no record type and no register number, and their price is the file's.
    sink.setMatchingFlags({.useRecordType = false, .useRegisterNumber = false, .keepFilePrice = true});
    for (int row = firstSalesRow; row <= lastSalesRow && row <= sheet.rowCount(); ++row) {
        const QString item = cellText(sheet.cell(row, itemColumn)).left(4);
        if (item.isEmpty() || !vb::parseNumber(item))
            continue;
        sink.append({.date = date,
                     .posNumber = {},
                     .recordType = {},
                     .recordNumber = item,
                     .quantity = Value(numberCell(sheet.cell(row, quantityColumn))),
                     .price = Value(Currency::fromDouble(numberCell(sheet.cell(row, priceColumn)))),
                     .value = Value(Currency::fromDouble(numberCell(sheet.cell(row, valueColumn))))});
    }
    return std::nullopt;
}

} // namespace vesk::posimport

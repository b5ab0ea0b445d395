#include "posimport/DigitalDiningReader.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/RuntimeError.h"
#include "posimport/ImportTextFile.h"
#include "posimport/PosFileFinders.h"
#include "posimport/SaleFigures.h"
#include "posimport/XlsSheet.h"

namespace vesk::posimport {

namespace {

constexpr int dateRow = 7;
constexpr int dateColumn = 6; // F
// The sales rows begin at row 34 and run to the sheet's last used row: no row is left unread.
constexpr int firstSalesRow = 34;
constexpr int itemColumn = 1;     // A
constexpr int quantityColumn = 5; // E
constexpr int priceColumn = 6;    // F
constexpr int valueColumn = 7;    // G

// A sales row's figure (`figure`: "quantity", "price" or "value"): an empty cell, a text or date that is
// no number, or a number beyond what a sale can be fails the link, naming the file, the row and the cell.
double numberCell(const XlsSheet& sheet, int row, int column, const SalePlace& place, const char* figure)
{
    const Value cell = sheet.cell(row, column);
    const auto what = [&] {
        return QStringLiteral("its %1 in cell %2%3")
            .arg(QLatin1StringView(figure))
            .arg(QChar(u'A' + column - 1))
            .arg(row);
    };
    if (cell.isNull() || (cell.isText() && cell.toText().trimmed().isEmpty()))
        refuseSale(place, what() + QStringLiteral(" is empty"));
    if (cell.isText())
        return saleFigure(cell.toText(), place, what);
    if (cell.isDate())
        refuseSale(place, what() + QStringLiteral(" is a date, no number"));
    return saleFigure(cell.toDouble(), place, what);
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
    for (int row = firstSalesRow; row <= sheet.rowCount(); ++row) {
        // A sales row's item number: the first four characters of its text, blank characters before it
        // aside (" 1203 Burger" is 1203, not 120), are a figure, read as the figures are.
        const QString item = withoutBlanks(cellText(sheet.cell(row, itemColumn))).left(4).toString();
        if (!isFigure(item))
            continue;
        const SalePlace place{.file = files.first(), .unit = "Row", .number = row};
        sink.append(
            {.date = date,
             .posNumber = {},
             .recordType = {},
             .recordNumber = item,
             .quantity = Value(numberCell(sheet, row, quantityColumn, place, "quantity")),
             .price = Value(Currency::fromDouble(numberCell(sheet, row, priceColumn, place, "price"))),
             .value = Value(Currency::fromDouble(numberCell(sheet, row, valueColumn, place, "value"))),
             .place = place});
    }
    return std::nullopt;
}

} // namespace vesk::posimport

#include "posimport/FreePosReader.h"

#include <algorithm>

#include <QMap>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "posimport/ImportTextFile.h"
#include "posimport/PosFileFinders.h"
#include "posimport/SaleFigures.h"

namespace vesk::posimport {

namespace {

constexpr int linesPerRecord = 16;

// "The record on lines 17 to 32", the record that begins at line index `at`.
QString recordWords(qsizetype at)
{
    return QStringLiteral("The record on lines %1 to %2").arg(at + 1).arg(at + linesPerRecord);
}

struct CodeSum {
    QString code; // as first read
    double quantity = 0;
};

} // namespace

// The sums are kept in memory: nothing else reads them, so no staging table is written.
NotFoundText ReadFreePOSSales(const ReaderInput& input, RowSink& sink)
{
    const QStringList files = ListMatchingFiles(input.folder, QStringLiteral("SALES.MAS"));
    if (files.isEmpty())
        return QStringLiteral("Vesk can't find the SALES.MAS file in the ") + input.folder +
               QStringLiteral(" path.");
    sink.setMatchingFlags({.useRecordType = false, .useRegisterNumber = false, .keepFilePrice = true});
    const DateTime first = settingDate(input.link, 1);
    const DateTime last = settingDate(input.link, 2);
    ShowImportingFile(input.progress, files.front());
    const QString text = ReadSalesText(input, files.front(), sink);
    const QStringList lines = textLines(text);
    // Codes compare without regard to case, and are listed in that order.
    QMap<QString, CodeSum> sums;
    DateTime latest = *DateTime::fromParts(2000, 1, 1);
    const QString& file = files.front();
    // Blank lines after the last record (an editor's or an exporter's tail) hold no sale and are passed
    // over; inside a record, where each line is a field, a blank line is a blank field.
    qsizetype end = lines.size();
    while (end > 0 && isBlankLine(lines[end - 1]))
        --end;
    for (qsizetype at = 0; at < end; at += linesPerRecord) {
        if (lines.size() - at < linesPerRecord)
            throw RuntimeError(62,
                               QStringLiteral("Input past end of file: the record that begins on line %1 of "
                                              "the file '%2' has %3 of its %4 lines")
                                   .arg(at + 1)
                                   .arg(file)
                                   .arg(lines.size() - at)
                                   .arg(linesPerRecord));
        const SalePlace place{.file = file, .unit = "Record", .number = 0, .words = recordWords(at)};
        const std::optional<DateTime> sold = vb::parseDate(lines[at + 1]);
        if (!sold)
            refuseSale(place, QStringLiteral("its date on line %1 is no date").arg(at + 2));
        const DateTime day = sold->datePart();
        if (day < first || last < day)
            continue;
        // The code's first 10 characters, the length of a record number, without the blank characters
        // around it: a blank before the code would make another code of it, summed apart, and cut it short.
        // A copy: the sums and the rows they give keep it beyond the file's text.
        const QString code = withoutBlanks(withoutBlanks(lines[at + 11]).left(10)).toString();
        const double quantity = saleFigure(
            lines[at + 9], place, [&] { return QStringLiteral("its quantity on line %1").arg(at + 10); });
        CodeSum& sum = sums[code.toCaseFolded()];
        if (sum.code.isEmpty())
            sum.code = code;
        sum.quantity = saleFigure(sum.quantity + quantity, place, [&] {
            return QStringLiteral("the sum of its quantity and those before it of the item code '") +
                   sum.code + u'\'';
        });
        if (latest <= day)
            latest = day;
    }
    for (const CodeSum& sum : sums)
        sink.append({.date = vb::dateText(latest),
                     .posNumber = {},
                     .recordType = {},
                     .recordNumber = sum.code,
                     .quantity = Value(sum.quantity),
                     .price = Value::null(),
                     .value = Value::null(),
                     .place = {.file = file}});
    return std::nullopt;
}

} // namespace vesk::posimport

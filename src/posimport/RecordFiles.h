#pragma once

#include <QStringList>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Currency.h"
#include "posimport/ImportTextFile.h"
#include "posimport/PosReaders.h"
#include "posimport/SaleFigures.h"

// What the readers of comma-delimited files share: the records of each file, and the readings of a
// field as a code or a figure.
namespace vesk::posimport {

// The lines of a record that holds a field whose quote is never closed (InputFieldReader::nextField),
// which holds a sale that cannot be read: passed over and told, with the quote's line and field, so that
// the closing message names them. The lines after them are read as any line is.
inline void passOverRecord(InputFieldReader& reader, RowSink& sink, const QString& file)
{
    sink.passOverUnreadSale(file, reader.unclosedQuote());
    reader.takeFieldsOverLines();
}

// The quoted names of the record just read that ran over line ends, told.
inline void tellFieldsOverLines(InputFieldReader& reader, RowSink& sink, const QString& file)
{
    for (const QuotedLines& field : reader.takeFieldsOverLines())
        sink.readOverLines(file, field);
}

// Each record of each file, in order, after the file's progress caption, a record `shape.fields` fields
// with the figures of `shape.figures` (RecordShape); the callback takes the record's place (the file's
// name and the line the record begins on) and the record.
// A file that ends inside a record's fields fails the link (InputFieldReader); a record that holds a
// field whose quote is never closed is passed over and told (passOverRecord), a name quoted over lines
// is told (tellFieldsOverLines). A record whose
// last field runs to the end of the file, with no line end after it, may be one the file was cut inside
// its last field, which no count of fields tells from a whole one: it is read as it stands, and `sink` is
// told (RowSink::readWithoutLineEnd) so that the closing message says so.
template <class ReadRecord>
void forEachRecord(const ReaderInput& input, RowSink& sink, const QStringList& files,
                   const RecordShape& shape, ReadRecord readRecord)
{
    for (const QString& name : files) {
        ShowImportingFile(input.progress, name);
        InputFieldReader reader(ReadSalesText(input, name, sink), name, shape);
        while (!reader.atEnd()) {
            const std::optional<QStringList> fields = reader.readRecord(shape.fields);
            if (!fields) {
                passOverRecord(reader, sink, name);
                continue;
            }
            tellFieldsOverLines(reader, sink, name);
            readRecord(lineOf(name, reader.recordLine()), *fields);
            if (reader.fieldEndedText())
                sink.readWithoutLineEnd(name, reader.recordLine());
        }
    }
}

// The words naming a figure or code of a record by its field (counted from 1): "its quantity in field 7".
inline QString figureInField(const char* figure, int field)
{
    return QStringLiteral("its %1 in field %2").arg(QLatin1StringView(figure)).arg(field);
}

// Field `field` (counted from 1) of a record as a code given as a number (`code`: "item number",
// "register number"), written back without leading zeros or blanks: " 02" gives "2", "00415" gives
// "415"; a field that is anything but digits with a sign fails the link (SaleFigures.h).
inline QString recordCode(const QStringList& fields, int field, const SalePlace& place, const char* code)
{
    return saleCode(fields[field - 1], place, [&] { return figureInField(code, field); });
}

// Field `field` (counted from 1) of a record as a quantity, price or value (`figure`); a field that is no
// figure fails the link (SaleFigures.h).
inline double recordFigure(const QStringList& fields, int field, const SalePlace& place, const char* figure)
{
    return saleFigure(fields[field - 1], place, [&] { return figureInField(figure, field); });
}

inline Value recordAmount(const QStringList& fields, int field, const SalePlace& place, const char* figure)
{
    return Value(Currency::fromDouble(recordFigure(fields, field, place, figure)));
}

// An amount of money given in hundredths.
inline Value recordHundredths(const QStringList& fields, int field, const SalePlace& place,
                              const char* figure)
{
    return Value(Currency::fromDouble(recordFigure(fields, field, place, figure) / 100));
}

} // namespace vesk::posimport

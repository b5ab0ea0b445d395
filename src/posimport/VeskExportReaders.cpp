/*
 * Reads sale files of one seven-value layout from an Access table, a dBASE table or delimited text
 * and appends each record to the sink as an import row. Each reader looks for its files first and
 * returns the not-found text before it touches the sink; otherwise it sets the matching flags,
 * gathers a record's seven texts and passes them through exportRow. The formats differ in how
 * those texts are fetched and in whether an empty figure becomes zero or Null, a choice that
 * travels to the conversions in ExportPlace.
 */
#include "posimport/VeskExportReaders.h"

#include <array>

#include <QDir>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/RuntimeError.h"
#include "posimport/DbfTable.h"
#include "posimport/ImportTextFile.h"
#include "posimport/PosFileFinders.h"
#include "posimport/RecordFiles.h"
#include "posimport/SaleFigures.h"

namespace vesk::posimport {

namespace {

// The seven values of an export record, in the order of the text format's fields.
using ExportRecord = std::array<QString, 7>;

constexpr MatchingFlags everyKey{.useRecordType = true, .useRegisterNumber = true, .keepFilePrice = true};

// How an empty number reads: the text format reads it as 0, a table's empty column stays empty.
enum class EmptyNumber { Zero, Null };

// A record's place in its file, and the words naming its three figures' fields.
struct ExportPlace {
    // The place is held by value, but figureFields is a reference: its list must outlive the
    // record, which is why each reader passes a static one.
    SalePlace place;
    const QStringList& figureFields;
    EmptyNumber empty;
};

// Figure `at` (0 quantity, 1 price, 2 value) of a record; none of them may be other than a figure.
double figureOf(const QString& text, const ExportPlace& at, int figure)
{
    // The figure number must be 0 to 2, as it indexes both this table and figureFields.
    static const char* const names[] = {"quantity", "price", "value"};
    // The wording is passed as a callable, so it is built only when saleFigure asks for it. Figure
    // 0 of a text record gives "its quantity in field 5".
    return saleFigure(text, at.place, [&] {
        return QStringLiteral("its %1 in %2").arg(QLatin1StringView(names[figure]), at.figureFields[figure]);
    });
}

Value numberOf(const QString& text, const ExportPlace& at, int figure)
{
    // Blanks alone count as empty. Under EmptyNumber::Zero the empty text goes on to figureOf like
    // any other.
    if (text.trimmed().isEmpty() && at.empty == EmptyNumber::Null)
        return Value::null();
    return Value(figureOf(text, at, figure));
}

Value currencyOf(const QString& text, const ExportPlace& at, int figure)
{
    const Value number = numberOf(text, at, figure);
    // Null is passed on before the conversion, so an empty price in a table stays distinct from a
    // price of zero.
    return number.isNull() ? number : Value(Currency::fromDouble(number.toDouble()));
}

PosImportRow exportRow(const ExportRecord& record, const ExportPlace& at)
{
    // Entries 0 to 3 are the trimmed key texts; entries 4 to 6 are the figures, numbered by their
    // index less 4, so record[5] is figure 1, the price. The initializers run in this order, so
    // the quantity is converted before the price and the value.
    return {.date = record[0].trimmed(),
            .posNumber = record[1].trimmed(),
            .recordType = record[2].trimmed(),
            .recordNumber = record[3].trimmed(),
            .quantity = numberOf(record[4], at, 0),
            .price = currencyOf(record[5], at, 1),
            .value = currencyOf(record[6], at, 2),
            .place = at.place};
}

// The fields of the three figures of a table's columns: "the field QUANTITY".
QStringList figureColumns(const QStringList& columnNames)
{
    // Columns 4 to 6 land at 0 to 2, the numbers figureOf looks them up by.
    QStringList fields;
    for (qsizetype at = 4; at < 7; ++at)
        fields.append(QStringLiteral("the field ") + columnNames[at]);
    return fields;
}

// The export files of a format in the link's folder; none gives the format's not-found text.
struct ExportFiles {
    QStringList names;
    NotFoundText notFound;
};

ExportFiles findExportFiles(const ReaderInput& input, const QString& extension)
{
    const QString id = input.link.setting(1);
    // An ID of 01 with ".txt" looks for vkpos01.txt. While notFound stays empty, the caller may go
    // on to read the names.
    ExportFiles files{.names = ListMatchingFiles(input.folder, QStringLiteral("vkpos") + id + extension),
                      .notFound = std::nullopt};
    // The literal is split so that two question marks and an equals sign never stand together in
    // the source, which a compiler honouring trigraphs would turn into #.
    if (files.names.isEmpty())
        files.notFound = QStringLiteral("Vesk can't find any vkpos???") + extension +
                         QStringLiteral(" files with ??"
                                        "?='") +
                         id + u'\'';
    return files;
}

// Access compares column names without regard to case.
int accessColumn(const QStringList& present, const QString& name)
{
    for (qsizetype at = 0; at < present.size(); ++at)
        if (present[at].compare(name, Qt::CaseInsensitive) == 0)
            return int(at);
    // A missing column raises an error instead of reading as empty, so the file stops before any
    // of its rows is appended.
    throw RuntimeError(3265, QStringLiteral("The table POS Export Data has no field named ") + name + u'.');
}

QString pathOf(const ReaderInput& input, const QString& name)
{
    // Nothing is put between the two, so the folder must already end in a separator.
    return input.folder + name;
}

} // namespace

NotFoundText ReadVeskAccessExport(const ReaderInput& input, RowSink& sink)
{
    // The order must stay that of ExportRecord: positions[i] is looked up from columnNames[i], and
    // exportRow reads the values by index.
    static const QStringList columnNames{QStringLiteral("Date"),        QStringLiteral("POS Number"),
                                         QStringLiteral("Record Type"), QStringLiteral("Record Number"),
                                         QStringLiteral("Quantity"),    QStringLiteral("Price"),
                                         QStringLiteral("Value")};
    const ExportFiles files = findExportFiles(input, QStringLiteral(".mdb"));
    if (files.notFound)
        return files.notFound;
    sink.setMatchingFlags(everyKey);
    for (const QString& name : files.names) {
        ShowImportingFile(input.progress, name);
        const std::unique_ptr<AccessTable> table =
            input.openAccessTable(pathOf(input, name), QStringLiteral("POS Export Data"));
        // The positions are looked up again for each file, so two exports may hold their columns
        // in different orders.
        const QStringList present = table->columns();
        std::array<int, 7> positions{};
        for (std::size_t i = 0; i < positions.size(); ++i)
            positions[i] = accessColumn(present, columnNames[qsizetype(i)]);
        static const QStringList figureFields = figureColumns(columnNames);
        // nextRow is called before the first read as well; the count from 1 serves only to name
        // the record's place.
        for (qsizetype row = 1; table->nextRow(); ++row) {
            ExportRecord record;
            for (std::size_t i = 0; i < record.size(); ++i)
                record[i] = table->text(positions[i]);
            sink.append(exportRow(record, {recordOf(name, row), figureFields, EmptyNumber::Null}));
        }
    }
    return std::nullopt;
}

NotFoundText ReadVeskDbaseExport(const ReaderInput& input, RowSink& sink)
{
    // dBASE allows field names of at most ten characters, hence RECORD_TYP and RECORD_NUM.
    static const QStringList columnNames{QStringLiteral("DATE"),       QStringLiteral("POS_NUMBER"),
                                         QStringLiteral("RECORD_TYP"), QStringLiteral("RECORD_NUM"),
                                         QStringLiteral("QUANTITY"),   QStringLiteral("PRICE"),
                                         QStringLiteral("VALUE")};
    const ExportFiles files = findExportFiles(input, QStringLiteral(".dbf"));
    if (files.notFound)
        return files.notFound;
    sink.setMatchingFlags(everyKey);
    for (const QString& name : files.names) {
        ShowImportingFile(input.progress, name);
        const DbfTable table(pathOf(input, name));
        std::array<int, 7> positions{};
        for (std::size_t i = 0; i < positions.size(); ++i)
            positions[i] = table.column(columnNames[qsizetype(i)]);
        static const QStringList figureFields = figureColumns(columnNames);
        for (const int record : table.liveRecords()) {
            // Indexed like the columns: the four key columns pass null, and the figure columns
            // pass their name to table.text.
            static const char* const figures[] = {nullptr,    nullptr, nullptr, nullptr,
                                                  "quantity", "price", "value"};
            ExportRecord values;
            for (std::size_t i = 0; i < values.size(); ++i)
                values[i] = table.text(record, positions[i], figures[i]);
            // The record index is raised by one for the place, so index 0 is named as record 1.
            sink.append(exportRow(values, {recordOf(name, record + 1), figureFields, EmptyNumber::Null}));
        }
    }
    return std::nullopt;
}

NotFoundText ReadVeskTextExport(const ReaderInput& input, RowSink& sink)
{
    const ExportFiles files = findExportFiles(input, QStringLiteral(".txt"));
    if (files.notFound)
        return files.notFound;
    sink.setMatchingFlags(everyKey);
    // These names count from 1, so "field 5" is record[4], the quantity.
    static const QStringList figureFields{QStringLiteral("field 5"), QStringLiteral("field 6"),
                                          QStringLiteral("field 7")};
    // A sales record, with the fields it reads as the quantity, price and value.
    static const RecordShape records{.fields = 7, .figures = {5, 6, 7}};
    // forEachRecord is given all the file names and supplies each record's place, so there is no
    // loop over files here. The copy below relies on the seven fields set in the shape.
    forEachRecord(input, sink, files.names, records, [&](const SalePlace& place, const QStringList& fields) {
        ExportRecord record;
        for (std::size_t i = 0; i < record.size(); ++i)
            record[i] = fields[qsizetype(i)];
        sink.append(exportRow(record, {place, figureFields, EmptyNumber::Zero}));
    });
    return std::nullopt;
}

} // namespace vesk::posimport

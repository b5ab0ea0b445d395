#include "posimport/RisReader.h"

#include "posimport/ImportTextFile.h"
#include "posimport/PosFileFinders.h"
#include "posimport/RecordFiles.h"

namespace vesk::posimport {

namespace {

// Whether a text holds an item record's mark: "PLU" as one of its comma-delimited fields.
bool holdsItemRecord(QStringView text)
{
    qsizetype begin = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != u',' && text[at] != u'\r' && text[at] != u'\n')
            continue;
        if (withoutBlanks(text.sliced(begin, at - begin)) == u"PLU")
            return true;
        begin = at + 1;
    }
    return false;
}

} // namespace

NotFoundText ReadRisEndOfDay(const ReaderInput& input, RowSink& sink)
{
    const QStringList files = ListMatchingFiles(input.folder, QStringLiteral("eod") + input.link.setting(1) +
                                                                  QStringLiteral(".ris"));
    if (files.isEmpty())
        return QStringLiteral("Vesk can't find any EODmmdd.RIS files with mmdd='") + input.link.setting(1) +
               u'\'';
    sink.setMatchingFlags({.useRecordType = true, .useRegisterNumber = false, .keepFilePrice = false});
    for (const QString& name : files) {
        ShowImportingFile(input.progress, name);
        const QString date = name.mid(3, 2) + u'/' + name.mid(5, 2) + u'/' + input.link.setting(2);
        // A line that holds an item record whole: "PLU" and its six fields, its quantity and value
        // figures.
        InputFieldReader reader(ReadSalesText(input, name, sink), name,
                                {.fields = 7, .mark = QStringLiteral("PLU"), .figures = {6, 7}});
        qsizetype itemRecordLine = 0;
        while (!reader.atEnd()) {
            // Only an item record begins with "PLU", in capitals; every other field is passed over. A
            // file that ends inside an item record, in its "PLU" or its last field (no line break after
            // it), fails the link: it was cut inside the sale. A field whose quote is never closed
            // (InputFieldReader::nextField) takes in the rest of its lines: where that holds an item
            // record, its lines hold a sale that was not read; else they may hold an item record
            // damaged, and are passed over and told, but for a line an item record was read from. A
            // name quoted over lines is told.
            const QString field = reader.nextField();
            if (const qsizetype last = reader.unclosedQuoteLine(); last > 0) {
                if (holdsItemRecord(field)) {
                    QuotedLines quote = reader.unclosedQuote();
                    quote.first = quote.quoteLine;
                    sink.passOverUnreadSale(name, quote);
                    continue;
                }
                for (qsizetype line = reader.unclosedQuoteFirstLine(); line <= last; ++line)
                    if (line != itemRecordLine)
                        sink.passOver(name, line);
                continue;
            }
            tellFieldsOverLines(reader, sink, name);
            if (field != u"PLU") {
                if (reader.fieldEndedText() && QStringView(u"PLU").startsWith(field))
                    reader.endsInsideRecord();
                continue;
            }
            const std::optional<QStringList> record = reader.readRecord(6);
            if (!record) {
                passOverRecord(reader, sink, name);
                continue;
            }
            tellFieldsOverLines(reader, sink, name);
            const QStringList& fields = *record;
            itemRecordLine = reader.recordLine();
            if (reader.fieldEndedText())
                reader.endsInsideRecord();
            // The fields are counted from the one after "PLU".
            const SalePlace place = lineOf(name, reader.recordLine());
            sink.append({.date = date,
                         .posNumber = {},
                         .recordType = QStringLiteral("PLU"),
                         .recordNumber = recordCode(fields, 1, place, "item number"),
                         .quantity = Value(recordFigure(fields, 5, place, "quantity")),
                         .price = Value(Currency()),
                         .value = recordHundredths(fields, 6, place, "value"),
                         .place = place});
        }
    }
    return std::nullopt;
}

} // namespace vesk::posimport

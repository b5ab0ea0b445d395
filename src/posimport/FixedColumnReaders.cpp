#include "posimport/FixedColumnReaders.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateText.h"
#include "posimport/ImportTextFile.h"
#include "posimport/PosFileFinders.h"

namespace vesk::posimport {

namespace {

double numberAt(const QString& line, int first, int width)
{
    return vb::Val(columns(line, first, width));
}

// Each line of each file, after the file's progress caption.
template <class ReadLine>
void forEachLine(const ReaderInput& input, const QStringList& files, ReadLine readLine)
{
    for (const QString& name : files) {
        ShowImportingFile(input.progress, name);
        for (const QString& line : textLines(readImportTextFile(input.folder + name)))
            readLine(line);
    }
}

} // namespace

NotFoundText ReadKorvaneUniversalFile(const ReaderInput& input, RowSink& sink)
{
    const QStringList files =
        ListMatchingFiles(input.folder, QStringLiteral("UnivFile.") + input.link.setting(1));
    if (files.isEmpty())
        return QStringLiteral("Vesk can't find any files with extension '") + input.link.setting(1) + u'\'';
    sink.setMatchingFlags({.useRecordType = true, .useRegisterNumber = true, .keepFilePrice = false});
    forEachLine(input, files, [&](const QString& line) {
        sink.append({.date = columns(line, 17, 5) + u'/' + columns(line, 12, 4),
                     .posNumber = columns(line, 33, 4).trimmed(),
                     .recordType = columns(line, 45, 10).trimmed(),
                     .recordNumber = columns(line, 56, 10).trimmed(),
                     .quantity = Value(numberAt(line, 106, 10)),
                     .price = Value(Currency()),
                     .value = Value(Currency::fromDouble(numberAt(line, 117, 10)))});
    });
    return std::nullopt;
}

NotFoundText ReadSableDetail(const ReaderInput& input, RowSink& sink)
{
    const QStringList files =
        ListMatchingFiles(input.folder, QStringLiteral("sabledet.") + input.link.setting(1));
    if (files.isEmpty())
        return QStringLiteral("Vesk can't find any sabledet.??"
                              "? files with ??"
                              "?='") +
               input.link.setting(1) + u'\'';
    sink.setMatchingFlags({.useRecordType = false, .useRegisterNumber = false, .keepFilePrice = true});
    forEachLine(input, files, [&](const QString& line) {
        if (line.size() != 55 || !vb::parseNumber(columns(line, 1, 4)))
            return;
        Value date(columns(line, 15, 2) + u'/' + columns(line, 17, 2) + u'/' + columns(line, 19, 2));
        const double cents = numberAt(line, 42, 10);
        const double quantity = numberAt(line, 52, 4);
        sink.append({.date = NormalizeDateText(date),
                     .posNumber = {},
                     .recordType = {},
                     .recordNumber = vb::numberText(numberAt(line, 21, 4)),
                     .quantity = Value(quantity),
                     .price = Value(Currency::fromDouble(cents / 100)),
                     .value = Value(Currency::fromDouble(quantity * cents / 100))});
    });
    return std::nullopt;
}

NotFoundText ReadPRNCustomFile(const ReaderInput& input, RowSink& sink)
{
    struct Day {
        QString file;
        QString date;
        QString registerNumber;
    };
    std::vector<Day> days;
    for (const QString& name :
         ListMatchingFiles(input.folder, input.link.setting(1) + QStringLiteral(".PRN"))) {
        Value date(name.mid(2, 2) + u'/' + name.mid(4, 2) + u'/' + name.left(2));
        if (name.size() < 11 || !vb::IsDate(date))
            continue;
        days.push_back({.file = name,
                        .date = NormalizeDateText(date),
                        .registerNumber = name.size() == 12 ? name.mid(6, 2) : name.mid(6, 1)});
    }
    if (days.empty())
        return QStringLiteral("Vesk can't find any yymmdd??.PRN files with yymmdd?? = '") +
               input.link.setting(1) + QStringLiteral("' or a valid date");
    sink.setMatchingFlags({.useRecordType = true, .useRegisterNumber = true, .keepFilePrice = true});
    for (const Day& day : days) {
        ShowImportingFile(input.progress, day.file);
        for (const QString& line : textLines(readImportTextFile(input.folder + day.file))) {
            if (line.isEmpty())
                continue;
            const bool priced = columns(line, 39, 1).trimmed() != u"0";
            const Value amountA(Currency::fromDouble(numberAt(line, 47, 9)));
            const Value amountB(Currency::fromDouble(numberAt(line, 56, 9)));
            sink.append({.date = day.date,
                         .posNumber = day.registerNumber,
                         .recordType = columns(line, 31, 9).trimmed(),
                         .recordNumber = columns(line, 23, 8).trimmed(),
                         .quantity = Value(numberAt(line, 40, 7)),
                         .price = priced ? amountA : Value(Currency()),
                         .value = priced ? amountB : amountA});
        }
    }
    return std::nullopt;
}

} // namespace vesk::posimport

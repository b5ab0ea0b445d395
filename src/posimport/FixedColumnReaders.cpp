#include "posimport/FixedColumnReaders.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/RuntimeError.h"
#include "posimport/FieldText.h"
#include "posimport/ImportTextFile.h"
#include "posimport/PosFileFinders.h"

namespace vesk::posimport {

namespace {

double numberAt(const QString& line, int first, int width)
{
    return vb::Val(columns(line, first, width));
}

// Each line of each file, after the file's progress caption, with the file's name and the line's
// number (counted from 1).
template <class ReadLine>
void forEachLine(const ReaderInput& input, const QStringList& files, ReadLine readLine)
{
    for (const QString& name : files) {
        ShowImportingFile(input.progress, name);
        const QStringList lines = textLines(readImportTextFile(input.folder + name));
        for (qsizetype i = 0; i < lines.size(); ++i)
            readLine(lines[i], name, i + 1);
    }
}

// A column that must hold a number: blank (0) or a number and nothing else.
bool numberOrBlank(const QString& line, int first, int width)
{
    const QString text = columns(line, first, width).trimmed();
    return text.isEmpty() || vb::parseNumber(text).has_value();
}

// Why a universal-file line that is not blank is no sale: no record number, or a quantity or value
// that is no number; empty when it is one.
QString unreadableUniversalLine(const QString& line)
{
    if (columns(line, 56, 10).trimmed().isEmpty())
        return QStringLiteral("it has no record number in columns 56 to 65");
    if (!numberOrBlank(line, 106, 10))
        return QStringLiteral("its quantity in columns 106 to 115 is no number");
    if (!numberOrBlank(line, 117, 10))
        return QStringLiteral("its value in columns 117 to 126 is no number");
    return {};
}

} // namespace

NotFoundText ReadKorvaneUniversalFile(const ReaderInput& input, RowSink& sink)
{
    const QStringList files =
        ListMatchingFiles(input.folder, QStringLiteral("UnivFile.") + input.link.setting(1));
    if (files.isEmpty())
        return QStringLiteral("Vesk can't find any files with extension '") + input.link.setting(1) + u'\'';
    sink.setMatchingFlags({.useRecordType = true, .useRegisterNumber = true, .keepFilePrice = false});
    forEachLine(input, files, [&](const QString& line, const QString& file, qsizetype number) {
        if (line.trimmed().isEmpty())
            return;
        if (const QString why = unreadableUniversalLine(line); !why.isEmpty())
            throw RuntimeError(
                errors::TypeMismatch,
                QStringLiteral("Line %1 of the file '%2' is no sale: %3").arg(number).arg(file, why));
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
    forEachLine(input, files, [&](const QString& line, const QString&, qsizetype) {
        if (line.size() != 55 || !vb::parseNumber(columns(line, 1, 4)))
            return;
        const QString date = columns(line, 15, 2) + u'/' + columns(line, 17, 2) + u'/' + columns(line, 19, 2);
        const double cents = numberAt(line, 42, 10);
        const double quantity = numberAt(line, 52, 4);
        sink.append({.date = saleDateText(date),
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

#include "posimport/FixedColumnReaders.h"

#include <algorithm>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/RuntimeError.h"
#include "posimport/FieldText.h"
#include "posimport/ImportTextFile.h"
#include "posimport/PosFileFinders.h"
#include "posimport/SaleFigures.h"

namespace vesk::posimport {

namespace {

// A field of a line of fixed columns, counted from 1.
struct Columns {
    int first;
    int width;
};

QString textAt(const QString& line, Columns at)
{
    return columns(line, at.first, at.width);
}

QString columnWords(Columns at)
{
    return QStringLiteral("columns %1 to %2").arg(at.first).arg(at.first + at.width - 1);
}

// A figure of a line: blank (0) or a number (SaleFigures.h); `figure` "quantity", "price" or "value".
double figureAt(const QString& line, Columns at, const SalePlace& place, const char* figure)
{
    return saleFigure(textAt(line, at), place, [&] {
        return QStringLiteral("its %1 in ").arg(QLatin1StringView(figure)) + columnWords(at);
    });
}

// A code of a line given as a number (`code`: "item number"), written back without leading zeros or
// blanks; one that is not a number whole fails the link (SaleFigures.h).
QString codeAt(const QString& line, Columns at, const SalePlace& place, const char* code)
{
    return saleCode(textAt(line, at), place, [&] {
        return QStringLiteral("its %1 in ").arg(QLatin1StringView(code)) + columnWords(at);
    });
}

// A figure of a line that must be there: a line cut short, or junk, lacks it.
double requiredFigureAt(const QString& line, Columns at, const SalePlace& place, const char* figure)
{
    if (textAt(line, at).trimmed().isEmpty())
        refuseSale(place,
                   QStringLiteral("it has no %1 in ").arg(QLatin1StringView(figure)) + columnWords(at));
    return figureAt(line, at, place, figure);
}

// A line's record number, which every sale has.
QString recordNumberAt(const QString& line, Columns at, const SalePlace& place)
{
    const QString number = textAt(line, at).trimmed();
    if (number.isEmpty())
        refuseSale(place, QStringLiteral("it has no record number in ") + columnWords(at));
    return number;
}

// Where a line stands in its file: the file's last line that is not blank, with or without a line break
// after it, or any other. A file written whole ends its last line, so a last line without a line break
// may be one the file was cut inside (copied while it was being written).
enum class LineEnd { NotLast, LastEnded, LastUnended };

// Each line of each file that is not blank, after the file's progress caption, with its place (the
// file's name and the line's number, counted from 1) and where it stands (LineEnd). A line of nothing
// but blank characters (isBlankLine: blanks, tabs, form feeds, no-break spaces, end-of-file marks, NUL
// bytes) holds no sale wherever it stands, also after the last line end, where editors and exporters
// leave such tails: it is passed over, and the last line is the last one that is not blank. What a file
// holds where lines were (lines of NUL bytes, NUL bytes or blanks without a line end after its last
// line, such as a last line cut inside the blanks a universal or PRN line begins with) is told to the
// sink (ReadSalesText), so that the closing message says so while the whole file is read.
template <class ReadLine>
void forEachLine(const ReaderInput& input, RowSink& sink, const QStringList& files, ReadLine readLine)
{
    for (const QString& name : files) {
        ShowImportingFile(input.progress, name);
        const QString text = ReadSalesText(input, name, sink);
        const QStringList lines = textLines(text);
        qsizetype last = lines.size() - 1;
        while (last >= 0 && isBlankLine(lines[last]))
            --last;
        const bool unended = endsInsideLine(text) && last + 1 == lines.size();
        for (qsizetype i = 0; i <= last; ++i)
            if (!isBlankLine(lines[i]))
                readLine(lines[i], lineOf(name, i + 1),
                         i < last  ? LineEnd::NotLast
                         : unended ? LineEnd::LastUnended
                                   : LineEnd::LastEnded);
    }
}

// What a user can do about a file that ends inside a sale.
QString copyTheFileAgain()
{
    return QStringLiteral("If the file was copied while it was still being written, copy it again once it is "
                          "whole, then import again");
}

// A last line the file ends inside that is shorter than its record (`length` characters) fails the
// link: the file was cut inside the sale.
void refuseCutLine(const QString& line, qsizetype length, const SalePlace& place)
{
    refuseSale(place, QStringLiteral("it has %1 of the %2 characters of a sales line, and the file ends "
                                     "inside it. ")
                              .arg(line.size())
                              .arg(length) +
                          copyTheFileAgain());
}

// A last line the file ends inside (no line break after it) that is shorter than its record (`length`
// characters), of a format whose value is the last field of its line, in the columns `value`. An
// exporter that drops the blanks at the end of its lines writes a whole sale so, its value written from
// the left ("172.25" in columns 117 to 122); a file copied while it was being written may end so too,
// inside the value (172.25 cut to 172), which no count of characters tells from a whole one. A line that
// reaches its value is read as it stands, and the sink is told so that the closing message says so, as
// the comma-delimited readers tell an unended last record; a line that ends before its value begins
// (the columns it reaches blank) fails the link, rather than giving the sale a value of 0.
void readOrRefuseShortLastLine(const QString& line, qsizetype length, Columns value, const SalePlace& place,
                               RowSink& sink)
{
    if (line.size() >= length)
        return;
    if (textAt(line, value).trimmed().isEmpty())
        refuseSale(place, QStringLiteral("the file ends inside it after %1 characters, before its value in ")
                                  .arg(line.size()) +
                              columnWords(value) +
                              QStringLiteral(". If the line is whole as it stands, end it with a line "
                                             "break; if the file was copied while it was still being "
                                             "written, copy it again once it is whole. Then import again"));
    sink.readWithoutLineEnd(place.file, place.number);
}

// A line holding text past its record's last column (`length`): two lines put together without a line
// end between them, where a day's file whose last line has none was joined to the next, whose first sale
// would be lost past the columns read. `holds` says what the line holds ("text past column 126").
[[noreturn]] void refuseJoinedLine(const QString& holds, const SalePlace& place)
{
    refuseSale(place, QStringLiteral("it holds ") + holds +
                          QStringLiteral(", as two lines put together without a line end between them do "
                                         "(days joined into one file where a day's last line has none): "
                                         "put a line end where the second line begins, then import again"));
}

// Refuses a line with text past its record's last column, `length`; blanks after it are no part of the
// line.
void refuseTextPastTheRecord(const QString& line, qsizetype length, const SalePlace& place)
{
    if (line.size() > length && !isBlankLine(QStringView(line).sliced(length)))
        refuseJoinedLine(QStringLiteral("text past column %1, the last of a sales line").arg(length), place);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Whether a text is digits after blank characters at most (isBlankCharacter: a tab or a no-break space in
// a column is a blank there); `digitNeeded` false also takes blanks alone, or nothing.
bool digitsAfterBlanks(QStringView text, bool digitNeeded)
{
    qsizetype at = 0;
    while (at < text.size() && isBlankCharacter(text[at]))
        ++at;
    if (at == text.size())
        return !digitNeeded;
    return std::ranges::all_of(text.sliced(at), isDigit);
}

// Whether a Sable line holds a sale's columns: its record prefix (columns 1 to 4) and item number (21 to
// 24) digits after blanks at most, its date (15 to 20) six digits; a heading, a total or a trailer has
// words in them. With `asFarAsItGoes`, for a line the file ends inside, each need only begin as such a
// text does, the prefix holding a digit; else the three are whole.
bool sableSaleColumns(const QString& line, bool asFarAsItGoes)
{
    return digitsAfterBlanks(columns(line, 1, 4), true) &&
           std::ranges::all_of(columns(line, 15, 6), isDigit) &&
           digitsAfterBlanks(columns(line, 21, 4), !asFarAsItGoes) && (asFarAsItGoes || line.size() >= 24);
}

} // namespace

NotFoundText ReadKorvaneUniversalFile(const ReaderInput& input, RowSink& sink)
{
    const QStringList files =
        ListMatchingFiles(input.folder, QStringLiteral("UnivFile.") + input.link.setting(1));
    if (files.isEmpty())
        return QStringLiteral("Vesk can't find any files with extension '") + input.link.setting(1) + u'\'';
    sink.setMatchingFlags({.useRecordType = true, .useRegisterNumber = true, .keepFilePrice = false});
    // Blank lines are passed over; every other line is a sale with its record number, and a quantity and
    // a value that are numbers or blank (0). A sales line is 126 characters, its value ending at column
    // 126; a shorter last line the file ends inside is read when it reaches its value, and told, and
    // refused when it ends before (readOrRefuseShortLastLine). A line with text past column 126 is two
    // put together, and refused once its own columns are found to be a sale's.
    constexpr qsizetype salesLineLength = 126;
    constexpr Columns value{117, 10};
    forEachLine(input, sink, files, [&](const QString& line, const SalePlace& place, LineEnd end) {
        if (end == LineEnd::LastUnended)
            readOrRefuseShortLastLine(line, salesLineLength, value, place, sink);
        const QString recordNumber = recordNumberAt(line, {56, 10}, place);
        const double quantity = figureAt(line, {106, 10}, place, "quantity");
        const double amount = figureAt(line, value, place, "value");
        refuseTextPastTheRecord(line, salesLineLength, place);
        sink.append({.date = columns(line, 17, 5) + u'/' + columns(line, 12, 4),
                     .posNumber = columns(line, 33, 4).trimmed(),
                     .recordType = columns(line, 45, 10).trimmed(),
                     .recordNumber = recordNumber,
                     .quantity = Value(quantity),
                     .price = Value(Currency()),
                     .value = Value(Currency::fromDouble(amount)),
                     .place = place});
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
    // A sales line is 55 characters long and holds a sale's columns (sableSaleColumns); blanks after its
    // 55th character are no part of it. A shorter line that holds them is a sale cut short, and fails the
    // link: as far as it reaches when it is the last line and the file ends inside it (no line end after
    // it), through the item number when it has a line end, wherever it stands. Every other line (a
    // heading, a total or a trailer, also one that begins with a number or is padded with blanks: "2022
    // DAILY SALES DETAIL", "0099 TOTAL LINES 2") is passed over, and told. A trailer has words where a
    // sale has its digits. A longer line that begins or ends with a sales line is two lines put together
    // (a day's last line without a line end and the next day's first), and fails the link rather than
    // losing the sale.
    constexpr qsizetype salesLineLength = 55;
    forEachLine(input, sink, files, [&](const QString& whole, const SalePlace& place, LineEnd end) {
        const QString line =
            whole.size() > salesLineLength && isBlankLine(QStringView(whole).sliced(salesLineLength))
                ? whole.left(salesLineLength)
                : whole;
        if (line.size() > salesLineLength) {
            QStringView text(line);
            while (isBlankCharacter(text.back()))
                text.chop(1);
            if (sableSaleColumns(line.left(salesLineLength), false) ||
                sableSaleColumns(text.last(salesLineLength).toString(), false))
                refuseJoinedLine(QStringLiteral("%1 characters, a sales line of %2 and more text")
                                     .arg(text.size())
                                     .arg(salesLineLength),
                                 place);
        }
        if (line.size() < salesLineLength) {
            if (end == LineEnd::LastUnended && sableSaleColumns(line, true))
                refuseCutLine(line, salesLineLength, place);
            if (end != LineEnd::LastUnended && sableSaleColumns(line, false))
                refuseSale(place,
                           QStringLiteral("it has %1 of the %2 characters of a sales line, cut short%3")
                               .arg(line.size())
                               .arg(salesLineLength)
                               .arg(end == LineEnd::LastEnded ? QStringLiteral(" at the end of the file")
                                                              : QString()));
        }
        if (line.size() != salesLineLength || !sableSaleColumns(line, false)) {
            sink.passOver(place.file, place.number);
            return;
        }
        const QString date = columns(line, 15, 2) + u'/' + columns(line, 17, 2) + u'/' + columns(line, 19, 2);
        const double cents = figureAt(line, {42, 10}, place, "price");
        const double quantity = figureAt(line, {52, 4}, place, "quantity");
        sink.append(
            {.date = saleDateText(date),
             .posNumber = {},
             .recordType = {},
             .recordNumber = codeAt(line, {21, 4}, place, "item number"),
             .quantity = Value(quantity),
             .price = Value(Currency::fromDouble(cents / 100)),
             .value = saleAmount(quantity * cents / 100, place,
                                 [] { return QStringLiteral("its value, the quantity times the price,"); }),
             .place = place});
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
    // Blank lines are passed over. Every other line must be a sales line: a record number, a quantity
    // and amount A, and amount B on a priced line; junk or random bytes fail the link with the line's
    // number instead of becoming sales. A sales line ends with amount A (column 55) when it is not
    // priced, with amount B (column 64) when it is, its value either way: a shorter last line the file
    // ends inside is read when it reaches its value, and told, and refused when it ends before
    // (readOrRefuseShortLastLine). Amount B's columns belong to every line, read or not: a line with text
    // past column 64 is two put together, and refused.
    for (const Day& day : days) {
        forEachLine(input, sink, {day.file}, [&](const QString& line, const SalePlace& place, LineEnd end) {
            const bool priced = columns(line, 39, 1).trimmed() != u"0";
            if (end == LineEnd::LastUnended)
                readOrRefuseShortLastLine(line, priced ? 64 : 55, priced ? Columns{56, 9} : Columns{47, 9},
                                          place, sink);
            const QString recordNumber = recordNumberAt(line, {23, 8}, place);
            const double quantity = requiredFigureAt(line, {40, 7}, place, "quantity");
            const Value amountA(
                Currency::fromDouble(requiredFigureAt(line, {47, 9}, place, priced ? "price" : "value")));
            const Value amountB =
                priced ? Value(Currency::fromDouble(requiredFigureAt(line, {56, 9}, place, "value")))
                       : Value(Currency());
            refuseTextPastTheRecord(line, 64, place);
            sink.append({.date = day.date,
                         .posNumber = day.registerNumber,
                         .recordType = columns(line, 31, 9).trimmed(),
                         .recordNumber = recordNumber,
                         .quantity = Value(quantity),
                         .price = priced ? amountA : Value(Currency()),
                         .value = priced ? amountB : amountA,
                         .place = place});
        });
    }
    return std::nullopt;
}

} // namespace vesk::posimport

#include "posimport/SaleFigures.h"

#include <charconv>
#include <cmath>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"

namespace vesk::posimport {

QString SalePlace::text() const
{
    const QString begin = words.isEmpty() ? QLatin1StringView(unit) + u' ' + QString::number(number) : words;
    return begin + QStringLiteral(" of the file '") + file + u'\'';
}

void refuseSale(const SalePlace& place, const QString& why)
{
    throw RuntimeError(errors::TypeMismatch, place.text() + QStringLiteral(" is no sale: ") + why);
}

FigureReading checkFigure(double number)
{
    // A sale's figures are worked with as currency: sums, extensions and the sales lists' values.
    if (!Currency::holds(number))
        return {.fault = FigureReading::Fault::Beyond, .number = number};
    return {.fault = FigureReading::Fault::None, .number = number};
}

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The position after the digits from `at` on.
qsizetype skipDigits(QStringView text, qsizetype at)
{
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

// The position after the digits and commas from `at` on.
qsizetype skipDigitsAndCommas(QStringView text, qsizetype at)
{
    while (at < text.size() && (isDigit(text[at]) || text[at] == u','))
        ++at;
    return at;
}

// Whether the commas of a figure's text are thousands marks: each stands in the run of digits before the
// decimal point, after a first group of one to three digits that does not begin with 0 ("1,500",
// "12,345.50"), and before a group of exactly three digits. Any other comma ("1,5", "16,50", "1,2345",
// "0,500") is a decimal comma or junk: read as a thousands mark it would make 1.5 into 15.
bool commasGroupThousands(QStringView figure)
{
    const qsizetype comma = figure.indexOf(u',');
    if (comma < 0)
        return true;
    qsizetype start = comma;
    while (start > 0 && isDigit(figure[start - 1]))
        --start;
    const qsizetype firstGroup = comma - start;
    if (firstGroup < 1 || firstGroup > 3 || figure[start] == u'0')
        return false;
    qsizetype at = comma;
    while (at < figure.size() && figure[at] == u',') {
        if (skipDigits(figure, at + 1) != at + 4)
            return false;
        at += 4;
    }
    return !figure.mid(at).contains(u',');
}

} // namespace

// A figure's text is read by one rule in every reader, the text formats, a workbook's text cells, a
// dBASE text field and an Access table's values alike:
//   figure  = [sign] ["$"] amount | "$" sign amount | "(" ["$"] amount ")"
//   amount  = digits [thousands] ["." [digits]] | "." digits
// A sign is "-" or "+"; a thousands mark is a comma before a group of three digits, after a first group
// of one to three that does not begin with 0 (commasGroupThousands). The registers write their figures
// as plain numbers, "-" before a negative one; the amounts of the cents formats are digits alone. A
// workbook saved from a sales report may hold an amount as text the way the report shows it, "$4.50",
// "-$4.50" or, for a negative one, "($4.50)": those are the figures they show, so the currency sign and
// accounting parentheses are read (a refused good file is a fault too). Nothing else is a figure: no
// exponent ("1e2", "1d2"), radix prefix ("&H10"), blank inside ("1 500", "- 5"), second point or sign,
// or letter. A dBASE number field is held to its own, narrower format before this rule (DbfTable).
FigureReading readFigure(QStringView text)
{
    QStringView figure = text.trimmed();
    if (figure.isEmpty())
        return {};
    bool negative = false;
    if (figure.size() >= 2 && figure.front() == u'(' && figure.back() == u')') {
        negative = true;
        figure = figure.sliced(1, figure.size() - 2);
    }
    const auto takeSign = [&] {
        if (negative || figure.isEmpty() || (figure.front() != u'-' && figure.front() != u'+'))
            return false;
        negative = figure.front() == u'-';
        figure = figure.sliced(1);
        return true;
    };
    const bool signed_ = takeSign();
    if (!figure.isEmpty() && figure.front() == u'$') {
        figure = figure.sliced(1);
        if (!signed_)
            takeSign();
    }
    const qsizetype whole = skipDigitsAndCommas(figure, 0);
    qsizetype end = whole;
    if (end < figure.size() && figure[end] == u'.')
        end = skipDigits(figure, end + 1);
    const bool digits = whole > 0 || end > whole + 1;
    if (!digits || end != figure.size() || !commasGroupThousands(figure))
        return {.fault = FigureReading::Fault::NoNumber, .number = 0};
    QByteArray number;
    number.reserve(figure.size());
    for (const QChar c : figure)
        if (c != u',')
            number.append(char(c.unicode()));
    double value = 0;
    if (std::from_chars(number.cbegin(), number.cend(), value).ec == std::errc::result_out_of_range)
        return {.fault = FigureReading::Fault::Beyond, .number = HUGE_VAL};
    return checkFigure(negative ? -value : value);
}

bool isFigure(QStringView text)
{
    return !text.trimmed().isEmpty() && readFigure(text).fault == FigureReading::Fault::None;
}

namespace {

// Whether the text is a code as the files write one: digits, with a sign at most ("0102", "-3", "+5");
// nothing before or after them.
bool isCodeNumber(QStringView text)
{
    const qsizetype digitsFrom = !text.isEmpty() && (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    return text.size() > digitsFrom && skipDigits(text, digitsFrom) == text.size();
}

} // namespace

FigureReading readCodeNumber(QStringView text)
{
    const QStringView code = text.trimmed();
    if (code.isEmpty())
        return {};
    if (!isCodeNumber(code))
        return {.fault = FigureReading::Fault::NoNumber, .number = 0};
    QByteArray number = code.toLatin1();
    if (number.startsWith('+'))
        number.remove(0, 1);
    double value = 0;
    if (std::from_chars(number.cbegin(), number.cend(), value).ec == std::errc::result_out_of_range)
        return {.fault = FigureReading::Fault::Beyond, .number = HUGE_VAL};
    return checkFigure(value);
}

QString codeText(double number)
{
    return vb::numberText(number);
}

void refuseFigure(const SalePlace& place, const QString& what, const FigureReading& reading)
{
    if (reading.fault == FigureReading::Fault::NoNumber)
        refuseSale(place, what + QStringLiteral(" is no number"));
    refuseSale(place, std::isfinite(reading.number)
                          ? what + QStringLiteral(" is ") + vb::numberText(reading.number) +
                                QStringLiteral(", beyond what a sale can be")
                          : what + QStringLiteral(" is beyond what a sale can be"));
}

} // namespace vesk::posimport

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

FigureReading readFigure(QStringView text)
{
    const QStringView figure = text.trimmed();
    if (figure.isEmpty())
        return {};
    if (!commasGroupThousands(figure))
        return {.fault = FigureReading::Fault::NoNumber, .number = 0};
    const std::optional<double> number = vb::parseNumber(figure);
    if (!number)
        return {.fault = FigureReading::Fault::NoNumber, .number = 0};
    return checkFigure(*number);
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

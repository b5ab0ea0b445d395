#include "posimport/SaleFigures.h"

#include <cmath>
#include <charconv>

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

FigureReading readFigure(QStringView text)
{
    const QStringView figure = text.trimmed();
    if (figure.isEmpty())
        return {};
    const std::optional<double> number = vb::parseNumber(figure);
    if (!number)
        return {.fault = FigureReading::Fault::NoNumber, .number = 0};
    return checkFigure(*number);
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

// Whether the text is one number as the files write one: a sign, digits with at most one decimal point,
// and an exponent (E or D, with its own sign and digits); nothing before or after it.
bool isWholeNumber(QStringView text)
{
    qsizetype at = 0;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    const qsizetype integerEnd = skipDigits(text, at);
    bool digits = integerEnd > at;
    at = integerEnd;
    if (at < text.size() && text[at] == u'.') {
        const qsizetype fractionEnd = skipDigits(text, at + 1);
        digits = digits || fractionEnd > at + 1;
        at = fractionEnd;
    }
    if (!digits)
        return false;
    if (at < text.size() && (text[at].toUpper() == u'E' || text[at].toUpper() == u'D')) {
        ++at;
        if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
            ++at;
        const qsizetype exponentEnd = skipDigits(text, at);
        if (exponentEnd == at)
            return false;
        at = exponentEnd;
    }
    return at == text.size();
}

} // namespace

FigureReading readCodeNumber(QStringView text)
{
    const QStringView code = text.trimmed();
    if (code.isEmpty())
        return {};
    if (!isWholeNumber(code))
        return {.fault = FigureReading::Fault::NoNumber, .number = 0};
    QByteArray number = code.toLatin1();
    number.replace('D', 'e').replace('d', 'e');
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

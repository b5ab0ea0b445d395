#include "posimport/SaleFigures.h"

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

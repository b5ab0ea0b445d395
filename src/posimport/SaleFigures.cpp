#include "posimport/SaleFigures.h"

#include <cmath>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/RuntimeError.h"

namespace vesk::posimport {

SalePlace lineOf(const QString& file, qsizetype line)
{
    return {.file = file, .where = QStringLiteral("Line %1").arg(line)};
}

SalePlace recordOf(const QString& file, qsizetype record)
{
    return {.file = file, .where = QStringLiteral("Record %1").arg(record)};
}

void refuseSale(const SalePlace& place, const QString& why)
{
    throw RuntimeError(errors::TypeMismatch,
                       place.where + QStringLiteral(" of the file '") + place.file +
                           QStringLiteral("' is no sale: ") + why);
}

double saleFigure(double number, const SalePlace& place, const QString& what)
{
    // A sale's figures are worked with as currency: sums, extensions and the sales lists' values.
    if (!Currency::holds(number)) {
        refuseSale(place, std::isfinite(number)
                              ? what + QStringLiteral(" is ") + vb::numberText(number) +
                                    QStringLiteral(", beyond what a sale can be")
                              : what + QStringLiteral(" is beyond what a sale can be"));
    }
    return number;
}

double saleFigure(QStringView text, const SalePlace& place, const QString& what)
{
    const QStringView figure = text.trimmed();
    if (figure.isEmpty())
        return 0;
    const std::optional<double> number = vb::parseNumber(figure);
    if (!number)
        refuseSale(place, what + QStringLiteral(" is no number"));
    return saleFigure(*number, place, what);
}

Value saleAmount(QStringView text, const SalePlace& place, const QString& what)
{
    return Value(Currency::fromDouble(saleFigure(text, place, what)));
}

Value saleAmount(double number, const SalePlace& place, const QString& what)
{
    return Value(Currency::fromDouble(saleFigure(number, place, what)));
}

} // namespace vesk::posimport

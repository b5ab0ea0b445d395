#include "reports/core/UnitFactor.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Value.h"

namespace vesk::reports {

namespace {

double number(const db::Recordset& item, const char16_t* field)
{
    const Value value = item.value(field);
    return value.isNull() ? 0 : value.toDouble();
}

QString text(const db::Recordset& item, const char16_t* field)
{
    const Value value = item.value(field);
    return value.isNull() ? QString() : value.toText();
}

std::optional<double> quotient(double dividend, double divisor)
{
    if (divisor == 0)
        return std::nullopt;
    return dividend / divisor;
}

enum class Row { Whole, StockOrProduction, Use, Lcd, None };

Row rowOf(qint32 n16)
{
    switch (n16) {
    case 0:
    case 5:
        return Row::Whole;
    case 1:
    case 2:
        return Row::StockOrProduction;
    case 3:
        return Row::Use;
    case 4:
        return Row::Lcd;
    default:
        return Row::None;
    }
}

std::optional<double> factorOf(Row row, int type, const QString& measure, const db::Recordset& item)
{
    const double stockToPurchase = number(item, u"Stk To Pur Conv");
    const double useLcd = number(item, u"Use LCD Conv");
    const double lcdToUse = number(item, u"Ing LCD-2-Use Conv");
    if (row == Row::None)
        return std::nullopt;
    if (row == Row::Whole)
        return 1.0;
    if (type == 5)
        return std::nullopt;
    if (type == 2 || type == 4)
        return 1.0;
    const bool ingredient = type == 0 || type == 1;
    switch (row) {
    case Row::StockOrProduction:
        return ingredient ? stockToPurchase : 1.0;
    case Row::Use:
        if (ingredient)
            return quotient(stockToPurchase * useLcd, lcdToUse);
        if (measure == u"W")
            return quotient(number(item, u"Recipe Total Wgt LCD"), lcdToUse);
        if (measure == u"V")
            return quotient(number(item, u"Recipe Total Vol LCD"), lcdToUse);
        if (measure == u"U")
            return number(item, u"Recipe Servings");
        return std::nullopt;
    case Row::Lcd:
        return stockToPurchase * useLcd;
    default:
        return std::nullopt;
    }
}

std::optional<QString> byMeasure(const QString& measure, const QString& weight, const QString& volume,
                                 const QString& unit)
{
    if (measure == u"W")
        return weight;
    if (measure == u"V")
        return volume;
    if (measure == u"U")
        return unit;
    return std::nullopt;
}

std::optional<QString> nameOf(Row row, int type, const QString& measure, const db::Recordset& item)
{
    if (row == Row::None || type == 5)
        return std::nullopt;
    if (type == 4)
        return QStringLiteral("Units");
    if (type == 2)
        return text(item, u"Sales Unit");
    if (type == 3 && row != Row::Lcd)
        return text(item, row == Row::Use ? u"Use Unit" : u"Stock Unit");
    switch (row) {
    case Row::Whole:
        return text(item, u"Purchase Unit");
    case Row::StockOrProduction:
        return text(item, u"Stock Unit");
    case Row::Use:
        return byMeasure(measure, text(item, u"Use Unit"), text(item, u"Volume Use Unit"),
                         text(item, u"Unit Use Unit"));
    case Row::Lcd:
        return byMeasure(measure, QStringLiteral("Ounce"), QStringLiteral("Fl. Oz."),
                         text(item, u"Unit Use Unit"));
    default:
        return std::nullopt;
    }
}

} // namespace

UnitBasis GetUnitFactor(qint32 n16, const db::Recordset& item)
{
    const int type = int(number(item, u"New File Type"));
    const QString measure = text(item, u"Use Measure WVU Type");
    const Row row = rowOf(n16);
    return {factorOf(row, type, measure, item), nameOf(row, type, measure, item)};
}

} // namespace vesk::reports

/*
 * Works out, for one item record and a setup's report unit, the conversion factor and the unit
 * name. GetUnitFactor reads the item's type and measure, reduces the unit position to a Row, and
 * asks factorOf and nameOf separately. Each applies its own rules, so one result can be present
 * while the other is missing, and a caller has to test both.
 */
#include "reports/core/UnitFactor.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Value.h"
#include "reports/core/RowFields.h"

namespace vesk::reports {

namespace {

std::optional<double> quotient(double dividend, double divisor)
{
    // Floating-point division by 0 would give infinity or NaN, which would then spread through any
    // sum it entered.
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
    const double stockToPurchase = numberIn(item, u"Stk To Pur Conv");
    const double useLcd = numberIn(item, u"Use LCD Conv");
    const double lcdToUse = numberIn(item, u"Ing LCD-2-Use Conv");
    if (row == Row::None)
        return std::nullopt;
    // Stands ahead of the type checks, so type 5 gets the factor 1 here although nameOf gives it
    // no name.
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
        // With 12, 16 and 8 in the three fields this is 12 * 16 / 8 = 24. Types 0 and 1 ignore the
        // measure; for the remaining types it picks the recipe field.
        if (ingredient)
            return quotient(stockToPurchase * useLcd, lcdToUse);
        if (measure == u"W")
            return quotient(numberIn(item, u"Recipe Total Wgt LCD"), lcdToUse);
        if (measure == u"V")
            return quotient(numberIn(item, u"Recipe Total Vol LCD"), lcdToUse);
        if (measure == u"U")
            return numberIn(item, u"Recipe Servings");
        return std::nullopt;
    case Row::Lcd:
        // Applies to types 0, 1 and 3 alike and divides by nothing: 12 and 16 give 192.
        return stockToPurchase * useLcd;
    default:
        return std::nullopt;
    }
}

// All three texts are fetched before the choice is made. A measure other than W, V or U leaves the
// name unset.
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
        return textIn(item, u"Sales Unit");
    // Type 3 is named by its stock unit even in row Whole. In row Lcd it goes on to the switch,
    // where the measure decides.
    if (type == 3 && row != Row::Lcd)
        return textIn(item, row == Row::Use ? u"Use Unit" : u"Stock Unit");
    switch (row) {
    case Row::Whole:
        return textIn(item, u"Purchase Unit");
    case Row::StockOrProduction:
        return textIn(item, u"Stock Unit");
    case Row::Use:
        return byMeasure(measure, textIn(item, u"Use Unit"), textIn(item, u"Volume Use Unit"),
                         textIn(item, u"Unit Use Unit"));
    case Row::Lcd:
        return byMeasure(measure, QStringLiteral("Ounce"), QStringLiteral("Fl. Oz."),
                         textIn(item, u"Unit Use Unit"));
    default:
        return std::nullopt;
    }
}

} // namespace

UnitBasis GetUnitFactor(qint32 n16, const db::Recordset& item)
{
    const int type = int(numberIn(item, u"New File Type"));
    const QString measure = textIn(item, u"Use Measure WVU Type");
    const Row row = rowOf(n16);
    return {factorOf(row, type, measure, item), nameOf(row, type, measure, item)};
}

} // namespace vesk::reports

#include "recipes/core/RecipeRecalculation.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace vesk::recipes {

namespace {

constexpr qsizetype extensionWidth = 12;
constexpr qsizetype prepLineWidth = 50;
constexpr qsizetype prepPortionColumn = 30;

double numberOf(const Value& value)
{
    if (value.isNull())
        return 0;
    if (value.isNumber())
        return value.toDouble();
    return vb::Val(value.toText());
}

QString textOf(const Value& value)
{
    return value.isNull() ? QString() : value.toText();
}

} // namespace

QString fourDecimals(double number)
{
    return vb::Format(Value(number), u"#.0000");
}

QString tempCostText(const Value& cost)
{
    return vb::Left(fourDecimals(numberOf(cost)), extensionWidth);
}

QString lineExtensionText(double tempCost, double lcdPerUseUnit, double quantity)
{
    const QString text = fourDecimals(tempCost / lcdPerUseUnit * quantity);
    return text.size() <= extensionWidth ? text : QStringLiteral("Overflow");
}

QStringView ingredientCostField(CostBasis basis)
{
    switch (basis) {
    case CostBasis::Periodic:
        return u"Ing LCD Prd Cost";
    case CostBasis::Perpetual:
        return u"Ing LCD Ppt Cost";
    case CostBasis::LastCost:
        break;
    }
    return u"Ing LCD Cost";
}

RecipeTotals WalkRecipeLines(db::Recordset& lines, std::optional<CostBasis> tempCostBasis)
{
    RecipeTotals totals;
    if (lines.recordCount() == 0)
        return totals;
    lines.moveFirst();
    while (!lines.eof()) {
        lines.edit();
        ++totals.lines;
        lines.setValue(u"Actual Line Number", Value(totals.lines));
        if (tempCostBasis)
            lines.setValue(u"Temp Cost",
                           Value(tempCostText(lines.value(ingredientCostField(*tempCostBasis)))));
        const double perUseUnit = numberOf(lines.value(u"Ing LCD-2-Use Conv"));
        const QString measure = textOf(lines.value(u"Use Measure WVU Type"));
        const QStringView quantityField = measure == u"W"   ? u"Weight LCD Quantity"
                                          : measure == u"V" ? u"Volume LCD Quantity"
                                          : measure == u"U" ? u"Unit LCD Quantity"
                                                            : QStringView();
        if (perUseUnit > 0 && !quantityField.isEmpty()) {
            const double quantity = numberOf(lines.value(quantityField));
            lines.setValue(u"Extension", Value(lineExtensionText(numberOf(lines.value(u"Temp Cost")),
                                                                 perUseUnit, quantity)));
            if (measure == u"W")
                totals.weight += quantity;
            else if (measure == u"V")
                totals.volume += quantity;
            totals.lastCost += quantity * (numberOf(lines.value(u"Ing LCD Cost")) / perUseUnit);
            totals.periodic += quantity * (numberOf(lines.value(u"Ing LCD Prd Cost")) / perUseUnit);
            totals.perpetual += quantity * (numberOf(lines.value(u"Ing LCD Ppt Cost")) / perUseUnit);
        }
        // "Overflow" and an empty text count as nothing in the sum; an overflow is told apart.
        const QString extension = textOf(lines.value(u"Extension"));
        totals.extensions += vb::Val(extension);
        totals.overflow = totals.overflow || extension == u"Overflow";
        lines.update();
        lines.moveNext();
    }
    return totals;
}

double yieldFactor(double yieldPercent)
{
    const double factor = yieldPercent / 100;
    return factor == 0 ? 1 : factor;
}

std::optional<UseUnitCosts> recipeUseUnitCosts(QStringView measure, const RecipeTotals& totals,
                                               double lcdPerUseUnit, double yield, double servings)
{
    double divisor = 0;
    if (measure == u"W" || measure == u"V") {
        const double total = measure == u"W" ? totals.weight : totals.volume;
        if (total <= 0)
            return UseUnitCosts{};
        divisor = yield * total;
    } else if (measure == u"U") {
        if (servings <= 0)
            return UseUnitCosts{};
        divisor = servings;
    } else {
        return std::nullopt;
    }
    return UseUnitCosts{lcdPerUseUnit * totals.lastCost / divisor, lcdPerUseUnit * totals.periodic / divisor,
                        lcdPerUseUnit * totals.perpetual / divisor};
}

CostWarning menuCostWarning(double minimum, double maximum, double costPercent, double price)
{
    CostWarning warning = CostWarning::Unchanged;
    if (minimum > costPercent)
        warning = CostWarning::Low;
    if (maximum < costPercent)
        warning = CostWarning::High;
    if (price == 0 || (minimum < costPercent && maximum > costPercent))
        warning = CostWarning::Normal;
    return warning;
}

std::optional<double> batchUseCost(double extensions, double total, double lcdPerUseUnit, double yield)
{
    if (total > 0 && lcdPerUseUnit > 0 && yield > 0)
        return extensions / (total / lcdPerUseUnit) / yield;
    return std::nullopt;
}

QString prepInsertLine(const Value& itemName, const Value& portion)
{
    QString line = vb::Space(prepLineWidth);
    const QString name = vb::Left(textOf(itemName), prepLineWidth);
    line.replace(0, name.size(), name);
    const QString portionText = vb::Left(textOf(portion), prepLineWidth - prepPortionColumn + 1);
    line.replace(prepPortionColumn - 1, portionText.size(), portionText);
    return vb::Trim(line);
}

} // namespace vesk::recipes

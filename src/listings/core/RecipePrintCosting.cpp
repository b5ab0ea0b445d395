#include "listings/core/RecipePrintCosting.h"

#include <cmath>
#include <limits>

#include "items/core/UseMeasures.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "recipes/core/RecipeRecalculation.h"
#include "shell/core/Session.h"

namespace vesk::listings {

namespace {

const QString noFigure = QStringLiteral("--");
const QString overflow = QStringLiteral("Overflow");

double numberOf(const Value& value)
{
    if (value.isNull() || value.isEmpty())
        return 0;
    return value.isNumber() ? value.toDouble() : vb::Val(value.toText());
}

// A percent the warning compares with; an empty one meets no comparison.
double comparable(const Value& value)
{
    return value.isNull() ? std::numeric_limits<double>::quiet_NaN() : numberOf(value);
}

// LCD units in one of the recipe's use units, in the items' own units; 0 when the unit has no row.
double useUnitConversion(db::Database& company, const Value& useUnit)
{
    db::Recordset unit = company.openRecordset(
        QStringLiteral("SELECT * FROM [Use Units] WHERE [Unit Name] = ?"), db::RecordsetType::Snapshot,
        {Value(vb::Trim(useUnit.isNull() ? QString() : useUnit.toText()))});
    if (unit.eof())
        return 0;
    return numberOf(
        items::lcdConversionInItemUnits(unit.value(u"LCD Conversion"), unit.value(u"LCD Unit Abbr")));
}

QString warningText(recipes::CostWarning warning)
{
    switch (warning) {
    case recipes::CostWarning::Low:
        return QStringLiteral("LOW COST WARNING");
    case recipes::CostWarning::High:
        return QStringLiteral("HIGH COST WARNING");
    case recipes::CostWarning::Normal:
    case recipes::CostWarning::Unchanged:
        break;
    }
    return {};
}

} // namespace

RecipePrintCosting CostRecipeForPrint(db::Database& company, const shell::NumberFormats& formats,
                                      qint32 recipe, int costMethod)
{
    RecipePrintCosting costing;
    db::Recordset lines = company.openRecordset(
        QStringLiteral("SELECT * FROM [RecipeQuery] WHERE [List Number] = ? ORDER BY [Line Number]"),
        db::RecordsetType::Dynaset, {Value(recipe)});
    if (lines.eof())
        return costing;
    std::optional<recipes::CostBasis> basis;
    if (costMethod >= 0 && costMethod <= 2)
        basis = recipes::CostBasis(costMethod);
    const recipes::RecipeTotals totals = recipes::WalkRecipeLines(lines, basis);
    costing.costed = true;
    costing.lines = lines;
    costing.batchCosts = {totals.lastCost, totals.periodic, totals.perpetual};

    db::Recordset item =
        company.openRecordset(QStringLiteral("SELECT * FROM Items WHERE [Record Number] = ?"),
                              db::RecordsetType::Dynaset, {Value(recipe)});
    const double lcdPerUseUnit = useUnitConversion(company, item.value(u"Use Unit"));
    const double yield = recipes::yieldFactor(numberOf(item.value(u"Prod Yield Percent")));
    const double servings = numberOf(item.value(u"Recipe Servings"));
    const Value measureValue = item.value(u"Use Measure WVU Type");
    const QString measure = measureValue.isNull() ? QString() : measureValue.toText();
    const bool weightOrVolume = measure == u"W" || measure == u"V";
    const double total = measure == u"W" ? totals.weight : totals.volume;

    item.edit();
    if (const std::optional<recipes::UseUnitCosts> perUseUnit =
            recipes::recipeUseUnitCosts(measure, totals, lcdPerUseUnit, yield, servings)) {
        item.setValue(u"Ing LCD Cost", Value(perUseUnit->lastCost));
        item.setValue(u"Ing LCD Prd Cost", Value(perUseUnit->periodic));
        item.setValue(u"Ing LCD Ppt Cost", Value(perUseUnit->perpetual));
    }
    item.setValue(u"Pur Unit Cost", Value(totals.lastCost));
    item.setValue(u"Pur Unit Cost Prd", Value(totals.periodic));
    item.setValue(u"Pur Unit Cost Ppt", Value(totals.perpetual));
    item.update();

    // A use unit without a conversion yields no count of use units.
    if (weightOrVolume)
        costing.useUnitsPerBatch =
            lcdPerUseUnit > 0 ? vb::Format(Value(total / lcdPerUseUnit * yield), formats.strQuantityFormat)
                              : noFigure;

    const auto money = [&](double amount) {
        return totals.overflow ? overflow : vb::Format(Value(amount), formats.strMoneyFormat);
    };
    const int type = int(numberOf(item.value(u"New File Type")));
    if (type == 3 || type == 4) {
        costing.batchCost = money(totals.extensions);
        if (weightOrVolume) {
            const std::optional<double> cost =
                recipes::batchUseCost(totals.extensions, total, lcdPerUseUnit, yield);
            costing.useUnitCost = cost ? money(*cost) : noFigure;
        } else if (measure == u"U") {
            costing.useUnitCost = servings > 0 ? money(totals.extensions / servings) : noFigure;
        }
        return costing;
    }
    costing.recipeCost = money(totals.extensions);
    const double price = numberOf(item.value(u"Selling Price"));
    if (price > 0 && !totals.overflow) {
        costing.costRatio = totals.extensions / price;
        costing.costWarning = warningText(recipes::menuCostWarning(
            comparable(item.value(u"Min Cost Percent")), comparable(item.value(u"Max Cost Percent")),
            *costing.costRatio * 100, price));
    }
    return costing;
}

} // namespace vesk::listings

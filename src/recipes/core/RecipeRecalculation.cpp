/*
 * Provides the costing steps for a recipe and its lines, mostly as pure functions on numbers and
 * field values. WalkRecipeLines is the one that touches the database: it passes each row to
 * addRecipeLine, which works out the line's text and accumulates RecipeTotals. Those totals then
 * feed recipeCost and recipeUseUnitCosts, with yieldFactor supplying a yield that is never 0 for
 * the divisions. Null fields count as 0 or as empty text throughout.
 */
#include "recipes/core/RecipeRecalculation.h"

#include <cmath>

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/core/FigureEntry.h"

namespace vesk::recipes {

namespace {

constexpr qsizetype extensionWidth = 12;
constexpr qsizetype prepLineWidth = 50;
constexpr qsizetype prepPortionColumn = 30;

// A field's number. A text is read as a figure cell's check reads it where it is one (a cost typed into
// the Cost cell with a no-break space before it costs what the check let through); any other text, and
// one of more digits than a double holds (Overflow), by its leading number.
double numberOf(const Value& value)
{
    if (value.isNull())
        return 0;
    if (value.isNumber())
        return value.toDouble();
    const QString text = value.toText();
    const std::optional<double> figure = ui::figureNumber(ui::FigureKind::SignedNumber, text);
    return figure && std::isfinite(*figure) ? *figure : vb::Val(text);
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
    // The cut drops characters from the right, so a long cost loses decimals first: 12345678.1234
    // has 13 characters and becomes 12345678.123.
    return vb::Left(fourDecimals(numberOf(cost)), extensionWidth);
}

QString lineExtensionText(double tempCost, double lcdPerUseUnit, double quantity)
{
    // The divisor must not be 0; addRecipeLine calls this only when it is above 0. A working cost
    // of 2 with 16 LCD units per use unit and a quantity of 8 gives 2 / 16 * 8, stored as 1.0000.
    const QString text = fourDecimals(tempCost / lcdPerUseUnit * quantity);
    // Unlike the working cost, a line cost is not cut, since a shortened number would pass for a
    // real one. 9999999.9999 just fits; 10000000.0000 does not.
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

double recipeCost(const RecipeTotals& totals, int costMethod)
{
    switch (costMethod) {
    case int(CostBasis::LastCost):
        return totals.lastCost;
    case int(CostBasis::Periodic):
        return totals.periodic;
    case int(CostBasis::Perpetual):
        return totals.perpetual;
    default:
        return totals.extensions;
    }
}

QString addRecipeLine(RecipeTotals& totals, const RecipeLineInput& line)
{
    ++totals.lines;
    const double perUseUnit = numberOf(line.lcdPerUseUnit);
    const QString measure = textOf(line.measure);
    // Another measure letter, or a Null one, leaves the pointer null, and the line then counts as
    // not costed.
    const Value* quantityField = measure == u"W"   ? &line.weight
                                 : measure == u"V" ? &line.volume
                                 : measure == u"U" ? &line.count
                                                   : nullptr;
    // Starts from the stored text, so a line that is not costed hands it back unchanged.
    QString extension = textOf(line.extension);
    if (perUseUnit > 0 && quantityField) {
        const double quantity = numberOf(*quantityField);
        extension = lineExtensionText(numberOf(line.tempCost), perUseUnit, quantity);
        if (measure == u"W")
            totals.weight += quantity;
        else if (measure == u"V")
            totals.volume += quantity;
        // These sums use the ingredient's full costs, not the rounded working cost, and they still
        // grow when the extension text overflows.
        totals.lastCost += quantity * (numberOf(line.lastCost) / perUseUnit);
        totals.periodic += quantity * (numberOf(line.periodic) / perUseUnit);
        totals.perpetual += quantity * (numberOf(line.perpetual) / perUseUnit);
    }
    // "Overflow" and an empty text count as nothing in the sum; an overflow is told apart.
    totals.extensions += vb::Val(extension);
    // Once set, the flag stays set for the rest of the walk. A stored Overflow on a line that is
    // not costed sets it too.
    totals.overflow = totals.overflow || extension == u"Overflow";
    return extension;
}

RecipeTotals WalkRecipeLines(db::Recordset& lines)
{
    RecipeTotals totals;
    // An empty set has no first row to move to, so the totals go back as zeros.
    if (lines.recordCount() == 0)
        return totals;
    lines.moveFirst();
    while (!lines.eof()) {
        lines.edit();
        // Must come before addRecipeLine, which raises the line count: with 3 lines counted, this
        // row gets number 4.
        lines.setValue(u"Actual Line Number", Value(totals.lines + 1));
        const QString extension =
            addRecipeLine(totals, {lines.value(u"Temp Cost"), lines.value(u"Extension"),
                                   lines.value(u"Ing LCD-2-Use Conv"), lines.value(u"Use Measure WVU Type"),
                                   lines.value(u"Weight LCD Quantity"), lines.value(u"Volume LCD Quantity"),
                                   lines.value(u"Unit LCD Quantity"), lines.value(u"Ing LCD Cost"),
                                   lines.value(u"Ing LCD Prd Cost"), lines.value(u"Ing LCD Ppt Cost")});
        // Null and empty text compare as equal here, so a Null extension is not replaced by an
        // empty one.
        if (extension != textOf(lines.value(u"Extension")))
            lines.setValue(u"Extension", Value(extension));
        lines.update();
        lines.moveNext();
    }
    return totals;
}

double yieldFactor(double yieldPercent)
{
    const double factor = yieldPercent / 100;
    // Falling back to 1 keeps the result usable as a divisor and means no loss: 55 gives 0.55, 0
    // gives 1.
    return factor == 0 ? 1 : factor;
}

std::optional<UseUnitCosts> recipeUseUnitCosts(QStringView measure, const RecipeTotals& totals,
                                               double lcdPerUseUnit, double yield, double servings)
{
    // For weight 295, yield 0.55 and 16 LCD units per use unit, the divisor is 162.25, and a cost
    // of 81.125 gives 16 * 81.125 / 162.25 = 8 per use unit. The yield plays no part for measure
    // U. Zero costs and no result are kept apart, so a caller can tell an empty recipe from an
    // unknown measure.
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
    // With limits 25 and 35, a percent of 40 gives High and 30 gives Normal, while exactly 35
    // meets no test and stays Unchanged unless the price is 0.
    CostWarning warning = CostWarning::Unchanged;
    if (minimum > costPercent)
        warning = CostWarning::Low;
    if (maximum < costPercent)
        warning = CostWarning::High;
    if (price == 0 || (minimum < costPercent && maximum > costPercent))
        warning = CostWarning::Normal;
    return warning;
}

double lcdPerBatch(QStringView measure, double total, double yield)
{
    return measure == u"W" || measure == u"V" ? total * yield : total;
}

std::optional<double> batchUseCost(double extensions, double total, double lcdPerUseUnit, double yield)
{
    // Takes the total before yield, because the yield is divided out here: 81.125 / (295 / 16) =
    // 4.4, and 4.4 / 0.55 = 8. A total from lcdPerBatch would count the yield twice for a weight
    // or volume recipe.
    if (total > 0 && lcdPerUseUnit > 0 && yield > 0)
        return extensions / (total / lcdPerUseUnit) / yield;
    return std::nullopt;
}

QString prepInsertLine(const Value& itemName, const Value& portion)
{
    // Starting from 50 spaces gives both texts a fixed place to overwrite; each replacement has
    // the length it replaces, so the columns do not shift.
    QString line = vb::Space(prepLineWidth);
    const QString name = vb::Left(textOf(itemName), prepLineWidth);
    line.replace(0, name.size(), name);
    // 21 characters fit from column 30 to column 50. A longer name is overwritten only as far as
    // the portion reaches, so its tail can still show after it.
    const QString portionText = vb::Left(textOf(portion), prepLineWidth - prepPortionColumn + 1);
    line.replace(prepPortionColumn - 1, portionText.size(), portionText);
    return vb::Trim(line);
}

} // namespace vesk::recipes

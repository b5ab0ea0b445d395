#include "listings/core/RecipePrintCosting.h"

#include <cmath>
#include <limits>

#include "items/core/UseMeasures.h"
#include "listings/core/ListingSetup.h"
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
    return RecipePrintCoster(company, formats).cost(recipe, costMethod);
}

RecipePrintCoster::RecipePrintCoster(db::Database company, const shell::NumberFormats& formats)
    : m_company(company), m_formats(formats)
{
}

// LCD units in one of the recipe's use units, in the items' own units; 0 when the unit has no row.
double RecipePrintCoster::useUnitConversion(const Value& useUnit)
{
    const QString name = vb::Trim(useUnit.isNull() ? QString() : useUnit.toText());
    if (const auto known = m_useUnits.constFind(name); known != m_useUnits.cend())
        return *known;
    db::Recordset unit =
        m_company.openRecordset(QStringLiteral("SELECT * FROM [Use Units] WHERE [Unit Name] = ?"),
                                db::RecordsetType::Snapshot, {Value(name)});
    const double conversion = unit.eof() ? 0
                                         : numberOf(items::lcdConversionInItemUnits(
                                               unit.value(u"LCD Conversion"), unit.value(u"LCD Unit Abbr")));
    m_useUnits.insert(name, conversion);
    return conversion;
}

void RecipePrintCoster::open()
{
    m_items = m_company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
    m_items.setIndex(QStringLiteral("Record Number"));
    m_recipeLines = m_company.openRecordset(QStringLiteral("Recipes"), db::RecordsetType::Table);
    m_recipeLines.setIndex(QStringLiteral("Ingredient"));
    db::Recordset lines = m_company.openRecordset(
        QStringLiteral("SELECT * FROM [RecipeQuery] ORDER BY [List Number], [Line Number]"),
        db::RecordsetType::Snapshot);
    // Fields by position: the file's lines are many.
    std::array<int, 16> at{};
    const QStringView fields[] = {
        u"List Number",         u"Line Number",       u"Item Record Number",   u"Item Name",
        u"Record Number",       u"Ing Use Abbr",      u"Use Measure WVU Type", u"Quantity Description",
        u"Temp Cost",           u"Extension",         u"Ing LCD-2-Use Conv",   u"Weight LCD Quantity",
        u"Volume LCD Quantity", u"Unit LCD Quantity", u"Ing LCD Cost",         u"Ing LCD Prd Cost"};
    for (std::size_t field = 0; field < at.size(); ++field)
        at[field] = lines.fieldPosition(fields[field]);
    const int perpetual = lines.fieldPosition(u"Ing LCD Ppt Cost");
    for (; !lines.eof(); lines.moveNext()) {
        const Value recipe = lines.value(at[0]);
        if (recipe.isNull())
            continue;
        const Value measure = lines.value(at[6]);
        m_lines[recipe.toLong()].push_back(
            {lines.value(at[1]),
             lines.value(at[2]),
             {lines.value(at[3]), lines.value(at[4]), QString(), lines.value(at[5]), measure,
              lines.value(at[7]), QString()},
             {lines.value(at[8]), lines.value(at[9]), lines.value(at[10]), measure, lines.value(at[11]),
              lines.value(at[12]), lines.value(at[13]), lines.value(at[14]), lines.value(at[15]),
              lines.value(perpetual)}});
    }
}

// Writes a line's working cost and Extension into its `Recipes` row: the row of its recipe, line
// number and ingredient.
void RecipePrintCoster::storeLine(qint32 recipe, const Line& line)
{
    m_recipeLines.seek(u"=", {Value(recipe), line.lineNumber});
    while (!m_recipeLines.noMatch() && !m_recipeLines.eof() &&
           m_recipeLines.value(u"List Number") == Value(recipe) &&
           m_recipeLines.value(u"Line Number") == line.lineNumber) {
        if (m_recipeLines.value(u"Item Record Number") == line.ingredient) {
            m_recipeLines.edit();
            m_recipeLines.setValue(u"Temp Cost", line.input.tempCost);
            m_recipeLines.setValue(u"Extension", line.input.extension);
            m_recipeLines.update();
            return;
        }
        m_recipeLines.moveNext();
    }
}

RecipePrintCosting RecipePrintCoster::cost(qint32 recipe, int costMethod)
{
    const shell::NumberFormats& formats = m_formats;
    RecipePrintCosting costing;
    if (!m_items.isOpen())
        open();
    const auto found = m_lines.find(recipe);
    if (found == m_lines.end())
        return costing;
    recipes::RecipeTotals totals;
    for (Line& line : found->second) {
        // A recipe printed before gave its item new costs; the line reads them.
        if (const auto written = m_written.find(line.ingredient.isNull() ? 0 : line.ingredient.toLong());
            written != m_written.end()) {
            line.input.lastCost = Value(written->second[0]);
            line.input.periodic = Value(written->second[1]);
            line.input.perpetual = Value(written->second[2]);
        }
        // The line is extended at its Temp Cost, the four-place cost it shows, as the recipe window
        // extends it, so printing and opening the recipe store the same Extension.
        if (costMethod >= 0 && costMethod <= 2) {
            const Value* const costs[] = {&line.input.lastCost, &line.input.periodic, &line.input.perpetual};
            line.input.tempCost = Value(recipes::tempCostText(*costs[costMethod]));
        }
        const QString extension = recipes::addRecipeLine(totals, line.input);
        // A line that is not costed keeps its Extension as it was stored.
        if (extension != (line.input.extension.isNull() ? QString() : line.input.extension.toText()))
            line.input.extension = Value(extension);
        storeLine(recipe, line);
        line.printed.tempCost = line.input.tempCost.isNull() ? QString() : line.input.tempCost.toText();
        line.printed.extension = extension;
        costing.lines.push_back(line.printed);
    }
    costing.costed = true;
    costing.batchCosts = {totals.lastCost, totals.periodic, totals.perpetual};

    db::Recordset& item = m_items;
    item.seek(u"=", {Value(recipe)});
    const double lcdPerUseUnit = useUnitConversion(item.value(u"Use Unit"));
    const double yield = recipes::yieldFactor(fieldNumber(item, u"Prod Yield Percent"));
    const double servings = fieldNumber(item, u"Recipe Servings");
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
        m_written[recipe] = {perUseUnit->lastCost, perUseUnit->periodic, perUseUnit->perpetual};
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

    // One cost for the whole page, the recipe window's: the cost %, the warning and the suggested prices
    // take it too.
    const double recipeCost = recipes::recipeCost(totals, costMethod);
    const auto money = [&](double amount) {
        return totals.overflow ? overflow : vb::Format(Value(amount), formats.strMoneyFormat);
    };
    const int type = int(fieldNumber(item, u"New File Type"));
    if (type == 3 || type == 4) {
        costing.batchCost = money(recipeCost);
        if (weightOrVolume) {
            const std::optional<double> cost = recipes::batchUseCost(recipeCost, total, lcdPerUseUnit, yield);
            costing.useUnitCost = cost ? money(*cost) : noFigure;
        } else if (measure == u"U") {
            costing.useUnitCost = servings > 0 ? money(recipeCost / servings) : noFigure;
        }
        return costing;
    }
    costing.recipeCost = money(recipeCost);
    const double price = fieldNumber(item, u"Selling Price");
    if (price > 0 && !totals.overflow) {
        costing.costRatio = recipeCost / price;
        costing.costWarning = warningText(recipes::menuCostWarning(
            comparable(item.value(u"Min Cost Percent")), comparable(item.value(u"Max Cost Percent")),
            *costing.costRatio * 100, price));
    }
    return costing;
}

} // namespace vesk::listings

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
    const db::Recordset item =
        company.openRecordset(QStringLiteral("SELECT * FROM Items WHERE [Record Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(recipe)});
    if (item.eof())
        return {};
    return RecipePrintCoster(company, formats).cost(item, costMethod);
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

namespace {

// The columns of the lines' statement, in its order.
enum LineColumn {
    LineRow,
    RecipeNumber,
    Ingredient,
    ItemName,
    RecordNumber,
    UseAbbreviation,
    Measure,
    Portion,
    TempCost,
    Extension,
    LcdPerUseUnit,
    Weight,
    Volume,
    Count,
    LastCost,
    Periodic,
    Perpetual
};

} // namespace

QString recipeLinesStatement()
{
    return QStringLiteral(
        "SELECT Recipes.rowid AS [Line Row], Recipes.[List Number], Recipes.[Item Record Number], "
        "Recipes.[Item Name], Items.[Record Number], Items.[Ing Use Abbr], Items.[Use Measure WVU Type], "
        "Recipes.[Quantity Description], Recipes.[Temp Cost], Recipes.Extension, Items.[Ing LCD-2-Use "
        "Conv], Recipes.[Weight LCD Quantity], Recipes.[Volume LCD Quantity], Recipes.[Unit LCD "
        "Quantity], Items.[Ing LCD Cost], Items.[Ing LCD Prd Cost], Items.[Ing LCD Ppt Cost] FROM "
        "Recipes LEFT JOIN Items ON Recipes.[Item Record Number] = Items.[Record Number] ORDER BY "
        "Recipes.[List Number], Recipes.[Line Number], Recipes.rowid");
}

void RecipePrintCoster::open()
{
    // Each recipe's lines together in line order (lines of one line number in the order they were
    // written). The row number names the line's own `Recipes` row when its costs are written, also
    // where two lines share a line number.
    m_lineRows = m_company.openRecordset(recipeLinesStatement(), db::RecordsetType::Snapshot);
    qint64 position = 0;
    for (; !m_lineRows.eof(); m_lineRows.moveNext(), ++position) {
        const Value recipe = m_lineRows.value(RecipeNumber);
        if (recipe.isNull())
            continue;
        LineRange& lines = m_recipeLines[recipe.toLong()];
        if (lines.count == 0)
            lines.first = position;
        ++lines.count;
    }
}

// The Temp Cost text of an ingredient's cost, worked out once per cost: an ingredient serves many
// recipes.
QString RecipePrintCoster::tempCostText(const Value& cost)
{
    if (!cost.isNumber())
        return recipes::tempCostText(cost);
    const double amount = cost.toDouble();
    if (const auto known = m_tempCosts.constFind(amount); known != m_tempCosts.cend())
        return *known;
    return *m_tempCosts.insert(amount, recipes::tempCostText(cost));
}

// Writes a line's working cost and Extension into its own `Recipes` row.
void RecipePrintCoster::storeLine(const Value& row, const recipes::RecipeLineInput& line)
{
    m_company.execute(QStringLiteral("UPDATE Recipes SET [Temp Cost] = ?, Extension = ? WHERE rowid = ?"),
                      {line.tempCost, line.extension, row}, db::OnRowError::Fail);
}

RecipePrintCosting RecipePrintCoster::cost(const db::Recordset& item, int costMethod)
{
    const shell::NumberFormats& formats = m_formats;
    RecipePrintCosting costing;
    if (!m_lineRows.isOpen())
        open();
    const qint32 recipe = item.value(u"Record Number").toLong();
    const auto found = m_recipeLines.find(recipe);
    if (found == m_recipeLines.end())
        return costing;
    recipes::RecipeTotals totals;
    costing.lines.reserve(std::size_t(found->second.count));
    db::Recordset& row = m_lineRows;
    row.setAbsolutePosition(found->second.first);
    for (qint64 n = 0; n < found->second.count; ++n, row.moveNext()) {
        const Value measure = row.value(Measure);
        recipes::RecipeLineInput input{
            row.value(TempCost), row.value(Extension), row.value(LcdPerUseUnit), measure,
            row.value(Weight),   row.value(Volume),    row.value(Count),         row.value(LastCost),
            row.value(Periodic), row.value(Perpetual)};
        // A recipe printed before gave its item new costs; the line reads them.
        const Value ingredient = row.value(Ingredient);
        if (const auto written = m_written.find(ingredient.isNull() ? 0 : ingredient.toLong());
            written != m_written.end()) {
            input.lastCost = Value(written->second[0]);
            input.periodic = Value(written->second[1]);
            input.perpetual = Value(written->second[2]);
        }
        // The line is extended at its Temp Cost, the four-place cost it shows, as the recipe window
        // extends it, so printing and opening the recipe store the same Extension.
        if (costMethod >= 0 && costMethod <= 2) {
            const Value* const costs[] = {&input.lastCost, &input.periodic, &input.perpetual};
            input.tempCost = Value(tempCostText(*costs[costMethod]));
        }
        const QString extension = recipes::addRecipeLine(totals, input);
        // A line that is not costed keeps its Extension as it was stored.
        if (extension != (input.extension.isNull() ? QString() : input.extension.toText()))
            input.extension = Value(extension);
        storeLine(row.value(LineRow), input);
        costing.lines.push_back({row.value(ItemName), row.value(RecordNumber),
                                 input.tempCost.isNull() ? QString() : input.tempCost.toText(),
                                 row.value(UseAbbreviation), measure, row.value(Portion), extension});
    }
    costing.costed = true;
    costing.batchCosts = {totals.lastCost, totals.periodic, totals.perpetual};

    const double lcdPerUseUnit = useUnitConversion(item.value(u"Use Unit"));
    const double yield = recipes::yieldFactor(fieldNumber(item, u"Prod Yield Percent"));
    const double servings = fieldNumber(item, u"Recipe Servings");
    const Value measureValue = item.value(u"Use Measure WVU Type");
    const QString measure = measureValue.isNull() ? QString() : measureValue.toText();
    const bool weightOrVolume = measure == u"W" || measure == u"V";
    const double total = measure == u"W" ? totals.weight : totals.volume;

    // The batch costs on all three bases; the costs per use unit where the measure gives them.
    std::vector<Value> costs{Value(totals.lastCost), Value(totals.periodic), Value(totals.perpetual)};
    const std::optional<recipes::UseUnitCosts> perUseUnit =
        recipes::recipeUseUnitCosts(measure, totals, lcdPerUseUnit, yield, servings);
    if (perUseUnit) {
        costs.insert(costs.end(), {Value(perUseUnit->lastCost), Value(perUseUnit->periodic),
                                   Value(perUseUnit->perpetual)});
        m_written[recipe] = {perUseUnit->lastCost, perUseUnit->periodic, perUseUnit->perpetual};
    }
    costs.push_back(Value(recipe));
    m_company.execute(perUseUnit
                          ? QStringLiteral("UPDATE Items SET [Pur Unit Cost] = ?, [Pur Unit Cost Prd] = "
                                           "?, [Pur Unit Cost Ppt] = ?, [Ing LCD Cost] = ?, [Ing LCD "
                                           "Prd Cost] = ?, [Ing LCD Ppt Cost] = ? WHERE [Record Number] = ?")
                          : QStringLiteral("UPDATE Items SET [Pur Unit Cost] = ?, [Pur Unit Cost Prd] = "
                                           "?, [Pur Unit Cost Ppt] = ? WHERE [Record Number] = ?"),
                      costs, db::OnRowError::Fail);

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

/*
 * Works out purchase quantities from recipes and gathers them per item in memory.
 * ExplodeForecastRecipe walks a recipe and its sub-recipes, converts the usable lines and passes
 * the results to add, which callers may also use directly; store then writes the sums to `Items`.
 * Items and recipes are cached on first reading, and defaults put in place of 0 on the way are
 * remembered for store to write as well. Until store is called, the company's forecasts are
 * unchanged.
 */
#include "purchasing/ForecastStore.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "recipes/core/RecipeRecalculation.h"

namespace vesk::purchasing {

namespace {

// The numbers are matched against `New File Type` as read from the item, so they can't be
// renumbered.
enum FileType { NonSaleStock = 0, ForSaleStock = 1, MenuItem = 2, NonStockBatch = 3, ForStockBatch = 4 };

double numberOf(const db::Recordset& row, QStringView field)
{
    const Value value = row.value(field);
    return value.isNull() || value.isEmpty() ? 0 : value.toDouble();
}

// A conversion that divides: an empty or 0 one counts 1, as the item file stores it.
double divisor(const db::Recordset& row, QStringView field)
{
    const double value = numberOf(row, field);
    return value == 0 ? 1 : value;
}

} // namespace

ForecastStore::ForecastStore(db::Database& company) : m_company(company) {}

void ForecastStore::add(qint32 item, double quantity)
{
    m_additions[item] += quantity;
}

// Returns the cached entry itself, not a copy, so a default filled in by `defaulted` holds for
// later lines too. An item with no row is cached as well and not looked up twice.
ForecastStore::Ingredient& ForecastStore::ingredient(qint32 item)
{
    auto found = m_ingredients.find(item);
    if (found != m_ingredients.end())
        return found->second;
    db::Recordset row = m_company.openRecordset(
        QStringLiteral(
            "SELECT [New File Type], [Use Measure WVU Type], [Stk To Pur Conv], [Use To Stk Conv], "
            "[Use LCD Conv], [Ing LCD-2-Use Conv], [Yield Percent], [Prod Yield Percent], "
            "[Recipe Total Wgt LCD], [Recipe Total Vol LCD], [Recipe Servings] FROM Items WHERE "
            "[Record Number] = ?"),
        db::RecordsetType::Snapshot, {Value(item)});
    Ingredient made;
    if (!row.eof()) {
        made.found = true;
        made.fileType = int(numberOf(row, u"New File Type"));
        made.measure = row.value(u"Use Measure WVU Type").orIfNull(Value(QString())).toText();
        made.stockPerPurchase = divisor(row, u"Stk To Pur Conv");
        made.usePerStock = divisor(row, u"Use To Stk Conv");
        made.useLcdConversion = numberOf(row, u"Use LCD Conv");
        made.lcdToUse = numberOf(row, u"Ing LCD-2-Use Conv");
        made.yieldPercent = numberOf(row, u"Yield Percent");
        made.productionYield = numberOf(row, u"Prod Yield Percent");
        made.totalWeight = numberOf(row, u"Recipe Total Wgt LCD");
        made.totalVolume = numberOf(row, u"Recipe Total Vol LCD");
        made.servings = numberOf(row, u"Recipe Servings");
    }
    return m_ingredients.emplace(item, made).first->second;
}

const std::vector<ForecastStore::RecipeLine>& ForecastStore::recipe(qint32 item)
{
    auto found = m_recipes.find(item);
    if (found != m_recipes.end())
        return found->second;
    db::Recordset rows = m_company.openRecordset(
        QStringLiteral("SELECT [Item Record Number], [Weight LCD Quantity], [Volume LCD Quantity], "
                       "[Unit LCD Quantity] FROM Recipes WHERE [List Number] = ? ORDER BY [Line Number]"),
        db::RecordsetType::Snapshot, {Value(item)});
    std::vector<RecipeLine> lines;
    for (; !rows.eof(); rows.moveNext())
        lines.push_back({qint32(numberOf(rows, u"Item Record Number")),
                         numberOf(rows, u"Weight LCD Quantity"), numberOf(rows, u"Volume LCD Quantity"),
                         numberOf(rows, u"Unit LCD Quantity")});
    return m_recipes.emplace(item, std::move(lines)).first->second;
}

// A yield of 0, for example, becomes 100 in the cached item and is noted under its field for
// store. On the next call the value is already 100 and nothing more is noted.
double ForecastStore::defaulted(qint32 item, double& value, const char16_t* field, double fallback)
{
    if (value == 0) {
        value = fallback;
        m_defaults[item][QString::fromUtf16(field)] = fallback;
    }
    return value;
}

double ForecastStore::batchSize(qint32 item, Ingredient& batch)
{
    if (batch.measure == u"U")
        return defaulted(item, batch.servings, u"Recipe Servings", 1);
    // explode lets only W, V and U through, so what is not W here is volume.
    const double total = batch.measure == u"W"
                             ? defaulted(item, batch.totalWeight, u"Recipe Total Wgt LCD", 1)
                             : defaulted(item, batch.totalVolume, u"Recipe Total Vol LCD", 1);
    const double yield = defaulted(item, batch.productionYield, u"Prod Yield Percent", 100) / 100;
    return recipes::lcdPerBatch(batch.measure, total, yield);
}

void ForecastStore::ExplodeForecastRecipe(qint32 lngRecipeItem, double dblQuantity)
{
    m_path.clear();
    explode(lngRecipeItem, dblQuantity);
}

// `m_path` holds the recipes being exploded, from the top down to this one. One already on it is
// not entered again, which ends the recursion when a recipe contains itself, directly or through
// others.
void ForecastStore::explode(qint32 recipeItem, double quantity)
{
    if (!m_path.insert(recipeItem).second)
        return;
    // Copied: exploding a sub-recipe may load more recipes and move the cached ones.
    const std::vector<RecipeLine> lines = recipe(recipeItem);
    for (const RecipeLine& line : lines) {
        Ingredient& used = ingredient(line.ingredient);
        if (!used.found || used.lcdToUse <= 0)
            continue;
        double lcd = 0;
        if (used.measure == u"W")
            lcd = line.weight;
        else if (used.measure == u"V")
            lcd = line.volume;
        else if (used.measure == u"U")
            lcd = line.units;
        else
            continue;
        if (used.fileType == NonStockBatch || used.fileType == ForStockBatch) {
            // The portions of a batch are parts of what one batch makes: its recipe makes one stock
            // unit, which its ingredients are exploded for.
            const double batches = lcd * quantity / batchSize(line.ingredient, used);
            // With a line of 8 units, a quantity of 10 and 40 servings a batch, `batches` is 2:
            // the batch item gets 2 stock units, turned into purchase units, and its own
            // ingredients are exploded for 2.
            add(line.ingredient, batches / used.stockPerPurchase);
            explode(line.ingredient, batches);
            continue;
        }
        double purchase = lcd * quantity;
        if (used.useLcdConversion != 0)
            purchase /= used.useLcdConversion;
        // For a line of 4, a quantity of 40 and conversions of 16, 5 and 2: 160 / 16 = 10, / 5 =
        // 2, / 2 = 1 purchase unit. A yield of 80 percent then raises a stock item to 1 / 0.8 =
        // 1.25.
        purchase = purchase / used.usePerStock / used.stockPerPurchase;
        switch (used.fileType) {
        case NonSaleStock:
        case ForSaleStock:
            add(line.ingredient,
                purchase / (defaulted(line.ingredient, used.yieldPercent, u"Yield Percent", 100) / 100));
            break;
        case MenuItem:
            explode(line.ingredient, purchase);
            break;
        default:
            break;
        }
    }
    // Taken off the path so that the same sub-recipe can be exploded again for another line; only
    // nesting is barred, not repetition.
    m_path.erase(recipeItem);
}

void ForecastStore::store()
{
    for (const auto& [item, fields] : m_defaults)
        for (const auto& [field, value] : fields)
            m_company.execute(QStringLiteral("UPDATE Items SET %1 = ? WHERE [Record Number] = ?")
                                  .arg(db::quoteIdentifier(field)),
                              {Value(value), Value(item)}, db::OnRowError::Fail);
    // Replaces the stored forecast rather than adding to it; an item without a sum is not written.
    for (const auto& [item, quantity] : m_additions)
        m_company.execute(QStringLiteral("UPDATE Items SET [Standard Cost] = ? WHERE [Record Number] = ?"),
                          {Value(quantity), Value(item)}, db::OnRowError::Fail);
}

} // namespace vesk::purchasing

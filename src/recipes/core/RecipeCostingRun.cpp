/*
 * Costs a recipe and the sub-recipes below it with an explicit stack of frames, m_path, instead of
 * recursion. cost() opens a recipe, adds its lines one at a time, opens a sub-recipe before the
 * line that needs it, and finishes a frame when its lines run out. Finished costs go into
 * m_written, from which the recipes above take them in place of the stored ones. Errors of one
 * recipe become problems in m_result and the walk goes on. After preloadAll() the data comes from
 * memory and the writes wait in m_pending, so writePending() must then follow the last cost().
 */
#include "recipes/core/RecipeCostingRun.h"

#include <algorithm>

#include "items/core/UseMeasures.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Text.h"

namespace vesk::recipes {

namespace {

// In the order of the bases used throughout: last cost, periodic average, perpetual average. A
// basis index means the same in this array, in RecipeTotalFields and in the sums.
const char16_t* const UseUnitCostFields[] = {u"Ing LCD Cost", u"Ing LCD Prd Cost", u"Ing LCD Ppt Cost"};

bool isRecipeType(const Value& type)
{
    if (type.isNull())
        return false;
    const double number = type.toDouble();
    return number == 2 || number == 3 || number == 4;
}

QString textOf(const Value& field)
{
    return field.isNull() ? QString() : field.toText();
}

// Only a text of exactly one character counts. Anything else gives a null character, which matches
// no measure in addLine(), so lines with such an ingredient add no cost.
QChar measureOf(const Value& field)
{
    const QString letter = textOf(field);
    return letter.size() == 1 ? letter.front() : QChar();
}

// The rows a costing writes: the batch costs alone, or with the costs of one use unit. A batch's
// costs are both its purchase unit costs and its recipe totals (what it costs to produce now, shown
// on the item statistics' production page), on each of the three bases.
const QString WriteBatchCosts = QStringLiteral(
    "UPDATE [Items] SET [Pur Unit Cost] = ?, [Pur Unit Cost Prd] = ?, [Pur Unit Cost Ppt] = ?, "
    "[Recipe Ttl Last Cost] = ?, [Recipe Ttl PrdWACost] = ?, [Recipe Ttl PrpWACost] = ? "
    "WHERE [Record Number] = ?");
// The parameters are bound by position: write() must supply the three batch costs twice, then the
// three costs per use unit, then the record number.
const QString WriteAllCosts = QStringLiteral(
    "UPDATE [Items] SET [Pur Unit Cost] = ?, [Pur Unit Cost Prd] = ?, [Pur Unit Cost Ppt] = ?, "
    "[Recipe Ttl Last Cost] = ?, [Recipe Ttl PrdWACost] = ?, [Recipe Ttl PrpWACost] = ?, "
    "[Ing LCD Cost] = ?, [Ing LCD Prd Cost] = ?, [Ing LCD Ppt Cost] = ? WHERE [Record Number] = ?");
const char16_t* const RecipeTotalFields[] = {u"Recipe Ttl Last Cost", u"Recipe Ttl PrdWACost",
                                             u"Recipe Ttl PrpWACost"};

} // namespace

RecipeCostingRun::RecipeCostingRun(db::Database database, VisitedRecipes& visited)
    : m_database(std::move(database)), m_visited(visited)
{
}

// Fills m_ingredients from all items and m_recipes from those of a recipe type, so that load()
// finds recipes without a query. The items have to be read before the lines, because each line is
// checked against them. It ends by switching write() to holding costs back.
void RecipeCostingRun::preloadAll()
{
    // The lines' ingredients are joined here rather than by the lines query: every item is read
    // once instead of once per line that uses it.
    std::unordered_map<qint32, std::shared_ptr<Recipe>> recipes;
    db::Recordset items = m_database.openRecordset(
        QStringLiteral(
            "SELECT [Record Number], [New File Type], [Use Measure WVU Type], [Ing LCD-2-Use Conv], "
            "[Ing LCD Cost], [Ing LCD Prd Cost], [Ing LCD Ppt Cost], [Use Unit], [Prod Yield Percent], "
            "[Recipe Total Wgt LCD], [Recipe Total Vol LCD], [Recipe Servings] "
            "FROM [Items] ORDER BY [Record Number]"),
        db::RecordsetType::Snapshot);
    m_ingredients.reserve(std::size_t(items.recordCount()));
    for (; !items.eof(); items.moveNext()) {
        const qint32 item = items.value(0).toLong();
        const Value type = items.value(1);
        Ingredient ingredient;
        ingredient.isRecipe = isRecipeType(type);
        ingredient.measure = measureOf(items.value(2));
        ingredient.lcdToUse = Number(items.value(3));
        for (int basis = 0; basis < 3; ++basis)
            ingredient.costs[basis] = Number(items.value(4 + basis));
        if (ingredient.isRecipe) {
            auto data = std::make_shared<Recipe>();
            RecipeRow& row = data->row;
            row.useMeasure = items.value(2);
            // The stored costs are kept here as well as in the ingredient: addLine() reads the
            // ingredient's, while finish() falls back on these when it works out no cost per use
            // unit.
            row.useUnitCosts = ingredient.costs;
            row.useUnit = items.value(7);
            row.prodYieldPercent = items.value(8);
            row.totalWeight = items.value(9);
            row.totalVolume = items.value(10);
            row.servings = items.value(11);
            recipes.emplace(item, std::move(data));
            m_preloadedRecipes.push_back(item);
        }
        m_ingredients.emplace(item, ingredient);
    }

    db::Recordset lines = m_database.openRecordset(
        QStringLiteral(
            "SELECT [List Number], [Item Record Number], [Weight LCD Quantity], [Volume LCD Quantity], "
            "[Unit LCD Quantity] FROM [Recipes] ORDER BY [List Number], [Line Number]"),
        db::RecordsetType::Snapshot);
    qint32 current = 0;
    Recipe* into = nullptr;
    for (; !lines.eof(); lines.moveNext()) {
        const Value listNumber = lines.value(0);
        if (listNumber.isNull())
            continue;
        const qint32 recipe = listNumber.toLong();
        // The lines arrive sorted by list number, so the recipe is looked up when the number
        // changes and not for every line. A list number that belongs to no recipe item leaves
        // `into` null and its lines are passed over.
        if (!into || recipe != current) {
            current = recipe;
            const auto found = recipes.find(recipe);
            into = found == recipes.end() ? nullptr : found->second.get();
        }
        if (!into)
            continue;
        Line line;
        const Value ingredient = lines.value(1);
        if (!ingredient.isNull()) {
            line.ingredient = ingredient.toLong();
            // A line whose item is not on file is kept but marked, and addLine() then adds nothing
            // for it.
            line.ingredientFound = m_ingredients.count(line.ingredient) > 0;
        }
        for (int measure = 0; measure < 3; ++measure)
            line.quantities[measure] = Number(lines.value(2 + measure));
        into->lines.push_back(line);
    }

    for (auto& [recipe, data] : recipes)
        m_recipes.emplace(recipe, std::move(data));
    m_writeAtEnd = true;
}

// Writes the held costs through one cursor over the recipe items, matching each row to m_pending
// by record number. It must run inside the caller's transaction, since a missing row is noticed
// only after the others have been updated.
void RecipeCostingRun::writePending()
{
    if (m_pending.empty())
        return;
    db::Recordset items = m_database.openRecordset(
        QStringLiteral("SELECT [Record Number], [Pur Unit Cost], [Pur Unit Cost Prd], [Pur Unit Cost Ppt], "
                       "[Ing LCD Cost], [Ing LCD Prd Cost], [Ing LCD Ppt Cost], [Recipe Ttl Last Cost], "
                       "[Recipe Ttl PrdWACost], [Recipe Ttl PrpWACost] FROM [Items] "
                       "WHERE [New File Type] In (2, 3, 4) ORDER BY [Record Number]"),
        db::RecordsetType::Dynaset);
    std::size_t written = 0;
    // Stops as soon as every held recipe is written, without reading the rest of the items.
    for (; !items.eof() && written < m_pending.size(); items.moveNext()) {
        const auto pending = m_pending.find(items.value(0).toLong());
        if (pending == m_pending.end())
            continue;
        items.edit();
        for (int basis = 0; basis < 3; ++basis) {
            items.setValue(1 + basis, Value(pending->second.batch[basis]));
            items.setValue(RecipeTotalFields[basis], Value(pending->second.batch[basis]));
        }
        // Without costs per use unit the three `Ing LCD` fields are not set and keep what they
        // held, as with WriteBatchCosts.
        if (pending->second.perUseUnit)
            for (int basis = 0; basis < 3; ++basis)
                items.setValue(4 + basis, Value((*pending->second.perUseUnit)[basis]));
        items.update();
        ++written;
    }
    // Every recipe costed was read as a recipe item; one gone since means the file changed under the run.
    if (written != m_pending.size())
        throw db::DbError::of(db::dberr::NoCurrentRecord);
    m_pending.clear();
}

// Returns the preloaded recipe when there is one, otherwise reads its row and lines and refreshes
// m_ingredients for the items on those lines. An item not on file raises NoCurrentRecord, which
// open() turns into a Failed problem.
std::shared_ptr<const RecipeCostingRun::Recipe> RecipeCostingRun::load(qint32 recipe)
{
    if (const auto found = m_recipes.find(recipe); found != m_recipes.end())
        return found->second;

    // One kept query for the recipe's own row: a costing per sold line would otherwise open a cursor
    // over the whole item table each time, and read every field of the row.
    db::Recordset item = m_database.openRecordset(
        QStringLiteral(
            "SELECT [Use Unit], [Prod Yield Percent], [Use Measure WVU Type], [Recipe Total Wgt LCD], "
            "[Recipe Total Vol LCD], [Recipe Servings], [Ing LCD Cost], [Ing LCD Prd Cost], "
            "[Ing LCD Ppt Cost] FROM [Items] WHERE [Record Number] = ?"),
        db::RecordsetType::Snapshot, {Value(recipe)});
    if (item.eof())
        throw db::DbError::of(db::dberr::NoCurrentRecord);
    auto data = std::make_shared<Recipe>();
    RecipeRow& row = data->row;
    row.useUnit = item.value(0);
    row.prodYieldPercent = item.value(1);
    row.useMeasure = item.value(2);
    row.totalWeight = item.value(3);
    row.totalVolume = item.value(4);
    row.servings = item.value(5);
    for (int basis = 0; basis < 3; ++basis)
        row.useUnitCosts[basis] = Number(item.value(6 + basis));

    db::Recordset lines = m_database.openRecordset(
        QStringLiteral("SELECT * FROM [RecipeQuery] WHERE [List Number] = ? ORDER BY [Line Number]"),
        db::RecordsetType::Snapshot, {Value(recipe)});
    for (; !lines.eof(); lines.moveNext()) {
        Line line;
        const Value ingredient = lines.value(u"Record Number");
        if (!ingredient.isNull()) {
            line.ingredient = ingredient.toLong();
            line.ingredientFound = true;
            // The ingredient as it is stored now; costs this run writes later are taken from the run.
            Ingredient& fields = m_ingredients[line.ingredient];
            fields.isRecipe = isRecipeType(lines.value(u"New File Type"));
            fields.measure = measureOf(lines.value(u"Use Measure WVU Type"));
            fields.lcdToUse = Number(lines.value(u"Ing LCD-2-Use Conv"));
            for (int basis = 0; basis < 3; ++basis)
                fields.costs[basis] = Number(lines.value(UseUnitCostFields[basis]));
        }
        line.quantities[0] = Number(lines.value(u"Weight LCD Quantity"));
        line.quantities[1] = Number(lines.value(u"Volume LCD Quantity"));
        line.quantities[2] = Number(lines.value(u"Unit LCD Quantity"));
        data->lines.push_back(line);
    }
    // A recipe is read once per run: after its costing it is never read again.
    return data;
}

void RecipeCostingRun::visit(qint32 recipe)
{
    m_visited.add(recipe);
}

// Marks the recipe as visited before loading it, so that one that fails to load is not tried again
// by the next line that uses it. After a failure no frame is pushed: the waiting line is met
// again, finds the recipe visited and uses its stored costs.
void RecipeCostingRun::open(qint32 recipe)
{
    visit(recipe);
    try {
        Frame frame;
        frame.recipe = recipe;
        frame.data = load(recipe);
        m_path.push_back(std::move(frame));
    } catch (const RuntimeError& error) {
        m_result.problems.push_back(failureOf(recipe, error));
    }
}

// Take recipe 12 with lines for plain item 3 and recipe 7. The line of 3 is added at once; the
// line of 7 pushes a frame for 7 and leaves `next` where it is. When 7 is finished and popped, the
// same line comes up again, finds 7 visited and off the path, and is added at 7's new costs.
void RecipeCostingRun::cost(qint32 recipe)
{
    if (m_visited.contains(recipe))
        return;
    open(recipe);
    // Depth first without recursion, so that no depth of sub-recipes can exhaust the stack: the
    // frame on top is the recipe being costed, those below wait on the line whose ingredient it is.
    while (!m_path.empty()) {
        // Fetched anew on each pass, because open() and pop_back() change which frame is on top.
        Frame& frame = m_path.back();
        if (frame.next == frame.data->lines.size()) {
            finish(frame);
            m_path.pop_back();
            continue;
        }
        const Line& line = frame.data->lines[frame.next];
        if (line.ingredientFound && m_ingredients.at(line.ingredient).isRecipe) {
            if (!m_visited.contains(line.ingredient)) {
                // The line is read again once the ingredient is costed.
                open(line.ingredient);
                // Goes back without using `frame` or `line` again, as open() may have added to
                // m_path.
                continue;
            }
            // Visited has two meanings here: already dealt with, as a sub-recipe shared by two
            // recipes is, or still waiting on the path. Only the second is a cycle. Its line is
            // still added below, at stored costs, because a waiting recipe has no entry in
            // m_written yet.
            const bool onPath = std::any_of(m_path.begin(), m_path.end(), [&](const Frame& waiting) {
                return waiting.recipe == line.ingredient;
            });
            if (onPath)
                reportCycle(line.ingredient);
        }
        addLine(frame, line);
        ++frame.next;
    }
}

// Adds one line's cost to the three sums. At a cost of 3.20 per use unit, a conversion of 16 and a
// quantity of 40, the line adds 3.20 / 16 * 40 = 8.00.
void RecipeCostingRun::addLine(Frame& frame, const Line& line)
{
    // After a failed line the later ones add nothing, but cost() still walks them, so their
    // sub-recipes are costed all the same. The first failure is the one reported.
    if (frame.failure || !line.ingredientFound)
        return;
    const Ingredient& ingredient = m_ingredients.at(line.ingredient);
    // Leaves the line out when the conversion is not above 0, which also keeps the division below
    // from dividing by 0.
    if (!ingredient.lcdToUse.isPositive())
        return;
    int measure = -1;
    if (ingredient.measure == u'W')
        measure = 0;
    else if (ingredient.measure == u'V')
        measure = 1;
    else if (ingredient.measure == u'U')
        measure = 2;
    if (measure < 0)
        return;
    try {
        const auto written = m_written.find(line.ingredient);
        // Costs worked out in this run go before those read from the item, which may date from
        // before the sub-recipe was costed.
        const BaseFields& costs = written != m_written.end() ? written->second : ingredient.costs;
        const double conversion = ingredient.lcdToUse.get();
        const double quantity = line.quantities[measure].get();
        // The three bases are summed in a copy and stored together, so an error in one of them
        // leaves the frame's sums as they were.
        Bases sums = frame.sums;
        for (int basis = 0; basis < 3; ++basis)
            sums[basis] = sums[basis] + costs[basis].get() / conversion * quantity;
        frame.sums = sums;
    } catch (const RuntimeError& error) {
        frame.failure = failureOf(frame.recipe, error);
    }
}

void RecipeCostingRun::finish(Frame& frame)
{
    // A recipe without lines costs nothing: the sums stay 0 and are written like any others, so that
    // a recipe whose last line was deleted is not posted at the costs it had.
    if (frame.failure) {
        // Nothing is written and m_written gets no entry, so a recipe that uses this one takes its
        // stored costs.
        m_result.problems.push_back(*frame.failure);
        return;
    }
    try {
        const RecipeRow& row = frame.data->row;

        // A yield left empty or at 0 is the whole batch, as the recipe window stores it.
        double yield = 1;
        // A yield of 80 becomes 0.8 and shrinks the total weight or volume below, which raises the
        // cost of a use unit.
        if (!row.prodYieldPercent.isNull() && row.prodYieldPercent.toDouble() / 100 != 0)
            yield = row.prodYieldPercent.toDouble() / 100;

        const QString measure = textOf(row.useMeasure);
        std::optional<Bases> perUseUnit;
        if (measure == u"W" || measure == u"V" || measure == u"U") {
            // Set to zeros first: a missing use unit, or servings or a total not above 0, then
            // writes costs of 0 instead of leaving old ones. For any other measure the optional
            // stays empty and the stored costs per use unit are not touched.
            perUseUnit = Bases{};
            const std::optional<double> conversion = useUnitConversion(row.useUnit);
            if (!conversion) {
                RecipeCostingProblem problem;
                problem.kind = RecipeCostingProblem::Kind::UseUnitMissing;
                problem.recipe = frame.recipe;
                problem.description = textOf(row.useUnit);
                m_result.problems.push_back(std::move(problem));
            } else if (measure == u"U") {
                const double servings = row.servings.isNull() ? 0 : vb::Val(row.servings.toText());
                // The yield plays no part for units. A batch of 24.00 with 8 servings and a
                // conversion of 1 costs 1 * 24.00 / 8 = 3.00 per use unit.
                if (servings > 0)
                    for (int basis = 0; basis < 3; ++basis)
                        (*perUseUnit)[basis] = *conversion * frame.sums[basis] / servings;
            } else {
                const Number total(measure == u"W" ? row.totalWeight : row.totalVolume);
                // A batch of 24.00 with a total of 100, a yield of 0.8 and a conversion of 16
                // costs 16 * 24.00 / (0.8 * 100) = 4.80 per use unit.
                if (total.isPositive())
                    for (int basis = 0; basis < 3; ++basis)
                        (*perUseUnit)[basis] = *conversion * frame.sums[basis] / (yield * total.get());
            }
        }
        // Comes before the entries in m_written and `costed`, so a recipe whose write fails is not
        // listed as costed and its new costs are not used by others.
        write(frame.recipe, frame.sums, perUseUnit);

        BaseFields stored = row.useUnitCosts;
        if (perUseUnit)
            for (int basis = 0; basis < 3; ++basis)
                stored[basis] = Number(Value((*perUseUnit)[basis]));
        // Recorded even when no cost per use unit was worked out; the recipes above then read the
        // stored costs from here.
        m_written[frame.recipe] = stored;
        m_result.costed.push_back(frame.recipe);
    } catch (const RuntimeError& error) {
        m_result.problems.push_back(failureOf(frame.recipe, error));
    }
}

// Gives the unit's conversion, or nothing when no measure has that name. Answers are kept by name
// in m_useUnits, a missing unit included, so each name is queried once per run.
std::optional<double> RecipeCostingRun::useUnitConversion(const Value& useUnit)
{
    // A use unit without a name has no row; one with a name is compared as a typed name is, without
    // its outer blanks, and bound rather than pasted into the statement.
    if (useUnit.isNull())
        return std::nullopt;
    const QString name = useUnit.toText();
    auto found = m_useUnits.find(name);
    if (found == m_useUnits.end()) {
        db::Recordset rows =
            m_database.openRecordset(QStringLiteral("SELECT * FROM [Use Units] WHERE [Unit Name] = ?"),
                                     db::RecordsetType::Snapshot, {Value(vb::Trim(name))});
        std::optional<Value> conversion;
        if (!rows.eof())
            conversion =
                items::lcdConversionInItemUnits(rows.value(u"LCD Conversion"), rows.value(u"LCD Unit Abbr"));
        found = m_useUnits.insert(name, conversion);
    }
    if (!*found)
        return std::nullopt;
    return (*found)->toDouble();
}

// After preloadAll() the costs are only held for writePending(); otherwise the item is updated at
// once.
void RecipeCostingRun::write(qint32 recipe, const Bases& batch, const std::optional<Bases>& perUseUnit)
{
    if (m_writeAtEnd) {
        m_pending[recipe] = {batch, perUseUnit};
        return;
    }
    // The batch costs appear twice because they fill both the purchase unit costs and the recipe
    // totals.
    std::vector<Value> values{Value(batch[0]), Value(batch[1]), Value(batch[2]),
                              Value(batch[0]), Value(batch[1]), Value(batch[2])};
    if (perUseUnit)
        values.insert(values.end(), perUseUnit->begin(), perUseUnit->end());
    values.emplace_back(recipe);
    // No row updated means the item is gone. The error raised here is caught in finish() and
    // becomes a Failed problem of this recipe.
    if (m_database.execute(perUseUnit ? WriteAllCosts : WriteBatchCosts, values, db::OnRowError::Fail) == 0)
        throw db::DbError::of(db::dberr::NoCurrentRecord);
}

// Lists the path from the ingredient's own frame to the top and closes it with the ingredient.
// With 5, 12 and 7 on the path and a line of 7 that uses 12, the cycle is 12, 7, 12; recipe 5 only
// leads to it and is left out. The ingredient must be on the path, which cost() has checked.
void RecipeCostingRun::reportCycle(qint32 ingredient)
{
    RecipeCostingProblem problem;
    problem.kind = RecipeCostingProblem::Kind::Cycle;
    problem.recipe = ingredient;
    const auto start = std::find_if(m_path.begin(), m_path.end(),
                                    [&](const Frame& frame) { return frame.recipe == ingredient; });
    for (auto frame = start; frame != m_path.end(); ++frame)
        problem.cycle.push_back(frame->recipe);
    problem.cycle.push_back(ingredient);
    m_result.problems.push_back(std::move(problem));
}

// Shared by the three places where a recipe can fail: loading in open(), summing in addLine() and
// writing in finish().
RecipeCostingProblem RecipeCostingRun::failureOf(qint32 recipe, const RuntimeError& error)
{
    RecipeCostingProblem problem;
    problem.kind = RecipeCostingProblem::Kind::Failed;
    problem.recipe = recipe;
    problem.errorNumber = error.number();
    problem.description = error.description();
    return problem;
}

} // namespace vesk::recipes

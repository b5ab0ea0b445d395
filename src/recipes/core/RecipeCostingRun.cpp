#include "recipes/core/RecipeCostingRun.h"

#include <algorithm>

#include "platform/db/DbError.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace vesk::recipes {

namespace {

const char16_t* const UseUnitCostFields[] = {u"Ing LCD Cost", u"Ing LCD Prd Cost", u"Ing LCD Ppt Cost"};
const char16_t* const BatchCostFields[] = {u"Pur Unit Cost", u"Pur Unit Cost Prd", u"Pur Unit Cost Ppt"};

bool isRecipeType(const Value& type)
{
    if (type.isNull())
        return false;
    const double number = type.toDouble();
    return number == 2 || number == 3 || number == 4;
}

// A comparison "> 0" of a field, which a Null field does not pass.
bool isPositive(const Value& field)
{
    return !field.isNull() && field.toDouble() > 0;
}

QString letterOf(const Value& field)
{
    return field.isNull() ? QString() : field.toText();
}

// The columns of a recipe item's own row that the costing reads, in the order read.
const QString RecipeRowColumns = QStringLiteral(
    "[Record Number], [Use Unit], [Prod Yield Percent], [Use Measure WVU Type], [Recipe Total Wgt LCD], "
    "[Recipe Total Vol LCD], [Recipe Servings], [Ing LCD Cost], [Ing LCD Prd Cost], [Ing LCD Ppt Cost]");

} // namespace

RecipeCostingRun::RecipeCostingRun(db::Database database, QString& strVisited)
    : m_database(std::move(database)), m_visitedText(strVisited)
{
    for (const QString& entry : strVisited.split(u';', Qt::SkipEmptyParts)) {
        bool number = false;
        const qint32 recipe = entry.toInt(&number);
        if (number)
            m_visited.insert(recipe);
    }
    m_items = m_database.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
    m_items.setIndex(QStringLiteral("Record Number"));
}

void RecipeCostingRun::preloadAll()
{
    auto readRow = [](const db::Recordset& rows, int first) {
        RecipeRow row;
        row.useUnit = rows.value(first);
        row.prodYieldPercent = rows.value(first + 1);
        row.useMeasure = rows.value(first + 2);
        row.totalWeight = rows.value(first + 3);
        row.totalVolume = rows.value(first + 4);
        row.servings = rows.value(first + 5);
        for (int basis = 0; basis < 3; ++basis)
            row.useUnitCosts[basis] = rows.value(first + 6 + basis);
        return row;
    };

    std::unordered_map<qint32, std::shared_ptr<Recipe>> recipes;
    db::Recordset rows = m_database.openRecordset(
        QStringLiteral("SELECT ") + RecipeRowColumns +
            QStringLiteral(" FROM [Items] WHERE [New File Type] In (2, 3, 4) ORDER BY [Record Number]"),
        db::RecordsetType::Snapshot);
    for (; !rows.eof(); rows.moveNext()) {
        const qint32 recipe = rows.value(0).toLong();
        auto data = std::make_shared<Recipe>();
        data->row = readRow(rows, 1);
        recipes.emplace(recipe, data);
        m_preloadedRecipes.push_back(recipe);
    }

    db::Recordset lines = m_database.openRecordset(
        QStringLiteral("SELECT [List Number], [Record Number], [New File Type], [Ing LCD-2-Use Conv], "
                       "[Use Measure WVU Type], [Ing LCD Cost], [Ing LCD Prd Cost], [Ing LCD Ppt Cost], "
                       "[Weight LCD Quantity], [Volume LCD Quantity], [Unit LCD Quantity] "
                       "FROM [RecipeQuery] ORDER BY [List Number], [Line Number]"),
        db::RecordsetType::Snapshot);
    qint32 current = 0;
    std::shared_ptr<Recipe> into;
    for (; !lines.eof(); lines.moveNext()) {
        const Value listNumber = lines.value(0);
        if (listNumber.isNull())
            continue;
        const qint32 recipe = listNumber.toLong();
        if (!into || recipe != current) {
            current = recipe;
            const auto found = recipes.find(recipe);
            into = found == recipes.end() ? nullptr : found->second;
            if (!into)
                continue;
        }
        Line line;
        line.ingredient = lines.value(1);
        line.ingredientType = lines.value(2);
        line.lcdToUse = lines.value(3);
        line.measure = lines.value(4);
        for (int basis = 0; basis < 3; ++basis)
            line.costs[basis] = lines.value(5 + basis);
        line.weight = lines.value(8);
        line.volume = lines.value(9);
        line.count = lines.value(10);
        into->lines.push_back(std::move(line));
    }

    for (auto& [recipe, data] : recipes)
        m_recipes.emplace(recipe, std::move(data));
    m_preloaded = true;
}

std::shared_ptr<const RecipeCostingRun::Recipe> RecipeCostingRun::load(qint32 recipe)
{
    if (const auto found = m_recipes.find(recipe); found != m_recipes.end())
        return found->second;

    auto data = std::make_shared<Recipe>();
    m_items.seek(u"=", {Value(recipe)});
    if (m_items.noMatch())
        throw db::DbError::of(db::dberr::NoCurrentRecord);
    RecipeRow& row = data->row;
    row.useUnit = m_items.value(u"Use Unit");
    row.prodYieldPercent = m_items.value(u"Prod Yield Percent");
    row.useMeasure = m_items.value(u"Use Measure WVU Type");
    row.totalWeight = m_items.value(u"Recipe Total Wgt LCD");
    row.totalVolume = m_items.value(u"Recipe Total Vol LCD");
    row.servings = m_items.value(u"Recipe Servings");
    for (int basis = 0; basis < 3; ++basis)
        row.useUnitCosts[basis] = m_items.value(UseUnitCostFields[basis]);

    db::Recordset lines =
        m_database.openRecordset(QStringLiteral("SELECT * FROM [RecipeQuery] WHERE [List Number] = ") +
                                     QString::number(recipe) + QStringLiteral(" ORDER BY [Line Number]"),
                                 db::RecordsetType::Snapshot);
    for (; !lines.eof(); lines.moveNext()) {
        Line line;
        line.ingredient = lines.value(u"Record Number");
        line.ingredientType = lines.value(u"New File Type");
        line.lcdToUse = lines.value(u"Ing LCD-2-Use Conv");
        line.measure = lines.value(u"Use Measure WVU Type");
        for (int basis = 0; basis < 3; ++basis)
            line.costs[basis] = lines.value(UseUnitCostFields[basis]);
        line.weight = lines.value(u"Weight LCD Quantity");
        line.volume = lines.value(u"Volume LCD Quantity");
        line.count = lines.value(u"Unit LCD Quantity");
        data->lines.push_back(std::move(line));
    }
    // A recipe is read once per run: after its costing it is never read again.
    return data;
}

void RecipeCostingRun::visit(qint32 recipe)
{
    m_visited.insert(recipe);
    m_visitedText += QString::number(recipe) + u';';
}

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

void RecipeCostingRun::cost(qint32 recipe)
{
    if (m_visited.contains(recipe))
        return;
    open(recipe);
    // Depth first without recursion, so that no depth of sub-recipes can exhaust the stack: the
    // frame on top is the recipe being costed, those below wait on the line whose ingredient it is.
    while (!m_path.empty()) {
        Frame& frame = m_path.back();
        if (frame.next == frame.data->lines.size()) {
            finish(frame);
            m_path.pop_back();
            continue;
        }
        const Line& line = frame.data->lines[frame.next];
        if (isRecipeType(line.ingredientType) && !line.ingredient.isNull()) {
            const qint32 ingredient = line.ingredient.toLong();
            if (!m_visited.contains(ingredient)) {
                // The line is read again once the ingredient is costed.
                open(ingredient);
                continue;
            }
            const bool onPath = std::any_of(m_path.begin(), m_path.end(), [&](const Frame& waiting) {
                return waiting.recipe == ingredient;
            });
            if (onPath)
                reportCycle(ingredient);
        }
        addLine(frame, line);
        ++frame.next;
    }
}

void RecipeCostingRun::addLine(Frame& frame, const Line& line)
{
    if (frame.failure)
        return;
    try {
        if (!isPositive(line.lcdToUse))
            return;
        const QString measure = letterOf(line.measure);
        const Value* quantity = nullptr;
        if (measure == u"W")
            quantity = &line.weight;
        else if (measure == u"V")
            quantity = &line.volume;
        else if (measure == u"U")
            quantity = &line.count;
        if (!quantity)
            return;

        const auto written =
            line.ingredient.isNull() ? m_written.end() : m_written.find(line.ingredient.toLong());
        const std::array<Value, 3>& costs = written != m_written.end() ? written->second : line.costs;
        const double conversion = line.lcdToUse.toDouble();
        const double amount = quantity->toDouble();
        Bases sums = frame.sums;
        for (int basis = 0; basis < 3; ++basis)
            sums[basis] = sums[basis] + costs[basis].toDouble() / conversion * amount;
        frame.sums = sums;
    } catch (const RuntimeError& error) {
        frame.failure = failureOf(frame.recipe, error);
    }
}

void RecipeCostingRun::finish(Frame& frame)
{
    if (frame.data->lines.empty())
        return;
    if (frame.failure) {
        m_result.problems.push_back(*frame.failure);
        return;
    }
    try {
        const RecipeRow& row = frame.data->row;

        // A yield left empty or at 0 is the whole batch, as the recipe window stores it.
        double yield = 1;
        if (!row.prodYieldPercent.isNull() && row.prodYieldPercent.toDouble() / 100 != 0)
            yield = row.prodYieldPercent.toDouble() / 100;

        const QString measure = letterOf(row.useMeasure);
        std::optional<Bases> perUseUnit;
        if (measure == u"W" || measure == u"V" || measure == u"U") {
            perUseUnit = Bases{};
            const std::optional<double> conversion = useUnitConversion(row.useUnit);
            if (!conversion) {
                RecipeCostingProblem problem;
                problem.kind = RecipeCostingProblem::Kind::UseUnitMissing;
                problem.recipe = frame.recipe;
                problem.description = letterOf(row.useUnit);
                m_result.problems.push_back(std::move(problem));
            } else if (measure == u"U") {
                const double servings = row.servings.isNull() ? 0 : vb::Val(row.servings.toText());
                if (servings > 0)
                    for (int basis = 0; basis < 3; ++basis)
                        (*perUseUnit)[basis] = *conversion * frame.sums[basis] / servings;
            } else {
                const Value& total = measure == u"W" ? row.totalWeight : row.totalVolume;
                if (isPositive(total))
                    for (int basis = 0; basis < 3; ++basis)
                        (*perUseUnit)[basis] = *conversion * frame.sums[basis] / (yield * total.toDouble());
            }
        }
        write(frame.recipe, frame.sums, perUseUnit);

        std::array<Value, 3> stored = row.useUnitCosts;
        if (perUseUnit)
            for (int basis = 0; basis < 3; ++basis)
                stored[basis] = Value((*perUseUnit)[basis]);
        m_written[frame.recipe] = stored;
        m_result.costed.push_back(frame.recipe);
    } catch (const RuntimeError& error) {
        m_result.problems.push_back(failureOf(frame.recipe, error));
    }
}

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
            conversion = rows.value(u"LCD Conversion");
        found = m_useUnits.insert(name, conversion);
    }
    if (!*found)
        return std::nullopt;
    return (*found)->toDouble();
}

void RecipeCostingRun::write(qint32 recipe, const Bases& batch, const std::optional<Bases>& perUseUnit)
{
    m_items.seek(u"=", {Value(recipe)});
    if (m_items.noMatch())
        throw db::DbError::of(db::dberr::NoCurrentRecord);
    m_items.edit();
    try {
        if (perUseUnit)
            for (int basis = 0; basis < 3; ++basis)
                m_items.setValue(UseUnitCostFields[basis], Value((*perUseUnit)[basis]));
        for (int basis = 0; basis < 3; ++basis)
            m_items.setValue(BatchCostFields[basis], Value(batch[basis]));
        m_items.update();
    } catch (...) {
        m_items.cancelUpdate();
        throw;
    }
}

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

#pragma once

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QHash>
#include <QSet>
#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Value.h"
#include "recipes/core/RecipeCosting.h"

namespace vesk::recipes {

// One costing of recipes over their sub-recipes, shared by the costing of one tree and of the whole
// file. It reads a recipe's row and lines once, when it first needs them (or all of them at once
// after preloadAll), and keeps the costs it has written: a line read before its ingredient was
// recosted takes the ingredient's new costs from there, as a line read afterwards would from the
// database. Runs inside the caller's transaction.
class RecipeCostingRun {
public:
    RecipeCostingRun(db::Database database, QString& strVisited);

    // Reads the rows of every recipe item and every recipe line, in two statements.
    void preloadAll();
    // The recipe items read by preloadAll, in record-number order.
    const std::vector<qint32>& preloadedRecipes() const { return m_preloadedRecipes; }

    bool isVisited(qint32 recipe) const { return m_visited.contains(recipe); }
    // Costs the recipe and its sub-recipes that this run has not met yet.
    void cost(qint32 recipe);

    RecipeCostingResult& result() { return m_result; }

private:
    using Bases = std::array<double, 3>; // last cost, periodic, perpetual

    // What the costing reads of a recipe item's own row.
    struct RecipeRow {
        Value useUnit;
        Value prodYieldPercent;
        Value useMeasure;
        Value totalWeight;
        Value totalVolume;
        Value servings;
        std::array<Value, 3> useUnitCosts;
    };
    // What it reads of a line and its ingredient.
    struct Line {
        Value ingredient;
        Value ingredientType;
        Value lcdToUse;
        Value measure;
        std::array<Value, 3> costs;
        Value weight;
        Value volume;
        Value count;
    };
    struct Recipe {
        RecipeRow row;
        std::vector<Line> lines;
    };
    // A recipe being costed, waiting while the sub-recipe of its current line is.
    struct Frame {
        qint32 recipe = 0;
        std::shared_ptr<const Recipe> data;
        std::size_t next = 0;
        Bases sums{};
        std::optional<RecipeCostingProblem> failure;
    };

    void visit(qint32 recipe);
    // Pushes a frame for the recipe; a recipe that cannot be read is reported instead.
    void open(qint32 recipe);
    std::shared_ptr<const Recipe> load(qint32 recipe);
    // Adds one line to the frame's sums, or notes the frame's failure.
    void addLine(Frame& frame, const Line& line);
    void finish(Frame& frame);
    std::optional<double> useUnitConversion(const Value& useUnit);
    void write(qint32 recipe, const Bases& batch, const std::optional<Bases>& perUseUnit);
    // The ingredient is a recipe waiting on the path: the loop from it to the current recipe.
    void reportCycle(qint32 ingredient);
    static RecipeCostingProblem failureOf(qint32 recipe, const RuntimeError& error);

    db::Database m_database;
    QString& m_visitedText;
    QSet<qint32> m_visited;
    std::vector<Frame> m_path;
    // Costs per use unit that this run wrote (or left as they were) for the recipes it costed.
    std::unordered_map<qint32, std::array<Value, 3>> m_written;
    bool m_preloaded = false;
    std::vector<qint32> m_preloadedRecipes;
    std::unordered_map<qint32, std::shared_ptr<const Recipe>> m_recipes;
    QHash<QString, std::optional<Value>> m_useUnits;
    db::Recordset m_items; // table, "Record Number"
    RecipeCostingResult m_result;
};

} // namespace vesk::recipes

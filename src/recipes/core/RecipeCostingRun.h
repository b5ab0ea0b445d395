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
#include "recipes/core/VisitedRecipes.h"

namespace vesk::recipes {

// One costing of recipes over their sub-recipes, shared by the costing of one tree and of the whole
// file. It reads a recipe's row and lines once, when it first needs them (or all of them at once
// after preloadAll), and keeps the costs it has written: a line read before its ingredient was
// recosted takes the ingredient's new costs from there, as a line read afterwards would from the
// database. Runs inside the caller's transaction.
class RecipeCostingRun {
public:
    RecipeCostingRun(db::Database database, VisitedRecipes& visited);

    // Reads every item and every recipe line, in two statements, and keeps the costs to write until
    // writePending: written in record-number order through one cursor, they cost a fraction of
    // what one statement per recipe does.
    void preloadAll();
    // Writes the costs kept by a run that preloaded; an error ends the run (the caller rolls back).
    void writePending();
    // The recipe items (types 2 to 4) read by preloadAll, in record-number order.
    const std::vector<qint32>& preloadedRecipes() const { return m_preloadedRecipes; }

    bool isVisited(qint32 recipe) const { return m_visited.contains(recipe); }
    // Costs the recipe and its sub-recipes that this run has not met yet.
    void cost(qint32 recipe);

    RecipeCostingResult& result() { return m_result; }

    // A number field as read, Null kept apart: using a Null raises Invalid use of Null, as the
    // arithmetic on the field always did, while a comparison with it is simply not met.
    class Number {
    public:
        Number() = default;
        explicit Number(const Value& field) : m_null(field.isNull()), m_value(m_null ? 0 : field.toDouble())
        {
        }
        double get() const
        {
            if (m_null)
                errors::raise(errors::InvalidUseOfNull);
            return m_value;
        }
        bool isPositive() const { return !m_null && m_value > 0; }
        bool isNull() const { return m_null; }

    private:
        bool m_null = true;
        double m_value = 0;
    };

private:
    using Bases = std::array<double, 3>; // last cost, periodic, perpetual
    using BaseFields = std::array<Number, 3>;

    // What a line reads of its ingredient's row.
    struct Ingredient {
        bool isRecipe = false; // types 2 to 4
        QChar measure;         // "W", "V" or "U"; any other letter counts nothing
        Number lcdToUse;
        BaseFields costs;
    };
    struct Line {
        qint32 ingredient = 0;
        bool ingredientFound = false;
        std::array<Number, 3> quantities; // weight, volume, count
    };
    // What the costing reads of a recipe item's own row.
    struct RecipeRow {
        Value useUnit;
        Value prodYieldPercent;
        Value useMeasure;
        Value totalWeight;
        Value totalVolume;
        Value servings;
        BaseFields useUnitCosts;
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
    VisitedRecipes& m_visited;
    std::vector<Frame> m_path;
    // Costs per use unit that this run wrote (or left as they were) for the recipes it costed.
    std::unordered_map<qint32, BaseFields> m_written;
    std::vector<qint32> m_preloadedRecipes;
    bool m_writeAtEnd = false;
    struct PendingWrite {
        Bases batch;
        std::optional<Bases> perUseUnit;
    };
    std::unordered_map<qint32, PendingWrite> m_pending;
    std::unordered_map<qint32, std::shared_ptr<const Recipe>> m_recipes;
    std::unordered_map<qint32, Ingredient> m_ingredients;
    QHash<QString, std::optional<Value>> m_useUnits;
    RecipeCostingResult m_result;
};

} // namespace vesk::recipes

#pragma once

#include <vector>

#include <QString>

#include "platform/runtime/Progress.h"
#include "recipes/core/VisitedRecipes.h"

namespace vesk::db {
class Database;
}

namespace vesk::recipes {

// Something that kept one recipe of a costing from being costed as it should.
struct RecipeCostingProblem {
    enum class Kind {
        // The recipe uses itself through its sub-recipes; that inner use read the recipe's costs as
        // they were stored, and the recursion went no further.
        Cycle,
        // Its use unit has no `Use Units` row: its batch costs were written, its costs per use unit
        // set to 0.
        UseUnitMissing,
        // An error stopped its costing: its costs are as they were. The other recipes of the tree
        // were costed, a recipe using it with its stored costs.
        Failed
    };
    Kind kind = Kind::Failed;
    qint32 recipe = 0;
    std::vector<qint32> cycle; // Cycle: the recipes from `recipe` round to `recipe` again
    int errorNumber = 0;       // Failed: the error's number
    QString description;       // Failed: the error's text; UseUnitMissing: the use unit's name
};

struct RecipeCostingResult {
    ProcessOutcome outcome = ProcessOutcome::Done;
    std::vector<qint32> costed; // the recipes whose costs were written, in the order written
    std::vector<RecipeCostingProblem> problems;
    QString failure; // Failed: the error that ended the run; nothing was written
};

// Recomputes the costs of one recipe item from its ingredient lines, after recosting each ingredient
// that is itself a recipe (types 2 to 4) the same way, depth first in line order, so a whole tree of
// sub-recipes is brought up to date. On each of the three bases (last cost, periodic and perpetual
// weighted average) the batch cost, the sum over the lines of the ingredient's cost per use unit
// divided by its `Ing LCD-2-Use Conv` times the line's LCD quantity of the ingredient's measure, goes
// into `Pur Unit Cost`, `Pur Unit Cost Prd` and `Pur Unit Cost Ppt`, and the cost of one use unit
// after the yield into `Ing LCD Cost`, `Ing LCD Prd Cost` and `Ing LCD Ppt Cost`. A recipe without
// lines costs 0.
//
// `strVisited` holds the number of every recipe met, each followed by ";" ("12;7;"): a recipe in it is
// not costed again, so callers pass an empty text, and a recipe shared by several sub-recipes is costed
// once. A problem with one recipe (a cycle, an error) is reported in the result and leaves the others
// costed. The writes are one transaction (nested in the caller's, when there is one); an error
// outside the costing of a recipe, such as the commit, is raised.
RecipeCostingResult CostRecipe(db::Database& database, qint32 lngRecipeItemNumber, QString& strVisited);
// The same with the recipes met kept as a set, for a caller that costs many recipes in a row.
RecipeCostingResult CostRecipe(db::Database& database, qint32 lngRecipeItemNumber, VisitedRecipes& visited);

// Costs every recipe item (types 2 to 4) of the file in record-number order, each once and every
// sub-recipe before the recipes that use it: the same as costing them one after the other with one
// visited list, in a fraction of the time (the file is read in two statements). One transaction: a
// stop, between recipes, leaves every cost as it was (Stopped), as does an error that ends the run
// (Failed); problems of single recipes are reported as CostRecipe reports them.
RecipeCostingResult CostAllRecipes(db::Database& database, Progress& progress);

} // namespace vesk::recipes

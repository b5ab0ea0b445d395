/*
 * Puts a costing run inside one database transaction and hands back its result. The single-recipe
 * calls commit once the tree is costed and let an error outside a recipe's own costing pass to the
 * caller. The call for all recipes loads the items and lines first, costs them while the new costs
 * are held in memory, writes those together just before the commit, and turns an error into a
 * Failed result.
 */
#include "recipes/core/RecipeCosting.h"

#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "recipes/core/RecipeCostingRun.h"

namespace vesk::recipes {

RecipeCostingResult CostRecipe(db::Database& database, qint32 lngRecipeItemNumber, QString& strVisited)
{
    VisitedRecipes visited(strVisited);
    RecipeCostingResult result = CostRecipe(database, lngRecipeItemNumber, visited);
    strVisited = visited.text();
    return result;
}

RecipeCostingResult CostRecipe(db::Database& database, qint32 lngRecipeItemNumber, VisitedRecipes& visited)
{
    db::Transaction transaction(database);
    RecipeCostingRun run(database, visited);
    run.cost(lngRecipeItemNumber);
    transaction.commit();
    return std::move(run.result());
}

RecipeCostingResult CostAllRecipes(db::Database& database, Progress& progress)
{
    const QString caption = QStringLiteral("Recosting Recipes");
    RecipeCostingResult result;
    bool shown = false;
    try {
        db::Transaction transaction(database);
        VisitedRecipes visited;
        RecipeCostingRun run(database, visited);
        run.preloadAll();
        const std::vector<qint32>& recipes = run.preloadedRecipes();
        progress.begin(caption, QString(), int(recipes.size()));
        // Set only after begin(), so that an error while preloading does not end a progress
        // display that was never begun.
        shown = true;
        for (qint32 recipe : recipes) {
            if (progress.stopRequested()) {
                // The early return passes by the end() at the bottom, so the display is closed
                // here.
                progress.end();
                result.outcome = ProcessOutcome::Stopped;
                return result;
            }
            if (!run.isVisited(recipe)) {
                progress.setLines(caption, QStringLiteral("Item #") + QString::number(recipe));
                run.cost(recipe);
            }
            progress.step();
        }
        run.writePending();
        transaction.commit();
        result = std::move(run.result());
    } catch (const RuntimeError& error) {
        result = {};
        result.outcome = ProcessOutcome::Failed;
        result.failure = error.description();
    }
    if (shown)
        progress.end();
    return result;
}

} // namespace vesk::recipes

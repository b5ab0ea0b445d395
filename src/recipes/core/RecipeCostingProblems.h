#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "recipes/core/RecipeCosting.h"

namespace vesk::db {
class Database;
}

namespace vesk::recipes {

// Adds the problems of `more` to `problems`, each recipe's problem of one kind once: posting costs a
// recipe again for every line that needs it, and would otherwise report it as often.
void collectRecipeCostingProblems(std::vector<RecipeCostingProblem>& problems,
                                  const std::vector<RecipeCostingProblem>& more);

// What keeps the costs per use unit of a recipe from being worked out when its use unit `useUnit` names
// no measure: "its use unit 'Bowl' is not one of the measures", or "it has no use unit" when the name is
// empty. The costing's problem lines and the recipe window's costing panels give the reason in these words.
QString missingUseUnitReason(const QString& useUnit);

// One line per problem as the user reads it, the recipe by its name and what went wrong:
// "'Sauce': its costs were left as they were (3021: No current record.)". A recipe no longer on file
// is named by its number.
QStringList describeRecipeCostingProblems(db::Database& company,
                                          const std::vector<RecipeCostingProblem>& problems);

} // namespace vesk::recipes

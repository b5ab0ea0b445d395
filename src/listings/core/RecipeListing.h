#pragma once

#include <QString>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}
namespace vesk::shell {
struct NumberFormats;
}

// The recipe printout: recipes costed and written as 75-column text lines into [Report Text].
namespace vesk::listings {

enum RecipeListingOption {
    // N1: which recipes.
    PrintCurrentRecipe = 0,
    PrintSelectedRecipes = 1,
};

struct RecipeListingRequest {
    qint32 setupNumber = 0;
    // The caller's current recipe item's record number as text; empty when it has none.
    QString currentRecipe{};
    DateTime today = DateTime::today();
};

struct RecipeListingResult {
    // Failed: refused with a message, nothing to show. Stopped: the user stopped the run; the recipes
    // written until then are in [Report Text], as are a finished run's.
    ProcessOutcome outcome = ProcessOutcome::Done;
    qint64 recipesPrinted = 0;
};

// Runs the recipe printing setup: the current recipe, or the recipes of its recipe set in the order of
// N2 ("~MARKALL": every recipe item) whose report class is in its report class set; each is costed
// (its lines and its item's costs are stored, also when its page is then left out) and written as the
// setup's options ask. A run over recipes tells how many it printed, or that it was stopped; a refused
// run says why. Lines and costs are stored in one transaction.
RecipeListingResult PrintRecipeListing(db::Database& company, const shell::NumberFormats& formats,
                                       const RecipeListingRequest& request, Progress& progress);

} // namespace vesk::listings

#pragma once

#include <unordered_map>
#include <vector>

#include <QtGlobal>

#include "recipes/core/ActivityRecord.h"

namespace vesk::posting {

struct PostingContext;

// One ingredient to deplete for the list being posted.
struct Depletion {
    qint32 item = 0;              // the ingredient's `Record Number`
    qint32 transactionNumber = 0; // the `Line Number` of the line whose explosion first queued it
    double quantity = 0;          // summed over every line of the list that uses the ingredient
};

// The ingredient depletions of one list, kept in memory for the list's posting: one record per
// ingredient, in the order the ingredients were first met. Unlike a work file beside the program it
// needs no writable folder and leaves nothing behind when a run fails, and it has no limit on the
// number of ingredients.
class DepletionQueue {
public:
    // Adds a quantity for an ingredient: a new record for an ingredient not queued yet, otherwise
    // the quantity goes onto its record, whose line number stays that of the first line.
    void add(qint32 item, qint32 transactionNumber, double quantity);
    bool empty() const { return m_records.empty(); }
    const std::vector<Depletion>& records() const { return m_records; }
    void clear();

private:
    std::vector<Depletion> m_records;
    std::unordered_map<qint32, std::size_t> m_byItem;
};

// Whether the record's item is a recipe with lines: the `Recipes` table on its "Ingredient" index,
// sought at (item, 0), stands on a line of that item.
bool HasRecipeLines(PostingContext& context, const recipes::ActivityRecord& udtActivity);

// Queues the depletion of the ingredients of the record's recipe for a quantity of it. Recipes are not
// exploded yet: a sale, waste, transfer or production of a recipe item writes its own record and
// queues nothing.
void ExplodeRecipe(PostingContext& context, const recipes::ActivityRecord& udtActivity, double dblQuantity,
                   int intMeasurePosition);

// Writes the queued depletions as DE records of their ingredients; called when the queue holds any.
void PostDepletions(PostingContext& context);

} // namespace vesk::posting

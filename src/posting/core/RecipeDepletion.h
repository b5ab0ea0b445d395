#pragma once

#include <unordered_map>
#include <vector>

#include <QtGlobal>

#include "recipes/core/ActivityRecord.h"

namespace vesk::posting {

struct PostingContext;

// What one line of a list uses up of an ingredient.
struct LineDepletion {
    qint32 lineNumber = 0;
    double quantity = 0;
};

// One ingredient to deplete for the list being posted.
struct Depletion {
    qint32 item = 0;              // the ingredient's `Record Number`
    qint32 transactionNumber = 0; // the `Line Number` of the line whose explosion first queued it
    double quantity = 0;          // in the ingredient's use units, summed over the lines that use it
    bool rollUp = false;          // the depletions of a group's members, counted again on its proxy
    // On a proxy's record, the members whose depletions were added to it, and how much of its quantity
    // they are: it is worth what their records are worth.
    std::vector<qint32> members{};
    double membersQuantity = 0;
    // The line that uses up most of it (the greatest quantity either way), which a depletion worth more
    // than an amount can hold names; and the line that added to it last, summed as it is exploded.
    LineDepletion most{};
    LineDepletion latest{};
};

// What an explosion reads of an item of `Items`: the fields a posting never writes, so that they are
// read once a list however many of its recipes use the item.
struct ExplodedItem {
    bool onFile = false;
    qint16 type = 0;
    // The position of its use measure in "WVU" less one: 0 weight, 1 volume, 2 count.
    int measure = 2;
    // Its `Ing LCD-2-Use Conv`, 1 for 0.
    double lcdToUse = 1;
    // Its `Wgt`, `Vol` and `Unit LCD To Stk Conv`.
    double lcdToStock[3] = {0, 0, 0};
    // As a recipe: the total its quantity is divided by (1 for 0), and its production yield factor.
    double divisor = 1;
    double yieldFactor = 1;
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
    // Adds a group member's depletion to its group's proxy under the line number given: onto the
    // proxy's record of that line number when there is one (the proxy's own depletion, or an earlier
    // roll-up), otherwise as a new record. The proxy's own depletion of another line keeps its record.
    void addRollUp(qint32 proxy, qint32 transactionNumber, qint32 member, double quantity);
    bool empty() const { return m_records.empty(); }
    const std::vector<Depletion>& records() const { return m_records; }
    // What the list's explosions have read of their items, by item.
    std::unordered_map<qint32, ExplodedItem>& explodedItems() { return m_explodedItems; }
    void clear();

private:
    std::vector<Depletion> m_records;
    std::unordered_map<qint32, std::size_t> m_byItem;
    std::unordered_map<qint32, ExplodedItem> m_explodedItems;
};

// Whether the item is a recipe with lines: the `Recipes` table on its "Ingredient" index, sought at
// (item, 0), stands on a line of that item.
bool HasRecipeLines(PostingContext& context, qint32 item);
bool HasRecipeLines(PostingContext& context, const recipes::ActivityRecord& udtActivity);

// Queues the depletion of the ingredients of the record's recipe item for a quantity of it, under the
// record's line number, through its sub-recipes: a for-sale menu item or non-stock batch (types 2 and 3) with
// lines is exploded in turn, every other ingredient is depleted in its use units. The quantity goes through
// the recipe's divisor (its total weight, volume or servings by its use measure; 1 for types 2 and 4, and for
// a total of 0) and, for a non-stock batch, its production yield. Only lines whose `Local Active Status` is
// Null or begins with "1" or "A" count; an ingredient missing from `Items` is passed over. A recipe met again
// inside its own explosion adds nothing there. `intMeasurePosition` is not used. What it reads of an item in
// `Items` (its type, measure, conversions, recipe totals and yield) is read once a list; the `Items` table
// may be left anywhere.
void ExplodeRecipe(PostingContext& context, const recipes::ActivityRecord& udtActivity, double dblQuantity,
                   int intMeasurePosition);

// Writes the queued depletions as DE records of their ingredients at the list's posting time, after
// rolling the depletions of group members up to their group's proxy (a member keeps its own); called
// when the queue holds any. Each is converted to purchase units and valued at the ingredient's last
// cost, a proxy's roll-up at what its members' records are worth (its own depletion beside them at its
// last cost); the ingredient's perpetual balances go down by it and the change is carried through its
// later records. In a repost a depletion goes onto the list's DE record of its item when there is one: the
// item's first at the list's posting time, or for a roll-up the proxy's last. An amount beyond the
// currency range raises PostingOverflow naming the ingredient and the line that uses up most of it.
void PostDepletions(PostingContext& context);

} // namespace vesk::posting

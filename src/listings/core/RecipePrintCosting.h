#pragma once

#include <array>
#include <optional>

#include <QString>

#include "platform/db/Recordset.h"

namespace vesk::db {
class Database;
}
namespace vesk::shell {
struct NumberFormats;
}

// The costing of one recipe for its printout, on the recipe window's arithmetic: the lines' working
// costs and extensions on the printout's cost method, the recipe item's costs on all three bases, and
// the figures of its cost block.
namespace vesk::listings {

struct RecipePrintCosting {
    // False: the recipe has no lines; nothing was written and no figure is set.
    bool costed = false;
    // The recipe's cost on each basis (last cost, periodic, perpetual), as written into its batch
    // costs.
    std::array<double, 3> batchCosts{};

    // Batches (types 3 and 4): the cost of the batch, and of one use unit ("--" when the recipe's
    // totals cannot give it; unset for a measure other than W, V and U).
    std::optional<QString> batchCost;
    std::optional<QString> useUnitCost;
    // Other items: the recipe's cost, its share of the selling price (unset when the price is not above
    // 0) and the low or high cost warning ("" for none).
    std::optional<QString> recipeCost;
    std::optional<double> costRatio;
    QString costWarning;
    // Items measured by weight or volume: the use units the recipe yields, "--" when its use unit has
    // no conversion.
    std::optional<QString> useUnitsPerBatch;
    // The recipe's lines (RecipeQuery rows in line order) as just costed, standing after the last.
    db::Recordset lines;
};

// Costs the recipe of the item `recipe` on its lines: each line's `Temp Cost` from its ingredient's cost
// on the method (0 last cost, 1 periodic, 2 perpetual average; another keeps the working costs), its
// `Extension`, then the item's costs per use unit and batch costs on all three bases. One level: an
// ingredient that is a recipe counts at the costs its item holds. A line whose extension overflowed
// makes every printed total "Overflow" rather than a sum that leaves it out.
RecipePrintCosting CostRecipeForPrint(db::Database& company, const shell::NumberFormats& formats,
                                      qint32 recipe, int costMethod);

} // namespace vesk::listings

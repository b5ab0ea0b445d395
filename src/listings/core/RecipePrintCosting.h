#pragma once

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QHash>
#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "recipes/core/RecipeRecalculation.h"

namespace vesk::shell {
struct NumberFormats;
}

// The costing of the recipes of a printout, on the recipe window's arithmetic: each line's working cost
// and extension on the printout's cost method, the recipe item's costs on all three bases, and the
// figures of its cost block.
namespace vesk::listings {

// An ingredient line as the printout prints it, after its costing.
struct PrintedRecipeLine {
    Value itemName;
    Value recordNumber;
    QString tempCost;
    Value useAbbreviation;
    Value measure;
    Value portion;
    QString extension;
};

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
    // The recipe's lines in line order, as costed.
    std::vector<PrintedRecipeLine> lines;
};

// Costs the recipes of one printout, one after the other: each line's `Temp Cost` from its ingredient's
// cost on the method (0 last cost, 1 periodic, 2 perpetual average; another keeps the working costs), its
// `Extension`, then the item's costs per use unit and batch costs on all three bases. One level: an
// ingredient that is a recipe counts at the costs its item holds, or was given by this printout. A line
// whose extension overflowed makes every printed total "Overflow" rather than a sum that leaves it
// out. Every cost of the page (batch cost, use-unit cost, recipe cost and its share of the price) is the
// recipe's cost on the method, the one written into its item; the lines' extensions only show the lines. The
// recipe lines are read when the first recipe is costed.
class RecipePrintCoster {
public:
    RecipePrintCoster(db::Database company, const shell::NumberFormats& formats);
    // Costs the recipe of the item row on which `item` stands (its record number, use unit, yield,
    // servings, measure, type, price and cost percents are read there).
    RecipePrintCosting cost(const db::Recordset& item, int costMethod);

private:
    // Where a recipe's lines stand in the lines' snapshot, one after the other.
    struct LineRange {
        qint64 first = 0;
        qint64 count = 0;
    };
    void open();
    void storeLine(const Value& row, const recipes::RecipeLineInput& line);
    double useUnitConversion(const Value& useUnit);
    QString tempCostText(const Value& cost);

    db::Database m_company;
    const shell::NumberFormats& m_formats;
    db::Recordset m_lineRows; // every recipe line with its ingredient, by recipe and line number
    std::unordered_map<qint32, LineRange> m_recipeLines;
    // The costs per use unit (last cost, periodic, perpetual) written for the recipes costed so far.
    std::unordered_map<qint32, std::array<double, 3>> m_written;
    QHash<QString, double> m_useUnits;
    QHash<double, QString> m_tempCosts;
};

// The statement the printout reads every recipe line with, read once for the whole printout: the
// stored `RecipeQuery`'s rows, with the columns of it that costing reads under their names there, and
// each line's own row number ([Line Row]), by which its costs are written back (the stored query gives
// none, and two lines may share a line number). A test holds it to the stored query's join.
QString recipeLinesStatement();

// One recipe costed on its own: nothing when the item is not on file.
RecipePrintCosting CostRecipeForPrint(db::Database& company, const shell::NumberFormats& formats,
                                      qint32 recipe, int costMethod);

} // namespace vesk::listings

#pragma once

#include <optional>

#include <QHash>
#include <QString>

#include "listings/core/RecipePrintCosting.h"
#include "listings/core/TextReport.h"
#include "platform/db/Database.h"
#include "platform/runtime/DateTime.h"

namespace vesk::db {
class Recordset;
}
namespace vesk::shell {
struct NumberFormats;
}

// The pages of a recipe printout: each recipe costed and written as 75-column text lines, with its
// heading, cost block, suggested prices, ingredients and preparation text as its setup asks.
namespace vesk::listings {

class ReportClassFilter;

// The options of a recipe printing setup (a `General Setups` row of type "RecipeList", or the recipe
// window's "Recipe Print Immediate" row) that shape a recipe's page.
struct RecipePageOptions {
    // N3: which menu items are printed (0 all; 1 above the maximum cost, 2 above the target cost, 3 below
    // the minimum cost, 4 outside the minimum and maximum; 1 to 4 print no batches), and N4 the margin in
    // cost percentage points (nothing: no menu item is refused).
    int costFilter = 0;
    std::optional<double> margin;
    bool newPagePerRecipe = false; // N6
    bool suggestedPrices = false;  // N9
    bool ingredients = false;      // N10
    bool costs = false;            // N11
    bool preparation = false;      // N12
    int costMethod = 0;            // N13
};

RecipePageOptions recipePageOptions(const db::Recordset& setup);

class RecipePrintout {
public:
    // Empties [Report Text].
    RecipePrintout(db::Database company, const shell::NumberFormats& formats,
                   const RecipePageOptions& options, const DateTime& today);

    // The first page's heading.
    void start();
    // Costs and writes the recipe of the item on which `recipe` stands (a row of the listing queries),
    // unless its report class is not one of `classes` (nothing: every class) or the cost filter refuses
    // it; a refused recipe is costed all the same, and writes nothing. Answers whether it was written.
    bool writeRecipe(const db::Recordset& recipe, const ReportClassFilter* classes);
    // Stores the lines written so far.
    void finish() { m_report.finish(); }

    qint64 recipesPrinted() const { return m_printed; }

private:
    bool refusedByCost(const db::Recordset& recipe, std::optional<double> costRatio) const;
    void startNewPage();
    void writeHeading(const db::Recordset& recipe);
    void writeCosts(const db::Recordset& recipe, const RecipePrintCosting& costing);
    void writeSuggestedPrices(const db::Recordset& recipe, const RecipePrintCosting& costing);
    void writeIngredients(const RecipePrintCosting& costing);
    void writePreparation(const db::Recordset& recipe);
    QString costPerUseUnit(const QString& tempCost);

    db::Database m_company;
    const shell::NumberFormats& m_formats;
    RecipePageOptions m_options;
    QString m_day; // today as the page titles show it
    TextReport m_report;
    RecipePrintCoster m_coster;
    qint64 m_printed = 0;
    QHash<QString, QString> m_costsPerUseUnit; // by Temp Cost
};

} // namespace vesk::listings

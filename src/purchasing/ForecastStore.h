#pragma once

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include <QString>

namespace vesk::db {
class Database;
}

namespace vesk::purchasing {

// The forecasts of one forecast run, kept while the run adds to them and written into the items'
// `Standard Cost` (the purchasing forecast, in purchase units, not a cost) at its end, with the
// defaults the recipe explosion gave to empty yields and recipe totals.
class ForecastStore {
public:
    explicit ForecastStore(db::Database& company);

    // Adds purchase units to an item's forecast.
    void add(qint32 item, double quantity);

    // Adds the ingredients of `dblQuantity` units of a recipe item (sale or batch units) to their
    // forecasts, through its sub-recipes: a stock ingredient (types 0, 1) gets its purchase units
    // after its yield; a menu item (2) used as an ingredient passes its quantity on to its own
    // recipe; a batch (3, 4) gets the batches its portions take, each portion over what one batch
    // makes (a weight or volume recipe's total after its production yield, a count recipe's
    // servings), and passes them on. A recipe met again inside itself goes no deeper, so recipes that
    // contain themselves end; a recipe used twice side by side is exploded each time. A line whose
    // ingredient lacks a use conversion, a measure or an `Items` row, and financial ingredients, add
    // nothing. An empty or 0 yield counts 100 and an empty or 0 recipe total 1, and is stored so.
    void ExplodeForecastRecipe(qint32 lngRecipeItem, double dblQuantity);

    // Writes every forecast, after the caller set all of them to 0.
    void store();

    bool isEmpty() const { return m_additions.empty(); }

private:
    struct Ingredient {
        bool found = false;
        int fileType = 0;
        QString measure;
        double stockPerPurchase = 1;
        double usePerStock = 1;
        double useLcdConversion = 0;
        double lcdToUse = 0;
        double yieldPercent = 0;
        double productionYield = 0;
        double totalWeight = 0;
        double totalVolume = 0;
        double servings = 0;
    };
    struct RecipeLine {
        qint32 ingredient = 0;
        double weight = 0;
        double volume = 0;
        double units = 0;
    };

    Ingredient& ingredient(qint32 item);
    const std::vector<RecipeLine>& recipe(qint32 item);
    // Replaces an empty or 0 value by its default and remembers to store it.
    double defaulted(qint32 item, double& value, const char16_t* field, double fallback);
    void explode(qint32 recipeItem, double quantity);
    // The LCD units of the batch's measure that one batch makes, the quantity its stock conversion and
    // its use cost stand for: 5 oz of a 295 oz pork roast at a yield of 55 % is 5 / 162.25 of a batch.
    double batchSize(qint32 item, Ingredient& batch);

    db::Database& m_company;
    std::unordered_map<qint32, Ingredient> m_ingredients;
    std::unordered_map<qint32, std::vector<RecipeLine>> m_recipes;
    std::map<qint32, double> m_additions;
    std::map<qint32, std::map<QString, double>> m_defaults;
    // The recipes on the way down to the one being exploded.
    std::set<qint32> m_path;
};

} // namespace vesk::purchasing

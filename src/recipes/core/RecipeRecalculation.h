#pragma once

#include <optional>

#include <QString>
#include <QStringView>

#include "platform/runtime/Value.h"

namespace vesk::db {
class Recordset;
}

// The arithmetic of the recipe window's recalculation: the working cost and the cost of each line,
// the totals of a recipe's lines, the cost of one use unit of the finished recipe and the menu item's
// cost warning. The window shows what these work out; nothing here touches a control.
namespace vesk::recipes {

// A cost or a line cost as the recipe lines keep them: four decimals, no digit before the point below
// 1 (".5000").
QString fourDecimals(double number);

// The working cost of a line (`Temp Cost`) from the ingredient's cost on the chosen basis: four
// decimals, cut to the field's 12 characters; a cost not set counts as 0.
QString tempCostText(const Value& cost);

// The cost of a line: its working cost per use unit divided by the ingredient's LCD units per use unit,
// times the line's LCD quantity, with four decimals; "Overflow" when that text would not fit in 12
// characters.
QString lineExtensionText(double tempCost, double lcdPerUseUnit, double quantity);

// What the walk over a recipe's lines adds up.
struct RecipeTotals {
    qint32 lines = 0;
    double weight = 0;   // LCD units of the costed weight lines
    double volume = 0;   // LCD units of the costed volume lines
    double lastCost = 0; // the lines' cost on each basis, from the ingredients' own costs
    double periodic = 0;
    double perpetual = 0;
    double extensions = 0; // the sum of the lines' Extension texts, by the chosen basis
    // A line's extension did not fit its text ("Overflow"): the sum leaves it out, so no total is shown.
    bool overflow = false;
};

// The cost bases, in the order of the cost method lists: the ingredient field each line costs by.
enum class CostBasis { LastCost = 0, Periodic = 1, Perpetual = 2 };
QStringView ingredientCostField(CostBasis basis);

// The recipe's cost on a cost method of the lists (0 last cost, 1 periodic, 2 perpetual): its lines at
// the ingredients' full costs, the cost its sales are costed at, which every cost shown for the recipe
// takes. The lines' extensions, at their four-place working costs, only show each line: their sum can
// stray a cent from it. Another method has no cost but the sum of the extensions.
double recipeCost(const RecipeTotals& totals, int costMethod);

// Walks `lines` (RecipeQuery rows of one recipe in Line Number order) from the first: numbers them 1 to n
// in `Actual Line Number`, gives every costed line (an ingredient with LCD units per use unit and a
// measure letter W, V or U) its `Extension` from its `Temp Cost`, stores each line as it goes and
// totals them. A line that is not costed keeps its Extension, which still counts. Errors are raised;
// the lines stored before stay stored.
RecipeTotals WalkRecipeLines(db::Recordset& lines);

// One line of a recipe as the walk reads it: its own texts and quantities, and its ingredient's.
struct RecipeLineInput {
    Value tempCost;  // the line's working cost per use unit
    Value extension; // its cost as stored
    Value lcdPerUseUnit;
    Value measure;
    Value weight, volume, count;
    Value lastCost, periodic, perpetual; // the ingredient's costs per use unit
};
// Adds one line to the totals and answers its `Extension`: worked out from its working cost for a
// costed line, the stored one for a line that is not.
QString addRecipeLine(RecipeTotals& totals, const RecipeLineInput& line);

// The yield factor of a yield percent: the percent / 100, and 1 for a yield of 0.
double yieldFactor(double yieldPercent);

// The cost of one use unit of the finished recipe on each basis.
struct UseUnitCosts {
    double lastCost = 0;
    double periodic = 0;
    double perpetual = 0;
};
// By the recipe's measure: a weight or volume recipe divides its cost by the use units it yields (its
// total LCD units / `lcdPerUseUnit` × yield), a unit recipe by its servings times `lcdPerUseUnit`; a
// total or a servings count of 0 gives 0. Another measure letter gives nothing.
std::optional<UseUnitCosts> recipeUseUnitCosts(QStringView measure, const RecipeTotals& totals,
                                               double lcdPerUseUnit, double yield, double servings);

// The LCD units of one batch of a recipe as its stock is kept (`Wgt LCD To Stk Conv`, `Vol LCD To Stk
// Conv`): a weight or volume recipe's total after its production yield, the quantity its use units are
// costed over, so that a portion takes the share of the batch it is costed at (295 oz of raw pork
// roasted at a yield of 55 % make a batch of 162.25 oz). A unit recipe's yield applies to nothing: its
// totals stand as they are.
double lcdPerBatch(QStringView measure, double total, double yield);

// What the menu item's warning panel shows for a cost percent.
enum class CostWarning {
    Unchanged, // the cost percent equals the minimum or maximum: the panel keeps what it showed
    Low,       // "LOW COST!" on yellow
    High,      // "HIGH COST!" on red
    Normal     // "--" in the button face colour
};
// The three tests in order, each overriding the one before: below the minimum, above the maximum, and
// a price of 0 or a percent strictly between them.
CostWarning menuCostWarning(double minimum, double maximum, double costPercent, double price);

// The use cost a batch shows: its cost divided by the use units it yields, nothing ("-- ") when a
// divisor is not above 0.
std::optional<double> batchUseCost(double extensions, double total, double lcdPerUseUnit, double yield);

// One line of the ingredient list that the preparation text takes in: the name from column 1 and the
// portion written over it from column 30, both within 50 columns, trimmed. Null leaves its place blank.
QString prepInsertLine(const Value& itemName, const Value& portion);

} // namespace vesk::recipes

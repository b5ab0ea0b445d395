#include "recipes/core/RecipeCosting.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "CompanyFixture.h"
#include "platform/db/DbError.h"
#include "platform/runtime/RuntimeError.h"
#include "recipes/core/ItemUnitCost.h"
#include "recipes/core/UnitConversion.h"
#include "shell/core/DatabaseBuilder.h"

namespace {

using namespace vesk;
using recipes::CostAllRecipes;
using recipes::CostRecipe;
using recipes::RecipeCostingProblem;
using recipes::RecipeCostingResult;
using Kind = RecipeCostingProblem::Kind;

// The six costs a costing writes: the batch costs, then the costs of one use unit, each on the last
// cost, periodic and perpetual basis.
using Costs = std::array<double, 6>;
const char* const CostFields[] = {"Pur Unit Cost", "Pur Unit Cost Prd", "Pur Unit Cost Ppt",
                                  "Ing LCD Cost",  "Ing LCD Prd Cost",  "Ing LCD Ppt Cost"};
constexpr double Stale = 9.99;

class RecipeCosting : public CompanyTest {
protected:
    // A stock ingredient costing `costs` (last, periodic, perpetual) per use unit of `lcdPerUse` LCD
    // units of the measure.
    qint32 addIngredient(const char* measure, double lcdPerUse, std::array<double, 3> costs,
                         const Fields& changes = {})
    {
        Fields fields{{QStringLiteral("New File Type"), qint16(0)},
                      {QStringLiteral("Use Measure WVU Type"), QString::fromLatin1(measure)},
                      {QStringLiteral("Ing LCD-2-Use Conv"), lcdPerUse},
                      {QStringLiteral("Ing LCD Cost"), costs[0]},
                      {QStringLiteral("Ing LCD Prd Cost"), costs[1]},
                      {QStringLiteral("Ing LCD Ppt Cost"), costs[2]}};
        fields.insert(fields.end(), changes.begin(), changes.end());
        return addItem(fields);
    }

    // A batch used by the ounce, 10 ounces of it, its costs stale until costed.
    qint32 addRecipe(const Fields& changes = {})
    {
        Fields fields{{QStringLiteral("New File Type"), qint16(3)},
                      {QStringLiteral("Use Unit"), QStringLiteral("Ounce")},
                      {QStringLiteral("Use Measure WVU Type"), QStringLiteral("W")},
                      {QStringLiteral("Ing LCD-2-Use Conv"), 1.0},
                      {QStringLiteral("Prod Yield Percent"), 100.0f},
                      {QStringLiteral("Recipe Total Wgt LCD"), 10.0},
                      {QStringLiteral("Recipe Total Vol LCD"), 0.0},
                      {QStringLiteral("Recipe Servings"), 0.0f}};
        for (const char* cost : CostFields)
            fields.emplace_back(QString::fromLatin1(cost), Stale);
        fields.insert(fields.end(), changes.begin(), changes.end());
        return addItem(fields);
    }

    // A recipe's totals are its batch costs on the three bases: what it costs to produce now.
    void expectRecipeTotals(qint32 recipe, const Costs& batch)
    {
        db::Recordset row = itemsAt(recipe);
        const char* const totals[] = {"Recipe Ttl Last Cost", "Recipe Ttl PrdWACost", "Recipe Ttl PrpWACost"};
        for (int basis = 0; basis < 3; ++basis)
            EXPECT_DOUBLE_EQ(row.value(QString::fromLatin1(totals[basis])).toDouble(), batch[basis])
                << totals[basis];
    }

    Costs costsOf(qint32 item)
    {
        db::Recordset row = itemsAt(item);
        Costs costs{};
        for (int i = 0; i < 6; ++i)
            costs[i] = row.value(QString::fromLatin1(CostFields[i])).toDouble();
        return costs;
    }

    RecipeCostingResult cost(qint32 recipe)
    {
        QString visited;
        return CostRecipe(company, recipe, visited);
    }
};

void expectCosts(const Costs& actual, const Costs& expected)
{
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << CostFields[i];
}

// A batch of flour worth 20.00 on the last cost (10.00 and 15.00 on the averages): 80 ounces of flour
// at 4.00, 2.00 and 3.00 a pound.
struct BatchCase {
    const char* name;
    CompanyTest::Fields recipe;
    Costs expected;
};

TEST_F(RecipeCosting, WritesTheBatchCostsAndTheCostOfOneUseUnitAfterTheYield)
{
    const QString useUnit = QStringLiteral("Use Unit");
    const QString measure = QStringLiteral("Use Measure WVU Type");
    const QString yield = QStringLiteral("Prod Yield Percent");
    const QString weight = QStringLiteral("Recipe Total Wgt LCD");
    const QString volume = QStringLiteral("Recipe Total Vol LCD");
    const QString servings = QStringLiteral("Recipe Servings");
    const QString pound = QStringLiteral("Pound");
    const BatchCase cases[] = {
        // 16 * 20 / (0.8 * 160): a pound of the batch costs 2.50.
        {"a pound after a yield of 80",
         {{useUnit, pound}, {yield, 80.0f}, {weight, 160.0}},
         {20, 10, 15, 2.5, 1.25, 1.875}},
        {"a yield of 0 is the whole batch",
         {{useUnit, pound}, {yield, 0.0f}, {weight, 160.0}},
         {20, 10, 15, 2, 1, 1.5}},
        {"no yield is the whole batch",
         {{useUnit, pound}, {yield, Value::null()}, {weight, 160.0}},
         {20, 10, 15, 2, 1, 1.5}},
        {"a yield of 50 doubles the cost",
         {{useUnit, pound}, {yield, 50.0f}, {weight, 160.0}},
         {20, 10, 15, 4, 2, 3}},
        {"a cup of a volume batch",
         {{useUnit, QStringLiteral("Cup")}, {measure, QStringLiteral("V")}, {yield, 50.0f}, {volume, 40.0}},
         {20, 10, 15, 8, 4, 6}},
        {"a serving of a count batch, yield ignored",
         {{useUnit, QStringLiteral("Unit")},
          {measure, QStringLiteral("U")},
          {yield, 50.0f},
          {servings, 4.0f}},
         {20, 10, 15, 5, 2.5, 3.75}},
        {"no servings",
         {{useUnit, QStringLiteral("Unit")}, {measure, QStringLiteral("U")}, {servings, 0.0f}},
         {20, 10, 15, 0, 0, 0}},
        {"no weight total", {{useUnit, pound}, {weight, 0.0}}, {20, 10, 15, 0, 0, 0}},
        {"no volume total",
         {{useUnit, QStringLiteral("Cup")}, {measure, QStringLiteral("V")}, {volume, 0.0}},
         {20, 10, 15, 0, 0, 0}},
        {"another measure letter keeps the use-unit costs",
         {{measure, QStringLiteral("X")}},
         {20, 10, 15, Stale, Stale, Stale}},
        // The use unit is bound as typed text is quoted: without its outer blanks.
        {"a use unit with blanks around it",
         {{useUnit, QStringLiteral(" Pound ")}, {weight, 160.0}},
         {20, 10, 15, 2, 1, 1.5}},
    };
    const qint32 flour = addIngredient("W", 16, {4, 2, 3});
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 batch = addRecipe(c.recipe);
        addLine(batch, flour, 10000, 80);
        const RecipeCostingResult result = cost(batch);
        EXPECT_TRUE(result.problems.empty());
        EXPECT_EQ(result.costed, std::vector<qint32>{batch});
        expectCosts(costsOf(batch), c.expected);
        expectRecipeTotals(batch, c.expected);
    }
}

struct LineCase {
    const char* name;
    const char* measure;
    Value lcdPerUse;
    double weight;
    double volume;
    double count;
    double batchCost;
};

TEST_F(RecipeCosting, CostsEachLineInTheMeasureOfItsIngredient)
{
    const LineCase cases[] = {
        {"by weight", "W", 16.0, 80, 99, 99, 20},
        {"by volume", "V", 16.0, 99, 80, 99, 20},
        {"by count", "U", 16.0, 99, 99, 80, 20},
        {"no LCD units per use unit", "W", 0.0, 80, 0, 0, 0},
        {"LCD units per use unit left empty", "W", Value::null(), 80, 0, 0, 0},
        {"negative LCD units per use unit", "W", -16.0, 80, 0, 0, 0},
        {"a measure letter that is none", "X", 16.0, 80, 80, 80, 0},
        {"measure letters are capitals", "w", 16.0, 80, 80, 80, 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 ingredient =
            addIngredient(c.measure, 0, {4, 2, 3}, {{QStringLiteral("Ing LCD-2-Use Conv"), c.lcdPerUse}});
        const qint32 batch = addRecipe();
        addLine(batch, ingredient, 10000, c.weight, c.volume, c.count);
        cost(batch);
        EXPECT_NEAR(costsOf(batch)[0], c.batchCost, 1e-12);
    }

    SCOPED_TRACE("a line whose ingredient is gone");
    const qint32 batch = addRecipe();
    addLine(batch, 99999, 10000, 80);
    EXPECT_TRUE(cost(batch).problems.empty());
    EXPECT_EQ(costsOf(batch)[0], 0);
}

// A recipe whose last line was deleted costs nothing: posting would otherwise value and deplete it
// at the costs it had.
TEST_F(RecipeCosting, ARecipeWithoutLinesCostsNothingAndTheLinesThemselvesAreLeftAlone)
{
    const qint32 empty = addRecipe();
    const RecipeCostingResult result = cost(empty);
    EXPECT_EQ(result.costed, std::vector<qint32>{empty});
    EXPECT_TRUE(result.problems.empty());
    expectCosts(costsOf(empty), {0, 0, 0, 0, 0, 0});

    const qint32 batch = addRecipe();
    addLine(batch, addIngredient("W", 1, {0.5, 0.5, 0.5}), 10000, 10);
    company.execute(QStringLiteral("UPDATE Recipes SET [Temp Cost] = '1.0000', [Extension] = 'x', "
                                   "[Actual Line Number] = 7"));
    cost(batch);
    db::Recordset line =
        company.openRecordset(QStringLiteral("SELECT * FROM Recipes"), db::RecordsetType::Snapshot);
    EXPECT_EQ(line.value(u"Temp Cost"), Value(QStringLiteral("1.0000")));
    EXPECT_EQ(line.value(u"Extension"), Value(QStringLiteral("x")));
    EXPECT_EQ(line.value(u"Actual Line Number").toLong(), 7);
    EXPECT_EQ(line.value(u"Weight LCD Quantity").toDouble(), 10);
}

// Sauce (0.50 an ounce) is used by the dressing and by the plate, the dressing by the plate too.
TEST_F(RecipeCosting, CostsEverySubRecipeFirstAndASharedOneOnce)
{
    const qint32 oil = addIngredient("W", 1, {0.5, 0.25, 0.75});
    const qint32 sauce = addRecipe();
    addLine(sauce, oil, 10000, 10);
    const qint32 dressing = addRecipe({{QStringLiteral("New File Type"), qint16(4)}});
    addLine(dressing, sauce, 10000, 4);
    addLine(dressing, oil, 20000, 6);
    const qint32 plate = addRecipe({{QStringLiteral("New File Type"), qint16(2)},
                                    {QStringLiteral("Use Unit"), QStringLiteral("Unit")},
                                    {QStringLiteral("Use Measure WVU Type"), QStringLiteral("U")},
                                    {QStringLiteral("Recipe Servings"), 2.0f}});
    addLine(plate, dressing, 10000, 5);
    addLine(plate, sauce, 20000, 2);

    const RecipeCostingResult result = cost(plate);
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(result.costed, (std::vector<qint32>{sauce, dressing, plate}));
    // Sauce 5.00 a batch, 0.50 an ounce; dressing 4 * 0.50 + 6 * 0.50 = 5.00, 0.50 an ounce; plate
    // 5 * 0.50 + 2 * 0.50 = 3.50, 1.75 a serving.
    expectCosts(costsOf(sauce), {5, 2.5, 7.5, 0.5, 0.25, 0.75});
    expectCosts(costsOf(dressing), {5, 2.5, 7.5, 0.5, 0.25, 0.75});
    expectCosts(costsOf(plate), {3.5, 1.75, 5.25, 1.75, 0.875, 2.625});
}

TEST_F(RecipeCosting, SkipsOnlyTheRecipesInTheVisitedList)
{
    const qint32 batch = addRecipe();
    addLine(batch, addIngredient("W", 1, {0.5, 0.5, 0.5}), 10000, 10);
    const QString number = QString::number(batch);
    for (const QString& others : {QStringLiteral("1") + number + u';', number + QStringLiteral("0;"),
                                  QStringLiteral("7;1") + number + QStringLiteral(";")}) {
        SCOPED_TRACE(others.toStdString());
        setField(batch, QStringLiteral("Pur Unit Cost"), Stale);
        QString visited = others;
        CostRecipe(company, batch, visited);
        EXPECT_EQ(costsOf(batch)[0], 5);
        EXPECT_EQ(visited, others + number + u';');
    }
    setField(batch, QStringLiteral("Pur Unit Cost"), Stale);
    QString visited = QStringLiteral("7;") + number + u';';
    EXPECT_TRUE(CostRecipe(company, batch, visited).costed.empty());
    EXPECT_EQ(costsOf(batch)[0], Stale);
}

// A uses B and B uses A: the inner A is not costed again. B takes A's stored cost, then A takes B's new one.
TEST_F(RecipeCosting, ReportsACycleAndCostsEachOfItsRecipesOnce)
{
    const qint32 oil = addIngredient("W", 1, {0.5, 0.5, 0.5});
    const qint32 a = addRecipe({{QStringLiteral("Ing LCD Cost"), 1.0}});
    const qint32 b = addRecipe();
    addLine(a, b, 10000, 5);
    addLine(b, oil, 10000, 10);
    addLine(b, a, 20000, 2);

    const RecipeCostingResult result = cost(a);
    EXPECT_EQ(result.costed, (std::vector<qint32>{b, a}));
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].kind, Kind::Cycle);
    EXPECT_EQ(result.problems[0].recipe, a);
    EXPECT_EQ(result.problems[0].cycle, (std::vector<qint32>{a, b, a}));
    EXPECT_NEAR(costsOf(b)[3], (5 + 2 * 1.0) / 10, 1e-12);
    EXPECT_NEAR(costsOf(a)[3], 5 * 0.7 / 10, 1e-12);

    SCOPED_TRACE("a recipe that uses itself");
    const qint32 self = addRecipe();
    addLine(self, self, 10000, 1);
    const RecipeCostingResult own = cost(self);
    ASSERT_EQ(own.problems.size(), 1u);
    EXPECT_EQ(own.problems[0].cycle, (std::vector<qint32>{self, self}));
    EXPECT_NEAR(costsOf(self)[0], Stale, 1e-12);
}

TEST_F(RecipeCosting, AFailingSubRecipeIsNamedAndTheOthersAreCosted)
{
    const qint32 oil = addIngredient("W", 1, {0.5, 0.5, 0.5});
    const qint32 unpriced =
        addIngredient("W", 1, {0, 0, 0}, {{QStringLiteral("Ing LCD Cost"), Value::null()}});
    const qint32 broken = addRecipe({{QStringLiteral("Ing LCD Cost"), 2.0}});
    addLine(broken, oil, 10000, 3);
    addLine(broken, unpriced, 20000, 2);
    const qint32 sound = addRecipe();
    addLine(sound, oil, 10000, 10);
    const qint32 top = addRecipe();
    addLine(top, broken, 10000, 5);
    addLine(top, sound, 20000, 1);

    const RecipeCostingResult result = cost(top);
    EXPECT_EQ(result.costed, (std::vector<qint32>{sound, top}));
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].kind, Kind::Failed);
    EXPECT_EQ(result.problems[0].recipe, broken);
    EXPECT_EQ(result.problems[0].errorNumber, errors::InvalidUseOfNull);
    EXPECT_EQ(costsOf(broken)[0], Stale);
    EXPECT_EQ(costsOf(broken)[3], 2);
    // The top recipe takes the failed one's stored cost.
    EXPECT_NEAR(costsOf(top)[0], 5 * 2.0 + 1 * 0.5, 1e-12);

    SCOPED_TRACE("a recipe that is not there");
    const RecipeCostingResult missing = cost(99999);
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_EQ(missing.problems[0].recipe, 99999);
    EXPECT_EQ(missing.problems[0].errorNumber, db::dberr::NoCurrentRecord);
}

// Without the use unit's measure the cost of a use unit cannot be known; the batch cost can.
TEST_F(RecipeCosting, AUseUnitWithoutMeasureStillGetsItsBatchCost)
{
    const qint32 oil = addIngredient("W", 1, {0.5, 0.5, 0.5});
    for (const Value& useUnit : {Value(QStringLiteral("Nowhere")), Value::null()}) {
        SCOPED_TRACE(useUnit.isNull() ? "no use unit" : "an unknown use unit");
        const qint32 batch = addRecipe({{QStringLiteral("Use Unit"), useUnit}});
        addLine(batch, oil, 10000, 10);
        const RecipeCostingResult result = cost(batch);
        EXPECT_EQ(result.costed, std::vector<qint32>{batch});
        ASSERT_EQ(result.problems.size(), 1u);
        EXPECT_EQ(result.problems[0].kind, Kind::UseUnitMissing);
        EXPECT_EQ(result.problems[0].description, useUnit.isNull() ? QString() : QStringLiteral("Nowhere"));
        expectCosts(costsOf(batch), {5, 5, 5, 0, 0, 0});
    }
}

// The metric measures are counted in grams and millilitres, the recipe's weights in ounces: a gram
// of a batch costs what 0.0353 ounces of it cost.
TEST_F(RecipeCosting, AMetricUseUnitIsCountedInOunces)
{
    const qint32 oil = addIngredient("W", 1, {0.5, 0.5, 0.5});
    struct Case {
        const char* useUnit;
        double ouncesPerUseUnit;
    };
    for (const Case& c : {Case{"Gram", 0.0352739619}, Case{"Kilo", 35.2739619}, Case{"Mil", 0.0338140226},
                          Case{"Liter", 33.8140226}, Case{"Pound", 16}}) {
        SCOPED_TRACE(c.useUnit);
        const qint32 batch = addRecipe({{QStringLiteral("Use Unit"), QString::fromLatin1(c.useUnit)}});
        addLine(batch, oil, 10000, 10);
        EXPECT_TRUE(cost(batch).problems.empty());
        // 5.00 for the batch of 10 ounces.
        EXPECT_NEAR(costsOf(batch)[3], c.ouncesPerUseUnit * 5.0 / 10, 1e-9);
    }
}

// Names with quotes reach the statement as values, never as its text.
TEST_F(RecipeCosting, FindsUseUnitsWhoseNamesHoldQuotes)
{
    const qint32 oil = addIngredient("W", 1, {0.5, 0.5, 0.5});
    for (const char* name : {"Baker's", "6\" Pan", "A' Or 1"}) {
        SCOPED_TRACE(name);
        addRow(QStringLiteral("Use Units"), {{QStringLiteral("Unit Name"), QString::fromLatin1(name)},
                                             {QStringLiteral("Unit Abbr"), QStringLiteral("Qx")},
                                             {QStringLiteral("Measure Type"), QStringLiteral("W")},
                                             {QStringLiteral("LCD Conversion"), 4.0},
                                             {QStringLiteral("LCD Unit Abbr"), QStringLiteral("OZ")}});
        const qint32 batch = addRecipe({{QStringLiteral("Use Unit"), QString::fromLatin1(name)}});
        addLine(batch, oil, 10000, 10);
        EXPECT_TRUE(cost(batch).problems.empty());
        EXPECT_NEAR(costsOf(batch)[3], 4 * 5.0 / 10, 1e-12);
    }
}

// Five levels, the last using the first again, with conversions of 0 and empty yields and totals on
// the way: every level is costed once, and no cost is infinite or undefined, here or in the unit cost
// that posting then asks of the items.
TEST_F(RecipeCosting, AFiveLevelRecipeWithACycleAndZeroConversionsCosts)
{
    const qint32 unconverted = addIngredient("W", 0, {3, 3, 3}, {{QStringLiteral("Stk To Pur Conv"), 0.0}});
    const qint32 oil =
        addIngredient("V", 1, {0.5, 0.5, 0.5}, {{QStringLiteral("Stk To Pur Conv"), Value::null()}});
    const std::vector<CompanyTest::Fields> levels = {
        {{QStringLiteral("New File Type"), qint16(2)},
         {QStringLiteral("Use Unit"), QStringLiteral("Unit")},
         {QStringLiteral("Use Measure WVU Type"), QStringLiteral("U")},
         {QStringLiteral("Recipe Servings"), 0.0f}},
        {{QStringLiteral("Prod Yield Percent"), 0.0f}},
        {{QStringLiteral("Recipe Total Wgt LCD"), 0.0}},
        {{QStringLiteral("Prod Yield Percent"), Value::null()}, {QStringLiteral("Ing LCD-2-Use Conv"), 0.0}},
        {{QStringLiteral("Use Measure WVU Type"), QStringLiteral("V")},
         {QStringLiteral("Use Unit"), QStringLiteral("Cup")},
         {QStringLiteral("Recipe Total Vol LCD"), 16.0},
         {QStringLiteral("Stk To Pur Conv"), 0.0}},
    };
    std::vector<qint32> recipe;
    for (const CompanyTest::Fields& level : levels)
        recipe.push_back(addRecipe(level));
    for (std::size_t i = 0; i < recipe.size(); ++i) {
        addLine(recipe[i], recipe[(i + 1) % recipe.size()], 10000, 2, 2, 2);
        addLine(recipe[i], unconverted, 20000, 5);
        addLine(recipe[i], oil, 30000, 0, 4);
    }

    const RecipeCostingResult result = cost(recipe[0]);
    EXPECT_EQ(result.costed, (std::vector<qint32>{recipe[4], recipe[3], recipe[2], recipe[1], recipe[0]}));
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].kind, Kind::Cycle);
    EXPECT_EQ(result.problems[0].cycle,
              (std::vector<qint32>{recipe[0], recipe[1], recipe[2], recipe[3], recipe[4], recipe[0]}));

    db::Recordset items = company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
    db::Recordset activity = company.openRecordset(QStringLiteral("Activity File"), db::RecordsetType::Table);
    for (qint32 item : {recipe[0], recipe[1], recipe[2], recipe[3], recipe[4], unconverted, oil}) {
        SCOPED_TRACE(item);
        for (double costValue : costsOf(item))
            EXPECT_TRUE(std::isfinite(costValue));
        for (qint16 code : {qint16(1), qint16(3), qint16(-9)}) {
            for (const char* unit : {"P", "I", "U"}) {
                recipes::ActivityRecord record;
                record.itemRecordNumber = item;
                QString asked = QString::fromLatin1(unit);
                Value date;
                qint32 transaction = 0;
                double unitCost = -1;
                recipes::GetItemUnitCost(record, 0, items, activity, code, asked, date, transaction,
                                         unitCost);
                EXPECT_TRUE(std::isfinite(unitCost)) << code << unit;
            }
        }
    }
    // 2 of the next level, 5 ounces at no cost per ounce, 4 fluid ounces of oil at 0.50.
    EXPECT_NEAR(costsOf(recipe[4])[0], 2 * Stale + 0 + 2, 1e-9);
}

// A file with what costing meets: shared sub-recipes, a cycle, a failing recipe, a missing use unit,
// a recipe without lines, and stock items with lines left from their recipe days.
class WholeFile : public RecipeCosting {
protected:
    void fillFile()
    {
        const qint32 oil = addIngredient("W", 1, {0.5, 0.25, 0.75});
        const qint32 cream = addIngredient("V", 8, {2, 1.5, 2.5});
        const qint32 egg = addIngredient("U", 1, {0.2, 0.3, 0.1});
        const qint32 unpriced =
            addIngredient("W", 1, {0, 0, 0}, {{QStringLiteral("Ing LCD Ppt Cost"), Value::null()}});
        const qint32 menu = addRecipe({{QStringLiteral("New File Type"), qint16(2)},
                                       {QStringLiteral("Use Unit"), QStringLiteral("Unit")},
                                       {QStringLiteral("Use Measure WVU Type"), QStringLiteral("U")},
                                       {QStringLiteral("Recipe Servings"), 3.0f}});
        const qint32 sauce = addRecipe({{QStringLiteral("Prod Yield Percent"), 90.0f}});
        const qint32 base = addRecipe({{QStringLiteral("New File Type"), qint16(4)}});
        const qint32 loopA = addRecipe();
        const qint32 loopB = addRecipe({{QStringLiteral("Use Measure WVU Type"), QStringLiteral("V")},
                                        {QStringLiteral("Use Unit"), QStringLiteral("Cup")},
                                        {QStringLiteral("Recipe Total Vol LCD"), 24.0}});
        const qint32 broken = addRecipe();
        const qint32 lost = addRecipe({{QStringLiteral("Use Unit"), QStringLiteral("Nowhere")}});
        addRecipe();
        const qint32 stock = addIngredient("W", 1, {1, 1, 1});

        addLine(menu, sauce, 10000, 3);
        addLine(menu, base, 20000, 2);
        addLine(menu, egg, 30000, 0, 0, 2);
        addLine(menu, loopA, 40000, 1);
        addLine(sauce, base, 10000, 4);
        addLine(sauce, cream, 20000, 0, 6);
        addLine(base, oil, 10000, 10);
        addLine(base, lost, 20000, 1);
        addLine(loopA, loopB, 10000, 0, 8);
        addLine(loopA, broken, 20000, 2);
        addLine(loopB, loopA, 10000, 3);
        addLine(loopB, sauce, 20000, 1);
        addLine(broken, unpriced, 10000, 1);
        addLine(lost, oil, 10000, 5);
        addLine(stock, oil, 10000, 5);
    }

    std::vector<Costs> allCosts(db::Database& database)
    {
        std::vector<Costs> costs;
        db::Recordset items = database.openRecordset(
            QStringLiteral("SELECT * FROM Items ORDER BY [Record Number]"), db::RecordsetType::Snapshot);
        for (; !items.eof(); items.moveNext()) {
            Costs row{};
            for (int i = 0; i < 6; ++i) {
                const Value value = items.value(QString::fromLatin1(CostFields[i]));
                row[i] = value.isNull() ? -1 : value.toDouble();
            }
            costs.push_back(row);
        }
        return costs;
    }

    std::vector<qint32> recipeItems()
    {
        std::vector<qint32> numbers;
        db::Recordset items =
            company.openRecordset(QStringLiteral("SELECT [Record Number] FROM Items WHERE [New File Type] In "
                                                 "(2, 3, 4) ORDER BY [Record Number]"),
                                  db::RecordsetType::Snapshot);
        for (; !items.eof(); items.moveNext())
            numbers.push_back(items.value(0).toLong());
        return numbers;
    }
};

// The whole file in one pass is the costing of each recipe item in turn with one visited list.
TEST_F(WholeFile, GivesWhatCostingEachRecipeInTurnGives)
{
    fillFile();
    company.checkpoint();
    const QString copyPath = QDir(m_dir.path()).filePath(QStringLiteral("copy.mdb"));
    ASSERT_TRUE(QFile::copy(company.name(), copyPath));
    db::Database copy = db::Database::open(copyPath);

    SilentProgress progress;
    const RecipeCostingResult whole = CostAllRecipes(company, progress);
    EXPECT_EQ(whole.outcome, ProcessOutcome::Done);

    QString visited;
    RecipeCostingResult oneByOne;
    for (qint32 recipe : recipeItems()) {
        RecipeCostingResult result = CostRecipe(copy, recipe, visited);
        oneByOne.costed.insert(oneByOne.costed.end(), result.costed.begin(), result.costed.end());
        oneByOne.problems.insert(oneByOne.problems.end(), result.problems.begin(), result.problems.end());
    }

    EXPECT_EQ(allCosts(company), allCosts(copy));
    EXPECT_EQ(whole.costed, oneByOne.costed);
    for (qint32 recipe : whole.costed)
        expectRecipeTotals(recipe, costsOf(recipe));
    ASSERT_EQ(whole.problems.size(), oneByOne.problems.size());
    for (std::size_t i = 0; i < whole.problems.size(); ++i) {
        EXPECT_EQ(whole.problems[i].kind, oneByOne.problems[i].kind);
        EXPECT_EQ(whole.problems[i].recipe, oneByOne.problems[i].recipe);
        EXPECT_EQ(whole.problems[i].cycle, oneByOne.problems[i].cycle);
    }
    // A cycle, a failure and a missing use unit; the failing recipe alone is not costed.
    std::vector<Kind> kinds;
    for (const RecipeCostingProblem& problem : whole.problems)
        kinds.push_back(problem.kind);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Cycle, Kind::UseUnitMissing, Kind::Failed}));
    EXPECT_EQ(whole.costed.size(), recipeItems().size() - 1);
}

TEST_F(WholeFile, StepsOncePerRecipeItemAndUndoesEverythingWhenStopped)
{
    fillFile();
    const std::vector<Costs> before = allCosts(company);

    StopAtStepProgress stopping(2);
    const RecipeCostingResult stopped = CostAllRecipes(company, stopping);
    EXPECT_EQ(stopped.outcome, ProcessOutcome::Stopped);
    EXPECT_FALSE(stopping.isOpen());
    EXPECT_EQ(stopping.steps(), 2);
    EXPECT_EQ(allCosts(company), before);

    SilentProgress progress;
    const RecipeCostingResult done = CostAllRecipes(company, progress);
    EXPECT_EQ(done.outcome, ProcessOutcome::Done);
    EXPECT_FALSE(progress.isOpen());
    EXPECT_EQ(progress.total(), int(recipeItems().size()));
    EXPECT_EQ(progress.steps(), progress.total());
    EXPECT_EQ(progress.stopButton(), StopButton::Shown);
    EXPECT_NE(allCosts(company), before);
}

TEST_F(WholeFile, FailsWithoutWritingWhenTheFileCannotBeRead)
{
    fillFile();
    const std::vector<Costs> before = allCosts(company);
    company.dropTable(QStringLiteral("Recipes"));
    SilentProgress progress;
    const RecipeCostingResult result = CostAllRecipes(company, progress);
    EXPECT_EQ(result.outcome, ProcessOutcome::Failed);
    EXPECT_FALSE(result.failure.isEmpty());
    EXPECT_TRUE(result.costed.empty());
    EXPECT_FALSE(progress.isOpen());
    EXPECT_EQ(allCosts(company), before);
}

// The sample company's recipes were costed by these rules: costing them again keeps their costs.
TEST(SampleCompanyCosting, KeepsTheCostsTheSampleWasMadeWith)
{
    QTemporaryDir dir;
    db::Database sample = shell::buildSampleCompany(QDir(dir.path()).filePath(QStringLiteral("vesk.mdb")));
    auto costs = [&] {
        std::vector<std::pair<qint32, Costs>> rows;
        db::Recordset items = sample.openRecordset(
            QStringLiteral("SELECT * FROM Items WHERE [New File Type] In (2, 3, 4) ORDER BY [Record Number]"),
            db::RecordsetType::Snapshot);
        for (; !items.eof(); items.moveNext()) {
            Costs row{};
            for (int i = 0; i < 6; ++i)
                row[i] = items.value(QString::fromLatin1(CostFields[i])).toDouble();
            rows.emplace_back(items.value(u"Record Number").toLong(), row);
        }
        return rows;
    };
    const auto before = costs();
    ASSERT_FALSE(before.empty());
    SilentProgress progress;
    const RecipeCostingResult result = CostAllRecipes(sample, progress);
    EXPECT_EQ(result.outcome, ProcessOutcome::Done);
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(result.costed.size(), before.size());
    const auto after = costs();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].first);
        for (int field = 0; field < 6; ++field)
            EXPECT_NEAR(after[i].second[field], before[i].second[field],
                        1e-9 * (1 + std::abs(before[i].second[field])))
                << CostFields[field];
    }
}

} // namespace

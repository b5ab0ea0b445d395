#include "posting/core/RecipeDepletion.h"

#include <gtest/gtest.h>

#include "PostingHistoryFixture.h"
#include "platform/runtime/RuntimeError.h"
#include "recipes/core/CostArithmetic.h"

// Sold, wasted, transferred and produced recipe items deplete their ingredients: the recipe exploded
// through its sub-recipes into ingredient quantities, queued per list, and posted as DE records.
namespace {

using namespace vesk;
using F = PostingTest::Fields;
using posting::Depletion;

constexpr qint16 MenuItem = 2;
constexpr qint16 NonStockBatch = 3;
constexpr qint16 ForStockBatch = 4;

class RecipeDepletion : public PostingHistoryTest {
protected:
    // A stock item used by the ounce, bought by the pound at 2.00.
    qint32 ingredient(const F& more = {})
    {
        F fields{{QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))},
                 {QStringLiteral("Wgt LCD To Stk Conv"), Value(16.0)},
                 {QStringLiteral("Ing LCD-2-Use Conv"), Value(1.0)},
                 {QStringLiteral("Pur Unit Cost"), Value(2.0)}};
        fields.insert(fields.end(), more.begin(), more.end());
        return addItem(fields);
    }
    // An ingredient kept by the ounce: its depletions are its purchase units.
    const F byTheOunce{{QStringLiteral("Wgt LCD To Stk Conv"), Value(1.0)}};

    qint32 recipeItem(qint16 type, const F& more = {})
    {
        F fields{{QStringLiteral("New File Type"), Value(type)},
                 {QStringLiteral("File Type"), Value(QStringLiteral("3"))},
                 {QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))}};
        fields.insert(fields.end(), more.begin(), more.end());
        return addItem(fields);
    }

    // The depletions that exploding the recipe for a quantity queues, line by line of a list.
    std::vector<Depletion> explode(const std::vector<std::pair<qint32, double>>& lines)
    {
        OpenContext open(company);
        qint32 lineNumber = 0;
        for (const auto& [recipe, quantity] : lines) {
            open.context.udtPostActivity.itemRecordNumber = recipe;
            open.context.udtPostActivity.transactionNumber = lineNumber += 10000;
            posting::ExplodeRecipe(open.context, open.context.udtPostActivity, quantity, 0);
        }
        return open.context.depletions.records();
    }
    double depleted(const std::vector<Depletion>& records, qint32 item)
    {
        double total = 0;
        for (const Depletion& record : records)
            if (record.item == item)
                total += record.quantity;
        return total;
    }
    std::vector<ActivityRow> depletionsOf(qint32 item)
    {
        std::vector<ActivityRow> rows;
        for (const ActivityRow& row : activityOf(item))
            if (row.type == u"DE")
                rows.push_back(row);
        return rows;
    }
};

TEST_F(RecipeDepletion, ARecipesQuantityGoesThroughItsDivisorAndYield)
{
    struct Case {
        const char* name;
        qint16 type;
        F fields;
        double quantity;
        double flour; // from a line of 8 ounces
    };
    const auto batch = [](const char* measure, double weight, double volume, float servings, float yield) {
        return F{{QStringLiteral("Use Measure WVU Type"), Value(QString::fromLatin1(measure))},
                 {QStringLiteral("Recipe Total Wgt LCD"), Value(weight)},
                 {QStringLiteral("Recipe Total Vol LCD"), Value(volume)},
                 {QStringLiteral("Recipe Servings"), Value(servings)},
                 {QStringLiteral("Prod Yield Percent"), Value(yield)}};
    };
    const Case cases[] = {
        {"a menu item has no divisor", MenuItem, batch("W", 64, 0, 0, 80), 3, 24},
        {"nor has a for-stock batch", ForStockBatch, batch("W", 64, 0, 0, 80), 3, 24},
        {"a non-stock batch by its total weight and yield", NonStockBatch, batch("W", 64, 0, 0, 80), 32, 5},
        {"a yield of 0 is the whole batch", NonStockBatch, batch("W", 64, 0, 0, 0), 32, 4},
        {"as is one of 100", NonStockBatch, batch("W", 64, 0, 0, 100), 32, 4},
        {"a yield of 30", NonStockBatch, batch("W", 64, 0, 0, 30), 32, 13.333332},
        {"a total of 0 counts as 1", NonStockBatch, batch("W", 0, 0, 0, 0), 2, 16},
        {"by its total volume", NonStockBatch, batch("V", 64, 16, 0, 0), 32, 16},
        {"by its servings", NonStockBatch, batch("U", 64, 16, 4, 0), 32, 64},
        {"nothing of nothing", MenuItem, batch("W", 64, 0, 0, 0), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 flour = ingredient();
        const qint32 recipe = recipeItem(c.type, c.fields);
        addRecipe(recipe, {{flour, 8}});
        const std::vector<Depletion> records = explode({{recipe, c.quantity}});
        EXPECT_DOUBLE_EQ(depleted(records, flour), c.flour);
        EXPECT_EQ(records.size(), c.flour == 0 ? 0u : 1u);
    }
}

TEST_F(RecipeDepletion, ActiveLinesDepleteTheirIngredientsInTheirOwnUseUnits)
{
    const qint32 menuItem = recipeItem(MenuItem);
    struct Case {
        const char* name;
        F ingredient;
        RecipeLineRow line;
        double depleted;
    };
    const F ounces;
    // A quart holds 32 fluid ounces and weighs 16 ounces; two LCD units to the use unit.
    const F byTheQuart{{QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("V"))},
                       {QStringLiteral("Vol LCD To Stk Conv"), Value(32.0)},
                       {QStringLiteral("Ing LCD-2-Use Conv"), Value(2.0)}};
    const Case cases[] = {
        {"a line without a local status", ounces, {0, 2}, 2},
        {"a line active by \"1\"", ounces, {0, 2, 0, 0, Value(QStringLiteral("1"))}, 2},
        {"a line set active by a local activity settings list",
         ounces,
         {0, 2, 0, 0, Value(QStringLiteral("A"))},
         2},
        {"one set inactive", ounces, {0, 2, 0, 0, Value(QStringLiteral("I"))}, 0},
        {"one inactive by \"2\"", ounces, {0, 2, 0, 0, Value(QStringLiteral("2"))}, 0},
        {"one with an empty status", ounces, {0, 2, 0, 0, Value(QString())}, 0},
        {"a line in the ingredient's own measure, over its use unit", byTheQuart, {0, 0, 6}, 3},
        {"a line in another measure goes through the stock unit", byTheQuart, {0, 8}, 8},
        {"a line of nothing", ounces, {0, 0, 0, 0}, 0},
        {"a quantity that rounds to nothing", ounces, {0, 0.0000004}, 0},
    };
    std::vector<std::pair<qint32, const Case*>> ingredients;
    std::vector<RecipeLineRow> lines;
    for (const Case& c : cases) {
        RecipeLineRow line = c.line;
        line.ingredient = ingredient(c.ingredient);
        lines.push_back(line);
        ingredients.emplace_back(line.ingredient, &c);
    }
    lines.push_back({99999, 5}); // an ingredient no longer on file
    addRecipe(menuItem, lines);

    const std::vector<Depletion> records = explode({{menuItem, 1}});
    std::size_t queued = 0;
    for (const auto& [item, c] : ingredients) {
        SCOPED_TRACE(c->name);
        EXPECT_DOUBLE_EQ(depleted(records, item), c->depleted);
        queued += c->depleted != 0;
    }
    EXPECT_EQ(records.size(), queued);
}

TEST_F(RecipeDepletion, SubRecipesAreExplodedThroughEveryLevelAndNoRecipeWithinItself)
{
    // Items 2 and 12 are told apart on the way down: recipe 2 inside recipe 12 is exploded.
    while (addItem() < 12) {
    }
    const qint32 flour = ingredient();
    const qint32 sugar = ingredient();
    const qint32 outer = 12;
    const qint32 inner = 2;
    setItemField(outer, QStringLiteral("New File Type"), Value(MenuItem));
    setItemField(inner, QStringLiteral("New File Type"), Value(NonStockBatch));
    addRecipe(inner, {{sugar, 3}});
    addRecipe(outer, {{inner, 2}});
    EXPECT_DOUBLE_EQ(depleted(explode({{outer, 1}}), sugar), 6);

    // What is depleted itself: a batch or menu item without lines, and a for-stock batch, lines or not.
    const qint32 plainBatch = recipeItem(NonStockBatch);
    const qint32 plainMenuItem = recipeItem(MenuItem);
    const qint32 stockBatch = recipeItem(ForStockBatch);
    addRecipe(stockBatch, {{flour, 100}});
    const qint32 plate = recipeItem(MenuItem);
    addRecipe(plate, {{plainBatch, 1}, {plainMenuItem, 2}, {stockBatch, 4}});
    const std::vector<Depletion> records = explode({{plate, 1}});
    EXPECT_DOUBLE_EQ(depleted(records, plainBatch), 1);
    EXPECT_DOUBLE_EQ(depleted(records, plainMenuItem), 2);
    EXPECT_DOUBLE_EQ(depleted(records, stockBatch), 4);
    EXPECT_DOUBLE_EQ(depleted(records, flour), 0);

    // A in B and B in A: A depletes B's other ingredient and its own, and the inner A nothing; B after
    // it, in the same run, is exploded from the start again (nothing is left marked in progress).
    const qint32 a = recipeItem(MenuItem);
    const qint32 b = recipeItem(NonStockBatch);
    addRecipe(a, {{b, 1}, {flour, 1}});
    addRecipe(b, {{a, 1}, {sugar, 1}});
    const std::vector<Depletion> cycle = explode({{a, 1}, {b, 1}});
    EXPECT_DOUBLE_EQ(depleted(cycle, sugar), 2); // by A through B, then by B
    EXPECT_DOUBLE_EQ(depleted(cycle, flour), 2); // by A, then by B through A
    EXPECT_DOUBLE_EQ(depleted(cycle, a) + depleted(cycle, b), 0);
}

TEST_F(RecipeDepletion, AnIngredientHasOneRecordPerListUnderTheFirstLineThatDepletedIt)
{
    const qint32 flour = ingredient();
    const qint32 bread = recipeItem(MenuItem);
    const qint32 roll = recipeItem(MenuItem);
    addRecipe(bread, {{flour, 4}});
    addRecipe(roll, {{flour, 1}});
    // Three lines of a list; a repost's lowered line explodes a negative change.
    const std::vector<Depletion> records = explode({{roll, 3}, {bread, 2}, {bread, -4}});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].item, flour);
    EXPECT_EQ(records[0].transactionNumber, 10000);
    EXPECT_DOUBLE_EQ(records[0].quantity, 3 + 8 - 16.0);
}

// What an explosion read of an item holds for one list: the next list of the run reads the item again.
TEST_F(RecipeDepletion, TheNextListReadsTheItemsItExplodesAgain)
{
    const qint32 flour = ingredient();
    const qint32 bread = recipeItem(MenuItem);
    addRecipe(bread, {{flour, 4}});
    OpenContext open(company);
    open.context.udtPostActivity.itemRecordNumber = bread;
    open.context.udtPostActivity.transactionNumber = 10000;
    posting::ExplodeRecipe(open.context, open.context.udtPostActivity, 1, 0);
    EXPECT_DOUBLE_EQ(depleted(open.context.depletions.records(), flour), 4);

    open.context.depletions.clear();
    setItemField(flour, QStringLiteral("Ing LCD-2-Use Conv"), Value(2.0));
    setItemField(bread, QStringLiteral("New File Type"), Value(NonStockBatch));
    setItemField(bread, QStringLiteral("Recipe Total Wgt LCD"), Value(8.0));
    posting::ExplodeRecipe(open.context, open.context.udtPostActivity, 4, 0);
    EXPECT_DOUBLE_EQ(depleted(open.context.depletions.records(), flour), 4 / 8.0 * 4 / 2);
}

TEST_F(RecipeDepletion, AnExplosionStoppedByAnErrorLeavesNoRecipeMarkedInProgress)
{
    const qint32 flour = ingredient();
    const qint32 sauce =
        recipeItem(NonStockBatch, {{QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("U"))}});
    const qint32 pasta = recipeItem(MenuItem);
    addRecipe(sauce, {{flour, 2}});
    addRecipe(pasta, {{sauce, 0, 0, 1}, {flour, 1}});
    // A line of the sauce too large to round: exploding the pasta stops inside the sauce.
    company.execute(
        QStringLiteral("UPDATE Recipes SET [Weight LCD Quantity] = 1E+303 WHERE [List Number] = ?"),
        {Value(sauce)});
    OpenContext open(company);
    open.context.udtPostActivity.itemRecordNumber = pasta;
    EXPECT_THROW(posting::ExplodeRecipe(open.context, open.context.udtPostActivity, 1, 0), RuntimeError);

    company.execute(QStringLiteral("UPDATE Recipes SET [Weight LCD Quantity] = 2 WHERE [List Number] = ?"),
                    {Value(sauce)});
    open.context.depletions.clear();
    posting::ExplodeRecipe(open.context, open.context.udtPostActivity, 1, 0);
    EXPECT_DOUBLE_EQ(depleted(open.context.depletions.records(), flour), 3);
}

TEST_F(RecipeDepletion, ADepletionLeavesTheIngredientsPerpetualStockAtItsLastCost)
{
    // Four ounces to the pound, the pound bought at 2.40: 6 ounces are 1.5 pounds, 3.60.
    const qint32 flour = ingredient(
        {{QStringLiteral("Wgt LCD To Stk Conv"), Value(4.0)}, {QStringLiteral("Pur Unit Cost"), Value(2.4)}});
    const qint32 bread = recipeItem(MenuItem);
    addRecipe(bread, {{flour, 6}});
    for (const ActivityRow& row :
         {historyRow(flour, at(2012, 3, 1, 10), 10000, "RE", 10, 24, 10, 24, 10, 24),
          historyRow(flour, at(2012, 3, 15, 10), 10000, "RE", 2, 4.8, 12, 28.8, 12, 28.8),
          historyRow(flour, at(2012, 3, 20, 23, 59), 10000, "SA", -1, -2.4, 11, 26.4, 11, 26.4),
          historyRow(flour, at(2012, 3, 20, 23, 59), 10000, "US", 1, 2.4, 11, 26.4, 11, 26.4),
          historyRow(flour, at(2012, 3, 20, 23, 59), 10000, "OH", 11, 26.4, 11, 26.4, 11, 26.4)})
        addActivity(row);
    const std::vector<ActivityRow> before = activityOf(flour);

    post(addList(QStringLiteral("SS"), at(2012, 3, 10), {lineOf(bread, 1, 5)}), at(2012, 3, 10, 10));

    const ActivityRow sale = onlyRow(bread, QStringLiteral("SP"));
    EXPECT_EQ(sale.value, money(5));
    EXPECT_EQ(sale.perpetualQty, 0); // a menu item keeps no stock of its own
    const std::vector<ActivityRow> after = activityOf(flour);
    ASSERT_EQ(after.size(), 6u);
    const ActivityRow& depletion = after[1];
    EXPECT_EQ(depletion.type, QStringLiteral("DE"));
    EXPECT_EQ(depletion.time, at(2012, 3, 10, 10));
    EXPECT_EQ(depletion.transaction, 10000);
    EXPECT_EQ(depletion.quantity, 1.5);
    EXPECT_EQ(depletion.value, money(3.6));
    EXPECT_EQ(depletion.costOrPrice1, 2.4);
    EXPECT_EQ(depletion.costOrPrice2, 0);
    EXPECT_EQ(depletion.periodicQty, 10); // a depletion leaves the periodic balances
    EXPECT_EQ(depletion.periodicVal, money(24));
    EXPECT_EQ(depletion.perpetualQty, 8.5);
    EXPECT_EQ(depletion.perpetualVal, money(20.4));
    // The later receipt's perpetual balances go down, the count's adjustment up; its usage and the
    // count stay.
    EXPECT_EQ(after[2].periodicQty, 12);
    EXPECT_EQ(after[2].perpetualQty, 10.5);
    EXPECT_EQ(after[2].perpetualVal, money(25.2));
    EXPECT_EQ(after[3].quantity, 0.5);
    EXPECT_EQ(after[3].value, money(1.2));
    for (std::size_t i = 4; i < 6; ++i) {
        EXPECT_EQ(after[i].quantity, before[i - 1].quantity);
        EXPECT_EQ(after[i].value, before[i - 1].value);
    }
}

TEST_F(RecipeDepletion, AGroupMembersDepletionIsCountedAgainOnItsGroupsProxy)
{
    const qint32 proxy = ingredient(byTheOunce);
    const qint32 memberA = ingredient(byTheOunce);
    const qint32 memberB = ingredient(byTheOunce);
    const qint32 loner = ingredient(byTheOunce);
    addGroup(1, proxy, {memberA, memberB});
    const qint32 tart = recipeItem(MenuItem);
    const qint32 pie = recipeItem(MenuItem);
    const qint32 scone = recipeItem(MenuItem);
    addRecipe(tart, {{memberA, 2}});
    addRecipe(pie, {{memberB, 3}, {proxy, 1}});
    addRecipe(scone, {{loner, 1}});
    addActivity(historyRow(proxy, at(2012, 3, 1), 10000, "RE", 20, 40, 20, 40, 20, 40));

    const auto depletions = [&](qint32 item) {
        std::vector<std::pair<qint32, double>> found;
        for (const ActivityRow& row : depletionsOf(item))
            found.emplace_back(row.transaction, row.quantity);
        return found;
    };
    using Found = std::vector<std::pair<qint32, double>>;

    // The members' depletions go onto one new record of the proxy under the last line; the proxy's own
    // depletion by an earlier line keeps its record.
    post(addList(QStringLiteral("SS"), at(2012, 3, 5), {lineOf(tart, 1), lineOf(pie, 1), lineOf(scone, 1)}),
         at(2012, 3, 5, 10));
    EXPECT_EQ(depletions(memberA), (Found{{10000, 2}}));
    EXPECT_EQ(depletions(memberB), (Found{{20000, 3}}));
    EXPECT_EQ(depletions(loner), (Found{{30000, 1}}));
    EXPECT_EQ(depletions(proxy), (Found{{20000, 1}, {30000, 5}}));

    // When the proxy's own depletion is of the last line, the members' join it: one record of the key.
    company.execute(QStringLiteral("DELETE FROM [Activity File] WHERE [Type] = 'DE'"));
    post(addList(QStringLiteral("SS"), at(2012, 3, 6), {lineOf(tart, 1), lineOf(pie, 1)}),
         at(2012, 3, 6, 10));
    EXPECT_EQ(depletions(proxy), (Found{{20000, 6}}));

    // The proxy sold itself on the last line: its roll-up follows the sale under the same key.
    company.execute(QStringLiteral("DELETE FROM [Activity File] WHERE [Posting Date & Time] > ?"),
                    {Value(at(2012, 3, 2))});
    post(addList(QStringLiteral("SS"), at(2012, 3, 7), {lineOf(tart, 1), lineOf(proxy, 4)}),
         at(2012, 3, 7, 10));
    const ActivityRow sold = onlyRow(proxy, QStringLiteral("SS"));
    const ActivityRow rolledUp = onlyRow(proxy, QStringLiteral("DE"));
    EXPECT_EQ(rolledUp.transaction, sold.transaction);
    EXPECT_EQ(sold.perpetualQty, 16);
    EXPECT_EQ(rolledUp.perpetualQty, 14);
    EXPECT_EQ(itemField(proxy, QStringLiteral("Pur Unit Cost Ppt")).toDouble(), 28.0 / 14);
}

// A proxy's depletion leaves its stock as its members' left theirs: a tart of 2 ounces of A (2.00 an
// ounce) and 1 of B (6.00), and the proxy's own ounce (4.00) in a pie. One tart sold takes 3 ounces worth
// 10.00 off the proxy, as off its members (at its own cost 12.00); a tart and a pie after it, whose line
// the members' depletions join on the proxy's own ounce, 14.00; a repost of 2 tarts for 1 adds 10.00.
TEST_F(RecipeDepletion, AProxysDepletionIsWhatItsMembersDepletionsAreWorth)
{
    struct Case {
        const char* name;
        std::vector<std::pair<bool, double>> sold; // tarts (true) or pies, and how many
        double tartsCorrectedTo;                   // the first line's quantity on a repost; 0 for none
        double proxyQuantity, proxyValue;          // its DE record
    };
    const Case cases[] = {
        {"a tart", {{true, 1}}, 0, 3, 10},
        {"a tart and a pie", {{true, 1}, {false, 1}}, 0, 4, 14},
        {"a tart corrected to two", {{true, 1}}, 2, 6, 20},
    };
    int day = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto costing = [&](double cost) {
            F fields = byTheOunce;
            fields.emplace_back(QStringLiteral("Pur Unit Cost"), Value(cost));
            return ingredient(fields);
        };
        const qint32 proxy = costing(4);
        const qint32 a = costing(2);
        const qint32 b = costing(6);
        addGroup(day + 1, proxy, {a, b});
        const qint32 tart = recipeItem(MenuItem);
        const qint32 pie = recipeItem(MenuItem);
        addRecipe(tart, {{a, 2}, {b, 1}});
        addRecipe(pie, {{proxy, 1}});
        std::vector<ListLine> lines;
        for (const auto& [isTart, quantity] : c.sold)
            lines.push_back(lineOf(isTart ? tart : pie, quantity));
        ++day;
        const ListRef list = addList(QStringLiteral("SS"), at(2012, 3, day), lines);
        post(list, at(2012, 3, day, 10));
        if (c.tartsCorrectedTo != 0) {
            setLineField(list, 10000, QStringLiteral("Quantity"), Value(c.tartsCorrectedTo));
            markChanged(list, {10000});
            post(list, at(2012, 3, day, 10));
        }
        const std::vector<ActivityRow> depleted = depletionsOf(proxy);
        ASSERT_EQ(depleted.size(), 1u);
        EXPECT_EQ(depleted[0].quantity, c.proxyQuantity);
        EXPECT_EQ(depleted[0].value, money(c.proxyValue));
        EXPECT_EQ(depleted[0].perpetualVal, money(-c.proxyValue));
        EXPECT_EQ(onlyRow(a, QStringLiteral("DE")).value + onlyRow(b, QStringLiteral("DE")).value +
                      money(c.proxyQuantity == 4 ? 4 : 0),
                  money(c.proxyValue));
    }
}

TEST_F(RecipeDepletion, ARepostDepletesTheChangeOfItsLinesOntoTheRecordsOnFile)
{
    const qint32 flour = ingredient(byTheOunce);
    const qint32 bread = recipeItem(MenuItem);
    addRecipe(bread, {{flour, 1}});
    addActivity(historyRow(flour, at(2012, 3, 1), 10000, "RE", 20, 40, 20, 40, 20, 40));
    addActivity(historyRow(flour, at(2012, 3, 15), 10000, "RE", 2, 4, 22, 44, 22, 44));
    const ListRef sale = addList(QStringLiteral("SS"), at(2012, 3, 10), {lineOf(bread, 5, 3)});
    post(sale, at(2012, 3, 10, 10));
    EXPECT_EQ(onlyRow(flour, QStringLiteral("DE")).quantity, 5);
    EXPECT_EQ(activityOf(flour).back().perpetualQty, 17);

    setLineField(sale, 10000, QStringLiteral("Quantity"), Value(3.0));
    markChanged(sale, {10000});
    post(sale, at(2012, 3, 10));
    const ActivityRow depletion = onlyRow(flour, QStringLiteral("DE"));
    EXPECT_EQ(depletion.quantity, 3);
    EXPECT_EQ(depletion.value, money(6));
    EXPECT_EQ(depletion.perpetualQty, 17);
    EXPECT_EQ(depletion.perpetualVal, money(34));
    EXPECT_EQ(depletion.periodicQty, 20);
    EXPECT_EQ(activityOf(flour).back().perpetualQty, 19);
    EXPECT_EQ(activityOf(flour).back().perpetualVal, money(38));

    // A second line depleting the flour, changed alone: its change goes onto the list's one record of
    // the flour, under the first line. (Two lines of one item would be posted as one line of their
    // total; the second line sells another menu item made with flour.)
    const qint32 roll = recipeItem(MenuItem);
    addRecipe(roll, {{flour, 1}});
    const ListRef twoLines =
        addList(QStringLiteral("SS"), at(2012, 3, 11), {lineOf(bread, 1, 3), lineOf(roll, 2, 3)});
    post(twoLines, at(2012, 3, 11, 10));
    setLineField(twoLines, 20000, QStringLiteral("Quantity"), Value(6.0));
    markChanged(twoLines, {20000});
    post(twoLines, at(2012, 3, 11));
    std::vector<std::pair<qint32, double>> onTheEleventh;
    for (const ActivityRow& row : depletionsOf(flour))
        if (row.time.datePart() == at(2012, 3, 11))
            onTheEleventh.emplace_back(row.transaction, row.quantity);
    EXPECT_EQ(onTheEleventh, (std::vector<std::pair<qint32, double>>{{10000, 7}}));
    EXPECT_EQ(activityOf(flour).back().perpetualQty, 12);
}

TEST_F(RecipeDepletion, ProductionTransfersAndWasteOfPreparedItemsDepleteToo)
{
    const qint32 flour = ingredient(byTheOunce);
    const qint32 loaf =
        recipeItem(ForStockBatch, {{QStringLiteral("File Type"), Value(QStringLiteral("1"))}});
    const qint32 bread = recipeItem(MenuItem);
    addRecipe(loaf, {{flour, 2}});
    addRecipe(bread, {{flour, 1}});
    post(addList(QStringLiteral("PR"), at(2012, 3, 2), {lineOf(loaf, 3, 4)}), at(2012, 3, 2, 10));
    post(addList(QStringLiteral("TS"), at(2012, 3, 3), {lineOf(bread, 4)}), at(2012, 3, 3, 10));
    post(addList(QStringLiteral("WS"), at(2012, 3, 4), {lineOf(bread, 5)}), at(2012, 3, 4, 10));

    // The batch produced enters stock; a menu item moves none of its own.
    EXPECT_EQ(onlyRow(loaf, QStringLiteral("PR")).perpetualQty, 3);
    EXPECT_EQ(onlyRow(bread, QStringLiteral("TP")).perpetualQty, 0);
    EXPECT_EQ(onlyRow(bread, QStringLiteral("WP")).perpetualQty, 0);
    std::vector<double> depleted;
    for (const ActivityRow& row : depletionsOf(flour))
        depleted.push_back(row.quantity);
    EXPECT_EQ(depleted, (std::vector<double>{6, 4, 5}));
    EXPECT_EQ(activityOf(flour).back().perpetualQty, -15);
}

// A batch made at no cost comes in at what its recipe costs, which is what its ingredients' depletion
// takes out; a batch made at a cost of its own keeps it.
TEST_F(RecipeDepletion, ABatchMadeAtNoCostIsWorthWhatWentIntoIt)
{
    struct Case {
        const char* name;
        double unitCost; // of the production line, per batch
        double value;    // of the two batches made
    };
    const Case cases[] = {
        {"made at no cost: half a case of flour at 16.00 each", 0, 16},
        {"made at 5.00 a batch", 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [flour, dough] = addFlourAndDough();
        // A pizza takes 8 ounces of dough: half a batch.
        const qint32 pizza = recipeItem(MenuItem);
        addRecipe(pizza, {{dough, 8}});
        post(addList(QStringLiteral("RE"), at(2012, 3, 1), {lineOf(flour, 2, 16)}), at(2012, 3, 1, 8));
        post(addList(QStringLiteral("PR"), at(2012, 3, 2), {lineOf(dough, 2, c.unitCost, "B")}),
             at(2012, 3, 2, 9));

        const ActivityRow made = onlyRow(dough, QStringLiteral("PR"));
        EXPECT_EQ(made.value, money(c.value));
        EXPECT_DOUBLE_EQ(made.costOrPrice1, c.value / 2);
        EXPECT_EQ(made.perpetualVal, money(c.value));
        ASSERT_EQ(depletionsOf(flour).size(), 1u);
        EXPECT_EQ(depletionsOf(flour)[0].value, money(16));
        if (c.unitCost != 0)
            continue;
        // The four pizzas sold use both batches: nothing is left of them, in quantity or in value.
        post(addList(QStringLiteral("SS"), at(2012, 3, 3), {lineOf(pizza, 4, 9)}), at(2012, 3, 3, 20));
        const ActivityRow used = depletionsOf(dough).at(0);
        EXPECT_DOUBLE_EQ(used.perpetualQty, 0);
        EXPECT_EQ(used.perpetualVal, money(0));
    }
}

TEST_F(RecipeDepletion, ALocalActivitySettingsListSwitchesARecipeLineOffAndOnAgain)
{
    const qint32 flour = ingredient();
    const qint32 sugar = ingredient();
    const qint32 bread = recipeItem(MenuItem);
    addRecipe(bread, {{flour, 1}, {sugar, 1}});
    const auto setting = [&](const char* active) {
        ListLine line = lineOf(sugar, 2); // the recipe's second line
        line.logical = QString::fromLatin1(active);
        return line;
    };
    const auto sell = [&](int day) {
        post(addList(QStringLiteral("SS"), at(2012, 3, day), {lineOf(bread, 1)}), at(2012, 3, day, 10));
        return depletionsOf(sugar).size();
    };

    post(addList(QStringLiteral("AL"), at(2012, 3, 1), {lineOf(bread, 0), setting("N")}), at(2012, 3, 1, 9));
    EXPECT_EQ(sell(2), 0u);
    post(addList(QStringLiteral("AL"), at(2012, 3, 3), {lineOf(bread, 0), setting("Y")}), at(2012, 3, 3, 9));
    EXPECT_EQ(sell(4), 1u);
    EXPECT_EQ(depletionsOf(flour).size(), 2u);
}

} // namespace

// Depletions and counts keep the ingredient's quantities to the 6 places of every quantity. Breads of a
// tenth of a pound out of 0.4 pound (the first sale, of one, reposted at three: its record 0.3 and the
// balance after it 0.1, not 0.30000000000000004 and 0.09999999999999998) leave nothing, not -2.8e-17,
// so a count of 0 adjusts by nothing and the item's averages are not its value over a remainder (0.0001
// over -2.8e-17 made a cost of -3.6e12); a count of 0.2 after 0.7 received adjusts by -0.5 and uses 0.5,
// not 0.49999999999999994, in its records and in the statistics' totals.
TEST_F(RecipeDepletion, DepletionsAndCountsLeaveNoRemainder)
{
    addMarchPeriods();
    const qint32 flour = ingredient({{QStringLiteral("Pur Unit Cost"), Value(2.3333)},
                                     {QStringLiteral("Period Type"), Value(QStringLiteral("Monthly"))}});
    const qint32 bread = recipeItem(MenuItem);
    addRecipe(bread, {{flour, 1.6}});
    post(addList(QStringLiteral("RE"), at(2012, 3, 1), {lineOf(flour, 0.4, 2.3333)}), at(2012, 3, 1, 9));
    const ListRef firstSale = addList(QStringLiteral("SS"), at(2012, 3, 2), {lineOf(bread, 1, 5)});
    post(firstSale, at(2012, 3, 2, 9));
    setLineField(firstSale, 10000, QStringLiteral("Quantity"), Value(3.0));
    markChanged(firstSale, {10000});
    post(firstSale, at(2012, 3, 2, 9));
    post(addList(QStringLiteral("SS"), at(2012, 3, 3), {lineOf(bread, 1, 5)}), at(2012, 3, 3, 9));
    EXPECT_EQ(depletionsOf(flour).front().quantity, 0.3);
    EXPECT_EQ(depletionsOf(flour).front().perpetualQty, 0.1);
    EXPECT_EQ(depletionsOf(flour).back().perpetualQty, 0);
    EXPECT_EQ(itemField(flour, QStringLiteral("Pur Unit Cost Ppt")).toDouble(), 0);

    post(addList(QStringLiteral("OH"), at(2012, 3, 5), {lineOf(flour, 0, 2.3333)}), at(2012, 3, 5, 9));
    EXPECT_EQ(onlyRow(flour, QStringLiteral("SA")).quantity, 0);
    post(addList(QStringLiteral("RE"), at(2012, 3, 6), {lineOf(flour, 0.7, 2.3333)}), at(2012, 3, 6, 9));
    post(addList(QStringLiteral("OH"), at(2012, 3, 7), {lineOf(flour, 0.2, 2.3333)}), at(2012, 3, 7, 9));
    EXPECT_EQ(activityOf(flour).back().perpetualQty, 0.2);
    // The two counts' adjustments, 0 and -0.5, and their usage, 0.4 and 0.5.
    EXPECT_EQ(statsField(flour, QStringLiteral("Stock Adj Qty YTD")).toDouble(), -0.5);
    EXPECT_EQ(statsField(flour, QStringLiteral("Usage Qty YTD")).toDouble(), 0.9);
    for (const ActivityRow& row : activityOf(flour)) {
        SCOPED_TRACE(row.type.toStdString());
        EXPECT_EQ(row.quantity, recipes::RoundToDecimals(row.quantity, 6));
        EXPECT_EQ(row.periodicQty, recipes::RoundToDecimals(row.periodicQty, 6));
        EXPECT_EQ(row.perpetualQty, recipes::RoundToDecimals(row.perpetualQty, 6));
    }
}

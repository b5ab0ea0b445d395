#include "posting/core/ItemCostUpdate.h"

#include <gtest/gtest.h>

#include "PostingHistoryFixture.h"

// A posted line's cost or price written into its item: the last purchase cost (with the ingredient
// costs per LCD unit that follow it), the selling price or the dead bottle revenue.
namespace {

using namespace vesk;
using F = PostingTest::Fields;

class ItemCostUpdate : public PostingHistoryTest {
protected:
    // An item bought in cases of two stock pounds, used by the ounce: 32 ounces to the case.
    qint32 weighedItem(const F& more = {})
    {
        F fields{{QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))},
                 {QStringLiteral("Use Unit"), Value(QStringLiteral("Ounce"))},
                 {QStringLiteral("Wgt LCD To Stk Conv"), Value(16.0)},
                 {QStringLiteral("Pur Unit Cost"), Value(1.0)},
                 {QStringLiteral("Selling Price"), Value(1.0)},
                 {QStringLiteral("Dead Bottle Revenue"), Value(1.0)},
                 {QStringLiteral("Ing LCD Cost"), Value(9.0)},
                 {QStringLiteral("Ing LCD Prd Cost"), Value(9.0)},
                 {QStringLiteral("Ing LCD Ppt Cost"), Value(9.0)}};
        fields.insert(fields.end(), more.begin(), more.end());
        return addItem(fields, 2);
    }

    void update(qint32 item, qint16 costSource, double unitCost, const char* unitType)
    {
        OpenContext open(company);
        open.context.intCostSource = costSource;
        open.context.udtPostActivity.itemRecordNumber = item;
        posting::SeekItem(open.context, open.context.udtPostActivity);
        posting::UpdateItemCostFromLine(open.context, unitCost, QString::fromLatin1(unitType));
    }
    double field(qint32 item, const char* name)
    {
        return itemField(item, QString::fromLatin1(name)).toDouble();
    }
};

TEST_F(ItemCostUpdate, TheLineWritesTheFigureOfTheListsCostingInTheItemsOwnUnit)
{
    struct Case {
        const char* name;
        F item;
        qint16 costSource;
        double unitCost;
        const char* unitType;
        double purUnitCost, sellingPrice, deadBottleRevenue, ingredientCost;
    };
    const F noFields;
    const F tenPercentOff{{QStringLiteral("Discount Percent"), Value(10.0f)}};
    const Case cases[] = {
        // 11.00 net of 10% is 12.222222 gross; 32 ounces to the case, each costing its share of the
        // net cost, as the item window and recipes cost it.
        {"a receipt of cases", tenPercentOff, 1, 11, "P", 12.222222, 1, 1,
         (12.222222 - 12.222222 * 10.0 / 100) / 32},
        // At 80% yield 32 ounces bought give 25.6 usable ones.
        {"a yield raises the cost of what is used",
         {{QStringLiteral("Yield Percent"), Value(80.0f)}},
         1,
         4,
         "P",
         4,
         1,
         1,
         4.0 * 100 / 80 / 32},
        {"a receipt of pounds", noFields, 1, 3, "I", 6, 1, 1, 6.0 / 32},
        // An empty surcharge adds nothing; the discount still comes off (a line in stock units).
        {"an empty surcharge leaves the discount",
         {{QStringLiteral("Discount Percent"), Value(10.0f)},
          {QStringLiteral("Surcharge Percent"), Value::null()}},
         1,
         5,
         "S",
         5,
         1,
         1,
         (5 - 5 * 10.0 / 100) / 32},
        {"a receipt by an empty unit counts as cases", noFields, 4, 3, "", 3, 1, 1, 3.0 / 32},
        {"a price per sales unit", noFields, 0, 4.5, "S", 1, 4.5, 1, 9},
        {"a price per case goes per stock unit", noFields, 0, 20, "P", 1, 10, 1, 9},
        {"a dead bottle price per case", noFields, -9, 24, "P", 1, 1, 12, 9},
        {"an unknown use unit leaves no ingredient cost",
         {{QStringLiteral("Use Unit"), Value(QStringLiteral("Sack"))}},
         1,
         5,
         "P",
         5,
         1,
         1,
         0},
        {"nor a measure of no letter",
         {{QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("X"))}},
         1,
         5,
         "P",
         5,
         1,
         1,
         0},
        {"a menu item's cost comes from its recipe",
         {{QStringLiteral("File Type"), Value(QStringLiteral("3"))}},
         1,
         5,
         "P",
         1,
         1,
         1,
         9},
        {"a financial item has none",
         {{QStringLiteral("File Type"), Value(QStringLiteral("4"))}},
         1,
         5,
         "P",
         1,
         1,
         1,
         9},
        {"a for-sale stock item without lines takes it",
         {{QStringLiteral("File Type"), Value(QStringLiteral("1"))}},
         1,
         5,
         "P",
         5,
         1,
         1,
         5.0 / 32},
        {"but its price is written whatever its type",
         {{QStringLiteral("File Type"), Value(QStringLiteral("3"))}},
         0,
         7,
         "S",
         1,
         7,
         1,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 item = weighedItem(c.item);
        update(item, c.costSource, c.unitCost, c.unitType);
        EXPECT_DOUBLE_EQ(field(item, "Pur Unit Cost"), c.purUnitCost);
        EXPECT_DOUBLE_EQ(field(item, "Selling Price"), c.sellingPrice);
        EXPECT_DOUBLE_EQ(field(item, "Dead Bottle Revenue"), c.deadBottleRevenue);
        for (const char* name : {"Ing LCD Cost", "Ing LCD Prd Cost", "Ing LCD Ppt Cost"})
            EXPECT_DOUBLE_EQ(field(item, name), c.ingredientCost) << name;
    }

    // A for-sale stock item (or batch) with recipe lines keeps its cost.
    const qint32 batch = weighedItem({{QStringLiteral("File Type"), Value(QStringLiteral("1"))}});
    addRecipe(batch, {{weighedItem(), 4}});
    update(batch, 1, 5, "P");
    EXPECT_EQ(field(batch, "Pur Unit Cost"), 1);
}

TEST_F(ItemCostUpdate, AReceivingListUpdatesItsItemsCosts)
{
    const qint32 item = weighedItem();
    post(addList(QStringLiteral("RE"), at(2012, 5, 2), {lineOf(item, 3, 2.5)}), at(2012, 5, 2, 9));
    EXPECT_EQ(field(item, "Pur Unit Cost"), 2.5);
    EXPECT_EQ(field(item, "Ing LCD Cost"), 2.5 / 32);

    // A list type that does not update costs leaves them.
    setListTypeField(QStringLiteral("RE"), QStringLiteral("Update Item Cost"), Value(false));
    post(addList(QStringLiteral("RE"), at(2012, 5, 3), {lineOf(item, 3, 4)}), at(2012, 5, 3, 9));
    EXPECT_EQ(field(item, "Pur Unit Cost"), 2.5);
}

TEST_F(ItemCostUpdate, ACostALineWritesReachesTheRecipesOfTheLinesAfterIt)
{
    // Flour at 1.60 the pound is 0.10 the ounce; a batch of 10 ounces of it, a batch of 5 of that.
    const qint32 flour = weighedItem({{QStringLiteral("Pur Unit Cost"), Value(1.6)},
                                      {QStringLiteral("Ing LCD-2-Use Conv"), Value(1.0)},
                                      {QStringLiteral("Ing LCD Cost"), Value(0.1)}});
    setItemField(flour, QStringLiteral("Stk To Pur Conv"), Value(1.0));
    const auto batch = [&](double weight) {
        return weighedItem({{QStringLiteral("New File Type"), Value(qint16(4))},
                            {QStringLiteral("File Type"), Value(QStringLiteral("1"))},
                            {QStringLiteral("Ing LCD-2-Use Conv"), Value(1.0)},
                            {QStringLiteral("Recipe Total Wgt LCD"), Value(weight)}});
    };
    const qint32 dough = batch(10);
    const qint32 bread = batch(5);
    addRecipe(dough, {{flour, 10}});
    addRecipe(bread, {{dough, 5}});

    // Each item is counted later, so no line derives average costs. The dough is costed for the first
    // line, the flour's cost doubles on the second: the bread's line costs the dough again.
    for (qint32 item : {flour, dough, bread})
        addActivity(historyRow(item, at(2012, 5, 10, 23, 59), 10000, "OH", 1, 1, 1, 1, 1, 1));
    post(addList(QStringLiteral("RE"), at(2012, 5, 2),
                 {lineOf(dough, 1, 1), lineOf(flour, 1, 3.2), lineOf(bread, 1, 1)}),
         at(2012, 5, 2, 9));
    EXPECT_DOUBLE_EQ(field(flour, "Ing LCD Cost"), 0.2);
    EXPECT_DOUBLE_EQ(field(dough, "Pur Unit Cost"), 2);
    EXPECT_DOUBLE_EQ(field(bread, "Pur Unit Cost"), 1);
}

} // namespace

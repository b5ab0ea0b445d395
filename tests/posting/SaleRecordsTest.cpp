#include <gtest/gtest.h>

#include "PostingHistoryFixture.h"

// What a posted sale holds: the item's cost beside the price it sold for, both per unit of the record's
// quantity, and the value it brought in; and the food cost its key ratios take from it.
namespace {

using namespace vesk;
using F = PostingTest::Fields;

constexpr qint16 ForSaleStock = 1;
constexpr qint16 MenuItem = 2;
constexpr qint16 Financial = 5;

class SaleRecords : public PostingHistoryTest {
protected:
    // A lager bought by the case of 24 at 31.20 and sold by the bottle at 5.00.
    qint32 lager()
    {
        return addItem({{QStringLiteral("New File Type"), Value(ForSaleStock)},
                        {QStringLiteral("Pur Unit Cost"), Value(31.2)},
                        {QStringLiteral("Selling Price"), Value(5.0)}},
                       24);
    }
    // A burger, one serving of its recipe, which takes 6 ounces of beef bought by the pound at 4.80
    // (1.80 a burger), sold at 6.00; answers the burger.
    qint32 burger()
    {
        m_beef = addItem({{QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))},
                          {QStringLiteral("Wgt LCD To Stk Conv"), Value(16.0)},
                          {QStringLiteral("Ing LCD-2-Use Conv"), Value(1.0)},
                          {QStringLiteral("Pur Unit Cost"), Value(4.8)},
                          {QStringLiteral("Ing LCD Cost"), Value(0.3)}});
        const qint32 item = addItem({{QStringLiteral("New File Type"), Value(MenuItem)},
                                     {QStringLiteral("File Type"), Value(QStringLiteral("3"))},
                                     {QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("U"))},
                                     {QStringLiteral("Use Unit"), Value(QStringLiteral("Unit"))},
                                     {QStringLiteral("Ing LCD-2-Use Conv"), Value(1.0)},
                                     {QStringLiteral("Use LCD Conv"), Value(1.0)},
                                     {QStringLiteral("Unit LCD To Stk Conv"), Value(1.0)},
                                     {QStringLiteral("Use To Stk Conv"), Value(1.0)},
                                     {QStringLiteral("Recipe Servings"), Value(1.0f)},
                                     {QStringLiteral("Selling Price"), Value(6.0)}});
        addRecipe(item, {{m_beef, 6}});
        return item;
    }
    // A gift card whose cost is 30% of what it sells for.
    qint32 giftCard()
    {
        return addItem({{QStringLiteral("New File Type"), Value(Financial)},
                        {QStringLiteral("Financial Cost Perc"), Value(30.0f)}});
    }

    qint32 m_beef = 0;
};

TEST_F(SaleRecords, ASaleHoldsTheItemsCostBesideItsPriceInTheUnitOfItsQuantity)
{
    enum Kind { Lager, Burger, GiftCard };
    struct Case {
        const char* name;
        Kind kind;
        qint16 valueSource; // the sales list type's `Value Source`
        ListLine line;
        const char* type;
        double quantity, value, cost, price;
    };
    const Case cases[] = {
        // 12 bottles are half a case: a case costs 31.20 and sells for 24 x 5.00.
        {"bottles valued at the list's amount", Lager, 2, lineOf(0, 12, 5, "S"), "SS", 0.5, 60, 31.2, 120},
        {"bottles valued at the line's price", Lager, 1, lineOf(0, 12, 5, "S"), "SS", 0.5, 60, 31.2, 120},
        {"a case valued at the line's price", Lager, 1, lineOf(0, 1, 120), "SS", 1, 120, 31.2, 120},
        // A menu item costs what its recipe costs.
        {"burgers valued at the list's amount", Burger, 2, lineOf(0, 2, 6, "S"), "SP", 2, 12, 1.8, 6},
        {"burgers valued at the line's price", Burger, 1, lineOf(0, 2, 6, "S"), "SP", 2, 12, 1.8, 6},
        // A financial item: what one sold for, and 30% of that.
        {"gift cards valued at the list's amount", GiftCard, 2, lineOf(0, 3, 25, "S"), "SS", 3, 75, 7.5, 25},
        {"gift cards valued at the line's price", GiftCard, 1, lineOf(0, 3, 25, "S"), "SS", 3, 75, 7.5, 25},
    };
    int day = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setListTypeField(QStringLiteral("SS"), QStringLiteral("Value Source"), Value(c.valueSource));
        const qint32 item = c.kind == Lager ? lager() : c.kind == Burger ? burger() : giftCard();
        ListLine line = c.line;
        line.item = item;
        post(addList(QStringLiteral("SS"), at(2012, 3, day), {line}), at(2012, 3, day, 22));
        ++day;

        const ActivityRow sale = onlyRow(item, QString::fromLatin1(c.type));
        // A bottle is 0.041667 of a case.
        EXPECT_NEAR(sale.quantity, c.quantity, 1e-5);
        EXPECT_EQ(sale.value, money(c.value));
        EXPECT_DOUBLE_EQ(sale.costOrPrice1, c.cost);
        EXPECT_NEAR(sale.costOrPrice2, c.price, 0.001);
        if (c.kind == Burger) {
            // The beef the burgers took: 12 ounces, at what the sale's cost says.
            const ActivityRow depletion = onlyRow(m_beef, QStringLiteral("DE"));
            EXPECT_DOUBLE_EQ(depletion.quantity, 0.75);
            EXPECT_EQ(depletion.value, money(c.quantity * c.cost));
        }
    }
}

TEST_F(SaleRecords, TheFoodCostKeyRatioIsTheRecipesCostOverItsPrice)
{
    const QString food = QStringLiteral("Food");
    company.execute(
        QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description]) VALUES ('Food', 'Food')"));
    const qint32 item = burger();
    setItemField(item, QStringLiteral("Report Class"), Value(food));
    setItemField(m_beef, QStringLiteral("Report Class"), Value(food));
    const QString all = QStringLiteral("~MARKALL");
    // Food sold at cost over food sold.
    addKeyRatio(
        40, food,
        {{"NSC", {all}}, {"DSC", {all}}, {"NAT", {QStringLiteral("~USECOST"), "SP"}}, {"DAT", {"SP"}}});

    post(addList(QStringLiteral("SS"), at(2012, 3, 5), {lineOf(item, 10, 6, "S")}), at(2012, 3, 5, 22));

    std::vector<ActivityRow> ratios;
    for (const ActivityRow& row : allActivity())
        if (row.type == u"KR")
            ratios.push_back(row);
    ASSERT_EQ(ratios.size(), 1u);
    // 10 burgers at 1.80 over 10 at 6.00: 30%, the burger's own cost percent; and the records agree.
    EXPECT_EQ(ratios[0].periodicVal, money(18));
    EXPECT_EQ(ratios[0].perpetualVal, money(60));
    const ActivityRow sale = onlyRow(item, QStringLiteral("SP"));
    EXPECT_EQ(Currency::fromDouble(sale.quantity * sale.costOrPrice1), ratios[0].periodicVal);
    EXPECT_EQ(Currency::fromDouble(sale.quantity * sale.costOrPrice2), ratios[0].perpetualVal);
}

} // namespace

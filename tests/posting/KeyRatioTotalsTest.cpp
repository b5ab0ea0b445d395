#include "posting/core/KeyRatioTotals.h"

#include <gtest/gtest.h>

#include "PostingHistoryFixture.h"

// The key ratios a list can feed, the totals its records add to them, and their KR records: written
// with the list, adjusted by its repost and deleted by its unposting.
namespace {

using namespace vesk;
using Sets = std::map<QString, QStringList>;
using F = PostingTest::Fields;

const QString All = QStringLiteral("~MARKALL");
const QString AtCost = QStringLiteral("~USECOST");
const QString NotSet = QStringLiteral("Not Set");

class KeyRatioTotals : public PostingHistoryTest {
protected:
    KeyRatioTotals()
    {
        company.execute(QStringLiteral(
            "INSERT INTO [Stock Classes] ([Name], [Description]) VALUES ('Bakery', 'Bakery')"));
        company.execute(
            QStringLiteral("INSERT INTO [Stock Classes] ([Name], [Description]) VALUES ('Dairy', 'Dairy')"));
        company.execute(
            QStringLiteral("INSERT INTO [Product Classes] ([Name], [Description]) VALUES ('Dry', 'Dry')"));
    }

    // The numbers of the key ratios loaded for a list writing the types.
    std::vector<qint32> loadedFor(const char* types)
    {
        OpenContext open(company);
        posting::LoadKeyRatioAccumulators(open.context, QString::fromLatin1(types));
        std::vector<qint32> numbers;
        for (const posting::KeyRatioTotal& total : open.context.udtKeyRatioTotals)
            numbers.push_back(total.number);
        return numbers;
    }

    // The KR records on file, by key ratio: numerator and denominator quantity and value.
    struct Totals {
        double numeratorQty, numeratorValue, denominatorQty, denominatorValue;
        bool operator==(const Totals&) const = default;
    };
    std::map<qint32, Totals> keyRatioTotals(const ListRef& list)
    {
        std::map<qint32, Totals> totals;
        const DateTime time = headerField(list, QStringLiteral("Posting Date & Time")).toDate();
        for (const ActivityRow& row : allActivity()) {
            if (row.type != u"KR" || row.time != time)
                continue;
            EXPECT_EQ(row.transaction, 0);
            EXPECT_EQ(row.quantity, 0);
            EXPECT_EQ(row.value, Currency());
            totals[row.item] = {row.periodicQty, row.periodicVal.toDouble(), row.perpetualQty,
                                row.perpetualVal.toDouble()};
        }
        return totals;
    }
};

TEST_F(KeyRatioTotals, AKeyRatioIsLoadedForAListThatCanFeedBothItsSides)
{
    EXPECT_TRUE(loadedFor("SSDESP").empty());
    addKeyRatio(1, NotSet, {{"NSC", {All}}, {"DSC", {All}}, {"NAT", {All}}, {"DAT", {All}}});
    // Sales over receipts of the bakery: receipts alone feed it through its denominator.
    addKeyRatio(2, NotSet, {{"NSC", {"Bakery"}}, {"DSC", {All}}, {"NAT", {"SS"}}, {"DAT", {"RE"}}});
    // Its numerator types name no activity: never loaded.
    addKeyRatio(3, NotSet, {{"NSC", {All}}, {"DSC", {All}}, {"NAT", {"ZZ"}}, {"DAT", {"SS"}}});
    // Its numerator classes are none on file.
    addKeyRatio(4, NotSet, {{"NSC", {"Nowhere"}}, {"DSC", {All}}, {"NAT", {All}}, {"DAT", {All}}});
    // Classes chosen by product class; depletions over receipts.
    addKeyRatio(5, NotSet, {{"NPC", {All}}, {"DPC", {"Dry"}}, {"NAT", {"DE"}}, {"DAT", {"RE"}}});
    struct Case {
        const char* types;
        std::vector<qint32> loaded;
    };
    const Case cases[] = {
        {"SSDESP", {1, 2, 5}},
        {"RE", {1, 2, 5}},
        {"OHSAUS", {1}},
        {"PRDE", {1, 5}},
        // A transfer list depletes the ingredients of the menu items it moves.
        {"TSDETP", {1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.types);
        EXPECT_EQ(loadedFor(c.types), c.loaded);
    }
}

TEST_F(KeyRatioTotals, EachSideTakesTheRecordsOfItsClassesAndTypes)
{
    using F = Fields;
    company.execute(
        QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description]) VALUES ('Bar', 'Bar')"));
    const qint32 bread = addItem({{QStringLiteral("Stock Class"), Value(QStringLiteral("Bakery"))},
                                  {QStringLiteral("Pur Unit Cost"), Value(1.5)}});
    const qint32 flour = addItem({{QStringLiteral("Product Class"), Value(QStringLiteral("Dry"))},
                                  {QStringLiteral("Pur Unit Cost"), Value(0.25)}});
    const qint32 wine = addItem(F{{QStringLiteral("Report Class"), Value(QStringLiteral("Bar"))}});
    const qint32 service = addItem({{QStringLiteral("New File Type"), Value(qint16(5))},
                                    {QStringLiteral("Financial Cost Perc"), Value(30.0f)}});
    // Cost of sales over sales, everything of the report class.
    addKeyRatio(10, NotSet, {{"NSC", {All}}, {"DSC", {All}}, {"NAT", {"SS", AtCost}}, {"DAT", {"SS"}}});
    // The bakery's sales over all sales.
    addKeyRatio(11, NotSet, {{"NSC", {"Bakery"}}, {"DSC", {All}}, {"NAT", {"SS"}}, {"DAT", {"SS"}}});
    // By product class where no stock class is chosen.
    addKeyRatio(12, NotSet,
                {{"NSC", {"Dairy"}},
                 {"NPC", {"Dry"}},
                 {"DSC", {"Dairy"}},
                 {"DPC", {"Dry"}},
                 {"NAT", {All}},
                 {"DAT", {"SS"}}});
    // The dairy's: loaded, but nothing of the list is of the dairy, so it gets no record.
    addKeyRatio(13, NotSet, {{"NSC", {"Dairy"}}, {"DSC", {"Dairy"}}, {"NAT", {"SS"}}, {"DAT", {"SS"}}});
    // The bar's takes the wine alone.
    addKeyRatio(14, QStringLiteral("Bar"), {{"NSC", {All}}, {"DSC", {All}}, {"NAT", {All}}, {"DAT", {All}}});

    // A sales list carries prices: 4 bread at 5.00, 8 flour at 0.50, the service for 100.00.
    ListLine serviceLine = lineOf(service, 1, 100);
    const ListRef sales =
        addList(QStringLiteral("SS"), at(2012, 3, 5),
                {lineOf(bread, 4, 5), lineOf(flour, 8, 0.5), serviceLine, lineOf(wine, 2, 9)});
    post(sales, at(2012, 3, 5, 12));
    const std::map<qint32, Totals> totals = keyRatioTotals(sales);
    // At cost: bread 4 x 1.50, flour 8 x 0.25, the service 30% of its 100.00.
    EXPECT_EQ(totals.at(10), (Totals{13, 6 + 2 + 30, 13, 20 + 4 + 100}));
    EXPECT_EQ(totals.at(11), (Totals{4, 20, 13, 124}));
    EXPECT_EQ(totals.at(12), (Totals{8, 4, 8, 4}));
    EXPECT_EQ(totals.at(14), (Totals{2, 18, 2, 18}));
    EXPECT_EQ(totals.count(13), 0u);
    EXPECT_EQ(totals.size(), 4u);
}

TEST_F(KeyRatioTotals, ABeerBoughtByTheCaseAndSoldByTheBottleCostsWhatItsBottlesCost)
{
    const QString beer = QStringLiteral("Beer");
    company.execute(
        QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description]) VALUES ('Beer', 'Beer')"));
    company.execute(
        QStringLiteral("INSERT INTO [Stock Classes] ([Name], [Description]) VALUES ('Beer', 'Beer')"));
    company.execute(
        QStringLiteral("INSERT INTO [Product Classes] ([Name], [Description]) VALUES ('Beer', 'Beer')"));
    // A for-sale stock item: cases of 20 bottles at 30.00, a bottle sold for 5.00.
    const qint32 lager = addItem({{QStringLiteral("Report Class"), Value(beer)},
                                  {QStringLiteral("Stock Class"), Value(beer)},
                                  {QStringLiteral("Product Class"), Value(beer)},
                                  {QStringLiteral("New File Type"), Value(qint16(1))},
                                  {QStringLiteral("Pur Unit Cost"), Value(30.0)},
                                  {QStringLiteral("Selling Price"), Value(5.0)}},
                                 20);
    // What was used by the counts over what was sold, and what was sold at cost over what it sold for.
    addKeyRatio(30, beer, {{"NSC", {beer}}, {"DPC", {beer}}, {"NAT", {"US"}}, {"DAT", {"SS", "SP"}}});
    addKeyRatio(31, beer,
                {{"NPC", {beer}}, {"DPC", {beer}}, {"NAT", {AtCost, "SS", "SP"}}, {"DAT", {"SS", "SP"}}});

    // 2 cases received, 30 bottles sold, 8 bottles counted: 32 bottles used, 2 of them lost.
    post(addList(QStringLiteral("RE"), at(2012, 3, 1), {lineOf(lager, 2, 30)}), at(2012, 3, 1, 8));
    post(addList(QStringLiteral("SS"), at(2012, 3, 2), {lineOf(lager, 30, 5, "S")}), at(2012, 3, 2, 22));
    post(addList(QStringLiteral("OH"), at(2012, 3, 3), {lineOf(lager, 8, 1.5, "I")}), at(2012, 3, 3));

    std::map<qint32, Totals> summed;
    for (const ActivityRow& row : allActivity()) {
        if (row.type != u"KR")
            continue;
        Totals& total = summed[row.item];
        total.numeratorQty += row.periodicQty;
        total.numeratorValue += row.periodicVal.toDouble();
        total.denominatorQty += row.perpetualQty;
        total.denominatorValue += row.perpetualVal.toDouble();
    }
    // Used: 1.6 cases at 30.00; sold: 1.5 cases for 150.00, at cost 45.00. The cost is 32% and 30% of
    // the sales, where a bottle taken for a case made it 24 times as much.
    EXPECT_EQ(summed, (std::map<qint32, Totals>{{30, {1.6, 48, 1.5, 150}}, {31, {1.5, 45, 1.5, 150}}}));
}

// A new company's first counts: what a first count finds beyond what came in is its opening stock, not a
// cost below zero; a first count that finds less than came in, and a later count whatever it finds, keep
// their usage.
TEST_F(KeyRatioTotals, AFirstCountBringsNoCostBelowZero)
{
    const QString bakery = QStringLiteral("Bakery");
    const F inBakery{{QStringLiteral("Stock Class"), Value(bakery)},
                     {QStringLiteral("Pur Unit Cost"), Value(16.0)}};
    const qint32 flour = addItem(inBakery);
    const qint32 sugar = addItem(inBakery);
    addKeyRatio(50, NotSet, {{"NSC", {bakery}}, {"DSC", {All}}, {"NAT", {"US"}}, {"DAT", {"RE"}}});
    const auto usage = [&](const ListRef& list) {
        const std::map<qint32, Totals> totals = keyRatioTotals(list);
        return totals.count(50) ? totals.at(50).numeratorValue : 0.0;
    };

    // The first week: 2 cases of flour and 4 of sugar come in; 5 cases of flour and 1 of sugar are
    // counted. The flour's 3 cases more were there before; 3 cases of sugar were used.
    post(addList(QStringLiteral("RE"), at(2012, 3, 1), {lineOf(flour, 2, 16), lineOf(sugar, 4, 16)}),
         at(2012, 3, 1, 8));
    const ListRef first =
        addList(QStringLiteral("OH"), at(2012, 3, 4), {lineOf(flour, 5, 16), lineOf(sugar, 1, 16)});
    post(first, at(2012, 3, 4));
    EXPECT_EQ(usage(first), 3 * 16);

    // The second week: a case of flour comes in, 4 are counted (2 used); 2 cases of sugar are counted
    // where 1 was, nothing having come in: a counting error, shown as a usage of -1.
    post(addList(QStringLiteral("RE"), at(2012, 3, 8), {lineOf(flour, 1, 16)}), at(2012, 3, 8, 8));
    const ListRef second =
        addList(QStringLiteral("OH"), at(2012, 3, 11), {lineOf(flour, 4, 16), lineOf(sugar, 2, 16)});
    post(second, at(2012, 3, 11));
    EXPECT_EQ(usage(second), 2 * 16 - 16);

    // Taken out, the first count leaves the second the items' first: 3 cases of flour came in and 4 are
    // found (opening stock, no usage); 4 cases of sugar came in and 2 are found (2 used).
    unpost(first);
    EXPECT_EQ(usage(second), 2 * 16);
    // Posted again, each count has its own usage back.
    post(first, at(2012, 3, 4));
    EXPECT_EQ(usage(first), 3 * 16);
    EXPECT_EQ(usage(second), 2 * 16 - 16);
}

// An item's first count has no usage value without a usage quantity, and none below zero: a count that
// finds all that came in, or more, brings nothing into the key ratios, whatever it is worth.
TEST_F(KeyRatioTotals, AFirstCountBringsNoUsageValueWithoutAUsageQuantity)
{
    struct Case {
        const char* name;
        double counted;
        double unitCost;
        double usageQuantity; // in the totals, at the first count
        double usageValue;
    };
    // 2 cases of flour came in at 16.00, $32.00.
    const Case cases[] = {
        {"2 cases counted at 15.00: nothing used, though $2.00 less is found", 2, 15, 0, 0},
        {"2.5 cases counted at 12.00: half a case of opening stock, worth $2.00 less", 2.5, 12, 0, 0},
        {"1.5 cases counted at 16.00: half a case used", 1.5, 16, 0.5, 8},
        {"1.9 cases counted at 18.00: a tenth of a case used, at no cost", 1.9, 18, 0.1, 0},
    };
    const QString bakery = QStringLiteral("Bakery");
    addKeyRatio(50, NotSet, {{"NSC", {bakery}}, {"DSC", {All}}, {"NAT", {"US"}}, {"DAT", {"RE"}}});
    int day = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 flour = addItem(
            {{QStringLiteral("Stock Class"), Value(bakery)}, {QStringLiteral("Pur Unit Cost"), Value(16.0)}});
        day += 2;
        post(addList(QStringLiteral("RE"), at(2012, 3, day), {lineOf(flour, 2, 16)}), at(2012, 3, day, 8));
        const ListRef count =
            addList(QStringLiteral("OH"), at(2012, 3, day + 1), {lineOf(flour, c.counted, c.unitCost)});
        post(count, at(2012, 3, day + 1));
        const std::map<qint32, Totals> totals = keyRatioTotals(count);
        const Totals found = totals.count(50) ? totals.at(50) : Totals{0, 0, 0, 0};
        EXPECT_NEAR(found.numeratorQty, c.usageQuantity, 1e-9);
        EXPECT_NEAR(found.numeratorValue, c.usageValue, 1e-9);
        // The count's own usage record says the same.
        for (const ActivityRow& row : activityOf(flour)) {
            if (row.type != u"US")
                continue;
            EXPECT_NEAR(row.quantity, c.usageQuantity, 1e-9);
            EXPECT_EQ(row.value, money(c.usageValue));
        }
    }
}

TEST_F(KeyRatioTotals, ARepostAdjustsTheListsTotalsAndAnUnpostingDeletesThem)
{
    const qint32 bread = addItem({{QStringLiteral("Stock Class"), Value(QStringLiteral("Bakery"))}});
    const qint32 milk = addItem();
    addKeyRatio(20, NotSet, {{"NSC", {All}}, {"DSC", {All}}, {"NAT", {"SS"}}, {"DAT", {"SS"}}});
    addKeyRatio(21, NotSet, {{"NSC", {"Bakery"}}, {"DSC", {"Bakery"}}, {"NAT", {"SS"}}, {"DAT", {"SS"}}});
    // The bread line is of nothing at first, so the bakery's ratio gets no record.
    const ListRef sales =
        addList(QStringLiteral("SS"), at(2012, 3, 5), {lineOf(milk, 3, 2), lineOf(bread, 0, 5)});
    const ListRef other = addList(QStringLiteral("SS"), at(2012, 3, 6), {lineOf(milk, 1, 2)});
    post(sales, at(2012, 3, 5, 12));
    post(other, at(2012, 3, 6, 12));
    EXPECT_EQ(keyRatioTotals(sales), (std::map<qint32, Totals>{{20, {3, 6, 3, 6}}}));

    setLineField(sales, 10000, QStringLiteral("Quantity"), Value(5.0));
    setLineField(sales, 10000, QStringLiteral("Extended Amt"), Value(money(10)));
    setLineField(sales, 20000, QStringLiteral("Quantity"), Value(2.0));
    setLineField(sales, 20000, QStringLiteral("Extended Amt"), Value(money(10)));
    markChanged(sales, {10000, 20000});
    post(sales, at(2012, 3, 5));
    EXPECT_EQ(keyRatioTotals(sales), (std::map<qint32, Totals>{{20, {7, 20, 7, 20}}, {21, {2, 10, 2, 10}}}));

    unpost(sales);
    std::size_t left = 0;
    for (const ActivityRow& row : allActivity())
        left += row.type == u"KR";
    EXPECT_EQ(left, 1u); // the other list's
    EXPECT_EQ(keyRatioTotals(other), (std::map<qint32, Totals>{{20, {1, 2, 1, 2}}}));
}

// A batch made of counted ingredients is their usage already: the counts' usage in the totals takes the
// batch only by the change of its stock, whatever is posted, moved or taken out before the counts.
TEST_F(KeyRatioTotals, ABatchMadeOfCountedIngredientsCountsOnceByItsStock)
{
    const QString bakery = QStringLiteral("Bakery");
    // Flour by the case of 32 ounces at 16.00; a batch of dough is 16 ounces of it.
    const auto [flour, dough] = addFlourAndDough({{QStringLiteral("Stock Class"), Value(bakery)}});
    addKeyRatio(40, NotSet, {{"NSC", {bakery}}, {"DSC", {All}}, {"NAT", {"US"}}, {"DAT", {"RE"}}});

    // Opening stock 2 cases of flour and a batch of dough; 4 cases come in, 6 batches are made (3
    // cases), 3 cases and 2 batches are counted: 3 cases used, 1 of them still in the dough.
    const ListRef opening =
        addList(QStringLiteral("OH"), at(2012, 3, 4), {lineOf(flour, 2, 16), lineOf(dough, 1, 8, "I")});
    post(opening, at(2012, 3, 4));
    post(addList(QStringLiteral("RE"), at(2012, 3, 5), {lineOf(flour, 4, 16)}), at(2012, 3, 5, 8));
    const ListRef made = addList(QStringLiteral("PR"), at(2012, 3, 6), {lineOf(dough, 6, 8)});
    post(made, at(2012, 3, 6, 9));
    post(addList(QStringLiteral("OH"), at(2012, 3, 11), {lineOf(flour, 3, 16), lineOf(dough, 2, 8, "I")}),
         at(2012, 3, 11));

    // The flour's usage less the dough's growth, from the counts' and receipts' own values.
    const auto usedByTheCounts = [&] {
        Currency used;
        for (const ActivityRow& row : allActivity()) {
            if (row.item != flour && row.item != dough)
                continue;
            const bool firstCount = row.time.datePart() == at(2012, 3, 4);
            if (row.type == u"RE")
                used = used + row.value;
            else if (row.type == u"OH")
                used = firstCount ? used + row.value : used - row.value;
        }
        return used;
    };
    const auto keyRatioUsage = [&] {
        Currency total;
        for (const ActivityRow& row : allActivity())
            if (row.type == u"KR" && row.item == 40)
                total = total + row.periodicVal;
        return total;
    };
    EXPECT_EQ(usedByTheCounts(), money(2 * 16 + 4 * 16 - 3 * 16 + 8 - 2 * 8));
    EXPECT_EQ(keyRatioUsage(), usedByTheCounts());

    // A second production before the count, taken out again; the opening count taken out and posted
    // again.
    const ListRef more = addList(QStringLiteral("PR"), at(2012, 3, 9), {lineOf(dough, 2, 8)});
    post(more, at(2012, 3, 9, 9));
    EXPECT_EQ(keyRatioUsage(), usedByTheCounts());
    unpost(more);
    EXPECT_EQ(keyRatioUsage(), usedByTheCounts());
    unpost(opening);
    // Without an opening count the stock began at nothing.
    EXPECT_EQ(keyRatioUsage(), money(4 * 16 - 3 * 16 - 2 * 8));
    post(opening, at(2012, 3, 4));
    EXPECT_EQ(keyRatioUsage(), usedByTheCounts());
}

} // namespace

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "PostingHistoryFixture.h"

// What posting promises of a whole history, on a bakery's month: counts (the last of February's
// among them), receipts, a transfer, an
// order, production, and sales of a menu item whose recipe runs three levels deep through batches,
// with a group of butters and three key ratios. Taking a list out returns everything else to what it
// was; reposting an unchanged list changes nothing; the order in which lists are posted does not
// change the history they make.
namespace {

using namespace vesk;
using F = PostingTest::Fields;

class PostingProperties : public PostingHistoryTest {
protected:
    PostingProperties()
    {
        addMarchPeriods();

        // Stock bought by the bag of four pounds (the gallon of four quarts), used by the ounce; the
        // costs per ounce are those a receipt at the same cost sets.
        const auto stock = [&](const char* measure, double cost) {
            const bool weight = QString::fromLatin1(measure) == u"W";
            return addItem({{QStringLiteral("Period Type"), Value(QStringLiteral("Monthly"))},
                            {QStringLiteral("Use Measure WVU Type"), Value(QString::fromLatin1(measure))},
                            {QStringLiteral("Use Unit"), Value(QStringLiteral("Ounce"))},
                            {QStringLiteral("Volume Use Unit"), Value(QStringLiteral("Fluid Oz"))},
                            {QStringLiteral("Wgt LCD To Stk Conv"), Value(16.0)},
                            {QStringLiteral("Vol LCD To Stk Conv"), Value(32.0)},
                            {QStringLiteral("Ing LCD-2-Use Conv"), Value(1.0)},
                            {QStringLiteral("Pur Unit Cost"), Value(cost)},
                            {QStringLiteral("Ing LCD Cost"), Value(cost / (weight ? 64 : 128))},
                            {QStringLiteral("Ing LCD Prd Cost"), Value(cost / (weight ? 64 : 128))},
                            {QStringLiteral("Ing LCD Ppt Cost"), Value(cost / (weight ? 64 : 128))}},
                           4);
        };
        flour = stock("W", 2);
        sugar = stock("W", 4);
        butter = stock("W", 8);
        butterA = stock("W", 8);
        butterB = stock("W", 8);
        milk = stock("V", 4);
        const auto recipe = [&](qint16 type, const F& fields) {
            F all{{QStringLiteral("Period Type"), Value(QStringLiteral("Monthly"))},
                  {QStringLiteral("New File Type"), Value(type)},
                  {QStringLiteral("File Type"), Value(QStringLiteral("3"))}};
            all.insert(all.end(), fields.begin(), fields.end());
            return addItem(all);
        };
        dough = recipe(3, {{QStringLiteral("Recipe Total Wgt LCD"), Value(64.0)},
                           {QStringLiteral("Prod Yield Percent"), Value(80.0f)}});
        cream = recipe(3, {{QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("V"))},
                           {QStringLiteral("Recipe Total Vol LCD"), Value(32.0)}});
        cake = recipe(3, {{QStringLiteral("Recipe Total Wgt LCD"), Value(96.0)}});
        slice = recipe(2, {{QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("U"))}});
        addRecipe(dough, {{flour, 32}, {butterA, 16}, {milk, 0, 8}});
        addRecipe(cream, {{milk, 0, 24}, {sugar, 8}});
        addRecipe(cake, {{dough, 64},
                         {cream, 0, 32},
                         {sugar, 4, 0, 0, Value(QStringLiteral("A"))},
                         {butterB, 100, 0, 0, Value(QStringLiteral("I"))}});
        addRecipe(slice, {{cake, 12}, {sugar, 0.5, 0, 0, Value(QStringLiteral("1"))}});
        addGroup(1, butter, {butterA, butterB});

        const QString notSet = QStringLiteral("Not Set");
        const QString all = QStringLiteral("~MARKALL");
        addKeyRatio(1, notSet, {{"NSC", {all}}, {"DSC", {all}}, {"NAT", {"DE"}}, {"DAT", {"SP"}}});
        addKeyRatio(2, notSet,
                    {{"NSC", {all}}, {"DSC", {all}}, {"NAT", {"SP", "~USECOST"}}, {"DAT", {"SP"}}});
        addKeyRatio(3, notSet, {{"NSC", {all}}, {"DSC", {all}}, {"NAT", {"RE"}}, {"DAT", {"US"}}});

        const auto line = [](qint32 item, double quantity, double unitCost) {
            return lineOf(item, quantity, unitCost);
        };
        lists = {
            addList(QStringLiteral("OH"), at(2012, 2, 25),
                    {line(flour, 8, 2), line(sugar, 4, 4), line(butterA, 2, 8), line(milk, 5, 4)}),
            addList(QStringLiteral("OH"), at(2012, 3, 1),
                    {line(flour, 10, 2), line(sugar, 5, 4), line(butterA, 3, 8), line(butterB, 2, 8),
                     line(butter, 1, 8), line(milk, 6, 4)}),
            addList(QStringLiteral("RE"), at(2012, 3, 5),
                    {line(flour, 4, 2), line(butterA, 2, 8), line(milk, 3, 4), line(sugar, 2, 4)}),
            addList(QStringLiteral("SS"), at(2012, 3, 10), {line(slice, 16, 3.5), line(sugar, 1, 6)}),
            addList(QStringLiteral("TS"), at(2012, 3, 12), {line(flour, 1, 2), line(slice, 2, 1)}),
            addList(QStringLiteral("PR"), at(2012, 3, 15), {line(dough, 64, 0.125)}),
            addList(QStringLiteral("OH"), at(2012, 3, 20),
                    {line(flour, 12, 2), line(sugar, 5.5, 4), line(butterA, 4, 8), line(milk, 7, 4),
                     line(butterB, 2, 8)}),
            addList(QStringLiteral("SS"), at(2012, 3, 25), {line(slice, 8, 3.5)}),
            addList(QStringLiteral("PO"), at(2012, 3, 26), {line(flour, 10, 2)}),
        };
        keepCompany();
    }

    void postList(const ListRef& list)
    {
        const DateTime date = headerField(list, QStringLiteral("Date")).toDate();
        EXPECT_TRUE(post(list, at(date.year(), date.month(), date.day(), 10)).headerMarked);
    }
    // Posts the lists by their places, all of them but one when told.
    void postLists(const std::vector<std::size_t>& order, std::size_t except = std::size_t(-1))
    {
        for (std::size_t place : order)
            if (place != except)
                postList(lists[place]);
    }
    std::vector<std::size_t> datedOrder() const
    {
        std::vector<std::size_t> order;
        for (std::size_t place = 0; place < lists.size(); ++place)
            order.push_back(place);
        return order;
    }

    qint32 flour = 0, sugar = 0, butter = 0, butterA = 0, butterB = 0, milk = 0;
    qint32 dough = 0, cream = 0, cake = 0, slice = 0;
    std::vector<ListRef> lists;
};

TEST_F(PostingProperties, TheHistoryHoldsWhatTheListsDid)
{
    postLists(datedOrder());
    // Sixteen slices on the 10th: 5 ounces of flour, 2.5 of butter A, 4.25 fluid ounces of milk and
    // 2 ounces of sugar each, through the cake, its dough and its cream.
    const auto depletedOn = [&](qint32 item, int day) {
        for (const ActivityRow& row : activityOf(item))
            if (row.type == u"DE" && row.time.datePart() == at(2012, 3, day))
                return row.quantity;
        return 0.0;
    };
    EXPECT_DOUBLE_EQ(depletedOn(flour, 10), 80.0 / 64);
    EXPECT_DOUBLE_EQ(depletedOn(butterA, 10), 40.0 / 64);
    EXPECT_DOUBLE_EQ(depletedOn(butter, 10), 40.0 / 64);
    // A fluid ounce is 0.007813 gallons to 6 decimals.
    EXPECT_DOUBLE_EQ(depletedOn(milk, 10), 68 * 0.007813);
    EXPECT_DOUBLE_EQ(depletedOn(sugar, 10), 32.0 / 64);
    EXPECT_DOUBLE_EQ(depletedOn(butterB, 10), 0);
    EXPECT_DOUBLE_EQ(depletedOn(flour, 15), 40.0 / 64); // the dough produced
    EXPECT_EQ(statsField(flour, QStringLiteral("Depletions Qty YTD")).toDouble(),
              itemField(flour, QStringLiteral("Depletions Qty Curr")).toDouble());
    EXPECT_GT(itemField(flour, QStringLiteral("Depletions Qty Curr")).toDouble(), 0);
    // Depletions over sales and cost of sales by each sales list; depletions by the transfer and the
    // production; receipts over usage by the receipt and each count but the first, the opening stock.
    EXPECT_EQ(keyRatioRecords().size(), 2u + 2u + 1u + 1u + 3u);
}

TEST_F(PostingProperties, TakingAListOutReturnsEverythingElseToWhatItWas)
{
    for (std::size_t place = 0; place < lists.size(); ++place) {
        SCOPED_TRACE(lists[place].combo.toStdString());
        restoreCompany();
        postLists(datedOrder(), place);
        const State without = state();
        postList(lists[place]);
        unpost(lists[place]);
        expectSameState(without, state());
        EXPECT_EQ(headerField(lists[place], QStringLiteral("Posted Status")).toInteger(), 0);
    }
}

TEST_F(PostingProperties, RepostingAListThatDidNotChangeChangesNothing)
{
    postLists(datedOrder());
    const State posted = state();
    for (const ListRef& list : lists) {
        SCOPED_TRACE(list.combo.toStdString());
        std::vector<double> lines;
        for (int line = 1; line <= lineCount(list); ++line)
            lines.push_back(line * 10000.0);
        markChanged(list, lines);
        postList(list);
        expectSameState(posted, state());
    }
}

TEST_F(PostingProperties, RepostingAChangedListGivesWhatPostingItAsChangedWould)
{
    // Fewer slices sold on the 10th, more flour received on the 5th, less sugar counted on the 20th.
    struct Change {
        std::size_t place;
        double lineNumber;
        double quantity;
    };
    const Change changes[] = {{3, 10000, 12}, {2, 10000, 7}, {6, 20000, 4.5}};
    for (const Change& change : changes) {
        const ListRef& list = lists[change.place];
        SCOPED_TRACE(list.combo.toStdString());
        restoreCompany();
        setLineField(list, change.lineNumber, QStringLiteral("Quantity"), Value(change.quantity));
        postLists(datedOrder());
        const State changedFromTheStart = state();

        restoreCompany();
        postLists(datedOrder());
        setLineField(list, change.lineNumber, QStringLiteral("Quantity"), Value(change.quantity));
        markChanged(list, {change.lineNumber});
        postList(list);
        // A repost adds the change's value, rounded to the ten-thousandth by itself, to the value on
        // file: a depletion of a fraction of a gallon may differ by as much from one valued whole.
        expectSameState(changedFromTheStart, state(), 0.0001);
    }
}

TEST_F(PostingProperties, TheOrderOfPostingDoesNotChangeTheHistory)
{
    // Butter B is counted 2 on the 1st and on the 20th: posted in order, the second count's adjustment
    // and usage are zero; posted first, they are not, until the first count brings them to zero.
    postLists(datedOrder());
    const State dated = state();
    const std::vector<std::size_t> orders[] = {{8, 7, 6, 5, 4, 3, 2, 1, 0}, {0, 6, 3, 7, 1, 2, 5, 8, 4}};
    for (const std::vector<std::size_t>& order : orders) {
        restoreCompany();
        postLists(order);
        expectSameState(dated, state());
    }
}

// Sets of lists around a count that equals the book of the receipt before it, with a list of each
// kind dated between the two: whatever the order in which a set's lists are posted and then unposted,
// the company after each step is the one its posted lists make posted in date order.
TEST_F(PostingProperties, AnyOrderOfPostingAndUnpostingGivesTheHistoryOfTheDatedOrder)
{
    const auto line = [](qint32 item, double quantity, double unitCost) {
        return lineOf(item, quantity, unitCost);
    };
    const auto opening = [&] {
        return addList(QStringLiteral("RE"), at(2012, 3, 1),
                       {line(flour, 10, 2), line(sugar, 6, 4), line(butterA, 4, 8), line(milk, 5, 4)});
    };
    // What the opening receipt brought, counted on the 20th.
    const auto count = [&](int day) {
        return addList(QStringLiteral("OH"), at(2012, 3, day),
                       {line(flour, 10, 2), line(sugar, 6, 4), line(butterA, 4, 8), line(milk, 5, 4)});
    };
    struct Case {
        const char* name;
        std::vector<ListRef> lists; // in date order
    };
    std::vector<Case> cases = {
        {"a receipt",
         {opening(), addList(QStringLiteral("RE"), at(2012, 3, 10), {line(flour, 4, 2), line(milk, 2, 4)}),
          count(20)}},
        {"a sale whose recipes deplete the stock",
         {opening(), addList(QStringLiteral("SS"), at(2012, 3, 10), {line(slice, 4, 3.5), line(sugar, 1, 6)}),
          count(20)}},
        {"a production",
         {opening(), addList(QStringLiteral("PR"), at(2012, 3, 10), {line(dough, 64, 0.125)}), count(20)}},
        {"a transfer",
         {opening(), addList(QStringLiteral("TS"), at(2012, 3, 10), {line(flour, 1, 2), line(slice, 1, 1)}),
          count(20)}},
        {"waste",
         {opening(),
          addList(QStringLiteral("WS"), at(2012, 3, 10),
                  {line(flour, 1, 2), line(sugar, 0.5, 4), line(slice, 1, 3.5)}),
          count(20)}},
        {"two counts equal to the book with a receipt between them",
         {opening(), count(5), addList(QStringLiteral("RE"), at(2012, 3, 10), {line(flour, 3, 2)}),
          count(20)}},
    };
    keepCompany();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t n = c.lists.size();
        // The company with each subset of the lists posted in date order, by the subset's bits.
        std::vector<State> dated(std::size_t(1) << n);
        for (std::size_t subset = 0; subset < dated.size(); ++subset) {
            restoreCompany();
            for (std::size_t place = 0; place < n; ++place)
                if (subset & (std::size_t(1) << place))
                    postList(c.lists[place]);
            dated[subset] = state();
        }
        std::vector<std::size_t> order(n);
        for (std::size_t place = 0; place < n; ++place)
            order[place] = place;
        do {
            std::string steps;
            for (std::size_t place : order)
                steps += std::to_string(place);
            SCOPED_TRACE("posted and then unposted in the order " + steps);
            restoreCompany();
            std::size_t posted = 0;
            for (const bool posting : {true, false}) {
                for (std::size_t place : order) {
                    if (posting)
                        postList(c.lists[place]);
                    else
                        unpost(c.lists[place]);
                    posted ^= std::size_t(1) << place;
                    SCOPED_TRACE((posting ? "posted " : "unposted ") + std::to_string(place));
                    expectSameState(dated[posted], state());
                    if (HasFailure())
                        return;
                }
            }
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

} // namespace

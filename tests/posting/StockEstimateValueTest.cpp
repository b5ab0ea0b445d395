#include <gtest/gtest.h>

#include "PostingHistoryFixture.h"
#include "items/core/StockEstimate.h"

// The stock estimated on hand (the last count plus what moved after it) is worth what posting's
// perpetual balance says it is: every movement at cost, a sale at what left the shelf, not at what it
// brought in.
namespace {

using namespace vesk;
using F = PostingTest::Fields;

constexpr qint16 ForSaleStock = 1;

class StockEstimateValue : public PostingHistoryTest {
protected:
    // A bottled beer bought by the case of 24 at 24.00 and sold by the bottle at 5.00.
    qint32 beer()
    {
        return addItem({{QStringLiteral("New File Type"), Value(ForSaleStock)},
                        {QStringLiteral("Pur Unit Cost"), Value(24.0)},
                        {QStringLiteral("Selling Price"), Value(5.0)}},
                       24);
    }
    // Flour by the case of 32 ounces at 16.00, and a batch of dough that is 16 ounces of it; answers
    // the dough.
    qint32 dough()
    {
        const FlourAndDough made = addFlourAndDough();
        m_flour = made.flour;
        return made.dough;
    }

    qint32 m_flour = 0;
};

TEST_F(StockEstimateValue, TheEstimatesDollarsAreThePerpetualValuePostingKeeps)
{
    enum Stock { Beer, Dough, Flour };
    struct Posted {
        const char* type;
        ListLine line; // the item is filled in
    };
    struct Case {
        const char* name;
        Stock stock;
        std::vector<Posted> after; // posted after the count, a day apart
        double dollars;            // the estimate's, and posting's perpetual value
    };
    const Case cases[] = {
        {"the count alone", Beer, {}, 48},
        {"a receipt", Beer, {{"RE", lineOf(0, 1, 24)}}, 72},
        // Counted 2 cases, received 1, half a case sold: 2.50 cases at cost, not less $60.00 of sales.
        {"a sale by the bottle", Beer, {{"RE", lineOf(0, 1, 24)}, {"SS", lineOf(0, 12, 5, "S")}}, 60},
        {"a transfer", Beer, {{"TS", lineOf(0, 0.5, 24)}}, 36},
        {"raw waste", Beer, {{"WS", lineOf(0, 0.25, 24)}}, 42},
        // Six batches of dough made: the dough comes in at what its flour cost, 8.00 a batch ...
        {"production of the batch", Dough, {{"PR", lineOf(0, 6, 8)}}, 8 * 2 + 6 * 8},
        // ... and the flour goes out as its depletion, 3 cases.
        {"production from the ingredient", Flour, {{"PR", lineOf(0, 6, 8)}}, 16 * 2 - 3 * 16},
    };
    int day = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 made = c.stock == Beer ? beer() : dough();
        const qint32 item = c.stock == Flour ? m_flour : made;
        // Counted at cost: a case of beer 24.00, a case of flour 16.00, a batch of dough 8.00.
        const double cost = c.stock == Beer ? 24 : c.stock == Flour ? 16 : 8;
        post(addList(QStringLiteral("OH"), at(2012, 3, day), {lineOf(item, 2, cost)}), at(2012, 3, day, 23));
        for (const Posted& posted : c.after) {
            ++day;
            ListLine line = posted.line;
            line.item = posted.type == std::string_view("PR") ? made : item;
            post(addList(QString::fromLatin1(posted.type), at(2012, 3, day), {line}), at(2012, 3, day, 12));
        }
        ++day;

        const items::MovedSinceCount moved =
            items::movedSinceLastCount(company, item, itemField(item, QStringLiteral("Last Count Date")));
        const Currency estimate =
            itemField(item, QStringLiteral("Stock On Hand Val")).toCurrency() + moved.value;
        const ActivityRow last = activityOf(item).back();
        EXPECT_EQ(estimate, last.perpetualVal);
        // To the cent, as the page shows it: a bottle is 0.041667 of a case.
        EXPECT_NEAR(estimate.toDouble(), c.dollars, 0.005);
        EXPECT_NEAR(itemField(item, QStringLiteral("Stock On Hand Qty")).toDouble() + moved.quantity,
                    last.perpetualQty, 1e-9);
    }
}

} // namespace

/*
 * Checks the rounding used on costs and the discount and surcharge percentages applied to them.
 * The rounding cases are plain numbers and need no database. The percentage cases take the company
 * fixture, because the functions read both percentages from an item's row: a test adds an item,
 * stands a recordset on it and passes that recordset in. Errors are checked by the number they
 * carry.
 */
#include "recipes/core/CostArithmetic.h"

#include <gtest/gtest.h>

#include "CompanyFixture.h"
#include "platform/runtime/RuntimeError.h"

namespace {

using namespace vesk;
using recipes::ApplyDiscountSurcharge;
using recipes::RemoveDiscountSurcharge;
using recipes::RoundToDecimals;

struct RoundingCase {
    const char* name;
    double value;
    qint16 decimals;
    double expected;
};

TEST(RoundToDecimals, RoundsHalvesUpTowardsPlusInfinity)
{
    // Halves move up, not away from zero: -2.5 becomes -2, as the floor of -2.5 + 0.5, where
    // rounding away from zero would give -3. The double nearest 2.675 lies slightly below it, yet
    // 2.68 is expected. With -1 decimals the unit is ten, so 125 is 12.5 tens and becomes 13 tens,
    // or 130.
    const RoundingCase cases[] = {
        {"half up at 0 decimals", 2.5, 0, 3},
        {"negative half goes up too", -2.5, 0, -2},
        {"negative below the half goes down", -2.6, 0, -3},
        {"binary half of 2.675", 2.675, 2, 2.68},
        {"eighth at 2 decimals", 0.125, 2, 0.13},
        {"four decimals", 123.45678, 4, 123.4568},
        {"half at the sixth decimal", 1.0000005, 6, 1.000001},
        {"below the half at the sixth decimal", 1.0000004, 6, 1},
        {"negative half at the sixth decimal", -1.0000005, 6, -1},
        {"a twelfth", 1.0 / 12, 6, 0.083333},
        {"already round", 304.32, 6, 304.32},
        {"zero", 0, 6, 0},
        {"tens for -1 decimals", 125, -1, 130},
    };
    for (const RoundingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(RoundToDecimals(c.value, c.decimals), c.expected);
    }
}

TEST(RoundToDecimals, OverflowsBeyondTheRangeOfItsArithmetic)
{
    // Scaling 1e300 by ten decimals needs 1e310, and ten to the power 32767 is larger still; a
    // double ends near 1.8e308. The error must be raised instead of an infinity being returned.
    for (const auto& [value, decimals] : {std::pair{1e300, qint16(10)}, std::pair{1.0, qint16(32767)}}) {
        SCOPED_TRACE(decimals);
        try {
            RoundToDecimals(value, decimals);
            ADD_FAILURE() << "no overflow";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), errors::Overflow);
        }
    }
}

struct DiscountCase {
    const char* name;
    double cost;
    double discount;
    double surcharge;
    double applied;
    double removed;
};

using DiscountSurcharge = CompanyTest;

// Applying gives cost * p / 100 and removing cost * 100 / p with p = 100 + surcharge - discount, except
// where the parts are both 0 (applying) or p is 0 or 100 (removing): the cost is then unchanged.
TEST_F(DiscountSurcharge, NetsAndGrossesTheCostByTheItemsPercentages)
{
    // With discount 5 and surcharge 2, p is 97, so applying turns 10 into 9.7 and removing gives
    // 10 / 0.97. A discount of 100 makes p 0: applying gives 0, while removing hands 9.5 back
    // because it cannot divide by p.
    const DiscountCase cases[] = {
        {"discount only", 10, 5, 0, 9.5, 10.0 / 0.95},  {"neither", 10, 0, 0, 10, 10},
        {"surcharge only", 10, 0, 2, 10.2, 10 / 1.02},  {"both, balancing", 10, 5, 5, 10, 10},
        {"both, p 97", 10, 5, 2, 9.7, 10 / 0.97},       {"p is 0", 9.5, 100, 0, 0, 9.5},
        {"negative cost", -10, 5, 0, -9.5, -10 / 0.95},
    };
    for (const DiscountCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 item = addItem({{QStringLiteral("Discount Percent"), c.discount},
                                     {QStringLiteral("Surcharge Percent"), c.surcharge}});
        const db::Recordset row = itemsAt(item);
        EXPECT_NEAR(ApplyDiscountSurcharge(c.cost, row), c.applied, 1e-12);
        EXPECT_NEAR(RemoveDiscountSurcharge(c.cost, row), c.removed, 1e-12);
    }
}

TEST_F(DiscountSurcharge, RemovingTheNetCostGivesTheGrossCostBack)
{
    const qint32 item =
        addItem({{QStringLiteral("Discount Percent"), 5.0}, {QStringLiteral("Surcharge Percent"), 0.0}});
    const db::Recordset row = itemsAt(item);
    EXPECT_DOUBLE_EQ(RemoveDiscountSurcharge(9.5, row), 10);
    // 12.34 becomes 11.723 at 95 percent, and dividing by 0.95 restores it, so applying does not
    // round its answer to cents.
    EXPECT_DOUBLE_EQ(RemoveDiscountSurcharge(ApplyDiscountSurcharge(12.34, row), row), 12.34);
}

TEST_F(DiscountSurcharge, AnEmptyPercentageIsAnInvalidUseOfNull)
{
    // Only the discount is Null. Both functions have to raise the error, not treat the empty
    // percentage as 0.
    const qint32 item = addItem({{QStringLiteral("Discount Percent"), Value::null()}});
    const db::Recordset row = itemsAt(item);
    for (auto procedure : {ApplyDiscountSurcharge, RemoveDiscountSurcharge}) {
        try {
            procedure(10, row);
            ADD_FAILURE() << "a Null discount was used";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), errors::InvalidUseOfNull);
        }
    }
}

} // namespace

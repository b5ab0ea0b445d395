// The yield calculator's figures and the ledger accounts' sides, worked out without a window.

#include "itemstats/core/YieldCalculation.h"

#include <gtest/gtest.h>

#include "itemstats/core/LedgerAccounts.h"

namespace {

using namespace vesk;
using namespace vesk::itemstats;

// The headings expected below show that leaving grams out means ounces. Weights are shown to three
// decimals and money to four.
const YieldFormats ounces{.quantity = QStringLiteral("#,##0.000"), .money = QStringLiteral("$#,##0.0000")};
const YieldFormats grams{
    .quantity = QStringLiteral("#,##0.000"), .money = QStringLiteral("$#,##0.0000"), .grams = true};

TEST(YieldCalculation, OnePoundRawTwelveOuncesPrepared)
{
    // $2.00 an ounce raw.
    const YieldResults shown = calculateYield(16, 12, 2.0, Value(100.0), ounces);
    // The headings follow the formats' unit, not the figures passed in.
    EXPECT_EQ(shown.weightHead, QStringLiteral("Weight (Ozs)"));
    EXPECT_EQ(shown.costHead, QStringLiteral("Cost per Oz"));
    EXPECT_EQ(shown.rawWeight, QStringLiteral("16.000"));
    EXPECT_EQ(shown.preparedWeight, QStringLiteral("12.000"));
    EXPECT_EQ(shown.lossWeight, QStringLiteral("4.000"));
    EXPECT_EQ(shown.rawCost, QStringLiteral("$2.0000"));
    // The raw cost is spread over what is left: 2.00 * 16 / 12 = 2.6667. The loss cost is the
    // difference to the raw cost, 0.6667.
    EXPECT_EQ(shown.preparedCost, QStringLiteral("$2.6667"));
    EXPECT_EQ(shown.lossCost, QStringLiteral("$0.6667"));
    // The change is measured against the raw weight, (12 - 16) / 16 = -25 %, while the cost ratio
    // is 2.6667 / 2.00 = 133.33 %.
    EXPECT_EQ(shown.weightChange, QStringLiteral("-25.00%"));
    EXPECT_EQ(shown.costRatio, QStringLiteral("133.33%"));
    EXPECT_EQ(shown.newYieldText, QStringLiteral("75.00%"));
    // The yield comes back as a percent, 12 / 16 * 100, once as text to show and once as the
    // number applyNewFactor takes.
    EXPECT_DOUBLE_EQ(shown.newYield, 75.0);
    // The current yield is the stored value passed in; the weights have no part in it.
    EXPECT_EQ(shown.currentYield, QStringLiteral("100.00%"));
}

TEST(YieldCalculation, InGramsTheWeightsAndCostsFollowTheYieldDoesNot)
{
    // Weights and cost are passed in ounces even for grams. With 28.3495 grams to the ounce, 16
    // becomes 453.592, the loss of 4 becomes 113.398, and 2.83495 an ounce becomes 0.1000 a gram.
    const YieldResults shown = calculateYield(16, 12, 2.83495, Value(100.0), grams);
    EXPECT_EQ(shown.weightHead, QStringLiteral("Weight (Gms)"));
    EXPECT_EQ(shown.costHead, QStringLiteral("Cost per Gm"));
    EXPECT_EQ(shown.rawWeight, QStringLiteral("453.592"));
    EXPECT_EQ(shown.lossWeight, QStringLiteral("113.398"));
    EXPECT_EQ(shown.rawCost, QStringLiteral("$0.1000"));
    EXPECT_DOUBLE_EQ(shown.newYield, 75.0);
}

TEST(YieldCalculation, WithoutARawOrAPreparedWeight)
{
    struct Case {
        const char* name;
        double raw, prepared;
        const char* weightChange;
        const char* newYield;
    };
    // With no raw weight there is nothing to divide by, so the change and the yield are dashes.
    // With nothing prepared both can be worked out: (0 - 10) / 10 = -100 % and 0 / 10 = 0 %. The
    // prepared cost, loss cost and cost ratio are dashes either way.
    for (const Case& c : {Case{"no raw weight", 0, 5, " -- ", " -- "},
                          Case{"nothing prepared", 10, 0, "-100.00%", "0.00%"}}) {
        SCOPED_TRACE(c.name);
        const YieldResults shown = calculateYield(c.raw, c.prepared, 2.0, Value(100.0), ounces);
        EXPECT_EQ(shown.rawCost, QStringLiteral("$2.0000"));
        EXPECT_EQ(shown.preparedCost, QStringLiteral(" -- "));
        EXPECT_EQ(shown.lossCost, QStringLiteral(" -- "));
        EXPECT_EQ(shown.costRatio, QStringLiteral(" -- "));
        EXPECT_EQ(shown.weightChange, QString::fromLatin1(c.weightChange));
        EXPECT_EQ(shown.newYieldText, QString::fromLatin1(c.newYield));
        // The number is 0 even where the text is dashes, and applyNewFactor gives no factor for
        // it, so a stored yield cannot be replaced by nothing.
        EXPECT_DOUBLE_EQ(shown.newYield, 0.0);
        EXPECT_FALSE(applyNewFactor(Value(100.0), shown.newYield));
    }
}

TEST(YieldCalculation, AStoredYieldOfNothingStandsForAHundred)
{
    struct Case {
        const char* name;
        Value stored;
        double factor;
        const char* current;
    };
    // The factor is the stored yield over the new one: 100 / 80 = 1.25 and 90 / 80 = 1.125. Zero
    // and null are both taken as 100, in the factor and in the text.
    for (const Case& c :
         {Case{"a hundred", Value(100.0), 1.25, "100.00%"}, Case{"zero", Value(0.0), 1.25, "100.00%"},
          Case{"empty", Value::null(), 1.25, "100.00%"}, Case{"ninety", Value(90.0), 1.125, "90.00%"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(*applyNewFactor(c.stored, 80), c.factor);
        // Weights and cost of zero show that the current yield's text depends on none of them.
        EXPECT_EQ(calculateYield(0, 0, 0, c.stored, ounces).currentYield, QString::fromLatin1(c.current));
    }
}

TEST(YieldCalculation, LineWeightsAreRoundedToFourDecimals)
{
    // The line's weight is quantity times unit weight, rounded after the multiplication or before
    // it alike here: 1 * 1.234567 gives 1.2346.
    EXPECT_DOUBLE_EQ(lineLcdWeight(1, 1.234567), 1.2346);
    EXPECT_DOUBLE_EQ(lineLcdWeight(3, 16), 48.0);
    EXPECT_DOUBLE_EQ(lineLcdWeight(0, 16), 0.0);
}

TEST(YieldCalculation, NetCostOfAnOunce)
{
    struct Case {
        const char* name;
        YieldCostBasis basis;
        double perOunce;
    };
    // The plain case is 64 / (80 * 4) = 0.2, 80 being the ounces in a 5 pound bag. The percents
    // are added up before they are applied: 64 * (1 - 0.10 + 0.05) = 60.80, and 60.80 / 320 =
    // 0.19. Applied one after the other they would give 0.189. An empty percent counts as zero.
    for (const Case& c : {
             // A case of 4 bags of 5 pounds at $64: $0.20 an ounce.
             Case{"plain", {Value(64.0), Value(0.0), Value(0.0), Value(80.0), Value(4.0)}, 0.2},
             Case{"discount and surcharge",
                  {Value(64.0), Value(10.0), Value(5.0), Value(80.0), Value(4.0)},
                  0.19},
             Case{
                 "empty percents", {Value(64.0), Value::null(), Value::null(), Value(80.0), Value(4.0)}, 0.2},
             Case{"no weight per stock unit",
                  {Value(64.0), Value(0.0), Value(0.0), Value(0.0), Value(4.0)},
                  0.0},
         }) {
        SCOPED_TRACE(c.name);
        // The tolerance allows for binary fractions such as 0.19. A weight of zero has to give 0.0
        // rather than a division by zero.
        EXPECT_NEAR(netCostPerLcdWeight(c.basis), c.perOunce, 1e-12);
    }
}

TEST(LedgerAccounts, SidesOfTheButtons)
{
    // ledgerAccountAt returns a pointer that is null for a number without an account, as 14 is
    // below; 23 and 11 must exist for these references to hold.
    const LedgerAccount& sales = *ledgerAccountAt(23);
    const LedgerAccount& beginning = *ledgerAccountAt(11);
    EXPECT_EQ(QString::fromLatin1(sales.defaultName), QStringLiteral("Food Sales"));
    // Sales is booked on the credit side: pressed it stores debit, released credit again.
    EXPECT_EQ(sideToStore(sales, true), QStringLiteral("1"));
    EXPECT_EQ(sideToStore(sales, false), QStringLiteral("2"));
    // This account has its own side on debit, so the same button stores the opposite values:
    // pressed credit, released debit.
    EXPECT_EQ(sideToStore(beginning, true), QStringLiteral("2"));
    EXPECT_EQ(sideToStore(beginning, false), QStringLiteral("1"));
    EXPECT_TRUE(sideButtonDown(sales, Value(QStringLiteral("1"))));
    // Nothing stored leaves the sales button up, the same as its own side "2" does.
    EXPECT_FALSE(sideButtonDown(sales, Value::null()));
    EXPECT_FALSE(sideButtonDown(sales, Value(QStringLiteral("2"))));
    // A stored text that is neither "1" nor "2" still reads as pressed for this account.
    EXPECT_TRUE(sideButtonDown(beginning, Value(QStringLiteral("x"))));
    EXPECT_EQ(ledgerAccountAt(14), nullptr);
}

} // namespace

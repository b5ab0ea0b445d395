/*
 * Checks the factor, the converted quantity and the target unit that GetUnitConversionFactor gives
 * for items stored in a test company. A test first adds its items, mostly the bottled item with a
 * few fields changed, and then asks for a conversion between two unit letters. Covered are chains
 * of links rounded to six places, requests that convert nothing, missing and overflowing links, a
 * recordset already standing on a row, and a letter that is refused with an error.
 */
#include "recipes/core/UnitConversion.h"

#include <gtest/gtest.h>

#include "CompanyFixture.h"
#include "platform/runtime/RuntimeError.h"

namespace {

using namespace vesk;
using recipes::GetUnitConversionFactor;

class UnitConversion : public CompanyTest {
protected:
    // Bought by the case of 12 bottles of 25.36 fluid ounces, used by the fluid ounce.
    qint32 addBottledItem(const Fields& changes = {})
    {
        Fields fields{{QStringLiteral("Stk To Pur Conv"), 12.0},
                      {QStringLiteral("Use Measure WVU Type"), QStringLiteral("V")},
                      {QStringLiteral("Vol LCD To Stk Conv"), 25.36},
                      {QStringLiteral("Ing LCD-2-Use Conv"), 1.0},
                      {QStringLiteral("Yield Percent"), 0.0f},
                      {QStringLiteral("Sls To Use Conv"), 0.0},
                      {QStringLiteral("Recipe Servings"), 0.0f}};
        // The changes follow the defaults, so a changed field is listed twice and the tests count
        // on the later entry winning: for a yield of 80 the list holds 0 and then 80.
        fields.insert(fields.end(), changes.begin(), changes.end());
        return addItem(fields);
    }

    struct Conversion {
        double quantity;
        double factor;
        QString toUnit;
    };
    // The quantity and the unit carry the request in and the answer out, so they are passed as
    // fields of the result. The 0 has the function find the item by its number, where
    // ItemPositioned would have it use the recordset's current row.
    Conversion convert(qint32 item, const char* from, const char* to, double quantity)
    {
        db::Recordset items = company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
        // The factor starts at -1, which no test expects, so a factor the function never set fails
        // the comparisons with an exact value.
        Conversion result{quantity, -1, QString::fromLatin1(to)};
        GetUnitConversionFactor(item, 0, items, QString::fromLatin1(from), result.toUnit, result.quantity,
                                result.factor);
        return result;
    }
};

// The unit that comes back has a field of its own because it can differ from the one asked for:
// the last case asks for S and gets I.
struct ConversionCase {
    const char* name;
    CompanyTest::Fields changes;
    const char* from;
    const char* to;
    double quantity;
    double factor;
    double converted;
    const char* toAfter;
};

// From purchase to use, 12 bottles of 25.36 ounces give 304.32, and 2 cases give 608.64; a yield
// of 80 takes the factor to 304.32 x 0.8 = 243.456. The way back does not return exactly 2,
// because the rounded factor 0.003286 times 608.64 is 1.999991 after rounding.
TEST_F(UnitConversion, ChainsTheItemsConversionsRoundingEveryStep)
{
    const ConversionCase cases[] = {
        {"purchase to use", {}, "P", "U", 2, 304.32, 608.64, "U"},
        // 1/12 is rounded to 0.083333 before it is divided by 25.36.
        {"use to purchase", {}, "U", "P", 608.64, 0.003286, 1.999991, "P"},
        {"stock to purchase", {}, "I", "P", 6, 0.083333, 0.499998, "P"},
        {"purchase to stock", {}, "P", "I", 2, 12, 24, "I"},
        {"yield 80 shrinks the use link",
         {{QStringLiteral("Yield Percent"), 80.0f}},
         "P",
         "U",
         1,
         243.456,
         243.456,
         "U"},
        {"yield 100 is no yield",
         {{QStringLiteral("Yield Percent"), 100.0f}},
         "P",
         "U",
         1,
         304.32,
         304.32,
         "U"},
        {"no LCD per use unit makes the use link 1",
         {{QStringLiteral("Ing LCD-2-Use Conv"), 0.0}},
         "P",
         "U",
         1,
         12,
         12,
         "U"},
        {"weight measure takes the weight conversion",
         {{QStringLiteral("Use Measure WVU Type"), QStringLiteral("W")},
          {QStringLiteral("Wgt LCD To Stk Conv"), 16.0}},
         "I",
         "U",
         1,
         16,
         16,
         "U"},
        {"an unknown measure has no conversion",
         {{QStringLiteral("Use Measure WVU Type"), QStringLiteral("X")}},
         "I",
         "U",
         3,
         1,
         3,
         "U"},
        {"servings of 8 make a batch link of 1/8",
         {{QStringLiteral("Recipe Servings"), 8.0f}},
         "U",
         "B",
         1,
         0.125,
         0.125,
         "B"},
        {"sales to use is 1 per use unit when missing", {}, "U", "S", 5, 1, 5, "S"},
        // A purchase quantity asked in sales units comes in stock units, as a count counts them.
        {"purchase to sales is purchase to stock", {}, "P", "S", 2, 12, 24, "I"},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case converts an item of its own, so the fields changed for one case cannot reach
        // the next.
        const Conversion result = convert(addBottledItem(c.changes), c.from, c.to, c.quantity);
        EXPECT_DOUBLE_EQ(result.factor, c.factor);
        EXPECT_DOUBLE_EQ(result.quantity, c.converted);
        EXPECT_EQ(result.toUnit.toStdString(), c.toAfter);
    }
}

TEST_F(UnitConversion, LeavesTheQuantityAloneWhereNothingConverts)
{
    const qint32 item = addBottledItem();
    const struct {
        const char* from;
        const char* to;
    } requests[] = {{"S", "P"}, {"B", "P"}, {"B", "U"}, {"I", "S"}, {"P", "P"}, {"", "P"}, {"X", "Y"}};
    for (const auto& request : requests) {
        SCOPED_TRACE(std::string(request.from) + " to " + request.to);
        // The quantity has seven decimals and is compared exactly, so rounding it to six places,
        // to 2.123457, would fail the test.
        const Conversion result = convert(item, request.from, request.to, 2.1234567);
        EXPECT_EQ(result.factor, 1);
        EXPECT_EQ(result.quantity, 2.1234567);
    }
    SCOPED_TRACE("an item that is not there");
    const Conversion missing = convert(item + 1, "P", "U", 2.1234567);
    EXPECT_EQ(missing.factor, 1);
    EXPECT_EQ(missing.quantity, 2.1234567);
}

// A conversion of 0 or Null is one the item never got; the window stores 1 for it. It may neither
// make the factor 0 nor leave the quantity undefined.
TEST_F(UnitConversion, TakesAMissingConversionAsOne)
{
    const char* const conversions[] = {"Stk To Pur Conv", "Ing LCD-2-Use Conv", "Vol LCD To Stk Conv",
                                       "Yield Percent",   "Recipe Servings",    "Sls To Use Conv"};
    for (const Value& missing : {Value(0.0), Value::null()}) {
        for (const char* conversion : conversions) {
            SCOPED_TRACE(std::string(conversion) + (missing.isNull() ? " Null" : " 0"));
            const qint32 item = addBottledItem({{QString::fromLatin1(conversion), missing}});
            // P to B runs through the whole chain, and U to P divides by its links, where a 0
            // taken as it stands would give infinity. B to P converts nothing even when no link is
            // missing.
            for (const auto& [from, to] : {std::pair{"P", "B"}, std::pair{"B", "P"}, std::pair{"U", "P"}}) {
                const Conversion result = convert(item, from, to, 3);
                EXPECT_TRUE(std::isfinite(result.factor) && result.factor != 0) << from << to;
                EXPECT_TRUE(std::isfinite(result.quantity)) << from << to;
            }
        }
    }
    // With these links all Null at once each counts as 1, so 3 purchase units stay 3 batch units.
    const qint32 bare = addItem({{QStringLiteral("Stk To Pur Conv"), Value::null()},
                                 {QStringLiteral("Ing LCD-2-Use Conv"), Value::null()},
                                 {QStringLiteral("Sls To Use Conv"), Value::null()},
                                 {QStringLiteral("Recipe Servings"), Value::null()}});
    const Conversion through = convert(bare, "P", "B", 3);
    EXPECT_EQ(through.factor, 1);
    EXPECT_EQ(through.quantity, 3);
}

TEST_F(UnitConversion, FallsBackToFactorOneOnOverflow)
{
    const qint32 item = addBottledItem(
        {{QStringLiteral("Stk To Pur Conv"), 1e200}, {QStringLiteral("Vol LCD To Stk Conv"), 1e200}});
    // The product of the links, 1e400, is beyond the largest double, about 1.8e308. The factor
    // falls back to 1 but the quantity is still rounded to six places, 2.00000049 to 2, unlike a
    // request that converts nothing.
    const Conversion result = convert(item, "P", "U", 2.00000049);
    EXPECT_EQ(result.factor, 1);
    EXPECT_DOUBLE_EQ(result.quantity, 2);
}

TEST_F(UnitConversion, UsesTheRowItStandsOnWhenPositioned)
{
    const qint32 first = addBottledItem();
    const qint32 second = addBottledItem({{QStringLiteral("Stk To Pur Conv"), 6.0}});
    db::Recordset items = itemsAt(second);
    QString toUnit = QStringLiteral("I");
    double quantity = 1;
    double factor = 0;
    // The number passed is the first item's, whose factor would be 12, so a 6 can only come from
    // the row the recordset stands on.
    GetUnitConversionFactor(first, recipes::ItemPositioned, items, QStringLiteral("P"), toUnit, quantity,
                            factor);
    EXPECT_EQ(factor, 6);
}

TEST_F(UnitConversion, RefusesALetterOutsideTheChain)
{
    const qint32 item = addBottledItem();
    try {
        convert(item, "X", "P", 1);
        // This line is reached only when nothing was thrown; without it the test would pass with
        // no error raised.
        ADD_FAILURE() << "X converted";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), 9);
    }
}

} // namespace

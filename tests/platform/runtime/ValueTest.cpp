/*
 * Checks how a Value converts between numbers, text, dates, truth values and Currency, and which
 * error a conversion that can't be done raises. Failing conversions run inside errorNumberOf,
 * whose result is compared with a constant from errors; the others are compared directly. The
 * tests share no state.
 */
#include "platform/runtime/Value.h"

#include <gtest/gtest.h>

#include "support/ErrorNumber.h"

namespace {

using namespace vesk;

TEST(Value, KeepsNullAndEmptyApart)
{
    EXPECT_TRUE(Value().isEmpty());
    EXPECT_TRUE(Value::null().isNull());
    EXPECT_NE(Value(), Value::null());
    EXPECT_EQ(Value().toText(), QString());
    EXPECT_EQ(Value().toDouble(), 0);
    // Only null is replaced: a Value that holds 3 keeps it.
    EXPECT_EQ(Value::null().orIfNull(Value(0.0)), Value(0.0));
    EXPECT_EQ(Value(qint32(3)).orIfNull(Value(0.0)), Value(qint32(3)));

    const Value null = Value::null();
    EXPECT_EQ(errorNumberOf([&] { null.toText(); }), errors::InvalidUseOfNull);
    EXPECT_EQ(errorNumberOf([&] { null.toDouble(); }), errors::InvalidUseOfNull);
    EXPECT_EQ(errorNumberOf([&] { null.toInteger(); }), errors::InvalidUseOfNull);
    EXPECT_EQ(errorNumberOf([&] { null.toDate(); }), errors::InvalidUseOfNull);
    EXPECT_EQ(errorNumberOf([&] { null.toBool(); }), errors::InvalidUseOfNull);
}

TEST(Value, TrueIsMinusOne)
{
    EXPECT_EQ(Value(true).toDouble(), -1);
    EXPECT_EQ(Value(true).toInteger(), -1);
    EXPECT_EQ(Value(true).toText(), QStringLiteral("True"));
    EXPECT_TRUE(Value(qint16(-1)).toBool());
    EXPECT_TRUE(Value(QStringLiteral("true")).toBool());
    EXPECT_FALSE(Value(QStringLiteral("0")).toBool());
    EXPECT_EQ(errorNumberOf([] { Value(QStringLiteral("maybe")).toBool(); }), errors::TypeMismatch);
}

TEST(Value, NumbersRespectTheirRanges)
{
    // 40000 is past 32767, the top of a signed 16-bit integer, yet fits toLong below.
    EXPECT_EQ(errorNumberOf([] { Value(40000.0).toInteger(); }), errors::Overflow);
    EXPECT_EQ(errorNumberOf([] { Value(qint32(40000)).toInteger(); }), errors::Overflow);
    EXPECT_EQ(Value(qint32(40000)).toLong(), 40000);
    EXPECT_EQ(errorNumberOf([] { Value(1e39).toSingle(); }), errors::Overflow);
    EXPECT_EQ(Value(QStringLiteral(" 1,250.5 ")).toDouble(), 1250.5);
    EXPECT_EQ(errorNumberOf([] { Value(QStringLiteral("12 cans")).toDouble(); }), errors::TypeMismatch);
    EXPECT_EQ(Value(1.5f).toText(), QStringLiteral("1.5"));
    // Widened to double, 0.1f is about 0.10000000149, so the text has to be made at single
    // precision.
    EXPECT_EQ(Value(0.1f).toText(), QStringLiteral("0.1"));
}

TEST(Currency, IsExact)
{
    const Currency tenth = Currency::fromDouble(0.1);
    Currency sum;
    for (int i = 0; i < 1000; ++i)
        sum = sum + tenth;
    // A raw unit is a ten-thousandth: 0.1 is 1000 units, and a thousand of them make 1000000,
    // exactly 100. Summed as doubles, the total would drift.
    EXPECT_EQ(sum, Currency::fromRaw(1000000));
    // 12345678.5 units become 12345678, so the half here is not rounded up.
    EXPECT_EQ(Value(Currency::fromDouble(1234.56785)).toText(), QStringLiteral("1234.5678"));
    EXPECT_EQ(Value(Currency::fromRaw(-5)).toText(), QStringLiteral("-0.0005"));
    EXPECT_EQ(Value(Currency::fromRaw(120000)).toText(), QStringLiteral("12"));
    EXPECT_EQ(Value(QStringLiteral("$12.34")).toCurrency(), Currency::fromRaw(123400));
    EXPECT_EQ(errorNumberOf([] { Currency::fromDouble(1e16); }), errors::Overflow);
    // The sum must raise an error at the 64-bit limit, not wrap round to a negative amount.
    EXPECT_EQ(errorNumberOf([] { Currency::fromRaw(INT64_MAX) + Currency::fromRaw(1); }), errors::Overflow);
}

TEST(Value, DatesConvertBothWays)
{
    const DateTime date = *DateTime::fromParts(2013, 1, 5, 12);
    // The whole part counts days and the fraction is the time of day, so noon is .5.
    EXPECT_EQ(Value(date).toDouble(), 41279.5);
    EXPECT_EQ(Value(41279.5).toDate(), date);
    // The month comes first in the text: 1/5 is January 5.
    EXPECT_EQ(Value(QStringLiteral("1/5/2013 12:00 PM")).toDate(), date);
    EXPECT_EQ(errorNumberOf([] { Value(QStringLiteral("someday")).toDate(); }), errors::TypeMismatch);
    EXPECT_EQ(errorNumberOf([] { Value(1e9).toDate(); }), errors::Overflow);
}

} // namespace

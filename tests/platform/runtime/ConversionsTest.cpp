/*
 * Holds the runtime's number and text conversions to exact results, above all at the edges: half
 * values, type limits, Null, empty text and malformed numbers. The larger groups run a table of
 * cases through one loop, which names the current case in a trace so that a failure shows its
 * input. Errors are compared as numbers through errorNumberOf, where 0 stands for a call that
 * raised nothing.
 */
#include "platform/runtime/Conversions.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/runtime/Text.h"
#include "support/ErrorNumber.h"

namespace {

using namespace vesk;

struct ValCase {
    const char* text;
    double expected;
};

TEST(Val, ReadsTheLeadingNumber)
{
    // Blanks are skipped even inside a number, so "1 2 . 5" gives 12.5, and reading ends at the
    // first character that cannot continue it, so "1,000" gives 1. An exponent without digits is
    // dropped. Hex that fits 16 bits is signed: &HFFFF is -1, while &H10000 is 65536.
    const ValCase cases[] = {
        {"12 6", 126},  {"1E-05", 1e-05}, {"  -3.5abc", -3.5}, {"2.5.1", 2.5},    {"", 0},      {"abc", 0},
        {"&H10", 16},   {"&HFFFF", -1},   {"&H10000", 65536},  {"&O17", 15},      {"1,000", 1}, {".5", 0.5},
        {"1e", 1},      {"1e+", 1},       {"- 5", -5},         {"1 2 . 5", 12.5}, {"+7", 7},    {"1D2", 100},
        {"\t42\n", 42}, {"--5", 0},       {"000000123", 123},  {"-.25", -0.25},   {"3 PM", 3},  {"$5", 0},
    };
    for (const ValCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf8(c.text)), c.expected);
    }
    // The value lies beyond the largest double (about 1.8E308), so it raises an error where
    // unreadable text merely gives 0.
    EXPECT_EQ(errorNumberOf([] { vb::Val(u"1E400"); }), errors::Overflow);
}

// One number in two spellings: Str's, and that of Value::toText, which has no leading blank and
// keeps the zero before the point.
struct TextCase {
    double number;
    const char* str;
    const char* cstr;
};

TEST(Str, PutsABlankBeforeNonNegativeNumbers)
{
    // At most 15 significant digits appear: 0.1 + 0.2 shows as .3, and 1e15, which needs 16
    // digits, turns to exponent form while 123456789012345 is written out.
    const TextCase cases[] = {
        {5, " 5", "5"},
        {-5, "-5", "-5"},
        {0.5, " .5", "0.5"},
        {-0.5, "-.5", "-0.5"},
        {0, " 0", "0"},
        {1e-05, " 1E-05", "1E-05"},
        {0.0001, " .0001", "0.0001"},
        {25.0 / 24.0, " 1.04166666666667", "1.04166666666667"},
        {1e15, " 1E+15", "1E+15"},
        {123456789012345.0, " 123456789012345", "123456789012345"},
        {-1234.5, "-1234.5", "-1234.5"},
        {0.1 + 0.2, " .3", "0.3"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.str);
        EXPECT_EQ(vb::Str(c.number).toStdString(), std::string(c.str));
        EXPECT_EQ(Value(c.number).toText().toStdString(), std::string(c.cstr));
    }
    EXPECT_EQ(vb::Str(Value(qint16(7))), QStringLiteral(" 7"));
    // A raw Currency counts ten-thousandths, so 5000 is 0.5.
    EXPECT_EQ(vb::Str(Value(Currency::fromRaw(5000))), QStringLiteral(" .5"));
    EXPECT_EQ(vb::Str(Value(Currency::fromRaw(-15000))), QStringLiteral("-1.5"));
    EXPECT_EQ(errorNumberOf([] { vb::Str(Value::null()); }), errors::InvalidUseOfNull);
}

struct RoundCase {
    Value value;
    int expected; // when error is 0
    int error;
};

TEST(CInt, RoundsHalfToEvenWithin16Bits)
{
    // The range applies after rounding: 32767.5 rounds to 32768 and overflows, while -32768.5
    // rounds to the even -32768 and fits. An empty Value converts to 0, but empty text is a type
    // mismatch.
    const RoundCase cases[] = {
        {2.5, 2, 0},
        {3.5, 4, 0},
        {-2.5, -2, 0},
        {-3.5, -4, 0},
        {2.4999, 2, 0},
        {32767.4, 32767, 0},
        {32767.5, 0, errors::Overflow},
        {-32768.5, -32768, 0},
        {-32769.0, 0, errors::Overflow},
        {40000.0, 0, errors::Overflow},
        {"12.5", 12, 0},
        {" 13.5 ", 14, 0},
        {"1,234", 1234, 0},
        {"abc", 0, errors::TypeMismatch},
        {"", 0, errors::TypeMismatch},
        {Value::null(), 0, errors::InvalidUseOfNull},
        {true, -1, 0},
        {false, 0, 0},
        {Value(), 0, 0},
        {Currency::fromRaw(25000), 2, 0},
        {Currency::fromRaw(35000), 4, 0},
        {Currency::fromRaw(-25000), -2, 0},
        {Currency::fromRaw(25001), 3, 0},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(valueTypeName(c.value.type()).toStdString() + " " +
                     (c.value.isNull() ? std::string("Null") : c.value.toText().toStdString()));
        qint16 result = 0;
        EXPECT_EQ(errorNumberOf([&] { result = vb::CInt(c.value); }), c.error);
        // A call that raised never assigned the result, so its value means nothing then.
        if (c.error == 0) {
            EXPECT_EQ(result, c.expected);
        }
    }
}

TEST(CLng, RoundsHalfToEvenWithin32Bits)
{
    EXPECT_EQ(vb::CLng(2.5), 2);
    EXPECT_EQ(vb::CLng(-7.5), -8);
    EXPECT_EQ(vb::CLng(2147483647.4), 2147483647);
    EXPECT_EQ(vb::CLng(Value(qint16(-5))), -5);
    EXPECT_EQ(errorNumberOf([] { vb::CLng(2147483647.5); }), errors::Overflow);
    EXPECT_EQ(errorNumberOf([] { vb::CLng(-1e10); }), errors::Overflow);
    // NaN compares false with both limits, so a plain bounds check would let it through.
    EXPECT_EQ(errorNumberOf([] { vb::CLng(std::nan("")); }), errors::Overflow);
}

TEST(IntAndFix, RoundDownAndTowardZero)
{
    EXPECT_EQ(vb::Int(-2.5), -3);
    EXPECT_EQ(vb::Fix(-2.5), -2);
    EXPECT_EQ(vb::Int(2.7), 2);
    EXPECT_EQ(vb::Fix(2.7), 2);
    EXPECT_TRUE(vb::Int(Value::null()).isNull());
    // Currency stays Currency: -1.5 goes down to -2 with Int and toward zero to -1 with Fix.
    EXPECT_EQ(vb::Int(Value(Currency::fromRaw(-15000))), Value(Currency::fromRaw(-20000)));
    EXPECT_EQ(vb::Fix(Value(Currency::fromRaw(-15000))), Value(Currency::fromRaw(-10000)));
    EXPECT_EQ(vb::Int(Value(qint32(7))), Value(qint32(7)));
}

TEST(IsNumeric, AcceptsWhatAUserTypesAsANumber)
{
    // The whole text must form a number, unlike with Val, which reads "1e" as 1.
    const std::pair<const char*, bool> cases[] = {
        {"12", true},  {" 12.5 ", true}, {"$1,234.50", true}, {"-3", true},   {"(3)", true},
        {"1E3", true}, {"abc", false},   {"", false},         {"12a", false}, {"1E", false},
        {".", false},  {"--3", false},   {"&H1F", true},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(vb::IsNumeric(Value(text)), expected);
    }
    EXPECT_EQ(*vb::parseNumber(u"(3)"), -3);
    EXPECT_EQ(*vb::parseNumber(u"$1,234.50"), 1234.5);
    EXPECT_FALSE(vb::IsNumeric(Value::null()));
}

TEST(TextFunctions, UseOneBasedPositions)
{
    EXPECT_EQ(vb::Mid(u"Tomato Sauce", 8), QStringLiteral("Sauce"));
    EXPECT_EQ(vb::Mid(u"Tomato Sauce", 3, 3), QStringLiteral("mat"));
    EXPECT_EQ(vb::Mid(u"abc", 10, 2), QString());
    EXPECT_EQ(vb::Left(u"abc", 10), QStringLiteral("abc"));
    EXPECT_EQ(vb::Right(u"abcdef", 2), QStringLiteral("ef"));
    EXPECT_EQ(vb::InStr(1, u"a,b,c", u","), 2);
    // The search starts at the third character, yet the position found counts from the start of
    // the text.
    EXPECT_EQ(vb::InStr(3, u"a,b,c", u","), 4);
    EXPECT_EQ(vb::InStr(1, u"abc", u"B"), 0);
    EXPECT_EQ(vb::InStr(1, u"abc", u"B", true), 2);
    // Only blanks are trimmed, so the tab stays and shields the blank before it.
    EXPECT_EQ(vb::Trim(u"  a b \t "), QStringLiteral("a b \t"));
    EXPECT_EQ(vb::Space(3), QStringLiteral("   "));
    EXPECT_EQ(errorNumberOf([] { vb::Mid(u"abc", 0); }), errors::InvalidProcedureCall);
}

} // namespace

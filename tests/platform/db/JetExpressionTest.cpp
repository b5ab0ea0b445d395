/*
 * Runs single Jet expressions through the translation and SQLite and compares the result, as text,
 * with what Jet returns. Most tests are tables of pairs that expectValues works through on one
 * connection. The text form matters: -1 and 0 stand for True and False, <null> for Null, and dates
 * appear in the form in which they are stored. Errors have no place in such a table, so the last
 * test reads them with errorOf.
 */
#include <gtest/gtest.h>

#include "JetTestDatabase.h"

// Jet expressions run through the translation in SQLite, compared with the value Jet gives.
namespace {

struct Case {
    const char* jet;
    const char* expected; // as JetTestDatabase shows a cell
};

// The trace names the expression, since the failing line is the same for a whole table. EXPECT_EQ
// lets the remaining cases run after a mismatch.
void expectValues(const std::vector<Case>& cases)
{
    JetTestDatabase db;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(db.value(QString::fromUtf8(c.jet)).toStdString(), c.expected);
    }
}

TEST(JetExpression, ComparisonsUsedAsNumbersAreMinusOneOrZero)
{
    // True is -1, so the texts multiply by a comparison and negate the sum to choose a value: -((5
    // >= 3) * 5 + (5 < 3) * 3) is -(-5 + 0), which is 5. Rounding 2.5 up: Fix gives 2, 2 <> 2.5 is
    // -1, and -1 * (2 + 1) negated is 3. The average with 4 on hand is -10 / -4 = 2.5. With
    // nothing on hand the divisor becomes -1 instead of 0, the quotient is 0, and 2.5 comes from
    // the second part.
    expectValues({
        {"1 = 1", "-1"},
        {"1 = 2", "0"},
        {"Null = 1", "<null>"},
        // the list unit length of the lines query
        {"-8*('I'='I' Or 3>2)", "8"},
        {"-8*('P'='I' Or 1>2)", "0"},
        {"-8*('P'='P' And 1<3)", "8"},
        // the larger of two quantities
        {"-((5 >= (3)) * 5 + (5 < (3)) * 3)", "5"},
        {"-((2 >= (3)) * 2 + (2 < (3)) * 3)", "3"},
        // rounding a quantity up to a whole number
        {"-((Fix(2.5)=2.5)*2.5+(Fix(2.5)<>2.5)*(Fix(2.5)+(1 * Sgn(2.5))))", "3"},
        {"-((Fix(2)=2)*2+(Fix(2)<>2)*(Fix(2)+(1 * Sgn(2))))", "2"},
        {"-((Fix(-2.5)=-2.5)*-2.5+(Fix(-2.5)<>-2.5)*(Fix(-2.5)+(1 * Sgn(-2.5))))", "-3"},
        // the weighted average of the historic cost column when nothing is on hand
        {"((10*(0<>0))/((0<>0)*0+(0=0)))-((0=0)*2.5)", "2.5"},
        {"((10*(4<>0))/((4<>0)*4+(4=0)))-((4=0)*2.5)", "2.5"},
        {"3 Between 1 And 5", "-1"},
        {"3 Not Between 1 And 5", "0"},
        {"'V' In ('W', 'V')", "-1"},
        // texts compare without regard to case, also where no field brings its collation
        {"Left('ABC', 2) = 'ab'", "-1"},
        {"Trim(' x ') In ('X', 'Y')", "-1"},
        {"UCase('b') Between 'a' And 'c'", "-1"},
        {"'abc' < 'ABD'", "-1"},
        {"Null Is Null", "-1"},
        {"1 Is Not Null", "-1"},
        {"IsNull(Null)", "-1"},
        {"IsNull(0)", "0"},
        {"True", "-1"},
        {"Yes", "-1"},
        {"On", "-1"},
        {"False", "0"},
        {"No", "0"},
        {"Off", "0"},
    });
}

TEST(JetExpression, LogicOnNumbersIsBitwise)
{
    // True has its bits all set, so the bitwise operators serve for logic as well: Not 0 is -1,
    // and -1 And -1 is -1. On other numbers the bits show: 5 And 3 is 101 with 011, which leaves
    // 001. Null spreads unless the other side settles the result, as 0 does for And.
    expectValues({
        {"Not 0", "-1"},
        {"Not -1", "0"},
        {"Not (1 = 1)", "0"},
        {"Not (1 = 2)", "-1"},
        {"5 And 3", "1"},
        {"5 Or 3", "7"},
        {"5 Xor 3", "6"},
        {"(1 = 1) And (2 = 2)", "-1"},
        {"(1 = 1) And Null", "<null>"},
        {"(1 = 2) And Null", "0"},
        {"(1 = 2) Or (2 = 2)", "-1"},
    });
}

TEST(JetExpression, ArithmeticFollowsJet)
{
    expectValues({
        {"7 / 2", "3.5"},
        {"7 \\ 2", "3"},
        {"-7 \\ 2", "-3"},
        {"7.5 \\ 2", "4"}, // operands round to whole numbers first, half to even
        {"7 Mod 3", "1"},
        {"-7 Mod 3", "-1"},
        {"2 ^ 3", "8"},
        {"-2 ^ 2", "-4"},
        {"2 ^ -1", "0.5"},
        {"1 + 2 * 3", "7"},
        {"00000012 + 0", "12"},
        {"Null + 1", "<null>"},
    });
}

TEST(JetExpression, AmpersandJoinsTextsAndTreatsNullAsEmpty)
{
    // Null counts as empty text while the other side has a value, but two Nulls stay Null.
    // Appending '' shows the text that Jet makes of a number or date: 2 for 2.0, an exponent for
    // 0.00001, and no time for a date at midnight.
    expectValues({
        {"Null & 'x'", "x"},
        {"'x' & Null", "x"},
        {"Null & Null", "<null>"},
        {"'a' & Null & 'b'", "ab"},
        {"1 & 2", "12"},
        {"2.0 & ''", "2"},
        {"0.5 & ''", "0.5"},
        {"0.00001 & ''", "1E-05"},
        {"-1 & ''", "-1"},
        {"#1/5/2013# & ''", "1/5/2013"},
        {"#1/5/2013 14:30:00# & ''", "1/5/2013 2:30:00 PM"},
        {"\"say \"\"hi\"\"\" & ''", "say \"hi\""},
        {"'it''s' & ''", "it's"},
    });
}

TEST(JetExpression, LiteralsBecomeStoredValues)
{
    // A date literal is read month first, so 1/5 is January 5, and becomes zero-padded text from
    // year to second. The padding, as in 0100 for the year 100, makes text order the same as date
    // order.
    expectValues({
        {"\"double quoted\"", "double quoted"},
        {"'single quoted'", "single quoted"},
        {"#1/5/2013#", "2013-01-05 00:00:00"},
        {"#1/5/2013 23:59:59#", "2013-01-05 23:59:59"},
        {"#1/5/2013 11:59:59 PM#", "2013-01-05 23:59:59"},
        {"#12/31/9999 11:59:00 PM#", "9999-12-31 23:59:00"},
        {"#1/1/100#", "0100-01-01 00:00:00"},
        {"Null", "<null>"},
        {".5", "0.5"},
    });
}

TEST(JetExpression, LikeUsesJetWildcardsWithoutRegardToCase)
{
    // In a pattern * is a run of characters, ? one character, # one digit and [!...] a character
    // outside the set; inside brackets a wildcard is itself. Numbers and dates are matched by
    // their text, so January 5 is compared as 1/5/2013 and fits '1/5*', while 1/15/2013 does not.
    expectValues({
        {"'abc' Like 'a*'", "-1"},
        {"'ABC' Like 'a*'", "-1"},
        {"'abc' Like 'A?C'", "-1"},
        {"'abbc' Like 'a?c'", "0"},
        {"'a5c' Like 'a#c'", "-1"},
        {"'abc' Like 'a#c'", "0"},
        {"'b' Like '[abc]'", "-1"},
        {"'d' Like '[abc]'", "0"},
        {"'d' Like '[!abc]'", "-1"},
        {"'b' Like '[!abc]'", "0"},
        {"'M' Like '[a-z]'", "-1"},
        {"'5' Like '[a-z]'", "0"},
        {"'a*b' Like 'a[*]b'", "-1"},
        {"'axb' Like 'a[*]b'", "0"},
        {"'a?b' Like 'a[?]b'", "-1"},
        {"'50%' Like '50%'", "-1"}, // SQLite's own wildcards are plain characters to Jet
        {"'50x' Like '50%'", "0"},
        {"'abc' Like 'a_c'", "0"},
        {"'a[b' Like 'a[b'", "-1"}, // a bracket without its partner is itself
        {"'KeyRatiosNSC 12' Like 'KeyRatios??? 12'", "-1"},
        {"'KeyRatiosNSC 123' Like 'KeyRatios??? 12'", "0"},
        {"'22.cboItemName' Like '22.cbo*'", "-1"},
        {"'xaaab' Like '*a*b'", "-1"},
        {"'' Like '*'", "-1"},
        {"'abc' Like 'abc'", "-1"},
        {"'abc' Not Like 'a*'", "0"},
        {"Null Like 'a*'", "<null>"},
        {"12345 Like '12*'", "-1"},
        {"2.5 Like '2.5'", "-1"},
        // a date stored as text is matched by its date text, as Jet matched the Date
        {"#1/5/2013# Like '1/5*'", "-1"},
        {"#1/15/2013# Like '1/5*'", "0"},
    });
}

TEST(JetFunctions, GiveTheRuntimesResults)
{
    // CInt rounds halves to even, 2.5 to 2 and 3.5 to 4; Int goes down and Fix toward zero, so
    // -2.5 gives -3 and -2. InStr counts from the start of the text even when it searches from
    // position 4, and ignores case unless its last argument is 0. The appended '|' makes spaces at
    // the end visible. January 5, 2013 is a Saturday: day 7 counted from Sunday, day 6 from
    // Monday. The cases with Date and Now ask for something that is the same on whatever day they
    // run.
    expectValues({
        {"IIf(1 > 0, 'a', 'b')", "a"},
        {"IIf(Null, 'a', 'b')", "b"},
        {"Nz(Null, 5)", "5"},
        {"Nz(Null)", ""},
        {"Nz(3, 5)", "3"},
        {"Val('12 6abc')", "126"},
        {"Val('abc')", "0"},
        {"Str(5)", " 5"},
        {"Str$(-5)", "-5"},
        {"CStr(2.0)", "2"},
        {"CStr(1/3)", "0.333333333333333"},
        {"CInt(2.5)", "2"},
        {"CInt(3.5)", "4"},
        {"CLng('12')", "12"},
        {"CDbl('1.5')", "1.5"},
        {"CCur(1.23456)", "1.2346"},
        {"CDate('1/5/2013')", "2013-01-05 00:00:00"},
        {"Int(-2.5)", "-3"},
        {"Fix(-2.5)", "-2"},
        {"Abs(-3)", "3"},
        {"Sgn(-0.5)", "-1"},
        {"Len('abc')", "3"},
        {"Len(Null)", "<null>"},
        {"Left('abcdef', 2)", "ab"},
        {"Left$('abcdef', 2)", "ab"},
        {"Left(Null, 2)", "<null>"},
        {"Right('abc', 2)", "bc"},
        {"Mid('abcdef', 2, 3)", "bcd"},
        {"Mid$('abcdef', 3)", "cdef"},
        {"InStr('abcabc', 'C')", "3"},
        {"InStr(4, 'abcabc', 'c')", "6"},
        {"InStr(1, 'abcabc', 'C', 0)", "0"},
        {"Trim$('  a  ') & '|'", "a|"},
        {"LTrim('  a  ') & '|'", "a  |"},
        {"RTrim('  a  ') & '|'", "  a|"},
        {"UCase('abc')", "ABC"},
        {"LCase$('ABC')", "abc"},
        {"Space(3) & '|'", "   |"},
        {"String(3, '*')", "***"},
        {"Format(1234.5, '$#,##0.00')", "$1,234.50"},
        {"Format$(0.5, '#.0000')", ".5000"},
        {"Format(#1/5/2013#, 'mm-dd-yyyy')", "01-05-2013"},
        {"Format(#1/5/2013 14:07:00#, 'Medium Time')", "02:07 PM"},
        {"DateAdd('m', 1, #1/31/2013#)", "2013-02-28 00:00:00"},
        {"DateAdd('s', 1, '2013-01-05 23:59:59')", "2013-01-06 00:00:00"},
        {"DateDiff('d', #1/1/2013#, #1/5/2013#)", "4"},
        {"DatePart('q', #5/5/2013#)", "2"},
        {"Year(#1/5/2013#) & '-' & Month(#1/5/2013#) & '-' & Day(#1/5/2013#)", "2013-1-5"},
        {"Hour(#1/5/2013 2:30:00 PM#)", "14"},
        {"Weekday(#1/5/2013#)", "7"},
        {"Weekday(#1/5/2013#, 2)", "6"},
        {"DateSerial(2013, 13, 1)", "2014-01-01 00:00:00"},
        {"DateValue('1/5/2013 14:30')", "2013-01-05 00:00:00"},
        {"IsDate('1/5/2013')", "-1"},
        {"IsDate('abc')", "0"},
        {"IsDate(Null)", "0"},
        {"IsNumeric('12')", "-1"},
        {"IsNumeric('x12')", "0"},
        {"Format(Date(), 'hh:nn:ss')", "00:00:00"},
        {"DateDiff('d', Date(), Now())", "0"},
        {"Year(Now()) > 2000", "-1"},
    });
}

TEST(JetFunctions, RaiseTheRuntimesErrorNumbers)
{
    JetTestDatabase db;
    // The colon after the number is part of the match, so that 5 is not satisfied by 53. In order
    // the numbers mean type mismatch, division by zero, overflow (an Integer ends at 32767) and
    // invalid argument.
    EXPECT_TRUE(db.errorOf(QStringLiteral("SELECT CInt('abc')")).startsWith(u"vesk:13:"));
    EXPECT_TRUE(db.errorOf(QStringLiteral("SELECT 1 \\ 0")).startsWith(u"vesk:11:"));
    EXPECT_TRUE(db.errorOf(QStringLiteral("SELECT CInt(40000)")).startsWith(u"vesk:6:"));
    EXPECT_TRUE(db.errorOf(QStringLiteral("SELECT Mid('abc', 0)")).startsWith(u"vesk:5:"));
}

} // namespace

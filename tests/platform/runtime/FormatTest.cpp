/*
 * Checks how Format turns numbers, money, text, booleans, dates and null into text under a
 * pattern. The cases sit in one table, and a single parameterized test runs once for each row,
 * registered under the row's own name. A new case therefore needs only a new row. A last test
 * covers the call that gives no pattern.
 */
#include "platform/runtime/Format.h"

#include <gtest/gtest.h>

namespace {

using vesk::Currency;
using vesk::DateTime;
using vesk::Value;

// One row of the table. Because the value is held as a Value, a row can give a double, a Currency,
// a date, a text or a boolean and let it convert.
struct FormatCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    Value value;
    // Up to four sections parted by semicolons: positive, negative, zero and null. A negative
    // section shows the number without a minus of its own, so -1.5 under "0.00;(0.00)" is
    // "(1.50)". Blank sections fall back to the first, minus included. In a date pattern "mm" is
    // the month, but after hours it is the minutes: 14:07:09 on a January day gives "14:07:09"
    // under "HH:MM:SS".
    const char* pattern;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase. Without it a failure would print the row as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

// Holds no state; it only hands the test its row.
class FormatPatterns : public testing::TestWithParam<FormatCase> {};

// Numbers that are doubles are first taken to fifteen significant digits and then rounded once to
// the pattern's decimals, halves away from zero. The double nearest 1.005 lies slightly below it,
// yet two decimals give 1.01, because the fifteen digits read 1.00500000000000. Rounding in two
// steps at the pattern's end would be wrong: 0.045 at one decimal is 0.0, not 0.05 and then 0.1.
TEST_P(FormatPatterns, ShowsValueAsThePatternSays)
{
    const FormatCase& c = GetParam();
    // Both sides are compared as std::string, so a failure prints readable text, and a null
    // QString counts the same as an empty one.
    EXPECT_EQ(vesk::vb::Format(c.value, QString::fromUtf8(c.pattern)).toStdString(), std::string(c.expected));
}

// The parts must make a real date, since the optional is dereferenced unchecked. It is called
// while the table below is built, before any test is running that could record a failure.
DateTime at(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return *DateTime::fromParts(y, m, d, h, n, s);
}

// Currency::fromRaw counts ten-thousandths, so -12345678 is -1234.5678 and shows as -$1,234.57.
// Currency keeps all its digits: the largest raw value shows its cents, .58, which fifteen
// significant digits would lose. The smallest is written as a subtraction because
// 9223372036854775808 does not fit a signed 64-bit literal. A result that rounds to zero loses its
// minus, "%" multiplies by a hundred, and a comma after the last digit divides by a thousand, so
// 1234567 gives "1,235". Text that reads as a number is formatted as one; other text passes
// through.
const FormatCase formatCases[] = {
    // Money, whole dollars.
    {"money0_positive", 1234.5, "$#,##0", "$1,235"},
    {"money0_negative", -1234.5, "$#,##0", "-$1,235"},
    {"money0_zero", 0.0, "$#,##0", "$0"},
    {"money0_rounds_to_zero_without_sign", -0.4, "$#,##0", "$0"},
    {"money0_millions", 1234567.0, "$#,##0", "$1,234,567"},
    // Money, cents.
    {"money2_positive", 1234.5, "$#,##0.00", "$1,234.50"},
    {"money2_negative_half_cent", -0.005, "$#,##0.00", "-$0.01"},
    {"money2_zero", 0.0, "$#,##0.00", "$0.00"},
    {"money2_half_up_at_last_decimal", 1.005, "$#,##0.00", "$1.01"},
    {"money2_binary_half", 2.675, "$#,##0.00", "$2.68"},
    {"money2_currency_exact", Currency::fromRaw(-12345678), "$#,##0.00", "-$1,234.57"},
    // Money, three and four decimals.
    {"money3_positive", 1.2345, "$#,##0.000", "$1.235"},
    {"money3_negative", -12.0004, "$#,##0.000", "-$12.000"},
    {"money3_zero", 0.0, "$#,##0.000", "$0.000"},
    {"money3_currency_half", Currency::fromRaw(12345), "$#,##0.000", "$1.235"},
    {"money4_small", 0.00005, "$#,##0.0000", "$0.0001"},
    {"money4_large", 1234567.12345, "$#,##0.0000", "$1,234,567.1235"},
    {"money4_negative", -0.25, "$#,##0.0000", "-$0.2500"},
    // Quantities.
    {"qty1_zero", 0.0, "##,##0.0", "0.0"},
    {"qty1_grouped", 12345.67, "##,##0.0", "12,345.7"},
    {"qty1_negative_half", -0.05, "##,##0.0", "-0.1"},
    {"qty1_rounds_to_zero", -0.04, "##,##0.0", "0.0"},
    {"qty1_millions", 1234567.89, "##,##0.0", "1,234,567.9"},
    {"qty2_positive", 3.14159, "##,##0.00", "3.14"},
    {"qty2_negative", -1000.005, "##,##0.00", "-1,000.01"},
    {"qty3_half", 2.0005, "##,##0.000", "2.001"},
    {"qty3_zero", 0.0, "##,##0.000", "0.000"},
    {"qty4_negative", -1.23456, "##,##0.0000", "-1.2346"},
    {"qty4_positive", 0.00004, "##,##0.0000", "0.0000"},
    // Plain numbers.
    {"int_grouped_carry", 999.5, "#,##0", "1,000"},
    {"int_negative", -999.4, "#,##0", "-999"},
    {"int_zero", 0.0, "#,##0", "0"},
    {"one_decimal", 12.25, "#,##0.0", "12.3"},
    {"one_decimal_negative", -12.25, "#,##0.0", "-12.3"},
    {"two_decimals", 1234.567, "#,##0.00", "1,234.57"},
    {"two_decimals_zero", 0.0, "#,##0.00", "0.00"},
    // Optional digits keep the decimal point.
    {"optional_half", 0.5, "#.####", ".5"},
    {"optional_whole", 5.0, "#.####", "5."},
    {"optional_zero", 0.0, "#.####", "."},
    {"optional_rounded", 1.23456, "#.####", "1.2346"},
    {"optional_negative", -0.25, "#.####", "-.25"},
    {"optional_with_zero_digit", 0.0, "#0.####", "0."},
    {"optional_with_zero_digit_fraction", 2.5, "#0.####", "2.5"},
    {"fixed_fraction_half", 0.5, "#.0000", ".5000"},
    {"fixed_fraction_negative", -0.5, "#.0000", "-.5000"},
    {"fixed_fraction_whole", 12.3, "#.0000", "12.3000"},
    {"fixed_fraction_zero", 0.0, "#.0000", ".0000"},
    // Percentages.
    {"percent_positive", 0.1234, "0.00%", "12.34%"},
    {"percent_zero", 0.0, "0.00%", "0.00%"},
    {"percent_negative", -0.005, "0.00%", "-0.50%"},
    {"percent_whole", 1.0, "0.00%", "100.00%"},
    {"percent_rounding", 0.12345, "0.00%", "12.35%"},
    {"percent_optional_digit", 0.5, "#0.00%", "50.00%"},
    // Zero-filled and optional whole numbers.
    {"nine_digits", 123.0, "000000000", "000000123"},
    {"nine_digits_zero", 0.0, "000000000", "000000000"},
    {"nine_digits_overflowing", 1234567890.0, "000000000", "1234567890"},
    {"nine_digits_long", qint32(42), "000000000", "000000042"},
    {"six_optional", 123.0, "######", "123"},
    {"six_optional_zero", 0.0, "######", ""},
    {"six_optional_rounded", 12.5, "######", "13"},
    {"six_optional_negative", -12.5, "######", "-13"},
    // Sections.
    {"negative_section", -1.5, "0.00;(0.00)", "(1.50)"},
    {"zero_section", 0.0, "0;-0;\"zero\"", "zero"},
    {"null_section", Value::null(), "0;-0;0;\"none\"", "none"},
    {"null_without_section", Value::null(), "$#,##0.00", ""},
    // Values that are not numbers.
    {"numeric_text", "12.5", "#,##0.00", "12.50"},
    {"plain_text", "abc", "#,##0.00", "abc"},
    {"boolean_true", true, "0", "-1"},
    // Edge values: fifteen significant digits, then the pattern's rounding, in every section kind.
    {"huge_grouped", 1e17, "#,##0.00", "100,000,000,000,000,000.00"},
    {"huge_sixteenth_digit_dropped", 123456789012345678.0, "$#,##0.00", "$123,456,789,012,346,000.00"},
    {"tiny_denormal", 5e-324, "0.0000", "0.0000"},
    {"tiny_negative_without_sign", -1e-310, "$#,##0.00", "$0.00"},
    {"negative_zero_without_sign", -0.0, "$#,##0.00", "$0.00"},
    {"half_carries_into_new_group", 999999.995, "$#,##0.00", "$1,000,000.00"},
    {"half_carries_negative", -999999.995, "$#,##0.00", "-$1,000,000.00"},
    {"nines_carry_into_integer", 0.99999999999999, "0.0000", "1.0000"},
    {"four_decimals_carry", 9.99995, "0.0000", "10.0000"},
    {"whole_sixteen_digits", 1e15, "0.00", "1000000000000000.00"},
    {"below_half_stays", 0.045, "#,##0.0", "0.0"},
    {"currency_largest", Currency::fromRaw(9223372036854775807), "$#,##0.00", "$922,337,203,685,477.58"},
    {"currency_smallest", Currency::fromRaw(-9223372036854775807 - 1), "$#,##0.00",
     "-$922,337,203,685,477.58"},
    {"currency_half_cent_negative", Currency::fromRaw(-50), "$#,##0.00", "-$0.01"},
    {"currency_under_half_cent", Currency::fromRaw(-49), "$#,##0.00", "$0.00"},
    {"currency_four_places", Currency::fromRaw(5), "0.0000", "0.0005"},
    {"currency_carry", Currency::fromRaw(99995), "#,##0.00", "10.00"},
    {"currency_negative_section", Currency::fromRaw(-12345), "0.00;(0.00)", "(1.23)"},
    {"currency_zero_section", Currency::fromRaw(0), "0.00;(0.00);\"nil\"", "nil"},
    {"thousands_scaled", 1234567.0, "#,##0,", "1,235"},
    {"literals_between_digits", 5551234567.0, "(000) 000-0000", "(555) 123-4567"},
    {"negative_section_only_an_escape", -1.5, "0.0;\\", ""},
    {"blank_sections_left_to_the_first", -1.5, "0.0;;", "-1.5"},
    {"literal_after_the_digits", 1234.5, "#,##0.00 \"lb\"", "1,234.50 lb"},
    // Named number formats.
    {"named_currency_negative", -3.5, "Currency", "($3.50)"},
    {"named_fixed", 3.14159, "Fixed", "3.14"},
    {"named_standard", 1234.5, "Standard", "1,234.50"},
    {"named_percent", 0.25, "Percent", "25.00%"},
    {"named_general_number", 1.5, "General Number", "1.5"},
    {"named_yes_no", true, "Yes/No", "Yes"},
    // Dates.
    {"date_short", at(2013, 1, 5), "m/d/yyyy", "1/5/2013"},
    {"date_padded", at(2013, 1, 5), "mm/dd/yyyy", "01/05/2013"},
    {"date_upper_case", at(2013, 1, 5), "MM/DD/YYYY", "01/05/2013"},
    {"date_dashes", at(2013, 11, 25), "mm-dd-yyyy", "11-25-2013"},
    {"date_two_digit_year", at(2013, 1, 5), "m/d/yy", "1/5/13"},
    {"date_empty_date", DateTime::emptyDate(), "m/d/yyyy", "1/1/100"},
    {"date_sentinel", DateTime::sentinel(), "m/d/yyyy h:mm AM/PM", "12/31/9999 11:59 PM"},
    {"date_from_text", "2013-01-05 10:00:00", "m/d/yyyy", "1/5/2013"},
    {"time_afternoon", at(2013, 1, 5, 14, 7), "h:mm AM/PM", "2:07 PM"},
    {"time_after_midnight", at(2013, 1, 5, 0, 5), "h:mm AM/PM", "12:05 AM"},
    {"time_noon", at(2013, 1, 5, 12, 0), "h:mm AM/PM", "12:00 PM"},
    {"time_lower_case_marker", at(2013, 1, 5, 9, 30), "h:mm am/pm", "9:30 am"},
    {"time_24_hour", at(2013, 1, 5, 14, 7, 9), "HH:MM:SS", "14:07:09"},
    {"time_medium", at(2013, 1, 5, 14, 7), "Medium Time", "02:07 PM"},
    {"date_long", at(2013, 1, 5), "Long Date", "Saturday, January 5, 2013"},
    {"date_medium", at(2013, 1, 5), "Medium Date", "5-Jan-13"},
    {"date_short_named", at(2013, 1, 5), "Short Date", "1/5/2013"},
    {"date_names", at(2013, 1, 5), "ddd mmm d", "Sat Jan 5"},
};

// Without the name function GoogleTest would number the rows, and a row added in the middle would
// rename those after it.
INSTANTIATE_TEST_SUITE_P(Runtime, FormatPatterns, testing::ValuesIn(formatCases),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             return std::string(info.param.name);
                         });

// With no pattern the value gets its ordinary text, so a date shows its time with seconds, as in
// "2:30:00 PM".
TEST(Format, WithoutPatternConvertsAsText)
{
    EXPECT_EQ(vesk::vb::Format(Value(1.5)), QStringLiteral("1.5"));
    // Null becomes empty text rather than an error. QString compares null and empty strings as
    // equal, so this does not tell the two apart.
    EXPECT_EQ(vesk::vb::Format(Value::null()), QString());
    EXPECT_EQ(vesk::vb::Format(Value(at(2013, 1, 5, 14, 30))), QStringLiteral("1/5/2013 2:30:00 PM"));
}

} // namespace

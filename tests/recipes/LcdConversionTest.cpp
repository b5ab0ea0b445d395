/*
 * Checks how typed quantities such as "2 Lb 4 Oz" are turned into lowest common units of weight,
 * volume and count. A table of cases drives one parameterised test: each case sets up the
 * arguments, the conversion changes them in place, and the test compares the result code,
 * quantities, text and unit descriptions. The fixture first adds the unit words that the cases
 * type. Two further tests cover a call without a unit name and the company setting that chooses
 * between metric units and ounces.
 */
#include "recipes/core/LcdConversion.h"

#include <array>

#include <gtest/gtest.h>

#include "CompanyFixture.h"
#include "shell/core/Session.h"

namespace {

using namespace vesk;
using recipes::ConvertToLcdUnits;
using recipes::LcdUnits;
namespace code = recipes::lcdresult;

constexpr LcdUnits Metric = LcdUnits::Metric;
constexpr LcdUnits Ounces = LcdUnits::Ounces;

// The new company's units and measures, with the words the cases type.
class LcdConversion : public CompanyTest {
protected:
    LcdConversion()
    {
        // Words used by the cases but not added here, such as "Lb" and "Cs", come with the new
        // company's fixed rows.
        const std::pair<const char*, const char*> names[] = {
            {"Ounce", "Oz"}, {"Fluid Oz", "FlOz"}, {"Cup", "Cup"}, {"Gram", "G"},
            {"Kilo", "Kg"},  {"Unit", "Unit"},     {"Dozen", "Dz"}};
        for (const auto& [name, abbreviation] : names)
            addRow(QStringLiteral("Unit Names"),
                   {{QStringLiteral("Unit Name"), QString::fromLatin1(name)},
                    {QStringLiteral("Abbreviation"), QString::fromLatin1(abbreviation)}});
        // A dozen is a count of 12 in the LCD unit "EA", while the word "Unit" counts in "UNIT".
        // The cases expect the two to be refused together.
        addRow(QStringLiteral("Use Units"), {{QStringLiteral("Unit Name"), QStringLiteral("Dozen")},
                                             {QStringLiteral("Unit Abbr"), QStringLiteral("Dz")},
                                             {QStringLiteral("Measure Type"), QStringLiteral("U")},
                                             {QStringLiteral("LCD Conversion"), 12.0},
                                             {QStringLiteral("LCD Unit Abbr"), QStringLiteral("EA")}});
    }
};

// One call of the conversion and what it should leave behind. The cases name the fields they set,
// and C++ requires those names in the order declared here, so moving a field breaks the table.
struct LcdCase {
    const char* name;
    const char* text;
    // 1 asks for weight, 2 for volume, 3 for a count and 4 for whichever measure the first pair
    // has. The same number made negative selects caller-unit mode.
    qint16 measure;
    const char* unitName = "";
    LcdUnits units = Metric;
    // The caller's unit, read in caller-unit mode (a negative measure).
    const char* callerMeasure = "";
    const char* callerLcdUnit = "";
    // How many LCD units one caller's unit holds. In caller-unit mode a bare number is not
    // multiplied by it: "2" with a pound of 16 ounces adds 2. In normal mode a bare "2" of the
    // unit Pound adds 2 * 453.59237008 = 907.18474016.
    double callerConversion = 0;
    // The count unit already standing in the third abbreviation before the call. A typed count in
    // another unit is then refused.
    const char* countUnit = "";

    qint16 result = code::Converted;
    // What the call adds to the weight, volume and count slots, in that order. It stays at zero
    // for refusals.
    std::array<double, 3> added{};
    const char* textAfter = nullptr; // nullptr: unchanged
    qint16 measureAfter = 0;         // 0: the measure asked for, made positive
    // Checked when given.
    const char* weightUnit = nullptr;
    // A null pointer here, as in the other text fields of this group, means the value is not
    // compared; an empty string would be compared.
    const char* countUnitAfter = nullptr;
    const char* measureTypeAfter = nullptr;
    const char* lcdUnitAfter = nullptr;
    // Negative means not compared, since 0 is a conversion the call can really answer.
    double conversionAfter = -1;
};

// GoogleTest finds this by the argument's namespace and prints the case's name with it; without it
// a failure would show the struct as raw bytes.
void PrintTo(const LcdCase& c, std::ostream* os)
{
    *os << c.name;
}

// A pound is 453.59237008 grams or 16 ounces, so "2 Lb 4 Oz" is 2.25 pounds, 1020.58283268 grams,
// or 2 * 16 + 4 = 36 ounces. Rewritten text is padded with blanks to its old length: "1 Lb 2 Lb"
// has nine characters and becomes "3 Lb" with five blanks, and "0.50 Oz" becomes ".5 Oz" with two.
// When any measure is asked, the first pair settles it, so "2 Lb 1 FlOz" leaves the measure at
// weight even though the mixture is refused.
const LcdCase lcdCases[] = {
    // A bare number is in the LCD unit of the weight or volume asked for; the text keeps its length.
    {.name = "bare_weight",
     .text = "12.5",
     .measure = 1,
     .added = {12.5, 0, 0},
     .textAfter = "12.5",
     .weightUnit = "G"},
    {.name = "one_character", .text = "7", .measure = 1, .added = {7, 0, 0}, .textAfter = "7"},
    {.name = "bare_volume_ounces", .text = "3", .measure = 2, .units = Ounces, .added = {0, 3, 0}},
    {.name = "pounds_and_ounces_in_grams",
     .text = "2 Lb 4 Oz",
     .measure = 1,
     .added = {1020.58283268, 0, 0},
     .textAfter = "2 Lb 4 Oz",
     .weightUnit = "G"},
    {.name = "pounds_and_ounces_in_ounces",
     .text = "2 Lb 4 Oz",
     .measure = 1,
     .units = Ounces,
     .added = {36, 0, 0},
     .weightUnit = "OZ"},
    {.name = "grams_in_ounces", .text = "100 G", .measure = 1, .units = Ounces, .added = {3.5274, 0, 0}},
    {.name = "cups_in_millilitres", .text = "2 Cup", .measure = 2, .added = {0, 473.17647296, 0}},
    {.name = "same_words_merge",
     .text = "1 Lb 2 Lb",
     .measure = 1,
     .added = {1360.77711024, 0, 0},
     .textAfter = "3 Lb     "},
    {.name = "words_match_in_any_case",
     .text = "1 lb 2 LB",
     .measure = 1,
     .added = {1360.77711024, 0, 0},
     .textAfter = "3 Lb     "},
    {.name = "comment_follows_the_pairs",
     .text = "2 Lb (approx)",
     .measure = 1,
     .added = {907.18474016, 0, 0},
     .textAfter = "2 Lb (approx)"},
    {.name = "dangling_number_dropped",
     .text = "2 Lb 4",
     .measure = 1,
     .added = {907.18474016, 0, 0},
     .textAfter = "2 Lb  "},
    {.name = "number_without_leading_zero",
     .text = "0.50 Oz",
     .measure = 1,
     .units = Ounces,
     .added = {0.5, 0, 0},
     .textAfter = ".5 Oz  "},
    {.name = "any_measure_takes_the_first",
     .text = "8 FlOz",
     .measure = 4,
     .added = {0, 236.58823648, 0},
     .measureAfter = 2},
    {.name = "counts_go_to_the_third_slot",
     .text = "2 Unit",
     .measure = 3,
     .added = {0, 0, 2},
     .countUnitAfter = "UNIT"},
    {.name = "empty_text_adds_nothing", .text = "", .measure = 3},
    {.name = "blank_text_adds_nothing", .text = "   ", .measure = 3, .textAfter = "   "},
    {.name = "no_pair_leaves_any_measure_at_weight", .text = "", .measure = 4, .measureAfter = 1},
    // Refusals add nothing and keep the text.
    {.name = "unknown_word", .text = "2 Xyz", .measure = 1, .result = code::UnknownUnit},
    {.name = "quotes_in_a_word", .text = "2 Lb's\"", .measure = 1, .result = code::UnknownUnit},
    {.name = "weight_where_volume_asked", .text = "2 Lb", .measure = 2, .result = code::NotVolume},
    {.name = "volume_where_weight_asked", .text = "2 FlOz", .measure = 1, .result = code::NotWeight},
    {.name = "weight_where_count_asked", .text = "2 Lb", .measure = 3, .result = code::NotCount},
    {.name = "two_measures_where_one_asked",
     .text = "2 Lb 1 FlOz",
     .measure = 4,
     .result = code::MixedMeasures,
     .measureAfter = 1},
    {.name = "bare_count", .text = "3", .measure = 3, .result = code::BareNumber},
    {.name = "unit_without_measure", .text = "2 Case", .measure = 0, .result = code::NotAMeasure},
    {.name = "two_count_units", .text = "1 Unit 1 Dz", .measure = 3, .result = code::MixedCountUnits},
    {.name = "count_unit_other_than_given",
     .text = "2 Dz",
     .measure = 3,
     .countUnit = "UNIT",
     .result = code::MixedCountUnits},
    // The caller's own unit: a bare number counts in it, its words count as it.
    {.name = "bare_number_in_pounds",
     .text = "2",
     .measure = 1,
     .unitName = "Pound",
     .added = {907.18474016, 0, 0},
     .textAfter = "2",
     .measureTypeAfter = "W",
     .lcdUnitAfter = "G",
     .conversionAfter = 453.59237008},
    {.name = "bare_number_in_pounds_as_ounces",
     .text = "2",
     .measure = 1,
     .unitName = "Pound",
     .units = Ounces,
     .added = {32, 0, 0},
     .measureTypeAfter = "W",
     .lcdUnitAfter = "OZ",
     .conversionAfter = 16},
    {.name = "kilo_in_ounces",
     .text = "1",
     .measure = 1,
     .unitName = "Kilo",
     .units = Ounces,
     .added = {35.273962, 0, 0},
     .lcdUnitAfter = "OZ",
     .conversionAfter = 35.273962},
    {.name = "no_text_is_one_of_the_unit",
     .text = "",
     .measure = 1,
     .unitName = "Pound",
     .added = {453.59237008, 0, 0}},
    {.name = "unit_without_measure_counts",
     .text = "3",
     .measure = 3,
     .unitName = "Case",
     .added = {0, 0, 3},
     .countUnitAfter = "Cs",
     .measureTypeAfter = "U",
     .lcdUnitAfter = "Cs",
     .conversionAfter = 1},
    {.name = "word_of_the_callers_unit",
     .text = "2 Cs",
     .measure = 3,
     .unitName = "Case",
     .added = {0, 0, 2}},
    {.name = "no_pair_in_the_callers_measure",
     .text = "2 FlOz",
     .measure = 0,
     .unitName = "Pound",
     .result = code::NoCallerMeasure},
    // Caller-unit mode: the caller describes its unit.
    {.name = "caller_ounces",
     .text = "3 Oz",
     .measure = -1,
     .unitName = "Ounce",
     .callerMeasure = "W",
     .callerLcdUnit = "OZ",
     .callerConversion = 1,
     .added = {3, 0, 0},
     .measureAfter = 1,
     .weightUnit = "Oz"},
    {.name = "caller_bare_number",
     .text = "2",
     .measure = -1,
     .unitName = "Pound",
     .callerMeasure = "W",
     .callerLcdUnit = "OZ",
     .callerConversion = 16,
     .added = {2, 0, 0},
     .weightUnit = "G"},
    {.name = "caller_weight_unit_not_lcd",
     .text = "2 Lb",
     .measure = -1,
     .unitName = "Pound",
     .callerMeasure = "W",
     .callerLcdUnit = "OZ",
     .callerConversion = 16,
     .result = code::CallerUnitNotLcd,
     .measureAfter = 1},
    {.name = "caller_unit_unknown",
     .text = "2 Lb",
     .measure = -4,
     .unitName = "Nowhere",
     .callerMeasure = "W",
     .result = code::UnknownUnit,
     .measureAfter = 1},
    // The caller's words keep the caller's LCD unit: pounds add up in ounces even when working in grams.
    {.name = "caller_any_measure",
     .text = "2 Lb",
     .measure = -4,
     .unitName = "Ounce",
     .callerMeasure = "W",
     .callerLcdUnit = "OZ",
     .callerConversion = 1,
     .added = {32, 0, 0},
     .measureAfter = 1,
     .weightUnit = "OZ"},
};

// Joins the database fixture to the case table, so each case runs as a test with its own copy of
// the company.
class LcdConversions : public LcdConversion, public testing::WithParamInterface<LcdCase> {};

TEST_P(LcdConversions, AddsTheQuantityInLcdUnitsOrRefuses)
{
    const LcdCase& c = GetParam();
    QString text = QString::fromLatin1(c.text);
    qint16 measure = c.measure;
    // The slots start at 1, 2 and 3 instead of zero, which shows that the call adds to what is
    // there and that a refusal leaves every slot as it was.
    std::array<double, 3> quantities{1, 2, 3};
    std::array<QString, 3> abbreviations{QString(), QString(), QString::fromLatin1(c.countUnit)};
    // These three go in and come out. Caller-unit mode reads the caller's description of its unit
    // from them, while normal mode fills them in from the unit name.
    QString measureType = QString::fromLatin1(c.callerMeasure);
    QString lcdUnit = QString::fromLatin1(c.callerLcdUnit);
    double conversion = c.callerConversion;
    // Set to a value of its own before the call, so an unwritten result would not pass for a
    // leftover 0.
    qint16 result = -1;
    ConvertToLcdUnits(company, text, measure, QString::fromLatin1(c.unitName), quantities, abbreviations,
                      measureType, lcdUnit, conversion, result, c.units);

    EXPECT_EQ(result, c.result);
    // Takes the starting value, slot + 1, away again. In "pounds_and_ounces_in_ounces" the first
    // slot ends at 37, and 37 - 1 gives the 36 expected.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_NEAR(quantities[slot] - (slot + 1), c.added[slot], 1e-9) << "slot " << slot + 1;
    EXPECT_EQ(text.toStdString(), c.textAfter ? c.textAfter : c.text);
    // A case without its own expectation wants the measure asked for without its sign, so -1 has
    // to come back as 1 and 0 stays 0.
    EXPECT_EQ(measure, c.measureAfter ? c.measureAfter : qAbs(c.measure));
    if (c.weightUnit) {
        // The comparison minds upper and lower case: "caller_ounces" expects "Oz", and
        // "caller_any_measure" expects "OZ".
        EXPECT_EQ(abbreviations[0].toStdString(), c.weightUnit);
    }
    if (c.countUnitAfter) {
        EXPECT_EQ(abbreviations[2].toStdString(), c.countUnitAfter);
    }
    if (c.measureTypeAfter) {
        EXPECT_EQ(measureType.toStdString(), c.measureTypeAfter);
    }
    if (c.lcdUnitAfter) {
        EXPECT_EQ(lcdUnit.toStdString(), c.lcdUnitAfter);
    }
    if (c.conversionAfter >= 0) {
        EXPECT_NEAR(conversion, c.conversionAfter, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Recipes, LcdConversions, testing::ValuesIn(lcdCases),
                         [](const testing::TestParamInfo<LcdCase>& info) {
                             // The name becomes part of the test's name, so it has to be unique in
                             // the table and made of letters, digits and underscores only.
                             return std::string(info.param.name);
                         });

// Normal mode describes "no unit" to the caller when it is given none.
TEST_F(LcdConversion, WithoutAUnitNameTheCallersUnitIsNone)
{
    QString text = QStringLiteral("2 Lb");
    qint16 measure = 1;
    std::array<double, 3> quantities{};
    std::array<QString, 3> abbreviations;
    // The three descriptions are filled as if left over from a pound, so the test can see each one
    // overwritten with "U", empty text and 0.
    QString measureType = QStringLiteral("W");
    QString lcdUnit = QStringLiteral("OZ");
    double conversion = 16;
    qint16 result = -1;
    ConvertToLcdUnits(company, text, measure, QString(), quantities, abbreviations, measureType, lcdUnit,
                      conversion, result, Ounces);
    EXPECT_EQ(result, code::Converted);
    EXPECT_EQ(measureType, QStringLiteral("U"));
    EXPECT_TRUE(lcdUnit.isEmpty());
    EXPECT_EQ(conversion, 0);
    EXPECT_EQ(abbreviations[0], QStringLiteral("OZ"));
    // The volume abbreviation is set as well, though only a weight was typed: both follow the
    // units chosen for the call.
    EXPECT_EQ(abbreviations[1], QStringLiteral("FLOZ"));
}

// The company chooses: its lowest common units of 0 mean ounces.
TEST_F(LcdConversion, TheCompanysLowestCommonUnitsChooseTheLcdUnits)
{
    // The session is declared before its scope and so outlives it. companyLcdUnits takes no
    // argument, so the setting has to reach it through the session in scope.
    shell::Session session;
    shell::SessionScope scope(session);
    session.formats.intLowestCommonUnits = 0;
    EXPECT_EQ(recipes::companyLcdUnits(), Ounces);
    // The setting is changed while the scope is still open and the next call answers by the new
    // value, so the choice is read at each call and not kept from the first.
    session.formats.intLowestCommonUnits = 1;
    EXPECT_EQ(recipes::companyLcdUnits(), Metric);
}

} // namespace

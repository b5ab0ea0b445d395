#include "recipes/core/PortionText.h"

#include <gtest/gtest.h>

#include "recipes/core/LineNumbers.h"

namespace {

using namespace vesk::recipes;

// Weights in ounces: Oz 1 and Lb 16 by weight, FlOz 1, FlUK 0.96 and Cup 8 by volume, Unit 1. The name
// "Fluid Oz UK" begins with the whole name "Fluid Oz", listed before it.
const Measures measures{{QStringLiteral("Ounce"), QStringLiteral("Oz"), QStringLiteral("W"), 1},
                        {QStringLiteral("Pound"), QStringLiteral("Lb"), QStringLiteral("W"), 16},
                        {QStringLiteral("Fluid Oz"), QStringLiteral("FlOz"), QStringLiteral("V"), 1},
                        {QStringLiteral("Fluid Oz UK"), QStringLiteral("FlUK"), QStringLiteral("V"), 0.96},
                        {QStringLiteral("Cup"), QStringLiteral("Cup"), QStringLiteral("V"), 8},
                        {QStringLiteral("Unit"), QStringLiteral("Unit"), QStringLiteral("U"), 1}};

PortionContext ingredientBy(const char* measure, double lcdPerUse, const char* abbreviation)
{
    PortionContext context;
    context.ingredientMeasure = QString::fromLatin1(measure);
    context.ingredientLcdPerUse = lcdPerUse;
    context.ingredientUseAbbreviation = QString::fromLatin1(abbreviation);
    context.weightSettings = 1;
    context.volumeSettings = 1;
    context.unitSettings = 1;
    context.recipeType = 2;
    return context;
}

TEST(PortionParser, ReadsPairsOfNumberAndMeasure)
{
    const PortionContext byWeight = ingredientBy("W", 16, "Lb");
    PortionContext noVolume = byWeight;
    noVolume.volumeSettings = 0;
    PortionContext nullWeight = byWeight;
    nullWeight.weightSettings.reset();
    nullWeight.volumeSettings.reset();
    PortionContext batchByWeight = byWeight;
    batchByWeight.recipeType = 3;
    batchByWeight.recipeMeasure = QStringLiteral("W");
    struct Case {
        const char* text;
        const PortionContext* context;
        PortionQuantities quantities;
        int code;
    };
    for (const Case& c :
         {Case{"6.5 Oz (A Slice)", &byWeight, {6.5, 0, 0}, 0}, Case{"6 Lb 10 Oz", &byWeight, {106, 0, 0}, 0},
          Case{"2 Lb 4 FlOz", &noVolume, {32, 4, 0}, 4}, Case{"(A Slice)", &byWeight, {0, 0, 0}, 10},
          Case{"6 Ounces", &byWeight, {6, 0, 0}, 0}, Case{"6 Lb 10 Ounces", &byWeight, {106, 0, 0}, 0},
          Case{"6 XYZ", &byWeight, {0, 0, 0}, 2}, Case{"6 Oz 2 XYZ", &byWeight, {6, 0, 0}, 2},
          Case{"6  Oz", &byWeight, {6, 0, 0}, 0}, Case{"0 Oz", &byWeight, {0, 0, 0}, 10},
          Case{"1/2 Oz", &byWeight, {0.5, 0, 0}, 0}, Case{"-6 Oz", &byWeight, {-6, 0, 0}, 0},
          Case{"2 oz", &byWeight, {2, 0, 0}, 0}, Case{"2 OZ", &byWeight, {2, 0, 0}, 0},
          Case{"2 B'ak", &byWeight, {0, 0, 0}, 2}, Case{"2 Baker's", &byWeight, {32, 0, 0}, 9},
          Case{"2 FlOz", &batchByWeight, {0, 2, 0}, 6}, Case{"3 Lb", &nullWeight, {48, 0, 0}, 0},
          // A measure's name is read as its abbreviation is, whatever its length and its blanks.
          Case{"5 Pound", &byWeight, {80, 0, 0}, 0}, Case{"5 pound (Raw)", &byWeight, {80, 0, 0}, 0},
          Case{"1 Pound 4 Ounce", &byWeight, {20, 0, 0}, 0}, Case{"2 Fluid Oz", &byWeight, {0, 2, 0}, 0},
          Case{"1 Cup 2 Fluid Oz 1 Lb", &byWeight, {16, 10, 0}, 0}, Case{"2 Fluid", &byWeight, {32, 0, 0}, 9},
          // The longest name that fits is read: "Fluid Oz UK", not the "Fluid Oz" listed before it.
          Case{"2 Fluid Oz UK", &byWeight, {0, 1.92, 0}, 0},
          Case{"2 Fluid Oz UK 1 Lb", &byWeight, {16, 1.92, 0}, 0},
          // More than one: the name or the abbreviation with an "s".
          Case{"5 Pounds", &byWeight, {80, 0, 0}, 0}, Case{"6 Ounces (Frozen)", &byWeight, {6, 0, 0}, 0},
          Case{"5 Lbs 2 ozs", &byWeight, {82, 0, 0}, 0}, Case{"2 Cups 1 Fluid Ozs", &byWeight, {0, 17, 0}, 0},
          // A word that names no measure is what the message tells, whatever else was found.
          Case{"5 Pnds (Raw)", &byWeight, {0, 0, 0}, 2}, Case{"6 Oz 2 XYZ", &batchByWeight, {6, 0, 0}, 2},
          Case{"2 FlOz 1 Pnd", &batchByWeight, {0, 2, 0}, 2}}) {
        SCOPED_TRACE(c.text);
        const PortionParse parse = ParsePortion(QString::fromLatin1(c.text), measures, *c.context);
        EXPECT_FALSE(parse.empty);
        EXPECT_EQ(parse.quantities, c.quantities);
        EXPECT_EQ(parse.code, c.code);
    }
    EXPECT_TRUE(ParsePortion(QStringLiteral("   "), measures, byWeight).empty);
}

// Each number is read whole, as the user means it, or the portion is refused and names it: a number
// read only up to its first odd character would cost the line at another quantity in silence.
TEST(PortionParser, ReadsEachNumberWholeOrRefusesIt)
{
    const PortionContext byWeight = ingredientBy("W", 16, "Lb");
    struct Case {
        const char* text; // UTF-8
        double weight;
        int code;
        const char* unread; // the words refused, code 11
    };
    for (const Case& c : {
             Case{"1/2 Oz", 0.5, 0, ""},
             Case{"3/4 Lb", 12, 0, ""},
             Case{"1 1/2 Oz", 1.5, 0, ""},
             Case{"5/4 Oz", 1.25, 0, ""},
             Case{"1 Lb 1/2 Oz (Diced)", 16.5, 0, ""},
             Case{"-1 1/2 Oz", -1.5, 0, ""},
             Case{"½ Oz", 0.5, 0, ""},
             Case{"1½ Lb", 24, 0, ""},
             Case{"2 ¾ Oz", 2.75, 0, ""},
             Case{".5 Lb", 8, 0, ""},
             Case{"1/2", 8, 9, ""},
             Case{"1 1/2", 24, 9, ""},
             Case{"1,5 Oz", 0, 11, "1,5"},
             Case{"1.2.5 Oz", 0, 11, "1.2.5"},
             Case{"1e3 Oz", 0, 11, "1e3"},
             Case{"1/0 Oz", 0, 11, "1/0"},
             Case{"1/2/3 Oz", 0, 11, "1/2/3"},
             Case{"6Oz", 0, 11, "6Oz"},
             Case{"1,5", 0, 11, "1,5"},
             Case{"1 3/2 Oz", 0, 11, "1 3/2"},
             Case{"1 1/0 Oz", 0, 11, "1 1/0"},
             Case{"2 Lb 1,5 Oz", 32, 11, "1,5"},
             Case{"1,5 Pnds", 0, 11, "1,5"},
             // A number after other characters, a fraction after a decimal or a fraction.
             Case{"$2 Oz", 0, 11, "$2"},
             Case{"1 Lb #2 Oz", 16, 11, "#2"},
             Case{"1.5½ Oz", 0, 11, "1.5½"},
             Case{"1.5 1/2 Oz", 0, 11, "1.5 1/2"},
             Case{"1/2 1/2 Oz", 0, 11, "1/2 1/2"},
             // Two numbers without a measure between them: the second names no measure.
             Case{"1 2 Oz", 0, 2, ""},
             // A number after the last measure is in none.
             Case{"1 Lb 1/2", 16, 12, ""},
             Case{"1 Lb 1/2 (Raw)", 16, 12, ""},
             // A note after the last measure is one in parentheses; a word without them is no quantity.
             Case{"2 Oz sliced", 2, 12, ""},
             Case{"2 Oz (sliced)", 2, 0, ""},
             // A word that does not begin as a number and holds none names no quantity.
             Case{"A Oz", 0, 10, ""},
         }) {
        SCOPED_TRACE(c.text);
        const PortionParse parse = ParsePortion(QString::fromUtf8(c.text), measures, byWeight);
        EXPECT_DOUBLE_EQ(parse.quantities.weight, c.weight);
        EXPECT_EQ(parse.code, c.code);
        EXPECT_EQ(parse.unreadNumber, QString::fromUtf8(c.unread));
        EXPECT_EQ(parse.refused(), c.code == 11 || c.code == 2 || c.code == 12);
    }
}

TEST(PortionParser, MessagesNameWhatWasWrong)
{
    const PortionParse units = ParsePortion(QStringLiteral("3"), measures, ingredientBy("U", 1, "Unit"));
    EXPECT_EQ(units.quantities, (PortionQuantities{0, 0, 3}));
    EXPECT_EQ(units.code, 9);
    const QString help = QStringLiteral(
        "\rEnter portions by these examples:\r'6.5 Oz (A Slice)' or '6 Lb 10 Oz'\rThe format is:  "
        "number-space-measure abbreviation-space.\rYou can include comments starting with parentheses.");
    EXPECT_EQ(portionMessage(units, QStringLiteral("Unit")),
              QStringLiteral(
                  "You did not enter any valid measure abbreviations so Vesk assumes you mean ' 3 Unit'.") +
                  help);
    const PortionParse missing =
        ParsePortion(QStringLiteral("6 Oz 2 XYZ"), measures, ingredientBy("W", 16, "Lb"));
    const QString notStored = QStringLiteral(
        "' abbreviation is not in the measure file, so the portion is not stored: the line keeps the one it "
        "had.");
    EXPECT_EQ(portionMessage(missing, QString()), QStringLiteral("The 'XYZ") + notStored + help);
    const PortionParse unread =
        ParsePortion(QStringLiteral("5 Pnds (Raw)"), measures, ingredientBy("W", 16, "Lb"));
    EXPECT_EQ(portionMessage(unread, QString()), QStringLiteral("The 'Pnds") + notStored + help);
    const PortionParse comma =
        ParsePortion(QStringLiteral(" 1,5 Oz (2 Strips)"), measures, ingredientBy("W", 16, "Lb"));
    EXPECT_EQ(portionMessage(comma, QString()),
              QStringLiteral("Vesk cannot read '1,5' in the portion '1,5 Oz (2 Strips)' as a number, so the "
                             "portion is not stored: the line keeps the one it had.  Type the number with a "
                             "point for its decimals or as a fraction, such as '0.5 Oz', '1/2 Oz' or "
                             "'1 1/2 Oz'.") +
                  help);
    // A word after the last measure is told as a note that goes in parentheses; a number there as one
    // that needs a measure.
    const PortionParse note =
        ParsePortion(QStringLiteral("2 Oz sliced"), measures, ingredientBy("W", 16, "Lb"));
    EXPECT_EQ(
        portionMessage(note, QString()),
        QStringLiteral("The word 'sliced' in the portion '2 Oz sliced' is no number and names no measure, "
                       "so the portion is not stored: the line keeps the one it had.  Put a note in "
                       "parentheses after the portion, such as '2 Oz (Sliced)'.") +
            help);
    for (const char* zeroNumber : {"2 Oz 0", "2 Oz 0.0"}) {
        const PortionParse number =
            ParsePortion(QString::fromLatin1(zeroNumber), measures, ingredientBy("W", 16, "Lb"));
        EXPECT_TRUE(portionMessage(number, QString()).startsWith(QStringLiteral("The number '0")))
            << zeroNumber;
    }
    PortionParse zero;
    zero.code = 10;
    EXPECT_EQ(portionMessage(zero, QString()), QStringLiteral("The portion size is zero.") + help);
    zero.code = 6;
    EXPECT_EQ(portionMessage(zero, QString()),
              QStringLiteral("This batch recipe is used by weight but the portion has no weight value."));
}

// After the number is taken in the ingredient's use unit, the text stored is the one costed; any other
// text is kept as typed.
TEST(PortionParser, TheTextIsTheOneCosted)
{
    struct Case {
        const char* typed;
        const char* useAbbreviation;
        const char* text;
    };
    for (const Case& c :
         {Case{"5", "Oz", "5 Oz"}, Case{"5 Poundz", "Oz", "5 Oz"}, Case{" .5 ", "Lb", ".5 Lb"},
          Case{"2.25(A Slice)", "Unit", "2.25 Unit (A Slice)"}, Case{"2 Baker's", "Lb", "2 Lb"},
          // A word before a comment is looked up: nothing assumed.
          Case{"5 Pounds (Raw)", "Oz", "5 Pounds (Raw)"}, Case{" 5 Pound ", "Oz", " 5 Pound "},
          Case{"6 Oz 2 XYZ", "Oz", "6 Oz 2 XYZ"}, Case{"(A Slice)", "Oz", "(A Slice)"}, Case{"5", "", "5"},
          // A fraction reads as it was typed.
          Case{"1 1/2 (Diced)", "Lb", "1 1/2 Lb (Diced)"}, Case{"½", "Oz", "½ Oz"}}) {
        SCOPED_TRACE(c.typed);
        const PortionParse parse =
            ParsePortion(QString::fromUtf8(c.typed), measures, ingredientBy("W", 1, c.useAbbreviation));
        EXPECT_EQ(parse.text, QString::fromUtf8(c.text));
    }
}

TEST(PortionScaling, RebuildsWholeLargeMeasuresAndARemainder)
{
    struct Case {
        const char* name;
        const char* before;
        const char* measure;
        PortionQuantities quantities;
        double factor;
        const char* after;
        PortionQuantities scaled;
    };
    for (const Case& c : {
             Case{"bigger by 2", "6 Lb 10 Oz", "W", {106, 0, 0}, 2, "13 Lb 4 Oz ", {212, 0, 0}},
             Case{"smaller by 2",
                  "6.5 Oz (A Slice)",
                  "W",
                  {6.5, 0, 0},
                  0.5,
                  "3.25 Oz (A Slice)",
                  {3.25, 0, 0}},
             Case{"by 1.5",
                  "6 Lb 10 Oz (A Slice)",
                  "W",
                  {106, 0, 0},
                  1.5,
                  "9 Lb 15 Oz (A Slice)",
                  {159, 0, 0}},
             Case{"a whole pound", "8 Oz", "W", {8, 0, 0}, 2, "1 Lb  ", {16, 0, 0}},
             Case{"pounds when none is named", "12 Oz", "W", {12, 0, 0}, 1, "12 Oz ", {12, 0, 0}},
             Case{"by volume, weight text", "1 Lb", "V", {16, 0, 0}, 2, " ", {32, 0, 0}},
             Case{"fluid ounces", "8.5 FlOz", "V", {0, 8.5, 0}, 1, "8 FlOz .5 FlOz ", {0, 8.5, 0}},
             Case{"cups named", "1 Cup 2 FlOz", "V", {0, 10, 0}, 2, "2 Cup 4 FlOz ", {0, 20, 0}},
             Case{"units", "4.5 Unit", "U", {0, 0, 4.5}, 1, "4 Unit .5 Unit ", {0, 0, 4.5}},
             Case{"cut at 20",
                  "12 Lb 8.75 Oz (A Slice)",
                  "W",
                  {200.75, 0, 0},
                  1,
                  "12 Lb 8.75 Oz (A Sli",
                  {200.75, 0, 0}},
             Case{"oversize", "6 Lb", "W", {96, 0, 0}, 2e7, "Oversize Error ", {0, 0, 0}},
             Case{"no use measure", "6 Lb", "", {96, 0, 0}, 2, " ", {192, 0, 0}},
             // A negative portion keeps its sign on each number, and reads back as stored.
             Case{"negative ounces", "-6 Oz", "W", {-6, 0, 0}, 1, "-6 Oz ", {-6, 0, 0}},
             Case{"negative pounds", "-1 Lb -4 Oz", "W", {-20, 0, 0}, 1, "-1 Lb -4 Oz ", {-20, 0, 0}},
             // A remainder that rounds to a whole pound is carried into it.
             Case{"carried", "9 Lb 15.999 Oz", "W", {159.999, 0, 0}, 1, "10 Lb  ", {159.999, 0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        const ScaledPortion scaled = ScalePortion(QString::fromLatin1(c.before), c.quantities, c.factor,
                                                  QString::fromLatin1(c.measure), measures);
        EXPECT_FALSE(scaled.unchanged);
        EXPECT_EQ(scaled.text, QString::fromLatin1(c.after));
        EXPECT_NEAR(scaled.quantities.weight, c.scaled.weight, 1e-9);
        EXPECT_NEAR(scaled.quantities.volume, c.scaled.volume, 1e-9);
        EXPECT_NEAR(scaled.quantities.units, c.scaled.units, 1e-9);
    }
    const ScaledPortion empty = ScalePortion(QStringLiteral("  "), {5, 0, 0}, 2, u"W", measures);
    EXPECT_TRUE(empty.unchanged);
    EXPECT_EQ(empty.quantities, (PortionQuantities{5, 0, 0}));
}

TEST(PortionScaling, TheRebuiltTextReadsBackAsTheQuantity)
{
    const PortionContext byWeight = ingredientBy("W", 16, "Lb");
    for (double ounces : {-20.0, -6.0, 0.5, 15.995, 159.999, 212.0, 1000.25}) {
        SCOPED_TRACE(ounces);
        const ScaledPortion scaled = ScalePortion(QStringLiteral("1 Lb"), {ounces, 0, 0}, 1, u"W", measures);
        EXPECT_NEAR(ParsePortion(scaled.text, measures, byWeight).quantities.weight, ounces, 0.01);
    }
}

TEST(RecipeLineNumbers, LeaveRoomBetweenLines)
{
    struct Case {
        const char* name;
        std::vector<qint32> lines;
        int before;
        NewLineNumber number;
    };
    for (const Case& c :
         {Case{"the first line", {}, 0, {false, 10000}},
          Case{"appended", {10000, 20000, 30000}, -1, {false, 40000}},
          Case{"before the second", {10000, 20000, 30000}, 1, {false, 15000}},
          Case{"before the first", {10000, 20000}, 0, {false, 5000}},
          Case{"three apart", {10000, 10003}, 1, {false, 10001}},
          Case{"two apart", {10000, 10002}, 1, {false, 10001}},
          Case{"one apart: renumbered", {10000, 10001, 20000}, 1, {true, 15000}},
          Case{"a first line of 1: renumbered", {1, 2}, 0, {true, 5000}},
          Case{"near the top of the range", {2147470000, 2147480000}, 1, {false, 2147475000}}}) {
        SCOPED_TRACE(c.name);
        const NewLineNumber number = newLineNumber(c.lines, c.before);
        EXPECT_EQ(number.renumberFirst, c.number.renumberFirst);
        EXPECT_EQ(number.number, c.number.number);
    }
}

} // namespace

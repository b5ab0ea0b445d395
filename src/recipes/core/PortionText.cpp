/*
 * Reads a typed portion such as "1 Lb 4 Oz (Diced)" into weight, volume and unit totals, turns the
 * outcome into a message, and writes a scaled portion back as text. The measure table is loaded
 * once from a recordset and then passed to both the parser and the scaler, which look up words in
 * it. The parser reports through a numeric code that the message function switches on, so the two
 * must change together. The scaler takes its amounts from the quantities handed to it and uses the
 * old text only to choose the larger measure and keep the comment.
 */
#include "recipes/core/PortionText.h"

#include <algorithm>
#include <cmath>

#include "items/core/UseMeasures.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Text.h"
#include "platform/ui/core/FigureEntry.h"
#include "recipes/core/PortionNumber.h"

namespace vesk::recipes {

namespace {

// Limits only a word that ends the text: a longer last word is not tried as an abbreviation.
constexpr qsizetype longestAbbreviation = 4;
constexpr qsizetype portionWidth = 20;
constexpr double oversize = 1e8;

// Null becomes an empty string, so a row with missing fields still yields a usable Measure.
QString textOf(const Value& value)
{
    return value.isNull() ? QString() : value.toText();
}

// Gives a reference so callers can add to or clear the total in place. The type codes are matched
// exactly, capitals only.
double& quantityOf(PortionQuantities& quantities, QStringView type)
{
    // Takes the amounts of an unknown type. It is set back to 0 on each call, so nothing added
    // here carries over to a later call.
    static double nowhere;
    nowhere = 0;
    if (type == u"W")
        return quantities.weight;
    if (type == u"V")
        return quantities.volume;
    if (type == u"U")
        return quantities.units;
    return nowhere;
}

// Begins with a line break because callers append it straight to a finished sentence.
QString helpBlock()
{
    return QStringLiteral(
        "\rEnter portions by these examples:\r'6.5 Oz (A Slice)' or '6 Lb 10 Oz'\rThe format is:  "
        "number-space-measure abbreviation-space.\rYou can include comments starting with "
        "parentheses.");
}

// Whether a word of a portion holds no number at all ("sliced"): it reads as 0, as "0" does, but holds
// no digit.
bool isNoNumber(const QString& word)
{
    const PortionNumber number = readPortionNumber(word);
    return number.value == 0.0 && std::ranges::none_of(word, [](QChar c) { return c.isDigit(); });
}

// A setting that is absent is not a zero: only a value that is present and equal to 0 raises codes
// 3 to 5.
bool isZeroSetting(const std::optional<double>& setting)
{
    return setting && *setting == 0;
}

double roundToHundredths(double number)
{
    return std::round(number * 100) / 100;
}

} // namespace

// Walks the recordset from its first row and leaves it at the end, so a caller that needs the
// cursor must move it again. Row order is kept, and it decides between duplicate abbreviations.
Measures readMeasures(db::Recordset& useUnits)
{
    Measures measures;
    if (useUnits.recordCount() == 0)
        return measures;
    for (useUnits.moveFirst(); !useUnits.eof(); useUnits.moveNext()) {
        const Value conversion = items::lcdConversionInItemUnits(useUnits.value(u"LCD Conversion"),
                                                                 useUnits.value(u"LCD Unit Abbr"));
        // A null conversion is stored as 0: the measure is still found by name or abbreviation,
        // but it adds nothing to a portion.
        measures.push_back({textOf(useUnits.value(u"Unit Name")), textOf(useUnits.value(u"Unit Abbr")),
                            textOf(useUnits.value(u"Measure Type")),
                            conversion.isNull() ? 0 : conversion.toDouble()});
    }
    return measures;
}

namespace {

// The first match wins. The pointer is into `measures`, so it holds only while that vector is
// alive and unchanged.
const Measure* findAbbreviation(const Measures& measures, QStringView abbreviation)
{
    for (const Measure& measure : measures)
        if (QStringView(measure.abbreviation).compare(abbreviation, Qt::CaseInsensitive) == 0)
            return &measure;
    return nullptr;
}

// A word with an "s" added for more than one: "Lbs", "Pounds", "Ounces".
bool isPluralEnding(QStringView word)
{
    return word.size() > 1 && word.endsWith(u's', Qt::CaseInsensitive);
}

} // namespace

const Measure* findMeasure(const Measures& measures, QStringView abbreviation)
{
    // The whole word is tried before its "s" is dropped, so an abbreviation that itself ends in
    // "s" is not shortened. "Lbs" fails as it stands and is then found as "Lb".
    if (const Measure* measure = findAbbreviation(measures, abbreviation))
        return measure;
    return isPluralEnding(abbreviation) ? findAbbreviation(measures, abbreviation.chopped(1)) : nullptr;
}

// Matches against the whole remaining text, not one word, so names containing blanks can be found.
// With "Pounds 4 Oz" and the name "Pound", length 5 is refused because an "s" follows, and length
// 6 is accepted.
std::optional<NamedMeasure> measureNamedAt(const Measures& measures, QStringView text)
{
    std::optional<NamedMeasure> named;
    // The name, or the name and an "s", ending the text or followed by a blank; the longest wins.
    auto consider = [&](const Measure& measure, qsizetype length) {
        if (text.size() > length && text.at(length) != u' ')
            return;
        // Strictly longer, so of two names of equal length the earlier row stays.
        if (!named || length > named->length)
            named = NamedMeasure{&measure, length};
    };
    for (const Measure& measure : measures) {
        const qsizetype size = measure.name.size();
        // Every text starts with an empty name, so rows without one are passed over.
        if (size == 0 || !text.startsWith(measure.name, Qt::CaseInsensitive))
            continue;
        consider(measure, size);
        if (text.size() > size && QChar(text.at(size)).toLower() == u's')
            consider(measure, size + 1);
    }
    return named;
}

// Reads number and measure pairs from left to right and adds each to the total of its type. `code`
// is overwritten as checks proceed, so the order of the assignments is the order of precedence,
// the last one winning.
PortionParse ParsePortion(const QString& typed, const Measures& measures, const PortionContext& context)
{
    PortionParse parse;
    parse.text = typed;
    QString text = vb::Trim(typed);
    if (text.isEmpty()) {
        parse.empty = true;
        return parse;
    }
    QString comment;
    // The comment is cut off before any number is read, so digits inside the parentheses never
    // count as quantities.
    if (const qsizetype open = text.indexOf(u'('); open >= 0) {
        comment = text.mid(open);
        text = text.left(open);
    }
    // Blanks typed twice or at the ends separate as one does: "6  Oz" is six ounces.
    text = text.simplified();
    bool lookedUp = false;
    QString numberTyped;
    while (!text.isEmpty()) {
        const PortionNumber number = readPortionNumber(text);
        // Reading stops here, but pairs already added stay in `quantities`; code 11 below is what
        // marks the result as unusable.
        if (!number.value) {
            parse.unreadNumber = text.left(number.length);
            break;
        }
        parse.lastNumber = *number.value;
        numberTyped = text.left(number.length);
        // The search starts after the number because the number may hold a blank itself: in "1 1/2
        // Lb" its length is 5, and the blank wanted is the one at index 5.
        const qsizetype blank = text.indexOf(u' ', number.length);
        if (blank < 0) {
            // A last number after a measure is in none: "1 Lb 1/2" is no pound and a half, nor half of
            // the use unit, whichever was meant.
            if (lookedUp)
                parse.unplacedNumber = numberTyped;
            break;
        }
        // Provisional: a later finding replaces it. It remains for "0 Lb 4 Oz", whose total is not
        // zero.
        if (parse.lastNumber == 0)
            parse.code = 1;
        text = text.mid(blank + 1);
        const qsizetype next = text.indexOf(u' ');
        const QString abbreviation = next < 0 ? text : text.left(next);
        // A word longer than any abbreviation ending the text is looked up only as a name.
        const bool byAbbreviation = !(text.size() > longestAbbreviation && next < 0);
        const Measure* measure = byAbbreviation ? findMeasure(measures, abbreviation) : nullptr;
        qsizetype read = abbreviation.size();
        if (!measure) {
            // Reached when the abbreviation fails or was not tried. `read` then covers the full
            // name, which may be several words, so that the rest of the name is not taken for the
            // next number.
            if (const std::optional<NamedMeasure> named = measureNamedAt(measures, text)) {
                measure = named->measure;
                read = named->length;
            }
        }
        if (!measure && !byAbbreviation)
            break;
        lookedUp = true;
        if (measure) {
            // Pairs of one type add up: with a pound of 16 and an ounce of 1, "1 Lb 4 Oz" gives 16
            // + 4 = 20. Different types go to separate totals.
            quantityOf(parse.quantities, measure->type) += parse.lastNumber * measure->lcdConversion;
        } else {
            // Reading goes on after an unknown word, so with several of them the last one is the
            // one named in the message.
            parse.code = 2;
            parse.missingAbbreviation = abbreviation;
        }
        // The measure and the blank after it are read; a measure ending the text ends the reading.
        text = read < text.size() ? text.mid(read + 1) : QString();
    }
    // Only when no measure word was looked up: "6" with a use unit worth 16 becomes 96. If the
    // ingredient's measure is not W, V or U, nothing is added and code 10 replaces 9 below.
    if (parse.lastNumber > 0 && !lookedUp) {
        parse.code = 9;
        parse.assumedUseUnit = true;
        quantityOf(parse.quantities, context.ingredientMeasure) +=
            parse.lastNumber * context.ingredientLcdPerUse;
        // The cell shows what is costed: the number in the ingredient's use unit, and the comment.
        if (!vb::Trim(context.ingredientUseAbbreviation).isEmpty())
            parse.text = numberTyped + u' ' + vb::Trim(context.ingredientUseAbbreviation) +
                         (comment.isEmpty() ? QString() : u' ' + comment);
    }
    const PortionQuantities& q = parse.quantities;
    // These checks need a total above zero, so a negative portion does not raise them.
    if (q.weight > 0 && isZeroSetting(context.weightSettings))
        parse.code = 3;
    if (q.volume > 0 && isZeroSetting(context.volumeSettings))
        parse.code = 4;
    if (q.units > 0 && isZeroSetting(context.unitSettings))
        parse.code = 5;
    // The recipe's own measure must be present in the portion. This comes after the settings
    // checks and therefore replaces their codes.
    if (context.recipeType == 3 || context.recipeType == 4) {
        if (context.recipeMeasure == u"W" && q.weight == 0)
            parse.code = 6;
        else if (context.recipeMeasure == u"V" && q.volume == 0)
            parse.code = 7;
        else if (context.recipeMeasure == u"U" && q.units == 0)
            parse.code = 8;
    }
    // Replaces codes 1 to 9 when the three totals sum to zero; a negative total such as -2 is not
    // zero and passes.
    if (q.weight + q.volume + q.units == 0)
        parse.code = 10;
    // A number that cannot be read, then a word that names no measure, then a number without a measure,
    // outrank every other finding: the portion is not stored, and the message names the text.
    if (parse.unreadableNumber())
        parse.code = 11;
    else if (parse.unreadWord())
        parse.code = 2;
    else if (parse.numberWithoutMeasure())
        parse.code = 12;
    return parse;
}

// Codes without a case, 0 among them, give an empty string.
QString portionMessage(const PortionParse& parse, const QString& useAbbreviation)
{
    switch (parse.code) {
    case 1:
        return QStringLiteral("No first portion quantity found.") + helpBlock();
    case 2:
        return QStringLiteral("The '") + ui::shownText(parse.missingAbbreviation) +
               QStringLiteral("' abbreviation is not in the measure file, so the portion is not stored: the "
                              "line keeps the one it had.") +
               helpBlock();
    case 3:
        return QStringLiteral("The portion has weight but the ingredient has no weight settings.");
    case 4:
        return QStringLiteral("The portion has volume but the ingredient has no volume settings.");
    case 5:
        return QStringLiteral("The portion has units but the ingredient has no unit settings.");
    case 6:
        return QStringLiteral("This batch recipe is used by weight but the portion has no weight value.");
    case 7:
        return QStringLiteral("This batch recipe is used by volume but the portion has no volume value.");
    case 8:
        return QStringLiteral("This batch recipe is used in units but the portion has no unit value.");
    case 9:
        return QStringLiteral(
                   "You did not enter any valid measure abbreviations so Vesk assumes you mean '") +
               vb::Str(parse.lastNumber) + u' ' + useAbbreviation + QStringLiteral("'.") + helpBlock();
    case 10:
        return QStringLiteral("The portion size is zero.") + helpBlock();
    case 11: {
        // Characters typed before the number ("$2") are named: the number is to be typed without them.
        const QStringView marks = marksBeforeNumber(parse.unreadNumber);
        const QString without =
            marks.isEmpty() ? QString()
                            : QStringLiteral(" without the '%1',").arg(ui::shownText(marks.toString()));
        // The texts go into one `arg` call, which fills all places in a single pass, so a "%2"
        // typed by the user is shown as typed and not filled in.
        return QStringLiteral("Vesk cannot read '%1' in the portion '%2' as a number, so the portion is not "
                              "stored: the line keeps the one it had.  Type the number%3 with a point for "
                              "its decimals or as a fraction, such as '0.5 Oz', '1/2 Oz' or '1 1/2 Oz'.")
                   .arg(ui::shownText(parse.unreadNumber), ui::shownText(vb::Trim(parse.text)), without) +
               helpBlock();
    }
    case 12:
        // A word that holds no number after the last measure reads as no quantity: a note typed without
        // its parentheses ("2 Oz sliced"), which only parentheses make a note.
        if (isNoNumber(parse.unplacedNumber))
            return QStringLiteral("The word '%1' in the portion '%2' is no number and names no measure, so "
                                  "the portion is not stored: the line keeps the one it had.  Put a note in "
                                  "parentheses after the portion, such as '2 Oz (Sliced)'.")
                       .arg(ui::shownText(parse.unplacedNumber), ui::shownText(vb::Trim(parse.text))) +
                   helpBlock();
        return QStringLiteral("The number '%1' in the portion '%2' names no measure, so the portion is not "
                              "stored: the line keeps the one it had.  Type a measure after each number, "
                              "such as '1 1/2 Lb' or '1 Lb 8 Oz'.")
                   .arg(ui::shownText(parse.unplacedNumber), ui::shownText(vb::Trim(parse.text))) +
               helpBlock();
    default:
        return {};
    }
}

// Writes at most two decimals in the short form: 10 gives "10", 0.5 gives ".5" and -0.25 gives
// "-.25".
QString portionNumber(double number)
{
    QString text = QString::number(number, 'f', 2);
    // The test for a point stops the chopping once the point is gone, so "10.00" ends as "10" and
    // keeps its own zero.
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0.")))
        text.remove(1, 1);
    // A small negative such as -0.001 rounds to "-0.00" and is chopped to "-0".
    return text == u"-0" ? QStringLiteral("0") : text;
}

// Multiplies the given quantities and rebuilds the text in the use measure alone. For "1 Lb 4 Oz"
// with weight 20 and factor 2, the 40 ounces split by 16 into "2 Lb 8 Oz".
ScaledPortion ScalePortion(const QString& original, const PortionQuantities& quantities, double factor,
                           QStringView useMeasure, const Measures& measures)
{
    ScaledPortion scaled;
    QString text = vb::Trim(original);
    if (text.isEmpty()) {
        // An empty text returns the quantities as given, without applying the factor.
        scaled.unchanged = true;
        scaled.quantities = quantities;
        return scaled;
    }
    QString comment;
    if (const qsizetype open = text.indexOf(u'('); open >= 0) {
        comment = text.mid(open);
        text = text.left(open);
    }
    // The largest measure of each type the text names; every line starts afresh.
    struct Large {
        double conversion;
        QString abbreviation;
    };
    // A measure must be worth more than 1 to replace these starting values. The weight name starts
    // empty and is settled after the loop.
    Large weight{1, QString()}, volume{1, QStringLiteral("FlOz")}, units{1, QStringLiteral("Unit")};
    while (!text.isEmpty()) {
        const qsizetype blank = text.indexOf(u' ');
        if (text.size() > longestAbbreviation && blank < 0)
            break;
        const QString word = blank < 0 ? text : text.left(blank);
        // Numbers are looked up like any other word and normally match nothing. Full names are not
        // tried here, so "Pounds" leaves the starting values.
        if (const Measure* measure = findMeasure(measures, word)) {
            Large* large = measure->type == u"W"   ? &weight
                           : measure->type == u"V" ? &volume
                           : measure->type == u"U" ? &units
                                                   : nullptr;
            if (large && measure->lcdConversion > large->conversion)
                *large = {measure->lcdConversion, measure->abbreviation};
        }
        if (blank < 0)
            break;
        text = text.mid(blank + 1);
    }
    scaled.quantities = {quantities.weight * factor, quantities.volume * factor, quantities.units * factor};
    if (weight.abbreviation.isEmpty() || weight.abbreviation.compare(u"Oz", Qt::CaseInsensitive) == 0)
        weight.abbreviation = QStringLiteral("Lb");
    // No larger weight was named, so the split is into pounds of 16 ounces: 24 ounces become "1 Lb
    // 8 Oz".
    if (weight.conversion == 1)
        weight.conversion = 16;

    QString rebuilt;
    const Large* large = useMeasure == u"W"   ? &weight
                         : useMeasure == u"V" ? &volume
                         : useMeasure == u"U" ? &units
                                              : nullptr;
    // With another use measure no amount is written and the text holds only the comment.
    if (large) {
        const QString label = useMeasure == u"W"   ? QStringLiteral(" Oz")
                              : useMeasure == u"V" ? QStringLiteral(" FlOz")
                                                   : QStringLiteral(" Unit");
        // A reference into the result, so clearing it on oversize also clears the quantity
        // returned; the other two keep their scaled values.
        double& quantity = quantityOf(scaled.quantities, useMeasure);
        if (std::abs(quantity) > oversize) {
            rebuilt = QStringLiteral("Oversize Error");
            quantity = 0;
        } else {
            // Split the size, then put the sign before each number, so that "-1 Lb -4 Oz" reads back as
            // the -20 ounces stored; a remainder that rounds up to a whole large measure is carried.
            const QString sign = quantity < 0 ? QStringLiteral("-") : QString();
            const double size = std::abs(quantity);
            // With a large measure of 1 the whole part and the fraction are written apart: 2.5
            // fluid ounces give "2 FlOz .5 FlOz", which still adds up to 2.5.
            double whole = std::floor(size / large->conversion);
            double remainder = roundToHundredths(size - whole * large->conversion);
            // For 31.999 by 16 the whole is 1 and the remainder rounds to 16, so it becomes 2 and
            // 0: "2 Lb" instead of "1 Lb 16 Oz".
            if (remainder >= large->conversion) {
                whole += 1;
                remainder = roundToHundredths(remainder - large->conversion);
            }
            if (whole > 0)
                rebuilt = sign + portionNumber(whole) + u' ' + large->abbreviation + u' ';
            if (remainder > 0)
                rebuilt += sign + portionNumber(remainder) + label;
        }
    }
    // The amount comes first, so the cut to 20 characters takes from the end of the comment before
    // it reaches the amount.
    scaled.text = vb::Left(rebuilt + u' ' + comment, portionWidth);
    return scaled;
}

} // namespace vesk::recipes

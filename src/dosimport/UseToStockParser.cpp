/*
 * Turns an item's use-to-stock text into numbers and works out the costs of recipe-made items.
 * readMeasures() loads the measures once, and the caller hands them to
 * ParseUseToStockDescription(), which parses the current row's text and stores the outcome. The
 * parsing itself, in parseUseToStock(), touches no database: one pass over the text adds up totals
 * by kind, a second finds the largest measure of each kind, and the item's own total is then split
 * by it. ApplyDOSRecipeTotals() stands apart and needs the recipe totals already in the row.
 */
#include "dosimport/UseToStockParser.h"

#include <cmath>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"

namespace vesk::dosimport {

namespace {

const QString DescriptionField = QStringLiteral("Use To Stk Conv Desc");

// The result points into the caller's vector and is valid only while that stays unchanged. If two
// abbreviations differ only in case, the first in the vector wins.
const Measure* findMeasure(const std::vector<Measure>& measures, const QString& abbreviation)
{
    for (const Measure& measure : measures) {
        if (measure.abbreviation.compare(abbreviation, Qt::CaseInsensitive) == 0)
            return &measure;
    }
    return nullptr;
}

// The description up to its first "(".
QString beforeParenthesis(const QString& text)
{
    const qsizetype open = text.indexOf(u'(');
    return open < 0 ? text : text.left(open);
}

// Only a strictly larger conversion replaces the held one, so the first of equals stays, and a
// measure of conversion 1 or less never changes the starting name.
struct Largest {
    double factor = 1;
    QString name;
    void take(const Measure& measure)
    {
        if (measure.lcdConversion > factor) {
            factor = measure.lcdConversion;
            name = measure.name;
        }
    }
};

// Rounds by way of text: 8.126 is formatted as "8.13" and read back as 8.13.
double twoDecimals(double number)
{
    return vb::Val(vb::Format(Value(number), u"#.##"));
}

double orZero(const Value& value)
{
    return value.isNull() || value.isEmpty() ? 0.0 : value.toDouble();
}

} // namespace

std::vector<Measure> readMeasures(db::Database& company)
{
    std::vector<Measure> measures;
    db::Recordset rows = company.openRecordset(
        QStringLiteral("SELECT [Unit Abbr], [Measure Type], [LCD Conversion], [Unit Name] FROM [Use Units]"),
        db::RecordsetType::Snapshot);
    for (; !rows.eof(); rows.moveNext()) {
        measures.push_back({rows.value(u"Unit Abbr").orIfNull(QString()).toText(),
                            rows.value(u"Measure Type").orIfNull(QString()).toText(),
                            orZero(rows.value(u"LCD Conversion")),
                            rows.value(u"Unit Name").orIfNull(QString()).toText()});
    }
    return measures;
}

// With LB stored as 16 and OZ as 1, both of type "W", "2 LB 8 OZ" gives a weight of 2 * 16 + 8 * 1
// = 40. For a weight item LB is the largest measure, so 40 splits into 2 of it and 8 Ounce.
std::optional<UseToStock> parseUseToStock(const QString& description, const QString& itemMeasureType,
                                          const std::vector<Measure>& measures)
{
    // A leading zero ends here too: "0 LB 8 OZ" yields nothing, as Val reads 0.
    if (vb::Val(description) == 0 || description.trimmed().isEmpty())
        return std::nullopt;
    UseToStock result;

    // The totals: each number times the measure after it.
    QString text = beforeParenthesis(description.trimmed());
    while (!text.isEmpty()) {
        const double quantity = vb::Val(text);
        const qsizetype blank = text.indexOf(u' ');
        if (blank < 0)
            break;
        text = text.mid(blank + 1);
        const qsizetype next = text.indexOf(u' ');
        // A last word of more than four characters with no blank after it is not looked up. In "2
        // CASES (24)" the cut at the parenthesis leaves a blank behind the word, so there it is.
        if (next < 0 && text.size() > 4)
            break;
        const QString token = next < 0 ? text : text.left(next);
        if (const Measure* measure = findMeasure(measures, token)) {
            const double lcd = quantity * measure->lcdConversion;
            if (measure->type == u"W")
                result.weight += lcd;
            else if (measure->type == u"V")
                result.volume += lcd;
            else if (measure->type == u"U")
                result.count += lcd;
        }
        // After the last word the text is not shortened; the next pass finds no blank in it and
        // ends the loop.
        if (next >= 0)
            text = text.mid(next + 1);
    }

    // The largest measure of each kind named.
    Largest weight{1, QString()};
    // With no larger measure named, factor 1 stays and only the fraction goes to the second
    // quantity: 12.5 becomes 12 Fluid Oz and 0.5 Fluid Oz.
    Largest volume{1, QStringLiteral("Fluid Oz")};
    Largest count{1, QStringLiteral("Unit")};
    text = beforeParenthesis(description.trimmed());
    // Moves on by one word at a time, so the numbers are looked up as well as the abbreviations.
    while (!text.isEmpty()) {
        const qsizetype blank = text.indexOf(u' ');
        if (blank < 0 && text.size() > 4)
            break;
        if (const Measure* measure = findMeasure(measures, blank < 0 ? text : text.left(blank))) {
            if (measure->type == u"W")
                weight.take(*measure);
            else if (measure->type == u"V")
                volume.take(*measure);
            else if (measure->type == u"U")
                count.take(*measure);
        }
        if (blank < 0)
            break;
        text = text.mid(blank + 1);
    }
    // "12 OZ" with a conversion of 1 leaves the name empty and the factor 1, so it is split by a
    // pound of 16 into 0 Pound and 12 Ounce.
    if (weight.name == u"Ounce" || weight.name.isEmpty())
        weight.name = QStringLiteral("Pound");
    if (weight.factor == 1)
        weight.factor = 16;

    // The factor starts at 1 and only grows, so the division is always defined. Only the remainder
    // is rounded.
    const auto split = [&](double total, const Largest& largest, const QString& second) {
        result.split = true;
        result.quantity1 = std::floor(total / largest.factor);
        result.name1 = largest.name;
        result.quantity2 = twoDecimals(total - result.quantity1 * largest.factor);
        result.name2 = second;
    };
    if (itemMeasureType == u"W")
        split(result.weight, weight, QStringLiteral("Ounce"));
    else if (itemMeasureType == u"V")
        split(result.volume, volume, QStringLiteral("Fluid Oz"));
    else if (itemMeasureType == u"U")
        split(result.count, count, QStringLiteral("Unit"));
    return result;
}

void ParseUseToStockDescription(db::Recordset& itemsNew, const std::vector<Measure>& measures)
{
    const QString measureType = itemsNew.value(u"Use Measure WVU Type").orIfNull(QString()).toText();
    const std::optional<UseToStock> parsed =
        parseUseToStock(itemsNew.value(DescriptionField).orIfNull(QString()).toText(), measureType, measures);
    if (!parsed)
        return;
    itemsNew.edit();
    itemsNew.setValue(u"Wgt LCD To Stk Conv", parsed->weight);
    itemsNew.setValue(u"Vol LCD To Stk Conv", parsed->volume);
    itemsNew.setValue(u"Unit LCD To Stk Conv", parsed->count);
    // The last choice also catches unknown types, but the prefix is used only after a split, where
    // it can only mean "U".
    const QString prefix = measureType == u"W"   ? QStringLiteral("Use Measure")
                           : measureType == u"V" ? QStringLiteral("Use Vol Measure")
                                                 : QStringLiteral("Use Unit Measure");
    if (parsed->split) {
        itemsNew.setValue(u"Use LCD Conv", measureType == u"W"   ? parsed->weight
                                           : measureType == u"V" ? parsed->volume
                                                                 : parsed->count);
        itemsNew.setValue(prefix + QStringLiteral(" Qty 1"), parsed->quantity1);
        itemsNew.setValue(prefix + QStringLiteral(" Type 1"), parsed->name1);
        itemsNew.setValue(prefix + QStringLiteral(" Qty 2"), parsed->quantity2);
        itemsNew.setValue(prefix + QStringLiteral(" Type 2"), parsed->name2);
    }
    itemsNew.update();
}

void ApplyDOSRecipeTotals(db::Recordset& itemsNew)
{
    itemsNew.edit();
    itemsNew.setValue(u"Stock Unit", itemsNew.value(u"Production Unit"));
    const Value lastCost = itemsNew.value(u"Recipe Ttl Last Cost");
    const Value periodicCost = itemsNew.value(u"Recipe Ttl PrdWACost");
    const Value perpetualCost = itemsNew.value(u"Recipe Ttl PrpWACost");
    itemsNew.setValue(u"Pur Unit Cost", lastCost);
    itemsNew.setValue(u"Pur Unit Cost Prd", periodicCost);
    itemsNew.setValue(u"Pur Unit Cost Ppt", perpetualCost);

    // The costs of one use unit, as the recipe costing works them out: the use unit's LCD units (the
    // conversion the merge wrote from its measure, which stays: a recipe using this item divides by
    // it) times the batch cost, over the batch total after the yield, or over the servings.
    const QString measureType = itemsNew.value(u"Use Measure WVU Type").orIfNull(QString()).toText();
    Value total;
    double yield = 1;
    if (measureType == u"W" || measureType == u"V") {
        total = itemsNew.value(measureType == u"W" ? u"Recipe Total Wgt LCD" : u"Recipe Total Vol LCD");
        // A missing or zero yield counts as 100 percent. Count items keep a yield of 1.
        if (const double percent = orZero(itemsNew.value(u"Prod Yield Percent")); percent != 0)
            yield = percent / 100;
    } else if (measureType == u"U") {
        total = itemsNew.value(u"Recipe Servings");
    }
    if (measureType == u"W" || measureType == u"V" || measureType == u"U") {
        const double batch = orZero(total) * yield;
        double lcdPerUse = orZero(itemsNew.value(u"Ing LCD-2-Use Conv"));
        if (lcdPerUse == 0)
            lcdPerUse = 1;
        // A batch total of 160 at 80 percent yield leaves 128; with 16 LCD units per use and a
        // batch cost of 64, one use costs 16 * 64 / 128 = 8. An unknown (Null) cost stays Null,
        // but without a positive batch the result is 0 even for a Null cost.
        const auto perUse = [&](const Value& cost) {
            return batch > 0 ? (cost.isNull() ? Value::null() : Value(lcdPerUse * cost.toDouble() / batch))
                             : Value(0.0);
        };
        itemsNew.setValue(u"Ing LCD Cost", perUse(lastCost));
        itemsNew.setValue(u"Ing LCD Ppt Cost", perUse(perpetualCost));
        itemsNew.setValue(u"Ing LCD Prd Cost", perUse(periodicCost));
    }
    itemsNew.update();
}

} // namespace vesk::dosimport

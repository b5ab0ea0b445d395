/*
 * Lays out the recipe listing as fixed-width text, one recipe at a time, on top of a report writer
 * that is told the page length, page number and line count. A printout is built once per run and
 * its title page written first; after that each recipe row is checked against the report classes,
 * costed, checked against the cost filter and, if it passes, written as a heading followed by the
 * blocks the setup asks for. The figures come from one coster kept for the whole run, so a recipe
 * costed earlier supplies its new costs to later recipes that use it as an ingredient.
 */
#include "listings/core/RecipePrintout.h"

#include <cmath>
#include <limits>

#include "listings/core/ListingSetup.h"
#include "listings/core/PreparationText.h"
#include "listings/core/RecipePrintCosting.h"
#include "listings/core/SuggestedPrices.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/WordLists.h"
#include "shell/core/Session.h"

namespace vesk::listings {

namespace {

// The ingredient line sets this width: columns of 25, 6, 10, 4, 1, 13 and 10 with six single
// spaces between them make 75. Changing a column means changing the rule lines and the ingredient
// header too.
constexpr qsizetype printoutWidth = 75;
// Values of setup field N3, named for the recipes that stay in the listing; refusedByCost tests
// the opposite. Any other value filters nothing.
enum CostFilter { AboveMaximum = 1, AboveTarget = 2, BelowMinimum = 3, OutsideMinimumAndMaximum = 4 };

// A field that a comparison reads: an empty one meets none.
double comparable(const db::Recordset& rows, QStringView field)
{
    // NaN stays NaN when the margin is added or subtracted, and every <= or >= with it is false,
    // so an empty percent cannot act as a limit of 0.
    return rows.value(field).isNull() ? std::numeric_limits<double>::quiet_NaN() : fieldNumber(rows, field);
}

QString trimmed(const db::Recordset& rows, QStringView field)
{
    return vb::Trim(fieldText(rows, field));
}

// A stored amount in the money format; a text that is no number ("Overflow") is shown as it is.
QString moneyOf(const Value& value, const QString& money)
{
    if (value.isNull())
        return {};
    if (value.isNumber())
        return vb::Format(value, money);
    const QString text = value.toText();
    // Costs and extensions of recipe lines arrive as text, so a text that parses as a number is
    // formatted like a stored number.
    const std::optional<double> number = vb::parseNumber(vb::Trim(text));
    return number ? vb::Format(Value(*number), money) : text;
}

// An item's record number in the pattern "######": a whole number above 0 is its digits, without
// grouping; anything else as the pattern shows it.
QString recordNumberText(const Value& number)
{
    // The lines' statement joins Items with a LEFT JOIN, so the number is null when an ingredient
    // has no item row; its column then stays blank.
    if (number.isNull())
        return {};
    if ((number.type() == ValueType::Long || number.type() == ValueType::Integer) && number.toLong() > 0)
        return QString::number(number.toLong());
    return vb::Format(number, u"######");
}

// The same test on types 3 and 4 by which the coster chooses its figures: a batch gets a batch
// cost and a use-unit cost but never a cost ratio.
bool isBatch(const db::Recordset& recipe)
{
    const int type = int(fieldNumber(recipe, u"New File Type"));
    return type == 3 || type == 4;
}

// A page's title, with the day as pageDate gives it.
QString pageTitle(qint64 page, const QString& day)
{
    return QStringLiteral("Recipe Listing Page ") + QString::number(page) + QStringLiteral(" Date: ") + day;
}

// The cost method names of the cost block, each 18 characters.
QString methodColumn(int costMethod)
{
    // An empty result means the method has no name; writeCosts relies on that to leave out the
    // batch block's last line.
    const QString name = costMethodName(costMethod);
    return name.isEmpty() ? QString() : leftIn(name, 18);
}

} // namespace

RecipePageOptions recipePageOptions(const db::Recordset& setup)
{
    RecipePageOptions options;
    options.costFilter = optionOf(setup, u"N3");
    const Value margin = setup.value(u"N4");
    // An empty N4 leaves the margin unset, which is not the same as 0: with no margin the cost
    // filters refuse no menu item, while with 0 they compare with the bare percents.
    if (!margin.isNull() && !margin.isEmpty())
        options.margin = margin.isNumber() ? margin.toDouble() : vb::Val(margin.toText());
    options.newPagePerRecipe = optionOf(setup, u"N6") == -1;
    options.suggestedPrices = isOn(setup, u"N9");
    options.ingredients = isOn(setup, u"N10");
    options.costs = isOn(setup, u"N11");
    options.preparation = isOn(setup, u"N12");
    options.costMethod = optionOf(setup, u"N13");
    return options;
}

// The title callback copies m_day while m_report is being built, so m_day has to be declared
// before m_report in the class. Holding a copy also frees the callback from this object's address.
RecipePrintout::RecipePrintout(db::Database company, const shell::NumberFormats& formats,
                               const RecipePageOptions& options, const DateTime& today)
    : m_company(company), m_formats(formats), m_options(options), m_day(pageDate(today)),
      m_report(
          company, printoutWidth,
          [day = m_day](qint64 page) {
              return QStringList{QString(), pageTitle(page, day), QString()};
          },
          TextReport::Storing::ByHundreds),
      m_coster(company, formats)
{
}

// Has to run before the first writeRecipe, because startNewPage goes by the page number and line
// count set here. The title is spelled out rather than taken from pageTitle since it has two
// spaces before "Date:".
void RecipePrintout::start()
{
    m_report.setPageNumber(1);
    m_report.writeLines(
        {vb::Space(printoutWidth), QStringLiteral("Recipe Listing Page 1  Date: ") + m_day, QString()});
    m_report.setLineCount(3);
}

bool RecipePrintout::refusedByCost(const db::Recordset& recipe, std::optional<double> costRatio) const
{
    // The ratio is a fraction, so 0.285 becomes 28.5. It is unset for a recipe without lines,
    // without a price above 0 or with an overflowed total; those compare as 0 percent.
    const double costPercent = costRatio ? *costRatio * 100 : 0;
    const double margin = m_options.margin.value_or(std::numeric_limits<double>::quiet_NaN());
    // A comparison with an empty percent or margin is not met: such a menu item is printed.
    switch (m_options.costFilter) {
    case AboveMaximum:
        // With a maximum of 30 and a margin of 2, a cost of 32 percent is refused and 32.1 is
        // printed. Batches are refused under each of the four filters, as they have no cost
        // percent.
        return isBatch(recipe) || costPercent <= comparable(recipe, u"Max Cost Percent") + margin;
    case AboveTarget:
        return isBatch(recipe) || costPercent <= comparable(recipe, u"Target Cost Percent") + margin;
    case BelowMinimum:
        // The margin widens the accepted range downwards here: a minimum of 25 with a margin of 2
        // refuses 23 percent and prints 22.9.
        return isBatch(recipe) || costPercent >= comparable(recipe, u"Min Cost Percent") - margin;
    case OutsideMinimumAndMaximum:
        // Refuses only what lies inside both limits, so one empty limit is enough to have the menu
        // item printed.
        return isBatch(recipe) || (comparable(recipe, u"Min Cost Percent") - margin <= costPercent &&
                                   costPercent <= comparable(recipe, u"Max Cost Percent") + margin);
    default:
        return false;
    }
}

// Returns whether the recipe was written. A null class filter lets every report class through.
bool RecipePrintout::writeRecipe(const db::Recordset& recipe, const ReportClassFilter* classes)
{
    m_report.setPageLength(m_formats.intLinesPerPage10Cpi);
    // Comes before the costing, so a recipe of another report class is neither costed nor has its
    // stored costs changed.
    if (classes && !classes->passes(fieldText(recipe, u"Report Class")))
        return false;
    RecipePrintCosting costing = m_coster.cost(recipe, m_options.costMethod);
    // Can only follow the costing, which yields the ratio; a recipe refused here has already had
    // its new costs stored.
    if (refusedByCost(recipe, costing.costRatio))
        return false;
    // m_printed counts written recipes only, so refused ones ahead of the first printed recipe
    // cause no page break.
    if (m_options.newPagePerRecipe && m_printed > 0)
        startNewPage();
    writeHeading(recipe);
    if (m_options.costs)
        writeCosts(recipe, costing);
    if (m_options.suggestedPrices)
        writeSuggestedPrices(recipe, costing);
    if (m_options.ingredients)
        writeIngredients(costing);
    if (m_options.preparation)
        writePreparation(recipe);
    ++m_printed;
    return true;
}

void RecipePrintout::startNewPage()
{
    // The first page holds one line of blanks fewer than its count says.
    if (m_report.pageNumber() == 1)
        m_report.setLineCount(m_report.lineCount() - 1);
    // Fills the page with blank lines up to its length. With a length of 60 and a count of 20, a
    // later page gets 40 lines, while page 1, lowered to 19 above, gets 41. A page already full
    // gets none.
    for (qint64 line = m_report.lineCount(); line < m_report.pageLength(); ++line)
        m_report.writeLine(QStringLiteral(" "));
    m_report.setPageNumber(m_report.pageNumber() + 1);
    m_report.writeLines({QString(), QString(), pageTitle(m_report.pageNumber(), m_day), QString()});
    // Counts the two empty lines, the title and the empty line after it, replacing whatever count
    // the old page ended with.
    m_report.setLineCount(4);
}

// The row must carry the "Listing" fields for type, report class, location and product class
// beside the item's own fields.
void RecipePrintout::writeHeading(const db::Recordset& recipe)
{
    m_report.writeBlock(
        {vb::String(printoutWidth, u'-'),
         QStringLiteral("Name: ") + leftIn(fieldText(recipe, u"Item Name"), 25) + QStringLiteral("Rec. #: ") +
             leftIn(fieldText(recipe, u"Record Number"), 6) + QStringLiteral(" Type: ") +
             fieldText(recipe, u"Listing Type"),
         QStringLiteral("Report Class: ") + leftIn(fieldText(recipe, u"Listing RC"), 25) +
             QStringLiteral("Location: ") + leftIn(fieldText(recipe, u"Listing Loc"), 25),
         QStringLiteral("Main Product Class: ") + leftIn(fieldText(recipe, u"Listing PC"), 25)},
        4, 4);
}

void RecipePrintout::writeCosts(const db::Recordset& recipe, const RecipePrintCosting& costing)
{
    const QString& money = m_formats.strMoneyFormat;
    const QString method = methodColumn(m_options.costMethod);
    // Type 2 is laid out by its sale unit and price; the other types go on to the batch layout
    // below.
    if (int(fieldNumber(recipe, u"New File Type")) == 2) {
        const double costPercent = costing.costRatio ? *costing.costRatio * 100 : 0;
        m_report.writeBlock(
            {QStringLiteral("Sale Unit: ") + leftIn(fieldText(recipe, u"Sales Unit"), 8) +
                 QStringLiteral(" Sale Price: ") +
                 rightIn(moneyOf(recipe.value(u"Selling Price"), money), 10) + QStringLiteral(" Cost: ") +
                 rightIn(costing.recipeCost.value_or(QString()), 10) + QStringLiteral(" Cost %: ") +
                 rightIn(vb::Format(Value(costPercent), m_formats.strPercentFormat), 6) + u'%',
             QStringLiteral("Cost Method: ") + method +
                 (costing.costWarning.isEmpty() ? QStringLiteral(" ")
                                                : QStringLiteral(" Cost Warning: ") + costing.costWarning)},
            2, 2);
        return;
    }
    const QString stockUnit = trimmed(recipe, u"Stock Unit");
    const QString useUnit = trimmed(recipe, u"Use Unit");
    const QString measure = fieldText(recipe, u"Use Measure WVU Type");
    // For measure U the servings are the number of use units in a batch; for W and V the coster
    // worked it out, or gave "--" when the use unit has no conversion.
    const QString perBatch = measure == u"U" ? vb::Format(Value(fieldNumber(recipe, u"Recipe Servings")),
                                                          m_formats.strQuantityFormat)
                                             : costing.useUnitsPerBatch.value_or(QString());
    QStringList lines{
        QString(),
        QStringLiteral("Batch Unit: ") + leftIn(fieldText(recipe, u"Stock Unit"), 8) +
            QStringLiteral(" Cost per ") + stockUnit + QStringLiteral(": ") +
            rightIn(costing.batchCost.value_or(QString()), 10) + QStringLiteral(" Yield: ") +
            rightIn(vb::Format(Value(fieldNumber(recipe, u"Prod Yield Percent")), m_formats.strPercentFormat),
                    4) +
            u'%',
        QStringLiteral("Use Unit: ") + leftIn(fieldText(recipe, u"Use Unit"), 8) +
            QStringLiteral("   Use Unit Type: ") + measure + QStringLiteral("   ") + pluralOf(useUnit) +
            QStringLiteral(" per ") + stockUnit + u':' + rightIn(perBatch, 10)};
    if (!method.isEmpty())
        lines << QStringLiteral("Cost per ") + useUnit + u':' +
                     rightIn(costing.useUnitCost.value_or(QString()), 10) +
                     QStringLiteral("  Cost Method: ") + method;
    m_report.writeBlock(lines, 4, 4);
}

void RecipePrintout::writeSuggestedPrices(const db::Recordset& recipe, const RecipePrintCosting& costing)
{
    if (isBatch(recipe))
        return;
    static const QStringView costFields[] = {u"Pur Unit Cost", u"Pur Unit Cost Prd", u"Pur Unit Cost Ppt"};
    const int method = m_options.costMethod;
    double cost = 0;
    // A costed recipe takes the batch cost just worked out, as the row may have been read before
    // it was stored. One without lines was not costed and falls back on the item's stored cost.
    // Both are ordered last cost, periodic, perpetual, and a method outside 0 to 2 leaves the cost
    // at 0.
    if (method >= 0 && method <= 2)
        cost = costing.costed ? costing.batchCosts[std::size_t(method)]
                              : fieldNumber(recipe, costFields[method]);
    m_report.writeBlock(suggestedPrices({.salesUnit = fieldText(recipe, u"Sales Unit"),
                                         .costMethod = method,
                                         .cost = cost,
                                         .price = fieldNumber(recipe, u"Selling Price"),
                                         .target = fieldNumber(recipe, u"Target Cost Percent"),
                                         .minimum = fieldNumber(recipe, u"Min Cost Percent"),
                                         .maximum = fieldNumber(recipe, u"Max Cost Percent")},
                                        m_formats),
                        11, 11);
}

void RecipePrintout::writeIngredients(const RecipePrintCosting& costing)
{
    m_report.writeBlock(
        {QString(), QStringLiteral("INGREDIENTS AND PORTIONS:"),
         QStringLiteral("--------ITEM NAME---------ITEM #-COST PER USE UNIT---PORTION----EXTENSION--")},
        3, 4);
    // Not costed means the recipe has no lines, so there is nothing to loop over.
    if (!costing.costed) {
        m_report.writeBlock({QStringLiteral("(No Ingredients)")}, 1, 1);
        return;
    }
    const QString& money = m_formats.strMoneyFormat;
    const auto text = [](const Value& value) { return value.isNull() ? QString() : value.toText(); };
    for (const PrintedRecipeLine& line : costing.lines) {
        // One text grown in place: a printout has a line like this for every ingredient of every recipe.
        QString printed;
        printed.reserve(printoutWidth);
        printed += cutDown(text(line.itemName), 25);
        printed += u' ';
        printed += rightIn(recordNumberText(line.recordNumber), 6);
        printed += u' ';
        printed += rightIn(costPerUseUnit(line.tempCost), 10);
        printed += u' ';
        printed += cutDown(text(line.useAbbreviation), 4);
        printed += u' ';
        printed += cutDown(text(line.measure), 1);
        printed += u' ';
        printed += cutDown(text(line.portion), 13);
        printed += u' ';
        // The extension is text and may read "Overflow", which moneyOf passes through unformatted.
        printed += rightIn(moneyOf(Value(line.extension), money), 10);
        m_report.writeBlock({printed}, 1, 1);
    }
}

// A line's cost per use unit in the money format, worked out once per cost: an ingredient serves many
// recipes.
QString RecipePrintout::costPerUseUnit(const QString& tempCost)
{
    // The key is the cost's unformatted text, so a money format changed during the run would not
    // reach costs already looked up.
    if (const auto known = m_costsPerUseUnit.constFind(tempCost); known != m_costsPerUseUnit.cend())
        return *known;
    return *m_costsPerUseUnit.insert(tempCost, moneyOf(Value(tempCost), m_formats.strMoneyFormat));
}

void RecipePrintout::writePreparation(const db::Recordset& recipe)
{
    m_report.writeBlock({vb::String(printoutWidth, u'-'), QStringLiteral("PREPARATION INSTRUCTIONS:")}, 2, 4);
    const QString text = fieldText(recipe, u"Product Notes");
    // Empty notes still print their heading, with "(None)" below it.
    if (text.isEmpty()) {
        m_report.writeBlock({QStringLiteral("(None)")}, 1, 1);
        return;
    }
    for (const QString& line : wrapPreparation(text))
        m_report.writeBlock({line}, 1, 1);
}

} // namespace vesk::listings

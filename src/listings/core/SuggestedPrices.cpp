/*
 * Lays out the suggested prices block of a menu item as text lines. recipes::CalculatePricing
 * works out the figures and hands them back as text, and the code here sets them in fixed-width
 * columns through leftIn and rightIn. Both pad a text but do not cut it, so an overlong unit or
 * amount pushes the rest of its line to the right.
 */
#include "listings/core/SuggestedPrices.h"

#include "listings/core/TextReport.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "recipes/core/RecipePricing.h"
#include "shell/core/Session.h"

namespace vesk::listings {

namespace {

// The label has 7 characters, the percent 7 and its sign 1, and the five amounts 12 each: 7 + 7 +
// 1 + 60 = 75, the full width of a recipe page. A longer label or a further column would make the
// line run on to a second row.
QString plannedLine(const QString& label, double percent, const recipes::PricingRow& row,
                    const shell::NumberFormats& formats)
{
    return label + rightIn(vb::Format(Value(percent), formats.strPercentFormat), 7) + u'%' +
           rightIn(row.percentDifference, 12) + rightIn(row.cost, 12) + rightIn(row.costDifference, 12) +
           rightIn(row.price, 12) + rightIn(row.priceDifference, 12);
}

} // namespace

QString costMethodName(int costMethod)
{
    switch (costMethod) {
    case 0:
        return QStringLiteral("Last Cost");
    case 1:
        return QStringLiteral("Periodic Wtd Avg");
    case 2:
        return QStringLiteral("Perpetual Wtd Avg");
    default:
        return {};
    }
}

QStringList suggestedPrices(const SuggestedPricesInput& input, const shell::NumberFormats& formats)
{
    // The percents go in as whole figures (30 for 30 %), the same values plannedLine prints below.
    const recipes::PricingFigures figures = recipes::CalculatePricing({.itemType = 2,
                                                                       .saleUnit = input.salesUnit,
                                                                       .actualCost = input.cost,
                                                                       .price = input.price,
                                                                       .target = input.target,
                                                                       .minimum = input.minimum,
                                                                       .maximum = input.maximum},
                                                                      formats.strMoneyFormat);
    const QString unit = leftIn(input.salesUnit, 8);
    QStringList lines{QString(), QStringLiteral("SUGGESTED PRICES:")};
    if (const QString method = costMethodName(input.costMethod); !method.isEmpty())
        lines << QStringLiteral("Sale Unit: ") + unit + QStringLiteral(" Current Price: ") +
                     rightIn(figures.actualPrice, 10) + QStringLiteral(" Cost Type: ") + method;
    // The actual line leaves 12 blanks where the lines below it show a difference, so its cost and
    // price stand under theirs: its 8-character label and 7 for the percent make the same 15
    // columns as label, percent and sign in plannedLine.
    lines << QString()
          << QStringLiteral("                   Dif. from    ") + unit + QStringLiteral(" Dif. from    ") +
                 unit + QStringLiteral("  Dif. from")
          << QStringLiteral("---------Cost %---Actual Cost%----Cost--Actual Cost----Price---Actual Price")
          << QStringLiteral("Actual: ") + rightIn(figures.actualPercent, 7) + vb::Space(12) +
                 rightIn(figures.actualCost, 12) + vb::Space(12) + rightIn(figures.actualPrice, 12)
          << plannedLine(QStringLiteral("   Max:"), input.maximum, figures.maximum, formats)
          << plannedLine(QStringLiteral("Target:"), input.target, figures.target, formats)
          << plannedLine(QStringLiteral("   Min:"), input.minimum, figures.minimum, formats) << QString();
    return lines;
}

} // namespace vesk::listings

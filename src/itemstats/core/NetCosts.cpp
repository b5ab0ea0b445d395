/*
 * Works out what an item costs per purchase, stock and use unit and turns the results into the
 * texts of the Costs page. costsPageTexts sets the captions by item type, then derives the net
 * cost, from which the other costs follow, and adds price and profit for the two types that are
 * sold. Each division is guarded by a test that its divisor is above 0 or, for yield, not 0.
 * useUnitLcdConversion stands apart and looks up a measure's conversion in the company database.
 */
#include "itemstats/core/NetCosts.h"

#include "items/core/NetCost.h"
#include "itemstats/core/OrderPage.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"

namespace vesk::itemstats {

namespace {

const QString notApplicable = QStringLiteral("N/A:");
const QString notApplicableUnit = QStringLiteral("/ N/A");

// The captions of an item type: the heading, the row captions and whether the rows are the item's own
// units (else the sales unit for the first two and "N/A" for the use units).
struct TypeCaptions {
    const char* heading;
    const char* purchaseCaption;
    const char* stockCaption;
    bool useRows;
};

std::optional<TypeCaptions> captionsOf(int itemType)
{
    switch (itemType) {
    case 0:
        return TypeCaptions{"Net Costs:  Non-Sale Stock Item", "Purchase:", "Stock:", true};
    case 1:
        return TypeCaptions{"Net Costs:  For-Sale Stock Item", "Purchase:", "Stock / Sale:", true};
    case 2:
        return TypeCaptions{"Net Costs:  For-Sale Menu Item", "Sale:", "Sale:", false};
    case 3:
    case 4:
        return TypeCaptions{"Net Costs:  Non-Sale Batch Item", "Batch / Stock:", "Batch / Stock:", true};
    case 5:
        return TypeCaptions{"Net Costs:  Financial Item", "N/A:", "N/A:", false};
    // An unknown type gives no captions, which makes setCaptions fall back on the general ones.
    default:
        return std::nullopt;
    }
}

void setCaptions(CostsPageTexts& page, const CostFigures& figures)
{
    const std::optional<TypeCaptions> captions = captionsOf(figures.itemType);
    if (!captions) {
        // The page's own captions: an item of no known type names no units.
        page.heading = QStringLiteral("Net Costs - Item Type");
        page.rowCaptions = {"Net Purchase:", "Stock:", "Weight Use:", "Volume Use:", "Unit Use:"};
        page.unitCaptions = {"/(Purchase Unit)", "/(Stock Unit)", "/(Wt. Use Unit)", "/(Vol Use Unit)",
                             "/(Portion Unit)"};
        return;
    }
    page.heading = QString::fromLatin1(captions->heading);
    page.rowCaptions[PurchaseCostRow] = QString::fromLatin1(captions->purchaseCaption);
    page.rowCaptions[StockCostRow] = QString::fromLatin1(captions->stockCaption);
    const bool ownUnits = captions->useRows;
    // Has to be tested before ownUnits, which is false for type 2 too: a menu item shows its sales
    // unit in the first two rows, where a financial item shows "/ N/A".
    const bool sold = figures.itemType == 2;
    page.unitCaptions[PurchaseCostRow] = sold       ? u'/' + figures.salesUnit
                                         : ownUnits ? u'/' + figures.purchaseUnit
                                                    : notApplicableUnit;
    page.unitCaptions[StockCostRow] = sold       ? u'/' + figures.salesUnit
                                      : ownUnits ? u'/' + figures.stockUnit
                                                 : notApplicableUnit;
    const char* const useCaptions[] = {"Weight Use:", "Volume Use:", "Unit Use:"};
    for (int use = 0; use < 3; ++use) {
        // The use rows follow one another in NetCostRow, so adding 0, 1 or 2 to WeightUseRow
        // reaches weight, volume and unit.
        page.rowCaptions[WeightUseRow + use] =
            ownUnits ? QString::fromLatin1(useCaptions[use]) : notApplicable;
        page.unitCaptions[WeightUseRow + use] = ownUnits ? u'/' + figures.useUnits[use] : notApplicableUnit;
    }
}

} // namespace

CostsPageTexts costsPageTexts(const CostFigures& figures, const QString& moneyFormat)
{
    CostsPageTexts page;
    setCaptions(page, figures);
    const auto money = [&](double amount) { return vb::Format(Value(amount), moneyFormat); };

    // Discount and surcharge are both percentages of the purchase cost; yield enters the use units only.
    const double c = figures.purchaseCost;
    const double net = items::NetCost(c, figures.surcharge, figures.discount);
    const double yield = figures.yield == 0 ? 100 : figures.yield;
    // Yield raises the cost of the usable part: a net cost of 10 at a yield of 80 becomes 12.5.
    // The purchase and stock rows keep using the net cost without it.
    const double yielded = (100 / yield) * net;
    const double k = figures.stockPerPurchase;

    page.figures[PurchaseCostRow] = money(net);
    // Without a conversion above 0 the stock cost is unknown, and the use counts below, which are
    // multiplied by the same k, also fail their test and read "Not Set".
    const bool stockKnown = k > 0;
    const double stockCost = stockKnown ? net / k : 0;
    page.figures[StockCostRow] = stockKnown ? money(stockCost) : notSetText;
    // Each use unit's count in one purchase unit: its LCD units per purchase unit over its own.
    for (int use = 0; use < 3; ++use) {
        const std::optional<double>& perUseUnit = figures.lcdPerUseUnit[use];
        // With 16 ounces in a stock unit, 10 stock units in a purchase unit and a use unit of 8
        // ounces, the count is 16 * 10 / 8 = 20, so a yielded cost of 12.5 gives 0.625 per use
        // unit. A use unit that is missing or has a conversion of 0 gives a count of 0.
        const double count = perUseUnit && *perUseUnit > 0 ? figures.lcdPerStock[use] * k / *perUseUnit : 0;
        page.figures[WeightUseRow + use] = count > 0 ? money(yielded / count) : notSetText;
    }

    // The conversions start from the cost of one ounce, the weight's LCD unit, whatever the weight use
    // unit is.
    const double ouncesPerPurchase = figures.lcdPerStock[0] * k;
    // Reads the weight row's text, so this must come after the loop that fills it. Without a
    // usable weight use unit the conversions stay "Not Set", although the ounce cost doesn't
    // depend on that unit's size.
    const bool weightKnown = page.figures[WeightUseRow] != notSetText && ouncesPerPurchase > 0;
    const double perOunce = weightKnown ? yielded / ouncesPerPurchase : 0;
    // Ounces in an ounce, pound, cup, gallon and quart, in the order of the page's conversion
    // rows; cup, gallon and quart are taken at 8 ounces to the cup.
    const double ounces[ConversionRows] = {1, 16, 8, 128, 32};
    for (int row = 0; row < ConversionRows; ++row)
        page.conversions[row] = weightKnown ? money(perOunce * ounces[row]) : notSetText;

    page.profitShown = figures.itemType == 1 || figures.itemType == 2;
    // For other types the price, cost, profit and share texts stay empty, so the caller must go by
    // profitShown.
    if (!page.profitShown)
        return page;
    page.profitUnitCaption = u'/' + (figures.itemType == 1 ? figures.stockUnit : figures.salesUnit);
    page.price = money(figures.sellingPrice);
    // The price needs no conversion and is already set; only the cost and profit depend on the
    // stock cost.
    if (!stockKnown) {
        page.cost = page.profit = notSetText;
        return page;
    }
    page.cost = money(stockCost);
    page.profit = money(figures.sellingPrice - stockCost);
    // Keeps a price of 0 from being a divisor; the shares then stay empty while cost and profit
    // still show.
    if (figures.sellingPrice > 0) {
        // The percent sign in the format multiplies by 100, so the shares are passed as fractions:
        // a cost of 4 against a price of 10 is 0.4 and reads "40.00% of Price".
        const QString share = QStringLiteral("0.00%");
        page.costShare =
            vb::Format(Value(stockCost / figures.sellingPrice), share) + QStringLiteral(" of Price");
        page.profitShare =
            vb::Format(Value((figures.sellingPrice - stockCost) / figures.sellingPrice), share) +
            QStringLiteral(" of Price");
    }
    return page;
}

std::optional<double> useUnitLcdConversion(db::Database& company, const QString& useUnit)
{
    const QString name = useUnit.trimmed();
    // The sort decides which measure wins when several begin with the same text: a shorter name
    // such as "Cup" comes before "Cups", so the exact name is met first.
    db::Recordset units = company.openRecordset(
        QStringLiteral("SELECT [Unit Name], [LCD Conversion] FROM [Use Units] ORDER BY [Unit Name]"),
        db::RecordsetType::Snapshot);
    for (; !units.eof(); units.moveNext()) {
        const Value unitName = units.value(u"Unit Name");
        if (unitName.isNull() || !unitName.toText().startsWith(name, Qt::CaseInsensitive))
            continue;
        const Value conversion = units.value(u"LCD Conversion");
        // A match without a conversion ends the search with 0 instead of going on to the next
        // name. costsPageTexts treats that 0 like no result, since it asks for a conversion above
        // 0.
        return conversion.isNull() ? 0.0 : conversion.toDouble();
    }
    return std::nullopt;
}

} // namespace vesk::itemstats

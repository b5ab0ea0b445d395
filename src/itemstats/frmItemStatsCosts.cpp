// The statistics window's Costs page: the item's net cost in each of its units, the weight cost per
// ounce, pound, cup, gallon and quart, and the net profit of an item that is sold.

#include <QGroupBox>
#include <QLabel>

#include "itemstats/StatsLabelGrid.h"
#include "itemstats/core/NetCosts.h"
#include "itemstats/frmItemStats.h"
#include "shell/core/Session.h"

namespace vesk::itemstats {

// Builds three tables whose labels showCostsPage later finds by number: the row times ten plus the
// column, both counted from 1, with the heading as row 1. So 11 is the heading of the net costs
// and 22 the figure beside "Net Purchase:". Adding or reordering rows here shifts those numbers,
// and the loops in showCostsPage must follow.
QWidget* frmItemStats::buildCostsPage()
{
    auto* netCosts = labelTable(nullptr, u"fraCostsNetCosts", lblCostsNetCosts,
                                {{"Net Costs - Item Type"},
                                 {"Net Purchase:", "$####.####", "/(Purchase Unit)"},
                                 {"Stock:", "$####.####", "/(Stock Unit)"},
                                 {"Weight Use:", "$####.####", "/(Wt. Use Unit)"},
                                 {"Volume Use:", "$####.####", "/(Vol Use Unit)"},
                                 {"Unit Use:", "$####.####", "/(Portion Unit)"}});
    auto* conversions = labelTable(nullptr, u"fraCostsConversions", lblCostsConversions,
                                   {{"Conversions"},
                                    {"$####.####", "/Ounce"},
                                    {"$####.####", "/Pound"},
                                    {"$####.####", "/Cup"},
                                    {"$####.####", "/Gallon"},
                                    {"$####.####", "/Quart"}});
    fraCostsNetProfitGroup = labelTable(nullptr, u"fraCostsNetProfitGroup", lblCostsNetProfit,
                                        {{"Net Profit"},
                                         {"Selling Price:  ", "$####.####", "/(Sale Unit)"},
                                         {"Cost: -", "$####.####", "/(Sale Unit)", "###.##% of Price"},
                                         {"Profit:  ", "$####.####", "/(Sale Unit)", "###.##% of Price"}});
    return statsPage(u"fraCosts", {netCosts, conversions, fraCostsNetProfitGroup});
}

// Gathers the record's fields into one CostFigures, has costsPageTexts turn them into finished
// texts, and then only places these in the labels. A number field with nothing in it enters the
// calculation as 0.
void frmItemStats::showCostsPage()
{
    db::Database& company = shell::session().dbCompany;
    CostFigures figures;
    // Null becomes -1 to stay distinct from a stored type 0, since itemNumber gives 0 for an empty
    // field too.
    figures.itemType = itemValue(u"New File Type").isNull() ? -1 : int(itemNumber(u"New File Type"));
    figures.purchaseCost = itemNumber(u"Pur Unit Cost");
    figures.discount = itemNumber(u"Discount Percent");
    figures.surcharge = itemNumber(u"Surcharge Percent");
    figures.yield = itemNumber(u"Yield Percent");
    figures.stockPerPurchase = itemNumber(u"Stk To Pur Conv");
    const char16_t* const lcdFields[] = {u"Wgt LCD To Stk Conv", u"Vol LCD To Stk Conv",
                                         u"Unit LCD To Stk Conv"};
    const char16_t* const useUnitFields[] = {u"Use Unit", u"Volume Use Unit", u"Unit Use Unit"};
    // One index runs through the field names and the figures: 0 weight, 1 volume, 2 unit. The use
    // unit is read first because the conversion lookup takes it from figures.
    for (int use = 0; use < 3; ++use) {
        figures.lcdPerStock[use] = itemNumber(lcdFields[use]);
        figures.useUnits[use] = itemText(useUnitFields[use]);
        figures.lcdPerUseUnit[use] = useUnitLcdConversion(company, figures.useUnits[use]);
    }
    figures.purchaseUnit = itemText(u"Purchase Unit");
    figures.stockUnit = itemText(u"Stock Unit");
    figures.salesUnit = itemText(u"Sales Unit");
    figures.sellingPrice = itemNumber(u"Selling Price");
    const CostsPageTexts page = costsPageTexts(figures, shell::session().formats.strMoneyFormat);

    lblCostsNetCosts(11)->setText(page.heading);
    for (int row = PurchaseCostRow; row < NetCostRows; ++row) {
        // Row 0 gives 20, so its caption, figure and unit go to labels 21, 22 and 23.
        const int index = (row + 2) * 10;
        lblCostsNetCosts(index + 1)->setText(page.rowCaptions[row]);
        lblCostsNetCosts(index + 2)->setText(page.figures[row]);
        lblCostsNetCosts(index + 3)->setText(page.unitCaptions[row]);
    }
    // Row 0 is label 21, the cost per ounce. The unit captions in column 2 stay as built.
    for (int row = 0; row < ConversionRows; ++row)
        lblCostsConversions((row + 2) * 10 + 1)->setText(page.conversions[row]);
    fraCostsNetProfitGroup->setVisible(page.profitShown);
    // The selling price row was built without a share of the price, so its third entry is null and
    // is skipped below.
    const QString* const profit[][3] = {{&page.price, &page.profitUnitCaption, nullptr},
                                        {&page.cost, &page.profitUnitCaption, &page.costShare},
                                        {&page.profit, &page.profitUnitCaption, &page.profitShare}};
    // Column 1 keeps its built caption, hence the 2: row 1 and column 2 give label 34, the cost's
    // share of the price.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (profit[row][column])
                lblCostsNetProfit((row + 2) * 10 + column + 2)->setText(*profit[row][column]);
}

} // namespace vesk::itemstats

// The statistics window's Sales page: the last sale price in the display unit, the current price
// against the last, first, highest and lowest sale price, and the sales by period.

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "items/core/ItemTypes.h"
#include "itemstats/StatsLabelGrid.h"
#include "itemstats/core/SalesHistory.h"
#include "itemstats/frmItemStats.h"
#include "platform/ui/ControlKit.h"

namespace vesk::itemstats {

QWidget* frmItemStats::buildSalesPage()
{
    auto* display = ui::named<QGroupBox>(nullptr, u"fraSalesDisplayGroup");
    // The two buttons choose nothing: the page shows the same figures under either.
    auto* revenue = ui::named<QRadioButton>(display, u"lblSalesDisplayRevenue", QStringLiteral("Revenue"));
    auto* profit = ui::named<QRadioButton>(display, u"optSalesDisplayProfit", QStringLiteral("Profit"));
    revenue->setChecked(true);
    auto* displayLayout = new QHBoxLayout(display);
    displayLayout->addWidget(revenue);
    displayLayout->addWidget(profit);
    for (int index : {1, 2}) {
        auto* label =
            lblSalesDisplayPriceProfit.add(index, new QLabel(index == 1 ? QStringLiteral(" Unit Price/Profit")
                                                                        : QStringLiteral("$####.####"),
                                                             display));
        displayLayout->addWidget(label);
    }
    lblSalesDisplayPriceProfit(2)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblSalesDisplayPriceProfit(2)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    displayLayout->addStretch(1);

    auto* prices = labelTable(
        nullptr, u"Panel3D10", lblSalesPriceHistory,
        historyRows("Price History", "Price",
                    "Current Price:", {"Last Price:", "First Price:", "Highest Price:", "Lowest Price:"}));
    auto* summary = labelTable(nullptr, u"fraSalesSummaryGroup", lblSalesSummary,
                               summaryRows("Sales Summary", "Quantity", "Amount", "Average"));
    lblSalesPeriodTypes =
        ui::named<QLabel>(nullptr, u"lblSalesPeriodTypes", QStringLiteral("lblSalesPeriodTypes"));
    return statsPage(u"fraSales", {display, prices, summary, lblSalesPeriodTypes});
}

void frmItemStats::showSalesPage()
{
    SalesFigures figures;
    figures.sellingPrice = itemValue(u"Selling Price");
    figures.lastSalePrice = itemValue(u"Last Sale Price");
    // Posting keeps a sale's price per sales unit and a stock item's quantities in purchase units.
    figures.salesUnitsPerStoredUnit =
        items::salesUnitsPerStoredUnit(int(itemNumber(u"New File Type")), itemNumber(u"Stk To Pur Conv"));
    historyFigures(u"Sale Date", u"Sale Price", figures.dates, figures.prices);
    figures.summary = summaryFigures(u"Sales");
    const SalesPageTexts page = salesPageTexts(figures, m_displayFactor, strDisplayUnitName, statsFormats());
    showSummary(lblSalesSummary, periodCaptions(periodDates()), page.summary);
    lblSalesPeriodTypes->setText(periodSentence(itemValue(u"Period Type")));
    lblSalesDisplayPriceProfit(1)->setText(page.priceCaption);
    lblSalesDisplayPriceProfit(2)->setText(page.displayPrice);
    lblSalesPriceHistory(23)->setText(page.currentPrice);
    for (int row = LastRow; row < HistoryRows; ++row)
        showHistoryRow(lblSalesPriceHistory, row + 3, page.rows[row]);
}

} // namespace vesk::itemstats

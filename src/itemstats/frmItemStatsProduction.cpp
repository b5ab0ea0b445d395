// The statistics window's Production page: the item's current production cost against the cost of
// its last, first, most expensive and cheapest production, and its production by period.

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "itemstats/StatsLabelGrid.h"
#include "itemstats/core/ProductionHistory.h"
#include "itemstats/frmItemStats.h"
#include "platform/ui/ControlKit.h"

namespace vesk::itemstats {

// Lays out the page with sample texts, most of which showProductionPage replaces. The labels are
// found again by their numbers in the label arrays, so a number changed here must be changed there
// too.
QWidget* frmItemStats::buildProductionPage()
{
    auto* display = ui::named<QGroupBox>(nullptr, u"fraProductionDisplayGroup");
    auto* displayLayout = new QHBoxLayout(display);
    // Labels 0 and 1 share their array with the summary table built below, so the table's own
    // numbers must stay clear of these two.
    displayLayout->addWidget(
        lblProductionSummary.add(0, new QLabel(QStringLiteral("Current Cost per (Batch Unit):"), display)));
    QLabel* cost = lblProductionSummary.add(1, new QLabel(QStringLiteral("$####.####"), display));
    cost->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    displayLayout->addWidget(cost);
    displayLayout->addStretch(1);

    auto* costs = labelTable(nullptr, u"Panel3D16", lblProductionCostHistory,
                             historyRows("Cost History", "Cost", "Current Cost:",
                                         {"Last Cost:", "First Cost:", "Highest Cost:", "Lowest Cost:"}));
    auto* summary = labelTable(nullptr, u"fraProductionSummaryGroup", lblProductionSummary,
                               summaryRows("Production Summary", "Quantity", "Amount", "Average"));
    lblProductionPeriodTypes =
        ui::named<QLabel>(nullptr, u"lblProductionPeriodTypes", QStringLiteral("lblProductionPeriodTypes"));
    return statsPage(u"fraProduction", {display, costs, summary, lblProductionPeriodTypes});
}

// Relies on ShowStatisticsTab having set m_displayFactor and strDisplayUnitName for the current
// choice. The field words, such as "Prodctn Cost", are parts of field names and must keep their
// spelling: historyFigures makes "Low Prodctn Cost" of it.
void frmItemStats::showProductionPage()
{
    ProductionFigures figures;
    figures.currentCost = itemValue(u"Recipe Ttl Last Cost");
    historyFigures(u"Prodctn Date", u"Prodctn Cost", figures.dates, figures.costs);
    figures.summary = summaryFigures(u"Production");
    const ProductionPageTexts page =
        productionPageTexts(figures, m_displayFactor, strDisplayUnitName, statsFormats());
    showSummary(lblProductionSummary, periodCaptions(periodDates()), page.summary);
    lblProductionPeriodTypes->setText(periodSentence(itemValue(u"Period Type")));
    lblProductionSummary(0)->setText(page.costCaption);
    lblProductionSummary(1)->setText(page.currentCost);
    // The current cost appears twice, in the group at the top and here in the table, from the same
    // text.
    lblProductionCostHistory(23)->setText(page.currentCost);
    // The heading and the current cost take the table's first two rows, so history row 0 goes to
    // table row 3.
    for (int row = LastRow; row < HistoryRows; ++row)
        showHistoryRow(lblProductionCostHistory, row + 3, page.rows[row]);
}

} // namespace vesk::itemstats

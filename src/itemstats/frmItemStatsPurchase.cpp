// The statistics window's Purchase page: the item's last purchase costs, its highest and lowest, and
// its purchases by period.

#include <QGroupBox>
#include <QLabel>

#include "itemstats/StatsLabelGrid.h"
#include "itemstats/core/PurchaseHistory.h"
#include "itemstats/frmItemStats.h"
#include "platform/ui/ControlKit.h"

namespace vesk::itemstats {

QWidget* frmItemStats::buildPurchasePage()
{
    // A pattern for the rows that have all their figures; the first cell is left open for the
    // caption.
    const LabelRow costRow{nullptr, "MM/DD/YY", "$####.####", "$####.####", "###.##%"};
    // Copies the pattern before setting the caption, so costRow stays unchanged for the next row.
    auto row = [&costRow](const char* caption) {
        LabelRow labels = costRow;
        labels[0] = caption;
        return labels;
    };
    // The third to last purchase stops after its unit cost: a change needs an earlier purchase to
    // compare with, and the page reads none before it.
    auto* costs = labelTable(nullptr, u"fraPurchaseCostGroup", lblPurchaseCost,
                             {{"Cost History", "Date", "Unit Cost", "Change", "% Change"},
                              {"Third to Last Purchase:", "MM/DD/YY", "$####.####"},
                              row("Second to Last Purchase:"),
                              row("Last Purchase:"),
                              row("Highest Cost:"),
                              row("Lowest Cost:")});
    auto* summary =
        labelTable(nullptr, u"fraPurchaseSummary", lblPurchaseSummary,
                   summaryRows("Purchase Summary", "Ttl. Quantity", "Ttl. Amount", "Unit Average"));
    // This label and the next show their own names until showPurchasePage gives them their
    // sentences.
    lblPurchaseUnits = ui::named<QLabel>(nullptr, u"lblPurchaseUnits", QStringLiteral("lblPurchaseUnits"));
    lblPeriodTypes = ui::named<QLabel>(nullptr, u"lblPeriodTypes", QStringLiteral("lblPeriodTypes"));
    return statsPage(u"fraPurchase", {lblPurchaseUnits, costs, summary, lblPeriodTypes});
}

void frmItemStats::showPurchasePage()
{
    PurchaseFigures figures;
    // The words must stay in the order of the row enumeration from ThirdLastPurchase, which
    // indexes them and the figures alike. The first one reads "3rd Last Purch Date" and "3rd Last
    // Purch Cost".
    const char* const rows[] = {"3rd Last", "2nd Last", "Last", "High", "Low"};
    for (int row = ThirdLastPurchase; row < PurchaseRows; ++row) {
        const QString word = QString::fromLatin1(rows[row]);
        figures.dates[row] = itemValue(word + QStringLiteral(" Purch Date"));
        figures.costs[row] = itemValue(word + QStringLiteral(" Purch Cost"));
    }
    // Reads "Purchases Qty Curr" and "Purchases Val Curr", then the same pair for Last and YTD.
    figures.summary = summaryFigures(u"Purchases");
    const PurchasePageTexts page =
        purchasePageTexts(figures, m_displayFactor, strDisplayUnitName, statsFormats());
    lblPurchaseUnits->setText(page.unitsSentence);
    // Only the heading stands above the purchases, so purchase row 0 goes to table row 2, one row
    // higher than on the pages that also show a current figure.
    for (int row = ThirdLastPurchase; row < PurchaseRows; ++row)
        showHistoryRow(lblPurchaseCost, row + 2, page.rows[row]);
    showSummary(lblPurchaseSummary, periodCaptions(periodDates()), page.summary);
    lblPeriodTypes->setText(periodSentence(itemValue(u"Period Type")));
}

} // namespace vesk::itemstats

// The statistics window's display units and pages: the units offered for the item with their factors,
// the filling of the page shown (the Order and Activity pages here, the others in files of their own),
// and the Order page's entries.

#include <QGroupBox>
#include <QLabel>

#include "items/core/StockEstimate.h"
#include "itemstats/ActivityGridModel.h"
#include "itemstats/core/OrderPage.h"
#include "itemstats/core/StatsDisplayUnits.h"
#include "itemstats/core/StatsPeriodDates.h"
#include "itemstats/frmItemStats.h"
#include "platform/runtime/Conversions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::itemstats {

namespace {

// A null or empty field reads as an empty string, so callers can compare and trim the text without
// testing for null first.
QString textOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

// Val takes the number at the start of the text and gives 0 where there is none, so a null field
// counts as 0. Code that must tell null from 0 has to look at the Value itself, as showOrderPage
// does with the record number.
double numberOf(const Value& value)
{
    return vb::Val(textOf(value));
}

} // namespace

void frmItemStats::FillStatsDisplayUnits()
{
    // An entry's position in this list carries its meaning: SetStatsDisplayUnits passes the list
    // index, not the unit's name, to isUseUnitChoice and statsDisplayUnitFactor.
    const QStringList entries =
        statsDisplayUnitEntries({.itemType = int(numberOf(itemValue(u"New File Type"))),
                                 .purchaseUnit = textOf(itemValue(u"Purchase Unit")),
                                 .stockUnit = textOf(itemValue(u"Stock Unit")),
                                 .salesUnit = textOf(itemValue(u"Sales Unit")),
                                 .measureLetter = textOf(itemValue(u"Use Measure WVU Type")),
                                 .weightUseUnit = textOf(itemValue(u"Use Unit")),
                                 .volumeUseUnit = textOf(itemValue(u"Volume Use Unit")),
                                 .unitUseUnit = textOf(itemValue(u"Unit Use Unit"))});
    cboDisplayUnits->clear();
    cboDisplayUnits->addItems(entries);
    // Choosing the first unit runs the choice's Click, which fills the page shown; an item of no known
    // type offers none, and its page is filled without a unit.
    if (entries.isEmpty())
        ShowStatisticsTab();
    else
        cboDisplayUnits->setListIndex(0);
}

// Works out m_displayFactor from the item's type and the chosen list index, then copies choice and
// factor to the session. m_displayFactor is left empty when the unit has no factor, and the pages
// must be ready for that.
void frmItemStats::SetStatsDisplayUnits()
{
    const int itemType = int(numberOf(itemValue(u"New File Type")));
    const int choice = cboDisplayUnits->listIndex();
    std::optional<double> useUnitsPerStock;
    // Only a use unit needs its conversion looked up in the company's database; for the other
    // choices useUnitsPerStock stays empty.
    if (isUseUnitChoice(itemType, choice)) {
        const QString letter = textOf(itemValue(u"Use Measure WVU Type"));
        // The letter picks the unit field and its conversion field as one pair, so the two cannot
        // be mixed: W takes Use Unit with Wgt LCD To Stk Conv, V takes the volume pair, and any
        // other letter, or none, takes the unit pair.
        const auto [unitField, lcdField] = letter == u"W" ? std::pair{u"Use Unit", u"Wgt LCD To Stk Conv"}
                                           : letter == u"V"
                                               ? std::pair{u"Volume Use Unit", u"Vol LCD To Stk Conv"}
                                               : std::pair{u"Unit Use Unit", u"Unit LCD To Stk Conv"};
        const QString useUnit = textOf(itemValue(unitField));
        useUnitsPerStock =
            useUnitsPerStockUnit(shell::session().dbCompany, useUnit, numberOf(itemValue(lcdField)));
        // A use unit that names no measure is a mistake; one not set yet is none.
        if (!useUnitsPerStock && !useUnit.trimmed().isEmpty())
            ui::beep();
    }
    m_displayFactor =
        statsDisplayUnitFactor(itemType, choice, numberOf(itemValue(u"Stk To Pur Conv")), useUnitsPerStock);
    shell::Session& s = shell::session();
    s.intDisplayUnits = qint16(choice);
    // The session's factor changes only when there is a new one. This window's pages work from
    // m_displayFactor, which can also say that there is none.
    if (m_displayFactor)
        s.dblDisplayUnitFactor = *m_displayFactor;
}

// Runs for the user's choice and also when FillStatsDisplayUnits sets the list index. Without a
// current item the page is left as it stands.
void frmItemStats::cboDisplayUnits_Click()
{
    if (hasCurrentItem())
        ShowStatisticsTab();
}

// The factor and the unit name are renewed before the page is filled, because the pages read
// m_displayFactor and strDisplayUnitName and not the combo box. Only the current tab's page is
// filled, so the others keep their earlier texts until this runs with their tab current.
void frmItemStats::ShowStatisticsTab()
{
    SetStatsDisplayUnits();
    strDisplayUnitName = displayUnitName(cboDisplayUnits->currentText());
    switch (VSIndexStats->currentTab()) {
    case OrderTab:
        showOrderPage();
        break;
    case ActivityTab:
        showActivityPage();
        break;
    case PurchaseTab:
        showPurchasePage();
        break;
    case SalesTab:
        showSalesPage();
        break;
    case ProductionTab:
        showProductionPage();
        break;
    case CostsTab:
        showCostsPage();
        break;
    default:
        break;
    }
}

// Collects the item's figures as stored, lets orderPageTexts make the texts for the display unit,
// and then spreads these over the labels and entries.
void frmItemStats::showOrderPage()
{
    OrderFigures figures;
    figures.lastCountDate = itemValue(u"Last Count Date");
    figures.onHandQuantity = itemValue(u"Stock On Hand Qty");
    figures.onHandDollars = itemValue(u"Stock On Hand Val");
    // Without history the count is all there is to estimate from.
    figures.estimate = {.quantity = figures.onHandQuantity.orIfNull(Value(0.0)).toDouble(),
                        .value = figures.onHandDollars.orIfNull(Value(Currency())).toCurrency()};
    // An item without a record number has no history to look up, so its estimate stays at the
    // counted quantity and value set above.
    if (const Value item = itemValue(u"Record Number"); !item.isNull()) {
        db::Database& company = shell::session().dbCompany;
        figures.movedSinceCount = movedSinceLastCount(company, item.toLong(), figures.lastCountDate);
        // The estimate goes in as the counted stock and is replaced by what estimatedStock makes
        // of it.
        figures.estimate = items::estimatedStock(company, item.toLong(), figures.estimate);
    }
    figures.lastReceiptDate = itemValue(u"Last Recpt Date");
    figures.lastReceiptQuantity = itemValue(u"Last Recpt Quantity");
    figures.lastReceiptValue = itemValue(u"Last Recpt Value");
    figures.lastOrderDate = itemValue(u"Last Order Date");
    figures.lastOrderQuantity = itemValue(u"Last Order Quantity");
    figures.lastOrderValue = itemValue(u"Last Order Value");
    // The bound boxes hold the user's edits not stored yet.
    figures.minParLevel = vb::Val(txtMinPar->text());
    figures.maxParLevel = vb::Val(txtMaxPar->text());
    figures.standardOrder = vb::Val(txtStdOrd->text());
    const shell::NumberFormats& formats = shell::session().formats;
    const OrderPageTexts page =
        orderPageTexts(figures, m_displayFactor, strDisplayUnitName,
                       {.quantity = formats.strQuantityFormat, .money = formats.strMoneyFormat});

    fraOrder->setTitle(page.pageCaption);
    lblOrderQtyHead->setText(page.quantityHeading);
    lblOrderSummary(100)->setText(page.onHandCaption);
    // The label numbers start at 100 and go up by ten a row, with the quantity at 1 and the
    // dollars at 2: a row value of 1 fills labels 111 and 112.
    for (int row = OnHand; row <= Estimate; ++row) {
        lblOrderSummary(100 + row * 10 + 1)->setText(page.quantities[row]);
        lblOrderSummary(100 + row * 10 + 2)->setText(page.dollars[row]);
    }
    lblOrderLastOrderRecd(0)->setText(page.receivedCaption);
    lblOrderLastOrderRecd(1)->setText(page.receivedQuantity);
    lblOrderLastOrderRecd(2)->setText(page.receivedDollars);
    lblOrderLastOrderPlaced(0)->setText(page.placedCaption);
    lblOrderLastOrderPlaced(1)->setText(page.placedQuantity);
    lblOrderLastOrderPlaced(2)->setText(page.placedDollars);
    fraOrderBuildToPar->setText(page.buildToMinPar);
    fraOrderBuildToMaxPar->setText(page.buildToMaxPar);
    for (const auto& [entry, text] :
         {std::pair{txtOrderMinPar, page.minPar}, std::pair{txtOrderMaxPar, page.maxPar},
          std::pair{txtOrderStdOrd, page.standardOrder}}) {
        // A unit without a factor has nothing to type in.
        entry->setReadOnly(!m_displayFactor);
        // The entry being typed in is skipped, since setting its text would reformat it under the
        // user's hands. orderEntry_LostFocus brings it up to date afterwards.
        if (entry != m_editedEntry)
            entry->setText(text);
    }
}

void frmItemStats::showActivityPage()
{
    // The plural is made by adding an s to the unit's name, so Case reads Cases.
    lblActivityUnits->setText(strDisplayUnitName + u's');
    const PeriodDateTexts dates = SetStatsPeriodDates(shell::session().dbCompany, itemValue(u"Period Type"));
    lblActivityDates(11)->setText(dates.current);
    lblActivityDates(12)->setText(dates.prior);
    lblActivityDates(13)->setText(dates.yearToDate);
    // activityTexts is given a lookup instead of values and asks for the fields it needs by name.
    m_activity->setTexts(activityTexts([this](const QString& field) { return itemValue(field); },
                                       m_displayFactor, shell::session().formats.strQuantityFormat));
}

StatsFormats frmItemStats::statsFormats() const
{
    const shell::NumberFormats& formats = shell::session().formats;
    return {.quantity = formats.strQuantityFormat,
            .money = formats.strMoneyFormat,
            .percent = formats.strPercentFormat};
}

PeriodDateTexts frmItemStats::periodDates()
{
    return SetStatsPeriodDates(shell::session().dbCompany, itemValue(u"Period Type"));
}

// The field names are put together from category, figure and period: Sales with Curr reads "Sales
// Qty Curr" and "Sales Val Curr". The words must stay in the order of the period enumeration,
// which indexes both them and the figures.
SummaryFigures frmItemStats::summaryFigures(QStringView category)
{
    SummaryFigures figures;
    const char* const periods[] = {"Curr", "Last", "YTD"};
    for (int period = CurrentPeriod; period < SummaryPeriods; ++period) {
        const QString suffix = QString::fromLatin1(periods[period]);
        figures.quantities[period] = itemValue(category.toString() + QStringLiteral(" Qty ") + suffix);
        figures.amounts[period] = itemValue(category.toString() + QStringLiteral(" Val ") + suffix);
    }
    return figures;
}

// Each row word brings its own trailing space, so "High " and "Sale Price" give "High Sale Price".
// The words must stay in the order of the row enumeration that starts at LastRow.
void frmItemStats::historyFigures(QStringView dateWord, QStringView figureWord,
                                  std::array<Value, HistoryRows>& dates,
                                  std::array<Value, HistoryRows>& figures)
{
    const char* const rows[] = {"Last ", "First ", "High ", "Low "};
    for (int row = LastRow; row < HistoryRows; ++row) {
        const QString which = QString::fromLatin1(rows[row]);
        dates[row] = itemValue(which + dateWord.toString());
        figures[row] = itemValue(which + figureWord.toString());
    }
}

// textOf and numberOf are local to this file; this method and itemNumber lend them to the pages
// kept in other files.
QString frmItemStats::itemText(QStringView field)
{
    return textOf(itemValue(field));
}

double frmItemStats::itemNumber(QStringView field)
{
    return numberOf(itemValue(field));
}

// Pairs an entry of the Order page with the bound box behind it. Whatever is neither the minimum
// nor the maximum entry falls to txtStdOrd, so only the three order entries may be passed.
ui::TextBox* frmItemStats::twinOf(const ui::TextBox* entry) const
{
    return entry == txtOrderMinPar ? txtMinPar : entry == txtOrderMaxPar ? txtMaxPar : txtStdOrd;
}

// Carries a typed number through to the bound box: 6 typed under a factor of 2 is kept as 3.
// Without a factor there is nothing to divide by, and without an item nothing to change.
void frmItemStats::orderEntry_Edited(ui::TextBox* entry)
{
    if (!m_displayFactor || !hasCurrentItem())
        return;
    // Set before the page is refilled below, so that showOrderPage leaves this entry's text alone.
    m_editedEntry = entry;
    // Typed in the display unit, kept in the stored unit.
    twinOf(entry)->setText(vb::numberText(shownNumber(entry->text()) / *m_displayFactor));
    // A changed par level refills the page at once; a changed standard order leaves it as it is
    // until the entry loses the focus.
    if (entry != txtOrderStdOrd)
        ShowStatisticsTab();
}

void frmItemStats::orderEntry_LostFocus(ui::TextBox* entry)
{
    if (m_editedEntry != entry)
        return;
    // Cleared before the refill, or showOrderPage would skip this entry again and leave the text
    // as it was typed.
    m_editedEntry = nullptr;
    // The entry shows what was stored, in the display unit's format (an emptied entry 0).
    if (VSIndexStats->currentTab() == OrderTab && hasCurrentItem())
        ShowStatisticsTab();
}

} // namespace vesk::itemstats

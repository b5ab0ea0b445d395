// Showing the current item on the visible tab, and the figures worked out from its fields: costs, LCD
// conversions, display units, stock quantities and container weights.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "items/core/DisplayUnits.h"
#include "items/core/ItemCaptions.h"
#include "items/core/ItemCosts.h"
#include "items/core/ItemTypes.h"
#include "items/core/MeasureSystems.h"
#include "items/core/StockEstimate.h"
#include "items/core/UseMeasures.h"
#include "items/frmItemMain.h"
#include "itemstats/core/StatsPeriodDates.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::items {

namespace {

QString textOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

double numberOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? 0 : value.toDouble();
}

// A whole number as the item keeps it in a text or number field (Display Units, Measure System),
// rounded half to even; nothing beyond the 16-bit range.
std::optional<int> wholeNumberOf(double number)
{
    if (number < -32768.5 || number > 32767.5)
        return std::nullopt;
    return vb::CInt(number);
}

QString money(double amount)
{
    return vb::Format(Value(amount), shell::session().formats.strMoneyFormat);
}

QString quantity(double amount)
{
    return vb::Format(Value(amount), shell::session().formats.strQuantityFormat);
}

} // namespace

void frmItemMain::ShowCurrentItem()
{
    if (!hasCurrentItem())
        return;
    showRelatedNames();
    const int type = itemType();
    // The type list's own handling runs as the list is set; the panel beside it names the type. An
    // item whose type is not set shows none.
    const bool typeSet = !itemValue(u"New File Type").isNull();
    cboItemType->setListIndex(typeSet && type >= 0 && type < ItemTypeCount ? type : -1);
    fraNameType->setText(cboItemType->currentText());
    showTabInView(type);
}

void frmItemMain::showTabInView(int type)
{
    switch (VSIndexMain->currentTab()) {
    case ClassesTab:
        showClassesTab(type);
        break;
    case PurchaseTab:
        showPurchaseTab(type);
        break;
    case ConversionsTab:
        showConversionsTab(type);
        break;
    case PricingTab:
        showPricingTab(type);
        break;
    case GroupTab:
        showGroupTab();
        break;
    default:
        break;
    }
}

void frmItemMain::showRelatedNames()
{
    rsItemRelations = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM [ItemMainRelations] WHERE [Record Number] = ?"),
        db::RecordsetType::Snapshot, {itemValue(u"Record Number")});
    if (rsItemRelations.eof())
        return;
    auto related = [this](QStringView field) { return textOf(rsItemRelations.value(field)); };
    txtClassesStock->setText(related(u"SC Description"));
    txtClassesProduct->setText(related(u"PC Description"));
    txtLocReport->setText(related(u"RC Description"));
    txtLocLocation->setText(related(u"Loc Description"));
    txtPurchPreferenceRank->setText(related(u"PR Description"));
    txtVendorVendor->setText(related(u"Company Name"));
    txtVendorNotes->setText(related(u"Vendor Notes"));
    // A code the window holds and has not stored yet (typed, or kept by a store the save rules or the
    // database refused) is shown by its own name: the stored row names the code the item had.
    struct Named {
        ui::TextBox* shown;
        ui::TextBox* code;
        const char* sql;
    };
    const Named pending[] = {
        {txtClassesStock, txtStockClass, "SELECT [Description] FROM [Stock Classes] WHERE [Name] = ?"},
        {txtClassesProduct, txtProductClass, "SELECT [Description] FROM [Product Classes] WHERE [Name] = ?"},
        {txtLocReport, txtReportClass, "SELECT [Description] FROM [Report Classes] WHERE [Name] = ?"},
        {txtLocLocation, txtLocation, "SELECT [Description] FROM [Locations] WHERE [Location] = ?"},
        {txtPurchPreferenceRank, txtPreference,
         "SELECT [Description] FROM [Preference Ranks] WHERE [Preference Rank] = ?"},
    };
    for (const Named& named : pending) {
        if (!datToolBarItem->dataChanged(named.code))
            continue;
        const db::Recordset row = shell::session().dbCompany.openRecordset(
            QString::fromLatin1(named.sql), db::RecordsetType::Snapshot, {Value(named.code->text())});
        named.shown->setText(row.eof() ? QString() : textOf(row.value(u"Description")));
    }
    if (datToolBarItem->dataChanged(txtVendor))
        txtVendorVendor->setText(showVendorContact());
}

void frmItemMain::showClassesTab(int itemType)
{
    const ClassesTabFields fields = classesTabFields(itemType);
    showField(txtClassesStock, fields.stockClass);
    showField(txtClassesProduct, fields.productClass);
    showField(txtLocLocation, fields.location);
    showField(txtLocBinNumber, fields.location);
    cmdClassesActivity->setChecked(textOf(itemValue(u"Activity Status")) != u"1");
    for (QWidget* vendorField :
         std::initializer_list<QWidget*>{txtVendorVendor, txtVendorItemCode, txtVendorBarCode})
        showField(vendorField, fields.vendor);
    cmdVendorInfo->setEnabled(fields.vendor);
    if (fields.vendor) {
        // The vendor of the item's code box, stored or not yet.
        showVendorContact();
        SetVendorColorsNormal();
    } else {
        txtVendorNotes->hide();
        fraVendorInfo->clear();
    }
}

QString frmItemMain::vendorContactText(const db::Recordset& relations)
{
    auto related = [&relations](QStringView field) { return textOf(relations.value(field)); };
    QString contact = vendorContactBlock({.firstName = related(u"First Name"),
                                          .lastName = related(u"Last Name"),
                                          .companyName = related(u"Company Name"),
                                          .addressLine1 = related(u"Address Line 1"),
                                          .addressLine2 = related(u"Address Line 2"),
                                          .city = related(u"City"),
                                          .state = related(u"State"),
                                          .zipCode = related(u"Zip Code"),
                                          .phoneAreaCode = related(u"Phone AC"),
                                          .phoneNumber = related(u"Phone Number 1")});
    // The block's carriage returns break the panel's lines.
    return contact.replace(QChar(13), QChar(u'\n'));
}

void frmItemMain::showPurchaseTab(int itemType)
{
    for (QWidget* entry : std::initializer_list<QWidget*>{txtPurchCost, txtPurchDiscount, txtPurchSurcharge,
                                                          txtPurchPerCentofUse})
        zeroFill(entry, QStringLiteral("0"));
    const PurchaseTabFields fields = purchaseTabFields(itemType);
    for (QWidget* entry : std::initializer_list<QWidget*>{txtPurchPurchaseUnit, txtPurchCost,
                                                          txtPurchDiscount, txtPurchSurcharge})
        showField(entry, fields.buying);
    for (QWidget* entry : std::initializer_list<QWidget*>{txtPurchMinParLevel, txtPurchPerCentofUse,
                                                          txtPurchStandardOrder, txtPurchPreferenceRank})
        showField(entry, fields.ordering);
    txtPurchPurchaseUnit->setText(vb::Trim(txtPurchPurchaseUnit->text()));
    lblPurchPricePerPurchase->setText(QStringLiteral("Cost per ") + txtPurchPurchaseUnit->text() + u':');
    lblPurchLastUse->setText(lastUseCaption(txtClassesPeriod->text()));
    RecalculateItemCosts();
    shell::session().intDisplayUnits =
        qint16(wholeNumberOf(vb::Val(textOf(itemValue(u"Display Units")))).value_or(0));
    FillDisplayUnitList();
    ShowStockQuantities();
}

void frmItemMain::showConversionsTab(int itemType)
{
    for (QWidget* entry : std::initializer_list<QWidget*>{
             txtConverStockperPurchase, txtConverUseNum1, txtConverUseNum2, txtConverVolUseNum1,
             txtConverVolUseNum2, txtConverUnitUseNum1, txtConverUnitUseNum2})
        zeroFill(entry, QStringLiteral("0"));
    zeroFill(txtConverYield, QStringLiteral("100"));
    fraConverUseGroup->setVisible(usesMeasures(itemType));
    lblConverStockperPurchase->setText(
        stockPerPurchaseCaption(txtConverStock->text(), txtConverPurchase->text()));

    // Selecting the item's system is no choice of the user's: the system's own handling waits.
    intMeasureComboLock = 1;
    const std::optional<int> system = wholeNumberOf(numericValue(txtMeasureSystem));
    cboConverMeasure->setListIndex(system && *system >= 0 && *system < MeasureSystemCount ? *system : -1);
    intMeasureComboLock = 0;

    ShowUnitsPerStockCaptions();
    ShowContainerWeightCaptions();
    lblConverUseCostHead->setText(yieldCostHeading(txtConverYield->text()));
    zeroFill(txtConverYield, QStringLiteral("100"));
    lblConverYieldChange->setText(yieldChangeCaption(numericValue(txtConverYield)));
    ShowLcdUnitCaptions();
    if (const std::optional<UseMeasure> measure = measureOfLetter(txtMeasureWVU->text()))
        ShowUseFrames(*measure);
    lblConverStockConversions->setText(txtConverStock->text() + QStringLiteral(" Conversions:"));
    RecalculateItemCosts();
}

// The container weights are named by the item's stock unit ("Full Bottle Weight:"), on the tab that
// shows them and on the one where the stock unit is typed; an item without a stock unit names none
// ("Full Weight:").
void frmItemMain::ShowContainerWeightCaptions()
{
    const QString stock = vb::Trim(txtConverStock->text());
    const QString unit = stock.isEmpty() ? QStringLiteral(" ") : u' ' + stock + u' ';
    lblConverFullStock->setText(QStringLiteral("Full") + unit + QStringLiteral("Weight:"));
    lblConverEmptyStock->setText(QStringLiteral("Empty") + unit + QStringLiteral("Weight:"));
}

void frmItemMain::showPricingTab(int itemType)
{
    // Shown for what the item holds: browsing writes no default percents into the items.
    const PricingTabFields fields = pricingTabFields(itemType, txtConverStock->text());
    showField(txtSaleTargetCost, fields.targetPercent);
    showField(txtSaleMax, fields.maxAndMinPercent);
    showField(txtSaleMin, fields.maxAndMinPercent);
    showField(txtSellPrice, fields.sellingPrice);
    showField(txtSaleRevenue, fields.bottleRevenue);
    for (QWidget* weight : std::initializer_list<QWidget*>{txtConverFullContWeight, txtConverFullUnits,
                                                           txtConverEmptyContWeight})
        showField(weight, fields.containerWeights);
    // A panel left without its entry fields shows nothing worth its place.
    txtConverFullContWeight->parentWidget()->setVisible(fields.containerWeights);
    txtSaleRevenue->parentWidget()->setVisible(fields.bottleRevenue);
    lblCalcPrice->setText(fields.priceCaption);
    lblSalePrice.forEach([&fields](int, QLabel* price) { price->setVisible(fields.suggestedPrices); });
    fraConverEmptyUnits->setText(txtConverFullUnits->text());
    ShowContainerWeightCaptions();
    if (fields.containerWeights)
        ShowContainerWeights();
    RecalculateItemCosts();
}

void frmItemMain::showGroupTab()
{
    zeroFill(txtLink(2), QStringLiteral("0"));
    ShowItemGroup();
}

void frmItemMain::RecalculateItemCosts()
{
    const std::array<std::pair<const ui::TextBox*, const ui::TextBox*>, 3> measures{
        {{txtConverUse, txtLCDQtyWeight},
         {txtConverUseVol, txtLCDQtyVolume},
         {txtConverUseUnit, txtLCDQtyUnits}}};
    ItemCostInput input{.purchaseCost = numericValue(txtPurchCost),
                        .discountPercent = numericValue(txtPurchDiscount),
                        .surchargePercent = numericValue(txtPurchSurcharge),
                        .perpetualCost = numberOf(itemValue(u"Pur Unit Cost Ppt")),
                        .periodicCost = numberOf(itemValue(u"Pur Unit Cost Prd")),
                        .yieldPercent = numericValue(txtConverYield),
                        .stockPerPurchase = numericValue(txtConverStockperPurchase),
                        .measureLetter = txtMeasureWVU->text(),
                        .sellingPrice = numericValue(txtSellPrice),
                        .targetPercent = numericValue(txtSaleTargetCost),
                        .maxPercent = numericValue(txtSaleMax),
                        .minPercent = numericValue(txtSaleMin)};
    for (std::size_t i = 0; i < measures.size(); ++i)
        input.measures[i] = {numericValue(measures[i].second), useUnitConversion(measures[i].first->text())};
    const ItemCosts costs = calculateItemCosts(input);

    fraPurchNetCost->setText(money(costs.netCost));
    lblConverNetCost->setText(money(costs.netCost));
    if (costs.stockCost)
        lblConverStockCost->setText(money(*costs.stockCost));
    const std::array<QLabel*, 3> useCostLabels{lblConverUseCost, lblConverVUseCost, lblConverUUseCost};
    for (std::size_t i = 0; i < useCostLabels.size(); ++i)
        useCostLabels[i]->setText(costs.useCosts[i] ? money(*costs.useCosts[i]) : QStringLiteral("Not Set"));
    if (costs.ingredientCosts) {
        txtRCPUseCost->setText(vb::numberText(costs.ingredientCosts->last));
        if (costs.ingredientCosts->perpetual)
            txtPptCost->setText(vb::numberText(*costs.ingredientCosts->perpetual));
        if (costs.ingredientCosts->periodic)
            txtPrdCost->setText(vb::numberText(*costs.ingredientCosts->periodic));
    }

    if (VSIndexMain->currentTab() != PricingTab)
        return;
    fraSaleCurrentCost->setText(
        costs.currentCostPercent
            ? vb::Format(Value(*costs.currentCostPercent), shell::session().formats.strPercentFormat)
            : QStringLiteral("--"));
    for (int index : {1, 2, 3})
        lblSalePrice(index)->setText(money(costs.prices[std::size_t(index - 1)]));
}

void frmItemMain::FillDisplayUnitList()
{
    const DisplayUnitList list = displayUnitList(itemType(), txtMeasureWVU->text(),
                                                 {.purchaseUnit = txtPurchPurchaseUnit->text(),
                                                  .stockUnit = txtConverStock->text(),
                                                  .weightUseUnit = txtConverUse->text(),
                                                  .volumeUseUnit = txtConverUseVol->text(),
                                                  .unitUseUnit = txtConverUseUnit->text()},
                                                 shell::session().intDisplayUnits);
    shell::session().intDisplayUnits = qint16(list.choice);
    cboPurchDisplayUnits->clear();
    cboPurchDisplayUnits->addItems(list.entries);
    // Choosing the entry runs the combo's Click: the choice is stored and the quantities shown in it.
    cboPurchDisplayUnits->setListIndex(list.entries.isEmpty() ? -1 : list.choice);
    // The stock unit the window fills in is named by its captions as one the user typed is.
    if (txtConverStock->text().isEmpty()) {
        txtConverStock->setText(txtConverPurchase->text());
        txtConverStock_LostFocus();
    }
    // A weight use unit not set yet takes the stock unit's name only when that names a measure (a
    // stock kept in pounds is used in pounds). A stock unit that is no measure ("Bag", "Case") leaves
    // it not set, which costing shows as "Not Set": the item must not be held on leaving by a use unit
    // the user never typed. Taken for an item used by weight (a new item's measure, none stored yet), the
    // measure brings its abbreviation and conversion, as a use unit chosen does.
    if (!txtConverUse->text().isEmpty())
        return;
    const db::Recordset stockMeasure = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM [Use Units] WHERE [Unit Name] = ?"), db::RecordsetType::Snapshot,
        {Value(vb::Trim(txtConverStock->text()))});
    if (stockMeasure.eof())
        return;
    if (measureOfLetter(txtMeasureWVU->text()).value_or(UseMeasure::Weight) == UseMeasure::Weight)
        takeMeasure(txtConverUse, stockMeasure);
    else
        txtConverUse->setText(txtConverStock->text());
}

void frmItemMain::cboPurchDisplayUnits_Click()
{
    const int choice = cboPurchDisplayUnits->listIndex();
    if (choice < 0)
        return;
    shell::session().intDisplayUnits = qint16(choice);
    txtPurchDisplayUnits->setText(QString::number(choice));
    ShowStockQuantities();
}

void frmItemMain::SetDisplayUnitFactor()
{
    shell::Session& s = shell::session();
    const double stockPerPurchase = numericValue(txtConverStockperPurchase);
    const std::array<std::pair<const ui::TextBox*, const ui::TextBox*>, 3> measures{
        {{txtConverUse, txtLCDQtyWeight},
         {txtConverUseVol, txtLCDQtyVolume},
         {txtConverUseUnit, txtLCDQtyUnits}}};
    std::array<double, 3> perStock{};
    for (std::size_t i = 0; i < measures.size(); ++i) {
        const QString name = measures[i].first->text();
        const std::optional<double> conversion = useUnitConversion(name);
        // A name that is no measure is a mistake worth a sound; a use unit not set (most items use one
        // measure only) is not.
        if (!conversion && !vb::Trim(name).isEmpty())
            ui::beep();
        perStock[i] = useUnitsPerStock(numericValue(measures[i].second), conversion);
    }
    s.intDisplayUnits = qint16(wholeNumberOf(numericValue(txtPurchDisplayUnits)).value_or(0));
    std::optional<double> ownPerStock;
    if (const std::optional<UseMeasure> own = measureOfLetter(txtMeasureWVU->text()))
        ownPerStock = perStock[std::size_t(*own)];
    s.dblDisplayUnitFactor = displayUnitFactor(itemType(), s.intDisplayUnits, stockPerPurchase, ownPerStock,
                                               s.dblDisplayUnitFactor);
}

void frmItemMain::ShowStockQuantities()
{
    SetDisplayUnitFactor();
    db::Database& company = shell::session().dbCompany;
    const Value lastCount = itemValue(u"Last Count Date");
    const Value record = itemValue(u"Record Number");
    const double counted = numberOf(itemValue(u"Stock On Hand Qty"));
    const double estimated =
        record.isNull() ? counted
                        : items::estimatedStock(company, record.toLong(), {.quantity = counted}).quantity;
    // The last use is that of the last period that ended: the current one once the count closed it.
    const bool closed = itemstats::countClosesCurrentPeriod(company, itemValue(u"Period Type"), lastCount);
    const StockQuantities shown =
        stockQuantities({.standardOrder = numericValue(txtStandardOrder),
                         .minParLevel = numericValue(txtMinParLevel),
                         .stockOnHand = counted,
                         .estimated = estimated,
                         .lastUse = numberOf(itemValue(closed ? u"Usage Qty Curr" : u"Usage Qty Last"))},
                        shell::session().dblDisplayUnitFactor);
    txtPurchMinParLevel->setText(vb::numberText(shown.minParLevel));
    txtPurchStandardOrder->setText(vb::numberText(shown.standardOrder));
    fraPurchLastCountedStock->setText(quantity(shown.counted));
    fraPurchLastEststock->setText(quantity(shown.estimated));
    fraPurchLastUse->setText(quantity(shown.lastUse));
}

void frmItemMain::ShowLcdUnitCaptions()
{
    const shell::NumberFormats& formats = shell::session().formats;
    const LcdUnitCaptions captions = lcdUnitCaptions(
        numericValue(txtLCDQtyWeight), numericValue(txtLCDQtyVolume), numericValue(txtLCDQtyUnits),
        formats.intLowestCommonUnits != 0, formats.strQuantityFormat);
    lblConverTotalOz->setText(captions.weight);
    lblConverVTotalOz->setText(captions.volume);
    lblConverUTotalOz->setText(captions.units);
}

void frmItemMain::ShowUnitsPerStockCaptions()
{
    if (const std::optional<QString> caption =
            unitsPerStockCaption(txtMeasureWVU->text(), txtConverStock->text()))
        lblConverUseperStock->setText(*caption);
}

void frmItemMain::SetVendorColorsNormal()
{
    QPalette field = txtVendorVendor->palette();
    field.setColor(QPalette::Text, Qt::black);
    txtVendorVendor->setPalette(field);
    QPalette panel = fraVendorInfo->palette();
    panel.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
    fraVendorInfo->setPalette(panel);
}

void frmItemMain::ShowContainerWeights()
{
    const QString measure = txtConverFullUnits->text();
    const std::optional<double> conversion = useUnitConversion(measure);
    // Each of the two weights looks the measure up; a container measure not set yet is no mistake.
    if (!conversion && !vb::Trim(measure).isEmpty()) {
        ui::beep();
        ui::beep();
    }
    const shell::NumberFormats& formats = shell::session().formats;
    const ContainerWeights weights =
        containerWeights({.fullWeight = numericValue(txtConverFullContWeight),
                          .emptyWeight = numericValue(txtConverEmptyContWeight),
                          .measureConversion = conversion,
                          .volumeLcdPerStock = numberOf(itemValue(u"Vol LCD To Stk Conv")),
                          .grams = formats.intLowestCommonUnits != 0},
                         formats.strQuantityFormat);
    fraSaleNetWtQty->setText(weights.netWeight);
    fraSaleNetWtUnit->setText(weights.unit);
    lblSaleDensity->setText(weights.density);
}

void frmItemMain::ShowUseFrames(UseMeasure measure)
{
    const std::array<std::array<QWidget*, 5>, 3> sets{{
        {fraConverUse, fraConverUseNum1, fraConverUseNum2, fraConverUseUnit1, fraConverUseUnit2},
        {fraConverUseVol, fraConverVolUseNum1, fraConverVolUseNum2, fraConverVolUseUnit1,
         fraConverVolUseUnit2},
        {fraConverUseUnit, fraConverUnitUseNum1, fraConverUnitUseNum2, fraConverUnitUseUnit1,
         fraConverUnitUseUnit2},
    }};
    for (UseMeasure set : useMeasures)
        for (QWidget* frame : sets[std::size_t(set)])
            frame->setVisible(set == measure);
}

void frmItemMain::CalculateLcdPerStock()
{
    struct MeasureSet {
        QWidget* quantity1;
        ui::TextBox* measure1;
        QWidget* quantity2;
        ui::TextBox* measure2;
        ui::TextBox* result;
    };
    const std::array<MeasureSet, 3> sets{{
        {txtConverUseNum1, txtConverUseUnit1, txtConverUseNum2, txtConverUseUnit2, txtLCDQtyWeight},
        {txtConverVolUseNum1, txtConverVolUseUnit1, txtConverVolUseNum2, txtConverVolUseUnit2,
         txtLCDQtyVolume},
        {txtConverUnitUseNum1, txtConverUnitUseUnit1, txtConverUnitUseNum2, txtConverUnitUseUnit2,
         txtLCDQtyUnits},
    }};
    // A pair's LCD units; nothing when its measure is no measure. A pair of quantity 0 and no measure
    // adds nothing: most stock units are one measure ("25 Pound" per case), and the second pair stays
    // as a new item starts it. A quantity of 0 of a measure named must still name a measure.
    auto pairLcd = [this](QWidget* quantityField, const ui::TextBox* measureField) -> std::optional<double> {
        const double quantity = numericValue(quantityField);
        if (quantity == 0 && vb::Trim(measureField->text()).isEmpty())
            return 0.0;
        const std::optional<double> conversion = useUnitConversion(measureField->text());
        if (!conversion)
            return std::nullopt;
        return lcdUnits(quantity, *conversion);
    };
    if (const std::optional<UseMeasure> measure = measureOfLetter(txtMeasureWVU->text())) {
        const MeasureSet& set = sets[std::size_t(*measure)];
        // A measure that names none writes nothing; its text stays in its box, which refuses it in words
        // as it is left and as the item is stored.
        const std::optional<double> lcd1 = pairLcd(set.quantity1, set.measure1);
        if (!lcd1) {
            ui::beep();
            return;
        }
        const std::optional<double> lcd2 = pairLcd(set.quantity2, set.measure2);
        if (!lcd2)
            return;
        const QString total = vb::numberText(*lcd1 + *lcd2);
        set.result->setText(total);
        txtLCDQtyDefault->setText(total);
    }
    ShowLcdUnitCaptions();
}

} // namespace vesk::items

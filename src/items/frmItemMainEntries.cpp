// The item main window's entry fields as the user types into them and leaves them: the units, the
// conversions, the purchase figures and the pricing, with the captions that repeat them.

#include <QLabel>
#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "items/core/ItemCaptions.h"
#include "items/core/ItemLookups.h"
#include "items/core/UseMeasures.h"
#include "items/frmItemMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::items {

namespace {

QString textOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

// What a number field does when it is left, after its zero fill.
enum class AfterLeaving { Nothing, Costs, LcdAndCosts, ContainerWeights };

} // namespace

void frmItemMain::wireEntries()
{
    struct NumberField {
        QLineEdit* field;
        const char* caption; // the field's name in the message refusing a key
        const char* fill;    // the text for a value of 0 on leaving; nullptr for none
        AfterLeaving after;
    };
    const NumberField numberFields[] = {
        {txtConverStockperPurchase, "Stock Units per Purchase Unit", "0", AfterLeaving::Costs},
        {txtConverUseNum1, "Use Quantity", "0", AfterLeaving::LcdAndCosts},
        {txtConverVolUseNum1, "Use Quantity", "0", AfterLeaving::LcdAndCosts},
        {txtConverUnitUseNum1, "Use Quantity", "0", AfterLeaving::LcdAndCosts},
        // The weight and volume second quantities show "0" on getting the focus, not on leaving.
        {txtConverUseNum2, "Use Quantity", nullptr, AfterLeaving::LcdAndCosts},
        {txtConverVolUseNum2, "Use Quantity", nullptr, AfterLeaving::LcdAndCosts},
        {txtConverUnitUseNum2, "Use Quantity", "0", AfterLeaving::LcdAndCosts},
        {txtConverFullContWeight, "Full Container Weight", "0", AfterLeaving::ContainerWeights},
        {txtConverEmptyContWeight, "Empty Container Weight", "0", AfterLeaving::ContainerWeights},
        {txtSellPrice, "Sale Price", "0", AfterLeaving::Costs},
        {txtSaleTargetCost, "Target Cost %", "100", AfterLeaving::Costs},
        {txtSaleMax, "Maximum Cost %", nullptr, AfterLeaving::Costs},
        {txtSaleMin, "Minimum Cost %", "20", AfterLeaving::Costs},
        {txtSaleRevenue, "Bottle Revenue", "0", AfterLeaving::Nothing},
        {txtPurchCost, "Purchase Cost", "0", AfterLeaving::Costs},
        {txtPurchDiscount, "Discount %", "0", AfterLeaving::Costs},
        {txtPurchSurcharge, "Surcharge %", "0", AfterLeaving::Costs},
        {txtPurchStandardOrder, "Standard Order", "0", AfterLeaving::Nothing},
        {txtPurchPerCentofUse, "% of Last Use Order", "0", AfterLeaving::Nothing},
        {txtPurchMinParLevel, "Minimum Par Level", "0", AfterLeaving::Nothing},
    };
    for (const NumberField& number : numberFields) {
        QLineEdit* field = number.field;
        ui::onGotFocus(field, [this, field] { runHandler([this, field] { plainField_GotFocus(field); }); });
        ui::onFigureKeys(field, {QString::fromLatin1(number.caption), ui::FigureKind::Number});
        const QString fill = number.fill ? QString::fromLatin1(number.fill) : QString();
        const AfterLeaving after = number.after;
        ui::onLostFocus(field, [this, field, fill, after] {
            runHandler([this, field, fill, after] {
                // An amount too large gets the field's text back, after a message that shows it.
                if (!amountFits(field)) {
                    restoreKeptText(field);
                    field->setFocus();
                    return;
                }
                if (!fill.isNull())
                    zeroFill(field, fill);
                if (after == AfterLeaving::LcdAndCosts)
                    CalculateLcdPerStock();
                if (after == AfterLeaving::Costs || after == AfterLeaving::LcdAndCosts)
                    RecalculateItemCosts();
                else if (after == AfterLeaving::ContainerWeights)
                    ShowContainerWeights();
            });
        });
    }
    ui::onGotFocus(txtConverYield, [this] { runHandler([this] { plainField_GotFocus(txtConverYield); }); });
    ui::onFigureKeys(txtConverYield, {QStringLiteral("Yield %"), ui::FigureKind::Number});
    ui::onLostFocus(txtConverYield, [this] { runHandler([this] { txtConverYield_LostFocus(); }); });

    for (ui::TextBox* measure : measureBoxes()) {
        ui::onLostFocus(measure,
                        [this, measure] { runHandler([this, measure] { measureBox_LostFocus(measure); }); });
        // The finder follows what is typed into the quantities' and the container weights' measures.
        if (!useUnitCaptionOf(measure))
            ui::onKeyUp(measure, [this, measure](int&, int) {
                runHandler([this, measure] { measureField_KeyUp(measure); });
            });
    }
    for (ui::TextBox* unit : {txtPurchPurchaseUnit, txtConverPurchase, txtConverStock})
        ui::onKeyUp(unit, [this, unit](int&, int) { runHandler([this, unit] { unitField_KeyUp(unit); }); });
    ui::onLostFocus(txtPurchPurchaseUnit,
                    [this] { runHandler([this] { txtPurchPurchaseUnit_LostFocus(); }); });
    ui::onLostFocus(txtConverPurchase, [this] { runHandler([this] { txtConverPurchase_LostFocus(); }); });
    ui::onLostFocus(txtConverStock, [this] { runHandler([this] { txtConverStock_LostFocus(); }); });
    ui::onKeyUp(txtPurchPreferenceRank,
                [this](int&, int) { runHandler([this] { txtPurchPreferenceRank_KeyUp(); }); });
    ui::onLostFocus(txtPurchPreferenceRank,
                    [this] { runHandler([this] { txtPurchPreferenceRank_LostFocus(); }); });
    // Only the user's edit goes back into the item: the quantity shown in the display unit is a rounded
    // text, and reading it back would change the stored quantity by merely showing it.
    for (ui::TextBox* shown : {txtPurchStandardOrder, txtPurchMinParLevel})
        ui::on(this, shown, &QLineEdit::textEdited, [this, shown] { displayQuantity_Change(shown); });
}

void frmItemMain::txtConverYield_LostFocus()
{
    const double yield = numericValue(txtConverYield);
    // A yield of nothing would make every cost infinite: the field gets its text back and keeps the
    // focus.
    if (yield == 0) {
        ui::beep();
        restoreKeptText(txtConverYield);
        txtConverYield->setFocus();
        return;
    }
    RecalculateItemCosts();
    lblConverUseCostHead->setText(yieldCostHeading(txtConverYield->text()));
    lblConverYieldChange->setText(yieldChangeCaption(yield));
}

std::optional<QString> frmItemMain::pickListRowFor(const QWidget* served, QStringView field)
{
    const db::Recordset& rows = fraPickListGrid->datPickList().recordset();
    if (shell::session().strPickListContext != served->objectName() || !rows.isOpen() || rows.bof() ||
        rows.eof() || !rows.hasField(field))
        return std::nullopt;
    return textOf(rows.value(field));
}

void frmItemMain::unitField_KeyUp(QWidget* field)
{
    const QString text = entryText(field);
    if (text.isEmpty() || shell::session().strPickListContext != field->objectName())
        return;
    m_unitNameFinder.FindUnitName(*fraPickListGrid, text);
}

void frmItemMain::measureField_KeyUp(QWidget* field)
{
    if (shell::session().strPickListContext == field->objectName())
        FindUnitNameAsTyped(*fraPickListGrid, entryText(field));
}

void frmItemMain::txtPurchPreferenceRank_KeyUp()
{
    const QString text = txtPurchPreferenceRank->text();
    if (text.isEmpty() || shell::session().strPickListContext != txtPurchPreferenceRank->objectName())
        return;
    ui::DataControl& data = fraPickListGrid->datPickList();
    db::Recordset& rows = data.recordset();
    rows.findFirst(QStringLiteral("[Description] Like ") + finders::QuoteSQLLike(text));
    if (!rows.noMatch()) {
        txtPreference->setText(textOf(rows.value(u"Preference Rank")));
    } else {
        // The finder goes back to the item's rank, which stays as it was.
        ui::beep();
        try {
            rows.findFirst(QStringLiteral("[Preference Rank] Like ") +
                           finders::QuoteSQLLike(txtPreference->text()));
        } catch (const RuntimeError&) {
        }
    }
    data.repositioned();
}

void frmItemMain::txtPurchPreferenceRank_LostFocus()
{
    // Only while the item is the one the finder was laid out for.
    if (!hasCurrentItem() || itemValue(u"Record Number").toLong() != lngPickListItem)
        return;
    if (const std::optional<QString> description = pickListRowFor(txtPurchPreferenceRank, u"Description"))
        txtPurchPreferenceRank->setText(*description);
}

void frmItemMain::displayQuantity_Change(QWidget* field)
{
    if (!hasCurrentItem())
        return;
    SetDisplayUnitFactor();
    const double factor = shell::session().dblDisplayUnitFactor;
    (field == txtPurchStandardOrder ? txtStandardOrder : txtMinParLevel)
        ->setText(vb::numberText(numericValue(field) / factor));
}

void frmItemMain::txtPurchPurchaseUnit_LostFocus()
{
    FillDisplayUnitList();
    lblPurchPricePerPurchase->setText(QStringLiteral("Cost per ") + txtPurchPurchaseUnit->text() + u':');
    txtConverPurchase->setText(txtPurchPurchaseUnit->text());
    lblConverNetPurch->setText(txtConverPurchase->text());
    ShowStockQuantities();
}

void frmItemMain::txtConverPurchase_LostFocus()
{
    // The Purchase tab shows the same field: it follows what was typed here before the item is stored.
    txtPurchPurchaseUnit->setText(txtConverPurchase->text());
    lblPurchPricePerPurchase->setText(QStringLiteral("Cost per ") + txtPurchPurchaseUnit->text() + u':');
    lblConverStockperPurchase->setText(
        stockPerPurchaseCaption(txtConverStock->text(), txtConverPurchase->text()));
    lblConverNetPurch->setText(txtConverPurchase->text());
}

void frmItemMain::txtConverStock_LostFocus()
{
    lblConverStockperPurchase->setText(
        stockPerPurchaseCaption(txtConverStock->text(), txtConverPurchase->text()));
    ShowContainerWeightCaptions();
    lblConverNetStock->setText(txtConverStock->text());
}

} // namespace vesk::items

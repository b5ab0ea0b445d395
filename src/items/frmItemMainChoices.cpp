// The item main window's choices stored at once or worked out on the spot: the item type, the
// measure system, the display unit, the active toggle.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "items/core/ItemLookups.h"
#include "items/core/ItemTypes.h"
#include "items/core/MeasureSystems.h"
#include "items/frmItemMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::items {

void frmItemMain::wireChoices()
{
    ui::on(this, cboItemType, &ui::ComboBox::clicked, &frmItemMain::cboItemType_Click);
    ui::on(this, cboConverMeasure, &ui::ComboBox::clicked, &frmItemMain::cboConverMeasure_Click);
    ui::on(this, cboPurchDisplayUnits, &ui::ComboBox::clicked, &frmItemMain::cboPurchDisplayUnits_Click);
    ui::on(this, cmdClassesActivity, &QPushButton::clicked, &frmItemMain::cmdClassesActivity_Click);
    for (QWidget* helped : std::initializer_list<QWidget*>{cboItemType, chkClassesPassword})
        ui::onGotFocus(
            helped, [this, helped] { runHandler([this, helped] { ShowFieldHelp(helped->objectName()); }); });
    ui::onGotFocus(cboPurchDisplayUnits, [this] { runHandler([this] { cboPurchDisplayUnits_GotFocus(); }); });
    ui::onGotFocus(cboConverMeasure, [this] { runHandler([this] { cboConverMeasure_GotFocus(); }); });
}

void frmItemMain::cboItemType_Click()
{
    const int type = cboItemType->listIndex();
    if (type < 0 || !hasCurrentItem())
        return;
    // An item whose type is not set has none to go back to: the list then shows none again.
    const Value storedType = itemValue(u"New File Type");
    const int stored = storedType.isNull() ? -1 : storedType.toInteger();
    if (type != stored && !hasRecipe(type) &&
        hasRecipeLines(shell::session().dbCompany, Value(qint32(vb::Val(fraItemNumber->text()))))) {
        ui::beep();
        ui::msgBox(
            QStringLiteral("Remove all the recipe ingredients before changing this item to a non-recipe "
                           "type."),
            ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Illegal Item Type Change"));
        cboItemType->setListIndex(stored);
        return;
    }
    // Stored at once, apart from the window's own save: the type and its older code alone, through the
    // item's row, whatever else the user has typed and not stored yet.
    try {
        db::Recordset& item = datToolBarItem->recordset();
        if (item.editMode() == db::EditMode::None)
            item.edit();
        item.setValue(u"New File Type", Value(qint16(type)));
        item.setValue(u"File Type", Value(legacyFileType(type)));
        item.update();
    } catch (const RuntimeError&) {
    }
    fraNameType->setText(cboItemType->currentText());
    // The tab in view shows the new type's fields at once: what is typed next goes where the type keeps it.
    showTabInView(type);
}

void frmItemMain::cboConverMeasure_Click()
{
    if (intMeasureComboLock == 1)
        return;
    const int chosen = cboConverMeasure->listIndex();
    if (chosen < 0 || chosen >= MeasureSystemCount)
        return;
    // Choosing the stored system writes nothing; an item with no system stored takes the one chosen.
    const QString stored = vb::Trim(txtMeasureSystem->text());
    if (!stored.isEmpty() && numericValue(txtMeasureSystem) == chosen)
        return;
    const MeasureSystem& system = measureSystems()[std::size_t(chosen)];
    const std::optional<UseMeasure> measure = measureOfLetter(system.measureLetter);
    ShowUseFrames(*measure);
    txtMeasureSystem->setText(QString::number(chosen));
    txtMeasureWVU->setText(system.measureLetter);
    if (*measure != UseMeasure::Weight) {
        FillDisplayUnitList();
        RecalculateItemCosts();
        ShowUnitsPerStockCaptions();
        txtLCDQtyDefault->setText(
            (*measure == UseMeasure::Volume ? txtLCDQtyVolume : txtLCDQtyUnits)->text());
        ShowLcdUnitCaptions();
        txtLCDAbbr->setText(system.lcdAbbreviation);
        return;
    }
    const MeasureSplit split = splitWeightLcd(system, numericValue(txtLCDQtyWeight));
    txtConverUseNum1->setText(vb::numberText(split.larger));
    txtConverUseNum2->setText(vb::numberText(split.smaller));
    txtConverUseUnit1->setText(system.largerUnit);
    txtConverUseUnit2->setText(system.smallerUnit);
    txtConverUse->setText(system.smallerUnit);
    txtLCDAbbr->setText(system.lcdAbbreviation);
    lblConverWUse->setText(system.smallerUnit);
    // The use unit's conversion goes with its name, as when the user chooses the use unit: recipes
    // divide the item's cost per LCD unit by it.
    if (const std::optional<double> conversion = useUnitConversion(system.smallerUnit))
        txtlcd2use->setText(vb::numberText(*conversion));
    FillDisplayUnitList();
    RecalculateItemCosts();
    ShowUnitsPerStockCaptions();
    txtLCDQtyDefault->setText(txtLCDQtyWeight->text());
    ShowLcdUnitCaptions();
}

void frmItemMain::cmdClassesActivity_Click()
{
    if (!hasCurrentItem())
        return;
    db::Recordset& item = datToolBarItem->recordset();
    if (item.editMode() == db::EditMode::None)
        item.edit();
    item.setValue(u"Activity Status",
                  Value(cmdClassesActivity->isChecked() ? QStringLiteral("2") : QStringLiteral("1")));
    item.update();
}

void frmItemMain::cboPurchDisplayUnits_GotFocus()
{
    DisablePickList();
    ShowFieldHelp(QStringLiteral("cboPurchDisplayUnits"));
    ShowStockQuantities();
}

void frmItemMain::cboConverMeasure_GotFocus()
{
    shell::session().strPickListContext.clear();
    ShowFieldHelp(QStringLiteral("cboConverMeasure"));
    DisablePickList();
}

} // namespace vesk::items

// The recipe window's entry fields and find box: help on focus, the finder each field drives or greys
// out, number keys, defaults and recalculation on leaving, the unit and register type searches, and
// the find box's search by the pick list's context and sort.

#include <utility>

#include <QApplication>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/PickListFind.h"
#include "finders/SelectionWindow.h"
#include "finders/TypedCode.h"
#include "items/TypedNames.h"
#include "items/core/ItemCaptions.h"
#include "items/core/ItemLookups.h"
#include "items/core/UseMeasures.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "recipes/frmItemRecipe.h"
#include "shell/core/Session.h"

namespace vesk::recipes {

namespace {

constexpr int selectedFindCharacters = 25;

} // namespace

void frmItemRecipe::connectEntryFields()
{
    const std::pair<QLineEdit*, const char*> numbers[] = {
        {txtRecipeUseConvert, "Use Units per Batch Unit"},
        {txtRecipeYield, "Yield %"},
        {txtRecipePrice, "Sale Price"},
        {txtRecipeScaler, "Scale By"},
        {txtPricingSalePrice, "Sale Price"},
        {txtPricingMax, "Maximum Cost %"},
        {txtPricingMin, "Minimum Cost %"},
        {txtPricingTarget, "Target Cost %"},
    };
    for (const auto& [number, caption] : numbers)
        ui::onFigureKeys(number, {QString::fromLatin1(caption), ui::FigureKind::Number});
    ui::onKeyUp(txtPOSRegType, [this](int&, int) { runHandler([this] { txtPOSRegType_KeyUp(); }); });
    // The boxes that take a row by its name are left by the focus follower, also as the window is left,
    // closed or stores the item: a text that names none keeps the window.
    ui::onLostFocus(txtRecipeUseUnit, [this] {
        runHandler([this] {
            if (hasCurrentItem())
                txtRecipeUseUnit_LostFocus();
        });
    });
    ui::onLostFocus(txtPOSRegType, [this] {
        runHandler([this] {
            if (hasCurrentItem())
                txtPOSRegType_LostFocus();
        });
    });
    ui::TextBox& find = fraPickListGrid->txtPickListFind();
    ui::onKeyDown(&find, [this](int& keyCode, int) {
        runHandler([this, keyCode] { txtPickListFind_KeyDown(keyCode); });
    });
    ui::onKeyUp(&find, [this](int& keyCode, int) {
        runHandler([this, keyCode] { txtPickListFind_KeyUp(keyCode); });
    });
    for (QWidget* field : std::initializer_list<QWidget*>{
             cboRecipeCostMethod, txtRecipeUseConvert, txtRecipeYield, txtRecipePrice, txtRecipeScaler,
             txtRecipePrep, txtPricingSalePrice, txtPricingMax, txtPricingMin, txtPricingTarget,
             txtPOSRegNumber, txtPOSRecordType, txtPOSRecordNumber, txtRecipeBatch, txtRecipeProductBatch,
             txtPricingSaleUnit, txtRecipeUseUnit, txtPOSRegType, &find})
        field->installEventFilter(this);
}

void frmItemRecipe::entryField_GotFocus(QWidget* field)
{
    if (field == &fraPickListGrid->txtPickListFind()) {
        txtPickListFind_GotFocus();
        return;
    }
    ShowFieldHelp(field == txtRecipeScaler ? QStringLiteral("txtRecipeScaleBy") : field->objectName());
    // The fields without a list grey the pick list out; it keeps serving the field that last set it.
    if (field == txtRecipeUseConvert || field == txtPricingSalePrice || field == txtPricingMax ||
        field == txtPricingMin || field == txtPricingTarget || field == txtPOSRegNumber ||
        field == txtPOSRecordType || field == txtPOSRecordNumber)
        DisablePickList();
}

void frmItemRecipe::entryField_LostFocus(QWidget* field)
{
    if (!hasCurrentItem())
        return;
    struct Default {
        QWidget* field;
        const char* text;
        void (frmItemRecipe::*then)();
    };
    const Default defaults[] = {{txtPricingMax, "40", &frmItemRecipe::RecalculatePricing},
                                {txtPricingMin, "20", &frmItemRecipe::RecalculatePricing},
                                {txtPricingTarget, "33", &frmItemRecipe::RecalculatePricing},
                                {txtPricingSalePrice, "0", &frmItemRecipe::RecalculatePricing},
                                {txtRecipePrice, "0", &frmItemRecipe::RecalculateRecipe},
                                {txtRecipeYield, "100", &frmItemRecipe::RecalculateRecipe},
                                {txtRecipeUseConvert, "1", nullptr}};
    for (const Default& entry : defaults) {
        if (entry.field != field)
            continue;
        if (numericValue(field) == 0)
            setEntryText(field, QString::fromLatin1(entry.text));
        if (entry.then)
            (this->*entry.then)();
        return;
    }
    if (field == txtPricingSaleUnit)
        RecalculatePricing();
    else if (field == txtRecipeBatch || field == txtRecipeProductBatch)
        RecalculateRecipe();
    else if (field == txtPOSRegNumber || field == txtPOSRecordType || field == txtPOSRecordNumber)
        setEntryText(field, vb::Trim(entryText(field)));
}

void frmItemRecipe::takeUseUnit(const db::Recordset& measure)
{
    const items::UseUnit unit = items::useUnitOf(measure);
    txtRecipeUseUnit->setText(unit.name);
    txtUseMeasureType->setText(measure.value(u"Measure Type").orIfNull(Value(QString())).toText());
    db::Recordset& item = datToolBarItem->recordset();
    item.edit();
    item.setValue(u"Ing Use Abbr", unit.abbreviation);
    item.setValue(u"Ing LCD-2-Use Conv", unit.lcdConversion);
}

void frmItemRecipe::storeUseUnit(const db::Recordset& measure)
{
    takeUseUnit(measure);
    datToolBarItem->storeRecord();
    RecalculateRecipe();
}

bool frmItemRecipe::takeTypedUseUnit()
{
    if (!txtRecipeUseUnit->isModified())
        return true;
    // The use unit is the item's: an emptied box shows the item's own again.
    const QString typed = vb::Trim(txtRecipeUseUnit->text());
    if (typed.isEmpty()) {
        datToolBarItem->showStored(txtRecipeUseUnit);
        return true;
    }
    const std::optional<db::Recordset> measure =
        items::namedMeasure(shell::session().dbCompany, typed, std::nullopt);
    if (!measure)
        return false;
    takeUseUnit(*measure);
    return true;
}

void frmItemRecipe::txtRecipeUseUnit_LostFocus()
{
    if (!txtRecipeUseUnit->isModified())
        return;
    const bool emptied = vb::Trim(txtRecipeUseUnit->text()).isEmpty();
    // A text that names no measure stays in the box for the user to mend or undo; the item keeps its use
    // unit, and the window is not left with the text.
    if (!finders::takeOrRefuse(namedBox(txtRecipeUseUnit)) || emptied)
        return;
    // The measure named goes into the item at once, as a choice in the pick list does.
    datToolBarItem->storeRecord();
    RecalculateRecipe();
}

void frmItemRecipe::txtPOSRegType_KeyUp()
{
    const QString typed = txtPOSRegType->text();
    db::Recordset& rows = fraPickListGrid->datPickList().recordset();
    if (typed.isEmpty() || !rows.isOpen() || !rows.hasField(u"Register Type"))
        return;
    rows.findFirst(QStringLiteral("[Register Type] Like ") + finders::QuoteSQLLike(typed));
    if (!rows.noMatch()) {
        vntLastRegTypeMatch = rows.value(u"Register Type").orIfNull(Value(QString())).toText();
    } else {
        ui::beep();
        rows.findFirst(QStringLiteral("[Register Type] Like ") + finders::QuoteSQLLike(vntLastRegTypeMatch));
    }
    fraPickListGrid->grdPickList().followRecordset();
}

bool frmItemRecipe::takeTypedPOSLink()
{
    if (!txtPOSRegType->isModified())
        return true;
    // The link is the item's: an emptied box shows the item's own again.
    const QString typed = vb::Trim(txtPOSRegType->text());
    if (typed.isEmpty()) {
        datToolBarItem->showStored(txtPOSRegType);
        return true;
    }
    db::Recordset links = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT [Register Type] FROM [POS Register Types] ORDER BY [Register Type]"),
        db::RecordsetType::Snapshot);
    if (!items::findNamedRow(links, {QStringLiteral("Register Type"), QString()}, typed))
        return false;
    const QString name = links.value(u"Register Type").orIfNull(Value(QString())).toText();
    if (name != txtPOSRegType->text())
        txtPOSRegType->setText(name);
    return true;
}

finders::NamedBox frmItemRecipe::namedBox(ui::TextBox* box)
{
    if (box == txtPOSRegType)
        return {box, [this] { return takeTypedPOSLink(); }, QStringLiteral("Unknown POS Link"),
                [this] {
                    return QStringLiteral(
                               "No POS link is named '%1' or has a name beginning with it.  Type a POS "
                               "link's name (Items > Supporting > POS Links lists them), or choose one in "
                               "the pick list.  The item's POS link stays as it was.")
                        .arg(vb::Trim(txtPOSRegType->text()));
                }};
    return {box, [this] { return takeTypedUseUnit(); }, QStringLiteral("Unknown Use Unit"),
            [this] {
                db::Database& company = shell::session().dbCompany;
                return items::unknownMeasureText(std::nullopt, vb::Trim(txtRecipeUseUnit->text()),
                                                 items::measureNames(company, std::nullopt),
                                                 QStringLiteral("use unit"));
            }};
}

void frmItemRecipe::txtPOSRegType_LostFocus()
{
    if (!txtPOSRegType->isModified())
        return;
    // Left for the pick list, the user is about to choose there; the link is decided as the pick list or
    // the window is left.
    if (const QWidget* next = QApplication::focusWidget();
        next && fraPickListGrid->isAncestorOf(next) && !vb::Trim(txtPOSRegType->text()).isEmpty()) {
        ui::deferLeaving(txtPOSRegType, fraPickListGrid);
        return;
    }
    // A text that names no link stays in the box for the user to mend or undo; the item keeps its link.
    finders::takeOrRefuse(namedBox(txtPOSRegType));
}

void frmItemRecipe::txtPickListFind_GotFocus()
{
    fraPickListGrid->txtPickListFind().setSelection(0, selectedFindCharacters);
}

void frmItemRecipe::txtPickListFind_KeyDown(int keyCode)
{
    // One row up or down; reaching either end, or pressing on past it, beeps.
    finders::stepWithArrowKey(fraPickListGrid->datPickList(), keyCode);
}

void frmItemRecipe::txtPickListFind_KeyUp(int keyCode)
{
    if (keyCode == ui::vbKeyUp || keyCode == ui::vbKeyDown)
        return;
    if (keyCode == ui::vbKeyReturn) {
        grdPickList_DblClick();
        return;
    }
    const QString field = findBoxField();
    if (!field.isEmpty())
        finders::FindInPickList(*fraPickListGrid, field);
}

QString frmItemRecipe::findBoxField() const
{
    const QString context = shell::session().strPickListContext;
    const int sort = fraPickListGrid->cboPickListSort().listIndex();
    if (context == u"txtNameName" || context == u"cmdRecipeAdd" || context == u"cmdRecipeInsert" ||
        context == u"cmdRecipeFind") {
        static const char* fields[] = {"[Item Name]",    "[Record Number]",    "[Report Class]",
                                       "[Stock Class]",  "[Product Class]",    "[Location]",
                                       "[Vendor ID]",    "[Period Type]",      "[Vendor Item Part No]",
                                       "[UPC Bar Code]", "[POS Record Number]"};
        return sort >= 0 && sort < 11 ? QString::fromLatin1(fields[sort]) : QString();
    }
    if (context == u"txtRecipeBatch" || context == u"txtRecipeProductBatch" ||
        context == u"txtRecipeUseUnit" || context == u"txtPricingSaleUnit" || context == u"grdRecipeMeasure")
        return QStringLiteral("[Unit Name]");
    if (context == u"grdRecipeClasses")
        return sort == 0   ? QStringLiteral("[Description]")
               : sort == 1 ? QStringLiteral("[Category]")
                           : QString();
    if (context == u"txtPOSRegType")
        return sort == 0   ? QStringLiteral("[Register Type]")
               : sort == 1 ? QStringLiteral("[Module]")
                           : QString();
    return {};
}

} // namespace vesk::recipes

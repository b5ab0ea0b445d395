// The item main window's boxes where a measure or the period type is typed by its name: the use units,
// the measures of the use quantities, the container weights' measure and the period type. Each takes the
// row its text names (items/TypedNames) as it is left and again as the item is stored; a text that names
// none stays in the box, is told, and the item is not left with it.

#include <QLabel>

#include "finders/FinderPanel.h"
#include "items/TypedNames.h"
#include "items/core/ItemCaptions.h"
#include "items/core/ItemFinderLayouts.h"
#include "items/core/ItemLookups.h"
#include "items/core/UseMeasures.h"
#include "items/frmItemMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Text.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::items {

namespace {

QString textOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

std::optional<UseMeasure> kindOf(const QWidget* box)
{
    const std::optional<QString> letter = measureTypeOfField(box->objectName());
    return letter ? measureOfLetter(*letter) : std::nullopt;
}

} // namespace

std::vector<ui::TextBox*> frmItemMain::measureBoxes() const
{
    return {txtConverUse,          txtConverUseUnit1,    txtConverUseUnit2, txtConverUseVol,
            txtConverVolUseUnit1,  txtConverVolUseUnit2, txtConverUseUnit,  txtConverUnitUseUnit1,
            txtConverUnitUseUnit2, txtConverFullUnits};
}

QLabel* frmItemMain::useUnitCaptionOf(const QWidget* box) const
{
    return box == txtConverUse       ? lblConverWUse
           : box == txtConverUseVol  ? lblConverVUse
           : box == txtConverUseUnit ? lblConverUUse
                                     : nullptr;
}

void frmItemMain::takeMeasure(ui::TextBox* box, const db::Recordset& measure)
{
    box->setText(textOf(measure.value(u"Unit Name")));
    if (useUnitCaptionOf(box)) {
        txtLCDAbbr->setText(textOf(measure.value(u"Unit Abbr")));
        const Value conversion =
            lcdConversionInItemUnits(measure.value(u"LCD Conversion"), measure.value(u"LCD Unit Abbr"));
        txtlcd2use->setText(conversion.isNull() ? QString() : vb::numberText(conversion.toDouble()));
    }
}

void frmItemMain::measureShown(ui::TextBox* box)
{
    if (box == txtConverFullUnits) {
        fraConverEmptyUnits->setText(txtConverFullUnits->text());
        return;
    }
    if (QLabel* caption = useUnitCaptionOf(box)) {
        caption->setText(box->text());
        FillDisplayUnitList();
    } else {
        CalculateLcdPerStock();
    }
    RecalculateItemCosts();
}

frmItemMain::MeasureTaken frmItemMain::takeNamedMeasure(ui::TextBox* box)
{
    // Only what the user typed: a name the window wrote (a measure system's units, which may be of
    // another kind) or the item was stored with is the window's (useUnitIsKnown). An empty box is a
    // measure not set, which the item may have.
    if (!box->isModified() || vb::Trim(box->text()).isEmpty())
        return MeasureTaken::AsShown;
    const std::optional<db::Recordset> measure =
        namedMeasure(shell::session().dbCompany, box->text(), kindOf(box));
    if (!measure)
        return MeasureTaken::Refused;
    if (textOf(measure->value(u"Unit Name")) == box->text())
        return MeasureTaken::AsShown;
    takeMeasure(box, *measure);
    return MeasureTaken::Taken;
}

void frmItemMain::refuseMeasure(ui::TextBox* box)
{
    const std::optional<UseMeasure> kind = kindOf(box);
    ui::beep();
    ui::msgBox(
        unknownMeasureText(kind, box->text(), measureNames(shell::session().dbCompany, kind), QString()),
        ui::Buttons::OK, ui::Icon::Exclamation,
        useUnitCaptionOf(box) ? QStringLiteral("Unknown Use Unit") : QStringLiteral("Unknown Measure"));
}

void frmItemMain::measureBox_LostFocus(ui::TextBox* box)
{
    if (useUnitCaptionOf(box)) {
        FillDisplayUnitList();
        ShowUnitsPerStockCaptions();
    }
    // A text that names no measure stays in the box for the user to mend or undo; the item keeps the
    // measure it had and is not left with the text (measureBoxesNameMeasures).
    if (takeNamedMeasure(box) == MeasureTaken::Refused)
        refuseMeasure(box);
    else
        measureShown(box);
}

bool frmItemMain::measureBoxesNameMeasures()
{
    for (ui::TextBox* box : measureBoxes()) {
        switch (takeNamedMeasure(box)) {
        case MeasureTaken::AsShown:
            break;
        case MeasureTaken::Taken:
            measureShown(box);
            break;
        case MeasureTaken::Refused:
            refuseMeasure(box);
            return false;
        }
    }
    return true;
}

bool frmItemMain::takePeriodType()
{
    if (!txtClassesPeriod->isModified())
        return true;
    // An emptied box gives back the period type the item holds (a new item's none): an empty name is
    // no period type.
    if (vb::Trim(txtClassesPeriod->text()).isEmpty()) {
        datToolBarItem->showStored(txtClassesPeriod);
    } else if (const std::optional<QString> name =
                   namedPeriodType(shell::session().dbCompany, txtClassesPeriod->text())) {
        if (*name != txtClassesPeriod->text())
            txtClassesPeriod->setText(*name);
    } else {
        return false;
    }
    lblPurchLastUse->setText(lastUseCaption(txtClassesPeriod->text()));
    return true;
}

void frmItemMain::txtClassesPeriod_LostFocus()
{
    if (hasCurrentItem())
        periodTypeIsNamed();
}

bool frmItemMain::periodTypeIsNamed()
{
    // A text that names no period type stays in the box for the user to mend or undo; the item keeps
    // its period type and is not left with the text.
    if (takePeriodType())
        return true;
    ui::beep();
    ui::msgBox(unknownPeriodTypeText(txtClassesPeriod->text(), periodTypeNames(shell::session().dbCompany)),
               ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Unknown Period Type"));
    return false;
}

} // namespace vesk::items

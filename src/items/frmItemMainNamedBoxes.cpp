// The item main window's boxes where a measure or the period type is typed by its name: the use units,
// the measures of the use quantities, the container weights' measure and the period type. Each takes the
// row its text names (items/TypedNames) as it is left and again as the item is stored; a text that names
// none stays in the box, is told, and the item, and a window left, closed or storing with the focus in the
// box, is not left with it.

#include <QLabel>

#include "finders/FinderPanel.h"
#include "finders/TypedCode.h"
#include "items/TypedNames.h"
#include "items/core/ItemCaptions.h"
#include "items/core/ItemFinderLayouts.h"
#include "items/core/ItemLookups.h"
#include "items/core/ItemTypes.h"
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

// The LCD units per use unit as the item's box shows them; empty for a measure without a conversion.
QString conversionText(const UseUnit& unit)
{
    return unit.lcdConversion.isNull() ? QString() : vb::numberText(unit.lcdConversion.toDouble());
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

ui::TextBox* frmItemMain::ownUseUnitBox()
{
    const std::optional<UseMeasure> measure = measureOfLetter(txtMeasureWVU->text());
    if (!measure || !usesMeasures(itemType()))
        return nullptr;
    return *measure == UseMeasure::Weight   ? txtConverUse
           : *measure == UseMeasure::Volume ? txtConverUseVol
                                            : txtConverUseUnit;
}

void frmItemMain::takeMeasure(ui::TextBox* box, const db::Recordset& measure)
{
    const UseUnit unit = useUnitOf(measure);
    box->setText(unit.name);
    if (useUnitCaptionOf(box)) {
        txtLCDAbbr->setText(textOf(unit.abbreviation));
        txtlcd2use->setText(conversionText(unit));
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

void frmItemMain::measureChosen(ui::TextBox* box)
{
    // A use unit's captions and display units follow it in measureShown (the units per stock captions
    // name the measure and the stock unit, which a use unit leaves as they are).
    measureShown(box);
    if (box == txtConverFullUnits)
        ShowContainerWeights();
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
    // Named in any form, by its whole name too, the measure is taken as a choice in the pick list takes
    // it: a use unit's abbreviation and conversion go with its name.
    takeMeasure(box, *measure);
    return MeasureTaken::Taken;
}

finders::NamedBox frmItemMain::namedBox(ui::TextBox* box)
{
    if (box == txtClassesPeriod)
        return {box, [this] { return takePeriodType(); }, QStringLiteral("Unknown Period Type"),
                [this] {
                    return unknownPeriodTypeText(txtClassesPeriod->text(),
                                                 periodTypeNames(shell::session().dbCompany));
                }};
    return {box,
            [this, box] {
                const MeasureTaken taken = takeNamedMeasure(box);
                if (taken == MeasureTaken::Taken)
                    measureChosen(box);
                return taken != MeasureTaken::Refused;
            },
            useUnitCaptionOf(box) ? QStringLiteral("Unknown Use Unit") : QStringLiteral("Unknown Measure"),
            [box] {
                const std::optional<UseMeasure> kind = kindOf(box);
                return unknownMeasureText(kind, box->text(), measureNames(shell::session().dbCompany, kind),
                                          QString());
            }};
}

void frmItemMain::measureBox_LostFocus(ui::TextBox* box)
{
    if (useUnitCaptionOf(box)) {
        FillDisplayUnitList();
        ShowUnitsPerStockCaptions();
    }
    // A text that names no measure stays in the box for the user to mend or undo; the item keeps the
    // measure it had and is not left with the text (measureBoxesNameMeasures): a window left, closed or
    // storing with the focus here stays, told once. A box passed through or emptied shows what it holds.
    const bool typed = box->isModified() && !vb::Trim(box->text()).isEmpty();
    if (finders::takeOrRefuse(namedBox(box)) && !typed)
        measureShown(box);
}

bool frmItemMain::measureBoxesNameMeasures()
{
    std::vector<finders::NamedBox> boxes;
    for (ui::TextBox* box : measureBoxes())
        boxes.push_back(namedBox(box));
    return finders::everyBoxTakesItsText(boxes);
}

void frmItemMain::followOwnUseUnit()
{
    // The use unit of the item's own measure gives the item its abbreviation and its LCD units per use
    // unit, whichever way its name came into the box: recipes cost a line of the item, and sales and
    // production deplete it, by that conversion. An item stored with changes never keeps a conversion
    // missing, or left from another use unit.
    const ui::TextBox* box = ownUseUnitBox();
    if (!box || !datToolBarItem->anyDataChanged())
        return;
    const std::optional<UseUnit> unit = useUnitNamed(shell::session().dbCompany, box->text());
    if (!unit)
        return;
    const QString abbreviation = textOf(unit->abbreviation);
    if (txtLCDAbbr->text() != abbreviation)
        txtLCDAbbr->setText(abbreviation);
    const QString conversion = conversionText(*unit);
    if (unit->lcdConversion.isNull() ? !txtlcd2use->text().isEmpty()
                                     : numericValue(txtlcd2use) != vb::Val(conversion))
        txtlcd2use->setText(conversion);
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
    return finders::takeOrRefuse(namedBox(txtClassesPeriod));
}

} // namespace vesk::items

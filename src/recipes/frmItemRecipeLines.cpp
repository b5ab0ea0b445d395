// The recipe window's line commands: add and insert mode.

#include <QPushButton>

#include "finders/FinderPanel.h"
#include "finders/FinderWindow.h"
#include "finders/PickListSortCombo.h"
#include "platform/runtime/Conversions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "recipes/frmItemRecipe.h"
#include "shell/core/Session.h"

namespace vesk::recipes {

namespace {

const QString itemNameContext = QStringLiteral("txtNameName");

} // namespace

bool frmItemRecipe::allowsIngredients()
{
    const int type = cboItemType->listIndex();
    if (type >= 2 && type <= 4)
        return true;
    ui::beep();
    ui::msgBox(
        QStringLiteral("Change the Item Type to 'For-Sale Menu Item' or either 'Batch' type before adding "
                       "ingredients."),
        ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Illegal Ingredient Change"));
    return false;
}

void frmItemRecipe::cmdRecipeAdd_Click()
{
    ShowFieldHelp(QStringLiteral("cmdRecipeAdd"));
    if (!allowsIngredients())
        return;
    shell::session().strPickListContext = QStringLiteral("cmdRecipeAdd");
    finders::FillPickListSortCombo(*fraPickListGrid, finders::FinderWindow::ItemRecipe, itemNameContext);
    cmdRecipeCancelAdd->setText(QStringLiteral("Cancel &Add Mode"));
    cmdRecipeCancelAdd->show();
}

void frmItemRecipe::cmdRecipeInsert_Click()
{
    if (!allowsIngredients())
        return;
    shell::session().strPickListContext = QStringLiteral("cmdRecipeInsert");
    blnPickListOnly = true;
    finders::FillPickListSortCombo(*fraPickListGrid, finders::FinderWindow::ItemRecipe, itemNameContext);
    cmdRecipeCancelAdd->setText(QStringLiteral("Cancel &Insert Mode"));
    cmdRecipeCancelAdd->show();
}

void frmItemRecipe::cmdRecipeCancelAdd_Click()
{
    cmdRecipeCancelAdd->hide();
    shell::session().strPickListContext = itemNameContext;
    finders::FillPickListSortCombo(*fraPickListGrid, finders::FinderWindow::ItemRecipe, itemNameContext);
}

void frmItemRecipe::cmdRecipeScaleBigger_Click()
{
    ShowFieldHelp(QStringLiteral("cmdRecipeBigger"));
    scaleBy(QStringLiteral("Bigger"));
}

void frmItemRecipe::cmdRecipeScaleSmaller_Click()
{
    ShowFieldHelp(QStringLiteral("cmdRecipeSmaller"));
    scaleBy(QStringLiteral("Smaller"));
}

void frmItemRecipe::scaleBy(const QString& direction)
{
    const double factor = vb::Val(txtRecipeScaler->text());
    // A factor of 0 or less would store quantities of nothing or below nothing: only a beep.
    if (factor <= 0 || lngRecipeLineCount == 0) {
        ui::beep();
        return;
    }
    ScaleRecipeLines(direction, factor);
}

void frmItemRecipe::cmdRecipeClassesAdd_Click()
{
    grdRecipeClasses_GotFocus();
}

} // namespace vesk::recipes

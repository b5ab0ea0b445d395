// The recipe window's line commands: add and insert mode.

#include <algorithm>

#include <QLabel>
#include <QPushButton>

#include "finders/FinderPanel.h"
#include "finders/FinderWindow.h"
#include "finders/PickListSortCombo.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "recipes/frmItemRecipe.h"
#include "shell/core/Session.h"

namespace vesk::recipes {

namespace {

// The finder's ordinary context. Cancelling add or insert mode returns to it, and both modes fill
// the sort choices for it as well.
const QString itemNameContext = QStringLiteral("txtNameName");

} // namespace

// Guards both add and insert mode. List positions 2 to 4 are the types that may hold ingredients;
// with any other position the user is told why, and the caller only has to return.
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
    // The session's context records what the finder is being used for, so it is set only after the
    // item type has passed the check.
    shell::session().strPickListContext = QStringLiteral("cmdRecipeAdd");
    finders::FillPickListSortCombo(*fraPickListGrid, finders::FinderWindow::ItemRecipe, itemNameContext);
    cmdRecipeCancelAdd->setText(QStringLiteral("Cancel &Add Mode"));
    cmdRecipeCancelAdd->show();
    // The ingredient is found by typing its name: the keys go to the finder's search box at once.
    fraPickListGrid->txtPickListFind().setFocus();
}

void frmItemRecipe::cmdRecipeInsert_Click()
{
    if (!allowsIngredients())
        return;
    // Insert mode takes the same steps as add mode under its own context, and sets blnPickListOnly
    // as well.
    shell::session().strPickListContext = QStringLiteral("cmdRecipeInsert");
    blnPickListOnly = true;
    finders::FillPickListSortCombo(*fraPickListGrid, finders::FinderWindow::ItemRecipe, itemNameContext);
    cmdRecipeCancelAdd->setText(QStringLiteral("Cancel &Insert Mode"));
    cmdRecipeCancelAdd->show();
    fraPickListGrid->txtPickListFind().setFocus();
}

void frmItemRecipe::cmdRecipeCancelAdd_Click()
{
    cmdRecipeCancelAdd->hide();
    shell::session().strPickListContext = itemNameContext;
    finders::FillPickListSortCombo(*fraPickListGrid, finders::FinderWindow::ItemRecipe, itemNameContext);
}

void frmItemRecipe::cmdRecipeScaleBigger_Click()
{
    // The help topics are named without the "Scale" that is in the button's name; the same goes
    // for Smaller.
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
    // Val gives 0 for an empty box or for text that doesn't start with a number, so both end in
    // the beep below.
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

namespace vesk::recipes {

void frmItemRecipe::cmdRecipeDelete_Click()
{
    DeleteIngredientLine();
}

void frmItemRecipe::DeleteIngredientLine()
{
    // The open recordset may still hold another item's lines. Its name is the SQL it was opened
    // with, so a difference from the current item's SQL means it must be reopened.
    if (!rsRecipeLines.isOpen() || rsRecipeLines.name() != recipeLinesSql())
        openRecipeLines();
    if (rsRecipeLines.recordCount() == 0 || !findCurrentLine()) {
        ui::beep();
        return;
    }
    ui::beep();
    // No is the default button, so pressing Enter by habit deletes nothing.
    if (ui::msgBox(QStringLiteral("Are you sure you want to remove the '") + grdRecipe->columnText(0) +
                       QStringLiteral("' ingredient line?"),
                   ui::Buttons::YesNo, ui::Icon::Critical, QStringLiteral("Ingredient Line Deletion"),
                   ui::DefaultButton::Second) != ui::Answer::Yes)
        return;
    // Read before the lines are reloaded. Deleting row 4 of five lines leaves four, and min(4, 3)
    // selects row 3; after deleting row 1, row 1 is the line that followed.
    const int row = grdRecipe->currentRow();
    rsRecipeLines.deleteRecord();
    openRecipeLines();
    // A recipe left without lines is recalculated as well: its totals and costs become 0.
    RecalculateRecipe();
    // The grid stands on a line that is there: the one after the deleted line, or the new last line.
    if (lngRecipeLineCount > 0)
        grdRecipe->setCurrentRow(std::min(row, int(lngRecipeLineCount) - 1));
    showLineCaption();
}

void frmItemRecipe::cmdRecipeUp_Click()
{
    ShowFieldHelp(QStringLiteral("cmdRecipeUp"));
    moveLine(-1);
}

void frmItemRecipe::cmdRecipeDown_Click()
{
    ShowFieldHelp(QStringLiteral("cmdRecipeDown"));
    moveLine(1);
}

// Swaps the line numbers of the selected line and its neighbour, above for -1 and below for 1. The
// scan finds the selected line's place, counted from 0, and the number of lines.
void frmItemRecipe::moveLine(int step)
{
    if (!rsRecipeLines.isOpen() || rsRecipeLines.name() != recipeLinesSql())
        openRecipeLines();
    const QString item = gridItemNumber();
    int place = -1;
    int count = 0;
    for (rsRecipeLines.moveFirst(); !rsRecipeLines.eof(); rsRecipeLines.moveNext(), ++count)
        if (rsRecipeLines.value(u"Item Record Number").toText() == item)
            place = count;
    const int target = place + step;
    // The test on place is needed by itself: a line not found is -1, and a step of 1 would make
    // that a valid target of 0.
    if (place < 0 || target < 0 || target >= count) {
        ui::beep();
        return;
    }
    // The scan left the recordset past its last line, so it has to be put back on the selected one
    // before anything is read.
    findCurrentLine();
    const QByteArray selected = rsRecipeLines.bookmark();
    const Value selectedNumber = rsRecipeLines.value(u"Line Number");
    if (step < 0)
        rsRecipeLines.movePrevious();
    else
        rsRecipeLines.moveNext();
    const QByteArray neighbour = rsRecipeLines.bookmark();
    const Value neighbourNumber = rsRecipeLines.value(u"Line Number");
    auto renumber = [this](const QByteArray& line, const Value& number) {
        rsRecipeLines.setBookmark(line);
        rsRecipeLines.edit();
        rsRecipeLines.setValue(u"Line Number", number);
        rsRecipeLines.update();
    };
    {
        db::Transaction transaction(shell::session().dbCompany);
        renumber(neighbour, Value(qint32(0)));
        renumber(selected, neighbourNumber);
        renumber(neighbour, selectedNumber);
        transaction.commit();
    }
    openRecipeLines();
    RecalculateRecipe();
    // Selected last, after the reload, so the selection follows the moved line.
    grdRecipe->setCurrentRow(target);
}

void frmItemRecipe::cmdRecipeFind_Click()
{
    ShowFieldHelp(QStringLiteral("cmdRecipeFind"));
    if (lngRecipeLineCount == 0) {
        ui::beep();
        return;
    }
    shell::session().strPickListContext = QStringLiteral("cmdRecipeFind");
    fillSortCombo({QStringLiteral("Name"), QStringLiteral("Item Number")},
                  QStringLiteral("25.cboRecipeFind"));
}

void frmItemRecipe::cmdRecipeClassesRemove_Click()
{
    ShowFieldHelp(QStringLiteral("grdRecipeClasses"));
    // This snapshot only tells whether the item has additional classes; the deletion works on the
    // grid's own recordset, which must be open and standing on a row.
    db::Recordset classes = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM [RecipeAdditionalClassesQuery] WHERE [Item Number] = ") +
            itemNumberText(),
        db::RecordsetType::Snapshot);
    ui::beep();
    db::Recordset& shown = datRecipeClasses->recordset();
    if (classes.eof() || !shown.isOpen() || shown.bof() || shown.eof())
        return;
    shown.deleteRecord();
    grdRecipeClasses->refresh();
}

} // namespace vesk::recipes

#pragma once

#include <QString>

#include "finders/FinderWindow.h"

// Opening the item and list finders in the sort the user chose last time.
namespace vesk::finders {

class FinderPanel;

// Fills the finder's cboPickListSort, in `window`, for what the finder serves and
// selects the remembered sort; selecting runs the combo's Click, which builds the finder. Contexts:
// "txtNameName" the item sorts (remembered per window: 22, 24, 25, 26 ".cboPickListSortName",
// "36.cmdLineAdd"); "Form_Activate", "txtListTitle", "txtListID", "txtListDate", "VSIndex" the list
// sorts ("36.cboPickListSortTitle"); "List Models" the list sorts ("71.cboPickListSortTitle"). A sort
// that is not remembered, or no longer one of the entries, selects the first entry. Any other
// context leaves the combo alone. The entry settings are left on the row read.
void FillPickListSortCombo(FinderPanel& finder, FinderWindow window, const QString& varContext);

} // namespace vesk::finders

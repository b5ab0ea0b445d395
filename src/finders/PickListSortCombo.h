#pragma once

#include <QString>

// Opening the item and list finders in the sort the user chose last time.
namespace vesk::finders {

// Fills the cboPickListSort of the open window with this caption for what the finder serves and
// selects the remembered sort; selecting runs the combo's Click, which builds the finder. Contexts:
// "txtNameName" the item sorts (remembered per window: 22, 24, 25, 26 ".cboPickListSortName",
// "36.cmdLineAdd"); "Form_Activate", "txtListTitle", "txtListID", "txtListDate", "VSIndex" the list
// sorts ("36.cboPickListSortTitle"); "List Models" the list sorts ("71.cboPickListSortTitle"). A sort
// that is not remembered, or no longer one of the entries, selects the first entry. Any other
// context leaves the combo alone. The entry settings are left on the row read; no window of the
// caption raises 9.
void FillPickListSortCombo(const QString& varWindowCaption, const QString& varContext);

} // namespace vesk::finders

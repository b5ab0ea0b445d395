#pragma once

#include <QString>

// The item finder of the item windows and of the list processing window.
namespace vesk::finders {

// Builds the item finder of the open window with this caption ("Item Main Window", "Item Recipe
// Window", "Item Statistics Window", "Item Extras Window", "List Processing Window") in the sort its
// cboPickListSort shows: the item query of the window (for the list window restricted to the items
// the list type `varListType` admits) ordered by the sort, kept in the session's rsItemList (reopened
// only when the query text changes), bound to datPickList, grdPickList laid out for the sort and
// lblPickListFind captioned.
//
// `varFirstLoad` True (the window loads or reloads its items): an empty item file first gets one item
// "Created m/d/yyyy", and the item windows' datToolBarItem starts on the first item (the statistics
// and extras windows share rsItemList itself). False: the window stays on its current item (the
// caption of fraItemNumber): a pending edit is saved, datToolBarItem is rebound only when the query
// changed and `varSkipDataControl` is False, and the finder moves to that item; every error from there
// on is passed over, as the finder must never stop the window. The call ends with `varFirstLoad` False;
// without a sort chosen it builds nothing. Errors of a first load reach the caller with the flag kept.
void SetItemPickList(const QString& varWindowCaption, bool varSkipDataControl, bool& varFirstLoad,
                     const QString& varListType);

} // namespace vesk::finders

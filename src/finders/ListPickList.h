#pragma once

#include <QString>

// The worklist finder of the list processing window and of New List Options.
namespace vesk::finders {

// Builds the list finder of the open window with this caption ("List Processing Window" or "New List
// Options") in the sort `varSortIndex` (0 to 4; another index builds nothing): datPickList on every
// list header with its type, report class, customer and transfer locations, grdPickList laid out for
// the sort, lblPickListFind captioned.
//
// The list processing window's datListHeaders shows the same lists (the session's rsListHeaders is
// reopened only when the text changes) and comes back to the list it stood on, unless
// `varSkipHeaderReload` leaves it alone for this one call (the flag is cleared) or the window is still
// loading (`varWindowLoading`, cleared here: there is no list to come back to). No lists at all leave
// both data controls open and empty. New List Options comes back to the model list its lblModelID
// names, whatever the sort. Errors reach the caller.
void SetListPickList(const QString& varWindowCaption, int varSortIndex, bool& varSkipHeaderReload,
                     bool& varWindowLoading);

} // namespace vesk::finders

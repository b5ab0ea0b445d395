#pragma once

#include <QString>

#include "finders/FinderWindow.h"

namespace vesk::ui {
class DataControl;
}

// The worklist finder of the list processing window and of New List Options.
namespace vesk::finders {

class FinderPanel;

// What a window asks of the list finder.
struct ListPickListRequest {
    FinderWindow window = FinderWindow::ListProcessing; // or NewListOptions
    int sortIndex = 0;
    // The list processing window's datListHeaders.
    ui::DataControl* listHeaders = nullptr;
    // New List Options: the List Counter of the model list (its lblModelID), to come back to.
    QString modelList{};
    // The list processing window's flags: leave the header data control alone for this one call, and
    // the window is still loading. SetListPickList clears each when it has acted on it.
    bool* skipHeaderReload = nullptr;
    bool* windowLoading = nullptr;
};

// Builds the list finder in the sort `sortIndex` (0 to 4; another index builds nothing): datPickList
// on every list header with its type, report class, customer and transfer locations, grdPickList laid
// out for the sort, lblPickListFind captioned.
//
// The list processing window's datListHeaders shows the same lists (the session's rsListHeaders is
// reopened only when the text changes) and comes back to the list it stood on, unless the header
// reload is skipped for this call or the window is still loading (there is no list to come back to).
// No lists at all leave both data controls open and empty. New List Options comes back to its model
// list, whatever the sort. Errors reach the caller.
void SetListPickList(FinderPanel& finder, const ListPickListRequest& request);

} // namespace vesk::finders

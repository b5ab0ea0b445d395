#pragma once

#include <QString>

#include "finders/FinderWindow.h"

namespace vesk::ui {
class DataControl;
}

// The item finder of the item windows and of the list processing window.
namespace vesk::finders {

class FinderPanel;

// What a window asks of the item finder.
struct ItemPickListRequest {
    FinderWindow window = FinderWindow::ItemMain;
    // The item windows' datToolBarItem, whose current record is the item the window shows.
    ui::DataControl* toolBarItem = nullptr;
    // The Record Number the window shows (its fraItemNumber), as text: where a later call stays.
    QString currentItem{};
    // The window loads or reloads its items (see SetItemPickList).
    bool firstLoad = false;
    // Re-sort the finder only: the window's datToolBarItem keeps its records.
    bool skipDataControl = false;
    // The list processing window: the list type whose items the finder admits.
    QString listType{};
};

// Builds the window's item finder in the sort its cboPickListSort shows: the item query of the window
// (for the list window restricted to the items the list type admits) ordered by the sort, kept in the
// session's rsItemList (reopened only when the query text changes), bound to datPickList, grdPickList
// laid out for the sort and lblPickListFind captioned.
//
// A first load: an empty item file first gets one item "Created m/d/yyyy", and the item windows'
// datToolBarItem starts on the first item (the statistics and extras windows share rsItemList
// itself); its errors reach the caller. Otherwise the window stays on its current item: a pending
// edit is saved, datToolBarItem is rebound only when the query changed, the data control is not
// skipped and the window's save rules let the entries typed on the item be stored (kept by them, the
// item stays bound as it was, entries and all), and the finder moves to that item; every error from there on
// is passed over, as the finder must never stop the window. Without a sort chosen it builds nothing. The
// window's own flag of a first load ends with the call (the caller clears it).
void SetItemPickList(FinderPanel& finder, const ItemPickListRequest& request);

} // namespace vesk::finders

#pragma once

#include <QString>

namespace vesk::ui {
class DataControl;
}

// How the item windows hand their item to each other and open the windows that edit their tables.
namespace vesk::items {

// The item windows' switch: stores the window's current item through its save rules, then opens the
// window `caption` ("Item Recipe Window", "Item Statistics Window", "Item Extras Window", "New Item
// Options", "Item Main Window") on that item, with `callerTag` (the leaving window's form name) as the
// caller. The leaving window stays open behind it. A window not in this version gets the opener's
// not-available message. An item the save rules keep (they have told the user why) is not handed over:
// false. Errors of the store reach the caller.
bool SwitchItemWindow(ui::DataControl& toolBarItem, const QString& caption, const QString& callerTag);
// The opening half of the switch alone: the window `caption` on the current item of `toolBarItem`, with
// `callerTag` as the caller; nothing is stored. Nothing happens without a current item.
void OpenItemWindowOnCurrentItem(ui::DataControl& toolBarItem, const QString& caption,
                                 const QString& callerTag);

// Opens the supporting-files window on the tab `tab`, positioned on the row whose code begins with
// `lookupValue`: the window takes the code in its lblCallingItem and `callerTag` in its Tag before the
// window opener shows it on the tab.
void OpenSupportingTable(const QString& lookupValue, int tab, const QString& callerTag);

} // namespace vesk::items

#pragma once

#include <functional>

#include <QString>

#include "finders/FinderWindow.h"
#include "items/PickListHandling.h"
#include "shell/WindowSizing.h"

class QLabel;

namespace vesk::ui {
class DataControl;
class Form;
class TextBox;
} // namespace vesk::ui

namespace vesk::finders {
class FinderPanel;
}

namespace vesk::items {

// The finder's width at the design width, and widened by its View button, in twips.
constexpr int itemFinderNarrowWidth = 1815;
constexpr int itemFinderWideWidth = 8775;

// The life an item window on the shared item list leads, with the item list in its finder: loading,
// the hand-over between the item windows when it is activated and left, storing and deleting its item,
// and the width of its finder. The window builds it on its parts when it needs it; the handlers stay
// the window's, behind its guard.
//
// Hand-over: an opener writes the item's Record Number into the calling-item label and its own form name
// into the Tag, then shows the window; the item list's next rebuild moves to that item and empties the
// Tag. Left for another window, the window remembers its item under its own name and returns to it.
struct ItemWindowLife {
    ui::Form& window;
    const QString& formName; // the window's form name: its Tag while it is left for another window
    shell::DesignSize designSize;
    ui::DataControl& toolBarItem;
    finders::FinderPanel& pickList;
    PickListButtons pickListButtons;
    QLabel& callingItem; // lblCallingItem: the item handed over, or the item left
    QLabel& itemNumber;  // fraItemNumber: the item shown
    ui::TextBox& nameField;
    bool& formLoading; // blnFormLoading
    int& widthGrowth;  // the width beyond the design width, in twips
    std::function<void(bool firstLoad)> buildItemList;
    std::function<void()> nameField_GotFocus;

    // Sizes the window and shows the item list of `finder` on its first item.
    void load(finders::FinderWindow finder);
    void activate();
    // Remembers the item and stores it.
    void deactivate();
    // Stores what the user changed; a record shown and not changed stays as it is.
    void storeItem();
    // Deletes the current item after the user's yes and stands on the item before it.
    void deleteItem();
    void returnToItem(const QString& number);

    // The finder's View button: widens the finder, or narrows it again.
    void toggleFinderWidth();
    void narrowFinder();
    void enableFinder();
    void disableFinder();
};

} // namespace vesk::items

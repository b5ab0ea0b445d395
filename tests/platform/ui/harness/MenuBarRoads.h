#pragma once

#include <QString>

class QMainWindow;

// The main window's menu bar taking the keyboard from the window the user types in, and giving it back, with
// the window system's own keys and clicks (RealDisplay.h).
namespace vesk::ui::testing {

// A click on a menu's title, F10, a menu's Alt+letter (one no control of the active window takes), Alt
// pressed and released alone.
enum class MenuRoad { Click, F10, AltLetter, AltAlone };
inline constexpr MenuRoad menuRoads[] = {MenuRoad::Click, MenuRoad::F10, MenuRoad::AltLetter,
                                         MenuRoad::AltAlone};
const char* menuRoadName(MenuRoad road);

// Gives the test's main window the program's menus ("&Start" to "&Help", an entry each, and the Window menu's
// "&Close All", which unloads every window) and the menu bar's keys (F10, Alt alone).
void giveMenus(QMainWindow& main);
// Clicks the menu's title, then its entry.
void realMenuCommand(QMainWindow& main, const QString& menu, const QString& entry);
// Clicks an entry that stands on the menu bar itself (the program's "&Exit").
void realMenuBarEntry(QMainWindow& main, const QString& entry);

struct MenuRoadTaken {
    // The road's key or click dropped a menu down (the Alt road never does).
    bool menuDroppedDown = false;
    // Once the menu closed by Escape (at once, on the Alt road), the menu bar had the keyboard...
    bool barHeldTheKeys = false;
    // ...and looked other than it did before: its title drawn highlighted.
    bool barShowedItHeldThem = false;
    // A place of the window has the keyboard again.
    bool keysBack = false;
};
// Takes the road up to the bar holding the keys: every menu dropped down is closed by Escape, the bar's title
// left highlighted. `keysBack` tells nothing yet.
MenuRoadTaken realMenuHold(MenuRoad road, QMainWindow& main);
// Takes the road: the bar takes the keys as realMenuHold leaves it, and gives them back by Escape (by Alt
// again on the Alt road).
MenuRoadTaken realMenuAndBack(MenuRoad road, QMainWindow& main);

} // namespace vesk::ui::testing

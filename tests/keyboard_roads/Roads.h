#pragma once

#include <string>

class KeyboardRoadsTest;

// The roads by which the keyboard leaves the window the user types in and comes back, taken with the window
// system's own keys and clicks.
namespace keyboard_roads {

class OpenPlace;
struct Place;
struct Typing;

enum class Road {
    // The main window's menu bar takes the keys and gives them back (MenuBarRoads.h).
    MenuTitleClickedAndEscape,
    F10AndEscape,
    AltAloneTwice,
    AltLetterAndEscape,
    // The menu bar holds the keys (its menu closed by Escape, or Alt alone), then Alt+Tab to another program
    // and back: the hold ends as the program loses the keyboard.
    MenuTitleClickedThenAltTab,
    F10ThenAltTab,
    AltAloneThenAltTab,
    AltLetterThenAltTab,
    // Another program meanwhile.
    AltTabAwayAndBack,
    ClickOnAnotherProgramBackByTheTitleBar,
    // Another window of the program, open before the user began typing: its title bar, then the window's.
    WindowAlreadyOpenBackByTheTitleBars,
    // Another window opened from the main menu (the place's MenuWindow), and back by the window's title bar,
    // a
    // click into the place, the other window's close box, or its button that gives way.
    MenuWindowBackByTheTitleBar,
    MenuWindowBackByAClickIntoThePlace,
    MenuWindowBackByItsCloseBox,
    MenuWindowBackByItsButton,
    // The program's Exit on the menu bar asks whether to exit; Return answers Cancel.
    MessageBoxAnswered,
    // The main window minimized and shown again from the desktop.
    MainWindowMinimizedAndShown,
};

inline constexpr Road everyRoad[] = {
    Road::MenuTitleClickedAndEscape,
    Road::F10AndEscape,
    Road::AltAloneTwice,
    Road::AltLetterAndEscape,
    Road::MenuTitleClickedThenAltTab,
    Road::F10ThenAltTab,
    Road::AltAloneThenAltTab,
    Road::AltLetterThenAltTab,
    Road::AltTabAwayAndBack,
    Road::ClickOnAnotherProgramBackByTheTitleBar,
    Road::WindowAlreadyOpenBackByTheTitleBars,
    Road::MenuWindowBackByTheTitleBar,
    Road::MenuWindowBackByAClickIntoThePlace,
    Road::MenuWindowBackByItsCloseBox,
    Road::MenuWindowBackByItsButton,
    Road::MessageBoxAnswered,
    Road::MainWindowMinimizedAndShown,
};

const char* roadName(Road road);
// Why the row is not taken: the road cannot reach the place, or a click into the place (the user's own move
// of the caret) ends a selection the typing would replace; empty where the row is taken.
std::string whyNotTaken(Road road, const Place& place, const Typing& typing);

// What is made ready before the user begins typing: the other program started, the other window opened.
void prepareRoad(Road road, KeyboardRoadsTest& test);

struct RoadTaken {
    // Where the road went wrong on the way: empty when the keyboard went out and came back to the window.
    std::string trouble;
    // F10 dropped a menu down (the bar should only be highlighted, holding the keys).
    bool f10DroppedAMenu = false;
};
RoadTaken takeRoad(Road road, KeyboardRoadsTest& test, OpenPlace& place, const Place& spec);

} // namespace keyboard_roads

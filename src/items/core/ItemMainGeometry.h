#pragma once

// The item main window's size rules, in twips: its size at load, what a resize does, and the size reset
// of a double-click. Widths are 32-bit: a wide screen gives the window more than 32767 twips.
namespace vesk::items {

inline constexpr int itemMainDesignWidth = 9295;
inline constexpr int itemMainDesignHeight = 6460;

struct TwipsSize {
    int width = 0;
    int height = 0;
    bool operator==(const TwipsSize&) const = default;
};

// At load the window takes three quarters of the main window's width and height where the main window
// is larger than the design size in that direction, else the design size.
TwipsSize itemMainLoadSize(TwipsSize mainWindow);

// Where the resize rule puts the window's parts, by how much the window is larger than its design size.
struct ItemMainLayout {
    int tabStripLeft = 0;
    int tabStripHeight = 0;
    int pickListWidth = 0; // the pick list's narrow width
    int pickListHeight = 0;
    int autoHelpTop = 0;
    int autoHelpLeft = 0;
    int questionMarkTop = 0;
    int questionMarkLeft = 0;
    int pickListControlsTop = 0;
    int notesHeight = 0;
    int toolBarLeft = 0;
    int headerLeft = 0;
    bool operator==(const ItemMainLayout&) const = default;
};

enum class ResizeStep {
    Minimized,    // the window is a minimized child: nothing moves
    SnapToDesign, // smaller than its design size in either direction: back to the design size
    Layout        // the parts follow the size
};

struct ItemMainResize {
    int extraWidth = 0; // the width beyond the design width, negative while minimized
    ResizeStep step = ResizeStep::Layout;
    ItemMainLayout layout; // for ResizeStep::Layout
};
ItemMainResize itemMainResize(TwipsSize window);

// The pick list's grid panel at its narrow and its wide width (the "View" button's two widths).
int pickListNarrowWidth(int extraWidth);
int pickListWideWidth(int extraWidth);

// A double-click on the background returns the window to its design size when the main window is at
// least 1000 twips higher and 1000 twips wider than it.
bool doubleClickRestoresDesignSize(TwipsSize mainWindow, TwipsSize window);

} // namespace vesk::items

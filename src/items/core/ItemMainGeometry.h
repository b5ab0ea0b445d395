#pragma once

// Where the item main window's parts go as it grows beyond its design size, in twips, and the pick
// list's two widths. 32-bit: a wide screen gives the window more than 32767 twips. Its size at load, the
// return to its design size and the double-click reset are the shared window sizing's.
namespace vesk::items {

inline constexpr int itemMainDesignWidth = 9295;
inline constexpr int itemMainDesignHeight = 6460;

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

// The layout of a window that is `extraWidth` wider and `extraHeight` higher than its design size.
ItemMainLayout itemMainLayout(int extraWidth, int extraHeight);

// The pick list's grid panel at its narrow and its wide width (the "View" button's two widths).
int pickListNarrowWidth(int extraWidth);
int pickListWideWidth(int extraWidth);

} // namespace vesk::items

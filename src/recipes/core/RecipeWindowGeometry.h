#pragma once

#include "items/core/ItemMainGeometry.h"

// The recipe window's size rules, in twips: its size at load, where a resize puts its parts, the pick
// list's two widths and the size reset of a double-click. 32-bit: a wide screen gives the window more
// than 32767 twips.
namespace vesk::recipes {

using items::ResizeStep;
using items::TwipsSize;

inline constexpr int recipeDesignWidth = 9210;
inline constexpr int recipeDesignHeight = 6430;

// Three quarters of the main window in each direction where it is larger than the design size.
TwipsSize recipeLoadSize(TwipsSize mainWindow);

struct RecipeLayout {
    int tabsLeft = 0;
    int tabsHeight = 0;
    int pickListWidth = 0; // narrow
    int pickListHeight = 0;
    int ingredientsHeight = 0; // the ingredient grid and its panel
    int lineControlsTop = 0;
    int pickListControlsTop = 0;
    int prepTextHeight = 0;
    int prepInsertTop = 0;
    int toolBarLeft = 0;
    int nameGroupLeft = 0;
    int autoHelpLeft = 0;
    int autoHelpTop = 0;
    int questionMarkLeft = 0;
    int questionMarkTop = 0;
    bool operator==(const RecipeLayout&) const = default;
};

struct RecipeResize {
    int extraWidth = 0;
    ResizeStep step = ResizeStep::Layout;
    RecipeLayout layout; // for ResizeStep::Layout
};
RecipeResize recipeResize(TwipsSize window);

int recipePickListNarrowWidth(int extraWidth);
int recipePickListWideWidth(int extraWidth);

// At least 1000 twips lower and 1000 twips narrower than the main window.
bool recipeDoubleClickRestoresDesignSize(TwipsSize mainWindow, TwipsSize window);

} // namespace vesk::recipes

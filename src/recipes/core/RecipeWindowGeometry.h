#pragma once

// Where the recipe window's parts go as it grows beyond its design size, in twips, and the pick list's
// two widths. 32-bit: a wide screen gives the window more than 32767 twips. Its size at load, the
// return to its design size and the double-click reset are the shared window sizing's.
namespace vesk::recipes {

inline constexpr int recipeDesignWidth = 9210;
inline constexpr int recipeDesignHeight = 6430;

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

// The layout of a window that is `extraWidth` wider and `extraHeight` higher than its design size.
RecipeLayout recipeLayout(int extraWidth, int extraHeight);

int recipePickListNarrowWidth(int extraWidth);
int recipePickListWideWidth(int extraWidth);

} // namespace vesk::recipes

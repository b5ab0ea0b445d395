/*
 * Places the window's parts by adding the extra width or height to fixed design offsets, so each
 * part either moves or stretches by the full growth. With no extra size the offsets themselves are
 * the layout.
 */
#include "recipes/core/RecipeWindowGeometry.h"

namespace vesk::recipes {

RecipeLayout recipeLayout(int extraWidth, int extraHeight)
{
    const int w = extraWidth;
    const int h = extraHeight;
    return RecipeLayout{.tabsLeft = w + 2100,
                        .tabsHeight = h + 3870,
                        .pickListWidth = w + 1815,
                        .pickListHeight = h + 3870,
                        .ingredientsHeight = h + 1740,
                        .lineControlsTop = h + 3105,
                        .pickListControlsTop = h + 5325,
                        .prepTextHeight = h + 2940,
                        .prepInsertTop = h + 3120,
                        .toolBarLeft = w + 2070,
                        .nameGroupLeft = w + 2055,
                        .autoHelpLeft = w + 2490,
                        .autoHelpTop = h + 5340,
                        .questionMarkLeft = w + 2100,
                        .questionMarkTop = h + 5340};
}

int recipePickListNarrowWidth(int extraWidth)
{
    // Uses the same offset as pickListWidth in recipeLayout; change both together, or the narrow
    // list will differ between the two.
    return extraWidth + 1815;
}

int recipePickListWideWidth(int extraWidth)
{
    return extraWidth + 8775;
}

} // namespace vesk::recipes

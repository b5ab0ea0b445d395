#include "recipes/core/RecipeWindowGeometry.h"

namespace vesk::recipes {

namespace {

// The size of a minimized child window.
constexpr int minimizedWidth = 2400;
constexpr int minimizedHeight = 360;

int threeQuartersOr(int main, int design)
{
    return main > design ? main * 3 / 4 : design;
}

} // namespace

TwipsSize recipeLoadSize(TwipsSize mainWindow)
{
    return {threeQuartersOr(mainWindow.width, recipeDesignWidth),
            threeQuartersOr(mainWindow.height, recipeDesignHeight)};
}

RecipeResize recipeResize(TwipsSize window)
{
    RecipeResize resize;
    resize.extraWidth = window.width - recipeDesignWidth;
    const int extraHeight = window.height - recipeDesignHeight;
    if (window.width == minimizedWidth || window.height == minimizedHeight) {
        resize.step = ResizeStep::Minimized;
        return resize;
    }
    if (window.width < recipeDesignWidth || window.height < recipeDesignHeight) {
        resize.step = ResizeStep::SnapToDesign;
        return resize;
    }
    const int w = resize.extraWidth;
    const int h = extraHeight;
    resize.layout = RecipeLayout{.tabsLeft = w + 2100,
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
    return resize;
}

int recipePickListNarrowWidth(int extraWidth)
{
    return extraWidth + 1815;
}

int recipePickListWideWidth(int extraWidth)
{
    return extraWidth + 8775;
}

bool recipeDoubleClickRestoresDesignSize(TwipsSize mainWindow, TwipsSize window)
{
    return mainWindow.height - window.height >= 1000 && mainWindow.width - window.width >= 1000;
}

} // namespace vesk::recipes

#pragma once

namespace vesk::recipes {

// Makes the recipe window known to the window opener, once at start.
void registerRecipeWindows();

} // namespace vesk::recipes

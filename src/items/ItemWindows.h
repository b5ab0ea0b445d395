#pragma once

namespace vesk::items {

// Makes the item windows known to the window opener; the program calls it once at start.
void registerItemWindows();

} // namespace vesk::items

#pragma once

namespace vesk::items {

// Makes the item windows (the item main window, New Item Options) known to the window opener; the program
// calls it once at start.
void registerItemWindows();

} // namespace vesk::items

#pragma once

namespace vesk::lists {

// Makes the worklist windows known to the window opener; the program calls it once at start.
void registerListWindows();

} // namespace vesk::lists

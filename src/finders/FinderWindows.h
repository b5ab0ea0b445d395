#pragma once

namespace vesk::finders {

// Makes the finders' windows known to the window opener; the program calls it once at start.
void registerFinderWindows();

} // namespace vesk::finders

#pragma once

namespace vesk::supporting {

// Makes the Item Supporting Files Window known to the window opener (the Items menu's supporting
// entries, by tab) and by its form name to the item windows that hand it a value to look up; the
// program calls it once at start.
void registerSupportingWindows();

} // namespace vesk::supporting

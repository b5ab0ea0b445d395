#pragma once

namespace vesk::itemstats {

// Makes the item statistics and item extras windows known to the window opener, once at start.
void registerItemStatsWindows();

} // namespace vesk::itemstats

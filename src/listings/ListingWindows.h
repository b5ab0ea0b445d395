#pragma once

namespace vesk::listings {

// Makes the listing windows known to the window opener: the item window's Print opens the item file
// listing options by their caption.
void registerListingWindows();

} // namespace vesk::listings

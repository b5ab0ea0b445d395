#pragma once

namespace vesk::listings {

// Makes the listing windows known to the window opener: the item window's Print opens the item file
// listing options by their caption, the recipe window's Print the recipe printing options by their form
// name, and Reports > File Listings and the supporting tables' Print the file listings window.
void registerListingWindows();

} // namespace vesk::listings

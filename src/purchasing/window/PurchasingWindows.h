#pragma once

namespace vesk::purchasing {

// Makes the purchasing options window known to the window opener, which the list processing window
// opens by its form name.
void registerPurchasingWindows();

} // namespace vesk::purchasing

#pragma once

namespace vesk::reports {

// Makes the key ratio windows known to the shell by name and caption.
void registerKeyRatioWindows();

} // namespace vesk::reports

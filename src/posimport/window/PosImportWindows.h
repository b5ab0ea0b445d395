#pragma once

namespace vesk::posimport {

// Makes the point-of-sale import's options window known to the window opener and its run known to the
// list processing window's Process Setups tab; the program calls it once at start.
void registerPosImportWindows();

} // namespace vesk::posimport

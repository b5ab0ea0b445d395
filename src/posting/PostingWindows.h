#pragma once

namespace vesk::posting {

// Makes the posting windows known to the window opener: the posting options window and the list type
// settings window, which the list processing window opens by their form names.
void registerPostingWindows();

} // namespace vesk::posting

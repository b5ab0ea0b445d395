#pragma once

#include <functional>

#include "platform/runtime/Progress.h"

namespace vesk::ui::testing {

// A process as the program's procedures are written: it knows only Progress, shows one line per item
// and looks at the stop between items. `work` does item i (0-based).
ProcessOutcome countItems(int total, Progress& progress, const std::function<void(int)>& work);

} // namespace vesk::ui::testing

#include "reports/keyratios/KeyRatioWindows.h"

#include "shell/WindowOpener.h"

namespace vesk::reports {

void registerKeyRatioWindows()
{
}

} // namespace vesk::reports

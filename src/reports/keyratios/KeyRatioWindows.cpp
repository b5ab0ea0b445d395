#include "reports/keyratios/KeyRatioWindows.h"

#include "reports/keyratios/frmKeyRatioSetup.h"
#include "shell/WindowOpener.h"

namespace vesk::reports {

void registerKeyRatioWindows()
{
    shell::registerForm(QStringLiteral("frmKeyRatioSetup"),
                        []() -> ui::Form& { return frmKeyRatioSetup::instance(); });
    shell::registerWindow({.caption = QStringLiteral("Key Ratios Setup Window"),
                           .load = []() -> ui::Form& { return frmKeyRatioSetup::instance(); }});
}

} // namespace vesk::reports

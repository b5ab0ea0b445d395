/*
 * Registers three key ratio windows with the shell, each under its form name and again under its
 * caption, so that either one leads to the same instance.
 */
#include "reports/keyratios/KeyRatioWindows.h"

#include "reports/keyratios/frmKeyRatioSetup.h"
#include "reports/keyratios/frmKeyRatioNewSetups.h"
#include "reports/keyratios/frmKeyRatioPrint.h"
#include "shell/WindowOpener.h"

namespace vesk::reports {

void registerKeyRatioWindows()
{
    // The form is reached only inside the loader, so its instance is not asked for until the
    // loader is called. ReturnToKeyRatioSetup loads the setup window by this exact name.
    shell::registerForm(QStringLiteral("frmKeyRatioSetup"),
                        []() -> ui::Form& { return frmKeyRatioSetup::instance(); });
    shell::registerWindow({.caption = QStringLiteral("Key Ratios Setup Window"),
                           .load = []() -> ui::Form& { return frmKeyRatioSetup::instance(); }});
    const shell::FormLoader listing = []() -> ui::Form& { return frmKeyRatioPrint::instance(); };
    shell::registerForm(QStringLiteral("frmKeyRatioPrint"), listing);
    shell::registerWindow({.caption = QStringLiteral("Print Key Ratio Setups"), .load = listing});
    const shell::FormLoader newSetups = []() -> ui::Form& { return frmKeyRatioNewSetups::instance(); };
    shell::registerForm(QStringLiteral("frmKeyRatioNewSetups"), newSetups);
    shell::registerWindow({.caption = QStringLiteral("New Key Ratio Setup Options"), .load = newSetups});
}

} // namespace vesk::reports

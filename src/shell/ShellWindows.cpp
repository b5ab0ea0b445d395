/*
 * Registers the shell's windows by form name, by caption or both, each with a loader that asks for
 * the window's instance when it is called.
 */
#include "shell/ShellWindows.h"

#include "shell/WindowOpener.h"
#include "shell/frmAboutVesk.h"
#include "shell/frmMDIArtPanel.h"
#include "shell/frmSplash.h"
#include "shell/frmStartupWizard.h"

namespace vesk::shell {

void registerShellWindows()
{
    registerForm(QStringLiteral("frmAboutVesk"), []() -> ui::Form& { return frmAboutVesk::instance(); });
    // The same instance is registered under its form name above; this entry adds the caption. The
    // opener ignores its argument.
    registerWindow({.caption = QStringLiteral("About Vesk for Windows"),
                    .load = []() -> ui::Form& { return frmAboutVesk::instance(); },
                    .open = [](const FormLoader& load, const Value&) { load().Show(); }});
    // Opens through showNavigatorCentred instead of a plain Show.
    registerWindow({.caption = QStringLiteral("Vesk Foodservice Startup Navigator"),
                    .load = []() -> ui::Form& { return frmStartupWizard::instance(); },
                    .open = [](const FormLoader& load, const Value&) { showNavigatorCentred(load()); }});
    // These two get a form name here but no caption entry.
    registerForm(QStringLiteral("frmSplash"), []() -> ui::Form& { return frmSplash::instance(); });
    registerForm(QStringLiteral("frmMDIArtPanel"), []() -> ui::Form& { return frmMDIArtPanel::instance(); });
}

} // namespace vesk::shell

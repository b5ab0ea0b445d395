#include "shell/ShellWindows.h"

#include "shell/WindowOpener.h"
#include "shell/frmAboutVesk.h"
#include "shell/frmMDIArtPanel.h"
#include "shell/frmSplash.h"

namespace vesk::shell {

void registerShellWindows()
{
    registerForm(QStringLiteral("frmAboutVesk"), []() -> ui::Form& { return frmAboutVesk::instance(); });
    registerForm(QStringLiteral("frmSplash"), []() -> ui::Form& { return frmSplash::instance(); });
    registerForm(QStringLiteral("frmMDIArtPanel"), []() -> ui::Form& { return frmMDIArtPanel::instance(); });
}

} // namespace vesk::shell

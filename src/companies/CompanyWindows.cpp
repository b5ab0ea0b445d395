/*
 * Registers the setup and backup forms, each with one loader used twice: under the form's name,
 * and for a captioned window that opens on a tab.
 */
#include "companies/CompanyWindows.h"

#include "companies/frmBackup.h"
#include "companies/frmSetup.h"
#include "shell/WindowOpener.h"

namespace vesk::companies {

void registerCompanyWindows()
{
    // The loader only wraps the call: the form's instance is asked for when the loader is called,
    // not when this line runs.
    const shell::FormLoader load = []() -> ui::Form& { return frmSetup::instance(); };
    shell::registerForm(QStringLiteral("frmSetup"), load);
    shell::registerWindow({.caption = QStringLiteral("Vesk Program Setup Window"),
                           .load = load,
                           .open = shell::showOnTab(QStringLiteral("VSIndex"))});

    const shell::FormLoader loadBackup = []() -> ui::Form& { return frmBackup::instance(); };
    shell::registerForm(QStringLiteral("frmBackup"), loadBackup);
    shell::registerWindow({.caption = QStringLiteral("Backup, Copy and Archive Window"),
                           .load = loadBackup,
                           .open = shell::showOnTab(QStringLiteral("VSIndex"))});
}

} // namespace vesk::companies

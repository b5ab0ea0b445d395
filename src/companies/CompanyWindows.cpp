#include "companies/CompanyWindows.h"

#include "companies/frmSetup.h"
#include "shell/WindowOpener.h"

namespace vesk::companies {

void registerCompanyWindows()
{
    const shell::FormLoader load = []() -> ui::Form& { return frmSetup::instance(); };
    shell::registerForm(QStringLiteral("frmSetup"), load);
    shell::registerWindow({.caption = QStringLiteral("Vesk Program Setup Window"),
                           .load = load,
                           .open = shell::showOnTab(QStringLiteral("VSIndex"))});
}

} // namespace vesk::companies

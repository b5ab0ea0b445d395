/*
 * Registers each of two report windows with the shell twice, by form name and by caption, through
 * the same loader. A loader calls instance() only when it is run, so registering by itself touches
 * neither form.
 */
#include "reports/ActivityReportWindows.h"

#include "reports/frmActivityReportSetup.h"
#include "reports/frmNewActReportOpts.h"
#include "shell/WindowOpener.h"

namespace vesk::reports {

void registerActivityReportWindows()
{
    const shell::FormLoader setupWindow = []() -> ui::Form& { return frmActivityReportSetup::instance(); };
    shell::registerForm(QStringLiteral("frmActivityReportSetup"), setupWindow);
    shell::registerWindow({.caption = QStringLiteral("Activity Reports Setup Window"), .load = setupWindow});
    const shell::FormLoader newSetupOptions = []() -> ui::Form& { return frmNewActReportOpts::instance(); };
    shell::registerForm(QStringLiteral("frmNewActReportOpts"), newSetupOptions);
    shell::registerWindow(
        {.caption = QStringLiteral("New Activity Report Setup Options"), .load = newSetupOptions});
}

} // namespace vesk::reports

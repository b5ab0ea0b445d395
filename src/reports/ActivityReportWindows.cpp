#include "reports/ActivityReportWindows.h"

#include "reports/frmActivityReportSetup.h"
#include "shell/WindowOpener.h"

namespace vesk::reports {

void registerActivityReportWindows()
{
    const shell::FormLoader setupWindow = []() -> ui::Form& { return frmActivityReportSetup::instance(); };
    shell::registerForm(QStringLiteral("frmActivityReportSetup"), setupWindow);
    shell::registerWindow({.caption = QStringLiteral("Activity Reports Setup Window"), .load = setupWindow});
}

} // namespace vesk::reports

#include "supporting/SupportingWindows.h"

#include "shell/WindowOpener.h"
#include "supporting/frmItemSupportingFiles.h"

namespace vesk::supporting {

void registerSupportingWindows()
{
    const shell::FormLoader load = []() -> ui::Form& { return frmItemSupportingFiles::instance(); };
    shell::registerForm(QStringLiteral("frmItemSupportingFiles"), load);
    // Shown, then given its tab once the events of the showing have run.
    shell::registerWindow({.caption = QStringLiteral("Item Supporting Files"),
                           .load = load,
                           .open = shell::showOnTab(QStringLiteral("VSIndexMain"), true)});
}

} // namespace vesk::supporting

/*
 * Registers the group selection form by name, with a callback that fetches its instance on
 * request.
 */
#include "finders/FinderWindows.h"

#include "finders/frmGroupSelect.h"
#include "shell/WindowOpener.h"

namespace vesk::finders {

void registerFinderWindows()
{
    shell::registerForm(QStringLiteral("frmGroupSelect"),
                        []() -> ui::Form& { return frmGroupSelect::instance(); });
}

} // namespace vesk::finders

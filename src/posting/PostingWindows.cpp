/*
 * Gives the window opener two windows, the posting options and the list type settings, each
 * registered twice with one loader: by form name and by caption. Making the loaders builds no
 * window, as instance() is called only when they run.
 */
#include "posting/PostingWindows.h"

#include "posting/frmListSetupOptions.h"
#include "posting/frmPostListOptions.h"
#include "shell/WindowOpener.h"

namespace vesk::posting {

void registerPostingWindows()
{
    const shell::FormLoader postOptions = []() -> ui::Form& { return frmPostListOptions::instance(); };
    shell::registerForm(QStringLiteral("frmPostListOptions"), postOptions);
    shell::registerWindow({.caption = QStringLiteral("Post List Process Options"), .load = postOptions});
    const shell::FormLoader listTypes = []() -> ui::Form& { return frmListSetupOptions::instance(); };
    shell::registerForm(QStringLiteral("frmListSetupOptions"), listTypes);
    shell::registerWindow({.caption = QStringLiteral("List Processing Setup Options Window"), .load = listTypes});
}

} // namespace vesk::posting

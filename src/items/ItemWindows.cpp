#include "items/ItemWindows.h"

#include "items/frmItemMain.h"
#include "items/frmNewItemOptions.h"
#include "shell/WindowOpener.h"

namespace vesk::items {

void registerItemWindows()
{
    shell::registerForm(QStringLiteral("frmItemMain"), []() -> ui::Form& { return frmItemMain::instance(); });
    // Opened from the menu it shows the remembered sort's first item; opened on an item by another
    // window it moves there when it becomes active.
    shell::registerWindow({.caption = QStringLiteral("Item Main Window"),
                           .load = []() -> ui::Form& { return frmItemMain::instance(); },
                           .itemCarrier = QStringLiteral("lblCallingItem"),
                           .takesCaller = true});
    // Opened on the item the user was on, which it copies or shows again; no caller is handed over.
    shell::registerForm(QStringLiteral("frmNewItemOptions"),
                        []() -> ui::Form& { return frmNewItemOptions::instance(); });
    shell::registerWindow({.caption = QStringLiteral("New Item Options"),
                           .load = []() -> ui::Form& { return frmNewItemOptions::instance(); },
                           .itemCarrier = QStringLiteral("lblCurrentID")});
}

} // namespace vesk::items

#include "itemstats/ItemStatsWindows.h"

#include "itemstats/frmItemExtras.h"
#include "itemstats/frmItemStats.h"
#include "shell/WindowOpener.h"

namespace vesk::itemstats {

void registerItemStatsWindows()
{
    shell::registerForm(QStringLiteral("frmItemStats"),
                        []() -> ui::Form& { return frmItemStats::instance(); });
    // From the menu it shows the remembered sort's first item; opened on an item by another item window
    // it moves there when its item list is next built.
    shell::registerWindow({.caption = QStringLiteral("Item Statistics Window"),
                           .load = []() -> ui::Form& { return frmItemStats::instance(); },
                           .itemCarrier = QStringLiteral("lblCallingItem"),
                           .takesCaller = true});
    shell::registerForm(QStringLiteral("frmItemExtras"),
                        []() -> ui::Form& { return frmItemExtras::instance(); });
    shell::registerWindow({.caption = QStringLiteral("Item Extras Window"),
                           .load = []() -> ui::Form& { return frmItemExtras::instance(); },
                           .itemCarrier = QStringLiteral("lblCallingItem"),
                           .takesCaller = true});
}

} // namespace vesk::itemstats

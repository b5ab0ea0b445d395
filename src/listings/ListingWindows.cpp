#include "listings/ListingWindows.h"

#include "listings/frmItemListOptions.h"
#include "shell/WindowOpener.h"

namespace vesk::listings {

void registerListingWindows()
{
    shell::registerWindow({.caption = QStringLiteral("Item File Listing Options Window"),
                           .load = []() -> ui::Form& { return frmItemListOptions::instance(); }});
}

} // namespace vesk::listings

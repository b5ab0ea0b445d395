/*
 * Registers the listing windows with the shell's window opener, by caption, by form name or by
 * both, each with a loader that fetches the window's instance only when it is called.
 */
#include "listings/ListingWindows.h"

#include "listings/frmItemListOptions.h"
#include "listings/frmPrintListings.h"
#include "listings/frmRecipePrintOptions.h"
#include "shell/WindowOpener.h"

namespace vesk::listings {

void registerListingWindows()
{
    shell::registerWindow({.caption = QStringLiteral("Item File Listing Options Window"),
                           .load = []() -> ui::Form& { return frmItemListOptions::instance(); }});
    // Kept in a variable because the form name and the caption are registered separately and must
    // lead to the same window.
    const shell::FormLoader recipePrinting = []() -> ui::Form& { return frmRecipePrintOptions::instance(); };
    shell::registerForm(QStringLiteral("frmRecipePrintOptions"), recipePrinting);
    const shell::FormLoader listings = []() -> ui::Form& { return frmPrintListings::instance(); };
    shell::registerForm(QStringLiteral("frmPrintListings"), listings);
    shell::registerWindow({.caption = QStringLiteral("Print File Listings Setup Window"), .load = listings});
    shell::registerWindow(
        {.caption = QStringLiteral("Recipe Printing Options Window"), .load = recipePrinting});
}

} // namespace vesk::listings

/*
 * Registers the purchasing options window with the shell twice, by form name and by caption. Both
 * registrations share one loader, which returns the form's default instance.
 */
#include "purchasing/window/PurchasingWindows.h"

#include "purchasing/window/frmPurchasingOptions.h"
#include "shell/WindowOpener.h"

namespace vesk::purchasing {

void registerPurchasingWindows()
{
    const shell::FormLoader options = []() -> ui::Form& { return frmPurchasingOptions::instance(); };
    shell::registerForm(QStringLiteral("frmPurchasingOptions"), options);
    shell::registerWindow(
        {.caption = QStringLiteral("Purchasing and Forecasting Process Options Window"), .load = options});
}

} // namespace vesk::purchasing

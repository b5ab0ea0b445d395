/*
 * Drives the program's windows by caption for tests: registration fills the shell's list of
 * captions, each caption can then be opened as a form, and the form's focus chain yields the
 * controls to step through. Registration has to come first, since the captions are read back from
 * the shell.
 */
#include "shell/EveryWindow.h"

#include <optional>

#include <QAbstractButton>
#include <QWidget>

#include "companies/CompanyWindows.h"
#include "finders/FinderWindows.h"
#include "items/ItemWindows.h"
#include "itemstats/ItemStatsWindows.h"
#include "listings/ListingWindows.h"
#include "lists/ListWindows.h"
#include "platform/runtime/Value.h"
#include "platform/ui/Form.h"
#include "platform/ui/harness/WindowDriver.h"
#include "posimport/window/PosImportWindows.h"
#include "posting/PostingWindows.h"
#include "purchasing/window/PurchasingWindows.h"
#include "recipes/RecipeWindows.h"
#include "reports/ActivityReportWindows.h"
#include "reports/keyratios/KeyRatioWindows.h"
#include "shell/ShellWindows.h"
#include "shell/WindowOpener.h"
#include "supporting/SupportingWindows.h"

namespace vesk::everywindow {

ui::Answer CautiousAnswers::showMessage(const ui::Message& message)
{
    shown.push_back(message);
    // A message without an escape answer falls to the last of its answers, so its buttons must
    // give at least one; constLast() may not be called on an empty list.
    if (const std::optional<ui::Answer> escape = ui::escapeAnswerOf(message.buttons))
        return *escape;
    return ui::answersOf(message.buttons).constLast();
}

void registerEveryWindow()
{
    shell::registerShellWindows();
    finders::registerFinderWindows();
    items::registerItemWindows();
    recipes::registerRecipeWindows();
    itemstats::registerItemStatsWindows();
    lists::registerListWindows();
    posimport::registerPosImportWindows();
    posting::registerPostingWindows();
    supporting::registerSupportingWindows();
    purchasing::registerPurchasingWindows();
    listings::registerListingWindows();
    companies::registerCompanyWindows();
    reports::registerActivityReportWindows();
    reports::registerKeyRatioWindows();
}

QStringList everyWindowCaption()
{
    return shell::registeredWindowCaptions();
}

ui::Form* openWindow(const QString& caption)
{
    // Taken before the opening and held weakly, so it turns null if the window is deleted while
    // its events run.
    const QPointer<ui::Form> window = shell::loadWindow(caption);
    shell::OpenWindowByCaption(caption, Value(), caption);
    ui::testing::letEventsRun();
    // A window that still exists but has begun to unload counts as not open.
    return window && !window->isUnloading() ? window.data() : nullptr;
}

QList<QPointer<QWidget>> boxesOf(const ui::Form& window)
{
    // Weak pointers, because focusing one box may delete another before the caller reaches it.
    QList<QPointer<QWidget>> boxes;
    // The keyboard order runs once round the main window and all its windows; the window's part is kept.
    for (QWidget* control = window.nextInFocusChain(); control && control != &window;
         control = control->nextInFocusChain()) {
        // Tests the click bit, not equality: Qt::StrongFocus (11) contains Qt::ClickFocus (2) and
        // passes, Qt::TabFocus (1) does not. Visibility is judged now, so a control on a hidden
        // tab page is left out.
        if (window.isAncestorOf(control) && !qobject_cast<QAbstractButton*>(control) &&
            (control->focusPolicy() & Qt::ClickFocus) && control->isVisible() && control->isEnabled())
            boxes.append(control);
    }
    return boxes;
}

} // namespace vesk::everywindow

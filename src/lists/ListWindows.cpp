/*
 * Tells the shell how to reach the list windows, by form name for code that loads them and by
 * caption for those opened by title. Several captions need steps of their own on opening, given as
 * an `open` function. A loader shared between a name and a caption leads both to the same default
 * instance. This has to run before one of these windows is asked for by name or caption.
 */
#include "lists/ListWindows.h"

#include "lists/RelatedWindows.h"
#include "lists/frmListCopyOptions.h"
#include "lists/frmListDeleteOptions.h"
#include "lists/frmListMain.h"
#include "lists/frmListMakingOptions.h"
#include "lists/frmListPrintOptions.h"
#include "lists/frmListSelect.h"
#include "lists/frmNewListOptions.h"
#include "shell/WindowOpener.h"

namespace vesk::lists {

void registerListWindows()
{
    // Being lambdas, the loaders put off `instance()` until they are called, so defining them
    // creates no window.
    const shell::FormLoader listSelection = []() -> ui::Form& { return frmListSelect::instance(); };
    const shell::FormLoader listProcessing = []() -> ui::Form& { return frmListMain::instance(); };
    shell::registerForm(QStringLiteral("frmListSelect"), listSelection);
    shell::registerForm(QStringLiteral("frmListMain"), listProcessing);
    const shell::FormLoader newListOptions = []() -> ui::Form& { return frmNewListOptions::instance(); };
    shell::registerForm(QString::fromLatin1(NewListOptions.formName), newListOptions);
    shell::registerWindow({.caption = QString::fromLatin1(NewListOptions.caption), .load = newListOptions});
    // Registered by form name alone, with no caption entry here; the delete, print and making
    // options are handled alike.
    shell::registerForm(QString::fromLatin1(ListCopyOptions.formName),
                        []() -> ui::Form& { return frmListCopyOptions::instance(); });
    shell::registerForm(QString::fromLatin1(ListDeleteOptions.formName),
                        []() -> ui::Form& { return frmListDeleteOptions::instance(); });
    shell::registerWindow({.caption = QStringLiteral("List Selection Window"),
                           .load = listSelection,
                           .open = [](const shell::FormLoader& load, const Value& listCode) {
                               // Hands over the list code and shows the window first; only then
                               // can the list type be shown for that code.
                               shell::showWithCarrier(QStringLiteral("lblListCode"))(load, listCode);
                               // A window that gave way at once (no lists, and the user said no) is gone.
                               if (frmListSelect* window = frmListSelect::loadedInstance())
                                   window->ShowListType();
                           }});
    shell::registerWindow({.caption = QStringLiteral("List Processing Window"),
                           .load = listProcessing,
                           .open = shell::showListsOrOfferNewList([]() -> ui::Form& {
                               // Loads the new list options through the name registered above,
                               // looked up when the offer is taken up, so the two names must stay
                               // the same.
                               return shell::loadForm(QString::fromLatin1(NewListOptions.formName));
                           })});
    // A second caption for the list processing form: it opens on a fixed tab of `VSIndexMain`,
    // with `txtProcessName` named as the control to go with it. Renaming either control breaks
    // this entry without a compile error.
    shell::registerWindow(
        {.caption = QStringLiteral("Multi List Processes"),
         .load = listProcessing,
         .open = shell::showOnFixedTab(QStringLiteral("VSIndexMain"), 3, QStringLiteral("txtProcessName"))});
    shell::registerForm(QString::fromLatin1(ListPrintOptions.formName),
                        []() -> ui::Form& { return frmListPrintOptions::instance(); });
    shell::registerForm(QString::fromLatin1(ListMakingOptions.formName),
                        []() -> ui::Form& { return frmListMakingOptions::instance(); });
}

} // namespace vesk::lists

#include "recipes/RecipeWindows.h"

#include "recipes/frmItemRecipe.h"
#include "shell/WindowOpener.h"

namespace vesk::recipes {

void registerRecipeWindows()
{
    shell::registerForm(QStringLiteral("frmItemRecipe"),
                        []() -> ui::Form& { return frmItemRecipe::instance(); });
    // From the menu it shows the remembered sort's first item; opened on an item by another item window
    // it moves there when it becomes active.
    shell::registerWindow({.caption = QStringLiteral("Item Recipe Window"),
                           .load = []() -> ui::Form& { return frmItemRecipe::instance(); },
                           .itemCarrier = QStringLiteral("lblCallingItem"),
                           .takesCaller = true});
}

} // namespace vesk::recipes

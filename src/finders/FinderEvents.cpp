/*
 * Sorts out a released find-box key by early returns, so picking with Return never also searches,
 * and a finder without a search field still picks.
 */
#include "finders/FinderEvents.h"

#include "finders/PickListFind.h"
#include "platform/ui/KeyCodes.h"

namespace vesk::finders {

void findBoxKeyUp(FinderPanel& finder, int keyCode, const QString& searchField,
                  const std::function<void()>& pick)
{
    if (keyCode == ui::vbKeyUp || keyCode == ui::vbKeyDown)
        return;
    if (keyCode == ui::vbKeyReturn) {
        pick();
        return;
    }
    if (!searchField.isEmpty())
        FindInPickList(finder, searchField);
}

} // namespace vesk::finders

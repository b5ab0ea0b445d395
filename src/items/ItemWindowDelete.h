#pragma once

#include <optional>

#include <QtGlobal>

namespace vesk::ui {
class DataControl;
}

namespace vesk::items {

// The item windows' Delete button on the current item of `toolBarItem`: asks "Are you sure you want to
// delete #n, 'name'?" and deletes the item through DeleteItem, which asks its own questions. The item's
// pending edits are dropped, as the item is about to go. Answers the item to show afterwards, the one
// before it in the window's own item order (0 when it was the first); nothing when there was no item
// or the user kept it.
std::optional<qint32> DeleteCurrentItem(ui::DataControl& toolBarItem);

} // namespace vesk::items

#pragma once

#include <QString>

namespace vesk::ui {
class DataControl;
}

namespace vesk::items {

// The item windows' switch to another item window on the current item: stores the item record of
// `toolBarItem` (a record that cannot be stored does not stop the switch), then opens the window of
// `strCaption` on that item with `strCallerForm` as its caller.
void SwitchItemWindow(ui::DataControl& toolBarItem, const QString& strCaption, const QString& strCallerForm);

} // namespace vesk::items

#include "items/ItemWindowSwitch.h"

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/DataControl.h"
#include "shell/WindowOpener.h"

namespace vesk::items {

void SwitchItemWindow(ui::DataControl& toolBarItem, const QString& strCaption, const QString& strCallerForm)
{
    db::Recordset& item = toolBarItem.recordset();
    if (!item.isOpen() || item.bof() || item.eof())
        return;
    const qint32 number = item.value(u"Record Number").toLong();
    try {
        toolBarItem.storeRecord();
    } catch (const RuntimeError&) {
        // The other window still opens on the item; what could not be stored stays on screen here.
    }
    shell::OpenItemWindow(strCaption, strCallerForm, number);
}

} // namespace vesk::items

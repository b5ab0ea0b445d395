#include "items/ItemWindowSwitch.h"

#include <QLabel>

#include "platform/db/Recordset.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"

namespace vesk::items {

namespace {

const QString supportingFilesCaption = QStringLiteral("Item Supporting Files");

} // namespace

bool SwitchItemWindow(ui::DataControl& toolBarItem, const QString& caption, const QString& callerTag)
{
    db::Recordset& item = toolBarItem.recordset();
    if (!item.isOpen() || item.bof() || item.eof() || !toolBarItem.storeRecord())
        return false;
    const qint32 number = item.value(u"Record Number").toLong();
    // The window opener names a window that is not part of this version; the item openers would pass
    // over it in silence.
    if (!shell::isWindowRegistered(caption)) {
        shell::OpenWindowByCaption(caption, Value());
        return true;
    }
    shell::OpenItemWindow(caption, callerTag, number);
    return true;
}

void OpenSupportingTable(const QString& lookupValue, int tab, const QString& callerTag)
{
    const ui::Hourglass hourglass;
    if (ui::Form* window = shell::loadWindow(supportingFilesCaption)) {
        if (QLabel* code = window->carrierLabel(QStringLiteral("lblCallingItem")))
            code->setText(lookupValue);
        window->setTag(callerTag);
    }
    shell::OpenWindowByCaption(supportingFilesCaption, Value(qint16(tab)));
}

} // namespace vesk::items

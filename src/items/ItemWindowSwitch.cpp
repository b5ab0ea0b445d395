/*
 * Opens other windows on behalf of an item window, passing along the item number or lookup code
 * and the caller's tag. The switch stores the current item first and goes on to the opening half
 * only if the store succeeds. The supporting-files window is prepared directly, through its label
 * and Tag, and then shown by caption.
 */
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

namespace {

bool hasCurrentItem(const db::Recordset& item)
{
    return item.isOpen() && !item.bof() && !item.eof();
}

} // namespace

bool SwitchItemWindow(ui::DataControl& toolBarItem, const QString& caption, const QString& callerTag)
{
    // The order matters: storeRecord is tried only when there is a row to store, and a refused
    // store ends the switch before a window opens.
    if (!hasCurrentItem(toolBarItem.recordset()) || !toolBarItem.storeRecord())
        return false;
    OpenItemWindowOnCurrentItem(toolBarItem, caption, callerTag);
    return true;
}

void OpenItemWindowOnCurrentItem(ui::DataControl& toolBarItem, const QString& caption,
                                 const QString& callerTag)
{
    const db::Recordset& item = toolBarItem.recordset();
    if (!hasCurrentItem(item))
        return;
    const qint32 number = item.value(u"Record Number").toLong();
    // The window opener names a window that is not part of this version; the item openers would pass
    // over it in silence.
    if (!shell::isWindowRegistered(caption)) {
        shell::OpenWindowByCaption(caption, Value());
        return;
    }
    shell::OpenItemWindow(caption, callerTag, number);
}

void OpenSupportingTable(const QString& lookupValue, int tab, const QString& callerTag)
{
    // Held to the end of the function, so the wait cursor covers both loading and showing.
    const ui::Hourglass hourglass;
    // When no window comes back, the hand-over is skipped, but the opener below is still called
    // with the tab.
    if (ui::Form* window = shell::loadWindow(supportingFilesCaption)) {
        if (QLabel* code = window->carrierLabel(QStringLiteral("lblCallingItem")))
            code->setText(lookupValue);
        window->setTag(callerTag);
    }
    shell::OpenWindowByCaption(supportingFilesCaption, Value(qint16(tab)));
}

} // namespace vesk::items

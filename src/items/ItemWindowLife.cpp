#include "items/ItemWindowLife.h"

#include <QApplication>
#include <QLabel>

#include "finders/FinderPanel.h"
#include "finders/PickListSortCombo.h"
#include "items/ItemWindowDelete.h"
#include "items/ItemWindowRecord.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "shell/core/Session.h"

namespace vesk::items {

namespace {

const QString itemNameContext = QStringLiteral("txtNameName");

} // namespace

void ItemWindowLife::load(finders::FinderWindow finder)
{
    formLoading = true;
    shell::sizeOnLoad(window, designSize);
    shell::Session& s = shell::session();
    toolBarItem.setDatabase(s.dbCompany);
    pickList.datPickList().setDatabase(s.dbCompany);
    // Filling the sort choice runs its Click, which waits while the window loads; the item list is
    // built once, here, and its first item shown.
    finders::FillPickListSortCombo(pickList, finder, itemNameContext);
    buildItemList(true);
    formLoading = false;
    s.strPickListContext = itemNameContext;
}

void ItemWindowLife::activate()
{
    // Another window handed over another item to show.
    const bool handedOver =
        !window.tag().isEmpty() && window.tag() != formName && callingItem.text() != itemNumber.text();
    if (window.tag() == formName) {
        // Back after another window: see what the other windows changed, and stand on the item again.
        pickList.datPickList().refresh();
        returnToItem(callingItem.text());
        window.setTag(QString());
    }
    QApplication::restoreOverrideCursor();
    formLoading = false;
    // The user starts in the name field as the window opens or shows the item handed over; back after
    // another window, the keys stay where the user left them.
    if (!window.isReturning() || handedOver)
        nameField.setFocus();
    // The name field's focus rebuilds the item list, which completes a pending hand-over; the focus
    // may not arrive while the window is activated, so it is asked for here.
    if (!window.tag().isEmpty())
        nameField_GotFocus();
}

void ItemWindowLife::deactivate()
{
    if (!hasCurrentItem(toolBarItem))
        return;
    callingItem.setText(currentItemNumber(toolBarItem));
    window.setTag(formName);
    storeItem();
}

void ItemWindowLife::storeItem()
{
    try {
        if (hasCurrentItem(toolBarItem))
            toolBarItem.storeRecord();
    } catch (const RuntimeError&) {
    }
}

void ItemWindowLife::deleteItem()
{
    const std::optional<qint32> previous = DeleteCurrentItem(toolBarItem);
    if (!previous)
        return;
    pickList.datPickList().refresh();
    formLoading = true;
    buildItemList(true);
    formLoading = false;
    if (*previous > 0)
        returnToItem(QString::number(*previous));
    nameField.setFocus();
}

void ItemWindowLife::returnToItem(const QString& number)
{
    items::returnToItem(toolBarItem, number, itemNumber.text());
}

void ItemWindowLife::toggleFinderWidth()
{
    const int wide = ui::twipsToPixels(itemFinderWideWidth + widthGrowth);
    if (pickList.minimumWidth() < wide)
        pickList.setFixedWidth(wide);
    else
        narrowFinder();
}

void ItemWindowLife::narrowFinder()
{
    pickList.setFixedWidth(ui::twipsToPixels(itemFinderNarrowWidth + widthGrowth));
}

void ItemWindowLife::enableFinder()
{
    EnablePickList(pickList, pickListButtons, itemFinderNarrowWidth + widthGrowth);
}

void ItemWindowLife::disableFinder()
{
    DisablePickList(pickList, pickListButtons);
}

} // namespace vesk::items

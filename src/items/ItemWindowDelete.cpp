/*
 * Confirms and carries out the deletion of a data control's current item, finding its neighbour
 * first, while the row is still there to search from.
 */
#include "items/ItemWindowDelete.h"

#include "items/core/ItemDeletion.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::items {

std::optional<qint32> DeleteCurrentItem(ui::DataControl& toolBarItem)
{
    const db::Recordset& item = toolBarItem.recordset();
    if (!item.isOpen() || item.bof() || item.eof())
        return std::nullopt;
    const qint32 number = item.value(u"Record Number").toLong();
    const Value name = item.value(u"Item Name");
    ui::beep();
    // The second button, No, is the default, and any answer but Yes leaves before the pending
    // edits are touched.
    if (ui::msgBox(
            QStringLiteral("Are you sure you want to delete #") + QString::number(number) +
                QStringLiteral(", '") + (name.isNull() ? QString() : name.toText()) + QStringLiteral("'?"),
            ui::Buttons::YesNo, ui::Icon::Critical, QString(), ui::DefaultButton::Second) != ui::Answer::Yes)
        return std::nullopt;
    // The window's own item order, whatever its finder shows at the moment.
    qint32 previous = 0;
    {
        // The search and the step back move the clone, not the control's own recordset.
        db::Recordset order = item.clone();
        order.findFirst(QStringLiteral("[Record Number] = ") + QString::number(number));
        if (!order.noMatch()) {
            order.movePrevious();
            // In the order 4, 9, 7, deleting 9 gives 4; deleting 4 steps before the first row, so
            // `previous` stays 0.
            if (!order.bof())
                previous = order.value(u"Record Number").toLong();
        }
    }
    toolBarItem.UpdateControls();
    if (!DeleteItem(shell::session().dbCompany, number))
        return std::nullopt;
    return previous;
}

} // namespace vesk::items

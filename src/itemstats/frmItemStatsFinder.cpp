// The statistics window's finder: the items in a remembered sort, found as the user types, chosen to
// become the window's item.

#include <QLabel>
#include <QPushButton>

#include "finders/FinderPanel.h"
#include "finders/FinderWindow.h"
#include "finders/ItemPickList.h"
#include "finders/PickListFind.h"
#include "finders/PickListSortCombo.h"
#include "finders/PickListSorts.h"
#include "items/ItemWindowLife.h"
#include "items/core/FieldHelp.h"
#include "items/core/ItemFinderLayouts.h"
#include "itemstats/frmItemStats.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "shell/core/Session.h"

namespace vesk::itemstats {

namespace {

const QString itemNameContext = QStringLiteral("txtNameName");
// The sort is read from and stored in this row alone, whatever row a help text left current.
const QString itemSortSource = QStringLiteral("26.cboPickListSortName");

} // namespace

void frmItemStats::cboPickListSort_Click()
{
    if (blnFormLoading)
        return;
    fraPickListGrid->txtPickListFind().setText(QString());
    showItemList(itemSortSource);
}

void frmItemStats::txtPickListFind_GotFocus()
{
    fraPickListGrid->txtPickListFind().setSelection(0, 25);
    ShowAutoHelp(QStringLiteral("txtPickListFind"));
}

void frmItemStats::txtPickListFind_KeyUp(int keyCode)
{
    if (keyCode == ui::vbKeyUp || keyCode == ui::vbKeyDown)
        return;
    if (keyCode == ui::vbKeyReturn) {
        grdPickList_DblClick();
        return;
    }
    const shell::Session& s = shell::session();
    if (s.strPickListContext != itemNameContext)
        return;
    if (const std::optional<QString> column =
            items::finderSearchColumn(itemNameContext, fraPickListGrid->cboPickListSort().listIndex()))
        finders::FindInPickList(*fraPickListGrid, *column);
}

void frmItemStats::grdPickList_DblClick()
{
    if (shell::session().strPickListContext != itemNameContext)
        return;
    db::Recordset& picked = fraPickListGrid->datPickList().recordset();
    if (!picked.isOpen() || picked.bof() || picked.eof() || !picked.hasField(u"Record Number"))
        return;
    const QString number = picked.value(u"Record Number").toText();
    if (!datToolBarItem->findFirst(QStringLiteral("[Record Number] = ") + number))
        return;
    // An item added by another window since the list was read.
    if (datToolBarItem->recordset().noMatch())
        returnToItem(number);
    narrowPickList();
    finders::letFinderEventsRun();
}

void frmItemStats::HidePickList()
{
    life().disableFinder();
}

} // namespace vesk::itemstats

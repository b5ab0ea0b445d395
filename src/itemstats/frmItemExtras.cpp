/*
 * Wires the extras window's controls to their handlers and runs its record changes, tabs, tool bar
 * and resizing. A move to another item refreshes the derived values of the tab in front, and a tab
 * change swaps the help shown. Storing, deleting and the finder's state go through life(), which
 * the item windows' base class supplies. The finder's handlers consult finderMode, so what a click
 * or key does there depends on the field the user last worked in. connectHandlers needs the
 * controls to exist already and therefore runs last in the constructor.
 */
#include "itemstats/frmItemExtras.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "finders/FinderPanel.h"
#include "finders/FinderRoom.h"
#include "finders/FinderWindow.h"
#include "finders/PickListSortCombo.h"
#include "items/ItemWindowLife.h"
#include "items/ItemWindowRecord.h"
#include "items/ItemWindowSwitch.h"
#include "items/core/FieldHelp.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowSizing.h"
#include "shell/core/Session.h"

namespace vesk::itemstats {

namespace {

// Together with a control's name this number finds the help line in the entry settings. The
// finder's settings rows are keyed by the same 24.
constexpr int itemExtrasWindowNumber = 24;

} // namespace

void frmItemExtras::connectHandlers()
{
    ui::on(this, datToolBarItem, &ui::DataControl::Reposition, &frmItemExtras::datToolBarItem_Reposition);
    // The data control asks this before it acts on the record; false refuses the action, as when a
    // typed measure names none.
    datToolBarItem->setValidator([this](ui::RecordAction) { return datToolBarItem_Validate(); });
    // Closed with a measure that names none, the window stays with the text for the user to mend.
    setRecordValidator([this](ui::RecordAction) { return !hasCurrentItem() || datToolBarItem_Validate(); });
    ui::on(this, VSIndexMain, &ui::TabStrip::clicked, &frmItemExtras::VSIndexMain_Click);
    ui::onGotFocus(txtNameName, [this] { runHandler([this] { txtNameName_GotFocus(); }); });

    finders::FinderPanel& pickList = *fraPickListGrid;
    ui::on(this, &pickList.cboPickListSort(), &ui::ComboBox::clicked, &frmItemExtras::cboPickListSort_Click);
    ui::on(this, &pickList.grdPickList(), &ui::DataGrid::DblClick, &frmItemExtras::grdPickList_DblClick);
    ui::on(this, &pickList.grdPickList(), &ui::DataGrid::GotFocus, [this] {
        // Items and measures share one help line; the chart of accounts has its own.
        ShowAutoHelp(finderMode() == FinderMode::Accounts ? QStringLiteral("grdPickListAccount")
                                                          : QStringLiteral("grdPickListName"));
    });
    ui::on(this, cmdPickListInsert, &QPushButton::clicked, &frmItemExtras::grdPickList_DblClick);
    ui::on(this, cmdPickListSize, &QPushButton::clicked, &frmItemExtras::cmdPickListSize_Click);
    ui::on(this, &pickList.cmdPickListEdit(), &QPushButton::clicked, &frmItemExtras::cmdPickListEdit_Click);
    ui::TextBox* find = &pickList.txtPickListFind();
    ui::onGotFocus(find, [this, find] {
        runHandler([this, find] {
            // Selecting the old search text lets the next typing replace it. A length beyond the
            // text selects just what is there.
            find->setSelection(0, 25);
            ShowAutoHelp(QStringLiteral("txtPickListFind"));
        });
    });
    // A double-click in the find box chooses the current row, as one in the grid does.
    ui::onDblClick(find, [this] { runHandler([this] { grdPickList_DblClick(); }); });
    ui::onKeyDown(find, [this](int& keyCode, int) { runHandler([&] { txtPickListFind_KeyDown(keyCode); }); });
    ui::onKeyUp(find, [this](int& keyCode, int) { runHandler([&] { txtPickListFind_KeyUp(keyCode); }); });

    ui::on(this, cmdToolBarNew, &QPushButton::clicked, &frmItemExtras::cmdToolBarNew_Click);
    ui::on(this, cmdToolBarDelete, &QPushButton::clicked, &frmItemExtras::cmdToolBarDelete_Click);
    // These three buttons close the finder and do nothing more in this window.
    for (QPushButton* plain : {cmdToolBarPrint, cmdToolBarTools, cmdToolBarHelp})
        ui::on(this, plain, &QPushButton::clicked, &frmItemExtras::cmdToolBarPlain_Click);
    ui::on(this, cmdToolBarViewMain, &QPushButton::clicked,
           [this] { SwitchItemWindow(QStringLiteral("Item Main Window")); });
    ui::on(this, cmdToolBarViewStats, &QPushButton::clicked,
           [this] { SwitchItemWindow(QStringLiteral("Item Statistics Window")); });
    ui::on(this, cmdToolBarRecipe, &QPushButton::clicked,
           [this] { SwitchItemWindow(QStringLiteral("Item Recipe Window")); });
    ui::on(this, cmdToolBarExit, &QPushButton::clicked, &frmItemExtras::cmdToolBarExit_Click);
    // Both helpers connect boxes made by the page builders, so the pages must be built by now.
    connectAccountHandlers();
    connectYieldHandlers();
}

void frmItemExtras::datToolBarItem_Reposition()
{
    // With no current record there is no number, account or yield to show, so the controls are
    // left as they are.
    if (!hasCurrentItem())
        return;
    fraItemNumber->setText(itemNumberText());
    // The tab in front decides what is worked out for the new record: default account names and
    // side buttons, or the calculator's quantities and units.
    if (VSIndexMain->currentTab() == AccountsTab) {
        showAccounts();
    } else {
        showYieldQuantities();
        FillYieldDisplayUnits();
    }
}

void frmItemExtras::VSIndexMain_Click()
{
    // F1 on the tab strip follows the tab in front: 40310 for the accounts, 40320 for the
    // calculator.
    ui::setHelpContextId(VSIndexMain, tabHelpContexts[VSIndexMain->currentTab() == AccountsTab ? 0 : 1]);
    if (VSIndexMain->currentTab() == AccountsTab) {
        ShowAutoHelp(QStringLiteral("vsIndexAccounts"));
        return;
    }
    ShowAutoHelp(QStringLiteral("vsiYieldCalc"));
    if (hasCurrentItem())
        FillYieldDisplayUnits();
}

void frmItemExtras::ShowAutoHelp(const QString& strControl)
{
    fraAutoHelp->setText(
        items::fieldHelpLine(shell::session().rsEntrySettings, itemExtrasWindowNumber, strControl));
}

void frmItemExtras::cmdToolBarNew_Click()
{
    DisablePickList();
    ui::beep();
    // Cancel is the default button, so a stray Enter keeps the user in this window.
    const ui::Answer answer = ui::msgBox(
        QStringLiteral("New records are started from the Main Item Window.  Do you want to switch now?"),
        ui::Buttons::OKCancel, ui::Icon::Information, QString(), ui::DefaultButton::Second);
    if (answer == ui::Answer::OK)
        SwitchItemWindow(QStringLiteral("Item Main Window"));
}

void frmItemExtras::cmdToolBarPlain_Click()
{
    DisablePickList();
}

void frmItemExtras::cmdToolBarDelete_Click()
{
    DisablePickList();
    life().deleteItem();
}

void frmItemExtras::cmdToolBarExit_Click()
{
    // The item is stored before the unload starts, while the boxes and the record are still there
    // to be read.
    life().storeItem();
    Unload(ui::UnloadMode::Code);
}

void frmItemExtras::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmItemExtras::Form_Resize()
{
    // No value means there is no growth to hand out, and the finder keeps its width.
    const std::optional<QSize> gain = shell::keepDesignSize(*this, designSize);
    if (!gain)
        return;
    // The growth is kept in twips, the unit of the finder's narrow width; the sum is converted to
    // pixels once, at the end.
    intWidthGrowth = gain->width();
    finders::setFinderRoomWidth(*fraPickListGrid,
                                ui::twipsToPixels(items::itemFinderNarrowWidth + intWidthGrowth));
}

} // namespace vesk::itemstats

/*
 * Runs a window that shows an item's statistics on tabbed pages beside a pick list.
 * connectHandlers ties the controls to the methods; after that, moving to another record resets
 * the state kept for the old item and refills the display units, while a tab click changes the
 * help and redraws the page. The toolbar leads to the other item windows or hands storing and
 * deleting to the shared item window code. Resizing divides the width between the tabs and the
 * pick list.
 */
#include "itemstats/frmItemStats.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QLabel>
#include <QLayout>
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
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FigureKeys.h"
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

// Together with a control's name, this number selects the help line in ShowAutoHelp.
constexpr int itemStatsWindowNumber = 26;
// In twips, like the design size. It is the width from which Form_Resize measures how far the pick
// list has grown.
constexpr int pickListResizedWidth = 1935;

// The help names of the pages, by tab.
const char* const tabHelpNames[] = {"vsiOrder", "vsiActivity",   "vsiPurchase",
                                    "vsiSales", "vsiProduction", "vsiCosts"};

} // namespace

// Focus and key events go through runHandler, and most clicks are tied directly to a method. The
// three order entries share one set of handlers, which receive the box as an argument.
void frmItemStats::connectHandlers()
{
    ui::on(this, datToolBarItem, &ui::DataControl::Reposition, &frmItemStats::datToolBarItem_Reposition);
    ui::on(this, VSIndexStats, &ui::TabStrip::clicked, &frmItemStats::VSIndexStats_Click);
    ui::on(this, cboDisplayUnits, &ui::ComboBox::clicked, &frmItemStats::cboDisplayUnits_Click);
    ui::onGotFocus(cboDisplayUnits,
                   [this] { runHandler([this] { ShowAutoHelp(QStringLiteral("cboDisplayUnits")); }); });
    ui::onGotFocus(txtNameName, [this] { runHandler([this] { txtNameName_GotFocus(); }); });
    for (const auto& order :
         {std::pair{txtOrderMinPar, "Minimum Par"}, std::pair{txtOrderMaxPar, "Maximum Par"},
          std::pair{txtOrderStdOrd, "Standard Order"}}) {
        // Copied into a plain variable so that the lambdas below can capture the pointer by value;
        // it has to remain usable after the loop ends.
        ui::TextBox* entry = order.first;
        ui::onGotFocus(entry,
                       [this, entry] { runHandler([this, entry] { ShowAutoHelp(entry->objectName()); }); });
        // Only the user's typing is stored: the pages write the entries without storing anything.
        ui::on(this, entry, &QLineEdit::textEdited, [this, entry] { orderEntry_Edited(entry); });
        ui::onLostFocus(entry, [this, entry] { runHandler([this, entry] { orderEntry_LostFocus(entry); }); });
        ui::onFigureKeys(entry, {QString::fromLatin1(order.second), ui::FigureKind::Number});
    }

    finders::FinderPanel& pickList = *fraPickListGrid;
    ui::on(this, &pickList.cboPickListSort(), &ui::ComboBox::clicked, &frmItemStats::cboPickListSort_Click);
    ui::onGotFocus(&pickList.cboPickListSort(),
                   [this] { runHandler([this] { ShowAutoHelp(QStringLiteral("cboPickListSort")); }); });
    ui::on(this, &pickList.grdPickList(), &ui::DataGrid::DblClick, &frmItemStats::grdPickList_DblClick);
    ui::on(this, &pickList.grdPickList(), &ui::DataGrid::GotFocus,
           [this] { ShowAutoHelp(QStringLiteral("grdPickList")); });
    // The insert button, a double-click in the grid and a double-click in the find box all run the
    // same method, so a choice is taken in one way only.
    ui::on(this, cmdPickListInsert, &QPushButton::clicked, &frmItemStats::grdPickList_DblClick);
    ui::on(this, cmdPickListSize, &QPushButton::clicked, &frmItemStats::cmdPickListSize_Click);
    ui::TextBox* find = &pickList.txtPickListFind();
    ui::onGotFocus(find, [this] { runHandler([this] { txtPickListFind_GotFocus(); }); });
    ui::onDblClick(find, [this] { runHandler([this] { grdPickList_DblClick(); }); });
    // The key code is passed on by reference, so a change made by the handler reaches the event.
    // This relies on runHandler calling the inner lambda before it returns.
    ui::onKeyDown(find, [this](int& keyCode, int) { runHandler([&] { txtPickListFind_KeyDown(keyCode); }); });
    ui::onKeyUp(find, [this](int& keyCode, int) { runHandler([&] { txtPickListFind_KeyUp(keyCode); }); });

    ui::on(this, cmdToolBarNew, &QPushButton::clicked, &frmItemStats::cmdToolBarNew_Click);
    ui::on(this, cmdToolBarDelete, &QPushButton::clicked, &frmItemStats::cmdToolBarDelete_Click);
    ui::on(this, cmdToolBarRecipe, &QPushButton::clicked, &frmItemStats::cmdToolBarRecipe_Click);
    ui::on(this, cmdToolBarViewMain, &QPushButton::clicked, &frmItemStats::cmdToolBarViewMain_Click);
    ui::on(this, cmdToolBarMore, &QPushButton::clicked, &frmItemStats::cmdToolBarMore_Click);
    ui::on(this, cmdToolBarExit, &QPushButton::clicked, &frmItemStats::cmdToolBarExit_Click);
}

// Brings the window in line with the record just reached. Without a current item it leaves
// everything as it was.
void frmItemStats::datToolBarItem_Reposition()
{
    if (!hasCurrentItem())
        return;
    fraItemNumber->setText(itemNumberText());
    // The edit of the item left behind is over.
    m_editedEntry = nullptr;
    FillStatsDisplayUnits();
}

// A tab index outside the known pages, such as -1 for no tab, skips the help but not the page. The
// help names and help contexts are both indexed by tab, so they must follow the tab order and
// reach as far as CostsTab.
void frmItemStats::VSIndexStats_Click()
{
    const int tab = VSIndexStats->currentTab();
    if (tab >= 0 && tab <= CostsTab) {
        ui::setHelpContextId(VSIndexStats, tabHelpContexts[tab]);
        ShowAutoHelp(QString::fromLatin1(tabHelpNames[tab]));
    }
    if (hasCurrentItem())
        ShowStatisticsTab();
}

void frmItemStats::ShowAutoHelp(const QString& strControl)
{
    fraAutoHelp->setText(
        items::fieldHelpLine(shell::session().rsEntrySettings, itemStatsWindowNumber, strControl));
}

// No record is started here; the user is offered the main window instead. Cancel is the default
// button, so pressing Enter at once stays in this window.
void frmItemStats::cmdToolBarNew_Click()
{
    HidePickList();
    ui::beep();
    const ui::Answer answer = ui::msgBox(
        QStringLiteral("New records are started from the Main Item Window.  Do you want to switch now?"),
        ui::Buttons::OKCancel, ui::Icon::Information, QString(), ui::DefaultButton::Second);
    if (answer == ui::Answer::OK)
        cmdToolBarViewMain_Click();
}

void frmItemStats::cmdToolBarDelete_Click()
{
    life().deleteItem();
}

void frmItemStats::cmdToolBarRecipe_Click()
{
    SwitchItemWindow(QStringLiteral("Item Recipe Window"));
}

// Also reached from cmdToolBarNew_Click when the user agrees to switch.
void frmItemStats::cmdToolBarViewMain_Click()
{
    SwitchItemWindow(QStringLiteral("Item Main Window"));
}

void frmItemStats::cmdToolBarMore_Click()
{
    SwitchItemWindow(QStringLiteral("Item Extras Window"));
}

void frmItemStats::cmdToolBarExit_Click()
{
    // Storing comes before unloading, while the window and its record are still there to be read.
    life().storeItem();
    Unload(ui::UnloadMode::Code);
}

void frmItemStats::resizeEvent(QResizeEvent* event)
{
    // The base form handles the event first, so that Form_Resize works after it.
    Form::resizeEvent(event);
    Form_Resize();
}

// Does nothing when keepDesignSize reports no gain. Otherwise it widens the pick list and
// remembers the growth in intWidthGrowth.
void frmItemStats::Form_Resize()
{
    const std::optional<QSize> gain = shell::keepDesignSize(*this, designSize);
    if (!gain)
        return;
    // The pick list grows with the window, less what the tabs beside it would then lack for their widest
    // page (the Purchase page's columns) to show whole in this platform's fonts; its narrow and wide
    // widths grow by what it took.
    const QMargins margins = layout()->contentsMargins();
    // This is the width the tabs and the pick list share: the contents without the side margins
    // and the one gap between them. With 1000 pixels, margins of 10 and a gap of 6, it is 974.
    const int room = contentsRect().width() - margins.left() - margins.right() - layout()->spacing();
    // Widths are kept in twips but laid out in pixels, hence the conversions. With a gain of 1500
    // twips the list asks for 3435, and may be given less so that the tabs fit.
    const int width = shell::pickListWidthInRoom(*VSIndexStats, room,
                                                 ui::twipsToPixels(pickListResizedWidth + gain->width()),
                                                 ui::twipsToPixels(items::itemFinderNarrowWidth));
    // Holds the growth actually granted, in twips. With a gain of 1500, a list given 2935 has
    // grown by 1000, and one given 1800 counts as 0 and not as negative. The upper limit stops
    // pixel rounding from exceeding the gain, which must itself not be negative.
    intWidthGrowth = std::clamp(ui::pixelsToTwips(width) - pickListResizedWidth, 0, gain->width());
    finders::setFinderRoomWidth(*fraPickListGrid, width);
}

} // namespace vesk::itemstats
